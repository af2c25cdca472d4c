// Script exposure of the guild battle's records and enumerations. Its handlers' events are the
// client's (client.OnGetGuildBattleBaseInfo and the others); two are named here: the look-up's,
// which its handler raises itself (only for R_Ok), and the ranking's, named OnGuildBattleRankInfo.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/GuildBattle.h"
#include "legacy/LegacyHandlers.h"
#include "net/Client.h"

namespace yarv {
namespace {

using GB = GuildBattle;

// Class<Client>::Event takes this function as a template argument, so it must stay an ordinary
// function with a fixed address. It returns a reference, so subscribers join the client's own
// event, not a copy.
LegacyClient::PGuildBattleLookPlayerDetailInfo::Event& GuildBattleLookEvent(Client& c) {
  return LegacyEvent<LegacyClient::PGuildBattleLookPlayerDetailInfo>(c);
}
LegacyClient::PGetGuildBattleRank::Event& GuildBattleRankEvent(Client& c) {
  return LegacyEvent<LegacyClient::PGetGuildBattleRank>(c);
}

// Namespace-scope object whose constructor receives the lambda during static initialisation.
// Nothing else refers to it, so if this file is linked from a static library the linker may leave
// the whole registration out.
const engine::lua::Registration kGuildBattleExposed([] {
  lua::Class<Client>("Client")
      .Event<&GuildBattleLookEvent>("OnGuildBattleLookPlayerDetailInfo")
      .Event<&GuildBattleRankEvent>("OnGuildBattleRankInfo");
  lua::Class<GB>("GuildBattle");
  {
    using enum GB::PERIOD;
    // Each enumeration has its own block so that using enum brings in its short names for that
    // block alone.
    lua::Enumeration<GB::PERIOD>("GuildBattle.PERIOD", {
        {"ST_NONE", ST_NONE}, {"ST_SIGNUP", ST_SIGNUP}, {"ST_MATCHING", ST_MATCHING}, {"ST_PREPARE", ST_PREPARE},
        {"ST_FIGHTING", ST_FIGHTING}
    });
  }
  {
    using enum GB::GuildBattleMarkType;
    lua::Enumeration<GB::GuildBattleMarkType>("GuildBattle.GuildBattleMarkType", {
        {"GBMT_ATTACK", GBMT_ATTACK}, {"GBMT_PersonReward", GBMT_PersonReward},
        {"GBMT_GuildReward", GBMT_GuildReward}, {"GBMT_GuildRewardRank", GBMT_GuildRewardRank}
    });
  }
  {
    using enum GB::GuildBattleRewardState;
    // These names share the GBMT_ prefix with the mark types above although they belong to another
    // enumeration. The type argument, not the prefix, tells them apart.
    lua::Enumeration<GB::GuildBattleRewardState>("GuildBattle.GuildBattleRewardState", {
        {"GBMT_UNGET", GBMT_UNGET}, {"GBMT_GET", GBMT_GET}, {"GBMT_GOT", GBMT_GOT}
    });
  }
  // sort is registered with Static, so it belongs to the type and not to one record.
  lua::Class<GB::GuildPlayerBaseInfo>("GuildBattle.GuildPlayerBaseInfo")
      .Fields<GB::GuildPlayerBaseInfo::kLuaFields>()
      .Static<&GB::GuildPlayerBaseInfo::sort>("sort");
  lua::Class<GB::HostileGuildBaseInfo>("GuildBattle.HostileGuildBaseInfo")
      .Fields<GB::HostileGuildBaseInfo::kLuaFields>();
  lua::Class<GB::GuildBattleInfo>("GuildBattle.GuildBattleInfo").Fields<GB::GuildBattleInfo::kLuaFields>();
  lua::Class<GB::GuildBattleTeamMember>("GuildBattle.GuildBattleTeamMember")
      .Fields<GB::GuildBattleTeamMember::kLuaFields>();
  lua::Class<GB::BestCombat>("GuildBattle.BestCombat").Fields<GB::BestCombat::kLuaFields>();
  lua::Class<GB::GuildBattlePlayerDetailInfo>("GuildBattle.GuildBattlePlayerDetailInfo")
      .Fields<GB::GuildBattlePlayerDetailInfo::kLuaFields>();
  lua::Class<GB::GuildBattleRankInfo>("GuildBattle.GuildBattleRankInfo").Fields<GB::GuildBattleRankInfo::kLuaFields>();
  // The compiler does not check this string against the C++ type, so a rename must be made in
  // both.
  lua::Class<GB::GuildBattleRewadInfo>("GuildBattle.GuildBattleRewadInfo")
      .Fields<GB::GuildBattleRewadInfo::kLuaFields>();
  lua::Class<GB::GuildBattleFightResult>("GuildBattle.GuildBattleFightResult")
      .Fields<GB::GuildBattleFightResult::kLuaFields>();
});

}  // namespace
}  // namespace yarv
