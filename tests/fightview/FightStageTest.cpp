// The fight stage: stage copies in their slots, the slot movement of ready heroes, swaps,
// entering heroes and dead heroes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/ClipAnimation.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpawnPool.h"
#include "fight/FightStateManager.h"
#include "fightview/FightStage.h"
#include "fightview/HeroBattleController.h"
#include "frame/CommonGlobal.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

// Fixture for the stage tests: a root with the FightStage and five slots below it. A slot holds an
// "Actor" child, where the stage puts the hero's copy, plus an Animation whose play count shows
// whether the stage started the slot's movement.
class FightStageTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::SceneObject* root = E().CreateObject("Stages");
    stage = root->AddComponent<FightStage>();
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* slot = E().CreateObject("pos" + std::to_string(i));
      slot->GetTransform()->SetParent(root->GetTransform(), false);
      E().CreateObject("Actor")->GetTransform()->SetParent(slot->GetTransform(), false);
      auto* clip = slot->AddComponent<engine::Animation>();
      clip->clip = std::make_shared<engine::AnimationClip>("appear", 1.0f);
      // Automatic play is off, so playCount rises only when something starts the clip. Otherwise
      // activating a slot could add a play of its own and the exact counts in the tests would not
      // hold.
      clip->playAutomatically = false;
      slot->AddComponent<FightStageAnimationReceive>();
      stage->positions.emplace_back(slot->GetTransform());
    }
  }
  // Makes a source hero for the stage to copy. It carries a HeroBattleController so that a test
  // can check that the copy comes without one.
  engine::SceneObject* Card(const std::string& name) {
    engine::SceneObject* card = E().CreateObject(name);
    card->AddComponent<engine::Animator>();
    card->AddComponent<HeroBattleController>();
    return card;
  }
  // Only the index is set, because the stage's lookups in these tests go by the unit's index and
  // not by its slot.
  static std::shared_ptr<FightUnit> Unit(int32_t index) {
    auto u = std::make_shared<FightUnit>();
    u->index = index;
    return u;
  }
  engine::Transform* Actor(int slot) { return stage->positions[slot]->Find("Actor"); }
  int Plays(int slot) { return stage->positions[slot]->Object()->GetComponent<engine::Animation>()->playCount(); }
  // Three heroes, the second slot empty, shown after the stage's start; the slots' receivers
  // start on the next frame.
  void Show() {
    // This step has to come before FirstShow. The stage's start deactivates the slots, so if it
    // ran after the heroes were shown it would hide them again.
    Step();
    // Cards and units pair up by position. The empty reference keeps "c" at slot 2 with Unit(2),
    // and Unit(1) gets no model, so three entries produce a list of two.
    std::vector<engine::Ref<engine::SceneObject>> cards{engine::Ref<engine::SceneObject>(Card("a")),
                                                        engine::Ref<engine::SceneObject>(),
                                                        engine::Ref<engine::SceneObject>(Card("c"))};
    std::vector<engine::Ref<engine::SceneObject>> list;
    stage->FirstShow(cards, {Unit(0), Unit(1), Unit(2)}, nullptr, list);
    ASSERT_EQ(list.size(), 2u);
    Step();
  }

  FightStage* stage = nullptr;
};

TEST_F(FightStageTest, FirstShowFillsThePresentSlotsAndActivatesAll) {
  Step();  // the stage's start deactivates its slots
  EXPECT_FALSE(stage->positions[0]->Object()->ActiveSelf());
  Show();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(stage->positions[i]->Object()->ActiveSelf()) << i;
    EXPECT_EQ(Actor(i)->ChildCount(), (i == 0 || i == 2) ? 1u : 0u) << i;
  }
  ASSERT_EQ(stage->heroes.size(), 2u);
  engine::SceneObject* copy = Actor(0)->Child(0)->Object();
  EXPECT_NE(copy->GetComponent<FightStageActor>(), nullptr);
  EXPECT_EQ(copy->GetComponent<HeroBattleController>(), nullptr);  // no fight logic on the copy
  EXPECT_EQ(stage->GetActorGameObject(2), Actor(2)->Child(0)->Object());
  // The copy, not the card it was made from, is the key that leads back to the unit.
  EXPECT_EQ(stage->GetFightUnit(copy)->index, 0);
}

TEST_F(FightStageTest, ReadyToFightSkipsStunnedHeroesAndEmptySlots) {
  Show();
  auto stun = std::make_shared<FightState>();
  // The stun names unit 2, which Show puts in slot 2. Slot 1 has no model, so of the three checked
  // slots only slot 0 may play.
  stun->FightUnitIndex = 2;
  stun->StateUniqueID = 1;
  stun->isStateClient = true;
  stun->m_stateFlags = {static_cast<int32_t>(FightStateFlag::Stun)};
  FightStateManagerClient::Instance()->AddState(stun);
  stage->ReadyToFight();
  EXPECT_EQ(Plays(0), 1);
  EXPECT_EQ(Plays(1), 0);
  EXPECT_EQ(Plays(2), 0);
}

TEST_F(FightStageTest, ReFormationMovesModelsBetweenSlots) {
  Show();
  engine::SceneObject* first = Actor(0)->Child(0)->Object();
  // Refused moves: with five slots the valid numbers are 0 to 4, so 5 and -1 are out of range, and
  // 2 to 2 is no move. They must not play a clip either, since the counts below expect exactly one
  // play.
  EXPECT_FALSE(stage->ImplementHeroReFormation(0, 5));
  EXPECT_FALSE(stage->ImplementHeroReFormation(2, 2));
  EXPECT_FALSE(stage->ImplementHeroReFormation(-1, 2));
  // Slot 3 is empty, so this is a move rather than an exchange. The same object changes its
  // parent, and both the slot it leaves and the slot it enters play once.
  ASSERT_TRUE(stage->ImplementHeroReFormation(0, 3));
  EXPECT_EQ(Actor(0)->ChildCount(), 0u);
  ASSERT_EQ(Actor(3)->ChildCount(), 1u);
  EXPECT_EQ(Actor(3)->Child(0)->Object(), first);
  EXPECT_EQ(Plays(0), 1);
  EXPECT_EQ(Plays(3), 1);
  EXPECT_EQ(stage->GetFightUnit(first)->index, 0);  // the model keeps its unit
}

TEST_F(FightStageTest, AnEnteringHeroReplacesTheDeadOne) {
  Show();
  // An engine reference reads as null once its object is destroyed, so it can be asked about the
  // dead model after the replacement, where a plain pointer would dangle.
  engine::Ref<engine::SceneObject> dead(Actor(2)->Child(0)->Object());
  // Death takes the unit out of heroes at once but leaves the model alive on another layer. The
  // model is destroyed only when the next hero enters the slot.
  stage->ImplementHeroDeadStatus(2);
  EXPECT_EQ(dead->Layer(), CommonGlobal::UnitySetting::Layer_StealthCharacter);
  EXPECT_EQ(stage->GetActorGameObject(2), nullptr);
  EXPECT_EQ(stage->heroes.size(), 1u);

  // Unit 9 enters slot 2, so the lookup below must use 9. The unit's index and the slot number are
  // independent.
  stage->HeroesRescue(2, Card("d"), Unit(9), nullptr);
  EXPECT_TRUE(dead.IsNull());
  ASSERT_EQ(Actor(2)->ChildCount(), 1u);
  EXPECT_EQ(stage->GetActorGameObject(9), Actor(2)->Child(0)->Object());
  EXPECT_EQ(Plays(2), 1);

  // The log is emptied first so that an error found afterwards can only come from the call with
  // slot 7, which is out of range. That call must leave heroes at two entries, units 0 and 9.
  ClearLog();
  stage->HeroesRescue(7, Card("e"), Unit(10), nullptr);
  EXPECT_EQ(stage->heroes.size(), 2u);
  EXPECT_FALSE(Errors().empty());
}

TEST_F(FightStageTest, ClearDestroysTheModelsAndKeepsTheEntries) {
  Show();
  // Clear empties the slots but not heroes, so the size stays 2 while a lookup returns null. Code
  // that walks the entries after a Clear has to expect models that are gone.
  stage->Clear();
  EXPECT_EQ(Actor(0)->ChildCount(), 0u);
  EXPECT_EQ(stage->heroes.size(), 2u);
  EXPECT_EQ(stage->GetActorGameObject(0), nullptr);
}

TEST_F(FightStageTest, AStunnedHeroWearsOneMarkUntilItIsReady) {
  using CommonEffect::CommonEffectManager;
  std::string bundle, asset, error;
  ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(FightStageActor::stunEffectPath, bundle, asset));
  // The template is registered under the unique name built from bundle and asset, in the pool the
  // effect manager uses, so the pool can find the mark by that key.
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
  auto mark = engine::ObjectTemplate::FromJson(unique, R"({"name": "stun"})", error);
  ASSERT_TRUE(mark) << error;
  YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(mark, unique);

  engine::SceneObject* card = Card("a");
  engine::Transform* parent = card->GetTransform();
  // Each bone becomes the parent of the next one, which gives a single chain from "Bip001" down to
  // "Bip001 Head" instead of seven siblings.
  for (const char* bone : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 Neck",
                           "Bip001 Head"}) {
    engine::SceneObject* b = E().CreateObject(bone);
    b->GetTransform()->SetParent(parent, false);
    parent = b->GetTransform();
  }
  Step();
  std::vector<engine::Ref<engine::SceneObject>> list;
  stage->FirstShow({engine::Ref<engine::SceneObject>(card)}, {Unit(0)}, nullptr, list);
  Step();
  auto* actor = list.at(0)->GetComponent<FightStageActor>();
  ASSERT_TRUE(actor);
  stage->ActorStun(0);
  // An id of -1 means that no mark is worn. The id is kept so the second ActorStun can be shown to
  // leave the first mark in place rather than start another.
  const int id = actor->playedStunEffecId;
  ASSERT_NE(id, -1);
  stage->ActorStun(0);
  EXPECT_EQ(actor->playedStunEffecId, id);  // one mark at a time
  stage->ActorReadyToFight(0);
  EXPECT_EQ(actor->playedStunEffecId, -1);
}

}  // namespace
}  // namespace yarv::testing
