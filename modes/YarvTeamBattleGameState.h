#pragma once
// Game-run state 7: the team dungeon. The team-dungeon service stores the team's heroes (a list
// of PosTeamForBattle) under "__TEAMDUNGEONBATTLE_DATA" and switches here; the state plays the
// dungeon's one fight area on the fight-mode shape (states/modes/YarvFightModeGameState.h).
//
// Where it differs from the shape: the dungeon is the team cache's current one (it becomes
// Global.curDungeonID); no round limit; no OnExitArenaMatchFight handler; loading kinds 0 and 8;
// each fight end destroys the presentation object. The session is the plain DungeonFight, or the
// real-time TeamBattleFightServe while the battle server runs a team battle (BattleManager's
// BattleStartState); that session's heroes belong to the members who chose their cards (the
// room's lisSelectCards), whose turns they are. AllEnd closes the fight panels 2 s later, destroys the fight data, rebuilds
// ClientTeamDungeonData.TeamCards from the dungeon team's heroes the local player selected, and
// opens "AccountUI" for a win or "AccountLoseUI" for anything else (a draw too: without a report
// no result screen would ever come) with [none, "TeamBattle"]; once that window has loaded it
// posts FinishTeamGame [result raised to 0, 0]. The exit leaves for the main city at once with
// the fight panels closed and reports nothing to the game server. On the battle server the
// fight's end (its result, or a leave: the exit or a switch away during the fight, not won) is
// reported with BattleManager::ReportEnd before the battle map is left, as the runner race
// reports its own; the manager keeps the link until the server answers. Resources loaded: the storyline map entry
// (GameState_OnEnterBattleMap) only while the current dungeon detail has no star. Every leave
// clears Global._CurFightAutoFightState.

#include <memory>
#include <string_view>

#include "fight/ModeFightRecords.h"
#include "states/modes/YarvFightModeGameState.h"

namespace yarv {

class YarvTeamBattleGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvTeamBattleGameState";
  static constexpr std::string_view kWinUI = "AccountUI";
  static constexpr std::string_view kLoseUI = "AccountLoseUI";

  YarvTeamBattleGameState();

  // The team's heroes taken on the last entry (null without).
  std::shared_ptr<PosTeamList> mMatchInfoData;

  void OnNoticeResourceLoaded(Values values) override;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kTeamDungeonBattleData; }
  bool TakeRecord(const Value& record) override;
  void OnRecordTaken() override;
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 0; }
  int32_t LoadingLeaveKind() const override { return 8; }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override { return -1; }
  bool ListensExitArenaMatch() const override { return false; }
  std::optional<std::map<int32_t, std::string>> FightPlayerUuids() const override;
  void PostEndEvent() override {}
  void FightEnd() override;
  void ToAllEnd() override;
  void OnLeave(Machine* fsm, bool isShutdown) override;

 private:
  void TeemBattleFinishAttack();
  // Reports the battle's end to the battle server (BattleManager::ReportEnd) while the session is
  // the real-time one.
  void ReportBattleEnd(bool won);
  int32_t m_dungeonId = 0;
};

}  // namespace yarv
