// Running the real executable in the host's tests: a fresh home folder per test, the page script
// given through the test hooks, standard output and error collected until every process that
// holds them has ended (the restarted program after an update too), and the "ZARN-TEST {...}"
// reports parsed. Base64 for what the tests hand over as text is OpenSSL's.
// Decisions:
// - A test's keyring is started by one shell phrase (`kStartKeyring`) that returns only once the
//   Secret Service answers on the bus: `gnome-keyring-daemon --daemonize` returns before the daemon
//   owns its bus name, and under load a store made right after it failed with "The name
//   org.freedesktop.secrets was not provided by any .service files".
#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files.hpp"

extern char** environ;

namespace zarn::test {

// Shell words that start a Secret Service on the session bus at hand, unlocked (and the first time
// created) by its own password, and end once its name is owned on that bus; they fail when it
// never comes. Wants HOME and XDG_DATA_HOME of the test's own home.
inline constexpr const char* kStartKeyring =
    "printf zarn-test | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null "
    "&& gdbus wait --session --timeout 60 org.freedesktop.secrets";

// The configuration of a private session bus on which anyone may own any name.
inline constexpr const char* kSessionBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Standard Base64 of `bytes`, without line breaks.
inline std::string base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

struct HostRun {
  int status = -1;
  bool timed_out = false;
  std::string out, err;
  std::vector<nlohmann::json> reports;  // the "ZARN-TEST {...}" lines
  // From the page's close request (its report reaching standard output) to the end of the last
  // process that held the output (the web view's processes inherit it); negative without one.
  std::chrono::milliseconds closing{-1};

  const nlohmann::json* report_with(const std::string& key) const {
    for (const auto& r : reports) {
      if (r.is_object() && r.contains(key)) return &r;
    }
    return nullptr;
  }
  std::vector<nlohmann::json> all_with(const std::string& key) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : reports) {
      if (r.is_object() && r.contains(key)) out.push_back(r[key]);
    }
    return out;
  }
};

struct RunOptions {
  std::vector<std::string> env;        // added to the environment
  bool with_display = true;
  int timeout_s = 45;
  std::string exe;                      // the executable; the test's default when empty
  std::vector<std::string> wrapper;     // a command the executable is started under (its path last)
  std::string script_name = "script.js";  // in the home folder; copies that run at once need their own
};

class HostTest : public ::testing::Test {
 protected:
  explicit HostTest(std::string exe) : exe_(std::move(exe)) {}

  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() /
            ("zarn-host-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  // The page script's prelude: report(obj) prints a line; done() reports and closes the window.
  // The body runs once `ready` (a script expression) holds: by default the test page's module.
  // `until` waits for a state; its limit only bounds a hang. At 15 s the update chain went red on
  // two loaded cores while the web suites ran beside it (the theme menu took longer to open), so
  // the limit is 90 s: a slow machine makes a run slower, never red.
  static std::string script(const std::string& body, int port = 0, const std::string& ready = "window.__страница") {
    std::string text = R"JS(
(async () => {
  const port = @PORT@;
  const report = (o) => window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify(o));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const settle = async (p) => { try { return { ok: await p }; } catch (e) { return { rejected: e, type: typeof e }; } };
  const until = async (test, ms = 90000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) { if (test()) return true; }
    return false;
  };
  const done = async (o) => { report(o); await sleep(200); report({ close: true }); };
  try {
    await until(() => @READY@);  // the page's module has run
)JS" + body + R"JS(
  } catch (e) { report({ script_error: String(e && e.stack || e) }); report({ close: true }); }
})();
)JS";
    const std::size_t at = text.find("@PORT@");
    text.replace(at, 6, std::to_string(port));
    const std::size_t ready_at = text.find("@READY@");
    text.replace(ready_at, 7, ready);
    return text;
  }

  HostRun run(const std::string& page_script, const RunOptions& o = {}) {
    const std::filesystem::path script_path = home_ / o.script_name;
    std::ofstream(script_path) << page_script;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ZARN_", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("HOME=", 0) == 0) continue;
      if (!o.with_display && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
      env.push_back(v);
    }
    env.push_back("HOME=" + home_.string());
    env.push_back("XDG_DATA_HOME=" + (home_ / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (home_ / "cache").string());
    env.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
    env.push_back("NO_AT_BRIDGE=1");
    env.push_back("ZARN_TEST_SCRIPT=" + script_path.string());
    for (const auto& e : o.env) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = o.wrapper;
    args.push_back(o.exe.empty() ? exe_ : o.exe);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    EXPECT_EQ(pipe(out_pipe), 0);
    EXPECT_EQ(pipe(err_pipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    pid_t pid = 0;
    HostRun r;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
      return r;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.timeout_s);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    char buf[4096];
    std::optional<std::chrono::steady_clock::time_point> close_seen;
    while (open_fds > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        r.timed_out = true;
        kill(pid, SIGKILL);
        break;
      }
      if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n <= 0) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open_fds;
        } else {
          (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
          if (i == 0 && !close_seen && r.out.find("ZARN-TEST {\"close\":true}") != std::string::npos) {
            close_seen = std::chrono::steady_clock::now();
          }
        }
      }
    }
    if (close_seen && !r.timed_out) {
      r.closing =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *close_seen);
    }
    for (auto& f : fds) {
      if (f.fd >= 0) close(f.fd);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::size_t at = 0;
    while ((at = r.out.find("ZARN-TEST ", at)) != std::string::npos) {
      const std::size_t end = r.out.find('\n', at);
      r.reports.push_back(nlohmann::json::parse(r.out.substr(at + 10, end - at - 10), nullptr, false));
      at = end;
    }
    return r;
  }

  static std::string describe(const HostRun& r) {
    return "status " + std::to_string(r.status) + (r.timed_out ? " (timed out)" : "") + "\nstdout:\n" + r.out +
           "\nstderr:\n" + r.err;
  }

  std::string exe_;
  std::filesystem::path home_;
};

}  // namespace zarn::test
