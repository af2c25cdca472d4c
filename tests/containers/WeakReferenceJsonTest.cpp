/*
 * Tests weak references, a pool that finds them by bundle and asset name, and wrappers that turn
 * dictionaries and lists into JSON and back. The references never keep an asset alive, so each
 * lookup depends on whether a strong holder still exists. The JSON tests use the client fixture to
 * count logged errors and expect bad input to give a null result, not an exception.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "containers/JsonUtilitySerialization.h"
#include "containers/WeakReference.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using ContainerUtilities::JsonUtilitySerializationDictionary;
using ContainerUtilities::JsonUtilitySerializationList;
using InternalModule::WeakReference;
using InternalModule::WeakReferencePool;

struct Asset {
  std::string name;
};

TEST(WeakReference, TargetAndReset) {
  WeakReference<Asset> none;
  EXPECT_EQ(none.Target(), nullptr);
  EXPECT_EQ(none.BaseTarget(), nullptr);
  auto a = std::make_shared<Asset>();
  WeakReference<Asset> ref(a);
  EXPECT_EQ(ref.Target(), a);
  EXPECT_EQ(ref.BaseTarget().get(), a.get());
  // The asset is still alive here, so the null target comes from Reset and not from expiry.
  ref.Reset();
  EXPECT_EQ(ref.Target(), nullptr);
  EXPECT_EQ(ref.BaseTarget(), nullptr);
  ref.SetTarget(a);
  // a is the only strong holder, since the pointers returned by Target above were temporaries.
  a.reset();  // the last holder lets go
  EXPECT_EQ(ref.Target(), nullptr);
}

TEST(WeakReferencePool, KeysAndLiveness) {
  WeakReferencePool<Asset> pool;
  auto hero = std::make_shared<Asset>(Asset{"hero"});
  // The entry is stored under the lower-cased bundle, a colon and the asset name:
  // "heroes/bundle:Hero".
  pool.Add("Heroes/Bundle", "Hero", hero);
  std::shared_ptr<Asset> out;
  EXPECT_TRUE(pool.LoadFromPool("heroes/bundle", "Hero", out));  // the bundle part is lower-cased
  EXPECT_EQ(out, hero);
  out.reset();
  EXPECT_FALSE(pool.LoadFromPool("heroes/bundle", "hero", out));  // the asset part keeps its case
  EXPECT_TRUE(pool.TargetExists("heroes/bundle:Hero"));

  auto single = std::make_shared<Asset>();
  // With no asset name the key is the bundle alone, without a colon.
  pool.Add("UI", "", single);
  EXPECT_TRUE(pool.TargetExists("ui"));

  auto replaced = std::make_shared<Asset>();
  pool.Add("heroes/bundle", "Hero", replaced);  // replaced in place
  EXPECT_EQ(pool.Count(), 2);

  auto sentinel = std::make_shared<Asset>();
  out = sentinel;
  // This drops the only strong holder of the new asset. The old one is still held by hero, so the
  // failed load shows that the entry had really moved to the replacement.
  replaced.reset();
  EXPECT_FALSE(pool.LoadFromPool("heroes/bundle", "Hero", out));
  EXPECT_EQ(out, sentinel);  // unchanged
  EXPECT_FALSE(pool.TargetExists("heroes/bundle:Hero"));
  EXPECT_EQ(pool.Count(), 2);  // dead entries stay until removed
  // The predicate returns true for entries to remove. Only the dead one goes; the "ui" entry stays
  // because single still holds its asset.
  pool.RemoveAll([](const std::string&, std::shared_ptr<WeakReference<Asset>>& e) { return !e->Target(); });
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_FALSE(pool.TargetExists("nothing"));
}

class JsonWrappers : public testing::ClientTest {};

TEST_F(JsonWrappers, DictionaryKeepsOrderAndToleratesRepeats) {
  JsonUtilitySerializationDictionary<std::string, int> w;
  w.Set("b", 2);
  w.Set("a", 1);
  const std::string text = w.ToJson();
  const auto j = nlohmann::json::parse(text);
  // Keys keep the order in which they were set, so "b" precedes "a", and the values follow the
  // same order.
  EXPECT_EQ(j.at("_keys"), nlohmann::json::parse(R"(["b","a"])"));
  EXPECT_EQ(j.at("_values"), nlohmann::json::parse("[2,1]"));
  auto back = JsonUtilitySerializationDictionary<std::string, int>::CreateFromJson(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->data().GetElement(0).Key, "b");
  EXPECT_EQ((*back)["a"], 1);
  // Reading a missing key through the wrapper gives the default value and does not throw.
  EXPECT_EQ((*back)["missing"], 0);

  // The first k gets 1, x gets 2, and the second k overwrites the first with 3 while keeping index
  // 0. The fourth value has no key and is ignored.
  auto repeated = JsonUtilitySerializationDictionary<std::string, int>::CreateFromJson(
      R"({"_keys":["k","x","k"],"_values":[1,2,3,4]})");
  ASSERT_NE(repeated, nullptr);
  EXPECT_EQ(repeated->data().Count(), 2);
  EXPECT_EQ(repeated->data().IndexOfKey("k"), 0);
  EXPECT_EQ(repeated->data()["k"], 3);

  auto shared = std::make_shared<Container::Dictionary<std::string, int>>();
  // The wrapper works on the dictionary it is given, so a change made through it shows in the
  // caller's own pointer.
  JsonUtilitySerializationDictionary<std::string, int> wrap(shared);
  wrap.Set("z", 26);
  EXPECT_EQ((*shared)["z"], 26);  // not copied
  EXPECT_TRUE(Errors().empty());
}

TEST_F(JsonWrappers, BadTextAndMissingFiles) {
  using W = JsonUtilitySerializationDictionary<std::string, int>;
  EXPECT_EQ(W::CreateFromJson("{not json"), nullptr);
  EXPECT_EQ(W::CreateFromJson(R"({"_keys":[1],"_values":[1]})"), nullptr);  // wrong key type
  EXPECT_EQ(W::CreateFromJson("[1,2]"), nullptr);
  // Broken syntax, a wrong key type and a top-level array each log one error.
  EXPECT_EQ(Errors().size(), 3u);
  EXPECT_EQ(W::CreateFromJsonFile("/nonexistent/dir/file.json"), nullptr);
  EXPECT_EQ(W::CreateFromJson<std::vector<int>>(""), nullptr);
  EXPECT_EQ(W::CreateFromJsonFile<std::vector<int>>("/nonexistent/x"), nullptr);
  // The template form parses into the requested type itself, with no wrapper object around the
  // data.
  auto generic = W::CreateFromJson<std::vector<int>>("[4,5]");
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(*generic, (std::vector<int>{4, 5}));
  // The count has not moved: a missing file gives null without logging.
  EXPECT_EQ(Errors().size(), 3u);

  const std::string path = ::testing::TempDir() + "/yarv_json_wrapper.json";
  {
    // The inner scope closes the stream, so the text is written out before the file is read back.
    std::ofstream f(path);
    f << R"({"data":[3,1,2]})";
  }
  auto list = JsonUtilitySerializationList<int>::CreateFromJsonFile(path);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list->data, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(list->ToJson(), R"({"data":[3,1,2]})");
  std::remove(path.c_str());
  // The same path that loaded a moment ago now gives null, because the file has been deleted.
  EXPECT_EQ(JsonUtilitySerializationList<int>::CreateFromJsonFile(path), nullptr);
  // The text is valid JSON, but a string cannot fill the list, so the result is null as well.
  EXPECT_EQ(JsonUtilitySerializationList<int>::CreateFromJson("{\"data\":\"x\"}"), nullptr);
}

}  // namespace
}  // namespace yarv
