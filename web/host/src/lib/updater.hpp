// Self-update: the updater plugin's check, download and install, and the process plugin's restart
// (calls and answers in the host's README). Every failure rejects with a text; the interface stays
// silent and tries again later.
// Decisions:
// - Check: the executable's folder must take new files first, else null without a fetch (a system
//   install); then each feed address in turn (https only, redirects too, JSON, 30 s, 1 MiB).
// - Download: https, capped at the declared size (else 512 MiB), within two minutes plus the size
//   at 8 KiB/s, since a trickle just over the stall limit held the one pass all run. The size is
//   the smaller of the declared one and the answer's Content-Length; with neither, five minutes
//   (the cap's deadline was eighteen hours, every check meanwhile refused as busy). A body shorter
//   than declared is refused as short; then the signature (minisign.hpp) before anything reads the
//   bytes, the trusted comment naming exactly the offered version, and unpacking (package.hpp).
//   Held in memory until "Обновить".
// - Refusals say in Russian what happened (failure_words, platform.hpp); the HTTP library's own
//   English text goes only to the log (log_line).
// - Install replaces the executable atomically (atomic_file.hpp), permission bits kept; a failure
//   leaves it whole. Restart starts the same path and arguments detached, then ends the loop; if
//   it cannot start, this program runs on and the call rejects. One pass at a time ("обновление
//   уже проверяется"); newer ones release older resources; a closing window stops a download.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "package.hpp"
#include "plugin.hpp"

namespace zarn {

struct UpdaterLimits {
  std::size_t max_feed_bytes = std::size_t{1} << 20;
  std::size_t max_package_bytes = kMaxPackageBytes;
  int feed_timeout_s = 30;
  // The package's deadline: this much time, plus its size at the slowest rate an honest line has.
  std::chrono::milliseconds package_grace{std::chrono::minutes(2)};
  std::uint64_t slowest_line_bytes_per_s = 8 * 1024;
  // The deadline of a package whose size neither the feed nor the answer gives.
  std::chrono::milliseconds unsized_package_deadline{std::chrono::minutes(5)};
};

// The package download's overall deadline for a package of `bytes`.
std::chrono::milliseconds package_deadline(const UpdaterLimits& limits, std::uint64_t bytes);

class UpdaterPlugin final : public Plugin {
 public:
  explicit UpdaterPlugin(UpdaterLimits limits = {});
  ~UpdaterPlugin() override;
  std::string_view name() const override { return "updater"; }
  bool handle(std::string_view command, PluginCall& call) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

class ProcessPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "process"; }
  bool handle(std::string_view command, PluginCall& call) override;
};

}  // namespace zarn
