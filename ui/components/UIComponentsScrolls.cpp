/*
 * Binds scroll bars, page turning, arrow paging and drag items to scene nodes that callers pass as
 * transforms. Setup calls reuse the widget already on the node's object or add one, then hand it
 * the values and callbacks. Follow-up calls, which add a child or target or clear data, look the
 * widget up without creating it, so the matching setup call has to come first. Calls that turn or
 * query pages expect a NewCenterOnChild to be on the object already and log an error when it is
 * not. No state is kept here; it lives on the widgets.
 */
#include <string>

#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/NewListItemDrag.h"
#include "ui/widgets/paging/DragDropItems.h"
#include "ui/widgets/paging/PagingWidgets.h"
#include "ui/widgets/paging/ScrollHelpers.h"

namespace yarv {

namespace {

// Looks for an existing W before adding one, so repeated setup of the same node reconfigures one
// widget instead of stacking a second. A null node or a node without an object yields null, which
// callers must test before use.
template <class W>
W* EnsureScrollWidget(engine::Transform* obj) {
  if (!obj || !obj->Object()) return nullptr;
  auto* widget = obj->Object()->GetComponent<W>();
  return widget ? widget : obj->Object()->AddComponent<W>();
}

// Never adds the component, which is what lets the add and clear helpers be called on a node that
// was not set up: they get null and do nothing.
template <class W>
W* Find(engine::Transform* obj) {
  return obj && obj->Object() ? obj->Object()->GetComponent<W>() : nullptr;
}

// The facade argument is the name of the calling helper and goes into the log text. A null node, a
// node without an object and an object without the pager all end in the same message and a null
// result.
NewCenterOnChild* Pager(engine::Transform* obj, const char* facade) {
  NewCenterOnChild* pager = obj && obj->Object() ? obj->Object()->GetComponent<NewCenterOnChild>() : nullptr;
  if (!pager) LogUtils::LogError(std::string(facade) + ": the object carries no NewCenterOnChild");
  return pager;
}

}  // namespace

void UIComponents::SetScrollbarValueChange(engine::Transform* trans, engine::Delegate<float> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollbarValueChange", trans, callBack);
  auto* widget = EnsureScrollWidget<NewScrollbarValueChange>(trans);
  if (!widget) return;
  // Init runs on every call, including those that find an existing widget, and comes before the
  // callback is handed over.
  widget->Init();
  widget->SetScrollBarCallBack(callBack);
}

void UIComponents::InitPageArray(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitPageArray", trans);
  if (NewCenterOnChild* pager = Pager(trans, "InitPageArray")) pager->InitPageArray();
}

void UIComponents::SetCanShop(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetCanShop", trans);
  if (NewCenterOnChild* pager = Pager(trans, "SetCanShop")) pager->SetCanShop();
}

void UIComponents::ShowNextItem(engine::Transform* trans, bool right) {
  YARV_HOTFIX_VOID("UIComponents.ShowNextItem", trans, right);
  NewCenterOnChild* pager = Pager(trans, "ShowNextItem");
  if (!pager) return;
  if (right)
    pager->ToRight();
  else
    pager->ToLeft();
}

void UIComponents::ShowSpecialItem(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.ShowSpecialItem", trans, index);
  // The index is passed on as given, with no range check at this level.
  if (NewCenterOnChild* pager = Pager(trans, "ShowSpecialItem")) pager->SetCurrentPageIndex(index);
}

int32_t UIComponents::GetCurrentPageIndex(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.GetCurrentPageIndex", trans);
  NewCenterOnChild* pager = Pager(trans, "GetCurrentPageIndex");
  // Without a pager the result is 0, the same value a real pager may report, so the logged error
  // is the one sign that tells the two apart.
  return pager ? pager->GetCurrentPageIndex() : 0;
}

void UIComponents::SetChangePage(engine::Transform* trans, engine::Delegate<> toPre, engine::Delegate<> toNext) {
  YARV_HOTFIX_VOID("UIComponents.SetChangePage", trans, toPre, toNext);
  auto* widget = EnsureScrollWidget<NewChangePage>(trans);
  if (!widget) return;
  widget->Init();
  widget->setPreMethod(toPre);
  widget->setNextMethod(toNext);
}

// Shares its NewArrowPage widget with SetScrollBarAutoMove: calling both on one node configures
// the same component twice, not two components.
void UIComponents::SetArrowPage(engine::Transform* trans, float value, int32_t type) {
  YARV_HOTFIX_VOID("UIComponents.SetArrowPage", trans, value, type);
  auto* widget = EnsureScrollWidget<NewArrowPage>(trans);
  if (!widget) return;
  widget->Init();
  // The integer is cast straight to ButType without a check, so callers have to pass the numeric
  // value of an existing enumerator.
  widget->OnSetScrollbarValue(value, static_cast<NewArrowPage::ButType>(type));
}

void UIComponents::SetScrollBarAutoMove(engine::Transform* trans, float value, int32_t count,
                                        engine::Delegate<bool> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollBarAutoMove", trans, value, count, callBack);
  auto* widget = EnsureScrollWidget<NewArrowPage>(trans);
  if (!widget) return;
  widget->Init();
  widget->InitData(value, count, callBack);
}

// Creates the group that AddDragChangeGroupItem later fills, so it has to run before the first
// child is added.
void UIComponents::SetDragChangeGroup(engine::Transform* trans, float distance,
                                      engine::Delegate<engine::Transform*, Value, engine::Transform*, Value> call) {
  YARV_HOTFIX_VOID("UIComponents.SetDragChangeGroup", trans, distance, call);
  auto* group = EnsureScrollWidget<NewDragChangeGroup>(trans);
  if (!group) return;
  group->Init();
  group->SetItemArea(distance, call);
}

void UIComponents::AddDragChangeGroupItem(engine::Transform* trans, engine::Transform* child, Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddDragChangeGroupItem", trans, child, param);
  // With no group on the node the child is dropped without a log entry.
  if (auto* group = Find<NewDragChangeGroup>(trans)) group->AddChild(child, param);
}

void UIComponents::ClearNewSimpleDragItem(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearNewSimpleDragItem", trans);
  if (auto* item = Find<NewSimpleDragItem>(trans)) item->ClearData();
}

void UIComponents::AddNewSimpleDragItem(engine::Transform* trans, const std::string& itemgroupTag,
                                        const std::string& itemuuid,
                                        engine::Delegate<std::string, std::string> callback, bool candragstatus) {
  YARV_HOTFIX_VOID("UIComponents.AddNewSimpleDragItem", trans, itemgroupTag, itemuuid, callback, candragstatus);
  // Unlike the other setup helpers in this group, this one hands over its data without calling
  // Init first.
  if (auto* item = EnsureScrollWidget<NewSimpleDragItem>(trans)) item->SetDropCallback(itemgroupTag, itemuuid, callback, candragstatus);
}

void UIComponents::ClearNewDragItem(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearNewDragItem", trans);
  if (auto* item = Find<NewDragItem>(trans)) item->ClearData();
}

// The drag component goes on trans, the second argument; dragBeginParentTrans is just passed along
// to it. Each call registers one action, and calls with different event names reach the same
// NewDragItem.
void UIComponents::AddNewDragItem(engine::Transform* dragBeginParentTrans, engine::Transform* trans,
                                  const std::string& eventName, engine::Transform* targetTrans,
                                  engine::Delegate<engine::Transform*, engine::Transform*, Value> eventCallBack,
                                  Value eventCallBackparam) {
  YARV_HOTFIX_VOID("UIComponents.AddNewDragItem", dragBeginParentTrans, trans, eventName, targetTrans, eventCallBack,
                   eventCallBackparam);
  auto* item = EnsureScrollWidget<NewDragItem>(trans);
  if (!item) return;
  item->Init();
  // The name is compared exactly and with case. Anything other than the two tested names,
  // including an empty string or a misspelling such as "setInAction", ends up registering the done
  // action.
  if (eventName == "SetInAction")
    item->SetInAction(dragBeginParentTrans, targetTrans, eventCallBack, eventCallBackparam);
  else if (eventName == "SetMoveAction")
    item->SetMoveAction(dragBeginParentTrans, targetTrans, eventCallBack, eventCallBackparam);
  else
    item->SetDoneAction(dragBeginParentTrans, targetTrans, eventCallBack, eventCallBackparam);
}

// Has to precede AddListItemDragTarget on the same node, because that call finds the
// NewListItemDrag but does not create it.
void UIComponents::SetListItemDrag(engine::Transform* trans, engine::Transform* pushItem,
                                   engine::Delegate<engine::Transform*, Value> pushCall, Value pushParam,
                                   engine::Delegate<engine::Transform*, Value, engine::Transform*, Value> onInCall) {
  YARV_HOTFIX_VOID("UIComponents.SetListItemDrag", trans, pushItem, pushCall, pushParam, onInCall);
  auto* widget = EnsureScrollWidget<NewListItemDrag>(trans);
  if (!widget) return;
  widget->Init();
  widget->SetPushItem(pushItem, pushCall, pushParam, onInCall);
}

void UIComponents::AddListItemDragTarget(engine::Transform* trans, engine::Transform* target, Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddListItemDragTarget", trans, target, param);
  if (auto* widget = Find<NewListItemDrag>(trans)) widget->AddTargetList(target, param);
}

void UIComponents::ClearListItemDragTarget(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearListItemDragTarget", trans);
  // Clears the target list alone and leaves the component in place, so new targets can be added
  // without repeating SetListItemDrag.
  if (auto* widget = Find<NewListItemDrag>(trans)) widget->ClearTargetList();
}

}  // namespace yarv
