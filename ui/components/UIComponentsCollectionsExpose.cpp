// Script exposure of the collection facades of UIComponents, the carousel view and the head
// drag. Script functions given as callbacks become delegates whose identity is the script
// function. The scroll select's form with a start index is "SetScrollSelectWithIndex".
#include <cstdint>
#include <string>

#include "engine/SceneObject.h"
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/EnhancelScrollView.h"
#include "ui/widgets/paging/HeadDrag.h"

namespace yarv {
namespace {

// Registers the carousel view, its item, the head drag and the UIComponents facades under the
// names that scripts use. The work sits in a lambda handed to a namespace-level Registration
// object, which is constructed during static initialisation, so no function here has to be called
// for it. The lambda first sets up the aliases that pick single overloads, then describes one
// class after another. Each entry pairs a C++ member, fixed at compile time, with a name string.
// The compiler checks the member but not the string.
const engine::lua::Registration kUIComponentsCollectionsExposed([] {
  using U = UIComponents;
  using Select = void (*)(engine::Transform*, engine::Transform*, engine::Transform*, engine::Transform*, int32_t,
                          float, float, U::SelectCall, U::SelectCall);
  using SelectFrom = void (*)(engine::Transform*, engine::Transform*, engine::Transform*, engine::Transform*, int32_t,
                              int32_t, float, float, U::SelectCall, U::SelectCall);
  using FillItem = void (EnhanceItem::*)();
  // The cast to FillItem selects the Init that takes no arguments and returns nothing, since the
  // bare name of an overloaded method does not give a single address. If that signature changes,
  // the cast stops compiling rather than binding another form. The two fields are bound as
  // members, next to the method, so scripts reach them on the item itself.
  lua::Class<EnhanceItem>("EnhanceItem")
      .Method<static_cast<FillItem>(&EnhanceItem::Init)>("Init")
      .Field<&EnhanceItem::data>("data")
      .Field<&EnhanceItem::scrollViewItemIndex>("scrollViewItemIndex");
  // Scripts that hold a view can call it directly as well as through the UIComponents facades.
  // Direct calls skip the facade's steps: StartEnhanceScrollviewViewEffect runs Init before
  // StartEffect, so a script that calls StartEffect itself has to see to Init first.
  // ClearAndDestroy, CenterTheItem, GetCenterItemLeaderID and the isStart field have no entry
  // among the facades below and are reached through the view.
  lua::Class<EnhancelScrollView>("EnhancelScrollView")
      .Method<&EnhancelScrollView::Init>("Init")
      .Method<&EnhancelScrollView::AddChild>("AddChild")
      .Method<&EnhancelScrollView::Clear>("Clear")
      .Method<&EnhancelScrollView::StartEffect>("StartEffect")
      .Method<&EnhancelScrollView::ClearAndDestroy>("ClearAndDestroy")
      .Method<&EnhancelScrollView::CenterTheItem>("CenterTheItem")
      .Method<&EnhancelScrollView::GetCenterItemLeaderID>("GetCenterItemLeaderID")
      .Field<&EnhancelScrollView::isStart>("isStart");
  // These are the three fields that SetHeadDrag writes together. Through this class a script can
  // change one of them and leave the other two alone, which the facade does not allow. No method
  // is bound, so creating and removing drags goes through SetHeadDrag and RemoveHeadDrag.
  lua::Class<HeadDrag>("HeadDrag")
      .Field<&HeadDrag::isGoRun>("isGoRun")
      .Field<&HeadDrag::pos>("pos")
      .Field<&HeadDrag::index>("index");
  // The strings are what scripts call, so renaming a C++ method and its entry's string together
  // breaks the scripts that use the old name. A new facade needs its own row here to be reachable
  // under this class. SetScrollSelect is the one overloaded name: Select picks the nine-argument
  // form and SelectFrom the ten-argument one, and the second gets a script name of its own so that
  // the two entries do not collide.
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::AddVerticalLayoutGroupChild>("AddVerticalLayoutGroupChild")
      .Static<&U::AddVerticalListChild1>("AddVerticalListChild1")
      .Static<&U::ImpactVerticalList>("ImpactVerticalList")
      .Static<&U::RemoveVerticalListFirstChildWhenOverMax>("RemoveVerticalListFirstChildWhenOverMax")
      .Static<&U::RemoveVerticalLayoutGroupChild>("RemoveVerticalLayoutGroupChild")
      .Static<&U::ClearVerticalList>("ClearVerticalList")
      .Static<&U::SetVerticalListIndex>("SetVerticalListIndex")
      .Static<&U::DoVerticalListEffect>("DoVerticalListEffect")
      .Static<&U::DoVerticalListEffect1>("DoVerticalListEffect1")
      .Static<&U::DoVerticalListEffect2>("DoVerticalListEffect2")
      .Static<&U::SetVerticalAsLast>("SetVerticalAsLast")
      .Static<&U::AddVerticalLoopListChild>("AddVerticalLoopListChild")
      .Static<&U::AddHorizontalLayoutGroupChild>("AddHorizontalLayoutGroupChild")
      .Static<&U::DoHorizontalListEffect>("DoHorizontalListEffect")
      .Static<&U::AddHorizontalLoopListChild>("AddHorizontalLoopListChild")
      .Static<&U::ClearHorizontalGridView>("ClearHorizontalGridView")
      .Static<&U::AddHorizontalLayoutGridViewChild>("AddHorizontalLayoutGridViewChild")
      .Static<&U::StartHorizontalGridLayoutViewEffect>("StartHorizontalGridLayoutViewEffect")
      .Static<&U::ClearVerticalGridView>("ClearVerticalGridView")
      .Static<&U::AddVerticalLayoutGridView>("AddVerticalLayoutGridView")
      .Static<&U::GetVerticalGridViewHight>("GetVerticalGridViewHight")
      .Static<&U::ClearEnhanceScrollView>("ClearEnhanceScrollView")
      .Static<&U::AddEnhanceScrollViewChild>("AddEnhanceScrollViewChild")
      .Static<&U::StartEnhanceScrollviewViewEffect>("StartEnhanceScrollviewViewEffect")
      .Static<&U::SetWrapContentScrollBar>("SetWrapContentScrollBar")
      .Static<&U::SetVerticalOrHorizontalLoopList>("SetVerticalOrHorizontalLoopList")
      .Static<&U::SetLoopListNormalToggleIndex>("SetLoopListNormalToggleIndex")
      .Static<&U::AddDropDownItem>("AddDropDownItem")
      .Static<&U::SetDropDownText>("SetDropDownText")
      .Static<&U::AddCircleChoosingChild>("AddCircleChoosingChild")
      .Static<&U::ClearCircleChoosingChild>("ClearCircleChoosingChild")
      .Static<&U::StarCircleChoosingEffect>("StarCircleChoosingEffect")
      .Static<&U::DoCircleChoosingSelf>("DoCircleChoosingSelf")
      .Static<&U::AddCircleChoosingVerticalChild>("AddCircleChoosingVerticalChild")
      .Static<&U::ClearCircleChoosingVerticalChild>("ClearCircleChoosingVerticalChild")
      .Static<&U::StarCircleChoosingVerticalEffect>("StarCircleChoosingVerticalEffect")
      .Static<&U::AddLightListChild>("AddLightListChild")
      .Static<&U::ClearLightList>("ClearLightList")
      .Static<&U::AddLightChoosingChild>("AddLightChoosingChild")
      .Static<&U::ClearLightChoosingChild>("ClearLightChoosingChild")
      .Static<&U::ClearCircleScrollChilds>("ClearCircleScrollChilds")
      .Static<&U::AddCircleScrollChild>("AddCircleScrollChild")
      .Static<&U::StartCircleScrollEffect>("StartCircleScrollEffect")
      .Static<&U::SetCircleScrollIndex>("SetCircleScrollIndex")
      .Static<&U::StartCurveGroupEffect>("StartCurveGroupEffect")
      .Static<&U::ClearChildGroupItems>("ClearChildGroupItems")
      .Static<&U::AddChildGroupItem>("AddChildGroupItem")
      .Static<&U::AddChildGroupItems>("AddChildGroupItems")
      .Static<&U::ResetGroupY>("ResetGroupY")
      .Static<static_cast<Select>(&U::SetScrollSelect)>("SetScrollSelect")
      .Static<static_cast<SelectFrom>(&U::SetScrollSelect)>("SetScrollSelectWithIndex")
      .Static<&U::AddNewCircleLayoutController>("AddNewCircleLayoutController")
      .Static<&U::UpdateCircleLayout>("UpdateCircleLayout")
      .Static<&U::SetHeadDrag>("SetHeadDrag")
      .Static<&U::RemoveHeadDrag>("RemoveHeadDrag")
      .Static<&U::SetDelayList>("SetDelayList")
      .Static<&U::SetAutoHideOrSHowItem>("SetAutoHideOrSHowItem")
      .Static<&U::SetLoopItemShowOrHide>("SetLoopItemShowOrHide")
      .Static<&U::ActiveRawImage>("ActiveRawImage")
      .Static<&U::CopyRawImage>("CopyRawImage")
      .Static<&U::InitCircleChoosing>("InitCircleChoosing")
      .Static<&U::InitDropDown>("InitDropDown")
      .Static<&U::InitHorizontalGridView>("InitHorizontalGridView")
      .Static<&U::InitHorizontalList>("InitHorizontalList")
      .Static<&U::InitHorizontalLoopList>("InitHorizontalLoopList")
      .Static<&U::InitProccesBar>("InitProccesBar")
      .Static<&U::InitRawImage>("InitRawImage")
      .Static<&U::InitSlider>("InitSlider")
      .Static<&U::InitToggleGroup>("InitToggleGroup")
      .Static<&U::InitVerticalGridView>("InitVerticalGridView")
      .Static<&U::InitVerticalList>("InitVerticalList")
      .Static<&U::InitVerticalLoopList>("InitVerticalLoopList")
      .Static<&U::InitStars>("InitStars")
      .Static<&U::InitButtonScale>("InitButtonScale");
});

}  // namespace
}  // namespace yarv
