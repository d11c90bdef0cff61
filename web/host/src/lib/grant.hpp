// The grant of plugin commands to the interface's window, and its check. One grant is generated
// from the granted-commands file: the windows it applies to, packaged content only, and the plugin
// commands it allows ("plugin:dialog|save"), the program's own ones included ("zarn:token|read");
// the two host commands are not in it and never checked.
//
// Decisions:
// - The check runs in a fixed order (window, origin, the per-run nonce, name) and each refusal
//   names the command and reason, so a refused export says why in the person's sentence.
// - The origin is the calling frame's as the platform knows it, never a value the page sends (the
//   dispatcher refuses other frames before the grant); the nonce, held only by the bridge in the
//   top frame, stands behind it.
// - Nonces are compared in constant time.
// - The program's own plugins are "zarn:NAME|COMMAND", never mistaken for the framework's
//   "plugin:…", and pass the same check; the registry name keeps the prefix ("zarn:token").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct GrantSource {
  std::string_view name;
  std::span<const std::string_view> windows;
  bool packaged_pages_only = true;
  std::span<const std::string_view> commands;  // full names, "plugin:fs|write_file", "zarn:token|read"
};

// Who makes a call: the window's label, the origin of the page it shows, the nonce the call carries.
struct CallFrom {
  std::string_view window_label;
  std::string_view page_origin;
  std::string_view nonce;
};

class Grant {
 public:
  Grant() = default;
  // Throws std::invalid_argument when a command name is not of the form plugin:NAME|COMMAND or
  // zarn:NAME|COMMAND.
  explicit Grant(const GrantSource& source);

  const std::string& name() const { return name_; }
  const std::vector<std::string>& windows() const { return windows_; }
  const std::vector<std::string>& commands() const { return commands_; }
  bool packaged_pages_only() const { return packaged_only_; }
  bool allows(std::string_view command) const;

  // The refusal text, or nothing when the call may reach its plugin.
  std::optional<std::string> check(const CallFrom& from, std::string_view expected_nonce,
                                   std::string_view command) const;

 private:
  std::string name_;
  std::vector<std::string> windows_;
  bool packaged_only_ = true;
  std::vector<std::string> commands_;  // sorted
};

// Splits "plugin:NAME|COMMAND" or "zarn:NAME|COMMAND"; empty when the name is of neither form.
struct PluginCommandName {
  std::string_view plugin;   // "fs", "token"
  std::string_view command;  // "write_file", "read"
  bool own = false;          // a plugin of the program itself (zarn:)
  // The name its plugin is registered under: "fs", or "zarn:token" for the program's own.
  std::string registry_name() const { return own ? "zarn:" + std::string(plugin) : std::string(plugin); }
};
std::optional<PluginCommandName> split_plugin_command(std::string_view full);

}  // namespace zarn
