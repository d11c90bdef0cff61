// The refresh token's protected store, the program's own plugin "zarn:token": read, write, delete,
// and lock/unlock for copies of the program (granted to the main window, packaged pages only);
// the calls are listed in the host's README.
//
// Decisions:
// - The token lives only in the platform's protected store (the Secret Service on Linux) under
//   "zarn.auth.refresh": never in a file, local storage, a log or a rejection text.
// - Without a protected store (as in CI) read answers null and write rejects, so the interface
//   keeps it in memory; delete rejects with the reason, since nobody can say nothing is kept.
// - The store is called from a worker, since a keyring prompt must not stop the window painting.
// - lock/unlock hold the entry from before a refresh until the rotated token is kept, since a
//   copy reading another's just-rotated token signed out; the wait is bounded (10 s, then false);
//   without copies it is true at once. A token is non-empty, at most 16 KiB and NUL-free, since
//   the store keeps C strings and a cut token is one the server never issued.
#pragma once

#include <chrono>
#include <string_view>

#include "plugin.hpp"

namespace zarn {

inline constexpr std::string_view kRefreshTokenEntry = "zarn.auth.refresh";
inline constexpr std::size_t kMaxTokenBytes = 16 * 1024;
inline constexpr std::chrono::milliseconds kTokenLockWait{10000};

class TokenPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "zarn:token"; }
  bool handle(std::string_view command, PluginCall& call) override;
};

}  // namespace zarn
