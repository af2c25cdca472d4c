// Toggle wiring of UIComponents.
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv {

using YarvGame::UI::NewSelectToggle;
using YarvGame::UI::NewSingleToggle;
using YarvGame::UI::NewToggle;
using YarvGame::UI::NewToggleGroup;
using YarvGame::UI::NewToggleItem;

namespace {
// Tests for null before IsDestroyed, since the second test goes through the pointer. Every
// function here passes this gate, directly or through Ready or Find, so a missing or destroyed
// transform makes the call do nothing.
bool LiveToggle(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// The widget on the object (added when missing), initialised; null for no object.
template <class T>
T* Ready(engine::Transform* trans) {
  if (!LiveToggle(trans)) return nullptr;
  T* widget = ComponentExtention::RequireComponent<T>(trans);
  // Runs on every call, also for a widget that was already there, so each setter built on Ready
  // initialises the widget again before it writes to it.
  widget->Init();
  return widget;
}

// The lookup that changes nothing: it neither adds a widget nor calls Init, and gives null when
// the object has none. Queries and refreshes use it so that asking about an object does not turn
// it into a toggle.
template <class T>
T* Find(engine::Transform* trans) {
  return LiveToggle(trans) ? trans->Object()->GetComponent<T>() : nullptr;
}
}  // namespace

void UIComponents::SetToggleSelectCallBack(engine::Transform* trans, engine::Delegate<int32_t> callBack) {
  // Reads callBack, so it has to stay ahead of the std::move below, which may leave the delegate
  // empty. The same order holds in the other setters that move their arguments.
  YARV_HOTFIX_VOID("UIComponents.SetToggleSelectCallBack", trans, callBack);
  if (auto* group = Ready<NewToggleGroup>(trans)) group->SetToggleSelectIndex(std::move(callBack));
}

void UIComponents::SetToggleIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetToggleIndex", trans, index);
  if (auto* group = Ready<NewToggleGroup>(trans)) group->SetToggleIndex(index);
}

// Stores two call and parameter pairs under the same index, one for the toggle turning active and
// one for it turning inactive. Both are replaced together, so a caller who wants to change one
// side must pass the other again.
void UIComponents::SetToggleCallBack(engine::Transform* trans, int32_t index, ToggleCall activeCall, Value activeParam,
                                     ToggleCall inactiveCall, Value inactiveParam) {
  YARV_HOTFIX_VOID("UIComponents.SetToggleCallBack", trans, index, activeCall, activeParam, inactiveCall,
                   inactiveParam);
  if (auto* group = Ready<NewToggleGroup>(trans)) {
    group->SetToggleActiveCallBack(index, std::move(activeCall), std::move(activeParam));
    group->SetToggleInactiveCallBack(index, std::move(inactiveCall), std::move(inactiveParam));
  }
}

// Works on the groups the search from this object returns, so one call can cover a panel that
// holds several. It adds no group where none is found.
void UIComponents::ClearAllToggleSelectCallBack(engine::Transform* _transform) {
  YARV_HOTFIX_VOID("UIComponents.ClearAllToggleSelectCallBack", _transform);
  if (!LiveToggle(_transform)) return;
  for (NewToggleGroup* group : _transform->Object()->GetComponentsInChildren<NewToggleGroup>(false))
    group->ClearAllCallBack();
}

void UIComponents::RefreshActiveToggle(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RefreshActiveToggle", trans);
  // The method name is spelled this way in NewToggleGroup as well; the two must match.
  if (auto* group = Find<NewToggleGroup>(trans)) group->refreshActiveTiggle();
}

void UIComponents::RefreshToggleGroupChilds(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RefreshToggleGroupChilds", trans);
  if (auto* group = Find<NewToggleGroup>(trans)) group->RefreshChilds();
}

// Null for a dead transform or an object without a group; otherwise the group's own answer is
// passed on, so callers must check the result before using it.
engine::Transform* UIComponents::GetActiveToggleTrans(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.GetActiveToggleTrans", trans);
  auto* group = Find<NewToggleGroup>(trans);
  return group ? group->GetActiveToggleTrans() : nullptr;
}

void UIComponents::SetToggleGuideCallBack(engine::Transform* trans, engine::Delegate<bool> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetToggleGuideCallBack", trans, callBack);
  // An item already on the object only has its callback replaced, without another Init. Just an
  // object without one goes on to Ready, which adds and initialises it. The early return also
  // means callBack is moved from once at most.
  if (auto* item = Find<NewToggleItem>(trans)) {
    item->GuideActiveCallBack = std::move(callBack);
    return;
  }
  if (auto* item = Ready<NewToggleItem>(trans)) item->GuideActiveCallBack = std::move(callBack);
}

// The counterpart of SetToggleCallBack for a lone item: no index, and the calls are written
// straight into the item's fields, each overwriting what was there.
void UIComponents::SetSingleToggleCallBack(engine::Transform* trans, ToggleCall activeCall, Value activeParam,
                                           ToggleCall inactiveCall, Value inactiveParam) {
  YARV_HOTFIX_VOID("UIComponents.SetSingleToggleCallBack", trans, activeCall, activeParam, inactiveCall,
                   inactiveParam);
  if (auto* item = Ready<NewToggleItem>(trans)) {
    item->ActiveMethod = std::move(activeCall);
    item->ActiveParam = std::move(activeParam);
    item->InactiveMethod = std::move(inactiveCall);
    item->InactiveParam = std::move(inactiveParam);
  }
}

void UIComponents::ClearSingleToggleCallBack(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearSingleToggleCallBack", trans);
  // Uses Ready rather than Find, so clearing an object that has no item yet leaves it with a
  // fresh, initialised one.
  if (auto* item = Ready<NewToggleItem>(trans)) item->ClearCallback();
}

void UIComponents::SetSingleToggle(engine::Transform* trans, engine::Delegate<bool> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetSingleToggle", trans, callBack);
  if (auto* single = Ready<NewSingleToggle>(trans)) single->SetToggle(std::move(callBack));
}

void UIComponents::SetSingleToggleIsOn(engine::Transform* trans, bool isOn) {
  YARV_HOTFIX_VOID("UIComponents.SetSingleToggleIsOn", trans, isOn);
  // Acts on the engine's own Toggle, not on one of the client's widgets, so no Init is involved;
  // the Toggle is added when missing.
  if (LiveToggle(trans)) ComponentExtention::RequireComponent<engine::Toggle>(trans)->SetIsOn(isOn);
}

void UIComponents::SetToggleEnable(engine::Transform* trans, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SetToggleEnable", trans, enable);
  // Changes only whether the toggle reacts to input; this line does not touch its on or off state.
  if (LiveToggle(trans)) ComponentExtention::RequireComponent<engine::Toggle>(trans)->interactable = enable;
}

// Despite the name it returns no index: it installs callBack on the NewSelectToggle, and the index
// arrives through that delegate.
void UIComponents::GetSelectToggleIndex(engine::Transform* trans, engine::Delegate<int32_t> callBack) {
  YARV_HOTFIX_VOID("UIComponents.GetSelectToggleIndex", trans, callBack);
  if (auto* row = Ready<NewSelectToggle>(trans)) row->SetToggleSelectIndex(std::move(callBack));
}

void UIComponents::SetNewToggle(engine::Transform* trans, bool initIson, engine::Delegate<bool> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetNewToggle", trans, initIson, callBack);
  // The starting state and the callback go in through a single InitData call, so there is no
  // separate step for a caller to order.
  if (auto* toggle = Ready<NewToggle>(trans)) toggle->InitData(initIson, std::move(callBack));
}

}  // namespace yarv
