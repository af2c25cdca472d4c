// Script exposure of the hero cell, the suit cell, the hero picker drawer, the hero detail screen
// and its attribute lines.
#include "frame/LuaValue.h"
#include "panels/herodev/HeroItem.h"
#include "panels/herodev/GorunInheritSelectUI.h"
#include "panels/herodev/RoleSelectPanel.h"
#include "panels/herodev/RoleUI.h"
#include "panels/herodev/RoleUILevelUp.h"
#include "panels/herodev/RoleUISkill.h"
#include "panels/herodev/SelectRoleUISpeItem.h"

namespace yarv {
namespace {

using CardList = std::vector<std::shared_ptr<Card>>;

// HeroItem has two SetInfo overloads, so a bare method address would be ambiguous in a binding.
// This free function takes the cell as its first parameter and settles on the one-card form.
void SetInfo(HeroItem& cell, const std::shared_ptr<Card>& card, bool showInTeam, bool showSsr, bool needToggle) {
  cell.SetInfo(card, showInTeam, showSsr, needToggle);
}
// Scripts pass the window arguments as a plain vector, which is wrapped in Values here because
// that is what the drawer's own OpenWindow takes.
void OpenWindow(RoleSelectPanel& drawer, const CardList& list, const std::vector<Value>& args) {
  drawer.OpenWindow(list, Values(args));
}
// The list without its bound cards, as a new list (the script's own stays as it was).
CardList SelectHideBindingedItem(CardList list) {
  // HideBindingedItem edits the list it is given. The by-value parameter is the copy it works on,
  // though its entries still point to the same Card objects as the script's list.
  GorunInheritSelectUI::HideBindingedItem(list);
  return list;
}
int32_t DrawerRecentSortType(const RoleSelectPanel& drawer) { return static_cast<int32_t>(drawer.recentSortType); }
// The number is cast without a range check, so a script must pass the value of an existing
// CardSortType. Only the field changes here; sorting is a separate call to SortCards.
void DrawerSetRecentSortType(RoleSelectPanel& drawer, int32_t type) {
  drawer.recentSortType = static_cast<ClientRoleSyatemManeger::CardSortType>(type);
}
// Both drawer methods have the click-handler shape of a node and a value. The wrappers fill these
// with null and an empty Value, so that scripts can call them without arguments.
void ShowCardsPanle(RoleSelectPanel& drawer) { drawer.ShowCardsPanle(nullptr, Value()); }
void HideCardsPanle(RoleSelectPanel& drawer) { drawer.HideCardsPanle(nullptr, Value()); }

// Constructing this constant hands the lambda over during static initialisation, so nothing has to
// call it by name. The quoted names are what scripts use: renaming a C++ method is harmless, while
// changing a string breaks its callers.
const engine::lua::Registration kHeroDevExposed([] {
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
  // recentSortType is bound as a property, not a field, so that its enum crosses to scripts as an
  // integer through the two accessors above.
  lua::Class<RoleSelectPanel>("RoleSelectPanel")
      .Method<&OpenWindow>("OpenWindow")
      .Method<&RoleSelectPanel::SetHeroItemCheckRedDot>("SetHeroItemCheckRedDot")
      .Method<&RoleSelectPanel::SetCoolDownMaskShow>("SetCoolDownMaskShow")
      .Method<&RoleSelectPanel::RefreshHeroItem>("RefreshHeroItem")
      .Method<&RoleSelectPanel::IsShowHorizontalCardsPanel>("IsShowHorizontalCardsPanel")
      .Method<&ShowCardsPanle>("ShowCardsPanle")
      .Method<&HideCardsPanle>("HideCardsPanle")
      .Method<&RoleSelectPanel::SortCards>("SortCards")
      .Field<&RoleSelectPanel::mCardList>("mCardList")
      .Property<&DrawerRecentSortType, &DrawerSetRecentSortType>("recentSortType");
  lua::Class<GorunInheritSelectUI>("GorunInheritSelectUI").Static<&SelectHideBindingedItem>("HideBindingedItem");
  lua::Class<RoleSkillItem>("RoleSkillItem").Method<&RoleSkillItem::CacheComponent>("CacheComponent");
  lua::Class<RoleUI>("RoleUI")
      .Method<&RoleUI::SetBindInfo>("SetBindInfo")
      .Method<&RoleUI::UpdatePanel>("UpdatePanel")
      .Method<&RoleUI::SetLeftHeroInfo>("SetLeftHeroInfo")
      .Method<&RoleUI::CheckRedDot>("CheckRedDot")
      .Static<&RoleUI::OpenWithRoster>("OpenWithRoster")
      .Static<&RoleUI::DefaultSetRewardsCallBack>("DefaultSetRewardsCallBack");
  lua::Class<RoleUILevelUp>("RoleUILevelUp").Method<&RoleUILevelUp::SetLevelUpInfo>("SetLevelUpInfo");
  lua::Class<RoleAttribute>("RoleAttribute").Static<&RoleAttribute::SetAttributeItem>("SetAttributeItem");
});

}  // namespace
}  // namespace yarv
