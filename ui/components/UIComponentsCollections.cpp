// Collection facades of UIComponents: lists, loop lists, grids, the carousel, the script-driven
// loop lists and the Init helpers.
#include <string>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/components/UIComponentsFacades.h"
#include "ui/widgets/animation/ProgressBars.h"
#include "ui/widgets/choosers/CircleChoosing.h"
#include "ui/widgets/controls/ClickWidgets.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/lists/EnhancelScrollView.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/NewGridViews.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/lists/NewLoopLists.h"
#include "ui/widgets/lists/NewVerticalList.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv {

using facades::Ensure;
using facades::EnsureInit;
using facades::Find;
using namespace YarvGame::UI;

namespace {

// Turns static calls that take a Transform into calls on the list, grid or carousel widget of that
// object. Apart from the scroll-bar sum, a facade runs its hot-fix line, fetches the widget
// through Find, Ensure or EnsureInit, and forwards the call only when the result is not null.
// Nothing is kept here between calls; children, index and effects belong to the widgets. The list
// adders also pass TargetAndTemplate before they fetch, while the grid and carousel adders hand
// the child on untested. The effect facades use Find, so they start nothing on an object without
// the widget.
constexpr const char* kNoFather = "the father is not exist, how can he get a child";

// The two null logs of the add-child facades; false (with the error to the caller logged) when
// the target or the template is missing.
bool TargetAndTemplate(engine::Transform* trans, engine::Transform* childExampleItem, const char* facade) {
  // Neither test returns early, so a call with both pointers null logs both messages and then the
  // summary line below, three errors in all.
  if (!trans) LogUtils::LogError(kNoFather);
  if (!childExampleItem) LogUtils::LogError("the child is null");
  if (trans && childExampleItem) return true;
  // The two messages above are the same for every caller, so this line carries the facade's name
  // to show which call was refused.
  LogUtils::LogError(std::string(facade) + ": no target or no template, nothing added");
  return false;
}

}  // namespace

// ---- vertical and horizontal lists ----

engine::Transform* UIComponents::AddVerticalLayoutGroupChild(engine::Transform* trans,
                                                             engine::Transform* childExampleItem, ChildCall call,
                                                             Value data) {
  // The hook line comes before the null tests, so it receives the arguments exactly as the caller
  // gave them, nulls included. Facades that return a value use this macro; void ones use the _VOID
  // form.
  YARV_HOTFIX("UIComponents.AddVerticalLayoutGroupChild", trans, childExampleItem, call, data);
  // Tested before EnsureInit, so a call without a template leaves the target as it was instead of
  // setting up a list that gets no child.
  if (!TargetAndTemplate(trans, childExampleItem, "AddVerticalLayoutGroupChild")) return nullptr;
  auto* list = EnsureInit<NewVerticalList>(trans);
  // A null result does not tell the caller which step failed: the arguments were refused, no list
  // could be had, or AddChild itself returned null.
  return list ? list->AddChild(childExampleItem, call, data) : nullptr;
}

// Same checks as AddVerticalLayoutGroupChild, but it ends in the list's AddChild1 and returns
// nothing, so a caller that needs the new child's transform has to use the other facade.
void UIComponents::AddVerticalListChild1(engine::Transform* _trans, engine::Transform* childExampleItem,
                                         ChildCall _call, Value data) {
  YARV_HOTFIX_VOID("UIComponents.AddVerticalListChild1", _trans, childExampleItem, _call, data);
  if (!TargetAndTemplate(_trans, childExampleItem, "AddVerticalListChild1")) return;
  if (auto* list = EnsureInit<NewVerticalList>(_trans)) list->AddChild1(childExampleItem, _call, data);
}

// Uses Find, so an object without a NewVerticalList is passed over silently; no error is logged
// and no list is set up.
void UIComponents::ImpactVerticalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ImpactVerticalList", trans);
  if (auto* list = Find<NewVerticalList>(trans)) list->impactList();
}

void UIComponents::RemoveVerticalListFirstChildWhenOverMax(engine::Transform* trans, int32_t max) {
  YARV_HOTFIX_VOID("UIComponents.RemoveVerticalListFirstChildWhenOverMax", trans, max);
  // The limit is passed on as given, so what zero or a negative max means is decided by
  // RemoveFirstWhenOverMax alone.
  if (auto* list = Find<NewVerticalList>(trans)) list->RemoveFirstWhenOverMax(max);
}

// Does its own null tests instead of calling TargetAndTemplate. Each test returns at once, so with
// both pointers null only the missing father is logged.
void UIComponents::RemoveVerticalLayoutGroupChild(engine::Transform* trans, engine::Transform* targetItemTrans) {
  YARV_HOTFIX_VOID("UIComponents.RemoveVerticalLayoutGroupChild", trans, targetItemTrans);
  if (!trans) {
    LogUtils::LogError(kNoFather);
    return;
  }
  if (!targetItemTrans) {
    LogUtils::LogError("the child item is null");
    return;
  }
  // Fetched with Ensure, not EnsureInit: this path does not ask for the list to be initialised
  // before the item is removed.
  if (auto* list = Ensure<NewVerticalList>(trans)) list->RemoveItem(targetItemTrans);
}

void UIComponents::ClearVerticalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearVerticalList", trans);
  // Clearing goes through Find, so clearing an object that has no list does nothing. The grid and
  // carousel clears below differ: they use EnsureInit.
  if (auto* list = Find<NewVerticalList>(trans)) list->Clear();
}

void UIComponents::SetVerticalListIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetVerticalListIndex", trans, index);
  // EnsureInit lets the index be set on an object to which no child has been added yet. The value
  // is not checked against the number of children here.
  if (auto* list = EnsureInit<NewVerticalList>(trans)) list->SetIndex(index);
}

// The three effect facades differ only in the list method they reach: DoEffect, DoEffect1 or
// DoEffect2. Each is a silent no-op when Find yields no list, so they cannot be used to set one
// up.
void UIComponents::DoVerticalListEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.DoVerticalListEffect", trans);
  if (auto* list = Find<NewVerticalList>(trans)) list->DoEffect();
}

void UIComponents::DoVerticalListEffect1(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.DoVerticalListEffect1", trans);
  if (auto* list = Find<NewVerticalList>(trans)) list->DoEffect1();
}

void UIComponents::DoVerticalListEffect2(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.DoVerticalListEffect2", trans);
  if (auto* list = Find<NewVerticalList>(trans)) list->DoEffect2();
}

void UIComponents::SetVerticalAsLast(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetVerticalAsLast", trans);
  if (auto* list = Find<NewVerticalList>(trans)) list->setAsLast();
}

// Follows the same path as AddVerticalLayoutGroupChild, but on a NewVertivalLoopList, and the new
// child is not handed back. The two list types are separate widgets, so the facades that look for
// a NewVerticalList are not the ones to drive this list.
void UIComponents::AddVerticalLoopListChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                            ChildCall call, Value data) {
  YARV_HOTFIX_VOID("UIComponents.AddVerticalLoopListChild", trans, childExampleItem, call, data);
  if (!TargetAndTemplate(trans, childExampleItem, "AddVerticalLoopListChild")) return;
  if (auto* list = EnsureInit<NewVertivalLoopList>(trans)) list->AddChild(childExampleItem, call, data);
}

void UIComponents::AddHorizontalLayoutGroupChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                                 ChildCall call, Value data) {
  YARV_HOTFIX_VOID("UIComponents.AddHorizontalLayoutGroupChild", trans, childExampleItem, call, data);
  if (!TargetAndTemplate(trans, childExampleItem, "AddHorizontalLayoutGroupChild")) return;
  // Whatever AddChild gives back is dropped; unlike the vertical form, this facade offers the
  // caller no handle to the new child.
  if (auto* list = EnsureInit<NewHorizontalList>(trans)) list->AddChild(childExampleItem, call, data);
}

void UIComponents::DoHorizontalListEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.DoHorizontalListEffect", trans);
  if (auto* list = Find<NewHorizontalList>(trans)) list->DoEffect();
}

void UIComponents::AddHorizontalLoopListChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                              ChildCall call, Value data) {
  YARV_HOTFIX_VOID("UIComponents.AddHorizontalLoopListChild", trans, childExampleItem, call, data);
  if (!TargetAndTemplate(trans, childExampleItem, "AddHorizontalLoopListChild")) return;
  if (auto* list = EnsureInit<NewHorizontalLoopList>(trans)) list->AddChild(childExampleItem, call, data);
}

// ---- grids and the carousel ----

void UIComponents::ClearHorizontalGridView(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearHorizontalGridView", trans);
  // Because of EnsureInit, a clear also leaves an initialised grid behind on an object that had
  // none, ready for the add facade.
  if (auto* grid = EnsureInit<NewHorizontalGridView>(trans)) grid->Clear();
}

void UIComponents::AddHorizontalLayoutGridViewChild(engine::Transform* father, engine::Transform* child,
                                                    ChildCall call, Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddHorizontalLayoutGridViewChild", father, child, call, param);
  // The child is not tested here and no error is logged for a null one; it reaches the grid's
  // AddChild as given. The cast to void marks the dropped result as intended.
  if (auto* grid = EnsureInit<NewHorizontalGridView>(father)) (void)grid->AddChild(child, call, param);
}

void UIComponents::StartHorizontalGridLayoutViewEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StartHorizontalGridLayoutViewEffect", trans);
  if (auto* grid = Find<NewHorizontalGridView>(trans)) {
    // Find does not initialise, so Init is called by hand before the effect starts. It runs on
    // every call of this facade, so the grid's Init has to bear being repeated.
    grid->Init();
    grid->StartEffect();
  }
}

void UIComponents::ClearVerticalGridView(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearVerticalGridView", trans);
  if (auto* grid = EnsureInit<NewVerticalGridView>(trans)) grid->Clear();
}

void UIComponents::AddVerticalLayoutGridView(engine::Transform* father, engine::Transform* child, ChildCall call,
                                             Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddVerticalLayoutGridView", father, child, call, param);
  if (auto* grid = EnsureInit<NewVerticalGridView>(father)) (void)grid->AddChild(child, call, param);
}

float UIComponents::GetVerticalGridViewHight(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.GetVerticalGridViewHight", trans);
  auto* grid = Find<NewVerticalGridView>(trans);
  // 0 stands both for a missing grid and for a grid whose own height is 0; callers that must tell
  // them apart need another test.
  return grid ? grid->getHight() : 0.0f;
}

void UIComponents::ClearEnhanceScrollView(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearEnhanceScrollView", trans);
  if (auto* view = EnsureInit<EnhancelScrollView>(trans)) view->Clear();
}

engine::Transform* UIComponents::AddEnhanceScrollViewChild(engine::Transform* father, engine::Transform* child,
                                                           ChildCall call, Value param) {
  YARV_HOTFIX("UIComponents.AddEnhanceScrollViewChild", father, child, call, param);
  auto* view = EnsureInit<EnhancelScrollView>(father);
  // Unlike the two grid adders, this one returns the new child's transform, or null when there is
  // no view or AddChild returned null.
  return view ? view->AddChild(child, call, param) : nullptr;
}

void UIComponents::StartEnhanceScrollviewViewEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StartEnhanceScrollviewViewEffect", trans);
  if (auto* view = Find<EnhancelScrollView>(trans)) {
    // Same order as for the horizontal grid: Find gives the view as it stands, so Init has to come
    // before StartEffect.
    view->Init();
    view->StartEffect();
  }
}

// Turns a list position into a scroll-bar value. With count 20 and showNum 5, curIndex 4 gives 0,
// curIndex 5 gives 1/15, curIndex 10 gives 6/15 = 0.4, and curIndex 19 gives 15/15, which is
// capped to 0.9999. The result stays within 0 to 0.9999 as long as count is not below showNum.
float UIComponents::SetWrapContentScrollBar(int32_t count, int32_t curIndex, int32_t showNum) {
  YARV_HOTFIX("UIComponents.SetWrapContentScrollBar", count, curIndex, showNum);
  // From here on curIndex is at least showNum, so the numerator below is at least 1 and the value
  // is never 0 once this line is passed.
  if (curIndex < showNum) return 0.0f;
  constexpr float kNearEnd = 0.9999f;
  // Widened to 64 bits before subtracting, so that a negative showNum with a large count cannot
  // overflow a 32-bit int.
  const int64_t span = static_cast<int64_t>(count) - showNum;
  if (span == 0) return kNearEnd;  // a positive amount over nothing: past the end
  const float value = static_cast<float>(static_cast<int64_t>(curIndex) - showNum + 1) / static_cast<float>(span);
  // A value of 1 or more is replaced, so the bar stops just short of its end and 1.0 itself is
  // never returned.
  return value >= 1.0f ? kNearEnd : value;
}

// ---- script-driven loop lists ----

void UIComponents::SetVerticalOrHorizontalLoopList(engine::Transform* rectTrans, engine::Transform* content,
                                                   engine::Transform* item, int32_t count, const std::string& type) {
  YARV_HOTFIX_VOID("UIComponents.SetVerticalOrHorizontalLoopList", rectTrans, content, item, count, type);
  // One message covers all three pointers, so the log does not show which of them was null.
  if (!rectTrans || !content || !item) {
    LogUtils::LogError("uicomponents SetVerticalOrHorizontalLoopList null");
    return;
  }
  // The type arrives as text and has to parse as a LoopListType. This is settled before Ensure
  // runs, so a misspelt type leaves no LoopListInit behind on the object.
  const auto kind = EnumTraits<EnumCenter::LoopListType>::Parse(type);
  if (!kind) {
    LogUtils::LogError("SetVerticalOrHorizontalLoopList: \"" + type + "\" is no LoopListType, nothing built");
    return;
  }
  // The component is fetched without initialisation because its Init needs the scroll object,
  // content, item, count and kind, which only this call can supply.
  if (auto* init = Ensure<LoopListInit>(rectTrans))
    init->Init(rectTrans->Object(), content->Object(), item->Object(), count, *kind);
}

void UIComponents::SetLoopListNormalToggleIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetLoopListNormalToggleIndex", trans, index);
  // The index goes to NewNeedNormalSelectItem, a component of its own, and not to the loop list;
  // it is fetched with Ensure, so no prior setup by the caller is needed.
  if (auto* select = Ensure<NewNeedNormalSelectItem>(trans)) select->SetNormalToggleIndex(index);
}

// ---- Init helpers ----

void UIComponents::InitCircleChoosing(engine::Transform* trans) {
  // All the Init helpers work alike: EnsureInit is called for its effect on the object and the
  // returned widget is dropped. A failure is therefore not reported to the caller.
  YARV_HOTFIX_VOID("UIComponents.InitCircleChoosing", trans);
  (void)EnsureInit<CircleChoosing>(trans);
}

void UIComponents::InitDropDown(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitDropDown", trans);
  (void)EnsureInit<NewDropDown>(trans);
}

void UIComponents::InitHorizontalGridView(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitHorizontalGridView", trans);
  (void)EnsureInit<NewHorizontalGridView>(trans);
}

void UIComponents::InitHorizontalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitHorizontalList", trans);
  (void)EnsureInit<NewHorizontalList>(trans);
}

// Prepares the same widget type that AddHorizontalLoopListChild uses. That facade calls EnsureInit
// itself, so this helper is not a required first step for it.
void UIComponents::InitHorizontalLoopList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitHorizontalLoopList", trans);
  (void)EnsureInit<NewHorizontalLoopList>(trans);
}

void UIComponents::InitProccesBar(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitProccesBar", trans);
  (void)EnsureInit<NewProccesBar>(trans);
}

void UIComponents::InitRawImage(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitRawImage", trans);
  (void)EnsureInit<NewRawImage>(trans);
}

void UIComponents::InitSlider(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitSlider", trans);
  (void)EnsureInit<NewSlider>(trans);
}

void UIComponents::InitToggleGroup(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitToggleGroup", trans);
  (void)EnsureInit<NewToggleGroup>(trans);
}

// Useful ahead of GetVerticalGridViewHight or another facade that relies on Find, since those do
// nothing to set up a missing grid.
void UIComponents::InitVerticalGridView(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitVerticalGridView", trans);
  (void)EnsureInit<NewVerticalGridView>(trans);
}

// Lets the Find-based vertical list facades, such as DoVerticalListEffect, reach a list before any
// child has been added.
void UIComponents::InitVerticalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitVerticalList", trans);
  (void)EnsureInit<NewVerticalList>(trans);
}

void UIComponents::InitVerticalLoopList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitVerticalLoopList", trans);
  (void)EnsureInit<NewVertivalLoopList>(trans);
}

void UIComponents::InitStars(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitStars", trans);
  (void)EnsureInit<NewStars>(trans);
}

void UIComponents::InitButtonScale(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitButtonScale", trans);
  (void)EnsureInit<NewButtonScale>(trans);
}

}  // namespace yarv
