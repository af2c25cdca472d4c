// Script exposure of the legacy shops, the handbook and the achievements: holders, enumerations
// (their constants) and records (their columns; records the handlers raise travel as objects,
// lists of them as tables). Rewards, which have no table form, are properties of the objects
// that answer a copy.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "frame/LuaValue.h"
#include "legacy/ShopSystems.h"

namespace yarv {
namespace {

template <class E>
void ShopEnumeration(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
  auto c = lua::Class<E>(name);
  for (const auto& [n, v] : values) c.Constant(n, static_cast<int64_t>(v));
}

std::shared_ptr<Reward> ShopRewardCopy(const Reward& r) { return std::make_shared<Reward>(r); }
std::shared_ptr<Reward> VipCommodityReward(const VipShop::Commodity& c) { return ShopRewardCopy(c.Reward); }
std::shared_ptr<Reward> DisposableCommodityReward(const DisposableShop::Commodity& c) {
  return ShopRewardCopy(c.Reward);
}
std::shared_ptr<Reward> DisposableCommodityPrice(const DisposableShop::Commodity& c) {
  return ShopRewardCopy(c.Price);
}

[[maybe_unused]] const bool kShopSystemsExposed = [] {
  lua::Class<ResShop>("ResShop");
  using RT = ResShop::Type;
  ShopEnumeration<RT>("ResShop.Type", {{"T_Gold", RT::T_Gold},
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
  lua::Class<ResShop::Info>("ResShop.Info").Fields<ResShop::Info::kLuaFields>();

  lua::Class<VipShop>("VipShop");
  lua::Class<VipShop::Commodity>("VipShop.Commodity")
      .Fields<VipShop::Commodity::kLuaFields>()
      .Property<&VipCommodityReward>("Reward")
      .Method<&VipShop::Commodity::ToString>("ToString");
  lua::Class<VipShop::Page>("VipShop.Page").Fields<VipShop::Page::kLuaFields>();

  lua::Class<DisposableShop>("DisposableShop");
  using DT = DisposableShop::Type;
  ShopEnumeration<DT>("DisposableShop.Type", {{"T_Unknown", DT::T_Unknown},
                                              {"T_Dungeon", DT::T_Dungeon},
                                              {"T_EndlessTower", DT::T_EndlessTower},
                                              {"T_Count", DT::T_Count}});
  lua::Class<DisposableShop::Commodity>("DisposableShop.Commodity")
      .Fields<DisposableShop::Commodity::kLuaFields>()
      .Property<&DisposableCommodityPrice>("Price")
      .Property<&DisposableCommodityReward>("Reward")
      .Method<&DisposableShop::Commodity::ToString>("ToString");

  lua::Class<Handbook>("Handbook").Fields<Handbook::kLuaFields>();
  lua::Class<Handbook::CardInfo>("Handbook.CardInfo")
      .Fields<Handbook::CardInfo::kLuaFields>()
      .Method<&Handbook::CardInfo::ToString>("ToString");
  lua::Class<Handbook::ItemInfo>("Handbook.ItemInfo")
      .Fields<Handbook::ItemInfo::kLuaFields>()
      .Method<&Handbook::ItemInfo::ToString>("ToString");
  return true;
}();

}  // namespace
}  // namespace yarv
