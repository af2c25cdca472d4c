// Script exposure of the guild skill panel's cell (its script sets and reads the four values) and
// the rank-reward list's marker.
#include "frame/LuaValue.h"
#include "panels/social/GuildCells.h"

namespace yarv {
namespace {

using YarvGame::UI::GuildDungeonRankRewardType;
using YarvGame::UI::GuildSkillItem;

const engine::lua::Registration kGuildSkillItemExposed([] {
  lua::Class<GuildSkillItem>("YarvGame.UI.GuildSkillItem")
      .Field<&GuildSkillItem::index>("index")
      .Field<&GuildSkillItem::skillID>("skillID")
      .Field<&GuildSkillItem::skillgroupID>("skillgroupID")
      .Field<&GuildSkillItem::ishero>("ishero")
      .Method<&GuildSkillItem::Init>("Init");
  lua::Class<GuildDungeonRankRewardType>("YarvGame.UI.GuildDungeonRankRewardType")
      .Field<&GuildDungeonRankRewardType::typeindex>("typeindex");
});

}  // namespace
}  // namespace yarv
