// libFuzzer target: the minisign signature and key parsers, the whole verification and the
// trusted comment's version check on arbitrary bytes. Nothing made up by the fuzzer may verify against the fixed key, and no input
// may crash or read past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config_check.hpp"
#include "minisign.hpp"

namespace {
// A throwaway public key (its secret key is not kept anywhere).
constexpr std::string_view kKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQUQwNEU0MUQzRTFFMkIwQQpSV1FLS3g0K0hlUUVyZG1VVzNJRlB2Snhqby9lTGVOZVY2dEF2OU9maU9ieWZWYVpVZStubnIrego=";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  (void)zarn::parse_minisign_signature(text, why);
  (void)zarn::parse_minisign_key(text, why);
  // The input as a trusted comment: only a comment that names exactly the offered version passes.
  if (!zarn::check_signed_version(text, "1.0.26") && text.find("1.0.26") == std::string_view::npos) __builtin_trap();
  // The input as the signature file (Base64 of it, as the feed carries it), over a fixed message.
  const std::string sig = zarn::base64_encode(data, size);
  const unsigned char message[] = {'z', 'a', 'r', 'n'};
  if (!zarn::verify_update(kKey, sig, message)) __builtin_trap();
  // The input split into a signature text and a message.
  const std::size_t half = size / 2;
  if (!zarn::verify_update(kKey, zarn::base64_encode(data, half),
                           std::span<const unsigned char>(data + half, size - half))) {
    __builtin_trap();
  }
  return 0;
}
