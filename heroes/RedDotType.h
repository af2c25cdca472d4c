/*
 * Gives fixed numbers to the badge types and to the level-gated features, and turns feature
 * numbers into names and back. Both conversions read one table in which a name's position is its
 * number, so the feature enum and the table must change together. The two enums are numbered
 * independently: WCDT_Task is 10 while SOFT_Task is 18, so a number from one means nothing in the
 * other.
 */
#pragma once
// Badge types. The server's notification dots are the types 0 to 63 of its flag set; the
// client-side badges that these caches re-check follow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace yarv {

// Each value is written out, so the listing order carries no meaning. Between 0 and 17 the numbers
// 1, 2 and 14 have no name here. A zero-initialised RedDotType equals WCDT_Mail, so zero cannot
// stand for "no badge".
enum class RedDotType : int32_t {
  WCDT_MainTeam = 105,
  WCDT_GorunKiller = 121,
  WCDT_CanUseBagItem = 124,
  WCDT_Mail = 0,
  WCDT_Guild = 3,
  WCDT_ActivityDungeon = 4,
  WCDT_SignIn = 5,
  WCDT_CardDraw = 6,
  WCDT_GorunDraw = 7,
  WCDT_ItemDraw = 8,
  WCDT_Search = 9,
  WCDT_Task = 10,
  WCDT_Friend = 11,
  WCDT_BrennorGorun = 12,
  WCDT_GuildWar = 13,
  WCDT_TimingVitality = 15,
  WCDT_GuildDungeonProgressReward = 16,
  WCDT_SurvivalTask = 17,
  // Numbers from 100 up lie outside the server's 0 to 63 flag range, so they cannot serve as a
  // position in that set.
  WCDT_Chat_Whisper = 100,
  WCDT_Chat_World = 101,
  WCDT_Chat_Guild = 102,
  WCDT_Chat_Team = 103,
  WCDT_Chat_System = 104,
  WCDT_CardBook = 106,
  WCDT_GorunBook = 107,
  WCDT_SearchEventPoint = 125,
  WCDT_SearchGorunTeam = 126,
  WCDT_Brother = 127,
  WCDT_FirstCharge = 131,
};

namespace SystemOnOffManager {
// Features with an open level; the numbers are the ids of the server's on-off entries.
enum class ESystemOnOffType : int32_t {
  SOFT_CardDraw = 0,
  SOFT_CardLevelUp = 1,
  SOFT_CardTrain = 2,
  SOFT_GorunDraw = 3,
  SOFT_GorunLevelUp = 4,
  SOFT_GorunHelper = 5,
  SOFT_GorunExpert = 6,
  SOFT_GorunKiller = 7,
  SOFT_EquipStrengthen = 8,
  SOFT_EquipBreakthrough = 9,
  SOFT_EquipResingstar = 10,
  SOFT_Halidom = 11,
  SOFT_HalidomStrengthen = 12,
  SOFT_HalidomRefining = 13,
  SOFT_NormalDungeons = 14,
  SOFT_DifficultyDungeons = 15,
  SOFT_InfernoDungeons = 16,
  SOFT_StoryDungeons = 17,
  SOFT_Task = 18,
  SOFT_Achievement = 19,
  SOFT_Friend = 20,
  SOFT_Team = 21,
  SOFT_Arena = 22,
  SOFT_Rank = 23,
  SOFT_Search = 24,
  SOFT_Guild = 25,
  SOFT_EndlessTower = 26,
  SOFT_EndlessTowershop_8 = 27,
  SOFT_EndlessTowershop_9 = 28,
  SOFT_EndlessTowershop_10 = 29,
  SOFT_EndlessTowershop_11 = 30,
  SOFT_EndlessTowershop_12 = 31,
  SOFT_Shop = 32,
  SOFT_Parkour = 33,
  SOFT_BrennorGorun = 34,
  SOFT_AutoFight = 35,
  SOFT_Signin = 36,
  SOFT_Feats = 37,
  SOFT_OneClickUpgradeEquipLv = 38,
  SOFT_OneClickRaipDungeonLv = 39,
  SOFT_OneClickUpgradeEquipVipLv = 40,
  SOFT_OneClickRaipDungeonVipLv = 41,
  SOFT_Brother = 42,
  SOFT_CardWaken = 43,
  SOFT_Survival = 44,
  SOFT_FlowerShop = 45,
  // One past the last feature, as 0 to 45 are used without a gap. A feature added at the end takes
  // 46 and moves this to 47; its name then goes before "SOFT_Count" and the array size grows to
  // 48.
  SOFT_Count = 46,
};

// The names of ESystemOnOffType, by number.
inline constexpr std::array<std::string_view, 47> kESystemOnOffTypeNames{
    "SOFT_CardDraw",
    "SOFT_CardLevelUp",
    "SOFT_CardTrain",
    "SOFT_GorunDraw",
    "SOFT_GorunLevelUp",
    "SOFT_GorunHelper",
    "SOFT_GorunExpert",
    "SOFT_GorunKiller",
    "SOFT_EquipStrengthen",
    "SOFT_EquipBreakthrough",
    "SOFT_EquipResingstar",
    "SOFT_Halidom",
    "SOFT_HalidomStrengthen",
    "SOFT_HalidomRefining",
    "SOFT_NormalDungeons",
    "SOFT_DifficultyDungeons",
    "SOFT_InfernoDungeons",
    "SOFT_StoryDungeons",
    "SOFT_Task",
    "SOFT_Achievement",
    "SOFT_Friend",
    "SOFT_Team",
    "SOFT_Arena",
    "SOFT_Rank",
    "SOFT_Search",
    "SOFT_Guild",
    "SOFT_EndlessTower",
    "SOFT_EndlessTowershop_8",
    "SOFT_EndlessTowershop_9",
    "SOFT_EndlessTowershop_10",
    "SOFT_EndlessTowershop_11",
    "SOFT_EndlessTowershop_12",
    "SOFT_Shop",
    "SOFT_Parkour",
    "SOFT_BrennorGorun",
    "SOFT_AutoFight",
    "SOFT_Signin",
    "SOFT_Feats",
    "SOFT_OneClickUpgradeEquipLv",
    "SOFT_OneClickRaipDungeonLv",
    "SOFT_OneClickUpgradeEquipVipLv",
    "SOFT_OneClickRaipDungeonVipLv",
    "SOFT_Brother",
    "SOFT_CardWaken",
    "SOFT_Survival",
    "SOFT_FlowerShop",
    "SOFT_Count",
};

// The value of a name as written above ("SOFT_Task"), or none.
[[nodiscard]] inline std::optional<ESystemOnOffType> ParseESystemOnOffType(std::string_view name) {
  // The comparison is exact and case-sensitive, without trimming: "SOFT_Task" matches at i = 18,
  // while "soft_task" gives none. "SOFT_Count" is in the table too and parses to 46, which is not
  // a feature.
  for (size_t i = 0; i < kESystemOnOffTypeNames.size(); ++i)
    if (kESystemOnOffTypeNames[i] == name) return static_cast<ESystemOnOffType>(i);
  return std::nullopt;
}
// The name of a value ("SOFT_Task" for 18); empty for a number outside 0 to 46.
[[nodiscard]] inline std::string_view ESystemOnOffTypeName(ESystemOnOffType type) {
  // Kept signed so that a negative number is caught before it is used as an index: -1 and 47 give
  // the empty view, 46 gives "SOFT_Count". The views point at string literals and stay valid for
  // the whole run.
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < static_cast<int32_t>(kESystemOnOffTypeNames.size()) ? kESystemOnOffTypeNames[i]
                                                                             : std::string_view();
}
}  // namespace SystemOnOffManager

}  // namespace yarv
