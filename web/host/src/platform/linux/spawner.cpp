// Starting programs on Linux (see spawner.hpp for the decisions).
#include "spawner.hpp"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include "atomic_file.hpp"

// Remembers this program's path and arguments at construction and starts a program in a session of
// its own on request, answering nothing on success and the system's error text on failure.
extern char** environ;

namespace zarn::platform_linux {

PosixSpawner::PosixSpawner(int argc, char** argv) {
  char buf[PATH_MAX];
  // readlink adds no terminator, so the returned length bounds the string; on failure executable_
  // stays empty.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) executable_.assign(buf, static_cast<std::size_t>(n));
  for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
}

std::optional<std::string> PosixSpawner::spawn_detached(const std::string& program,
                                                        const std::vector<std::string>& args) {
  std::vector<std::string> owned;
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers go into owned, which must not grow or change from here until posix_spawn
  // returns.
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (error != 0) {
    return system_error_text(error);
  }
  return std::nullopt;
}

}  // namespace zarn::platform_linux
