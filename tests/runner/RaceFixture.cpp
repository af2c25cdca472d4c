/*
 * Builds the whole setting of a runner race for tests: stub Lua modules and panel bundles are
 * added to the base fixture's, scripted peers answer the league and the battle, and bus events and
 * battle clients are recorded on the way. The order of calls matters: SetUp installs the client
 * factory and the recorders, StartLeague brings up both peers and logs in, and MatchAndRace needs
 * that login to get a match. Tests then advance time with Tick and read the records through the
 * query helpers.
 */
#include "tests/runner/RaceFixture.h"

#include <algorithm>

#include "frame/XLuaManager.h"
#include "session/ClientPlayerData.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

// Lua source of a panel that logs its openings: with "matchPanels", an opening with args {"a", 2}
// appends "a 2" to _G.matchPanels, and a missing argument is noted as "nil". The name is spliced
// into the source as it is, so it must be a valid Lua identifier.
std::string NotingPanel(const std::string& global) {
  return "local t = {}\n"
         "function t.OpenWindow(args)\n"
         "  _G." + global + " = _G." + global + " or {}\n"
         "  table.insert(_G." + global + ", tostring(args[1]) .. ' ' .. tostring(args[2]))\n"
         "end\n"
         "function t.CloseWindow() end\n"
         "return t";
}

// Heard and HeardArgs know just these keys; for a key left out here Heard returns 0 however often
// it fires.
constexpr EEventKey kKeys[] = {
    EEventKey::OnGetParkour2DInfoResult, EEventKey::OnUpgradeParkour2DResult, EEventKey::OnParkour2DMatchResult,
    EEventKey::OnCancelParkour2DMatchResult, EEventKey::OnGetParkourSeasonRewardResult, EEventKey::OnEndParkour2D,
    EEventKey::OnCloseLoadingUI, EEventKey::OnCloseParkour2DLoginUI, EEventKey::AIParkourStartCountDown,
    EEventKey::AIParkourGameover_StopMove, EEventKey::AIParkourGameover, EEventKey::Go_To_Main_City,
    EEventKey::FsmChangeGameRunState,
};

}  // namespace

std::vector<std::pair<std::string, std::string>> RaceTest::ExtraScripts() const {
  auto scripts = ModeChallengeTest::ExtraScripts();
  scripts.emplace_back("luasettings_skills", "return {}");
  scripts.emplace_back("luasettings_parkour", "return {}");
  scripts.emplace_back("luasettings_parkour_ui", "return {}");
  // The module counts its own runs in defineLoads, so a test can tell a cached module from one
  // loaded again.
  scripts.emplace_back("luasettings_aiParkourdefine",
                       "_G.defineLoads = (_G.defineLoads or 0) + 1\nreturn { [1] = { id = 1 } }");
  // Opened takes the global named here ("loadingPanels"), not the panel's own name.
  scripts.emplace_back("ui_Parkour2DLoadingUI", NotingPanel("loadingPanels"));
  scripts.emplace_back("ui_Parkour2DMatchUI", NotingPanel("matchPanels"));
  scripts.emplace_back("ui_DownLoadingWaitUI", NotingPanel("waitPanels"));
  return scripts;
}

std::vector<engine::PackedBundle> RaceTest::ExtraBundles() {
  auto bundles = ModeChallengeTest::ExtraBundles();
  for (const char* name : {"Parkour2DLoadingUI", "Parkour2DMatchUI"}) bundles.push_back(PanelBundle(name));  // the wait panel is the session's
  return bundles;
}

void RaceTest::SetUp() {
  ModeChallengeTest::SetUp();
  // `made` shares ownership, so a test can still inspect a client after the race has let go of it.
  AIParkourBattleManager::ClientFactory() = [this](const std::string& host, int32_t port) {
    auto client = std::make_shared<SwitchableBattleClient>(host, port);
    made.push_back(client);
    return client;
  };
  for (EEventKey key : kKeys) {
    auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { said.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    m_handlers.emplace_back(key, h);
  }
}

void RaceTest::TearDown() {
  // Recording stops before the race is cleared, so events raised by ClearData do not end up in
  // `said`.
  if (EventCenter::Inited())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
  if (AIParkourBattleManager::Inited() && !AIParkourBattleManager::Destroyed()) Race()->ClearData();
  made.clear();
  ModeChallengeTest::TearDown();
  battle.reset();
}

void RaceTest::StartLeague(peer::PeerOptions battleOptions) {
  battleOptions.sampleRace = true;
  battleOptions.pingOnAccept = false;  // the only pings the client sends answer its logins
  battleOptions.battleUuid = "player-1";
  // The battle peer has to exist before the connector's options are filled in, because its port is
  // handed out with each match.
  battle = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Battle, battleOptions);
  peer::PeerOptions options;
  options.pushPlayer = true;
  options.sampleLeague = true;
  options.leagueBattlePort = battle->port();
  Start(options);
  battle->reportRacesTo(*peer);  // the race's end reaches the league, which pushes its result
  Login();
  EnterGameRun();
  // A failed ASSERT in a helper leaves only the helper; the calling test runs on unless it checks
  // for the failure.
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
}

void RaceTest::MatchAndRace() {
  Bus(EEventKey::Parkour2DMatch);
  ASSERT_TRUE(PumpUntil([&] { return League()->ParkourMatchData != nullptr; }));
  Bus(EEventKey::OnStartParkour2D);
  ASSERT_TRUE(Race()->BattleStartState());
  ASSERT_TRUE(PumpUntil([&] { return InGameRunState(EYarvGameStateType::YarvAIParkourGameState); }));
}

void RaceTest::Tick(float dt) {
  E().Step(dt);
  if (C()) C()->SetPingTime(ClientBase::Now());
  if (auto* client = Race()->battleClient()) client->SetPingTime(ClientBase::Now());
}

int RaceTest::Heard(EEventKey key) const {
  return static_cast<int>(std::count_if(said.begin(), said.end(), [key](const auto& s) { return s.first == key; }));
}

// Searches backwards, so the latest firing wins. If the key was never heard, the test is marked as
// failed and the list is empty; check before indexing into it.
std::vector<Value> RaceTest::HeardArgs(EEventKey key) const {
  for (auto it = said.rbegin(); it != said.rend(); ++it)
    if (it->first == key) return it->second;
  ADD_FAILURE() << "not heard: " << static_cast<int>(key);
  return {};
}

std::vector<std::string> RaceTest::Opened(const std::string& panel) {
  // The Lua global exists only after a first opening, so a missing one reads as no openings.
  return XLuaManager::Instance()->GlobalTable().TryGet<std::vector<std::string>>(panel).value_or(std::vector<std::string>{});
}

size_t RaceTest::BattleCount(uint8_t pid) const {
  const auto packets = battle->received();
  return static_cast<size_t>(std::count_if(packets.begin(), packets.end(), [pid](const auto& r) { return r.pid == pid; }));
}

bool RaceTest::InGameRunState(EYarvGameStateType type) {
  const auto& fsm = YarvFsm::GameRunFsm();
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(type);
}

// Puts a new row at [type][level], replacing one already there. The table shares the returned row,
// so further fields can be set through the reference, which should not be used after the same slot
// is filled again.
DataBase::parkour_ui_LocalDataTable& RaceTest::UiRow(int32_t type, int32_t level, const std::string& param) {
  auto row = std::make_shared<DataBase::parkour_ui_LocalDataTable>();
  row->Type = type;
  row->Level = level;
  row->Param = param;
  (*DataBase::parkour_ui::Instance()->m_cachedDataTable)[type][level] = row;
  return *row;
}

DataBase::parkour_LocalDataTable& RaceTest::AttrRow(int32_t type, int32_t level, const std::string& param) {
  auto row = std::make_shared<DataBase::parkour_LocalDataTable>();
  row->Type = type;
  row->Level = level;
  row->Param = param;
  (*DataBase::parkour::Instance()->m_cachedDataTable)[type][level] = row;
  return *row;
}

}  // namespace yarv::testing
