#pragma once
// Statues, the legacy switch records, system prices, month-card days and the critical-purchase
// notice of the older binary bodies: records, layouts and five handlers.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/RedDotType.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "legacy/ShopSystems.h"
#include "net/SysError.h"
#include "session/Reward.h"

namespace yarv {

class StatueSystem {
 public:
  static constexpr std::string_view kTypeName = "StatueSystem";
  enum class StatueType : int32_t { ST_Arena = 0, ST_BattlePoint = 1, ST_Count = 2 };
  enum class WorshipType : int32_t { WT_Nomal = 0, WT_Flower = 1, WT_Gem = 2, WT_Count = 3 };

  // One statue: 16 bytes, the name and the signature.
  struct StatueInfo {
    int32_t Ranking = 0;
    int32_t CardID = 0;
    int32_t Popularity = 0;
    std::string Name;
    std::string Sign;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(StatueInfo, Ranking), ENGINE_LUA_FIELD(StatueInfo, CardID),
                            ENGINE_LUA_FIELD(StatueInfo, Popularity), ENGINE_LUA_FIELD(StatueInfo, Name),
                            ENGINE_LUA_FIELD(StatueInfo, Sign));
  };
  // One way to worship (9 bytes); Costs and Rewards stay empty.
  struct WorshipInfo {
    WorshipType Type = WorshipType::WT_Nomal;
    std::vector<Reward> Costs;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(WorshipInfo, Type));
  };
};

enum class SystemPriceType : int32_t {
  SPT_MoneyFactor = 0,
  SPT_MonthCardReward = 1,
  SPT_EquipReset = 2,
  SPT_HalidomReset = 3,
  SPT_Count = 4,
};

namespace SystemOnOffManager {

enum class EVipPrivilege : int32_t {
  VIP_MopupDungeonByGems = 0,
  VIP_BuySkillPoints = 1,
  VIP_InstantIntensifyEquip = 2,
  VIP_ResetArenaCD = 3,
  VIP_RefusalToFight = 4,
  VIP_plunderMineByGems = 5,
  VIP_PVPByGems = 6,
  VIP_ActiveDungeonByGems = 7,
  VIP_GemsCardDraw = 8,
  VIP_WorldBossAutoFight = 9,
  VIP_ItemDraw = 10,
  VIP_EndlesstowerJump = 11,
  VIP_EndlesstowerBuff = 12,
  VIP_Privilege_Count = 13,
};
enum class ESystemOnOffDungeonType : int32_t {
  SOFDP_AuToFight = 0,
  SOFDP_DungeonSweep = 1,
  SOFDP_PillageSweep = 2,
  SOFDP_BATIntensify = 3,
  SOFDP_Count = 4,
};

// One switch of the older bodies (8 bytes; not the protobuf entry the player cache keeps): the
// type id, read as a switch or as a VIP privilege, and the level at which it opens.
struct SOnOffInfo {
  [[nodiscard]] ESystemOnOffType TypeID() const { return static_cast<ESystemOnOffType>(mTypeID); }
  [[nodiscard]] EVipPrivilege VipTypeID() const { return static_cast<EVipPrivilege>(mTypeID); }
  int32_t mTypeID = 0;
  int32_t OpenLevel = 0;
};
// A dungeon that opens a feature.
struct SDungeonOpenInfo {
  ESystemOnOffDungeonType TypeID = ESystemOnOffDungeonType::SOFDP_AuToFight;
  int32_t DungeonID = 0;
  std::string Description;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(SDungeonOpenInfo, TypeID), ENGINE_LUA_FIELD(SDungeonOpenInfo, DungeonID),
                          ENGINE_LUA_FIELD(SDungeonOpenInfo, Description));
};

}  // namespace SystemOnOffManager

namespace layout {

template <>
struct Of<StatueSystem::StatueInfo> {
  using R = StatueSystem::StatueInfo;
  static constexpr std::string_view kName = "StatueSystem.StatueInfo";
  using Fields = Seq<Int32<&R::Ranking>, Int32<&R::CardID>, Int32<&R::Popularity>, Int16<S0>, Int16<S1>,
                     Str<&R::Name, S0>, Str<&R::Sign, S1>>;
};
template <>
struct Of<StatueSystem::WorshipInfo> {
  using R = StatueSystem::WorshipInfo;
  static constexpr std::string_view kName = "StatueSystem.WorshipInfo";
  using Fields = Seq<Byte<&R::Type>, Skip<8>>;
};
template <>
struct Of<SystemOnOffManager::SOnOffInfo> {
  using R = SystemOnOffManager::SOnOffInfo;
  static constexpr std::string_view kName = "SystemOnOffManager.SOnOffInfo";
  using Fields = Seq<Int32<&R::mTypeID>, Int32<&R::OpenLevel>>;
};
template <>
struct Of<SystemOnOffManager::SDungeonOpenInfo> {
  using R = SystemOnOffManager::SDungeonOpenInfo;
  static constexpr std::string_view kName = "SystemOnOffManager.SDungeonOpenInfo";
  using Fields = Seq<Int32<&R::TypeID>, Int32<&R::DungeonID>, Str8<&R::Description>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;

// sType, worshipNum, worshipNumMax, statuesInfo, worshipInfo.
struct PGetStatueInfo : LegacyHandler<"onGetStatueInfo", StatueSystem::StatueType, int32_t, int32_t,
                                      std::vector<StatueSystem::StatueInfo>, std::vector<StatueSystem::WorshipInfo>> {
  using Fields = Seq<Byte<A0>, Int32<A1>, Int32<A2>, Byte<S0>, Byte<S1>, List<A3, S0>, List<A4, S1>>;
};
struct PWorship : LegacyHandler<"onWorship", SysError, StatueSystem::WorshipType> {
  using Fields = Seq<Byte<A0>, Byte<A1>>;
};
// prices: a new dictionary, a later pair of a type replacing the earlier.
struct PSystemPrices : LegacyHandler<"onSystemPrices", std::map<SystemPriceType, int32_t>> {
  using Fields = Seq<Byte<S0>, Pairs<A0, S0>>;
};
struct PGetMonthCardValidDays : LegacyHandler<"onGetMonthCardValidDays", int32_t> {
  using Fields = Seq<Int32<A0>>;
};
// type, isCrit (true only for 1), value.
struct PNotifyBuyResCrit : LegacyHandler<"onNotifyBuyResCrit", ResShop::Type, bool, int32_t> {
  using Fields = Seq<Byte<A0>, Flag<A1>, Int32<A2>>;
};

std::span<const LegacyHandlerRow> StatueHandlers();

}  // namespace LegacyClient
}  // namespace yarv
