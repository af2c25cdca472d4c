#pragma once
// The player's attribute and currency numbers, as the server sends them in attribute
// notifications, rewards and costs. 0 to 26 are the resource counters; the numbers from 1001 on
// are the player's levels and totals.

#include <cstdint>
#include <string_view>

namespace yarv {

enum class AttributeType : int32_t {
  AT_Unknown = -1,
  AT_Gold = 0,
  AT_Gems = 1,
  AT_GemsPurchased = 2,
  AT_Vitality = 3,
  AT_Vigor = 4,
  AT_Experience = 5,
  AT_VipExp = 6,
  AT_ExpPool = 7,
  AT_RaidTicket = 8,
  AT_GorunDust = 9,
  AT_ArenaPoint = 10,
  AT_ArenaScore = 11,
  AT_ArenaMedal = 12,
  AT_Charm = 13,
  AT_GuildSkillEssence = 14,
  AT_GuildContribution = 15,
  AT_GoldCardDrawTicket = 16,
  AT_GemsCardDrawTicket = 17,
  AT_GoldGorunDrawTicket = 18,
  AT_GemsGorunDrawTicket = 19,
  AT_PvPSeasonPoint = 20,
  AT_GuildHonours = 21,
  AT_EndlessCoin = 22,
  AT_Feats = 23,
  AT_Supplies = 24,
  AT_WillPower = 25,
  AT_WillPowerMax = 26,
  AT_Level = 1001,
  AT_VipLevel = 1002,
  AT_BattlePoint = 1004,
  AT_SurvivalScore = 1008,
};

}  // namespace yarv
