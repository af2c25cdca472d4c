/*
 * Orders guild-battle players by power, filters the player-detail reply before its event, and
 * supplies the handler table. The header's layout passes the comparison to its Sorted steps for
 * both sides' player lists.
 */
#include "legacy/GuildBattle.h"

#include "core/HotFix.h"

namespace yarv {

int32_t GuildBattle::GuildPlayerBaseInfo::sort(const GuildPlayerBaseInfo& left, const GuildPlayerBaseInfo& right) {
  YARV_HOTFIX("GuildBattle.GuildPlayerBaseInfo.sort", &left, &right);
  // Comparing instead of subtracting avoids signed overflow for powers far apart. Powers 900 and
  // 700 give -1, which puts 900 first.
  if (left.Power > right.Power) return -1;
  return left.Power < right.Power ? 1 : 0;
}

namespace LegacyClient {

void PGuildBattleLookPlayerDetailInfo::Raise(Client& client, const Args& args) {
  YARV_HOTFIX_VOID("Client.onGuildBattleLookPlayerDetailInfo_Raise", &client);
  // The layout reads the detail record only when the result is 1, so subscribers are not called
  // for a failed lookup.
  if (std::get<0>(args) != GuildSystem::Result::R_Ok) return;
  auto& event = LegacyEvent<PGuildBattleLookPlayerDetailInfo>(client);
  if (!event.Empty()) event.Invoke(std::get<0>(args), std::get<1>(args));
}

std::span<const LegacyHandlerRow> GuildBattleHandlers() {
  static constexpr LegacyHandlerRow kGuildBattleHandlerRows[] = {
      LegacyRow<PGetGuildBattleBaseInfo>(),    LegacyRow<PGuildBattleSignUp>(),
      LegacyRow<PGuildBattleLookPlayerDetailInfo>(), LegacyRow<PGuildBattleSetDefenseTeam>(),
      LegacyRow<PStartGuildBattleFighting>(),  LegacyRow<PFinishGuildBattleFighting>(),
      LegacyRow<PGetGuildBattleRank>(),        LegacyRow<PGetGuildBattleRewardInfos>(),
      LegacyRow<PGetGuildBattleReward>(),      LegacyRow<PGetGuildBattleExplain>(),
      LegacyRow<PGetGuildBattleMark>(),
  };
  return kGuildBattleHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
