// Effect, damage and execution nodes: the effect node's asset requests and plays, ropes, the
// shatter node without planes, area attacks over several targets, and the fight cues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/GameInitSettingManager.h"
#include "engine/ObjectTemplate.h"
#include "fight/FightRandom.h"
#include "fightview/EffectTasks.h"
#include "frame/EventCenter.h"
#include "tables/HeroTables.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using CommonEffect::CommonEffectManager;
using engine::JsonValue;

// The template holds nothing but a name, which is enough to tell which effect was loaded.
JsonValue EffectTemplate(const std::string& name) { return JsonValue{{"name", name}}; }

// Builds a template whose stage component is read from JSON. The object keeps the given name, by
// which the area attack test recognises what was launched.
JsonValue SubStage(const std::string& name) {
  return JsonValue::parse(R"({"name": ")" + name + R"(",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 1}}]})");
}

// Shares node creation and a reference count lookup among the effect tests.
class EffectTasksTest : public StageTest {
 protected:
  void TearDown() override {
    // The settings are static, so a value set by one test would reach the next if it were not
    // dropped here.
    GameInitSettingManager::m_initSetting.reset();
    StageTest::TearDown();
  }
  template <class T>
  T* Node(ActorTimeLineStage* stage, float playTime = 1) {
    T* node = Child<T>(stage, false, 0, playTime, "node");
    node->stage = stage;
    return node;
  }
  // A bundle without a unit counts as zero references, so a caller need not check for null.
  int32_t Refs(const std::string& bundle) {
    auto unit = AssetBundleManager::GetInstance()->GetUnit(bundle);
    return unit ? unit->m_refCnt : 0;
  }
};

TEST_F(EffectTasksTest, AnEffectNodeRequestsItsAssetOnceAndPlaysOnlyOnceItHasArrived) {
  PackTemplates({{"effects/fx_fire", EffectTemplate("fx_fire")}});
  ActorTimeLineStage* stage = Stage();
  auto* node = Child<PlayEffectTask>(stage, false, 0, 1, "node");
  node->stage = stage;
  node->effectLoadPath = "effects/fx fire";  // spaces are underscores
  // The path was assigned after the node was made, so the flag is cleared to let DoAwake run its
  // set-up with that path.
  node->intied = false;
  node->DoAwake();
  EXPECT_EQ(node->effectLoadPath, "effects/fx_fire");
  ASSERT_EQ(node->m_loadedBundle, std::vector<std::string>{"effects/fx_fire"});

  // Refused while the asynchronous load runs; it arrives within a few frames.
  EXPECT_FALSE(node->Enter());
  // Enter doubles as the poll: it refuses until the asset is there, and each refusal lets one
  // frame pass. The player ID check below catches the case where ten frames were not enough.
  for (int i = 0; i < 10 && !node->Enter(); ++i) E().Step(0.02f);
  ASSERT_NE(node->m_playerID, -1);
  engine::SceneObject* fx = CommonEffectManager::Instance()->GetEffect(node->m_playerID);
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->Layer(), CommonGlobal::UnitySetting::Layer_Default);
  ASSERT_TRUE(node->m_effectController);
  EXPECT_FALSE(node->m_effectController->monoUpdate);

  // Played again after exits (a pooled stage): still one request and one reference.
  const int32_t refs = Refs("effects/fx_fire");
  for (int play = 0; play < 3; ++play) {
    node->Exit();
    EXPECT_EQ(node->m_playerID, -1);
    // The flag is left set this time, so another DoAwake must not request the asset again. Enter
    // then has to succeed at once, with no frame in between.
    node->DoAwake();
    EXPECT_TRUE(node->Enter());
  }
  node->Exit();
  EXPECT_EQ(node->m_loadedBundle.size(), 1u);
  EXPECT_EQ(Refs("effects/fx_fire"), refs);

  // Destroying the node gives its one reference back.
  E().Destroy(node->Object());
  // The reference is checked a few frames after Destroy, not straight after the call.
  Step(3);
  EXPECT_EQ(Refs("effects/fx_fire"), refs - 1);
}

TEST_F(EffectTasksTest, AHeroPlaysTheJetOfItsTemplateInPlaceOfTheDragEffectForThatPlayOnly) {
  PackTemplates({{"effects/hero_jet", EffectTemplate("jet")}},
                {Bundle("effects/ardu_drag_01", {}, {engine::PackedAsset::Template("Ardu_drag_01", EffectTemplate("drag"))})});
  // The settings object must exist with this switch off for the hero's own jet to be used.
  GameInitSettingManager::m_initSetting = GameInitSettingManager::CInitSetting{};
  GameInitSettingManager::m_initSetting->m_noSpeEqupEffect = false;
  ActorTimeLineStage* stage = Stage();
  // The hero model's template names its own jet (and career); a copy keeps both.
  std::string error;
  // The path and the career are read from JSON text, the career by its enum name. The live object
  // is then copied as well, since both fields have to survive the template and the copy.
  auto model = engine::ObjectTemplate::FromJson("hero", R"({"name": "hero", "components": [{"type": "HeroBattleController",
      "fields": {"jetEffectLoadPath": "effects/hero_jet", "carrer": "Soravi"}}]})", error);
  ASSERT_TRUE(model) << error;
  engine::SceneObject* heroObj = engine::Instantiate(*model);
  ASSERT_TRUE(heroObj);
  auto* hero = heroObj->GetComponent<HeroBattleController>();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->carrer, ActorActionDefine::Career::Soravi);
  auto* copied = E().Instantiate(*heroObj)->GetComponent<HeroBattleController>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->jetEffectLoadPath, "effects/hero_jet");
  EXPECT_EQ(copied->carrer, ActorActionDefine::Career::Soravi);
  Game::Creature* plain = Actor("plain");
  stage->set_actors({hero, plain});

  auto* node = Node<PlayEffectTask>(stage);
  node->effectLoadPath = PlayEffectTask::kDragEffectLoadPath;
  node->actorIndex = 0;
  node->intied = false;
  node->DoAwake();
  for (int i = 0; i < 10 && !node->Enter(); ++i) E().Step(0.02f);
  // The path being played is kept apart from the authored one. If the jet overwrote
  // effectLoadPath, the next play on another actor would show the hero's jet as well.
  EXPECT_EQ(node->playingLoadPath(), "effects/hero_jet");
  EXPECT_EQ(node->effectLoadPath, PlayEffectTask::kDragEffectLoadPath);
  node->Exit();

  // The next play acts on another slot: the authored drag effect again.
  node->actorIndex = 1;
  node->DoAwake();
  // Slot 1 holds a plain creature without a jet, so the authored path applies. Enter must succeed
  // without a frame passing, so the drag effect has to be ready although the first play showed the
  // jet.
  ASSERT_TRUE(node->Enter());
  EXPECT_EQ(node->playingLoadPath(), PlayEffectTask::kDragEffectLoadPath);
  node->Exit();
}

TEST_F(EffectTasksTest, ARopeNodeAlwaysShowsTheRopeAndRetractsOnlyAfterAPositiveWait) {
  PackTemplates({}, {Bundle("effects/newrope", {}, {engine::PackedAsset::Template("NewRope", EffectTemplate("rope"))})});
  ActorTimeLineStage* stage = Stage();
  // The two waits cover both cases: zero must never start a retraction, while 0.1 must run out.
  for (float wait : {0.0f, 0.1f}) {
    auto* node = Node<PlayEffectTask>(stage, 2);
    node->effecType = PlayEffectTask::EffecType::Rope;
    // This path is a decoy: for a rope node, DoAwake replaces it with the fixed rope path.
    node->effectLoadPath = "effects/whatever";
    node->retriveRope = true;
    node->ropeRetriveTime = wait;
    node->intied = false;
    node->DoAwake();
    EXPECT_EQ(node->effectLoadPath, "effects/NewRope");
    for (int i = 0; i < 10 && !node->Enter(); ++i) E().Step(0.02f);
    ASSERT_TRUE(node->m_effectObject) << wait;
    EXPECT_EQ(node->m_effectObject->Name(), "NewRope");
    // Five ticks make 0.165 seconds, enough to use up a wait of 0.1 but well inside the node's
    // life of 2.
    for (int i = 0; i < 5; ++i) node->Execute(0.033f);
    // A zero wait never counts down, so the countdown is left as it started.
    if (wait == 0)
      EXPECT_FLOAT_EQ(node->m_ropeRetriveTimeCountDown, 0);
    else
      EXPECT_LE(node->m_ropeRetriveTimeCountDown, 0);
    node->Exit();
    EXPECT_FALSE(node->m_effectObject);
  }
}

TEST_F(EffectTasksTest, AShatterNodeWithoutCutPlanesEndsOnItsFirstTick) {
  ActorTimeLineStage* stage = Stage();
  auto* node = Node<ShatterTask>(stage);
  // With nothing to cut, the node has no work for its life of 1 second and ends at once.
  node->cutPlanes.clear();
  ASSERT_TRUE(node->Enter());
  EXPECT_TRUE(node->shatterCollider()->isTrigger);
  EXPECT_TRUE(node->body);
  EXPECT_EQ(node->Execute(0.033f), TaskState::End);
  node->Exit();
  // What Enter set up has to be undone by Exit: the body is gone and the collider is off.
  EXPECT_FALSE(node->body);
  EXPECT_FALSE(node->shatterCollider()->IsActiveAndEnabled());
}

TEST_F(EffectTasksTest, AnAreaAttackChoosesAlikeUnderOneSeedAndLaunchesAgainOnTheNextPlay) {
  PackTemplates({{"stages/a1", SubStage("a1")}, {"stages/a2", SubStage("a2")}, {"stages/b1", SubStage("b1")},
                 {"stages/b2", SubStage("b2")}, {"stages/c1", SubStage("c1")}, {"stages/c2", SubStage("c2")}});
  ActorTimeLineStage* stage = Stage(10);
  Game::Creature* cam = Actor("cam");
  Game::Creature* caster = Actor("caster");
  // Makes a hero whose card lists stage paths separated by semicolons. The letter in a stage name
  // tells the target and the digit tells which path was drawn, so the names alone show who was hit
  // and how the choice fell.
  auto target = [&](const char* name, const char* paths) {
    auto* c = E().CreateObject(name)->AddComponent<Game::Human>();
    c->cardData = std::make_shared<DataBase::cards_LocalDataTable>();
    c->cardData->ID = 100;
    c->cardData->AOEStagePath = paths;
    return c;
  };
  auto* t1 = target("t1", "stages/a1;stages/a2");
  auto* t2 = target("t2", "stages/b1;stages/b2");
  auto* t3 = target("t3", "stages/c1;stages/c2");
  auto* noPath = target("t4", "");
  stage->set_actors({cam, caster});
  // The caster stands among the targets and t4 has no path. Neither may launch a stage, and
  // neither may stop the targets after it from being handled.
  stage->_SceneActors = std::make_shared<ActorTimeLineStage::ActorList>(
      ActorTimeLineStage::ActorList{engine::Ref<Game::Creature>(t1), engine::Ref<Game::Creature>(caster),
                                    engine::Ref<Game::Creature>(t2), engine::Ref<Game::Creature>(noPath),
                                    engine::Ref<Game::Creature>(t3)});
  StepTask* last = Child(stage, true, 0, 1, "last");
  auto* node = Child<AOETask>(stage, false, 0, 2, "aoe");
  node->stage = stage;
  node->targetCameraIndex = 0;
  node->AOEExcuteActorIndex = 1;
  node->targetEntityTypes = {Game::EntityType::Hero};

  // Runs one full play from a fresh generator. The names are read after Execute and before Exit,
  // while the launched stages are still in the list.
  auto play = [&](int32_t seed) {
    FightGlobals::mFightRandom() = std::make_shared<FightRandom>();
    FightGlobals::mFightRandom()->SetSeed(seed);
    // The list is reset to its one authored task, so stages from an earlier play cannot be
    // mistaken for new launches.
    stage->sequenceTasks() = {engine::Ref<TimeLineTask>(last)};
    node->DoAwake();
    EXPECT_TRUE(node->Enter());
    node->Execute(0.033f);
    std::vector<std::string> names;
    for (const auto& t : stage->sequenceTasks()) names.push_back(t ? t->Object()->Name() : "null");
    node->Exit();
    return names;
  };
  const auto first = play(7);
  EXPECT_TRUE(ErrorContains("AOEStagePath is NULL! The id of card is"));
  // Three targets with paths give three stages, and the authored task makes four. The launched
  // stages stand before it, in the order of the scene actors. Only the first letter is checked,
  // because the digit depends on the seed.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first.back(), "last");
  EXPECT_EQ(first[0][0], 'a');
  EXPECT_EQ(first[1][0], 'b');
  EXPECT_EQ(first[2][0], 'c');
  EXPECT_FLOAT_EQ(node->playTime, 2) << "the authored life comes back";
  EXPECT_EQ(play(7), first) << "a second play launches again and chooses alike";
}

TEST_F(EffectTasksTest, TheDamageAndExecutionNodesSendTheirCues) {
  using Pop = PopUpDamageTask::PopupType;
  std::vector<std::pair<EEventKey, std::vector<int64_t>>> seen;
  // Records one event key with its arguments turned into plain numbers, so that different cues can
  // be compared in one list and in order of arrival.
  struct Listener {
    std::vector<std::pair<EEventKey, std::vector<int64_t>>>* seen;
    EEventKey key;
    void On(Values v) {
      std::vector<int64_t> args;
      for (const Value& x : v)
        args.push_back(x.Get<Pop>() ? static_cast<int64_t>(*x.Get<Pop>()) : x.Get<int32_t>().value_or(-99));
      seen->push_back({key, args});
    }
  };
  Listener pop{&seen, EEventKey::BattleUIEvent_PopDamage}, behead{&seen, EEventKey::BattleLogic_Behead};
  EventCenter::Instance()->Register(EEventKey::BattleUIEvent_PopDamage, EventCenter::EventHandler::Bind<&Listener::On>(&pop));
  EventCenter::Instance()->Register(EEventKey::BattleLogic_Behead, EventCenter::EventHandler::Bind<&Listener::On>(&behead));

  ActorTimeLineStage* stage = Stage();
  auto* damage = Node<PopUpDamageTask>(stage);
  damage->popType = PopUpDamageTask::PopupType::Pop_One;
  damage->multiStep = 3;
  ASSERT_TRUE(damage->Enter());
  // The damage node goes on running after sending its cue, while the execution node below ends on
  // its first tick, though 0.033 is less than its life of 0.1.
  EXPECT_EQ(damage->Execute(0.033f), TaskState::Running);
  auto* execute = Node<ExecuteTask>(stage);
  EXPECT_FLOAT_EQ(execute->lifeTime(), 0.1f);
  ASSERT_TRUE(execute->Enter());
  EXPECT_EQ(execute->Execute(0.033f), TaskState::End);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, EEventKey::BattleUIEvent_PopDamage);
  // Pop_One arrives as 1, followed by the step count of 3.
  EXPECT_EQ(seen[0].second, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(seen[1].first, EEventKey::BattleLogic_Behead);
  EXPECT_TRUE(seen[1].second.empty());
  // The handlers point at listeners on this function's stack, so they have to be removed before it
  // returns.
  EventCenter::Instance()->UnRegisterAll();
}

}  // namespace
}  // namespace yarv::testing
