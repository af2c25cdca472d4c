/*
 * Converts node positions and angles between world space and the frame of a stage or actor, and
 * implements the nodes that switch, end or pause a stage. The conversions find their anchor
 * through the overloads of GetRelativeTargetTrans, which end in the static one; where there is no
 * anchor the input comes back unchanged. SwitchToNewStage hangs a freshly loaded stage onto the
 * current one as a parallel task and ties their endings together by callbacks. The key frame
 * functions read and write the JSON form of the authored data.
 */
#include "fightview/RunTimeNode.h"

#include <algorithm>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "containers/MathLib.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/StageTemplateCheck.h"
#include "fightview/TimeLineController.h"
#include "frame/CommonGlobal.h"

namespace yarv {

YARV_REGISTER_TYPE(RunTimeNode);
YARV_REGISTER_TYPE(ActorTimeLine);
YARV_REGISTER_TEMPLATE_COMPONENT(SwitchToNewStage);
YARV_REGISTER_TEMPLATE_COMPONENT(EndThisStageTask);
YARV_REGISTER_TEMPLATE_COMPONENT(BreakPointTask);
YARV_REGISTER_TYPE(TimeLineSimulation);

namespace {
bool IsRuntime() { return CommonGlobal::GlobalVariable::isRuntimeMode(); }
// The two types for which the static GetRelativeTargetTrans can return a transform. A new type
// with an anchor has to be added in both places.
bool HasFrame(TimeLineType t) { return t == TimeLineType::Actor || t == TimeLineType::Stage; }
}  // namespace

// ---- RunTimeNode ----

void RunTimeNode::Exit() {
  YARV_HOTFIX_VOID("RunTimeNode.Exit", this);
  TimeLineTask::Exit();
  // Drops the cached anchor, so that the next play looks it up again and does not keep the actor
  // of the last one.
  m_runtimeTagTrans = nullptr;
}

engine::Vec3 RunTimeNode::GetRelativeTransPos(engine::Transform* tagTrans, bool doApplyScale, engine::Vec3 originPos) {
  YARV_HOTFIX("RunTimeNode.GetRelativeTransPos", this, tagTrans, doApplyScale, originPos);
  return MathLib::GetRelativeTransPos(engine::Ref<engine::Transform>(tagTrans), doApplyScale, originPos);
}

engine::Vec3 RunTimeNode::InverseRelativeTransPos(engine::Transform* tagTrans, bool doApplyScale, engine::Vec3 worldPos) {
  YARV_HOTFIX("RunTimeNode.InverseRelativeTransPos", this, tagTrans, doApplyScale, worldPos);
  return MathLib::InverseRelativeTransPos(engine::Ref<engine::Transform>(tagTrans), doApplyScale, worldPos);
}

// Uses the node's own relativeIndex and relativeAnchor even when the type is passed in. The anchor
// is looked up on every call; the cached one is not used here. A caller can't tell a missing
// anchor from a World position, as both return originPos.
engine::Vec3 RunTimeNode::GetRelativePosition(TimeLineType fixedType, engine::Vec3 originPos) {
  YARV_HOTFIX("RunTimeNode.GetRelativePosition_Type", this, fixedType, originPos);
  if (!HasFrame(fixedType)) return originPos;
  engine::Transform* anchor = GetRelativeTargetTrans(fixedType);
  return anchor ? GetRelativeTransPos(anchor, applyScale, originPos) : originPos;
}

engine::Vec3 RunTimeNode::GetRelativePosition(engine::Vec3 originPos) {
  YARV_HOTFIX("RunTimeNode.GetRelativePosition", this, originPos);
  return GetRelativePosition(timeLineType, originPos);
}

engine::Vec3 RunTimeNode::GetRelativeEuler(TimeLineType fixedType, engine::Vec3 originAngle) {
  YARV_HOTFIX("RunTimeNode.GetRelativeEuler_Type", this, fixedType, originAngle);
  if (!HasFrame(fixedType)) return originAngle;
  engine::Transform* anchor = GetRelativeTargetTrans(fixedType);
  if (!anchor) return originAngle;
  // The anchor's rotation stands on the left, which takes the local angle into world space: an
  // anchor turned 90 about y and a local (0, 30, 0) give (0, 120, 0). The result passes through a
  // quaternion, so it may be a different but equivalent set of angles.
  return (anchor->Rotation() * engine::Quat::Euler(originAngle)).EulerAngles();
}

engine::Vec3 RunTimeNode::GetRelativeEuler(engine::Vec3 originAngle) {
  YARV_HOTFIX("RunTimeNode.GetRelativeEuler", this, originAngle);
  return GetRelativeEuler(timeLineType, originAngle);
}

engine::Vec3 RunTimeNode::InverseRelativePosition(TimeLineType fixedType, engine::Vec3 worldPos) {
  YARV_HOTFIX("RunTimeNode.InverseRelativePosition_Type", this, fixedType, worldPos);
  if (!HasFrame(fixedType)) return worldPos;
  engine::Transform* anchor = GetRelativeTargetTrans(fixedType);
  // Undoes GetRelativePosition only if applyScale, the type and the anchor are the same for both
  // calls.
  return anchor ? InverseRelativeTransPos(anchor, applyScale, worldPos) : worldPos;
}

engine::Vec3 RunTimeNode::InverseRelativePosition(engine::Vec3 worldPos) {
  YARV_HOTFIX("RunTimeNode.InverseRelativePosition", this, worldPos);
  return InverseRelativePosition(timeLineType, worldPos);
}

engine::Vec3 RunTimeNode::InverseRelativeEuler(TimeLineType fixedType, engine::Vec3 originAngle) {
  YARV_HOTFIX("RunTimeNode.InverseRelativeEuler_Type", this, fixedType, originAngle);
  if (!HasFrame(fixedType)) return originAngle;
  engine::Transform* anchor = GetRelativeTargetTrans(fixedType);
  if (!anchor) return originAngle;
  // The inverse on the left removes the anchor's turn: with the anchor at 90 about y, a world (0,
  // 120, 0) becomes (0, 30, 0) again.
  return (anchor->Rotation().Inverse() * engine::Quat::Euler(originAngle)).EulerAngles();
}

engine::Vec3 RunTimeNode::InverseRelativeEuler(engine::Vec3 originDir) {
  YARV_HOTFIX("RunTimeNode.InverseRelativeEuler", this, originDir);
  return InverseRelativeEuler(timeLineType, originDir);
}

engine::Transform* RunTimeNode::GetRelativeTargetTrans() {
  YARV_HOTFIX("RunTimeNode.GetRelativeTargetTrans", this);
  // In runtime mode the first anchor found is kept until Exit, so a change of timeLineType,
  // relativeIndex or relativeAnchor in between has no effect here. Outside it each call looks
  // again, and edits show at once. A failed lookup is not kept and is retried on the next call.
  if (IsRuntime() && m_runtimeTagTrans) return m_runtimeTagTrans.get();
  m_runtimeTagTrans = GetRelativeTargetTrans(timeLineType);
  return m_runtimeTagTrans.get();
}

engine::Transform* RunTimeNode::GetRelativeTargetTrans(TimeLineType type) {
  YARV_HOTFIX("RunTimeNode.GetRelativeTargetTrans_Type", this, type);
  return GetRelativeTargetTrans(type, stage.get(), relativeIndex, relativeAnchor);
}

// Null means that there is no frame to convert from, either because of the type or because the
// stage, the actor or its object is missing. Callers treat both cases alike.
engine::Transform* RunTimeNode::GetRelativeTargetTrans(TimeLineType timeLineTyoe, ActorTimeLineStage* stage,
                                                       int32_t anchorTargetIndex, const std::string& anchorTargetNode) {
  YARV_HOTFIX("RunTimeNode.GetRelativeTargetTrans_Static", timeLineTyoe, stage, anchorTargetIndex, anchorTargetNode);
  switch (timeLineTyoe) {
    case TimeLineType::Stage:
      return stage && stage->Object() ? stage->Object()->GetTransform() : nullptr;
    case TimeLineType::Actor: {
      if (!stage) return nullptr;
      Game::Creature* actor = stage->GetActorByIndex(anchorTargetIndex, true);
      if (!actor || !actor->Object()) return nullptr;
      engine::Transform* t = actor->Object()->GetTransform();
      if (anchorTargetNode.empty()) return t;
      engine::Transform* found = t->Find(anchorTargetNode);
      // An anchor name that isn't found falls back to the actor's root transform, so a misspelt
      // name shifts the node instead of failing.
      return found ? found : t;
    }
    case TimeLineType::World:
    case TimeLineType::Others:
      break;
  }
  return nullptr;
}

// ---- ActorTimeLine ----

bool ActorTimeLine::Enter() {
  YARV_HOTFIX("ActorTimeLine.Enter", this);
  const bool ok = RunTimeNode::Enter();
  // A FakeCreature target only stands in, so the actor is taken from the stage by index; otherwise
  // the target itself is used, or null if it is no Creature. This runs even when the base entry
  // failed, whose result is still what gets returned.
  if (Target().As<Game::FakeCreature>() && stage) {
    m_mainActor = stage->GetActorByIndex(actorIndex, true);
  } else {
    m_mainActor = Target().As<Game::Creature>();
  }
  return ok;
}

Game::Creature* ActorTimeLine::mainActor() {
  YARV_HOTFIX("ActorTimeLine.mainActor", this);
  // With a stage and an index of 0 or more the actor is looked up afresh on each call, and may
  // become null. The one chosen by Enter lasts only without a stage or with a negative index.
  if (stage && actorIndex >= 0) m_mainActor = stage->GetActorByIndex(actorIndex, false);
  return m_mainActor.get();
}

// ---- key frames ----

TimeLineKeyFrame TimeLineKeyFrame::Copy(const TimeLineKeyFrame& frame) {
  YARV_HOTFIX("TimeLineKeyFrame.Copy", frame);
  return TimeLineKeyFrame(frame.position, frame.rotation, frame.timePoint);
}

bool TimeLineKeyFrame::FromJson(const engine::JsonValue& j, TimeLineKeyFrame& out, std::string& error) {
  YARV_HOTFIX("TimeLineKeyFrame.FromJson", j, &out, &error);
  if (!j.is_object()) {
    error = "an object";
    return false;
  }
  // Read into a local first, so that out keeps its old value if any member fails. A missing
  // timePoint is no error and leaves the default.
  TimeLineKeyFrame f;
  if (!engine::ReadMember(j, "position", f.position, engine::ReadVec3, error) ||
      !engine::ReadMember(j, "rotation", f.rotation, engine::ReadVec3, error))
    return false;
  if (auto it = j.find("timePoint"); it != j.end()) {
    if (!engine::detail::FromValue(*it, f.timePoint, error, "timePoint")) return false;
  }
  out = f;
  return true;
}

// The member names must stay the same as those FromJson looks up, or written frames won't load
// back.
engine::JsonValue TimeLineKeyFrame::ToJson(const TimeLineKeyFrame& frame) {
  YARV_HOTFIX_AS(engine::JsonValue, "TimeLineKeyFrame.ToJson", frame);
  return engine::JsonValue{{"position", engine::Vec3ToJson(frame.position)},
                           {"rotation", engine::Vec3ToJson(frame.rotation)},
                           {"timePoint", engine::detail::FloatAsDouble(frame.timePoint)}};
}

engine::JsonValue TimeLineKeyFrame::TemplateSample(const TimeLineKeyFrame& current) {
  YARV_HOTFIX_AS(engine::JsonValue, "TimeLineKeyFrame.TemplateSample", current);
  // Each of the three members is moved by a fixed step, so the sample differs from current in all
  // of them: a frame at the origin with timePoint 1 gives (1.5, -2.5, 3.5), (0, 90, 0) and 1.5.
  return ToJson(TimeLineKeyFrame(current.position + engine::Vec3{1.5f, -2.5f, 3.5f},
                                 current.rotation + engine::Vec3{0, 90, 0}, current.timePoint + 0.5f));
}

TimeLineValueKeyFrame TimeLineValueKeyFrame::Copy(const TimeLineValueKeyFrame& frame) {
  YARV_HOTFIX("TimeLineValueKeyFrame.Copy", frame);
  return TimeLineValueKeyFrame(frame.value, frame.timePoint);
}

// ---- flow nodes ----

void SwitchToNewStage::Awake() {
  YARV_HOTFIX_VOID("SwitchToNewStage.Awake", this);
  // Read before the base Awake runs, since the flag may be set by the time that returns.
  const bool first = !intied;
  RunTimeNode::Awake();
  // Warms the asset once per creation step: no callback, no pool, no instance.
  if (first && !newStageLoadPath.empty())
    YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(newStageLoadPath, nullptr, std::string(), false);
}

// Loads the new stage, places it, links its end to the current stage, then adds and awakens it. A
// false return can come after the base entry has already run, but the current stage is not paused
// or changed until the new one is complete.
bool SwitchToNewStage::Enter() {
  YARV_HOTFIX("SwitchToNewStage.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  ActorTimeLineStage* current = stage.get();
  if (!current || newStageLoadPath.empty()) return false;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  auto tpl = loader->LoadResource(newStageLoadPath, false, std::string()).As<engine::ObjectTemplate>();
  // Tested on the template, so a refused one never gets instantiated.
  if (!tpl || !StageTemplateAccepted(*tpl)) return false;
  auto obj = loader->Instantiate(tpl).As<engine::SceneObject>();
  if (obj) obj->SetName(tpl->Name());
  ActorTimeLineStage* next = obj ? obj->GetComponent<ActorTimeLineStage>() : nullptr;
  if (!next) {
    // The instance is already in the scene here, and without a stage component nothing else would
    // hold it, so it is destroyed before giving up.
    if (obj) obj->GetEngine().Destroy(obj.get());
    return false;
  }
  engine::Transform* t = next->Object()->GetTransform();
  // Placed before AwakeTasks below, so the new stage's tasks awaken with the final position and
  // rotation.
  t->SetPosition(current->Center());
  t->SetRotation(current->Rotation());
  // The callbacks hold Refs and test them, because either stage may be gone by the time they are
  // called.
  const engine::Ref<ActorTimeLineStage> cur(current), nxt(next);
  next->comingCurtainCall = [cur](ActorTimeLineStage*) {
    if (cur) cur->InvokeComingCurtainCall();
  };
  next->curtainCall = [cur, nxt](ActorTimeLineStage*) {
    if (!cur) return;
    // Taken out of the list before Exit, so that the current stage's exit does not come across the
    // stage whose curtain call is still running.
    std::erase_if(cur->parallelTasks(), [&](const auto& task) { return task.get() == nxt.get(); });
    cur->Exit();
  };
  // Comes before the new stage joins parallelTasks, so it is not in that list while the pause and
  // the clearing run.
  current->DoPauseAndClearNotYetStarted(true, {current, this});
  current->parallelTasks().emplace_back(next);
  // A list of just the new stage, so that the parallel tasks already there are not awakened a
  // second time.
  ActorTimeLineStage::TaskList one{engine::Ref<TimeLineTask>(next)};
  current->AwakeTasks(one);
  // Read after the awakening. The margin keeps this node from running out before the new stage
  // does: a lifeTime() of 3 gives 3.1 for both playTime and the extension.
  const float ext = next->lifeTime() + 0.1f;
  playTime = ext;
  current->ExtendLifeTime(ext);
  return true;
}

// Never reports End by itself; the new stage's curtainCall leaves the current stage through its
// Exit.
TaskState SwitchToNewStage::InternalExecute(float deltaTime) {
  YARV_HOTFIX("SwitchToNewStage.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

float EndThisStageTask::lifeTime() {
  YARV_HOTFIX("EndThisStageTask.lifeTime", this);
  return kLife;
}

bool EndThisStageTask::Enter() {
  YARV_HOTFIX("EndThisStageTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // The coming end is announced on entry, while the stage itself is reset only after kLife has
  // passed in InternalExecute.
  if (stage) stage->InvokeComingCurtainCall();
  return true;
}

TaskState EndThisStageTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("EndThisStageTask.InternalExecute", this, deltaTime);
  set_ElapsedTime(ElapsedTime() + deltaTime);
  if (ElapsedTime() >= kLife) {
    // The reset may reach the stage this node belongs to, so no member is read after it.
    ImplementEndThisStage();
    return TaskState::End;
  }
  return TaskState::Running;
}

void EndThisStageTask::ImplementEndThisStage() {
  YARV_HOTFIX_VOID("EndThisStageTask.ImplementEndThisStage", this);
  if (manualStage) {
    // A copy, so the loop stays valid if a Reset changes targetEndStages. With manualStage on, the
    // node's own stage ends only if it is in the list; null entries are skipped.
    const auto targets = targetEndStages;
    for (const auto& s : targets)
      if (ActorTimeLineStage* target = s.get()) target->Reset();
  } else if (stage) {
    stage->Reset();
  }
}

float BreakPointTask::lifeTime() {
  YARV_HOTFIX("BreakPointTask.lifeTime", this);
  return kLife;
}

bool BreakPointTask::Enter() {
  YARV_HOTFIX("BreakPointTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // Pauses only outside runtime mode. In a running game the node enters and then ends on its first
  // InternalExecute.
  if (!IsRuntime() && stage) TimeLineController::Instance()->PauseTask(stage.get());
  return true;
}

TaskState BreakPointTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("BreakPointTask.InternalExecute", this, deltaTime);
  return TaskState::End;
}

// ---- the authoring player ----

void TimeLineSimulation::SimulationActorInfo::InitCardInfoByCardID() {
  YARV_HOTFIX_VOID("SimulationActorInfo.InitCardInfoByCardID", this);
  // Without a creature, or with a cardID of 0 or less, nothing happens.
  if (_Creature && cardID > 0) _Creature->InitCardInfo(cardID);
}

// Finds the camera by its object's name and creates whatever is missing, be it the object or only
// its component, so a later call comes back to the same camera.
engine::Camera* TimeLineSimulation::cam() {
  YARV_HOTFIX("TimeLineSimulation.cam", this);
  engine::Engine& e = engine::Engine::Current();
  engine::SceneObject* obj = e.Find("Camera");
  if (!obj) obj = e.CreateObject("Camera");
  auto* camera = obj->GetComponent<engine::Camera>();
  return camera ? camera : obj->AddComponent<engine::Camera>();
}

}  // namespace yarv
