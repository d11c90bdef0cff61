// Perfect hash over the keys of the content table.
//
// A key's 128-bit hash (content_hash) gives g = bits 32..63 of the low half, f1 = bits 0..31 of
// the low half and f2 = bits 0..31 of the high half. The displacement pair (d1, d2) at g modulo the
// pair count gives the slot (d2 + f1 * d1 + f2) modulo 2^32, modulo the entry count. Every key has
// its own slot, so a lookup is one hash and one comparison; a key that is not in the table is
// recognised by that comparison.
//
// Decisions:
// - The pair count is sized from the entry count, one pair per five keys rounded up (1,013 keys
//   give 203 pairs): the table holds far fewer files than the full image library would, and a
//   fixed 203 would waste the build's search on empty buckets.
// - The generator tries hash keys from a fixed-seed sequence, so two builds of the same folder
//   produce the same table byte for byte (reproducible executables).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

struct PhfHashes {
  std::uint32_t g, f1, f2;
};

PhfHashes phf_hashes(std::string_view key, std::uint64_t hash_key);

// (d2 + f1 * d1 + f2) modulo 2^32: the mixed value before the reduction to a slot.
constexpr std::uint32_t phf_displace(const PhfHashes& h, Displacement d) {
  return d.d2 + h.f1 * d.d1 + h.f2;  // unsigned arithmetic wraps modulo 2^32
}

// Slot of a key whose hashes are `h`, for a table of `entry_count` entries and `disp_count` pairs.
std::uint32_t phf_slot(const PhfHashes& h, const Displacement* disps, std::size_t disp_count,
                       std::size_t entry_count);

constexpr std::size_t phf_displacement_count(std::size_t entry_count) {
  return entry_count == 0 ? 0 : (entry_count + 4) / 5;
}

struct PhfLayout {
  std::uint64_t hash_key = 0;
  std::vector<Displacement> displacements;
  // order[slot] = index of the input key that lives in that slot.
  std::vector<std::size_t> order;
};

// Builds a perfect hash for distinct keys. Throws std::invalid_argument on duplicate keys and
// std::runtime_error when no hash key of the search works (not seen in practice).
PhfLayout build_phf(const std::vector<std::string>& keys);

}  // namespace zarn
