// Grant of plugin commands and its check (see grant.hpp for the decisions).
#include "grant.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "content.hpp"

namespace zarn {

namespace {

// Holds the list of plugin commands a window may call and decides on each call. The constructor
// puts every configured name through split_plugin_command, so a malformed one stops construction,
// and leaves the list sorted for the binary search in allows. check then tests the caller before
// the command and returns the first refusal, or nothing when the call may pass.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool is_plain_name(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_name_char);
}

// Two empty nonces do not match, so a run whose expected nonce was never set refuses calls instead
// of accepting those without one. sodium_memcmp takes one length for both sides, hence the size
// test first.
bool same_nonce(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::optional<PluginCommandName> split_plugin_command(std::string_view full) {
  constexpr std::string_view framework = "plugin:";
  constexpr std::string_view own = "zarn:";
  std::string_view rest;
  bool is_own = false;
  if (full.substr(0, framework.size()) == framework) {
    rest = full.substr(framework.size());
  } else if (full.substr(0, own.size()) == own) {
    rest = full.substr(own.size());
    is_own = true;
  } else {
    return std::nullopt;
  }
  // Splits at the first bar; a second one lands in the command part and is_plain_name rejects it.
  // The result's views point into `full`, which must outlive them.
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  PluginCommandName out{rest.substr(0, bar), rest.substr(bar + 1), is_own};
  if (!is_plain_name(out.plugin) || !is_plain_name(out.command)) return std::nullopt;
  return out;
}

Grant::Grant(const GrantSource& source)
    : name_(source.name), packaged_only_(source.packaged_pages_only) {
  for (std::string_view w : source.windows) windows_.emplace_back(w);
  for (std::string_view c : source.commands) {
    if (!split_plugin_command(c)) {
      throw std::invalid_argument("granted command is not plugin:NAME|COMMAND or zarn:NAME|COMMAND: " + std::string(c));
    }
    commands_.emplace_back(c);
  }
  // allows() searches by halving, so an unsorted list would miss granted names.
  std::sort(commands_.begin(), commands_.end());
  commands_.erase(std::unique(commands_.begin(), commands_.end()), commands_.end());
}

bool Grant::allows(std::string_view command) const {
  return std::binary_search(commands_.begin(), commands_.end(), command,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

std::optional<std::string> Grant::check(const CallFrom& from, std::string_view expected_nonce,
                                        std::string_view command) const {
  const std::string quoted = "«" + std::string(command) + "»";
  // With no windows listed, as in a default-constructed Grant, every call is refused here.
  if (std::find(windows_.begin(), windows_.end(), from.window_label) == windows_.end()) {
    return "команда " + quoted + " не разрешена окну «" + std::string(from.window_label) + "»";
  }
  if (packaged_only_ && from.page_origin != kContentOrigin) {
    return "команда " + quoted + " разрешена только страницам программы, а не «" +
           std::string(from.page_origin) + "»";
  }
  if (!same_nonce(from.nonce, expected_nonce)) {
    return "команда " + quoted + " отклонена: вызов пришёл не через мост программы";
  }
  if (!allows(command)) return "команда " + quoted + " не разрешена интерфейсу";
  return std::nullopt;
}

}  // namespace zarn
