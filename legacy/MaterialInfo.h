#pragma once
// One material line of an upgrade, as the older binary bodies carry it: what is needed, how
// many the player owns and where it drops. Read by the card waking and halidom refining records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Item.h"
#include "legacy/LegacyLayout.h"
#include "session/Shop.h"

namespace yarv {

struct MaterialInfo {
  static constexpr std::string_view kTypeName = "MaterialInfo";

  // The name of ItemID's template in the legacy item set (the null template's when it has no
  // such item); the empty text, with an error logged, while no set has been made.
  [[nodiscard]] std::string ToString() const;

  Item::Type ItemType = Item::Type::IMT_Unknown;
  int32_t ItemID = 0;
  int32_t ItemNum = 0;
  int32_t ItemNumOwned = 0;
  bool CanCombine = false;
  Shop::Type LootShop = Shop::Type::T_Unknown;
  bool LootCardDraw = false;
  bool LootEquipDraw = false;
  bool LootMine = false;
  bool LootPillage = false;
  std::vector<LootDungeon> LootDungeons;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(MaterialInfo, ItemType), ENGINE_LUA_FIELD(MaterialInfo, ItemID),
                          ENGINE_LUA_FIELD(MaterialInfo, ItemNum), ENGINE_LUA_FIELD(MaterialInfo, ItemNumOwned),
                          ENGINE_LUA_FIELD(MaterialInfo, CanCombine), ENGINE_LUA_FIELD(MaterialInfo, LootShop),
                          ENGINE_LUA_FIELD(MaterialInfo, LootCardDraw), ENGINE_LUA_FIELD(MaterialInfo, LootEquipDraw),
                          ENGINE_LUA_FIELD(MaterialInfo, LootMine), ENGINE_LUA_FIELD(MaterialInfo, LootPillage));
};

template <>
struct layout::Of<MaterialInfo> {
  using R = MaterialInfo;
  static constexpr std::string_view kName = "MaterialInfo";
  using Fields = Seq<Int32<&R::ItemType>, Int32<&R::ItemID>, Int32<&R::ItemNum>, Int32<&R::ItemNumOwned>,
                     Flag<&R::CanCombine>, ByteWrapped<&R::LootShop>, Flag<&R::LootCardDraw>,
                     Flag<&R::LootEquipDraw>, Flag<&R::LootMine>, Flag<&R::LootPillage>, Int32<S0>,
                     List<&R::LootDungeons, S0>>;
};

}  // namespace yarv
