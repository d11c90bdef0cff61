// 128-bit SipHash with selectable round counts.
//
// The content table is keyed by SipHash-1-3 (one compression round, three finalisation rounds),
// 128-bit output, keys (0, build-time key). The round counts are template parameters only so that
// the unit tests can check the same code as SipHash-2-4 against libsodium's reference
// implementation: a shared mistake in the round function or the finalisation would otherwise go
// unnoticed, because the packer and the lookup call the same function and agree with each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarn {

struct Hash128 {
  std::uint64_t low;
  std::uint64_t high;
};

namespace detail {

constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  constexpr void round() {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
};

constexpr std::uint64_t load_le64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace detail

template <int C, int D>
constexpr Hash128 siphash128(std::uint64_t k0, std::uint64_t k1, const unsigned char* data,
                             std::size_t len) {
  detail::SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL,
                     k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
  s.v1 ^= 0xee;
  const std::size_t full = len & ~std::size_t{7};
  for (std::size_t i = 0; i < full; i += 8) {
    const std::uint64_t m = detail::load_le64(data + i);
    s.v3 ^= m;
    for (int r = 0; r < C; ++r) s.round();
    s.v0 ^= m;
  }
  std::uint64_t b = static_cast<std::uint64_t>(len) << 56;
  for (std::size_t i = 0; i < (len & 7); ++i) b |= static_cast<std::uint64_t>(data[full + i]) << (8 * i);
  s.v3 ^= b;
  for (int r = 0; r < C; ++r) s.round();
  s.v0 ^= b;
  s.v2 ^= 0xee;
  for (int r = 0; r < D; ++r) s.round();
  const std::uint64_t low = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  s.v1 ^= 0xdd;
  for (int r = 0; r < D; ++r) s.round();
  const std::uint64_t high = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return {low, high};
}

// The content table's hash: SipHash-1-3, 128 bits, keys 0 and `key`, over the key's bytes.
inline Hash128 content_hash(std::string_view bytes, std::uint64_t key) {
  return siphash128<1, 3>(0, key, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace zarn
