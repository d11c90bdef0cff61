// The Secret Service through libsecret (see secret_store.hpp for the decisions).
// The callbacks libsecret and GLib call here (the time limit, the three completions) only store what
// they were given: nothing in them can throw, and they are declared noexcept so that nothing ever
// could unwind into libsecret.
#include "secret_store.hpp"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "atomic_file.hpp"


namespace zarn::platform_linux {

namespace {

struct Call {
  bool done = false;
  bool timed_out = false;
  GError* error = nullptr;
  gchar* value = nullptr;  // read
  gboolean ok = FALSE;     // write, remove
};

// The call's time limit: once, at its deadline.
struct Watch {
  GCancellable* cancellable;
  Call* call;
};

gboolean on_deadline(gpointer data) noexcept {
  auto* w = static_cast<Watch*>(data);
  w->call->timed_out = true;
  g_cancellable_cancel(w->cancellable);
  return G_SOURCE_REMOVE;
}

void on_read(GObject*, GAsyncResult* result, gpointer data) noexcept {
  auto* c = static_cast<Call*>(data);
  c->value = secret_password_lookup_finish(result, &c->error);
  c->done = true;
}

void on_write(GObject*, GAsyncResult* result, gpointer data) noexcept {
  auto* c = static_cast<Call*>(data);
  c->ok = secret_password_store_finish(result, &c->error);
  c->done = true;
}

void on_remove(GObject*, GAsyncResult* result, gpointer data) noexcept {
  auto* c = static_cast<Call*>(data);
  c->ok = secret_password_clear_finish(result, &c->error);
  c->done = true;
}

bool service_missing(const GError* e) {
  if (e == nullptr) return false;
  if (e->domain == G_DBUS_ERROR) {
    return e->code == G_DBUS_ERROR_SERVICE_UNKNOWN || e->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER ||
           e->code == G_DBUS_ERROR_SPAWN_CHILD_EXITED || e->code == G_DBUS_ERROR_SPAWN_EXEC_FAILED ||
           e->code == G_DBUS_ERROR_SPAWN_FAILED || e->code == G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND ||
           e->code == G_DBUS_ERROR_SPAWN_SERVICE_INVALID || e->code == G_DBUS_ERROR_NOT_SUPPORTED ||
           e->code == G_DBUS_ERROR_FILE_NOT_FOUND || e->code == G_DBUS_ERROR_ADDRESS_IN_USE ||
           e->code == G_DBUS_ERROR_BAD_ADDRESS || e->code == G_DBUS_ERROR_NO_SERVER ||
           e->code == G_DBUS_ERROR_DISCONNECTED;
  }
  // No session bus at all (no address, no way to start one).
  return e->domain == G_IO_ERROR && (e->code == G_IO_ERROR_NOT_FOUND || e->code == G_IO_ERROR_NOT_SUPPORTED ||
                                     e->code == G_IO_ERROR_CONNECTION_REFUSED || e->code == G_IO_ERROR_FAILED);
}

}  // namespace

LibsecretStore::LibsecretStore(std::string identifier, std::string profile, int timeout_s)
    : scoped_schema_(identifier + ".profile"),
      shared_schema_(std::move(identifier)),
      profile_(std::move(profile)),
      lock_path_(profile_ + "/token.lock"),
      mark_path_(profile_ + "/token.mark"),
      timeout_s_(timeout_s) {}

LibsecretStore::~LibsecretStore() {
  if (lock_fd_ >= 0) ::close(lock_fd_);  // drops the lock too
}

void LibsecretStore::stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  woken_.notify_all();
  for (const auto& [c, op] : in_flight_) {
    if (op == Op::read) g_cancellable_cancel(c);
  }
  // A write or removal that is under way gets a moment to land: a rotated token lost at the
  // close would sign the next start out.
  settled_.wait_for(lock, kLandingGrace, [this] { return in_flight_.empty(); });
  for (const auto& [c, op] : in_flight_) g_cancellable_cancel(c);
}

bool LibsecretStore::hold(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  if (held_) return true;
  if (lock_fd_ < 0) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(lock_path_).parent_path(), ignored);
    lock_fd_ = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) return true;
  }
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (stopped_) return false;
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    woken_.wait_for(lock, std::chrono::milliseconds(25));
  }
}

void LibsecretStore::release() {
  std::lock_guard lock(mutex_);
  if (!held_) return;
  ::flock(lock_fd_, LOCK_UN);
  held_ = false;
}

SecretStore::Result LibsecretStore::perform(Op op, const std::string& schema_name,
                                            const std::vector<std::pair<std::string, std::string>>& attributes,
                                            std::string_view value) {
  const SecretSchema schema = {schema_name.c_str(),
                               SECRET_SCHEMA_NONE,
                               {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                {"profile", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                               0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  GHashTable* named = g_hash_table_new(g_str_hash, g_str_equal);  // borrows the strings of `attributes`
  for (const auto& [name, text] : attributes) {
    g_hash_table_insert(named, const_cast<char*>(name.c_str()), const_cast<char*>(text.c_str()));
  }
  const std::string entry = attributes.empty() ? std::string() : attributes.front().second;
  GCancellable* cancellable = g_cancellable_new();
  {
    std::lock_guard lock(mutex_);
    if (stopped_) {
      g_object_unref(cancellable);
      g_hash_table_unref(named);
      Result r;
      r.error = "программа закрывается";
      return r;
    }
    in_flight_.emplace(cancellable, op);
  }
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  Call call;
  Watch watch{cancellable, &call};
  GSource* timer = g_timeout_source_new_seconds(static_cast<guint>(timeout_s_));
  g_source_set_callback(timer, &on_deadline, &watch, nullptr);
  g_source_attach(timer, context);

  switch (op) {
    case Op::read:
      secret_password_lookupv(&schema, named, cancellable, &on_read, &call);
      break;
    case Op::write: {
      const std::string label = "Зарн: ключ входа (" + entry + ")";
      const std::string secret(value);
      secret_password_storev(&schema, named, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), cancellable,
                             &on_write, &call);
      break;
    }
    case Op::remove:
      secret_password_clearv(&schema, named, cancellable, &on_remove, &call);
      break;
  }
  while (!call.done) g_main_context_iteration(context, TRUE);

  g_source_destroy(timer);
  g_source_unref(timer);
  g_hash_table_unref(named);
  {
    std::lock_guard lock(mutex_);
    in_flight_.erase(cancellable);
    settled_.notify_all();
  }
  g_object_unref(cancellable);
  // Let libsecret's own sources on this context finish before it goes.
  while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);

  SecretStore::Result r;
  if (call.error == nullptr) {
    r.ok = true;
    if (op == Op::read && call.value != nullptr) {
      const std::string text = call.value;
      // Only UTF-8 text can be handed to the page; anything else is not our token.
      if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) r.value = text;
    }
  } else if (call.timed_out) {
    r.error = "хранилище паролей не ответило за " + std::to_string(timeout_s_) + " с";
  } else if (g_error_matches(call.error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    r.error = "программа закрывается";
  } else {
    r.unavailable = service_missing(call.error);
    r.error = call.error->message ? call.error->message : "неизвестная ошибка";
  }
  if (call.value != nullptr) secret_password_free(call.value);
  g_clear_error(&call.error);
  return r;
}

std::string LibsecretStore::mark() {
  std::ifstream in(mark_path_);
  std::string text;
  std::getline(in, text);
  return text.size() <= 64 ? text : std::string();
}

// A fresh mark in place of the old one: every copy on this profile sees that the entry changed.
std::string LibsecretStore::new_mark() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::string text;
  for (int i = 0; i < 16; ++i) {
    const unsigned byte = random() & 0xffu;
    text += kHex[byte >> 4];
    text += kHex[byte & 0xfu];
  }
  std::error_code ignored;
  std::filesystem::create_directories(profile_, ignored);
  if (write_file_atomically(mark_path_, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
                            0600)) {
    return mark();  // not replaced: the next copy to hold the entry reads it once more at worst
  }
  return text;
}

SecretStore::Result LibsecretStore::read(std::string_view entry, std::string_view server, bool adopt_unscoped) {
  const std::string before = mark();
  const std::vector<std::pair<std::string, std::string>> scoped = {
      {"entry", std::string(entry)}, {"profile", profile_}, {"server", std::string(server)}};
  Result r = perform(Op::read, scoped_schema_, scoped, {});
  r.mark = before;
  if (!r.ok || r.value || !adopt_unscoped) return r;
  const std::vector<std::pair<std::string, std::string>> shared = {{"entry", std::string(entry)}};
  Result earlier = perform(Op::read, shared_schema_, shared, {});
  if (!earlier.ok || !earlier.value) return r;
  // Taken over: kept for this profile and server, and the shared item goes, so no other profile
  // ever sends it.
  if (perform(Op::write, scoped_schema_, scoped, *earlier.value).ok) {
    perform(Op::remove, shared_schema_, shared, {});
    r.mark = new_mark();
  }
  r.value = std::move(earlier.value);
  return r;
}

SecretStore::Result LibsecretStore::write(std::string_view entry, std::string_view server, std::string_view value) {
  Result r = perform(Op::write, scoped_schema_,
                     {{"entry", std::string(entry)}, {"profile", profile_}, {"server", std::string(server)}}, value);
  if (r.ok) r.mark = new_mark();
  return r;
}

SecretStore::Result LibsecretStore::remove(std::string_view entry) {
  Result r = perform(Op::remove, scoped_schema_, {{"entry", std::string(entry)}, {"profile", profile_}}, {});
  if (r.ok) r.mark = new_mark();
  return r;
}

}  // namespace zarn::platform_linux
