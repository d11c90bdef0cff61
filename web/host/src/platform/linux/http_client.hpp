// The HTTP client of the Linux layer: libcurl with the system's certificate store.
//
// Decisions:
// - https only, redirects included (CURLOPT_PROTOCOLS_STR, CURLOPT_REDIR_PROTOCOLS_STR), five at
//   most, since a redirect to http hands the feed or package to anyone on the way; plain http only
//   when the caller sets https_only false (the updater never does). A libcurl older than 7.85 does
//   not know the names and skipped the rule silently (an https feed installed over a redirect to
//   http), so the older bit-mask options are set then, and a libcurl that takes neither sends
//   nothing.
// - Certificates: the system's store (Debian's ca-certificates); only a test build adds a CA file.
// - The size cap holds twice: a Content-Length over it ends the transfer before the body
//   (CURLOPT_MAXFILESIZE_LARGE), and the body is counted as it arrives (no or a false length).
// - 20 s to connect; under 512 bytes a second for 60 s is a stall; the caller's overall limit if
//   given (feed 30 s; package a deadline from its size, replaced by one from the announced length
//   once the answer gives it), watched in the progress callback, which libcurl calls at least
//   once a second even without bytes.
// - A failure is told by its kind (platform.hpp) in the person's words; libcurl's English text
//   goes only to Reply::detail, for the caller's log.
// - Each transfer has its own multi handle, so stop() wakes and ends it at once; the cancel flag
//   is read after every wake and in the progress callback. No signals (threads).
#pragma once

#include <curl/curl.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform.hpp"

namespace zarn::platform_linux {

class CurlHttpClient final : public HttpClient {
 public:
  // When a line counts as unusable; tests shorten the stall to see it.
  struct Limits {
    long connect_s = 20;
    long stall_bytes_per_s = 512;
    long stall_s = 60;
  };
  CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file);
  CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file, Limits limits);
  Reply get(const Request& request) override;
  // Ends every transfer in flight at once and refuses every later one (the window has closed).
  void stop();

 private:
  CURLcode perform(CURL* curl, const Request& request);

  std::string user_agent_;
  std::optional<std::string> ca_file_;
  Limits limits_;
  std::mutex mutex_;
  bool stopped_ = false;
  std::set<CURLM*> in_flight_;
};

}  // namespace zarn::platform_linux
