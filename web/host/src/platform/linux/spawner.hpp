// Starting programs on Linux: the restart after an update.
//
// Decisions:
// - The executable's path is read from /proc/self/exe once, at start: once an update has replaced
//   the file, the link names the old, deleted file ("… (deleted)"), and the restart must start the
//   new file at the same path.
// - The new program is started with posix_spawn in a session of its own (POSIX_SPAWN_SETSID),
//   with the default signal mask and dispositions, the same arguments and environment, so it
//   outlives this program and is not tied to its terminal.
#pragma once

#include <string>
#include <vector>

#include "platform.hpp"

namespace zarn::platform_linux {

class PosixSpawner final : public Spawner {
 public:
  PosixSpawner(int argc, char** argv);
  std::string current_executable() override { return executable_; }
  std::vector<std::string> arguments() override { return arguments_; }
  std::optional<std::string> spawn_detached(const std::string& program, const std::vector<std::string>& args) override;

 private:
  std::string executable_;
  std::vector<std::string> arguments_;
};

}  // namespace zarn::platform_linux
