// libFuzzer target: the update package reader (libzip from memory) on arbitrary bytes, with a
// small cap. Whatever it returns is within the cap and a Linux x86-64 program, or a refusal with
// a reason; no input crashes it or makes it allocate past the cap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "package.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCap = 1 << 20;
  const zarn::UnpackedProgram u = zarn::unpack_update(std::vector<unsigned char>(data, data + size), kCap);
  if (u.program) {
    if (u.program->size() > kCap || !zarn::is_linux_x86_64_executable(*u.program)) __builtin_trap();
  } else if (u.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
