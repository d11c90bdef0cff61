// The HTTP client of the Linux layer: libcurl with the system's certificate store.
//
// Decisions:
// - https only, for the first request and for every redirect (CURLOPT_PROTOCOLS_STR and
//   CURLOPT_REDIR_PROTOCOLS_STR "https"), at most five redirects: a redirect to http would hand
//   the feed or the package to anyone on the way. A plain-http request is possible only when the
//   caller asks for it (https_only false); the updater never does.
// - Certificates are verified against the system's store (Debian's ca-certificates, libcurl's
//   default). A test build may name one extra CA file (the test hooks); a release cannot.
// - The size cap holds twice: a Content-Length over the cap ends the transfer before the body
//   (CURLOPT_MAXFILESIZE_LARGE), and the body is counted as it arrives, for answers without a
//   length or with a false one.
// - Time limits: 20 s to connect; a transfer that stays under 512 bytes a second for 60 s is a
//   stall and ends; the caller's overall limit where it gives one (the feed: 30 s; the package: a
//   deadline from its size, watched from the progress callback, which libcurl calls at least once
//   a second even when no byte arrives, so the reply can tell it from a stall).
// - Each transfer runs on a multi handle of its own: stop() (the window has closed) wakes its wait
//   and ends it at once, even while nothing arrives; the caller's cancel flag is looked at after
//   every wake and in the progress callback. No signals are used (threads).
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
  CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file);
  Reply get(const Request& request) override;
  // Ends every transfer in flight at once and refuses every later one (the window has closed).
  void stop();

 private:
  CURLcode perform(CURL* curl, const Request& request);

  std::string user_agent_;
  std::optional<std::string> ca_file_;
  std::mutex mutex_;
  bool stopped_ = false;
  std::set<CURLM*> in_flight_;
};

}  // namespace zarn::platform_linux
