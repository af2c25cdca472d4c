/*
 * Builds actors on small engine models and checks what their components collect, play and send:
 * skins and height, size tags, the default animation state, clip sounds, animation events and the
 * blood layer. Events are turned into text lines by Listen and gathered in one list, so a test
 * compares whole sequences. Timed effects are driven by stepping frames, while animator changes
 * are read without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "engine/Json.h"
#include "fightview/ActorManager.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "entity/Entity.h"
#include "tests/entity/ActorFixture.h"

namespace yarv::testing {
namespace {

using Game::Creature;
using Game::FakeCreature;
using Game::Gorun;
using Game::Human;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ActorComponentsTest : public ActorTest {
 protected:
  // Writes one line per notification, with a space after each value: the integers 1 and 3 become
  // "1 3 ". A value that is neither bool nor int32 is written as "?", so an unexpected type shows
  // up in the comparison.
  void Listen(EEventKey key) {
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this](Values v) {
      std::string line;
      for (const Value& value : v) {
        if (auto b = value.Get<bool>()) line += *b ? "true " : "false ";
        else if (auto i = value.Get<int32_t>()) line += std::to_string(*i) + " ";
        else line += "? ";
      }
      sent.push_back(line);
    }));
  }
  std::vector<std::string> sent;
};

TEST_F(ActorComponentsTest, SkinsSkipTaggedMeshesButAllCountForTheHeightAndTheEntityRegisters) {
  engine::SceneObject* model = Model("hero");  // "Body": y 0..2
  // The last two arguments are the centre and the half size, so the top is 2.5 + 0.5 = 3.
  Mesh(model, "Hair__01", {0, 2.5f, 0}, {0.1f, 0.5f, 0.1f});  // up to 3
  Mesh(model, "Head_FaCe", {0, 3.5f, 0}, {0.1f, 0.5f, 0.1f});  // up to 4
  // The meshes must exist before this, since the skins and the height are read right after the
  // component is added, with no frame between.
  auto* human = model->AddComponent<Human>();

  ASSERT_EQ(human->skins.size(), 1u);
  EXPECT_EQ(human->skins[0].first->Object()->Name(), "Body");
  ASSERT_TRUE(human->blackBoard);
  // The height 4 comes from the "Head_FaCe" mesh, which is left out of the skins but still counted
  // in the box.
  EXPECT_FLOAT_EQ(human->blackBoard->characterHeight, 4);  // the box starts at the position, y 0
  EXPECT_FLOAT_EQ(human->blackBoard->moveSpeed, 0);
  EXPECT_EQ(human->blackBoard->jumpSpeed, (engine::Vec3{0, 10, 0}));

  EXPECT_EQ(human->UniqueID(), human->InstanceId());
  EXPECT_EQ(ActorManager::Instance()->GetEntity<Human>(human->UniqueID()), human);
  EXPECT_EQ(human->GetEntityType(), Game::EntityType::Hero);
}

TEST_F(ActorComponentsTest, DefinesAndGiantSizes) {
  // The result is a set, so the repeated "b" folds into one, and empty text gives an empty set
  // instead of one empty tag.
  EXPECT_THAT(Creature::ParseDefines("a;b;b"), UnorderedElementsAre("a", "b"));
  EXPECT_TRUE(Creature::ParseDefines("").empty());

  auto* giant = Make<Gorun>("giant");
  struct Case {
    std::set<std::string> tags;
    std::string size;
  };
  // The tag Gorun_003 gives way to a more specific companion: with 002 the size is 10M, with 001
  // it is 15M, and alone it is 5M. An unknown tag or a null creature gives an empty text.
  for (const Case& c : std::vector<Case>{{{"Gorun_002", "Gorun_003"}, "10M"},
                                         {{"Gorun_003", "Gorun_001"}, "15M"},
                                         {{"Gorun_003"}, "5M"},
                                         {{"Gorun_004"}, ""}}) {
    giant->creatureDefine = c.tags;
    EXPECT_EQ(Gorun::GetGorunSizeStr(giant), c.size) << c.size;
  }
  EXPECT_EQ(Gorun::GetGorunSizeStr(nullptr), "");
}

// No frame is run between joining and reading the animator, so the state must already have
// switched when JoinStage returns.
TEST_F(ActorComponentsTest, JoinStagePlaysTheDefaultStateAtOnce) {
  auto* human = Make<Human>("hero");
  auto* giant = Make<Gorun>("giant");
  auto* fake = Make<FakeCreature>("fake");
  human->JoinStage();
  giant->JoinStage();
  fake->JoinStage();  // no default state: stays in the controller's default
  EXPECT_TRUE(human->animator()->GetCurrentAnimatorStateInfo(0).IsName("Battle"));
  EXPECT_TRUE(giant->animator()->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  fake->set_defaultStateName("fly");
  fake->JoinStage();
  EXPECT_TRUE(fake->animator()->GetCurrentAnimatorStateInfo(0).IsName("fly"));
}

TEST_F(ActorComponentsTest, ClipSoundsPlayOncePerParameterUntilCleared) {
  Pack({Bundle("sounds/hit", {}, {engine::PackedAsset::Audio("hit", 1)})});
  StartManager();
  std::vector<std::string> played;
  YarvGame::AudioManager::s_onPlay = [&](int32_t, const std::string& name, auto, auto, auto) { played.push_back(name); };
  auto* human = Make<Human>("hero");
  human->cardData = std::make_shared<DataBase::cards_LocalDataTable>();
  // The key is the current clip's name and the parameter joined by an underscore, followed by the
  // sound's path: "stand" with 3 looks up "stand_3".
  human->cardData->Sound = "stand_3:sounds/hit;";
  human->animator()->Update(0);  // the default clip "stand" is current

  // The second call is silent because parameter 3 has been remembered since the first.
  human->PlayClipSound(3);
  human->PlayClipSound(3);
  human->PlayClipSound(4);  // no sound for "stand_4"
  EXPECT_EQ(played.size(), 1u);
  human->ClearPlayClipSoundState();
  // While the fight is sped up the sound is skipped and not marked as played, so after the switch
  // back the next call plays it and the one after is silent again: 1 + 1 = 2.
  Global::SetIsSpeedUpFight(true);
  human->PlayClipSound(3);
  EXPECT_EQ(played.size(), 1u);
  Global::SetIsSpeedUpFight(false);
  human->PlayClipSound(3);  // a sped-up call remembered nothing
  human->PlayClipSound(3);
  EXPECT_EQ(played.size(), 2u);
  // The hook is static and refers to the local list, so it must be cleared before that list goes
  // out of scope.
  YarvGame::AudioManager::s_onPlay = nullptr;
}

TEST_F(ActorComponentsTest, HumanAnimationEventsSendTheirValues) {
  Listen(EEventKey::BattleUIEvent_PopDamage);
  Listen(EEventKey::NotifyActorAction);
  auto* human = Make<Human>("hero");
  human->HandleShowDamage(3);
  human->HandleShowAllDamage(5);
  for (const char* ignored : {"endjump", "endshoot", "endattack", "endland", "toland", ""}) human->HandlerEvent(ignored);
  human->HandlerEvent("startrun");
  // The ignored names, the empty one included, add no line. The 5 given to HandleShowAllDamage
  // does not appear in its event, which carries 0 and 1.
  EXPECT_THAT(sent, ElementsAre("1 3 ", "0 1 ", std::to_string(human->InstanceId()) + " 1 true 1 "));

  sent.clear();  // the same through the model's animation events
  // An animation event names the handler as text and brings its argument in the field of the
  // matching type, so this checks that both handlers can be reached by name.
  engine::AnimationEvent event;
  event.functionName = "HandleShowDamage";
  event.intParameter = 2;
  EXPECT_GE(engine::AnimationEvents::Send(*human->Object(), event), 1);
  event.functionName = "HandlerEvent";
  event.stringParameter = "startrun";
  engine::AnimationEvents::Send(*human->Object(), event);
  EXPECT_THAT(sent, ElementsAre("1 2 ", std::to_string(human->InstanceId()) + " 1 true 1 "));
}

TEST_F(ActorComponentsTest, BloodLayerLandsAfterTheDelayEvenWhenClearedMeanwhile) {
  Pack({Bundle("effects/bloodcover", {}, {engine::PackedAsset::MaterialOf("BloodCover", "Blood")})});
  StartManager();
  engine::SceneObject* model = Model("hero");
  auto* body = model->GetTransform()->Child(0)->Object()->GetComponent<engine::SkinnedMeshRenderer>();
  auto skin = std::make_shared<engine::Material>();
  body->SetSharedMaterials({skin});
  auto* human = model->AddComponent<Human>();

  human->SplatBlood(true);
  Frames(5);  // 0.1 s
  // Clearing before the layer has landed does not cancel it. The size is still 1 here because
  // nothing has been added yet; after 11 more frames, 0.32 s in total, the layer is there.
  human->SplatBlood(false);
  EXPECT_EQ(body->GetSharedMaterials().size(), 1u);
  Frames(11);
  const auto materials = body->GetSharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_NE(materials[0], skin);  // the renderer's own copy, as its current list gives
  ASSERT_TRUE(materials[1]);
  EXPECT_EQ(materials[1]->shader, "Blood");
  // The offset is checked against a range from 0 to 0.25 on both axes and not against a fixed
  // value.
  const engine::Vec2 offset = materials[1]->GetTextureOffset("_MainTex");
  EXPECT_GE(offset.x, 0);
  EXPECT_LE(offset.x, 0.25f);
  EXPECT_GE(offset.y, 0);
  EXPECT_LE(offset.y, 0.25f);

  // Once the layer has landed, clearing removes it and the renderer is back on the shared skin it
  // started with.
  human->SplatBlood(false);
  EXPECT_EQ(body->GetSharedMaterials(), std::vector<std::shared_ptr<engine::Material>>{skin});
}

// No blood bundle is packed. The layer's slot is still added after the delay, so code that walks
// the renderer's materials must expect a null entry.
TEST_F(ActorComponentsTest, MissingBloodMaterialLeavesTheExtraSlotEmpty) {
  StartManager();
  auto* human = Make<Human>("hero");
  human->SplatBlood(true);
  Frames(20);
  const auto materials = human->skins[0].first->GetSharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[1], nullptr);
}

}  // namespace
}  // namespace yarv::testing
