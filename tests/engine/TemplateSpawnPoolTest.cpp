/*
 * Checks pools that reuse instances of a template instead of building new ones. The manager hands
 * out pools by name. A pool keeps templates by key, spawns from them, and takes instances back at
 * once or after a delay that runs as the engine is stepped. The second test covers lifetime: what
 * survives a scene load, and what happens once a template or pool is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpawnPool.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

class TemplateSpawnPoolTest : public yarv::testing::ClientTest {
 protected:
  // Each call makes a new template, so two results can be told apart by pointer even though their
  // content is equal.
  std::shared_ptr<ObjectTemplate> Boom() {
    std::string error;
    auto t = ObjectTemplate::FromJson("Boom", R"({"children": [{"name": "Spark"}]})", error);
    EXPECT_TRUE(t) << error;
    return t;
  }
};

TEST_F(TemplateSpawnPoolTest, PoolsSpawnReuseAndDespawnWithADelay) {
  PoolManager* pm = PoolManager::Instance();
  EXPECT_EQ(PoolManager::Instance(), pm);
  EXPECT_EQ(pm->Object()->Name(), "PoolManager");
  SpawnPool* pool = pm->Create("[Effect]", pm->GetTransform());
  EXPECT_EQ(pm->Create("[Effect]"), pool) << "a live pool is returned as it is";
  EXPECT_EQ(pm->Get("[Effect]"), pool);
  EXPECT_FALSE(pm->Get("other"));
  EXPECT_EQ(pool->GetTransform()->Parent(), pm->GetTransform());

  EXPECT_FALSE(pool->Spawn("fx:Boom")) << "not registered";
  auto boom = Boom();
  // Registers the template under the key and spawns in one call, so the key that failed above now
  // works.
  Transform* a = pool->PrimeAndSpawn(boom, "fx:Boom");
  ASSERT_TRUE(a);
  EXPECT_EQ(pool->GetPrefab("fx:Boom"), boom);
  EXPECT_EQ(a->Object()->Name(), "Boom");
  EXPECT_TRUE(a->Find("Spark"));
  EXPECT_EQ(a->Parent(), pool->GetTransform());
  EXPECT_TRUE(pool->IsSpawned(a));

  std::vector<std::string> despawned;
  // With a delay of 0 the instance is switched off and the callback has run by the time Despawn
  // returns.
  EXPECT_TRUE(pool->Despawn(a, 0, [&](SceneObject* o) { despawned.push_back(o->Name()); }));
  EXPECT_FALSE(a->Object()->ActiveSelf());
  EXPECT_EQ(despawned, std::vector<std::string>{"Boom"});
  EXPECT_FALSE(pool->Despawn(a));
  EXPECT_NE(Errors().back().find("is already despawned"), std::string::npos);

  SceneObject* parent = E().CreateObject("Parent");
  // A reused instance moves to the parent given for this spawn.
  Transform* again = pool->Spawn("fx:Boom", parent->GetTransform());
  EXPECT_EQ(again, a) << "a despawned instance is spawned again";
  EXPECT_TRUE(a->Object()->ActiveSelf());
  EXPECT_EQ(a->Parent(), parent->GetTransform());
  // The only instance is in use, so a new one has to be built.
  Transform* b = pool->Spawn("fx:Boom");
  EXPECT_NE(b, a);
  EXPECT_EQ(pool->SpawnedCount("fx:Boom"), 2u);

  EXPECT_TRUE(pool->Despawn(b, 0.05f));
  // Two steps make 0.04 s, still short of the 0.05 s delay. The third brings it to 0.06 s and the
  // instance goes back.
  E().Step(0.02f);
  E().Step(0.02f);
  EXPECT_TRUE(pool->IsSpawned(b));
  E().Step(0.02f);
  EXPECT_FALSE(pool->IsSpawned(b)) << "after 0.05 s of scaled time";
  EXPECT_EQ(pool->DespawnedCount("fx:Boom"), 1u);

  // A destroyed instance is forgotten; a stranger is refused.
  E().DestroyImmediate(a->Object());
  EXPECT_EQ(pool->SpawnedCount("fx:Boom"), 0u);
  SceneObject* stranger = E().CreateObject("Stranger");
  EXPECT_FALSE(pool->Despawn(stranger->GetTransform()));
  EXPECT_NE(Errors().back().find("was not spawned by this pool"), std::string::npos);
}

TEST_F(TemplateSpawnPoolTest, PoolsSurviveSceneLoadsAndTemplatesKeepTheirFirstRegistration) {
  E().RegisterScene("Next", [](Engine&) {});
  PoolManager* pm = PoolManager::Instance();
  SpawnPool* pool = pm->Create("ui", pm->GetTransform());
  auto first = Boom();
  pool->Register(first, "x");
  // A second template under a key already taken is ignored, so the first stays.
  pool->Register(Boom(), "x");
  EXPECT_EQ(pool->GetPrefab("x"), first);
  ASSERT_TRUE(E().LoadScene("Next"));
  // Neither the manager nor the pool was marked to be kept by this test, yet both are still there
  // after the load.
  EXPECT_EQ(PoolManager::Instance(), pm);
  EXPECT_EQ(pm->Get("ui"), pool);

  // The template is destroyed while the pool still has it registered, so the pool must check for
  // that on each lookup.
  first->Destroy();
  EXPECT_FALSE(pool->GetPrefab("x")) << "a destroyed template is no template";
  EXPECT_FALSE(pool->Spawn("x"));
  E().DestroyImmediate(pool->Object());
  EXPECT_FALSE(pm->Get("ui"));
  EXPECT_NE(pm->Create("ui"), nullptr) << "a destroyed pool is replaced";
}

}  // namespace
}  // namespace engine
