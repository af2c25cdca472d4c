#pragma once
// The mode fixture with the runner league and race: the parkour, parkour_ui and aiParkourdefine
// modules (empty; rows are set in place), the race's panels "Parkour2DLoadingUI",
// "Parkour2DMatchUI" and "DownLoadingWaitUI" noting their opening arguments, the league and
// race bus keys recorded with their values, and a battle peer of the sample race. Stepped
// frames keep both links' ping clocks fresh, so large steps never read as a lost link.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/BattleClient.h"
#include "peers/ScriptedPeer.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/ClientParkour2DData.h"
#include "tables/RunnerTables.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv::testing {

// A battle client on a real link whose link can be made to read as lost: while `down` it is
// offline and a reconnect only counts.
class SwitchableBattleClient final : public BattleClient {
 public:
  using BattleClient::BattleClient;
  bool isOffline() override { return down || BattleClient::isOffline(); }
  bool reconnect() override {
    reconnects.push_back(AIParkourBattleManager::Instance()->mCurFrameCount);
    return down ? false : BattleClient::reconnect();
  }
  bool down = false;
  std::vector<int32_t> reconnects;  // the offline frame count at each reconnect
};

class RaceTest : public ModeChallengeTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override;
  std::vector<engine::PackedBundle> ExtraBundles() override;
  void SetUp() override;
  void TearDown() override;

  // The connector peer answering the league (its matches name the battle peer), logged in with
  // the player record ("player-1") in the main city; then the battle peer of the sample race,
  // which sends no ping on accept and tells the connector each race's end (the connector then
  // pushes the race's result).
  void StartLeague(peer::PeerOptions battle = {});
  // A match answered and the race started on it; waits until the loading notice has switched to
  // the race state.
  void MatchAndRace();
  // Steps a frame of `dt` seconds (scaled and unscaled), keeping the ping clocks fresh.
  void Tick(float dt);

  int Heard(EEventKey key) const;
  std::vector<Value> HeardArgs(EEventKey key) const;
  // The noted openings of a panel: its first two arguments as text, " "-joined.
  std::vector<std::string> Opened(const std::string& panel);
  // The battle packets of one id the battle peer received.
  size_t BattleCount(uint8_t pid) const;
  // The game-run machine is in that state.
  static bool InGameRunState(EYarvGameStateType type);

  static DataBase::parkour_ui_LocalDataTable& UiRow(int32_t type, int32_t level, const std::string& param);
  static DataBase::parkour_LocalDataTable& AttrRow(int32_t type, int32_t level, const std::string& param);

  AIParkourBattleManager* Race() { return AIParkourBattleManager::Instance(); }
  ClientParkour2DData* League() { return ClientParkour2DData::Instance(); }

  std::unique_ptr<peer::ScriptedPeer> battle;
  std::vector<std::shared_ptr<SwitchableBattleClient>> made;  // every battle client the race made
  std::vector<std::pair<EEventKey, std::vector<Value>>> said;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

}  // namespace yarv::testing
