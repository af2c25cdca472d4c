// Script exposure of the hero-side caches (bag, card draw, cards, giants, red dots) and the
// red-dot checker, as panel scripts reach them through their singletons.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "heroes/CardDraw.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardDrawData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"

namespace yarv {
namespace {

// Free functions like this one are bound below as if they were members; their first parameter is
// the cache object the script calls on.
int32_t HeroCardDrawRollId(ClientCardDrawData& d, int32_t type) { return d.GetCardRollId(type); }
// Returned by value: a script gets a copy, and changing it leaves StageShowCardIds as it was.
std::vector<int32_t> HeroCardDrawStageShowIds(ClientCardDrawData& d) { return d.StageShowCardIds; }
int32_t HeroCardDrawCurrentOption(ClientCardDrawData& d) { return static_cast<int32_t>(d.CurCardDrawOptionType); }
// Stands between a script's plain number and the enum. Values from 0 to O_Count - 1 are stored; a
// negative one, or O_Count and above, is logged and the current option stays.
void HeroCardDrawSetCurrentOption(ClientCardDrawData& d, int32_t v) {
  // The check comes before the cast, so the stored option is always below O_Count when it is set
  // from here.
  if (v < 0 || v >= static_cast<int32_t>(CardDraw::CardDrawOptionType::O_Count)) {
    LogUtils::LogError("ClientCardDrawData", "CurCardDrawOptionType: no draw option " + std::to_string(v) + "; kept");
    return;
  }
  d.CurCardDrawOptionType = static_cast<CardDraw::CardDrawOptionType>(v);
}

// The strings are the names scripts use. A C++ member can be renamed without touching a script as
// long as its string stays, while changing a string breaks the scripts that use it.
const engine::lua::Registration kHeroCachesExposed([] {
  using O = CardDraw::CardDrawOptionType;
  // O_Count is exposed as a limit to compare with; as a value for CurCardDrawOptionType the setter
  // above refuses it.
  lua::Enumeration<O>("CardDraw.CardDrawOptionType",
                      {{"O_RoleGold", O::O_RoleGold}, {"O_RoleTenGold", O::O_RoleTenGold},
                       {"O_RoleGems", O::O_RoleGems}, {"O_RoleTenGems", O::O_RoleTenGems},
                       {"O_GorunGold", O::O_GorunGold}, {"O_GorunTenGold", O::O_GorunTenGold},
                       {"O_GorunGems", O::O_GorunGems}, {"O_GorunTenGems", O::O_GorunTenGems},
                       {"O_EquipGold", O::O_EquipGold}, {"O_EquipTenGold", O::O_EquipTenGold},
                       {"O_EquipGems", O::O_EquipGems}, {"O_EquipTenGems", O::O_EquipTenGems},
                       {"O_Count", O::O_Count}});
  // Instance is bound as a static, so a script fetches the singleton first and calls the methods
  // on what it returns.
  lua::Class<ClientBagData>("ClientBagData")
      .Static<&ClientBagData::Instance>("Instance")
      .Method<&ClientBagData::UpdateAllItems>("UpdateAllItems")
      .Method<&ClientBagData::RemoveBagItem>("RemoveBagItem")
      .Method<&ClientBagData::CheckSpecialEquip>("CheckSpecialEquip");
  // CurCardDrawOptionType has a getter and a setter, so scripts may assign it; StageShowCardIds is
  // given a getter alone.
  lua::Class<ClientCardDrawData>("ClientCardDrawData")
      .Static<&ClientCardDrawData::Instance>("Instance")
      .Method<&HeroCardDrawRollId>("GetCardRollId")
      .Method<&ClientCardDrawData::IsCardToItem>("IsCardToItem")
      .Property<&HeroCardDrawStageShowIds>("StageShowCardIds")
      .Property<&HeroCardDrawCurrentOption, &HeroCardDrawSetCurrentOption>("CurCardDrawOptionType");
  lua::Class<ClientCardsData>("ClientCardsData")
      .Static<&ClientCardsData::Instance>("Instance")
      .Method<&ClientCardsData::getCards>("getCards")
      .Method<&ClientCardsData::getCard>("getCard")
      .Method<&ClientCardsData::RemoveCardInfoGot>("RemoveCardInfoGot")
      .Method<&ClientCardsData::CheckRedDot>("CheckRedDot");
  // The string repeats the spelling of the C++ method, and scripts have to use it letter for
  // letter.
  lua::Class<ClientGorunData>("ClientGorunData")
      .Static<&ClientGorunData::Instance>("Instance")
      .Method<&ClientGorunData::CheakGorunKiller>("CheakGorunKiller");
  lua::Class<ClientRedDotData>("ClientRedDotData")
      .Static<&ClientRedDotData::Instance>("Instance")
      .Method<&ClientRedDotData::CheckCardAndGorunRedDotState>("CheckCardAndGorunRedDotState")
      .Method<&ClientRedDotData::CheckRedDotByAttributeChange>("CheckRedDotByAttributeChange")
      .Method<&ClientRedDotData::Clear>("Clear");
  // OnCheckRedDotByType is also what GorunUIService calls after storing strengthening lines, so a
  // script can ask for the same check without a server reply.
  lua::Class<RedDotCheckManager>("RedDotCheckManager")
      .Static<&RedDotCheckManager::Instance>("Instance")
      .Method<&RedDotCheckManager::ChangeRedDotState>("ChangeRedDotState")
      .Method<&RedDotCheckManager::OnCheckRedDotByType>("OnCheckRedDotByType")
      .Method<&RedDotCheckManager::ClearAll>("ClearAll");
});

}  // namespace
}  // namespace yarv
