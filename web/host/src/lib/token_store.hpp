// The refresh token's protected store, the program's own plugin "zarn:token".
//
// Calls, as the interface makes them (granted to the window main, packaged pages only):
//   zarn:token|read    {}               -> the kept token (text), or null when none is kept
//   zarn:token|write   {token: "…"}     -> null once kept; rejects when it cannot be kept
//   zarn:token|delete  {}               -> null (also when nothing was kept); rejects on failure
//   zarn:token|lock    {}               -> true once this copy holds the entry, false when another
//                                          copy held it past 10 s
//   zarn:token|unlock  {}               -> null
//
// Decisions:
// - The token lives only in the platform's protected store (the Secret Service on Linux), under
//   the entry "zarn.auth.refresh", never in a file or local storage in the clear, and never in
//   a log or a rejection text.
// - Where no protected store answers (no Secret Service, as in CI): read answers null and write
//   rejects, so the interface keeps the token in memory for this run; a refused write is a
//   degradation the interface expects, not a fault. delete rejects with the reason: nobody can say
//   that nothing is kept in a store that did not answer.
// - The store is called from a worker: the Secret Service may show a prompt to unlock the keyring,
//   and the window must keep painting meanwhile.
// - Copies of the program share the store, and the server rotates the token on every refresh:
//   a copy that sent the token another copy had just rotated, and read the store before that
//   copy's newer token reached it, took the session for over and signed out. lock and unlock let
//   the interface hold the entry from before a refresh until the rotated token is kept. The wait
//   is bounded (10 s): a copy held up by a keyring prompt delays the other, never stops it. A
//   platform without copies to keep apart answers true at once.
// - A token must be non-empty text of at most 16 KiB without a NUL character: the Secret Service
//   keeps C strings, and a NUL would silently cut the token short, so the next start would present
//   a token the server never issued.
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
