// The runner race's session against the battle peer of the sample race, on stepped clocks: the
// start from the league match, the message order up to the race state, the count-down, the game
// over with its resends, link loss, a refused login, and the data loader and constants.
#include <gtest/gtest.h>

#include "fight/ActorData.h"
#include "engine/lua/Lua.h"
#include "frame/Global.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "net/messages/session.pb.h"
#include "peers/SampleRace.h"
#include "runner/AIParkourDataLoad.h"
#include "runner/AIParkourDefine.h"
#include "runner/AIParkourService.h"
#include "runner/ParkourAI.h"
#include "runner/YarvAIParkourGameState.h"
#include "states/YarvGameStates.h"
#include "tests/runner/RaceFixture.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::RaceTest;

std::string Racer(const std::string& uuid, int32_t type, int32_t level) {
  pb::ParkourBattleData p;
  p.set_player_uuid(uuid);
  auto* r = p.add_repairs();
  r->set_key(type);
  r->set_value(level);
  return p.SerializeAsString();
}

class RaceSessionTest : public RaceTest {
 protected:
  // A marker through the battle link: everything the peer sent before it has been handled.
  void BattleMarker(const std::string& uuid) {
    pb::BSS2CGameLoaded marker;
    marker.set_uuid(uuid);
    battle->sendReply(4, marker);
    ASSERT_TRUE(PumpUntil([&] { return Race()->mBattleGame_UUID == uuid; }));
  }
  std::vector<uint8_t> Pids() const {
    std::vector<uint8_t> out;
    for (const auto& r : battle->received()) out.push_back(r.pid);
    return out;
  }
};

TEST_F(RaceSessionTest, RaceRunsFromMatchToGameOver) {
  StartLeague();
  AttrRow(6, 2, "6,1.5");
  MatchAndRace();

  // Login with the player's uuid; on result 0 one loading request and the ping answer.
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(3) == 1 && BattleCount(0) == 1; }));
  EXPECT_EQ(Pids(), (std::vector<uint8_t>{1, 3, 0}));
  pb::BSC2SLogin login;
  const auto first = battle->received().front().body;
  ASSERT_TRUE(login.ParseFromArray(first.data(), static_cast<int>(first.size())));
  EXPECT_EQ(login.uuid(), "player-1");

  // The race data, local player first, in the race state and the league cache.
  const auto data = Race()->GameInfo();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GamePlayerBattleInfo.size(), 2u);
  EXPECT_EQ(data->GamePlayerBattleInfo[0].PlayerUUID, "player-1");
  EXPECT_EQ(League()->GamePlayerBattleInfo, data);
  EXPECT_EQ(Race()->mBattleGameType, peer::SampleRace::kGameType);
  auto* state = dynamic_cast<YarvAIParkourGameState*>(YarvFsm::GameRunFsm()->CurrentState());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->_BattleData, data);
  EXPECT_FLOAT_EQ(League()->GetPropAttr(6, false), 1.5f);  // the opponent's level 2
  EXPECT_FALSE(Race()->isGameOver);

  // Start exactly 1 s (unscaled) after the loaded report, whatever the server answers.
  const int closes = Heard(EEventKey::OnCloseLoadingUI);
  const int loginCloses = Heard(EEventKey::OnCloseParkour2DLoginUI);
  // The race state reports the loaded race once its map and models are there.
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(4) == 1; }));
  EXPECT_EQ(state->CurrentStep(), FightStep::FightReady);
  Tick(0.99f);
  EXPECT_EQ(Heard(EEventKey::AIParkourStartCountDown), 0);
  Tick(0.02f);
  EXPECT_EQ(Heard(EEventKey::OnCloseLoadingUI), closes + 1);
  EXPECT_EQ(Heard(EEventKey::OnCloseParkour2DLoginUI), loginCloses + 1);
  EXPECT_EQ(Heard(EEventKey::AIParkourStartCountDown), 1);
  Tick(2);
  EXPECT_EQ(Heard(EEventKey::AIParkourStartCountDown), 1);  // the server's game start does not start it

  // The game over, resent after more than 10 s of real time only while the game-server link
  // is healthy and no reconnect runs.
  battle->withholdReplies(8);
  Race()->GameOver({{"player-1", 1}});
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(8) == 1; }));
  Tick(6);
  Global::IsReconnecting = true;
  Tick(6);
  Tick(6);
  Global::IsReconnecting = false;
  Tick(3.9f);
  EXPECT_EQ(BattleCount(8), 1u);
  Tick(0.2f);
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(8) == 2; }));
  pb::BSC2SGameOver over;
  const auto body = battle->received().back().body;
  ASSERT_TRUE(over.ParseFromArray(body.data(), static_cast<int>(body.size())));
  ASSERT_EQ(over.result_info_size(), 1);
  EXPECT_EQ(over.result_info(0).player_uuid(), "player-1");
  EXPECT_EQ(over.result_info(0).result(), 1);

  // A game over and an exit of another game type change nothing.
  pb::BSS2CGameOver otherOver;
  otherOver.set_game_type(1);
  battle->sendReply(8, otherOver);
  pb::BSS2CGameExit otherExit;
  otherExit.set_type(1);
  battle->sendReply(7, otherExit);
  BattleMarker("marker-1");
  EXPECT_TRUE(Race()->BattleStartState());
  EXPECT_TRUE(Race()->isWaitGameOverServerPackage);

  // The race's own game over ends the session; the next race gets a new client.
  battle->withholdReplies(-1);
  Tick(10.5f);
  ASSERT_TRUE(PumpUntil([&] { return Race()->battleClient() == nullptr; }));
  EXPECT_FALSE(Race()->BattleStartState());
  EXPECT_FALSE(Race()->isWaitGameOverServerPackage);
  ASSERT_EQ(made.size(), 1u);
  Bus(EEventKey::OnStartParkour2D);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[1], made[0]);
  EXPECT_EQ(Race()->battleClient(), made[1].get());
}

// A script on the real bridge starts the race through the service, reads the session and its
// race data, and sends the result, which the battle peer receives and answers.
TEST_F(RaceSessionTest, AScriptStartsTheRaceThroughTheServiceAndSendsTheResult) {
  StartLeague();
  Bus(EEventKey::Parkour2DMatch);
  ASSERT_TRUE(PumpUntil([&] { return League()->ParkourMatchData != nullptr; }));
  YarvGame::AIParkourService service;
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.DoString<int>(R"(
    local race = yarv.AIParkourBattleManager.Instance()
    function start(service)
      service:onStartParkour2D({})
      return string.format("%d %s %s %s %d", race.mCStatus, tostring(race.mNeedRelogin), tostring(race.BattleStartState),
        race.mSvrBattleHostname, race.mSvrBattleHostport)
    end
    function loaded()
      local players = race.GameInfo.GamePlayerBattleInfo
      return string.format("%s %d %d %s %s %s", tostring(race._IsInit), race.GameInfo.GameType, #players,
        players[1].PlayerUUID, tostring(race.cacheResultInfo), tostring(race.battleClient ~= nil))
    end
    function over()
      race:GameOver("player-1", 1)
      local sent = race.cacheResultInfo[1]
      return string.format("%s %d %s", sent.PlayerUUID, sent.Result, tostring(race.isWaitGameOverServerPackage))
    end
    function ended() return string.format("%s %s %d", tostring(race.cacheResultInfo), tostring(race.BattleStartState), race.mCurFrameCount) end
  )");
  auto call = [&](const char* fn, auto... args) { return env.Global().Get<engine::lua::Function>(fn).Invoke<std::string>(args...); };
  const auto& match = *League()->ParkourMatchData;
  EXPECT_EQ(call("start", &service), "1 true true " + match.IpAddress() + " " + std::to_string(match.Port()));
  ASSERT_TRUE(PumpUntil([&] { return InGameRunState(EYarvGameStateType::YarvAIParkourGameState); }));
  EXPECT_EQ(call("loaded"), "true 2 2 player-1 nil true");

  EXPECT_EQ(call("over"), "player-1 1 true");
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(8) == 1; }));
  pb::BSC2SGameOver sent;
  for (const auto& r : battle->received())
    if (r.pid == 8) ASSERT_TRUE(sent.ParseFromArray(r.body.data(), static_cast<int>(r.body.size())));
  ASSERT_EQ(sent.result_info_size(), 1);
  EXPECT_EQ(sent.result_info(0).result(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !Race()->BattleStartState(); })) << "the peer's game over ends the session";
  EXPECT_EQ(call("ended"), "nil false 0");
}

TEST_F(RaceSessionTest, LoadingNoticesInTheRaceState) {
  StartLeague();
  MatchAndRace();
  const int switches = Heard(EEventKey::FsmChangeGameRunState);
  const auto before = League()->GamePlayerBattleInfo;

  pb::BSS2CGameLoading again;
  again.set_game_type(2);
  again.set_game_id(78);
  again.add_player_datas(Racer("player-1", 1, 3));
  again.add_player_datas(Racer("player-2", 6, 1));
  battle->sendReply(3, again);
  ASSERT_TRUE(PumpUntil([&] { return Race()->mBattleGameID == 78; }));
  EXPECT_EQ(Heard(EEventKey::FsmChangeGameRunState), switches);
  EXPECT_NE(League()->GamePlayerBattleInfo, before);
  EXPECT_EQ(League()->GamePlayerBattleInfo, Race()->GameInfo());

  // A notice of another game type is logged and ignored.
  pb::BSS2CGameLoading other;
  other.set_game_type(5);
  other.set_game_id(90);
  battle->sendReply(3, other);
  BattleMarker("marker-2");
  EXPECT_EQ(Race()->mBattleGameID, 78);
  EXPECT_TRUE(LogContains("describes no race"));
}

TEST_F(RaceSessionTest, LostLinkReconnectsEveryTenthFrameAndLogsInAgain) {
  StartLeague();
  MatchAndRace();
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(3) == 1; }));
  ASSERT_EQ(Race()->mCStatus, AIParkourBattleManager::ConnectingStatus::CS_Connected);
  auto& client = *made.at(0);
  client.reconnects.clear();  // the first connect
  client.down = true;
  for (int i = 0; i < 30; ++i) Tick(0);
  EXPECT_EQ(client.reconnects, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(Race()->mCStatus, AIParkourBattleManager::ConnectingStatus::CS_Connecting);

  // Back: a fresh login, no second loading request.
  client.down = false;
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(0) == 2; }));
  EXPECT_EQ(BattleCount(1), 2u);
  BattleMarker("marker-3");
  EXPECT_EQ(BattleCount(3), 1u);
  EXPECT_EQ(Race()->mCurFrameCount, 30);
}

TEST_F(RaceSessionTest, RefusedLoginEndsTheRace) {
  peer::PeerOptions refusing;
  refusing.battleLoginResult = 5;
  StartLeague(refusing);
  Bus(EEventKey::Parkour2DMatch);
  ASSERT_TRUE(PumpUntil([&] { return League()->ParkourMatchData != nullptr; }));

  // In the main city: the race ends without a box.
  Bus(EEventKey::OnStartParkour2D);
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::AIParkourGameover) == 1; }));
  EXPECT_EQ(HeardArgs(EEventKey::AIParkourGameover_StopMove).at(0).Get<bool>(), false);
  const auto over = HeardArgs(EEventKey::AIParkourGameover);
  ASSERT_EQ(over.size(), 2u);
  EXPECT_EQ(over[0].Get<bool>(), false);
  EXPECT_EQ(over[1].Get<bool>(), true);
  EXPECT_TRUE(Race()->isGameOver);
  EXPECT_FALSE(Race()->BattleStartState());
  EXPECT_EQ(Race()->battleClient(), nullptr);
  EXPECT_TRUE(LogContains("Login Battle Serve is Fail! error:"));
  EXPECT_EQ(Box()->Current(), nullptr);

  // Elsewhere: the box, then the wait panel, then the way back to the main city.
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvAIParkourGameState);
  ASSERT_TRUE(PumpUntil([&] { return InGameRunState(EYarvGameStateType::YarvAIParkourGameState); }));
  Bus(EEventKey::OnStartParkour2D);
  ASSERT_TRUE(PumpUntil([&] { return Box()->Current() != nullptr; }));
  EXPECT_EQ(BoxText(), "Disconnect|Login Battle Serve is Fail!");
  EXPECT_EQ(Heard(EEventKey::Go_To_Main_City), 0);
  UIManager::Instance()->Close("DownLoadingWaitUI");  // open from an earlier step: reopened with the new arguments
  const size_t waits = Opened("waitPanels").size();
  ASSERT_TRUE(Box()->Answer(true));
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::Go_To_Main_City) == 1; }));
  ASSERT_GT(Opened("waitPanels").size(), waits);
  EXPECT_EQ(Opened("waitPanels")[waits], "nil 6");
}

TEST_F(RaceSessionTest, ClearingTheSessionEndsTheWaitAndThePendingStart) {
  StartLeague();
  MatchAndRace();
  battle->withholdReplies(8);
  Race()->GameLoaded();
  Race()->GameOver({{"player-1", 0}});
  ASSERT_TRUE(PumpUntil([&] { return BattleCount(8) == 1; }));
  Race()->ClearData();
  EXPECT_FALSE(Race()->isWaitGameOverServerPackage);
  Tick(11);
  EXPECT_EQ(Heard(EEventKey::AIParkourStartCountDown), 0);
  EXPECT_EQ(BattleCount(8), 1u);
  EXPECT_EQ(Race()->mSvrBattleHostport, 0);
  EXPECT_FALSE(Race()->isGameOver);  // left as it was
}

TEST_F(RaceSessionTest, DataLoaderKeepsOnlyRaceActions) {
  struct Case {
    std::string script;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {" DAAIParkour( \"road_1\" ) ;", {"road_1"}},
      {"DAParkour(level_2);DAAIParkour(road_2)", {"road_2"}},
      {"DAAIParkour()", {""}},
      {"DAAIParkour", {}},
      {"DAAIParkour(a,b);;DAMovie(m);DAAIParkour(c)", {"a", "c"}},
  };
  auto* load = AIParkourDataLoad::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FightData data;
    data.dungeonActions.emplace();
    load->curData = &data;
    load->ParseScriptFromDungeon(c.script);
    std::vector<std::string> paths;
    for (const auto& action : *data.dungeonActions) {
      auto race = std::dynamic_pointer_cast<Dungeon::DAAIParkour>(action);
      ASSERT_NE(race, nullptr);
      paths.push_back(race->ParkourPath);
    }
    EXPECT_EQ(paths, c.paths);
  }
  load->curData = nullptr;
  ClearLog();
  load->ParseScriptFromDungeon("");
  EXPECT_TRUE(LogContains("DungeonActionScript is NULL!"));

  // The team with empty slots: server indexes without gaps; the dungeon's actions and map.
  LoginWithTeam();
  Dungeons()->PosTeam = std::make_shared<ClientDungeonData::PosList>(ClientDungeonData::PosList{{1, 1}, {4, 2}});
  auto& row = DungeonRow(9201001);
  row.ActionScripts = "DAAIParkour(road_9)";
  row.SceneID = 7;
  FightData data;
  load->FillFightData(data, 9201001);
  ASSERT_EQ(data.heroes.size(), 2u);
  EXPECT_EQ(data.heroes[0]->serverIndex, 0);
  EXPECT_EQ(data.heroes[1]->serverIndex, 1);
  ASSERT_TRUE(data.dungeonActions.has_value());
  EXPECT_EQ(data.dungeonActions->size(), 1u);
  EXPECT_EQ(data.FightMapName(), "map007");
  FightData none;
  load->FillFightData(none, 4242);
  EXPECT_TRUE(none.dungeonActions.has_value());
  EXPECT_TRUE(none.dungeonActions->empty());
}

TEST_F(RaceSessionTest, ConstantsAndTheOpponentMarker) {
  auto* define = AIParkourDefine::Instance();
  EXPECT_EQ(AIParkourDefine::Instance(), define);
  EXPECT_EQ(XLuaManager::Instance()->GlobalTable().TryGet<int32_t>("defineLoads").value_or(0), 1);
  EXPECT_TRUE(define->mCacheTable);
  EXPECT_EQ(define->Gravity(), 40);
  EXPECT_EQ(define->TurnSpeed(), 0.75f);
  EXPECT_EQ(define->TitleSize(), 32);
  EXPECT_EQ(define->StartDirct().x, -1);
  EXPECT_EQ(define->CameraFollowOffset().z, -12);

  auto* ai = GameMonoBehaviour::New<ParkourAI_1>("rival");
  EXPECT_EQ(ai->Type(), EAiType::AI_1);
  EXPECT_TRUE(ai->Enable());
  ai->SetEnable(false);
  EXPECT_FALSE(ai->Enable());
}

}  // namespace
}  // namespace yarv
