// The actor manager: actor bundles, synchronous and asynchronous loads with their failure
// texts, the announcement of new actors, and the entity registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "fightview/ActorManager.h"
#include "frame/EventCenter.h"
#include "entity/Entity.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using Game::Entity;
// Two empty types with different bases, so a lookup by type can match one and miss the other,
// while both can still be found as Entity.
class Hero : public Game::Human {};
class Giant : public Game::Gorun {};

// Packs one actor bundle, starts the manager and records the announced names. The handler is in
// place before a test body runs, so an actor created there can't be announced unseen.
class ActorManagerTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The bundle path is lower case while the template keeps its capitals. A load has to lower the
    // name for the bundle but not for the asset inside it.
    Pack({Bundle("actors/parkourbase", {},
                 {engine::PackedAsset::Template("ParkourBase", engine::JsonValue::parse(R"({"name": "ParkourBase"})"))})});
    StartManager();
    m = ActorManager::Instance();
    EventCenter::Instance()->Register(EEventKey::NotifyActorCreate, EventCenter::EventHandler::Lambda([this](Values v) {
      // A payload that isn't exactly one object reference is recorded as "?", so a malformed
      // announcement fails the name comparison instead of dereferencing an empty optional.
      auto obj = v.size() == 1 ? v[0].Get<engine::Ref<engine::SceneObject>>() : std::nullopt;
      announced.push_back(obj ? (*obj)->Name() : "?");
    }));
  }
  ActorManager* m = nullptr;
  std::vector<std::string> announced;
};

TEST_F(ActorManagerTest, CreateActorLoadsFromTheLowerCaseBundleAndAnnouncesIt) {
  EXPECT_EQ(ActorManager::ActorBundleName("ParkourBase"), "actors/parkourbase");
  std::string bundle;
  engine::SceneObject* actor = m->CreateActor("ParkourBase", bundle);
  ASSERT_TRUE(actor);
  EXPECT_EQ(actor->Name(), "ParkourBase");
  EXPECT_EQ(bundle, "actors/parkourbase");
  EXPECT_EQ(announced, std::vector<std::string>{"ParkourBase"});

  // The out parameter is filled beforehand to show that an empty name leaves it untouched.
  bundle = "kept";
  EXPECT_EQ(m->CreateActor("", bundle), nullptr);
  EXPECT_EQ(bundle, "kept");
  EXPECT_TRUE(ErrorLogged("no ready actor prefab,assetBundleName:,modelname:,forget loadActorResource first?"));
  EXPECT_EQ(m->CreateActor("Missing", bundle), nullptr);
  // The error text holds the lowered bundle name beside the model name as it was asked for.
  EXPECT_TRUE(ErrorContains("assetBundleName:actors/missing,modelname:Missing"));
  // Still the one entry from the first call: neither failed creation announces anything.
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ActorManagerTest, AsynchronousLoadsCallBackOnALaterFrameAndFailuresWithNothing) {
  std::vector<std::string> got;
  auto record = [&](engine::SceneObject* o) { got.push_back(o ? o->Name() : "null"); };
  m->LoadActorResourceAsync("ParkourBase", record);
  m->LoadActorResourceAsync("", record);  // never calls back
  m->LoadOneActorResourceAsync("actors/parkourbase", "ParkourBase", record);
  // Nothing may arrive inside the request itself, so callers can finish their own setup before the
  // callback runs.
  EXPECT_TRUE(got.empty());
  Step(10);
  // Three requests give two results, because the empty name adds no entry, not even "null".
  EXPECT_EQ(got, (std::vector<std::string>{"ParkourBase", "ParkourBase"}));
  // These loads hand over the object without announcing it, unlike CreateActor.
  EXPECT_TRUE(announced.empty());

  got.clear();
  // Called directly with a null object to stand for a failed load. The callback runs at once,
  // without a Step, and receives null.
  m->OnActorLoaded("actors/hero", "Hero", nullptr, record);
  EXPECT_EQ(got, std::vector<std::string>{"null"});
  EXPECT_TRUE(ErrorLogged("Failed to Load Asset : [actors/hero] to [Hero]"));
  m->OnActorLoaded("actors/hero", "Hero", nullptr, nullptr);  // no callback: only the log
}

TEST_F(ActorManagerTest, EntitiesRegisterThemselvesAndAreFoundByTypeWhileTheyLive) {
  Hero* hero = E().CreateObject("hero")->AddComponent<Hero>();
  Giant* giant = E().CreateObject("giant")->AddComponent<Giant>();
  EXPECT_EQ(hero->UniqueID(), hero->InstanceId());
  // No AddNewEntity call comes before this, so adding the component was enough to register it
  // under its own instance id.
  EXPECT_EQ(m->GetEntity<Hero>(hero->UniqueID()), hero);
  EXPECT_EQ(m->GetEntity<Entity>(giant->UniqueID()), giant);
  EXPECT_EQ(m->GetEntity<Giant>(hero->UniqueID()), nullptr);  // wrong type
  EXPECT_EQ(m->GetEntity<Hero>(12345), nullptr);
  m->AddNewEntity(hero->UniqueID(), giant);  // replaces
  EXPECT_EQ(m->GetEntity<Giant>(hero->UniqueID()), giant);

  // Counted after the replacement above, so the drop of one measures the destruction alone.
  const size_t before = m->EntityCount();
  // The id is copied now because giant must not be dereferenced once its object is destroyed.
  const int32_t id = giant->UniqueID();
  E().Destroy(giant->Object());
  Step();
  EXPECT_EQ(m->GetEntity<Entity>(id), nullptr);
  EXPECT_EQ(m->EntityCount(), before - 1);
}

TEST_F(ActorManagerTest, ChangeLeftWeaponPutsTheWeaponBesideTheOldOne) {
  engine::SceneObject* model = E().CreateObject("model");
  engine::SceneObject* hand = E().CreateObject("hand");
  hand->GetTransform()->SetParent(model->GetTransform(), false);
  engine::SceneObject* old = E().CreateObject("old");
  old->GetTransform()->SetParent(hand->GetTransform(), false);
  auto* equip = model->AddComponent<ActorEquipChange>();
  equip->leftWeapon = engine::Ref<engine::SceneObject>(old);
  engine::SceneObject* blade = E().CreateObject("blade");
  // Position and scale start away from their defaults, so the checks below prove that
  // ChangeLeftWeapon resets both.
  blade->GetTransform()->SetPosition({3, 4, 5});
  blade->GetTransform()->SetLocalScale({2, 2, 2});
  equip->ChangeLeftWeapon(blade);
  // The parent is the hand, not the old weapon: the blade becomes a sibling in the same slot.
  EXPECT_EQ(blade->GetTransform()->Parent(), hand->GetTransform());
  EXPECT_EQ(blade->GetTransform()->LocalPosition(), engine::Vec3{});
  EXPECT_EQ(blade->GetTransform()->LocalScale(), engine::Vec3::One());
  // The field still refers to the old weapon and isn't moved on to the blade.
  EXPECT_EQ(equip->leftWeapon.get(), old);

  // A copied model changes its own weapon, not the original's.
  engine::SceneObject* copy = E().Instantiate(*model);
  auto* copied = copy->GetComponent<ActorEquipChange>();
  ASSERT_TRUE(copied);
  ASSERT_TRUE(copied->leftWeapon);
  EXPECT_NE(copied->leftWeapon.get(), old);
  // Two steps up from the copied weapon, past the copied hand, is the copy's own root, so the
  // reference was redirected into the new hierarchy.
  EXPECT_EQ(copied->leftWeapon->GetTransform()->Parent()->Parent(), copy->GetTransform());
}

}  // namespace
}  // namespace yarv::testing
