// Checks of the values the host's configuration carries, shared by the build-time generator and
// the context builder.
//
// Decisions:
// - The update feed must be an https address: the feed decides what the program installs, and a
//   plain-http feed could be answered by anyone on the network path.
// - The public key is checked to be what the updater will need, a minisign public-key file (a
//   comment line, then the key line "Ed" + key id + 32-byte Ed25519 key) written as Base64, and
//   the key id named in the comment must be the one in the key line. A key pasted with one
//   character lost would otherwise build fine and only make every signature check fail, silently
//   stopping updates for every installed copy; now it fails the build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// Each returns the reason the value is unusable, or nothing when it is fine.
std::optional<std::string> check_feed_endpoint(std::string_view url);
std::optional<std::string> check_minisign_pubkey(std::string_view base64_file);
std::optional<std::string> check_version_text(std::string_view version);

// The key id of a valid minisign public key: 16 upper-case hex digits, zero-padded (minisign
// itself leaves leading zeros out of the comment line, and that form is accepted too).
std::optional<std::string> minisign_key_id(std::string_view base64_file);

// Strict standard Base64 (with padding); empty on any other input.
std::optional<std::string> base64_decode(std::string_view text);
std::string base64_encode(const unsigned char* data, std::size_t size);

}  // namespace zarn
