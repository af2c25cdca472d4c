// Script exposure of the list widgets that panel scripts call. Script functions given as data
// callbacks become delegates whose identity is the script function.
#include "frame/LuaValue.h"
#include "ui/widgets/lists/LayoutSizeHelpers.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/NewAutoSelectVerticalList.h"
#include "ui/widgets/lists/NewDelayWidgets.h"
#include "ui/widgets/lists/NewGridViews.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/lists/NewLayoutElement.h"
#include "ui/widgets/lists/NewLightChoosingList.h"
#include "ui/widgets/lists/NewLightList.h"
#include "ui/widgets/lists/NewLoopLists.h"
#include "ui/widgets/lists/NewVerticalList.h"
#include "ui/widgets/lists/UIItemPool.h"

namespace yarv::YarvGame::UI {
namespace {

// Each string is the name a script uses and the template argument is the C++ member behind it, so
// a member can be renamed freely while its string stays. The strings are part of the contract with
// panel scripts, and their exact spelling and letter case count: one list below offers setIndex
// where others offer SetIndex.
const engine::lua::Registration kListsExposed([] {
  // NewLightChoosingList names this class as its base further down, so dropping a name here also
  // takes it from scripts that use that list. Method entries run C++ code, while the two Field
  // entries are bound to data members, so code that depends on them has to read them when it needs
  // them rather than wait for a setter call.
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
  // Offers fewer operations than the vertical list: RemoveItem, RemoveFirstWhenOverMax, setAsLast,
  // ResetRect and AddChildWithoutCreat have no entry here, so a panel script that uses them cannot
  // simply change list direction.
  lua::Class<NewHorizontalList>("YarvGame.UI.NewHorizontalList")
      .Method<&NewHorizontalList::Init>("Init")
      .Method<&NewHorizontalList::AddChild>("AddChild")
      .Method<&NewHorizontalList::SetIndex>("SetIndex")
      .Method<&NewHorizontalList::Clear>("Clear")
      .Method<&NewHorizontalList::DoEffect>("DoEffect");
  // The two grid views differ in more than direction. This one starts its effect with DoEffect and
  // reports its size through getHight, while the horizontal one uses StartEffect and getWidth, so
  // a script that serves both has to branch on the kind.
  lua::Class<NewVerticalGridView>("YarvGame.UI.NewVerticalGridView")
      .Method<&NewVerticalGridView::Init>("Init")
      .Method<&NewVerticalGridView::AddChild>("AddChild")
      .Method<&NewVerticalGridView::Clear>("Clear")
      .Method<&NewVerticalGridView::DoEffect>("DoEffect")
      .Method<&NewVerticalGridView::getHight>("getHight");
  lua::Class<NewHorizontalGridView>("YarvGame.UI.NewHorizontalGridView")
      .Method<&NewHorizontalGridView::Init>("Init")
      .Method<&NewHorizontalGridView::AddChild>("AddChild")
      .Method<&NewHorizontalGridView::Clear>("Clear")
      .Method<&NewHorizontalGridView::StartEffect>("StartEffect")
      .Method<&NewHorizontalGridView::getWidth>("getWidth");
  // Declares no base, so nothing exposed on NewVerticalList arrives here by itself; a new
  // operation wanted on both needs an entry in each. At present AddChild1, impactList and the two
  // curve fields exist for the vertical list alone.
  lua::Class<NewAutoSelectVerticalList>("YarvGame.UI.NewAutoSelectVerticalList")
      .Method<&NewAutoSelectVerticalList::Init>("Init")
      .Method<&NewAutoSelectVerticalList::AddChild>("AddChild")
      .Method<&NewAutoSelectVerticalList::AddChildWithoutCreat>("AddChildWithoutCreat")
      .Method<&NewAutoSelectVerticalList::ResetRect>("ResetRect")
      .Method<&NewAutoSelectVerticalList::SetIndex>("SetIndex")
      .Method<&NewAutoSelectVerticalList::Clear>("Clear")
      .Method<&NewAutoSelectVerticalList::RemoveItem>("RemoveItem")
      .Method<&NewAutoSelectVerticalList::RemoveFirstWhenOverMax>("RemoveFirstWhenOverMax")
      .Method<&NewAutoSelectVerticalList::setAsLast>("setAsLast")
      .Method<&NewAutoSelectVerticalList::DoEffect>("DoEffect")
      .Method<&NewAutoSelectVerticalList::DoEffect1>("DoEffect1")
      .Method<&NewAutoSelectVerticalList::DoEffect2>("DoEffect2");
  lua::Class<NewDelayCreateItem>("YarvGame.UI.NewDelayCreateItem")
      .Method<&NewDelayCreateItem::Init>("Init")
      .Method<&NewDelayCreateItem::StartCreateItem>("StartCreateItem")
      .Method<&NewDelayCreateItem::StartAddItemToChild>("StartAddItemToChild");
  // Init is overloaded, and the bare address of an overloaded method cannot be used as the
  // template argument. The cast picks the version that takes one bool, which is the only one
  // scripts get under this name.
  lua::Class<NewDelayActiveList>("YarvGame.UI.NewDelayActiveList")
      .Method<static_cast<void (NewDelayActiveList::*)(bool)>(&NewDelayActiveList::Init)>("Init")
      .Field<&NewDelayActiveList::mAutoPlay>("mAutoPlay");
  lua::Class<NewListDelayCurve>("YarvGame.UI.NewListDelayCurve")
      .Method<&NewListDelayCurve::GetDelayTime>("GetDelayTime")
      .Field<&NewListDelayCurve::OffsetTime>("OffsetTime");
  lua::Class<NewChildsGroup>("YarvGame.UI.NewChildsGroup")
      .Method<&NewChildsGroup::Init>("Init")
      .Method<&NewChildsGroup::AddChildItem>("AddChildItem")
      .Method<&NewChildsGroup::ClearChilds>("ClearChilds")
      .Method<&NewChildsGroup::resetRectY>("resetRectY");
  // Prefixes are not uniform: this name starts with UIUtilities, many others with YarvGame.UI, and
  // LoopListGrid, UIItemPool and the loop list item classes have none. A script has to use the
  // string exactly as written here.
  lua::Class<UIUtilities::ClampedLayoutGroupAutoCaculate>("UIUtilities.ClampedLayoutGroupAutoCaculate")
      .Method<&UIUtilities::ClampedLayoutGroupAutoCaculate::DoUpdate>("DoUpdate")
      .Field<&UIUtilities::ClampedLayoutGroupAutoCaculate::layoutType>("layoutType")
      .Field<&UIUtilities::ClampedLayoutGroupAutoCaculate::mainScroll>("mainScroll");
  lua::Class<NewSetLayoutElementHeightOrWidth>("YarvGame.UI.NewSetLayoutElementHeightOrWidth")
      .Field<&NewSetLayoutElementHeightOrWidth::mHeigh>("mHeigh")
      .Field<&NewSetLayoutElementHeightOrWidth::mWidth>("mWidth")
      .Field<&NewSetLayoutElementHeightOrWidth::mSetRectTrans>("mSetRectTrans");
  lua::Class<NewAutoTextHight>("YarvGame.UI.NewAutoTextHight").Method<&NewAutoTextHight::Init>("Init");
  // Exposes the same four names as NewHorizontalLoopList, so a script can set up and tune either
  // direction with the same calls.
  lua::Class<NewVertivalLoopList>("YarvGame.UI.NewVertivalLoopList")
      .Method<&NewVertivalLoopList::Init>("Init")
      .Method<&NewVertivalLoopList::AddChild>("AddChild")
      .Field<&NewVertivalLoopList::Resistance>("Resistance")
      .Field<&NewVertivalLoopList::CorrectForce>("CorrectForce");
  lua::Class<NewHorizontalLoopList>("YarvGame.UI.NewHorizontalLoopList")
      .Method<&NewHorizontalLoopList::Init>("Init")
      .Method<&NewHorizontalLoopList::AddChild>("AddChild")
      .Field<&NewHorizontalLoopList::Resistance>("Resistance")
      .Field<&NewHorizontalLoopList::CorrectForce>("CorrectForce");
  // No base here either, unlike NewLightChoosingList, so scripts get no Clear or RemoveItem on
  // this list.
  lua::Class<NewLightList>("YarvGame.UI.NewLightList")
      .Method<&NewLightList::Init>("Init")
      .Method<&NewLightList::AddChild>("AddChild")
      .Field<&NewLightList::Vertical>("Vertical")
      .Field<&NewLightList::MaxScale>("MaxScale")
      .Field<&NewLightList::MinScale>("MinScale")
      .Field<&NewLightList::MaxColor>("MaxColor")
      .Field<&NewLightList::MinColor>("MinColor")
      .Field<&NewLightList::testItem>("testItem")
      .Method<&NewLightList::setIndex>("setIndex");
  lua::Class<NewLightListItem>("YarvGame.UI.NewLightListItem").Method<&NewLightListItem::SetData>("SetData");
  // LoopListGrid calls SetData with two values, the entry first and the list kind second, and its
  // click handler reads mItemDatas in that order and ignores a cell holding fewer than two. A
  // script calling SetData itself should keep to that order.
  lua::Class<BaseLoopListItem>("BaseLoopListItem")
      .Method<&BaseLoopListItem::SetData>("SetData")
      .Method<&BaseLoopListItem::ClearData>("ClearData");
  // Data is a property: assigning it runs set_Data, which rebinds the cells at once, so
  // SetItemRender has to come first or there is no template to bind. mUseLoopItems should be set
  // before the grid starts, because OnStart reads it once to decide whether to listen to
  // scrolling.
  lua::Class<LoopListGrid>("LoopListGrid")
      .Method<&LoopListGrid::SetItemRender>("SetItemRender")
      .Method<&LoopListGrid::Destroy>("Destroy")
      .Method<&LoopListGrid::SelectItem>("SelectItem")
      .Method<&LoopListGrid::InitSetToggle>("InitSetToggle")
      .Method<&LoopListGrid::SetToggle>("SetToggle")
      .Method<&LoopListGrid::OnItemClick>("OnItemClick")
      .Method<&LoopListGrid::RefreshView>("RefreshView")
      .Method<&LoopListGrid::OnDragScrollRect>("OnDragScrollRect")
      .Method<&LoopListGrid::ClearItemList>("ClearItemList")
      .Property<&LoopListGrid::Data, &LoopListGrid::set_Data>("Data")
      .Field<&LoopListGrid::mUseLoopItems>("mUseLoopItems")
      .Field<&LoopListGrid::mUseClickEvent>("mUseClickEvent")
      .Field<&LoopListGrid::mAutoSelectFirst>("mAutoSelectFirst");
  // Instance is static and gives scripts the pool that LoopListGrid also draws from. The grid asks
  // it for cells by list kind and index and copies its template only while the pool holds too few,
  // so items a script adds for a kind count toward what a grid of that kind will bind.
  lua::Class<UIItemPool>("UIItemPool")
      .Static<&UIItemPool::Instance>("Instance")
      .Method<&UIItemPool::AddItemToLoopList>("AddItemToLoopList")
      .Method<&UIItemPool::GetItemLoopList>("GetItemLoopList")
      .Method<&UIItemPool::GetItemLoopListCount>("GetItemLoopListCount")
      .Method<&UIItemPool::ShowItemLoopList>("ShowItemLoopList")
      .Method<&UIItemPool::HideItemLoopList>("HideItemLoopList")
      .Method<&UIItemPool::ShowItemLoopList_Lua>("ShowItemLoopList_Lua")
      .Method<&UIItemPool::HideItemLoopList_Lua>("HideItemLoopList_Lua")
      .Method<&UIItemPool::DestroyItem>("DestroyItem")
      .Method<&UIItemPool::DestroySpecifyItem>("DestroySpecifyItem");
  using InitList = void (LoopListInit::*)(engine::SceneObject*, engine::SceneObject*, engine::SceneObject*, int32_t,
                                          EnumCenter::LoopListType);
  // The alias spells out the overload with three objects, an integer and a list kind; without the
  // cast the name Init would be ambiguous here.
  lua::Class<LoopListInit>("LoopListInit")
      .Method<static_cast<InitList>(&LoopListInit::Init)>("Init")
      .Method<&LoopListInit::Show>("Show");
  // SetData and ClearData come from the BaseLoopListItem entry through Base, so only the two
  // fields are added. The grid matches mIndex against an entry's number when it looks for the cell
  // to select.
  lua::Class<LoopListItem>("LoopListItem")
      .Base<BaseLoopListItem>()
      .Field<&LoopListItem::mIndex>("mIndex")
      .Field<&LoopListItem::mType>("mType");
  // The vertical list's operations come through its base; these names are its own.
  lua::Class<NewLightChoosingList>("YarvGame.UI.NewLightChoosingList")
      .Base<NewVerticalList>()
      .Method<&NewLightChoosingList::Init>("Init")
      .Method<&NewLightChoosingList::AddChild>("AddChild")
      .Field<&NewLightChoosingList::ChoosingScale>("ChoosingScale");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
