/*
 * Builds the constant table of handler rows for the activity-dungeon replies and hands it out as a
 * span.
 */
#include "legacy/ActivityDungeons.h"

namespace yarv::LegacyClient {

std::span<const LegacyHandlerRow> ActivityDungeonHandlers() {
  // Static storage is needed because the span owns nothing; with an ordinary local array it would
  // dangle on return.
  static constexpr LegacyHandlerRow kActivityDungeonHandlerRows[] = {
      LegacyRow<PGetActivityDungeonTypeInfo>(),
      LegacyRow<PGetActivityDungeons>(),
      LegacyRow<PBuyActivityDungeonRes>(),
      LegacyRow<PGetDungeonBoxRewardInfo>(),
      LegacyRow<PGetDungeonBoxReward>(),
      LegacyRow<PGetActivityDungeonFirstRewardInfo>(),
      LegacyRow<PGetActivityDungeonFirstReward>(),
      LegacyRow<PGetEndlessTowerCards>(),
      LegacyRow<PStartEndlessTowerDungeon>(),
      LegacyRow<PFinishEndlessTowerDungeon>(),
      LegacyRow<PEndlessTowerChangeMember>(),
      LegacyRow<PLeaveEndlessTower>(),
      LegacyRow<PBuyEndlessTowerChallengeNum>(),
      LegacyRow<PEndlessTowerReconnect>(),
      LegacyRow<PSendEndlessTowerHeroLife>(),
      LegacyRow<PRequestActivityTowerDungeon>(),
      LegacyRow<PNotifyNewMail>(),
      LegacyRow<PGetCardPushes>(),
      LegacyRow<PReceiveVitality>(),
      LegacyRow<PBatchReceiveVitality>(),
      LegacyRow<PGetCompleteGuideID>(),
      LegacyRow<PGetSystemLoot>(),
      LegacyRow<PBroadcastTurntableRecord>(),
      LegacyRow<PDataTypeEncodeReceived>(),
      LegacyRow<PGetItemExchangeInfo>(),
      LegacyRow<PItemExchange>(),
  };
  // The span takes its length from the array type, so an added row is counted by itself. A handler
  // declared in the header without a row here is not in the span.
  return kActivityDungeonHandlerRows;
}

}  // namespace yarv::LegacyClient
