// Self-update through the plugin with a fake server and a real signature: a signed newer build is
// checked, downloaded, verified, installed over the executable and restarted into; tampered,
// foreign-signed, unsigned and downgraded packages never reach the executable; a copy that cannot
// replace itself never asks; one pass runs at a time and a superseded download is released.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "boundary.hpp"
#include "config_check.hpp"
#include "dispatch.hpp"
#include "platform.hpp"
#include "support.hpp"
#include "updater.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using nlohmann::json;
using Bytes = std::vector<unsigned char>;

// Builds with different `fill` share size and header but differ in the rest, so comparing file
// contents tells which build is on disk. The 8192 bytes begin with the ELF mark, which the
// installed package is expected to have.
Bytes program(char fill) {
  Bytes b(8192, static_cast<unsigned char>(fill));
  const unsigned char head[20] = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 62, 0};
  std::copy(std::begin(head), std::end(head), b.begin());
  return b;
}

// Answers by exact address from a map instead of the network, and records what each request asked
// for. A test can park a request inside get() and let it go from its own thread, so get() has to
// run on another one.
class FakeServer final : public HttpClient {
 public:
  struct Answer {
    long status = 200;
    Bytes body;
    bool fail = false;
  };
  // get() reads this again after letting the mutex go, so the tests change it only while no
  // request is running.
  std::map<std::string, Answer> answers;
  std::vector<std::string> requested;
  // Bounds are recorded, not timed: no deadline ever expires here, so a test checks the numbers
  // the plugin asked for.
  struct Limits {
    std::size_t cap;
    std::chrono::milliseconds deadline;             // from the start
    std::chrono::milliseconds deadline_for_answer;  // once this answer's length is known (0: none given)
  };
  std::vector<Limits> limits;  // each request's
  bool hold = false;  // the next request waits until release()

  // Works in two steps: under the lock it records the request and may wait; after that it builds
  // the reply. An address with no answer behaves like one marked `fail`.
  Reply get(const Request& r) override {
    {
      std::unique_lock lock(mutex_);
      requested.push_back(r.url);
      const auto it = answers.find(r.url);
      // The length callback is called at once with the full body size, standing for the moment a
      // real answer's length becomes known. Without a callback or a known address the recorded
      // value is 0.
      limits.push_back({r.max_bytes, r.deadline,
                        r.deadline_for_length && it != answers.end()
                            ? r.deadline_for_length(it->second.body.size())
                            : std::chrono::milliseconds(0)});
      EXPECT_TRUE(r.https_only);
      if (hold) {
        // The flag is set before the wait gives up the mutex, so wait_until_held() returns only
        // once this request is really parked, and release() can then take the lock.
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !hold; });
      }
    }
    Reply reply;
    // Looked up anew, since the first iterator ended with the locked block.
    const auto it = answers.find(r.url);
    if (it == answers.end() || it->second.fail) {
      reply.failure = Failure::no_such_host;
      // `error` carries the words meant for the user and `detail` the library's own text; the test
      // of failures relies on the two staying apart.
      reply.error = std::string(failure_words(reply.failure));
      reply.detail = "Could not resolve host: updates.test";
      return reply;
    }
    // Only a body above the cap is refused: 8192 bytes pass a cap of 8192 and fail one of 8191.
    // The reply then has `too_large` set while `ok` is not set here.
    if (it->second.body.size() > r.max_bytes) {
      reply.too_large = true;
      reply.error = "Maximum file size exceeded";
      return reply;
    }
    // `ok` means that an answer arrived, even with status 404 or 500; judging the status is left
    // to the caller.
    reply.ok = true;
    reply.status = it->second.status;
    reply.body = it->second.body;
    if (r.on_progress) {
      // The counts are running totals: 4096, then 8192 for an 8192-byte body. The install test
      // adds up the chunk lengths and expects 8192, so the plugin has to pass on differences; the
      // raw totals would add up to 12288.
      r.on_progress(reply.body.size() / 2, reply.body.size());
      r.on_progress(reply.body.size(), reply.body.size());
    }
    return reply;
  }
  // Call it after dispatching a request with `hold` set; otherwise nothing wakes it. Because it
  // tests a flag, it also returns when the request was parked before this call.
  void wait_until_held() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }
  // Both flags change under the mutex before the notification, so the parked request cannot miss
  // it. Clearing `waiting_` lets a later hold be awaited afresh.
  void release() {
    std::lock_guard lock(mutex_);
    hold = false;
    waiting_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool waiting_ = false;
};

// Records what would be started instead of starting it, so a restart can be tested without a
// second process.
class FakeSpawner final : public Spawner {
 public:
  std::string exe;
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  // When set, it is returned as the reason and nothing is recorded in `started`.
  std::optional<std::string> fail;
  std::string current_executable() override { return exe; }
  std::vector<std::string> arguments() override { return {"--flag"}; }
  std::optional<std::string> spawn_detached(const std::string& p, const std::vector<std::string>& a) override {
    if (fail) return fail;
    started.emplace_back(p, a);
    return std::nullopt;
  }
};

constexpr const char* kFeed = "https://updates.test/app/latest.json";

// Gives each test its own folder with an "installed" program, a fake server and spawner, and a
// dispatcher with the updater and process plugins. The usual order is sign(), publish(), then
// call() for check, download and install.
class Updater : public ::testing::Test {
 protected:
  // Makes the key pairs once for the whole suite; the minisign command must be on the path. -W
  // makes keys without a password, so signing never stops to ask for one. The process id in the
  // folder's name keeps test processes running side by side apart.
  static void SetUpTestSuite() {
    keys_ = new fs::path(fs::temp_directory_path() / ("zarn-updater-keys-" + std::to_string(::getpid())));
    fs::remove_all(*keys_);
    fs::create_directories(*keys_);
    for (const char* k : {"good", "foreign"}) {
      const std::string base = (*keys_ / k).string();
      ASSERT_EQ(std::system(("minisign -G -W -f -p '" + base + ".pub' -s '" + base + ".key' >/dev/null 2>&1").c_str()), 0);
    }
  }
  // Runs after the last test, since every fixture reads its public key from this folder.
  static void TearDownTestSuite() {
    fs::remove_all(*keys_);
    delete keys_;
  }
  // The Base64 of the signature file minisign makes for `bytes` with key `k`, its trusted comment
  // naming the version as the release's signing step writes it (`comment`: another comment).
  std::string sign(const Bytes& bytes, const char* k, std::optional<std::string> comment = std::nullopt) {
    // One file name serves all calls, so each call overwrites the last package and its signature;
    // calls must not overlap.
    const fs::path file = *keys_ / "package";
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before minisign reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The default names the newer version whatever the bytes are, so a test that needs another
    // version in the signature must pass its own comment.
    const std::string trusted = comment ? *comment : "zarn " + newer_;
    const std::string cmd = "minisign -S -s '" + (*keys_ / k).string() + ".key' -m '" + file.string() + "' -x '" +
                            file.string() + ".minisig' -t '" + trusted + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    const std::string sig = read_file(file.string() + ".minisig");
    return base64_encode(reinterpret_cast<const unsigned char*>(sig.data()), sig.size());
  }
  // Encodes the whole text of the .pub file, not just its key line.
  static std::string pubkey(const char* k) {
    const std::string text = read_file((*keys_ / k).string() + ".pub");
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }

  // Starts from the packaged configuration but replaces the feed address and the key before the
  // plugins are attached, so the tests use the fake feed and trust only the "good" key.
  Updater()
      : context_(собрать_контекст(generated::kPackagedContent, generated::kContextSource)),
        services_(context_),
        dispatcher_("linux", plugins_) {
    context_.config.updater.endpoints = {kFeed};
    context_.config.updater.pubkey = pubkey("good");
    plugins_.add(std::make_unique<UpdaterPlugin>());
    plugins_.add(std::make_unique<ProcessPlugin>());
    services_.http_client = &server_;
    services_.spawner_service = &spawner_;
    services_.pool = std::make_unique<WorkerPool>(4);
    dispatcher_.set_handler_installed(true);
    dispatcher_.attach(context_, services_, kNonce);
    // The process id and the test's name keep the folders of tests running at the same time apart.
    dir_ = fs::temp_directory_path() / ("zarn-updater-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    spawner_.exe = (dir_ / "zarn").string();
    // The installed build is filled with 'o'; tests compare against program('o') to show that the
    // executable was left alone.
    const Bytes old = program('o');
    std::ofstream(spawner_.exe, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), old.size());
    ::chmod(spawner_.exe.c_str(), 0755);
    const Version& v = context_.config.version;
    // Raises the patch number as a number, not as text: 1.4.9 becomes 1.4.10.
    newer_ = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch + 1);
  }
  // The pool goes first. `server_` and `spawner_` are declared after `services_` and so are
  // destroyed before it; a pool still held there would outlive the objects its work uses.
  ~Updater() override {
    services_.pool.reset();
    fs::remove_all(dir_);
  }

  // Publishes `bytes` as `version`, signed with `signature`.
  void publish(const std::string& version, const Bytes& bytes, const std::string& signature,
               std::optional<std::uint64_t> size = std::nullopt) {
    // The counter gives every publication its own address, so publishing the same version twice
    // keeps both packages on the server.
    const std::string url = "https://updates.test/zarn-" + version + "-" + std::to_string(++published_);
    server_.answers[url] = {200, bytes, false};
    json build = {{"url", url}, {"signature", signature}};
    // Without a size the key is absent from the feed, which selects the plugin's default bounds.
    if (size) build["size"] = *size;
    const std::string doc = json{{"version", version},
                                 {"notes", "Новое\n• проверка"},
                                 {"pub_date", "2025-03-01T10:00:00Z"},
                                 {"platforms", {{"linux-x86_64", build}}}}
                                .dump();
    // Replaces the previous feed document, so the feed offers only the latest publication.
    server_.answers[kFeed] = {200, Bytes(doc.begin(), doc.end()), false};
  }
  // Sends one command and returns its single reply. Any other number of replies comes back as an
  // array, which equals no reply object; with `wait` off and the work still held, that array is
  // empty.
  json call(const std::string& cmd, json args = json::object(), bool wait = true) {
    replies_.got.clear();
    dispatcher_.dispatch(json{{"cmd", cmd}, {"args", args}, {"nonce", kNonce}}.dump(), window_, replies_.make());
    if (wait) services_.drain();
    std::lock_guard lock(replies_.mutex);
    return replies_.got.size() == 1 ? replies_.got[0] : json(replies_.got);
  }
  std::string executable() { return read_file(spawner_.exe); }
  static std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

  static constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
  static fs::path* keys_;
  AppContext context_;
  test::FakeServices services_;
  PluginRegistry plugins_;
  Dispatcher dispatcher_;
  test::FakeWindow window_;
  test::Replies replies_;
  FakeServer server_;
  FakeSpawner spawner_;
  fs::path dir_;
  std::string newer_;
  int published_ = 0;
};

fs::path* Updater::keys_ = nullptr;

// The page asks for the download the moment the check's answer arrives; the pass of the check
// must be over by then (seen on a busy two-core machine: the download was refused as running).
TEST_F(Updater, DownloadAskedForAsSoonAsTheCheckAnswersIsAccepted) {
  const Bytes fresh = program('n');
  publish(newer_, fresh, sign(fresh, "good"));
  test::Replies download;
  // The download is dispatched from inside the check's own answer, the earliest moment a page
  // could ask for it. A pass that ended only after answering would refuse it.
  Responder on_check([&](std::string text) {
    const json answer = json::parse(text);
    ASSERT_EQ(answer["ok"], true) << text;
    dispatcher_.dispatch(
        json{{"cmd", "plugin:updater|download"}, {"args", {{"rid", answer["value"]["rid"]}}}, {"nonce", kNonce}}
            .dump(),
        window_, download.make());
  });
  dispatcher_.dispatch(json{{"cmd", "plugin:updater|check"}, {"args", json::object()}, {"nonce", kNonce}}.dump(),
                       window_, std::move(on_check));
  // This one drain has to cover both the check and the download that its answer started.
  services_.drain();
  std::lock_guard lock(download.mutex);
  ASSERT_EQ(download.got.size(), 1u);
  EXPECT_EQ(download.got[0]["ok"], true) << download.got[0].dump();
}

// Follows two numbers through the whole path: the check's `rid` names the update, the download's
// value names the bytes, and install needs both.
TEST_F(Updater, SignedNewerBuildIsInstalledAndRestartedInto) {
  const Bytes fresh = program('n');
  publish(newer_, fresh, sign(fresh, "good"));

  const json check = call("plugin:updater|check");
  ASSERT_EQ(check["ok"], true) << check.dump();
  const json& u = check["value"];
  EXPECT_EQ(u["currentVersion"], context_.config.version.text);
  EXPECT_EQ(u["version"], newer_);
  EXPECT_EQ(u["date"], "2025-03-01T10:00:00Z");
  EXPECT_EQ(u["body"], "Новое\n• проверка");
  EXPECT_EQ(u["rawJson"]["version"], newer_);
  // The check reads the feed alone; the package is not fetched until download is called.
  EXPECT_EQ(server_.requested, std::vector<std::string>{kFeed});

  // The 7 after the prefix is the channel number that every progress message must carry.
  const json download = call("plugin:updater|download", {{"rid", u["rid"]}, {"onEvent", "__CHANNEL__:7"}});
  ASSERT_EQ(download["ok"], true) << download.dump();
  EXPECT_EQ(executable(), text(program('o'))) << "nothing is written before install";
  std::vector<std::string> events;
  std::uint64_t bytes = 0;
  for (const auto& [channel, message] : window_.channel_messages) {
    EXPECT_EQ(channel, 7u);
    events.push_back(message["event"]);
    if (message["event"] == "Progress") bytes += message["data"]["chunkLength"].get<std::uint64_t>();
    if (message["event"] == "Started") EXPECT_EQ(message["data"]["contentLength"], fresh.size());
  }
  // At least one Progress has to come between Started and Finished.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "Started");
  EXPECT_EQ(events.back(), "Finished");
  EXPECT_EQ(bytes, fresh.size());

  EXPECT_EQ(call("plugin:updater|install", {{"updateRid", u["rid"]}, {"bytesRid", download["value"]}}),
            json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(executable(), text(fresh));
  struct stat st {};
  ::stat(spawner_.exe.c_str(), &st);
  // The new file must keep the 0755 the fixture gave the old one, or it could not be started.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // The folder held one file, the program; a leftover beside it would make the count two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "a temporary file was left";
  // The program in memory is released once installed.
  EXPECT_EQ(call("plugin:updater|install", {{"updateRid", u["rid"]}, {"bytesRid", download["value"]}})["ok"], false);

  // A restart starts the same path with the arguments this process had, so the freshly installed
  // file is what runs next.
  EXPECT_EQ(call("plugin:process|restart"), json({{"ok", true}, {"value", nullptr}}));
  ASSERT_EQ(spawner_.started.size(), 1u);
  EXPECT_EQ(spawner_.started[0].first, spawner_.exe);
  EXPECT_EQ(spawner_.started[0].second, std::vector<std::string>{"--flag"});
  EXPECT_EQ(services_.quits, 1);
}

// The download's cap follows the size the feed declares (else the 512 MiB cap), its deadline the
// smaller of that size and the answer's length: two minutes plus the size at 8 KiB a second; with
// neither, five minutes (the cap's deadline was eighteen hours). A package longer or shorter than
// declared is refused as such.
TEST_F(Updater, DownloadIsBoundedBySizeTheFeedDeclares) {
  const Bytes fresh = program('n');
  const UpdaterLimits limits;
  // 8 KiB a second for 60 seconds is 491520 bytes: one minute on top of the fixed two.
  EXPECT_EQ(package_deadline(limits, 8 * 1024 * 60), std::chrono::minutes(3));
  struct Case {
    std::optional<std::uint64_t> size;
    std::size_t cap;
    std::chrono::milliseconds deadline, deadline_for_answer;
    std::string error;  // empty: downloaded
  };
  const std::string about = "обновление " + newer_ + " не загружено: ";
  // The package is 8192 bytes, one second at that rate, so its deadline is 2:01. Declared four
  // times larger, it starts at 2:04 and drops to 2:01 once the answer's length is known. Declared
  // one byte short, the declared size stays the smaller of the two and sets both deadlines.
  const Case cases[] = {
      {fresh.size(), fresh.size(), package_deadline(limits, fresh.size()), package_deadline(limits, fresh.size()), ""},
      {std::nullopt, kMaxPackageBytes, std::chrono::minutes(5), package_deadline(limits, fresh.size()), ""},
      // Shorter than declared: the package came short, whatever its signature says.
      {4 * fresh.size(), 4 * fresh.size(), package_deadline(limits, 4 * fresh.size()),
       package_deadline(limits, fresh.size()),
       about + "пакет пришёл не целиком: " + std::to_string(fresh.size()) + " из " + std::to_string(4 * fresh.size()) +
           " байт, объявленных в ленте"},
      {fresh.size() - 1, fresh.size() - 1, package_deadline(limits, fresh.size() - 1),
       package_deadline(limits, fresh.size() - 1),
       about + "пакет больше объявленного в ленте размера (" + std::to_string(fresh.size() - 1) + " байт)"},
  };
  for (const Case& c : cases) {
    publish(newer_, fresh, sign(fresh, "good"), c.size);
    const json check = call("plugin:updater|check");
    // Drops the check's own request, so index 0 below is the package's.
    server_.limits.clear();
    const json download = call("plugin:updater|download", {{"rid", check["value"]["rid"]}});
    ASSERT_EQ(server_.limits.size(), 1u);
    EXPECT_EQ(server_.limits[0].cap, c.cap);
    EXPECT_EQ(server_.limits[0].deadline, c.deadline);
    EXPECT_EQ(server_.limits[0].deadline_for_answer, c.deadline_for_answer);
    EXPECT_EQ(download["ok"], c.error.empty()) << download.dump();
    if (!c.error.empty()) EXPECT_EQ(download["error"], c.error);
  }
}

TEST_F(Updater, NoTamperedForeignUnsignedOrDowngradedPackageIsInstalled) {
  const Bytes fresh = program('n');
  Bytes flipped = fresh;
  // Byte 5000 lies far behind the 20-byte header, so the file still looks like a program and only
  // the signature can tell. The flip turns 'n' into 'N'.
  flipped[5000] ^= 0x20;
  // Begins with "MZ" instead of the ELF mark. Signed with the good key and the right version, it
  // gets past those checks, so its refusal must come from looking at the program itself.
  Bytes setup(8192, 'M');
  setup[1] = 'Z';
  const std::string good = sign(fresh, "good");
  const Version& v = context_.config.version;
  // A patch number of 0 cannot go lower, so 1.4.0 gives 1.4.0 again. The cases still hold, because
  // the running version is not an update either and differs from `newer_`.
  const std::string older = std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                            std::to_string(v.patch == 0 ? 0 : v.patch - 1);
  struct Case {
    const char* what;
    std::string version;
    Bytes bytes;
    std::string signature;
    const char* at;  // "check" when the check already says no, else "download"
    std::string error;
  };
  const Case cases[] = {
      {"one flipped byte", newer_, flipped, good, "download", "подпись не сходится с пакетом обновления"},
      {"signed with a foreign key", newer_, fresh, sign(fresh, "foreign"), "download", "обновление подписано ключом"},
      {"unsigned", newer_, fresh, "dW5zaWduZWQ=", "download", "подпись не является файлом подписи minisign"},
      {"signature not Base64", newer_, fresh, "***", "download", "подпись обновления не в Base64"},
      {"signed, but not a Linux program", newer_, setup, sign(setup, "good"), "download",
       "это не программа для Linux x86-64"},
      // An older signed build under the feed's newer number: refused before it is unpacked.
      {"an older signed build offered as the newer version", newer_, setup, sign(setup, "good", "zarn " + older),
       "download", "пакет подписан как версия " + older + ", а сервер обновлений предлагает " + newer_},
      {"a signature that names no version", newer_, fresh, sign(fresh, "good", "timestamp:1740823200\tfile:zarn"),
       "download", "подпись пакета не называет его версию (доверенный комментарий «timestamp:1740823200\tfile:zarn»)"},
      {"a comment that names another version beside it", newer_, fresh,
       sign(fresh, "good", "zarn " + newer_ + " " + older), "download", "пакет подписан как версия " + older},
      {"the same version", v.text, fresh, good, "check", ""},
      {"a downgrade, correctly signed", older, fresh, good, "check", ""},
  };
  for (const Case& c : cases) {
    publish(c.version, c.bytes, c.signature);
    const json check = call("plugin:updater|check");
    ASSERT_EQ(check["ok"], true) << c.what << ": " << check.dump();
    // A version that is not newer is no error: the check succeeds with null, and there is no `rid`
    // to download with.
    if (std::string(c.at) == "check") {
      EXPECT_EQ(check["value"], nullptr) << c.what;
      continue;
    }
    const json download = call("plugin:updater|download", {{"rid", check["value"]["rid"]}});
    EXPECT_EQ(download["ok"], false) << c.what;
    // Searched for as a part, since some expected texts are only the start of the reason; the next
    // line pins the prefix to position 0.
    EXPECT_NE(download.value("error", "").find(c.error), std::string::npos) << c.what << ": " << download.dump();
    EXPECT_EQ(download.value("error", "").rfind("обновление " + c.version + " не загружено: ", 0), 0u) << c.what;
    // A refused download returns no number for its bytes, so the low numbers are tried in turn to
    // show that none of them leads to a stored package.
    for (int rid = 1; rid < 40; ++rid) {
      EXPECT_EQ(call("plugin:updater|install", {{"updateRid", check["value"]["rid"]}, {"bytesRid", rid}})["ok"], false);
    }
  }
  // One look at the end covers all cases, since nothing puts the old program back between them.
  EXPECT_EQ(executable(), text(program('o')));
}

// Tries a path in a folder that does not exist and an empty path. Both answer like "no update",
// and the empty request list shows the feed was not contacted.
TEST_F(Updater, ACopyThatCannotReplaceItselfNeverAsks) {
  spawner_.exe = (dir_ / "missing-folder" / "zarn").string();
  EXPECT_EQ(call("plugin:updater|check"), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_TRUE(server_.requested.empty());
  spawner_.exe.clear();
  EXPECT_EQ(call("plugin:updater|check"), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_TRUE(server_.requested.empty());
}

TEST_F(Updater, FeedAndServerFailuresRejectWithTheirReason) {
  server_.answers[kFeed] = {500, {}, false};
  EXPECT_EQ(call("plugin:updater|check")["error"], "сервер обновлений ответил кодом 500");
  // 204 means that there is no update, so it gives null and not an error.
  server_.answers[kFeed] = {204, {}, false};
  EXPECT_EQ(call("plugin:updater|check"), json({{"ok", true}, {"value", nullptr}}));
  server_.answers[kFeed].fail = true;
  std::vector<std::string> log;
  set_boundary_log([&](std::string_view line) { log.emplace_back(line); });
  const std::string unresolved =
      "проверка обновлений не удалась: имя сервера не найдено: такой адрес ни во что не разрешается";
  EXPECT_EQ(call("plugin:updater|check")["error"], unresolved);
  // Taken off again because the callback writes to the local `log`, which ends with this test.
  set_boundary_log(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"zarn: " + unresolved + " (Could not resolve host: updates.test)"})
      << "the library's own text goes to the log only";
  // 1048577 bytes, the first size above 1 MiB. The fake server refuses it only if the plugin
  // passed that limit along with the request.
  server_.answers[kFeed] = {200, Bytes((1 << 20) + 1, ' '), false};
  EXPECT_EQ(call("plugin:updater|check")["error"], "ответ сервера обновлений больше 1 МиБ");

  const Bytes fresh = program('n');
  publish(newer_, fresh, sign(fresh, "good"));
  const json check = call("plugin:updater|check");
  // Changed after the check and for all addresses but the feed, so only the package download meets
  // the 404.
  for (auto& [url, answer] : server_.answers) {
    if (url != kFeed) answer.status = 404;
  }
  EXPECT_EQ(call("plugin:updater|download", {{"rid", check["value"]["rid"]}})["error"],
            "обновление " + newer_ + " не загружено: сервер ответил кодом 404");
  // An unknown number and an argument that is not a number are separate faults with separate
  // messages.
  EXPECT_EQ(call("plugin:updater|download", {{"rid", 999}})["error"], "обновление 999 не найдено: проверьте обновления заново");
  EXPECT_EQ(call("plugin:updater|download", {{"rid", "1"}})["error"],
            "загрузка обновления: аргумент rid должен быть номером обновления");
}

TEST_F(Updater, OnePassAtATimeAndASupersededDownloadIsReleased) {
  const Bytes first = program('1');
  publish(newer_, first, sign(first, "good"));
  server_.hold = true;
  // Draining here would wait for a request that only this thread can release, so the call returns
  // at once with no reply yet.
  EXPECT_EQ(call("plugin:updater|check", json::object(), /*wait=*/false), json::array());
  server_.wait_until_held();
  json second;
  {
    replies_.got.clear();
    // The refused check gets its own collector, because `replies_` is still waiting for the held
    // check's answer.
    test::Replies other;
    dispatcher_.dispatch(json{{"cmd", "plugin:updater|check"}, {"nonce", kNonce}}.dump(), window_, other.make());
    // The refusal is there without a drain: it is given during dispatch, while the first check is
    // still held.
    ASSERT_EQ(other.got.size(), 1u);
    EXPECT_EQ(other.got[0]["error"], "обновление уже проверяется или загружается: дождитесь конца прошлой проверки");
  }
  // Release must come before the drain, or the drain would wait for the parked request forever.
  server_.release();
  services_.drain();
  const json u1 = replies_.got.at(0)["value"];
  const json d1 = call("plugin:updater|download", {{"rid", u1["rid"]}});
  ASSERT_EQ(d1["ok"], true) << d1.dump();

  const Bytes next = program('2');
  publish(newer_, next, sign(next, "good"));
  // The second check replaces the first one's update, and the download after it replaces the
  // stored bytes, so the old pair of numbers must stop working even though `d1` had succeeded.
  const json u2 = call("plugin:updater|check")["value"];
  EXPECT_EQ(call("plugin:updater|download", {{"rid", u1["rid"]}})["ok"], false) << "an old check's update is gone";
  const json d2 = call("plugin:updater|download", {{"rid", u2["rid"]}});
  ASSERT_EQ(d2["ok"], true) << d2.dump();
  EXPECT_EQ(call("plugin:updater|install", {{"updateRid", u1["rid"]}, {"bytesRid", d1["value"]}})["error"],
            "загруженное обновление не найдено: оно заменено более новым или уже установлено");
  EXPECT_EQ(call("plugin:updater|install", {{"updateRid", u2["rid"]}, {"bytesRid", d2["value"]}})["ok"], true);
  EXPECT_EQ(executable(), text(next));
}

// The program may quit only after its successor has started; with a failed start the quit count
// has to stay 0.
TEST_F(Updater, RestartThatCannotStartKeepsThisProgramRunning) {
  spawner_.fail = "No such file or directory (os error 2)";
  EXPECT_EQ(call("plugin:process|restart")["error"],
            "не удалось перезапустить программу: No such file or directory (os error 2)");
  EXPECT_EQ(services_.quits, 0);
  // With neither service present, the check is answered as an unsupported command and not as a
  // failed check.
  services_.spawner_service = nullptr;
  services_.http_client = nullptr;
  EXPECT_EQ(call("plugin:updater|check")["error"], "команда «plugin:updater|check» не поддерживается этой версией программы");
  EXPECT_EQ(call("plugin:updater|download_and_install")["error"],
            "команда «plugin:updater|download_and_install» не поддерживается этой версией программы");
}

}  // namespace
}  // namespace zarn
