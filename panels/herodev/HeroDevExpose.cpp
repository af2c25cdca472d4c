// Script exposure of the hero cell, the suit cell and the hero picker drawer.
#include "frame/LuaValue.h"
#include "panels/herodev/HeroItem.h"
#include "panels/herodev/RoleSelectPanel.h"
#include "panels/herodev/SelectRoleUISpeItem.h"

namespace yarv {
namespace {

using CardList = std::vector<std::shared_ptr<Card>>;

void SetInfo(HeroItem& cell, const std::shared_ptr<Card>& card, bool showInTeam, bool showSsr, bool needToggle) {
  cell.SetInfo(card, showInTeam, showSsr, needToggle);
}
void OpenWindow(RoleSelectPanel& drawer, const CardList& list, const std::vector<Value>& args) {
  drawer.OpenWindow(list, Values(args));
}
void ShowCardsPanle(RoleSelectPanel& drawer) { drawer.ShowCardsPanle(nullptr, Value()); }
void HideCardsPanle(RoleSelectPanel& drawer) { drawer.HideCardsPanle(nullptr, Value()); }

[[maybe_unused]] const bool kHeroDevExposed = [] {
  lua::Class<HeroItem>("HeroItem")
      .Method<&SetInfo>("SetInfo")
      .Method<&HeroItem::ShowInfo>("ShowInfo")
      .Method<&HeroItem::ShowChoice>("ShowChoice")
      .Field<&HeroItem::cardID>("cardID")
      .Field<&HeroItem::needCheckRedDot>("needCheckRedDot")
      .Field<&HeroItem::needShowCoolDownMask>("needShowCoolDownMask")
      .Field<&HeroItem::CoolDownMaxTime>("CoolDownMaxTime");
  lua::Class<SelectRoleUISpeItem>("SelectRoleUISpeItem")
      .Method<&SelectRoleUISpeItem::Init>("Init")
      .Method<&SelectRoleUISpeItem::SetupFake>("SetupFake");
  lua::Class<RoleSelectPanel>("RoleSelectPanel")
      .Method<&OpenWindow>("OpenWindow")
      .Method<&RoleSelectPanel::SetHeroItemCheckRedDot>("SetHeroItemCheckRedDot")
      .Method<&RoleSelectPanel::SetCoolDownMaskShow>("SetCoolDownMaskShow")
      .Method<&RoleSelectPanel::RefreshHeroItem>("RefreshHeroItem")
      .Method<&RoleSelectPanel::IsShowHorizontalCardsPanel>("IsShowHorizontalCardsPanel")
      .Method<&ShowCardsPanle>("ShowCardsPanle")
      .Method<&HideCardsPanle>("HideCardsPanle")
      .Method<&RoleSelectPanel::SortCards>("SortCards")
      .Field<&RoleSelectPanel::mCardList>("mCardList");
  return true;
}();

}  // namespace
}  // namespace yarv
