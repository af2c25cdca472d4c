// Script exposure of the session's shared enumerations: the attribute kinds of the player's
// record and the kinds and states of tasks and their conditions.
#include "frame/LuaEnumeration.h"
#include "session/AttributeType.h"
#include "session/Task.h"

namespace yarv {
namespace {

// Nothing refers to this object by name: constructing it is what hands the lambda to the engine,
// so it has to stay an object at namespace scope even though it looks unused. The lambda captures
// nothing and works only with compile-time names and values, so it needs no other state of this
// file. Each enumeration gets its own braces, because all four blocks reuse the alias E for a
// different type; without the braces the second alias would clash with the first. A further
// enumeration is added as one more block of the same shape.
const engine::lua::Registration kSessionEnumsExposed([] {
  {
    using E = AttributeType;
    // Each row pairs the name that scripts use with the C++ value. The compiler checks only the
    // right-hand side: a renamed or removed enumerator stops the build here, while a mistyped
    // string compiles and changes the name scripts have to use. An enumerator that is added to
    // AttributeType but gets no row compiles as well, and is then absent from this table. The
    // value comes from the enumerator itself, not from the position of the row, so renumbering the
    // enum needs no edit here. For example, AT_Gold keeps its row and carries whatever number the
    // enum then gives it.
    lua::Enumeration<E>("AttributeType", {
       {"AT_Unknown", E::AT_Unknown},
       {"AT_Gold", E::AT_Gold},
       {"AT_Gems", E::AT_Gems},
       {"AT_GemsPurchased", E::AT_GemsPurchased},
       {"AT_Vitality", E::AT_Vitality},
       {"AT_Vigor", E::AT_Vigor},
       {"AT_Experience", E::AT_Experience},
       {"AT_VipExp", E::AT_VipExp},
       {"AT_ExpPool", E::AT_ExpPool},
       {"AT_RaidTicket", E::AT_RaidTicket},
       {"AT_GorunDust", E::AT_GorunDust},
       {"AT_ArenaPoint", E::AT_ArenaPoint},
       {"AT_ArenaScore", E::AT_ArenaScore},
       {"AT_ArenaMedal", E::AT_ArenaMedal},
       {"AT_Charm", E::AT_Charm},
       {"AT_GuildSkillEssence", E::AT_GuildSkillEssence},
       {"AT_GuildContribution", E::AT_GuildContribution},
       {"AT_GoldCardDrawTicket", E::AT_GoldCardDrawTicket},
       {"AT_GemsCardDrawTicket", E::AT_GemsCardDrawTicket},
       {"AT_GoldGorunDrawTicket", E::AT_GoldGorunDrawTicket},
       {"AT_GemsGorunDrawTicket", E::AT_GemsGorunDrawTicket},
       {"AT_PvPSeasonPoint", E::AT_PvPSeasonPoint},
       {"AT_GuildHonours", E::AT_GuildHonours},
       {"AT_EndlessCoin", E::AT_EndlessCoin},
       {"AT_Feats", E::AT_Feats},
       {"AT_Supplies", E::AT_Supplies},
       {"AT_WillPower", E::AT_WillPower},
       {"AT_WillPowerMax", E::AT_WillPowerMax},
       {"AT_Level", E::AT_Level},
       {"AT_VipLevel", E::AT_VipLevel},
       {"AT_BattlePoint", E::AT_BattlePoint},
       {"AT_SurvivalScore", E::AT_SurvivalScore}});
  }
  {
    using E = Task::TaskType;
    // The dotted name follows the C++ nesting, since TaskType is declared inside Task; the two
    // tables below are named in the same way. The name is a plain string, so moving the enum to
    // another class would force a change to the alias but leave the script name as it is. Keep
    // that string when only the C++ side moves, or scripts that use the old path no longer find
    // the table.
    lua::Enumeration<E>("Task.TaskType", {
       {"MT_Main", E::MT_Main},
       {"MT_SurvivalTraining", E::MT_SurvivalTraining},
       {"MT_Daily", E::MT_Daily},
       {"MT_Growth", E::MT_Growth}});
  }
  {
    using E = Task::TaskStatus;
    // The enumerators carry no prefix of their own, unlike the MT_ and TYPE_ names of the other
    // two Task tables. The table name is therefore what tells a script that Completed or Over
    // belongs to a task's state. Completed and Over are separate rows with separate enumerators,
    // so a script that tests for one of them does not cover the other by name.
    lua::Enumeration<E>("Task.TaskStatus", {
       {"Incomplete", E::Incomplete},
       {"Completed", E::Completed},
       {"Over", E::Over}});
  }
  {
    using E = Task::TaskSingleType;
    // Lua names are case-sensitive and the strings repeat the enumerators letter by letter, so
    // irregular spellings are part of what scripts depend on: TYPE_FRINED_FLOWER,
    // TYPE_N_Gorun_N_RARE and TYPE_BRENNORGORUN_Single_Damage must stay exactly as written.
    // Tidying such an enumerator in C++ requires an edit to the right-hand side only; changing the
    // string too would break any script that uses the old name. TYPE_COUNT is exposed as a row
    // like the others, so code that walks these rows must expect it among the condition kinds. A
    // new kind needs its own row here before scripts can reach it by name.
    lua::Enumeration<E>("Task.TaskSingleType", {
       {"TYPE_LOGIN", E::TYPE_LOGIN},
       {"TYPE_CREATE", E::TYPE_CREATE},
       {"TYPE_LEVEL", E::TYPE_LEVEL},
       {"TYPE_VIPLEVEL", E::TYPE_VIPLEVEL},
       {"TYPE_GET_GOLD", E::TYPE_GET_GOLD},
       {"TYPE_GET_GEMS", E::TYPE_GET_GEMS},
       {"TYPE_THIS_DUNGEON", E::TYPE_THIS_DUNGEON},
       {"TYPE_DUNGEON_NUM", E::TYPE_DUNGEON_NUM},
       {"TYPE_ELITE_DUNGEON_NUM", E::TYPE_ELITE_DUNGEON_NUM},
       {"TYPE_TASK_NUM", E::TYPE_TASK_NUM},
       {"TYPE_COST_GOLD", E::TYPE_COST_GOLD},
       {"TYPE_COST_GEMS", E::TYPE_COST_GEMS},
       {"TYPE_ARENA_NUM", E::TYPE_ARENA_NUM},
       {"TYPE_ARENA_WIN", E::TYPE_ARENA_WIN},
       {"TYPE_CARD_NUM", E::TYPE_CARD_NUM},
       {"TYPE_SSR_CARD_NUM", E::TYPE_SSR_CARD_NUM},
       {"TYPE_GORUN_NUM", E::TYPE_GORUN_NUM},
       {"TYPE_SSR_GORUN_NUM", E::TYPE_SSR_GORUN_NUM},
       {"TYPE_CARD_DRAW", E::TYPE_CARD_DRAW},
       {"TYPE_BATTLE_POINT", E::TYPE_BATTLE_POINT},
       {"TYPE_N_ROLECARD_N_QUALITY", E::TYPE_N_ROLECARD_N_QUALITY},
       {"TYPE_ENDLESS_MAX", E::TYPE_ENDLESS_MAX},
       {"TYPE_BUY_GOLD", E::TYPE_BUY_GOLD},
       {"TYPE_BUY_VITALITY", E::TYPE_BUY_VITALITY},
       {"TYPE_FRIEND_NUM", E::TYPE_FRIEND_NUM},
       {"TYPE_GUILD_DONATE", E::TYPE_GUILD_DONATE},
       {"TYPE_EQUIP_UPGRADE", E::TYPE_EQUIP_UPGRADE},
       {"TYPE_EQUIP_ADVANCE", E::TYPE_EQUIP_ADVANCE},
       {"TYPE_EQUIP_WAKENED", E::TYPE_EQUIP_WAKENED},
       {"TYPE_CARD_LEVELUP", E::TYPE_CARD_LEVELUP},
       {"TYPE_CARD_UPGRADE", E::TYPE_CARD_UPGRADE},
       {"TYPE_CARD_WAKENED", E::TYPE_CARD_WAKENED},
       {"TYPE_GORUN_LEVELUP", E::TYPE_GORUN_LEVELUP},
       {"TYPE_GORUN_UPGRADE", E::TYPE_GORUN_UPGRADE},
       {"TYPE_GORUN_WAKENED", E::TYPE_GORUN_WAKENED},
       {"TYPE_EQUIP_DRAW", E::TYPE_EQUIP_DRAW},
       {"TYPE_SPEC_LEVELUP", E::TYPE_SPEC_LEVELUP},
       {"TYPE_SPEC_UPGRADE", E::TYPE_SPEC_UPGRADE},
       {"TYPE_SPEC_WAKENED", E::TYPE_SPEC_WAKENED},
       {"TYPE_SPEC_COMBINE", E::TYPE_SPEC_COMBINE},
       {"TYPE_BUY_SHOP", E::TYPE_BUY_SHOP},
       {"TYPE_SEARCH_GET", E::TYPE_SEARCH_GET},
       {"TYPE_SEARCH_ATT", E::TYPE_SEARCH_ATT},
       {"TYPE_FRINED_FLOWER", E::TYPE_FRINED_FLOWER},
       {"TYPE_ACTIVITY_DUNGEON", E::TYPE_ACTIVITY_DUNGEON},
       {"TYPE_CARD_GORUN_NUM", E::TYPE_CARD_GORUN_NUM},
       {"TYPE_PARKOUR_WIN", E::TYPE_PARKOUR_WIN},
       {"TYPE_PARKOUR_COUNT", E::TYPE_PARKOUR_COUNT},
       {"TYPE_SEARCH_OCCUPY", E::TYPE_SEARCH_OCCUPY},
       {"TYPE_JOIN_GUILD", E::TYPE_JOIN_GUILD},
       {"TYPE_ENDLESS_SWEEPING", E::TYPE_ENDLESS_SWEEPING},
       {"TYPE_TEAM_DUNGEON_COUNT", E::TYPE_TEAM_DUNGEON_COUNT},
       {"TYPE_TEAM_DUNGEON_WIN", E::TYPE_TEAM_DUNGEON_WIN},
       {"TYPE_SIGNIN", E::TYPE_SIGNIN},
       {"TYPE_TEAMMEMBER_NUM", E::TYPE_TEAMMEMBER_NUM},
       {"TYPE_FINISH_DAILYTASK_NUM", E::TYPE_FINISH_DAILYTASK_NUM},
       {"TYPE_UPGRADE_CARD_SKILL", E::TYPE_UPGRADE_CARD_SKILL},
       {"TYPE_FEATS_LEVEL", E::TYPE_FEATS_LEVEL},
       {"TYPE_FINISH_TEAMDUNGEON_TIMES", E::TYPE_FINISH_TEAMDUNGEON_TIMES},
       {"TYPE_COMBINE_CARD_TIMES", E::TYPE_COMBINE_CARD_TIMES},
       {"TYPE_BRENNORGORUN_TIMES", E::TYPE_BRENNORGORUN_TIMES},
       {"TYPE_GUILDWAR_TIMES", E::TYPE_GUILDWAR_TIMES},
       {"TYPE_SPEC_EQUIP_TIMES", E::TYPE_SPEC_EQUIP_TIMES},
       {"TYPE_ARENA_BESTRANK", E::TYPE_ARENA_BESTRANK},
       {"TYPE_GOLD_ROLE_DRAW", E::TYPE_GOLD_ROLE_DRAW},
       {"TYPE_GOLD_GORUN_DRAW", E::TYPE_GOLD_GORUN_DRAW},
       {"TYPE_GOLD_EQUIP_DRAW", E::TYPE_GOLD_EQUIP_DRAW},
       {"TYPE_GEMS_ROLE_DRAW", E::TYPE_GEMS_ROLE_DRAW},
       {"TYPE_GEMS_GORUN_DRAW", E::TYPE_GEMS_GORUN_DRAW},
       {"TYPE_GEMS_EQUIP_DRAW", E::TYPE_GEMS_EQUIP_DRAW},
       {"TYPE_N_ROLECARD_N_STARS", E::TYPE_N_ROLECARD_N_STARS},
       {"TYPE_N_ROLECARD_N_LEVEL", E::TYPE_N_ROLECARD_N_LEVEL},
       {"TYPE_N_GORUNCARD_N_LEVEL", E::TYPE_N_GORUNCARD_N_LEVEL},
       {"TYPE_N_GORUNCARD_N_QUALITY", E::TYPE_N_GORUNCARD_N_QUALITY},
       {"TYPE_N_EQUIP_N_LEVEL", E::TYPE_N_EQUIP_N_LEVEL},
       {"TYPE_N_SPEC_N_LEVEL", E::TYPE_N_SPEC_N_LEVEL},
       {"TYPE_PARKOURMATCH_WIN", E::TYPE_PARKOURMATCH_WIN},
       {"TYPE_SPEC_TYPE_NUM", E::TYPE_SPEC_TYPE_NUM},
       {"TYPE_N_CARD_N_RARE", E::TYPE_N_CARD_N_RARE},
       {"TYPE_N_Gorun_N_RARE", E::TYPE_N_Gorun_N_RARE},
       {"TYPE_N_SPEC_N_QUALITY", E::TYPE_N_SPEC_N_QUALITY},
       {"TYPE_N_SPEC_N_RARE", E::TYPE_N_SPEC_N_RARE},
       {"TYPE_N_ROLE_N_EQUIP_N_LEVEL", E::TYPE_N_ROLE_N_EQUIP_N_LEVEL},
       {"TYPE_N_ROLE_N_EQUIP_N_STAR", E::TYPE_N_ROLE_N_EQUIP_N_STAR},
       {"TYPE_BAPTIZE_N_TIMES_N_RAREATTRI", E::TYPE_BAPTIZE_N_TIMES_N_RAREATTRI},
       {"TYPE_N_EQUIP_N_ATTRI_N_RARE", E::TYPE_N_EQUIP_N_ATTRI_N_RARE},
       {"TYPE_N_SPEC_SUIT_TYPE_NUM", E::TYPE_N_SPEC_SUIT_TYPE_NUM},
       {"TYPE_BRENNORGORUN_RANK", E::TYPE_BRENNORGORUN_RANK},
       {"TYPE_BRENNORGORUN_Single_Damage", E::TYPE_BRENNORGORUN_Single_Damage},
       {"TYPE_TEAM_DUNGEON_PASSED_LEVEL", E::TYPE_TEAM_DUNGEON_PASSED_LEVEL},
       {"TYPE_ENDLESS_PASSED_LAYER", E::TYPE_ENDLESS_PASSED_LAYER},
       {"TYPE_SURVIVAL_PASSED_LAYER", E::TYPE_SURVIVAL_PASSED_LAYER},
       {"TYPE_TEAM_DUNGEON_RANK", E::TYPE_TEAM_DUNGEON_RANK},
       {"TYPE_MY_GUILD_LEVEL", E::TYPE_MY_GUILD_LEVEL},
       {"TYPE_OWNED_FLOWER", E::TYPE_OWNED_FLOWER},
       {"TYPE_SPEEQUIP_CREATE", E::TYPE_SPEEQUIP_CREATE},
       {"TYPE_SURVIVAL_NORMAL_BATTLE_WIN_TIMES", E::TYPE_SURVIVAL_NORMAL_BATTLE_WIN_TIMES},
       {"TYPE_SURVIVAL_ELITE_BATTLE_WIN_TIMES", E::TYPE_SURVIVAL_ELITE_BATTLE_WIN_TIMES},
       {"TYPE_SURVIVAL_BOSS_BATTLE_WIN_TIMES", E::TYPE_SURVIVAL_BOSS_BATTLE_WIN_TIMES},
       {"TYPE_SURVIVAL_TRIGGER_OPTION_TIMES", E::TYPE_SURVIVAL_TRIGGER_OPTION_TIMES},
       {"TYPE_SURVIVAL_TRIGGER_SHOP_TIMES", E::TYPE_SURVIVAL_TRIGGER_SHOP_TIMES},
       {"TYPE_COUNT", E::TYPE_COUNT}});
  }
});

}  // namespace
}  // namespace yarv
