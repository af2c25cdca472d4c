/*
 * Gathers the handler tables of all features into one list and looks handlers up in it by name.
 * Register is the path from a script to the network: it finds the row, then hands the row's
 * Dispatch function to RegisterScriptReply under the chosen id. The list is shared by All and Find
 * and does not change once built.
 */
#include "legacy/LegacyHandlers.h"

#include <cctype>
#include <string>
#include <vector>

#include "legacy/ActivityDungeons.h"
#include "legacy/ArenaSystem.h"
#include "legacy/CardRefinery.h"
#include "legacy/FightGame.h"
#include "legacy/GuildBattle.h"
#include "legacy/GuildDungeon.h"
#include "legacy/GuildSystem.h"
#include "legacy/HalidomSystem.h"
#include "legacy/MineSystem.h"
#include "legacy/Raveruvor.h"
#include "legacy/ShopSystems.h"
#include "legacy/StatueSystem.h"
#include "legacy/WorldBossSystem.h"
#include "net/ScriptReplies.h"

namespace yarv {

namespace {

// Every feature's table, in one list built on first use.
const std::vector<LegacyHandlerRow>& AllLegacyHandlerRows() {
  // A function-local static is built once, even with concurrent first calls. Since the vector is
  // never changed afterwards, the spans from All and the row pointers from Find stay valid while
  // it lives.
  static const std::vector<LegacyHandlerRow> rows = [] {
    std::vector<LegacyHandlerRow> all;
    for (auto table : {LegacyClient::WorldBossHandlers(), LegacyClient::ArenaHandlers(),
                       LegacyClient::MineHandlers(), LegacyClient::StatueHandlers(),
                       LegacyClient::ShopHandlers()}) all.insert(all.end(), table.begin(), table.end());
    // Guilds: records and notices, guild battle, guild skills.
    for (auto table : {LegacyClient::GuildHandlers(), LegacyClient::GuildBattleHandlers(),
                       LegacyClient::GuildSkillHandlers()}) all.insert(all.end(), table.begin(), table.end());
    // Rooms and duels.
    for (auto table : {LegacyClient::FightGameHandlers(), LegacyClient::RaveruvorHandlers()})
      all.insert(all.end(), table.begin(), table.end());
    // Halidoms, hero development, activity dungeons and the remaining replies.
    for (auto table : {LegacyClient::HalidomHandlers(), LegacyClient::CardRefineryHandlers(),
                       LegacyClient::ActivityDungeonHandlers()}) all.insert(all.end(), table.begin(), table.end());
    return all;
  }();
  return rows;
}

}  // namespace

std::string LegacyHandlers::EventName(std::string_view handlerName) {
  YARV_HOTFIX("LegacyHandlers.EventName", std::string(handlerName));
  std::string name(handlerName);
  // "onSyncWorldBossHP" becomes "OnSyncWorldBossHP"; an empty name stays empty. The cast to
  // unsigned char is needed because toupper is undefined for negative char values.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::span<const LegacyHandlerRow> LegacyHandlers::All() {
  YARV_HOTFIX_AS(std::span<const LegacyHandlerRow>, "LegacyHandlers.All");
  return AllLegacyHandlerRows();
}

const LegacyHandlerRow* LegacyHandlers::Find(std::string_view name) {
  YARV_HOTFIX_AS(const LegacyHandlerRow*, "LegacyHandlers.Find", std::string(name));
  // The match is exact and case-sensitive, so the event form "OnX" does not find "onX". If two
  // rows shared a name, the earlier one would win.
  for (const LegacyHandlerRow& row : AllLegacyHandlerRows()) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

bool LegacyHandlers::Register(int32_t id, const std::string& name) {
  YARV_HOTFIX("LegacyHandlers.Register", id, name);
  const LegacyHandlerRow* row = Find(name);
  if (!row) {
    LogUtils::LogError("LegacyHandlers.Register", "no legacy handler is named \"" + name + "\"");
    return false;
  }
  // A known name is not yet success: the answer is RegisterScriptReply's, so callers must check
  // it.
  return RegisterScriptReply(id, row->Dispatch);
}

}  // namespace yarv
