// The Linux layer's services that need no display, against real peers: the libcurl client against
// a local HTTPS server with a throwaway CA (https only, redirects too; the system's store, or the
// CA the test names; the size cap with and without a length; cancelling; stopping a transfer
// that waits on a silent server; a deadline told from a stall), the updater against that server
// (a trickling package ends at the deadline of its smaller known size; each refusal in its own
// words, the library's text only in the log), the lock that keeps copies apart on the refresh
// token's entry, and the spawner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <future>
#include <mutex>

#include "boundary.hpp"
#include "http_client.hpp"
#include "secret_store.hpp"
#include "spawner.hpp"
#include "support.hpp"
#include "tls_server.hpp"
#include "updater.hpp"

namespace zarn::platform_linux {
namespace {

namespace fs = std::filesystem;

class Services : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("zarn-services-" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    ASSERT_TRUE(test::make_test_certificates(*dir_));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  Services() : server_(*dir_ / "server.pem", *dir_ / "server.key"), client_("Zarn/test", (*dir_ / "ca.pem").string()) {}

  HttpClient::Reply get(const std::string& url, std::size_t cap = 1 << 20, CurlHttpClient* client = nullptr) {
    HttpClient::Request r;
    r.url = url;
    r.max_bytes = cap;
    r.total_timeout_s = 20;
    r.headers = {{"Accept", "application/json"}};
    return (client ? client : &client_)->get(r);
  }

  static fs::path* dir_;
  test::TlsServer server_;
  CurlHttpClient client_;
};

fs::path* Services::dir_ = nullptr;

TEST_F(Services, HttpsOnlyRedirectsIncluded) {
  server_.route("/app/latest.json", {200, {{"Content-Type", "application/json"}}, R"({"version":"1.0.26"})"});
  server_.route("/none", {204, {}, ""});
  server_.route("/moved", {302, {{"Location", server_.url("/app/latest.json")}}, ""});
  server_.route("/downgraded", {302, {{"Location", "http://127.0.0.1:" + std::to_string(server_.port()) + "/app/latest.json"}}, ""});

  const auto ok = get(server_.url("/app/latest.json"));
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(std::string(ok.body.begin(), ok.body.end()), R"({"version":"1.0.26"})");
  EXPECT_NE(server_.seen().back().find("Accept: application/json"), std::string::npos);
  EXPECT_NE(server_.seen().back().find("User-Agent: Zarn/test"), std::string::npos);

  const auto none = get(server_.url("/none"));
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.status, 204);

  const auto moved = get(server_.url("/moved"));
  EXPECT_TRUE(moved.ok) << moved.error;
  EXPECT_EQ(moved.status, 200);

  const std::size_t before = server_.seen().size();
  const auto downgraded = get(server_.url("/downgraded"));
  EXPECT_FALSE(downgraded.ok);
  EXPECT_EQ(downgraded.failure, HttpClient::Failure::plain_redirect) << downgraded.detail;
  const auto plain = get("http://127.0.0.1:" + std::to_string(server_.port()) + "/app/latest.json");
  EXPECT_FALSE(plain.ok);
  EXPECT_EQ(server_.seen().size(), before + 1) << "a plain-http request went out";
}

TEST_F(Services, OnlyTrustedCertificates) {
  server_.route("/app/latest.json", {200, {}, "{}"});
  CurlHttpClient system_store("Zarn/test", std::nullopt);  // the system's store does not know the test CA
  const auto r = get(server_.url("/app/latest.json"), 1 << 20, &system_store);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure, HttpClient::Failure::untrusted_certificate) << r.detail;
  EXPECT_NE(r.detail.find("certificate"), std::string::npos) << r.detail;
}

TEST_F(Services, SizeCapWithAndWithoutALength) {
  const std::string big(300000, 'x');
  server_.route("/length", {200, {}, big});
  server_.route("/chunked", {200, {}, big, true});
  server_.route("/short", {200, {}, big, false, true});
  for (const char* path : {"/length", "/chunked"}) {
    const auto r = get(server_.url(path), 100000);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.too_large) << path << ": " << r.error;
    EXPECT_TRUE(r.body.empty()) << path;
    const auto fits = get(server_.url(path), 300000);
    EXPECT_TRUE(fits.ok) << path << ": " << fits.error;
    EXPECT_EQ(fits.body.size(), big.size()) << path;
  }
  const auto lying = get(server_.url("/short"), 1 << 20);
  EXPECT_EQ(lying.body.size(), big.size() / 2) << "more than the length was taken";
}

TEST_F(Services, CancelEndsTheTransferAndProgressIsReported) {
  server_.route("/package", {200, {}, std::string(2 << 20, 'p')});
  HttpClient::Request r;
  r.url = server_.url("/package");
  r.max_bytes = 4 << 20;
  std::uint64_t last = 0, total = 0;
  r.on_progress = [&](std::uint64_t now, std::uint64_t all) {
    last = now;
    total = all;
  };
  const auto done = client_.get(r);
  ASSERT_TRUE(done.ok) << done.error;
  EXPECT_EQ(last, 2u << 20);
  EXPECT_EQ(total, 2u << 20);

  std::atomic<bool> cancel{true};
  r.cancel = &cancel;
  r.on_progress = nullptr;
  const auto cancelled = client_.get(r);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_EQ(cancelled.error, "загрузка прервана: программа закрывается");
}

// Closing does not wait on a server that says nothing: stop() ends the transfer in flight at once
// (the progress callback alone saw the cancel flag only about once a second), and a request
// after it is refused before it leaves.
TEST_F(Services, StopEndsATransferThatWaitsOnASilentServerAtOnce) {
  test::TlsServer::Route silent;
  silent.silent = true;
  server_.route("/feed.json", silent);
  auto pending = std::async(std::launch::async, [&] { return get(server_.url("/feed.json")); });
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       server_.seen().empty() && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(server_.seen().size(), 1u) << "the request never reached the server";
  const auto asked = std::chrono::steady_clock::now();
  client_.stop();
  const HttpClient::Reply r = pending.get();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "загрузка прервана: программа закрывается");
  EXPECT_LT(took.count(), 200);
  const HttpClient::Reply after = get(server_.url("/feed.json"));
  EXPECT_EQ(after.error, "загрузка прервана: программа закрывается");
  EXPECT_EQ(server_.seen().size(), 1u) << "a request after stop() left";
}

// The updater plugin against the test's HTTPS server through a real libcurl client: check and
// download as the page asks for them, each answer as the page gets it.
class UpdaterOnServer {
 public:
  UpdaterOnServer(test::TlsServer& server, HttpClient& client, const fs::path& dir, UpdaterLimits limits = {})
      : host_(context_), updater_(limits) {
    context_.config.version = Version::parse("1.0.25");
    context_.config.updater.endpoints = {server.url("/app/latest.json")};
    host_.http_client = &client;
    spawner_.exe = (dir / "zarn").string();
    std::ofstream(spawner_.exe) << "old";
    host_.spawner_service = &spawner_;
  }
  nlohmann::json ask(const std::string& command, nlohmann::json args = nlohmann::json::object()) {
    auto answer = std::make_shared<std::promise<nlohmann::json>>();
    Call call{"plugin:updater|" + command, std::move(args), "", {}, std::nullopt};
    PluginCall plugin_call{call, window_, host_,
                           Responder([answer](std::string text) { answer->set_value(nlohmann::json::parse(text)); })};
    EXPECT_TRUE(updater_.handle(command, plugin_call));
    return answer->get_future().get();
  }
  // Checks, then downloads what the check offered: the download's answer (or the check's refusal).
  nlohmann::json download() {
    const nlohmann::json offer = ask("check");
    if (offer["ok"] != true || offer["value"].is_null()) return offer;
    return ask("download", {{"rid", offer["value"]["rid"]}});
  }

 private:
  struct Here final : Spawner {
    std::string exe;
    std::string current_executable() override { return exe; }
    std::vector<std::string> arguments() override { return {}; }
    std::optional<std::string> spawn_detached(const std::string&, const std::vector<std::string>&) override {
      return std::nullopt;
    }
  };
  AppContext context_;
  test::FakeServices host_;
  Here spawner_;
  UpdaterPlugin updater_;
  test::FakeWindow window_;
};

// The feed offering the package at `path`, with its declared size when given.
nlohmann::json feed_for(const std::string& url, std::optional<std::size_t> size) {
  nlohmann::json build = {{"url", url}, {"signature", "c2ln"}};
  if (size) build["size"] = *size;
  return {{"version", "1.0.26"}, {"platforms", {{"linux-x86_64", build}}}};
}

// A package server that sends just enough to pass the stall limit never finishes a download: the
// deadline ends it, with words naming how long it was given. The deadline comes from the smaller
// of the size the feed declares and the answer's Content-Length, and is a fixed one with neither
// (with the cap's, a feed without a size trickled for eighteen hours). The limits are the test's:
// one second plus a second a mebibyte, or 1.5 s without a size; the pace would need minutes.
TEST_F(Services, AnUpdateThatTricklesEndsAtTheDeadlineOfItsSmallerKnownSize) {
  const std::size_t mib = 1 << 20;
  struct Case {
    const char* what;
    std::optional<std::size_t> declared;
    bool with_length;
    const char* given;  // the deadline the refusal names
  };
  const Case cases[] = {
      {"declared, with a length", mib, true, "2 с"},
      {"not declared, with a length", std::nullopt, true, "2 с"},
      {"declared larger than the length", 4 * mib, true, "2 с"},
      {"neither declared nor a length", std::nullopt, false, "1 с"},
  };
  UpdaterLimits limits;
  limits.package_grace = std::chrono::seconds(1);
  limits.slowest_line_bytes_per_s = mib;
  limits.unsized_package_deadline = std::chrono::milliseconds(1500);
  UpdaterOnServer updater(server_, client_, *dir_, limits);
  for (const Case& c : cases) {
    test::TlsServer::Route package{200, {}, std::string(mib, 'z')};
    package.trickle_bytes_per_s = 2048;
    package.chunked_trickle = !c.with_length;
    server_.route("/releases/zarn.zip", package);
    server_.route("/app/latest.json", {200, {}, feed_for(server_.url("/releases/zarn.zip"), c.declared).dump()});
    const auto started = std::chrono::steady_clock::now();
    const nlohmann::json download = updater.download();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(download, nlohmann::json({{"ok", false},
                                        {"error", std::string("обновление 1.0.26 не загружено: пакет не пришёл за ") +
                                                      c.given +
                                                      ": так медленно обновление не загружается, следующая "
                                                      "проверка попробует снова"}}))
        << c.what;
    EXPECT_GE(took, c.with_length ? std::chrono::milliseconds(2000) : std::chrono::milliseconds(1500)) << c.what;
  }
  // The pass is over: the next check is not refused as running.
  EXPECT_EQ(updater.ask("check")["ok"], true);
}

// Each refusal of an update says in Russian what happened, with libcurl's English text only in the
// log: a redirect to a plain address, an untrusted certificate, a line that went quiet, an answer
// cut short with or without its length (short without one was blamed on the signature).
TEST_F(Services, UpdateRefusalsSayWhatHappenedWithTheLibrarysTextOnlyInTheLog) {
  const std::string package = std::string(64 << 10, 'p');
  const std::string plain = "http://127.0.0.1:" + std::to_string(server_.port()) + "/releases/zarn.zip";
  CurlHttpClient system_store("Zarn/test", std::nullopt);
  CurlHttpClient::Limits quick;
  quick.stall_s = 1;
  CurlHttpClient quickly_stalled("Zarn/test", (*dir_ / "ca.pem").string(), quick);
  test::TlsServer::Route silent;
  silent.silent = true;
  test::TlsServer::Route cut{200, {}, package};
  cut.length = package.size() * 2;
  struct Case {
    const char* what;
    CurlHttpClient* client;
    test::TlsServer::Route feed;
    test::TlsServer::Route answer;
    bool logs;  // the library had its own text for it
    std::string error;
  };
  const std::string about = "обновление 1.0.26 не загружено: ";
  const std::string feed = feed_for(server_.url("/releases/zarn.zip"), std::nullopt).dump();
  const std::vector<Case> cases = {
      {"the feed redirects to http", &client_, {302, {{"Location", plain}}, ""}, {}, true,
       "проверка обновлений не удалась: сервер перенаправил на незащищённый адрес (http), а обновления "
       "загружаются только по https"},
      {"the package redirects to http", &client_, {200, {}, feed}, {302, {{"Location", plain}}, ""}, true,
       about + "сервер перенаправил на незащищённый адрес (http), а обновления загружаются только по https"},
      {"an untrusted certificate", &system_store, {200, {}, feed}, {}, true,
       "проверка обновлений не удалась: сертификат сервера не заслуживает доверия: он выдан не для этого "
       "имени или не подписан известным удостоверяющим центром"},
      {"a line that goes quiet", &quickly_stalled, {200, {}, feed}, silent, true,
       about + "связь с сервером замерла: больше минуты почти ничего не приходило"},
      {"cut short before its length", &client_, {200, {}, feed}, cut, true,
       about + "ответ сервера пришёл не целиком: связь закрылась раньше, чем он кончился"},
      {"cut short without a length", &client_,
       {200, {}, feed_for(server_.url("/releases/zarn.zip"), package.size() * 2).dump()},
       {200, {}, package, true}, false,
       about + "пакет пришёл не целиком: " + std::to_string(package.size()) + " из " +
           std::to_string(package.size() * 2) + " байт, объявленных в ленте"},
  };
  std::vector<std::string> log;
  std::mutex log_mutex;
  set_boundary_log([&](std::string_view line) {
    std::lock_guard lock(log_mutex);
    log.emplace_back(line);
  });
  for (const Case& c : cases) {
    server_.route("/app/latest.json", c.feed);
    server_.route("/releases/zarn.zip", c.answer);
    {
      std::lock_guard lock(log_mutex);
      log.clear();
    }
    UpdaterOnServer updater(server_, *c.client, *dir_);
    const nlohmann::json answer = updater.download();
    EXPECT_EQ(answer, nlohmann::json({{"ok", false}, {"error", c.error}})) << c.what;
    // No word of the library's English: only "http" and "https", which the person reads in addresses.
    std::string text = answer.value("error", "");
    for (const char* word : {"https", "http"}) {
      for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.erase(at, std::strlen(word));
    }
    EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
        << c.what << ": English in the refusal";
    std::lock_guard lock(log_mutex);
    const bool logged = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.rfind("zarn: " + c.error + " (", 0) == 0 && line.size() > c.error.size() + 10;
    });
    EXPECT_EQ(logged, c.logs) << c.what << ": the library's own text goes to the log, and only there\n"
                              << (log.empty() ? std::string("(nothing logged)") : log.back());
  }
  set_boundary_log(nullptr);
}

TEST_F(Services, ADeadlineIsToldFromAStall) {
  test::TlsServer::Route slow{200, {}, std::string(64 << 10, 's')};
  slow.trickle_bytes_per_s = 4096;
  server_.route("/slow", slow);
  HttpClient::Request r;
  r.url = server_.url("/slow");
  r.deadline = std::chrono::milliseconds(500);
  const auto reply = client_.get(r);
  EXPECT_FALSE(reply.ok);
  EXPECT_TRUE(reply.deadline_passed) << reply.error;
  EXPECT_TRUE(reply.body.empty());
  r.url = server_.url("/none");
  server_.route("/none", {204, {}, ""});
  EXPECT_FALSE(client_.get(r).deadline_passed);
}

// Copies of the program keep apart on the refresh token's entry through a lock on one file: the
// second waits for the first (bounded), takes it as soon as the first lets go or ends, and a
// wait ends at once when the window closes. After stop() no keyring call leaves.
TEST(SecretStoreLock, CopiesTakeTheEntryInTurn) {
  const fs::path dir = fs::temp_directory_path() / ("zarn-lock-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string profile = (dir / "profile").string();
  using std::chrono::milliseconds;
  const auto since = [](auto start) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
  };
  auto first = std::make_unique<LibsecretStore>("ru.zintra.zarn.test", profile);
  LibsecretStore second("ru.zintra.zarn.test", profile);
  ASSERT_TRUE(first->hold(milliseconds(10000)));
  EXPECT_TRUE(first->hold(milliseconds(0))) << "holding again while held";
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(second.hold(milliseconds(150)));
  EXPECT_GE(since(start), 150);

  std::atomic<bool> asked{false};
  auto waiting = std::async(std::launch::async, [&] {
    asked = true;
    return second.hold(milliseconds(60000));
  });
  while (!asked) std::this_thread::sleep_for(milliseconds(5));
  start = std::chrono::steady_clock::now();
  first->release();
  EXPECT_TRUE(waiting.get());
  EXPECT_LT(since(start), 1000);
  second.release();

  ASSERT_TRUE(first->hold(milliseconds(0)));
  first.reset();  // the copy ends while holding: the system lets go
  EXPECT_TRUE(second.hold(milliseconds(1000)));
  second.release();

  LibsecretStore third("ru.zintra.zarn.test", profile);
  ASSERT_TRUE(third.hold(milliseconds(0)));
  waiting = std::async(std::launch::async, [&] { return second.hold(milliseconds(60000)); });
  std::this_thread::sleep_for(milliseconds(50));  // let the wait begin; the answer is the same either way
  start = std::chrono::steady_clock::now();
  second.stop();
  EXPECT_FALSE(waiting.get());
  EXPECT_LT(since(start), 500);
  const SecretStore::Result r = second.read("zarn.auth.refresh", "https://server.test", false);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "программа закрывается");
  third.release();
  fs::remove_all(dir);
}

TEST(Spawner, StartsDetachedAndKnowsItsExecutable) {
  char* argv[] = {const_cast<char*>("zarn"), const_cast<char*>("--a"), const_cast<char*>("b c"), nullptr};
  PosixSpawner spawner(3, argv);
  EXPECT_EQ(spawner.current_executable(), fs::canonical("/proc/self/exe").string());
  EXPECT_EQ(spawner.arguments(), (std::vector<std::string>{"--a", "b c"}));

  const fs::path out = fs::temp_directory_path() / ("zarn-spawned-" + std::to_string(::getpid()));
  fs::remove(out);
  EXPECT_EQ(spawner.spawn_detached("/bin/sh", {"-c", "cut -d' ' -f6 /proc/$$/stat > '" + out.string() + "'"}), std::nullopt);
  for (int i = 0; i < 100 && (!fs::exists(out) || fs::file_size(out) == 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(out);
  long sid = 0;
  in >> sid;
  EXPECT_NE(sid, 0);
  EXPECT_NE(sid, ::getsid(0)) << "the new program shares this one's session";
  fs::remove(out);
  const auto error = spawner.spawn_detached("/nonexistent/zarn", {});
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace zarn::platform_linux
