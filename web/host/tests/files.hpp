// Reading a whole file in the host's tests, shared by the unit tests and the tests that run the
// real executable; one definition, so the unit files can be compiled together in one unit.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zarn::test {

// The whole file as bytes ("" when it cannot be read).
inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zarn::test
