// Routing of calls from the page: the two host commands by exact name, plugin commands through the
// grant to their plugin, and every refusal with the text that names the command.
#include <gtest/gtest.h>

#include "boundary.hpp"
#include "commands.hpp"
#include "dispatch.hpp"
#include "support.hpp"

namespace zarn {
namespace {

using nlohmann::json;

class RecordingPlugin final : public Plugin {
 public:
  explicit RecordingPlugin(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  bool handle(std::string_view command, PluginCall& call) override {
    seen.emplace_back(command);
    if (command == "save") {
      last_args = call.call.args;
      call.responder.resolve("/home/кто-то/отчёт.xlsx");
      call.responder.reject("a second answer is ignored");
      return true;
    }
    if (command == "write_file") {
      body = call.call.body.value_or(std::vector<unsigned char>{});
      path = call.call.header("path") ? *call.call.header("path") : "";
      kept.emplace(std::move(call.responder));  // answered later, as a worker would
      return true;
    }
    if (command == "open") return true;  // forgets to answer
    return false;
  }
  std::vector<std::string> seen;
  json last_args;
  std::vector<unsigned char> body;
  std::string path;
  std::optional<Responder> kept;

 private:
  std::string name_;
};

// Fails inside its commands: "open" before it answers, "save" after it handed the call on.
class ThrowingPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "dialog"; }
  bool handle(std::string_view command, PluginCall& call) override {
    if (command == "save") {
      kept.emplace(std::move(call.responder));
      throw 42;
    }
    throw std::runtime_error("нет памяти для ответа");
  }
  std::optional<Responder> kept;
};

class Dispatch : public ::testing::Test {
 protected:
  Dispatch()
      : context_(собрать_контекст(generated::kPackagedContent, generated::kContextSource)),
        services_(context_),
        dispatcher_("linux", plugins_) {
    dispatcher_.set_handler_installed(true);
    dispatcher_.attach(context_, services_, kNonce);
  }

  std::string call(const json& envelope) { return call_text(envelope.dump()); }
  std::string call_text(const std::string& text) {
    replies_.got.clear();
    dispatcher_.dispatch(text, window_, replies_.make());
    return replies_.got.size() == 1 ? replies_.got[0].dump() : json(replies_.got).dump();
  }
  json signed_call(const std::string& cmd, json args = json::object()) {
    return {{"cmd", cmd}, {"args", std::move(args)}, {"nonce", kNonce}};
  }

  static constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
  AppContext context_;
  test::FakeServices services_;
  PluginRegistry plugins_;
  Dispatcher dispatcher_;
  test::FakeWindow window_;
  test::Replies replies_;
};

TEST_F(Dispatch, PlatformAnswersLinuxWhateverTheArguments) {
  for (const json& args : {json::object(), json({{"x", 1}}), json({{"окно", "other"}})}) {
    call({{"cmd", "платформа"}, {"args", args}});
    EXPECT_TRUE(replies_.resolved_with("linux")) << args.dump();
  }
  // Host commands need no nonce and no grant.
  call({{"cmd", "платформа"}});
  EXPECT_TRUE(replies_.resolved_with("linux"));
}

// A call is judged by the frame it came from, not by the window's address: a frame of another
// origin, a sandboxed (opaque) one among them, reaches no command while the window shows the
// program's page, host commands included (such a frame opened the print dialog).
TEST_F(Dispatch, CallsFromAFrameThatIsNotThePagesOwnAreRefused) {
  auto plugin = std::make_unique<RecordingPlugin>("dialog");
  RecordingPlugin* dialog = plugin.get();
  plugins_.add(std::move(plugin));
  for (const char* frame : {"null", "https://example.org", "http://127.0.0.1:9", "zarn://localhost.evil", ""}) {
    for (const json& c : {json{{"cmd", "печать_окна"}}, json{{"cmd", "платформа"}}, signed_call("plugin:dialog|save")}) {
      replies_.got.clear();
      dispatcher_.dispatch(c.dump(), window_, replies_.make(), frame);
      EXPECT_EQ(replies_.rejection(), "команда «" + c["cmd"].get<std::string>() +
                                          "» разрешена только страницам программы, а не «" + frame + "»")
          << frame;
    }
  }
  EXPECT_EQ(window_.prints, 0);
  EXPECT_TRUE(dialog->seen.empty());
  // The window's own page is judged the same way when the platform names no frame.
  window_.origin_ = "http://127.0.0.1:9";
  call({{"cmd", "платформа"}});
  EXPECT_EQ(replies_.rejection(), "команда «платформа» разрешена только страницам программы, а не «http://127.0.0.1:9»");
  window_.origin_ = "zarn://localhost";
  replies_.got.clear();
  dispatcher_.dispatch(json{{"cmd", "платформа"}}.dump(), window_, replies_.make(), "zarn://localhost");
  EXPECT_TRUE(replies_.resolved_with("linux"));
}

TEST_F(Dispatch, PrintAsksTheCallingWindowAndAnswersNull) {
  call({{"cmd", "печать_окна"}, {"args", {{"окно", "something-else"}}}});
  EXPECT_TRUE(replies_.resolved_with(nullptr));
  EXPECT_EQ(window_.prints, 1);
}

TEST_F(Dispatch, PrintFailureRejectsWithTheExactText) {
  window_.print_error = "страница не отвечает";
  call({{"cmd", "печать_окна"}});
  EXPECT_EQ(replies_.rejection(),
            "не удалось открыть печать: страница не отвечает. Сохраните файл и напечатайте из него");
}

TEST_F(Dispatch, NamesCloseToHostCommandsAreUnknown) {
  for (const char* name : {"печать", "печать_окн", "печать_окна ", " платформа", "Платформа", "платформаа",
                           "platform", "печать_окна\u200b", "print"}) {
    call({{"cmd", name}});
    EXPECT_EQ(replies_.rejection(), "неизвестная команда «" + std::string(name) + "»") << name;
  }
  EXPECT_EQ(window_.prints, 0);
}

TEST_F(Dispatch, PluginCommandsWithoutAPluginAreNotSupported) {
  call(signed_call("plugin:dialog|save"));
  EXPECT_EQ(replies_.rejection(), "команда «plugin:dialog|save» не поддерживается этой версией программы");
}

TEST_F(Dispatch, PluginCommandsReachTheirPluginOnlyThroughTheGrant) {
  auto plugin = std::make_unique<RecordingPlugin>("dialog");
  RecordingPlugin* dialog = plugin.get();
  plugins_.add(std::move(plugin));

  call(signed_call("plugin:dialog|save", {{"options", {{"defaultPath", "отчёт.xlsx"}}}}));
  EXPECT_TRUE(replies_.resolved_with("/home/кто-то/отчёт.xlsx"));  // first answer wins
  EXPECT_EQ(dialog->last_args["options"]["defaultPath"], "отчёт.xlsx");

  json unsigned_call = signed_call("plugin:dialog|save");
  unsigned_call.erase("nonce");
  call(unsigned_call);
  EXPECT_EQ(replies_.rejection(), "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы");

  window_.origin_ = "https://example.org";
  call(signed_call("plugin:dialog|save"));
  EXPECT_EQ(replies_.rejection(),
            "команда «plugin:dialog|save» разрешена только страницам программы, а не «https://example.org»");
  window_.origin_ = "zarn://localhost";

  window_.label_ = "second";
  call(signed_call("plugin:dialog|save"));
  EXPECT_EQ(replies_.rejection(), "команда «plugin:dialog|save» не разрешена окну «second»");
  window_.label_ = "main";

  call(signed_call("plugin:dialog|message"));
  EXPECT_EQ(replies_.rejection(), "команда «plugin:dialog|message» не разрешена интерфейсу");
  EXPECT_EQ(dialog->seen, std::vector<std::string>{"save"});  // only the granted, signed call arrived
}

TEST_F(Dispatch, PluginsMayAnswerLaterAndUnansweredCallsStillEnd) {
  auto plugin = std::make_unique<RecordingPlugin>("fs");
  RecordingPlugin* fs = plugin.get();
  plugins_.add(std::move(plugin));

  json write = signed_call("plugin:fs|write_file");
  write["headers"] = {{"path", "%2Ftmp%2Fa.xlsx"}};
  write["body"] = "UEsDBA==";
  call(write);
  EXPECT_TRUE(replies_.got.empty());
  EXPECT_EQ(fs->path, "%2Ftmp%2Fa.xlsx");
  EXPECT_EQ(fs->body, (std::vector<unsigned char>{'P', 'K', 3, 4}));
  fs->kept->resolve(nullptr);
  EXPECT_TRUE(replies_.resolved_with(nullptr));

  call(signed_call("plugin:fs|open"));  // the plugin dropped the call without answering
  EXPECT_EQ(replies_.rejection(), kUnansweredText);

  call(signed_call("plugin:fs|write"));  // granted, but this plugin has no such command
  EXPECT_EQ(replies_.rejection(), "команда «plugin:fs|write» не поддерживается этой версией программы");
}

// The dispatcher is called from the web view's message handler: a plugin that throws must end as
// the call's rejection (and a log line), never unwind into the web view.
TEST_F(Dispatch, APluginThatThrowsRejectsTheCallWithItsFailure) {
  std::vector<std::string> log;
  set_boundary_log([&](std::string_view line) { log.emplace_back(line); });
  auto plugin = std::make_unique<ThrowingPlugin>();
  ThrowingPlugin* dialog = plugin.get();
  plugins_.add(std::move(plugin));

  call(signed_call("plugin:dialog|open"));
  EXPECT_EQ(replies_.rejection(),
            "команда «plugin:dialog|open» не выполнена: сбой в программе (нет памяти для ответа)");
  // Thrown after the responder was handed on: whoever holds it answers, exactly once.
  call(signed_call("plugin:dialog|save"));
  EXPECT_TRUE(replies_.got.empty());
  dialog->kept.reset();
  EXPECT_EQ(replies_.rejection(), kUnansweredText);
  set_boundary_log(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "zarn: сбой в вызове со страницы: нет памяти для ответа",
                     "zarn: сбой в вызове со страницы: исключение не из стандартной библиотеки"}));
}

TEST_F(Dispatch, MalformedAndUnknownCallsAreRejectedNeverCrash) {
  EXPECT_EQ((call_text("{oops"), replies_.rejection()), "неверный вызов: это не JSON");
  EXPECT_EQ((call_text("{\"cmd\":\"plugin:dialog\"}"), replies_.rejection()), "неизвестная команда «plugin:dialog»");
  EXPECT_EQ((call_text("{\"cmd\":\"нет_такой\"}"), replies_.rejection()), "неизвестная команда «нет_такой»");
}

TEST(PluginRegistry, RefusesASecondPluginOfTheSameName) {
  PluginRegistry r;
  r.add(std::make_unique<RecordingPlugin>("fs"));
  EXPECT_THROW(r.add(std::make_unique<RecordingPlugin>("fs")), std::invalid_argument);
  EXPECT_THROW(r.add(nullptr), std::invalid_argument);
  EXPECT_EQ(r.names(), std::vector<std::string_view>{"fs"});
}

TEST(Responder, AnswersExactlyOnce) {
  test::Replies replies;
  {
    Responder r = replies.make();
    r.reject("первый");
    r.resolve(1);
  }
  EXPECT_EQ(replies.rejection(), "первый");
  test::Replies dropped;
  { Responder r = dropped.make(); }
  EXPECT_EQ(dropped.rejection(), kUnansweredText);
  test::Replies moved;
  {
    Responder a = moved.make();
    Responder b(std::move(a));
    b.resolve("x");
  }
  EXPECT_TRUE(moved.resolved_with("x"));
}

}  // namespace
}  // namespace zarn
