// The fight performance's frame: the meeting of the engine's result and the mode's battle-over
// data, the storyline hold, the result windows, closing, destruction and the team-battle resync.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/lua/Lua.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using Type = FightPerformance::FightPerformanceType;

// One recorded call to open a result window, with the window's name and the arguments it would
// have received.
struct OpenedWindow {
  std::string name;
  std::vector<Value> args;
};

// Plays the two halves of a fight's end by hand: Data sends the mode's battle-over event and
// Result the engine's outcome. The tests vary their order and timing and read from opened which
// window resulted.
class FightPerformanceTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    Scheduler::Create(BootTransform());
    // The hook records the call and opens no window, so the tests need no UI. The name is in
    // args[1] and the window's own arguments are in args[2].
    hotfix::Bind("FightPerformance.OpenResultWindow", [this](Values args) {
      opened.push_back({*args[1].Get<std::string>(), *args[2].Get<std::vector<Value>>()});
      return Value();
    });
    // Read through this at each call, so a test can start or stop the storyline by setting the
    // member.
    FightPerformanceSlots::IsStorylinePlaying() = [this] { return storyPlaying; };
    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
    // Runs before every test body, so the failed load of the battle area is already in the log
    // when a test starts.
    perf->OnFightPrepare();
  }
  void Data(std::vector<Value> values) {
    // The first value is the mode and the rest is the mode's own data: three values sent leave two
    // in _BattleOverData.
    EventCenter::Instance()->SendNotify(EEventKey::BattleOverData, Values(values.data(), values.size()));
  }
  // What playing the engine's result does at the end of the fight.
  void Result(FightResult result) {
    // The result is set before the end flow runs because the choice of window reads it, as with
    // win and loss in a dungeon.
    perf->_FightResult = result;
    perf->ImplementFinishFight();
  }
  // Steps in frames of 0.1 s. Adding 0.5 rounds to the nearest count, so 1.8 gives 18 frames even
  // if the float division lands just below 18.
  void Wait(float seconds) { Step(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f); }

  FightPerformance* perf = nullptr;
  std::vector<OpenedWindow> opened;
  bool storyPlaying = false;
};

TEST_F(FightPerformanceTest, ResultFirstOpensTheWindowTwoSecondsAfterTheData) {
  Result(FightResult::Win);
  Wait(1);
  Data({Value(Type::FPT_Dungeon), Value(true), Value(3)});
  // The two seconds run from the data, not from the result one second earlier. At 1.8 s nothing is
  // open, and at 2.2 s the window is.
  Wait(1.8f);
  EXPECT_TRUE(opened.empty());
  Wait(0.4f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name, "AccountUI");
  EXPECT_TRUE(perf->_ShowFinishUI);
  ASSERT_TRUE(perf->_BattleOverData);
  EXPECT_EQ(perf->_BattleOverData->size(), 2u);
}

TEST_F(FightPerformanceTest, DataFirstOpensAtTheResultAndOnlyTheFirstDataIsTaken) {
  Data({Value(Type::FPT_EndlessTower), Value(true), Value("rewards")});
  // The delay runs out here with no result yet, so the data alone must not open a window.
  Wait(2.5f);
  EXPECT_TRUE(opened.empty());
  Data({Value(Type::FPT_GuildBattle), Value(), Value("Guild"), Value(false), Value("none")});
  EXPECT_EQ(perf->_ResultFightPerformanceType, Type::FPT_EndlessTower);
  Wait(2.5f);
  // The delay has passed already, so the window opens inside this call and no further frame is
  // needed.
  Result(FightResult::Win);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name, "CommonFightResultUI");
  // The mode's name is put in front of the data that came with the event, after a leading null.
  const std::vector<Value> tower{Value(), Value("EndlessTower"), Value(true), Value("rewards")};
  EXPECT_EQ(opened[0].args, tower);
  Result(FightResult::Win);  // the end flow runs once
  Wait(3);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FightPerformanceTest, AStorylineHoldsTheWindowUntilItsEnd) {
  int music = 0;
  hotfix::Bind("FightPerformance.PlayBGMusic", [&music](Values) {
    ++music;
    return Value();
  });
  // storyPlaying is still false at this point, so it is the event alone that holds ReadyToFight
  // back.
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_PlayStart);
  perf->isPlayAnimation = true;
  perf->ReadyToFight();
  EXPECT_TRUE(perf->isPlayAnimation);  // held: nothing changes
  EXPECT_EQ(music, 0);

  storyPlaying = true;
  Data({Value(Type::FPT_Arena)});
  Result(FightResult::Win);
  Wait(2.5f);  // the data's timer runs the end flow a second time under the storyline
  EXPECT_TRUE(opened.empty());

  storyPlaying = false;
  // The end event makes up for what was held: ReadyToFight takes effect, with the music and the
  // cleared flag, and the window opens. It opens once, although the end flow ran twice under the
  // storyline.
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_PlayEnd);
  EXPECT_EQ(music, 1);
  EXPECT_FALSE(perf->isPlayAnimation);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name, "Parkour2DFightResult");
  const std::vector<Value> arena{Value(), Value("Arena")};
  EXPECT_EQ(opened[0].args, arena);
}

TEST_F(FightPerformanceTest, EachModeOpensItsWindowWithItsArguments) {
  FightPerformanceSlots::DungeonFightTypeName() = [] { return std::string("GuildDungeon"); };
  bool activity = false;
  FightPerformanceSlots::IsActivityDungeon() = [&activity] { return activity; };
  // Four different values, so the expected lists show which of them a mode passes on.
  const std::vector<Value> bod{Value(1), Value(2), Value(3), Value(4)};
  struct Case {
    Type mode;
    // A dungeon passes none of the data, just a null and the fight type name; loss and draw share
    // one window, and a win depends on the activity flag. The event point mode keeps the last two
    // values, 3 and 4, behind its name. The stronghold and guild modes pass all four unchanged.
    FightResult result;
    bool activity;
    std::string window;
    std::vector<Value> args;
  } cases[] = {
      {Type::FPT_Dungeon, FightResult::Faild, false, "AccountLoseUI", {Value(), Value("GuildDungeon")}},
      {Type::FPT_Dungeon, FightResult::Draw, false, "AccountLoseUI", {Value(), Value("GuildDungeon")}},
      {Type::FPT_Dungeon, FightResult::Win, true, "DailyActivityFightResultUI", {Value(), Value("GuildDungeon")}},
      {Type::FPT_Dungeon, FightResult::Win, false, "AccountUI", {Value(), Value("GuildDungeon")}},
      {Type::FPT_SurveyAttackStronghold, FightResult::Win, false, "SurveyFightResultUI", bod},
      {Type::FPT_SurveyAttackEventPoint, FightResult::Win, false, "Parkour2DFightResult",
       {Value(), Value("SurveyAttackEventPoint"), Value(3), Value(4)}},
      {Type::FPT_GuildBattle, FightResult::Faild, false, "CommonFightResultUI", bod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    opened.clear();
    // The end flow runs once per fight and this flag marks it as done, so it is cleared before
    // each case.
    perf->_ShowFinishUI = false;
    // Mode and data are written directly instead of being sent, which leaves out the two second
    // delay and lets Result open the window at once.
    perf->_ResultFightPerformanceType = c.mode;
    perf->_BattleOverData = bod;
    activity = c.activity;
    Result(c.result);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, c.window);
    EXPECT_EQ(opened[0].args, c.args);
  }
  // Data with only its mode passes null arguments; a mode outside the list opens nothing.
  opened.clear();
  perf->_ShowFinishUI = false;
  perf->_BattleOverData.reset();
  perf->_ResultFightPerformanceType = Type::FPT_GuildBattle;
  Result(FightResult::Win);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].args, std::vector<Value>(4));
  opened.clear();
  perf->_ShowFinishUI = false;
  // No window belongs to this value, yet the finish flag is still set, so the end flow counts as
  // done.
  perf->_ResultFightPerformanceType = static_cast<Type>(9);
  Result(FightResult::Win);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(perf->_ShowFinishUI);
}

TEST_F(FightPerformanceTest, PreparationLoadsTheAreaAndDestructionReleasesEachBundleOnce) {
  const std::vector<std::string> errors = Errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Load battle area error!!"), errors.end());
  // The bundle name is listed although its load failed, and it is released on destruction like any
  // other entry.
  EXPECT_EQ(perf->m_loadAssetBundleList, std::vector<std::string>{"maps/battlearea/"});
  std::vector<std::string> released;
  hotfix::Bind("ResourceLoadManager.UnloadBundle", [&released](Values args) {
    released.push_back(*args[1].Get<std::string>());
    return Value();
  });
  perf->m_loadAssetBundleList.push_back("models/hero_a");
  E().Destroy(perf->Object());
  // Destroy takes effect with the frame, so the releases are read after this step.
  Step();
  EXPECT_EQ(released, (std::vector<std::string>{"maps/battlearea/", "models/hero_a"}));
  // The battle-over handler went with it: later data reaches nothing.
  Data({Value(Type::FPT_Dungeon)});
  Wait(2.5f);
  EXPECT_TRUE(opened.empty());
}

TEST_F(FightPerformanceTest, ADeepCloseDestroysTheModelsAShallowOneLeavesThem) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep);
    engine::SceneObject* hero = E().CreateObject("hero");
    engine::Ref<engine::SceneObject> dead(E().CreateObject("deadGiant"));
    // The null second entry stands for an empty slot, which closing has to step over.
    perf->heroesModel = {engine::Ref<engine::SceneObject>(hero), engine::Ref<engine::SceneObject>()};
    perf->delayDestroyGorun = {dead};
    perf->baseAreaData = std::make_shared<Dungeon::DAFightArea>();
    perf->baseAreaData->mDeepClearFightArea = deep;
    perf->OnFightClose();
    Step();
    // Both kinds of model follow the same flag: the heroes in heroesModel and the dead giants
    // waiting in delayDestroyGorun.
    EXPECT_EQ(perf->heroesModel[0].IsNull(), deep);
    EXPECT_EQ(dead.IsNull(), deep);
  }
}

TEST_F(FightPerformanceTest, SysnDataCopiesTheTeamsAndRebuildsTheMirror) {
  auto unit = [](int32_t index, int32_t id) {
    auto u = std::make_shared<FightUnit>();
    u->index = index;
    u->UniqueID = id;
    u->life = 10;
    return u;
  };
  std::vector<std::shared_ptr<FightUnit>> player{unit(0, 100), nullptr, unit(2, 102)};
  std::vector<std::shared_ptr<FightUnit>> enemy{unit(7, 107)};
  engine::SceneObject* model = E().CreateObject("hero0");
  // Registered for unit 0 only. The copy of unit 0 therefore takes this controller's UniqueID in
  // place of 100, while unit 2 has no controller and keeps 102.
  auto* hero = model->AddComponent<HeroBattleController>();
  (*perf->fightHeroes)[0] = engine::Ref<HeroBattleController>(hero);

  perf->fightUniqueID = 5;
  auto state = std::make_shared<FightState>();
  state->StateID = 40;
  state->StateUniqueID = 900;
  state->ScriptName = "Stun";
  // The state is filed under fight 5, matching fightUniqueID above, and under unit index 2. Its
  // own FightUnitIndex is not set here, so the 2 expected in the mirror comes from that key.
  FightStateManager::Instance()->CreateStateDict(5)[2].push_back(state);

  std::vector<Value> round;
  auto onRound = EventCenter::EventHandler::Lambda([&round](Values v) { round.assign(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_Round_Change, onRound);
  perf->_MaxRound = 30;
  perf->SysnData(player, enemy, {}, {}, 4);

  ASSERT_EQ(perf->teamPlayer.size(), 3u);
  EXPECT_NE(perf->teamPlayer[0], player[0]);  // copies
  EXPECT_EQ(perf->teamPlayer[0]->UniqueID, hero->UniqueID());
  EXPECT_EQ(perf->teamPlayer[1], nullptr);
  EXPECT_EQ(perf->teamPlayer[2]->UniqueID, 102);
  EXPECT_EQ(perf->teamEnemy[0]->UniqueID, 107);
  // Three player entries and one enemy make four, so the empty slot is counted too.
  EXPECT_EQ(perf->sourceData.size(), 4u);
  EXPECT_TRUE(perf->IsPlayerUnit(2));
  EXPECT_FALSE(perf->IsPlayerUnit(7));
  EXPECT_TRUE(perf->IsLived(7));
  auto mirrored = FightStateManagerClient::Instance()->GetStateByUniqueID(900);
  ASSERT_TRUE(mirrored);
  // The mirror holds its own object, so the client side does not share the state with the fight's
  // manager.
  EXPECT_NE(mirrored, state);
  EXPECT_TRUE(mirrored->isStateClient);
  EXPECT_EQ(mirrored->FightUnitIndex, 2);
  EXPECT_EQ(mirrored->ScriptName, "Stun");
  const std::vector<Value> shown{Value("OnlyShowRound"), Value(4), Value(30)};
  EXPECT_EQ(round, shown);
  // The handler writes to the local vector round, so it must be gone before the test returns.
  EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Round_Change, onRound);
}

TEST_F(FightPerformanceTest, ScriptsReachTheFrame) {
  auto u = std::make_shared<FightUnit>();
  u->index = 3;
  u->life = 5;
  perf->teamPlayer = {u};
  // Set as well as teamPlayer because no fight or sync has filled it here.
  perf->sourceData = {u};
  engine::lua::Env env;
  // The types are exposed before the script runs, as it uses perf's fields and methods by name.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("perf"), perf);
  auto got = env.DoString<Value>(R"(
      perf.isPlayAnimation = true
      perf:ReadyToFight()
      return perf.isPlayAnimation, perf:IsPlayerUnit(3), perf:IsLived(3), perf._FightResult
  )", "perf");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], Value(false));
  EXPECT_EQ(got[1], Value(true));
  EXPECT_EQ(got[2], Value(true));
  // The enum reaches the script as a number, and 2 is what the field holds when no result has been
  // set.
  EXPECT_EQ(got[3].AsNumber().value_or(0), 2);
}

}  // namespace
}  // namespace yarv::testing
