// Whole races against the connector peer's sample league and the battle peer's sample race, on
// the sample race scene (map092), road rows and runner and panel templates, in the race's
// game-run state: from the match to "Parkour2DFightResult" (opened by the league's result push that
// the race's end brings) with a knocked-out runner replaced from its team, a prop picked up on the
// road and used from the race panel, the game over resent every 10 s while the battle peer
// withholds its answer, a
// race lost by running out of heroes, one won by the opponent's running out ("You Win" first),
// the camera let go of a fallen runner until its replacement, the first of two arrivals deciding,
// and a replacement cancelled by leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/AssetPacker.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"
#include "engine/lua/Lua.h"
#include "fightview/SceneCamera.h"
#include "frame/XLuaGenConfig.h"
#include "net/messages/session.pb.h"
#include "peers/SampleRace.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"
#include "runner/YarvAIParkourGameState.h"
#include "session/LevelManager.h"
#include "tests/runner/RacePhysicsFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
namespace pb = gorun::protobuf;

std::filesystem::path Repo() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return testData ? std::filesystem::path(testData).parent_path().parent_path() : std::filesystem::path();
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WholeRaceTest : public RacePhysicsTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    auto scripts = RacePhysicsTest::ExtraScripts();
    const auto settings = Repo() / "data" / "luascripts-src" / "luasettings";
    scripts.emplace_back("luasettings_aiparkour", Read(settings / "aiparkour.lua"));
    // The sample rows in an order of the test's.
    scripts.emplace_back("luasettings_AIParkourRace",
                         "local t = {}\n"
                         "function t.RandomFillList(list) for _, k in ipairs(_G.roadOrder) do table.insert(list, k) end end\n"
                         "return t");
    return scripts;
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    auto bundles = RacePhysicsTest::ExtraBundles();
    std::vector<engine::PackedBundle> sample;
    std::string error;
    EXPECT_TRUE(engine::AssetPacker::ReadSourceFolder((Repo() / "data" / "bundles-src").string(), sample, error)) << error;
    for (auto& b : sample)
      if (b.name == "actors/aiparkourbase" || b.name == "ui/aiparkourfightui" || b.name == "maps/map092" ||
          b.name == "maps/blankscene") {
        b.dependencies.clear();  // the fixture has no common bundles
        bundles.push_back(std::move(b));
      }
    return bundles;
  }

  void SetUp() override {
    RacePhysicsTest::SetUp();
    DungeonRow(YarvAIParkourGameState::kRaceDungeon).SceneID = 92;
    YarvGame::LevelManager::Create(BootTransform());
    AttrRow(1, 0, "1,10");  // the opponent (no speed ability): slow
    UiRow(1, 1, "1,1");     // the league's ability (1, 1): speed at level 1
    AttrRow(1, 1, "1,40");  // the player's level 1
    AttrRow(2, 1, "2,2");
    AttrRow(6, 2, "6,3");
  }

  void StartRace(const std::vector<int32_t>& order) {
    XLuaManager::Instance()->GlobalTable().Set("roadOrder", order);
    StartLeague();
    Bus(EEventKey::GetParkour2DInfo);
    ASSERT_TRUE(PumpUntil([&] { return League()->ParkourData != nullptr; }));
    MatchAndRace();
    ASSERT_TRUE(State());
  }
  static YarvAIParkourGameState* State() {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm ? dynamic_cast<YarvAIParkourGameState*>(fsm->CurrentState()) : nullptr;
  }
  bool Racing() { return State() && State()->CurrentStep() == FightStep::FightReady; }
  // Frames of 0.02 s until `done` or `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const auto wall = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Tick(kStep);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > wall) return false;
      std::this_thread::yield();
    }
    return false;
  }
  // Waits in real time, at frames of no game time, for what the peers send.
  bool Await(const std::function<bool()>& done) {
    return PumpUntil([&] { return done(); });
  }
  ParkerObject* Runner(bool ai) {
    for (const auto& r : State()->Runners())
      if (ParkerObject* p = r.get(); p && p->isAi == ai) return p;
    return nullptr;
  }
  ParkerObject* Player() { return Runner(false); }
  static ClinetAIParkourData* Teams() { return ClinetAIParkourData::Instance(); }
  static bool ResultOpened() {
    auto* ui = YarvGame::UIManager::Instance();
    return ui->IsWinOpen("Parkour2DFightResult") || ui->IsLoading("Parkour2DFightResult");
  }
};

TEST_F(WholeRaceTest, ARaceFromTheMatchToTheResultPanelWithAReplacedRunner) {
  StartRace({1, 2, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Racing(); }, 2));
  AIParkourMapBuild* build = AIParkourMapBuild::Current();
  ASSERT_TRUE(build);
  EXPECT_EQ(build->SearchRoadList.size(), 6u) << "the whole short order";
  EXPECT_EQ(build->ParkerObjectList.size(), 2u);
  auto* hud = YarvGame::UIManager::Instance()->Get<AIParkourFightUI>("AIParkourFightUI", false);
  ASSERT_TRUE(hud);
  EXPECT_FLOAT_EQ(hud->_ParkourRunwayMaxLenght, 5 * 32);
  EXPECT_EQ(hud->mMyActorData.size(), 2u);
  ASSERT_TRUE(Await([&] { return BattleCount(4) == 1; })) << "the race loaded";

  // The stone of the second piece knocks the player out; the next hero of the team takes over
  // at the piece's respawn point and changes lane.
  ASSERT_TRUE(RunUntil([&] { return State()->Replacements() == 1; }, 12));
  ASSERT_EQ(Teams()->ParkourModlePath.size(), 2u);
  EXPECT_EQ(Teams()->ParkourModlePath[1].id, 1003) << "the team in card order";
  EXPECT_TRUE(Teams()->ParkourModlePath[1].isUsed);
  EXPECT_EQ(hud->curMyIndex, 0) << "the panel changes 0.1 s after the race state";
  ASSERT_TRUE(RunUntil([&] { return hud->curMyIndex == 1; }, 1));
  ParkerObject* second = Player();
  ASSERT_TRUE(second);
  ASSERT_TRUE(RunUntil([&] { return second->CanOperat() && second->speed > 0; }, 4)) << "set off after 2 s";
  Bus(EEventKey::AIParkourJump, {Value(std::string("left"))});

  // The player reaches the end first: the game over goes out won and is answered.
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 20));
  ASSERT_GE(Count(EEventKey::AIParkourArriveEnd), 1);
  EXPECT_TRUE(ClinetAIParkourData::Instance()->win) << "the player's runner arrived first";
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1 && !Race()->BattleStartState(); }));
  EXPECT_TRUE(Race()->isGameOver);

  // The battle peer tells the league the race's end; the game server's finish push stores the
  // outcome and opens the result panel.
  ASSERT_TRUE(Await([&] { return ResultOpened(); }));
  ASSERT_TRUE(RunUntil([&] { return !ResultPanels().empty(); }, 1));
  EXPECT_EQ(ResultPanels().back(), "nil AIParkour nil nil nil");
  EXPECT_EQ(Heard(EEventKey::OnEndParkour2D), 1);
  const auto& finish = League()->MyFinishParkour2DData;
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->BattleResult(), 1) << "the player's own result";
  EXPECT_EQ(finish->CurScore(), 1230);
  ASSERT_EQ(finish->Rewards().size(), 1u);
  EXPECT_EQ(finish->Rewards()[0].Value, 100) << "the race band's win reward";
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("AIParkourFightUI"));
  EXPECT_TRUE(Exceptions().empty());
}

// The player's runner picks the speed-up of the third piece off the road; the race panel's first
// prop button uses it on the runner, which speeds up for attribute 4's seconds; the slot is spent,
// so a second tap does nothing.
TEST_F(WholeRaceTest, APropPickedUpOnTheRoadIsUsedFromThePanelOnTheRunnerOnce) {
  AttrRow(3, 0, "3,25");  // the speed-up adds 25
  AttrRow(4, 0, "4,1");   // for 1 s
  StartRace({1, 1, 3, 1, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Racing() && Player(); }, 2));
  auto* hud = YarvGame::UIManager::Instance()->Get<AIParkourFightUI>("AIParkourFightUI", false);
  ASSERT_TRUE(hud);
  auto& slot = ClinetAIParkourData::Instance()->mMyPropPos[0];
  ASSERT_TRUE(RunUntil([&] { return slot && slot->have; }, 6)) << "the speed-up picked up";
  EXPECT_EQ(slot->type, static_cast<int32_t>(TriggerObject::TriggerType::AddSpeed));
  ASSERT_TRUE(hud->mPropTran[0].get()->ActiveSelf()) << "its icon shown";
  ParkerObject* runner = Player();
  ASSERT_FLOAT_EQ(runner->speed, 40);

  UIComponents::SimulationClick(hud->Prop1.get()->GetTransform());
  EXPECT_TRUE(runner->HasState(ParkerObject::ParkourState::AddSpeed));
  EXPECT_FLOAT_EQ(runner->speed, 65);
  EXPECT_FALSE(slot->have) << "the slot spent";
  EXPECT_FALSE(hud->mPropTran[0].get()->ActiveSelf()) << "its icon hidden";
  EXPECT_EQ(Count(EEventKey::AIParkourUsePropSuccess), 1);

  UIComponents::SimulationClick(hud->Prop1.get()->GetTransform());
  EXPECT_EQ(Count(EEventKey::AIParkourUsePropSuccess), 1) << "nothing left to use";
  EXPECT_EQ(runner->CountState(ParkerObject::ParkourState::AddSpeed), 1);

  ASSERT_TRUE(RunUntil([&] { return !runner->HasState(ParkerObject::ParkourState::AddSpeed); }, 1.2f));
  EXPECT_FLOAT_EQ(runner->speed, 40) << "back to its pace after 1 s";
  EXPECT_TRUE(Exceptions().empty());
}

// A script on the real bridge follows a race: the session's state and race data, the road's
// runners and the player's place, the panel's course and line-up, and the stone that hits the
// player, whose fields it reads and whose motion it sets.
TEST_F(WholeRaceTest, AScriptReadsTheRunnersAndTheStoneThatHitsThePlayerDuringTheRace) {
  StartRace({1, 2, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Racing() && Player(); }, 2));
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.DoString<int>(R"(
    function race_state(player)
      local race = yarv.AIParkourBattleManager.Instance()
      local build = yarv.AIParkourMapBuild.Current()
      local hud = yarv.UIManager.Instance():Get("AIParkourFightUI", false)
      local info = race.GameInfo
      return string.format("%d %s %s %d %s | %d %d %d | %.0f %d %d", race.mCStatus, tostring(race.BattleStartState),
        tostring(race.isGameOver), info.GameType, info.GamePlayerBattleInfo[1].PlayerUUID, #build.ParkerObjectList,
        build:GetRank(player), #build.SearchRoadList, hud._ParkourRunwayMaxLenght, #hud.mMyActorData, hud.curMyIndex)
    end
    -- The stones of the road, as "<road> <type> <who set> <has object> <hit runner>".
    function stones()
      local out = {}
      for road, list in pairs(yarv.AIParkourMapBuild.Current().TriggerList) do
        for _, t in ipairs(list) do
          if t.mInitData.mTriggerType == yarv.TriggerObject.TriggerType.Stone then
            out[#out + 1] = string.format("%d %d %d %s %s", road, t.mInitData.mTriggerType, t.mInitData.whoSet,
              tostring(t.mTrigger ~= nil), tostring(t.mCacheData.collidedParkerObject ~= nil))
          end
        end
      end
      table.sort(out)
      return table.concat(out, ", ")
    end
    function move_stones()
      for _, list in pairs(yarv.AIParkourMapBuild.Current().TriggerList) do
        for _, t in ipairs(list) do
          if t.mInitData.mTriggerType == yarv.TriggerObject.TriggerType.Stone then t:SetTriggerMove(2, {x = 0, y = 0, z = 1}) end
        end
      end
      return "moved"
    end
  )");
  auto call = [&](const char* fn, auto... args) { return env.Global().Get<engine::lua::Function>(fn).Invoke<std::string>(args...); };
  EXPECT_EQ(call("race_state", Player()->Object()), "2 true false 2 player-1 | 2 1 6 | 160 2 0");
  const std::string before = call("stones");
  EXPECT_NE(before.find("1 1 0 true false"), std::string::npos) << before;

  // The stone of the second piece knocks the player out: the script sees the runner it hit.
  ASSERT_TRUE(RunUntil([&] { return State()->PendingReplacements() == 1; }, 12));
  EXPECT_NE(call("stones").find("1 1 0 true true"), std::string::npos) << call("stones");
  call("move_stones");
  const auto& hit = AIParkourMapBuild::Current()->TriggerList.at(1);
  const auto stone = std::find_if(hit.begin(), hit.end(), [](const auto& t) { return t->mInitData.mTriggerType == TriggerObject::TriggerType::Stone; });
  ASSERT_NE(stone, hit.end());
  EXPECT_FLOAT_EQ((*stone)->mMoveSpeed, 2);
  EXPECT_FLOAT_EQ((*stone)->mMoveDir.z, 1);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(WholeRaceTest, AnUnansweredGameOverIsResentEveryTenSecondsUntilTheAnswer) {
  StartRace({1, 1, 1, 999});
  battle->withholdReplies(8);
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 20));
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1; }));
  RunUntil([] { return false; }, 9.9f);
  EXPECT_EQ(BattleCount(8), 1u);
  RunUntil([] { return false; }, 0.3f);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 2; }));
  RunUntil([] { return false; }, 10.2f);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 3; }));
  EXPECT_TRUE(Race()->isWaitGameOverServerPackage);

  battle->withholdReplies(-1);
  RunUntil([] { return false; }, 10.2f);
  ASSERT_TRUE(Await([&] { return !Race()->BattleStartState(); })) << "the fourth is answered";
  EXPECT_FALSE(Race()->isWaitGameOverServerPackage);
  const size_t sent = BattleCount(8);
  RunUntil([] { return false; }, 11);
  EXPECT_EQ(BattleCount(8), sent) << "no resend once answered";
  peer->flush();
  EXPECT_EQ(peer->proxiesSent()[209], 1u) << "one result for the race, however often its game over came";
}

TEST_F(WholeRaceTest, ARaceIsLostWhenTheTeamRunsOutOfHeroes) {
  // The second stone comes after the replacement's grace period (the runner template's).
  StartRace({1, 2, 1, 1, 1, 1, 2, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 25));
  EXPECT_EQ(State()->Replacements(), 1) << "the second hero ran, then no one was left";
  EXPECT_TRUE(std::all_of(Teams()->ParkourModlePath.begin(), Teams()->ParkourModlePath.end(), [](const auto& t) { return t.isUsed; }));
  EXPECT_FALSE(Message::Inited() && Message::Instance()->Current()) << "no box: the result went at once";
  EXPECT_TRUE(Race()->isGameOver);
  EXPECT_EQ(HeardArgs(EEventKey::AIParkourGameover_StopMove)[0].Get<bool>(), false);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1; }));
  pb::BSC2SGameOver over;
  const auto body = battle->received().back().body;
  ASSERT_TRUE(over.ParseFromArray(body.data(), static_cast<int>(body.size())));
  ASSERT_EQ(over.result_info_size(), 1);
  EXPECT_EQ(over.result_info(0).player_uuid(), "player-1");
  EXPECT_EQ(over.result_info(0).result(), 0);
  EXPECT_EQ(Count(EEventKey::AIParkourArriveEnd), 0) << "the slow opponent is still on its way";
  ASSERT_TRUE(Await([&] { return League()->MyFinishParkour2DData != nullptr; })) << "the lost race settled too";
  EXPECT_EQ(League()->MyFinishParkour2DData->BattleResult(), 0);
  EXPECT_EQ(League()->MyFinishParkour2DData->CurScore(), 1180);
}

TEST_F(WholeRaceTest, TheOpponentRunningOutShowsYouWinAndSendsOnlyOnceConfirmed) {
  StartRace({1, 1, 1, 1, 1, 999});
  // A runner knows its side from its first frame on.
  ASSERT_TRUE(RunUntil([&] { return Racing() && Runner(true); }, 2));
  // A third hero for the opponent: its third fall ends the race.
  Teams()->AIParkourModlePath.push_back({"", false, 1004});
  for (int fall = 1; fall <= 3; ++fall) {
    SCOPED_TRACE(fall);
    ParkerObject* opponent = Runner(true);
    ASSERT_TRUE(opponent);
    Bus(EEventKey::ChangeActor, {Value(engine::Ref<ParkerObject>(opponent))});
    EXPECT_EQ(State()->PendingReplacements(), 1);
    RunUntil([] { return false; }, 1.8f);
    EXPECT_EQ(State()->Replacements(), fall - 1) << "not before 1.9 s";
    RunUntil([] { return false; }, 0.2f);
    if (fall < 3) {
      EXPECT_EQ(State()->Replacements(), fall);
      EXPECT_NE(Runner(true), opponent);
    }
  }
  EXPECT_TRUE(Race()->isGameOver);
  ASSERT_TRUE(Message::Inited());
  ASSERT_TRUE(Message::Instance()->Current());
  EXPECT_EQ(Message::Instance()->Current()->title, "You Win");
  EXPECT_EQ(Heard(EEventKey::AIParkourGameover), 0) << "not before the box is confirmed";
  EXPECT_EQ(HeardArgs(EEventKey::AIParkourGameover_StopMove)[0].Get<bool>(), true);

  // Falls after the end are ignored.
  const size_t runners = State()->Runners().size();
  Bus(EEventKey::ChangeActor, {Value(engine::Ref<ParkerObject>(Player()))});
  EXPECT_EQ(State()->PendingReplacements(), 0);
  RunUntil([] { return false; }, 2.5f);
  EXPECT_EQ(State()->Runners().size(), runners);

  ASSERT_TRUE(Message::Instance()->Answer(true));
  EXPECT_EQ(Heard(EEventKey::AIParkourGameover), 1);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1; }));
  pb::BSC2SGameOver over;
  const auto body = battle->received().back().body;
  ASSERT_TRUE(over.ParseFromArray(body.data(), static_cast<int>(body.size())));
  EXPECT_EQ(over.result_info(0).result(), 1);
}

TEST_F(WholeRaceTest, AFallLetsTheCameraGoUntilTheReplacementAndTheFirstArrivalDecides) {
  // A scene camera that stays across the race map's load.
  engine::SceneObject* eye = E().CreateObject("SceneCamera");
  eye->AddComponent<engine::Camera>();
  auto* camera = eye->AddComponent<SceneCamera>();
  E().KeepAcrossScenes(eye);
  ASSERT_EQ(SceneCamera::sceneCamera(), camera);
  StartRace({1, 1, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Racing() && Runner(true); }, 2));
  ParkerObject* player = Player();
  ASSERT_TRUE(player);
  EXPECT_EQ(camera->mainActor(), player->GetTransform());
  Bus(EEventKey::ChangeActor, {Value(engine::Ref<ParkerObject>(player))});
  EXPECT_EQ(camera->mainActor(), nullptr);
  RunUntil([] { return false; }, 1.8f);
  EXPECT_EQ(camera->mainActor(), nullptr) << "detached for the 1.9 s";
  ASSERT_TRUE(RunUntil([&] { return State()->Replacements() == 1; }, 0.3f));
  ParkerObject* second = Player();
  ASSERT_TRUE(second);
  EXPECT_NE(second, player);
  EXPECT_EQ(camera->mainActor(), second->GetTransform());
  EXPECT_EQ(camera->followType(), SceneCamera::FollowType::FollowParkourChangeObj);

  // Both reach the end: the opponent's arrival, the first, decides.
  Bus(EEventKey::AIParkourArriveEnd, {Value(engine::Ref<ParkerObject>(Runner(true)))});
  Bus(EEventKey::AIParkourArriveEnd, {Value(engine::Ref<ParkerObject>(second))});
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 1.5f));
  EXPECT_FALSE(Teams()->win);
  EXPECT_EQ(HeardArgs(EEventKey::AIParkourGameover)[0].Get<bool>(), false);
  EXPECT_EQ(Heard(EEventKey::AIParkourGameover_StopMove), 1);
}

TEST_F(WholeRaceTest, LeavingCancelsAPendingReplacement) {
  StartRace({1, 1, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Racing() && Runner(true); }, 2));
  ParkerObject* player = Player();
  ASSERT_TRUE(player);
  Bus(EEventKey::ChangeActor, {Value(engine::Ref<ParkerObject>(player))});
  EXPECT_EQ(State()->PendingReplacements(), 1);
  YarvAIParkourGameState* race = State();
  Bus(EEventKey::DungeonExitFromUI);
  EXPECT_FALSE(State()) << "back in the main city";
  EXPECT_EQ(race->PendingReplacements(), 0);
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(race->Replacements(), 0);
  EXPECT_EQ(Heard(EEventKey::AIParkourGameover), 0) << "an exit reports nothing";
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
}  // namespace yarv
