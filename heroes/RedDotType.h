#pragma once
// Badge types. The server's notification dots are the types 0 to 63 of its flag set; the
// client-side badges that these caches re-check follow.

#include <cstdint>

namespace yarv {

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
enum class ESystemOnOffType : int32_t {
  SOFT_CardDraw = 0,
  SOFT_CardLevelUp = 1,
  SOFT_CardTrain = 2,
  SOFT_GorunDraw = 3,
  SOFT_GorunExpert = 6,
  SOFT_GorunKiller = 7,
  SOFT_Search = 24,
  SOFT_CardWaken = 43,
};
}  // namespace SystemOnOffManager

}  // namespace yarv
