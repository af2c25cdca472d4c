// Script exposure of the legacy shops, the handbook and the achievements: holders, enumerations
// (their constants) and records (their columns; the records with a ToString travel as objects,
// lists of them as lists of objects, the others by value as tables). Rewards, which have no
// table form, are properties of the objects that answer a copy. Records of the bodies have their
// read at a running offset ("Read"), the achievements their construction from their messages
// ("New").
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/LegacyRecords.h"
#include "legacy/ShopSystems.h"

namespace yarv {
namespace {

// Makes a heap copy owned by the returned pointer, so a script can keep the reward after the
// record is gone, and changing the copy leaves the record as it was. Each call makes a new object,
// so two reads of the same property do not give the same pointer.
std::shared_ptr<Reward> ShopRewardCopy(const Reward& r) { return std::make_shared<Reward>(r); }
std::shared_ptr<Reward> VipCommodityReward(const VipShop::Commodity& c) { return ShopRewardCopy(c.Reward); }
std::shared_ptr<Reward> DisposableCommodityReward(const DisposableShop::Commodity& c) {
  return ShopRewardCopy(c.Reward);
}
// Price and Reward have the same type, so only the function chosen in the class binding tells them
// apart; swapping the two there would still compile.
std::shared_ptr<Reward> DisposableCommodityPrice(const DisposableShop::Commodity& c) {
  return ShopRewardCopy(c.Price);
}

// Serves both Achievement and its DailyActiveReward, since all it asks of R is a Rewards member
// that can be walked as Reward. An empty list gives an empty vector, and the order of the record
// is kept.
template <class R>
std::vector<std::shared_ptr<Reward>> AchievementRewards(const R& record) {
  std::vector<std::shared_ptr<Reward>> out;
  for (const Reward& r : record.Rewards) out.push_back(ShopRewardCopy(r));
  return out;
}

// Wraps the explicit constructor in a plain function, whose address can be given to Static as a
// template argument; a constructor has no address to pass. The name, description and icon are
// copied into the new object's own strings, so these do not depend on the message afterwards.
std::shared_ptr<Achievement> NewAchievement(const gorun::protobuf::AchievementInfo& info) {
  return std::make_shared<Achievement>(info);
}
std::shared_ptr<Achievement::DailyActiveReward> NewDailyActiveReward(const gorun::protobuf::AchiDailyRewardInfo& info) {
  return std::make_shared<Achievement::DailyActiveReward>(info);
}

// The columns of the records with operations: they travel as objects (lists of them as lists of
// objects), so that ToString is reached wherever they are read.
using ShopVipCommodity = VipShop::Commodity;
// VipShop::Commodity declares no kLuaFields of its own, so this list is what the class binding
// uses, and a member added to the struct has to be added here by hand. Reward is left out because
// it is bound separately as a property, and the 8 skipped bytes of the body have no member to
// name.
constexpr auto kVipCommodityColumns = engine::lua::Fields(
    ENGINE_LUA_FIELD(ShopVipCommodity, ID),
    ENGINE_LUA_FIELD(ShopVipCommodity, Price),
    ENGINE_LUA_FIELD(ShopVipCommodity, DiscountPrice),
    ENGINE_LUA_FIELD(ShopVipCommodity, VipLevel),
    ENGINE_LUA_FIELD(ShopVipCommodity, LimitNum),
    ENGINE_LUA_FIELD(ShopVipCommodity, BoughtNum),
    ENGINE_LUA_FIELD(ShopVipCommodity, OpenTime),
    ENGINE_LUA_FIELD(ShopVipCommodity, CloseTime),
    ENGINE_LUA_FIELD(ShopVipCommodity, DailyRefresh),
    ENGINE_LUA_FIELD(ShopVipCommodity, OnlyOne));
using ShopDisposableCommodity = DisposableShop::Commodity;
// These four columns are exactly the ones the body layout fills. Price and Reward are missing from
// both and reach scripts through their own getters.
constexpr auto kDisposableCommodityColumns = engine::lua::Fields(
    ENGINE_LUA_FIELD(ShopDisposableCommodity, ID),
    ENGINE_LUA_FIELD(ShopDisposableCommodity, LevelLimitation),
    ENGINE_LUA_FIELD(ShopDisposableCommodity, PointLimitation),
    ENGINE_LUA_FIELD(ShopDisposableCommodity, Soldout));
using ShopHandbookCard = Handbook::CardInfo;
// Skills can stand among the columns although it is a list, because its elements are plain
// integers; the lists of rewards elsewhere need a property that copies each element into an
// object.
constexpr auto kHandbookCardColumns = engine::lua::Fields(
    ENGINE_LUA_FIELD(ShopHandbookCard, Owned),
    ENGINE_LUA_FIELD(ShopHandbookCard, CardID),
    ENGINE_LUA_FIELD(ShopHandbookCard, ItemID),
    ENGINE_LUA_FIELD(ShopHandbookCard, ItemNum),
    ENGINE_LUA_FIELD(ShopHandbookCard, ItemNumOwned),
    ENGINE_LUA_FIELD(ShopHandbookCard, Life),
    ENGINE_LUA_FIELD(ShopHandbookCard, Attack),
    ENGINE_LUA_FIELD(ShopHandbookCard, PhysicsDefense),
    ENGINE_LUA_FIELD(ShopHandbookCard, MagicDefense),
    ENGINE_LUA_FIELD(ShopHandbookCard, Skills));

// A record's list as objects of their own (copies).
template <class R, class E, std::vector<E> R::*M>
std::vector<std::shared_ptr<E>> ShopObjects(const R& record) {
  // M is a pointer to the member list, so one template serves the commodities of a page and both
  // lists of the handbook. The record is taken as const and its elements are copied: a change made
  // to a returned element, or to the vector itself, does not reach the record, and a later read
  // shows the old values again.
  std::vector<std::shared_ptr<E>> out;
  // The final size is known, so one allocation is enough for the pointers; the elements are still
  // allocated one by one below.
  out.reserve((record.*M).size());
  // The copy constructor of E takes everything the element holds, including nested vectors such as
  // the Skills of a card, so nothing in the result points back into the record.
  for (const E& e : record.*M) out.push_back(std::make_shared<E>(e));
  return out;
}

const engine::lua::Registration kShopSystemsExposed([] {
  // ResShop is bound without members; it stands as the holder whose name prefixes the enumeration
  // and the record below.
  lua::Class<ResShop>("ResShop");
  using RT = ResShop::Type;
  // The values run without a gap from T_Gold at 0 to T_RaveruvorRushNum at 18, and T_Count at 19
  // is one past the last, a bound and not a resource. A loop over the resources therefore has to
  // stop before T_Count.
  lua::Enumeration<RT>("ResShop.Type", {{"T_Gold", RT::T_Gold},
                                       {"T_Vitality", RT::T_Vitality},
                                       {"T_SkillPoint", RT::T_SkillPoint},
                                       {"T_ArenaPoint", RT::T_ArenaPoint},
                                       {"T_PillagePoint", RT::T_PillagePoint},
                                       {"T_ActivityDungeon_1", RT::T_ActivityDungeon_1},
                                       {"T_ActivityDungeon_2", RT::T_ActivityDungeon_2},
                                       {"T_ActivityDungeon_3", RT::T_ActivityDungeon_3},
                                       {"T_ActivityDungeon_4", RT::T_ActivityDungeon_4},
                                       {"T_ActivityDungeon_5", RT::T_ActivityDungeon_5},
                                       {"T_PVPNormal", RT::T_PVPNormal},
                                       {"T_PvPSiegeNum", RT::T_PvPSiegeNum},
                                       {"T_PvPDeathMatchNum", RT::T_PvPDeathMatchNum},
                                       {"T_PvPBossNum", RT::T_PvPBossNum},
                                       {"T_ShiKongZhiLvSingle", RT::T_ShiKongZhiLvSingle},
                                       {"T_ShiKongZhiLvDouble", RT::T_ShiKongZhiLvDouble},
                                       {"T_GuildBattleNum", RT::T_GuildBattleNum},
                                       {"T_RaveruvorNum", RT::T_RaveruvorNum},
                                       {"T_RaveruvorRushNum", RT::T_RaveruvorRushNum},
                                       {"T_Count", RT::T_Count}});
  // In the body Type takes one byte and the other four fields four bytes each, 1 + 4 * 4 = 17,
  // although the enumeration is 32 bits wide in memory. The layout in the header, not the struct's
  // size, decides how far a read moves.
  lua::Class<ResShop::Info>("ResShop.Info")
      .Static<&ReadLegacyRecordAt<ResShop::Info>>("Read").Fields<ResShop::Info::kLuaFields>();

  lua::Class<VipShop>("VipShop");
  // The body fills only the columns, so after a Read the Reward property answers a copy of a
  // default Reward until C++ code sets the member, and ToString uses that same member.
  lua::Class<VipShop::Commodity>("VipShop.Commodity")
      .Static<&ReadLegacyRecordAt<VipShop::Commodity>>("Read")
      .Fields<kVipCommodityColumns>()
      .Property<&VipCommodityReward>("Reward")
      .Method<&VipShop::Commodity::ToString>("ToString");
  // Commodities goes through ShopObjects instead of being bound as a field, so that each element
  // arrives as an object with its Reward and ToString. The three template arguments must agree:
  // the record, the element type, and the member that holds a vector of it.
  lua::Class<VipShop::Page>("VipShop.Page")
      .Static<&ReadLegacyRecordAt<VipShop::Page>>("Read")
      .Field<&VipShop::Page::ID>("ID")
      .Property<&ShopObjects<VipShop::Page, VipShop::Commodity, &VipShop::Page::Commodities>>("Commodities");

  lua::Class<DisposableShop>("DisposableShop");
  using DT = DisposableShop::Type;
  // Unlike the resource types, this enumeration has a negative member, T_Unknown at -1. The real
  // shops are 0 and 1, so a range check needs both ends: at least 0 and below T_Count, which is 2.
  lua::Enumeration<DT>("DisposableShop.Type", {{"T_Unknown", DT::T_Unknown},
                                              {"T_Dungeon", DT::T_Dungeon},
                                              {"T_EndlessTower", DT::T_EndlessTower},
                                              {"T_Count", DT::T_Count}});
  lua::Class<DisposableShop::Commodity>("DisposableShop.Commodity")
      .Static<&ReadLegacyRecordAt<DisposableShop::Commodity>>("Read")
      .Fields<kDisposableCommodityColumns>()
      .Property<&DisposableCommodityPrice>("Price")
      .Property<&DisposableCommodityReward>("Reward")
      .Method<&DisposableShop::Commodity::ToString>("ToString");

  // The layout reads both counts before either list. With counts of 2 and 1 the body holds two
  // card records followed by one item record, so the order of Cards and Items in the layout
  // matters, while the order of the two properties here does not.
  lua::Class<Handbook>("Handbook")
      .Static<&ReadLegacyRecordAt<Handbook>>("Read")
      .Property<&ShopObjects<Handbook, Handbook::CardInfo, &Handbook::Cards>>("Cards")
      .Property<&ShopObjects<Handbook, Handbook::ItemInfo, &Handbook::Items>>("Items");
  // ToString needs the legacy card template set to find the hero's name, so its text depends on
  // more than the columns bound here.
  lua::Class<Handbook::CardInfo>("Handbook.CardInfo")
      .Static<&ReadLegacyRecordAt<Handbook::CardInfo>>("Read")
      .Fields<kHandbookCardColumns>()
      .Method<&Handbook::CardInfo::ToString>("ToString");
  // Two fields do not need a column list and are bound singly. ToString looks the name up by
  // ItemID alone, so ItemType has no effect on the text.
  lua::Class<Handbook::ItemInfo>("Handbook.ItemInfo")
      .Static<&ReadLegacyRecordAt<Handbook::ItemInfo>>("Read")
      .Field<&Handbook::ItemInfo::ItemType>("ItemType")
      .Field<&Handbook::ItemInfo::ItemID>("ItemID")
      .Method<&Handbook::ItemInfo::ToString>("ToString");
  // An achievement has New where the shop records have Read, because it is built from a protobuf
  // message and has no body layout. Rewards is answered by the getter since kLuaFields leaves it
  // out, and each read copies the whole list.
  lua::Class<Achievement>("Achievement")
      .Static<&NewAchievement>("New")
      .Fields<Achievement::kLuaFields>()
      .Property<&AchievementRewards<Achievement>>("Rewards")
      .Method<&Achievement::ToString>("ToString");
  using AT = Achievement::Type;
  // The constructor casts the message's achi_type straight to this enumeration, so the numbers
  // must match those in the messages. Most enumerators count on from the one before, with fixed
  // points at 0, 10, 20, 30, 40 and 41: T_Arena becomes 9 just before T_ArenaWin = 10. One
  // inserted between these two would also get 10 and compile without an error, so new types belong
  // after T_BuyVitality, with T_Count moved up.
  lua::Enumeration<AT>("Achievement.Type", {{"T_FinishDungeon", AT::T_FinishDungeon},
                                           {"T_FinishDungeonSpecial", AT::T_FinishDungeonSpecial},
                                           {"T_FinishDungeonGroup", AT::T_FinishDungeonGroup},
                                           {"T_FinishHeroDungeon", AT::T_FinishHeroDungeon},
                                           {"T_FinishHeroDungeonSpecial", AT::T_FinishHeroDungeonSpecial},
                                           {"T_FinishHeroDungeonGroup", AT::T_FinishHeroDungeonGroup},
                                           {"T_FinishActivityDungeon", AT::T_FinishActivityDungeon},
                                           {"T_FinishChallengeDungeon", AT::T_FinishChallengeDungeon},
                                           {"T_FinishChallengeDungeonGroup", AT::T_FinishChallengeDungeonGroup},
                                           {"T_Arena", AT::T_Arena},
                                           {"T_ArenaWin", AT::T_ArenaWin},
                                           {"T_PillageWin", AT::T_PillageWin},
                                           {"T_Level", AT::T_Level},
                                           {"T_VipLevel", AT::T_VipLevel},
                                           {"T_CardLevel", AT::T_CardLevel},
                                           {"T_BattlePoint", AT::T_BattlePoint},
                                           {"T_CardNum", AT::T_CardNum},
                                           {"T_CardDrawGoldNum", AT::T_CardDrawGoldNum},
                                           {"T_CardDrawGemsNum", AT::T_CardDrawGemsNum},
                                           {"T_EquipmentCombine", AT::T_EquipmentCombine},
                                           {"T_CardDrawNum", AT::T_CardDrawNum},
                                           {"T_DailyVitalityGift", AT::T_DailyVitalityGift},
                                           {"T_DailyTimeTravel", AT::T_DailyTimeTravel},
                                           {"T_DailyShop", AT::T_DailyShop},
                                           {"T_GuildDonation", AT::T_GuildDonation},
                                           {"T_GuildDungeon", AT::T_GuildDungeon},
                                           {"T_MonthCard", AT::T_MonthCard},
                                           {"T_FriendGiveVitality", AT::T_FriendGiveVitality},
                                           {"T_FriendArenaPK", AT::T_FriendArenaPK},
                                           {"T_FriendPVPPK", AT::T_FriendPVPPK},
                                           {"T_HalidomCombine", AT::T_HalidomCombine},
                                           {"T_HalidomIntensify", AT::T_HalidomIntensify},
                                           {"T_BuyGold", AT::T_BuyGold},
                                           {"T_EquipRefining", AT::T_EquipRefining},
                                           {"T_FinishMine", AT::T_FinishMine},
                                           {"T_CardUpgradeSkill", AT::T_CardUpgradeSkill},
                                           {"T_EquipmentIntensify", AT::T_EquipmentIntensify},
                                           {"T_EquipCardDrawGoldNum", AT::T_EquipCardDrawGoldNum},
                                           {"T_EquipCardDrawGemsNum", AT::T_EquipCardDrawGemsNum},
                                           {"T_WorldChat", AT::T_WorldChat},
                                           {"T_BuyVitality", AT::T_BuyVitality},
                                           {"T_Count", AT::T_Count}});
  using DA = Achievement::DailyActiveReward;
  // Bound in the same way as Achievement but without a ToString. Status travels as a plain
  // integer, with no enumeration registered for it here.
  lua::Class<DA>("Achievement.DailyActiveReward")
      .Static<&NewDailyActiveReward>("New")
      .Fields<DA::kLuaFields>()
      .Property<&AchievementRewards<DA>>("Rewards");
  // The VIP purchase's event, which nothing raises.
  lua::Class<Client>("Client").Event<&LegacyEvent<LegacyClient::PBuyVipCommodity>>("OnBuyVipCommodity");
});

}  // namespace
}  // namespace yarv
