// Routing of one call from the page: host commands first, then plugin commands through the grant
// check to their plugin, then the refusal of an unknown name.
//
// Decisions:
// - Malformed envelopes are rejected with the decoder's text; nothing reaches a command.
// - Only names of the form plugin:NAME|COMMAND (and zarn:NAME|COMMAND, the program's own plugins)
//   are plugin commands; any other name the host does not know is rejected with
//   "неизвестная команда «…»" naming it.
// - A call is judged by the origin of the frame it came from, as the platform knows it, never the
//   window's address: a frame of another origin, a sandboxed (opaque) one among them, could call
//   the host commands and open the print dialog while the window showed the program's page. A
//   call from a frame that is not the program's own is refused before any command, host commands
//   included; the grant then checks plugin commands against that same origin.
// - The nonce is checked only for plugin commands (as part of the grant check): the two host
//   commands are not in the grant.
// - dispatch() never throws: it is called from the web view's message handler, a C callback. A
//   failure anywhere on the call's way (a plugin that throws, no memory) is logged and becomes the
//   call's rejection "команда «…» не выполнена: сбой в программе (…)"; the page is never left
//   waiting and the handler never unwinds into the web view.
#pragma once

#include <string>
#include <string_view>

#include "context.hpp"
#include "host.hpp"
#include "plugin.hpp"
#include "responder.hpp"

namespace zarn {

std::string unknown_command_text(std::string_view name);
std::string failed_command_text(std::string_view name, std::string_view what);

class Dispatcher {
 public:
  Dispatcher(std::string platform_name, PluginRegistry& plugins);

  // Set by the platform when the window runs: the context (for the grant), the host services
  // and the bridge nonce of this run.
  void attach(const AppContext& context, HostServices& host, std::string nonce);

  void set_handler_installed(bool on) { handler_installed_ = on; }
  bool handler_installed() const { return handler_installed_; }

  const std::string& nonce() const { return nonce_; }
  const std::string& platform_name() const { return platform_name_; }
  PluginRegistry& plugins() { return plugins_; }

  // Handles one posted envelope from the frame of `frame_origin` in `window`; the answer goes to
  // `responder`.
  void dispatch(std::string_view envelope, HostWindow& window, Responder responder,
                std::string_view frame_origin) noexcept;
  // The same from the window's top frame (the origin of the page it shows).
  void dispatch(std::string_view envelope, HostWindow& window, Responder responder) noexcept;

 private:
  void route(std::string_view envelope, HostWindow& window, std::string_view frame_origin, Responder& responder,
             std::string& name);

  std::string platform_name_;
  PluginRegistry& plugins_;
  const AppContext* context_ = nullptr;
  HostServices* host_ = nullptr;
  std::string nonce_;
  bool handler_installed_ = false;
};

}  // namespace zarn
