/*
 * Gives the arena and guild modes their own fight data, session type and closing event on top of
 * the shared fight-mode state. Both read the match record: the fill steps need it set, while the
 * closing steps check it first. Round counts come from the dungeon fight record.
 */
#include "states/modes/YarvArenaGameState.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "fight/DungeonFightRecord.h"
#include "fight/ModeFightDataLoad.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvArenaGameState);
YARV_REGISTER_TYPE(YarvGuildGameState);

namespace {
int32_t FightRoundNum() {
  // Answers 0 once the record singleton is destroyed, so closing a fight does not touch it then.
  return DungeonFightRecord::Destroyed() ? 0 : DungeonFightRecord::Instance()->FightRoundNum;
}
}  // namespace

YarvArenaGameState::YarvArenaGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvArenaGameState, FightResult::Win) {}

void YarvArenaGameState::FillFightData(FightData& data) { ArenaFightDataLoad::FillFightData(data, *mMatchInfoData); }

std::shared_ptr<FightServe> YarvArenaGameState::CreateSession() { return std::make_shared<ArenaFightServe>(); }

void YarvArenaGameState::ArenaFinishAttack() {
  // Without match data the event is still sent, with rank 0; the guild version sends nothing in
  // that case.
  const int32_t rank = mMatchInfoData ? mMatchInfoData->Rank : 0;
  EventCenter::Instance()->SendNotify(EEventKey::LadderAttackEnd,
                                      {Value(static_cast<int32_t>(MatchResult)), Value(rank), Value(FightRoundNum())});
}

YarvGuildGameState::YarvGuildGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvGuildGameState, FightResult::Win) {}

void YarvGuildGameState::FillFightData(FightData& data) { GuildFightDatatLoad::FillFightData(data, *mMatchInfoData); }

std::shared_ptr<FightServe> YarvGuildGameState::CreateSession() { return std::make_shared<GuildFightServe>(); }

void YarvGuildGameState::GuildFinishAttack() {
  if (!mMatchInfoData) return;
  int32_t result = static_cast<int32_t>(MatchResult);
  int32_t rounds = FightRoundNum();
  // A result of 0 or more signs the dungeon as finished and reports at least one round, so 0
  // rounds becomes 1. A negative result is sent as 0 with its round count unchanged.
  if (result >= 0) {
    if (!DungeonFightRecord::Destroyed()) (void)DungeonFightRecord::Instance()->SignFinishDungeon();
    rounds = std::max(rounds, 1);
  } else {
    result = 0;
  }
  // Runs before DungeonStarNum is read below, which gives the stars of the last count.
  SaveFightStarRating();
  EventCenter::Instance()->SendNotify(EEventKey::FinishGuildWar,
                                      {Value(mMatchInfoData->PlayerUuid), Value(mMatchInfoData->DungeonId),
                                       Value(DungeonStarNum()), Value(rounds), Value(result)});
}

}  // namespace yarv
