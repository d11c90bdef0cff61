// Turning a verified update package into the program to install.
//
// On Linux a release is one portable executable, shipped as it is or in a zip archive.
//
// Decisions:
// - This runs only on bytes whose signature has been verified; still nothing here trusts them.
// - A zip (it begins with "PK\3\4") is read from memory with libzip (consistency checks on) and
//   must hold exactly one entry, a regular file (not a folder, not a link), not encrypted, whose
//   unpacked size is within the cap. The size is counted while reading, never trusted from the
//   archive's own claim, and reading stops one byte past the declared size: an entry that inflates
//   to more than it declares is refused as longer than declared as soon as that byte arrives,
//   not inflated up to the cap first; one that ends early is refused as shorter. The entry's name
//   is never used as a path: the program always goes to the running executable's place.
// - The program must be a 64-bit x86-64 ELF executable. The same key signs the Windows setup
//   programs; a feed that pointed the Linux build at one of them would otherwise replace this
//   program with a file that cannot start, and the copy could never update itself again.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarn {

inline constexpr std::size_t kMaxPackageBytes = std::size_t{512} * 1024 * 1024;

struct UnpackedProgram {
  std::optional<std::vector<unsigned char>> program;
  std::string error;  // when program is empty
};

UnpackedProgram unpack_update(std::vector<unsigned char> package, std::size_t max_bytes = kMaxPackageBytes);

bool is_linux_x86_64_executable(std::span<const unsigned char> bytes);

}  // namespace zarn
