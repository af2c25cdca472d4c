/*
 * Turns a member's position into its Chinese title and supplies the table of guild-notice
 * handlers.
 */
#include "legacy/GuildSystem.h"

#include "core/HotFix.h"

namespace yarv {

std::optional<std::string> GuildSystem::GuildMember::PostionName() const {
  YARV_HOTFIX("GuildSystem.GuildMember.PostionName", this);
  // Only the position decides the title; the Privilege mask plays no part.
  switch (Postion) {
    case GuildPosition::G_Posi_President: return "会长";
    case GuildPosition::G_Posi_VicePresident: return "副会长";
    case GuildPosition::G_Posi_Officer: return "官员";
    case GuildPosition::G_Posi_Member: return "会员";
    // Postion comes from a raw body byte, so values without an enumerator can arrive here.
    default: return std::nullopt;
  }
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> GuildHandlers() {
  // Static storage keeps the returned span valid after the call.
  static constexpr LegacyHandlerRow kGuildNoticeHandlerRows[] = {
      LegacyRow<PNotifyClaimDonationReward>(), LegacyRow<PGetCreateGuildDetail>(),
      LegacyRow<PNotifyHasGuildInvitation>(),  LegacyRow<PJoinGuildFromInvitation>(),
      LegacyRow<PGetGuildAssistanceInfo>(),    LegacyRow<PGuildAssistance>(),
  };
  return kGuildNoticeHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
