// The web view's drawing policy from the machine's facts (decisions in drawing.hpp).
#include "drawing.hpp"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace zarn {

namespace {

// Decides how the web view draws from facts passed in, and offers the folder probe that supplies
// one of them. decide_drawing touches neither the environment nor the disk, so its result depends
// only on its argument. A recognised override ends the decision at once; otherwise a request for
// software OpenGL is weighed before the render node. The reason is filled on every path, the
// warning only for an override that was not understood.
std::string lowered(std::string_view text) {
  std::string out(text);
  // Takes unsigned char because tolower is undefined for negative values, which bytes of non-ASCII
  // text would be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string trimmed(std::string_view text) {
  // Text made only of spaces and tabs has no first character to keep and gives an empty string.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Works by exclusion: "False" is lowered and found in the list, so it is no, while "1" or an
// unknown word is yes.
bool mesa_says_yes(std::string_view value) {
  static constexpr std::array<std::string_view, 5> kNo{"0", "n", "no", "f", "false"};
  const std::string v = lowered(value);
  return std::find(kNo.begin(), kNo.end(), v) == kNo.end();
}

DrawingDecision decide_drawing(const DrawingFacts& facts) {
  DrawingDecision out;
  if (facts.override_text) {
    const std::string word = lowered(trimmed(*facts.override_text));
    if (word == "never") return {DrawingPolicy::never, "ZARN_HARDWARE_ACCELERATION=never", {}};
    if (word == "always") return {DrawingPolicy::always, "ZARN_HARDWARE_ACCELERATION=always", {}};
    // A misspelt word only sets the warning, and the checks below still decide. "auto" or a blank
    // value reaches them without one.
    if (word != "auto" && !word.empty()) {
      out.warning = "ZARN_HARDWARE_ACCELERATION=" + *facts.override_text +
                    " не понято (never, always или auto); решает проверка машины";
    }
  }
  // A value such as "0" does not force hardware drawing; it just leaves the choice to the render
  // node check.
  if (facts.force_software && mesa_says_yes(*facts.force_software)) {
    out.policy = DrawingPolicy::never;
    out.reason = "LIBGL_ALWAYS_SOFTWARE: OpenGL рисует программно";
  } else if (!facts.render_node) {
    out.policy = DrawingPolicy::never;
    out.reason = "нет доступного узла /dev/dri/renderD*: OpenGL рисует программно";
  } else {
    out.policy = DrawingPolicy::engine_default;
    out.reason = "есть узел /dev/dri/renderD*";
  }
  return out;
}

bool has_usable_render_node(const std::string& dri_folder) {
  DIR* dir = ::opendir(dri_folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // substr shortens its count for short names, so "." and ".." compare unequal instead of
    // throwing. "card0" is skipped as well.
    if (name.substr(0, 7) != "renderD") continue;
    const std::string path = dri_folder + "/" + std::string(name);
    // One node open to both reading and writing is enough; a node with only one of the two is
    // passed over. Leaving by break rather than return lets the folder be closed below.
    if (::access(path.c_str(), R_OK | W_OK) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace zarn
