// The ground the window shows before the page paints: the start frame's background of the theme
// the person chose, so a dark start is dark from the window's first frame and a light one light.
//
// Decisions:
// - Before this, a dark start showed the toolkit's light grey, then the web view's white, for a
//   quarter of a second before the page's dark ground. The page keeps its choice in its own
//   storage, which the host cannot read before the page runs; so the host keeps a copy of the
//   choice in the profile folder ("theme", the page's own word in UTF-8), written when the page
//   reports it, and reads it before the window is first shown.
// - The words are the page's ("система", "светлая", "тёмная"); anything else, a missing file or an
//   unreadable one reads as "система", as the start page reads a foreign stored value.
// - "система" follows the system's preference as the web view reads it, so the host's guess and
//   the page's first frame agree; the platform layer gathers that fact.
// - The two grounds are the start page's, the page background token of each theme: hsl(216 33.33%
//   97.06%) = #f5f7fa light, hsl(221.54 31.71% 8.04%) = #0e121b dark (a test compares them with
//   the start page).
// - The copy is written only when the word changes, atomically, so a start never reads half a
//   word; a failed write costs only the next start's first frame, so it is logged, not reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

enum class SavedTheme { system, light, dark };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kLightGround{0xf5, 0xf7, 0xfa};
inline constexpr Rgb kDarkGround{0x0e, 0x12, 0x1b};

// The page's word for a choice; anything else is "система".
SavedTheme saved_theme_from(std::string_view word);
std::string_view theme_word(SavedTheme theme);

// Whether the start is dark: the choice, or the system's preference under "система".
bool starts_dark(SavedTheme theme, bool system_prefers_dark);

Rgb start_ground(bool dark);

// "#0e121b".
std::string css_hex(Rgb colour);

// The kept copy of the choice in a profile folder: "<profile>/theme".
class KeptTheme {
 public:
  explicit KeptTheme(std::string profile_dir);

  // The kept choice; "система" when there is none or it cannot be read.
  SavedTheme read() const;
  // Keeps the choice when it differs from the one kept; the reason when the write failed.
  std::optional<std::string> keep(SavedTheme theme);

 private:
  std::string path_;
  std::optional<SavedTheme> known_;  // what the file holds, once read or written here
};

}  // namespace zarn
