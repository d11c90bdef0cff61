// The https-only rule with a libcurl older than 7.85, which does not know the protocol options by
// name: this test program puts its own curl_easy_setopt in front of the library's and answers
// "unknown option" for CURLOPT_PROTOCOLS_STR and CURLOPT_REDIR_PROTOCOLS_STR, as such a library
// does (the build's headers can be newer than the library the program runs with). An https feed
// that redirects to http must still be refused with nothing sent in the clear, and a library that
// takes neither form of the rule sends nothing at all.
//
// Decisions:
// - Its own executable, since the stand-in replaces curl_easy_setopt for everything linked into it.
// - Every option's value is one machine word (a long, a pointer or a curl_off_t on x86-64), so the
//   stand-in passes it on as one.
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <filesystem>

#include "http_client.hpp"
#include "tls_server.hpp"

namespace {

std::atomic<bool> g_knows_masks{true};  // false: the older options are refused too

}  // namespace

extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  va_list ap;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"  // the library's own prototype takes the enum
  va_start(ap, option);
#pragma GCC diagnostic pop
  void* value = va_arg(ap, void*);
  va_end(ap);
  if (option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR) return CURLE_UNKNOWN_OPTION;
  if (!g_knows_masks && (option == CURLOPT_PROTOCOLS || option == CURLOPT_REDIR_PROTOCOLS)) return CURLE_UNKNOWN_OPTION;
  using Real = CURLcode (*)(CURL*, CURLoption, ...);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "curl_easy_setopt"));
  return real(curl, option, value);
}

namespace zarn::platform_linux {
namespace {

namespace fs = std::filesystem;

TEST(OlderLibcurl, HttpsOnlyStillHoldsForEveryRedirect) {
  const fs::path dir = fs::temp_directory_path() / ("zarn-old-curl-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(test::make_test_certificates(dir));
  test::TlsServer server(dir / "server.pem", dir / "server.key");
  CurlHttpClient client("Zarn/test", (dir / "ca.pem").string());
  const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/app/latest.json";
  server.route("/app/latest.json", {200, {}, R"({"version":"1.0.26"})"});
  server.route("/downgraded", {302, {{"Location", plain}}, ""});
  auto get = [&](const std::string& url) {
    HttpClient::Request r;
    r.url = url;
    r.total_timeout_s = 20;
    return client.get(r);
  };

  const auto ok = get(server.url("/app/latest.json"));
  EXPECT_TRUE(ok.ok) << ok.detail;
  const std::size_t before = server.seen().size();
  const auto downgraded = get(server.url("/downgraded"));
  EXPECT_FALSE(downgraded.ok);
  EXPECT_EQ(downgraded.failure, HttpClient::Failure::plain_redirect) << downgraded.detail;
  EXPECT_EQ(get(plain).failure, HttpClient::Failure::not_https);
  EXPECT_EQ(server.seen().size(), before + 1) << "a request went out over plain http";

  g_knows_masks = false;
  const auto refused = get(server.url("/app/latest.json"));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error,
            "библиотека передачи (libcurl) не умеет ограничить адреса протоколом https, а без этого ничего не "
            "загружается");
  EXPECT_EQ(server.seen().size(), before + 1) << "a request left without the https-only rule";
  g_knows_masks = true;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zarn::platform_linux
