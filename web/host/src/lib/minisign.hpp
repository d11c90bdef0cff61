// Checking an update package's minisign signature with libsodium. The files are minisign's own: a
// public key ("Ed", key id, Ed25519 key) and a signature ("ED" signs the file's BLAKE2b-512 hash,
// the default since 0.10; legacy "Ed" the file itself) with a trusted comment and a global
// signature over the signature and that comment.
//
// Decisions:
// - All is checked in order, the first failure answering: key file, signature shape, key id (both
//   named on a mismatch), the package signature, the global one (else an altered comment passes).
// - The feed's `signature` is the signature file in Base64, taken as it stands; CR LF and trailing
//   blank lines are allowed, nothing else. Parsing never throws or overreads (fuzzed).
// - A package is taken only for exactly the offered version (check_signed_version), since the
//   feed's controller could offer a signed 1.0.24 as "1.0.26" and roll every desktop back: the
//   release signs with `minisign -t "zarn <version>"` and exactly one word of the trusted comment
//   may be a version, equal as written; a comment without one is refused.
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
