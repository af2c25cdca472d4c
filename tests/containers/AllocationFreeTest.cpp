/*
 * Checks that lists, dictionaries and pools stop allocating once they have reached their working
 * size. Each test first grows its containers or primes the pool, then creates an
 * AllocationCounter, repeats the work and expects a difference of zero. The counter sees the
 * current thread alone, so the measured work runs on the test's own thread.
 */
#include <gtest/gtest.h>

#include <string>

#include "containers/ArrayAllocator.h"
#include "containers/BestList.h"
#include "containers/Dictionary.h"
#include "containers/ObjectAllocator.h"
#include "tests/containers/AllocCounter.h"

namespace yarv {
namespace {

using testing::AllocationCounter;

TEST(AllocationFree, BestListPassesAndWrites) {
  Container::BestList<int> l;
  for (int i = 0; i < 1000; ++i) l.Add(i);
  // Created after the list has grown to 1000 elements, so growth is not charged to the passes.
  AllocationCounter c;
  int64_t sum = 0;
  for (int v : l) sum += v;
  auto& e = l.GetEnumerator();
  while (e.MoveNext()) sum += e.Current();
  e.Dispose();
  for (int i = 0; i < l.Count(); ++i) l[i] = i * 2;
  // Two passes over 0 to 999 add 499500 each. The loop that doubles the elements runs after both
  // and does not affect the sum.
  EXPECT_EQ(sum, 2 * 499500);
  EXPECT_EQ(c.Count(), 0);

  // Steady use: the array is kept by Clear and grown arrays come back from the pool.
  for (int round = 0; round < 3; ++round) {
    l.Clear();
    for (int i = 0; i < 1000; ++i) l.Add(i);
  }
  Container::BestList<int> scratch;
  for (int i = 0; i < 64; ++i) scratch.Add(i);
  // Growing to 64 and releasing leaves arrays of the smaller lengths in the pool, ready for the
  // same growth in the measured rounds.
  scratch.Release();
  AllocationCounter steady;
  for (int round = 0; round < 10; ++round) {
    l.Clear();
    for (int i = 0; i < 1000; ++i) l.Add(i);
    for (int i = 0; i < 64; ++i) scratch.Add(i);
    scratch.Release();
  }
  EXPECT_EQ(steady.Count(), 0);
}

TEST(AllocationFree, DictionaryPassesLookupsAndWrites) {
  Container::Dictionary<int, int> d;
  for (int i = 0; i < 1000; ++i) d.Add(i, i);
  // Called once before counting, so whatever the first call sets up is not charged to the call
  // below.
  d.Values();
  AllocationCounter c;
  int64_t sum = 0;
  for (auto& kv : d) sum += kv.Key + kv.Value;
  while (d.MoveNext()) sum += d.Current().Value;
  d.Dispose();
  for (int i = 0; i < 1000; ++i) d.Set(i, i + 1);
  for (int i = 0; i < 1000; ++i) sum += d[i];
  int v = 0;
  for (int i = 0; i < 1000; ++i) sum += d.TryGetValue(i, v) ? v : 0;
  sum += d.GetElement(10).Value;
  sum += d.Values().Count();
  // Removal, re-adding and a refill after Clear must all fit in the storage grown for the first
  // 1000 entries.
  d.Remove(500);
  d.Add(500, 1);
  d.Clear();
  for (int i = 0; i < 1000; ++i) d.Add(i, i);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(c.Count(), 0);

  Container::Dictionary<std::string, int> names;
  for (int i = 0; i < 100; ++i) names.Add("k" + std::to_string(i), i);
  AllocationCounter strings;
  for (auto& kv : names) sum += kv.Value + static_cast<int>(kv.Key.size());
  // The temporary key is short enough for the small-string buffer of the common standard
  // libraries, so building it takes no heap memory.
  names.Set("k5", 7);
  EXPECT_EQ(strings.Count(), 0);
}

TEST(AllocationFree, PoolsInSteadyUse) {
  using G = InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<float>;
  // Each array goes back before the next request, so the pool is primed for the one-at-a-time
  // pattern measured below.
  for (int i = 0; i < 4; ++i) G::DeAllocate(G::Allocate(256, true), true);
  auto obj = InternalModule::ObjectPool::GlobalThreadSafeAllocator<ContainerUtilities::KeySlot>::Allocate();
  InternalModule::ObjectPool::GlobalThreadSafeAllocator<ContainerUtilities::KeySlot>::DeAllocate(obj);
  // The hand-back above received obj as an lvalue, so the test drops its own handle before the
  // measurement.
  obj.reset();
  AllocationCounter c;
  for (int i = 0; i < 1000; ++i) {
    Array<float> a = G::Allocate(256, true);
    a[0] = 1;
    G::DeAllocate(std::move(a), true);
    // A count of zero needs Get to be served by the slot pool primed above.
    auto slot = ContainerUtilities::KeySlot::Get(i);
    InternalModule::ObjectPool::GlobalThreadSafeAllocator<ContainerUtilities::KeySlot>::DeAllocate(std::move(slot));
  }
  EXPECT_EQ(c.Count(), 0);
}

}  // namespace
}  // namespace yarv
