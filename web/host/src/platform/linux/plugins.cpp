// The plugins of the Linux host, built by name in the start-up routine's order (file system,
// dialog, notification, updater, process).
//
// Decision: until a plugin is built for this platform its name yields nothing; the start-up
// routine then registers nothing for it, and the dispatcher answers its granted commands with the
// "не поддерживается" text naming the command, so the interface shows a reason instead of waiting.
// A plugin is added here by returning its object for its name.
#include <memory>
#include <string_view>

#include "plugin.hpp"

namespace zarn::platform_linux {

std::unique_ptr<Plugin> make_linux_plugin(std::string_view /*name*/) { return nullptr; }

}  // namespace zarn::platform_linux
