#pragma once
// Game-run state 11: one battle of a survival cell. The survival manager stores the server's
// start-battle message and the three enemy multipliers in the survival cache and switches here;
// the state reads the message from the cache (no game-run data key) and plays it on the
// fight-mode shape (states/modes/YarvFightModeGameState.h).
//
// Where it differs from the shape: Global.curDungeonID is the message's dungeon_id, whose
// stdungeons row gives the round limit (m_maxRound keeps its value, 100 at first, without a row)
// and the survival star conditions; loading kinds 0 and 8; no OnExitArenaMatchFight handler.
// That id keys stdungeons, not dungeons: every leave gives Global.curDungeonID back the value it
// held before the entry (unless something else has set it meanwhile), so that the modes played
// after the run (a stronghold attack, the ladder) never look a survival dungeon up in dungeons.
// Each fight scales the area's giants: life and maxLife by DynamicLifeParam, attack by
// DynamicAttackParam, defence by DynamicDefenseParam, each product in single precision truncated
// toward zero (clamped to the 32-bit range, 0 when not finite). Each fight end destroys the
// presentation object. AllEnd closes the fight panels 2 s later, writes the heroes' remaining life
// back into a_cards and the cache, rebuilds b_cards from the enemies present at the end (id,
// cur_life, life := maxLife, in the record's order) and sends the finish with the result 1 for a
// win and 0 for anything else. The exit returns to the survival hub (12), never the main city, and
// sends nothing. Every leave clears Global._CurFightAutoFightState. While the battle runs it
// holds a change to the survival hub that others ask for (a base-info answer that arrives during
// the battle): the change is made once the battle is left (states/modes/GameRunChangeHold.h);
// its own change to the hub, on leaving, is not held.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "net/messages/replies_b.pb.h"
#include "states/modes/GameRunChangeHold.h"
#include "states/modes/YarvFightModeGameState.h"

namespace yarv {

class YarvSTBattleGameState : public YarvFightModeGameState, public GameRunChangeHold {
 public:
  static constexpr std::string_view kTypeName = "YarvSTBattleGameState";

  YarvSTBattleGameState();

  // The round limit; the stdungeons row's TimeLimitation once one was found.
  int32_t m_maxRound = 100;
  // The start-battle message taken on the last entry (null without).
  std::shared_ptr<gorun::protobuf::SurvivalS2CStartBattle> mMatchInfoData;

  // `value` × `param` in single precision, truncated toward zero; 0 when not finite, clamped to
  // the 32-bit range.
  [[nodiscard]] static int32_t Scaled(int32_t value, float param);

  void onGoToMainCity(Values values) override;
  // The survival hub (12) while the battle has not begun to leave.
  [[nodiscard]] bool HoldsChangeTo(const GameFramework::Fsm::FsmEnum& to) const override;
  void OnNoticeResourceLoaded(Values values) override;

 protected:
  std::string_view DataKey() const override { return "ClientSurvivalTrainingData.stBattleInfo"; }
  Value ReadEntryRecord(Machine* fsm) override;
  bool TakeRecord(const Value& record) override;
  void OnRecordTaken() override;
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 0; }
  int32_t LoadingLeaveKind() const override { return 8; }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override { return m_maxRound; }
  bool ListensExitArenaMatch() const override { return false; }
  void InitStarConditions() override;
  void PrepareFightArea(Dungeon::DAFightArea& area) override;
  std::optional<std::map<int32_t, std::string>> FightPlayerUuids() const override;
  void PostEndEvent() override {}
  void FightEnd() override;
  void ToAllEnd() override;
  void OnLeave(Machine* fsm, bool isShutdown) override;

 private:
  void STBattleFinishAttack();
  bool m_leaving = false;  // the battle asked for the hub itself
  // Global.curDungeonID before this visit set it to the message's dungeon; empty while the visit
  // has not set it.
  std::optional<int32_t> m_dungeonIdBefore;
};

}  // namespace yarv
