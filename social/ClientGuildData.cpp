/*
 * Lends the guild cache's dungeon record to fight code through a slot, and empties the guild list
 * pages on request.
 */
#include "social/ClientGuildData.h"

#include "core/HotFix.h"
#include "fight/FightModeSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientGuildData);

namespace {
// The chapter service keeps the guild-dungeon fight under way here.
[[maybe_unused]] const bool kClientGuildDataSlotsFilled = [] {
  FightModeSlots::GuildDungeonStartInfo() = []() -> std::shared_ptr<Guild::GetGuildDungeonStartInfo>* {
    // Gives out the address of the member, so a caller can replace the shared record as well as
    // read it.
    return &ClientGuildData::Instance()->GuildDungeonStartInfo;
  };
  return true;
}();
}  // namespace

void ClientGuildData::Initialize() { YARV_HOTFIX_VOID("ClientGuildData.Initialize", this); }

void ClientGuildData::StopNetwork() { YARV_HOTFIX_VOID("ClientGuildData.StopNetwork", this); }

void ClientGuildData::StartNetWork() { YARV_HOTFIX_VOID("ClientGuildData.StartNetWork", this); }

void ClientGuildData::ClearGuildListData() {
  YARV_HOTFIX_VOID("ClientGuildData.ClearGuildListData", this);
  // A new dictionary is swapped in, so holders of the earlier pointer keep their pages.
  GuildListInfoDic = std::make_shared<GuildListPages>();
}

}  // namespace yarv
