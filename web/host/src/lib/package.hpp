// Turning a verified update package into the program to install: on Linux one portable
// executable, shipped as it is or in a zip archive.
//
// Decisions:
// - It runs only on signature-verified bytes and still trusts nothing in them.
// - A zip ("PK\3\4") is read from memory with libzip (consistency checks on) and must hold exactly
//   one regular, unencrypted file within the cap; the size is counted while reading, never taken
//   from the archive, stopping one byte past the declared size, so an entry inflating beyond it is
//   refused at once and one ending early as shorter. The entry's name is never a path: the program
//   always goes to the running executable's place.
// - The program must be a 64-bit x86-64 ELF executable, since the same key signs the Windows
//   setups, and one of them would leave a copy that cannot start or ever update again.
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
