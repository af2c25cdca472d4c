#include "runner/ParkourScene.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/ActorPerformance.h"
#include "states/modes/YarvBaseGameState.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ParkourScene);

namespace {

// Whether the segment from `a` to `b` comes within `radius` of `p`.
bool SegmentReaches(engine::Vec3 a, engine::Vec3 b, engine::Vec3 p, float radius) {
  const engine::Vec3 ab = b - a;
  const float len2 = engine::Vec3::Dot(ab, ab);
  float t = len2 > 0 ? engine::Vec3::Dot(p - a, ab) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const engine::Vec3 d = p - (a + ab * t);
  return engine::Vec3::Dot(d, d) <= radius * radius;
}

}  // namespace

size_t ParkourScene::SetLevel(const ParkourLevel& level) {
  YARV_HOTFIX("ParkourScene.SetLevel", this, level);
  engine::Engine& e = Object()->GetEngine();
  set_position(level.startPos);
  set_rotation(level.startRo);
  if (engine::SceneObject* old = e.Find(kAutoPathName)) e.DestroyImmediate(old);
  engine::Transform* root = e.CreateObject(std::string(kAutoPathName))->GetTransform();
  actionList.clear();
  monsterList.clear();
  m_endRequested = false;
  for (const ParkourLevelAction& a : level.actions) {
    if (!ParkourLevel::IsKnownType(a.type)) {
      LogUtils::LogError(a.type + " load faild!");
      continue;
    }
    engine::SceneObject* obj = e.CreateObject(a.name);
    obj->GetTransform()->SetParent(root, true);
    obj->GetTransform()->SetPosition(a.pos);
    obj->GetTransform()->SetRotation(a.ro);
    actionList.push_back(Action{a, engine::Ref<engine::SceneObject>(obj), false});
  }
  return actionList.size();
}

ActorPerformance* ParkourScene::Runner() {
  YARV_HOTFIX_AS(ActorPerformance*, "ParkourScene.Runner", this);
  if (actor != m_actorSeen) {
    // A new pointer is taken only when it is one of the live runners: compared, never read.
    m_actorSeen = actor;
    m_actorRef = nullptr;
    if (actor)
      for (ActorPerformance* live : Object()->GetEngine().FindObjectsOfType<ActorPerformance>(true))
        if (live == actor) m_actorRef = engine::Ref<ActorPerformance>(live);
  }
  return m_actorRef.get();
}

void ParkourScene::OnFixedUpdate() {
  YARV_HOTFIX_VOID("ParkourScene.OnFixedUpdate", this);
  // The engine's fixed step also lands here; the stretch is driven once per frame by its state.
  if (Object()->GetEngine().Time().inFixedStep) return;
  if (!isStart || actionList.empty()) return;
  ActorPerformance* runner = Runner();
  if (!runner) return;
  Action& head = actionList.front();
  if (!head.isRun) {
    LogUtils::LogFormat("action: {0}", head.data.name);
    head.isRun = true;
    runner->RunTo(head.data.pos);
    return;
  }
  const engine::Vec3 from = runner->Center();
  runner->UpdateCall();
  if (head.data.type == ParkourLevel::kParkourEnd) {
    RequestEnd();
    HandlerActionEnd();
    return;
  }
  if (SegmentReaches(from, runner->Center(), head.data.pos, kArriveRadius)) HandlerActionEnd();
}

void ParkourScene::HandlerActionEnd() {
  YARV_HOTFIX_VOID("ParkourScene.HandlerActionEnd", this);
  if (actionList.empty()) return;
  Action& head = actionList.front();
  LogUtils::LogFormat("End: {0}", head.data.name);
  if (engine::SceneObject* obj = head.object.get()) Object()->GetEngine().Destroy(obj, kDestroyDelay);
  actionList.erase(actionList.begin());
  if (!actionList.empty()) return;
  if (ActorPerformance* runner = Runner()) runner->StopMove();
  if (!m_endRequested) RequestEnd();
}

void ParkourScene::RequestEnd() {
  YARV_HOTFIX_VOID("ParkourScene.RequestEnd", this);
  if (m_endRequested) return;
  m_endRequested = true;
  RequestFightStep(FightStep::ParkourEnd);
  if (FightResult == yarv::FightResult::Win && !DungeonFightRecord::Destroyed())
    (void)DungeonFightRecord::Instance()->SignCompleteParkour();
}

void ParkourScene::OnParkourEnd() {
  YARV_HOTFIX_VOID("ParkourScene.OnParkourEnd", this);
  engine::Engine& e = Object()->GetEngine();
  for (const auto& c : Object()->Components()) e.Routines().StopAll(c.get());
  for (const Action& a : actionList)
    if (engine::SceneObject* obj = a.object.get()) e.Destroy(obj, kDestroyDelay);
  for (const auto& m : monsterList)
    if (engine::SceneObject* obj = m.get()) e.Destroy(obj, kDestroyDelay);
  if (ActorPerformance* runner = Runner()) runner->Object()->SetActive(false);
  if (YarvGame::UIManager::Inited() && !YarvGame::UIManager::Destroyed()) {
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    ui->Close("QuickTimeEventUI");
    ui->Close("ParkourUI");
  }
}

}  // namespace yarv
