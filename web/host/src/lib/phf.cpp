// Perfect-hash construction and slot arithmetic for the content table (see phf.hpp).
//
// Construction follows the hash-and-displace scheme: keys are grouped into buckets by g, the
// largest buckets are placed first, and for each bucket the first (d1, d2) that sends all of its
// keys to free slots is kept. A generation counter marks the slots tried for the current pair so
// that a failed pair costs no clearing.
#include "phf.hpp"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>

#include "siphash.hpp"

namespace zarn {

PhfHashes phf_hashes(std::string_view key, std::uint64_t hash_key) {
  const Hash128 h = content_hash(key, hash_key);
  return {static_cast<std::uint32_t>(h.low >> 32), static_cast<std::uint32_t>(h.low),
          static_cast<std::uint32_t>(h.high)};
}

std::uint32_t phf_slot(const PhfHashes& h, const Displacement* disps, std::size_t disp_count,
                       std::size_t entry_count) {
  return static_cast<std::uint32_t>(phf_displace(h, disps[h.g % disp_count]) % entry_count);
}

namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::optional<PhfLayout> try_build(const std::vector<std::string>& keys, std::uint64_t hash_key) {
  const std::size_t n = keys.size();
  const std::size_t nd = phf_displacement_count(n);
  std::vector<PhfHashes> hashes;
  hashes.reserve(n);
  for (const auto& k : keys) hashes.push_back(phf_hashes(k, hash_key));

  std::vector<std::vector<std::size_t>> buckets(nd);
  for (std::size_t i = 0; i < n; ++i) buckets[hashes[i].g % nd].push_back(i);
  std::vector<std::size_t> bucket_order(nd);
  std::iota(bucket_order.begin(), bucket_order.end(), 0);
  std::stable_sort(bucket_order.begin(), bucket_order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  PhfLayout out;
  out.hash_key = hash_key;
  out.displacements.assign(nd, Displacement{0, 0});
  std::vector<std::optional<std::size_t>> slots(n);
  std::vector<std::uint64_t> tried(n, 0);
  std::uint64_t generation = 0;
  std::vector<std::pair<std::size_t, std::size_t>> placing;

  for (std::size_t b : bucket_order) {
    const auto& bucket = buckets[b];
    if (bucket.empty()) continue;
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++generation;
        placing.clear();
        bool fits = true;
        for (std::size_t key : bucket) {
          const std::size_t slot = phf_displace(hashes[key], Displacement{d1, d2}) % n;
          if (slots[slot].has_value() || tried[slot] == generation) {
            fits = false;
            break;
          }
          tried[slot] = generation;
          placing.emplace_back(slot, key);
        }
        if (!fits) continue;
        out.displacements[b] = Displacement{d1, d2};
        for (auto [slot, key] : placing) slots[slot] = key;
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  out.order.resize(n);
  for (std::size_t s = 0; s < n; ++s) out.order[s] = *slots[s];
  return out;
}

}  // namespace

PhfLayout build_phf(const std::vector<std::string>& keys) {
  std::set<std::string_view> seen;
  for (const auto& k : keys) {
    if (!seen.insert(k).second) throw std::invalid_argument("duplicate key in content table: " + k);
  }
  if (keys.empty()) return PhfLayout{};
  std::uint64_t seed = 0x7a61726e2d706866ULL;  // fixed: reproducible builds
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (auto layout = try_build(keys, splitmix64(seed))) return std::move(*layout);
  }
  throw std::runtime_error("no perfect hash found for the content table");
}

}  // namespace zarn
