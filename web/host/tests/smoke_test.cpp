// Smoke test of the real executable under a virtual display (ctest through xvfb-run and
// dbus-run-session), driven by the test hooks on the packed test page:
// - window, page from the table, the bridge (платформа "linux"; unknown, ungranted and unsigned
//   commands refused; печать_окна reaches the print request; its channel out of every page's
//   reach, a sandboxed frame's included), title following the page;
// - the origin: secure context, module scripts, a Cyrillic chunk, a crossorigin font, preflighted
//   fetch and a WebSocket to plain-http loopback, each with Origin: zarn://localhost;
// - a deep address loads the start page; local storage survives a restart; other origins go to the
//   system browser, never the window; every frame from the first is in the kept theme's ground;
// - saving: the modal GTK dialog with the bare name, "Книга Excel" and overwrite confirmation, one
//   at a time, cancel answers null, the body lands in the chosen file only, once, the write
//   answering its name; a name typed without ".xlsx" saved with it, asking before it replaces;
// - the token in a Secret Service of its own: kept across a restart with the mark every write
//   leaves, deleted; two profiles of one person keep their own tokens for their own servers, an
//   earlier shared token adopted only by the profile that asks; without one read is null and
//   write refuses;
// - closing exits 0 with every process gone within half a second, an update check hanging and the
//   page's last writes kept; with no display the program exits 101 with its message.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

#include "host_process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The answer of a WebSocket server to the client's handshake key.
std::string websocket_accept(const std::string& key) {
  const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
  return zarn::test::base64(std::string_view(reinterpret_cast<const char*>(digest), size));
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
  // Connections that opened with a TLS handshake (an https client that was pointed here): held
  // without a word until the server goes. GET /__held answers how many came.
  int held() const { return held_; }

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
      if (data[0] == '\x16') {  // a TLS handshake record
        ++held_;
        for (pollfd q{c, 0, 0}; !stop_;) poll(&q, 1, 100);
        return (void)close(c);
      }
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
      const std::string accept = websocket_accept(header(head, "sec-websocket-key"));
      reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
              accept + "\r\n\r\n";
      reply += std::string("\x81\x05", 2) + "hello";
      send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      pollfd p{c, POLLIN, 0};
      poll(&p, 1, 3000);
      return (void)close(c);
    }
    if (s.path == "/__held") {
      const std::string body = "{\"held\":" + std::to_string(held_) + "}";
      reply = "HTTP/1.1 200 OK\r\nAccess-Control-Allow-Origin: " + allow_origin +
              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
    } else if (s.method == "OPTIONS") {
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
  std::atomic<int> held_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// --- running the host ---------------------------------------------------------------------------
using zarn::test::HostRun;
using zarn::test::RunOptions;

class Host : public zarn::test::HostTest {
 protected:
  Host() : HostTest(ZARN_EXE) {}
  using HostTest::run;
  HostRun run(const std::string& page_script, std::vector<std::string> extra_env, bool with_display = true,
              int timeout_s = 45) {
    RunOptions o;
    o.env = std::move(extra_env);
    o.with_display = with_display;
    o.timeout_s = timeout_s;
    return run(page_script, o);
  }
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
  out.notSupported = await settle(z.invoke('plugin:notification|notify', { options: { title: 'x', body: 'y' } }));
  out.rawBody = await settle(z.invoke('plugin:fs|write_file', {},
      { body: new Uint8Array([80, 75, 3, 4]), headers: { path: encodeURIComponent('/tmp/zarn-smoke-a.xlsx') } }));
  out.badArgs = await settle(z.invoke('платформа', [1, 2]));
  // The channel is not in the page's world; a call that skips the bridge reaches the host through
  // the relay's event, without the nonce.
  out.channel = typeof window.webkit.messageHandlers.zarn;
  const raw = (text) => new Promise((resolve) => {
    const id = 'raw-' + Math.random();
    const on = (e) => {
      if (!e.detail.startsWith(id + '\n')) return;
      document.removeEventListener('zarn-bridge-reply', on);
      resolve(JSON.parse(e.detail.slice(id.length + 2)));
    };
    document.addEventListener('zarn-bridge-reply', on);
    document.dispatchEvent(new CustomEvent('zarn-bridge-call', { detail: id + '\n' + text }));
  });
  out.noNonce = await settle(raw(JSON.stringify({ cmd: 'plugin:dialog|save' })));
  out.malformed = await settle(raw('{"cmd":'));
  const frame = document.createElement('iframe');
  frame.srcdoc = '<p>frame</p>';
  const loaded = new Promise((r) => (frame.onload = r));
  document.body.append(frame);
  await loaded;
  out.frameBridge = typeof frame.contentWindow.__ZARN__;
  out.frameChannel = typeof frame.contentWindow.webkit?.messageHandlers?.zarn;
  // A sandboxed frame (an opaque origin) tries every way to the host: the channel, the page's
  // bridge, the relay's event. None reaches it (it printed through the channel before).
  const sandboxed = document.createElement('iframe');
  sandboxed.sandbox = 'allow-scripts';
  sandboxed.srcdoc = `<script>
    const tries = {};
    const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zarn;
    tries.channel = typeof channel;
    if (channel) channel.postMessage(JSON.stringify({ cmd: 'печать_окна' })).then(() => {}, () => {});
    try { parent.__ZARN__.invoke('печать_окна'); tries.bridge = 'reached'; } catch (e) { tries.bridge = e.name; }
    try { parent.document.dispatchEvent(new CustomEvent('zarn-bridge-call', { detail: 'x\\n{"cmd":"печать_окна"}' }));
          tries.relay = 'reached'; } catch (e) { tries.relay = e.name; }
    parent.postMessage({ tries }, '*');
  <\/script>`;
  const tried = new Promise((r) => window.addEventListener('message', (e) => e.data && e.data.tries && r(e.data.tries)));
  document.body.append(sandboxed);
  out.sandboxed = await tried;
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
  // An answer that fails inside the scheme handler (a C callback) fails this request only.
  try { out.thrown = { status: (await fetch('/__test/throw')).status }; } catch (e) { out.thrown = { failed: true }; }
  out.afterThrow = await settle(z.invoke('платформа'));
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
  const std::vector<json> prints = r.all_with("print");
  EXPECT_EQ(std::count(prints.begin(), prints.end(), json(true)), 1)
      << "the page's own print request, and nothing else, reaches the web view";
  EXPECT_EQ(o["unknown"], json({{"rejected", "неизвестная команда «нет_такой_команды»"}, {"type", "string"}}));
  EXPECT_EQ(o["prefix"], json({{"rejected", "неизвестная команда «печать»"}, {"type", "string"}}));
  EXPECT_EQ(o["notGranted"]["rejected"], "команда «plugin:fs|read_file» не разрешена интерфейсу");
  EXPECT_EQ(o["notSupported"]["rejected"],
            "команда «plugin:notification|notify» не поддерживается этой версией программы");
  EXPECT_EQ(o["rawBody"]["rejected"],
            "запись в «/tmp/zarn-smoke-a.xlsx» не разрешена: файл не был выбран в окне сохранения");
  EXPECT_FALSE(fs::exists("/tmp/zarn-smoke-a.xlsx"));
  EXPECT_EQ(o["badArgs"]["rejected"], "аргументы команды «платформа» должны быть объектом");
  EXPECT_EQ(o["channel"], "undefined");
  EXPECT_EQ(o["noNonce"]["ok"]["error"], "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы");
  EXPECT_EQ(o["malformed"]["ok"]["error"], "неверный вызов: это не JSON");
  EXPECT_EQ(o["frameBridge"], "undefined");
  EXPECT_EQ(o["frameChannel"], "undefined");
  EXPECT_EQ(o["sandboxed"], json({{"channel", "undefined"}, {"bridge", "SecurityError"}, {"relay", "SecurityError"}}));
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
  EXPECT_EQ(o["thrown"], json({{"failed", true}}));
  EXPECT_EQ(o["afterThrow"], json({{"ok", "linux"}}));
  EXPECT_NE(r.err.find("zarn: сбой в ответе на адрес zarn://: проверка границы: ответ на адрес не сложился"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << "closing the window is quiet:\n" << r.err;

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

// The window is in the ground of the theme the page keeps from its first frame, never the
// toolkit's grey or the view's white before the page paints. One run chooses the theme as the
// interface does (stored word, root marks, after the page's own theme step) and closes; the next
// start reads back every frame the window draws. The choice wins over the system's preference
// both ways, and with nothing chosen the host follows the system as the page's media query does.
TEST_F(Host, EveryFrameFromTheFirstIsInTheKeptThemesGround) {
  struct Case {
    const char* choice;
    const char* gtk_theme;  // the system's preference: a ":dark" variant,
    bool prefer_dark;       // or the toolkit's dark-variant setting
    const char* ground;
    bool dark;
  };
  const Case cases[] = {
      {"тёмная", "Adwaita", false, "#0e121b", true},
      {"светлая", "Adwaita:dark", false, "#f5f7fa", false},
      {"система", "Adwaita:dark", false, "#0e121b", true},
      {"система", "Adwaita", true, "#0e121b", true},
      {"система", "Adwaita", false, "#f5f7fa", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " under " + c.gtk_theme + (c.prefer_dark ? ", dark preferred" : ""));
    fs::remove_all(home_ / "data");
    fs::remove_all(home_ / "config");
    if (c.prefer_dark) {
      fs::create_directories(home_ / "config/gtk-3.0");
      std::ofstream(home_ / "config/gtk-3.0/settings.ini") << "[Settings]\ngtk-application-prefer-dark-theme=1\n";
    }
    const std::string system = std::string("GTK_THEME=") + c.gtk_theme;
    // A fresh profile has chosen nothing, which reads as "система".
    if (std::string_view(c.choice) != "система") {
      const HostRun choose = run(script(std::string(R"JS(
  const choice = ')JS") + c.choice + R"JS(';
  localStorage.setItem('zarn.theme', choice);
  const dark = choice === 'тёмная';
  document.documentElement.classList.toggle('dark', dark);
  document.documentElement.style.colorScheme = dark ? 'dark' : 'light';
  await done({ chosen: choice });
)JS"), {system});
      ASSERT_EQ(choose.status, 0) << describe(choose);
    }
    const HostRun start = run(script(R"JS(
  await done({ shown: document.documentElement.classList.contains('dark'),
               system: matchMedia('(prefers-color-scheme: dark)').matches });
)JS"), {system, "ZARN_TEST_FRAMES=1"});
    ASSERT_EQ(start.status, 0) << describe(start);
    const json* shown = start.report_with("shown");
    ASSERT_NE(shown, nullptr) << describe(start);
    EXPECT_EQ((*shown)["shown"], c.dark);
    EXPECT_EQ((*shown)["system"], c.prefer_dark || std::string_view(c.gtk_theme).ends_with(":dark"));
    const auto frames = start.all_with("colour");
    ASSERT_FALSE(frames.empty()) << describe(start);
    for (const auto& colour : frames) EXPECT_EQ(colour, c.ground) << describe(start);
    const json* first = start.report_with("frame");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["frame"], 1);
  }
}

// Closing is prompt and loses nothing (closing ends the program at once; what the page keeps
// stays): from the page's close request to the end of the last of the program's processes
// (the web view's included) takes under half a second, while an update check hangs on a server
// that never answers, and a value the page wrote just before the request is there on the next
// start. Three closes in a row, each on the same profile; the quickest counts, and ctest runs it
// alone (host_closing). Traced on a machine with every core busy: the program's own processes
// had ended 40 ms after the request, and the rest was the system freeing the killed page's memory
// and waking this process, up to seconds; the page's process that outlived the window did so on
// every close, by a second and more, on a quiet machine.
TEST_F(Host, ClosingEndsEveryProcessAtOnceAndKeepsWhatThePageWrote) {
  LoopbackServer server;
  const std::string feed = "ZARN_TEST_UPDATE_ENDPOINT=https://127.0.0.1:" + std::to_string(server.port()) + "/feed.json";
  std::vector<long> closings;
  for (int i = 1; i <= 3; ++i) {
    std::string body = R"JS(
  const kept = localStorage.getItem('zarn.closing');
  // A page with the interface's weight: a large script heap and a document that keeps drawing.
  window.heap = Array.from({ length: 300000 }, (_, n) => ({ n, text: 'строка ' + n }));
  const grid = document.createElement('div');
  grid.innerHTML = '<p style="animation: spin 1s linear infinite">Зарн</p>'.repeat(5000);
  document.head.insertAdjacentHTML('beforeend', '<style>@keyframes spin { to { transform: rotate(1turn); } }</style>');
  document.body.append(grid);
  window.__ZARN__.invoke('plugin:updater|check').then((v) => report({ answered: v }), (e) => report({ answered: e }));
  const held = async () => (await (await fetch(`http://127.0.0.1:${port}/__held`)).json()).held;
  for (const end = Date.now() + 90000; Date.now() < end && (await held()) < @RUN@; ) await sleep(50);
  report({ kept, held: await held() });
  localStorage.setItem('zarn.closing', 'run @RUN@');
  report({ close: true });
)JS";
    for (std::size_t at; (at = body.find("@RUN@")) != std::string::npos;) body.replace(at, 5, std::to_string(i));
    const HostRun r = run(script(body, server.port()), {feed});
    ASSERT_EQ(r.status, 0) << describe(r);
    const json* o = r.report_with("kept");
    ASSERT_NE(o, nullptr) << describe(r);
    EXPECT_EQ(*o, json({{"kept", i == 1 ? json(nullptr) : json("run " + std::to_string(i - 1))}, {"held", i}}));
    EXPECT_EQ(r.report_with("answered"), nullptr) << "the check was to hang until the close";
    EXPECT_GE(r.closing.count(), 0) << describe(r);
    closings.push_back(static_cast<long>(r.closing.count()));
  }
  ASSERT_EQ(closings.size(), 3u);
  std::cerr << "closed in " << closings[0] << ", " << closings[1] << ", " << closings[2] << " ms" << std::endl;
  EXPECT_LT(*std::min_element(closings.begin(), closings.end()), 500)
      << "from the close request to the last process's end: " << closings[0] << ", " << closings[1] << ", "
      << closings[2] << " ms";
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

TEST_F(Host, SaveDialogChoosesTheOnlyFileThatIsWritten) {
  const fs::path out = home_ / "Документы";
  fs::create_directories(out);
  const std::string first = (out / "Ведомость.xlsx").string(), second = (out / "второй.xlsx").string();
  std::ofstream(first) << "old workbook";
  std::string body = R"JS(
  const z = window.__ZARN__;
  const save = (name) => z.invoke('plugin:dialog|save',
      { options: { defaultPath: name, filters: [{ name: 'Книга Excel', extensions: ['xlsx'] }] } });
  const write = (path, bytes) => z.invoke('plugin:fs|write_file', {},
      { body: bytes, headers: { path: encodeURIComponent(path) } });
  const bytes = new Uint8Array(300000).map((_, i) => (i * 7) & 255);
  const out = {};
  out.cancelled = await settle(save('../../.config/autostart/Ведомость.xlsx'));
  out.afterCancel = await settle(write('@FIRST@', bytes));
  const both = [settle(save('Ведомость.xlsx')), settle(save('второй.xlsx'))];
  out.chosen = [(await both[0]), (await both[1])];
  out.written = await settle(write('@FIRST@', bytes));
  out.again = await settle(write('@FIRST@', bytes));
  out.elsewhere = await settle(write('@HOME@/.bashrc', bytes));
  out.blob = await settle(write('@SECOND@', new Blob(['второй файл'])));
  await done(out);
)JS";
  for (const auto& [marker, value] : {std::pair<std::string, std::string>{"@FIRST@", first}, {"@SECOND@", second},
                                      {"@HOME@", home_.string()}}) {
    for (std::size_t at; (at = body.find(marker)) != std::string::npos;) body.replace(at, marker.size(), value);
  }
  const HostRun r = run(script(body), {"ZARN_TEST_SAVE_DIALOG=cancel;" + first + ";" + second});
  ASSERT_EQ(r.status, 0) << describe(r);
  const json* o = r.report_with("cancelled");
  ASSERT_NE(o, nullptr) << describe(r);
  EXPECT_EQ((*o)["cancelled"], json({{"ok", nullptr}}));
  EXPECT_EQ((*o)["afterCancel"]["rejected"], "запись в «" + first + "» не разрешена: файл не был выбран в окне сохранения");
  EXPECT_EQ((*o)["chosen"], json::array({{{"ok", first}}, {{"ok", second}}}));
  EXPECT_EQ((*o)["written"], json({{"ok", "Ведомость.xlsx"}}));  // the name written, for the page's toast
  EXPECT_EQ((*o)["again"]["rejected"], "запись в «" + first + "» не разрешена: файл не был выбран в окне сохранения");
  EXPECT_EQ((*o)["elsewhere"]["type"], "string");
  EXPECT_EQ((*o)["blob"], json({{"ok", "второй.xlsx"}}));

  const std::vector<json> dialogs = r.all_with("save_dialog");
  ASSERT_EQ(dialogs.size(), 3u) << describe(r);
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    EXPECT_EQ(dialogs[i]["filters"], json::array({"Книга Excel"})) << i;
    EXPECT_EQ(dialogs[i]["overwrite_confirmation"], true) << i;
    EXPECT_EQ(dialogs[i]["modal"], true) << i;
    EXPECT_EQ(dialogs[i]["transient_for_main"], true) << i;
    EXPECT_EQ(dialogs[i]["visible"], true) << i;
    EXPECT_EQ(dialogs[i]["action"], "save") << i;
  }
  EXPECT_EQ(dialogs[0]["name"], "Ведомость.xlsx");  // the proposal's folders never reach the dialog
  EXPECT_EQ(dialogs[2]["name"], "второй.xlsx");

  std::ifstream in(first, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(written.size(), 300000u);
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (static_cast<unsigned char>(written[i]) != ((i * 7) & 255)) {
      ADD_FAILURE() << "byte " << i << " differs";
      break;
    }
  }
  std::ifstream in2(second);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>()), "второй файл");
  EXPECT_FALSE(fs::exists(home_ / ".bashrc"));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2) << "a temporary file was left";
}

// A session bus of the test's own without any activatable service: nothing answers for the
// Secret Service unless the test starts a keyring on it.
// «мои люди» typed in the dialog is saved as «мои люди.xlsx»; when that file exists the person is
// asked (modal over the window, naming the file and its folder), declining shows the dialog again
// with the final name, and replacing writes it.
TEST_F(Host, ANameTypedWithoutItsExtensionSavesAWorkbookAskingBeforeItReplaces) {
  const fs::path out = home_ / "Документы";
  fs::create_directories(out);
  const std::string typed = (out / "мои люди").string();
  std::string body = R"JS(
  const z = window.__ZARN__;
  const save = () => z.invoke('plugin:dialog|save',
      { options: { defaultPath: 'Сотрудники на 18.12.2026.xlsx', filters: [{ name: 'Книга Excel', extensions: ['xlsx'] }] } });
  const write = (path, text) => z.invoke('plugin:fs|write_file', {},
      { body: new Blob([text]), headers: { path: encodeURIComponent(path) } });
  const out = {};
  out.first = await settle(save());
  out.firstWritten = await settle(write(out.first.ok, 'первая книга'));
  out.second = await settle(save());
  out.secondWritten = await settle(write(out.second.ok, 'вторая книга'));
  await done(out);
)JS";
  const HostRun r = run(script(body), {"ZARN_TEST_SAVE_DIALOG=" + typed + ";" + typed + ";" + typed,
                                       "ZARN_TEST_REPLACE=keep;replace"});
  ASSERT_EQ(r.status, 0) << describe(r);
  const json* o = r.report_with("first");
  ASSERT_NE(o, nullptr) << describe(r);
  const std::string workbook = typed + ".xlsx";
  EXPECT_EQ((*o)["first"], json({{"ok", workbook}}));
  EXPECT_EQ((*o)["firstWritten"], json({{"ok", "мои люди.xlsx"}}));
  EXPECT_EQ((*o)["second"], json({{"ok", workbook}}));
  EXPECT_EQ((*o)["secondWritten"], json({{"ok", "мои люди.xlsx"}}));
  std::ifstream in(workbook);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "вторая книга");
  EXPECT_FALSE(fs::exists(typed));

  const std::vector<json> dialogs = r.all_with("save_dialog");
  ASSERT_EQ(dialogs.size(), 3u) << describe(r);
  EXPECT_EQ(dialogs[0]["name"], "Сотрудники на 18.12.2026.xlsx");
  EXPECT_EQ(dialogs[1]["name"], "Сотрудники на 18.12.2026.xlsx");
  EXPECT_EQ(dialogs[2]["name"], "мои люди.xlsx");  // declined: the dialog again, with the final name
  const std::vector<json> questions = r.all_with("replace_question");
  ASSERT_EQ(questions.size(), 2u) << describe(r);
  for (const json& q : questions) {
    EXPECT_EQ(q, json({{"text", "Файл «мои люди.xlsx» уже существует. Заменить его?"},
                       {"secondary", "Файл уже есть в папке «Документы». При замене его содержимое будет перезаписано."},
                       {"modal", true},
                       {"transient_for_main", true},
                       {"visible", true}}));
  }
}

class TokenStore : public Host {
 protected:
  void SetUp() override {
    Host::SetUp();
    std::ofstream(home_ / "bus.conf") << zarn::test::kSessionBusConfig;
  }
  // `profile`: the program's data folder (its web view profile) when not the home's; the keyring
  // stays in the home's, so every profile meets the same Secret Service. `earlier`: a token kept
  // beforehand as programs kept it before tokens had a profile.
  HostRun run_on_bus(const std::string& page_script, bool with_keyring, const std::string& profile = "",
                     const std::string& earlier = "") {
    RunOptions o;
    o.wrapper = {"dbus-run-session", "--config-file=" + (home_ / "bus.conf").string(), "--"};
    if (with_keyring) {
      // The keyring's own password unlocks (and the first time creates) the login keyring.
      o.wrapper.insert(o.wrapper.end(),
                       {"sh", "-c",
                        std::string(zarn::test::kStartKeyring) +
                        " && { [ -z \"$EARLIER_TOKEN\" ] || \"$LEGACY_SECRET\" ru.zintra.zarn.desktop zarn.auth.refresh "
                        "\"$EARLIER_TOKEN\"; } "
                        "&& { [ -z \"$PROFILE_DATA_HOME\" ] || export XDG_DATA_HOME=\"$PROFILE_DATA_HOME\"; } "
                        "&& exec \"$0\""});
    }
    o.env = {"ZARN_TEST_SECRET_TIMEOUT_S=20", std::string("LEGACY_SECRET=") + ZARN_LEGACY_SECRET,
             "EARLIER_TOKEN=" + earlier, "PROFILE_DATA_HOME=" + profile};
    return run(page_script, o);
  }
};

TEST_F(TokenStore, KeptInTheKeyringAcrossARestartThenDeleted) {
  const HostRun first = run_on_bus(script(R"JS(
  const z = window.__ZARN__;
  const S = { server: 'https://zarn.example.test' };
  const out = {};
  out.before = await settle(z.invoke('zarn:token|read', S));
  out.write = await settle(z.invoke('zarn:token|write', { token: 'rt-смоук-1', ...S }));
  out.rotate = await settle(z.invoke('zarn:token|write', { token: 'rt-смоук-2', ...S }));
  out.read = await settle(z.invoke('zarn:token|read', S));
  out.marks = [out.before.ok.mark, out.write.ok.mark, out.rotate.ok.mark, out.read.ok.mark];
  out.before = out.before.ok.token;
  out.read = out.read.ok.token;
  await done(out);
)JS"), true);
  ASSERT_EQ(first.status, 0) << describe(first);
  const json* a = first.report_with("before");
  ASSERT_NE(a, nullptr) << describe(first);
  EXPECT_EQ((*a)["before"], nullptr);
  EXPECT_EQ((*a)["read"], "rt-смоук-2");
  // Every write leaves a new mark, and a read answers the mark it read at.
  const json& marks = (*a)["marks"];
  EXPECT_EQ(marks[0], "");
  EXPECT_EQ(marks[1].get<std::string>().size(), 32u) << marks;
  EXPECT_NE(marks[1], marks[2]);
  EXPECT_EQ(marks[2], marks[3]);
  EXPECT_EQ(first.out.find("rt-смоук"), first.out.rfind("rt-смоук")) << "the token was printed";
  EXPECT_EQ(first.err.find("rt-смоук"), std::string::npos) << "the token was logged";
  // Not in the clear in the keyring's file either.
  for (const auto& f : fs::recursive_directory_iterator(home_ / "data" / "keyrings")) {
    std::ifstream in(f.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("rt-смоук"), std::string::npos) << f.path();
  }

  const HostRun second = run_on_bus(script(R"JS(
  const z = window.__ZARN__;
  const S = { server: 'https://zarn.example.test' };
  const out = {};
  out.lock = await settle(z.invoke('zarn:token|lock'));
  await z.invoke('zarn:token|unlock');
  out.after_restart = (await z.invoke('zarn:token|read', S)).token;
  out.delete = await settle(z.invoke('zarn:token|delete'));
  out.read = (await z.invoke('zarn:token|read', S)).token;
  await done(out);
)JS"), true);
  ASSERT_EQ(second.status, 0) << describe(second);
  const json* b = second.report_with("after_restart");
  ASSERT_NE(b, nullptr) << describe(second);
  EXPECT_EQ(*b, json({{"lock", {{"ok", {{"held", true}, {"mark", marks[2]}}}}},  // the other copy's mark
                      {"after_restart", "rt-смоук-2"}, {"delete", {{"ok", nullptr}}}, {"read", nullptr}}));
}

// One person, two profiles of the program (two data folders), one Secret Service: each profile
// keeps its own token, for its own server, and neither reads, rotates or deletes the other's (a
// fresh profile that changed its server sent the other's token to sign-out and deleted it). A
// token kept before tokens had a profile goes to the profile that says it kept one, and only to it.
TEST_F(TokenStore, TwoProfilesOfOnePersonKeepTheirOwnTokens) {
  const std::string other = (home_ / "profile-b").string();
  const HostRun a = run_on_bus(script(R"JS(
  const z = window.__ZARN__;
  const token = async (args) => (await z.invoke('zarn:token|read', args)).token;
  const out = {};
  out.not_asked = await token({ server: 'https://a.test' });
  out.adopted = await token({ server: 'https://a.test', adopt: true });
  await z.invoke('zarn:token|write', { token: 'rt-A2', server: 'https://a.test' });
  out.other_server = await token({ server: 'https://b.test' });
  await done(out);
)JS"), true, "", "rt-общий");
  ASSERT_EQ(a.status, 0) << describe(a);
  ASSERT_NE(a.report_with("adopted"), nullptr) << describe(a);
  EXPECT_EQ(*a.report_with("adopted"), json({{"not_asked", nullptr}, {"adopted", "rt-общий"}, {"other_server", nullptr}}));

  const HostRun b = run_on_bus(script(R"JS(
  const z = window.__ZARN__;
  const token = async (args) => (await z.invoke('zarn:token|read', args)).token;
  const out = {};
  out.fresh = await token({ server: 'https://a.test', adopt: true });
  await z.invoke('zarn:token|write', { token: 'rt-B1', server: 'https://a.test' });
  out.own = await token({ server: 'https://a.test' });
  await z.invoke('zarn:token|delete');
  out.deleted = await token({ server: 'https://a.test' });
  await done(out);
)JS"), true, other);
  ASSERT_EQ(b.status, 0) << describe(b);
  ASSERT_NE(b.report_with("fresh"), nullptr) << describe(b);
  EXPECT_EQ(*b.report_with("fresh"), json({{"fresh", nullptr}, {"own", "rt-B1"}, {"deleted", nullptr}}));
  EXPECT_TRUE(fs::exists(fs::path(other) / "ru.zintra.zarn.desktop")) << "the second profile was not its own";

  const HostRun again = run_on_bus(script(R"JS(
  const kept = await window.__ZARN__.invoke('zarn:token|read', { server: 'https://a.test' });
  await done({ kept: kept.token });
)JS"), true);
  ASSERT_EQ(again.status, 0) << describe(again);
  ASSERT_NE(again.report_with("kept"), nullptr) << describe(again);
  EXPECT_EQ((*again.report_with("kept"))["kept"], "rt-A2") << "the other profile's deletion reached this one";
}

TEST_F(TokenStore, WithoutASecretServiceReadIsNullAndWriteRefuses) {
  const HostRun r = run_on_bus(script(R"JS(
  const z = window.__ZARN__;
  const out = {};
  out.write = await settle(z.invoke('zarn:token|write', { token: 'rt-1', server: 'https://zarn.example.test' }));
  out.read = await settle(z.invoke('zarn:token|read', { server: 'https://zarn.example.test' }));
  out.delete = await settle(z.invoke('zarn:token|delete'));
  await done(out);
)JS"), false);
  ASSERT_EQ(r.status, 0) << describe(r);
  const json* o = r.report_with("write");
  ASSERT_NE(o, nullptr) << describe(r);
  EXPECT_EQ((*o)["read"], json({{"ok", {{"token", nullptr}, {"mark", ""}}}}));
  EXPECT_EQ((*o)["write"]["type"], "string");
  EXPECT_EQ((*o)["write"]["rejected"].get<std::string>().rfind("ключ входа не сохранён: защищённое хранилище недоступно", 0), 0u)
      << (*o)["write"];
  EXPECT_EQ((*o)["delete"]["type"], "string");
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
