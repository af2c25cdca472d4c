/*
 * Loads assets through ResourceLoadManager and checks what comes back, what is logged and how many
 * references the bundles hold. The fixture packs two small bundles, starts the bundle manager and
 * keeps raw pointers to both managers. Synchronous calls are checked at once, while asynchronous
 * ones need Step to run frames, unless the path cannot be parsed or the pool already knows the
 * asset. Bundle reference counts are the shared evidence: a successful load adds one, and a failed
 * load or a pool hit adds none. Pre-warming, despawning, unloading and shutdown are driven through
 * the same objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/StaticReset.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/SpawnPool.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using engine::PackedAsset;
using YarvGame::ResourceLoadManager;

class ResourceLoadManagerTest : public testing::AssetsTest {
 protected:
  // The bundles are on disk before the manager starts, and the scheduler exists before
  // ResourceLoadManager is first asked for. Keep this order when adding to the set-up.
  void SetUp() override {
    AssetsTest::SetUp();
    // The contents come back as expected values below: the Spark child proves that an instance has
    // its children, and 0.5 is the clip length that the asynchronous test compares.
    Pack({Bundle("fx/boom", {}, {PackedAsset::Template("Boom", engine::JsonValue{{"children", {{{"name", "Spark"}}}}})}),
          Bundle("settings", {}, {PackedAsset::Text("greeting", "hello"), PackedAsset::Audio("Click", 0.5f)})});
    m_abm = StartManager();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with m_rlm still
    // null.
    ASSERT_TRUE(m_abm->IsInitialized());
    Scheduler::Create(BootTransform());
    m_rlm = ResourceLoadManager::Instance();
  }
  // The unit is dereferenced without a check, so pass a bundle the manager knows. The tests use it
  // for the two packed names and not for "nothere".
  int Refs(const std::string& bundle) { return m_abm->GetUnit(bundle)->m_refCnt; }

  AssetBundleManager* m_abm = nullptr;
  ResourceLoadManager* m_rlm = nullptr;
};

// The number in the message tells which entry point rejected the path: 1 is the untyped
// synchronous load, 2 the typed load by path, 3 the typed load by bundle and asset, and 4 the
// untyped asynchronous load. "icon" fails because it has no separator between bundle and asset.
TEST_F(ResourceLoadManagerTest, UnparsablePathsGiveTheirNumberedErrors) {
  EXPECT_TRUE(m_rlm->LoadResource("", false, "").IsNull());
  EXPECT_TRUE(ErrorLogged("Can't get AssetInfo!_1_"));
  EXPECT_FALSE(m_rlm->LoadResource<engine::TextAsset>("icon", false));
  EXPECT_TRUE(ErrorLogged("Can't get AssetInfo!_2_icon"));
  EXPECT_FALSE(m_rlm->LoadResource<engine::TextAsset>("", "", false));
  EXPECT_TRUE(ErrorLogged("Can't get AssetInfo!_3_"));
  bool called = false, gotNone = false;
  m_rlm->LoadResourceAsync("icon", [&](engine::AnyRef r) { called = true, gotNone = r.IsNull(); }, "pool", true);
  EXPECT_TRUE(called && gotNone) << "called with none before the call returns";
  EXPECT_TRUE(ErrorLogged("Can't get AssetInfo!_4_icon"));
  // The four messages above would match the search in the loop below, so the log is emptied before
  // the typed asynchronous form, which has to fail without this message.
  ClearLog();
  called = false;
  // The flag becomes true only if the callback runs and receives null, so one check covers both.
  m_rlm->LoadResourceAsync<engine::TextAsset>("icon", [&](std::shared_ptr<engine::TextAsset> t) { called = !t; }, false);
  EXPECT_TRUE(called);
  for (const auto& e : Errors()) EXPECT_EQ(e.find("Can't get AssetInfo"), std::string::npos) << e;
}

TEST_F(ResourceLoadManagerTest, SyncLoadsReturnTheTemplateOrAnInstanceNamedAfterTheAsset) {
  engine::AnyRef tpl = m_rlm->LoadResource("fx/boom:Boom", false, "");
  auto asTemplate = tpl.As<engine::ObjectTemplate>();
  ASSERT_TRUE(asTemplate);
  EXPECT_EQ(asTemplate->Name(), "Boom");
  EXPECT_EQ(Refs("fx/boom"), 1);
  // Passing true asks for an instance instead of the template. It takes a reference of its own,
  // which brings the count from 1 to 2.
  engine::AnyRef inst = m_rlm->LoadResource("fx/boom", "Boom", true, "");
  auto obj = inst.As<engine::SceneObject>();
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->Name(), "Boom") << "no clone suffix";
  EXPECT_TRUE(obj->GetTransform()->Find("Spark"));
  EXPECT_EQ(Refs("fx/boom"), 2);

  auto text = m_rlm->LoadResource<engine::TextAsset>("settings/greeting", false);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hello");
  auto copy = m_rlm->LoadResource<engine::TextAsset>("settings:greeting", "", true);
  ASSERT_TRUE(copy) << "an empty asset name reads the bundle argument as a load path";
  EXPECT_NE(copy, text);
  EXPECT_EQ(copy->text(), "hello");
  // The asset exists but is text, so asking for audio gives null. Three loads were tried on this
  // bundle and two succeeded, hence a count of 2: the mismatch keeps no reference.
  EXPECT_FALSE(m_rlm->LoadResource<engine::AudioClip>("settings", "greeting", false));
  EXPECT_EQ(Refs("settings"), 2);

  EXPECT_TRUE(m_rlm->LoadResource("fx/boom:Missing", true, "").IsNull());
}

TEST_F(ResourceLoadManagerTest, APoolHitSpawnsWithoutAnyBundleWork) {
  // This first load goes through the bundle and registers the template in the pool under its full
  // load path. That registration is what the later calls with the same path and pool name hit.
  engine::AnyRef first = m_rlm->LoadResource("fx/boom:Boom", true, "[Effect]");
  ASSERT_FALSE(first.IsNull());
  EXPECT_EQ(Refs("fx/boom"), 1);
  engine::SpawnPool* pool = m_rlm->GetTargetPool("[Effect]");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->GetTransform()->Parent(), engine::PoolManager::Instance()->GetTransform());
  EXPECT_TRUE(pool->IsRegistered("fx/boom:Boom"));

  engine::AnyRef second;
  m_rlm->LoadResourceAsync("fx/boom:Boom", [&](engine::AnyRef r) { second = r; }, "[Effect]", true);
  ASSERT_FALSE(second.IsNull()) << "the callback ran inside the call";
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(second.get()->Name(), "Boom");
  EXPECT_EQ(Refs("fx/boom"), 1) << "no bundle request";
  EXPECT_EQ(m_abm->QueuedRequestCount(), 0u);
  // With a pool hit and no instantiation the caller gets the registered template itself, not a
  // spawned copy.
  engine::AnyRef prefab = m_rlm->LoadResource("fx/boom:Boom", false, "[Effect]");
  EXPECT_TRUE(prefab.As<engine::ObjectTemplate>());

  // Despawn: true when the pool took it back; no pool name is an error.
  EXPECT_TRUE(m_rlm->Despawn(second.As<engine::SceneObject>().get(), 0, "[Effect]"));
  // The pool switches the object off and keeps it, so it can still be inspected through the
  // reference in second.
  EXPECT_FALSE(second.As<engine::SceneObject>()->ActiveSelf());
  EXPECT_FALSE(m_rlm->Despawn(first.As<engine::SceneObject>().get(), 0, ""));
  EXPECT_TRUE(ErrorLogged("Failed to Despawn Boom"));
  EXPECT_FALSE(m_rlm->Despawn(static_cast<engine::Transform*>(nullptr)));
  EXPECT_FALSE(m_rlm->GetTargetPool(""));
}

TEST_F(ResourceLoadManagerTest, AsyncLoadsAnswerOnceWithTheResultOrNone) {
  engine::AnyRef got;
  int calls = 0;
  // Without a pool name the answer comes in a later frame. The callback captures locals by
  // reference, so they have to outlive the Step calls.
  m_rlm->LoadResourceAsync("fx/boom", "Boom", [&](engine::AnyRef r) { got = r, ++calls; }, "", true);
  EXPECT_EQ(calls, 0);
  Step(3);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(got.As<engine::SceneObject>()->Name(), "Boom");
  EXPECT_EQ(Refs("fx/boom"), 1);

  // A missing asset: both forms answer none.
  bool none = false;
  m_rlm->LoadResourceAsync("fx/boom", "Missing", [&](engine::AnyRef r) { none = r.IsNull(), ++calls; }, "", true);
  Step(3);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(none);
  EXPECT_TRUE(ErrorLogged("Failed to Load Asset : [fx/boom] to [Missing]"));
  int typed = 0;
  std::shared_ptr<engine::AudioClip> clip;
  m_rlm->LoadResourceAsync<engine::AudioClip>("settings", "Click", [&](std::shared_ptr<engine::AudioClip> c) { clip = c, ++typed; }, false);
  // A null answer adds 1 and an unexpected clip adds 100. Click and Nope together give 1 + 1 = 2,
  // while a wrong clip would give 101, so the total checks both the number of calls and their
  // results.
  m_rlm->LoadResourceAsync<engine::AudioClip>("settings", "Nope", [&](std::shared_ptr<engine::AudioClip> c) { typed += c ? 100 : 1; }, false);
  Step(3);
  EXPECT_EQ(typed, 2);
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  // No such bundle: both forms answer none, once.
  m_rlm->LoadResourceAsync<engine::AudioClip>("nothere", "x", [&](std::shared_ptr<engine::AudioClip> c) { typed += c ? 100 : 1; }, false);
  m_rlm->LoadResourceAsync("nothere", "x", [&](engine::AnyRef r) { calls += r.IsNull() ? 1 : 100; }, "", false);
  Step(3);
  EXPECT_EQ(typed, 3);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Load nothere Error"));
}

TEST_F(ResourceLoadManagerTest, AnAsyncLoadOfAMissingTemplateLeavesNoBundlePinned) {
  // The second round reuses the bundle in the state the first round left it, with no references
  // and waiting for release, so it also covers a request that arrives during that wait.
  for (const char* pool : {"", "[Effect]"}) {
    SCOPED_TRACE(pool);
    bool none = false;
    m_rlm->LoadResourceAsync("fx/boom", "Missing", [&](engine::AnyRef r) { none = r.IsNull(); }, pool, true);
    Step(3);
    EXPECT_TRUE(none);
    EXPECT_EQ(Refs("fx/boom"), 0);
    EXPECT_TRUE(m_abm->IsWaitingForRelease(m_abm->GetUnit("fx/boom")->m_key)) << "released like any other";
  }
}

TEST_F(ResourceLoadManagerTest, PreWarmingServesOneRequestAtATimeAndParksItsInstances) {
  m_rlm->PreWarmObject("fx/boom:Boom", 0, "[Effect]");
  m_rlm->PreWarmObject("fx/boom:Boom", 2, "[Other]");
  EXPECT_TRUE(m_rlm->IsPreWarming());
  // Two requests were made but the length is 1, because the one being served has already left the
  // queue.
  EXPECT_EQ(m_rlm->PreWarmQueueLength(), 1u);
  engine::SpawnPool* effect = m_rlm->GetTargetPool("[Effect]");
  engine::SpawnPool* other = m_rlm->GetTargetPool("[Other]");
  int frame = 0;
  // The number of frames the bundle load takes is left open. The limit of 10 turns a pre-warm that
  // does not finish into a failed assertion instead of an endless loop.
  while (effect->SpawnedCount("fx/boom:Boom") == 0 && frame < 10) {
    Step();
    ++frame;
  }
  ASSERT_EQ(effect->SpawnedCount("fx/boom:Boom"), 1u) << "a count of 0 makes one instance";
  EXPECT_EQ(other->SpawnedCount("fx/boom:Boom") + other->DespawnedCount("fx/boom:Boom"), 0u)
      << "the second request waits for the frame after the first's last instance";
  Step();
  EXPECT_EQ(other->SpawnedCount("fx/boom:Boom"), 2u) << "served in the next frame (the bundle is loaded now)";
  EXPECT_FALSE(m_rlm->IsPreWarming());
  Step(3);  // 0.06 s: the pre-warmed instances have gone back to their pools
  EXPECT_EQ(other->SpawnedCount("fx/boom:Boom"), 0u);
  EXPECT_EQ(other->DespawnedCount("fx/boom:Boom"), 2u);
  // Two despawned instances are waiting, so Spawn hands out one of them, and its position shows
  // where pre-warming left it.
  engine::Transform* ready = other->Spawn("fx/boom:Boom");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->Position(), (engine::Vec3{10000, 10000, 10000})) << "parked far away";
}

TEST_F(ResourceLoadManagerTest, APreWarmWhoseLoadFailsStillLetsTheNextOneRun) {
  // The two requests fail in different ways, one on the asset and one on the bundle. Both have to
  // release the queue, or the valid third request would not be reached within the ten frames.
  m_rlm->PreWarmObject("fx/boom:Missing", 2, "[Effect]");
  m_rlm->PreWarmObject("nothere:x", 1, "[Effect]");
  m_rlm->PreWarmObject("fx/boom:Boom", 1, "[Effect]");
  engine::SpawnPool* pool = m_rlm->GetTargetPool("[Effect]");
  for (int i = 0; i < 10 && m_rlm->IsPreWarming(); ++i) Step();
  EXPECT_FALSE(m_rlm->IsPreWarming());
  EXPECT_EQ(m_rlm->PreWarmQueueLength(), 0u);
  // Adding spawned and despawned makes the check independent of whether the instance has already
  // gone back to the pool. The sum is 1, so the failed requests left nothing behind.
  EXPECT_EQ(pool->SpawnedCount("fx/boom:Boom") + pool->DespawnedCount("fx/boom:Boom"), 1u);
  EXPECT_TRUE(ErrorLogged("Failed to Load Asset : [fx/boom:Missing]"));
}

TEST_F(ResourceLoadManagerTest, UnloadBundleForwardsToTheUnloadQueueAndShutdownEndsTheManager) {
  m_rlm->LoadResource("fx/boom:Boom", false, "");
  m_rlm->UnloadBundle("fx/boom");
  // Unloading is queued, not immediate: the reference is given up during the next frame.
  EXPECT_EQ(m_abm->QueuedRequestCount(), 1u);
  Step();
  EXPECT_EQ(Refs("fx/boom"), 0);
  EXPECT_TRUE(m_abm->IsWaitingForRelease(m_abm->GetUnit("fx/boom")->m_key));
  EXPECT_EQ(m_rlm->Priority(), 0);
  EXPECT_FALSE(m_rlm->EnableUpdate());
  m_rlm->SetPriority(4);
  EXPECT_EQ(m_rlm->Priority(), 4);

  // Shutting down this manager also ends the bundle manager, so m_abm is not used after this call.
  m_rlm->Shutdown();
  EXPECT_FALSE(AssetBundleManager::Inited());
  ClearLog();
  m_rlm->UnloadBundle("fx/boom");  // the manager is gone: nothing happens
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourceLoadManagerTest, UnloadBundleBeforeTheManagerExistsDoesNothing) {
  // SetUp has already started both managers. Restarting the engine and resetting the statics
  // undoes that, so the test takes a new instance and leaves the fixture's pointers alone.
  RestartEngine();
  ResetStatics();
  auto* rlm = ResourceLoadManager::Instance();
  rlm->UnloadBundle("anything");
  // The unload call must not bring the bundle manager into being as a side effect.
  EXPECT_FALSE(AssetBundleManager::Inited());
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
