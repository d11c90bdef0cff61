// Feed address, minisign key and version checks (see config_check.hpp for the decisions).
#include "config_check.hpp"

#include <sodium.h>

#include <cctype>
#include <cstdio>

#include "content.hpp"

namespace zarn {

std::optional<std::string> base64_decode(std::string_view text) {
  // An upper bound, trimmed to `len` after decoding: 8 characters reserve 9 bytes and yield at
  // most 6.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  const char* end = nullptr;
  // Given an `end` pointer, libsodium reports where it stopped and does not fail on trailing
  // characters, so the comparison with the text's end is what refuses "QUJD!". No ignore set is
  // passed, so line breaks are refused too.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

std::string base64_encode(const unsigned char* data, std::size_t size) {
  std::string out(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::string> check_feed_endpoint(std::string_view url) {
  const auto parsed = parse_uri(url);
  if (!parsed) return "the update feed address is not an absolute address: " + std::string(url);
  if (parsed->scheme != "https") {
    return "the update feed must be fetched over https, not " + parsed->scheme + ": " + std::string(url);
  }
  if (parsed->host.empty()) return "the update feed address has no host: " + std::string(url);
  // Unlike the messages above, this one leaves the address out, so it does not repeat the
  // password.
  if (parsed->has_userinfo) return "the update feed address must not carry a user name or password";
  for (char c : url) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and wrongly
    // count as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      return "the update feed address contains a space or control character";
    }
  }
  return std::nullopt;
}

namespace {

struct MinisignKey {
  std::string comment;
  std::string key_id_hex;  // from the key line
};

// There are two layers of Base64: the whole file is encoded once, and its second line is itself
// Base64 of the binary key. When nothing is returned, `why` holds the reason.
std::optional<MinisignKey> read_minisign_key(std::string_view base64_file, std::string& why) {
  const auto file = base64_decode(base64_file);
  if (!file) {
    why = "the update public key is not Base64 text";
    return std::nullopt;
  }
  // The views below point into `file`; what outlives this function is copied into MinisignKey.
  std::string_view text = *file;
  const std::size_t nl = text.find('\n');
  if (nl == std::string_view::npos) {
    why = "the update public key is not a two-line minisign public-key file";
    return std::nullopt;
  }
  const std::string_view comment = text.substr(0, nl);
  std::string_view key_line = text.substr(nl + 1);
  while (!key_line.empty() && (key_line.back() == '\n' || key_line.back() == '\r')) key_line.remove_suffix(1);
  if (comment.substr(0, 19) != "untrusted comment: ") {
    why = "the update public key's first line is not a minisign comment line";
    return std::nullopt;
  }
  // Trailing line ends are already stripped, so a newline found here means there is a further
  // line.
  if (key_line.find('\n') != std::string_view::npos) {
    why = "the update public key has more than two lines";
    return std::nullopt;
  }
  const auto key = base64_decode(key_line);
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the Ed25519 key.
  if (!key || key->size() != 42) {
    why = "the update public key's key line does not decode to a 42-byte minisign key";
    return std::nullopt;
  }
  if ((*key)[0] != 'E' || (*key)[1] != 'd') {
    why = "the update public key is not an Ed25519 minisign key";
    return std::nullopt;
  }
  char hex[17];
  std::uint64_t id = 0;
  // The id is stored little-endian in bytes 2 to 9, so the loop starts from the last one: bytes 01
  // 02 03 04 05 06 07 08 print as 0807060504030201.
  for (int i = 7; i >= 0; --i) id = (id << 8) | static_cast<unsigned char>((*key)[2 + i]);
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(id));
  return MinisignKey{std::string(comment), hex};
}

}  // namespace

// The ids are compared only when the comment contains the marker; a key with any other comment
// text passes on its format alone.
std::optional<std::string> check_minisign_pubkey(std::string_view base64_file) {
  std::string why;
  const auto key = read_minisign_key(base64_file, why);
  if (!key) return why;
  const std::string_view marker = "minisign public key ";
  const std::size_t at = key->comment.find(marker);
  if (at != std::string::npos) {
    // Everything after the marker up to the line's end is taken as the id, so extra text there
    // causes a mismatch.
    std::string named = key->comment.substr(at + marker.size());
    for (char& c : named) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // minisign prints the id without leading zeros ("%" PRIX64): one key in sixteen names
    // 15 digits or fewer.
    const auto significant = [](const std::string& hex) {
      // "00AB" becomes "AB". An id of zeros alone becomes "0", since substr with npos would throw.
      const std::size_t first = hex.find_first_not_of('0');
      return first == std::string::npos ? std::string("0") : hex.substr(first);
    };
    if (significant(named) != significant(key->key_id_hex)) {
      return "the update public key's comment names key " + named + " but the key line holds key " +
             key->key_id_hex;
    }
  }
  return std::nullopt;
}

std::optional<std::string> minisign_key_id(std::string_view base64_file) {
  std::string why;
  const auto key = read_minisign_key(base64_file, why);
  // Reading the key does not compare the ids, so the full check runs as well, and a key whose
  // comment names another id yields nothing.
  if (!key || check_minisign_pubkey(base64_file)) return std::nullopt;
  return key->key_id_hex;
}

std::optional<std::string> check_version_text(std::string_view v) {
  // MAJOR.MINOR.PATCH, numbers without leading zeros, optional -pre-release and +build parts.
  std::size_t i = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t start = i;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
    // Each number needs one to nine digits, which keeps it within a signed 32-bit integer. "0" is
    // fine, but "1.02.3" fails on its second part.
    if (i == start || i - start > 9 || (v[start] == '0' && i - start > 1)) {
      return "the version is not MAJOR.MINOR.PATCH: \"" + std::string(v) + "\"";
    }
    if (part < 2) {
      if (i >= v.size() || v[i] != '.') return "the version is not MAJOR.MINOR.PATCH: \"" + std::string(v) + "\"";
      ++i;
    }
  }
  if (i < v.size() && v[i] != '-' && v[i] != '+') {
    return "the version is not MAJOR.MINOR.PATCH: \"" + std::string(v) + "\"";
  }
  // Starts on the "-" or "+" itself, so both must be in the allowed set; for a plain "1.2.3" the
  // loop does not run.
  for (std::size_t j = i; j < v.size(); ++j) {
    const unsigned char c = static_cast<unsigned char>(v[j]);
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '+')) {
      return "the version has a character that is not allowed: \"" + std::string(v) + "\"";
    }
  }
  return std::nullopt;
}

}  // namespace zarn
