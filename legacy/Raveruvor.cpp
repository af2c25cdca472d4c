/*
 * Holds the player test of the tournament state and the table through which the ladder and
 * tournament handlers are handed out.
 */
#include "legacy/Raveruvor.h"

#include "core/HotFix.h"

namespace yarv {

bool Raveruvor::MsgKnockmatchBaseInfo::IsPlayer() const {
  YARV_HOTFIX("Raveruvor.MsgKnockmatchBaseInfo.IsPlayer", this);
  // A stored 2 answers false here, whereas KnockmatchPlayerInfo reads its own IsPlayer through
  // FlagNonZero.
  return mIsPlayer == 1;
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> RaveruvorHandlers() {
  // Static storage keeps the returned span valid. The two handlers with Empty fields have rows as
  // well, so their messages are listed though they carry nothing to read.
  static constexpr LegacyHandlerRow kRaveruvorHandlerRows[] = {
      LegacyRow<POnGetRaveruvorInfo>(),
      LegacyRow<POnRushRaveruvorChallengeTeams>(),
      LegacyRow<POnStartRaveruvorFighting>(),
      LegacyRow<POnFinishRaveruvorFighting>(),
      LegacyRow<POnSetRaveruvorDefenseTeam>(),
      LegacyRow<POnGetRaveruvorFightingLog>(),
      LegacyRow<POnUpdateRaveruvorRankPos>(),
      LegacyRow<POnGetRaveruvorScoreRewardInfos>(),
      LegacyRow<POnGetRaveruvorScoreReward>(),
      LegacyRow<POnGetRaveruvorRank>(),
      LegacyRow<POnGetRaveruvorKnockoutMatchInfo>(),
      LegacyRow<POnSetRaveruvorKnockoutMatchTeam>(),
      LegacyRow<POnGetRaveruvorKnockoutMatchLotteryLog>(),
      LegacyRow<POnBetRaveruvorKnockoutMatch>(),
      LegacyRow<POnGetRaveruvorKnockoutMatchGroupInfo>(),
      LegacyRow<POnGetRaveruvorKnockoutMatchBetConfig>(),
      LegacyRow<POnGetRaveruvorKnockoutMatchRewards>(),
  };
  return kRaveruvorHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
