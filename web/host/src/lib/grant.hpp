// The grant of plugin commands to the interface's window, and its check.
//
// One grant is generated into the executable from the granted-commands file: it names the windows
// it applies to, says that it covers only pages of the packaged content, and lists the plugin
// commands ("plugin:dialog|save") it allows, together with the commands of the program's own
// plugins ("zarn:token|read"). The two host commands are not part of it and are never checked.
//
// Decisions:
// - The check runs in a fixed order (window, origin, the bridge's per-run nonce, name) and each
//   refusal names the command and the reason, so a refused export says why in the person's
//   sentence instead of failing silently.
// - The origin is that of the page the window shows, never a value the page sends: the page could
//   claim any origin. A frame from another origin can reach the web view's message channel, but it
//   never sees the nonce, which only the bridge script in the top frame of the program's own
//   origin holds.
// - Nonces are compared in constant time.
// - The program's own plugins (the refresh token's protected store) are named "zarn:NAME|COMMAND"
//   rather than "plugin:…", so that they can never be mistaken for a plugin of the framework's set;
//   they pass exactly the same check. Their registry name keeps the prefix ("zarn:token").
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
