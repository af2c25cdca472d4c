// Script exposure of the toggle widgets that panel scripts call. Script functions given as
// callbacks become delegates whose identity is the script function.
#include "frame/LuaValue.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv::YarvGame::UI {
namespace {

// The strings are the names scripts call by. They stand apart from the C++ names, so renaming a
// member here need not change its string, while changing a string breaks the scripts that use it.
const engine::lua::Registration kTogglesExposed([] {
  // Positions passed in are 0-based among active children, while the index callback reports the
  // 1-based place among all children. With children A, B (inactive) and C, SetToggleIndex(1) turns
  // on C, which reports 3.
  lua::Class<NewToggleGroup>("YarvGame.UI.NewToggleGroup")
      .Method<&NewToggleGroup::Init>("Init")
      .Method<&NewToggleGroup::RefreshChilds>("RefreshChilds")
      .Method<&NewToggleGroup::SetToggleIndex>("SetToggleIndex")
      .Method<&NewToggleGroup::SetToggleActiveCallBack>("SetToggleActiveCallBack")
      .Method<&NewToggleGroup::SetToggleInactiveCallBack>("SetToggleInactiveCallBack")
      .Method<&NewToggleGroup::SetToggleSelectIndex>("SetToggleSelectIndex")
      .Method<&NewToggleGroup::ClearAllCallBack>("ClearAllCallBack")
      .Method<&NewToggleGroup::refreshActiveTiggle>("refreshActiveTiggle")
      .Method<&NewToggleGroup::GetActiveToggleTrans>("GetActiveToggleTrans")
      .Method<&NewToggleGroup::SetChildGray>("SetChildGray");
  // Active reads through Active() and writes through set_Active, so a write is ignored without an
  // enabled toggle control. NeedGray and Index are bound as plain fields.
  lua::Class<NewToggleItem>("YarvGame.UI.NewToggleItem")
      .Method<&NewToggleItem::Init>("Init")
      .Property<&NewToggleItem::Active, &NewToggleItem::set_Active>("Active")
      .Method<&NewToggleItem::refresh>("refresh")
      .Method<&NewToggleItem::onClick>("onClick")
      .Method<&NewToggleItem::ClearCallback>("ClearCallback")
      .Method<&NewToggleItem::setChildGray>("setChildGray")
      .Field<&NewToggleItem::NeedGray>("NeedGray")
      .Field<&NewToggleItem::Index>("Index");
  // InitData takes effect once, so a script cannot swap the callback by calling it again.
  lua::Class<NewToggle>("YarvGame.UI.NewToggle").Method<&NewToggle::InitData>("InitData");
  // Unlike NewToggle, SetToggle may be called repeatedly, and an empty callback removes the
  // previous one.
  lua::Class<NewSingleToggle>("YarvGame.UI.NewSingleToggle")
      .Method<&NewSingleToggle::Init>("Init")
      .Method<&NewSingleToggle::SetToggle>("SetToggle");
  lua::Class<NewSelectToggle>("YarvGame.UI.NewSelectToggle")
      .Method<&NewSelectToggle::Init>("Init")
      .Method<&NewSelectToggle::SetToggleSelectIndex>("SetToggleSelectIndex");
  // NormalToggleIndex is registered with a getter alone; scripts change it through
  // SetNormalToggleIndex.
  lua::Class<NewNeedNormalSelectItem>("YarvGame.UI.NewNeedNormalSelectItem")
      .Property<&NewNeedNormalSelectItem::NormalToggleIndex>("NormalToggleIndex")
      .Method<&NewNeedNormalSelectItem::SetNormalToggleIndex>("SetNormalToggleIndex")
      .Field<&NewNeedNormalSelectItem::mIsNormalSelect>("mIsNormalSelect");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
