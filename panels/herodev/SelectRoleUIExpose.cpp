// Script exposure of the handbook panel: its refresh, the suit lists by type and its fields.
#include <vector>

#include "frame/LuaValue.h"
#include "panels/herodev/SelectRoleUI.h"

namespace yarv {
namespace {

using YarvGame::UI::SelectRoleUI;

// Script calls deliver their arguments as a plain vector, so this wrapper packs them into the
// Values that the virtual OpenWindow takes.
void HandbookExposeOpen(SelectRoleUI& panel, const std::vector<Value>& args) { panel.OpenWindow(Values(args)); }
void HandbookExposeClose(SelectRoleUI& panel) { panel.CloseWindow(); }

// Registration happens through this constant's constructor, which receives the binding lambda.
// GetSpecialEquipWithType is bound as a static, so scripts need no panel to call it, but it gives
// an empty list until the suit cache is built.
const engine::lua::Registration kSelectRoleUIExposed([] {
  lua::Class<SelectRoleUI>("YarvGame.UI.SelectRoleUI")
      .Method<&HandbookExposeOpen>("OpenWindow")
      .Method<&HandbookExposeClose>("CloseWindow")
      .Method<&SelectRoleUI::RefreshData>("RefreshData")
      .Method<&SelectRoleUI::SelectType>("SelectType")
      .Static<&SelectRoleUI::GetSpecialEquipWithType>("GetSpecialEquipWithType")
      .Field<&SelectRoleUI::roleCardType>("roleCardType")
      .Field<&SelectRoleUI::mCurToggleIndex>("mCurToggleIndex")
      .Field<&SelectRoleUI::mTotalCardsNum>("mTotalCardsNum")
      .Field<&SelectRoleUI::m_forceUpdateUI>("m_forceUpdateUI");
});

}  // namespace
}  // namespace yarv
