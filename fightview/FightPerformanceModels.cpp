// FightPerformance: the hero and giant models of a fight, their idle and patrol states and the
// lookups over this component's copy of the teams.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/FightUnit.h"
#include "fightview/ActorManager.h"
#include "fightview/FightMoveCache.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightPerformanceLife.h"
#include "fightview/MonsterEx.h"
#include "fightview/SceneCamera.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "entity/BehaviourStates.h"
#include "tables/HeroTables.h"
#include "ui/ChangeActorSpecModel.h"

namespace yarv {

namespace {

// Builds the hero and giant models of a fight at named markers in the scene, registers their
// controllers, gives them entity machines and pushes their idle or patrol states. InitHeroInfo
// fills two parallel lists, heroesModel and modleData, plus two maps keyed by unit index, and
// fightHeroes points at the map in use. InitGiantInfo stores the area that CreateNewGiant and
// CreateNewHero later need to find their markers. A controller must have its entity machine before
// a patrol push, because the push methods skip one without it. The remaining methods drop a hero's
// models, collect actors, or answer lookups from the same lists and maps.
constexpr const char* kHeroSlotRoot = "heroesPosition";
constexpr const char* kEnterSlotPrefix = "actorpos";
constexpr const char* kFlyingModel = "feixingmoxing";
constexpr const char* kStageControllerBundle = "actors/controller/stagerole";
constexpr const char* kStageControllerAsset = "stagerole";
// Wait before CreateNewHero sends the hero list out again, handed to the scheduler's WaitTime.
constexpr float kHeroListDelay = 0.3f;
constexpr float kHeroPatrolSpeed = 50;
constexpr float kHeroPatrolTurnSpeed = 180;
constexpr float kGorunPatrolSpeed = 3.5f;
constexpr float kGorunPatrolTurnSpeed = 65;

}  // namespace

namespace fightmodels {

// The first transform of that name in a depth-first walk of `root` and its active descendants.
engine::Transform* FindBelow(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  // The root is compared before its children and without an active check, so an inactive root can
  // still be returned. Depth-first order means a match nested under child 0 wins over a direct
  // child 1 of the same name.
  if (root->Object()->Name() == name) return root;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::Transform* child = root->Child(i);
    // Skipping an inactive child skips its whole subtree, so an active object under a switched-off
    // parent is not found.
    if (!child || !child->Object()->ActiveSelf()) continue;
    if (engine::Transform* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

engine::SceneObject* FindFightArea(int32_t areaId) {
  return engine::Engine::Current().Find(Global::fightAreaNamePrefix + std::to_string(areaId));
}

// `obj` takes the marker's parent, local position and local rotation and keeps its local scale.
void MoveNextTo(engine::SceneObject* obj, engine::Transform* marker) {
  if (!obj || !marker) return;
  engine::Transform* t = obj->GetTransform();
  // The scale is read before the parent changes and written back last, so the model keeps its own
  // size whatever the steps between do to it. The parent is set before position and rotation
  // because those are copied as local values, which only match the marker's under the same parent.
  const engine::Vec3 scale = t->LocalScale();
  t->SetParent(marker->Parent(), false);
  t->SetLocalPosition(marker->LocalPosition());
  t->SetLocalRotation(marker->LocalRotation());
  t->SetLocalScale(scale);
}

// Replaces whatever machine the entity had, so states pushed earlier are not carried over. Call it
// before pushing a patrol state.
void GiveStateMachine(Game::Entity* entity) {
  if (entity) entity->FSM = std::make_shared<Game::FSM::EntityFSM>(entity, Game::FSM::EntityState::Alive);
}

// A table that is not available gives the same null as a missing row, so callers need one check
// only.
DataBase::cards::Row CardRow(int32_t id) {
  DataBase::cards* table = DataBase::cards::Instance();
  return table ? table->GetData(id) : nullptr;
}

// The entry of the unit with that index (nothing: the first empty entry), or the list's size.
size_t EntryOf(const std::vector<std::shared_ptr<FightUnit>>& units, std::optional<int32_t> unitIndex) {
  // For units with indices 4, empty, 7: asking for 7 gives 2, asking for nothing gives 1, and
  // asking for 9 gives 3, the size, which callers must test before using it as an entry.
  for (size_t i = 0; i < units.size(); ++i)
    if (unitIndex ? units[i] && units[i]->index == *unitIndex : !units[i]) return i;
  return units.size();
}

engine::Collider* MoveBounds() {
  FightMoveCache* cache = FightMoveCache::instance.get();
  return cache ? cache->m_MoveBoundsBoxCollider.get() : nullptr;
}

// A giant's model from the cards row of its group, with its follow objects, next to the marker;
// its controller (null when the model has none) is appended to the giant list. `model` is the
// object made, or null when there is no data, row or loadable model.
GiantBattleController* MakeGiant(FightPerformance& perf, const std::shared_ptr<GorunData>& data,
                                 engine::Transform* marker, engine::SceneObject*& model) {
  // Cleared first, so each early return before the creation leaves the caller with null and not an
  // old pointer.
  model = nullptr;
  if (!data) return nullptr;
  DataBase::cards::Row row = CardRow(data->GroupID);
  if (!row) return nullptr;
  std::string bundle;
  model = ActorManager::Instance()->CreateActor(row->ModelPath, bundle);
  if (!model) return nullptr;
  // The bundle name is recorded once the model exists, even if the model turns out to have no
  // giant controller.
  perf.m_loadAssetBundleList.push_back(bundle);
  MonsterEx* ex = MonsterEx::Create(model, FightPerformance::GetSizeType(row->Stature), data);
  MoveNextTo(model, marker);
  auto* giant = model->GetComponent<GiantBattleController>();
  // `model` stays set here although the result is null, so the caller can still take charge of the
  // object.
  if (!giant) return nullptr;
  giant->InitCardInfo(data->GroupID);
  giant->exInfo = engine::Ref<MonsterEx>(ex);
  // The giant enters the list without an entity machine; the callers in this file add it straight
  // after the return.
  perf.gorunControllerList.emplace_back(giant);
  return giant;
}

}  // namespace fightmodels

using namespace fightmodels;

// Places the heroes of a fight. Models that already exist are only moved to the slots of the new
// area; otherwise each slot gets a hero model and a flying model. Both maps are emptied first, and
// fightHeroes ends on the flying ones.
void FightPerformance::InitHeroInfo(int32_t fightAreaId, const std::vector<std::shared_ptr<FightUnit>>& herosInfo,
                                    std::vector<engine::Ref<engine::SceneObject>>& list) {
  YARV_HOTFIX_VOID("FightPerformance.InitHeroInfo", this, fightAreaId, herosInfo, list);
  fightHeroes->clear();
  m_lowHeroes.clear();
  m_highHeroes.clear();

  engine::Transform* slotRoot = nullptr;
  if (engine::SceneObject* area = FindFightArea(fightAreaId)) {
    slotRoot = FindBelow(area->GetTransform(), kHeroSlotRoot);
    if (!slotRoot) LogUtils::LogErrorFormat("Can't find the heroesPosition in {0}", area->Name());
  } else {
    LogUtils::LogErrorFormat("Can't find the fightArea:{0}", Global::fightAreaNamePrefix + std::to_string(fightAreaId));
  }

  // One live model is enough to choose reuse; a list holding only empty or destroyed references
  // leads to creation.
  const bool hasModels = std::any_of(heroesModel.begin(), heroesModel.end(), [](const auto& m) { return m.get(); });
  // Counted once, before any model is placed. MoveNextTo parents a model to the marker's parent,
  // which is slotRoot itself, so the child count would grow during the loops below. Without a slot
  // root the count is 0 and no slot is visited.
  const size_t slots = slotRoot ? slotRoot->ChildCount() : 0;
  if (hasModels) {
    for (size_t i = 0; i < slots && i < heroesModel.size(); ++i)
      if (engine::SceneObject* model = heroesModel[i].get()) MoveNextTo(model, slotRoot->Child(i));
  } else {
    ActorManager* actors = ActorManager::Instance();
    for (size_t i = 0; i < slots && i < herosInfo.size(); ++i) {
      engine::Transform* slot = slotRoot->Child(i);
      const std::shared_ptr<FightUnit>& unit = herosInfo[i];
      // A row is looked up only for an existing unit, so a non-null row below also proves that
      // `unit` is set.
      DataBase::cards::Row row = unit ? CardRow(unit->ID) : nullptr;
      std::string bundle;
      engine::SceneObject* card = row ? actors->CreateActor(row->ModelPath, bundle) : nullptr;
      if (card) {
        list.emplace_back(card);
        m_loadAssetBundleList.push_back(bundle);
        MoveNextTo(card, slot);
        card->SetName(unit->unitName);
      }
      auto* hero = card ? card->GetComponent<HeroBattleController>() : nullptr;
      if (!hero) {
        // The slot keeps its place in both lists, so slot i stays entry i.
        heroesModel.emplace_back();
        modleData.emplace_back();
        // Without a row the slot is finished. With a row but no usable hero model the code goes
        // on, and the unit still gets its flying model and an entry in m_lowHeroes.
        if (!row) continue;
      } else {
        YarvGame::ChangeActorSpecModel::ImplementRefreshSpecModel(
            card->GetTransform(), unit->itemSpecEquips.value_or(std::vector<int32_t>{}), m_loadAssetBundleList, 1);
        hero->InitCardInfo(unit->ID);
        unit->UniqueID = hero->UniqueID();
        heroesModel.emplace_back(card);
        modleData.push_back(unit);
        // Keyed by the unit's index, not by slot, so the maps stay valid when the order of the
        // team changes.
        m_highHeroes[unit->index] = engine::Ref<HeroBattleController>(hero);
        GiveStateMachine(hero);
      }
      std::string flyingBundle;
      engine::SceneObject* flying = actors->CreateActor(kFlyingModel, flyingBundle);
      if (!flying) continue;
      m_loadAssetBundleList.push_back(flyingBundle);
      MoveNextTo(flying, slot);
      // The flying model goes into m_lowHeroes under the same unit index as the hero model in
      // m_highHeroes, which is how the two are paired.
      if (auto* low = flying->GetComponent<HeroBattleController>()) {
        m_lowHeroes[unit->index] = engine::Ref<HeroBattleController>(low);
        GiveStateMachine(low);
      }
    }
    // Heroes beyond the slots are reported and get no list entry. With 3 slots and 5 heroes,
    // entries 3 and 4 are logged; with no slot root, every hero is.
    for (size_t i = slots; i < herosInfo.size(); ++i)
      if (herosInfo[i]) LogUtils::LogErrorFormat("InitHeroInfo: no hero slot {0} for {1}", i, herosInfo[i]->unitName);
  }

  _StageTargetController = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::AnimatorController>(
      kStageControllerBundle, kStageControllerAsset, false);
  m_loadAssetBundleList.emplace_back(kStageControllerBundle);
  // The stage receives the hero models before the loop below switches them off, and needs the
  // controller loaded just above.
  if (FightStage* stage = fightStage.get()) stage->FirstShow(heroesModel, modleData, _StageTargetController, list);
  for (auto& [index, hero] : m_highHeroes) {
    if (HeroBattleController* h = hero.get()) {
      h->Object()->SetActive(false);
      h->LayerJetEffect(9);
    }
  }
  // From here on patrol pushes and creature lookups work on the flying models, while the hidden
  // hero models remain in m_highHeroes.
  fightHeroes = &m_lowHeroes;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_InitHerosInfo, {Value::Boxed(teamPlayer)});
}

// Creates one giant for each usable monster entry of the area. No patrol state is pushed here;
// WrappedPushGorunPatrolState does that for the whole list.
void FightPerformance::InitGiantInfo(const std::shared_ptr<Dungeon::DAFightArea>& fightArea,
                                     std::vector<engine::Ref<engine::SceneObject>>& list) {
  YARV_HOTFIX_VOID("FightPerformance.InitGiantInfo", this, fightArea, list);
  if (!fightArea) return;
  // Stored before the scene lookups, so later creations know the area even when this call returns
  // early.
  baseAreaData = fightArea;
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(fightArea->mAreaID);
  engine::SceneObject* area = engine::Engine::Current().Find(areaName);
  if (!area) {
    LogUtils::LogErrorFormat("Can't find the fightArea:{0}", areaName);
    return;
  }
  const std::string groupName = Global::monsterGroupInFightAreaPrefix + std::to_string(fightArea->mMonsterAreaID);
  engine::Transform* group = FindBelow(area->GetTransform(), groupName);
  if (!group) {
    LogUtils::LogErrorFormat("Can't find the monsterGroup:{0}", groupName);
    return;
  }
  for (const auto& info : fightArea->mMonsterInfos) {
    if (!info) continue;
    const std::string markerName = Global::monsterPosInGroupPrefix + std::to_string(info->MonsterPosID);
    engine::Transform* marker = FindBelow(group, markerName);
    // Marker 0 stands in for a missing one: an entry asking for position 3 in a group with only
    // markers 0 to 2 is placed at 0. If marker 0 is missing too, only this entry is skipped.
    if (!marker) marker = FindBelow(group, Global::monsterPosInGroupPrefix + "0");
    if (!marker) {
      LogUtils::LogErrorFormat("Can't find the monsterPosTrans:{0}", markerName);
      continue;
    }
    engine::SceneObject* model = nullptr;
    if (GiantBattleController* giant = MakeGiant(*this, info->Monster, marker, model)) GiveStateMachine(giant);
    // The object is handed out even when it has no giant controller, since MakeGiant reports the
    // two separately.
    if (model) list.emplace_back(model);
  }
}

// Adds a giant to a running fight, using the area stored by InitGiantInfo and the same fallback to
// marker 0.
void FightPerformance::CreateNewGiant(const std::shared_ptr<GorunData>& goruninfo, int32_t posIndex) {
  YARV_HOTFIX_VOID("FightPerformance.CreateNewGiant", this, goruninfo, posIndex);
  if (!baseAreaData) {
    LogUtils::LogError("CreateNewGiant: the fight has no area");
    return;
  }
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(baseAreaData->mAreaID);
  engine::SceneObject* area = engine::Engine::Current().Find(areaName);
  if (!area) {
    LogUtils::LogErrorFormat("CreateNewGiant Can't find the fightArea:{0}", areaName);
    return;
  }
  const std::string groupName = Global::monsterGroupInFightAreaPrefix + std::to_string(baseAreaData->mMonsterAreaID);
  engine::Transform* group = FindBelow(area->GetTransform(), groupName);
  if (!group) {
    LogUtils::LogErrorFormat("CreateNewGiant Can't find the monsterGroup:{0}", groupName);
    return;
  }
  const std::string markerName = Global::monsterPosInGroupPrefix + std::to_string(posIndex);
  engine::Transform* marker = FindBelow(group, markerName);
  if (!marker) marker = FindBelow(group, Global::monsterPosInGroupPrefix + "0");
  if (!marker) {
    LogUtils::LogErrorFormat("Can't find the monsterPosTrans:{0}", markerName);
    return;
  }
  engine::SceneObject* model = nullptr;
  if (GiantBattleController* giant = MakeGiant(*this, goruninfo, marker, model)) {
    // The machine has to come first, because GorunPushPatrolState ignores a giant without one.
    // Unlike the giants of InitGiantInfo, this one starts its idle or patrol state at once.
    GiveStateMachine(giant);
    GorunPushPatrolState(giant, MoveBounds());
  }
}

// Puts a unit into a team slot, replacing the one there. The team entry changes even if no marker,
// row or model is found, so the team data can hold a hero without a model.
void FightPerformance::CreateNewHero(const std::shared_ptr<FightUnit>& heroFightUnit, int32_t posIndex) {
  YARV_HOTFIX_VOID("FightPerformance.CreateNewHero", this, heroFightUnit, posIndex);
  // An out-of-range position is refused before anything changes; the team is never grown here.
  if (!heroFightUnit || posIndex < 0 || static_cast<size_t>(posIndex) >= teamPlayer.size()) return;
  const size_t slot = static_cast<size_t>(posIndex);
  // After a re-formation the model lists no longer follow the team's slots: the new hero takes
  // the entry of the hero it replaces, else the slot's entry when free, else the first free one.
  size_t entry = modleData.size();
  if (const std::shared_ptr<FightUnit>& old = teamPlayer[slot]) {
    // The entry must be looked up before RemoveHeroModels clears it. If the old unit is at entry
    // 2, the call empties entry 2 in both lists and the new hero can take it; afterwards its index
    // could no longer be found.
    entry = EntryOf(modleData, old->index);
    RemoveHeroModels(old->index);
  }
  // Reached with the list's size when the slot was empty or its old unit was not listed. For slot
  // 1 with entry 1 taken and entry 3 free, the result is 3; with nothing free it is the size
  // again, and the check below rejects it.
  if (entry >= modleData.size()) entry = slot < modleData.size() && !modleData[slot] ? slot : EntryOf(modleData, std::nullopt);
  teamPlayer[slot] = heroFightUnit;
  sourceData.push_back(heroFightUnit);

  engine::Transform* marker = nullptr;
  // Marker names count from 1, so position 0 looks for "actorpos1". InitHeroInfo goes by child
  // order instead and does not use these names.
  const std::string markerName = kEnterSlotPrefix + std::to_string(posIndex + 1);
  if (engine::SceneObject* area = baseAreaData ? FindFightArea(baseAreaData->mAreaID) : nullptr) {
    engine::Transform* slotRoot = FindBelow(area->GetTransform(), kHeroSlotRoot);
    marker = slotRoot ? slotRoot->Find(markerName) : nullptr;
  }
  DataBase::cards::Row row = CardRow(heroFightUnit->ID);
  if (!marker) {
    LogUtils::LogErrorFormat("CreateNewHero Can't find the hero slot:{0}", markerName);
  } else if (row) {
    std::string bundle;
    if (engine::SceneObject* model = ActorManager::Instance()->CreateActor(row->ModelPath, bundle)) {
      m_loadAssetBundleList.push_back(bundle);
      MoveNextTo(model, marker);
      model->SetName(heroFightUnit->unitName);
      if (auto* hero = model->GetComponent<HeroBattleController>()) {
        hero->InitCardInfo(heroFightUnit->ID);
        (*fightHeroes)[heroFightUnit->index] = engine::Ref<HeroBattleController>(hero);
        heroFightUnit->UniqueID = hero->UniqueID();
        // The hero is already in the map in use at this point, so without a free entry it can
        // still be found by index but is absent from both lists.
        if (entry < heroesModel.size() && entry < modleData.size()) {
          heroesModel[entry] = engine::Ref<engine::SceneObject>(model);
          modleData[entry] = heroFightUnit;
        } else {
          LogUtils::LogErrorFormat("CreateNewHero: no free model entry for slot {0} among {1}", posIndex,
                                   std::min(heroesModel.size(), modleData.size()));
        }
        GiveStateMachine(hero);
        if (FightStage* stage = fightStage.get()) stage->HeroesRescue(posIndex, model, heroFightUnit, _StageTargetController);
      }
    }
  }
  // Without a scheduler the hero list is not sent at all, neither now nor later.
  if (!Scheduler::Inited()) return;
  engine::Ref<FightPerformance> self(this);
  // The callback holds a reference that it checks, because the component may be gone when the wait
  // ends. It reads teamPlayer at that moment, so changes made during the wait are included.
  Scheduler::Instance()->WaitTime(kHeroListDelay, [self] {
    if (FightPerformance* p = self.get())
      EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_InitHerosInfo, {Value::Boxed(p->teamPlayer)});
  });
}

// Clears a unit from both lists and destroys its models through the maps. Returns true if a list
// entry or a map entry was found, so a unit known to only one of them still counts.
bool FightPerformance::RemoveHeroModels(int32_t unitIndex) {
  YARV_HOTFIX("FightPerformance.RemoveHeroModels", this, unitIndex);
  bool found = false;
  for (size_t i = 0; i < modleData.size(); ++i) {
    if (!modleData[i] || modleData[i]->index != unitIndex) continue;
    // Entries are emptied, not erased, so the other units keep their places and CreateNewHero can
    // find a free one.
    modleData[i] = nullptr;
    if (i < heroesModel.size())
      heroesModel[i] = {};
    else
      LogUtils::LogErrorFormat("FightPerformance: hero slot {0} has no model entry", static_cast<int32_t>(i));
    found = true;
  }
  std::map<int32_t, engine::Ref<HeroBattleController>>* maps[] = {fightHeroes, &m_lowHeroes, &m_highHeroes};
  for (size_t m = 0; m < std::size(maps); ++m) {
    // With fightHeroes pointing at m_lowHeroes, the second pass finds the same pointer at position
    // 0 and skips it, so each map is handled once.
    if (std::find(maps, maps + m, maps[m]) != maps + m) continue;  // fightHeroes names one of the others
    auto it = maps[m]->find(unitIndex);
    if (it == maps[m]->end()) continue;
    // The reference may already be dead, in which case only the map entry is removed.
    if (HeroBattleController* hero = it->second.get()) hero->Object()->GetEngine().Destroy(hero->Object());
    maps[m]->erase(it);
    found = true;
  }
  return found;
}

// Puts the camera's creature at the front of the actors, removes duplicates and sets the character
// layer on those left. Without a camera the list stays exactly as it was passed in.
void FightPerformance::GenerateActors(std::vector<engine::Ref<Game::Creature>>& actorObjects) {
  YARV_HOTFIX_VOID("FightPerformance.GenerateActors", this, actorObjects);
  SceneCamera* camera = SceneCamera::sceneCamera();
  if (!camera) return;
  auto* creature = ComponentExtention::RequireComponent<Game::Creature>(camera->Object());
  creature->creatureDefine.insert("Camera");
  actorObjects.insert(actorObjects.begin(), engine::Ref<Game::Creature>(creature));
  // The first occurrence is kept, so the camera stays in front even if it was listed before: A,
  // camera, B becomes camera, A, camera, B and then camera, A, B. Empty references compare equal
  // and shrink to one.
  std::vector<engine::Ref<Game::Creature>> unique;
  unique.reserve(actorObjects.size());
  for (const auto& actor : actorObjects)
    if (std::none_of(unique.begin(), unique.end(), [&](const auto& u) { return u.get() == actor.get(); }))
      unique.push_back(actor);
  actorObjects = std::move(unique);
  for (const auto& actor : actorObjects)
    if (Game::Creature* c = actor.get()) ComponentExtention::SetLayer(c->Object(), CommonGlobal::UnitySetting::Layer_Character, true);
}

void FightPerformance::WrappedPushPlayerPatrolState() {
  YARV_HOTFIX_VOID("FightPerformance.WrappedPushPlayerPatrolState", this);
  FightMoveCache* cache = FightMoveCache::instance.get();
  // All heroes share this one node list. Without a cache or a path it is null, and each push below
  // then does nothing.
  auto path = cache ? cache->heroRandomMovePath : nullptr;
  for (auto& [index, hero] : *fightHeroes) PlayerPushPatrolState(hero.get(), path);
}

void FightPerformance::WrappedPushGorunPatrolState() {
  YARV_HOTFIX_VOID("FightPerformance.WrappedPushGorunPatrolState", this);
  // Null bounds are passed on, so giants still get their state, whereas heroes without a path do
  // not.
  engine::Collider* bounds = MoveBounds();
  for (auto& giant : gorunControllerList) GorunPushPatrolState(giant.get(), bounds);
}

void FightPerformance::PlayerPushPatrolState(HeroBattleController* hero,
                                             std::shared_ptr<std::vector<engine::Vec3>> pathNodes) {
  YARV_HOTFIX_VOID("FightPerformance.PlayerPushPatrolState", this, hero, pathNodes);
  if (!hero || !hero->FSM || !pathNodes) return;
  hero->FSM->TryPushState(
      std::make_shared<Game::FSM::HeroPatrolState>(hero, std::move(pathNodes), kHeroPatrolSpeed, kHeroPatrolTurnSpeed));
}

void FightPerformance::GorunPushPatrolState(GiantBattleController* gorun, engine::Collider* moveBoundsBoxCollider) {
  YARV_HOTFIX_VOID("FightPerformance.GorunPushPatrolState", this, gorun, moveBoundsBoxCollider);
  if (!gorun || !gorun->FSM) return;
  MonsterEx* ex = gorun->exInfo.get();
  // Only giants of the size TS_60M stay idle. A giant without extra info has no known size and
  // patrols.
  if (ex && ex->gorunSize() == EGorunSize::TS_60M)
    gorun->FSM->TryPushState(std::make_shared<Game::FSM::GorunIdleState>(gorun));
  else
    gorun->FSM->TryPushState(std::make_shared<Game::FSM::GorunPatrolState>(gorun, moveBoundsBoxCollider, kGorunPatrolSpeed,
                                                                          kGorunPatrolTurnSpeed));
}

EGorunSize FightPerformance::GetSizeType(int32_t sizeType) {
  YARV_HOTFIX("FightPerformance.GetSizeType", sizeType);
  // A plain cast without a range check: a number outside the enum's named values passes through
  // unchanged.
  return static_cast<EGorunSize>(sizeType);
}

std::string FightPerformance::GetPlayerUUIDByUnitIndex(int32_t index) const {
  YARV_HOTFIX("FightPerformance.GetPlayerUUIDByUnitIndex", this, index);
  auto unit = GetUnitByIndex(index);
  // An index without a unit gives an empty string, not an error.
  return unit ? unit->mPlayerUUID : std::string();
}

// The number's meaning depends on the creature: a hero gives its unit index, a giant the server
// index of its head and neck. Anything that can't be resolved gives -1.
int32_t FightPerformance::GetIndexByCreature(Game::Creature* creature) const {
  YARV_HOTFIX("FightPerformance.GetIndexByCreature", this, creature);
  if (!creature) return -1;
  if (dynamic_cast<HeroBattleController*>(creature)) {
    // Only the map in use is searched, so a hidden hero model gives -1 while fightHeroes points at
    // the flying ones.
    for (const auto& [index, hero] : *fightHeroes)
      if (hero.get() == creature) return index;
    return -1;
  }
  auto* giant = dynamic_cast<GiantBattleController*>(creature);
  if (!giant) return -1;
  // A giant that is no longer in the list is refused, even if its part data could still be read.
  if (std::none_of(gorunControllerList.begin(), gorunControllerList.end(), [&](const auto& g) { return g.get() == giant; }))
    return -1;
  MonsterEx* ex = giant->exInfo.get();
  std::shared_ptr<FollowData> follow = ex ? ex->followData() : nullptr;
  if (!follow || !follow->data) return -1;
  auto head = follow->data->bodys.find(GorunBody::HeadAndNeck);
  return head != follow->data->bodys.end() && head->second ? head->second->serverIndex : -1;
}

bool FightPerformance::isPlayRoundEnd() const {
  YARV_HOTFIX("FightPerformance.isPlayRoundEnd", this);
  // Empty slots and units with life below 1 do not hold the round up, and an empty team counts as
  // finished. With lives 0, 5 and 3 and only the second unit done, the third still has to act and
  // the result is false.
  return std::none_of(teamPlayer.begin(), teamPlayer.end(),
                      [](const auto& u) { return u && u->life >= 1 && !u->isActionCompleted; });
}

// Returns the component's own list by reference, so later changes by CreateNewHero show through
// it.
const std::vector<std::shared_ptr<FightUnit>>& FightPerformance::_TeamPlayer() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<FightUnit>>&, "FightPerformance._TeamPlayer", this);
  return teamPlayer;
}

const std::vector<std::shared_ptr<FightUnit>>& FightPerformance::_TeamEnemy() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<FightUnit>>&, "FightPerformance._TeamEnemy", this);
  return teamEnemy;
}

}  // namespace yarv
