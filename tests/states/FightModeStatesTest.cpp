// The five fight-mode states on a real game-run machine, scene loader, window manager and the
// mode sessions, over the sample tables with a dungeons table of the test's: entry, readiness of
// map and models, the step walk through one or two fight areas, exits, the end events' values and
// the panels' close timings. Models load through a tracker the test answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/TypeRegistry.h"
#include "engine/Json.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "heroes/TeamLocalData.h"
#include "session/LevelManager.h"
#include "session/TimeInvokeManager.h"
#include "states/YarvGameStates.h"
#include "states/modes/FightModeStateSlots.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "tests/tables/SampleModules.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using GameFramework::Fsm::FsmComponent;

// Model loads answered at once, or held until the test answers them.
class HeldActors : public ActorReadyPrfabe {
 public:
  // Keyed by model name, so a second request for the same name replaces the callback that is still
  // waiting.
  std::map<std::string, LoadCallback> pending;
  bool answerAtOnce = true;

  // Answers every waiting load with none, as a failed load does.
  void AnswerAll() {
    // The map is moved out and cleared before the callbacks run, because a callback may ask for
    // further loads. Those land in the fresh map instead of changing the one being walked.
    auto waiting = std::move(pending);
    pending.clear();
    for (auto& [name, done] : waiting) done(engine::AnyRef());
  }

 protected:
  // With answerAtOnce the callback runs inside this call, before the caller gets control back.
  // Either way the answer is an empty reference, so the tests need no model assets.
  void LoadActorResource(const std::string& name, LoadCallback done) override {
    if (answerAtOnce)
      done(engine::AnyRef());
    else
      pending[name] = std::move(done);
  }
};

// A mode state whose models load through HeldActors.
template <class S>
class Held : public S {
 public:
  // Points at the loader made last. The state owns it through the returned unique_ptr, so this
  // pointer may be used only while the state still holds that loader.
  HeldActors* actors = nullptr;
  // Read at the moment the loader is made, so a test sets it before entering the mode. It stays
  // set for later visits of the same state.
  bool holdModels = false;

 protected:
  std::unique_ptr<ActorReadyPrfabe> MakeActorReady() override {
    auto made = std::make_unique<HeldActors>();
    made->answerAtOnce = !holdModels;
    actors = made.get();
    return made;
  }
};

// mutable_info() creates the nested message on first use, so the entry needs no separate setup for
// it.
gorun::protobuf::PosTeamForBattle Entry(int32_t pos, int32_t id, int32_t life) {
  gorun::protobuf::PosTeamForBattle e;
  e.set_pos(pos);
  e.mutable_info()->set_id(id);
  e.mutable_info()->set_life(life);
  return e;
}

// The index is the hero's number within the team data and the id names the card row. SetUp pairs
// Hero(5, 1001) with the position entry {2, 5}, which repeats the index 5.
std::shared_ptr<Card> Hero(int32_t index, int32_t id) {
  auto c = std::make_shared<Card>();
  c->Index = index;
  c->ID = id;
  c->FinalAttributes.Life = 1200;
  c->FinalAttributes.Attack = 180;
  c->FinalAttributes.Defense = 90;
  return c;
}

// Dungeon 40: one fight area on map007 in 25 rounds; 41: two areas; 42: no fight area.
constexpr const char* kDungeons =
    "return {"
    " [40] = { ID = 40, SceneID = 7, TimeLimitation = 25, ActionScripts = 'DAFightArea(1,1,0,91,1,92)' },"
    " [41] = { ID = 41, SceneID = 7, TimeLimitation = 30,"
    "          ActionScripts = 'DAFightArea(1,1,0,91,1,92);DAStoryLineTrigger;DAFightArea(2,2,0,91)' },"
    " [42] = { ID = 42, SceneID = 7, TimeLimitation = 9, ActionScripts = 'DAStoryLineTrigger' } }";

// The fixture runs a real state machine in which the five mode states are replaced by versions
// with controllable model loading. A test stores a record, sends the event that switches the
// state, steps frames until a fight step is reached and then compares the texts collected in ends.
// The state objects are shared between fixture and machine, so their fields can be read after a
// visit, and values left from one visit are still there in the next.
class FightModeStatesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Without the environment variable the path resolves from tests/data up two levels to
    // data/luascripts-src, relative to the working directory.
    const char* root = std::getenv("YARV_TEST_DATA");
    const std::filesystem::path src = std::filesystem::path(root ? root : "tests/data") / "../../data/luascripts-src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    std::vector<std::pair<std::string, std::string>> scripts;
    // The sample dungeons table is left out because the test supplies its own rows under the same
    // module name.
    for (auto& [name, text] : ReadSampleModules(src))
      if (name != "luasettings_dungeons") scripts.emplace_back(name, text);
    scripts.emplace_back("luasettings_dungeons", kDungeons);
    std::vector<engine::PackedBundle> bundles;
    for (const char* scene : {"BlankScene", "MainCity", "map001", "map007"}) {
      std::string lower = scene;
      // Bundle names are lower case while the scene inside keeps its spelling: MainCity is packed
      // as maps/maincity with a root object MainCityRoot. The lambda takes unsigned char because
      // tolower is undefined for negative char values.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      bundles.push_back(Bundle("maps/" + lower, {},
                               {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", std::string(scene) + "Root"}}}))}));
    }
    for (const char* name : {"MainUI", "DownLoadingWaitUI", "DialogUI", "FightUI", "FightNotifyUI"}) {
      // A panel whose script is among the sample modules keeps it. An empty stub is added just for
      // the missing ones, so no module name is listed twice.
      if (std::none_of(scripts.begin(), scripts.end(), [&](const auto& s) { return s.first == std::string("ui_") + name; }))
        scripts.emplace_back(std::string("ui_") + name, "return {}");
      bundles.push_back(PanelBundle(name));
    }
    UsePanelScripts(scripts);
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    YarvGame::LevelManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    YarvGame::TimeInvokeManager::Create(BootTransform());
    YarvGame::ResourceLoadManager::Create();
    ui = UIManager::Instance();
    // As the window manager needs some frames to get ready, the wait is bounded and the assertion
    // reports a setup that did not finish.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    CoroutineTool::Instance();
    FightStateManager::Instance();
    FightSkillManager::Instance();
    // These slots reach owners that the fixture does not create, so plain answers are put in: no
    // activity dungeon, no extra buffs and a fixed survey attack type.
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
    FightModeSlots::SurveyAttackType() = [] { return EnumCenter::SurveyAttackType::EventPoint; };
    // Both team types used by the modes get the same single hero. The lambdas capture the shared
    // pointers by value, which keeps the lists alive after SetUp has returned.
    for (TeamType team : {TeamType::DungeonTeam, TeamType::EndlessTower}) {
      auto cards = std::make_shared<TeamLocalData::CardList>(TeamLocalData::CardList{Hero(5, 1001)});
      auto pos = std::make_shared<TeamLocalData::PosList>(TeamLocalData::PosList{{2, 5}});
      TeamLocalData::TeamSources().cards[team] = [cards] { return cards; };
      TeamLocalData::TeamSources().pos[team] = [pos] { return pos; };
    }
    Global::curDungeonID = -1;
    // The five end events share one handler that records their values but not which event it was.
    // Tests enter one mode at a time, so the values are enough to tell.
    for (EEventKey key : {EEventKey::LadderAttackEnd, EEventKey::FinishGuildWar, EEventKey::FinishAttackStronghold,
                          EEventKey::EndEndlessTowerFight, EEventKey::EndSuperGiantFight}) {
      auto h = EventCenter::EventHandler::Lambda([this](Values v) { ends.push_back(Describe(v)); });
      EventCenter::Instance()->Register(key, h);
    }
    // Building the machine also starts it in the main city state, so it comes after the managers,
    // slots and team data are in place. The log is cleared after it to drop what the start wrote.
    BuildMachine();
    ClearLog();
  }
  void TearDown() override {
    // One test destroys the machine itself and sets the pointer to null, so there may be nothing
    // left to destroy. The machine goes first, while the team sources and slots that its states
    // may use are still filled.
    if (YarvFsm::GameRunFsm()) {
      FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
      YarvFsm::SetGameRunFsm(nullptr);
    }
    // Sources, slots and the dungeon id are global and would otherwise carry over into the next
    // test.
    TeamLocalData::TeamSources() = {};
    FightModeStateSlots::Get() = {};
    Global::curDungeonID = -1;
    AssetsTest::TearDown();
  }

  static std::string Describe(const Values& values) {
    std::string out;
    for (const Value& v : values) {
      if (!out.empty()) out += ",";
      // The integer is tried before the text, and a value of neither kind becomes a question mark.
      // A guild result thus reads as p-9,40,3,1,0.
      if (auto i = v.Get<int32_t>())
        out += std::to_string(*i);
      else if (auto s = v.Get<std::string>())
        out += *s;
      else
        out += "?";
    }
    return out;
  }

  // The numbers are places in the list that MakeGameRunStates returns. They have to follow that
  // list if its order changes, otherwise a mode would be replaced by the wrong state.
  void BuildMachine() {
    auto states = MakeGameRunStates();
    states[2] = arena = std::make_shared<Held<YarvArenaGameState>>();
    states[3] = guild = std::make_shared<Held<YarvGuildGameState>>();
    states[5] = survey = std::make_shared<Held<YarvSurveyGameState>>();
    states[7] = tower = std::make_shared<Held<YarvEndlessTowerGameState>>();
    states[8] = giant = std::make_shared<Held<YarvSuperGiantGameState>>();
    auto* fsms = FsmComponent::Instance();
    // The machine gets the address of a fixture member as its owner, which outlives it because
    // TearDown destroys the machine.
    fsms->CreateFsm<YarvGameRunState>(&m_owner, states);
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    YarvFsm::GameRunFsm()->Start<YarvMainCityGameState>();
  }

  // Stores `record` under the mode's key and switches to the mode.
  template <class R>
  static void Enter(EYarvGameStateType mode, std::string_view key, std::shared_ptr<R> record) {
    // The record has to be stored before the switch, since the state reads it while it is being
    // entered. It is wrapped as a pointer to the base Object. With a null record nothing is
    // stored.
    if (record) YarvFsm::SetData(YarvFsm::GameRunFsm(), key, Value(std::shared_ptr<Object>(record)));
    EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(mode)});
  }
  // A robot opponent is described by card ids alone, so no opposing team has to be built. The rank
  // comes back as the second value of the end event.
  void EnterLadder(int32_t rank = 7) {
    auto r = std::make_shared<Ladder::LadderAttackData>();
    r->IsRobot = true;
    r->Cards = {91};
    r->Rank = rank;
    Enter(EYarvGameStateType::YarvArenaGameState, YarvFsm::kLadderAttackData, r);
  }
  void EnterGuild() {
    auto r = std::make_shared<Guild::StartGuildWar>();
    r->PlayerUuid = "p-9";
    r->DungeonId = 40;
    r->OffensiveSide = {Entry(0, 1001, 900)};
    r->DefensiveSide = {Entry(0, 1003, 900)};
    Enter(EYarvGameStateType::YarvGuildGameState, YarvFsm::kStartGuildWarData, r);
  }
  // A dungeon id of 0 or less makes a record for an occupied stronghold, where the defenders come
  // from DefensiveSide and no dungeon row is read.
  void EnterSurvey(int32_t dungeon, int32_t stronghold = 12) {
    auto r = std::make_shared<Survey::StartAttackStronghold>();
    r->StrongholdId = stronghold;
    r->DungeonId = dungeon;
    r->IsOccupied = dungeon <= 0;
    r->DefensiveSide = {Entry(0, 1003, 900)};
    Enter(EYarvGameStateType::YarvSurveyGameState, YarvFsm::kStartAttackStrongData, r);
  }
  // The dungeon id sits three objects deep, and the two inner ones have to be created before it
  // can be set.
  void EnterTower(int32_t dungeon) {
    auto r = std::make_shared<EndlessTower::EndlessTowerData>();
    r->EndlessTowerInfoData = std::make_shared<EndlessTower::EndlessTowerInfo>();
    r->EndlessTowerInfoData->CurLevelData = std::make_shared<EndlessTower::EndlessTowerInfo::CurLevelInfo>();
    r->EndlessTowerInfoData->CurLevelData->BattleId = dungeon;
    Enter(EYarvGameStateType::YarvEndlessTowerGameState, YarvFsm::kEndlessTowerData, r);
  }
  void EnterGiant(int32_t dungeon) {
    auto r = std::make_shared<SuperGiantChallenge::SuperGiantChallengeData>();
    r->StartGiantInfoData->DungeonId = dungeon;
    Enter(EYarvGameStateType::YarvSuperGiantGameState, YarvFsm::kSuperGiantChallengeData, r);
  }

  static std::string Current() {
    const auto& fsm = YarvFsm::GameRunFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    std::string name(TypeRegistry::Of(typeid(state)).shortName);
    // The wrapper is cut off so that tests can compare plain state names. Held<YarvArenaGameState>
    // has 24 characters: five for the prefix and one for the closing bracket are removed, and 18
    // remain.
    if (name.rfind("Held<", 0) == 0) name = name.substr(5, name.size() - 6);
    return name;
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 80) {
    // The condition is checked before each frame, so nothing is stepped if it already holds. It is
    // evaluated once more at the end, so a change in the last permitted frame still counts.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  static bool At(const YarvFightModeGameState& s, FightStep step) { return s.CurrentStep() == step; }
  // Runs the state up to a started fight (FightFromUI at FightPrepare).
  void ToFighting(YarvFightModeGameState& s) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on and reports its
    // own failures. The step name is added to the message to show where the state got stuck.
    ASSERT_TRUE(RunUntil([&] { return At(s, FightStep::FightPrepare); })) << FightStepName(s.CurrentStep());
    // The event is sent after FightPrepare has been reached, because the state ignores it in
    // earlier steps.
    EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    ASSERT_TRUE(RunUntil([&] { return At(s, FightStep::Fighting); }));
    ASSERT_TRUE(s.newFightcontroller);
    ASSERT_TRUE(s.newFightcontroller->core);
  }
  // The running fight ends with `result` after `rounds` rounds, as the session reports it.
  void EndFight(YarvFightModeGameState& s, FightResult result, int32_t rounds) {
    // The result has to be set before the step change that makes the state read it. The round
    // count is written before the frame is stepped, which is in time for the end values: a ladder
    // draw after 4 rounds posts 0,7,4.
    s.newFightcontroller->SetFightResult(result);
    EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::FightEnd)});
    DungeonFightRecord::Instance()->FightRoundNum = rounds;
    Step();
  }
  bool ErrorContains(const std::string& part) {
    const auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  }

  UIManager* ui = nullptr;
  YarvGameRunState m_owner;
  // One text per end event received, in order of arrival. An empty list means that no result was
  // posted.
  std::vector<std::string> ends;
  std::shared_ptr<Held<YarvArenaGameState>> arena;
  std::shared_ptr<Held<YarvGuildGameState>> guild;
  std::shared_ptr<Held<YarvSurveyGameState>> survey;
  std::shared_ptr<Held<YarvEndlessTowerGameState>> tower;
  std::shared_ptr<Held<YarvSuperGiantGameState>> giant;
};

TEST_F(FightModeStatesTest, AModelStillLoadingKeepsEnterWhileAFailedLoadOrAnEmptySetDoesNot) {
  // The flag must be set before the entry, because the loader takes it over when it is made.
  arena->holdModels = true;
  EnterLadder();
  ASSERT_EQ(Current(), "YarvArenaGameState");
  // If no model were requested there would be nothing to hold back, and the checks below would
  // pass without testing the wait.
  ASSERT_FALSE(arena->ModelPaths().empty());
  // With the map ready, the held models are the one thing left that can keep the state in Enter
  // during the next twenty frames.
  ASSERT_TRUE(RunUntil([&] { return arena->isSceneReady; }));
  EXPECT_EQ(E().ActiveSceneName(), "map001");
  Step(20);
  EXPECT_TRUE(At(*arena, FightStep::Enter));
  EXPECT_FALSE(ui->IsWinOpen("DialogUI") || ui->IsLoading("DialogUI"));
  EXPECT_FALSE(arena->m_uiAccessed);

  // Every load fails: the visit goes on all the same.
  arena->actors->AnswerAll();
  EXPECT_TRUE(RunUntil([&] { return At(*arena, FightStep::FightPrepare); }));
  EXPECT_TRUE(RunUntil([&] { return ui->IsWinOpen("DialogUI"); }));

  // A visit whose fighters name no model at all: the one hero's card has no cards row.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  // The hero's id 9999 has no card row and the record names no opponent cards, so the set of model
  // paths is empty. Loading is still held, yet the state must move on, since there is no answer to
  // wait for.
  auto cards = std::make_shared<TeamLocalData::CardList>(TeamLocalData::CardList{Hero(5, 9999)});
  TeamLocalData::TeamSources().cards[TeamType::DungeonTeam] = [cards] { return cards; };
  auto r = std::make_shared<Ladder::LadderAttackData>();
  r->IsRobot = true;
  arena->holdModels = true;
  Enter(EYarvGameStateType::YarvArenaGameState, YarvFsm::kLadderAttackData, r);
  ASSERT_EQ(Current(), "YarvArenaGameState");
  EXPECT_TRUE(arena->ModelPaths().empty());
  EXPECT_TRUE(RunUntil([&] { return At(*arena, FightStep::FightPrepare); }));
}

TEST_F(FightModeStatesTest, FightFromUIIsOnlyTakenAtFightPrepare) {
  arena->holdModels = true;
  EnterLadder();
  Step(3);
  // This press comes while the state is still in Enter. It must be dropped and not remembered,
  // otherwise the fight would start by itself as soon as FightPrepare is reached.
  EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
  Step(3);
  EXPECT_TRUE(At(*arena, FightStep::Enter));
  arena->actors->AnswerAll();
  ASSERT_TRUE(RunUntil([&] { return At(*arena, FightStep::FightPrepare); }));
  Step(5);
  EXPECT_TRUE(At(*arena, FightStep::FightPrepare));  // waits for the player
  EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
  Step();
  EXPECT_TRUE(At(*arena, FightStep::Fighting));
}

// Dungeon 41 has two fight areas, so winning the first leads back to FightPrepare instead of
// ending the visit. The tower leaves the first presentation in the scene and the giant mode
// destroys it.
TEST_F(FightModeStatesTest, AWonFirstOfTwoFightAreasStartsANewSessionAndKeepsOrDestroysThePresentation) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    YarvFightModeGameState* state;
    bool firstKept;
  };
  for (const Case& c : {Case{"tower", [this] { EnterTower(41); }, tower.get(), true},
                        Case{"giant", [this] { EnterGiant(41); }, giant.get(), false}}) {
    SCOPED_TRACE(c.name);
    c.enter();
    ToFighting(*c.state);
    // Holding the first session keeps it alive, so the later comparison cannot be fooled by a new
    // session at the same address.
    const std::shared_ptr<FightServe> first = c.state->newFightcontroller;
    // The reference follows the scene object and turns false once that object is destroyed, which
    // is how the kept and destroyed cases are told apart.
    const engine::Ref<FightPerformance> firstShown = c.state->fightPerformance;
    ASSERT_TRUE(firstShown);
    EndFight(*c.state, FightResult::Win, 2);
    EXPECT_TRUE(At(*c.state, FightStep::FightEnd));
    EXPECT_FALSE(c.state->newFightcontroller);
    ASSERT_TRUE(RunUntil([&] { return At(*c.state, FightStep::FightPrepare); }));
    // The second DAFightArea entry of dungeon 41 begins with 2.
    EXPECT_EQ(Global::curDungeonFightAreaID, 2);
    ASSERT_TRUE(c.state->newFightcontroller);
    EXPECT_NE(c.state->newFightcontroller, first);
    EXPECT_NE(c.state->fightPerformance.get(), firstShown.get());
    EXPECT_EQ(static_cast<bool>(firstShown), c.firstKept);
    // A presentation left in the scene no longer reaches the client of its dropped session.
    if (firstShown) {
      EXPECT_EQ(firstShown->fightClient, nullptr);
    }
    // A won area in the middle of a visit is not a result, so no end event may be posted yet.
    EXPECT_TRUE(ends.empty());
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    ASSERT_EQ(Current(), "YarvMainCityGameState");
  }
}

// A loss in the first area skips the second one. The end event is posted at once as 0,0 and the
// state then waits in AllEnd, without a session, until an exit arrives.
TEST_F(FightModeStatesTest, ALostFirstFightEndsTheVisit) {
  EnterTower(41);
  ToFighting(*tower);
  EndFight(*tower, FightResult::Faild, 3);
  ASSERT_TRUE(RunUntil([&] { return At(*tower, FightStep::AllEnd); }));
  EXPECT_EQ(ends, (std::vector<std::string>{"0,0"}));
  EXPECT_FALSE(tower->fightData);
  Step(10);
  EXPECT_TRUE(At(*tower, FightStep::AllEnd));
  EXPECT_FALSE(tower->newFightcontroller);
  EXPECT_EQ(Current(), "YarvEndlessTowerGameState");  // waits for an exit on the battle map
}

TEST_F(FightModeStatesTest, ExitDuringAFightClosesTheSessionPostsNothingAndLeavesNoStepForTheNextVisit) {
  EnterLadder();
  ToFighting(*arena);
  // The state drops its pointer on exit. This copy makes it possible to ask the session afterwards
  // whether it was closed.
  const std::shared_ptr<FightServe> session = arena->newFightcontroller;
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvMainCityGameState");
  EXPECT_TRUE(session->IsClosed());
  EXPECT_FALSE(arena->newFightcontroller);
  // The result is still the one of a running fight, so leaving counts as neither a win nor a loss
  // and posts no end event.
  EXPECT_EQ(arena->arenaMatchResult, FightResult::StillFight);
  // A step left in the queue would be carried out on the next visit, because the same state object
  // is entered again.
  EXPECT_EQ(arena->QueuedStepCount(), 0u);
  Step(10);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(E().Find("fightData"), nullptr);  // not left behind across scenes

  // An exit while the map still loads, with the result still Win from an earlier visit: the
  // FightReady it requests is dropped with the leave, so the next visit waits for its map.
  arena->arenaMatchResult = FightResult::Win;
  EnterLadder();
  // No frame is stepped between entry and exit, so the map is still loading when the state leaves.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  ASSERT_EQ(Current(), "YarvMainCityGameState");
  arena->holdModels = true;
  EnterLadder();
  Step(10);
  // The models are held, so a state that behaves correctly cannot get past Enter. A leftover
  // FightReady from the previous visit would show here as a later step.
  EXPECT_TRUE(At(*arena, FightStep::Enter));
  EXPECT_FALSE(arena->newFightcontroller);
}

TEST_F(FightModeStatesTest, ASwitchAwayThatIsNotTheExitClosesTheSession) {
  EnterLadder();
  ToFighting(*arena);
  const std::shared_ptr<FightServe> session = arena->newFightcontroller;
  // The switch goes straight to the machine without the mode's own exit event, so the cleanup has
  // to happen in the state's leave and not just in the exit handler.
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvMainCityGameState)});
  ASSERT_EQ(Current(), "YarvMainCityGameState");
  EXPECT_TRUE(session->IsClosed());
  EXPECT_FALSE(arena->newFightcontroller);
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), nullptr) << "the next fight's engine can register";
  Step(10);
  EXPECT_TRUE(ends.empty());
}

// Each row names the mode, its round limit, the outcome and the exact values posted. The limits
// come from different places: 10 for the ladder and 999 for the guild, while the others take 25
// from dungeon 40.
TEST_F(FightModeStatesTest, EndEventValuesPerModeAndResult) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    YarvFightModeGameState* state;
    int32_t roundLimit;
    FightResult result;
    int32_t rounds;
    std::string expected;
  };
  // The rows fix the edges of the conversions. A guild fight of 0 rounds is reported as 1 round. A
  // giant fight lost in round 5 counts as a success with 1, while round 4 gives 0. The tower posts
  // its star count of 3 after a win, but 0 after a loss even though the slot still answers 3.
  const Case cases[] = {
      {"ladder draw", [this] { EnterLadder(7); }, arena.get(), 10, FightResult::Draw, 4, "0,7,4"},
      {"ladder loss", [this] { EnterLadder(7); }, arena.get(), 10, FightResult::Faild, 4, "-1,7,4"},
      {"guild draw in 0 rounds", [this] { EnterGuild(); }, guild.get(), 999, FightResult::Draw, 0, "p-9,40,3,1,0"},
      {"guild loss", [this] { EnterGuild(); }, guild.get(), 999, FightResult::Faild, 3, "p-9,40,3,3,0"},
      {"guild win", [this] { EnterGuild(); }, guild.get(), 999, FightResult::Win, 3, "p-9,40,3,3,1"},
      {"stronghold loss", [this] { EnterSurvey(40); }, survey.get(), 25, FightResult::Faild, 2, "12,-1"},
      {"tower loss", [this] { EnterTower(40); }, tower.get(), 25, FightResult::Faild, 2, "0,0"},
      {"tower win", [this] { EnterTower(40); }, tower.get(), 25, FightResult::Win, 2, "1,3"},
      {"giant lost in round 5", [this] { EnterGiant(40); }, giant.get(), 25, FightResult::Faild, 5, "1"},
      {"giant lost in round 4", [this] { EnterGiant(40); }, giant.get(), 25, FightResult::Faild, 4, "0"},
      {"giant draw", [this] { EnterGiant(40); }, giant.get(), 25, FightResult::Draw, 3, "0"},
  };
  // The star count of the last rating, as the dungeon cache gives it.
  FightModeStateSlots::Get().DungeonStarNum = [] { return 3; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied per row, so the comparison below also proves that exactly one event was
    // posted.
    ends.clear();
    c.enter();
    ToFighting(*c.state);
    EXPECT_EQ(c.state->newFightcontroller->core->mMaxRound, c.roundLimit);
    EndFight(*c.state, c.result, c.rounds);
    ASSERT_TRUE(RunUntil([&] { return At(*c.state, FightStep::AllEnd); }));
    EXPECT_EQ(ends, (std::vector<std::string>{c.expected}));
    // The exit brings the machine back to the main city, from where the next row can enter its
    // mode.
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    ASSERT_EQ(Current(), "YarvMainCityGameState");
  }
}

TEST_F(FightModeStatesTest, AMachineDestroyedMidFightLeavesThePresentationWithoutTheDroppedClient) {
  EnterLadder();
  ToFighting(*arena);
  // The presentation is a scene object and is not destroyed together with the machine. The
  // reference lets the test check it afterwards.
  const engine::Ref<FightPerformance> shown = arena->fightPerformance;
  ASSERT_TRUE(shown);
  FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();  // as a logout does
  // The global pointer is cleared as well, which also tells TearDown that there is no machine left
  // to destroy.
  YarvFsm::SetGameRunFsm(nullptr);
  EXPECT_FALSE(arena->newFightcontroller);
  ASSERT_TRUE(shown);
  // The session is gone, so a presentation that is still in the scene must not keep a pointer to
  // its client.
  EXPECT_EQ(shown->fightClient, nullptr);
  E().Destroy(shown->Object());
  // The destroyed object is checked after one more frame, when the destruction has taken effect.
  Step();
  EXPECT_FALSE(shown);
}

// An exit event with the value 1 is a give-up: it closes the session and posts a loss, but the
// state stays. The exit without a value is what leaves the mode.
TEST_F(FightModeStatesTest, AGiantGiveUpPostsALossAndStaysForTheResultScreen) {
  EnterGiant(40);
  ToFighting(*giant);
  const std::shared_ptr<FightServe> session = giant->newFightcontroller;
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI, {Value(int32_t{1})});
  // The second press finds the fight already given up and must not post another result.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI, {Value(int32_t{1})});  // pressed again
  EXPECT_EQ(ends, (std::vector<std::string>{"0"}));
  EXPECT_TRUE(session->IsClosed());
  EXPECT_FALSE(giant->fightData);
  Step(10);
  EXPECT_EQ(Current(), "YarvSuperGiantGameState");
  EXPECT_EQ(ends.size(), 1u);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvMainCityGameState");
}

TEST_F(FightModeStatesTest, TheFightPanelsCloseTwoSecondsAfterAllEndOrAtOnceForTheGiant) {
  for (bool isGiant : {false, true}) {
    SCOPED_TRACE(isGiant ? "giant" : "tower");
    // The conditional needs one common type, so the first branch is cast to the base class and the
    // second converts to it.
    YarvFightModeGameState& s = isGiant ? static_cast<YarvFightModeGameState&>(*giant) : *tower;
    if (isGiant)
      EnterGiant(40);
    else
      EnterTower(40);
    ToFighting(s);
    // The test opens the fight panel itself, so that there is a window whose closing can be timed.
    ui->GetAsync("FightUI", [](UIBase*) {});
    ASSERT_TRUE(RunUntil([&] { return ui->IsWinOpen("FightUI"); }));
    EndFight(s, FightResult::Faild, 1);
    // EndFight steps a single frame. After it the giant mode has closed the panel already, while
    // the tower still shows it.
    EXPECT_EQ(ui->IsWinOpen("FightUI"), !isGiant);
    ASSERT_TRUE(RunUntil([&] { return At(s, FightStep::AllEnd); }));
    // Forty frames of 0.02 s give 0.8 s, still within the delay. The seventy that follow add 1.4
    // s, which brings the total to 2.2 s and past the 2 s mark.
    Step(40, 0.02f);  // 0.8 s
    EXPECT_EQ(ui->IsWinOpen("FightUI"), !isGiant);
    Step(70, 0.02f);  // past 2 s
    EXPECT_FALSE(ui->IsWinOpen("FightUI"));
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    ASSERT_EQ(Current(), "YarvMainCityGameState");
  }
}

TEST_F(FightModeStatesTest, RoundLimitsFromTheDungeonsTable) {
  // Stronghold: its dungeon's limit, kept by a later record without a dungeon or with a missing
  // row; a fresh machine starts from 100.
  EXPECT_EQ(survey->m_maxRound, 100);
  // Dungeon 40 has a TimeLimitation of 25, which replaces the starting limit as soon as the state
  // is entered.
  EnterSurvey(40, 5);
  EXPECT_EQ(survey->m_maxRound, 25);
  EXPECT_EQ(survey->mStrongholdId, 5);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  // Without a dungeon the limit of 25 from the previous visit stays, while the stronghold id is
  // taken from the new record.
  EnterSurvey(0, 6);
  EXPECT_EQ(survey->m_maxRound, 25);
  EXPECT_EQ(survey->mStrongholdId, 6);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  ClearLog();
  // Id 99 has no row. The lookup logs its key error and the limit is left as it was, not set back
  // to 100.
  EnterSurvey(99, 7);
  EXPECT_EQ(survey->m_maxRound, 25);
  EXPECT_TRUE(ErrorContains("key error 99"));
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);

  // The tower's and the giant's limits come with the fight engine; the giant's dungeon comes
  // from the challenge cache when its owner has filled the slot.
  EnterTower(41);
  ToFighting(*tower);
  EXPECT_EQ(tower->newFightcontroller->core->mMaxRound, 30);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  // The slot answers 42 while the record says 40. The limit becomes 9, the value of row 42, so the
  // slot takes precedence over the record.
  FightModeStateSlots::Get().SuperGiantDungeonId = [] { return std::optional<int32_t>(42); };
  EnterGiant(40);
  ToFighting(*giant);
  EXPECT_EQ(giant->newFightcontroller->core->mMaxRound, 9);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  FightModeStateSlots::Get().SuperGiantDungeonId = [] { return std::optional<int32_t>(77); };
  EnterGiant(40);
  ToFighting(*giant);
  // With no row for 77 the engine gets a limit of -1 and the fight starts all the same, with the
  // failed lookup in the log.
  EXPECT_EQ(giant->newFightcontroller->core->mMaxRound, -1);
  EXPECT_TRUE(ErrorContains("key error 77"));
}

// Both cases enter the state without a usable record, and the two error texts tell them apart. The
// state has nothing to run, so the fight event changes nothing and no window opens.
TEST_F(FightModeStatesTest, NoRecordOrAValueOfAnotherTypeLeavesTheStateIdle) {
  for (bool wrongType : {false, true}) {
    SCOPED_TRACE(wrongType ? "wrong type" : "no record");
    ClearLog();
    if (wrongType) YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kLadderAttackData, Value(int32_t{3}));
    EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvArenaGameState)});
    ASSERT_EQ(Current(), "YarvArenaGameState");
    if (wrongType)
      EXPECT_TRUE(ErrorContains("is not the mode's record"));
    else
      EXPECT_TRUE(ErrorContains("Null value!"));
    EXPECT_FALSE(arena->HasRecord());
    // A value of the wrong type is removed from the machine too, so it cannot disturb the next
    // entry.
    EXPECT_FALSE(YarvFsm::GameRunFsm()->HasData(YarvFsm::kLadderAttackData));
    EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    Step(20);
    // An idle visit rests at FightEnd, not at Enter, and twenty frames do not move it.
    EXPECT_TRUE(At(*arena, FightStep::FightEnd));
    EXPECT_FALSE(arena->fightData);
    EXPECT_FALSE(ui->IsWinOpen("DialogUI"));
    EXPECT_TRUE(ends.empty());
    // Nothing listens for the exit: only a switch leaves.
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    EXPECT_EQ(Current(), "YarvArenaGameState");
    // The direct switch brings the machine back to the main city for the second case.
    EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvMainCityGameState)});
  }
}

TEST_F(FightModeStatesTest, FightDataWithoutAFightAreaIsLoggedAndOnlyTheExitLeaves) {
  EnterTower(42);
  // Waiting for m_uiAccessed makes sure that the state got past loading, so staying in Enter is
  // caused by the missing fight area and not by a map that is still on its way.
  ASSERT_TRUE(RunUntil([&] { return tower->m_uiAccessed; }));
  EXPECT_TRUE(ErrorContains("no fight area"));
  Step(10);
  EXPECT_TRUE(At(*tower, FightStep::Enter));
  EXPECT_FALSE(tower->newFightcontroller);
  EXPECT_TRUE(ends.empty());
  // Unlike a visit without a record, this one does listen for the exit, so the player can still
  // leave.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvMainCityGameState");
}

TEST_F(FightModeStatesTest, TheLoadingNoticeClosesTheLoadingPanelOnTheNextFrame) {
  int closes = 0;
  auto h = EventCenter::EventHandler::Lambda([&](Values) { ++closes; });
  EventCenter::Instance()->Register(EEventKey::OnCloseLoadingUI, h);
  EnterGuild();
  EventCenter::Instance()->SendNotify(EEventKey::Fight_NoticeResourceLoaded);
  EXPECT_EQ(closes, 0);  // deferred to the scheduler's next-frame pass
  // At most three frames are allowed, and the count must be exactly 1, so a notice closes the
  // panel once.
  EXPECT_TRUE(RunUntil([&] { return closes == 1; }, 3));
  // A notice whose frame comes after the leave closes nothing.
  EventCenter::Instance()->SendNotify(EEventKey::Fight_NoticeResourceLoaded);
  // The exit comes before the frame in which the deferred close would run, and leaving the state
  // cancels it. Otherwise the close could hit a loading panel that belongs to the next scene.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  Step(3);
  EXPECT_EQ(closes, 1);
  // The handler counts into a local by reference, so it is removed before that local ends.
  EventCenter::Instance()->UnRegister(EEventKey::OnCloseLoadingUI, h);
}

}  // namespace
}  // namespace yarv::testing
