// Plugins: the registration point for the program's desktop capabilities (file system, dialog,
// notification, updater, process). A granted "plugin:NAME|COMMAND" goes to the plugin NAME; a
// command whose plugin is not built in, or that it does not know, is refused with a "not
// supported" text naming it, so the interface shows a reason instead of waiting.
//
// Decisions:
// - Registration order is fixed (kPluginOrder): start-up asks the platform for each name and
//   registers what it can build; a platform with none still starts and refuses every plugin call.
// - The program's own plugins (kOwnPlugins: "zarn:token", the refresh token's store) come after the
//   framework's five, under their registry name with the prefix.
// - A second plugin with the same name is a programming error and throws at start-up.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "call.hpp"
#include "host.hpp"
#include "responder.hpp"

namespace zarn {

inline constexpr std::array<std::string_view, 5> kPluginOrder = {"fs", "dialog", "notification",
                                                                 "updater", "process"};
inline constexpr std::array<std::string_view, 1> kOwnPlugins = {"zarn:token"};

struct PluginCall {
  Call& call;
  HostWindow& window;
  HostServices& host;
  Responder responder;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  // Handles `command` of this plugin. Returns false when the plugin has no such command; it must
  // then leave the responder untouched (the registry refuses the call as not supported).
  virtual bool handle(std::string_view command, PluginCall& call) = 0;
};

std::string not_supported_text(std::string_view full_command);

class PluginRegistry {
 public:
  void add(std::unique_ptr<Plugin> plugin);
  Plugin* find(std::string_view name) const;
  std::vector<std::string_view> names() const;

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace zarn
