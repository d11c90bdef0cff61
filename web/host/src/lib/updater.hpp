// Self-update: the updater plugin's check, download and install, and the process plugin's restart.
//
// Calls, as the interface makes them:
//   plugin:updater|check     {}  -> null (no newer version, or this copy cannot replace itself),
//                                   or {rid, currentVersion, version, date, body, rawJson}
//                                   (date: the feed's pub_date or null; body: its notes or null)
//   plugin:updater|download  {rid, onEvent?}  -> the downloaded program's resource id (a number);
//                                   onEvent (a channel) receives {"event": "Started", "data":
//                                   {"contentLength": n|null}}, then {"event": "Progress", "data":
//                                   {"chunkLength": n}} at most every 100 ms, then
//                                   {"event": "Finished"}
//   plugin:updater|install   {updateRid, bytesRid}  -> null once the executable has been replaced
//   plugin:process|restart   {}  -> null; starts the (new) executable and ends this one with 0
// Every failure rejects with a text; the interface stays silent and tries again later.
//
// Decisions:
// - Check: before any request, the running executable's folder must take new files; a copy
//   installed where the person cannot write (a system install) answers null and never fetches.
//   Then GET each configured feed address in turn (https only, redirects too, Accept:
//   application/json, 30 s, 1 MiB cap) until one answers; see feed.hpp for how it is read.
// - Download: GET the package (https only, capped at the size the feed declares, else 512 MiB),
//   within an overall deadline of two minutes plus the size at 8 KiB a second (the declared size,
//   else the cap): a slow but honest line still finishes, while a server that trickles just over
//   the stall limit (512 bytes a second) no longer holds the one update pass for the whole run.
//   Past the deadline the download is refused in words. Then verify the minisign signature with
//   the configured key
//   before anything else looks at the bytes (minisign.hpp), then check that the signature's
//   trusted comment names exactly the offered version (a feed cannot hand out an older signed
//   build under a newer number), then unpack (package.hpp). The
//   program is held in memory until it is installed, as a resource; nothing is written before the
//   person presses "Обновить".
// - Install (Linux): the executable is replaced atomically (atomic_file.hpp): a temporary file in
//   its folder with its permission bits, fsync, rename. A failure leaves the running program's
//   file whole. The program in memory is released once installed.
// - Restart starts the executable at the same path (now the new one) with the same arguments,
//   detached, and only then ends the event loop; when it cannot start, this program keeps running
//   and the call rejects.
// - One pass at a time: check, download and install exclude each other; a second call while one
//   runs rejects ("обновление уже проверяется"). A new check releases the previous update's
//   resource; a finished download releases any program downloaded before it (a superseded
//   download is not kept in memory).
// - Closing the window stops a running download (the workers' stopping flag).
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
