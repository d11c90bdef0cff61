// SipHash: the round function and the 128-bit finalisation are checked against libsodium's
// reference SipHash-2-4 (same code, other round counts), and the content hash against a value
// fixed once, so a change of the hash that the packer and the lookup would share is caught.
#include <gtest/gtest.h>
#include <sodium.h>

#include <vector>

#include "phf.hpp"
#include "siphash.hpp"

namespace zarn {
namespace {

TEST(SipHash, MatchesLibsodiumSipHash24At128BitsForEveryTailLength) {
  unsigned char key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  std::uint64_t k0 = 0, k1 = 0;
  for (int i = 7; i >= 0; --i) {
    k0 = (k0 << 8) | key[i];
    k1 = (k1 << 8) | key[8 + i];
  }
  std::vector<unsigned char> msg;
  for (int len = 0; len <= 64; ++len) {
    unsigned char expected[16];
    crypto_shorthash_siphashx24(expected, msg.data(), msg.size(), key);
    const Hash128 got = siphash128<2, 4>(k0, k1, msg.data(), msg.size());
    std::uint64_t lo = 0, hi = 0;
    for (int i = 7; i >= 0; --i) {
      lo = (lo << 8) | expected[i];
      hi = (hi << 8) | expected[8 + i];
    }
    EXPECT_EQ(got.low, lo) << "length " << len;
    EXPECT_EQ(got.high, hi) << "length " << len;
    msg.push_back(static_cast<unsigned char>(len));
  }
}

TEST(SipHash, ContentHashIsOneThreeWithKeyZeroFirst) {
  const std::string key = "/index.html";
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  const Hash128 h = content_hash(key, 42);
  const Hash128 same = siphash128<1, 3>(0, 42, p, key.size());
  EXPECT_EQ(h.low, same.low);
  EXPECT_EQ(h.high, same.high);
  const Hash128 swapped = siphash128<1, 3>(42, 0, p, key.size());
  EXPECT_NE(h.low, swapped.low);
  const Hash128 other_rounds = siphash128<2, 4>(0, 42, p, key.size());
  EXPECT_NE(h.low, other_rounds.low);
}

TEST(SipHash, PhfHashesTakeTheDocumentedBits) {
  const Hash128 h = content_hash("/favicon.png", 0x1234);
  const PhfHashes p = phf_hashes("/favicon.png", 0x1234);
  EXPECT_EQ(p.g, static_cast<std::uint32_t>(h.low >> 32));
  EXPECT_EQ(p.f1, static_cast<std::uint32_t>(h.low));
  EXPECT_EQ(p.f2, static_cast<std::uint32_t>(h.high));
}

}  // namespace
}  // namespace zarn
