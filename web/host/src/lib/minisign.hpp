// Checking an update package's minisign signature with libsodium.
//
// A public-key file is two lines: "untrusted comment: …" and the Base64 of "Ed" + an 8-byte key
// id + the 32-byte Ed25519 key. A signature file is four: "untrusted comment: …", the Base64 of
// the algorithm ("ED": the signed message is the BLAKE2b-512 hash of the file, the default of
// minisign 0.10 and later; "Ed": the file itself, the legacy form) + the key id + the 64-byte
// signature, "trusted comment: …", and the Base64 of the global signature, which signs the first
// signature followed by the trusted comment's text.
//
// Decisions:
// - Everything is checked, in this order, and the first failure is the answer: the key file, the
//   signature file's shape, the key id (a package signed with another key is refused with both
//   ids named), the signature over the package, the global signature over the trusted comment (a
//   comment altered after signing would otherwise pass). Verification is all or nothing: no
//   partial answer is ever used.
// - The feed carries the signature file as Base64 (its `signature` field); verify_update takes
//   that text as it stands. Lines may end in CR LF (a file saved on Windows); trailing blank lines
//   are allowed; nothing else is.
// - Parsing never throws and never reads past its input, whatever the bytes (fuzzed).
// - The trusted comment names the build's version, and a package is taken only for exactly the
//   version the feed offers (check_signed_version). The signature alone says only that the key
//   signed these bytes once: whoever controls the feed could otherwise offer "1.0.26" with a
//   validly signed 1.0.24 and roll every desktop back to an old build with its old faults. The
//   release signs with `minisign -t "zarn <version>"`; the comment's words are read, and exactly
//   one of them may be a version, equal to the offered one as written. A comment without one (the
//   default "timestamp:… file:…") is refused as well.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarn {

struct MinisignKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};
};

struct MinisignSignature {
  bool prehashed = false;
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment;
  std::array<unsigned char, 64> global_signature{};
};

// Each parser returns nothing and sets `why` when the text is not of its form.
std::optional<MinisignKey> parse_minisign_key(std::string_view base64_key_file, std::string& why);
std::optional<MinisignSignature> parse_minisign_signature(std::string_view signature_file, std::string& why);

// The key id as minisign prints it: 16 upper-case hex digits.
std::string key_id_text(const std::array<unsigned char, 8>& id);

// Checks `message` against the signature (Base64 of the signature file, as the feed gives it) with
// the configured public key (Base64 of the key file). Returns the reason it does not verify, or
// nothing when it does.
// When it verifies and `trusted_comment` is given, the comment's text is stored there.
std::optional<std::string> verify_update(std::string_view base64_key_file, std::string_view base64_signature_file,
                                         std::span<const unsigned char> message,
                                         std::string* trusted_comment = nullptr);

// Whether a verified trusted comment names exactly `offered`: the reason when not, naming both.
std::optional<std::string> check_signed_version(std::string_view trusted_comment, std::string_view offered);

}  // namespace zarn
