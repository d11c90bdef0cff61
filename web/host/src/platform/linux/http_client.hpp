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
// - The caller's cancel flag is watched from libcurl's progress callback, so closing the window
//   ends a download within a fraction of a second. No signals are used (threads).
#pragma once

#include <optional>
#include <string>

#include "platform.hpp"

namespace zarn::platform_linux {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(std::string user_agent, std::optional<std::string> extra_ca_file);
  Reply get(const Request& request) override;

 private:
  std::string user_agent_;
  std::optional<std::string> ca_file_;
};

}  // namespace zarn::platform_linux
