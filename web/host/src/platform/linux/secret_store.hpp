// The protected store of the Linux layer: the Secret Service (GNOME Keyring, KWallet and others)
// through libsecret.
//
// Decisions:
// - One item per entry in the default collection, found by the schema named after the program's
//   identifier and the attribute "entry" ("zarn.auth.refresh"); label "Зарн: ключ входа (<entry>)".
// - Each call runs libsecret's asynchronous form on the worker's private main context, never the
//   host's loop, cancelled after two minutes (room to type the keyring password, no endless wait).
// - stop() refuses later calls and cancels a read at once; a write or removal gets 150 ms to land
//   (a lost rotated token signs the next start out), so closing never waits on a locked keyring.
// - Copies are kept apart on the entry by flock on "token.lock" in the profile folder, dropped
//   however a holder ends; the wait polls every 25 ms, ends on stop(), and is skipped when the
//   lock cannot be had. No bus or service is "unavailable" (a read answers null); other errors
//   carry libsecret's text, never the secret.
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
