// The start ground and the kept copy of the theme choice (see start_ground.hpp for the decisions).
#include "start_ground.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "atomic_file.hpp"

namespace zarn {

namespace {

constexpr std::string_view kSystem = "система";
constexpr std::string_view kLight = "светлая";
constexpr std::string_view kDark = "тёмная";
constexpr std::size_t kMaxWordBytes = 64;

}  // namespace

SavedTheme saved_theme_from(std::string_view word) {
  if (word == kLight) return SavedTheme::light;
  if (word == kDark) return SavedTheme::dark;
  return SavedTheme::system;
}

std::string_view theme_word(SavedTheme theme) {
  switch (theme) {
    case SavedTheme::light: return kLight;
    case SavedTheme::dark: return kDark;
    case SavedTheme::system: break;
  }
  return kSystem;
}

bool starts_dark(SavedTheme theme, bool system_prefers_dark) {
  return theme == SavedTheme::dark || (theme == SavedTheme::system && system_prefers_dark);
}

Rgb start_ground(bool dark) { return dark ? kDarkGround : kLightGround; }

std::string css_hex(Rgb colour) {
  // Exactly "#", six digits and the final NUL; 8-bit channels cannot print wider than two digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

KeptTheme::KeptTheme(std::string profile_dir) : path_(std::move(profile_dir) + "/theme") {}

SavedTheme KeptTheme::read() const {
  std::ifstream in(path_, std::ios::binary);
  std::string word;
  if (in) {
    // The read is bounded, so an oversized file is never loaded whole. The match is exact:
    // "тёмная" followed by a newline reads as the system choice.
    word.resize(kMaxWordBytes + 1);
    in.read(word.data(), static_cast<std::streamsize>(word.size()));
    word.resize(static_cast<std::size_t>(in.gcount()));
  }
  return saved_theme_from(word);
}

std::optional<std::string> KeptTheme::keep(SavedTheme theme) {
  // A missing file reads as the system choice, so keeping that choice in a new profile writes
  // nothing.
  if (!known_) known_ = read();
  if (*known_ == theme) return std::nullopt;
  // A folder that cannot be created is left for the write below to report.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  const std::string_view word = theme_word(theme);
  if (auto why = write_file_atomically(
          path_, std::span(reinterpret_cast<const unsigned char*>(word.data()), word.size()), 0600)) {
    return why;
  }
  // Set only after a successful write, so after a failure the next call with the same choice tries
  // again.
  known_ = theme;
  return std::nullopt;
}

}  // namespace zarn
