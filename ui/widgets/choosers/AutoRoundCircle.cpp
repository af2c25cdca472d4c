/*
 * Turns the wheel through a small state machine held in isEnd and isMoving. OnUpdate calls Spin
 * once a script has cleared isEnd; Spin builds a single tween sequence and sets isMoving, which
 * blocks further starts until the sequence completes and Finish calls Reset. Timing and target are
 * read while the sequence is built, so later changes to them wait for the next spin.
 */
#include "ui/widgets/choosers/AutoRoundCircle.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(AutoRoundCircle);

// The flags and m_sequence are left out, so a clone starts at rest and shares no running tween.
AutoRoundCircle::AutoRoundCircle(const AutoRoundCircle& other)
    : Cloneable(other),
      delayTime(other.delayTime),
      endItemID(other.endItemID),
      m_MoveDirection(other.m_MoveDirection),
      m_StepTime(other.m_StepTime),
      stepLenth(other.stepLenth),
      _type(other._type) {}

void AutoRoundCircle::Reset() {
  YARV_HOTFIX_VOID("AutoRoundCircle.Reset", this);
  isSend = false;
  isEnd = true;
  isMoving = false;
}

void AutoRoundCircle::OnEnable() {
  YARV_HOTFIX_VOID("AutoRoundCircle.OnEnable", this);
  Reset();
}

void AutoRoundCircle::SetCurShow(int32_t id) {
  YARV_HOTFIX_VOID("AutoRoundCircle.SetCurShow", this, id);
  if (id < 0) return;
  GetTransform()->SetLocalRotation(engine::Quat::Euler({0, 0, static_cast<float>(-id * stepLenth)}));
}

void AutoRoundCircle::OnUpdate() {
  YARV_HOTFIX_VOID("AutoRoundCircle.Update", this);
  if (isEnd || isMoving) return;
  Spin();
}

void AutoRoundCircle::Finish() {
  YARV_HOTFIX_VOID("AutoRoundCircle.Finish", this);
  // isSend has to be true during the notification, so Reset, which clears it, comes after.
  isSend = true;
  EventCenter::Instance()->SendNotify(EEventKey::OnAutoCircleEnd, Values{});
  Reset();
}

void AutoRoundCircle::Spin() {
  YARV_HOTFIX_VOID("AutoRoundCircle.Spin", this);
  const size_t n = m_StepTime.size();
  if (n == 0) {
    SetCurShow(endItemID);
    Finish();
    return;
  }
  engine::Transform* wheel = GetTransform();
  const float dir = static_cast<float>(m_MoveDirection);
  engine::TweenRunner& runner = engine::TweenRunner::Of(Object()->GetEngine());
  m_sequence = runner.MakeSequence();
  for (size_t j = 0; j + 2 < n; ++j) {
    auto turn = engine::DOLocalRotate(wheel, {0, 0, dir * m_StepTime[j].x * 360}, m_StepTime[j].y,
                                      engine::RotateMode::LocalAxisAdd);
    turn->SetEase(engine::Ease::Linear);
    m_sequence->Append(turn);
  }
  const float z = wheel->LocalRotation().EulerAngles().z;
  // With dir -1, z 0, endItemID 1 and stepLenth 60, b is -420 and folds to -60; the whole turn
  // added below makes it -420, which rests where SetCurShow(1) would.
  float b = 360 * dir - z - static_cast<float>(endItemID * stepLenth);
  if (std::fabs(b) / 360 > 1) b = std::fmod(std::fabs(b), 360.0f) * dir;
  float steps = 0;
  if (stepLenth != 0)
    steps = std::floor(std::fabs(b / static_cast<float>(stepLenth)));
  else
    LogUtils::LogError("AutoRoundCircle", "stepLenth is 0; the final approach takes only its own time");
  const float lead = n >= 2 ? m_StepTime[n - 2].y : 0;
  // A lead of 1 s, one step and a last entry of 2 s give 2.2 s.
  const float duration = lead / 5 * steps + m_StepTime[n - 1].y;
  const engine::Ref<AutoRoundCircle> self(this);
  auto last = engine::DOLocalRotate(wheel, {0, 0, b + 360 * dir}, duration, engine::RotateMode::LocalAxisAdd);
  last->SetEase(_type);
  // isMoving still blocks OnUpdate here, until Finish runs.
  last->OnStart([self] {
    if (AutoRoundCircle* circle = self.get()) circle->isEnd = true;
  });
  m_sequence->Append(last);
  m_sequence->SetDelay(delayTime);
  m_sequence->OnComplete([self] {
    if (AutoRoundCircle* circle = self.get()) circle->Finish();
  });
  isMoving = true;
}

}  // namespace yarv::YarvGame::UI
