// Script exposure of the scroll helpers, paging, carousel, drag-and-drop and drag-out widgets. Script functions given as
// callbacks become delegates whose identity is the script function.
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "ui/framework/ScriptPointerEvent.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/NewListItemDrag.h"
#include "ui/widgets/paging/DragDropItems.h"
#include "ui/widgets/paging/NewCarouselImage.h"
#include "ui/widgets/paging/PagingWidgets.h"
#include "ui/widgets/paging/ScrollHelpers.h"

namespace yarv {
namespace {

using YarvGame::UI::ScrollPositionElement;
using YarvGame::UI::ScrollPositionGroup;
using ui::CallPointerHandler;

// The position callback is set by scripts; reading it tells whether one is set.
bool PositionChangeSet(const ScrollPositionGroup& g) { return static_cast<bool>(g.OnPositionChange); }
// Replaces the one stored callback; an empty delegate clears it, and PositionChangeSet then reads
// false. The pair is uneven: scripts write a function but read back a boolean, so what they read
// from OnPositionChange cannot be kept and assigned again later to restore an earlier callback.
void SetPositionChange(ScrollPositionGroup& g, ScrollPositionGroup::HandleOnPositionChange call) {
  // Plain assignment, so a second callback takes the place of the first instead of joining it. The
  // parameter is the function's own copy, so moving from it leaves the caller's delegate alone.
  g.OnPositionChange = std::move(call);
}

// A namespace-scope object, so it is constructed during static initialization and no code has to
// name it. The lambda captures nothing. Each entry pairs a member pointer with a string: removing
// or renaming the C++ member breaks the build here, but a changed string still compiles and only
// shows up in scripts that use the old name.
const engine::lua::Registration kScrollsExposed([] {
  // This class and ScrollPositionElement are registered under their namespace-qualified names,
  // while the widgets below use bare names; scripts have to spell each as registered.
  // OnPositionChange goes through the two free functions above because its read type and its write
  // type differ.
  lua::Class<ScrollPositionGroup>("YarvGame.UI.ScrollPositionGroup")
      .Method<&ScrollPositionGroup::Register>("Register")
      .Method<&ScrollPositionGroup::CalaAllElementPosition>("CalaAllElementPosition")
      .Method<&ScrollPositionGroup::CalaOneElementPosition>("CalaOneElementPosition")
      .Field<&ScrollPositionGroup::viewport>("viewport")
      .Property<&PositionChangeSet, &SetPositionChange>("OnPositionChange");
  // rectTransform is bound as a property with one accessor and no setter, whereas mGroup is bound
  // as a plain field, directly to the member.
  lua::Class<ScrollPositionElement>("YarvGame.UI.ScrollPositionElement")
      .Property<&ScrollPositionElement::rectTransform>("rectTransform")
      .Field<&ScrollPositionElement::mGroup>("mGroup");
  // OnEndDrag is bound directly here, while the handlers of the same name in NewCenterOnChild and
  // NewCarouselImage go through CallPointerHandler. Keep that difference in mind when changing its
  // parameters.
  lua::Class<NewScrollViewController>("NewScrollViewController")
      .Method<&NewScrollViewController::Init>("Init")
      .Method<&NewScrollViewController::SetEndDragEvent>("SetEndDragEvent")
      .Method<&NewScrollViewController::OnEndDrag>("OnEndDrag");
  // No field is bound, so through this entry scripts can act on the widget only by Init and
  // SetScrollBarCallBack.
  lua::Class<NewScrollbarValueChange>("NewScrollbarValueChange")
      .Method<&NewScrollbarValueChange::Init>("Init")
      .Method<&NewScrollbarValueChange::SetScrollBarCallBack>("SetScrollBarCallBack");
  // Only fields are bound, so scripts set this widget up by plain writes and have no method to
  // call through this entry. Lua names are case-sensitive: it is ShowNum here but showNum in
  // NewCenterOnChild.
  lua::Class<NewScrollGuideArrow>("NewScrollGuideArrow")
      .Field<&NewScrollGuideArrow::mGuideArrowEffect>("mGuideArrowEffect")
      .Field<&NewScrollGuideArrow::ShowNum>("ShowNum")
      .Field<&NewScrollGuideArrow::mEndValue>("mEndValue")
      .Field<&NewScrollGuideArrow::OverEndValueShow>("OverEndValueShow");
  // Some state can be reached in two ways, such as SetCanShop and mCanShop, or SetCurrentPageIndex
  // and currentPage. A write to the field sets the member alone and runs none of the method's
  // code. The two drag handlers are bound through CallPointerHandler, instantiated with the class
  // and the handler, so the function scripts reach is that adapter and not the member itself.
  lua::Class<NewCenterOnChild>("NewCenterOnChild")
      .Method<&NewCenterOnChild::InitPageArray>("InitPageArray")
      .Method<&NewCenterOnChild::SetCanShop>("SetCanShop")
      .Method<&NewCenterOnChild::ToLeft>("ToLeft")
      .Method<&NewCenterOnChild::ToRight>("ToRight")
      .Method<&NewCenterOnChild::SetCurrentPageIndex>("SetCurrentPageIndex")
      .Method<&NewCenterOnChild::GetCurrentPageIndex>("GetCurrentPageIndex")
      .Method<&NewCenterOnChild::GetTotalPages>("GetTotalPages")
      .Method<&NewCenterOnChild::GetCurPage>("GetCurPage")
      .Method<&NewCenterOnChild::ChangeAlpha>("ChangeAlpha")
      .Field<&NewCenterOnChild::scrollSpeed>("scrollSpeed")
      .Field<&NewCenterOnChild::showNum>("showNum")
      .Field<&NewCenterOnChild::currentPage>("currentPage")
      .Field<&NewCenterOnChild::pageCount>("pageCount")
      .Field<&NewCenterOnChild::mCanShop>("mCanShop")
      .Field<&NewCenterOnChild::Grid>("Grid")
      .Field<&NewCenterOnChild::scale>("scale")
      .Field<&NewCenterOnChild::scrollRect>("scrollRect")
      .Field<&NewCenterOnChild::pageArray>("pageArray")
      .Field<&NewCenterOnChild::targetPagePosition>("targetPagePosition")
      .Field<&NewCenterOnChild::isDrag>("isDrag")
      .Field<&NewCenterOnChild::items>("items")
      .Field<&NewCenterOnChild::isInit>("isInit")
      .Field<&NewCenterOnChild::lastPage>("lastPage")
      .Method<&CallPointerHandler<NewCenterOnChild, &NewCenterOnChild::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<NewCenterOnChild, &NewCenterOnChild::OnEndDrag>>("OnEndDrag");
  // The keys copy the members' spelling and case, IsVertival and the lower-case toNext and toPre
  // included; scripts depend on them exactly as written. beginDrag and onDrag are bound without
  // the pointer adapter.
  lua::Class<NewChangePage>("NewChangePage")
      .Method<&NewChangePage::Init>("Init")
      .Method<&NewChangePage::setPreMethod>("setPreMethod")
      .Method<&NewChangePage::setNextMethod>("setNextMethod")
      .Method<&NewChangePage::toNext>("toNext")
      .Method<&NewChangePage::toPre>("toPre")
      .Field<&NewChangePage::IsVertival>("IsVertival")
      .Method<&NewChangePage::beginDrag>("beginDrag")
      .Method<&NewChangePage::onDrag>("onDrag");
  // OnCallBackMoveEnd is the one member in this registration bound with Event instead of Field or
  // Property, so it is not exposed as a plain value like mSpeed or mIsMove beside it.
  lua::Class<NewArrowPage>("NewArrowPage")
      .Method<&NewArrowPage::Init>("Init")
      .Method<&NewArrowPage::OnSetScrollbarValue>("OnSetScrollbarValue")
      .Method<&NewArrowPage::InitData>("InitData")
      .Field<&NewArrowPage::mSpeed>("mSpeed")
      .Field<&NewArrowPage::mCount>("mCount")
      .Field<&NewArrowPage::mIsMove>("mIsMove")
      .Event<&NewArrowPage::OnCallBackMoveEnd>("OnCallBackMoveEnd");
  // Nested enums are published under a dotted name of their own. The values come from the C++
  // enumerators, so renumbering them needs no edit here, but the list is written by hand: a new
  // enumerator stays unknown to scripts until it is added.
  lua::Enumeration<NewCarouselImage::AxisType>(
      "NewCarouselImage.AxisType",
      {{"Horizontal", NewCarouselImage::AxisType::Horizontal}, {"Vertical", NewCarouselImage::AxisType::Vertical}});
  // A wrong enumerator in this table fails to compile, while a wrong string or a swapped pair
  // would pass unnoticed, so check each name against its value when editing.
  lua::Enumeration<NewCarouselImage::LoopDirType>("NewCarouselImage.LoopDirType",
                                                  {{"RightOrUp", NewCarouselImage::LoopDirType::RightOrUp},
                                                   {"LeftOrDown", NewCarouselImage::LoopDirType::LeftOrDown}});
  // Besides the setup calls, the working steps are bound too, LoopCell, TweenToCorrect and
  // CalcCorrectDeltaPos among them, so changing their signatures can reach scripts. GetChild is
  // static and takes no instance from the binding. CurrentIndex, CellCount and the four view
  // bounds are properties without a setter here; the settings from mScreenWH to mIsRun are plain
  // fields, and writing one runs no method of the class.
  lua::Class<NewCarouselImage>("NewCarouselImage")
      .Method<&NewCarouselImage::OnChangeIndex>("OnChangeIndex")
      .Method<&CallPointerHandler<NewCarouselImage, &NewCarouselImage::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<NewCarouselImage, &NewCarouselImage::OnInitializePotentialDrag>>(
          "OnInitializePotentialDrag")
      .Method<&CallPointerHandler<NewCarouselImage, &NewCarouselImage::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<NewCarouselImage, &NewCarouselImage::OnEndDrag>>("OnEndDrag")
      .Field<&NewCarouselImage::viewRectTran>("viewRectTran")
      .Field<&NewCarouselImage::header>("header")
      .Field<&NewCarouselImage::contentCheckCache>("contentCheckCache")
      .Field<&NewCarouselImage::currTimeDelta>("currTimeDelta")
      .Method<&NewCarouselImage::Init>("Init")
      .Method<&NewCarouselImage::OnAwake>("OnAwake")
      .Method<&NewCarouselImage::InitData>("InitData")
      .Method<&NewCarouselImage::resizeChildren>("resizeChildren")
      .Method<&NewCarouselImage::AddChild>("AddChild")
      .Method<&NewCarouselImage::MoveToIndex>("MoveToIndex")
      .Method<&NewCarouselImage::CalculateOffset>("CalculateOffset")
      .Method<&NewCarouselImage::SetContentPosition>("SetContentPosition")
      .Method<&NewCarouselImage::TweenToCorrect>("TweenToCorrect")
      .Method<&NewCarouselImage::EnsureListCanAdjust>("EnsureListCanAdjust")
      .Method<&NewCarouselImage::ContentIsLongerThanRect>("ContentIsLongerThanRect")
      .Method<&NewCarouselImage::GetBoundaryState>("GetBoundaryState")
      .Method<&NewCarouselImage::LoopCell>("LoopCell")
      .Method<&NewCarouselImage::CalcCorrectDeltaPos>("CalcCorrectDeltaPos")
      .Static<&NewCarouselImage::GetChild>("GetChild")
      .Property<&NewCarouselImage::CurrentIndex>("CurrentIndex")
      .Property<&NewCarouselImage::CellCount>("CellCount")
      .Property<&NewCarouselImage::viewRectXMin>("viewRectXMin")
      .Property<&NewCarouselImage::viewRectXMax>("viewRectXMax")
      .Property<&NewCarouselImage::viewRectYMin>("viewRectYMin")
      .Property<&NewCarouselImage::viewRectYMax>("viewRectYMax")
      .Field<&NewCarouselImage::mScreenWH>("mScreenWH")
      .Field<&NewCarouselImage::mCellSize>("mCellSize")
      .Field<&NewCarouselImage::mSpacing>("mSpacing")
      .Field<&NewCarouselImage::MMoveAxisType>("MMoveAxisType")
      .Field<&NewCarouselImage::mLoopDirType>("mLoopDirType")
      .Field<&NewCarouselImage::mTweenStepNum>("mTweenStepNum")
      .Field<&NewCarouselImage::mAutoLoop>("mAutoLoop")
      .Field<&NewCarouselImage::mDrag>("mDrag")
      .Field<&NewCarouselImage::mLoopSpaceTime>("mLoopSpaceTime")
      .Field<&NewCarouselImage::mIsRun>("mIsRun");
  // The three callbacks each have their own setter and no getter is bound, so scripts cannot ask
  // this entry which of them are set.
  lua::Class<NewDragItem>("NewDragItem")
      .Method<&NewDragItem::Init>("Init")
      .Method<&NewDragItem::SetInAction>("SetInAction")
      .Method<&NewDragItem::SetMoveAction>("SetMoveAction")
      .Method<&NewDragItem::SetDoneAction>("SetDoneAction")
      .Method<&NewDragItem::ClearData>("ClearData");
  // The tag, the id and the drag status are bound as properties with no setter named here; the
  // methods are what this entry offers for changing the item.
  lua::Class<NewSimpleDragItem>("NewSimpleDragItem")
      .Method<&NewSimpleDragItem::Init>("Init")
      .Method<&NewSimpleDragItem::SetDropCallback>("SetDropCallback")
      .Method<&NewSimpleDragItem::ClearData>("ClearData")
      .Method<&NewSimpleDragItem::ClearRendererSortingOrder>("ClearRendererSortingOrder")
      .Property<&NewSimpleDragItem::ItemGroupTag>("ItemGroupTag")
      .Property<&NewSimpleDragItem::ItemUUID>("ItemUUID")
      .Property<&NewSimpleDragItem::CanDragStatus>("CanDragStatus");
  // IsDraging is the group's own member, not a copy: a script that writes it changes the flag the
  // C++ code sees, so it is best treated as something to read.
  lua::Class<NewDragChangeGroup>("NewDragChangeGroup")
      .Method<&NewDragChangeGroup::Init>("Init")
      .Method<&NewDragChangeGroup::SetItemArea>("SetItemArea")
      .Method<&NewDragChangeGroup::AddChild>("AddChild")
      .Field<&NewDragChangeGroup::mDistance>("mDistance")
      .Field<&NewDragChangeGroup::IsDraging>("IsDraging");
  // The item has SetGroup and the group has AddChild. Each binding forwards to its own method
  // only, so calling one from a script does not by itself go through the other binding.
  lua::Class<NewDragChangeItem>("NewDragChangeItem")
      .Method<&NewDragChangeItem::Init>("Init")
      .Method<&NewDragChangeItem::SetGroup>("SetGroup");
  // This widget is declared with the list widgets, not the paging ones, yet its script entry
  // stands here; a change to its methods has to be carried over to this block.
  lua::Class<NewListItemDrag>("NewListItemDrag")
      .Method<&NewListItemDrag::Init>("Init")
      .Method<&NewListItemDrag::SetPushItem>("SetPushItem")
      .Method<&NewListItemDrag::AddTargetList>("AddTargetList")
      .Method<&NewListItemDrag::ClearTargetList>("ClearTargetList")
      .Method<&NewListItemDrag::getOffset>("getOffset");
  // The node is the whole script surface of this widget: no Init or other method is bound.
  lua::Class<NewSpecialDrag>("NewSpecialDrag").Field<&NewSpecialDrag::dragNode>("dragNode");
  // Every entry is static, so scripts call these on the class without an instance. Some names also
  // occur on a widget, such as InitPageArray, SetCanShop and GetCurrentPageIndex on
  // NewCenterOnChild; those are separate bindings with their own parameters. The list does not
  // cover the whole class: SetClick and ClearClick, which the survey markers call from C++, are
  // not in it.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::SetScrollbarValueChange>("SetScrollbarValueChange")
      .Static<&UIComponents::InitPageArray>("InitPageArray")
      .Static<&UIComponents::SetCanShop>("SetCanShop")
      .Static<&UIComponents::ShowNextItem>("ShowNextItem")
      .Static<&UIComponents::ShowSpecialItem>("ShowSpecialItem")
      .Static<&UIComponents::GetCurrentPageIndex>("GetCurrentPageIndex")
      .Static<&UIComponents::SetChangePage>("SetChangePage")
      .Static<&UIComponents::SetArrowPage>("SetArrowPage")
      .Static<&UIComponents::SetScrollBarAutoMove>("SetScrollBarAutoMove")
      .Static<&UIComponents::SetDragChangeGroup>("SetDragChangeGroup")
      .Static<&UIComponents::AddDragChangeGroupItem>("AddDragChangeGroupItem")
      .Static<&UIComponents::ClearNewSimpleDragItem>("ClearNewSimpleDragItem")
      .Static<&UIComponents::AddNewSimpleDragItem>("AddNewSimpleDragItem")
      .Static<&UIComponents::ClearNewDragItem>("ClearNewDragItem")
      .Static<&UIComponents::AddNewDragItem>("AddNewDragItem")
      .Static<&UIComponents::SetListItemDrag>("SetListItemDrag")
      .Static<&UIComponents::AddListItemDragTarget>("AddListItemDragTarget")
      .Static<&UIComponents::ClearListItemDragTarget>("ClearListItemDragTarget");
});

}  // namespace
}  // namespace yarv
