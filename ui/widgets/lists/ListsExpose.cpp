// Script exposure of the list widgets that panel scripts call. Script functions given as data
// callbacks become delegates whose identity is the script function.
#include "frame/LuaValue.h"
#include "ui/widgets/lists/NewLayoutElement.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace yarv::YarvGame::UI {
namespace {

[[maybe_unused]] const bool kExposed = [] {
  lua::Class<NewVerticalList>("YarvGame.UI.NewVerticalList")
      .Method<&NewVerticalList::Init>("Init")
      .Method<&NewVerticalList::AddChild>("AddChild")
      .Method<&NewVerticalList::AddChild1>("AddChild1")
      .Method<&NewVerticalList::impactList>("impactList")
      .Method<&NewVerticalList::AddChildWithoutCreat>("AddChildWithoutCreat")
      .Method<&NewVerticalList::SetIndex>("SetIndex")
      .Method<&NewVerticalList::setAsLast>("setAsLast")
      .Method<&NewVerticalList::Clear>("Clear")
      .Method<&NewVerticalList::RemoveItem>("RemoveItem")
      .Method<&NewVerticalList::RemoveFirstWhenOverMax>("RemoveFirstWhenOverMax")
      .Method<&NewVerticalList::ResetRect>("ResetRect")
      .Method<&NewVerticalList::DoEffect>("DoEffect")
      .Method<&NewVerticalList::DoEffect1>("DoEffect1")
      .Method<&NewVerticalList::DoEffect2>("DoEffect2")
      .Field<&NewVerticalList::NeedCurveEffect>("NeedCurveEffect")
      .Field<&NewVerticalList::DelayTimePerChild>("DelayTimePerChild");
  return true;
}();

}  // namespace
}  // namespace yarv::YarvGame::UI
