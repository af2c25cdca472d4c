/*
 * Covers the small container helpers: a read-only view over a shared map, object and list pools,
 * JSON wrappers for dictionaries and lists, and enum names and numbers. The view reads through to
 * the map it was given, while the pools track which objects are out and which are idle. The JSON
 * tests go to text form and back, and the enum tests pin numeric values that must not shift when
 * members are added.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>

#include "containers/EnumCenter.h"
#include "containers/Pool.h"
#include "containers/ReadOnlyDictionary.h"
#include "containers/Serialization.h"

namespace yarv {
namespace {

TEST(ReadOnlyDictionary, ViewPassesReadsAndRefusesChanges) {
  auto map = std::make_shared<std::unordered_map<std::string, int>>();
  ReadOnlyDictionary<std::string, int> view(map);
  EXPECT_EQ(view.Count(), 0);
  (*map)["a"] = 1;  // changed through another reference: visible at once
  EXPECT_EQ(view.Count(), 1);
  EXPECT_EQ(view["a"], 1);
  // A missing key throws; it is not inserted, as it would be with operator[] on the underlying
  // map.
  EXPECT_THROW(view["b"], std::out_of_range);
  int v = 0;
  EXPECT_TRUE(view.TryGetValue("a", v));
  EXPECT_EQ(v, 1);
  EXPECT_TRUE(view.Contains({"a", 1}));
  // An entry matches only when both key and value agree.
  EXPECT_FALSE(view.Contains({"a", 2}));
  EXPECT_TRUE(view.IsReadOnly());
  // Copying starts at index 1, so two slots are just enough for one entry.
  Array<std::pair<std::string, int>> out(2);
  view.CopyTo(out, 1);
  EXPECT_EQ(out[1].first, "a");

  // Each change runs in its own try block, so one refusal cannot hide another that went through.
  // Both the key form and the pair form of Add and Remove are covered.
  for (auto change : std::initializer_list<std::function<void()>>{
           [&] { view.Add("x", 1); }, [&] { view.Remove("a"); }, [&] { view.Set("a", 2); }, [&] { view.Clear(); },
           [&] { view.Add(std::pair<std::string, int>{"x", 1}); },
           [&] { view.Remove(std::pair<std::string, int>{"a", 1}); }}) {
    try {
      change();
      FAIL() << "a change went through";
    } catch (const NotSupportedException& e) {
      EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
  }
  // Throwing is not enough: the map behind the view must also be untouched.
  EXPECT_EQ(map->size(), 1u);
  EXPECT_EQ(map->at("a"), 1);
}

struct Thing {
  int value = 0;
};

TEST(Pool, CountsCallbacksAndReuse) {
  int gets = 0, recycles = 0;
  // The first callback runs on every Get, for new and reused objects alike; the second runs on
  // every Recycle and here resets the value.
  Pool<Thing> pool([&](Thing&) { ++gets; }, [&](Thing& t) {
    ++recycles;
    t.value = 0;
  });
  auto a = pool.Get();
  auto b = pool.Get();
  EXPECT_NE(a, b);
  // count covers all objects the pool has made, so it equals activeCount plus inactiveCount.
  EXPECT_EQ(pool.count(), 2);
  EXPECT_EQ(pool.activeCount(), 2);
  a->value = 7;
  pool.Recycle(a);
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(pool.Get(), a);  // no new object made
  EXPECT_EQ(pool.count(), 2);
  pool.Recycle(a);
  pool.Recycle(b);
  EXPECT_EQ(pool.activeCount(), 0);
  EXPECT_EQ(pool.inactiveCount(), 2);
  // Two new objects and one reused one make three gets, matched by three recycles.
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(recycles, 3);
  pool.Clear();
  EXPECT_EQ(pool.count(), 0);
  EXPECT_EQ(pool.inactiveCount(), 0);
}

TEST(Pool, RefusesEveryDoubleReturn) {
  Pool<Thing> pool;
  auto a = pool.Get(), b = pool.Get();
  pool.Recycle(a);
  // The copy still refers to the same object, so the second return is recognised.
  for (auto again : {a}) {
    try {
      pool.Recycle(again);
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Internal error. Trying to destroy object that is already released to pool.");
    }
  }
  // A returned object lying deeper in the stack is refused as well, so it cannot be handed
  // to two users later.
  pool.Recycle(b);
  // Object a now lies under b, so comparing with the top of the stack alone would miss it.
  EXPECT_THROW(pool.Recycle(a), std::runtime_error);
  EXPECT_EQ(pool.inactiveCount(), 2);
  // Had a been stored twice, two later users could have received the same object.
  auto x = pool.Get(), y = pool.Get();
  EXPECT_NE(x, y);
}

TEST(ListPool, ListsComeBackEmpty) {
  auto list = ListPool<int>::Get();
  EXPECT_TRUE(list->empty());
  list->assign({1, 2, 3});
  // The address is kept because the handle is moved away on the next line; it later proves that
  // the same list came back with its three elements removed.
  auto* raw = list.get();
  ListPool<int>::Recycle(std::move(list));
  auto again = ListPool<int>::Get();
  EXPECT_EQ(again.get(), raw);
  EXPECT_TRUE(again->empty());
  ListPool<int>::Recycle(again);
}

TEST(JsonSerialization, DictionaryRoundTripAndShortArrays) {
  using Wrapper = JsonSerialization::Serialization<std::string, int>;
  Wrapper w(std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}});
  const nlohmann::json j = w;
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.size(), 2u);
  ASSERT_EQ(j.at("m_keys").size(), 2u);
  ASSERT_EQ(j.at("m_values").size(), 2u);
  // An unordered map has no fixed order, so the test checks that key i belongs to value i and
  // expects no particular sequence.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(w.ToDictionary().at(j["m_keys"][i].get<std::string>()), j["m_values"][i].get<int>());
  EXPECT_EQ(j.get<Wrapper>().ToDictionary(), w.ToDictionary());

  // Keys and values are paired up to the shorter array: x and y get 1 and 2, and z is dropped
  // without an error.
  const auto shortValues = nlohmann::json::parse(R"({"m_keys":["x","y","z"],"m_values":[1,2]})").get<Wrapper>();
  EXPECT_EQ(shortValues.ToDictionary().size(), 2u);
  EXPECT_EQ(shortValues.ToDictionary().count("z"), 0u);
  // A repeated key is an error here, not an overwrite.
  EXPECT_THROW(nlohmann::json::parse(R"({"m_keys":["x","x"],"m_values":[1,2]})").get<Wrapper>(), ArgumentException);

  JsonSerialization::Serialization<int> list(std::vector<int>{3, 1, 2});
  const nlohmann::json lj = list;
  EXPECT_EQ(lj.dump(), R"({"m_target":[3,1,2]})");
  EXPECT_EQ(lj.get<JsonSerialization::Serialization<int>>().ToList(), (std::vector<int>{3, 1, 2}));
}

TEST(EnumCenter, NumbersAndNames) {
  using E = EnumCenter;
  EXPECT_EQ(static_cast<int32_t>(E::LoopListType::Invalid), -1);
  EXPECT_EQ(static_cast<int32_t>(E::LoopListType::SurvivalRank), 31);
  EXPECT_EQ(static_cast<int32_t>(E::ActivityType::EndlessTower), 4);
  EXPECT_EQ(static_cast<int32_t>(E::ActivityType::SignIn), 20);
  EXPECT_EQ(static_cast<int32_t>(E::ActivityType::Count), 42);
  EXPECT_EQ(static_cast<int32_t>(E::CodingType::UTF8), 1);
  EXPECT_EQ(static_cast<int32_t>(E::RankType::RT_TYPE_NUM), 18);
  EXPECT_EQ(static_cast<int32_t>(E::BuyType::T_Count), 18);
  EXPECT_EQ(static_cast<int32_t>(E::BuyNumType::BTN_ExpPoolNum), 14);
  EXPECT_EQ(static_cast<int32_t>(E::BuyNumType::BNT__Count), 28);
  EXPECT_EQ(static_cast<int32_t>(E::RewardType::INVALID), -1);
  EXPECT_EQ(static_cast<int32_t>(E::MoneyRateType::DefaultRate), 100);
  EXPECT_EQ(static_cast<int32_t>(E::LoadScenesType::DownLoading), 11);
  // Every member's name reads back as the same value; unnamed numbers read as digits.
  for (const auto& m : E::Members(E::ActivityType{})) {
    EXPECT_EQ(EnumTraits<E::ActivityType>::Parse(m.name), m.value);
    EXPECT_EQ(EnumTraits<E::ActivityType>::ToText(m.value), m.name);
  }
  // The numbers have gaps: there are 28 named members although Count is 42. The value 7 falls in
  // such a gap and so reads as digits.
  EXPECT_EQ(E::Members(E::ActivityType{}).size(), 28u);
  EXPECT_EQ(EnumTraits<E::ActivityType>::ToText(static_cast<E::ActivityType>(7)), "7");
  // Parse accepts a number in text form as well as a name. An unknown name yields an empty result
  // and does not throw.
  EXPECT_EQ(EnumTraits<E::BuyType>::Parse("12"), E::BuyType::T_RandomChallenge);
  EXPECT_FALSE(EnumTraits<E::BuyType>::Parse("T_Nothing").has_value());
  EXPECT_EQ(ToText(Value(E::FingerSlidingDirType::Invalid)), "Invalid");
}

}  // namespace
}  // namespace yarv
