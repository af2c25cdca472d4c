/*
 * Adds callbacks, grouping and state-driven visuals to engine toggles. Most components here bind a
 * listener to a toggle's value change, keep it in a member and use that member to remove it on
 * destruction; NewSelectToggle uses guarded lambdas instead. A group collects the items of its
 * active children into a list, and its index-based calls work on that list, so it must be filled
 * by Init or RefreshChilds first. User callbacks run inside the toggle's change event and may call
 * back into the group.
 */
#include "ui/widgets/controls/ToggleWidgets.h"

#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {
namespace YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewToggleItem);
YARV_REGISTER_TYPE(NewToggleGroup);
YARV_REGISTER_TEMPLATE_COMPONENT(NewToggleSelectGraphic);
YARV_REGISTER_TYPE(NewToggle);
YARV_REGISTER_TYPE(NewSingleToggle);
YARV_REGISTER_TYPE(NewSelectToggle);
YARV_REGISTER_TEMPLATE_COMPONENT(NewNeedNormalSelectItem);

namespace {
// Drops a value-change listener from a toggle that may be gone already.
void Unlisten(engine::Ref<engine::Toggle>& toggle, const engine::UIEvent<bool>::Listener& listener) {
  // The listener is empty when set-up never ran, so a component can be destroyed without having
  // been initialised.
  if (toggle && listener) toggle->onValueChanged.RemoveListener(listener);
}
}  // namespace

// ---- NewToggleItem ----

void NewToggleItem::Init() {
  YARV_HOTFIX_VOID("NewToggleItem.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  toggle = ComponentExtention::RequireComponent<engine::Toggle>(Object());
  // Kept in a member because removal in OnDestroyed needs the same listener that was added.
  m_listener = engine::UIEvent<bool>::Listener::Bind<&NewToggleItem::OnValueChanged>(this);
  toggle->onValueChanged.AddListener(m_listener);
  // The active and inactive callbacks receive this transform. The guard above lets the assignment
  // run once, so another target set after Init survives further Init calls.
  TargetTransform = GetTransform();
}

// Before Init there is no toggle and the item counts as off.
bool NewToggleItem::Active() {
  YARV_HOTFIX("NewToggleItem.Active", this);
  return toggle && toggle->isOn();
}

void NewToggleItem::set_Active(bool value) {
  YARV_HOTFIX_VOID("NewToggleItem.set_Active", this, value);
  // A disabled toggle keeps its state, so a group cannot switch such an item on or off through
  // this call.
  if (toggle && toggle->Enabled()) toggle->SetIsOn(value);
}

void NewToggleItem::SetFatherGroup(engine::ToggleGroup* group) {
  YARV_HOTFIX_VOID("NewToggleItem.SetFatherGroup", this, group);
  if (toggle) toggle->SetGroup(group);
}

void NewToggleItem::refresh() {
  YARV_HOTFIX_VOID("NewToggleItem.refresh", this);
  // Repeats only the active callback, without touching the toggle or the index and guide
  // callbacks. It does not check that the item is on; refreshActiveTiggle does that.
  if (ActiveMethod) ActiveMethod(TargetTransform.get(), ActiveParam);
}

void NewToggleItem::onClick(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("NewToggleItem.onClick", this, go, param);
  // No callback is called from here; they follow from the toggle's change event through
  // OnValueChanged. Unlike set_Active, this does not ask whether the toggle is enabled.
  if (toggle) toggle->SetIsOn(!toggle->isOn());
}

void NewToggleItem::ClearCallback() {
  YARV_HOTFIX_VOID("NewToggleItem.ClearCallback", this);
  // The parameters, the index callback and the guide callback stay as they are.
  ActiveMethod = VoidDelegate();
  InactiveMethod = VoidDelegate();
}

void NewToggleItem::setChildGray(engine::Transform* target, bool gray) {
  YARV_HOTFIX_VOID("NewToggleItem.setChildGray", this, target, gray);
}

// Switching on calls the item's own callback, then the index callback, then the guide callback.
// Switching off calls only InactiveMethod, so index and guide listeners hear of selections but not
// of deselections.
void NewToggleItem::OnValueChanged(bool isOn) {
  YARV_HOTFIX_VOID("NewToggleItem.OnValueChanged", this, isOn);
  const bool grey = NeedGray && toggle && toggle->group();
  if (isOn) {
    if (grey) setChildGray(GetTransform(), false);
    if (ActiveMethod) ActiveMethod(TargetTransform.get(), ActiveParam);
    if (OnCallBackToggleIndex) OnCallBackToggleIndex(Index);
    if (GuideActiveCallBack) GuideActiveCallBack(true);
  } else {
    if (grey) setChildGray(GetTransform(), true);
    if (InactiveMethod) InactiveMethod(TargetTransform.get(), InactiveParam);
  }
}

void NewToggleItem::OnDestroyed() {
  YARV_HOTFIX_VOID("NewToggleItem.OnDestroyed", this);
  OnCallBackToggleIndex = IndexCall();
  Unlisten(toggle, m_listener);
}

// ---- NewToggleGroup ----

void NewToggleGroup::Init() {
  YARV_HOTFIX_VOID("NewToggleGroup.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  RefreshChilds();
}

void NewToggleGroup::OnStart() {
  YARV_HOTFIX_VOID("NewToggleGroup.OnStart", this);
  // Covers a group that nobody initialised earlier; after an earlier Init the guard there keeps
  // the list from being rebuilt.
  Init();
}

void NewToggleGroup::RefreshChilds() {
  YARV_HOTFIX_VOID("NewToggleGroup.RefreshChilds", this);
  // Rebuilds the list from the current children. Items already present are reused, and since their
  // Init is guarded, they keep their callbacks and are not hooked a second time.
  m_childsTogglesList.clear();
  m_toggleGroup = ComponentExtention::RequireComponent<engine::ToggleGroup>(Object());
  engine::Transform* own = GetTransform();
  for (size_t p = 0; p < own->ChildCount(); ++p) {
    engine::Transform* child = own->Child(p);
    if (!child->Object()->ActiveSelf()) continue;
    auto* item = ComponentExtention::RequireComponent<NewToggleItem>(child);
    // Index is the child's position counted from 1, hidden children included, while the list holds
    // active ones only. With children A, B (hidden) and C, the list has A at 0 and C at 1, but
    // their Index values are 1 and 3.
    item->Index = static_cast<int32_t>(p) + 1;
    // Must come before SetFatherGroup, which does nothing until Init has found the toggle.
    item->Init();
    item->SetFatherGroup(m_toggleGroup.get());
    m_childsTogglesList.emplace_back(item);
  }
}

void NewToggleGroup::SetToggleIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewToggleGroup.SetToggleIndex", this, index);
  // The index is a list position from 0. One out of range is ignored without a log, unlike in the
  // callback setters below.
  if (index < 0 || static_cast<size_t>(index) >= m_childsTogglesList.size()) return;
  // A callback may rebuild the list: walk a copy.
  const auto items = m_childsTogglesList;
  // The target goes on before the others go off. With the first of three items on and index 2,
  // item 2 is switched on, then item 0 is switched off if it is still on; item 1 is already off
  // and is skipped.
  if (items[index]) items[index]->set_Active(true);
  for (size_t i = 0; i < items.size(); ++i)
    if (i != static_cast<size_t>(index) && items[i] && items[i]->Active()) items[i]->set_Active(false);
}

void NewToggleGroup::SetToggleActiveCallBack(int32_t index, NewToggleItem::VoidDelegate call, Value param) {
  YARV_HOTFIX_VOID("NewToggleGroup.SetToggleActiveCallBack", this, index, call, param);
  if (index < 0 || static_cast<size_t>(index) >= m_childsTogglesList.size()) {
    LogUtils::LogError("NewToggleGroup", "this index is out of range when you set toggle active call: " +
                                             std::to_string(index) + "---" + std::to_string(m_childsTogglesList.size()));
    return;
  }
  if (NewToggleItem* item = m_childsTogglesList[index].get()) {
    // Storing the callback does not run it, even when the item is already on; refreshActiveTiggle
    // can be called afterwards for that.
    item->ActiveMethod = std::move(call);
    item->ActiveParam = std::move(param);
  }
}

void NewToggleGroup::SetToggleInactiveCallBack(int32_t index, NewToggleItem::VoidDelegate call, Value param) {
  YARV_HOTFIX_VOID("NewToggleGroup.SetToggleInactiveCallBack", this, index, call, param);
  if (index < 0 || static_cast<size_t>(index) >= m_childsTogglesList.size()) {
    LogUtils::LogError("NewToggleGroup", "this index is out of range when you set toggle positive call: " +
                                             std::to_string(index) + "---" + std::to_string(m_childsTogglesList.size()));
    return;
  }
  if (NewToggleItem* item = m_childsTogglesList[index].get()) {
    item->InactiveMethod = std::move(call);
    item->InactiveParam = std::move(param);
  }
}

void NewToggleGroup::SetToggleSelectIndex(NewToggleItem::IndexCall callBack) {
  YARV_HOTFIX_VOID("NewToggleGroup.SetToggleSelectIndex", this, callBack);
  // Reaches only the items listed now; an item that first appears in a later RefreshChilds has no
  // index callback until this is called again. The callback receives the item's Index, counted
  // from 1.
  for (auto& item : m_childsTogglesList)
    if (item) item->OnCallBackToggleIndex = callBack;
}

void NewToggleGroup::ClearAllCallBack() {
  YARV_HOTFIX_VOID("NewToggleGroup.ClearAllCallBack", this);
  // Only the index callback is removed; the active and inactive callbacks of the items remain.
  for (auto& item : m_childsTogglesList)
    if (item) item->OnCallBackToggleIndex = NewToggleItem::IndexCall();
}

void NewToggleGroup::refreshActiveTiggle() {
  YARV_HOTFIX_VOID("NewToggleGroup.refreshActiveTiggle", this);
  // A copy again, because refresh runs a user callback that may rebuild the list during the loop.
  const auto items = m_childsTogglesList;
  for (const auto& item : items)
    if (item && item->Active()) item->refresh();
}

engine::Transform* NewToggleGroup::GetActiveToggleTrans() {
  YARV_HOTFIX("NewToggleGroup.GetActiveToggleTrans", this);
  // The first item that is on wins, in child order; the result is null when none is on or the list
  // is empty.
  for (const auto& item : m_childsTogglesList)
    if (item && item->Active()) return item->GetTransform();
  return nullptr;
}

void NewToggleGroup::SetChildGray(bool need) {
  YARV_HOTFIX_VOID("NewToggleGroup.SetChildGray", this, need);
  // Only stores the wish: an item consults it at its next value change.
  for (auto& item : m_childsTogglesList)
    if (item) item->NeedGray = need;
}

// ---- NewToggleSelectGraphic ----

void NewToggleSelectGraphic::OnEnable() {
  YARV_HOTFIX_VOID("NewToggleSelectGraphic.OnEnable", this);
  // OnEnable comes with each activation, but the listener must be added once. If the object has no
  // toggle at the first one, the component stays idle afterwards.
  if (m_setUp) return;
  m_setUp = true;
  mToggle = Object()->GetComponent<engine::Toggle>();
  if (!mToggle) return;
  m_listener = engine::UIEvent<bool>::Listener::Bind<&NewToggleSelectGraphic::ApplyState>(this);
  mToggle->onValueChanged.AddListener(m_listener);
  // The listener hears only of changes, so the state the toggle already has is applied by hand.
  ApplyState(mToggle->isOn());
}

void NewToggleSelectGraphic::ApplyState(bool isOn) {
  YARV_HOTFIX_VOID("NewToggleSelectGraphic.ApplyState", this, isOn);
  if (!mToggle || !mToggle->graphic) return;
  engine::Transform* check = mToggle->graphic->GetTransform();
  for (size_t i = 0; i < check->ChildCount(); ++i) {
    // Entries match the graphic's children by position; a child beyond the end of mSelectState
    // counts as not inverted.
    const bool inverted = i < mSelectState.size() && mSelectState[i];
    // Shows a normal child while on and an inverted one while off. With mSelectState {false, true}
    // and three children, on gives shown, hidden, shown, and off gives hidden, shown, hidden.
    check->Child(i)->Object()->SetActive(isOn != inverted);
  }
}

void NewToggleSelectGraphic::OnDestroyed() {
  YARV_HOTFIX_VOID("NewToggleSelectGraphic.OnDestroyed", this);
  Unlisten(mToggle, m_listener);
}

// ---- NewToggle ----

void NewToggle::InitData(bool initIsOn, CallBackToggleIsOn callBack) {
  YARV_HOTFIX_VOID("NewToggle.InitData", this, initIsOn, callBack);
  // Later calls are ignored as a whole, including their callback and initial value.
  if (mIsInit) return;
  mIsInit = true;
  mToggle = ComponentExtention::RequireComponent<engine::Toggle>(Object());
  // Done before the listener and the callback are in place, so the initial state is not reported
  // to callBack.
  mToggle->SetIsOn(initIsOn);
  m_listener = engine::UIEvent<bool>::Listener::Bind<&NewToggle::OnValueChanged>(this);
  mToggle->onValueChanged.AddListener(m_listener);
  OnCallBackIsOn.Clear();
  if (callBack) OnCallBackIsOn.Add(callBack);
}

void NewToggle::OnValueChanged(bool isOn) {
  YARV_HOTFIX_VOID("NewToggle.OnValueChanged", this, isOn);
  OnCallBackIsOn.Invoke(isOn);
}

void NewToggle::OnDestroyed() {
  YARV_HOTFIX_VOID("NewToggle.OnDestroyed", this);
  Unlisten(mToggle, m_listener);
}

// ---- NewSingleToggle ----

void NewSingleToggle::Init() {
  YARV_HOTFIX_VOID("NewSingleToggle.Init", this);
  if (isInit) return;
  isInit = true;
  toggle = ComponentExtention::RequireComponent<engine::Toggle>(Object());
  m_listener = engine::UIEvent<bool>::Listener::Bind<&NewSingleToggle::OnValueChanged>(this);
  toggle->onValueChanged.AddListener(m_listener);
}

void NewSingleToggle::SetToggle(CallBackToggle callBack) {
  YARV_HOTFIX_VOID("NewSingleToggle.SetToggle", this, callBack);
  // Independent of Init, so the two may come in either order. An empty delegate replaces the old
  // one and stops the reports.
  OnCallBack = std::move(callBack);
}

void NewSingleToggle::OnValueChanged(bool isOn) {
  YARV_HOTFIX_VOID("NewSingleToggle.OnValueChanged", this, isOn);
  if (OnCallBack) OnCallBack(isOn);
}

void NewSingleToggle::OnDestroyed() {
  YARV_HOTFIX_VOID("NewSingleToggle.OnDestroyed", this);
  Unlisten(toggle, m_listener);
}

// ---- NewSelectToggle ----

void NewSelectToggle::Init() {
  YARV_HOTFIX_VOID("NewSelectToggle.Init", this);
  if (isInit) return;
  engine::Transform* own = GetTransform();
  for (size_t i = 0; i < own->ChildCount(); ++i) {
    auto found = own->Child(i)->Object()->GetComponentsInChildren<engine::Toggle>(true);
    if (found.empty()) {
      LogUtils::LogError("NewSelectToggle", "no toggle under child " + own->Child(i)->Object()->Name());
      continue;
    }
    // Only the first toggle found under each child is used; further ones below the same child get
    // no listener.
    toggleList.emplace_back(found.front());
  }
  engine::Ref<NewSelectToggle> self(this);
  for (size_t k = 0; k < toggleList.size(); ++k) {
    // Counts the toggles found and not the children. If the second of three children has no
    // toggle, the third child's toggle reports 2.
    const auto number = static_cast<int32_t>(k) + 1;
    // The lambda holds a Ref and not a bare pointer, since nothing here removes these listeners: a
    // toggle that outlives this component finds the Ref empty and does nothing.
    toggleList[k]->onValueChanged.AddListener([self, number](bool isOn) {
      if (self) self->OnCurClickToggle(isOn, number);
    });
  }
  isInit = true;
}

void NewSelectToggle::SetToggleSelectIndex(CallBackSelectToggleIndex callBack) {
  YARV_HOTFIX_VOID("NewSelectToggle.SetToggleSelectIndex", this, callBack);
  // An empty callback is ignored and the earlier one stays, unlike in NewSingleToggle::SetToggle.
  if (callBack) onCallBackIndex = std::move(callBack);
}

void NewSelectToggle::OnCurClickToggle(bool isOn, int32_t index) {
  YARV_HOTFIX_VOID("NewSelectToggle.OnCurClickToggle", this, isOn, index);
  // When the choice moves from one toggle to another, only the one going on is reported.
  if (isOn && onCallBackIndex) onCallBackIndex(index);
}

// ---- NewNeedNormalSelectItem ----

int32_t NewNeedNormalSelectItem::NormalToggleIndex() {
  YARV_HOTFIX("NewNeedNormalSelectItem.NormalToggleIndex", this);
  return mNormalToggleIndex;
}

void NewNeedNormalSelectItem::SetNormalToggleIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewNeedNormalSelectItem.SetNormalToggleIndex", this, index);
  // Stores the number only; no toggle is switched here.
  mNormalToggleIndex = index;
}

}  // namespace YarvGame::UI

// ---- ToggleListener ----

namespace UIUtilities {

YARV_REGISTER_TEMPLATE_FIELDS(ToggleListener);

void ToggleListener::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ToggleListener.RemapReferences", this, map);
  if (!toggleControlActiveNode.Raw()) return;
  auto it = map.find(static_cast<const engine::EngineObject*>(toggleControlActiveNode.Raw()));
  // After cloning, a node that was copied along is replaced by its copy, so the clone switches its
  // own node. A node absent from the map keeps the original reference.
  if (it != map.end()) toggleControlActiveNode = engine::Ref<engine::SceneObject>(dynamic_cast<engine::SceneObject*>(it->second));
}

void ToggleListener::OnCreate() {
  YARV_HOTFIX_VOID("ToggleListener.OnCreate", this);
  GameMonoBehaviour::OnCreate();
}

void ToggleListener::OnEnable() {
  YARV_HOTFIX_VOID("ToggleListener.OnEnable", this);
  if (m_setUp) return;
  m_setUp = true;
  m_toggle = ComponentExtention::RequireComponent<engine::Toggle>(Object());
  // Brings the node in line with the toggle once, at the first enable. The listener is not removed
  // on disable, so no second pass is made when the object is enabled again.
  ApplyState(m_toggle->isOn());
  m_listener = engine::UIEvent<bool>::Listener::Bind<&ToggleListener::ApplyState>(this);
  m_toggle->onValueChanged.AddListener(m_listener);
}

void ToggleListener::ApplyState(bool val) {
  YARV_HOTFIX_VOID("ToggleListener.ApplyState", this, val);
  if (toggleControlActiveNode) toggleControlActiveNode->SetActive(val);
}

void ToggleListener::OnDestroyed() {
  YARV_HOTFIX_VOID("ToggleListener.OnDestroyed", this);
  if (m_toggle && m_listener) m_toggle->onValueChanged.RemoveListener(m_listener);
}

}  // namespace UIUtilities
}  // namespace yarv
