// Smoke test of the real executable under a virtual display (run by ctest through xvfb-run and
// dbus-run-session), driven through the test hooks on the packed test page:
// - the window opens, the page loads from the table, the bridge answers платформа with "linux"
//   and rejects unknown, ungranted and unsigned commands with their texts, печать_окна reaches the
//   web view's print request and answers null, the window title follows the page title;
// - what the interface relies on from its origin: a secure context, module scripts, a Cyrillic
//   chunk and a font loaded with crossorigin, fetch (preflighted, with Authorization) and a
//   WebSocket to a plain-http loopback server, each carrying Origin: zarn://localhost;
// - a deep address loads the start page; local storage survives a restart; links to other origins
//   go to the system browser and never into the window;
// - closing the window exits 0; with no display the program exits 101 with its message.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// --- SHA-1, only for the WebSocket handshake of the test server --------------------------------
std::string sha1(const std::string& msg) {
  std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::string m = msg;
  const std::uint64_t bits = static_cast<std::uint64_t>(msg.size()) * 8;
  m += static_cast<char>(0x80);
  while (m.size() % 64 != 56) m += '\0';
  for (int i = 7; i >= 0; --i) m += static_cast<char>((bits >> (i * 8)) & 0xff);
  auto rol = [](std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); };
  for (std::size_t off = 0; off < m.size(); off += 64) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      w[i] = (static_cast<std::uint32_t>(static_cast<unsigned char>(m[off + 4 * i])) << 24) |
             (static_cast<std::uint32_t>(static_cast<unsigned char>(m[off + 4 * i + 1])) << 16) |
             (static_cast<std::uint32_t>(static_cast<unsigned char>(m[off + 4 * i + 2])) << 8) |
             static_cast<std::uint32_t>(static_cast<unsigned char>(m[off + 4 * i + 3]));
    }
    for (int i = 16; i < 80; ++i) w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f, k;
      if (i < 20) f = (b & c) | (~b & d), k = 0x5A827999;
      else if (i < 40) f = b ^ c ^ d, k = 0x6ED9EBA1;
      else if (i < 60) f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
      else f = b ^ c ^ d, k = 0xCA62C1D6;
      const std::uint32_t t = rol(a, 5) + f + e + k + w[i];
      e = d, d = c, c = rol(b, 30), b = a, a = t;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
  }
  std::string out;
  for (std::uint32_t v : h) for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (i * 8)) & 0xff);
  return out;
}

std::string base64(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    std::uint32_t n = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) n |= static_cast<unsigned char>(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= static_cast<unsigned char>(in[i + 2]);
    out += t[(n >> 18) & 63];
    out += t[(n >> 12) & 63];
    out += i + 1 < in.size() ? t[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? t[n & 63] : '=';
  }
  return out;
}

// --- a loopback server standing in for the organisation's server --------------------------------
struct Seen {
  std::string method, path, origin, authorization;
};

class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void serve() {
    std::vector<std::thread> clients;
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c >= 0) clients.emplace_back([this, c] { handle(c); });
    }
    for (auto& t : clients) t.join();
  }

  static std::string header(const std::string& head, const std::string& name) {
    std::string lower = head;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    std::size_t start = at + name.size() + 3;
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
  }

  void handle(int c) {
    std::string data;
    char buf[4096];
    while (data.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 3000) <= 0) return (void)close(c);
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return (void)close(c);
      data.append(buf, static_cast<std::size_t>(n));
    }
    const std::string head = data.substr(0, data.find("\r\n\r\n"));
    const std::string line = head.substr(0, head.find("\r\n"));
    Seen s;
    s.method = line.substr(0, line.find(' '));
    s.path = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
    s.origin = header(head, "origin");
    s.authorization = header(head, "authorization");
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(s);
    }
    const std::string allow_origin = s.origin.empty() ? "*" : s.origin;
    std::string reply;
    if (!header(head, "sec-websocket-key").empty()) {
      const std::string accept = base64(sha1(header(head, "sec-websocket-key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"));
      reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
              accept + "\r\n\r\n";
      reply += std::string("\x81\x05", 2) + "hello";
      send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      pollfd p{c, POLLIN, 0};
      poll(&p, 1, 3000);
      return (void)close(c);
    }
    if (s.method == "OPTIONS") {
      reply = "HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: " + allow_origin +
              "\r\nAccess-Control-Allow-Methods: GET, POST\r\n"
              "Access-Control-Allow-Headers: authorization, content-type, idempotency-key\r\nContent-Length: 0\r\n"
              "Connection: close\r\n\r\n";
    } else {
      const std::string body = "{\"status\":\"ok\"}";
      reply = "HTTP/1.1 200 OK\r\nAccess-Control-Allow-Origin: " + allow_origin +
              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
    }
    send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// --- running the host ---------------------------------------------------------------------------
struct HostRun {
  int status = -1;
  bool timed_out = false;
  std::string out, err;
  std::vector<json> reports;  // the "ZARN-TEST {...}" lines

  const json* report_with(const std::string& key) const {
    for (const auto& r : reports) {
      if (r.is_object() && r.contains(key)) return &r;
    }
    return nullptr;
  }
};

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("zarn-smoke-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  // The page script's prelude: report(obj) prints a line; done() reports and closes the window.
  static std::string script(const std::string& body, int port = 0) {
    std::string text = R"JS(
(async () => {
  const port = @PORT@;
  const report = (o) => window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify(o));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const settle = async (p) => { try { return { ok: await p }; } catch (e) { return { rejected: e, type: typeof e }; } };
  const until = async (test, ms = 15000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) { if (test()) return true; }
    return false;
  };
  const done = async (o) => { report(o); await sleep(200); report({ close: true }); };
  try {
    await until(() => window.__страница);  // the page's module has run
)JS" + body + R"JS(
  } catch (e) { report({ script_error: String(e && e.stack || e) }); report({ close: true }); }
})();
)JS";
    const std::size_t at = text.find("@PORT@");
    text.replace(at, 6, std::to_string(port));
    return text;
  }

  HostRun run(const std::string& page_script, std::vector<std::string> extra_env = {}, bool with_display = true,
              int timeout_s = 45) {
    const fs::path script_path = home_ / "script.js";
    std::ofstream(script_path) << page_script;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ZARN_", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("HOME=", 0) == 0) continue;
      if (!with_display && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
      env.push_back(v);
    }
    env.push_back("HOME=" + home_.string());
    env.push_back("XDG_DATA_HOME=" + (home_ / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (home_ / "cache").string());
    env.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
    env.push_back("NO_AT_BRIDGE=1");
    env.push_back("ZARN_TEST_SCRIPT=" + script_path.string());
    for (auto& e : extra_env) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    EXPECT_EQ(pipe(out_pipe), 0);
    EXPECT_EQ(pipe(err_pipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    char exe[] = ZARN_EXE;
    char* argv[] = {exe, nullptr};
    pid_t pid = 0;
    HostRun r;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << exe << ": " << std::strerror(spawned);
      return r;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    char buf[4096];
    while (open_fds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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
        }
      }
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
      r.reports.push_back(json::parse(r.out.substr(at + 10, end - at - 10), nullptr, false));
      at = end;
    }
    return r;
  }

  static std::string describe(const HostRun& r) {
    return "status " + std::to_string(r.status) + (r.timed_out ? " (timed out)" : "") + "\nstdout:\n" + r.out +
           "\nstderr:\n" + r.err;
  }

  fs::path home_;
};

TEST_F(Host, WindowServesThePageAndTheBridgeAnswers) {
  LoopbackServer server;
  const HostRun r = run(script(R"JS(
  document.title = 'Люди — Зарн';
  const z = window.__ZARN__;
  const out = {};
  out.bridge = { type: typeof z, frozen: Object.isFrozen(z),
                 writable: Object.getOwnPropertyDescriptor(window, '__ZARN__').writable };
  out.platform = await settle(z.invoke('платформа'));
  out.platformArgs = await settle(z.invoke('платформа', { any: 1 }));
  out.print = await settle(z.invoke('печать_окна'));
  out.unknown = await settle(z.invoke('нет_такой_команды'));
  out.prefix = await settle(z.invoke('печать'));
  out.notGranted = await settle(z.invoke('plugin:fs|read_file', { path: '/etc/passwd' }));
  out.notSupported = await settle(z.invoke('plugin:dialog|save', { options: { defaultPath: 'отчёт.xlsx' } }));
  out.rawBody = await settle(z.invoke('plugin:fs|write_file', {},
      { body: new Uint8Array([80, 75, 3, 4]), headers: { path: encodeURIComponent('/tmp/a.xlsx') } }));
  out.badArgs = await settle(z.invoke('платформа', [1, 2]));
  const raw = (m) => window.webkit.messageHandlers.zarn.postMessage(m).then(JSON.parse);
  out.noNonce = await settle(raw(JSON.stringify({ cmd: 'plugin:dialog|save' })));
  out.malformed = await settle(raw('{"cmd":'));
  out.notText = await settle(raw({ cmd: 'платформа' }));
  const frame = document.createElement('iframe');
  frame.srcdoc = '<p>frame</p>';
  const loaded = new Promise((r) => (frame.onload = r));
  document.body.append(frame);
  await loaded;
  out.frameBridge = typeof frame.contentWindow.__ZARN__;
  out.secure = { context: isSecureContext, origin: location.origin, clipboard: typeof navigator.clipboard,
                 uuid: /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(crypto.randomUUID()) };
  out.page = window.__страница ?? null;
  out.text = document.getElementById('проверка')?.textContent ?? null;
  await document.fonts.load('16px "Test Sans"');
  out.fonts = [...document.fonts].map((f) => `${f.family}:${f.status}`);
  try {
    const res = await fetch(`http://127.0.0.1:${port}/api/v1/auth/refresh`, { method: 'POST',
        headers: { Authorization: 'Bearer t', 'Content-Type': 'application/json', 'Idempotency-Key': 'k1' }, body: '{}' });
    out.fetch = { status: res.status, body: await res.json() };
  } catch (e) { out.fetch = { error: String(e) }; }
  out.ws = await new Promise((resolve) => {
    const ws = new WebSocket(`ws://127.0.0.1:${port}/api/v1/realtime`);
    const timer = setTimeout(() => resolve('timeout'), 5000);
    ws.onmessage = (m) => { clearTimeout(timer); resolve('message:' + m.data); ws.close(); };
    ws.onerror = () => { clearTimeout(timer); resolve('error'); };
  });
  const head = await fetch('/assets/index-test.js', { method: 'HEAD' });
  out.head = { status: head.status, type: head.headers.get('content-type') };
  const js = await fetch('/assets/index-test.js');
  out.jsType = js.headers.get('content-type');
  const deep = await fetch('/people/employees?q=x');
  out.deep = { type: deep.headers.get('content-type'), start: (await deep.text()).includes('каркас-запуска') };
  out.post = (await fetch('/index.html', { method: 'POST', body: 'x' })).status;
  await done(out);
)JS", server.port()), {"ZARN_TEST_PRINT=log"});

  ASSERT_EQ(r.status, 0) << describe(r);
  const json* out = r.report_with("platform");
  ASSERT_NE(out, nullptr) << describe(r);
  const json& o = *out;
  EXPECT_EQ(o["bridge"], json({{"type", "object"}, {"frozen", true}, {"writable", false}}));
  EXPECT_EQ(o["platform"], json({{"ok", "linux"}}));
  EXPECT_EQ(o["platformArgs"], json({{"ok", "linux"}}));
  EXPECT_EQ(o["print"], json({{"ok", nullptr}}));
  EXPECT_NE(r.report_with("print"), nullptr) << "the page's print request never reached the web view";
  EXPECT_EQ(o["unknown"], json({{"rejected", "неизвестная команда «нет_такой_команды»"}, {"type", "string"}}));
  EXPECT_EQ(o["prefix"], json({{"rejected", "неизвестная команда «печать»"}, {"type", "string"}}));
  EXPECT_EQ(o["notGranted"]["rejected"], "команда «plugin:fs|read_file» не разрешена интерфейсу");
  EXPECT_EQ(o["notSupported"]["rejected"], "команда «plugin:dialog|save» не поддерживается этой версией программы");
  EXPECT_EQ(o["rawBody"]["rejected"], "команда «plugin:fs|write_file» не поддерживается этой версией программы");
  EXPECT_EQ(o["badArgs"]["rejected"], "аргументы команды «платформа» должны быть объектом");
  EXPECT_EQ(o["noNonce"]["ok"]["error"], "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы");
  EXPECT_EQ(o["malformed"]["ok"]["error"], "неверный вызов: это не JSON");
  EXPECT_EQ(o["notText"]["ok"]["error"], "неверный вызов: ожидался текст JSON");
  EXPECT_EQ(o["frameBridge"], "undefined");
  EXPECT_EQ(o["secure"], json({{"context", true}, {"origin", "zarn://localhost"}, {"clipboard", "object"}, {"uuid", true}}));
  EXPECT_EQ(o["page"], json({{"модуль", true}, {"чанк", "деньги"}}));
  EXPECT_EQ(o["text"], "Зарн: проверочная страница хоста");
  EXPECT_EQ(o["fonts"], json({"Test Sans:loaded"}));
  EXPECT_EQ(o["fetch"], json({{"status", 200}, {"body", {{"status", "ok"}}}}));
  EXPECT_EQ(o["ws"], "message:hello");
  EXPECT_EQ(o["head"], json({{"status", 200}, {"type", "text/javascript; charset=utf-8"}}));
  EXPECT_EQ(o["jsType"], "text/javascript; charset=utf-8");
  EXPECT_EQ(o["deep"], json({{"type", "text/html; charset=utf-8"}, {"start", true}}));
  EXPECT_EQ(o["post"], 405);

  bool titled = false;
  for (const auto& rep : r.reports) titled = titled || rep.value("window_title", "") == "Люди — Зарн";
  EXPECT_TRUE(titled) << describe(r);

  std::vector<std::string> origins;
  for (const Seen& s : server.seen()) {
    origins.push_back(s.method + " " + s.path + " " + s.origin);
  }
  EXPECT_EQ(origins, (std::vector<std::string>{"OPTIONS /api/v1/auth/refresh zarn://localhost",
                                               "POST /api/v1/auth/refresh zarn://localhost",
                                               "GET /api/v1/realtime zarn://localhost"}));
}

TEST_F(Host, DeepAddressLoadsTheStartPage) {
  const HostRun r = run(script(R"JS(
  await done({ where: location.pathname + location.search, title: document.title,
               page: window.__страница ?? null, bridge: typeof window.__ZARN__ });
)JS"), {"ZARN_TEST_START_PATH=/people/employees?q=x"});
  ASSERT_EQ(r.status, 0) << describe(r);
  const json* o = r.report_with("where");
  ASSERT_NE(o, nullptr) << describe(r);
  EXPECT_EQ(*o, json({{"where", "/people/employees?q=x"}, {"title", "Зарн"},
                      {"page", {{"модуль", true}, {"чанк", "деньги"}}}, {"bridge", "object"}}));
}

TEST_F(Host, LocalStorageSurvivesARestart) {
  const std::string body = R"JS(
  const before = localStorage.getItem('zarn.server-address');
  localStorage.setItem('zarn.server-address', 'http://127.0.0.1:8787');
  await done({ before });
)JS";
  const HostRun first = run(script(body));
  ASSERT_EQ(first.status, 0) << describe(first);
  ASSERT_NE(first.report_with("before"), nullptr) << describe(first);
  EXPECT_EQ((*first.report_with("before"))["before"], nullptr);
  const HostRun second = run(script(body));
  ASSERT_EQ(second.status, 0) << describe(second);
  ASSERT_NE(second.report_with("before"), nullptr) << describe(second);
  EXPECT_EQ((*second.report_with("before"))["before"], "http://127.0.0.1:8787");
}

TEST_F(Host, OtherOriginsOpenInTheBrowserNeverInTheWindow) {
  LoopbackServer server;
  const HostRun r = run(script(R"JS(
  const link = (href, target) => { const a = document.createElement('a'); a.href = href;
      if (target) a.target = target; a.textContent = href; document.body.append(a); return a; };
  link(`http://127.0.0.1:${port}/clicked`).click();
  link('https://example.invalid/tab', '_blank').click();
  window.open('https://example.invalid/opened');
  link('file:///etc/passwd').click();
  link('javascript:void(0)').click();
  await until(() => (window.__zarnTestExternal || []).length >= 3);
  await sleep(1000);  // room for an opening that should not happen
  await done({ href: location.href, bridge: typeof window.__ZARN__ });
)JS", server.port()), {"ZARN_TEST_EXTERNAL=log"});
  ASSERT_EQ(r.status, 0) << describe(r);
  std::vector<std::string> external;
  for (const auto& rep : r.reports) {
    if (rep.contains("external")) external.push_back(rep["external"]);
  }
  EXPECT_EQ(external, (std::vector<std::string>{"http://127.0.0.1:" + std::to_string(server.port()) + "/clicked",
                                                "https://example.invalid/tab", "https://example.invalid/opened"}));
  const json* o = r.report_with("href");
  ASSERT_NE(o, nullptr) << describe(r);
  EXPECT_EQ((*o)["href"], "zarn://localhost/");
  EXPECT_TRUE(server.seen().empty()) << "a page of another origin was loaded into the window";
}

TEST_F(Host, WithoutADisplayExits101WithItsMessage) {
  const auto started = std::chrono::steady_clock::now();
  const HostRun r = run(script("await done({});"), {}, /*with_display=*/false, 20);
  EXPECT_EQ(r.status, 101) << describe(r);
  EXPECT_NE(r.err.find("не удалось запустить окно приложения «Зарн»: нет дисплея"), std::string::npos) << describe(r);
  EXPECT_TRUE(r.reports.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
