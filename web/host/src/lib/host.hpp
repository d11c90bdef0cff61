// What the core asks of a window and of the host around it, so that the host commands and the
// plugins are written once for every platform.
//
// Decisions:
// - The calling window comes from the platform layer, never from the page: the page names no
//   window, and the printing command prints the window the call came from.
// - A plugin that works on a worker thread hands its follow-up back with post_to_main(); the
//   window and the web view belong to the thread of the event loop.
// - Network, secret-store and file work runs on the host's workers (run_on_worker), never on the
//   thread of the event loop: a slow update server or a keyring prompt must not freeze the window.
//   stopping() turns true when the window has closed; long work (a download) checks it and ends,
//   so that closing the window ends the program at once.
// - quit() ends the event loop as closing the window does (exit status 0); the restart after an
//   update uses it once the new program has started.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

struct AppContext;
class SaveDialog;
class SecretStore;
class HttpClient;
class Spawner;

class HostWindow {
 public:
  virtual ~HostWindow() = default;
  virtual std::string_view label() const = 0;
  // The origin of the page the window shows now ("zarn://localhost" for the packaged interface).
  virtual std::string page_origin() const = 0;
  // Hands a print request for the page to the web view; returns the error when it cannot.
  virtual std::optional<std::string> request_print() = 0;
  // Delivers a message to a channel the page created (main thread only).
  virtual void send_to_channel(std::uint32_t channel, const nlohmann::json& message) = 0;
};

class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual const AppContext& context() const = 0;
  virtual void post_to_main(std::function<void()> task) = 0;
  virtual void run_on_worker(std::function<void()> task) = 0;
  virtual const std::atomic<bool>& stopping() const = 0;
  virtual void quit() = 0;
  // Platform services for the plugins; nullptr where this platform has none yet.
  virtual SaveDialog* save_dialog() = 0;
  virtual SecretStore* secret_store() = 0;
  virtual HttpClient* http() = 0;
  virtual Spawner* spawner() = 0;
};

}  // namespace zarn
