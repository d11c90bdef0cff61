// The protected store of the Linux layer: the Secret Service (GNOME Keyring, KWallet and others)
// through libsecret.
//
// Decisions:
// - One item per entry, in the default collection (the person's login keyring), found by the
//   schema named after the program's identifier and the attribute "entry" ("zarn.auth.refresh").
//   The label the person sees in the keyring manager is "Зарн: ключ входа (<entry>)".
// - Each call runs libsecret's asynchronous form on a private main context of the calling worker
//   thread, so the host's own event loop is never entered from a worker, with a time limit on
//   that context: the call is cancelled after two minutes (room for a person to type the
//   keyring's password in its prompt, but no endless wait when a prompt can never be answered).
// - stop() (the window has closed) refuses every later call and cancels a read in flight at
//   once; a write or removal in flight gets up to 150 ms to land (an unlocked keyring takes a few
//   milliseconds; a rotated token lost at the close would sign the next start out), then it is
//   cancelled too: closing never waits on a keyring that is locked. A watch that looked at a flag
//   every 200 ms held every close up to that long.
// - Copies of the program are kept apart on the entry by an advisory lock (flock) on a file in
//   the profile folder, "token.lock": the system drops it when the holding process ends, however
//   it ends, so a copy that crashed never blocks the next. The wait for it looks at the lock
//   every 25 ms and ends at once on stop(). A file that cannot be opened or locked leaves each
//   copy to go on alone, as before there was a lock.
// - "No Secret Service" (no session bus, or no service on it) is reported as unavailable, so a
//   read answers null instead of failing; every other error carries libsecret's text. The secret
//   itself is never part of a message.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <map>
#include <string>

#include "platform.hpp"

namespace zarn::platform_linux {

class LibsecretStore final : public SecretStore {
 public:
  LibsecretStore(std::string schema_name, std::string lock_path, int timeout_s = 120);
  ~LibsecretStore() override;
  Result read(std::string_view key) override;
  Result write(std::string_view key, std::string_view value) override;
  Result remove(std::string_view key) override;
  bool hold(std::chrono::milliseconds wait) override;
  void release() override;
  void stop();

 private:
  enum class Op { read, write, remove };
  Result perform(Op op, std::string_view key, std::string_view value);

  std::string schema_name_;
  std::string lock_path_;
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
