// Plugin registry (see plugin.hpp for the decisions).
#include "plugin.hpp"

#include <stdexcept>

namespace zarn {

std::string not_supported_text(std::string_view full_command) {
  return "команда «" + std::string(full_command) + "» не поддерживается этой версией программы";
}

// A refused plugin leaves the registry unchanged and is destroyed with the argument.
void PluginRegistry::add(std::unique_ptr<Plugin> plugin) {
  if (!plugin) throw std::invalid_argument("no plugin to register");
  if (find(plugin->name())) {
    throw std::invalid_argument("plugin registered twice: " + std::string(plugin->name()));
  }
  plugins_.push_back(std::move(plugin));
}

// The pointer is borrowed. It stays valid while the registry lives, even when add() grows the
// vector, because each plugin is its own heap object; nullptr means no such name.
Plugin* PluginRegistry::find(std::string_view name) const {
  for (const auto& p : plugins_) {
    if (p->name() == name) return p.get();
  }
  return nullptr;
}

std::vector<std::string_view> PluginRegistry::names() const {
  std::vector<std::string_view> out;
  for (const auto& p : plugins_) out.push_back(p->name());
  return out;
}

}  // namespace zarn
