// The protected store of the Linux layer: the Secret Service (GNOME Keyring, KWallet and others)
// through libsecret.
//
// Decisions:
// - One item per entry, profile and server in the default collection, under the schema
//   "<identifier>.profile" with the attributes "entry" ("zarn.auth.refresh"), "profile" (the
//   profile folder) and "server"; label "Зарн: ключ входа (<entry>)". Items of the schema named
//   after the identifier alone, with "entry" only, were one for every profile (a fresh profile
//   sent another's token to sign-out and deleted it): such an item is only ever taken over, by a
//   profile that asks to adopt it, and then deleted.
// - Each call runs libsecret's asynchronous form on the worker's private main context, never the
//   host's loop, cancelled after two minutes (room to type the keyring password, no endless wait).
// - stop() refuses later calls and cancels a read at once; a write or removal gets 150 ms to land
//   (a lost rotated token signs the next start out), so closing never waits on a locked keyring.
// - Copies are kept apart on the entry by flock on "token.lock" in the profile folder, dropped
//   however a holder ends; the wait polls every 25 ms, ends on stop(), and is skipped when the
//   lock cannot be had. No bus or service is "unavailable" (a read answers null); other errors
//   carry libsecret's text, never the secret.
// - The mark is "token.mark" beside the lock: 32 random hex digits, replaced atomically after
//   every write and removal of any copy (the mark before a read is the read's: a change in
//   between only makes the next copy read once more).
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"

namespace zarn::platform_linux {

class LibsecretStore final : public SecretStore {
 public:
  // `profile` is the web view's profile folder of this copy.
  LibsecretStore(std::string identifier, std::string profile, int timeout_s = 120);
  ~LibsecretStore() override;
  Result read(std::string_view entry, std::string_view server, bool adopt_unscoped) override;
  Result write(std::string_view entry, std::string_view server, std::string_view value) override;
  Result remove(std::string_view entry) override;
  bool hold(std::chrono::milliseconds wait) override;
  void release() override;
  std::string mark() override;
  void stop();

 private:
  enum class Op { read, write, remove };
  // One call on the item that `attributes` name (name, value pairs) under `schema`.
  Result perform(Op op, const std::string& schema, const std::vector<std::pair<std::string, std::string>>& attributes,
                 std::string_view value);
  std::string new_mark();

  std::string scoped_schema_;  // "<identifier>.profile": entry, profile, server
  std::string shared_schema_;  // "<identifier>": entry only, kept before entries had a profile
  std::string profile_;
  std::string lock_path_;
  std::string mark_path_;
  int timeout_s_;
  std::mutex mutex_;
  static constexpr std::chrono::milliseconds kLandingGrace{150};
  std::condition_variable woken_;    // stop() ends a wait for the lock
  std::condition_variable settled_;  // a call in flight has ended
  int lock_fd_ = -1;
  bool held_ = false;
  bool stopped_ = false;
  std::map<GCancellable*, Op> in_flight_;  // GCancellable is thread-safe to cancel
};

}  // namespace zarn::platform_linux
