// Minisign signature checks (see minisign.hpp for the formats and decisions).
#include "minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config_check.hpp"
#include "feed.hpp"

namespace zarn {

namespace {

// Parses minisign key and signature files and checks an update package against them. verify_update
// decodes both files, matches their key ids, then verifies the package signature and after it the
// global signature, which covers the trusted comment. The comment it hands back is meant for
// check_signed_version, which compares the version named there with the offered one. That second
// step is a separate call, since verify_update knows nothing of the offer.
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// Blank lines at the end are dropped, but one in the middle stays and upsets the line counts the
// parsers test.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

std::string key_id_text(const std::array<unsigned char, 8>& id) {
  char hex[17];
  // Bytes are printed last to first, as the id is a little-endian number: 01 02 … 08 gives
  // "0807060504030201". Each call writes two digits and a terminator that the next call
  // overwrites; the last one fills hex[16].
  for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02X", id[7 - i]);
  return hex;
}

std::optional<MinisignKey> parse_minisign_key(std::string_view base64_key_file, std::string& why) {
  const auto file = base64_decode(base64_key_file);
  if (!file) {
    why = "открытый ключ обновлений не в Base64";
    return std::nullopt;
  }
  const auto lines = lines_of(*file);
  if (lines.size() != 2 || !starts_with(lines[0], kUntrusted)) {
    why = "открытый ключ обновлений не является файлом ключа minisign";
    return std::nullopt;
  }
  const auto raw = base64_decode(lines[1]);
  // 42 bytes are 2 of algorithm mark, 8 of key id and 32 of key. The exact size is what keeps the
  // copies below within their arrays.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') {
    why = "открытый ключ обновлений не является ключом Ed25519 minisign";
    return std::nullopt;
  }
  MinisignKey k;
  std::copy(raw->begin() + 2, raw->begin() + 10, k.key_id.begin());
  std::copy(raw->begin() + 10, raw->end(), k.key.begin());
  return k;
}

std::optional<MinisignSignature> parse_minisign_signature(std::string_view signature_file, std::string& why) {
  const auto lines = lines_of(signature_file);
  if (lines.size() != 4 || !starts_with(lines[0], kUntrusted) || !starts_with(lines[2], kTrusted)) {
    why = "подпись не является файлом подписи minisign";
    return std::nullopt;
  }
  const auto sig = base64_decode(lines[1]);
  // 74 bytes are 2 of algorithm mark, 8 of key id and 64 of signature.
  if (!sig || sig->size() != 74) {
    why = "строка подписи повреждена";
    return std::nullopt;
  }
  MinisignSignature s;
  if ((*sig)[0] == 'E' && (*sig)[1] == 'D') {
    s.prehashed = true;
  } else if ((*sig)[0] == 'E' && (*sig)[1] == 'd') {
    s.prehashed = false;
  } else {
    why = "подпись сделана неизвестным алгоритмом";
    return std::nullopt;
  }
  std::copy(sig->begin() + 2, sig->begin() + 10, s.key_id.begin());
  std::copy(sig->begin() + 10, sig->end(), s.signature.begin());
  s.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  const auto global = base64_decode(lines[3]);
  if (!global || global->size() != 64) {
    why = "общая подпись (над доверенным комментарием) повреждена";
    return std::nullopt;
  }
  std::copy(global->begin(), global->end(), s.global_signature.begin());
  return s;
}

std::optional<std::string> verify_update(std::string_view base64_key_file, std::string_view base64_signature_file,
                                         std::span<const unsigned char> message, std::string* trusted_comment) {
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return std::string("libsodium не запускается");
  std::string why;
  const auto key = parse_minisign_key(base64_key_file, why);
  if (!key) return why;
  const auto file = base64_decode(base64_signature_file);
  if (!file) return std::string("подпись обновления не в Base64");
  const auto sig = parse_minisign_signature(*file, why);
  if (!sig) return why;
  // The id is no proof, just a label in the file. Comparing it first lets a package signed with
  // another key be refused by naming both keys, not as a mismatched signature.
  if (sig->key_id != key->key_id) {
    return "обновление подписано ключом " + key_id_text(sig->key_id) + ", а программа доверяет ключу " +
           key_id_text(key->key_id);
  }
  int bad = 0;
  // In this mode the signature covers the 64-byte unkeyed BLAKE2b hash, so the hash, not the
  // package, goes to the verification.
  if (sig->prehashed) {
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof hash);
    crypto_generichash_update(&state, message.data(), message.size());
    crypto_generichash_final(&state, hash, sizeof hash);
    bad = crypto_sign_verify_detached(sig->signature.data(), hash, sizeof hash, key->key.data());
  } else {
    bad = crypto_sign_verify_detached(sig->signature.data(), message.data(), message.size(), key->key.data());
  }
  if (bad != 0) return std::string("подпись не сходится с пакетом обновления");
  // The signed bytes are the 64 of the package signature followed by the comment without its
  // "trusted comment: " prefix; another order or a kept prefix would not verify.
  std::vector<unsigned char> global(sig->signature.begin(), sig->signature.end());
  global.insert(global.end(), sig->trusted_comment.begin(), sig->trusted_comment.end());
  if (crypto_sign_verify_detached(sig->global_signature.data(), global.data(), global.size(), key->key.data()) != 0) {
    return std::string("доверенный комментарий подписи изменён после подписания");
  }
  // Reached after both signatures have verified; on a refusal the caller's string is left
  // untouched.
  if (trusted_comment != nullptr) *trusted_comment = sig->trusted_comment;
  return std::nullopt;
}

std::optional<std::string> check_signed_version(std::string_view trusted_comment, std::string_view offered) {
  std::vector<std::string_view> versions;
  std::size_t at = 0;
  while (at < trusted_comment.size()) {
    const std::size_t start = trusted_comment.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it, so the search gives npos, which min() brings down to
    // the text's length.
    const std::size_t end = std::min(trusted_comment.find_first_of(" \t", start), trusted_comment.size());
    const std::string_view word = trusted_comment.substr(start, end - start);
    // Comparing a word with itself tests its form: a version yields an optional holding 0, which
    // counts as true here, while "zarn" yields an empty one.
    if (compare_versions(word, word)) versions.push_back(word);
    at = end;
  }
  const std::string offer = "сервер обновлений предлагает " + std::string(offered);
  if (versions.empty()) {
    return "подпись пакета не называет его версию (доверенный комментарий «" + std::string(trusted_comment) +
           "»), а " + offer;
  }
  for (std::string_view v : versions) {
    // Equality is of text, not precedence: "1.0.26+a" does not pass for "1.0.26". One differing
    // version among several is enough to refuse.
    if (v != offered) return "пакет подписан как версия " + std::string(v) + ", а " + offer;
  }
  return std::nullopt;
}

}  // namespace zarn
