// Skill stages: which stage a cast plays, where it is placed, when it starts, and the taunt
// markers. The tables are small scripts of this file's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/AssetBundleUtility.h"
#include "core/HotFix.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "frame/FsmComponent.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"
#include "tables/HeroTables.h"
#include "ui/DialogUI.h"
#include "tests/fightview/StageFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

// Feeds small signed tables to the script manager and checks how the presentation turns a cast
// into a stage: the name found in the tables, the place, the moment it starts and the way it ends.
// A cast waits on the presentation's stack until its stage ends, so a cast that cannot play has to
// remove itself or the queue stands still. The swap between the high and the low hero models
// serves as the visible sign that the end path ran. The last test covers the taunt markers, which
// need an effect template and heroes with a head bone.
constexpr const char* kSkills = R"(return {
  [501] = { ID = 501, SkillType = 5, StageDefine = "aoe_mark" },
  [502] = { ID = 502, SkillType = 0, StageDefine = "strike_mark" },
  [503] = { ID = 503, SkillType = 1, StageDefine = "strike_mark" },
  [504] = { ID = 504, SkillType = 0, StageDefine = "" },
  [601] = { ID = 601, SkillType = 1, StageDefine = "roar_mark" },
  [602] = { ID = 602, SkillType = 1, StageDefine = "roar_mark", EnterSpecialSpace = 1 },
})";
// Rows are keyed by the number of targets. There is none for 2, so a cast on two targets has to
// fall back to the mark.
constexpr const char* kAoe = R"(return {
  aoe_mark = {
    [1] = { StageMark = "aoe_mark", GorunQuantity = 1, Stage = "aoe_one" },
    [3] = { StageMark = "aoe_mark", GorunQuantity = 3, Stage = "aoe_three" },
  },
})";
// Rows are keyed by the giant's size, and 3 is the one size present. The strike entry starts with
// a blank item before the first semicolon, which has to be skipped to reach strike_head.
constexpr const char* kHuman = R"(return {
  aoe_mark = { [3] = { StageMark = "aoe_mark", GorunSize = 3, Stage = "aoe_on_large_head" } },
  strike_mark = { [3] = { StageMark = "strike_mark", GorunSize = 3, Stage = " ;strike_head;strike_other " } },
})";
// Keyed by the card id of the attacked hero; 1001 is the one card with a stage of its own.
constexpr const char* kGorun = R"(return {
  roar_mark = { [1001] = { AttackTargetID = 1001, Stage = "roar_at_warden", StageMark = "roar_mark" } },
})";

PerformanceUnitPtr Target(int32_t index) {
  auto u = std::make_shared<FightPerformanceUnit>();
  u->index = index;
  return u;
}

// Index 0 is the caster in every cast, in those of giant skills as well. What a test varies is the
// skill and the targets.
std::shared_ptr<FPACastSkill> Cast(int32_t skillID, std::vector<int32_t> targets) {
  auto cast = std::make_shared<FPACastSkill>();
  cast->skillID = skillID;
  cast->actionUnit = Target(0);
  for (int32_t t : targets) cast->targets.push_back(Target(t));
  return cast;
}

// A unit whose cards row has that stature, body part and card id.
std::shared_ptr<FightUnit> CardUnit(int32_t index, int32_t stature, GorunBody part, int32_t cardId) {
  // The body part is set on the unit and on its cards row alike, so the two agree whichever of
  // them is read.
  auto u = std::make_shared<FightUnit>();
  u->index = index;
  auto row = std::make_shared<DataBase::cards_LocalDataTable>();
  row->ID = cardId;
  row->Stature = stature;
  row->BodyParts = static_cast<int32_t>(part);
  u->config = row;
  u->bodyPart = part;
  return u;
}

// A game-run state that reads as the giant challenge.
class SuperGiantStub : public GameFramework::Fsm::FsmState<YarvGameRunState> {
 public:
  // The enum value passed to the base is what makes this state read as the giant challenge; the
  // stub has no behaviour of its own.
  SuperGiantStub() : FsmState(GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState)) {}
};

// Keeps the tables and the owner of the game-run state machine as members, since the opener and
// the machine refer to them for as long as a test runs.
class FightSkillStagesTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    m_scripts = {{"LuaInit", Signed("")},
                 {"luasettings_skills", Signed(kSkills)},
                 {"luasettings_aoestagedefine", Signed(kAoe)},
                 {"luasettings_humanbattlestagedefine", Signed(kHuman)},
                 {"luasettings_gorunbattlestagedefine", Signed(kGorun)}};
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // Captures this fixture and copies m_scripts at each opening. TearDown clears the opener,
    // because it is static and would otherwise point to a destroyed fixture.
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
  }
  void TearDown() override {
    // The state machine was created over m_runState, so the static pointer to it is dropped before
    // that member goes away.
    YarvFsm::SetGameRunFsm(nullptr);
    XLuaManager::BundleOpener = nullptr;
    StageTest::TearDown();
  }

  // Starts a machine whose single state is the stub. It returns void because the ASSERT macros
  // need that; when one fails, it leaves this helper and not the calling test.
  void EnterSuperGiant() {
    auto* fsms = GameFramework::Fsm::FsmComponent::Instance();
    ASSERT_TRUE(fsms);
    std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> states{std::make_shared<SuperGiantStub>()};
    YarvFsm::SetGameRunFsm(fsms->CreateFsm<YarvGameRunState>(&m_runState, states));
    ASSERT_TRUE(YarvFsm::GameRunFsm());
    YarvFsm::GameRunFsm()->Start<SuperGiantStub>();
  }

  YarvGameRunState m_runState;
  IXLuaScriptBundle::TextAssets m_scripts;
  FightPerformance* perf = nullptr;
};

// The arm case matters most: the table has a row for strike_mark and size 3, yet a normal attack
// uses it just for the head. An empty name comes back when the skill has no mark or no row, and
// the mark itself when a lookup finds nothing.
TEST_F(FightSkillStagesTest, HeroStageNameFollowsTheTables) {
  auto head = CardUnit(10, 3, GorunBody::HeadAndNeck, 91);
  auto arm = CardUnit(11, 3, GorunBody::LeftArm, 91);
  struct Case {
    const char* what;
    int32_t skill;
    std::vector<int32_t> targets;
    std::shared_ptr<FightUnit> part;
    std::string stage;
  } cases[] = {
      {"area skill keyed by the target count", 501, {10, 11, 12}, head, "aoe_three"},
      {"area skill without a row for the count keeps the mark", 501, {10, 11}, head, "aoe_mark"},
      {"normal attack on an arm keeps the mark", 502, {11}, arm, "strike_mark"},
      {"normal attack on the head takes the first non-empty entry", 502, {10}, head, "strike_head"},
      {"no giant part keeps the mark", 502, {1}, nullptr, "strike_mark"},
      {"a size the table lacks keeps the mark", 502, {10}, CardUnit(10, 1, GorunBody::HeadAndNeck, 91), "strike_mark"},
      {"no mark", 504, {10}, head, ""},
      {"no skills row", 999, {10}, head, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(perf->HumanStageName(*Cast(c.skill, c.targets), c.part), c.stage) << c.what;
}

// Outside the challenge the same cast of skill 501 on three targets gives aoe_three. Here the size
// table wins over the count, and size 3 selects aoe_on_large_head.
TEST_F(FightSkillStagesTest, AreaSkillInTheGiantChallengeGoesBySize) {
  EnterSuperGiant();
  EXPECT_EQ(perf->HumanStageName(*Cast(501, {10, 11, 12}), CardUnit(10, 3, GorunBody::HeadAndNeck, 91)),
            "aoe_on_large_head");
}

// Card 1001 has a row, 1003 has none and falls back to the mark, as does a missing hero. Without a
// skills row there is no mark to fall back to.
TEST_F(FightSkillStagesTest, GiantStageNameFollowsTheAttackedHero) {
  EXPECT_EQ(perf->GiantStageName(*Cast(601, {0}), CardUnit(0, 0, GorunBody::HeadAndNeck, 1001)), "roar_at_warden");
  EXPECT_EQ(perf->GiantStageName(*Cast(601, {0}), CardUnit(0, 0, GorunBody::HeadAndNeck, 1003)), "roar_mark");
  EXPECT_EQ(perf->GiantStageName(*Cast(601, {0}), nullptr), "roar_mark");
  EXPECT_EQ(perf->GiantStageName(*Cast(999, {0}), nullptr), "");
}

TEST_F(FightSkillStagesTest, HeroSkillsButNormalAttacksPlayInTheSpecialSpace) {
  // Skill 503 has SkillType 1 and 502 has SkillType 0; the rest of their rows is alike, so the
  // type alone decides. Both placements are asked for without a unit or a model.
  const auto special = perf->HumanStagePlacement(503, nullptr, nullptr);
  EXPECT_TRUE(special.special);
  EXPECT_EQ(special.origin, (engine::Vec3{-4000, 0, 0}));
  EXPECT_EQ(special.area, nullptr);
  EXPECT_TRUE(perf->isSpecStage);

  // The special placement set the flag, so it is put back to show that the normal one leaves it
  // alone.
  perf->isSpecStage = false;
  const auto normal = perf->HumanStagePlacement(502, nullptr, nullptr);
  EXPECT_FALSE(normal.special);
  EXPECT_NE(normal.origin, (engine::Vec3{-4000, 0, 0}));
  EXPECT_FALSE(perf->isSpecStage);
}

TEST_F(FightSkillStagesTest, GiantPlaysInTheSpecialSpaceOnlyWhenTheSkillAsksAndLeavesTheFlag) {
  // Skills 601 and 602 differ just in EnterSpecialSpace. Unlike the heroes' case, the type plays
  // no part.
  EXPECT_FALSE(perf->GiantStagePlacement(601, nullptr).special);
  const auto special = perf->GiantStagePlacement(602, nullptr);
  EXPECT_TRUE(special.special);
  EXPECT_EQ(special.origin, (engine::Vec3{-4000, 0, 0}));
  EXPECT_FALSE(perf->isSpecStage) << "a stun during the giant's stage must still change the models";
}

TEST_F(FightSkillStagesTest, CutInDelaysTheHeroStageByTwoPointEightSeconds) {
  Scheduler::Create(BootTransform());
  Step();  // registers the scheduler's module
  int casts = 0;
  // Counting the calls in place of the real cast isolates the delay: no stage has to load.
  hotfix::Bind("FightPerformance.HumanCastSkill", [&](Values) {
    ++casts;
    return Value();
  });
  perf->m_dialogUI = engine::Ref<DialogUI>(E().CreateObject("dialog")->AddComponent<DialogUI>());
  perf->CastSkillAction(Cast(501, {10}));
  // 135 steps of 0.02 s stop short of the delay. Six more make 2.82 s, just past 2.8, and the cast
  // has to run exactly once.
  Step(135, 0.02f);  // 2.7 s
  EXPECT_EQ(casts, 0);
  Step(6, 0.02f);
  EXPECT_EQ(casts, 1);

  // No step follows here, so the count shows that the cast ran inside the call itself.
  perf->CastSkillAction(Cast(502, {10}));  // a normal attack has no cut-in
  EXPECT_EQ(casts, 2);
  perf->m_dialogUI = {};
  perf->CastSkillAction(Cast(501, {10}));  // nor does a fight without the dialogue window
  EXPECT_EQ(casts, 3);
}

// Three ways to fail at different depths. In the second the stage's end path runs and brings the
// low models back; the others give up before that and must leave the models alone. In each case
// the cast has to leave the stack within the call.
TEST_F(FightSkillStagesTest, CastsThatCannotPlayReleaseTheQueueAtOnce) {
  struct Case {
    const char* what;
    std::shared_ptr<FPACastSkill> cast;
    bool giant;
    bool swapsBack;  // whether the stage's end path ran
  } cases[] = {
      {"a hero's skill without a row", Cast(999, {10}), false, false},
      {"a hero's stage that cannot load", Cast(502, {10}), false, true},
      {"a giant without a model", Cast(601, {0}), true, false},
  };
  for (const auto& c : cases) {
    perf->waitPlayEndActions.push(c.cast);
    // Starts from the high models, so that a swap back to the low ones can be seen.
    perf->fightHeroes = &perf->m_highHeroes;
    if (c.giant) perf->GiantCastSkill(c.cast);
    else perf->HumanCastSkill(c.cast);
    EXPECT_TRUE(perf->waitPlayEndActions.empty()) << c.what;
    EXPECT_EQ(perf->fightHeroes == &perf->m_lowHeroes, c.swapsBack) << c.what;
  }
  EXPECT_TRUE(ErrorLogged("action.skillID_Error:999"));
}

// Handed over and dealt in the frame: a cast whose stage cannot load must not hold the queue.
TEST_F(FightSkillStagesTest, ACastWhoseStageCannotLoadLetsTheNextActionBeDealt) {
  // The flag and the stack have to be clear after the first step; otherwise the round that was
  // handed over next would not be dealt in the second.
  perf->fightHeroes = &perf->m_highHeroes;
  auto round = std::make_shared<FPANewRound>();
  round->round = 2;
  perf->OnReciveAction(Cast(502, {10}));
  perf->OnReciveAction(round);
  Step(1, 0.02f);
  EXPECT_TRUE(perf->waitPlayEndActions.empty());
  EXPECT_FALSE(perf->isPlayAnimation);
  Step(1, 0.02f);
  EXPECT_EQ(perf->actionQueue.size(), 0u) << "the round after the cast was dealt";
  EXPECT_FALSE(perf->isPlayAnimation);
}

// A cast's stage that is stopped or that cannot start: a stop ends nothing that waits on the
// stage and still gives the stage back to its pool; a refused start ends the cast once.
TEST_F(FightSkillStagesTest, AStoppedCastEndsNothingAndARefusedOneEndsOnce) {
  // A stage one second long with a single parallel task on its child object "Hit".
  const engine::JsonValue strike = engine::JsonValue::parse(R"({"name": "strike",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 1,
      "actorParallelActions": [{"object": "Hit", "component": "Test.StepTask"}]}}],
    "children": [{"name": "Hit", "components": [{"type": "Test.StepTask", "fields": {"playTime": 1}}]}]})");
  // Lists the stage under the usage "strike" for all maps, so the name resolves without any area
  // being set up.
  const engine::JsonValue setting{{"stageNames", {"stages/strike"}},
                                  {"stageUsages", {{{"stageUsageTypes", {"strike"}}, {"useToAllMap", true}}}}};
  PackTemplates({{"stages/strike", strike}},
                {Bundle("settings", {}, {engine::PackedAsset::Data("StageUsageSetting", "StageUsageSetting", setting)})});
  // The name is fixed, so the result does not depend on the skill tables.
  hotfix::Bind("FightPerformance.HumanStageName", [](Values) { return Value(std::string("strike")); });
  engine::SpawnPool* pool = YarvGame::ResourceLoadManager::Instance()->GetTargetPool("TimeLineStage");
  // Puts the cast on the stack as the queue would, then steps until a task runs. Loading takes
  // some frames, and the limit of ten keeps a stage that never starts from looping forever.
  auto castUntilPlaying = [&] {
    auto cast = Cast(502, {10});
    perf->waitPlayEndActions.push(cast);
    perf->fightHeroes = &perf->m_highHeroes;
    perf->HumanCastSkill(cast);
    for (int i = 0; i < 10 && TimeLineController::Instance()->RunningTaskCount() == 0; ++i) {
      Step();
      Frames(1);
    }
  };

  castUntilPlaying();
  ASSERT_EQ(TimeLineController::Instance()->RunningTaskCount(), 1);
  auto stages = E().FindObjectsOfType<ActorTimeLineStage>(true);
  ASSERT_EQ(stages.size(), 1u);
  ASSERT_TRUE(pool->IsSpawned(stages[0]->Object()->GetTransform()));
  // A stop differs from a natural end: the stage goes back to its pool, but the cast stays on the
  // stack and the high models stay in place.
  TimeLineController::Instance()->StopAllTasks();
  Frames(40);
  EXPECT_FALSE(pool->IsSpawned(stages[0]->Object()->GetTransform())) << "the stage went back to its pool";
  EXPECT_EQ(perf->waitPlayEndActions.size(), 1u) << "a stop ends no cast";
  EXPECT_EQ(perf->fightHeroes, &perf->m_highHeroes);

  while (!perf->waitPlayEndActions.empty()) perf->waitPlayEndActions.pop();
  // Makes the stage refuse to start, which has to end the cast as a finished stage would, with the
  // models swapped back.
  hotfix::Bind("ActorTimeLineStage.Enter", [](Values) { return Value(false); });
  castUntilPlaying();
  Frames(2);
  hotfix::Clear("ActorTimeLineStage.Enter");
  EXPECT_TRUE(ErrorContains("could not start; its play ends"));
  EXPECT_TRUE(perf->waitPlayEndActions.empty()) << "the refused start ended the cast";
  EXPECT_EQ(perf->fightHeroes, &perf->m_lowHeroes);
  EXPECT_FALSE(pool->IsSpawned(stages[0]->Object()->GetTransform()));
  // Neither a waiting nor a running task may be left behind by the refused start.
  EXPECT_EQ(TimeLineController::Instance()->TaskCount() + TimeLineController::Instance()->RunningTaskCount(), 0);
}

// Without an anchor playback starts near 0.1 s, and with one at the anchor, here 1 s. The expected
// values lie one percent below those, and the tolerance of 0.02 covers both.
TEST_F(FightSkillStagesTest, PlaybackStartsAtAnAnchorOrAtATenthOfASecond) {
  for (const std::vector<float>& anchors : {std::vector<float>{}, std::vector<float>{1.0f}}) {
    ActorTimeLineStage* stage = Stage(3);
    Child(stage, false, 0, 3, "whole");
    stage->playStartTimeAnchor = anchors;
    Play(stage);
    Frames(1);
    perf->StagePlayBackCtrl(stage);
    EXPECT_NEAR(stage->ElapsedTime(), anchors.empty() ? 0.099f : 0.99f, 0.02f) << anchors.size();
    // Ends this stage, so that it does not play on beside the next case's.
    stage->Exit();
  }
}

TEST_F(FightSkillStagesTest, ASecondTauntOnATargetReplacesTheFirstMarker) {
  using CommonEffect::CommonEffectManager;
  std::string bundle, asset, error;
  ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo("effects/ChaoFeng_01", bundle, asset));
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
  auto fx = engine::ObjectTemplate::FromJson(unique, R"({"name": "fx"})", error);
  ASSERT_TRUE(fx) << error;
  // Registers a bare template under the marker's unique name, so that the effect can be spawned
  // from the pool without a bundle to load.
  YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(fx, unique);
  ASSERT_TRUE(CommonEffectManager::Instance());

  auto* stage = E().CreateObject("Stages")->AddComponent<FightStage>();
  perf->fightStage = engine::Ref<FightStage>(stage);
  // Two heroes with a head bone and one without.
  for (int32_t index : {0, 1, 2}) {
    engine::SceneObject* model = E().CreateObject("hero" + std::to_string(index));
    engine::Transform* parent = model->GetTransform();
    if (index < 2)
      for (const char* bone : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 Neck",
                               "Bip001 Head"}) {
        // Each bone hangs under the one before, so the head is found at the end of the full chain.
        // Hero 2 gets no bones at all.
        engine::Transform* t = E().CreateObject(bone)->GetTransform();
        t->SetParent(parent, false);
        parent = t;
      }
    auto unit = std::make_shared<FightUnit>();
    unit->index = index;
    stage->heroes.emplace_back(model, unit);
  }

  perf->OnTauntStateAdd(0, 10);
  ASSERT_EQ(perf->mTauntEffectList.size(), 1u);
  // The id is kept now, because the entry that holds it is about to be replaced.
  const int32_t first = perf->mTauntEffectList[0].TauntSrcEffectId;
  ASSERT_NE(CommonEffectManager::Instance()->GetEffect(first), nullptr);
  perf->OnTauntStateAdd(0, 11);  // another target keeps its own marker
  // Target 10 already has a taunt by hero 0. That pair is removed and the new one added at the
  // end, so the list goes from (0,10), (0,11) to (0,11), (1,10).
  perf->OnTauntStateAdd(1, 10);
  ASSERT_EQ(perf->mTauntEffectList.size(), 2u);
  EXPECT_EQ(perf->mTauntEffectList[0].TauntTar, 11);
  EXPECT_EQ(perf->mTauntEffectList[1].TauntSrc, 1);
  EXPECT_EQ(perf->mTauntEffectList[1].TauntTarEffectId, 0);
  // One step is given before the replaced effect is looked up again, so that the stop can take
  // hold.
  Step();
  EXPECT_EQ(CommonEffectManager::Instance()->GetEffect(first), nullptr) << "the replaced marker is stopped";

  // Hero 1 taunts 10, and 11 is taunted by hero 0. Both indexes have to match the same entry, so
  // nothing is removed.
  perf->OnTauntStateRemove(1, 11);  // not a running pair
  EXPECT_EQ(perf->mTauntEffectList.size(), 2u);
  perf->OnTauntStateRemove(1, 10);
  ASSERT_EQ(perf->mTauntEffectList.size(), 1u);
  // An effect id of 0 means no marker. The pair still has to be in the list, so that a later
  // removal can find it.
  perf->OnTauntStateAdd(2, 12);  // no head bone: the pair is kept without a marker
  EXPECT_EQ(perf->mTauntEffectList.back().TauntSrcEffectId, 0);
}

}  // namespace
}  // namespace yarv::testing
