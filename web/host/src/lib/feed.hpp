// The release feed: reading the update server's answer and deciding whether it offers this
// program a newer version.
//
// The feed is one JSON document: {"version": "1.0.26", "notes": "…", "pub_date": "2025-…",
// "platforms": {"linux-x86_64": {"url": "https://…", "signature": "<Base64 of a .minisig file>",
// "size": <bytes, optional>}}}; a document that gives url and signature at its top level instead of
// platforms serves every target.
//
// Decisions:
// - 204 No Content means no update. Any other status that is not 2xx, a body that is not a JSON
//   object, a version that is not a semantic version, or a newer version without a build for this
//   target ("linux-x86_64") fails the check with a text that says which.
// - A version that is not newer than the running one (equal, lower, or a pre-release of the
//   running version) is no update, whatever else the document holds: a downgrade is never
//   offered, even by a signed feed. Precedence is that of semantic versioning: numbers compare as
//   numbers (1.0.10 > 1.0.9), a pre-release is below its release (1.0.26-beta.1 < 1.0.26 but
//   > 1.0.25), build metadata is ignored.
// - The package address must be https (the package is checked by its signature, but a plain
//   http address would still show what the program downloads to anyone on the way).
// - A build may declare its package's size in bytes (`size`, a positive whole number); the
//   download's overall time limit and size cap are derived from it (updater.hpp). A size that is
//   not such a number fails the check: the feed is the update server's own document.
// - The document's size is capped by the caller's HTTP request (1 MiB); this reader takes any
//   bytes and never throws.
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
