// The team rooms end to end: the client against the connector peer's rooms with scripted members
// (peers/SampleTeamRooms.h) and a chat peer that takes the team channel, driven through the
// room panels' keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fight/BattleManager.h"
#include "fight/FightCore.h"
#include "fight/FightServe.h"
#include "fight/FightUnit.h"
#include "fight/TeamBattleFightServe.h"
#include "frame/XLuaManager.h"
#include "heroes/Card.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "modes/YarvTeamBattleGameState.h"
#include "net/ChatClient.h"
#include "net/Client.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/session.pb.h"
#include "peers/BattleRoomPeer.h"
#include "peers/SampleTeamRooms.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "social/ChatManager.h"
#include "states/GameRunStateSlots.h"
#include "states/YarvGameStates.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "tables/DungeonTables.h"
#include "tests/session/TeamRoomFixture.h"
#include "tests/support/UIPanels.h"
#include "tests/tables/SampleModules.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::SampleTeamRooms;

std::filesystem::path RepoRoot() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

// Model loads answered at once with none, as failed loads are.
class NoModels : public ActorReadyPrfabe {
 protected:
  void LoadActorResource(const std::string&, LoadCallback done) override { done(engine::AnyRef()); }
};

// The team battle state without model loads.
class TeamBattleWithoutModels : public YarvTeamBattleGameState {
 protected:
  std::unique_ptr<ActorReadyPrfabe> MakeActorReady() override { return std::make_unique<NoModels>(); }
};

// What the team battle state opens and loads.
constexpr const char* kBattlePanels[] = {"DialogUI", "FightUI", "FightNotifyUI", "AccountUI", "AccountLoseUI"};

class TeamRoomRoundTest : public testing::TeamRoomTest {
 protected:
  static const testing::SampleModuleList& Modules() {
    static const testing::SampleModuleList modules = testing::ReadSampleModules(RepoRoot() / "data" / "luascripts-src");
    return modules;
  }
  // The sample cards and fight tables: the shared fight is built and played from them.
  std::string CardsScript() const override {
    for (const auto& [name, text] : Modules())
      if (name == "luasettings_cards") return text;
    return "return {}";
  }
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    auto scripts = TeamRoomTest::ExtraScripts();
    for (const char* name : kBattlePanels) scripts.emplace_back(std::string("ui_") + name, "return {}");
    // Every sample module but those the fixtures give themselves.
    static const std::set<std::string> own = {"LuaInit", "luasettings_itemtemplateset", "luasettings_itemspecequip",
                                              "luasettings_bag", "luasettings_dungeons", "luasettings_activitydungeons",
                                              "luasettings_cardrelations", "luasettings_equiprelations",
                                              "luasettings_cardlevelparam", "luasettings_cardlevelup", "luasettings_cardupgrade",
                                              "luasettings_cardwaken", "luasettings_equipwakened", "luasettings_skillunlock",
                                              "luasettings_skillupgrade", "luasettings_cards", "luasettings_teamgames"};
    for (const auto& m : Modules())
      if (!own.contains(m.first) && std::none_of(scripts.begin(), scripts.end(), [&](const auto& s) { return s.first == m.first; }))
        scripts.push_back(m);
    return scripts;
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    auto bundles = TeamRoomTest::ExtraBundles();
    for (const char* name : kBattlePanels) bundles.push_back(testing::PanelBundle(name));
    for (const char* scene : {"BlankScene", "MainCity", "map007"}) {
      std::string lower = scene;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      bundles.push_back(Bundle("maps/" + lower, {},
                               {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", std::string(scene) + "Root"}}}))}));
    }
    return bundles;
  }
  void SetUp() override {
    savedState = GameRunStateSlots::Get().For(EYarvGameStateType::YarvTeamBattleGameState);
    GameRunStateSlots::Get().For(EYarvGameStateType::YarvTeamBattleGameState) = [] {
      return std::make_shared<TeamBattleWithoutModels>();
    };
    TeamRoomTest::SetUp();
    UseChatManager();
  }
  void TearDown() override {
    if (ChatManager::Inited()) ChatManager::Instance()->SetClient(nullptr);
    chat.reset();
    TeamRoomTest::TearDown();
    GameRunStateSlots::Get().For(EYarvGameStateType::YarvTeamBattleGameState) = savedState;
  }
  // Logs in against the rooms' server and connects the chat manager's client to a chat peer.
  void Enter() {
    peer::PeerOptions options;
    options.pushPlayer = true;
    options.sampleTeams = true;
    options.teamBattlePort = teamBattlePort;
    Start(options);
    Login();
    EnterGameRun();
    ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
    peer::PeerOptions chatOptions;
    chatOptions.chatChannels = true;
    chat = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Chat, chatOptions);
    auto client = std::make_unique<ChatClient>("127.0.0.1", chat->port());
    chatClient = client.get();
    ASSERT_TRUE(client->start());
    ChatManager::Instance()->SetClient(std::move(client));
    ASSERT_TRUE(PumpUntil([&] {
      chatClient->update();
      return !chatClient->isOffline();
    }));
    Bus(EEventKey::StartListenExiteTeam);
    Bus(EEventKey::StartGetTeamInfo);
    Bus(EEventKey::StartListenStartTeamGame);
  }
  // The team ids of the chat peer's join packets, and how many exits it had.
  std::vector<int32_t> ChannelJoins() const {
    std::vector<int32_t> out;
    for (const auto& r : chat->received())
      if (r.pid == 3) {
        pb::ChatC2SJoinTeam join;
        join.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
        out.push_back(join.team_id());
      }
    return out;
  }
  size_t ChannelExits() const {
    size_t n = 0;
    for (const auto& r : chat->received()) n += r.pid == 4;
    return n;
  }
  bool InTeamBattle() {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) != nullptr;
  }
  const ClientCore::MultipleTeam::TeamPlayer* Me() {
    const auto& room = Teams()->CurTeamInfo();
    if (room)
      for (const auto& m : room->Players())
        if (m->UUID() == "player-1") return m.get();
    return nullptr;
  }
  size_t HandedCards() {
    const auto& fsm = YarvFsm::GameRunFsm();
    auto* state = fsm ? dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) : nullptr;
    const auto cards = state ? state->mMatchInfoData : nullptr;
    return cards ? cards->size() : 0;
  }

  YarvTeamBattleGameState* Battle() {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm ? dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) : nullptr;
  }
  // As the captain: a room of the sample game with two cards picked, ready, started.
  void CreateAndStart() {
    Bus(EEventKey::GetDungeonTeams, {Value(SampleTeamRooms::kSampleGame)});
    ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnGetDungeonTeams) == 1; }));
    Bus(EEventKey::CreateAteam, {Value(SampleTeamRooms::kSampleGame), Value(1), Value(100), Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnCreateATeam) == 1 && Me() != nullptr; }));
    Bus(EEventKey::SetTeamCards, {Value("hero-1"), Value("hero-2")});
    ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->lisSelectCards() && Me()->lisSelectCards()->size() == 2; }));
    Bus(EEventKey::SetReadyState, {Value(1)});
    ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->State() == 1; }));
    Bus(EEventKey::StartTeamGame);
    ASSERT_TRUE(PumpUntil([&] { return InTeamBattle(); }));
  }

  std::unique_ptr<peer::ScriptedPeer> chat;
  ChatClient* chatClient = nullptr;
  int32_t teamBattlePort = 0;  // the battle server the rooms name (0: none), set before Enter
  std::function<GameRunStateSlots::StatePtr()> savedState;
};

TEST_F(TeamRoomRoundTest, CaptainCreatesPicksCardsGetsReadyAndStartsTheSharedFight) {
  Enter();
  Bus(EEventKey::GetDungeonTeams, {Value(SampleTeamRooms::kSampleGame)});
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnGetDungeonTeams) == 1; }));
  ASSERT_EQ(Teams()->CurTeams.size(), 1u);
  EXPECT_EQ(Teams()->CurTeams[0]->Index(), SampleTeamRooms::kListedRoom);
  EXPECT_EQ(Teams()->CurTeams[0]->Players().size(), 2u);

  Bus(EEventKey::CreateAteam, {Value(SampleTeamRooms::kSampleGame), Value(1), Value(100), Value(0)});
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnCreateATeam) == 1 && Me() != nullptr; }));
  EXPECT_EQ(Teams()->CurTeamIndex, SampleTeamRooms::kCreatedRoom);
  ASSERT_TRUE(chat->waitFor([](const auto& got) { return !got.empty() && got.back().pid == 3; }));
  EXPECT_EQ(ChannelJoins(), (std::vector<int32_t>{SampleTeamRooms::kCreatedRoom}));
  EXPECT_EQ(Me()->Position(), 1);
  EXPECT_EQ(Me()->Identity(), 0);
  EXPECT_EQ(Teams()->CurTeamInfo()->Players().size(), 3u);

  Bus(EEventKey::SetTeamCards, {Value("hero-1"), Value("hero-2")});
  ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->lisSelectCards() && Me()->lisSelectCards()->size() == 2; }));
  // Not ready yet: the server refuses the start.
  const size_t toasts = Box()->Notices().size();
  Bus(EEventKey::StartTeamGame);
  ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > toasts; }));
  EXPECT_FALSE(InTeamBattle());

  Bus(EEventKey::SetReadyState, {Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->State() == 1; }));
  Bus(EEventKey::StartTeamGame);
  ASSERT_TRUE(PumpUntil([&] { return InTeamBattle(); }));
  EXPECT_EQ(Heard(EEventKey::CloseTeamBattleMain), 1);
  EXPECT_EQ(HandedCards(), 6u);  // two cards of each of the three seats
}

TEST_F(TeamRoomRoundTest, ThePlayerChoosesOnlyItsOwnHeroesAndMarksATeammatesWithASuggestion) {
  Enter();
  Bus(EEventKey::CreateAteam, {Value(SampleTeamRooms::kSampleGame), Value(1), Value(100), Value(0)});
  ASSERT_TRUE(PumpUntil([&] { return Me() != nullptr; }));
  // The player brings its four sample heroes, none chosen; the room names no battle server.
  ASSERT_TRUE(Me()->Cards());
  std::vector<std::string> brought;
  for (const auto& c : *Me()->Cards()) brought.push_back(c->UUID);
  EXPECT_EQ(brought, (std::vector<std::string>{"hero-1", "hero-2", "hero-4", "hero-6"}));
  EXPECT_FALSE(Me()->lisSelectCards() && !Me()->lisSelectCards()->empty());
  EXPECT_EQ(Teams()->CurTeamInfo()->IP(), "");
  EXPECT_EQ(Teams()->CurTeamInfo()->Port(), 0);

  // A teammate's card is no choice of the player's.
  const size_t toasts = Box()->Notices().size();
  Bus(EEventKey::SetTeamCards, {Value("hero-1"), Value("member-2-card-1")});
  ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > toasts; }));
  EXPECT_FALSE(Me()->lisSelectCards() && !Me()->lisSelectCards()->empty());

  const auto mate = [&]() -> const ClientCore::MultipleTeam::TeamPlayer* {
    for (const auto& m : Teams()->CurTeamInfo()->Players())
      if (m->UUID() == "member-2") return m.get();
    return nullptr;
  };
  const auto marks = [&] {
    std::vector<std::string> out;
    if (mate() && mate()->lisSuggestCards())
      for (const auto& s : *mate()->lisSuggestCards()) out.push_back(s.card_uuid + " by " + s.player_uuid);
    return out;
  };
  Client* client = GameUpdate::Instance()->GetClient();
  ASSERT_TRUE(client->setTeamSuggest("member-2-card-1", "member-2", true));
  ASSERT_TRUE(PumpUntil([&] { return !marks().empty(); }));
  EXPECT_EQ(marks(), (std::vector<std::string>{"member-2-card-1 by player-1"}));
  // Withdrawn by a second request; a card the teammate does not bring marks nothing.
  ASSERT_TRUE(client->setTeamSuggest("hero-2", "member-2", true));
  ASSERT_TRUE(client->setTeamSuggest("member-2-card-1", "member-2", false));
  ASSERT_TRUE(PumpUntil([&] { return marks().empty(); }));
}

TEST_F(TeamRoomRoundTest, MemberJoinsLeavesJoinsAgainAndIsStartedByTheCaptain) {
  Enter();
  Bus(EEventKey::JoinTeam, {Value(SampleTeamRooms::kListedRoom)});
  ASSERT_TRUE(PumpUntil([&] { return Me() != nullptr; }));
  ASSERT_TRUE(chat->waitFor([](const auto& got) { return !got.empty() && got.back().pid == 3; }));
  EXPECT_EQ(ChannelJoins(), (std::vector<int32_t>{SampleTeamRooms::kListedRoom}));
  EXPECT_NE(Me()->Identity(), 0);  // member-2 leads

  Bus(EEventKey::ExitTeam);
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnExiteTeam) == 1; }));
  EXPECT_EQ(HeardArgs(EEventKey::OnExiteTeam).at(0).Get<int32_t>(), 0);
  ASSERT_TRUE(PumpUntil([&] { return ChannelExits() == 1; }));

  Bus(EEventKey::JoinTeam, {Value(SampleTeamRooms::kListedRoom)});
  ASSERT_TRUE(PumpUntil([&] { return ChannelJoins().size() == 2; }));
  Bus(EEventKey::SetTeamCards, {Value("hero-1")});
  Bus(EEventKey::SetReadyState, {Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return InTeamBattle(); }));
  EXPECT_EQ(HandedCards(), 5u);
}

TEST_F(TeamRoomRoundTest, ASessionThatEndsLeavesItsRoomSoTheNextSessionCreatesOneAgain) {
  Enter();
  const auto create = [&] { Bus(EEventKey::CreateAteam, {Value(SampleTeamRooms::kSampleGame), Value(1), Value(100), Value(0)}); };
  create();
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnCreateATeam) == 1; }));
  // Within the session the player is in that room: a second room is refused.
  const size_t toasts = Box()->Notices().size();
  create();
  ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > toasts; }));
  EXPECT_EQ(Heard(EEventKey::OnCreateATeam), 1);

  // The session ends (its connection closes) and a new one logs in on the same server.
  GameUpdate::Instance()->StopNetwork();
  GameUpdate::Instance()->StartNetwork("127.0.0.1", peer->port());
  ASSERT_TRUE(PumpUntil([&] { return C() && C()->isOk(); }));
  bool loggedIn = false;
  C()->OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda([&](bool ok, bool, bool) { loggedIn = ok; }));
  ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
  ASSERT_TRUE(PumpUntil([&] { return loggedIn; }));
  EXPECT_EQ(peer->connections(), 2);
  create();
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnCreateATeam) == 2; }));
  EXPECT_EQ(Teams()->CurTeamIndex, SampleTeamRooms::kCreatedRoom);
}

TEST_F(TeamRoomRoundTest, TheSharedFightEndsWithItsResultWindowAndTheFinishReportAtTheServer) {
  Enter();
  // The sample game plays dungeon 1103: one fight area on map007.
  TeamGame(Teams()->CurGameType, SampleTeamRooms::kSampleGame, 1103, "");
  auto& row = DungeonRow(1103);
  row.SceneID = 7;
  row.ActionScripts = "DAFightArea(1,1,0,91,1,92)";
  CreateAndStart();
  YarvTeamBattleGameState* battle = Battle();
  ASSERT_TRUE(battle);
  EXPECT_EQ(Global::curDungeonID, 1103);
  ASSERT_TRUE(PumpUntil([&] { return battle->CurrentStep() == FightStep::FightPrepare; })) << FightStepName(battle->CurrentStep()) << " scene " << battle->isSceneReady << " models " << battle->isActorPrefabReady
      << " map " << (battle->fightData ? battle->fightData->FightMapName() : "-") << ::testing::PrintToString(Errors());
  Bus(EEventKey::FightFromUI);
  ASSERT_TRUE(PumpUntil([&] { return battle->CurrentStep() == FightStep::Fighting; }));
  ASSERT_TRUE(battle->newFightcontroller);
  battle->newFightcontroller->SetFightResult(FightResult::Win);
  Bus(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::FightEnd)});

  // The win window, then the report, which the server answers with the rewards.
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::SC_FinishTeamBattle) == 1; }));
  EXPECT_TRUE(UIManager::Instance()->IsWinOpen("AccountUI"));
  const auto finish = LastRequest<pb::GSC2SFinishTeamGame>(C2SProtocol::C2S_FinishTeamGame);
  EXPECT_EQ(finish.game_id(), SampleTeamRooms::kSampleGame);
  EXPECT_EQ(finish.battle_result(), 1);
  const auto shown = HeardArgs(EEventKey::SC_FinishTeamBattle);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0].Get<bool>(), true);
  EXPECT_EQ(shown[1].Get<int32_t>(), 0) << "no stars";
  EXPECT_EQ(shown[6].Get<int32_t>(), 1103);
  EXPECT_EQ(Battle(), battle) << "the state stays until an exit";
}

// The scripted members' seats of the battle room stay away, as the connector's own room does.
TEST_F(TeamRoomRoundTest, ARoomThatNamesABattleServerFightsThroughItWithEachHeroItsChoosersTurn) {
  peer::BattleRoomPeer room({"player-1", "member-2", "member-3"}, SampleTeamRooms::kSampleGame, {"member-2", "member-3"});
  teamBattlePort = room.port();
  Enter();
  XLuaManager::Instance()->DoString("require('teambattlenet').Listen()");
  TeamGame(Teams()->CurGameType, SampleTeamRooms::kSampleGame, 1103, "");
  auto& row = DungeonRow(1103);
  row.SceneID = 7;
  row.ActionScripts = "DAFightArea(1,1,0,91,1,92)";
  CreateAndStart();
  EXPECT_EQ(Teams()->CurTeamInfo()->Port(), room.port());
  // The start connected to the room's battle server, which described the three seats.
  auto* battle = BattleManager::Instance();
  EXPECT_TRUE(battle->BattleStartState);
  EXPECT_EQ(battle->hostport, room.port());
  ASSERT_TRUE(PumpUntil([&] { return battle->mGameInfo != nullptr && battle->mPlayerConnected.size() == 2; }));
  EXPECT_EQ(battle->mGameInfo->GamePlayerBattleInfo.size(), 3u);
  EXPECT_FALSE(battle->mPlayerConnected.at("member-2"));

  YarvTeamBattleGameState* state = Battle();
  ASSERT_TRUE(state);
  ASSERT_TRUE(PumpUntil([&] { return state->CurrentStep() == FightStep::FightPrepare; }));
  auto session = std::dynamic_pointer_cast<TeamBattleFightServe>(state->newFightcontroller);
  ASSERT_TRUE(session) << "the real-time session";
  EXPECT_EQ(session->mAway, (std::set<std::string>{"member-2", "member-3"}));
  // Seat by seat, two heroes each: the player's picks, then each member's.
  std::vector<std::string> owners;
  for (const auto& u : session->core->teamPlayer)
    if (u) owners.push_back(u->mPlayerUUID);
  EXPECT_EQ(owners, (std::vector<std::string>{"player-1", "player-1", "member-2", "member-2", "member-3", "member-3"}));
  EXPECT_EQ(room.tally().loggedIn, std::set<std::string>{"player-1"});

  // Leaving the battle reports it to the battle server as not won, before the link closes; the
  // server's answer ends the session.
  Bus(EEventKey::DungeonExitFromUI);
  ASSERT_TRUE(PumpUntil([&] { return !InTeamBattle(); }));
  EXPECT_FALSE(battle->BattleStartState);
  ASSERT_TRUE(PumpUntil([&] { return battle->Client() == nullptr; }));
  ASSERT_TRUE(room.waitFor([](const peer::BattleRoomPeer::Tally& t) { return !t.ends.empty() && t.ends.back() == "closed player-1"; }));
  const auto tally = room.tally();
  EXPECT_EQ(tally.ends, (std::vector<std::string>{"game over player-1", "closed player-1"}));
  EXPECT_EQ(tally.results.at("player-1"), 0);
}

// A won battle on the battle server: the game over reaches it before the link closes, is sent
// again while it is not answered, and its answer ends the session; the game server answers the
// finish report. (Every seat's turn of a fight longer than the seats: TeamBattleRoomAwayTest.)
TEST_F(TeamRoomRoundTest, AWonBattleReportsItsGameOverBeforeTheLinkClosesAndSendsItAgainUntilAnswered) {
  peer::BattleRoomPeer room({"player-1", "member-2", "member-3"}, SampleTeamRooms::kSampleGame, {"member-2", "member-3"});
  room.holdGameOver(true);
  teamBattlePort = room.port();
  Enter();
  XLuaManager::Instance()->DoString("require('teambattlenet').Listen()");
  TeamGame(Teams()->CurGameType, SampleTeamRooms::kSampleGame, 1103, "");
  auto& row = DungeonRow(1103);
  row.SceneID = 7;
  row.ActionScripts = "DAFightArea(1,1,0,91,1,92)";
  CreateAndStart();
  auto* battle = BattleManager::Instance();
  YarvTeamBattleGameState* state = Battle();
  ASSERT_TRUE(state);
  ASSERT_TRUE(PumpUntil([&] { return state->CurrentStep() == FightStep::FightPrepare; }));
  ASSERT_TRUE(PumpUntil([&] { return battle->mGameInfo != nullptr; }));
  Bus(EEventKey::FightFromUI);
  ASSERT_TRUE(PumpUntil([&] { return state->CurrentStep() == FightStep::Fighting; }));
  ASSERT_TRUE(std::dynamic_pointer_cast<TeamBattleFightServe>(state->newFightcontroller));
  state->newFightcontroller->SetFightResult(FightResult::Win);
  Bus(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::FightEnd)});

  // The end went to the battle server, which holds its answer: the link stays, and the game
  // over goes again after ten seconds.
  ASSERT_TRUE(PumpUntil([&] { return battle->isWaitGameOverServerPackage; }))
      << FightStepName(state->CurrentStep()) << " " << battle->BattleStartState << " " << (battle->Client() != nullptr)
      << ::testing::PrintToString(Errors());
  ASSERT_TRUE(room.waitFor([](const peer::BattleRoomPeer::Tally& t) { return t.gameOvers.contains("player-1"); }));
  EXPECT_EQ(room.tally().results.at("player-1"), 1);
  EXPECT_FALSE(battle->BattleStartState);
  ASSERT_NE(battle->Client(), nullptr);
  battle->ModuleUpdate(5, 5);
  battle->ModuleUpdate(6, 6);
  ASSERT_TRUE(room.waitFor([](const peer::BattleRoomPeer::Tally& t) { return t.gameOvers.at("player-1") == 2; }));
  // The game server answers the finish report.
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::SC_FinishTeamBattle) == 1; }));
  EXPECT_EQ(LastRequest<pb::GSC2SFinishTeamGame>(C2SProtocol::C2S_FinishTeamGame).battle_result(), 1);
  // Leaving the map keeps the link while the game over waits; its answer ends the session.
  Bus(EEventKey::DungeonExitFromUI);
  ASSERT_TRUE(PumpUntil([&] { return !InTeamBattle(); }));
  EXPECT_NE(battle->Client(), nullptr);
  EXPECT_EQ(room.tally().gameOvers.at("player-1"), 2) << "one end, reported once";
  room.holdGameOver(false);
  ASSERT_TRUE(PumpUntil([&] { return battle->Client() == nullptr; }));
  ASSERT_TRUE(room.waitFor([](const peer::BattleRoomPeer::Tally& t) { return !t.ends.empty() && t.ends.back() == "closed player-1"; }));
  EXPECT_EQ(room.tally().ends, (std::vector<std::string>{"game over player-1", "game over player-1", "closed player-1"}));
  EXPECT_THAT(room.tally().errors, ::testing::IsEmpty());
}

}  // namespace
}  // namespace yarv
