#pragma once
// The resource, VIP and one-off shops of the older binary bodies, the handbook, the item's
// sources (Item::AtlasLoot) and the achievements built from their protobuf records.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Item.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace yarv {

class ResShop {
 public:
  static constexpr std::string_view kTypeName = "ResShop";
  // The resources bought in the resource shop.
  enum class Type : int32_t {
    T_Gold = 0,
    T_Vitality = 1,
    T_SkillPoint = 2,
    T_ArenaPoint = 3,
    T_PillagePoint = 4,
    T_ActivityDungeon_1 = 5,
    T_ActivityDungeon_2 = 6,
    T_ActivityDungeon_3 = 7,
    T_ActivityDungeon_4 = 8,
    T_ActivityDungeon_5 = 9,
    T_PVPNormal = 10,
    T_PvPSiegeNum = 11,
    T_PvPDeathMatchNum = 12,
    T_PvPBossNum = 13,
    T_ShiKongZhiLvSingle = 14,
    T_ShiKongZhiLvDouble = 15,
    T_GuildBattleNum = 16,
    T_RaveruvorNum = 17,
    T_RaveruvorRushNum = 18,
    T_Count = 19,
  };
  // One resource offer (17 bytes).
  struct Info {
    ResShop::Type Type = ResShop::Type::T_Gold;
    int32_t Num = 0;
    int32_t MaxNum = 0;
    int32_t ResNum = 0;
    int32_t Price = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(Info, Type),
        ENGINE_LUA_FIELD(Info, Num),
        ENGINE_LUA_FIELD(Info, MaxNum),
        ENGINE_LUA_FIELD(Info, ResNum),
        ENGINE_LUA_FIELD(Info, Price));
  };
};

class VipShop {
 public:
  static constexpr std::string_view kTypeName = "VipShop";
  // 42 bytes: the ten fields take 34, and 8 bytes not used follow them. Reward is not in the
  // body and stays unset.
  struct Commodity {
    [[nodiscard]] std::string ToString() const;  // the reward's text
    int32_t ID = 0;
    int32_t Price = 0;
    int32_t DiscountPrice = 0;
    int32_t VipLevel = 0;
    int32_t LimitNum = 0;
    int32_t BoughtNum = 0;
    int32_t OpenTime = 0;
    int32_t CloseTime = 0;
    bool DailyRefresh = false;
    bool OnlyOne = false;
    struct Reward Reward;
  };
  struct Page {
    int32_t ID = 0;
    std::vector<Commodity> Commodities;
  };
};

class DisposableShop {
 public:
  static constexpr std::string_view kTypeName = "DisposableShop";
  enum class Type : int32_t { T_Unknown = -1, T_Dungeon = 0, T_EndlessTower = 1, T_Count = 2 };
  // 13 bytes; Price and Reward are not in the body and stay unset.
  struct Commodity {
    // "{ID}. {reward} （价格：{price}）".
    [[nodiscard]] std::string ToString() const;
    int32_t ID = 0;
    int32_t LevelLimitation = 0;
    int32_t PointLimitation = 0;
    bool Soldout = false;
    struct Reward Price;
    struct Reward Reward;
  };
};

// The handbook of heroes and items (read by its layout; no handler reads one).
struct Handbook {
  static constexpr std::string_view kTypeName = "Handbook";
  // 33 bytes and 4 per skill.
  struct CardInfo {
    // "{hero name} {ItemNumOwned}/{ItemNum}", the name from the legacy card set.
    [[nodiscard]] std::string ToString() const;
    bool Owned = false;
    int32_t CardID = 0;
    int32_t ItemID = 0;
    int32_t ItemNum = 0;
    int32_t ItemNumOwned = 0;
    int32_t Life = 0;
    int32_t Attack = 0;
    int32_t PhysicsDefense = 0;
    int32_t MagicDefense = 0;
    std::vector<int32_t> Skills;
  };
  // 8 bytes.
  struct ItemInfo {
    // The item's name from the legacy item set.
    [[nodiscard]] std::string ToString() const;
    Item::Type ItemType = Item::Type::IMT_Unknown;
    int32_t ItemID = 0;
  };
  std::vector<CardInfo> Cards;
  std::vector<ItemInfo> Items;
};

// One achievement, from its protobuf record.
struct Achievement {
  static constexpr std::string_view kTypeName = "Achievement";
  enum class Type : int32_t {
    T_FinishDungeon = 0, T_FinishDungeonSpecial, T_FinishDungeonGroup, T_FinishHeroDungeon,
    T_FinishHeroDungeonSpecial, T_FinishHeroDungeonGroup, T_FinishActivityDungeon, T_FinishChallengeDungeon,
    T_FinishChallengeDungeonGroup, T_Arena, T_ArenaWin = 10, T_PillageWin, T_Level, T_VipLevel, T_CardLevel,
    T_BattlePoint, T_CardNum, T_CardDrawGoldNum, T_CardDrawGemsNum, T_EquipmentCombine, T_CardDrawNum = 20,
    T_DailyVitalityGift, T_DailyTimeTravel, T_DailyShop, T_GuildDonation, T_GuildDungeon, T_MonthCard,
    T_FriendGiveVitality, T_FriendArenaPK, T_FriendPVPPK, T_HalidomCombine = 30, T_HalidomIntensify, T_BuyGold,
    T_EquipRefining, T_FinishMine, T_CardUpgradeSkill, T_EquipmentIntensify, T_EquipCardDrawGoldNum,
    T_EquipCardDrawGemsNum, T_WorldChat, T_BuyVitality = 40, T_Count = 41,
  };
  // One box of the daily activity points.
  struct DailyActiveReward {
    DailyActiveReward() = default;
    explicit DailyActiveReward(const gorun::protobuf::AchiDailyRewardInfo& info);
    int32_t Point = 0;
    int32_t BoxIndex = 0;
    int32_t Status = 0;
    std::vector<Reward> Rewards;
    // The columns but Rewards (a property of the object).
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(DailyActiveReward, Point), ENGINE_LUA_FIELD(DailyActiveReward, BoxIndex),
                            ENGINE_LUA_FIELD(DailyActiveReward, Status));
  };

  Achievement() = default;
  explicit Achievement(const gorun::protobuf::AchievementInfo& info);
  // "{Description} 完成", or "{Description} 未完成".
  [[nodiscard]] std::string ToString() const;

  int32_t ID = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  Type AchiType = Type::T_FinishDungeon;
  int32_t AchiValue = 0;
  int32_t Level = 0;
  bool CanFinish = false;
  bool Finished = false;
  std::vector<Reward> Rewards;
  // The columns but Rewards (a property of the object).
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Achievement, ID), ENGINE_LUA_FIELD(Achievement, Name),
      ENGINE_LUA_FIELD(Achievement, Description),
      ENGINE_LUA_FIELD(Achievement, Icon), ENGINE_LUA_FIELD(Achievement, AchiType),
      ENGINE_LUA_FIELD(Achievement, AchiValue), ENGINE_LUA_FIELD(Achievement, Level),
      ENGINE_LUA_FIELD(Achievement, CanFinish), ENGINE_LUA_FIELD(Achievement, Finished));
};

namespace layout {

template <>
struct Of<ResShop::Info> {
  using R = ResShop::Info;
  static constexpr std::string_view kName = "ResShop.Info";
  using Fields = Seq<Byte<&R::Type>, Int32<&R::Num>, Int32<&R::MaxNum>, Int32<&R::ResNum>, Int32<&R::Price>>;
};
template <>
struct Of<VipShop::Commodity> {
  using R = VipShop::Commodity;
  static constexpr std::string_view kName = "VipShop.Commodity";
  using Fields = Seq<Int32<&R::ID>, Int32<&R::Price>, Int32<&R::DiscountPrice>, Int32<&R::VipLevel>,
                     Int32<&R::LimitNum>, Int32<&R::BoughtNum>, Int32<&R::OpenTime>, Int32<&R::CloseTime>,
                     Flag<&R::DailyRefresh>, Flag<&R::OnlyOne>, Skip<8>>;
};
template <>
struct Of<VipShop::Page> {
  using R = VipShop::Page;
  static constexpr std::string_view kName = "VipShop.Page";
  using Fields = Seq<Int32<&R::ID>, List32<&R::Commodities>>;
};
template <>
struct Of<DisposableShop::Commodity> {
  using R = DisposableShop::Commodity;
  static constexpr std::string_view kName = "DisposableShop.Commodity";
  using Fields = Seq<Int32<&R::ID>, Int32<&R::LevelLimitation>, Int32<&R::PointLimitation>, Flag<&R::Soldout>>;
};
template <>
struct Of<Handbook::CardInfo> {
  using R = Handbook::CardInfo;
  static constexpr std::string_view kName = "Handbook.CardInfo";
  using Fields = Seq<Flag<&R::Owned>, Int32<&R::CardID>, Int32<&R::ItemID>, Int32<&R::ItemNum>,
                     Int32<&R::ItemNumOwned>, Int32<&R::Life>, Int32<&R::Attack>, Int32<&R::PhysicsDefense>,
                     Int32<&R::MagicDefense>, List8<&R::Skills>>;
};
template <>
struct Of<Handbook::ItemInfo> {
  using R = Handbook::ItemInfo;
  static constexpr std::string_view kName = "Handbook.ItemInfo";
  using Fields = Seq<Int32<&R::ItemType>, Int32<&R::ItemID>>;
};
template <>
struct Of<Handbook> {
  using R = Handbook;
  static constexpr std::string_view kName = "Handbook";
  using Fields = Seq<Int32<S0>, Int32<S1>, List<&R::Cards, S0>, List<&R::Items, S1>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;

struct PGetResShopInfo : LegacyHandler<"onGetResShopInfo", std::shared_ptr<ResShop::Info>> {
  using Fields = Seq<Rec<A0>>;
};
// type (offset 3), result (offset 2).
struct PBuyRes : LegacyHandler<"onBuyRes", ResShop::Type, SysError> {
  using Fields = Seq<Byte<A1>, Byte<A0>>;
};
struct PGetVipCommodities : LegacyHandler<"onGetVipCommodities", std::vector<VipShop::Page>> {
  using Fields = Seq<List32<A0>>;
};
// result, reward: never raised.
struct PBuyVipCommodity : LegacyHandler<"onBuyVipCommodity", SysError, Reward> {
  using Fields = Empty;
};
// shopType, curPoint, commodities.
struct PGetDisposableCommodities : LegacyHandler<"onGetDisposableCommodities", DisposableShop::Type, int32_t,
                                                 std::vector<DisposableShop::Commodity>> {
  using Fields = Seq<Byte<A0>, Int32<A1>, List32<A2>>;
};
// shopType (offset 6), commodityID (offset 2), result (offset 7).
struct PBuyDisposableCommodity
    : LegacyHandler<"onBuyDisposableCommodity", DisposableShop::Type, int32_t, SysError> {
  using Fields = Seq<Int32<A1>, Byte<A0>, Byte<A2>>;
};
// Reads nothing and raises nothing.
struct PGetHandbook : LegacyHandler<"onGetHandbook", std::shared_ptr<Handbook>> {
  using Fields = Empty;
};
struct PAtlasLoot : LegacyHandler<"onAtlasLoot", std::shared_ptr<Item::AtlasLoot>> {
  using Fields = Seq<Rec<A0>>;
};

std::span<const LegacyHandlerRow> ShopHandlers();

}  // namespace LegacyClient
}  // namespace yarv
