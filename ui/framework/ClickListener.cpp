/*
 * Filters pointer events into button clicks and animates the press. Get attaches a listener and
 * AddListener queues callbacks; OnPointerClick applies the checks, and OnListenerInvoke then walks
 * the queue before the engine relay's own listeners are told. Press, release, enable and start
 * share mCurScale, the scale last asked for, which keeps a tween from being started twice for the
 * same target. Copies receive their callbacks separately, through OnCopy or OnGuideCopy.
 */
#include "ui/framework/ClickListener.h"

#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ClickListener);

namespace {

// Exactly one touch on the screen; with no finger down, the mouse pointer stands for one.
bool OneTouch(const engine::PointerEventData& data) {
  // Two fingers fail whichever pointer sent the event. With a count of 0 only pointerId -1 passes,
  // so a mouse click works where no touch is reported.
  const int32_t touches = engine::Engine::Current().Inputs().TouchCount();
  return touches == 1 || (touches == 0 && data.pointerId == -1);
}

}  // namespace

void ClickListener::OnClickPair::listener() const {
  YARV_HOTFIX_VOID("ClickListener.OnClickPair.listener", this);
  if (onClick) onClick(belongTo.get(), parameter);
}

// Members not named here take their in-class defaults. A new setting that copies should keep must
// be added to this list.
ClickListener::ClickListener(const ClickListener& other)
    : Cloneable(other), mIsScale(other.mIsScale), mClickAudioType(other.mClickAudioType) {}

ClickListener* ClickListener::Get(engine::Transform* _trans) {
  YARV_HOTFIX("ClickListener.Get", _trans);
  if (!_trans || !_trans->Object()) return nullptr;
  auto* listener = ComponentExtention::RequireComponent<ClickListener>(_trans->Object());
  // Blocked looks only at this reference, so a Button put on the object later counts once Get has
  // run again.
  listener->btn = engine::Ref<engine::Button>(_trans->Object()->GetComponent<engine::Button>());
  return listener;
}

void ClickListener::AddListener(VoidDelegate call, Value param) {
  YARV_HOTFIX_VOID("ClickListener.AddListener", this, call, param);
  callBackList.push_back(OnClickPair{std::move(call), std::move(param), engine::Ref<engine::SceneObject>(Object())});
}

// Called from inside a callback, this ends the walk in OnListenerInvoke. If the callback then adds
// one pair, the index is already 1 and the size 1, so the new pair waits for the next click.
void ClickListener::RemoveAllListener() {
  YARV_HOTFIX_VOID("ClickListener.RemoveAllListener", this);
  callBackList.clear();
}

void ClickListener::OnListenerInvoke() {
  YARV_HOTFIX_VOID("ClickListener.OnListenerInvoke", this);
  for (size_t i = 0; i < callBackList.size(); ++i) {
    // A copy: the callback may change the list.
    const OnClickPair pair = callBackList[i];
    // The try sits inside the loop, so a throw costs only the pair that threw.
    try {
      pair.listener();
    } catch (const std::exception& e) {
      LogUtils::LogError(std::string(e.what()));
    } catch (...) {
      LogUtils::LogError("ClickListener callback threw a non-standard exception");
    }
  }
}

bool ClickListener::Blocked() const {
  YARV_HOTFIX("ClickListener.Blocked", this);
  const engine::Button* b = btn.get();
  return b && !b->interactable;
}

// Leaves lastClickTime alone and does not raise onClick, so a real click straight afterwards is
// still judged against the previous taken one.
void ClickListener::ForceToRespondPointerDown() {
  YARV_HOTFIX_VOID("ClickListener.ForceToRespondPointerDown", this);
  if (Blocked()) return;
  OnListenerInvoke();
}

void ClickListener::SetButtonScale(engine::Vec3 scale) {
  YARV_HOTFIX_VOID("ClickListener.SetButtonScale", this, scale);
  // Compares with the last requested target, not the live scale, so asking again for the same
  // scale in mid-tween does not restart it.
  if (!mIsScale || mCurScale == scale) return;
  mCurScale = scale;
  engine::DOScale(GetTransform(), scale, kScaleTime);
}

void ClickListener::SetScale(engine::Vec3 begin, engine::Vec3 target) {
  YARV_HOTFIX_VOID("ClickListener.SetScale", this, begin, target);
  mBeginScale = begin;
  mTargetScale = target;
  setScaleByOut = true;
}

void ClickListener::CopyPairs(ClickListener* oreginal, engine::SceneObject* belongTo) {
  YARV_HOTFIX_VOID("ClickListener.CopyPairs", this, oreginal, belongTo);
  callBackList.clear();
  if (!oreginal) return;
  // A copy of the list: copying a listener onto itself must not walk a list it empties.
  const std::vector<OnClickPair> pairs = oreginal->callBackList;
  for (const OnClickPair& p : pairs) {
    callBackList.push_back(OnClickPair{p.onClick, p.parameter, engine::Ref<engine::SceneObject>(belongTo)});
    // The handler captures its own copy of the pair by value. A reference into callBackList would
    // dangle as soon as the vector grew or was cleared.
    OnClickPair copy = callBackList.back();
    Events.Add(engine::Delegate<>::Lambda([copy] { copy.listener(); }));
  }
}

void ClickListener::OnCopy(ClickListener* oreginal) {
  YARV_HOTFIX_VOID("ClickListener.OnCopy", this, oreginal);
  CopyPairs(oreginal, Object());
}

void ClickListener::OnGuideCopy(ClickListener* oreginal) {
  YARV_HOTFIX_VOID("ClickListener.OnGuideCopy", this, oreginal);
  // Passing the source's object makes the callbacks see the original button as the one clicked,
  // although the click lands on the copy.
  CopyPairs(oreginal, oreginal ? oreginal->Object() : nullptr);
}

void ClickListener::OnPointerClick(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ClickListener.OnPointerClick", this, &data);
  if (Blocked()) return;
  const double now = engine::Engine::Current().Time().unscaledTime;
  // The limit works out at 0.2999 s. After a click taken at 10.0, one at 10.2 is dropped and one
  // at 10.29995 passes. A dropped click returns before the time is stored, so rapid tapping does
  // not extend the wait.
  if (now - lastClickTime < kClickInterval - kClockSlack) return;
  lastClickTime = now;
  if (!OneTouch(data)) return;
  OnListenerInvoke();
  // The engine relay's own listeners hear the clicks the rules let through.
  onClick.Invoke(Object());
}

void ClickListener::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ClickListener.OnPointerDown", this, &data);
  if (OneTouch(data)) SetButtonScale(mTargetScale);
}

void ClickListener::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ClickListener.OnPointerUp", this, &data);
  if (!Blocked() && OneTouch(data)) SetButtonScale(mBeginScale);
}

void ClickListener::OnEnable() {
  YARV_HOTFIX_VOID("ClickListener.OnEnable", this);
  // On a listener whose scales are still at their defaults, mBeginScale and mCurScale are both
  // zero, so this returns early instead of shrinking the object to nothing.
  SetButtonScale(mBeginScale);
}

void ClickListener::OnStart() {
  YARV_HOTFIX_VOID("ClickListener.Start", this);
  if (setScaleByOut) return;
  const engine::Vec3 s = GetTransform()->LocalScale();
  // Setting mCurScale too marks the object as already at rest, so no tween runs until a press. A
  // resting scale of 0.8 gives a pressed scale of 0.88.
  mBeginScale = mCurScale = s;
  mTargetScale = {s.x * kPressScale, s.y * kPressScale, s.z * kPressScale};
}

}  // namespace yarv
