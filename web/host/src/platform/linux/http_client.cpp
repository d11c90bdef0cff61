// libcurl HTTP client (see http_client.hpp for the decisions).
#include "http_client.hpp"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <mutex>
#include <string_view>

#include "boundary.hpp"

namespace zarn::platform_linux {

namespace {

struct Transfer;
template <typename R, typename F>
R at_c_boundary_or_value(Transfer* t, R fallback, F&& body) noexcept;

struct Transfer {
  const HttpClient::Request* request;
  HttpClient::Reply* reply;
  std::string failure;  // what a callback caught; the transfer then ends with it
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::chrono::milliseconds deadline;  // the request's, until the answer announces its length
  bool length_seen = false;
};

// libcurl's callbacks run at the C boundary: a failure in them (no memory for the body, a
// progress listener that throws) ends the transfer with its text instead of unwinding into curl.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  return at_c_boundary_or_value(t, size_t{0}, [&]() -> size_t {
    if (t->reply->body.size() + n > t->request->max_bytes) {
      t->reply->too_large = true;
      return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t->reply->body.insert(t->reply->body.end(), data, data + n);
    return n;
  });
}

int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return at_c_boundary_or_value(t, 1, [&] {
    if (t->request->cancel != nullptr && t->request->cancel->load()) return 1;
    if (!t->length_seen && total > 0 && t->request->deadline_for_length) {
      t->length_seen = true;
      t->deadline = t->request->deadline_for_length(static_cast<std::uint64_t>(total));
    }
    const auto limit = t->deadline;
    if (limit.count() > 0 && std::chrono::steady_clock::now() - t->started >= limit) {
      t->reply->deadline_passed = true;
      return 1;
    }
    if (t->request->on_progress) {
      t->request->on_progress(static_cast<std::uint64_t>(now > 0 ? now : 0),
                              static_cast<std::uint64_t>(total > 0 ? total : 0));
    }
    return 0;
  });
}

template <typename R, typename F>
R at_c_boundary_or_value(Transfer* t, R fallback, F&& body) noexcept {
  R result = fallback;
  at_c_boundary_or(
      "передаче по HTTP", [&] { result = body(); },
      [&](std::string_view what) {
        result = fallback;
        t->failure = "сбой в программе: " + std::string(what);
      });
  return result;
}

bool starts_with_https(const std::string& url) {
  static constexpr std::string_view https = "https://";
  if (url.size() < https.size()) return false;
  for (std::size_t i = 0; i < https.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != https[i]) return false;
  }
  return true;
}

// Why the transfer failed, in the kinds the person is told apart (platform.hpp).
HttpClient::Failure classify(CURLcode code, CURL* curl, const Transfer& t) {
  using F = HttpClient::Failure;
  const HttpClient::Request& request = *t.request;
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      // The address itself was refused before anything left, or a redirect was.
      return starts_with_https(request.url) ? F::plain_redirect : F::not_https;
    case CURLE_TOO_MANY_REDIRECTS: return F::redirect_loop;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return F::untrusted_certificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE: return F::secure_connection;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return F::no_such_host;
    case CURLE_COULDNT_CONNECT: return F::unreachable;
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t connected = 0;
      curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
      if (connected == 0) return F::unreachable;
      const auto took = std::chrono::steady_clock::now() - t.started;
      if (request.total_timeout_s > 0 && took >= std::chrono::seconds(request.total_timeout_s)) return F::timed_out;
      return F::stalled;
    }
    case CURLE_PARTIAL_FILE: return F::cut_short;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3: return F::broken_off;
    case CURLE_GOT_NOTHING: return F::empty_answer;
    case CURLE_FILESIZE_EXCEEDED: return F::too_large;
    case CURLE_WRITE_ERROR: return t.reply->too_large ? F::too_large : F::other;
    case CURLE_ABORTED_BY_CALLBACK: return t.reply->deadline_passed ? F::deadline : F::cancelled;
    default: return F::other;
  }
}

// Restricts the transfer and every redirect to https (or to http and https). With a libcurl older
// than 7.85 the names are an unknown option (the build's headers may be newer than the library
// the program runs with), so the bit masks of the older option are set instead: skipping the rule
// let an https feed redirect to http. False when neither took: the caller then sends nothing.
bool restrict_protocols(CURL* curl, bool https_only) {
#if LIBCURL_VERSION_NUM >= 0x075500
  const char* names = https_only ? "https" : "http,https";
  if (curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, names) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, names) == CURLE_OK) {
    return true;
  }
#endif
  const long mask = https_only ? CURLPROTO_HTTPS : (CURLPROTO_HTTP | CURLPROTO_HTTPS);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return curl_easy_setopt(curl, CURLOPT_PROTOCOLS, mask) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, mask) == CURLE_OK;
#pragma GCC diagnostic pop
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file)
    : CurlHttpClient(std::move(user_agent), std::move(extra_ca_file), Limits{}) {}

CurlHttpClient::CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file, Limits limits)
    : user_agent_(std::move(user_agent)), ca_file_(std::move(extra_ca_file)), limits_(limits) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlHttpClient::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  for (CURLM* m : in_flight_) curl_multi_wakeup(m);
}

// The transfer on a multi handle of its own, so that stop() can wake its wait: curl_easy_perform
// looks at the cancel flag only from the progress callback, which libcurl calls about once a
// second while nothing arrives (a server that does not answer held the close up to a second).
CURLcode CurlHttpClient::perform(CURL* curl, const Request& request) {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, curl);
  bool stopped = false;
  {
    std::lock_guard lock(mutex_);
    stopped = stopped_;
    if (!stopped) in_flight_.insert(multi);
  }
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (!stopped) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      for (CURLMsg* m; (m = curl_multi_info_read(multi, &left)) != nullptr;) {
        if (m->msg == CURLMSG_DONE) code = m->data.result;
      }
      break;
    }
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    std::lock_guard lock(mutex_);
    stopped = stopped_ || (request.cancel != nullptr && request.cancel->load());
  }
  {
    std::lock_guard lock(mutex_);
    in_flight_.erase(multi);
  }
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return code;
}

HttpClient::Reply CurlHttpClient::get(const Request& request) {
  Reply reply;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    reply.error = "libcurl не запускается";
    return reply;
  }
  Transfer transfer{&request, &reply, {}, std::chrono::steady_clock::now(), request.deadline};
  if (!restrict_protocols(curl, request.https_only)) {
    curl_easy_cleanup(curl);
    reply.failure = Failure::other;
    reply.error = "библиотека передачи (libcurl) не умеет ограничить адреса протоколом https, а без этого "
                  "ничего не загружается";
    reply.detail = std::string("libcurl ") + curl_version_info(CURLVERSION_NOW)->version +
                   " refused both CURLOPT_PROTOCOLS_STR and CURLOPT_PROTOCOLS";
    return reply;
  }
  char error[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (ca_file_) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file_->c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connect_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits_.stall_bytes_per_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.stall_s);
  if (request.total_timeout_s > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.total_timeout_s));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

  const CURLcode code = perform(curl, request);
  reply.deadline = transfer.deadline;
  if (code == CURLE_OK) {
    reply.ok = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  } else {
    if (code == CURLE_FILESIZE_EXCEEDED) reply.too_large = true;
    reply.failure = classify(code, curl, transfer);
    reply.detail = *error ? error : curl_easy_strerror(code);
    if (!transfer.failure.empty()) {
      reply.failure = Failure::other;
      reply.error = transfer.failure;
    } else {
      reply.error = failure_words(reply.failure);
    }
    reply.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace zarn::platform_linux
