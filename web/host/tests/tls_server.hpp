// A small HTTPS server on 127.0.0.1 for the host's tests, with a throwaway certificate authority
// made at test time by the openssl tool. Only the tests hand its CA to the program under test.
//
// Routes answer a fixed status, headers and body; a body can be sent chunked (no length), with a
// Content-Length that claims less or more than is sent, or trickled at a set pace (with its length
// or chunked) until the client gives up.
// Every request's first line and headers are kept, and how many trickled answers the client ended.
#pragma once

#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zarn::test {

// Makes ca.pem, server.pem (for IP 127.0.0.1 and localhost, signed by the CA) and server.key in
// `dir`; returns false when openssl failed.
inline bool make_test_certificates(const std::filesystem::path& dir) {
  const std::string d = "'" + dir.string() + "/";
  const std::string q = "'";
  const std::string cmds[] = {
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=zarn-test-ca "
      "-keyout " + d + "ca.key" + q + " -out " + d + "ca.pem" + q,
      "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 -keyout " + d +
          "server.key" + q + " -out " + d + "server.csr" + q,
      "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n' > " + d + "ext.cnf" + q,
      "openssl x509 -req -in " + d + "server.csr" + q + " -CA " + d + "ca.pem" + q + " -CAkey " + d + "ca.key" + q +
          " -CAcreateserial -days 2 -extfile " + d + "ext.cnf" + q + " -out " + d + "server.pem" + q,
  };
  for (const std::string& c : cmds) {
    if (std::system((c + " >/dev/null 2>&1").c_str()) != 0) return false;
  }
  return true;
}

class TlsServer {
 public:
  struct Route {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool chunked = false;
    bool short_length = false;  // Content-Length claims half the body
    std::optional<std::size_t> length = std::nullopt;  // the Content-Length claimed instead (more: the answer is cut short)
    std::size_t trickle_bytes_per_s = 0;  // the body goes out at this pace (0: at once)
    bool chunked_trickle = false;         // a trickled body goes chunked, without a length
    bool silent = false;                  // no answer at all: the connection is held until the server goes
  };

  TlsServer(const std::filesystem::path& cert, const std::filesystem::path& key) {
    ::signal(SIGPIPE, SIG_IGN);  // a client that gives up mid-answer (a size cap) must not end the test
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(ctx_, cert.c_str());
    SSL_CTX_use_PrivateKey_file(ctx_, key.c_str(), SSL_FILETYPE_PEM);
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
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
  ~TlsServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
    SSL_CTX_free(ctx_);
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  void route(const std::string& path, Route r) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(r);
  }
  // The requests so far: the request line followed by the headers, as received.
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Trickled answers whose client closed the connection before the whole body left.
  int trickles_abandoned() {
    std::lock_guard lock(mutex_);
    return abandoned_;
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

  static bool write_all(SSL* ssl, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      const int n = SSL_write(ssl, data.data() + done, static_cast<int>(std::min<std::size_t>(data.size() - done, 1 << 16)));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  void handle(int c) {
    timeval tv{5, 0};
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, c);
    if (SSL_accept(ssl) == 1) {
      std::string head;
      char buf[4096];
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
      }
      const std::string line = head.substr(0, head.find("\r\n"));
      const std::size_t a = line.find(' '), b = line.rfind(' ');
      const std::string path = a != std::string::npos && b > a ? line.substr(a + 1, b - a - 1) : "";
      Route r{404, {}, "not found"};
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(head.substr(0, head.find("\r\n\r\n")));
        if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
      }
      if (r.silent) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SSL_free(ssl);
        return (void)close(c);
      }
      std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
      for (const auto& [k, v] : r.headers) out += k + ": " + v + "\r\n";
      if (r.chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        for (std::size_t i = 0; i < r.body.size(); i += 4096) {
          const std::string part = r.body.substr(i, 4096);
          char size[32];
          std::snprintf(size, sizeof size, "%zx\r\n", part.size());
          out += size + part + "\r\n";
        }
        out += "0\r\n\r\n";
      } else if (r.trickle_bytes_per_s > 0) {
        out += r.chunked_trickle ? std::string("Transfer-Encoding: chunked\r\n\r\n")
                                 : "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
        write_all(ssl, out);
        out.clear();
        // A tenth of a second's share at a time; a client that gives up ends it.
        const std::size_t step = std::max<std::size_t>(r.trickle_bytes_per_s / 10, 1);
        bool whole = true;
        for (std::size_t at = 0; at < r.body.size(); at += step) {
          std::string part = r.body.substr(at, step);
          if (r.chunked_trickle) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            part = size + part + "\r\n";
          }
          if (stop_ || !write_all(ssl, part)) {
            whole = false;
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!whole) {
          std::lock_guard lock(mutex_);
          ++abandoned_;
        } else if (r.chunked_trickle) {
          out = "0\r\n\r\n";
        }
      } else if (r.status != 204) {
        const std::size_t claimed = r.length ? *r.length : r.short_length ? r.body.size() / 2 : r.body.size();
        out += "Content-Length: " + std::to_string(claimed) + "\r\n\r\n" + r.body;
      } else {
        out += "\r\n";
      }
      write_all(ssl, out);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(c);
  }

  SSL_CTX* ctx_ = nullptr;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> seen_;
  int abandoned_ = 0;
};

}  // namespace zarn::test
