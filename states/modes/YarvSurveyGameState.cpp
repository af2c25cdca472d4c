/*
 * Supplies the mode-specific parts of two states built on the shared fight state: loading the
 * fight data, creating the session, limiting the rounds and reporting the end. Both start with the
 * result Win. The stronghold state copies what it needs from its record when the record is taken,
 * while the tower state asks its record for the current battle each time. Both end events carry
 * MatchResult as a number.
 */
#include "states/modes/YarvSurveyGameState.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "fight/DungeonFightRecord.h"
#include "fight/ModeFightDataLoad.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvSurveyGameState);
YARV_REGISTER_TYPE(YarvEndlessTowerGameState);

YarvSurveyGameState::YarvSurveyGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvSurveyGameState, FightResult::Win) {}

void YarvSurveyGameState::OnRecordTaken() {
  // Only a positive id is looked up. With a row whose limit is 30, m_maxRound becomes 30; with an
  // id of 0 it keeps its present value without an error.
  if (mMatchInfoData->DungeonId > 0) {
    if (const std::optional<int32_t> limit = DungeonRoundLimit(mMatchInfoData->DungeonId))
      m_maxRound = *limit;
    else
      LogUtils::LogError("FightModule", "no dungeons row for the stronghold's dungeon " +
                                            std::to_string(mMatchInfoData->DungeonId) + ": the round limit stays " +
                                            std::to_string(m_maxRound));
  }
  // Copied so that SurveyFinishAttack can still name the stronghold when mMatchInfoData is null.
  mStrongholdId = mMatchInfoData->StrongholdId;
}

void YarvSurveyGameState::FillFightData(FightData& data) { SurveyFightDataLoad::FillFightData(data, *mMatchInfoData); }

std::shared_ptr<FightServe> YarvSurveyGameState::CreateSession() { return std::make_shared<SurveyFightServe>(); }

void YarvSurveyGameState::FightEnd() {
  CloseFightPanelsLater();
  YarvFightModeGameState::FightEnd();
}

void YarvSurveyGameState::ToAllEnd() {
  // A false result skips both the clean-up and the end event.
  if (!TakeAllEnd()) return;
  DestroyFightData();
  PostEndEvent();
}

void YarvSurveyGameState::SurveyFinishAttack() {
  const int32_t id = mMatchInfoData ? mMatchInfoData->StrongholdId : mStrongholdId;
  EventCenter::Instance()->SendNotify(EEventKey::FinishAttackStronghold,
                                      {Value(id), Value(static_cast<int32_t>(MatchResult))});
}

YarvEndlessTowerGameState::YarvEndlessTowerGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvEndlessTowerGameState, FightResult::Win) {}

void YarvEndlessTowerGameState::FillFightData(FightData& data) {
  EndlessTowerFightDataLoad::FillFightData(data, *mMatchInfoData);
}

std::shared_ptr<FightServe> YarvEndlessTowerGameState::CreateSession() {
  return std::make_shared<EndlessTowerFightServe>();
}

int32_t YarvEndlessTowerGameState::RoundLimit() {
  // Without a record the lookup uses dungeon 0, and a lookup that finds no limit gives -1.
  const int32_t dungeon = mMatchInfoData ? mMatchInfoData->CurBattleId() : 0;
  return DungeonRoundLimit(dungeon).value_or(-1);
}

void YarvEndlessTowerGameState::EndlessTowerBattleFinishAttack() {
  const int32_t result = static_cast<int32_t>(MatchResult);
  // Only a win is signed off, and only while the fight record still exists; this comes before the
  // star rating is saved.
  if (MatchResult == FightResult::Win && !DungeonFightRecord::Destroyed())
    (void)DungeonFightRecord::Instance()->SignFinishDungeon();
  SaveFightStarRating();
  // A result of 1 sends [1, DungeonStarNum()], 0 sends [0, 0], and a negative one such as -1 is
  // raised to 0 and also sends [0, 0].
  const int32_t stars = result >= 1 ? DungeonStarNum() : 0;
  EventCenter::Instance()->SendNotify(EEventKey::EndEndlessTowerFight, {Value(std::max(result, 0)), Value(stars)});
}

}  // namespace yarv
