// libcurl HTTP client (see http_client.hpp for the decisions).
#include "http_client.hpp"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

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
    const auto limit = t->request->deadline;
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

}  // namespace

CurlHttpClient::CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file)
    : user_agent_(std::move(user_agent)), ca_file_(std::move(extra_ca_file)) {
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
  Transfer transfer{&request, &reply, {}};
  char error[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

  const char* protocols = request.https_only ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (ca_file_) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file_->c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 512L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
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
  if (code == CURLE_OK) {
    reply.ok = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  } else {
    if (code == CURLE_FILESIZE_EXCEEDED) reply.too_large = true;
    if (!transfer.failure.empty()) {
      reply.error = transfer.failure;
    } else if (reply.deadline_passed) {
      reply.error = "загрузка не уложилась в отведённое время";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      reply.error = "загрузка прервана: программа закрывается";
    } else {
      reply.error = *error ? error : curl_easy_strerror(code);
    }
    reply.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace zarn::platform_linux
