/*
 * Exercises the free helper functions for maps, lists, queues and sets, on standard containers and
 * on the project's ordered Dictionary. The lookup helpers either create a missing value or report
 * null without inserting, and the removal helpers edit the container in place. Null has two
 * meanings here: an empty pointer, and a handle whose engine object has been destroyed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "containers/CollectionExtention.h"
#include "containers/Dictionary.h"
#include "engine/Engine.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using namespace CollectionExtention;

struct Box {
  int v = 0;
};

TEST(CollectionExtentionDict, GetValueAndTryGetNullableValue) {
  std::unordered_map<int, std::shared_ptr<Box>> d;
  d[1] = nullptr;
  EXPECT_EQ(GetValue(d, 1), nullptr);  // present with null: returned as stored
  EXPECT_EQ(d.size(), 1u);
  // A missing key gets a new object, which is stored and returned by reference. References into an
  // unordered_map survive later insertions.
  auto& made = GetValue(d, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(GetValue(d, 2), made);

  made->v = 5;
  EXPECT_EQ(TryGetNullableValue(d, 2), made);
  // The filter rejects the value, 5 not being above 9, so the result is null, but the entry stays
  // in the map.
  EXPECT_EQ(TryGetNullableValue(d, 2, [](const std::shared_ptr<Box>& b) { return b->v > 9; }), nullptr);
  EXPECT_EQ(d.count(2), 1u);
  EXPECT_EQ(TryGetNullableValue(d, 1), nullptr);
  EXPECT_EQ(TryGetNullableValue(d, 7), nullptr);
  // Asking for key 7 inserted nothing, unlike GetValue with its missing key.
  EXPECT_EQ(d.size(), 2u);
}

TEST(CollectionExtentionDict, OrderedDictionaryForms) {
  Container::Dictionary<std::string, std::shared_ptr<Box>> d;
  d.Add("a", std::make_shared<Box>());
  d.Add("b", nullptr);
  d.Add("c", std::make_shared<Box>());
  // A key stored as null gets a new value in its place; the order stays.
  auto b = GetValue(d, std::string("b"));
  ASSERT_NE(b, nullptr);
  // Unlike the unordered_map form, which hands back a stored null, this one fills it in and keeps
  // the key at its index.
  EXPECT_EQ(d.IndexOfKey("b"), 1);
  EXPECT_EQ(d["b"], b);
  GetValue(d, std::string("z"));
  EXPECT_EQ(d.IndexOfKey("z"), 3);

  EXPECT_EQ(TryGetNullableValue(d, std::string("a"), [](const std::shared_ptr<Box>&) { return false; }), nullptr);
  EXPECT_TRUE(d.ContainsKey("a"));
  EXPECT_NE(TryGetNullableValue(d, std::string("a")), nullptr);
  EXPECT_EQ(TryGetNullableValue(d, std::string("nope")), nullptr);

  // String keys are never null, so all four entries remain.
  TrimNullKey(d);
  EXPECT_EQ(d.Count(), 4);
  EXPECT_EQ(d.GetElement(3).Key, "z");
}

TEST(CollectionExtentionList, FastRemovals) {
  struct Case {
    std::vector<char> in;
    std::string removed;
    std::vector<char> out;
  };
  const Case cases[] = {
      {{'a', 'b', 'c', 'd'}, "bd", {'a', 'c'}},
      {{'a', 'b', 'c', 'd'}, "a", {'d', 'b', 'c'}},
      {{'a', 'b', 'c', 'd'}, "abcd", {}},
      {{}, "a", {}},
  };
  // Gaps are filled from the end: removing only a from a, b, c, d puts d in front and gives d, b,
  // c.
  for (const auto& c : cases) {
    auto list = c.in;
    int offered = 0;
    FastRemoveAll(list, [&](char x) {
      ++offered;
      return c.removed.find(x) != std::string::npos;
    });
    EXPECT_EQ(list, c.out) << c.removed;
    EXPECT_EQ(offered, static_cast<int>(c.in.size()));  // every element offered exactly once
  }

  std::vector<char> abc{'a', 'b', 'c'};
  EXPECT_EQ(FastRemoveAt(abc, 0), 'a');
  EXPECT_EQ(abc, (std::vector<char>{'c', 'b'}));
  try {
    // Two elements are left after the removal, so 2 is the first invalid index.
    FastRemoveAt(abc, 2);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "index out of array range");
  }
  EXPECT_THROW(FastRemoveAt(abc, -1), ArgumentOutOfRangeException);
}

TEST(CollectionExtentionList, PushToAndTrim) {
  std::vector<std::shared_ptr<Box>> list;
  auto data = std::make_shared<Box>();
  // Writing to index 2 of an empty list first fills slots 0 and 1 with null. An index equal to the
  // size simply appends, and a negative one throws.
  PushTo(list, 2, data);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[2], data);
  PushTo(list, 3, data);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_THROW(PushTo(list, -1, data), ArgumentOutOfRangeException);
  TrimNull(list);
  EXPECT_EQ(list, (std::vector<std::shared_ptr<Box>>{data, data}));
}

class CollectionExtentionObjects : public testing::ClientTest {};

TEST_F(CollectionExtentionObjects, TrimNullObjectDropsDestroyedObjects) {
  auto* a = E().CreateObject("a");
  auto* b = E().CreateObject("b");
  std::vector<engine::Ref<engine::SceneObject>> list{a, nullptr, b};
  E().DestroyImmediate(b);
  // Copied so that both trims start from the same three entries.
  std::vector<engine::Ref<engine::SceneObject>> plain = list;
  TrimNull(plain);  // the plain test keeps the destroyed object's handle
  EXPECT_EQ(plain.size(), 2u);
  TrimNullObject(list);
  // The null entry and the destroyed object's handle both go here.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].get(), a);
}

TEST(CollectionExtentionQueue, RotationPassFilters) {
  std::deque<int> q{10, 11, 12, 13, 14};
  std::vector<int> indexes;
  RemoveAll(q, [&](int v, int index) {
    indexes.push_back(index);
    return v % 2 == 0;
  });
  // The predicate receives the position in the original queue, so indexes do not shift when
  // elements are removed.
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(q, (std::deque<int>{11, 13}));

  std::deque<int> r{1, 2, 3, 4};
  // The 3 is passed on to the predicate as its second argument, which spares the lambda a capture.
  RemoveAll_Ex(r, 3, [](int v, int limit, int) { return v >= limit; });
  EXPECT_EQ(r, (std::deque<int>{1, 2}));

  std::deque<std::string> s{"a", "b", "a"};
  RemoveAll(s, std::string("a"));
  EXPECT_EQ(s, (std::deque<std::string>{"b"}));

  std::deque<int> five{1, 2, 3, 4, 5};
  // The number is how many leading elements stay: 5 of five changes nothing, 2 keeps the first
  // two, and a negative number empties the queue.
  RemoveFrom(five, 5);
  EXPECT_EQ(five.size(), 5u);
  RemoveFrom(five, 2);
  EXPECT_EQ(five, (std::deque<int>{1, 2}));
  RemoveFrom(five, -1);
  EXPECT_TRUE(five.empty());
}

TEST(CollectionExtentionQueue, EqualContainsUsesIdentityAndKeepsOrder) {
  auto a = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  auto b = std::make_shared<std::vector<int>>(std::vector<int>{3});
  auto twin = std::make_shared<std::vector<int>>(*a);
  std::deque<std::shared_ptr<std::vector<int>>> q{a, b};
  EXPECT_TRUE(EqualContains(q, a));
  // The twin holds equal contents at another address, and shared pointers are matched by address.
  EXPECT_FALSE(EqualContains(q, twin));
  // The search must leave the queue in its original order.
  EXPECT_EQ(q[0], a);
  EXPECT_EQ(q[1], b);

  std::deque<float> f{1.0f, std::nanf("")};
  // Floats are matched so that NaN equals NaN, which == would deny.
  EXPECT_TRUE(EqualContains(f, std::nanf("")));
}

TEST(CollectionExtentionSet, AddRange) {
  std::unordered_set<int> s{1};
  const std::vector<int> more{1, 2, 3};
  // The source is passed by pointer and null adds nothing. The 1 is already present, so the set
  // ends with three elements; the returned reference is the set itself.
  EXPECT_EQ(&AddRange(s, &more), &s);
  EXPECT_EQ(s.size(), 3u);
  AddRange(s, static_cast<const std::vector<int>*>(nullptr));
  EXPECT_EQ(s.size(), 3u);
}

}  // namespace
}  // namespace yarv
