// The plugins of the Linux host, built by name in the start-up routine's order (file system,
// dialog, notification, updater, process, then the program's own token store).
//
// Decisions:
// - The plugins themselves are the platform-free ones of the core (save.hpp, updater.hpp,
//   token_store.hpp); what is Linux about them is the services the window gives them (GTK save
//   dialog, libsecret, libcurl, posix_spawn).
// - The dialog and file-system plugins share one SaveScope: a path the dialog returned is the only
//   place the file-system plugin writes to.
// - The notification plugin is not built here (nothing in the interface sends a notification);
//   its granted commands are answered with the "не поддерживается" text naming the command, as
//   are the other granted commands no plugin here implements.
#include <memory>
#include <string_view>

#include "plugin.hpp"
#include "save.hpp"
#include "token_store.hpp"
#include "updater.hpp"

namespace zarn::platform_linux {

std::unique_ptr<Plugin> make_linux_plugin(std::string_view name, const std::shared_ptr<SaveScope>& scope) {
  if (name == "fs") return std::make_unique<FsPlugin>(scope);
  if (name == "dialog") return std::make_unique<DialogPlugin>(scope);
  if (name == "updater") return std::make_unique<UpdaterPlugin>();
  if (name == "process") return std::make_unique<ProcessPlugin>();
  if (name == "zarn:token") return std::make_unique<TokenPlugin>();
  return nullptr;
}

}  // namespace zarn::platform_linux
