/*
 * Gathers the world-boss handlers declared in the header into one fixed table of rows.
 */
#include "legacy/WorldBossSystem.h"

namespace yarv::LegacyClient {

std::span<const LegacyHandlerRow> WorldBossHandlers() {
  // The array must be static: the returned span only points at it, and would dangle if the array
  // died with the call. A handler struct without a row here is missing from the table.
  static constexpr LegacyHandlerRow kWorldBossHandlerRows[] = {
      LegacyRow<PGetWorldBossInfo>(),
      LegacyRow<PStartWorldBossFighting>(),
      LegacyRow<PFinishWorldBossFighting>(),
      LegacyRow<PNotifyWorldBossGameOver>(),
      LegacyRow<PSyncWorldBossHP>(),
      LegacyRow<PWorldBossInspire>(),
      LegacyRow<PWorldBossClearColdDown>(),
      LegacyRow<PGetLuckyHurtPlayersInfo>(),
      LegacyRow<PGetWorldBossHurtRanking>(),
      LegacyRow<PGetWorldBossHurtRankingReward>(),
      LegacyRow<PGetWorldBossIntegralInfo>(),
      LegacyRow<PGetWorldBossIntegralReward>(),
      LegacyRow<PSendBarrage>(),
      LegacyRow<PUpdateWorldBossCountDown>(),
      LegacyRow<PGetWorldBossHurtRankRewardsInfo>(),
  };
  return kWorldBossHandlerRows;
}

}  // namespace yarv::LegacyClient
