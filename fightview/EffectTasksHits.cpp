// The effect tasks that hit: shattering, area stages, damage pops and executions.
#include "fightview/EffectTasks.h"

#include <algorithm>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/FightRandom.h"
#include "fightview/ActorTimeLineStage.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"

namespace yarv {

// Plays the hits of a fight stage: a moving trigger that chips buildings, an area attack that
// spawns one sub-stage per target, and two cues sent over the EventCenter. The tasks do their
// set-up in Enter, report their state from InternalExecute and, where they changed something for
// the play, undo it in Exit so that the node can be played again. For an area attack, Enter picks
// the targets with their stage paths, the first tick turns them into sub-stages of the owning
// stage, and Exit clears both lists. The damage and execution cues do their work in Enter, and
// their ticks just report a state.
YARV_REGISTER_TEMPLATE_COMPONENT(ShatterTask);
YARV_REGISTER_TEMPLATE_COMPONENT(AOETask);
YARV_REGISTER_TEMPLATE_COMPONENT(PopUpDamageTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ExecuteTask);

namespace {
using CommonEffect::CommonEffectManager;
using CommonGlobal::GlobalVariable;
using CommonGlobal::UnitySetting;
}  // namespace

// ---- ShatterTask ----

engine::Collider* ShatterTask::shatterCollider() {
  // Finds or adds the collider on first use and then caches it. The radius is written again on
  // each call, so a changed shatterRange takes effect the next time a method asks for the
  // collider. A range of 0 still gives a radius of 0.1. A collider already on the object keeps its
  // own shape.
  YARV_HOTFIX("ShatterTask.shatterCollider", this);
  if (!_shatterCollider && Object()) {
    engine::Collider* c = Object()->GetComponent<engine::Collider>();
    if (!c) {
      c = Object()->AddComponent<engine::Collider>();
      c->shape = engine::Collider::Shape::Sphere;
    }
    _shatterCollider = engine::Ref<engine::Collider>(c);
  }
  if (_shatterCollider) _shatterCollider->radius = std::max(0.1f, shatterRange);
  return _shatterCollider.get();
}

void ShatterTask::Awake() {
  YARV_HOTFIX_VOID("ShatterTask.Awake", this);
  RunTimeNode::Awake();
  // The collider stays off until Enter, so the node cannot report contacts before its play begins.
  if (engine::Collider* c = shatterCollider()) {
    c->isTrigger = false;
    c->SetEnabled(false);
  }
}

bool ShatterTask::Enter() {
  YARV_HOTFIX("ShatterTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // The object is moved to its point before the collider is enabled; in the other order a contact
  // could be reported at the place where the last play ended.
  SetPos();
  if (engine::Collider* c = shatterCollider()) {
    c->isTrigger = true;
    c->SetEnabled(true);
  }
  // The body is missing on the first play and after Exit or a hit destroyed it, so it is added
  // here for each such play.
  if (!body && Object()) body = engine::Ref<engine::Rigidbody>(Object()->AddComponent<engine::Rigidbody>());
  return true;
}

void ShatterTask::SetPos() {
  YARV_HOTFIX_VOID("ShatterTask.SetPos", this);
  if (Object()) Object()->GetTransform()->SetPosition(GetRelativePosition(offsetPosition));
}

TaskState ShatterTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ShatterTask.InternalExecute", this, deltaTime);
  // A hit is recorded in OnTriggerEnter and turned into End here on the next tick. Without cut
  // planes there is nothing to cut with, so the task ends on its first tick.
  if (hited || cutPlanes.empty()) set_taskState(TaskState::End);
  SetPos();
  return taskState();
}

void ShatterTask::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("ShatterTask.OnTriggerEnter", this, other);
  // Several colliders can touch the sphere in one play; hited lets only the first successful chip
  // through. The check for empty cutPlanes also keeps the random index below valid.
  if (taskState() == TaskState::End || hited || cutPlanes.empty() || !Object()) return;
  const std::string& plane =
      cutPlanes[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(cutPlanes.size())))];
  // The search reaches 0.1 beyond shatterRange, so the default 10 gives 10.1. If the call reports
  // no chip, hited stays false and a later contact may try again.
  hited = CommonEffectManager::Instance()->WappedChipOffBuildAround(
      Object()->GetTransform()->Position(), shatterRange + 0.1f, UnitySetting::Mask_Default, plane, shatterRebuildTime,
      kMaxHitCount, kChipCount);
  // After a chip, the collider and body are removed at once so that this play gets no more
  // contacts; hited stays set until Exit, which InternalExecute needs to end the task.
  if (hited && body) {
    if (engine::Collider* c = shatterCollider()) c->SetEnabled(false);
    engine::Engine::Current().DestroyImmediate(body.get());
    body = {};
  }
}

void ShatterTask::Exit() {
  YARV_HOTFIX_VOID("ShatterTask.Exit", this);
  RunTimeNode::Exit();
  if (engine::Collider* c = shatterCollider()) c->SetEnabled(false);
  if (body) engine::Engine::Current().DestroyImmediate(body.get());
  body = {};
  hited = false;
}

// ---- AOETask ----

bool AOETask::Enter() {
  YARV_HOTFIX("AOETask.Enter", this);
  if (!TimeLineTask::Enter()) return false;
  // _InitState makes this run once per play. A second entry in the same play must not draw new
  // targets, nor save a playTime that the play has already changed as the authored one.
  if (!_InitState) {
    _InitState = true;
    m_authoredPlayTime = playTime;
    InitActorStagePath();
    _ImplementAOETaskState = false;
  }
  return true;
}

void AOETask::InitActorStagePath() {
  YARV_HOTFIX_VOID("AOETask.InitActorStagePath", this);
  ActorTimeLineStage* s = stage.get();
  _targetCameraCreature = engine::Ref<Game::Creature>(s ? s->GetActorByIndex(targetCameraIndex, true) : nullptr);
  _targetAOEExcuteActorCreature =
      engine::Ref<Game::Creature>(s ? s->GetActorByIndex(AOEExcuteActorIndex, true) : nullptr);
  // Both lists are filled in step: entry i of the paths belongs to entry i of the creatures. An
  // actor without a path is left out of both, which keeps the indices matched.
  _targetCreatures.clear();
  _targetCreaturesStagePath.clear();
  if (!s || !s->_SceneActors) return;
  auto& random = FightGlobals::mFightRandom();
  for (const auto& actor : *s->_SceneActors) {
    if (!actor) continue;
    const Game::EntityType type = actor->GetEntityType();
    if (std::find(targetEntityTypes.begin(), targetEntityTypes.end(), type) == targetEntityTypes.end()) continue;
    const std::string paths = actor->cardData ? actor->cardData->AOEStagePath : std::string();
    if (paths.empty()) {
      LogUtils::LogErrorFormat("AOEStagePath is NULL! The id of card is {0}", actor->cardData ? actor->cardData->ID : 0);
      continue;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits the path list at each semicolon: "a;b" gives two parts, and a text without one gives
    // a single part. A trailing semicolon adds an empty part, and if that is picked, LoadSubStage
    // returns null and the target gets no sub-stage.
    while (true) {
      const size_t cut = paths.find(';', start);
      parts.push_back(paths.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
    // Without a fight generator the first path is taken. With one, each target that has paths
    // costs one draw, even when there is a single path to choose from.
    const int32_t pick = random ? random->RandomRange(0, static_cast<int32_t>(parts.size())) : 0;
    const std::string& chosen = parts[static_cast<size_t>(pick)];
    _targetCreatures.push_back(actor);
    _targetCreaturesStagePath.push_back(chosen);
    if (GlobalVariable::isRuntimeMode() && !chosen.empty())
      YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(chosen, nullptr, std::string(), false);
  }
}

TaskState AOETask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("AOETask.InternalExecute", this, deltaTime);
  if (_InitState && !_ImplementAOETaskState) {
    // Set before the launch so that later ticks of the same play do not insert the sub-stages
    // again.
    _ImplementAOETaskState = true;
    ImplementAOETask2();
  }
  return taskState() == TaskState::End ? TaskState::End : TaskState::Running;
}

ActorTimeLineStage* AOETask::LoadSubStage(const std::string& path) {
  YARV_HOTFIX("AOETask.LoadSubStage", this, path);
  // Returns null for an empty path, a failed load or an object without a stage component; in the
  // last case the loaded object is destroyed first. Callers must have checked that the owning
  // stage exists, because its centre and rotation are used for placement.
  if (path.empty()) return nullptr;
  auto obj = YarvGame::ResourceLoadManager::Instance()->LoadResource(path, true, std::string()).As<engine::SceneObject>();
  if (!obj) return nullptr;
  ActorTimeLineStage* sub = obj->GetComponent<ActorTimeLineStage>();
  if (!sub) {
    obj->GetEngine().Destroy(obj.get());
    return nullptr;
  }
  ActorTimeLineStage* s = stage.get();
  engine::Transform* t = sub->Object()->GetTransform();
  t->SetPosition(s->Center());
  t->SetRotation(s->Rotation());
  return sub;
}

void AOETask::ImplementAOETask2() {
  YARV_HOTFIX_VOID("AOETask.ImplementAOETask2", this);
  ActorTimeLineStage* s = stage.get();
  if (!s || !_targetCameraCreature || !_targetAOEExcuteActorCreature) return;
  for (size_t i = 0; i < _targetCreaturesStagePath.size() && i < _targetCreatures.size(); ++i) {
    ActorTimeLineStage* sub = LoadSubStage(_targetCreaturesStagePath[i]);
    if (!sub) continue;
    // The order of this list sets the actor indices inside the sub-stage: 0 is the camera actor, 1
    // the target and 2 the executing actor.
    auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{
        _targetCameraCreature, _targetCreatures[i], _targetAOEExcuteActorCreature});
    sub->curtainCall = [](ActorTimeLineStage*) {};
    auto& sequence = s->sequenceTasks();
    // The position is worked out anew for each target because the insert invalidates iterators.
    // Inserting before the last entry keeps the targets in order: [A, Z] becomes [A, s1, Z] and
    // then [A, s1, s2, Z].
    const auto at = sequence.empty() ? sequence.end() : sequence.end() - 1;
    sequence.insert(at, engine::Ref<TimeLineTask>(sub));
    s->AwakeOneTasks(sub, actors);
    s->ExtendLifeTime(sub->lifeTime() + 0.1f);
  }
  set_taskState(TaskState::End);
  // Exit puts the authored playTime back, so the zero lasts for this play only.
  playTime = 0;
}

bool AOETask::ImplementAOETask() {
  YARV_HOTFIX("AOETask.ImplementAOETask", this);
  ActorTimeLineStage* s = stage.get();
  if (!s || !_targetCameraCreature || !_targetAOEExcuteActorCreature) return false;
  // Each launch removes the front target, and the sub-stage's curtain call comes back here for the
  // next one. Once the lists are empty, the end stage takes over.
  if (_targetCreatures.empty() || _targetCreaturesStagePath.empty()) {
    PlayerEndStage();
    return false;
  }
  if (ActorTimeLineStage* sub = LoadSubStage(_targetCreaturesStagePath.front())) {
    auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{
        _targetCameraCreature, _targetCreatures.front(), _targetAOEExcuteActorCreature});
    const engine::Ref<AOETask> self(this);
    sub->curtainCall = [self](ActorTimeLineStage*) {
      if (self) self->ImplementCurtainCall();
    };
    s->parallelTasks().emplace_back(sub);
    s->AwakeOneTasks(sub, actors);
    playTime += sub->lifeTime() + 0.1f;
    s->ExtendLifeTime(sub->lifeTime() + 2.0f);
  }
  _targetCreatures.erase(_targetCreatures.begin());
  _targetCreaturesStagePath.erase(_targetCreaturesStagePath.begin());
  return true;
}

void AOETask::PlayerEndStage() {
  YARV_HOTFIX_VOID("AOETask.PlayerEndStage", this);
  // Without an end stage the task ends at once; otherwise the end stage's curtain call ends it.
  if (EndStageLoadPath.empty()) {
    set_taskState(TaskState::End);
    return;
  }
  ActorTimeLineStage* s = stage.get();
  ActorTimeLineStage* end = s ? LoadSubStage(EndStageLoadPath) : nullptr;
  if (!end) return;
  const engine::Ref<AOETask> self(this);
  end->curtainCall = [self](ActorTimeLineStage*) {
    if (self) self->EndStageCurtainCall();
  };
  s->parallelTasks().emplace_back(end);
  s->AwakeTasks({engine::Ref<TimeLineTask>(end)});
  playTime += end->lifeTime() + 0.1f;
  s->ExtendLifeTime(end->lifeTime() + 0.1f);
}

void AOETask::ImplementCurtainCall() {
  YARV_HOTFIX_VOID("AOETask.ImplementCurtainCall", this);
  ImplementAOETask();
}

void AOETask::EndStageCurtainCall() {
  YARV_HOTFIX_VOID("AOETask.EndStageCurtainCall", this);
  set_taskState(TaskState::End);
}

void AOETask::Exit() {
  YARV_HOTFIX_VOID("AOETask.Exit", this);
  RunTimeNode::Exit();
  // A pooled stage plays this node again: gather and launch anew, with the authored life.
  if (m_authoredPlayTime) playTime = *m_authoredPlayTime;
  m_authoredPlayTime.reset();
  _InitState = false;
  _ImplementAOETaskState = false;
  _targetCreatures.clear();
  _targetCreaturesStagePath.clear();
  _targetCameraCreature = {};
  _targetAOEExcuteActorCreature = {};
}

// ---- PopUpDamageTask, ExecuteTask ----

bool PopUpDamageTask::Enter() {
  YARV_HOTFIX("PopUpDamageTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // FightPerformance::OnPopDamage reads its values in this same order: the kind of pop first, then
  // the number of steps.
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_PopDamage, {Value(popType), Value(multiStep)});
  return true;
}

TaskState PopUpDamageTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("PopUpDamageTask.InternalExecute", this, deltaTime);
  // The step does not end this task by itself; the cue has already been sent on entry.
  return TaskState::Running;
}

float ExecuteTask::lifeTime() {
  YARV_HOTFIX("ExecuteTask.lifeTime", this);
  return kLife;
}

bool ExecuteTask::Enter() {
  YARV_HOTFIX("ExecuteTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  EventCenter::Instance()->SendNotify(EEventKey::BattleLogic_Behead);
  return true;
}

TaskState ExecuteTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ExecuteTask.InternalExecute", this, deltaTime);
  // The event is sent on entry, so the first tick can end the task.
  return TaskState::End;
}

}  // namespace yarv
