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
// - The token belongs to this profile of the program and to the server it came from (the call's
//   `server`): one entry for every profile of the person let a fresh profile that changed its
//   server send another profile's token to sign-out and delete it. Removal removes this profile's
//   token for every server. A token kept before it had a profile is taken over by the first profile
//   that says it kept one (`adopt`), so an update does not sign the person out.
// - lock/unlock hold the entry from before a refresh until the rotated token is kept, since a
//   copy reading another's just-rotated token signed out; the wait is bounded (10 s, then held
//   false); without copies it is held at once. Under the lock the answer carries the entry's mark,
//   which every write and removal of any copy changes, and read and write answer theirs: a copy
//   whose token's mark is older takes the newer token before it sends one (a server that revokes
//   the session's family on a rotated token's return would sign both copies out), without a
//   keyring read on every refresh.
// - A token is non-empty, at most 16 KiB and NUL-free, since the store keeps C strings and a cut
//   token is one the server never issued; a server address at most 4 KiB.
#pragma once

#include <chrono>
#include <string_view>

#include "plugin.hpp"

namespace zarn {

inline constexpr std::string_view kRefreshTokenEntry = "zarn.auth.refresh";
inline constexpr std::size_t kMaxTokenBytes = 16 * 1024;
inline constexpr std::size_t kMaxServerBytes = 4 * 1024;
inline constexpr std::chrono::milliseconds kTokenLockWait{10000};

class TokenPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "zarn:token"; }
  bool handle(std::string_view command, PluginCall& call) override;
};

}  // namespace zarn
