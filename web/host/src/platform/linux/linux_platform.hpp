// The Linux platform layer: GTK 3 and WebKitGTK 4.1 in place of the Windows web view and window.
//
// Decisions (each from a case seen on WebKitGTK 2.50 or required of the host):
// - The packaged interface is served at zarn://localhost/, a scheme registered as secure and
//   CORS-enabled. WebKitGTK refuses to register "http" as a custom scheme, and a loopback HTTP
//   listener could be taken first by any local process that then serves its own page into a window
//   that holds the bridge. Secure: the interface needs a secure context (crypto.randomUUID,
//   navigator.clipboard). CORS-enabled: WebKitGTK 2.46+ bypasses a custom scheme's handler for
//   top-level loads otherwise. Pages of this origin reach plain-http servers (fetch and ws://,
//   carrying Origin: zarn://localhost) without mixed-content blocking.
// - The web view's profile lives in fixed folders (XDG data and cache, under the program's
//   identifier), so local storage (server address, theme, query cache) survives restarts.
// - The bridge script goes into the top frame of zarn://localhost only, at document start.
// - Navigation never leaves the origin: a link or a new window to http, https or mailto opens in
//   the system browser when the person clicked it; anything else from another origin is dropped.
// - Developer tools are off unless the build enables them (never in a release build).
// - The window title follows the page title (the interface sets one per section), falling back to
//   the configured title while the page has none.
// - gtk_init_check, not gtk_init: without a display the run does not start and the start-up
//   routine ends with its message and status 101 (gtk_init would exit on its own with status 1).
// - The window provides the plugins' services: the GTK save dialog, the Secret Service, libcurl
//   and the process spawner, and the host's workers. When the window closes, it is hidden at once
//   and its page's process ended 100 ms later (left to itself it took up to seconds to tear its
//   page down after the window had gone; the moment lets what the page wrote just before leave
//   it), and the workers stop first (a download or keyring call in flight is woken
//   and ends, nothing runs while the window is torn down); answers
//   that arrive after the event loop has ended are dropped rather than delivered to a page that
//   no longer exists, and dropped on this thread (main_queue.hpp): the answer of a call holds the
//   web view's reply object, which must never be released from a worker.
// - Every callback GLib or WebKitGTK calls runs its body at the C boundary (boundary.hpp): a call
//   from the page that fails becomes its rejection, a zarn:// request that fails is finished
//   with an error, a navigation that could not be judged is not taken, anything else is logged.
// - The window's destroy handler ends the loop only while it runs: after a restart into a new
//   version the loop has already ended, and a second end printed a GTK assertion as the old
//   program went.
#pragma once

#include <glib.h>

#include <memory>
#include <string_view>

#include "main_queue.hpp"
#include "platform.hpp"
#include "save.hpp"
#include "spawner.hpp"

namespace zarn::platform_linux {

class LinuxPlatform final : public Platform {
 public:
  LinuxPlatform(int argc, char** argv)
      : argc_(argc),
        argv_(argv),
        spawner_(argc, argv),
        scope_(std::make_shared<SaveScope>()),
        main_queue_([this] { g_idle_add_full(G_PRIORITY_DEFAULT, &LinuxPlatform::on_main_queue, this, nullptr); }) {}
  std::string_view name() const override { return "linux"; }
  std::unique_ptr<Plugin> make_plugin(std::string_view name) override;
  RunOutcome run(AppContext context, Dispatcher& dispatcher) override;

 private:
  int argc_;
  char** argv_;
  PosixSpawner spawner_;
  std::shared_ptr<SaveScope> scope_;  // shared by the dialog and file-system plugins
  // What other threads hand to the main thread; it outlives the loop, so a wake that is still
  // pending when the loop ends points at a live queue.
  MainQueue main_queue_;
  static gboolean on_main_queue(gpointer self);
};

}  // namespace zarn::platform_linux
