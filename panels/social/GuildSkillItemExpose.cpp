// Script exposure of the guild skill panel's cell: its script sets and reads the four values.
#include "frame/LuaValue.h"
#include "panels/social/GuildCells.h"

namespace yarv {
namespace {

using YarvGame::UI::GuildSkillItem;

[[maybe_unused]] const bool kGuildSkillItemExposed = [] {
  lua::Class<GuildSkillItem>("YarvGame.UI.GuildSkillItem")
      .Field<&GuildSkillItem::index>("index")
      .Field<&GuildSkillItem::skillID>("skillID")
      .Field<&GuildSkillItem::skillgroupID>("skillgroupID")
      .Field<&GuildSkillItem::ishero>("ishero")
      .Method<&GuildSkillItem::Init>("Init");
  return true;
}();

}  // namespace
}  // namespace yarv
