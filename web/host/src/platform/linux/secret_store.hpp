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
// - stop() (the window has closed) cancels every call in flight at once and refuses every later
//   one: closing never waits on a keyring that is slow or locked. A watch that looked at a flag
//   every 200 ms held the close up to that long.
// - "No Secret Service" (no session bus, or no service on it) is reported as unavailable, so a
//   read answers null instead of failing; every other error carries libsecret's text. The secret
//   itself is never part of a message.
#pragma once

#include <gio/gio.h>

#include <mutex>
#include <set>
#include <string>

#include "platform.hpp"

namespace zarn::platform_linux {

class LibsecretStore final : public SecretStore {
 public:
  explicit LibsecretStore(std::string schema_name, int timeout_s = 120);
  Result read(std::string_view key) override;
  Result write(std::string_view key, std::string_view value) override;
  Result remove(std::string_view key) override;
  void stop();

 private:
  enum class Op { read, write, remove };
  Result perform(Op op, std::string_view key, std::string_view value);

  std::string schema_name_;
  int timeout_s_;
  std::mutex mutex_;
  bool stopped_ = false;
  std::set<GCancellable*> in_flight_;  // GCancellable is thread-safe to cancel
};

}  // namespace zarn::platform_linux
