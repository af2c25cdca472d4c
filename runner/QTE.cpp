/*
 * Runs four kinds of quick-time widget that turn presses or swipes into a grade. Three of them are
 * started by SetQTEShow, which resets the state and runs the first update itself; the
 * multiple-click widget instead follows its trigger's distance. Updates add unscaled time, read
 * the input and end in SetQuickTimeEventResult, the shared way to the trigger and the panel. The
 * running or complete flag is changed before a grade is sent, so one run reports once. Pausing
 * holds back the run-out, and a guide stop holds back both the run-out and the input.
 */
#include "runner/QTE.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "frame/GuideCachePram.h"
#include "frame/LiveInstance.h"
#include "frame/Scheduler.h"
#include "runner/QuickTimeEventUI.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(QTE_OnceClick);
YARV_REGISTER_TEMPLATE_FIELDS(QTE_FingerSlide);
YARV_REGISTER_TEMPLATE_FIELDS(QTE_TimeLimitClick);
YARV_REGISTER_TEMPLATE_FIELDS(QTE_MultipleClick);

using Result = QuickTimeEventDefine::EQuickTimeEventResult;
using Direction = QuickTimeEventDefine::EDirection;
using ParticleEffectController = CommonEffect::ParticleEffectController;

namespace {

// References to objects outside the cloned tree are not in the map and stay as they are.
template <class T>
void RemapQte(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}

// Depth-first search that includes the starting transform; among equal names the first in child
// order wins.
engine::Transform* FindByName(engine::Transform* t, std::string_view name) {
  if (!t) return nullptr;
  if (t->Object()->Name() == name) return t;
  for (size_t i = 0; i < t->ChildCount(); ++i)
    if (engine::Transform* found = FindByName(t->Child(i), name)) return found;
  return nullptr;
}

// The enumeration's name, or its number for a value that has none.
std::string DirectionName(Direction d) {
  switch (d) {
    case Direction::None: return "None";
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
    case Direction::Forward: return "Forward";
    case Direction::Backward: return "Backward";
  }
  return std::to_string(static_cast<int32_t>(d));
}

void SetShown(engine::Transform* t, bool shown) {
  if (t && !t->IsDestroyed()) t->Object()->SetActive(shown);
}

void SetShown(engine::SceneObject* o, bool shown) {
  if (o && !o->IsDestroyed()) o->SetActive(shown);
}

void PlayEffect(ParticleEffectController* e) {
  if (e && !e->IsDestroyed()) e->Play();
}

}  // namespace

// ---- QTE ----

Result QTE::GradeByRatio(float r) {
  // Grades by the share of the life that has passed, and later is better up to the end: 0.05 is
  // too early and fails, 0.4 is already Great, 0.85 is Perfect. Above 1 fails again.
  YARV_HOTFIX("QTE.GradeByRatio", r);
  if (r < 0.1f) return Result::QTE_Faild;
  if (r < 0.4f) return Result::QTE_Good;
  if (r < 0.7f) return Result::QTE_Great;
  if (r <= 1.0f) return Result::QTE_Perfect;
  return Result::QTE_Faild;
}

float QTE::GuideStopTime(int32_t grade, float life) {
  // Gives the time at which a guided run stops for the tutorial, or -1 for no stop. Grade 2 with a
  // life of 1 s stops at 0.5 s. A target of -1, the value for an unforced run, falls outside 0 to
  // 3 and so gets no stop.
  YARV_HOTFIX("QTE.GuideStopTime", grade, life);
  static constexpr float kStops[4] = {0.1f, 0.3f, 0.5f, 0.8f};
  return grade >= 0 && grade <= 3 ? life * kStops[grade] : -1.0f;
}

void QTE::PauseGame() {
  YARV_HOTFIX_VOID("QTE.PauseGame", this);
  _isPauseGame = true;
}

void QTE::ContinueGame() {
  YARV_HOTFIX_VOID("QTE.ContinueGame", this);
  _isPauseGame = false;
}

void QTE::End() {
  YARV_HOTFIX_VOID("QTE.End", this);
  engine::Engine& e = Object()->GetEngine();
  // MoveEffect may have put the effect under another parent, where destroying this object would
  // not remove it, so a scene effect is destroyed separately.
  if (isSceneEffect)
    if (QTEEffect* fx = effect.get(); fx && !fx->IsDestroyed()) e.Destroy(fx->Object());
  e.Destroy(Object());
}

void QTE::MoveEffect(engine::Transform* parent) {
  YARV_HOTFIX_VOID("QTE.MoveEffect", this, parent);
  QTEEffect* fx = effect.get();
  if (!fx || !parent || parent->IsDestroyed()) return;
  engine::Transform* t = fx->GetTransform();
  // The local transform is reset after the change of parent, so the effect sits exactly on the new
  // parent whatever offset it had before.
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  t->SetLocalRotation(engine::Quat::Identity());
}

void QTE::SetQuickTimeEventResult(EQuickTimeEventResult grade) {
  YARV_HOTFIX_VOID("QTE.SetQuickTimeEventResult", this, grade);
  QTETrigger* trigger = dataAndTrigger.get();
  // A trigger that is missing or no longer interactable drops the grade completely: no panel
  // effect is played and the guide flag is not set.
  if (!trigger || !trigger->Interactable()) return;
  trigger->SetQuickTimeEventResult(grade);
  if (QuickTimeEventUI* panel = qteUI.get(); panel && !panel->IsDestroyed())
    panel->PlayEventResultEffect(static_cast<int32_t>(grade));
  GuideCacheSlot::Set("IsQTEResult", true);
}

void QTE::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTE.RemapReferences", this);
  RemapQte(qteUI, map);
  RemapQte(effect, map);
}

float QTE::UnscaledDelta() {
  YARV_HOTFIX("QTE.UnscaledDelta", this);
  return Object()->GetEngine().Time().unscaledDeltaTime;
}

bool QTE::PressedThisFrame() {
  YARV_HOTFIX("QTE.PressedThisFrame", this);
  const engine::Input& in = Object()->GetEngine().Inputs();
  // A mouse press or the first touch counts; further fingers are ignored.
  return in.GetButtonDown(0) || (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began);
}

bool QTE::ReleasedThisFrame() {
  YARV_HOTFIX("QTE.ReleasedThisFrame", this);
  const engine::Input& in = Object()->GetEngine().Inputs();
  return in.GetButtonUp(0) || (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Ended);
}

engine::Vec2 QTE::PointerPosition() {
  YARV_HOTFIX("QTE.PointerPosition", this);
  const engine::Input& in = Object()->GetEngine().Inputs();
  // In a frame where the button goes down or up, the pointer's position is used even if a touch
  // exists. Otherwise the first touch gives the position.
  if (in.TouchCount() > 0 && !in.GetButtonDown(0) && !in.GetButtonUp(0)) return in.GetTouch(0).position;
  return in.PointerPosition();
}

// Tells whether an active "MaskUI" lies in the UI tree, in which case the widgets ignore input.
// With no live UI manager or no such object the answer is false. The whole tree may be searched,
// so callers that can do so test for a press first.
bool QTE::Masked() {
  YARV_HOTFIX("QTE.Masked");
  YarvGame::UIManager* ui = YarvGame::UIManager::Inited() ? LiveInstance<YarvGame::UIManager>() : nullptr;
  engine::Transform* mask = ui ? FindByName(ui->uiRootTrans(), "MaskUI") : nullptr;
  return mask && mask->Object()->ActiveInHierarchy();
}

void QTE::StopEffect(ParticleEffectController* e) {
  YARV_HOTFIX_VOID("QTE.StopEffect", e);
  if (e && !e->IsDestroyed()) e->Stop(false);
}

void QTE::RunTimingEffect(ParticleEffectController* e, float life) {
  YARV_HOTFIX_VOID("QTE.RunTimingEffect", e, life);
  if (!e || e->IsDestroyed()) return;
  e->Stop(false);
  e->EffectByTimeScale = false;
  // Fits an effect that lasts one second at speed 1 to the given life: a life of 2 s plays at 0.5.
  // A life of zero or less leaves the speed alone and avoids the division.
  if (life > 0) e->SetPlaybackSpeed(1 / life);
  e->Play();
}

void QTE::SetEffectByTimeScale(ParticleEffectController* e, bool byTimeScale) {
  YARV_HOTFIX_VOID("QTE.SetEffectByTimeScale", e, byTimeScale);
  if (e && !e->IsDestroyed()) e->EffectByTimeScale = byTimeScale;
}

void QTE::SendGuideNotice(const std::string& key) {
  YARV_HOTFIX_VOID("QTE.SendGuideNotice", this, key);
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::GuideWaitForNotification, {Value(key)});
}

// ---- QTE_OnceClick ----

void QTE_OnceClick::OnCreate() {
  YARV_HOTFIX_VOID("QTE_OnceClick.OnCreate", this);
  QTE::OnCreate();
  _QTEActiveStatus = false;
}

void QTE_OnceClick::OnEnable() {
  YARV_HOTFIX_VOID("QTE_OnceClick.OnEnable", this);
  // Enabling the object during a run must not stop the effects that the run has started.
  if (_QTEActiveStatus) return;
  StopEffect(_QTEEffectController.get());
  StopEffect(_ClickEffect.get());
  SetShown(_ClickMaskImageTrans.get(), false);
}

// Starts a run of one second. A targetResult other than -1 becomes the grade of an accepted click
// whatever its timing, and 0 to 3 also set a guide stop. Without a live timing effect nothing is
// started and no grade will follow.
void QTE_OnceClick::SetQTEShow(int32_t targetResult) {
  YARV_HOTFIX_VOID("QTE_OnceClick.SetQTEShow", this, targetResult);
  ParticleEffectController* timing = _QTEEffectController.get();
  if (!timing || timing->IsDestroyed()) return;
  // Active first: the activation hook then sees the widget still idle.
  Object()->SetActive(true);
  SetShown(_ClickMaskImageTrans.get(), true);
  StopEffect(_ClickEffect.get());
  _CurQTELife = 1.0f;
  RunTimingEffect(timing, _CurQTELife);
  _AccumilatedTime = 0;
  _QTEActiveStatus = true;
  _ForceQTEResult = targetResult;
  _TriggerQTEGuideTime = GuideStopTime(targetResult, _CurQTELife);
  // The first update runs here, so the current frame's time counts, and without a guide stop a
  // press in this frame does too.
  OnUpdate();
}

void QTE_OnceClick::OnUpdate() {
  YARV_HOTFIX_VOID("QTE_OnceClick.OnUpdate", this);
  if (!_QTEActiveStatus) return;
  _AccumilatedTime += UnscaledDelta();
  // While a guide stop is pending, neither the run-out nor a press is handled. At the stop time
  // the value becomes -1, so the notice goes out once, and input is read from the next update on.
  if (_TriggerQTEGuideTime >= 0) {
    if (_AccumilatedTime >= _TriggerQTEGuideTime) {
      _TriggerQTEGuideTime = -1;
      SendGuideNotice(_QTEListenKey);
    }
    return;
  }
  // The time keeps adding up during a pause; just the run-out waits.
  if (!_isPauseGame && _AccumilatedTime >= _CurQTELife) {
    StopEffect(_QTEEffectController.get());
    _QTEActiveStatus = false;
    SetShown(_ClickMaskImageTrans.get(), false);
    SetQuickTimeEventResult(Result::QTE_Faild);
    Object()->SetActive(false);
  }
  // After a run-out in this same frame the status is already false, and the handler returns
  // without a second grade.
  if (PressedThisFrame()) OnQTEClickListen();
}

void QTE_OnceClick::OnQTEClickListen() {
  YARV_HOTFIX_VOID("QTE_OnceClick.OnQTEClickListen", this);
  // A press under the mask does not end the run; the player can press again until the time is up.
  if (!_QTEActiveStatus || Masked()) return;
  StopEffect(_QTEEffectController.get());
  PlayEffect(_ClickEffect.get());
  SetShown(_ClickMaskImageTrans.get(), false);
  // Example without a forced grade: a click after 0.65 s of a 1 s life has the ratio 0.65 and gets
  // Great.
  const Result grade = _ForceQTEResult != -1 ? static_cast<Result>(_ForceQTEResult)
                                             : GradeByRatio(_AccumilatedTime / _CurQTELife);
  _QTEActiveStatus = false;
  SetQuickTimeEventResult(grade);
}

void QTE_OnceClick::PauseGame() {
  YARV_HOTFIX_VOID("QTE_OnceClick.PauseGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), true);
  _isPauseGame = true;
}

void QTE_OnceClick::ContinueGame() {
  YARV_HOTFIX_VOID("QTE_OnceClick.ContinueGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), false);
  _isPauseGame = false;
}

void QTE_OnceClick::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTE_OnceClick.RemapReferences", this);
  QTE::RemapReferences(map);
  RemapQte(_ClickMaskImageTrans, map);
  RemapQte(_QTEEffectController, map);
  RemapQte(_ClickEffect, map);
}

// ---- QTE_FingerSlide ----

void QTE_FingerSlide::OnCreate() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.OnCreate", this);
  QTE::OnCreate();
  _QTEActiveStatus = false;
}

void QTE_FingerSlide::OnEnable() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.OnEnable", this);
  if (_QTEActiveStatus) return;
  StopEffect(_QTEEffectController.get());
  StopEffect(_ClickEffect.get());
}

// Adds the direction to the key so that a guide step can wait for one particular swipe: a key
// "Slide" with Left gives "SlideLeft".
std::string QTE_FingerSlide::GuideKey() const {
  YARV_HOTFIX("QTE_FingerSlide.GuideKey", this);
  return _QTEListenKey + DirectionName(needDirection);
}

void QTE_FingerSlide::SetFingerDirection() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.SetFingerDirection", this);
  engine::Transform* arrow = _QTEEffectTrans.get();
  if (!arrow) return;
  // The arrow points left when unrotated, and positive angles turn it counter-clockwise, so 90
  // points down for Backward and 270 up for Forward. For other values -1 remains and the arrow
  // keeps its rotation.
  float angle = -1;
  switch (needDirection) {
    case Direction::Left: angle = 0; break;
    case Direction::Right: angle = 180; break;
    case Direction::Forward: angle = 270; break;
    case Direction::Backward: angle = 90; break;
    default: break;
  }
  if (angle >= 0) arrow->SetLocalRotation(engine::Quat::Euler({0, 0, angle}));
  arrow->Object()->SetActive(true);
}

void QTE_FingerSlide::SetQTEShow(int32_t targetResult) {
  YARV_HOTFIX_VOID("QTE_FingerSlide.SetQTEShow", this, targetResult);
  ParticleEffectController* timing = _QTEEffectController.get();
  if (!timing || timing->IsDestroyed()) return;
  Object()->SetActive(true);
  StopEffect(_ClickEffect.get());
  _CurQTELife = 1.0f;
  RunTimingEffect(timing, _CurQTELife);
  _AccumilatedTime = 0;
  _QTEActiveStatus = true;
  // Cleared on each start, since a successful swipe sets it and the widget can be shown again.
  isComplete = false;
  _ForceQTEResult = targetResult;
  _TriggerQTEGuideTime = GuideStopTime(targetResult, _CurQTELife);
  OnUpdate();
}

// Sorts a swipe into one of four sectors bounded by the screen diagonals. From (100, 100) to (200,
// 130) dx is 100 and dy is 30, so dy lies between -100 and 100 and the result is Right. A swipe
// shorter than the minimum gives 0, and one exactly on a diagonal fails the strict comparisons and
// ends as Backward.
int32_t QTE_FingerSlide::Classify(engine::Vec2 start, engine::Vec2 end) {
  YARV_HOTFIX("QTE_FingerSlide.Classify", start, end);
  const float dx = end.x - start.x, dy = end.y - start.y;
  if (std::sqrt(dx * dx + dy * dy) < kSlideMinPixels) return 0;
  if (-dx < dy && dy < dx) return static_cast<int32_t>(Direction::Right);
  if (dx < dy && dy < -dx) return static_cast<int32_t>(Direction::Left);
  if (dy > dx && dy > -dx) return static_cast<int32_t>(Direction::Forward);
  return static_cast<int32_t>(Direction::Backward);
}

int32_t QTE_FingerSlide::SlideCheck() {
  YARV_HOTFIX("QTE_FingerSlide.SlideCheck", this);
  // Under the mask neither end of the swipe is recorded, and a release there gives no direction.
  if (Masked()) return 0;
  if (PressedThisFrame()) startPosition = PointerPosition();
  // The swipe is judged at the release; until then the result is 0.
  if (!ReleasedThisFrame()) return 0;
  endPosition = PointerPosition();
  return Classify(startPosition, endPosition);
}

void QTE_FingerSlide::OnUpdate() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.OnUpdate", this);
  if (!_QTEActiveStatus) return;
  _AccumilatedTime += UnscaledDelta();
  if (_TriggerQTEGuideTime >= 0) {
    if (_AccumilatedTime >= _TriggerQTEGuideTime) {
      _TriggerQTEGuideTime = -1;
      SendGuideNotice(GuideKey());
    }
    return;
  }
  if (!_isPauseGame && _AccumilatedTime >= _CurQTELife) {
    StopEffect(_QTEEffectController.get());
    _QTEActiveStatus = false;
    SetQuickTimeEventResult(Result::QTE_Faild);
    Object()->SetActive(false);
    // This return is needed: the code below does not test the status again, so a swipe released in
    // this frame would send a second grade.
    return;
  }
  const int32_t swipe = SlideCheck();
  // Directions are compared as bits, so a swipe of 0 cannot match. A wrong direction is not a
  // failure; the player may swipe again until the time runs out.
  if ((swipe & static_cast<int32_t>(needDirection)) == 0) return;
  isComplete = true;
  StopEffect(_QTEEffectController.get());
  PlayEffect(_ClickEffect.get());
  const Result grade = _ForceQTEResult != -1 ? static_cast<Result>(_ForceQTEResult)
                                             : GradeByRatio(_AccumilatedTime / _CurQTELife);
  _QTEActiveStatus = false;
  SetQuickTimeEventResult(grade);
  if (Scheduler* s = Scheduler::Inited() ? LiveInstance<Scheduler>() : nullptr) {
    // The notice goes out one frame after the grade. The callback captures nothing, so it does not
    // matter whether the widget still exists, and it looks up the bus when it runs.
    s->WaitNextFrame([] {
      if (EventCenter* bus = LiveInstance<EventCenter>())
        bus->SendNotify(EEventKey::GuideWaitForNotification, {Value(std::string("ParkourQTESlide_Over"))});
    });
  }
}

void QTE_FingerSlide::PauseGame() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.PauseGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), true);
  _isPauseGame = true;
}

void QTE_FingerSlide::ContinueGame() {
  YARV_HOTFIX_VOID("QTE_FingerSlide.ContinueGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), false);
  _isPauseGame = false;
}

void QTE_FingerSlide::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTE_FingerSlide.RemapReferences", this);
  QTE::RemapReferences(map);
  RemapQte(_QTEEffectController, map);
  RemapQte(_ClickEffect, map);
  RemapQte(_QTEEffectTrans, map);
}

// ---- QTE_TimeLimitClick ----

Result QTE_TimeLimitClick::GradeByTaps(int32_t taps) {
  // Grades an attempt that ran out of time by its taps: 7 gives Great and 2 fails. Execute ends
  // the run itself at needClickCount, which SetQTEShow sets to 9, so a run-out there comes with
  // fewer than 9.
  YARV_HOTFIX("QTE_TimeLimitClick.GradeByTaps", taps);
  if (taps >= 9) return Result::QTE_Perfect;
  if (taps >= 6) return Result::QTE_Great;
  if (taps >= 3) return Result::QTE_Good;
  return Result::QTE_Faild;
}

void QTE_TimeLimitClick::OnEnable() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.OnEnable", this);
  if (_QTEActiveStatus) return;
  StopEffect(_QTEEffectController.get());
  StopEffect(_ClickEffect.get());
}

// Starts a tapping run. The target grade is ignored, so this widget has no forced result and no
// guide stop.
void QTE_TimeLimitClick::SetQTEShow(int32_t targetResult) {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.SetQTEShow", this, targetResult);
  (void)targetResult;
  needClickCount = 9;
  clickCount = 0;
  isComplete = false;
  // Active first: the activation hook then sees the widget still idle and stops both effects.
  Object()->SetActive(true);
  _QTEActiveStatus = true;
  SetShown(_ClickObj.get(), true);
  // The timing effect is stretched over goodTime, the same limit that Execute checks.
  RunTimingEffect(_QTEEffectController.get(), goodTime);
  _AccumilatedTime = 0;
  // Empties the fill image, which may still show the taps of an earlier run.
  UpdateEffectClickCount();
  OnUpdate();
}

void QTE_TimeLimitClick::OnUpdate() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.OnUpdate", this);
  Execute();
}

// Counts at most one tap per frame, and does so before looking at the clock, so a tap in the last
// frame still counts. Reaching the needed number ends the run at once with Perfect; otherwise the
// run-out grades the taps made so far.
void QTE_TimeLimitClick::Execute() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.Execute", this);
  if (!_QTEActiveStatus) return;
  if (PressedThisFrame() && !Masked()) {
    ++clickCount;
    UpdateEffectClickCount();
  }
  if (clickCount >= needClickCount) {
    isComplete = true;
    // Cleared before the grade is sent and the object is hidden, so that neither step finds the
    // run still active.
    _QTEActiveStatus = false;
    SetQuickTimeEventResult(Result::QTE_Perfect);
    SetShown(_ClickObj.get(), false);
    StopEffect(_QTEEffectController.get());
    PlayEffect(_ClickEffect.get());
    Object()->SetActive(false);
    return;
  }
  _AccumilatedTime += UnscaledDelta();
  if (!_isPauseGame && _AccumilatedTime >= goodTime) {
    isComplete = true;
    _QTEActiveStatus = false;
    SetQuickTimeEventResult(GradeByTaps(clickCount));
    Object()->SetActive(false);
  }
}

void QTE_TimeLimitClick::UpdateEffectClickCount() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.UpdateEffectClickCount", this);
  // The casts keep the fraction: 3 taps of 9 fill a third, where integer division would give 0.
  // The check on needClickCount prevents a division by zero.
  if (engine::Image* image = _ClickCountImage.get(); image && needClickCount > 0)
    image->SetFillAmount(static_cast<float>(clickCount) / static_cast<float>(needClickCount));
}

void QTE_TimeLimitClick::PauseGame() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.PauseGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), true);
  _isPauseGame = true;
}

void QTE_TimeLimitClick::ContinueGame() {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.ContinueGame", this);
  SetEffectByTimeScale(_QTEEffectController.get(), false);
  _isPauseGame = false;
}

void QTE_TimeLimitClick::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTE_TimeLimitClick.RemapReferences", this);
  // The base class remaps the panel and effect references it declares; the four below belong to
  // this widget.
  QTE::RemapReferences(map);
  RemapQte(_QTEEffectController, map);
  RemapQte(_ClickEffect, map);
  RemapQte(_ClickObj, map);
  RemapQte(_ClickCountImage, map);
}

// ---- QTE_MultipleClick ----

void QTE_MultipleClick::OnUpdate() {
  YARV_HOTFIX_VOID("QTE_MultipleClick.OnUpdate", this);
  // End asks the engine to destroy the object, and this flag keeps a further update from grading
  // again in the meantime.
  if (isComplete) return;
  QTETrigger* trigger = dataAndTrigger.get();
  const float d = trigger ? trigger->CalculateDistance() : 0;
  // The clock runs once the trigger's distance is no greater than startDistance, and coming nearer
  // than faildDistance fails the attempt. Without a trigger the time stays where it is.
  if (trigger && !(d > trigger->startDistance)) {
    if (d < trigger->faildDistance) {
      isComplete = true;
      SetQuickTimeEventResult(Result::QTE_Faild);
      End();
      return;
    }
    // The clock stops while the game is paused, as the other widgets' run-out does.
    if (!_isPauseGame) realTimeRecord += UnscaledDelta();
  }
  // Taps count even before the start distance is reached, when the clock has not begun.
  if (PressedThisFrame() && !Masked()) ++clickCount;
  if (clickCount >= needClickCount) {
    isComplete = true;
    // Fewer seconds are better here, and Great is not given. With perfectTime 2 and goodTime 4,
    // finishing at 1.5 s is Perfect, at 3.1 s Good and at exactly 4 s a failure.
    const Result grade = realTimeRecord < perfectTime ? Result::QTE_Perfect
                         : realTimeRecord < goodTime  ? Result::QTE_Good
                                                      : Result::QTE_Faild;
    SetQuickTimeEventResult(grade);
    End();
    return;
  }
  // Checked after the tap count, so a last tap in the frame that passes the limit goes through the
  // grading above. Here the time must exceed goodTime; being equal leaves the attempt open.
  if (realTimeRecord > goodTime) {
    isComplete = true;
    SetQuickTimeEventResult(Result::QTE_Faild);
    End();
  }
}

}  // namespace yarv
