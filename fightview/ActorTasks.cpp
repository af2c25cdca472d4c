/*
 * Runs timeline nodes that animate, attach, pose, scale or fly the stage's main actor, and reads
 * and writes the JSON form of an anchor point. Each node's Enter first runs its base class's Enter
 * and stops with false if that fails; what the node changes on the actor is recorded there so that
 * Exit can put it back. The animation node drives the animator by hand: its speed rests at 0 and
 * each tick advances it by that tick's time. The attach node builds on this directly and the
 * flying node through the move node, so both call the base Exit before undoing their own part.
 */
#include "fightview/ActorTasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "containers/MathLib.h"
#include "core/HotFix.h"
#include "engine/CurveKeys.h"
#include "engine/Engine.h"
#include "engine/Rotation.h"
#include "engine/TemplateRef.h"
#include "fightview/HeroBattleController.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorAnimationTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ActorAttatchTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ActorInfoSettingTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ActorScaleTask);
YARV_REGISTER_TEMPLATE_COMPONENT(HeroFlyTask);

namespace {
constexpr float kSpeedFitTolerance = 0.033f;
}  // namespace

// ---- authored records ----

bool AnchorPoint::FromJson(const engine::JsonValue& j, AnchorPoint& out, std::string& error) {
  YARV_HOTFIX("AnchorPoint.FromJson", j, &out, &error);
  if (!j.is_object()) {
    error = "an object";
    return false;
  }
  // Parsing fills a local copy, so a bad member returns false with `out` untouched. Members left
  // out keep the defaults of a fresh AnchorPoint, not the values `out` held before.
  AnchorPoint p;
  if (!engine::ReadMember(j, "position", p.position, engine::ReadVec3, error) ||
      !engine::ReadMember(j, "rotation", p.rotation, engine::ReadQuat, error))
    return false;
  if (auto it = j.find("anchorType"); it != j.end() && !engine::detail::FromValue(*it, p.anchorType, error, "anchorType"))
    return false;
  if (auto it = j.find("anchorTargetIndex");
      it != j.end() && !engine::detail::FromValue(*it, p.anchorTargetIndex, error, "anchorTargetIndex"))
    return false;
  if (auto it = j.find("anchorTargetNode");
      it != j.end() && !engine::detail::FromValue(*it, p.anchorTargetNode, error, "anchorTargetNode"))
    return false;
  out = p;
  return true;
}

// The member names must stay the same as those FromJson looks up. The anchor type is written as
// its number.
engine::JsonValue AnchorPoint::ToJson(const AnchorPoint& p) {
  YARV_HOTFIX_AS(engine::JsonValue, "AnchorPoint.ToJson", p);
  return engine::JsonValue{{"position", engine::Vec3ToJson(p.position)},
                           {"rotation", engine::QuatToJson(p.rotation)},
                           {"anchorType", static_cast<int32_t>(p.anchorType)},
                           {"anchorTargetIndex", p.anchorTargetIndex},
                           {"anchorTargetNode", p.anchorTargetNode}};
}

// Each member is derived from the current one so that it is bound to differ: an index of -1
// becomes 0, type Actor becomes World and any other type becomes Actor. The rotation is a half
// turn about z, or identity when the current one is already that half turn.
engine::JsonValue AnchorPoint::TemplateSample(const AnchorPoint& current) {
  YARV_HOTFIX_AS(engine::JsonValue, "AnchorPoint.TemplateSample", current);
  AnchorPoint p = current;
  p.position = p.position + engine::Vec3{1.5f, -2.5f, 3.5f};
  p.rotation = p.rotation == engine::Quat(0, 0, 1, 0) ? engine::Quat::Identity() : engine::Quat(0, 0, 1, 0);
  p.anchorType = p.anchorType == TimeLineType::Actor ? TimeLineType::World : TimeLineType::Actor;
  p.anchorTargetIndex = current.anchorTargetIndex + 1;
  p.anchorTargetNode = current.anchorTargetNode + "~sample";
  return ToJson(p);
}

// ---- ActorAnimationTask ----

bool ActorAnimationTask::Enter() {
  YARV_HOTFIX("ActorAnimationTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  if (Game::Creature* actor = mainActor()) {
    m_tagAnimator = actor->animator();
    if (engine::Animator* a = m_tagAnimator.get()) {
      a->applyRootMotion = false;
      // The speed has to be saved before it is zeroed, since Exit writes this value back.
      m_tagAnimatorSpeedBackUp = a->speed;
      a->speed = 0;
    }
  }
  // A step of 0 s starts the state at once, so the actor already shows it on entry and the
  // cross-fade is done before the first real tick.
  UpdateAnimator(0);
  return true;
}

TaskState ActorAnimationTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorAnimationTask.InternalExecute", this, deltaTime);
  UpdateAnimator(deltaTime);
  return TaskState::Running;
}

void ActorAnimationTask::Exit() {
  YARV_HOTFIX_VOID("ActorAnimationTask.Exit", this);
  ActorTimeLine::Exit();
  // The per-play flags go back to their initial values; otherwise the next Enter would skip the
  // cross-fade and keep the old fitted speed.
  m_runTimePlaySpeed = 1;
  m_didCrossFade = false;
  m_didSpeedRecalculate = false;
  if (engine::Animator* a = m_tagAnimator.get()) a->speed = m_tagAnimatorSpeedBackUp;
  m_tagAnimator = nullptr;
}

void ActorAnimationTask::UpdateAnimator(float deltaTime) {
  YARV_HOTFIX_VOID("ActorAnimationTask.UpdateAnimator", this, deltaTime);
  if (m_tagAnimator && !animatorName.empty())
    PlayAnimationWithTime(animatorName, ElapsedTime(), deltaTime, playAnimationRepeat);
}

void ActorAnimationTask::PlayAnimationWithTime(const std::string& stateName, float elapsedTime, float deltaTime,
                                               bool repeat) {
  YARV_HOTFIX_VOID("ActorAnimationTask.PlayAnimationWithTime", this, stateName, elapsedTime, deltaTime, repeat);
  engine::Animator* a = m_tagAnimator.get();
  if (!a) return;
  // A frozen node sets the same pose on every step. Update(0) makes the animator evaluate it
  // without advancing time.
  if (freeze) {
    a->speed = 0;
    a->Play(stateName, 0, freezeNormalizedTime);
    a->Update(0);
    return;
  }
  if (!m_didCrossFade) {
    if (!doCrossFade) crossFadeTime = 0;
    const engine::AnimatorStateInfo next = a->GetNextAnimatorStateInfo(0);
    // If the animator is still blending towards another state, jump to that state first, so the
    // new fade starts from a settled one.
    if (next.fullPathHash != 0) {
      a->Play(next.fullPathHash, 0);
      a->Update(0);
    }
    a->CrossFadeInFixedTime(stateName, crossFadeTime, 0);
    a->Update(0);
    m_didCrossFade = true;
    // Done once per play and only for a non-looping state. The state must already be the current
    // one on layer 0; if it isn't, the speed stays 1.
    if (!repeat && !m_didSpeedRecalculate) {
      const engine::AnimatorStateInfo cur = a->GetCurrentAnimatorStateInfo(0);
      if (cur.IsName(stateName)) {
        const float life = lifeTime();
        if (std::fabs(life - cur.length) > kSpeedFitTolerance && life > 0) {
          const auto clips = a->GetCurrentAnimatorClipInfo(0);
          const float length = !clips.empty() && clips.front().clip ? clips.front().clip->length : 1.0f;
          // Makes the clip fill the node's life: a 2 s clip in a 0.5 s life gets speed 4, so a 0.1
          // s tick advances it by 0.4 s. A life of 0 never reaches this division.
          m_runTimePlaySpeed = length / life;
        }
      }
      m_didSpeedRecalculate = true;
    }
  } else if (repeat) {
    m_runTimePlaySpeed = playSpeed;
    // While a restart is still fading in, the transition check keeps the next ticks from starting
    // it again.
    if (!a->IsInTransition(0) && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1)
      a->CrossFadeInFixedTime(stateName, crossFadeTime, 0);
  }
  // The speed is raised only for this manual update and then returned to 0, so the animator does
  // not also advance on its own between ticks.
  a->speed = m_runTimePlaySpeed;
  a->Update(deltaTime);
  a->speed = 0;
}

// ---- ActorAttatchTask ----

bool ActorAttatchTask::Enter() {
  YARV_HOTFIX("ActorAttatchTask.Enter", this);
  if (!ActorAnimationTask::Enter()) return false;
  Game::Creature* actor = mainActor();
  // Without an actor object or an anchor target the node still succeeds and just plays its
  // animation; m_playing stays unset, so Exit restores nothing.
  if (!actor || !actor->Object()) return true;
  engine::Transform* target = RunTimeNode::GetRelativeTargetTrans(anchorPoint.anchorType, stage.get(),
                                                                  anchorPoint.anchorTargetIndex,
                                                                  anchorPoint.anchorTargetNode);
  if (!target) return true;
  engine::Transform* t = actor->Object()->GetTransform();
  ActorTimeLineStage::ActorCacheInfo info;
  // Pose and parent must be read before SetParent and the new pose overwrite them.
  info.SetInfo(t->Position(), t->Rotation());
  info.originParent = t->Parent();
  m_cachedInfo = info;
  t->SetParent(target, true);
  t->SetPosition(MathLib::GetRelativeTransPos(engine::Ref<engine::Transform>(target), false, anchorPoint.position));
  // The anchor's rotation comes first, so the authored one acts in the anchor's own axes: an
  // anchor turned 90 degrees about y with 30 more authored gives 120.
  t->SetRotation(target->Rotation() * anchorPoint.rotation);
  m_playing = true;
  return true;
}

void ActorAttatchTask::Exit() {
  YARV_HOTFIX_VOID("ActorAttatchTask.Exit", this);
  ActorAnimationTask::Exit();
  Game::Creature* actor = mainActor();
  // m_cachedInfo outlives the play, so m_playing is what tells a live attachment from an old
  // record. The parent is restored before the pose, because the cached position and rotation are
  // world values and the actor returns to them even if its old parent has moved meanwhile.
  if (m_playing && m_cachedInfo && actor && actor->Object()) {
    engine::Transform* t = actor->Object()->GetTransform();
    t->SetParent(m_cachedInfo->originParent.get(), true);
    t->SetPosition(m_cachedInfo->position);
    t->SetRotation(m_cachedInfo->rotation);
  }
  m_playing = false;
}

// ---- ActorInfoSettingTask ----

float ActorInfoSettingTask::lifeTime() {
  YARV_HOTFIX("ActorInfoSettingTask.lifeTime", this);
  return kLife;
}

bool ActorInfoSettingTask::Enter() {
  YARV_HOTFIX("ActorInfoSettingTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  Apply();
  return true;
}

// All the work happens in Enter, so the first tick already reports the end.
TaskState ActorInfoSettingTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorInfoSettingTask.InternalExecute", this, deltaTime);
  return TaskState::End;
}

void ActorInfoSettingTask::Exit() {
  YARV_HOTFIX_VOID("ActorInfoSettingTask.Exit", this);
  ActorTimeLine::Exit();
}

void ActorInfoSettingTask::Apply() {
  YARV_HOTFIX_VOID("ActorInfoSettingTask.Apply", this);
  Game::Creature* actor = mainActor();
  if (!actor || !actor->Object()) return;
  engine::Transform* t = actor->Object()->GetTransform();
  if (IsType(ApplyList::Position)) t->SetPosition(GetRelativePosition(setPosition));
  // setRotation holds Euler angles, which are brought into the node's frame before the quaternion
  // is built.
  if (IsType(ApplyList::Rotation)) t->SetRotation(engine::Quat::Euler(GetRelativeEuler(setRotation)));
  if (IsType(ApplyList::Blooded) && engine::Engine::Current().App().isPlaying) actor->SplatBlood(setBlooded);
}

bool ActorInfoSettingTask::IsType(ApplyList type) {
  YARV_HOTFIX("ActorInfoSettingTask.IsType", this, static_cast<int32_t>(type));
  // applyList is a bit mask: 5 selects position (1) and blood (4) but not rotation (2).
  return (applyList & static_cast<int32_t>(type)) != 0;
}

// ---- ActorScaleTask ----

bool ActorScaleTask::Enter() {
  YARV_HOTFIX("ActorScaleTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  Game::Creature* actor = mainActor();
  if (actor && actor->Object()) {
    engine::Transform* t = actor->Object()->GetTransform();
    // `scale` replaces the local scale and does not multiply it: with scale 2, an actor at (1,
    // 1.5, 1) becomes (2, 2, 2). The old value is kept for Exit.
    preScale = t->LocalScale();
    t->SetLocalScale({scale, scale, scale});
  }
  return true;
}

TaskState ActorScaleTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorScaleTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void ActorScaleTask::Exit() {
  YARV_HOTFIX_VOID("ActorScaleTask.Exit", this);
  ActorTimeLine::Exit();
  Game::Creature* actor = mainActor();
  if (actor && actor->Object()) actor->Object()->GetTransform()->SetLocalScale(preScale);
}

// ---- HeroFlyTask ----

bool HeroFlyTask::Enter() {
  YARV_HOTFIX("HeroFlyTask.Enter", this);
  if (!ActorMoveTask::Enter()) return false;
  // The cast gives null for a main actor that is not a hero controller; the node then moves it
  // without a jet effect.
  m_hero = dynamic_cast<HeroBattleController*>(mainActor());
  m_playedEffect = false;
  if (HeroBattleController* hero = m_hero.get()) {
    hero->PlayJetEffect();
    m_playedEffect = true;
  }
  return true;
}

void HeroFlyTask::Exit() {
  YARV_HOTFIX_VOID("HeroFlyTask.Exit", this);
  ActorMoveTask::Exit();
  // The flag limits the stop to an effect this play started, and clearing it afterwards keeps a
  // second Exit from stopping the jet again.
  if (HeroBattleController* hero = m_hero.get(); hero && m_playedEffect) hero->StopJetEffect();
  m_playedEffect = false;
}

}  // namespace yarv
