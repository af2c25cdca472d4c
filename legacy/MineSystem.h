#pragma once
// Mines and pillage of the older binary bodies: their records, layouts and 18 handlers, and the
// table from battle power to extra mine capacity.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Card.h"
#include "heroes/ClientCoreItemTemplate.h"
#include "heroes/Item.h"
#include "heroes/TabFile.h"
#include "legacy/ArenaSystem.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "net/SysError.h"
#include "session/Reward.h"

namespace yarv {

class MineSystem : public Object {
 public:
  static constexpr std::string_view kTypeName = "MineSystem";
  enum class MineStatus : int32_t { MS_Idle = 0, MS_Mining = 1, MS_Finished = 2 };

  // One mine: 33 bytes, the name, 8 per fragment entry, 18 per hero.
  struct MineInfo {
    int32_t Index = 0;
    int32_t Quality = 0;
    int32_t Capacity = 0;
    int32_t ExtraCapacity = 0;
    int32_t BattlePoint = 0;
    int32_t Time = 0;
    int32_t UsedTime = 0;
    int32_t EndTime = 0;
    MineStatus Status = MineStatus::MS_Idle;
    std::string Name;
    std::map<int32_t, int32_t> Fragments;
    std::vector<std::shared_ptr<Card>> Cards;  // built from their meta data, in body order
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(MineInfo, Index), ENGINE_LUA_FIELD(MineInfo, Quality), ENGINE_LUA_FIELD(MineInfo, Capacity),
        ENGINE_LUA_FIELD(MineInfo, ExtraCapacity), ENGINE_LUA_FIELD(MineInfo, BattlePoint),
        ENGINE_LUA_FIELD(MineInfo, Time), ENGINE_LUA_FIELD(MineInfo, UsedTime), ENGINE_LUA_FIELD(MineInfo, EndTime),
        ENGINE_LUA_FIELD(MineInfo, Status), ENGINE_LUA_FIELD(MineInfo, Name), ENGINE_LUA_FIELD(MineInfo, Fragments),
        ENGINE_LUA_FIELD(MineInfo, Cards));
  };
  // One mine size: 10 bytes and the name.
  struct MineScaleInfo {
    int32_t Index = 0;
    int32_t Time = 0;
    int32_t Capacity = 0;
    std::string Name;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(MineScaleInfo, Index), ENGINE_LUA_FIELD(MineScaleInfo, Time),
                            ENGINE_LUA_FIELD(MineScaleInfo, Capacity), ENGINE_LUA_FIELD(MineScaleInfo, Name));
  };
  // One entry of the products list: an unused int32, then the item id.
  struct MineProduct {
    int32_t ItemID = 0;
  };

  // Battle power thresholds to extra capacity. Create() makes the table and its single instance.
  class BattlePointToExtraCapacity : public Object {
   public:
    static constexpr std::string_view kTypeName = "MineSystem.BattlePointToExtraCapacity";
    static std::shared_ptr<BattlePointToExtraCapacity> Create();
    // The last table made; null while none was.
    static std::shared_ptr<BattlePointToExtraCapacity> Instance();
    // A text table (header skipped, blank lines add nothing) or row-serialized bytes.
    void loadConfig(const std::string& txt);
    void loadConfig(std::span<const uint8_t> data);
    // Column 0 the threshold, column 1 the extra capacity (0 for a missing or bad cell); a
    // repeated threshold replaces its capacity.
    void processOneLine(const TabFile& tabFile, int32_t curLine);
    // The capacity of the largest threshold at or below battlePoint, the next threshold written
    // to nextLevelBattlePoint (-1 after the last); below every threshold 0 and the first. An
    // empty table answers 0 and -1 with an error logged.
    [[nodiscard]] int32_t getExtraCapacity(int32_t battlePoint, int32_t& nextLevelBattlePoint);

   private:
    std::map<int32_t, int32_t> mCapacities;
    std::vector<int32_t> mThresholds;  // ascending
  };
};

class PillageSystem {
 public:
  static constexpr std::string_view kTypeName = "PillageSystem";

  struct Target {
    // Name, then "[机器人]" or "[玩家]", then "[Percent]".
    [[nodiscard]] std::string ToString() const;
    int32_t Level = 0;
    int32_t Percent = 0;
    bool IsRobot = false;
    int32_t Index = 0;
    std::string Name;
    std::vector<std::shared_ptr<Card>> Cards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(Target, Level), ENGINE_LUA_FIELD(Target, Percent), ENGINE_LUA_FIELD(Target, IsRobot),
        ENGINE_LUA_FIELD(Target, Index), ENGINE_LUA_FIELD(Target, Name), ENGINE_LUA_FIELD(Target, Cards));
  };
  struct PillageInfo {
    Item::Type ItemType = Item::Type::IMT_Unknown;
    int32_t ItemID = 0;
    int32_t CurPillagePoint = 0;
    int32_t MaxPillagePoint = 0;
    int32_t PillagePointTime = 0;
    int32_t ForbiddenBeginTime = 0;
    int32_t ForbiddenEndTime = 0;
    std::vector<Target> Targets;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(PillageInfo, ItemType), ENGINE_LUA_FIELD(PillageInfo, ItemID),
        ENGINE_LUA_FIELD(PillageInfo, CurPillagePoint), ENGINE_LUA_FIELD(PillageInfo, MaxPillagePoint),
        ENGINE_LUA_FIELD(PillageInfo, PillagePointTime), ENGINE_LUA_FIELD(PillageInfo, ForbiddenBeginTime),
        ENGINE_LUA_FIELD(PillageInfo, ForbiddenEndTime), ENGINE_LUA_FIELD(PillageInfo, Targets));
  };
  // 24 bytes.
  struct ProtectInfo {
    Item::Type ItemType = Item::Type::IMT_Unknown;
    int32_t ItemID = 0;
    int32_t ItemNumOwned = 0;
    int32_t Price = 0;
    int32_t Time = 0;
    int32_t CurTime = 0;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ProtectInfo, ItemType), ENGINE_LUA_FIELD(ProtectInfo, ItemID),
                            ENGINE_LUA_FIELD(ProtectInfo, ItemNumOwned), ENGINE_LUA_FIELD(ProtectInfo, Price),
                            ENGINE_LUA_FIELD(ProtectInfo, Time), ENGINE_LUA_FIELD(ProtectInfo, CurTime));
  };
  // One line of the raid log: 17 bytes and the name.
  struct Record {
    int32_t Time = 0;
    bool Win = false;
    Item::Type ItemType = Item::Type::IMT_Unknown;
    int32_t ItemID = 0;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(Record, Time), ENGINE_LUA_FIELD(Record, Win), ENGINE_LUA_FIELD(Record, ItemType),
        ENGINE_LUA_FIELD(Record, ItemID), ENGINE_LUA_FIELD(Record, Name));
  };
};

namespace layout {

template <>
struct Of<MineSystem::MineInfo> {
  using R = MineSystem::MineInfo;
  static constexpr std::string_view kName = "MineSystem.MineInfo";
  using Fields = Seq<Byte<&R::Index>, Int32<&R::Quality>, Int32<&R::Capacity>, Int32<&R::ExtraCapacity>,
                     Int32<&R::BattlePoint>, Int32<&R::Time>, Int32<&R::UsedTime>, Int32<&R::EndTime>,
                     Byte<&R::Status>, Byte<S0>, Byte<S1>, Byte<S2>, Str<&R::Name, S0>, Pairs<&R::Fragments, S1>,
                     ListVia<&R::Cards, S2, Card::MetaData>>;
};
template <>
struct Of<MineSystem::MineScaleInfo> {
  using R = MineSystem::MineScaleInfo;
  static constexpr std::string_view kName = "MineSystem.MineScaleInfo";
  using Fields = Seq<Byte<&R::Index>, Int32<&R::Time>, Int32<&R::Capacity>, Str8<&R::Name>>;
};
template <>
struct Of<MineSystem::MineProduct> {
  using R = MineSystem::MineProduct;
  static constexpr std::string_view kName = "MineSystem.MineProduct";
  using Fields = Seq<Skip<4>, Int32<&R::ItemID>>;
};
template <>
struct Of<PillageSystem::Target> {
  using R = PillageSystem::Target;
  static constexpr std::string_view kName = "PillageSystem.Target";
  using Fields = Seq<Int16<&R::Level>, Int16<&R::Percent>, Flag<&R::IsRobot>, Byte<&R::Index>, Byte<S0>, Byte<S1>,
                     Str<&R::Name, S0>, ListVia<&R::Cards, S1, Card::MetaData>>;
};
template <>
struct Of<PillageSystem::PillageInfo> {
  using R = PillageSystem::PillageInfo;
  static constexpr std::string_view kName = "PillageSystem.PillageInfo";
  using Fields = Seq<Int32<&R::ItemType>, Int32<&R::ItemID>, Int32<&R::CurPillagePoint>, Int32<&R::MaxPillagePoint>,
                     Int32<&R::PillagePointTime>, Int32<&R::ForbiddenBeginTime>, Int32<&R::ForbiddenEndTime>,
                     List8<&R::Targets>>;
};
template <>
struct Of<PillageSystem::ProtectInfo> {
  using R = PillageSystem::ProtectInfo;
  static constexpr std::string_view kName = "PillageSystem.ProtectInfo";
  using Fields = Seq<Int32<&R::ItemType>, Int32<&R::ItemID>, Int32<&R::ItemNumOwned>, Int32<&R::Price>,
                     Int32<&R::Time>, Int32<&R::CurTime>>;
};
template <>
struct Of<PillageSystem::Record> {
  using R = PillageSystem::Record;
  static constexpr std::string_view kName = "PillageSystem.Record";
  using Fields = Seq<Int32<S0>, Int32<&R::Time>, Flag<&R::Win>, Int32<&R::ItemType>, Int32<&R::ItemID>,
                     Str<&R::Name, S0>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;
using CardList = std::vector<std::shared_ptr<Card>>;

struct PGetMines : LegacyHandler<"onGetMines", std::vector<MineSystem::MineInfo>> {
  using Fields = Seq<List8<A0>>;
};
// mineIndex, mine (null unless the present flag is 1).
struct PGetMine : LegacyHandler<"onGetMine", int32_t, std::shared_ptr<MineSystem::MineInfo>> {
  using Fields = Seq<Byte<A0>, Flag<S0>, When<Eq<S0, 1>, Rec<A1>>>;
};
struct PGetMineScale : LegacyHandler<"onGetMineScale", std::vector<MineSystem::MineScaleInfo>> {
  using Fields = Seq<List8<A0>>;
};
struct PGetMineCards : LegacyHandler<"onGetMineCards", CardList> {
  using Fields = Seq<Byte<S0>, ListVia<A0, S0, Card::MetaData>>;
};
// mineIndex (offset 3), result (offset 2).
struct PStartMining : LegacyHandler<"onStartMining", int32_t, SysError> {
  using Fields = Seq<Byte<A1>, Byte<A0>>;
};
// mineIndex, result, rewards: never raised.
struct PFinishMining : LegacyHandler<"onFinishMining", int32_t, SysError, std::vector<Reward>> {
  using Fields = Empty;
};
struct PGetRefreshMinePrice : LegacyHandler<"onGetRefreshMinePrice", int32_t> {
  using Fields = Seq<Int32<A0>>;
};
// mineIndex (offset 3), result (offset 2).
struct PRefreshMine : LegacyHandler<"onRefreshMine", int32_t, SysError> {
  using Fields = Seq<Byte<A1>, Byte<A0>>;
};
// The items' templates in the legacy item set, in body order (the null template for an id the
// set lacks), handed to the hero events' OnGetMineProducts, which the bag cache follows.
// Without an item set the products are logged and dropped.
struct PGetMineProducts : LegacyHandler<"onGetMineProducts", std::vector<MineSystem::MineProduct>> {
  using Fields = Seq<List8<A0>>;
  static void Raise(Client& client, const Args& args);
};

struct PGetPillageTargets : LegacyHandler<"onGetPillageTargets", std::shared_ptr<PillageSystem::PillageInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PGetPillageDefenseCards : LegacyHandler<"onGetPillageDefenseCards", CardList> {
  using Fields = Seq<Byte<S0>, ListVia<A0, S0, Card::MetaData>>;
};
struct PSetPillageDefenseCards : LegacyHandler<"onSetPillageDefenseCards", SysError> {
  using Fields = Seq<Byte<A0>>;
};
// result, targetIndex, battleData (null unless result 0). The leading 14 bytes are not used;
// the text is read past whatever the result.
struct PStartPillage
    : LegacyHandler<"onStartPillage", SysError, int32_t, std::shared_ptr<PVPBattleData>> {
  using Fields = Seq<Skip<14>, Byte<A0>, Byte<A1>, Byte<S0>, SkipBy<S0>, When<Eq<A0, 0>, Rec<A2>>>;
};
// win, targetIndex, rewards: never raised.
struct PFinishPillage : LegacyHandler<"onFinishPillage", bool, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// result, rewards: never raised.
struct PQuickPillageRobot : LegacyHandler<"onQuickPillageRobot", SysError, std::vector<Reward>> {
  using Fields = Empty;
};
struct PGetPillageProtectInfo
    : LegacyHandler<"onGetPillageProtectInfo", std::shared_ptr<PillageSystem::ProtectInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PPillageProtect : LegacyHandler<"onPillageProtect", SysError> {
  using Fields = Seq<Byte<A0>>;
};
struct PGetPillageRecords : LegacyHandler<"onGetPillageRecords", std::vector<PillageSystem::Record>> {
  using Fields = Seq<List32<A0>>;
};

std::span<const LegacyHandlerRow> MineHandlers();

}  // namespace LegacyClient
}  // namespace yarv
