/*
 * Exercises a dictionary that keeps its entries in insertion order and can be read by key, by
 * position or by KeySlot. Positions run from 0 to Count() - 1 and close up after a removal, so the
 * tests check key lookup and order together. The dictionary also holds state that outlives a call:
 * one pair that GetElement refills, one list that Values() refills and one cursor that enumeration
 * moves. Some tests therefore compare addresses as well as contents, and the order of calls inside
 * a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "containers/Dictionary.h"
#include "engine/Engine.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Container::Dictionary;
using ContainerUtilities::KeySlot;
using ContainerUtilities::KeyValuePair;

// Copies the keys in position order into a vector, so that one expectation covers both content and
// order.
template <class K, class V>
std::vector<K> KeysOf(const Dictionary<K, V>& d) {
  std::vector<K> out;
  for (const K& k : d.Keys()) out.push_back(k);
  return out;
}

TEST(Dictionary, InsertionOrderAcrossRemovals) {
  Dictionary<std::string, int> d;
  EXPECT_TRUE(d.Add("a", 1));
  EXPECT_TRUE(d.Add("b", 2));
  EXPECT_TRUE(d.Add("c", 3));
  EXPECT_FALSE(d.Add("a", 9));  // present: nothing changes
  EXPECT_EQ(d["a"], 1);
  d.Set("b", 20);  // replaced in place
  d.Set("d", 4);   // appended
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(d["b"], 20);

  // Removal closes the gap: "c" and "d" move from positions 2 and 3 to 1 and 2, and the lookup
  // from key to position has to follow.
  EXPECT_TRUE(d.Remove("b"));
  EXPECT_FALSE(d.Remove("b"));
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(d.IndexOfKey("c"), 1);
  EXPECT_EQ(d.IndexOfKey("d"), 2);
  // A key added again after its removal goes to the end and does not get its old position 1 back.
  d.Add("b", 5);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "c", "d", "b"}));
  // RemoveAt answers false for a position outside the entries, even a negative one, where
  // GetElement(-1) throws.
  EXPECT_FALSE(d.RemoveAt(-1));
  EXPECT_FALSE(d.RemoveAt(d.Count()));
  EXPECT_TRUE(d.RemoveAt(0));
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"c", "d", "b"}));
  // The entries that moved must still be reachable by key with their own values, not just be
  // listed in the right order.
  for (const char* k : {"c", "d", "b"}) EXPECT_TRUE(d.ContainsKey(k)) << k;
  EXPECT_EQ(d["d"], 4);
  EXPECT_EQ(d["b"], 5);
}

TEST(Dictionary, ManyKeysStayConsistent) {
  Dictionary<int, int> d;
  // 10007 is prime and does not divide 7919, so the 2000 products give 2000 different remainders
  // and no Add meets a present key. For example, i = 2 gives 15838 % 10007 = 5831.
  for (int i = 0; i < 2000; ++i) d.Add(i * 7919 % 10007, i);
  for (int i = 0; i < 2000; i += 3) EXPECT_TRUE(d.Remove(i * 7919 % 10007));
  // Counts the surviving entries in insertion order, which is the position each must have now: i =
  // 1 stands at 0, i = 2 at 1 and, with 3 removed, i = 4 at 2.
  int pos = 0;
  for (int i = 0; i < 2000; ++i) {
    const int key = i * 7919 % 10007;
    if (i % 3 == 0) {
      EXPECT_FALSE(d.ContainsKey(key));
      continue;
    }
    ASSERT_EQ(d.IndexOfKey(key), pos) << key;
    EXPECT_EQ(d[key], i);
    ++pos;
  }
  EXPECT_EQ(d.Count(), pos);
}

TEST(Dictionary, LookupsAndErrors) {
  Dictionary<int, std::string> d;
  EXPECT_THROW(d[1], KeyNotFoundException);
  EXPECT_EQ(d.TryGetValue(1, std::string("dflt")), "dflt");
  std::string out = "keep";
  // On a miss this form overwrites the caller's variable with the default value, while TryGetKey
  // and TryGetElement below leave theirs as it was.
  EXPECT_FALSE(d.TryGetValue(1, out));
  EXPECT_EQ(out, "");
  d.Add(1, "one");
  EXPECT_TRUE(d.ContainsValue("one"));
  EXPECT_FALSE(d.ContainsValue("two"));

  int key = -5;
  // A position equal to Count() is an ordinary miss, reported by false or null. Only the negative
  // positions further down throw.
  EXPECT_FALSE(d.TryGetKey(d.Count(), key));
  EXPECT_EQ(key, -5);
  std::string v = "same";
  EXPECT_FALSE(d.TryGetElement(d.Count(), v));
  EXPECT_EQ(v, "same");
  std::shared_ptr<KeyValuePair<int, std::string>> pair;
  EXPECT_FALSE(d.TryGetElement(d.Count(), pair));
  EXPECT_EQ(pair, nullptr);
  EXPECT_EQ(d.PeekElement(d.Count()), nullptr);
  ASSERT_NE(d.PeekElement(0), nullptr);
  EXPECT_EQ(*d.PeekElement(0), "one");
  EXPECT_THROW(d.TryGetKey(-1, key), IndexOutOfRangeException);
  EXPECT_THROW(d.GetElement(-1), IndexOutOfRangeException);

  Dictionary<std::shared_ptr<int>, int> refs;
  // A null key is refused with an exception by Add and ContainsKey, but IndexOfKey just reports it
  // as not found.
  EXPECT_THROW(refs.Add(nullptr, 1), ArgumentNullException);
  EXPECT_THROW(refs.ContainsKey(nullptr), ArgumentNullException);
  EXPECT_EQ(refs.IndexOfKey(nullptr), -1);
}

TEST(Dictionary, ReusedPairAndPositionalReads) {
  Dictionary<int, int> d;
  auto& fresh = d.GetElement(d.Count());  // a new dictionary's pair holds the defaults
  EXPECT_EQ(fresh.Key, 0);
  EXPECT_EQ(fresh.Value, 0);
  d.Add(3, 30);
  d.Add(1, 10);
  // GetElement refills one pair and returns a reference to it, so fresh now shows the entry at
  // position 1. A caller that keeps the reference sees it change with the next read.
  auto& p = d.GetElement(1);
  EXPECT_EQ(&p, &fresh);
  EXPECT_EQ(p.Key, 1);
  EXPECT_EQ(p.Value, 10);
  EXPECT_EQ(&d.GetElement(5), &p);  // beyond Count: as last filled
  EXPECT_EQ(p.Key, 1);

  std::shared_ptr<KeyValuePair<int, int>> made;
  // The shared_ptr form hands out a pair of its own, which later GetElement calls do not
  // overwrite.
  ASSERT_TRUE(d.TryGetElement(0, made));
  EXPECT_EQ(made->Key, 3);
  EXPECT_NE(made.get(), &p);

  d.SetElement(0, 7, 70);  // position kept
  EXPECT_EQ(d.IndexOfKey(7), 0);
  EXPECT_FALSE(d.ContainsKey(3));
  EXPECT_EQ(d[7], 70);
  d.SetElement(5, 9, 9);  // beyond Count: nothing
  EXPECT_EQ(d.Count(), 2);
  // Before this call the entries are (7, 70) and (1, 10). Key 1 may stand only once, so the entry
  // at position 1 is dropped and (1, 11) is all that remains.
  d.SetElement(0, 1, 11);  // a key standing at another position: that entry goes
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(d[1], 11);

  // Writing to a handed-out pair changes nothing in the dictionary.
  for (auto& kv : d) kv.Value = 999;
  EXPECT_EQ(d[1], 11);
}

TEST(Dictionary, EnumerationPasses) {
  Dictionary<int, int> d;
  EXPECT_FALSE(d.MoveNext());
  d.Dispose();
  for (int i = 0; i < 5; ++i) d.Add(i, i * i);
  std::vector<int> keys;
  for (auto& kv : d) {
    keys.push_back(kv.Key);
    if (kv.Key == 2) break;
  }
  // Leaving the loop at key 2 still puts the shared cursor back before the first entry. Without
  // that the next loop would start in the middle.
  EXPECT_EQ(d.Cursor(), -1);
  keys.clear();
  for (const auto& kv : d) keys.push_back(kv.Key);
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4}));

  // The enumerator moves the dictionary's own cursor. It starts before the first entry, so
  // Current() throws until MoveNext() has succeeded once.
  auto& e = d.GetEnumerator();
  EXPECT_THROW(e.Current(), IndexOutOfRangeException);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().Value, 0);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().Key, 1);
  e.Reset();
  EXPECT_EQ(d.Cursor(), -1);

  // Entries added during a pass are visited.
  int visited = 0;
  for (auto& kv : d) {
    ++visited;
    // The loop sees five entries at first. Adding key 5 while standing on key 4 gives it a sixth,
    // and that one adds nothing more, so the pass ends.
    if (kv.Key == 4) d.Add(5, 25);
  }
  EXPECT_EQ(visited, 6);
}

TEST(Dictionary, ValuesListIsReused) {
  Dictionary<std::string, int> d;
  d.Add("x", 1);
  d.Add("y", 2);
  auto& first = d.Values();
  EXPECT_EQ(first.Count(), 2);
  d.Remove("x");
  d.Add("z", 3);
  // The second call refills the same list object, so first now shows the new values too. A caller
  // that needs the earlier values must copy them.
  auto& second = d.Values();
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(second.Count(), 2);
  EXPECT_EQ(second[0], 2);
  EXPECT_EQ(second[1], 3);
}

TEST(Dictionary, BulkRemovalOrder) {
  Dictionary<int, int> d;
  for (int i = 0; i < 4; ++i) d.Add(i, i);
  std::vector<int> offered;
  // Runs from the last position to the first, so a removal never shifts an entry still to be
  // offered. Key and index stay equal, and key 3 at index 3 records 33.
  d.RemoveAll([&](const int& k, int&, int index) {
    offered.push_back(k * 10 + index);
    return true;
  });
  EXPECT_EQ(offered, (std::vector<int>{33, 22, 11, 0}));
  EXPECT_EQ(d.Count(), 0);

  for (int i = 0; i < 5; ++i) d.Add(i, i);
  offered.clear();
  // Offers the keys front to back. Each is offered exactly once although the removal of 0, 2 and 4
  // shifts the entries behind them.
  d.RemoveAllInQueue([&](const int& k, int&) {
    offered.push_back(k);
    return k % 2 == 0;
  });
  EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 3}));
  d.RemoveAll([](const int& k, int&) { return k == 3; });
  EXPECT_EQ(KeysOf(d), (std::vector<int>{1}));

  std::vector<int> seen;
  d.Add(8, 80);
  // Entry (1, 1) at position 0 records 2, and entry (8, 80) at position 1 records 89.
  d.ForEach([&](const int& k, const int& v, int i) { seen.push_back(k + v + i); });
  EXPECT_EQ(seen, (std::vector<int>{2, 89}));
}

TEST(Dictionary, SortingMovesPositionsOnly) {
  Dictionary<int, std::string> d;
  EXPECT_EQ(&d.SortByKey(Container::Comparison<int>()), &d);
  for (int k : {5, 1, 4, 2, 3}) d.Add(k, std::to_string(k));
  d.SortByKey([](const int& a, const int& b) { return a - b; });
  EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(d.GetElement(0).Key, 1);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(d[k], std::to_string(k));
  // Swapping a and b makes the order descending. The values are single digits, so text order
  // equals number order.
  d.Sort([](const KeyValuePair<int, std::string>& a, const KeyValuePair<int, std::string>& b) {
    return b.Value.compare(a.Value);
  });
  EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 4, 3, 2, 1}));
  Container::ListCompare<int> cmp;
  // Even keys rank 0 and odd keys 1, so 2 and 4 take the first two positions. They tie with each
  // other, which is why their mutual order is not checked.
  cmp.comparison = [](const int& a, const int& b) { return (a % 2) - (b % 2); };
  d.SortByKey(&cmp);
  EXPECT_EQ(d.IndexOfKey(2) < 2 && d.IndexOfKey(4) < 2, true);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(d[k], std::to_string(k));
}

TEST(Dictionary, PairContractReleaseAndAddRange) {
  Dictionary<int, int> d;
  d.Add(std::pair{1, 10});
  EXPECT_TRUE(d.Contains(std::pair{1, 99}));  // the key alone decides
  EXPECT_TRUE(d.Remove(std::pair{1, 99}));
  EXPECT_EQ(d.Count(), 0);

  d.Add(1, 1);
  d.Add(2, 2);
  // Release also gives up the storage, as the real size of 0 shows, yet the dictionary can be
  // filled again afterwards.
  d.Release();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.Keys().getRealSize(), 0);
  d.Add(3, 3);
  EXPECT_EQ(KeysOf(d), std::vector<int>{3});

  Dictionary<int, int> other;
  other.Add(3, 30);
  other.Add(4, 40);
  d.AddRange(&other);
  d.AddRange(nullptr);
  EXPECT_EQ(d[3], 3);  // present keys keep their values
  EXPECT_EQ(d[4], 40);
  EXPECT_EQ(other.Cursor(), -1);

  // The source of a move is left empty but usable, so it accepts a new entry below.
  Dictionary<int, int> moved(std::move(d));
  EXPECT_EQ(moved.Count(), 2);
  EXPECT_EQ(d.Count(), 0);
  d.Add(1, 1);
  EXPECT_EQ(d[1], 1);
}

TEST(Dictionary, KeySlots) {
  Dictionary<int, int> d;
  d.Add(5, 50);
  auto slot = KeySlot::Get(0);
  // Indexing with a KeySlot reads by position, not by key: slot 0 gives the entry with key 5. A
  // slot past the end gives null and does not throw.
  auto pair = d[slot];
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Key, 5);
  EXPECT_EQ(&d.GetElement(0), pair.get());  // the new pair became the reused one
  EXPECT_EQ(d[KeySlot::Get(1)], nullptr);

  KeySlot four(4);
  // The increment changes four itself and returns a separate object that holds the same new index.
  auto next = ++four;
  EXPECT_EQ(four.index, 5);
  EXPECT_EQ(next->index, 5);
  EXPECT_NE(next.get(), &four);
  EXPECT_TRUE(four < 6);
  EXPECT_TRUE(four > 4);
  EXPECT_EQ(static_cast<int32_t>(four), 5);
  EXPECT_EQ(KeySlot::FromFloat(-2.7f)->index, -2);
  EXPECT_EQ(four.ToString(), "5");
  EXPECT_EQ(KeySlot().index, 0);
}

TEST(KeyValuePairAndComparer, Basics) {
  KeyValuePair<std::string, int> p;
  EXPECT_EQ(p.Key, "");
  EXPECT_EQ(p.Value, 0);
  EXPECT_EQ(&p.Set("k", 3), &p);
  EXPECT_EQ(p.Key, "k");
  KeyValuePair<std::shared_ptr<int>, bool> q;
  EXPECT_EQ(q.Key, nullptr);
  EXPECT_FALSE(q.Value);

  auto c1 = Container::ListCompare<int>::Create(), c2 = Container::ListCompare<int>::Create();
  EXPECT_NE(c1, c2);
  // Without a comparison set, two different values count as equal.
  EXPECT_EQ(c1->Compare(1, 2), 0);
  c1->comparison = [](const int& a, const int& b) { return a < b ? -1 : 1; };
  EXPECT_EQ(c1->Compare(1, 2), -1);
}

class DictionaryObjects : public testing::ClientTest {};

TEST_F(DictionaryObjects, EngineObjectKeysByIdentity) {
  auto* a = E().CreateObject("a");
  const engine::Ref<engine::SceneObject> ra(a);
  Dictionary<engine::Ref<engine::SceneObject>, int> d;
  d.Add(ra, 1);
  E().DestroyImmediate(a);
  EXPECT_TRUE(d.ContainsKey(ra));  // a destroyed object stays its own key
  EXPECT_THROW(d.Add(engine::Ref<engine::SceneObject>(), 2), ArgumentNullException);
}

}  // namespace
}  // namespace yarv
