// Build-time checks of the update feed address, the update public key and the version: a broken
// key must fail the build rather than silently stop every update.
#include <gtest/gtest.h>

#include "config_check.hpp"

namespace zarn {
namespace {

// The project's update key (as in host.json): "untrusted comment: minisign public key
// AD04E41D3E1E2B0A" and its key line.
constexpr std::string_view kKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQUQwNEU0MUQzRTFFMkIwQQpSV1FLS3g0K0hlUUVyZG1V"
    "VzNJRlB2Snhqby9lTGVOZVY2dEF2OU9maU9ieWZWYVpVZStubnIrego=";

std::string encode(const std::string& text) {
  return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Base64 is applied twice: the raw key becomes the second text line, then both lines are encoded
// together. Cases can therefore damage either layer on its own.
std::string key_file(const std::string& comment, const std::string& raw_key) {
  return encode(comment + "\n" + encode(raw_key) + "\n");
}

std::string raw_key_line() {
  const std::string file = *base64_decode(kKey);
  // The 42 raw key bytes take exactly 56 Base64 characters (42 / 3 * 4) with no padding. Stopping
  // there leaves out the final newline, which the strict decoder would refuse.
  const std::string line = file.substr(file.find('\n') + 1, 56);
  return *base64_decode(line);
}

TEST(UpdateKey, TheProjectKeyIsAValidEd25519MinisignKey) {
  EXPECT_EQ(kKey.size(), 152u);
  EXPECT_EQ(check_minisign_pubkey(kKey), std::nullopt);
  EXPECT_EQ(minisign_key_id(kKey), "AD04E41D3E1E2B0A");
  // minisign names an id with a leading zero digit in 15 digits (made by minisign 0.11).
  const std::string short_id =
      "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgREMyNDI1M0Q5QUJFMDcxClJXUng0S3ZaVTBMQ0RkR0Q1OTFPSnJ4cmh3"
      "UjZJZUdFc2IwNDB3QTJkdmhadnFQb2d3TXIvOVRJCg==";
  EXPECT_EQ(check_minisign_pubkey(short_id), std::nullopt);
  // The id comes back with its leading zero restored to 16 digits, and the 15-digit form in the
  // comment still counts as a match.
  EXPECT_EQ(minisign_key_id(short_id), "0DC24253D9ABE071");
}

TEST(UpdateKey, BrokenKeysAreRefusedWithTheirReason) {
  const std::string raw = raw_key_line();
  std::string other_id = raw;
  // Bytes 2 to 9 hold the key id, lowest byte first. Flipping a bit of byte 2 turns 0A into 0B,
  // the last two digits of the printed id.
  other_id[2] ^= 0x01;
  std::string not_ed = raw;
  // The key starts with the two letters "Ed"; "ED" differs in case alone and must still be
  // refused.
  not_ed[1] = 'D';
  const std::string comment = "untrusted comment: minisign public key AD04E41D3E1E2B0A";
  // Each key breaks one layer, from the outer Base64 inward to the id, and is paired with a
  // fragment of the expected reason. Rewording a message in the checker means updating its
  // fragment here.
  const std::pair<std::string, const char*> cases[] = {
      {std::string(kKey.substr(1)), "not Base64"},                              // one character lost
      {std::string(kKey.substr(0, 40)) + "*" + std::string(kKey.substr(41)), "not Base64"},
      {"", "two-line"},
      {encode(comment), "two-line"},
      {key_file("comment: " + comment.substr(19), raw), "comment line"},
      {key_file(comment, raw.substr(0, 34)), "42-byte"},
      {key_file(comment, not_ed), "not an Ed25519"},
      {key_file(comment, other_id), "names key AD04E41D3E1E2B0A but the key line holds key AD04E41D3E1E2B0B"},
      {encode(comment + "\n" + encode(raw) + "\nextra line\n"), "more than two lines"},
  };
  for (const auto& [key, reason] : cases) {
    const auto why = check_minisign_pubkey(key);
    ASSERT_TRUE(why.has_value()) << key;
    EXPECT_NE(why->find(reason), std::string::npos) << *why;
    // A refused key yields no id either, so a caller can't show an id taken from a key that failed
    // the check.
    EXPECT_EQ(minisign_key_id(key), std::nullopt);
  }
  // A comment without a key id (a key file written by hand) is accepted on its key line alone.
  EXPECT_EQ(check_minisign_pubkey(key_file("untrusted comment: our update key", raw)), std::nullopt);
}

TEST(FeedAddress, OnlyHttpsWithAHost) {
  EXPECT_EQ(check_feed_endpoint("https://updates.zintra.ru/app/latest.json"), std::nullopt);
  EXPECT_EQ(check_feed_endpoint("https://updates.zintra.ru:8443/app/latest.json"), std::nullopt);
  const std::pair<const char*, const char*> bad[] = {
      {"http://updates.zintra.ru/app/latest.json", "over https, not http"},
      {"HTTP://updates.zintra.ru/app/latest.json", "over https, not http"},
      {"ftp://updates.zintra.ru/app/latest.json", "over https, not ftp"},
      {"https:///app/latest.json", "no host"},
      {"updates.zintra.ru/app/latest.json", "not an absolute address"},
      {"https://user:pw@updates.zintra.ru/app/latest.json", "user name or password"},
      {"https://updates.zintra.ru/app/latest.json ", "space or control"},
  };
  for (auto [url, reason] : bad) {
    const auto why = check_feed_endpoint(url);
    ASSERT_TRUE(why.has_value()) << url;
    EXPECT_NE(why->find(reason), std::string::npos) << *why;
  }
}

TEST(Version, SemanticVersionsOnly) {
  for (const char* ok : {"1.0.25", "0.0.0", "10.20.30", "1.0.26-beta.1", "1.0.25+build.7"}) {
    EXPECT_EQ(check_version_text(ok), std::nullopt) << ok;
  }
  // Exactly three numbers are required, without leading zeros, a "v" prefix or surrounding
  // whitespace; a stray newline at the end is enough to refuse the text.
  for (const char* bad : {"", "1.0", "1.0.25.0", "01.0.25", "1..25", "v1.0.25", "1.0.25\n", "1.0.x", "1.0.25 "}) {
    EXPECT_NE(check_version_text(bad), std::nullopt) << bad;
  }
}

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(base64_decode("aGk="), "hi");
  // Empty input is a successful decode to empty text, distinct from the nullopt that reports an
  // error.
  EXPECT_EQ(base64_decode(""), "");
  // Missing padding, inner spaces, a trailing newline and data after the padding are refused
  // rather than skipped.
  EXPECT_EQ(base64_decode("aGk"), std::nullopt);
  EXPECT_EQ(base64_decode("aG k="), std::nullopt);
  EXPECT_EQ(base64_decode("aGk=\n"), std::nullopt);
  EXPECT_EQ(base64_decode("aGk=aGk="), std::nullopt);
}

}  // namespace
}  // namespace zarn
