// Saving an export through the host: the save dialog's answer is the only permission to write,
// each answer is good for one write, a cancelled dialog writes nothing, a write that fails leaves
// the chosen file whole, two saves open their dialogs one after the other, a name typed without
// its extension still saves a workbook (asking before it replaces a file of the final name), and
// the write answers the name written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "atomic_file.hpp"
#include "config_check.hpp"
#include "dispatch.hpp"
#include "platform.hpp"
#include "save.hpp"
#include "support.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using nlohmann::json;

// A dialog the test answers: it records what it was asked and keeps the answer callbacks.
class FakeDialog final : public SaveDialog {
 public:
  struct Asked {
    std::string name;
    std::vector<SaveFilter> filters;
    std::function<void(std::optional<std::string>)> done;
  };
  struct Question {
    std::string path;
    std::function<void(bool)> done;
  };
  std::vector<Asked> asked;
  std::vector<Question> questions;
  void ask(HostWindow&, std::string_view name, const std::vector<SaveFilter>& filters,
           std::function<void(std::optional<std::string>)> done) override {
    asked.push_back({std::string(name), filters, std::move(done)});
  }
  void ask_replace(HostWindow&, const std::string& path, std::function<void(bool)> done) override {
    questions.push_back({path, std::move(done)});
  }
};

class Save : public ::testing::Test {
 protected:
  Save()
      : context_(собрать_контекст(generated::kPackagedContent, generated::kContextSource)),
        services_(context_),
        dispatcher_("linux", plugins_),
        scope_(std::make_shared<SaveScope>()) {
    plugins_.add(std::make_unique<FsPlugin>(scope_));
    plugins_.add(std::make_unique<DialogPlugin>(scope_));
    services_.dialog = &dialog_;
    dispatcher_.set_handler_installed(true);
    dispatcher_.attach(context_, services_, kNonce);
    dir_ = fs::temp_directory_path() / ("zarn-save-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Save() override { fs::remove_all(dir_); }

  // Sends a call and returns its answers so far.
  std::vector<json> call(const json& envelope) {
    replies_.got.clear();
    dispatcher_.dispatch(envelope.dump(), window_, replies_.make());
    return replies_.got;
  }
  json save(const std::string& name) {
    return {{"cmd", "plugin:dialog|save"},
            {"nonce", kNonce},
            {"args", {{"options", {{"defaultPath", name}, {"filters", {{{"name", "Книга Excel"}, {"extensions", {"xlsx"}}}}}}}}}};
  }
  static std::string encode(const std::string& path) {
    std::string out;
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }
  json write(const std::string& path, const std::string& bytes) {
    return {{"cmd", "plugin:fs|write_file"},
            {"nonce", kNonce},
            {"headers", {{"path", encode(path)}}},
            {"body", base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())}};
  }
  // Opens the dialog and answers it with `path` (or cancels it); returns the save call's answer.
  json save_and_answer(const std::string& name, std::optional<std::string> path) {
    const auto before = replies_.got.size();
    EXPECT_TRUE(call(save(name)).empty());
    (void)before;
    EXPECT_FALSE(dialog_.asked.empty());
    dialog_.asked.back().done(std::move(path));
    EXPECT_EQ(replies_.got.size(), 1u);
    return replies_.got.empty() ? json() : replies_.got.back();
  }

  static constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
  AppContext context_;
  test::FakeServices services_;
  PluginRegistry plugins_;
  Dispatcher dispatcher_;
  test::FakeWindow window_;
  test::Replies replies_;
  FakeDialog dialog_;
  std::shared_ptr<SaveScope> scope_;
  fs::path dir_;
};

TEST_F(Save, ChosenPathIsWrittenOnceAndNothingElseIs) {
  const std::string target = (dir_ / "Ведомость март.xlsx").string();
  EXPECT_EQ(save_and_answer("../../.config/autostart/Ведомость март.xlsx", target),
            json({{"ok", true}, {"value", target}}));
  ASSERT_EQ(dialog_.asked.size(), 1u);
  EXPECT_EQ(dialog_.asked[0].name, "Ведомость март.xlsx");  // the folders of the proposal are gone
  ASSERT_EQ(dialog_.asked[0].filters.size(), 1u);
  EXPECT_EQ(dialog_.asked[0].filters[0].name, "Книга Excel");
  EXPECT_EQ(dialog_.asked[0].filters[0].extensions, std::vector<std::string>{"xlsx"});

  const std::string workbook("PK\3\4\0\xff workbook bytes", 20);
  EXPECT_EQ(call(write(target, workbook)), std::vector<json>{json({{"ok", true}, {"value", "Ведомость март.xlsx"}})});
  EXPECT_EQ(read_file(target), workbook);

  // The same path a second time, a path the dialog never returned, a sibling: all refused.
  for (const std::string& path : {target, (dir_ / "other.xlsx").string(), (dir_ / "Ведомость март.xlsx.bak").string()}) {
    const auto got = call(write(path, "x"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["error"], "запись в «" + path + "» не разрешена: файл не был выбран в окне сохранения") << path;
  }
  EXPECT_EQ(read_file(target), workbook);
  EXPECT_FALSE(fs::exists(dir_ / "other.xlsx"));
}

TEST_F(Save, CancelledDialogAnswersNullAndWritesNothing) {
  EXPECT_EQ(save_and_answer("отчёт.xlsx", std::nullopt), json({{"ok", true}, {"value", nullptr}}));
  const std::string target = (dir_ / "отчёт.xlsx").string();
  const auto got = call(write(target, "bytes"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["ok"], false);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Save, FailedWriteLeavesTheChosenFileWhole) {
  const std::string target = (dir_ / "отчёт.xlsx").string();
  std::ofstream(target, std::ios::binary) << std::string(4096, 'A');
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(save_and_answer("отчёт.xlsx", target)["value"], target);

  // A file-size limit below the new file's size makes the write fail half-way, as a full disk does.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto got = call(write(target, std::string(200000, 'B')));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["ok"], false);
  const std::string error = got[0]["error"];
  EXPECT_EQ(error.rfind("не удалось записать файл «" + target + "»: ", 0), 0u) << error;
  EXPECT_NE(error.find("(os error 27)"), std::string::npos) << error;  // EFBIG
  EXPECT_EQ(read_file(target), std::string(4096, 'A'));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "a temporary file was left";

  // A successful overwrite keeps the file's permissions.
  ASSERT_EQ(save_and_answer("отчёт.xlsx", target)["value"], target);
  EXPECT_EQ(call(write(target, "new")).at(0)["ok"], true);
  EXPECT_EQ(read_file(target), "new");
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Save, TwoSavesOpenTheirDialogsOneAfterTheOther) {
  EXPECT_TRUE(call(save("первый.xlsx")).empty());
  EXPECT_TRUE(call(save("второй.xlsx")).empty());
  ASSERT_EQ(dialog_.asked.size(), 1u) << "the second dialog opened over the first";
  dialog_.asked[0].done((dir_ / "a.xlsx").string());
  ASSERT_EQ(dialog_.asked.size(), 2u);
  EXPECT_EQ(dialog_.asked[1].name, "второй.xlsx");
  dialog_.asked[1].done(std::nullopt);
  ASSERT_EQ(replies_.got.size(), 2u);
  EXPECT_EQ(replies_.got[0]["value"], (dir_ / "a.xlsx").string());
  EXPECT_EQ(replies_.got[1]["value"], nullptr);
}

// «мои люди» typed in the dialog saves «мои люди.xlsx»: that path is the answer and the only one
// written, and the write answers the name written.
TEST_F(Save, ANameTypedWithoutItsExtensionIsSavedAsAWorkbook) {
  const std::string typed = (dir_ / "мои люди").string();
  const std::string target = typed + ".xlsx";
  EXPECT_EQ(save_and_answer("Сотрудники на 18.12.2026.xlsx", typed), json({{"ok", true}, {"value", target}}));
  EXPECT_TRUE(dialog_.questions.empty());
  EXPECT_EQ(call(write(typed, "x")).at(0)["ok"], false);
  EXPECT_EQ(call(write(target, "workbook")), std::vector<json>{json({{"ok", true}, {"value", "мои люди.xlsx"}})});
  EXPECT_EQ(read_file(target), "workbook");
  EXPECT_FALSE(fs::exists(typed));
}

// The dialog confirmed replacing only the name as typed: a final name that is taken is asked
// about; declining shows the dialog again with that name, replacing answers it.
TEST_F(Save, ATakenFinalNameIsAskedAboutAndDecliningReturnsToTheDialog) {
  const std::string typed = (dir_ / "мои люди").string();
  const std::string taken = typed + ".xlsx";
  std::ofstream(taken) << "kept";
  EXPECT_TRUE(call(save("люди.xlsx")).empty());
  dialog_.asked.back().done(typed);
  EXPECT_TRUE(replies_.got.empty());
  ASSERT_EQ(dialog_.questions.size(), 1u);
  EXPECT_EQ(dialog_.questions[0].path, taken);

  dialog_.questions[0].done(false);  // keep it: back to the dialog, proposing the final name
  EXPECT_TRUE(replies_.got.empty());
  ASSERT_EQ(dialog_.asked.size(), 2u);
  EXPECT_EQ(dialog_.asked[1].name, "мои люди.xlsx");
  EXPECT_EQ(dialog_.asked[1].filters.at(0).extensions, std::vector<std::string>{"xlsx"});
  dialog_.asked[1].done(typed);  // the same name once more
  ASSERT_EQ(dialog_.questions.size(), 2u);
  dialog_.questions[1].done(true);
  ASSERT_EQ(replies_.got.size(), 1u);
  EXPECT_EQ(replies_.got[0], json({{"ok", true}, {"value", taken}}));
  EXPECT_EQ(read_file(taken), "kept");  // nothing is written before the write

  // A name typed with its extension was the dialog's own question: no second one. A second save
  // waits while the question is open.
  EXPECT_EQ(save_and_answer("люди.xlsx", taken)["value"], taken);
  EXPECT_EQ(dialog_.questions.size(), 2u);
  EXPECT_TRUE(call(save("первый.xlsx")).empty());
  dialog_.asked.back().done(typed);
  EXPECT_TRUE(call(save("второй.xlsx")).empty());
  EXPECT_EQ(dialog_.asked.size(), 4u) << "a dialog opened over the question";
  dialog_.questions.back().done(false);
  ASSERT_EQ(dialog_.asked.size(), 5u);
  EXPECT_EQ(dialog_.asked[4].name, "мои люди.xlsx");
  dialog_.asked[4].done(std::nullopt);  // closed: null, and the next save's dialog opens
  EXPECT_EQ(replies_.got.back(), json({{"ok", true}, {"value", nullptr}}));
  ASSERT_EQ(dialog_.asked.size(), 6u);
  EXPECT_EQ(dialog_.asked[5].name, "второй.xlsx");
  dialog_.asked[5].done(std::nullopt);
}

TEST(SavedExtension, AWorkbookNameEndsInTheWorkbooksExtension) {
  const std::vector<SaveFilter> excel{{"Книга Excel", {"xlsx"}}};
  const std::vector<SaveFilter> two{{"Книга Excel", {"xlsx", "xlsm"}}, {"Текст", {"csv"}}};
  struct Case {
    std::string path, proposed;
    std::vector<SaveFilter> filters;
    std::string written;
  };
  const Case cases[] = {
      {"/d/мои люди", "люди.xlsx", excel, "/d/мои люди.xlsx"},
      {"/d/Сотрудники на 18.12.2026", "Сотрудники на 18.12.2026.xlsx", excel, "/d/Сотрудники на 18.12.2026.xlsx"},
      {"/d/отчёт.xlsx", "люди.xlsx", excel, "/d/отчёт.xlsx"},
      {"/d/ОТЧЁТ.XLSX", "люди.xlsx", excel, "/d/ОТЧЁТ.XLSX"},           // any case
      {"/d/отчёт.csv", "люди.xlsx", excel, "/d/отчёт.csv.xlsx"},        // still a workbook
      {"/d/отчёт.", "люди.xlsx", excel, "/d/отчёт.xlsx"},               // no doubled dot
      {"/d.v2/отчёт", "люди.xlsx", excel, "/d.v2/отчёт.xlsx"},          // a folder's dot is not the name's
      {"/d/.xlsx", "люди.xlsx", excel, "/d/.xlsx.xlsx"},                // a dot file has no extension
      {"/d/отчёт", "люди.XLSM", two, "/d/отчёт.xlsm"},                  // the proposed name's, when accepted
      {"/d/отчёт", "люди", two, "/d/отчёт.xlsx"},                       // else the filters' first
      {"/d/отчёт.csv", "люди.xlsx", two, "/d/отчёт.csv"},               // any filter's extension stands
      {"/d/отчёт", "люди.xlsx", {}, "/d/отчёт.xlsx"},                   // no filters: the proposed name's
      {"/d/отчёт.txt", "люди", {}, "/d/отчёт.txt"},                     // neither: as typed
      {"отчёт", "люди.xlsx", excel, "отчёт.xlsx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with_saved_extension(c.path, c.proposed, c.filters), c.written) << c.path << " / " << c.proposed;
  }
}

TEST_F(Save, MalformedCallsAreRefusedBeforeAnythingHappens) {
  const std::string target = (dir_ / "a.xlsx").string();
  struct Case {
    json envelope;
    std::string error;
  };
  json no_body = write(target, "");
  no_body.erase("body");
  json no_path = write(target, "x");
  no_path["headers"].erase("path");
  json bad_path = write(target, "x");
  bad_path["headers"]["path"] = "%2";
  json append = write(target, "x");
  append["headers"]["options"] = R"({"append":true})";
  json base_dir = write(target, "x");
  base_dir["headers"]["options"] = R"({"baseDir":16})";
  json bad_options = write(target, "x");
  bad_options["headers"]["options"] = "{";
  json bad_filter = save("a.xlsx");
  bad_filter["args"]["options"]["filters"][0]["extensions"] = {"x*"};
  json bad_name = save("a.xlsx");
  bad_name["args"]["options"]["defaultPath"] = 7;
  const Case cases[] = {
      {no_body, "запись файла «" + target + "»: нет содержимого (тела вызова)"},
      {no_path, "запись файла: не указан путь (заголовок path)"},
      {bad_path, "запись файла: путь в заголовке path закодирован неверно"},
      {append, "запись файла «" + target + "»: параметр append не поддерживается"},
      {base_dir, "запись файла «" + target + "»: параметр baseDir не поддерживается"},
      {bad_options, "запись файла «" + target + "»: параметры (заголовок options) должны быть объектом JSON"},
      {bad_filter, "неверные параметры окна сохранения: расширение фильтра должно состоять из букв и цифр"},
      {bad_name, "неверные параметры окна сохранения: defaultPath должен быть текстом"},
  };
  ASSERT_EQ(save_and_answer("a.xlsx", target)["value"], target);
  for (const Case& c : cases) {
    const auto got = call(c.envelope);
    ASSERT_EQ(got.size(), 1u) << c.error;
    EXPECT_EQ(got[0]["error"], c.error);
  }
  EXPECT_EQ(dialog_.asked.size(), 1u);
  // None of the refused calls used up the permission.
  EXPECT_EQ(call(write(target, "ok")).at(0)["ok"], true);
  EXPECT_EQ(read_file(target), "ok");
}

TEST_F(Save, WithoutADialogTheCommandIsNotSupported) {
  services_.dialog = nullptr;
  EXPECT_EQ(call(save("a.xlsx")).at(0)["error"], "команда «plugin:dialog|save» не поддерживается этой версией программы");
}

TEST(BareFileName, KeepsOnlyAHarmlessName) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ведомость_март_2025.xlsx", "Ведомость_март_2025.xlsx"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\Windows\\evil.xlsx", "evil.xlsx"},
      {"../", "file"},
      {"..", "file"},
      {"", "file"},
      {"   ", "file"},
      {".bashrc", "bashrc"},
      {"a..b...xlsx", "a.b.xlsx"},
      {"отчёт\n\r\t.xlsx", "отчёт.xlsx"},
      {"a\xc2\x85" "b.xlsx", "ab.xlsx"},  // a C1 control character
      {"a<b>c:d\"e|f?g*h.xlsx", "a_b_c_d_e_f_g_h.xlsx"},
      {"report.xlsx. ", "report.xlsx"},
      {std::string(200, 'x') + ".xlsx", std::string(145, 'x') + ".xlsx"},
      {[] {
         std::string s;
         for (int i = 0; i < 160; ++i) s += "ж";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 150; ++i) s += "ж";
         return s;
       }()},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(bare_file_name(in), out) << in;
}

TEST(AtomicFile, FolderProbeAndErrors) {
  const fs::path dir = fs::temp_directory_path() / ("zarn-atomic-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  EXPECT_TRUE(folder_takes_files(dir.string()));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "the probe was left behind";
  EXPECT_FALSE(folder_takes_files((dir / "missing").string()));
  if (::geteuid() != 0) {  // root writes anywhere
    ::chmod(dir.c_str(), 0555);
    EXPECT_FALSE(folder_takes_files(dir.string()));
    ::chmod(dir.c_str(), 0755);
  }
  const unsigned char b[] = {1, 2, 3};
  EXPECT_EQ(write_file_atomically((dir / "sub").string(), b),
            "не удалось записать файл «" + (dir / "sub").string() + "»: Is a directory (os error 21)");
  EXPECT_EQ(write_file_atomically((dir / "missing/x.bin").string(), b),
            "не удалось записать файл «" + (dir / "missing/x.bin").string() + "»: No such file or directory (os error 2)");
  EXPECT_EQ(write_file_atomically((dir / "new.bin").string(), b, 0755), std::nullopt);
  struct stat st {};
  ::stat((dir / "new.bin").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0100, 0100u);  // a new executable is executable (less the umask)
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zarn
