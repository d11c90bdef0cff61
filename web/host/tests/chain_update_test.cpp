// The whole self-update chain, interface and host together, in the real window under a virtual
// display: this version, signed in against the fake server, finds a newer signed release on a
// local HTTPS feed, downloads it silently and shows the bar (even on the sign-in screen);
// «Обновить» installs it and the program returns as the newer version with its session restored
// from the keyring and that version's what's-new panel open. Beside it, two copies on one
// profile, started together and one after the other, both keep the session, and two running side
// by side through many rotations never send a token the other rotated away.
//
// Decisions:
// - Both programs are built at test time by the fixtures (tests/build_interface.cmake, then the
//   test build's own objects linked twice with that content, see tests/CMakeLists.txt); the watch
//   is shortened only by the test build's setting (ZARN_TEST_UPDATE_WATCH_MS), never at run time.
// - One session bus with a keyring for the whole test, since the restarted program must find the
//   token the first kept. One page script for both, told apart by the marked version.
// - With ZARN_TEST_SHOT_DIR the script saves screenshots of the bar and panels in both themes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include "host_process.hpp"
#include "tls_server.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using zarn::test::base64;
using zarn::test::read_file;
using zarn::test::HostRun;
using zarn::test::RunOptions;

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The fake server of the interface's tests, started from the web folder on a free port.
class FakeServer {
 public:
  explicit FakeServer(const fs::path& log) {
    const std::string command = "cd " + quoted(ZARN_WEB_DIR) + " && exec node_modules/.bin/tsx test/fake-server/main.ts " +
                                "--port 0 > " + quoted(log.string()) + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    const std::string marker = "fake server listening on ";
    for (int i = 0; i < 600 && pid_ != 0; ++i) {
      const std::string text = read_file(log);
      const std::size_t at = text.find(marker);
      if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
        url_ = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~FakeServer() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = 0;
  std::string url_;
};

// A session bus of the test's own with a keyring on it, unlocked by its own password: the
// keyring an earlier test started still owns the name on the suite's bus, its files gone.
class PrivateBus {
 public:
  explicit PrivateBus(const fs::path& home) {
    const fs::path conf = home / "bus.conf";
    std::ofstream(conf) << zarn::test::kSessionBusConfig;
    const std::string start = "dbus-daemon --config-file=" + quoted(conf.string()) + " --fork --print-address=1 --print-pid=1";
    FILE* out = popen(start.c_str(), "r");
    char line[512] = {0};
    if (out != nullptr && std::fgets(line, sizeof line, out)) address_ = trimmed(line);
    if (out != nullptr && std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    if (out != nullptr) pclose(out);
    const std::string& address = address_;
    const std::string keyring = "env DBUS_SESSION_BUS_ADDRESS=" + quoted(address) + " HOME=" + quoted(home.string()) +
                                " XDG_DATA_HOME=" + quoted((home / "data").string()) +
                                " sh -c " + quoted(zarn::test::kStartKeyring) + " >/dev/null 2>&1";
    keyring_ = !address_.empty() && std::system(keyring.c_str()) == 0;
  }
  ~PrivateBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);  // the keyring ends with its bus
  }
  bool ready() const { return keyring_; }
  // Put before the executable: it runs on this bus.
  std::vector<std::string> wrapper() const { return {"env", "DBUS_SESSION_BUS_ADDRESS=" + address_}; }

 private:
  std::string address_;
  pid_t pid_ = 0;
  bool keyring_ = false;
};

class Chain : public zarn::test::HostTest {
 protected:
  Chain() : HostTest(ZARN_CHAIN_OLD_EXE) {}

  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(fs::exists(ZARN_CHAIN_OLD_EXE)) << "the fixture chain_host_old_build did not run";
    ASSERT_TRUE(fs::exists(ZARN_CHAIN_NEW_EXE)) << "the fixture chain_host_new_build did not run";
    old_ = trimmed(read_file(fs::path(ZARN_CHAIN_OLD_EXE).parent_path() / "VERSION"));
    new_ = trimmed(read_file(fs::path(ZARN_CHAIN_NEW_EXE).parent_path() / "VERSION"));
    keys_ = home_ / "keys";
    fs::create_directories(keys_);
    ASSERT_TRUE(zarn::test::make_test_certificates(keys_));
    ASSERT_EQ(std::system(("minisign -G -W -f -p " + quoted((keys_ / "update.pub").string()) + " -s " +
                           quoted((keys_ / "update.key").string()) + " >/dev/null 2>&1")
                              .c_str()),
              0);
    // The keyring on this test's own session bus, for both programs; its own password unlocks it.
    fs::create_directories(home_ / "data");
    ASSERT_EQ(std::system(("env HOME=" + quoted(home_.string()) + " XDG_DATA_HOME=" + quoted((home_ / "data").string()) +
                           " sh -c " + quoted(zarn::test::kStartKeyring) + " >/dev/null 2>&1")
                              .c_str()),
              0);
    app_ = home_ / "Программы" / "zarn";
    fs::create_directories(app_.parent_path());
    fs::copy_file(ZARN_CHAIN_OLD_EXE, app_);
    feed_ = std::make_unique<zarn::test::TlsServer>(keys_ / "server.pem", keys_ / "server.key");
    server_ = std::make_unique<FakeServer>(home_ / "fake-server.log");
    ASSERT_FALSE(server_->url().empty()) << read_file(home_ / "fake-server.log");
  }

  // The newer program zipped and signed as the release signs it: the trusted comment names it.
  void publish() {
    const fs::path zip_path = home_ / "zarn-linux-x86_64.zip";
    int error = 0;
    zip_t* z = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(z, "zarn", zip_source_file(z, ZARN_CHAIN_NEW_EXE, 0, -1), ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);
    ASSERT_EQ(std::system(("minisign -S -s " + quoted((keys_ / "update.key").string()) + " -m " +
                           quoted(zip_path.string()) + " -x " + quoted(zip_path.string() + ".minisig") + " -t " +
                           quoted("zarn " + new_) + " >/dev/null 2>&1")
                              .c_str()),
              0);
    feed_->route("/releases/zarn.zip", {200, {{"Content-Type", "application/zip"}}, read_file(zip_path)});
    const json feed = {{"version", new_},
                       {"notes", "Новое:\n• Проверка всей цепочки обновления\nИсправлено\n- <b>разметка</b> остаётся текстом"},
                       {"pub_date", "2026-10-27T10:00:00Z"},
                       {"platforms",
                        {{"linux-x86_64",
                          {{"url", feed_->url("/releases/zarn.zip")},
                           {"signature", base64(read_file(zip_path.string() + ".minisig"))}}}}}};
    feed_->route("/app/latest.json", {200, {{"Content-Type", "application/json"}}, feed.dump()});
  }

  std::string page_script() const {
    std::string body = R"JS(
  const OLD = @OLD@, NEW = @NEW@, SERVER = @SERVER@;
  const q = (s) => document.querySelector(s);
  const byText = (sel, text) => [...document.querySelectorAll(sel)].find((e) => e.textContent.trim() === text);
  // Once the panels' slide and the colours' transitions have ended, without a focused control's
  // tooltip.
  const shot = async (name) => {
    document.activeElement && document.activeElement.blur && document.activeElement.blur();
    await sleep(100);
    await Promise.all(document.getAnimations().map((a) => a.finished.catch(() => {})));
    await window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify({ shot: name }));
  };
  const escape = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const theme = async (label) => {
    q('button[aria-label="Оформление"]').click();
    await until(() => byText('button', label));
    byText('button', label).click();
    await until(() => document.documentElement.classList.contains('dark') === (label === 'Тёмная'));
    q('button[aria-label="Оформление"]').click();  // closes the choice again
    await until(() => !byText('button', label));
  };
  const signIn = async () => {
    type(q('input[name="username"]'), 'director');
    type(q('input[name="password"]'), 'zarn-director');
    q('button[type="submit"]').click();
    return until(() => q('[data-оболочка]'), 30000);
  };
  const version = JSON.parse(localStorage.getItem('zarn.whats-new') || '{}').версия;
  if (version === OLD) {
    localStorage.setItem('zarn.server-address', SERVER);
    if (!(await until(() => q('input[name="username"]'), 30000))) { await done({ failed: 'no sign-in form' }); return; }
    // The bar stands on the sign-in screen too.
    if (!(await until(() => q('[data-плашка-обновления]'), 60000))) { await done({ failed: 'no bar on the sign-in screen' }); return; }
    report({ bar_on_sign_in: q('[data-плашка-обновления] span').textContent });
    await shot('sign-in-bar-light');
    if (!(await signIn())) { await done({ failed: 'not signed in', text: document.body.innerText.slice(0, 400) }); return; }
    await until(() => q('[data-значок-обновления]') && q('[data-плашка-обновления]'));
    await shot('bar-light');
    q('[data-значок-обновления]').click();
    await until(() => q('[data-панель="update:' + NEW + '"]'));
    const update = q('[data-панель="update:' + NEW + '"]');
    report({ update_panel: { title: update.querySelector('h2').textContent, text: update.innerText,
                             bold: update.querySelectorAll('b').length, bar_hidden: !q('[data-плашка-обновления]') } });
    await shot('update-light');
    await theme('Тёмная');
    await shot('update-dark');
    escape();
    await until(() => !q('[data-панель]') && q('[data-плашка-обновления]'));
    await shot('bar-dark');
    q('button[data-пользователь]').click();  // "Мой вход" holds the version line
    await until(() => q('[role="dialog"] [data-строка-версии]'));
    byText('[data-строка-версии] button', 'История обновлений').click();
    await until(() => q('[data-панель="versions:all"]') && !q('[role="dialog"]'));
    await shot('history-dark');
    await theme('Светлая');
    await shot('history-light');
    escape();
    await until(() => !q('[data-панель]') && q('[data-плашка-обновления]'));
    report({ pressing: true });
    byText('[data-плашка-обновления] button', 'Обновить').click();
    return;  // the program ends and the new one starts
  }
  if (version === NEW) {
    const restored = await until(() => q('[data-оболочка]') || q('input[name="username"]'), 30000) && !!q('[data-оболочка]');
    if (!restored && q('input[name="username"]')) await signIn();
    const found = await until(() => q('[data-панель="whats-new:' + NEW + '"]'), 30000);
    const panel = q('[data-панель^="whats-new:"]');
    const seen = { restored, found, panel: panel && panel.getAttribute('data-панель'),
                   title: panel && panel.querySelector('h2').textContent, text: panel && panel.innerText };
    await shot('whats-new-light');
    seen.memory = JSON.parse(localStorage.getItem('zarn.whats-new'));  // told once drawn
    escape();
    await until(() => !q('[data-панель]'));
    q('button[data-пользователь]').click();
    await until(() => q('[role="dialog"] [data-строка-версии]'));
    seen.line = q('[role="dialog"] [data-строка-версии]').textContent;
    await done({ new_program: seen });
    return;
  }
  await done({ failed: 'unknown version ' + version });
)JS";
    auto put = [&](const std::string& marker, const std::string& value) {
      body.replace(body.find(marker), marker.size(), json(value).dump());
    };
    put("@OLD@", old_);
    put("@NEW@", new_);
    put("@SERVER@", server_->url());
    return script(body, 0, "document.querySelector('#root > :not(#каркас-запуска)')");
  }

  // The page script of a copy of the program on the shared profile (see the test below). A copy
  // that stays running ("first", "running") marks `<pair>-ready` once it shows its screen and
  // waits for the "second" of its pair to mark `<pair>-second-done`.
  std::string copy_script(const std::string& role, const std::string& pair = "") const {
    std::string body = R"JS(
  const ROLE = @ROLE@, PAIR = @PAIR@, SERVER = @SERVER@;
  const q = (s) => document.querySelector(s);
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  // The copies meet at the fake server: a gate that holds nothing stands for "I am here".
  const mark = (name) => fetch(`${SERVER}/__fake/gates`, { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                          body: JSON.stringify({ name, prefix: '/__nothing/' + name }) });
  const marks = async () => (await (await fetch(`${SERVER}/__fake/gates`)).json()).items.map((g) => g.name);
  const wait_for = async (test) => {
    for (const end = Date.now() + 90000; Date.now() < end; await sleep(50)) { if (test(await marks())) return true; }
    return false;
  };
  if (ROLE === 'first') {
    localStorage.setItem('zarn.server-address', SERVER);
    if (!(await until(() => q('input[name="username"]')))) { await done({ failed: 'no sign-in form' }); return; }
    type(q('input[name="username"]'), 'director');
    type(q('input[name="password"]'), 'zarn-director');
    q('button[type="submit"]').click();
    // Signed in, and the token handed to the keyring (the marker follows the confirmed write).
    const kept = await until(() => q('[data-оболочка]') && localStorage.getItem('zarn.auth.refresh-kept') === '1');
    report({ copy: kept ? 'signed in' : 'not signed in' });
  } else {
    await until(() => q('[data-оболочка]') || q('input[name="username"]'));
    const seen = q('[data-оболочка]') ? 'signed in' : q('input[name="username"]') ? 'sign-in screen' : 'nothing';
    report({ copy: seen });
  }
  if (ROLE.startsWith('together')) {
    await mark(ROLE + '-' + crypto.randomUUID());
    await wait_for((names) => names.filter((n) => n.startsWith(ROLE + '-')).length >= 2);
  } else if (ROLE === 'first' || ROLE === 'running') {
    await mark(PAIR + '-ready');
    await wait_for((names) => names.includes(PAIR + '-second-done'));
  } else if (ROLE === 'second') {
    await mark(PAIR + '-second-done');
  }
  await done({ role: ROLE });
)JS";
    auto put = [&](const std::string& marker, const std::string& value) {
      body.replace(body.find(marker), marker.size(), json(value).dump());
    };
    put("@ROLE@", role);
    put("@PAIR@", pair);
    put("@SERVER@", server_->url());
    return script(body, 0, "document.querySelector('#root > :not(#каркас-запуска)')");
  }

  // The page script of a copy that keeps running while the session rotates (see the test below):
  // "first" signs in on a new profile and marks `rotation-ready`; "second" starts beside it. Each
  // waits until the server has seen `@REFRESHES@` refreshes, then says whether it is still signed
  // in; the first ends after the second.
  std::string rotation_script(const std::string& role, int refreshes) const {
    std::string body = R"JS(
  const ROLE = @ROLE@, SERVER = @SERVER@, REFRESHES = @REFRESHES@;
  const q = (s) => document.querySelector(s);
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const mark = (name) => fetch(`${SERVER}/__fake/gates`, { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                          body: JSON.stringify({ name, prefix: '/__nothing/' + name }) });
  const marks = async () => (await (await fetch(`${SERVER}/__fake/gates`)).json()).items.map((g) => g.name);
  const refreshes = async () => (await (await fetch(`${SERVER}/__fake/log`)).json()).items
      .filter((e) => e.path === '/api/v1/auth/refresh').map((e) => e.status);
  const wait_for = async (test) => {
    for (const end = Date.now() + 300000; Date.now() < end; await sleep(100)) { if (await test()) return true; }
    return false;
  };
  if (ROLE === 'first') {
    localStorage.setItem('zarn.server-address', SERVER);
    if (!(await until(() => q('input[name="username"]')))) { await done({ failed: 'no sign-in form' }); return; }
    type(q('input[name="username"]'), 'director');
    type(q('input[name="password"]'), 'zarn-director');
    q('button[type="submit"]').click();
    await until(() => q('[data-оболочка]') && localStorage.getItem('zarn.auth.refresh-kept') === '1');
    await mark('rotation-ready');
  } else {
    await until(() => q('[data-оболочка]') || q('input[name="username"]'));
  }
  // Each copy refreshes by its own timer a few seconds apart; a copy that sent a token the other
  // had rotated away would have the whole session revoked, and both would land on sign-in.
  await wait_for(async () => (await refreshes()).length >= REFRESHES);
  const signedIn = Boolean(q('[data-оболочка]')) && !q('input[name="username"]');
  report({ copy: signedIn ? 'signed in' : 'signed out' });
  if (ROLE === 'first') await wait_for(async () => (await marks()).includes('rotation-second-done'));
  else await mark('rotation-second-done');
  await done({ role: ROLE });
)JS";
    auto put = [&](const std::string& marker, const std::string& value) {
      body.replace(body.find(marker), marker.size(), value);
    };
    put("@ROLE@", json(role).dump());
    put("@SERVER@", json(server_->url()).dump());
    put("@REFRESHES@", std::to_string(refreshes));
    return script(body, 0, "document.querySelector('#root > :not(#каркас-запуска)')");
  }

  // A copy that stays running (`role`) and a second one started once the first shows its screen,
  // ended while the first runs: what each of them showed.
  std::pair<std::string, std::string> run_beside(const std::string& role, const std::string& pair,
                                                 const PrivateBus& bus) {
    RunOptions later = copy_options(pair + "-second", bus);
    const std::string gates = server_->url() + "/__fake/gates";
    later.wrapper.insert(later.wrapper.end(),
                         {"sh", "-c",
                          "until curl -sf " + quoted(gates) + " | grep -q " + quoted("\"" + pair + "-ready\"") +
                              "; do sleep 0.05; done; exec \"$0\""});
    auto running = std::async(std::launch::async,
                              [&] { return run(copy_script(role, pair), copy_options(pair + "-" + role, bus)); });
    const HostRun second = run(copy_script("second", pair), later);
    const HostRun first = running.get();
    EXPECT_EQ(first.status, 0) << describe(first);
    EXPECT_EQ(second.status, 0) << describe(second);
    return {seen(first), seen(second)};
  }

  RunOptions copy_options(const std::string& name, const PrivateBus& bus) const {
    RunOptions o;
    o.wrapper = bus.wrapper();
    o.exe = app_.string();
    o.timeout_s = 400;  // bounds a hang only
    o.script_name = name + ".js";
    return o;
  }

  static std::string seen(const HostRun& r) {
    const json* o = r.report_with("copy");
    return o ? (*o)["copy"].get<std::string>() : "no report:\n" + describe(r);
  }

  fs::path keys_, app_;
  std::string old_, new_;
  std::unique_ptr<zarn::test::TlsServer> feed_;
  std::unique_ptr<FakeServer> server_;
};

TEST_F(Chain, TheBarInstallsTheNewerVersionWhichTellsWhatIsNew) {
  publish();
  RunOptions o;
  o.exe = app_.string();
  o.timeout_s = 400;  // each phase; bounds a hang only
  o.env = {"ZARN_TEST_UPDATE_ENDPOINT=" + feed_->url("/app/latest.json"),
           "ZARN_TEST_UPDATE_PUBKEY=" + base64(read_file(keys_ / "update.pub")),
           "ZARN_TEST_CA_FILE=" + (keys_ / "ca.pem").string()};
  if (const char* shots = std::getenv("ZARN_TEST_SHOT_DIR")) o.env.push_back(std::string("ZARN_TEST_SHOT_DIR=") + shots);
  const HostRun r = run(page_script(), o);
  ASSERT_FALSE(r.timed_out) << describe(r);
  ASSERT_EQ(r.status, 0) << describe(r);
  ASSERT_EQ(r.report_with("failed"), nullptr) << describe(r);
  EXPECT_EQ(r.all_with("host_version"), (std::vector<json>{old_, new_})) << describe(r);

  // The first program: the bar on the sign-in screen, the update panel in its place.
  const json* bar = r.report_with("bar_on_sign_in");
  ASSERT_NE(bar, nullptr) << describe(r);
  EXPECT_EQ((*bar)["bar_on_sign_in"],
            "Готова новая версия " + new_ + ". Обновление займёт около полуминуты, программа откроется снова.");
  const json* update = r.report_with("update_panel");
  ASSERT_NE(update, nullptr) << describe(r);
  const json& u = (*update)["update_panel"];
  EXPECT_EQ(u["title"], "Что нового в " + new_);
  EXPECT_NE(u["text"].get<std::string>().find("Проверка всей цепочки обновления"), std::string::npos) << u;
  EXPECT_NE(u["text"].get<std::string>().find("<b>разметка</b> остаётся текстом"), std::string::npos) << u;
  EXPECT_EQ(u["bold"], 0);
  EXPECT_EQ(u["bar_hidden"], true);
  ASSERT_NE(r.report_with("pressing"), nullptr) << describe(r);

  // The program that came back: signed in still, the notice of its own version open by itself.
  const json* back = r.report_with("new_program");
  ASSERT_NE(back, nullptr) << describe(r);
  const json& n = (*back)["new_program"];
  EXPECT_EQ(n["restored"], true) << "the session did not survive the restart";
  EXPECT_EQ(n["found"], true) << n;
  EXPECT_EQ(n["panel"], "whats-new:" + new_);
  EXPECT_EQ(n["title"], "Что нового в " + new_);
  EXPECT_NE(n["text"].get<std::string>().find("Проверка обновления: программа сама нашла"), std::string::npos) << n;
  EXPECT_EQ(n["memory"], json({{"версия", new_}, {"прежняя", old_}, {"рассказано", true}}));
  EXPECT_EQ(n["line"], "Программа " + new_ + " · История обновлений");

  EXPECT_EQ(read_file(app_), read_file(ZARN_CHAIN_NEW_EXE));
  std::vector<std::string> asked;
  for (const std::string& s : feed_->seen()) asked.push_back(s.substr(0, s.find("\r\n")));
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], "GET /app/latest.json HTTP/1.1");
  EXPECT_EQ(asked[1], "GET /releases/zarn.zip HTTP/1.1");
  for (std::size_t i = 2; i < asked.size(); ++i) EXPECT_EQ(asked[i], "GET /app/latest.json HTTP/1.1") << "downloaded twice";
  EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("zarn: сбой"), std::string::npos) << r.err;
}

// Two copies of the program on one profile (nothing keeps a second copy from running; they share
// the web view's storage and the keyring) both keep the session, as a restart does: a second
// started beside a first that has just signed in on a new profile, two started together three
// times over, and a second started beside a first that restored the session at its start. The
// server rotates the refresh token on every refresh, so each start rotates it.
TEST_F(Chain, TwoCopiesOnOneProfileBothKeepTheSession) {
  const PrivateBus bus(home_);
  ASSERT_TRUE(bus.ready()) << "no bus or keyring of the test's own";
  // A new profile: the first copy signs in and keeps running; a second starts beside it.
  const auto [first, beside_first] = run_beside("first", "fresh", bus);
  ASSERT_EQ(first, "signed in");
  EXPECT_EQ(beside_first, "signed in") << "a second copy started beside the one just signed in";

  // The fake server holds the copies' refreshes until both have come (or five seconds have
  // passed: a copy that waits for the other's newer token sends none meanwhile) and answers them
  // together, so the one refused finds the other's rotation at its freshest.
  const std::string control = "curl -sf -o /dev/null -m 6 -X POST -H 'Content-Type: application/json' " +
                              quoted(server_->url() + "/__fake/gates");
  for (int round = 1; round <= 3; ++round) {
    const std::string role = "together" + std::to_string(round);
    const std::string gate = "refresh-" + std::to_string(round);
    ASSERT_EQ(std::system((control + " -d " + quoted(json({{"name", gate}, {"prefix", "/api/v1/auth/refresh"}}).dump()))
                              .c_str()),
              0);
    auto answered = std::async(std::launch::async, [&] {
      std::system((control + "/" + gate + "/reached -m 5 -d '{\"count\":2}'").c_str());
      return std::system((control + "/" + gate + "/release").c_str());
    });
    auto other = std::async(std::launch::async, [&] { return run(copy_script(role), copy_options(role + "-b", bus)); });
    const HostRun a = run(copy_script(role), copy_options(role + "-a", bus));
    const HostRun b = other.get();
    EXPECT_EQ(answered.get(), 0) << "the refreshes were never let go";
    ASSERT_EQ(a.status, 0) << describe(a);
    ASSERT_EQ(b.status, 0) << describe(b);
    EXPECT_EQ(seen(a), "signed in") << "round " << round;
    EXPECT_EQ(seen(b), "signed in") << "round " << round;
  }

  // A copy that restored the session at its start keeps running; a second starts beside it.
  const auto [running, beside_running] = run_beside("running", "restored", bus);
  EXPECT_EQ(running, "signed in");
  EXPECT_EQ(beside_running, "signed in");
}

// Two copies of the program running side by side on one profile through many rotations of the
// session: the access token lives six seconds, so each copy refreshes every five by its own timer,
// each time after the other rotated the token. The fake server revokes the whole session when a
// rotated-away token comes back, so a copy that spent the other's token (seen: 5 of 13 refreshes
// first sent one, then retried) signs both out. Every refresh is answered, and both stay in.
TEST_F(Chain, TwoRunningCopiesThroughRotationsNeverSendARotatedAwayToken) {
  const PrivateBus bus(home_);
  ASSERT_TRUE(bus.ready()) << "no bus or keyring of the test's own";
  const std::string settings = "curl -sf -o /dev/null -m 6 -X POST -H 'Content-Type: application/json' " +
                               quoted(server_->url() + "/__fake/auth/settings") + " -d '{\"access_ttl_seconds\":6}'";
  ASSERT_EQ(std::system(settings.c_str()), 0);
  constexpr int kRefreshes = 13;
  RunOptions later = copy_options("rotation-second", bus);
  const std::string gates = server_->url() + "/__fake/gates";
  later.wrapper.insert(later.wrapper.end(),
                       {"sh", "-c",
                        "until curl -sf " + quoted(gates) + " | grep -q '\"rotation-ready\"'; do sleep 0.05; done; "
                        "exec \"$0\""});
  auto running = std::async(std::launch::async, [&] {
    return run(rotation_script("first", kRefreshes), copy_options("rotation-first", bus));
  });
  const HostRun second = run(rotation_script("second", kRefreshes), later);
  const HostRun first = running.get();
  ASSERT_EQ(first.status, 0) << describe(first);
  ASSERT_EQ(second.status, 0) << describe(second);
  EXPECT_EQ(seen(first), "signed in");
  EXPECT_EQ(seen(second), "signed in");

  FILE* log = popen(("curl -sf " + quoted(server_->url() + "/__fake/log")).c_str(), "r");
  std::string text;
  char buf[4096];
  for (std::size_t n; log != nullptr && (n = fread(buf, 1, sizeof buf, log)) > 0;) text.append(buf, n);
  if (log != nullptr) pclose(log);
  std::vector<int> statuses;
  for (const json& e : json::parse(text, nullptr, false).value("items", json::array())) {
    if (e.value("path", "") == "/api/v1/auth/refresh") statuses.push_back(e.value("status", 0));
  }
  ASSERT_GE(statuses.size(), static_cast<std::size_t>(kRefreshes));
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), static_cast<long>(statuses.size()))
      << "a refresh was refused: a copy sent a token the other had rotated away";
}

}  // namespace
