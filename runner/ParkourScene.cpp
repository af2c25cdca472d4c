/*
 * Turns level data into a queue of live actions plus scene monsters, and plays the queue from its
 * front. The immediate and the paced read both pass through Begin, which resets the state, and
 * BuildEntry, which makes one object per entry. OnFixedUpdate drives the front action,
 * HandlerActionEnd takes it off the queue, and ReadFinished asks for the end step when nothing is
 * left. m_readDone and m_inFirstPass keep an empty queue from being taken for the end while
 * entries may still arrive, so SetPacedRead has to be followed by FirstPassDone.
 */
#include "runner/ParkourScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/ActorPerformance.h"
#include "runner/ParkourJson.h"
#include "states/modes/YarvBaseGameState.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ParkourScene);

using namespace ParkourJson;

engine::JsonValue ParkourScene::Serialize() {
  YARV_HOTFIX("ParkourScene.Serialize", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["pos"] = Vec(position());
  o["ro"] = Quat(rotation());
  engine::JsonValue actions = engine::JsonValue::array();
  // References whose objects are gone give null and are skipped, so an index in the written array
  // can differ from the index in actionList.
  for (const auto& a : actionList)
    if (ParkourAction* action = a.get()) actions.push_back(action->Serialize());
  engine::JsonValue monsters = engine::JsonValue::array();
  for (const auto& m : monsterList)
    if (ParkourSceneMonster* monster = m.get()) monsters.push_back(monster->Serialize());
  o["Actions"] = std::move(actions);
  o["Monsters"] = std::move(monsters);
  return o;
}

engine::SceneObject* ParkourScene::LoadActionPrefab(const std::string& typeName) {
  YARV_HOTFIX("ParkourScene.LoadActionPrefab", typeName);
  engine::SceneObject* made = ParkourAction::LoadTemplate(std::string(kActionBundle), typeName);
  if (!made) LogUtils::LogError(typeName + " load faild!");
  return made;
}

void ParkourScene::LoadActionPrefabAsync(const std::string& typeName,
                                         const std::function<void(engine::SceneObject*)>& callback) {
  YARV_HOTFIX_VOID("ParkourScene.LoadActionPrefabAsync", typeName, callback);
  // The load is synchronous despite the name: the callback has already run, with null after a
  // failed load, when this method returns.
  engine::SceneObject* made = LoadActionPrefab(typeName);
  if (callback) callback(made);
}

template <class J>
bool ParkourScene::Begin(const J& json) {
  engine::Vec3 pos;
  engine::Quat ro;
  const J* actions = Member(json, "Actions");
  const J* monsters = Member(json, "Monsters");
  // Placement fills locals, so malformed data is refused before the position, the lists or the
  // flags are touched.
  if (!Placement(&json, pos, ro) || !actions || !IsArray(*actions) || !monsters || !IsArray(*monsters)) return false;
  engine::Engine& e = Object()->GetEngine();
  set_position(pos);
  set_rotation(ro);
  if (engine::SceneObject* old = e.Find(kAutoPathName)) e.DestroyImmediate(old);
  m_autoPath = e.CreateObject(std::string(kAutoPathName))->GetTransform();
  actionList.clear();
  monsterList.clear();
  // Counts the actions ever built by this read. The list's size cannot serve for that, because it
  // shrinks as actions end.
  m_actionsBuilt = 0;
  m_endRequested = false;
  m_readDone = false;
  return true;
}

template <class C, class J>
C* ParkourScene::BuildEntry(const J& entry, const std::string& at, const char* noComponent) {
  const auto type = StringAt(Member(entry, "type"));
  if (!type) {
    LogUtils::LogError(at + " has no \"type\"; left out");
    return nullptr;
  }
  engine::SceneObject* made = LoadActionPrefab(*type);
  // LoadActionPrefab has already logged the failure, so no second message is written.
  if (!made) return nullptr;
  // The root is made again if it has gone between two steps of a paced read.
  if (!m_autoPath) m_autoPath = Object()->GetEngine().CreateObject(std::string(kAutoPathName))->GetTransform();
  made->GetTransform()->SetParent(m_autoPath.get(), true);
  C* component = made->GetComponent<C>();
  // `why` doubles as the success flag: it stays null only when the component exists and has
  // accepted the entry.
  const char* why = !component ? noComponent : (!component->Deserialize(entry) ? "is malformed" : nullptr);
  if (why) {
    LogUtils::LogError(at + " (" + *type + ") " + why + "; left out");
    Object()->GetEngine().DestroyImmediate(made);
    return nullptr;
  }
  return component;
}

// `index` is the place in the data, not in actionList. If entry 1 is left out, entry 2 is still
// logged as "action 2" but is stored at actionList[1].
template <class J>
void ParkourScene::BuildAction(const J& entry, size_t index) {
  const std::string at = "Parkour level \"" + levelName + "\": action " + std::to_string(index);
  if (auto* action = BuildEntry<ParkourAction>(entry, at, "its template has no runner action")) {
    actionList.emplace_back(action);
    ++m_actionsBuilt;
  }
}

// Monsters are not counted in m_actionsBuilt, so a level with monsters alone still has nothing to
// play.
template <class J>
void ParkourScene::BuildMonster(const J& entry, size_t index) {
  const std::string at = "Parkour level \"" + levelName + "\": monster " + std::to_string(index);
  if (auto* monster = BuildEntry<ParkourSceneMonster>(entry, at, "its template has no scene monster"))
    monsterList.emplace_back(monster);
}

template <class J>
bool ParkourScene::ReadAll(const J& json) {
  if (!Begin(json)) return false;
  // Stopped only after Begin has accepted the new data, so refused data leaves a running paced
  // read alone. Left running here, it would append its remaining entries to the new lists.
  Object()->GetEngine().Routines().Stop(m_pacedRead);
  m_inFirstPass = false;
  // Begin has refused data without these two arrays, which is why both pointers are dereferenced
  // unchecked.
  const J& actions = *Member(json, "Actions");
  const J& monsters = *Member(json, "Monsters");
  for (size_t i = 0; i < Count(actions); ++i) BuildAction(*At(actions, i), i);
  for (size_t i = 0; i < Count(monsters); ++i) BuildMonster(*At(monsters, i), i);
  m_readDone = true;
  return true;
}

bool ParkourScene::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourScene.Deserialize_Object", this, json);
  return ReadAll(json);
}

bool ParkourScene::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourScene.Deserialize_Node", this);
  return ReadAll(json);
}

// A routine: its hot-fix check is the level builder's (DeserializeAsyn of ParkourMapBuild).
engine::Routine ParkourScene::DeserializeAsyn(std::shared_ptr<const engine::JsonNode> doc, const engine::JsonNode* json) {
  // The scene player can be destroyed while the routine waits, so this reference is tested after
  // each wait before a member is used.
  const engine::Ref<ParkourScene> self(this);
  if (!doc || !json || !Begin(*json)) co_return;
  const engine::JsonNode& actions = *Member(*json, "Actions");
  const engine::JsonNode& monsters = *Member(*json, "Monsters");
  // One index serves both lists, and the longer one sets the count. With 5 actions and 1 monster,
  // indexes 0 to 2 are built at once, index 3 after one second and index 4 after two; the monster
  // comes with index 0.
  const size_t n = std::max(Count(actions), Count(monsters));
  for (size_t i = 0; i < n; ++i) {
    if (i >= kFirstPass) {
      co_yield engine::WaitForSeconds{kPacedInterval};
      if (!self) co_return;
    }
    if (i < Count(actions)) BuildAction(*At(actions, i), i);
    if (i < Count(monsters)) BuildMonster(*At(monsters, i), i);
  }
  m_readDone = true;
  // During the first pass the end is left to FirstPassDone, which finds m_readDone set and calls
  // ReadFinished itself.
  if (!m_inFirstPass) ReadFinished();
}

void ParkourScene::SetPacedRead(engine::Routine read) {
  YARV_HOTFIX_VOID("ParkourScene.SetPacedRead", this, read);
  // A read still going belongs to an earlier level.
  Object()->GetEngine().Routines().Stop(m_pacedRead);
  m_pacedRead = std::move(read);
  // Until this is cleared, neither the routine nor HandlerActionEnd calls ReadFinished.
  m_inFirstPass = true;
}

void ParkourScene::FirstPassDone() {
  YARV_HOTFIX_VOID("ParkourScene.FirstPassDone", this);
  m_inFirstPass = false;
  if (m_readDone) ReadFinished();
}

void ParkourScene::ReadFinished() {
  YARV_HOTFIX_VOID("ParkourScene.ReadFinished", this);
  // An early call does no harm: with actions still queued it returns, and HandlerActionEnd calls
  // again after the last one.
  if (m_endRequested || !actionList.empty()) return;
  if (m_actionsBuilt == 0) {
    LogUtils::LogError("Parkour level \"" + levelName + "\": no action the runner plays");
    // Set before RequestEnd, which reads the result to decide whether the stretch counts as
    // completed.
    FightResult = yarv::FightResult::Faild;
  }
  RequestEnd();
}

ActorPerformance* ParkourScene::Runner() {
  YARV_HOTFIX_AS(ActorPerformance*, "ParkourScene.Runner", this);
  // The search runs once per change of `actor`. Until the next change the stored reference
  // answers, also with null if no live runner matched.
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
  // An action whose object went some other way leaves the list.
  while (!actionList.empty() && !actionList.front()) actionList.erase(actionList.begin());
  // An empty list simply waits here, since a paced read may still add actions.
  if (!isStart || actionList.empty()) return;
  ActorPerformance* runner = Runner();
  if (!runner) return;
  ParkourAction* head = actionList.front().get();
  if (!head->IsRun()) {
    LogUtils::LogFormat("action: {0}", head->Object()->Name());
    head->Action(this, runner);
    return;
  }
  // The runner moves first, so that the collision test below gets the ray and distance of this
  // frame's move.
  runner->UpdateCall();
  // If this call ends the action, HandlerActionEnd only schedules the object's destruction, so
  // `head` can still be used on the next line.
  head->UpdateCall();
  head->CollisionDetection(runner->GetMoveRay(), runner->GetMoveDistance());
}

void ParkourScene::RecordQTEResult() {
  YARV_HOTFIX_VOID("ParkourScene.RecordQTEResult", this);
  if (actionList.empty() || !actionList.front()) return;
  const auto grade = actionList.front()->GetQTEResult();
  if (grade != QuickTimeEventDefine::EQuickTimeEventResult::QTE_None && !eventResult.count(grade)) eventResult[grade] = 1;
}

void ParkourScene::HandlerActionEnd(ParkourAction* ended) {
  YARV_HOTFIX_VOID("ParkourScene.HandlerActionEnd", this, ended);
  if (actionList.empty() || actionList.front().get() != ended) return;
  // Has to come before the erase, because it reads the grade from the front of the list.
  RecordQTEResult();
  LogUtils::LogFormat("End: {0}", ended->Object()->Name());
  Object()->GetEngine().Destroy(ended->Object(), kDestroyDelay);
  actionList.erase(actionList.begin());
  if (!actionList.empty()) return;
  if (ActorPerformance* runner = Runner()) runner->StopMove();
  // With entries still to come, an empty list is only a gap, and the read calls ReadFinished when
  // it completes.
  if (m_readDone && !m_inFirstPass) ReadFinished();
}

void ParkourScene::RequestEnd() {
  YARV_HOTFIX_VOID("ParkourScene.RequestEnd", this);
  if (m_endRequested) return;
  // Set before the step is requested, so a nested or later call returns at once. Begin clears it
  // for the next level.
  m_endRequested = true;
  RequestFightStep(FightStep::ParkourEnd);
  if (FightResult == yarv::FightResult::Win && !DungeonFightRecord::Destroyed())
    (void)DungeonFightRecord::Instance()->SignCompleteParkour();
}

void ParkourScene::OnParkourEnd() {
  YARV_HOTFIX_VOID("ParkourScene.OnParkourEnd", this);
  engine::Engine& e = Object()->GetEngine();
  for (const auto& c : Object()->Components()) e.Routines().StopAll(c.get());
  // Nothing is built after the stretch.
  e.Routines().Stop(m_pacedRead);
  // A stopped routine never reaches its own assignment, so the read is marked complete here.
  m_readDone = true;
  for (const auto& a : actionList)
    if (ParkourAction* action = a.get()) e.Destroy(action->Object(), kDestroyDelay);
  for (const auto& m : monsterList)
    if (ParkourSceneMonster* monster = m.get()) e.Destroy(monster->Object(), kDestroyDelay);
  if (ActorPerformance* runner = Runner()) runner->Object()->SetActive(false);
  if (YarvGame::UIManager::Inited() && !YarvGame::UIManager::Destroyed()) {
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    ui->Close("QuickTimeEventUI");
    ui->Close("ParkourUI");
  }
}

}  // namespace yarv
