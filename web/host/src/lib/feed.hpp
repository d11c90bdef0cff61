// The release feed: reading the update server's answer and deciding whether it offers a newer
// version. One JSON document: {"version", "notes", "pub_date", "platforms": {"linux-x86_64":
// {"url": https, "signature": Base64 of a .minisig, "size"?}}}; url and signature at the top level
// instead of platforms serve every target.
// Decisions:
// - 204 means no update. Another non-2xx status, a non-object body, a non-semantic version, or a
//   newer version without a "linux-x86_64" build fails the check with a text saying which.
// - A version not newer than the running one (equal, lower, or its pre-release) is no update,
//   since a downgrade is never offered, even signed; semantic precedence (1.0.10 > 1.0.9,
//   1.0.25 < 1.0.26-beta.1 < 1.0.26, build metadata ignored).
// - The package address must be https: the signature checks it, but http would show what is
//   downloaded. `size` must be a positive whole number (limits derive from it, updater.hpp).
// - The document is capped by the caller's request (1 MiB); this reader takes any bytes and never
//   throws.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr std::string_view kUpdateTarget = "linux-x86_64";

// Semantic-version precedence: -1, 0 or 1; nothing when either text is not a semantic version.
std::optional<int> compare_versions(std::string_view a, std::string_view b);

struct FeedUpdate {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;  // Base64 of the minisign signature file
  std::optional<std::uint64_t> size;  // the package's size in bytes, when the feed declares it
  nlohmann::json raw;     // the whole document
};

struct FeedAnswer {
  enum class Kind { none, update, failure };
  Kind kind = Kind::failure;
  FeedUpdate update;  // for update
  std::string error;  // for failure
};

FeedAnswer read_feed(long status, std::span<const unsigned char> body, std::string_view running_version,
                     std::string_view target = kUpdateTarget);

}  // namespace zarn
