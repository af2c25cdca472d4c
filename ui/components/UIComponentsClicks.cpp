// Click, press and copy wiring of UIComponents.
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "assets/MovieManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/Singleton.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/YarvButtonSound.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv {

using YarvGame::UI::PushListener;

namespace {
constexpr int32_t kDefaultClickSound = 10001;

bool LiveClickTarget(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// The click listener of a wired object: enabled, with the default sound when it has none.
ClickListener* WireClick(engine::Transform* trans) {
  ClickListener* listener = ClickListener::Get(trans);
  if (!listener) return nullptr;
  listener->SetEnabled(true);
  engine::SceneObject* obj = trans->Object();
  if (!obj->GetComponent<YarvButtonSound>())
    obj->AddComponent<YarvButtonSound>()->SetInfo(kDefaultClickSound, GameSoundHelper::ListenType::Click);
  return listener;
}

// Calls add up on the one listener, but the parameters and curtime are single fields, so the
// latest registration's values replace the earlier ones for all calls. An empty call adds nothing,
// though its parameter is still stored.
void AddPress(engine::Transform* trans, UIComponents::PressCall down, Value downParam, UIComponents::PressCall up,
              Value upParam, float curtime, bool loop) {
  if (!LiveClickTarget(trans)) {
    LogUtils::LogError("UIComponents", "AddPressEvent: no object");
    return;
  }
  auto* press = ComponentExtention::RequireComponent<PushListener>(trans);
  if (down) press->DownCall.Add(down);
  press->DownParam = std::move(downParam);
  if (up) press->UpCall.Add(up);
  press->UpParam = std::move(upParam);
  press->CurTime = curtime;
  // The flag is only ever switched on here; adding an ordinary press later does not end the
  // looping.
  if (loop) press->isLoop = true;
}

// Local position, rotation and scale of `from` onto `to`.
void CopyPlacement(const engine::Transform* from, engine::Transform* to) {
  to->SetLocalPosition(from->LocalPosition());
  to->SetLocalRotation(from->LocalRotation());
  to->SetLocalScale(from->LocalScale());
}

// The copy is made by the engine that owns the original; a null parent leaves it outside any tree.
engine::Transform* Clone(engine::Transform* original, engine::Transform* parent) {
  engine::SceneObject* obj = original->Object();
  return obj->GetEngine().Instantiate(*obj, parent)->GetTransform();
}

// The movie player (assets/) binds its skip button through the click listener.
[[maybe_unused]] const bool kMovieSkipSlot = [] {
  // This runs while the constant is initialised, so the player gets its binding without having to
  // call UIComponents itself. An empty onClick means that the button is to be unbound.
  YarvGame::MovieManager::bindSkipClick = [](engine::Transform* button, std::function<void(engine::SceneObject*)> onClick) {
    if (!onClick) {
      UIComponents::ClearClick(button);
      return;
    }
    UIComponents::SetClick(
        button,
        UIComponents::ClickCall::Lambda([onClick = std::move(onClick)](engine::SceneObject* clicked, Value) { onClick(clicked); }),
        Value());
  };
  return true;
}();
}  // namespace

UIComponents::ClassState& UIComponents::State() {
  YARV_HOTFIX_AS(ClassState&, "UIComponents.State");
  return detail::ResettableState<ClassState>();
}

// Adds the call without removing earlier ones. It also enables the listener again after a
// ClearClick.
void UIComponents::SetClick(engine::Transform* trans, ClickCall call, Value param) {
  YARV_HOTFIX_VOID("UIComponents.SetClick", trans, call, param);
  if (ClickListener* listener = WireClick(trans)) listener->AddListener(std::move(call), std::move(param));
}

// Leaves this call as the only one, so code that sets up the same object repeatedly does not pile
// up callbacks.
void UIComponents::SetClickAfterClearClick(engine::Transform* _trans, ClickCall _call, Value _param) {
  YARV_HOTFIX_VOID("UIComponents.SetClickAfterClearClick", _trans, _call, _param);
  if (ClickListener* listener = WireClick(_trans)) {
    listener->RemoveAllListener();
    listener->AddListener(std::move(_call), std::move(_param));
  }
}

// Besides dropping the calls it disables the listener, which stays on the object; the next
// SetClick enables it again. The click sound component is not removed.
void UIComponents::ClearClick(engine::Transform* _trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearClick", _trans);
  if (ClickListener* listener = ClickListener::Get(_trans)) {
    listener->RemoveAllListener();
    listener->SetEnabled(false);
  }
}

// Covers the parent and everything below it, but unlike ClearClick leaves the listeners enabled.
void UIComponents::ClearAllClick(engine::Transform* _parent) {
  YARV_HOTFIX_VOID("UIComponents.ClearAllClick", _parent);
  if (!LiveClickTarget(_parent)) return;
  for (ClickListener* listener : _parent->Object()->GetComponentsInChildren<ClickListener>(true))
    listener->RemoveAllListener();
}

// Both scales are uniform on the three axes. The listener is enabled even if it has no call yet,
// and no default sound is added.
void UIComponents::SetClickScale(engine::Transform* trans, float begin, float end) {
  YARV_HOTFIX_VOID("UIComponents.SetClickScale", trans, begin, end);
  if (ClickListener* listener = ClickListener::Get(trans)) {
    listener->SetEnabled(true);
    listener->SetScale(engine::Vec3{begin, begin, begin}, engine::Vec3{end, end, end});
  }
}

void UIComponents::SimulationClick(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SimulationClick", trans);
  if (!LiveClickTarget(trans)) return;
  if (ClickListener* listener = ClickListener::Get(trans)) listener->ForceToRespondPointerDown();
}

// A toggle on the object itself counts as clickable without any callback. Otherwise one listener
// with a non-empty list, on the object or below it, is enough; whether that listener is enabled is
// not asked.
bool UIComponents::HasClick(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.HasClick", trans);
  if (!LiveClickTarget(trans)) return false;
  engine::SceneObject* obj = trans->Object();
  if (obj->GetComponent<YarvGame::UI::NewSingleToggle>() || obj->GetComponent<YarvGame::UI::NewToggleItem>())
    return true;
  for (ClickListener* listener : trans->Object()->GetComponentsInChildren<ClickListener>(false))
    if (!listener->callBackList.empty()) return true;
  return false;
}

// Clicks on trans will act on target. No callbacks are copied: a forwarder is added that looks up
// the target's listeners at click time, so calls given to the target later are reached as well,
// and calls already on trans stay.
void UIComponents::CopyClickEvent(engine::Transform* trans, engine::Transform* target) {
  YARV_HOTFIX_VOID("UIComponents.CopyClickEvent", trans, target);
  if (!LiveClickTarget(trans)) {
    LogUtils::LogError("UIComponents", "CopyClickEvent: no object");
    return;
  }
  auto* listener = ComponentExtention::RequireComponent<ClickListener>(trans);
  ClickListener::OnClickPair pair;
  pair.onClick = ClickCall::Function(&UIComponents::ClickForwarder);
  pair.parameter = Value(engine::Ref<engine::Transform>(target));
  listener->callBackList.push_back(std::move(pair));
}

// Runs the target's enabled listeners first, then flips the first NewToggleItem found, then the
// engine toggle if the target carries a NewSingleToggle. The clicked object itself is not used.
void UIComponents::ClickForwarder(engine::SceneObject* clicked, Value target) {
  YARV_HOTFIX_VOID("UIComponents.ClickForwarder", clicked, target);
  // The targets whose forwarded click is running: a forward that comes back to one of them (an
  // object forwarding to itself, two forwarding to each other) stops there instead of
  // recursing without end.
  static std::vector<const engine::Transform*> running;
  try {
    auto ref = target.Get<engine::Ref<engine::Transform>>();
    engine::Transform* t = ref ? ref->get() : nullptr;
    if (!LiveClickTarget(t)) return;
    // If A and B forward to each other, a click on A puts B in the list, B's listener forwards to
    // A and adds it, and A's forward to B finds B there and ends.
    if (std::find(running.begin(), running.end(), t) != running.end()) {
      LogUtils::LogError("UIComponents", "CopyClickEvent: a forwarded click came back to " + t->Object()->Name());
      return;
    }
    running.push_back(t);
    // The destructor takes the entry off on early returns and exceptions too; an entry left behind
    // would block every later click on that target. It is declared after the push so that a failed
    // push removes nothing.
    struct Pop {
      ~Pop() { running.pop_back(); }
    } pop;
    for (ClickListener* listener : t->Object()->GetComponentsInChildren<ClickListener>(false))
      if (listener->Enabled()) listener->ForceToRespondPointerDown();
    // The callbacks just run may have destroyed the target, so it is tested again before each
    // further use.
    if (!LiveClickTarget(t)) return;
    const auto items = t->Object()->GetComponentsInChildren<YarvGame::UI::NewToggleItem>(false);
    if (!items.empty()) items.front()->set_Active(!items.front()->Active());
    if (!LiveClickTarget(t)) return;
    if (t->Object()->GetComponent<YarvGame::UI::NewSingleToggle>()) {
      auto* toggle = t->Object()->GetComponent<engine::Toggle>();
      if (toggle && toggle->Enabled()) toggle->SetIsOn(!toggle->isOn());
    }
  } catch (const std::exception& e) {
    // An exception from a callback ends this forward and is logged here, so it does not reach the
    // listener that started the click.
    LogUtils::LogError("UIComponents", e.what());
  }
}

// The copy has no parent but carries the original's local placement. Click and press listeners are
// then transferred over both trees, which requires the clone to exist with its children.
engine::Transform* UIComponents::CopyObject(engine::Transform* original) {
  YARV_HOTFIX("UIComponents.CopyObject", original);
  if (!LiveClickTarget(original)) {
    LogUtils::LogError("UIComponents", "this object you want copy is null");
    return nullptr;
  }
  engine::Transform* copy = Clone(original, nullptr);
  CopyPlacement(original, copy);
  copyClick(original, copy);
  CopyPressEvent(original, copy);
  return copy;
}

// Walks both trees in step and pairs children by index, so the copy must have its children in the
// original's order. A child without a counterpart is skipped with all that is below it.
void UIComponents::copyClick(engine::Transform* original, engine::Transform* copy) {
  YARV_HOTFIX_VOID("UIComponents.copyClick", original, copy);
  if (!LiveClickTarget(original) || !LiveClickTarget(copy)) return;
  if (auto* from = original->Object()->GetComponent<ClickListener>())
    ComponentExtention::RequireComponent<ClickListener>(copy)->OnCopy(from);
  for (size_t i = 0; i < original->ChildCount(); ++i)
    if (engine::Transform* counterpart = copy->Child(i)) copyClick(original->Child(i), counterpart);
}

void UIComponents::CopyPressEvent(engine::Transform* original, engine::Transform* target) {
  YARV_HOTFIX_VOID("UIComponents.CopyPressEvent", original, target);
  if (!LiveClickTarget(original) || !LiveClickTarget(target)) return;
  if (auto* from = original->Object()->GetComponent<PushListener>()) {
    auto* to = ComponentExtention::RequireComponent<PushListener>(target);
    // These are assignments, so press calls already on the target are replaced, where AddPress
    // would add to them.
    to->DownCall = from->DownCall;
    to->DownParam = from->DownParam;
    to->UpCall = from->UpCall;
    to->UpParam = from->UpParam;
    to->IsDown = from->IsDown;
    to->WaitTime = from->WaitTime;
    to->CurTime = from->CurTime;
  }
  for (size_t i = 0; i < original->ChildCount(); ++i)
    if (engine::Transform* counterpart = target->Child(i)) CopyPressEvent(original->Child(i), counterpart);
}

// Does the same cloning and placement as CopyObject but transfers no click or press calls.
engine::Transform* UIComponents::CopyObjectWithOutListener(engine::Transform* original) {
  YARV_HOTFIX("UIComponents.CopyObjectWithOutListener", original);
  if (!LiveClickTarget(original)) {
    LogUtils::LogError("UIComponents", "this object you want copy is null");
    return nullptr;
  }
  engine::Transform* copy = Clone(original, nullptr);
  CopyPlacement(original, copy);
  if (auto* rect = engine::RectTransform::Of(copy->Object())) {
    // Both anchors are put on the parent's centre, so the rect does not stretch with whatever
    // parent the copy is given later.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
  }
  return copy;
}

void UIComponents::AddPressEvent(engine::Transform* trans, PressCall down, Value downParam, PressCall up,
                                 Value upParam, float curtime) {
  YARV_HOTFIX_VOID("UIComponents.AddPressEvent", trans, down, downParam, up, upParam, curtime);
  AddPress(trans, std::move(down), std::move(downParam), std::move(up), std::move(upParam), curtime, false);
}

void UIComponents::AddLoopPressEvent(engine::Transform* trans, PressCall down, Value downParam, PressCall up,
                                     Value upParam, float curtime) {
  YARV_HOTFIX_VOID("UIComponents.AddLoopPressEvent", trans, down, downParam, up, upParam, curtime);
  AddPress(trans, std::move(down), std::move(downParam), std::move(up), std::move(upParam), curtime, true);
}

// Removes every press listener on the object itself, with all their calls; children keep theirs.
void UIComponents::RemovePressComponent(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RemovePressComponent", trans);
  if (!LiveClickTarget(trans)) return;
  engine::Engine& engine = trans->Object()->GetEngine();
  for (PushListener* press : trans->Object()->GetComponents<PushListener>()) engine.Destroy(press);
}

void UIComponents::SetRaycast(engine::Transform* trans, bool add) {
  YARV_HOTFIX_VOID("UIComponents.SetRaycast", trans, add);
  if (!LiveClickTarget(trans)) return;
  if (auto* graphic = trans->Object()->GetComponent<engine::Graphic>()) graphic->raycastTarget = add;
  else LogUtils::LogError("UIComponents", "SetRaycast: the object has no graphic");
}

void UIComponents::SetRaycastActiveIncludeChilds(engine::Transform* trans, bool active) {
  YARV_HOTFIX_VOID("UIComponents.SetRaycastActiveIncludeChilds", trans, active);
  if (!LiveClickTarget(trans)) return;
  for (engine::Graphic* graphic : trans->Object()->GetComponentsInChildren<engine::Graphic>(true))
    if (graphic->raycastTarget) graphic->SetEnabled(active);
}

}  // namespace yarv
