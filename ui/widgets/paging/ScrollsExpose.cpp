// Script exposure of the scroll helpers and the paging widgets. Script functions given as
// callbacks become delegates whose identity is the script function.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/ScrollHelpers.h"

namespace yarv {
namespace {

using YarvGame::UI::ScrollPositionElement;
using YarvGame::UI::ScrollPositionGroup;

[[maybe_unused]] const bool kExposed = [] {
  lua::Class<ScrollPositionGroup>("YarvGame.UI.ScrollPositionGroup")
      .Method<&ScrollPositionGroup::Register>("Register")
      .Method<&ScrollPositionGroup::CalaAllElementPosition>("CalaAllElementPosition")
      .Method<&ScrollPositionGroup::CalaOneElementPosition>("CalaOneElementPosition")
      .Field<&ScrollPositionGroup::viewport>("viewport");
  lua::Class<ScrollPositionElement>("YarvGame.UI.ScrollPositionElement")
      .Property<&ScrollPositionElement::rectTransform>("rectTransform");
  lua::Class<NewScrollViewController>("NewScrollViewController")
      .Method<&NewScrollViewController::Init>("Init")
      .Method<&NewScrollViewController::SetEndDragEvent>("SetEndDragEvent")
      .Method<&NewScrollViewController::OnEndDrag>("OnEndDrag");
  lua::Class<NewScrollbarValueChange>("NewScrollbarValueChange")
      .Method<&NewScrollbarValueChange::Init>("Init")
      .Method<&NewScrollbarValueChange::SetScrollBarCallBack>("SetScrollBarCallBack");
  lua::Class<NewScrollGuideArrow>("NewScrollGuideArrow")
      .Field<&NewScrollGuideArrow::mGuideArrowEffect>("mGuideArrowEffect")
      .Field<&NewScrollGuideArrow::ShowNum>("ShowNum")
      .Field<&NewScrollGuideArrow::mEndValue>("mEndValue")
      .Field<&NewScrollGuideArrow::OverEndValueShow>("OverEndValueShow");
  lua::Class<UIComponents>("UIComponents").Static<&UIComponents::SetScrollbarValueChange>("SetScrollbarValueChange");
  return true;
}();

}  // namespace
}  // namespace yarv
