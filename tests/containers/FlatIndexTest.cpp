/*
 * Checks a hash index against std::unordered_map with seeded random operations, then checks that
 * it lets go of the values it no longer holds.
 */
#include "containers/FlatIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>

namespace yarv {
namespace {

// Random inserts, erases (by key and by entry) and lookups over a small key range, so probe runs
// collide, wrap around the array's end and get holes, checked step by step against the
// standard map.
TEST(FlatIndexTest, MatchesTheStandardMapThroughInsertsErasesAndGrowths) {
  // The range sets how often keys repeat. With 24 there are only 25 keys, from -12 to 12, so slots
  // are emptied and refilled constantly, while 5000 makes the table grow. The range is also the
  // seed, which makes a failure repeatable.
  for (int32_t range : {24, 200, 5000}) {
    std::mt19937 rng(static_cast<uint32_t>(range));
    std::uniform_int_distribution<int32_t> keyOf(-range / 2, range / 2);
    FlatIndex<int32_t, int32_t> flat;
    std::unordered_map<int32_t, int32_t> ref;
    for (int step = 0; step < 20000; ++step) {
      const int32_t key = keyOf(rng);
      switch (rng() % 4) {
        case 0:
        case 1: {
          // On a present key try_emplace must keep the old value, so it->second can be an earlier
          // step.
          const auto [it, added] = flat.try_emplace(key, step);
          const auto [rit, radded] = ref.try_emplace(key, step);
          ASSERT_EQ(added, radded) << "key " << key;
          ASSERT_EQ(it->first, key);
          ASSERT_EQ(it->second, rit->second);
          break;
        }
        case 2:
          ASSERT_EQ(flat.erase(key), ref.erase(key)) << "key " << key;
          break;
        default:
          if (auto it = flat.find(key); it != flat.end()) {
            flat.erase(it);
            ref.erase(key);
          }
          break;
      }
      ASSERT_EQ(flat.size(), ref.size());
      if (step % 97 == 0) {
        // Scans the whole range now and then, because an erase can make some other key unreachable
        // without changing the size.
        for (int32_t k = -range / 2; k <= range / 2; ++k) {
          const auto it = flat.find(k);
          const auto rit = ref.find(k);
          ASSERT_EQ(it != flat.end(), rit != ref.end()) << "key " << k << " at step " << step;
          if (it) {
            ASSERT_EQ(it->second, rit->second);
          }
        }
      }
    }
  }
}

TEST(FlatIndexTest, ErasedAndClearedValuesAreReleased) {
  FlatIndex<int64_t, std::shared_ptr<int>> index;
  auto held = std::make_shared<int>(7);
  // These keys differ only above the low 32 bits, so an index that cut keys to 32 bits would mix
  // them up. The count of 101 is the 100 stored copies plus held.
  for (int64_t k = 0; k < 100; ++k) index.emplace(k << 32, held);
  EXPECT_EQ(held.use_count(), 101);
  EXPECT_EQ(index.count(int64_t{5} << 32), 1u);
  EXPECT_EQ(index.count(5), 0u);
  for (int64_t k = 0; k < 50; ++k) index.erase(k << 32);
  // Erasing must destroy the value at once and not just mark the slot: 50 copies remain, plus
  // held.
  EXPECT_EQ(held.use_count(), 51);
  index.clear();
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.find(0), index.end());
}

}  // namespace
}  // namespace yarv
