// The perfect hash: every key gets its own slot, absent keys are told apart by the comparison, the
// pair count follows the entry count, and the same keys always give the same table.
#include <gtest/gtest.h>

#include <set>

#include "content.hpp"
#include "phf.hpp"
#include "support.hpp"

namespace zarn {
namespace {

// The index makes the keys distinct, which build_phf requires, and the Cyrillic letters put
// multi-byte UTF-8 through the hash.
std::vector<std::string> many_keys(std::size_t n) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < n; ++i) keys.push_back("/images/брэнд-" + std::to_string(i) + ".png");
  return keys;
}

TEST(Phf, DisplacementCountIsOnePerFiveKeysRoundedUp) {
  // Rounding up matters past a multiple of five: 6 keys need 2 pairs, and 1013 / 5 = 202.6 gives
  // 203.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {40, 8}, {1013, 203}};
  for (auto [entries, pairs] : cases) EXPECT_EQ(phf_displacement_count(entries), pairs) << entries;
}

TEST(Phf, EveryKeyOfAFullSizeTableHasItsOwnSlot) {
  const auto keys = many_keys(1013);
  const PhfLayout layout = build_phf(keys);
  ASSERT_EQ(layout.displacements.size(), 203u);
  ASSERT_EQ(layout.order.size(), keys.size());
  std::set<std::uint32_t> slots;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A lookup must use the hash key, displacements and key count of the build; order then maps
    // the slot back to the key's index in the input.
    const std::uint32_t slot = phf_slot(phf_hashes(keys[i], layout.hash_key), layout.displacements.data(),
                                        layout.displacements.size(), keys.size());
    EXPECT_EQ(layout.order[slot], i);
    slots.insert(slot);
  }
  EXPECT_EQ(slots.size(), keys.size());
}

TEST(Phf, SameKeysGiveTheSameTable) {
  const auto keys = many_keys(50);
  const PhfLayout a = build_phf(keys), b = build_phf(keys);
  // A hash key drawn afresh on each build would fail here.
  EXPECT_EQ(a.hash_key, b.hash_key);
  EXPECT_EQ(a.order, b.order);
}

TEST(Phf, DuplicateKeysAreRefused) {
  // Equal strings hash alike under any hash key, so no displacement could separate them. The
  // repeated keys are not neighbours here.
  EXPECT_THROW(build_phf({"/a", "/b", "/a"}), std::invalid_argument);
}

TEST(Phf, TableFindsEveryMemberAndNoStranger) {
  std::vector<std::pair<std::string, std::string>> files{{"/index.html", "<!doctype html>"}};
  for (int i = 0; i < 30; ++i) files.emplace_back("/assets/chunk-" + std::to_string(i) + ".js", "x");
  const auto table = test::pack(files, 1);
  const ContentTable view = table->view();
  for (const auto& [path, text] : files) {
    const ContentEntry* e = view.find(path);
    ASSERT_NE(e, nullptr) << path;
    EXPECT_EQ(e->path(), path);
  }
  // Near misses: the packed chunks end at 29, and the others differ by a letter, the leading slash
  // or case.
  for (const char* stranger : {"", "/", "/index.htm", "/assets/chunk-30.js", "index.html", "/INDEX.HTML"}) {
    EXPECT_EQ(view.find(stranger), nullptr) << stranger;
  }
}

}  // namespace
}  // namespace zarn
