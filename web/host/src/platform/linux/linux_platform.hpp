// The Linux platform layer: a GTK 3 window with a WebKitGTK 4.1 view, and the plugins' services.
// Decisions (each from a case seen on WebKitGTK 2.50 or required of the host):
// - Content is served at zarn://localhost/ (no loopback listener a local process could take),
//   secure (randomUUID, clipboard) and CORS-enabled (else 2.46+ skips the handler on top-level
//   loads); plain-http servers are reached (Origin: zarn://localhost) without mixed-content blocks.
// - The profile lives in fixed XDG folders, so local storage survives; the bridge goes into the
//   top frame of zarn://localhost only, at document start. Its channel is in a script world of its
//   own that only a relay in that top frame runs in, posting each call with its frame's origin:
//   the script message handler was offered to every frame, and a sandboxed frame called the host
//   commands through it. Developer tools only by build option.
// - Navigation never leaves the origin: a clicked http, https or mailto link opens in the system
//   browser, anything else is dropped. The title follows the page's, else the configured one.
//   gtk_init_check, so no display ends with the start-up message and 101 (gtk_init exits 1).
// - The window and the view are painted in the start ground of the theme the page keeps before
//   the window is first shown (start_ground.hpp): a dark start showed the toolkit's grey, then the
//   view's white, for a quarter of a second. The relay reports the page's stored choice and shown
//   theme to the host (once the start page's theme step has run, at each change of the root's
//   theme marks, as the window hides) through a second handler in its world; "система" follows
//   the system's preference as the view reads it (dark-variant setting, "-dark" theme, GTK_THEME).
// - On close the window hides, the workers stop, the page's process ends 100 ms later (its last
//   writes leave, no seconds of teardown); late answers drop on this thread (main_queue.hpp).
// - Every GLib/WebKitGTK callback runs at the C boundary (boundary.hpp); the destroy handler ends
//   the loop only while it runs, since after a restart a second end printed a GTK assertion.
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
