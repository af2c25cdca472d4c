/*
 * Plays animation curves onto scene objects, lays out children on an arc and shakes an object. The
 * players share one pattern: Init does its one-time setup behind isInited, Play stamps the start
 * on the unscaled clock, and the updates here evaluate the curve at the time since then, doing
 * nothing until both a start and a curve are present. The arc layout is computed only when
 * StartEffect is called, and the shake is handed to the tween runner.
 */
#include "ui/widgets/animation/CurvePlayers.h"

#include <algorithm>
#include <cmath>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/widgets/lists/NewDelayWidgets.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewColorCurve);
YARV_REGISTER_TYPE(NewScaleCurve);
YARV_REGISTER_TYPE(NewPositionCurve);
YARV_REGISTER_TYPE(NewEulerAngleCurve);
YARV_REGISTER_TYPE(NewCurveGroup);
YARV_REGISTER_TYPE(NewDoShakePosition);

namespace {
// Template components: each player's curve and settings (engine/TemplateFields.h).
[[maybe_unused]] const bool kCurvePlayersFields = [] {
  engine::RegisterTemplateFields<NewColorCurve>(TypeRegistry::FullNameOf<NewColorCurve>());
  engine::RegisterTemplateFields<NewScaleCurve>(TypeRegistry::FullNameOf<NewScaleCurve>());
  engine::RegisterTemplateFields<NewPositionCurve>(TypeRegistry::FullNameOf<NewPositionCurve>());
  engine::RegisterTemplateFields<NewEulerAngleCurve>(TypeRegistry::FullNameOf<NewEulerAngleCurve>());
  engine::RegisterTemplateFields<NewCurveGroup>(TypeRegistry::FullNameOf<NewCurveGroup>());
  engine::RegisterTemplateFields<NewDoShakePosition>(TypeRegistry::FullNameOf<NewDoShakePosition>());
  return true;
}();
}  // namespace

namespace {
float Now(const engine::Component& c) { return static_cast<float>(c.Object()->GetEngine().Time().unscaledTime); }

// Depth first, parent before children. An inactive object ends its branch, so graphics below it
// are not collected.
void CollectGraphics(engine::Transform* t, std::vector<engine::Ref<engine::Graphic>>& out) {
  if (!t->Object()->ActiveInHierarchy()) return;
  for (engine::Graphic* g : t->Object()->GetComponents<engine::Graphic>()) out.emplace_back(g);
  for (size_t i = 0; i < t->ChildCount(); ++i) CollectGraphics(t->Child(i), out);
}
}  // namespace

// ---- NewColorCurve ----

void NewColorCurve::OnCreate() {
  YARV_HOTFIX_VOID("NewColorCurve.OnCreate", this);
  Init();
}

void NewColorCurve::Init() {
  YARV_HOTFIX_VOID("NewColorCurve.Init", this);
  BaseNewComponent::Init();
  // The graphics are gathered once; children added or activated after the first Init aren't
  // coloured.
  if (isInited) return;
  isInited = true;
  imgList.clear();
  if (IsImpactChild) {
    CollectGraphics(GetTransform(), imgList);
  } else if (engine::Graphic* g = Object()->GetComponent<engine::Graphic>()) {
    imgList.emplace_back(g);
  }
}

void NewColorCurve::Play() {
  YARV_HOTFIX_VOID("NewColorCurve.Play", this);
  isStarted = true;
  startPlayTime = Now(*this);
}

void NewColorCurve::SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve) {
  YARV_HOTFIX_VOID("NewColorCurve.SetAnimationCurve", this, curve);
  Curve = std::move(curve);
  // The new curve waits for the next Play, which also gives it a fresh start time.
  isStarted = false;
}

void NewColorCurve::OnEnable() {
  YARV_HOTFIX_VOID("NewColorCurve.OnEnable", this);
  Play();
}

void NewColorCurve::OnUpdate() {
  YARV_HOTFIX_VOID("NewColorCurve.OnUpdate", this);
  if (!isStarted || !Curve) return;
  // The clamp caps an overshooting curve at MaxColor and stops a negative value from giving
  // negative channels.
  const float a = std::clamp(Curve->Evaluate(Now(*this) - startPlayTime), 0.0f, 1.0f);
  for (const auto& ref : imgList) {
    engine::Graphic* g = ref.get();
    if (!g) continue;
    engine::Color c = g->color;
    // JustAlpha wins over IgnorAlpha. With MaxColor alpha 0.8 and curve value 0.5 it writes alpha
    // 0.4 and leaves the colour; the second case writes the colour and leaves the alpha; the last
    // writes all four.
    if (JustAlpha) {
      c.a = a * MaxColor.a;
    } else if (IgnorAlpha) {
      c = {a * MaxColor.r, a * MaxColor.g, a * MaxColor.b, c.a};
    } else {
      c = {a * MaxColor.r, a * MaxColor.g, a * MaxColor.b, a * MaxColor.a};
    }
    g->SetColor(c);
  }
}

// ---- NewScaleCurve ----

void NewScaleCurve::OnCreate() {
  YARV_HOTFIX_VOID("NewScaleCurve.OnCreate", this);
  Init();
}

void NewScaleCurve::Init() {
  YARV_HOTFIX_VOID("NewScaleCurve.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewScaleCurve::Play() {
  YARV_HOTFIX_VOID("NewScaleCurve.Play", this);
  isStarted = true;
  startPlayTime = Now(*this);
}

void NewScaleCurve::SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve) {
  YARV_HOTFIX_VOID("NewScaleCurve.SetAnimationCurve", this, curve);
  Curve = std::move(curve);
  isStarted = false;
}

void NewScaleCurve::OnEnable() {
  YARV_HOTFIX_VOID("NewScaleCurve.OnEnable", this);
  Play();
}

// Takes the time since Play less the object's list delay, if it has one, and scales it by speed.
// At speed 2 with a 0.2 s delay, 0.7 s after Play gives 1.
float NewScaleCurve::CurveTime() {
  YARV_HOTFIX("NewScaleCurve.CurveTime", this);
  NewListDelayCurve* delay = Object()->GetComponent<NewListDelayCurve>();
  const float d = delay ? delay->GetDelayTime() : 0;
  return std::fabs(Now(*this) - startPlayTime - d) * speed;
}

void NewScaleCurve::OnUpdate() {
  YARV_HOTFIX_VOID("NewScaleCurve.OnUpdate", this);
  if (!isStarted || !Curve) return;
  GetTransform()->SetLocalScale(Scale * Curve->Evaluate(CurveTime()));
  // A cycle ends at curve time 1 whatever the curve's own length, so with no delay speed 2 makes
  // it last 0.5 s. Without loop, or with another loopType, the curve is evaluated at ever later
  // times.
  if (loop && loopType == LoopType::restart && CurveTime() >= 1) startPlayTime = Now(*this);
}

// ---- NewPositionCurve ----

void NewPositionCurve::OnCreate() {
  YARV_HOTFIX_VOID("NewPositionCurve.OnCreate", this);
  Init();
}

void NewPositionCurve::Init() {
  YARV_HOTFIX_VOID("NewPositionCurve.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewPositionCurve::Play() {
  YARV_HOTFIX_VOID("NewPositionCurve.Play", this);
  isStarted = true;
  startPlayTime = Now(*this);
}

void NewPositionCurve::SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve) {
  YARV_HOTFIX_VOID("NewPositionCurve.SetAnimationCurve", this, curve);
  // isStarted is left as it is: a running player goes on with the new curve from the same elapsed
  // time.
  Curve = std::move(curve);
}

void NewPositionCurve::OnEnable() {
  YARV_HOTFIX_VOID("NewPositionCurve.OnEnable", this);
  // Measured on each enable, so a later change to Pos counts from the next enable; Play alone
  // doesn't refresh it.
  _OffsetValue = {Pos.x - FromPos.x, Pos.y - FromPos.y, Pos.z - FromPos.z};
  Play();
}

void NewPositionCurve::OnUpdate() {
  YARV_HOTFIX_VOID("NewPositionCurve.OnUpdate", this);
  if (!isStarted || !Curve) return;
  engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!rect) return;
  const float a = Curve->Evaluate((Now(*this) - startPlayTime) * _SpeedRate);
  const engine::Vec3 local = GetTransform()->LocalPosition();
  // Curve value 0 gives FromPos and 1 gives Pos: from 100 to 300, a value of 0.5 lands on 200. The
  // value isn't clamped, so a curve may overshoot either end.
  rect->SetAnchoredPosition({ChangeX ? a * _OffsetValue.x + FromPos.x : local.x,
                             ChangeY ? a * _OffsetValue.y + FromPos.y : local.y});
}

// ---- NewEulerAngleCurve ----

void NewEulerAngleCurve::OnCreate() {
  YARV_HOTFIX_VOID("NewEulerAngleCurve.OnCreate", this);
  Init();
}

void NewEulerAngleCurve::Init() {
  YARV_HOTFIX_VOID("NewEulerAngleCurve.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  // Sits behind the isInited guard, so only the first Init starts the player by itself.
  if (isInitPlayTween) Play();
}

void NewEulerAngleCurve::Play() {
  YARV_HOTFIX_VOID("NewEulerAngleCurve.Play", this);
  isStarted = true;
  startPlayTime = Now(*this);
}

void NewEulerAngleCurve::SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve) {
  YARV_HOTFIX_VOID("NewEulerAngleCurve.SetAnimationCurve", this, curve);
  Curve = std::move(curve);
  isStarted = false;
}

void NewEulerAngleCurve::OnEnable() {
  YARV_HOTFIX_VOID("NewEulerAngleCurve.OnEnable", this);
  if (PlayWhenEnable) Play();
}

// ---- NewCurveGroup ----

void NewCurveGroup::OnCreate() {
  YARV_HOTFIX_VOID("NewCurveGroup.OnCreate", this);
  Init();
}

void NewCurveGroup::Init() {
  YARV_HOTFIX_VOID("NewCurveGroup.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  mChilds.clear();
}

// Nothing follows later changes, so call it again after children are added or switched on or off.
void NewCurveGroup::StartEffect() {
  YARV_HOTFIX_VOID("NewCurveGroup.StartEffect", this);
  engine::Transform* self = GetTransform();
  if (self->ChildCount() == 0) return;
  mChilds.clear();
  for (size_t p = 0; p < self->ChildCount(); ++p) {
    engine::Transform* child = self->Child(p);
    // The slot follows the child index, so an inactive child between active ones leaves a gap.
    if (child->Object()->ActiveSelf()) mChilds.push_back({child, static_cast<float>(p) * ItemPerAngle});
  }
  if (mChilds.empty()) return;
  // Half the last angle is taken off each: five active children 10 degrees apart go from 0..40 to
  // -20..20.
  const float half = mChilds.back().angle / 2;
  for (auto& pair : mChilds) pair.angle -= half;
  constexpr float kPi = 3.1415927f;
  for (const auto& pair : mChilds) {
    engine::RectTransform* rect = pair.trans ? engine::RectTransform::Of(pair.trans->Object()) : nullptr;
    if (!rect) continue;
    const float rad = pair.angle * kPi / 180;
    // Angle 0 lies straight below the centre and positive angles go right: 30 degrees at Radius
    // 100 gives about (50, -86.6).
    rect->SetAnchoredPosition({std::sin(rad) * Radius, -std::cos(rad) * Radius});
  }
}

// ---- NewDoShakePosition ----

void NewDoShakePosition::Init() {
  YARV_HOTFIX_VOID("NewDoShakePosition.Init", this);
  BaseNewComponent::Init();
}

void NewDoShakePosition::StartPlayShakePosTween(CallBackShakePos callBack) {
  YARV_HOTFIX_VOID("NewDoShakePosition.StartPlayShakePosTween", this, callBack);
  OnShakePosEnd = callBack;
  Shake();
}

void NewDoShakePosition::StartPlayShakePosTween(float duration, engine::Vec3 strength, int32_t vibrato,
                                                CallBackShakePos callBack) {
  YARV_HOTFIX_VOID("NewDoShakePosition.StartPlayShakePosTween_4", this, duration, strength, vibrato, callBack);
  // These stay in the component, so a later call with only a callback repeats the same shake
  // settings.
  mDuration = duration;
  mPos = strength;
  mVibrato = vibrato;
  OnShakePosEnd = callBack;
  Shake();
}

void NewDoShakePosition::Shake() {
  YARV_HOTFIX_VOID("NewDoShakePosition.Shake", this);
  engine::TweenRunner& runner = engine::TweenRunner::Of(Object()->GetEngine());
  std::shared_ptr<engine::Sequence> sequence = runner.MakeSequence();
  sequence->Append(engine::DOShakePosition(GetTransform(), mDuration, mPos, mVibrato, 90, false, true));
  // The Ref lets the completion skip a component destroyed mid-shake; the callback is read from
  // the member at that moment.
  engine::Ref<NewDoShakePosition> self(this);
  sequence->OnComplete([self] {
    NewDoShakePosition* shake = self.get();
    if (shake && shake->OnShakePosEnd) shake->OnShakePosEnd(shake->GetTransform());
  });
}

}  // namespace yarv::YarvGame::UI
