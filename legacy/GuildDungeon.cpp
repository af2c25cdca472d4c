/*
 * Formats a shop good as text and supplies the table of guild-skill handlers.
 */
#include "legacy/GuildDungeon.h"

#include "core/HotFix.h"
#include "core/Text.h"

namespace yarv {

std::string GuildShop::Commodity::ToString() const {
  YARV_HOTFIX("GuildShop.Commodity.ToString", this);
  // A sold-out good of level 5 ends in （已卖完） （限制等级：5）.
  return Format("{0} （价格：{1}）（{2}） （限制等级：{3}）", Reward.ToString(), Price.ToString(),
                Soldout ? "已卖完" : "可买", LevelLimitation);
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> GuildSkillHandlers() {
  // Static, because the returned span only points at the array.
  static constexpr LegacyHandlerRow kGuildSkillHandlerRows[] = {
      LegacyRow<PGetGuildSkillInfo>(),
      LegacyRow<PUpgrateGuildSkillUpperLimit>(),
      LegacyRow<PUpgrateGuildSkill>(),
  };
  return kGuildSkillHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
