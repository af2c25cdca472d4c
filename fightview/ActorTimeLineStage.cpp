/*
 * Runs a stage: a timeline task that plays child tasks side by side and in sequence on a list of
 * actor slots. The static half picks a stage template for a battle type, spawns it from a pool,
 * poses it, fills its slots and hands it to TimeLineController. From then on Enter wakes the
 * children, saves the actors' poses and places the actors; InternalExecute steps the running
 * children and starts waiting ones; Exit puts poses, created actors and child lists back before
 * the end callback runs. Because instances are pooled and replayed, Exit has to leave the stage
 * ready for another play. Children and callbacks can end the stage from inside a step, so m_exited
 * is tested again after such calls.
 */
#include "fightview/ActorTimeLineStage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "fight/FightRandom.h"
#include "fightview/RunTimeNode.h"
#include "fightview/SceneCamera.h"
#include "fightview/StageTemplateCheck.h"
#include "fightview/TimeLineController.h"
#include "frame/CommonGlobal.h"
#include "frame/Singleton.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorTimeLineStage);

namespace {
// The flag is kept apart from the pointer so that a read that gave nothing is remembered too and
// not tried again on each call.
struct StageUsageState {
  bool read = false;
  std::shared_ptr<StageUsageSetting> setting;
};

// The last draw, shared by all stages. The default has an empty battle type, which the repeat
// check in GetRandomStageIndex never accepts, so a fresh state puts no limit on the next draw.
struct RandomChoice {
  std::string battleType;
  int32_t index = -1;
};
RandomChoice& LastChoice() { return detail::ResettableState<RandomChoice>(); }

// The slot arrangement's scratch table: slot index to (actor index to score).
struct Arrangement {
  // A lower score is better: an entry starts at ms_invalid and loses one for each tag the actor
  // carries.
  Container::Dictionary<int32_t, std::shared_ptr<Container::Dictionary<int32_t, int32_t>>> ms_actorDistinguish;
  // True while an arrangement runs, because the table above is shared and a second run inside the
  // first would clear it.
  bool busy = false;
};
Arrangement& Scratch() { return detail::ResettableState<Arrangement>(); }

bool IsRuntime() { return CommonGlobal::GlobalVariable::isRuntimeMode(); }

bool Contains(const ActorTimeLineStage::TaskList& list, const TimeLineTask* task) {
  for (const auto& t : list)
    if (t.get() == task) return true;
  return false;
}

// The order of the remaining tasks is kept, which the sequence list depends on.
void EraseNulls(ActorTimeLineStage::TaskList& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t.IsNull(); }), list.end());
}

// An empty slot carries no tag, so callers may pass null.
bool Carries(const Game::Creature* actor, const std::string& tag) {
  return actor && actor->creatureDefine.count(tag) > 0;
}
}  // namespace

// ---- ActorCacheInfo ----

ActorTimeLineStage::ActorCacheInfo& ActorTimeLineStage::ActorCacheInfo::SetInfo(engine::Vec3 pos, engine::Quat rot) {
  // Sets the pose only and returns the object itself, so that CacheData can fill a temporary and
  // store it in one expression.
  YARV_HOTFIX_AS(ActorCacheInfo&, "ActorCacheInfo.SetInfo", this, pos, rot);
  position = pos;
  rotation = rot;
  return *this;
}

void ActorTimeLineStage::ActorCacheInfo::ApplyToActor(Game::Creature* actor) const {
  YARV_HOTFIX_VOID("ActorCacheInfo.ApplyToActor", this, actor);
  if (!actor || !actor->Object()) return;
  engine::Transform* t = actor->Object()->GetTransform();
  t->SetPosition(position);
  t->SetRotation(rotation);
}

// Everything is read into a local first; on failure the caller's object keeps its old values and
// only the error text changes.
bool ActorTimeLineStage::ActorCacheInfo::FromJson(const engine::JsonValue& j, ActorCacheInfo& out, std::string& error) {
  YARV_HOTFIX("ActorCacheInfo.FromJson", j, &out, &error);
  if (!j.is_object()) {
    error = "an object";
    return false;
  }
  ActorCacheInfo info;
  if (!engine::ReadMember(j, "position", info.position, engine::ReadVec3, error) ||
      !engine::ReadMember(j, "rotation", info.rotation, engine::ReadQuat, error))
    return false;
  // A missing key counts as success and leaves the field at its default; only a present value that
  // can't be converted fails.
  auto plain = [&](const char* key, auto& field) {
    auto it = j.find(key);
    return it == j.end() || engine::detail::FromValue(*it, field, error, key);
  };
  if (!plain("creatureDefines", info.creatureDefines) || !plain("actorLoadIfNoExists", info.actorLoadIfNoExists) ||
      !plain("actorLoadPath", info.actorLoadPath))
    return false;
  out = std::move(info);
  return true;
}

engine::JsonValue ActorTimeLineStage::ActorCacheInfo::ToJson(const ActorCacheInfo& info) {
  YARV_HOTFIX_AS(engine::JsonValue, "ActorCacheInfo.ToJson", info);
  return engine::JsonValue{{"position", engine::Vec3ToJson(info.position)},
                           {"rotation", engine::QuatToJson(info.rotation)},
                           {"creatureDefines", info.creatureDefines},
                           {"actorLoadIfNoExists", info.actorLoadIfNoExists},
                           {"actorLoadPath", info.actorLoadPath}};
}

// Builds a value that differs from the current one in every field: the position is shifted, so (0,
// 0, 0) becomes (1.5, -2.5, 3.5), the flag is flipped, and the tag list and the path grow by one
// piece.
engine::JsonValue ActorTimeLineStage::ActorCacheInfo::TemplateSample(const ActorCacheInfo& current) {
  YARV_HOTFIX_AS(engine::JsonValue, "ActorCacheInfo.TemplateSample", current);
  ActorCacheInfo info;
  info.position = current.position + engine::Vec3{1.5f, -2.5f, 3.5f};
  // If the current rotation already is the sample rotation, identity is taken instead, so the
  // result still differs.
  info.rotation = current.rotation == engine::Quat(0, 0, 1, 0) ? engine::Quat::Identity() : engine::Quat(0, 0, 1, 0);
  info.creatureDefines = current.creatureDefines;
  info.creatureDefines.push_back("sample");
  info.actorLoadIfNoExists = !current.actorLoadIfNoExists;
  info.actorLoadPath = current.actorLoadPath + "~sample";
  return ToJson(info);
}

// ---- the catalogue ----

ActorTimeLineStage::ActorTimeLineStage() : m_actorsRuntime(std::make_shared<ActorList>()) {}

std::shared_ptr<StageUsageSetting> ActorTimeLineStage::stageUsageSetting() {
  YARV_HOTFIX("ActorTimeLineStage.stageUsageSetting");
  auto& s = detail::ResettableState<StageUsageState>();
  if (s.read) return s.setting;
  // Set before the read, so a failed read leaves a null setting that later calls return without
  // reading again.
  s.read = true;
  s.setting = StageUsageSerializer::GetInstance<StageUsageSetting>();
  return s.setting;
}

// Returns null when there is no setting at all and an empty dictionary when nothing fits;
// LoadTargetStage treats both as a failure.
std::shared_ptr<ActorTimeLineStage::UsableStages> ActorTimeLineStage::GetUsableStageInfos(const std::string& usageType,
                                                                                          const std::string& mapName) {
  YARV_HOTFIX("ActorTimeLineStage.GetUsableStageInfos", usageType, mapName);
  const std::shared_ptr<StageUsageSetting> setting = stageUsageSetting();
  if (!setting) return nullptr;
  auto found = std::make_shared<UsableStages>();
  // Names and usages are matched by position, so only the common length is used: with 5 names and
  // 4 usages the fifth name is ignored.
  const size_t n = std::min(setting->stageNames.size(), setting->stageUsages.size());
  for (size_t i = 0; i < n; ++i) {
    const StageUsage& usage = setting->stageUsages[i];
    if (usage.UsableFor(usageType, mapName)) found->Set(setting->stageNames[i], usage);
  }
  return found;
}

// ---- choosing and starting a play ----

int32_t ActorTimeLineStage::GetRandomStageIndex(const std::string& battleType, int32_t count) {
  YARV_HOTFIX("ActorTimeLineStage.GetRandomStageIndex", battleType, count);
  std::shared_ptr<FightRandom>& random = FightGlobals::mFightRandom();
  if (!random) random = std::make_shared<FightRandom>();
  RandomChoice& last = LastChoice();
  int32_t i = random->RandomRange(0, count);
  // The test on count keeps the loop finite: with a single stage the only index would be refused
  // for ever.
  if (count > 1 && !battleType.empty() && last.battleType == battleType)
    while (i == last.index) i = random->RandomRange(0, count);
  last.battleType = battleType;
  last.index = i;
  return i;
}

void ActorTimeLineStage::ClearRandomStageIndex() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.ClearRandomStageIndex");
  LastChoice() = RandomChoice{};
}

// The reference points into the shared state, so its text changes with the next draw; copy it to
// keep it.
const std::string& ActorTimeLineStage::LastLoadStagebattleType() {
  YARV_HOTFIX_AS(const std::string&, "ActorTimeLineStage.LastLoadStagebattleType");
  return LastChoice().battleType;
}

int32_t ActorTimeLineStage::LastLoadStageIndex() {
  YARV_HOTFIX("ActorTimeLineStage.LastLoadStageIndex");
  return LastChoice().index;
}

// Reports through the callback alone, with null for each failure. An empty battle type or no
// usable stage is reported before this method returns, so callers can't count on the callback
// coming later.
void ActorTimeLineStage::LoadTargetStage(const std::string& battleType, const std::string& mapName,
                                         StageCallback loaded) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.LoadTargetStage", battleType, mapName, loaded);
  if (battleType.empty()) {
    if (loaded) loaded(nullptr);
    return;
  }
  std::shared_ptr<UsableStages> usable = GetUsableStageInfos(battleType, mapName);
  if (!usable || usable->Count() == 0) {
    LogUtils::LogError("Load Stage FAILED!! : StageUsageSetting do not Contains define of " + battleType);
    if (loaded) loaded(nullptr);
    return;
  }
  // The index counts entries of the filtered dictionary, not of the whole setting, and the key at
  // that place is the path to load.
  const int32_t i = GetRandomStageIndex(battleType, static_cast<int32_t>(usable->Count()));
  std::string path;
  (void)usable->TryGetKey(i, path);
  // The template comes into the pool first and is checked; only an accepted one is spawned.
  YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(
      path,
      [loaded, path](engine::AnyRef r) {
        // Stays null when the template is missing or refused, when the spawn fails, or when the
        // object has no stage component, so all these cases end in the same callback.
        ActorTimeLineStage* stage = nullptr;
        auto tpl = r.As<engine::ObjectTemplate>();
        if (tpl && StageTemplateAccepted(*tpl)) {
          auto spawned = YarvGame::ResourceLoadManager::Instance()->LoadResource(path, true, std::string(_STAGEPOOLNAME));
          if (auto obj = spawned.As<engine::SceneObject>()) {
            // A pooled stage comes back where its last play left it: give it its authored pose.
            obj->GetTransform()->SetLocalPosition(tpl->Root().position);
            obj->GetTransform()->SetLocalRotation(tpl->Root().rotation);
            stage = obj->GetComponent<ActorTimeLineStage>();
          }
        }
        if (loaded) loaded(stage);
      },
      std::string(_STAGEPOOLNAME), false);
}

// Loads, poses and starts a stage, and sorts the actors into its slots by tag score first. The end
// callback gets null when no stage could be loaded, otherwise the stage itself once it exits in
// the normal way.
void ActorTimeLineStage::WrappedPlayStage(const std::string& battleType, const std::string& mapName,
                                          BattleAreaInfo* areaInfo, engine::Vec3 originPos, engine::Quat originRot,
                                          std::shared_ptr<ActorList> actors, StageCallback start,
                                          StageCallback comingCurtain, StageCallback end) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.WrappedPlayStage", battleType, mapName, areaInfo, originPos, originRot, actors,
                   start, comingCurtain, end);
  LogUtils::Log("Loading Stage : " + battleType);
  // The load may finish later, so the area is held by a reference that is tested again inside the
  // callback.
  engine::Ref<BattleAreaInfo> area(areaInfo);
  const bool hadArea = areaInfo != nullptr;
  // Captures by value because the arguments of this call may be gone when the load completes.
  LoadTargetStage(battleType, mapName, [=](ActorTimeLineStage* stage) {
    if (!stage) {
      if (end) end(nullptr);
      return;
    }
    // The callbacks must be in place before the stage is handed to the controller, since Enter
    // uses up the prologue.
    stage->prologue = start;
    stage->comingCurtainCall = comingCurtain;
    stage->curtainCall = end;
    engine::Vec3 pos = originPos;
    engine::Quat rot = originRot;
    if (hadArea && area) {
      // The callback runs inside this call, so capturing pos and rot by reference is fine here. It
      // is called only with a non-empty list, which the draw from 0 to its size needs.
      stage->TryApplySceneBattleAreaInfo(originPos, area.get(), [&](const std::vector<BattleStage>& found) {
        std::shared_ptr<FightRandom>& random = FightGlobals::mFightRandom();
        if (!random) random = std::make_shared<FightRandom>();
        const BattleStage& s = found[static_cast<size_t>(random->RandomRange(0, static_cast<int32_t>(found.size())))];
        // A battle stage without anchors leaves the given origin pose in force.
        if (s.anchors.empty()) return;
        const PointInfo& p = s.anchors[static_cast<size_t>(random->RandomRange(0, static_cast<int32_t>(s.anchors.size())))];
        pos = p.position;
        rot = p.direction;
      });
    }
    engine::Transform* t = stage->Object()->GetTransform();
    t->SetPosition(pos);
    t->SetRotation(rot);
    ActorList arranged;
    std::shared_ptr<ActorList> list = actors;
    // When the arrangement is refused, the caller's own list goes on to PlayStage, which takes the
    // actors it uses out of it. When it succeeds, a new list is used up and the caller's list
    // stays whole.
    if (ArrangeActorToStage(stage, actors.get(), arranged)) list = std::make_shared<ActorList>(std::move(arranged));
    if (stage->_SceneActors) stage->_SceneActors.reset();
    stage->_SceneActors = actors;
    if (!PlayStage(stage, list, end) && end) end(nullptr);
  });
}

// Unlike WrappedPlayStage, this does no scoring, can replace the model of slot 1, and can do
// without an origin. PlayStage takes actors straight out of the list given, and since _SceneActors
// points to the same list, they disappear from there too.
void ActorTimeLineStage::GoToWrappedPlayStage(const std::string& battleType, const std::string& mapName,
                                              BattleAreaInfo* areaInfo, std::optional<engine::Vec3> originPos,
                                              engine::Quat originRot, std::shared_ptr<ActorList> actors,
                                              const std::string& modelPath, StageCallback start, StageCallback end) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.GoToWrappedPlayStage", battleType, mapName, areaInfo, originPos, originRot,
                   actors, modelPath, start, end);
  LogUtils::Log("Loading Stage : " + battleType);
  engine::Ref<BattleAreaInfo> area(areaInfo);
  const bool hadArea = areaInfo != nullptr;
  LoadTargetStage(battleType, mapName, [=](ActorTimeLineStage* stage) {
    if (!stage) {
      if (end) end(nullptr);
      return;
    }
    stage->prologue = start;
    if (!modelPath.empty() && stage->actorEnterCacheInfos.size() > 1) {
      // The model is this play's: the pooled stage's authored slot is given back when it exits.
      ActorCacheInfo& slot = stage->actorEnterCacheInfos[1];
      // Saved only once per play: if the slot is replaced a second time before Exit, the stored
      // pair must remain the authored one and not the first replacement.
      if (!stage->m_authoredSlotLoad) stage->m_authoredSlotLoad.emplace(slot.actorLoadIfNoExists, slot.actorLoadPath);
      slot.actorLoadIfNoExists = true;
      slot.actorLoadPath = modelPath;
    }
    stage->curtainCall = end;
    engine::Transform* t = stage->Object()->GetTransform();
    const engine::Vec3 loadedPos = t->Position();
    // Without an origin the stage keeps the position it was spawned at and gets no rotation;
    // originRot is then ignored.
    engine::Vec3 pos = originPos ? *originPos : loadedPos;
    engine::Quat rot = originPos ? originRot : engine::Quat::Identity();
    if (hadArea && area) {
      // The area lookup uses the spawned position even when an origin is given, and an anchor
      // found there overrides both.
      stage->TryApplySceneBattleAreaInfo(loadedPos, area.get(), [&](const std::vector<BattleStage>& found) {
        std::shared_ptr<FightRandom>& random = FightGlobals::mFightRandom();
        if (!random) random = std::make_shared<FightRandom>();
        const BattleStage& s = found[static_cast<size_t>(random->RandomRange(0, static_cast<int32_t>(found.size())))];
        if (s.anchors.empty()) return;
        const PointInfo& p = s.anchors[static_cast<size_t>(random->RandomRange(0, static_cast<int32_t>(s.anchors.size())))];
        pos = p.position;
        rot = p.direction;
      });
    }
    t->SetPosition(pos);
    t->SetRotation(rot);
    if (stage->_SceneActors) stage->_SceneActors.reset();
    stage->_SceneActors = actors;
    if (!PlayStage(stage, actors, end) && end) end(nullptr);
  });
}

// Turns the actor list into slots and queues the stage. Actors that match no slot stay in the list
// passed in.
bool ActorTimeLineStage::PlayStage(ActorTimeLineStage* stage, std::shared_ptr<ActorList> actors, StageCallback end) {
  YARV_HOTFIX("ActorTimeLineStage.PlayStage", stage, actors, end);
  if (!stage) return false;
  // One entry is added per slot definition, empty if no actor fits, so that slot numbers keep
  // matching the definitions.
  ActorList slots;
  for (const std::vector<std::string>& defines : stage->stageUsage.GetEnterActorDefines())
    slots.push_back(PopTagByDefine(actors.get(), &defines));
  // Slots are filled before the task is queued, because waking the children binds them to actors
  // by slot number.
  stage->AddActorsToStage(slots);
  if (end) stage->curtainCall = std::move(end);
  // Exit and Stop return at once while this flag is set, so it must be cleared here for a waiting
  // stage to be stoppable.
  stage->m_exited = false;  // a play is on from here, also while it waits to enter
  TimeLineController::Instance()->AddTask(stage);
  return true;
}

// Assigns actors to slots greedily, in slot order, each slot taking the unused actor that carries
// most of its tags. For a slot with two tags, an actor with both scores ms_invalid - 2, one with a
// single tag ms_invalid - 1, and one with none stays at ms_invalid and is never chosen. An early
// slot can therefore take an actor that a later slot would have matched better. Actors left over
// do not appear in the result.
bool ActorTimeLineStage::ArrangeActorToStage(ActorTimeLineStage* stage, const ActorList* actors, ActorList& arranged) {
  YARV_HOTFIX("ActorTimeLineStage.ArrangeActorToStage", stage, actors, &arranged);
  arranged.clear();
  if (!stage || !actors) return false;
  Arrangement& s = Scratch();
  if (s.busy) {
    LogUtils::LogError("ActorTimeLineStage.ArrangeActorToStage: refused a call made while another one runs");
    return false;
  }
  s.busy = true;
  // Frees the table on each way out of the function, an exception included.
  struct Release {
    Arrangement& s;
    ~Release() { s.busy = false; }
  } release{s};
  auto& table = s.ms_actorDistinguish;
  table.Clear();
  const auto& defs = stage->actorEnterCacheInfos;
  for (size_t slot = 0; slot < defs.size(); ++slot) {
    // A slot without tags keeps an empty score table and so ends up with no actor.
    auto scores = std::make_shared<Container::Dictionary<int32_t, int32_t>>();
    for (const std::string& tag : defs[slot].creatureDefines)
      for (size_t k = 0; k < actors->size(); ++k) {
        const int32_t key = static_cast<int32_t>(k);
        // An actor not scored yet starts from ms_invalid; a tag listed twice counts twice.
        const int32_t score = scores->TryGetValue(key, ms_invalid);
        scores->Set(key, Carries((*actors)[k].get(), tag) ? score - 1 : score);
      }
    table.Set(static_cast<int32_t>(slot), scores);
  }
  // Marks positions in the list, so each entry goes to one slot at most.
  std::vector<bool> used(actors->size(), false);
  for (size_t slot = 0; slot < defs.size(); ++slot) {
    std::shared_ptr<Container::Dictionary<int32_t, int32_t>> scores;
    (void)table.TryGetValue(static_cast<int32_t>(slot), scores);
    int32_t best = -1, bestScore = ms_invalid;
    for (int32_t i = 0; scores && i < scores->Count(); ++i) {
      int32_t k = 0, score = ms_invalid;
      if (!scores->TryGetKey(i, k) || !scores->TryGetElement(i, score)) continue;
      // Equal scores are skipped, so a tie goes to the entry met first, and an actor still at
      // ms_invalid can't win.
      if (k < 0 || static_cast<size_t>(k) >= used.size() || used[static_cast<size_t>(k)] || score >= bestScore) continue;
      best = k;
      bestScore = score;
    }
    // The place is made even when nobody fits, so that arranged[slot] always belongs to definition
    // number slot.
    if (arranged.size() <= slot) arranged.resize(slot + 1);
    if (best >= 0) {
      used[static_cast<size_t>(best)] = true;
      arranged[slot] = (*actors)[static_cast<size_t>(best)];
    }
  }
  // True means that the stage has slots, not that any of them was filled.
  return !defs.empty();
}

// Removes and returns the first actor that carries at least one of the tags. List order decides
// before tag order: with actors A (tag y) and B (tag x) and the tags x, y, A is taken. Removing it
// keeps one list entry from filling two slots.
ActorTimeLineStage::Actor ActorTimeLineStage::PopTagByDefine(ActorList* actors, const std::vector<std::string>* defines) {
  YARV_HOTFIX_AS(Actor, "ActorTimeLineStage.PopTagByDefine", actors, defines);
  if (!actors || !defines) return {};
  for (size_t i = 0; i < actors->size(); ++i) {
    Game::Creature* a = (*actors)[i].get();
    if (!a) continue;
    for (const std::string& tag : *defines)
      if (Carries(a, tag)) {
        // Copied before the erase, which would overwrite or destroy the list entry.
        Actor found = (*actors)[i];
        actors->erase(actors->begin() + static_cast<std::ptrdiff_t>(i));
        return found;
      }
  }
  return {};
}

// Makes the scene camera usable as an actor by giving its object a creature component when it has
// none. Later calls find the component added earlier. Null means there is no camera object.
Game::Creature* ActorTimeLineStage::AutoGenCamera() {
  YARV_HOTFIX("ActorTimeLineStage.AutoGenCamera");
  SceneCamera* cam = SceneCamera::sceneCamera();
  if (!cam || !cam->Object()) return nullptr;
  auto* creature = cam->Object()->GetComponent<Game::Creature>();
  if (!creature) creature = cam->Object()->AddComponent<Game::Creature>();
  creature->creatureDefine.insert("Camera");
  return creature;
}

// Collects the battle stages of the areas around the trigger point whose name equals one of this
// stage's usage types or its sub type, and hands them over before returning. The callback isn't
// run for an empty result, so it may draw from the list without a check.
bool ActorTimeLineStage::TryApplySceneBattleAreaInfo(engine::Vec3 triggerPos, BattleAreaInfo* areaInfo,
                                                      const AreaApply& apply) {
  YARV_HOTFIX("ActorTimeLineStage.TryApplySceneBattleAreaInfo", this, triggerPos, areaInfo, apply);
  if (!apply || !areaInfo) return false;
  std::vector<BattleStage> found;
  const auto areas = areaInfo->InBattleArea(triggerPos);
  if (areas) {
    for (const BattleArea& area : *areas)
      for (const BattleStage& s : area.battleStages) {
        const auto& types = stageUsage.stageUsageTypes;
        // A name found in two overlapping areas is added twice and is then twice as likely to be
        // drawn.
        if (std::find(types.begin(), types.end(), s.stageName) != types.end() || s.stageName == stageUsage.subUsageType)
          found.push_back(s);
      }
  }
  if (found.empty()) return false;
  apply(found);
  return true;
}

// ---- slots ----

void ActorTimeLineStage::OnCreate() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.OnCreate", this);
  TimeLineTask::OnCreate();
}

// This is the live slot list, which nested stages may share, not a copy.
ActorTimeLineStage::ActorList& ActorTimeLineStage::actors() {
  YARV_HOTFIX_AS(ActorList&, "ActorTimeLineStage.actors", this);
  return *m_actorsRuntime;
}

// Replaces the contents and not the pointer, so nested stages that share the list see the new
// actors too.
void ActorTimeLineStage::set_actors(const ActorList& list) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.set_actors", this, list);
  *m_actorsRuntime = list;
}

const std::shared_ptr<ActorTimeLineStage::ActorList>& ActorTimeLineStage::actors_runtime() {
  YARV_HOTFIX_AS(const std::shared_ptr<ActorList>&, "ActorTimeLineStage.actors_runtime", this);
  return m_actorsRuntime;
}

// Returns the actor of a slot, or null for a slot out of range or empty. With replace set, a
// placeholder actor is destroyed and a real one is created in its place; real actors are returned
// unchanged.
Game::Creature* ActorTimeLineStage::GetActorByIndex(int32_t slot, bool replace) {
  YARV_HOTFIX("ActorTimeLineStage.GetActorByIndex", this, slot, replace);
  if (slot < 0) return nullptr;
  ActorList& list = *m_actorsRuntime;
  const auto i = static_cast<size_t>(slot);
  if (i >= list.size()) return nullptr;
  Game::Creature* actor = list[i].get();
  if (replace && actor && dynamic_cast<Game::FakeCreature*>(actor)) {
    // The placeholder leaves the created list before it is destroyed, so that ResetActors doesn't
    // have to deal with it.
    std::erase_if(m_createdActors, [&](const Actor& a) { return a.get() == actor; });
    actor->Object()->GetEngine().DestroyImmediate(actor->Object());
    Game::Creature* made = TryCreateActor(slot, false);
    // Written even when creation failed, so the slot becomes empty instead of pointing to the
    // destroyed placeholder.
    list[i] = made;
    if (made) m_createdActors.emplace_back(made);
    return made;
  }
  return actor;
}

// Creates an actor for a slot if its definition asks for one and names a path. It doesn't record
// the result: the caller has to add it to m_createdActors, or ResetActors won't give it back.
Game::Creature* ActorTimeLineStage::TryCreateActor(int32_t slot, bool fake) {
  YARV_HOTFIX("ActorTimeLineStage.TryCreateActor", this, slot, fake);
  if (slot < 0 || static_cast<size_t>(slot) >= actorEnterCacheInfos.size()) return nullptr;
  const ActorCacheInfo& def = actorEnterCacheInfos[static_cast<size_t>(slot)];
  if (!def.actorLoadIfNoExists || def.actorLoadPath.empty()) return nullptr;
  // A placeholder is made without loading anything; GetActorByIndex can swap it for the real actor
  // later.
  if (fake) return GameMonoBehaviour::New<Game::FakeCreature>("FakeActor_" + std::to_string(slot));
  engine::AnyRef r =
      YarvGame::ResourceLoadManager::Instance()->LoadResource(def.actorLoadPath, true, std::string(_CREATEACTORPOOLNAME));
  auto obj = r.As<engine::SceneObject>();
  if (!obj) return nullptr;
  auto* creature = obj->GetComponent<Game::Creature>();
  return creature ? creature : obj->AddComponent<Game::Creature>();
}

void ActorTimeLineStage::AddActorsToStage(const ActorList& list) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.AddActorsToStage", this, list);
  ActorList& slots = *m_actorsRuntime;
  const ActorList copy = list;  // the list given may be the slot list itself
  slots = copy;
  // Grows the list to the number of definitions and creates actors for empty places. Given 1 actor
  // and 3 definitions, slots 1 and 2 are added and filled where a definition allows it. Slots
  // beyond the definitions are kept.
  for (size_t i = 0; i < actorEnterCacheInfos.size(); ++i) {
    if (slots.size() <= i) slots.emplace_back();
    if (slots[i]) continue;
    if (Game::Creature* made = TryCreateActor(static_cast<int32_t>(i), false)) {
      slots[i] = made;
      m_createdActors.emplace_back(made);
    }
  }
}

// ---- children ----

void ActorTimeLineStage::BuildRunLists() {
  // Copies the authored children into the lists a play works on. Playing drops entries from these
  // lists, and the authored ones must survive for the next play. The copy is made once per play;
  // Exit clears the lists and the flag.
  YARV_HOTFIX_VOID("ActorTimeLineStage.BuildRunLists", this);
  if (m_runListsBuilt) return;
  m_runListsBuilt = true;
  auto copy = [this](const std::vector<engine::TemplateRef<TimeLineTask>>& from, TaskList& to) {
    to.clear();
    to.reserve(from.size() + 1);
    for (const auto& ref : from) {
      // A stage that held itself would enter and measure itself without end.
      if (ref.get() == this) {
        LogUtils::LogError("Stage '" + Object()->Name() + "' lists itself among its children; the entry is dropped");
        continue;
      }
      to.emplace_back(ref.get());
    }
  };
  copy(actorParallelActions, m_parallel);
  copy(actorSequenceActions, m_sequence);
}

// Builds the list if needed and returns the live one, so a change made by the caller lasts until
// the next Exit.
ActorTimeLineStage::TaskList& ActorTimeLineStage::parallelTasks() {
  YARV_HOTFIX_AS(TaskList&, "ActorTimeLineStage.parallelTasks", this);
  BuildRunLists();
  return m_parallel;
}

ActorTimeLineStage::TaskList& ActorTimeLineStage::sequenceTasks() {
  YARV_HOTFIX_AS(TaskList&, "ActorTimeLineStage.sequenceTasks", this);
  BuildRunLists();
  return m_sequence;
}

// Walks up the parent links, starting with this stage itself, to find out whether a stage is
// already part of the chain that plays this one.
bool ActorTimeLineStage::IsThisOrParent(const ActorTimeLineStage* stage) const {
  YARV_HOTFIX("ActorTimeLineStage.IsThisOrParent", this, stage);
  for (const ActorTimeLineStage* s = this; s; s = s->m_parentStage.get())
    if (s == stage) return true;
  return false;
}

void ActorTimeLineStage::AwakeTasks(const TaskList& tasks) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.AwakeTasks", this, tasks);
  const TaskList copy = tasks;  // waking may change the list given
  for (const auto& ref : copy)
    if (TimeLineTask* t = ref.get()) AwakeOneTasks(t, nullptr);
}

// Prepares one child for a play: wakes it, then ties it to this stage, to its slot's actor and,
// for a nested stage, to the shared actors. The loop check comes before the parent link is set,
// which keeps that chain from closing on itself.
void ActorTimeLineStage::AwakeOneTasks(TimeLineTask* task, std::shared_ptr<ActorList> actors) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.AwakeOneTasks", this, task, actors);
  if (!task) return;
  auto* nested = dynamic_cast<ActorTimeLineStage*>(task);
  if (nested && IsThisOrParent(nested)) {
    // A stage that plays itself would never end: it is left out of this play.
    LogUtils::LogError("Stage '" + Object()->Name() + "' holds the stage '" + nested->Object()->Name() +
                       "' that plays it; the child is left out");
    // Removed from both lists so that the end check in InternalExecute doesn't wait for a child
    // that will never run.
    std::erase_if(m_parallel, [&](const auto& t) { return t.get() == task; });
    std::erase_if(m_sequence, [&](const auto& t) { return t.get() == task; });
    return;
  }
  task->DoAwake();
  if (auto* node = dynamic_cast<RunTimeNode*>(task)) node->stage = this;
  // A negative index means that the child isn't bound to a slot; its target is left alone. An
  // empty slot sets a null target.
  if (auto* actorNode = dynamic_cast<ActorTimeLine*>(task); actorNode && actorNode->actorIndex >= 0)
    actorNode->set_Target(engine::AnyRef(engine::Ref<Game::Creature>(GetActorByIndex(actorNode->actorIndex, false))));
  if (nested) {
    // Shares the list by pointer, so an actor replaced through either stage is seen by both.
    nested->m_actorsRuntime = actors ? actors : m_actorsRuntime;
    nested->_SceneActors = _SceneActors;
    nested->m_parentStage = this;
  }
}

void ActorTimeLineStage::ExitTasks(const TaskList& tasks) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.ExitTasks", this, tasks);
  // Walks a copy, since a child's exit may change the list that was passed in.
  const TaskList copy = tasks;
  for (const auto& ref : copy)
    if (TimeLineTask* t = ref.get()) t->Exit();
}

bool ActorTimeLineStage::CheckInList(const TaskList* list, const TimeLineTask* task) {
  YARV_HOTFIX("ActorTimeLineStage.CheckInList", list, task);
  return list && Contains(*list, task);
}

// Visits the parallel children first, then the sequence. Entries whose task is gone are passed as
// null, so the function given has to accept null.
void ActorTimeLineStage::LoopAllNode(const std::function<void(TimeLineTask*)>& fn) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.LoopAllNode", this, fn);
  if (!fn) return;
  BuildRunLists();
  const TaskList p = m_parallel, s = m_sequence;
  for (const auto& t : p) fn(t.get());
  for (const auto& t : s) fn(t.get());
}

// ---- life time ----

float ActorTimeLineStage::lifeTime() {
  YARV_HOTFIX("ActorTimeLineStage.lifeTime", this);
  return CaculateStageLifeTime(false);
}

// Works out how long the stage lasts from its children. The stored value is used only in runtime
// mode, so elsewhere edits to children show up at once; force skips it in runtime mode too.
float ActorTimeLineStage::CaculateStageLifeTime(bool force) {
  YARV_HOTFIX("ActorTimeLineStage.CaculateStageLifeTime", this, force);
  if (!force && _lifeTime && IsRuntime()) return *_lifeTime;
  // Children that are stages call back into this method, and this stops a loop of stages from
  // recursing without end.
  if (m_inLifeTime) {
    LogUtils::LogError("Stage '" + Object()->Name() + "' nests itself; its nested life time counts as 0");
    return 0;
  }
  m_inLifeTime = true;
  BuildRunLists();
  float p = 0, q = 0;
  const TaskList par = m_parallel, seq = m_sequence;
  // Parallel children count by the latest end, sequence children by their sum. Parallel children
  // of 0 + 3 and 2 + 4 give 6, sequence children of 1 + 2 and 0 + 2 give 5, so the stage lasts 6,
  // or less if its own life time from the base class is shorter.
  for (const auto& ref : par)
    if (TimeLineTask* t = ref.get()) p = std::max(p, t->startTime + t->lifeTime());
  for (const auto& ref : seq)
    if (TimeLineTask* t = ref.get()) q += t->startTime + t->lifeTime();
  m_inLifeTime = false;
  const float life = std::min(std::max(p, q), TimeLineTask::lifeTime());
  _lifeTime = life;
  return life;
}

// The sign is ignored: a life time of 6 extended by -2 becomes 8. The result may exceed the
// stage's own limit and lasts until a forced recalculation or Exit.
void ActorTimeLineStage::ExtendLifeTime(float seconds) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.ExtendLifeTime", this, seconds);
  _lifeTime = lifeTime() + std::fabs(seconds);
}

// ---- a play ----

bool ActorTimeLineStage::Enter() {
  YARV_HOTFIX("ActorTimeLineStage.Enter", this);
  if (!TimeLineTask::Enter()) return false;
  m_exited = false;
  m_runningActorActions.clear();
  m_completedActorActions.clear();
  BuildRunLists();
  AwakeTasks(m_parallel);
  AwakeTasks(m_sequence);
  // Poses have to be saved before InitActorPos moves the actors; the other way round, ResetActors
  // would restore the stage poses.
  CacheData();
  InitActorPos();
  if (prologue) {
    // Taken out of the member before the call, so it runs once per play and the callback may set a
    // new one. The member is cleared by hand because moving from it doesn't promise to leave it
    // empty.
    StageCallback call = std::move(prologue);
    prologue = nullptr;
    call(this);
  }
  return true;
}

void ActorTimeLineStage::CacheData() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.CacheData", this);
  // A copy, so that an actor joining the stage can't disturb the walk by changing the slots.
  const ActorList slots = *m_actorsRuntime;
  for (const Actor& a : slots) {
    Game::Creature* actor = a.get();
    if (!actor) continue;
    engine::Transform* t = actor->Object()->GetTransform();
    // The map is keyed by the plain pointer; the reference stored beside it lets ResetActors tell
    // whether that actor still exists.
    m_cachedInfos[actor] = {a, ActorCacheInfo{}.SetInfo(t->Position(), t->Rotation())};
    if (enterDefaultState) actor->JoinStage();
  }
}

void ActorTimeLineStage::InitActorPos() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.InitActorPos", this);
  const ActorList& slots = *m_actorsRuntime;
  // An actor without a definition for its slot stays where it stands.
  const size_t n = std::min(slots.size(), actorEnterCacheInfos.size());
  for (size_t i = 0; i < n; ++i) {
    Game::Creature* actor = slots[i].get();
    if (!actor) continue;
    engine::Transform* t = actor->Object()->GetTransform();
    t->SetPosition(StagePosToWorldPos(actorEnterCacheInfos[i].position));
    t->SetRotation(StageRotateToWorldRotate(actorEnterCacheInfos[i].rotation));
  }
}

// One step: advance the running children, test for the end, then start waiting children. A stage
// without children ends on its first step, since 0 equals 0. A child that refuses to enter is
// counted as completed only after the test, so the end is noticed one step later.
TaskState ActorTimeLineStage::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorTimeLineStage.InternalExecute", this, deltaTime);
  if (taskState() != TaskState::End) {
    TickTask(deltaTime);
    // Exit empties the lists, so the comparison below would hold and mark an already exited stage
    // as ended.
    if (m_exited) return taskState();
    if (m_parallel.size() + m_sequence.size() == m_completedActorActions.size()) set_taskState(TaskState::End);
    CheckTask(deltaTime);
  }
  return taskState();
}

// Steps each running child and retires those that are finished. Children may change the running
// list from inside Execute or Exit, so the position is looked up again after each call instead of
// being trusted.
void ActorTimeLineStage::TickTask(float deltaTime) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.TickTask", this, deltaTime);
  size_t i = 0;
  while (i < m_runningActorActions.size()) {
    TimeLineTask* t = m_runningActorActions[i].get();
    // A child that is gone or already ended is not executed again; it goes straight to the
    // clean-up below.
    const bool finished = !t || t->taskState() == TaskState::End || t->Execute(deltaTime) == TaskState::End;
    if (m_exited) return;  // a child's step ended this stage
    if (!finished) {
      // The child may have moved while it ran; go on after it.
      if (i >= m_runningActorActions.size() || m_runningActorActions[i].get() != t) {
        auto it = std::find_if(m_runningActorActions.begin(), m_runningActorActions.end(),
                               [t](const auto& r) { return r.get() == t; });
        // The child removed itself while it ran; index i now points to the one after it, so it
        // isn't advanced.
        if (it == m_runningActorActions.end()) continue;
        i = static_cast<size_t>(it - m_runningActorActions.begin());
      }
      ++i;
      continue;
    }
    // Copied, because the list entry may move or vanish while the child exits.
    const engine::Ref<TimeLineTask> ref = m_runningActorActions[i];
    if (t) {
      t->Exit();
      if (m_exited) return;
    }
    // The child may have moved while it exited; find it again.
    auto it = std::find(m_runningActorActions.begin(), m_runningActorActions.end(), ref);
    if (it == m_runningActorActions.end()) continue;
    i = static_cast<size_t>(it - m_runningActorActions.begin());
    // A looping child stays in the running list and is never counted as completed, so it keeps the
    // stage from ending by itself.
    if (t && t->loop) {
      t->DoAwake();
      ++i;
      continue;
    }
    m_completedActorActions.push_back(ref);
    // Index i isn't advanced: after the erase it already points to the next child.
    m_runningActorActions.erase(it);
  }
}

// Offers waiting children their chance to start. Each waiting parallel child is checked on each
// step, but only the first unfinished one of the sequence.
void ActorTimeLineStage::CheckTask(float deltaTime) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.CheckTask", this, deltaTime);
  if (m_runningActorActions.size() + m_completedActorActions.size() >= m_parallel.size() + m_sequence.size()) return;
  EraseNulls(m_parallel);
  // Starting a child may change the child lists, so the walk goes over a copy.
  m_walk = m_parallel;
  for (const auto& ref : m_walk) {
    TimeLineTask* t = ref.get();
    if (!t || Contains(m_runningActorActions, t) || Contains(m_completedActorActions, t)) continue;
    WrappedEnterCheck(t, deltaTime);
    if (m_exited) return;
  }
  EraseNulls(m_sequence);
  m_walk = m_sequence;
  for (const auto& ref : m_walk) {
    TimeLineTask* t = ref.get();
    if (!t) continue;
    // A running child blocks the rest of the sequence: with A completed, B running and C waiting,
    // C isn't even checked, so its waiting time doesn't begin until B is done.
    if (Contains(m_runningActorActions, t)) break;
    if (Contains(m_completedActorActions, t)) continue;
    WrappedEnterCheck(t, deltaTime);
    break;
  }
  if (m_exited) return;
  EraseNulls(m_completedActorActions);
}

// Lets a child wait, then enters it and gives it its first step at once. The entered flag means
// that the wait is over, even if the child then refused to enter.
void ActorTimeLineStage::EnterCheck(TimeLineTask* task, float deltaTime, bool& entered) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.EnterCheck", this, task, deltaTime, &entered);
  entered = false;
  if (!task || task->InternalDoWait(deltaTime)) return;
  entered = true;
  const engine::Ref<TimeLineTask> ref(task);
  if (task->Enter()) {
    // Entering may have ended this stage or destroyed the child; adding it to the running list
    // afterwards would leave an entry that Exit has already dealt with.
    if (m_exited || !ref) return;
    task->Execute();
    if (m_exited || !ref) return;
    // The result of the first step isn't looked at; if the child has ended already, TickTask sees
    // its state on the next step and retires it.
    m_runningActorActions.push_back(ref);
  } else {
    task->Reset();
    // A refused child counts as completed, otherwise the sequence would stop at it and the stage
    // could not reach its end.
    m_completedActorActions.push_back(ref);
  }
}

void ActorTimeLineStage::WrappedEnterCheck(TimeLineTask* task, float deltaTime) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.WrappedEnterCheck", this, task, deltaTime);
  bool entered = false;
  EnterCheck(task, deltaTime, entered);
}

TaskState ActorTimeLineStage::LateExecute() {
  YARV_HOTFIX("ActorTimeLineStage.LateExecute", this);
  TimeLineTask::LateExecute();
  // By index over the live list: a child's late step does not change this stage's lists.
  for (size_t i = 0; i < m_runningActorActions.size(); ++i)
    if (TimeLineTask* t = m_runningActorActions[i].get(); t && t->taskState() != TaskState::End) t->LateExecute();
  return taskState();
}

// ---- pausing and seeking ----

void ActorTimeLineStage::DoPause(bool doPause) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.DoPause", this, doPause);
  TimeLineTask::DoPause(doPause);
  BuildRunLists();
  const TaskList par = m_parallel, running = m_runningActorActions;
  for (const auto& ref : par)
    if (TimeLineTask* t = ref.get()) t->DoPause(doPause);
  for (const auto& ref : running)
    if (TimeLineTask* t = ref.get()) t->DoPause(doPause);
}

// The pause argument applies to this stage alone. Running children are paused whatever its value,
// and children not running, completed ones included, are set inactive. Tasks in the exception list
// are left untouched.
void ActorTimeLineStage::DoPauseAndClearNotYetStarted(bool pause, const std::vector<TimeLineTask*>& exceptions) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.DoPauseAndClearNotYetStarted", this, pause, exceptions);
  auto excepted = [&](const TimeLineTask* t) { return std::find(exceptions.begin(), exceptions.end(), t) != exceptions.end(); };
  if (!excepted(this)) TimeLineTask::DoPause(pause);
  BuildRunLists();
  TaskList all = m_parallel;
  all.insert(all.end(), m_sequence.begin(), m_sequence.end());
  for (const auto& ref : all) {
    TimeLineTask* t = ref.get();
    if (!t || excepted(t)) continue;
    if (Contains(m_runningActorActions, t))
      t->DoPause(true);
    else
      t->set_isActive(false);
  }
}

// Jumps forward to a time by running the stage in small fixed steps; going back isn't possible. A
// paused stage is resumed and goes on running afterwards.
void ActorTimeLineStage::PlayBackToTime(float time) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.PlayBackToTime", this, time);
  if (!IsRuntime()) return;
  const TaskState state = taskState();
  // Written as a negated comparison so that a time that isn't a number is refused too.
  if ((state != TaskState::Running && state != TaskState::Pause) || !(time > 0)) return;
  const float d = time - ElapsedTime();
  if (!(d > 0)) return;
  // A jump to the end or beyond is a normal exit, callbacks included.
  if (time >= lifeTime()) {
    Exit();
    return;
  }
  // Children that would be over by then are dropped first, so the steps below don't play them.
  RemoveTaskByExpiredTime(time, m_parallel);
  RemoveTaskByExpiredTime(time, m_sequence);
  DoPause(false);
  const float saved = timeScale;
  timeScale = 1;
  // Rounded down: a distance of 2.5 steps runs 2 and leaves the rest to normal play.
  const auto n = static_cast<int64_t>(std::floor(d / kSeekStep));
  for (int64_t i = 0; i < n && !m_exited; ++i) Execute(kSeekStep);
  timeScale = saved;
}

void ActorTimeLineStage::RemoveTaskByExpiredTime(float time, TaskList& tasks) {
  YARV_HOTFIX_VOID("ActorTimeLineStage.RemoveTaskByExpiredTime", this, time, &tasks);
  // Runs from the back so that an erase doesn't shift the entries still to be visited. The range
  // test inside covers a child whose exit shortens the list further.
  for (size_t i = tasks.size(); i-- > 0;) {
    if (i >= tasks.size()) continue;
    const engine::Ref<TimeLineTask> ref = tasks[i];
    TimeLineTask* t = ref.get();
    if (!t) continue;
    // Tasks of this type stay in even when their time is over, so the catch-up steps still run
    // them.
    if (TypeRegistry::Of(typeid(*t)).shortName == "ActorMoveTask") continue;
    // With start 1, pre-wait 0.5 and life time 2, a child is over at 3.5: a jump to 3.5 removes
    // it, one to 3.4 keeps it.
    if (time < t->startTime + t->preWaitTime + t->lifeTime()) continue;
    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    if (t->taskState() == TaskState::Running || t->taskState() == TaskState::Pause) {
      // An exited child leaves the running list too, so that it is not stepped again.
      std::erase(m_runningActorActions, ref);
      t->Exit();
    }
  }
}

// ---- stage space ----

engine::Vec3 ActorTimeLineStage::Center() {
  YARV_HOTFIX("ActorTimeLineStage.Center", this);
  return Object() ? Object()->GetTransform()->Position() : engine::Vec3{};
}

engine::Quat ActorTimeLineStage::Rotation() {
  YARV_HOTFIX("ActorTimeLineStage.Rotation", this);
  return Object() ? Object()->GetTransform()->Rotation() : engine::Quat::Identity();
}

engine::Vec3 ActorTimeLineStage::RotationEuler() {
  YARV_HOTFIX("ActorTimeLineStage.RotationEuler", this);
  return Rotation().EulerAngles();
}

// Turns first, then shifts. With the stage at (10, 0, 0) and no rotation, (1, 0, 2) becomes (11,
// 0, 2). Scale plays no part.
engine::Vec3 ActorTimeLineStage::StagePosToWorldPos(engine::Vec3 pos) {
  YARV_HOTFIX("ActorTimeLineStage.StagePosToWorldPos", this, pos);
  return Rotation() * pos + Center();
}

// Undoes StagePosToWorldPos in reverse order: the shift comes off before the rotation.
engine::Vec3 ActorTimeLineStage::WorldPosToStagePos(engine::Vec3 pos) {
  YARV_HOTFIX("ActorTimeLineStage.WorldPosToStagePos", this, pos);
  return Rotation().Inverse() * (pos - Center());
}

// The stage's rotation must stand on the left, as quaternion products depend on order; the reverse
// method puts the inverse on the same side.
engine::Quat ActorTimeLineStage::StageRotateToWorldRotate(engine::Quat rot) {
  YARV_HOTFIX("ActorTimeLineStage.StageRotateToWorldRotate", this, rot);
  return Rotation() * rot;
}

engine::Quat ActorTimeLineStage::WorldRotateToStageRotate(engine::Quat rot) {
  YARV_HOTFIX("ActorTimeLineStage.WorldRotateToStageRotate", this, rot);
  return Rotation().Inverse() * rot;
}

// ---- the end of a play ----

void ActorTimeLineStage::InvokeComingCurtainCall() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.InvokeComingCurtainCall", this);
  // Emptied before it is called, so a callback that leads back here finds nothing and can't run
  // twice.
  if (!comingCurtainCall) return;
  StageCallback call = std::move(comingCurtainCall);
  comingCurtainCall = nullptr;
  call(this);
}

// Puts the actors back to the poses saved by CacheData, then gives back those this stage created.
// The saved poses are dropped at the end, so a second call moves nobody.
void ActorTimeLineStage::ResetActors() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.ResetActors", this);
  const ActorList slots = *m_actorsRuntime;
  for (size_t i = 0; i < slots.size(); ++i) {
    Game::Creature* actor = slots[i].get();
    if (!actor) continue;
    auto it = m_cachedInfos.find(actor);
    // Skips actors that joined after the poses were saved, and entries whose actor no longer
    // exists.
    if (it == m_cachedInfos.end() || !it->second.first) continue;
    if (i == 0 && IsRuntime()) continue;  // the first actor stays where the stage left it
    it->second.second.ApplyToActor(actor);
  }
  m_cachedInfos.clear();
  // Taken out of the member first, so giving actors back can't change the list being walked.
  const ActorList created = std::move(m_createdActors);
  m_createdActors.clear();
  for (const Actor& a : created) {
    Game::Creature* actor = a.get();
    if (!actor || !actor->Object()) continue;
    if (!IsRuntime()) {
      actor->Object()->GetEngine().DestroyImmediate(actor->Object());
      continue;
    }
    YarvGame::ResourceLoadManager* loader = YarvGame::ResourceLoadManager::Instance();
    engine::SpawnPool* pool = loader->GetTargetPool(std::string(_CREATEACTORPOOLNAME));
    // Only an actor the pool still counts as spawned is returned, so one that went back earlier
    // isn't returned twice.
    if (pool && pool->IsSpawned(actor->Object()->GetTransform()))
      (void)loader->Despawn(actor->Object(), 0, std::string(_CREATEACTORPOOLNAME));
  }
}

// Ends a play in a fixed order: children, actors, run lists, authored slot, then callbacks, and
// the stage object last. All state is reset before the callbacks because an end callback may start
// this same stage again.
void ActorTimeLineStage::Exit() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.Exit", this);
  if (m_exited) return;  // already exited: nothing goes back or runs twice
  m_exited = true;
  TimeLineTask::Exit();
  // Moved out first, so that a child's exit leading back to this stage finds no running children.
  const TaskList running = std::move(m_runningActorActions);
  m_runningActorActions.clear();
  // A stop is passed on as a stop, so nested stages also end without their end callbacks.
  for (const auto& ref : running)
    if (TimeLineTask* t = ref.get()) m_stopping ? t->Stop() : t->Exit();
  TaskList all = m_parallel;
  all.insert(all.end(), m_sequence.begin(), m_sequence.end());
  for (const auto& ref : all)
    if (TimeLineTask* t = ref.get()) t->Reset();
  // Cleared again in case exiting or resetting a child added entries.
  m_runningActorActions.clear();
  m_completedActorActions.clear();
  ResetActors();
  _lifeTime.reset();
  // The next play starts from the authored children again.
  m_parallel.clear();
  m_sequence.clear();
  m_runListsBuilt = false;
  // Gives slot 1 its authored model back, so the pooled stage doesn't carry GoToWrappedPlayStage's
  // replacement into its next play.
  if (m_authoredSlotLoad && actorEnterCacheInfos.size() > 1) {
    actorEnterCacheInfos[1].actorLoadIfNoExists = m_authoredSlotLoad->first;
    actorEnterCacheInfos[1].actorLoadPath = m_authoredSlotLoad->second;
  }
  m_authoredSlotLoad.reset();
  // A callback may destroy this stage; the reference lets the code below notice that before it
  // touches any member.
  const engine::Ref<ActorTimeLineStage> self(this);
  StageCallback stopped = std::move(stopCall);
  stopCall = nullptr;
  if (m_stopping) {
    prologue = nullptr;
    comingCurtainCall = nullptr;
    curtainCall = nullptr;
    if (stopped) stopped(this);
  } else if (curtainCall) {
    // Runs right before the end callback, and only when there is one.
    InvokeComingCurtainCall();
    StageCallback call = std::move(curtainCall);
    curtainCall = nullptr;
    call(this);
  }
  if (!self || !autoDestroy || !Object()) return;
  if (!m_exited) return;  // the end callback started a new play
  YarvGame::ResourceLoadManager* loader = YarvGame::ResourceLoadManager::Instance();
  engine::SpawnPool* pool = loader->GetTargetPool(std::string(_STAGEPOOLNAME));
  engine::Transform* t = Object()->GetTransform();
  // An instance that the pool doesn't count as spawned isn't despawned; it may have been returned
  // already or have come from elsewhere.
  if (pool && pool->IsSpawned(t)) {
    (void)loader->Despawn(Object(), 0, std::string(_STAGEPOOLNAME));
  } else if (!t->Parent() && m_parentStage) {
    // A stage loaded on its own for a switch is destroyed; one inside a parent's tree stays.
    Object()->GetEngine().Destroy(Object());
  }
}

// Ends a play early: the same clean-up as Exit, but of the callbacks only stopCall runs.
void ActorTimeLineStage::Stop() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.Stop", this);
  if (m_exited) return;
  m_stopping = true;
  // Resets the flag on the way out, also after an exception, so that the next Exit is a normal
  // one.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{m_stopping};
  Exit();
}

// Handles a stage that was queued but couldn't enter. It cleans up like a stop and then reports
// null to the end callback, the same signal as a failed load.
void ActorTimeLineStage::EnterRefused() {
  YARV_HOTFIX_VOID("ActorTimeLineStage.EnterRefused", this);
  LogUtils::LogError("Stage '" + (Object() ? Object()->Name() : std::string()) + "' could not start; its play ends");
  // Taken out before Stop, which would clear it; after Stop the stage may be back in its pool, so
  // only this local copy is used.
  StageCallback end = std::move(curtainCall);
  curtainCall = nullptr;
  stopCall = nullptr;  // the end callback tells of this end
  // Stop does nothing on a stage marked as exited, so the mark is removed to make the clean-up
  // run.
  m_exited = false;
  Stop();  // actors back, created actors and the stage to their pools, no callback
  if (end) end(nullptr);
}

}  // namespace yarv
