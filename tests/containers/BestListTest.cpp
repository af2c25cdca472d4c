/*
 * Covers BestList: growth, errors, removal, sorting, enumeration and the path of its backing
 * arrays. A list has a single enumeration cursor, shared by range-for and by the MoveNext and
 * Current calls, so an unfinished manual pass affects the next one. Arrays that are outgrown or
 * released go back to the pool chosen at construction, and the pool tests follow them through the
 * free counts. Pool and registry are process-wide, so those tests empty the queues first or
 * compare against a starting count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "containers/BestList.h"
#include "engine/Engine.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Container::BestList;
using Container::ListPoolType;
using InternalModule::ObjectPool::ArrayAllocatorPool;
using InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator;

// Reads the list through its own cursor. After an unfinished manual pass it therefore returns just
// the remaining elements.
template <class T>
std::vector<T> Items(const BestList<T>& l) {
  std::vector<T> out;
  for (const T& v : l) out.push_back(v);
  return out;
}

TEST(BestList, GrowthDoublesFromTwo) {
  BestList<int> l(ListPoolType::None, 100);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.getRealSize(), 0);  // the capacity hint reserves nothing
  // Capacity after each Add: it starts at 2 and doubles when full, so the third, fifth and ninth
  // elements bring 4, 8 and 16.
  const int expected[] = {2, 2, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    l.Add(i);
    EXPECT_EQ(l.getRealSize(), expected[i]) << i;
  }
  const int* array = l.data();
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.getRealSize(), 16);
  l.Add(1);
  EXPECT_EQ(l.data(), array);  // no new array after Clear

  BestList<int> r;
  r.AddRange(std::vector<int>{1, 2, 3, 4, 5});
  EXPECT_EQ(r.Count(), 5);
  // A range of five takes one step to the next power of two that holds it, 8.
  EXPECT_EQ(r.getRealSize(), 8);
  // Release gives the array up, while Clear keeps it, so the next Add starts again from capacity
  // 2.
  r.Release();
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.getRealSize(), 0);
  r.Add(7);
  EXPECT_EQ(Items(r), std::vector<int>{7});
  EXPECT_EQ(r.getRealSize(), 2);
}

TEST(BestList, ErrorsLeaveTheListUnchanged) {
  BestList<int> l{1, 2, 3};
  l.Insert(3, 4);  // Insert at Count appends
  EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3, 4}));
  l.Insert(0, 0);
  EXPECT_EQ(Items(l), (std::vector<int>{0, 1, 2, 3, 4}));
  // With five elements, Insert accepts 0 to 5 and the removals accept 0 to 4. Bad positions there
  // raise ArgumentOutOfRangeException, while the indexer raises IndexOutOfRangeException.
  EXPECT_THROW(l.Insert(6, 9), ArgumentOutOfRangeException);
  EXPECT_THROW(l.Insert(-1, 9), ArgumentOutOfRangeException);
  EXPECT_THROW(l.RemoveAt(5), ArgumentOutOfRangeException);
  EXPECT_THROW(l[5], IndexOutOfRangeException);
  EXPECT_THROW(l[-1], IndexOutOfRangeException);
  EXPECT_THROW(l[5] = 1, IndexOutOfRangeException);
  try {
    l.FastRemoveAt(-1);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "index out of array range");
  }
  EXPECT_THROW(l.FastRemoveAt(5), ArgumentOutOfRangeException);
  EXPECT_EQ(Items(l), (std::vector<int>{0, 1, 2, 3, 4}));
  l[2] = 20;
  EXPECT_EQ(l[2], 20);
}

TEST(BestList, RemovalsKeepingOrder) {
  BestList<char> l{'v', 'a', 'v', 'v'};
  EXPECT_FALSE(l.Remove('z'));
  EXPECT_EQ(l.IndexOf('z'), -1);
  l.RemoveAll('v');
  EXPECT_EQ(Items(l), std::vector<char>{'a'});
  BestList<char> none;
  EXPECT_FALSE(none.Remove('a'));
  EXPECT_FALSE(none.Contains('a'));

  BestList<std::string> s{"a", "b", "c"};
  s.RemoveAt(0);
  EXPECT_EQ(Items(s), (std::vector<std::string>{"b", "c"}));
  // Slot 2 is past Count but still inside the array. Resetting it means the list keeps no hold on
  // a removed value.
  EXPECT_EQ(s.data()[2], "");  // the freed slot is reset
  EXPECT_TRUE(s.Remove("c"));
  EXPECT_EQ(s.Count(), 1);
}

TEST(BestList, FastRemovals) {
  BestList<char> abc{'a', 'b', 'c'};
  // The last element fills the gap, which saves shifting the rest but gives up their order.
  EXPECT_EQ(abc.FastRemoveAt(0), 'a');
  EXPECT_EQ(Items(abc), (std::vector<char>{'c', 'b'}));

  struct Case {
    std::vector<char> in;
    std::string removed;
    std::vector<char> out;
  };
  const Case cases[] = {
      {{'a', 'b', 'c', 'd'}, "bc", {'a', 'd'}},
      {{'a', 'b', 'c', 'd'}, "a", {'d', 'b', 'c'}},
      {{'a', 'b', 'c', 'd'}, "abcd", {}},
  };
  for (const auto& c : cases) {
    BestList<char> l(c.in);
    int offered = 0;
    l.FastRemoveAll([&](char x) {
      ++offered;
      return c.removed.find(x) != std::string::npos;
    });
    EXPECT_EQ(Items(l), c.out) << c.removed;
    // An element moved into a gap must still be offered, and just once, so four elements mean four
    // calls.
    EXPECT_EQ(offered, 4);
  }
}

TEST(BestList, NullTrimming) {
  auto x = std::make_shared<int>(1), y = std::make_shared<int>(2);
  BestList<std::shared_ptr<int>> fast{x, nullptr, y, nullptr};
  fast.FastTrimNullObject();
  EXPECT_EQ(Items(fast), (std::vector<std::shared_ptr<int>>{x, y}));
  BestList<std::shared_ptr<int>> ordered{nullptr, x, nullptr, y};
  ordered.TrimNullObject();
  EXPECT_EQ(Items(ordered), (std::vector<std::shared_ptr<int>>{x, y}));

  // Zero is an ordinary value and not a null, so neither trim touches a list of plain numbers.
  BestList<int> numbers{0, 1, 0};
  numbers.TrimNullObject();
  numbers.FastTrimNullObject();
  EXPECT_EQ(Items(numbers), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(numbers.getGenericType(), Container::GenericType::ValueType);
  EXPECT_EQ(fast.getGenericType(), Container::GenericType::ReferenceType);
  EXPECT_EQ(BestList<std::optional<int>>::getGenericType(), Container::GenericType::NullableType);

  BestList<std::optional<int>> opt{1, std::nullopt, 3};
  opt.TrimNullObject();
  // An empty optional does count as null and is removed.
  EXPECT_EQ(opt.Count(), 2);
}

class BestListObjects : public testing::ClientTest {};

TEST_F(BestListObjects, TrimsDestroyedEngineObjects) {
  auto* a = E().CreateObject("a");
  auto* b = E().CreateObject("b");
  BestList<engine::Ref<engine::SceneObject>> l{engine::Ref(a), engine::Ref(b), engine::Ref<engine::SceneObject>()};
  // The list still holds a handle to the destroyed object, and the trim has to treat it like the
  // empty reference in the last place.
  E().DestroyImmediate(a);
  l.TrimNullObject();
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].get(), b);
}

TEST(BestList, CopiesAndWholeListOperations) {
  BestList<int> empty;
  // An empty list yields no array at all, not one of length zero, so callers have to test the
  // result.
  EXPECT_FALSE(empty.CopyCurrentArray());
  BestList<int> ab{1, 2};
  Array<int> copy = ab.CopyCurrentArray();
  ASSERT_EQ(copy.Length(), 2);
  EXPECT_EQ(copy[1], 2);

  BestList<int> abc{1, 2, 3};
  Array<int> target{0, 0, 0, 0};
  // From index 2 the target has room for two elements, so 1 and 2 are copied and 3 is left out
  // without an error. A start at the end of the target, or a missing target, copies nothing.
  abc.CopyTo(target, 2);
  EXPECT_EQ(target[2], 1);
  EXPECT_EQ(target[3], 2);
  Array<int> untouched{9, 9, 9, 9};
  abc.CopyTo(untouched, 4);
  EXPECT_EQ(untouched[0], 9);
  Array<int> noArray;
  abc.CopyTo(noArray, 0);

  BestList<float> f{1.0f, std::numeric_limits<float>::quiet_NaN(), -2.0f};
  // NaN differs from itself under ==, so the list's equality has to treat two NaNs as equal for
  // this to be found.
  EXPECT_TRUE(f.Contains(std::numeric_limits<float>::quiet_NaN()));
  // A plain less-than gives no consistent order once NaN is present; placing it before all numbers
  // does.
  f.Sort();  // NaN orders first
  EXPECT_TRUE(std::isnan(f[0]));
  EXPECT_EQ(f[1], -2.0f);
  EXPECT_EQ(f[2], 1.0f);

  BestList<int> n{3, 1, 2};
  n.Sort();
  EXPECT_EQ(Items(n), (std::vector<int>{1, 2, 3}));
  // Sort returns the list itself, so calls can be chained. A positive result puts the first
  // argument later, so b - a sorts downwards.
  EXPECT_EQ(&n.Sort([](const int& a, const int& b) { return b - a; }), &n);
  EXPECT_EQ(Items(n), (std::vector<int>{3, 2, 1}));
  Container::ListCompare<int> byValue;
  byValue.comparison = [](const int& a, const int& b) { return a - b; };
  n.Sort(&byValue);
  EXPECT_EQ(Items(n), (std::vector<int>{1, 2, 3}));
  n.Sort(Container::Comparison<int>());                  // no function: unchanged
  n.Sort(static_cast<Container::IComparer<int>*>(nullptr));  // no comparer: unchanged
  n.Reverse();
  EXPECT_EQ(Items(n), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(n.AddItem(4), 4);
  EXPECT_EQ(n.Count(), 4);
}

TEST(BestList, InconsistentComparisonStaysInBounds) {
  // The fixed seed makes each run repeat the same contradictory answers.
  std::mt19937 rng(3);
  BestList<int> l;
  for (int i = 0; i < 2000; ++i) l.Add(i % 17);
  std::vector<int> before = Items(l);
  // std::sort may run outside its range when the comparison is inconsistent, so the list's sort
  // must not rely on a valid ordering to stay in bounds.
  l.Sort([&](const int&, const int&) { return static_cast<int>(rng() % 3) - 1; });
  std::vector<int> after = Items(l);
  // Sorting both copies compares them as multisets, which reveals an element lost or duplicated by
  // the sort.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);  // the same elements, in some order
}

TEST(BestList, EnumerationCursor) {
  BestList<int> l{1, 2, 3};
  std::vector<int> seen;
  for (int v : l) {
    seen.push_back(v);
    if (v == 2) break;  // left early
  }
  // Leaving the loop early must also put the cursor back, or the next pass would begin after the
  // 2.
  EXPECT_EQ(l.Cursor(), -1);
  EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  // The enumerator is the list itself, so e and l move the same cursor and passes over one list
  // cannot be nested independently.
  BestList<int>& e = l.GetEnumerator();
  EXPECT_THROW(e.Current(), IndexOutOfRangeException);  // before the first advance
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 1);
  EXPECT_TRUE(e.MoveNext());
  // A pass left without Dispose goes on from where it stopped.
  EXPECT_EQ(Items(l), std::vector<int>{3});
  EXPECT_EQ(l.Cursor(), -1);  // that pass ended and put the cursor back
  // The cursor is back at -1, so three advances succeed and the fourth reports the end.
  EXPECT_TRUE(e.MoveNext());
  EXPECT_TRUE(e.MoveNext());
  EXPECT_TRUE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());
  e.Dispose();
  EXPECT_EQ(Items(l).size(), 3u);
}

TEST(BestList, GlobalPoolArraysGoBackReset) {
  using G = GlobalThreadSafeArrayAllocator<int64_t>;
  G::ReleaseAllFreeBuffer();
  BestList<int64_t> l;
  for (int i = 1; i <= 5; ++i) l.Add(i);  // 2 -> 4 -> 8: the 2 and the 4 went back
  EXPECT_EQ(G::FreeCount(2), 1);
  EXPECT_EQ(G::FreeCount(4), 1);
  const int64_t* array = l.data();
  l.Release();
  EXPECT_EQ(G::FreeCount(8), 1);
  Array<int64_t> again = G::Allocate(8, true);
  ASSERT_EQ(again.Data(), array);
  // The list does this reset before the hand-back, so that no old contents travel with the array.
  for (int64_t v : again) EXPECT_EQ(v, 0);  // reset before it was handed back

  // An array replaced while the list is empty goes back to the pool as well.
  BestList<int64_t> cleared;
  // This takes the array of length 2 that the first list returned, leaving none in that queue.
  cleared.Add(1);
  cleared.Clear();
  // Three elements do not fit in the kept array of 2, so it is replaced although Count is 0, and
  // the free count returns to 1.
  cleared.AddRange(std::vector<int64_t>{1, 2, 3});
  EXPECT_EQ(G::FreeCount(2), 1);
}

TEST(BestList, LocalPoolRegistersAndDisposes) {
  // Other holders may be registered already, so the checks compare with this starting number.
  const size_t holders = ArrayAllocatorPool::HolderCount();
  {
    BestList<int> l(ListPoolType::LocalPool);
    for (int i = 0; i < 10; ++i) l.Add(i);
    EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders + 1);
    // Ten elements grow the array through 2, 4, 8 and 16, so one array of 8 waits in the allocator
    // registered under the list's address.
    EXPECT_EQ(ArrayAllocatorPool::Get<int>(&l).FreeCount(8), 1);
    l.Release();
    EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders);
    // A released list stays usable: its next growth registers it again.
    l.Add(1);
    EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders + 1);
  }
  EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders);  // destruction releases
}

TEST(BestList, MoveTakesTheArray) {
  BestList<std::string> a{"x", "y"};
  const std::string* array = a.data();
  BestList<std::string> b(std::move(a));
  EXPECT_EQ(b.data(), array);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.getRealSize(), 0);
  // The moved-from list must accept new elements, and the assignment below must then replace them.
  a.Add("z");
  a = std::move(b);
  EXPECT_EQ(Items(a), (std::vector<std::string>{"x", "y"}));
  // Growth replaces the array being read from, so the source elements have to stay readable until
  // they are copied.
  a.AddRange(a);  // adding a list to itself
  EXPECT_EQ(Items(a), (std::vector<std::string>{"x", "y", "x", "y"}));
  // The argument refers into the old array, so its value must be taken before that array is reset
  // or handed back.
  a.Add(a[0]);  // an element of the list itself, across a growth
  EXPECT_EQ(a[4], "x");
}

// Copying throws on demand; its move may throw, so growth copies.
struct Fragile {
  // Number of copy assignments that still succeed; the one after them throws. The throw itself
  // lowers the counter to -1, which switches the failure off.
  static inline int copiesLeft = -1;
  int v = 0;
  Fragile() = default;
  Fragile(int x) : v(x) {}
  Fragile(const Fragile& o) : v(o.v) {}
  // Declared as possibly throwing, so growth copies instead of moving and leaves the old elements
  // intact on failure.
  Fragile(Fragile&& o) noexcept(false) : v(o.v) {}
  Fragile& operator=(const Fragile& o) {
    if (copiesLeft >= 0 && copiesLeft-- == 0) throw std::runtime_error("copy failed");
    v = o.v;
    return *this;
  }
  bool operator==(const Fragile& o) const { return v == o.v; }
};

class BestListGrowth : public testing::ClientTest {};

TEST_F(BestListGrowth, FailedGrowthIsReportedAndLosesNothing) {
  BestList<Fragile> l(ListPoolType::None);
  l.Add(Fragile(1));
  l.Add(Fragile(2));
  // The two existing elements fill the array, so the third Add must grow. One copy succeeds and
  // the next throws, which means the new array may replace the old one only after all copies are
  // done.
  Fragile::copiesLeft = 1;  // the second copy of the growth fails
  EXPECT_THROW(l.Add(Fragile(3)), std::runtime_error);
  Fragile::copiesLeft = -1;
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.getRealSize(), 2);
  EXPECT_EQ(l[0].v, 1);
  EXPECT_EQ(l[1].v, 2);
  // The failure is logged as well as passed on to the caller.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "copy failed");
  l.Add(Fragile(3));
  EXPECT_EQ(l.Count(), 3);
}

}  // namespace
}  // namespace yarv
