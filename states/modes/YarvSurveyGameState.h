#pragma once
// Game-run states 6 and 8: the search-map stronghold attack and the endless tower, both on their
// dungeon's map.
//
// The stronghold attack fights up to m_maxRound rounds: 100, or the TimeLimitation of the
// record's dungeon when its DungeonId is above 0 (kept for later visits; a missing row keeps the
// limit). It closes the fight panels 2 s after every fight end and posts
// FinishAttackStronghold [StrongholdId, result].
// The endless tower fights up to the TimeLimitation of its level's dungeon (-1 without a row),
// closes the fight panels 2 s after AllEnd and posts EndEndlessTowerFight [result or 0, stars
// when won else 0]; a win marks the dungeon finished.

#include <memory>
#include <string_view>

#include "fight/ModeFightRecords.h"
#include "states/modes/YarvFightModeGameState.h"

namespace yarv {

class YarvSurveyGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvSurveyGameState";

  YarvSurveyGameState();

  std::shared_ptr<Survey::StartAttackStronghold> mMatchInfoData;
  int32_t m_maxRound = 100;
  int32_t mStrongholdId = 0;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kStartAttackStrongData; }
  bool TakeRecord(const Value& record) override { return TakeTyped(record, mMatchInfoData); }
  void OnRecordTaken() override;
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 7; }
  int32_t LoadingLeaveKind() const override { return 7; }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override { return m_maxRound; }
  void PostEndEvent() override { SurveyFinishAttack(); }
  void FightEnd() override;
  void ToAllEnd() override;

 private:
  void SurveyFinishAttack();
};

class YarvEndlessTowerGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvEndlessTowerGameState";

  YarvEndlessTowerGameState();

  std::shared_ptr<EndlessTower::EndlessTowerData> mMatchInfoData;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kEndlessTowerData; }
  bool TakeRecord(const Value& record) override { return TakeTyped(record, mMatchInfoData); }
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 3; }
  int32_t LoadingLeaveKind() const override { return 3; }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override;
  void PostEndEvent() override { EndlessTowerBattleFinishAttack(); }

 private:
  void EndlessTowerBattleFinishAttack();
};

}  // namespace yarv
