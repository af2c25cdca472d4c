// FightPerformance: deaths of heroes and giants, broken parts, revivals, the heroes'
// re-formation and hiding or showing every character around a skill stage.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "assets/AudioManager.h"
#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/FightUnit.h"
#include "fightview/ActorManager.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightPerformanceLife.h"
#include "fightview/MonsterEx.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "entity/BehaviourStates.h"
#include "entity/EntityFSM.h"
#include "tables/HeroTables.h"

namespace yarv {

namespace {

using Game::FSM::EntityFSM;
using Game::FSM::EntityState;

// Carries deaths, broken parts, revivals and visibility changes over to the models on stage.
// FightUnitDead sorts a death: a hero's models are removed at once, a broken giant part may get an
// effect, and the loss of the head part starts the dead state, whose callbacks return through
// OnDeadSmoke and OnDeadEnd. gorunControllerList says which giants count as present, curDeadGiant
// which death is being waited for, and dictBrokenEffect which effects run on which giant. A giant
// taken off the list here also loses its effect entry. SysnGiants and ReviveOneGiant bring missing
// giants in.
constexpr float kDeadGiantLifetime = 5;
constexpr const char* kFallSound = "audio/sound/sound effect/General_slap01";
constexpr const char* kFallEffect15M = "effects/Gorun_FallDown_01";
constexpr const char* kFallEffect10M = "effects/Gorun_Attack_02";
constexpr const char* kFallEffect5M = "effects/Gorun_Attack_01";
constexpr const char* kHandSmoke10M = "effects/Gorun10M_HandSmoke";
constexpr const char* kHandSmoke15M = "effects/Gorun15M_HandSmoke";
constexpr const char* kLegSmoke15M = "effects/Gorun15M_LegSmoke";

// A giant without monster info counts as human-sized, a size for which neither the fall nor the
// broken-part effects have an entry.
EGorunSize SizeOf(const GiantBattleController* giant) {
  const MonsterEx* ex = giant ? giant->exInfo.get() : nullptr;
  return ex ? ex->gorunSize() : EGorunSize::TS_HumanSize;
}

// Null when any link is missing, so callers test the result once instead of each step.
std::shared_ptr<GorunData> DataOf(const GiantBattleController* giant) {
  const MonsterEx* ex = giant ? giant->exInfo.get() : nullptr;
  auto follow = ex ? ex->followData() : nullptr;
  return follow ? follow->data : nullptr;
}

// Makes the giant model of `data` next to `marker` as at the start of the fight: its controller
// gets its state machine and its idle or patrol state. Null when the group has no card row or the
// model cannot be made.
engine::SceneObject* MakeGiantModel(FightPerformance& perf, const std::shared_ptr<GorunData>& data,
                                    engine::Transform* marker) {
  engine::SceneObject* model = nullptr;
  // MakeGiant returns the controller and hands the model out through its last argument. The state
  // machine is given before the patrol state is pushed; PlayGiantDeadStage later refuses a giant
  // that has none.
  if (GiantBattleController* giant = fightmodels::MakeGiant(perf, data, marker, model)) {
    fightmodels::GiveStateMachine(giant);
    perf.GorunPushPatrolState(giant, fightmodels::MoveBounds());
  }
  return model;
}

// The paths are looked up from the giant's own transform, one child name per slash, so they must
// match the model's skeleton exactly. Arms go down to the hand, legs stop at the calf.
const char* BrokenPartBone(GorunBody part) {
  switch (part) {
    case GorunBody::LeftArm:
      return "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 L Clavicle/"
             "Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand";
    case GorunBody::RightArm:
      return "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/"
             "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand";
    case GorunBody::LeftLeg:
      return "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Thigh/Bip001 L Calf";
    case GorunBody::RightLeg:
      return "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Thigh/Bip001 R Calf";
    // Parts without a bone here, the head among them, make AddBrokenPartEffect return -1.
    default:
      return nullptr;
  }
}

}  // namespace

// Makes the giants on stage match groups in two passes: first those that left or died are removed,
// then missing ones are made. With giants of groups 2 and 3 shown and living groups 1 and 2
// wanted, 3 is destroyed, 2 is kept and 1 is created. The map must be keyed by GorunGroupIndex,
// because the first pass looks up the key and the second compares the data's own number.
void fightmodels::SysnGiants(FightPerformance& perf, const std::map<int32_t, std::shared_ptr<GorunData>>& groups,
                        const std::vector<int32_t>& deadList) {
  // Collected first and removed afterwards, since erasing from gorunControllerList inside the loop
  // would invalidate its iterators.
  std::vector<GiantBattleController*> gone;
  for (const auto& ref : perf.gorunControllerList) {
    GiantBattleController* giant = ref.get();
    if (!giant) continue;
    auto data = DataOf(giant);
    if (!data || !groups.contains(data->GorunGroupIndex) || data->CheckIsDeadState(deadList)) gone.push_back(giant);
  }
  for (GiantBattleController* giant : gone) {
    perf.ClearBrokenEffect(giant);  // its marks go with it, so no later giant inherits its entry
    std::erase_if(perf.gorunControllerList, [giant](const auto& g) { return g.get() == giant; });
    giant->Object()->GetEngine().Destroy(giant->Object());
  }
  for (const auto& [group, data] : groups) {
    if (!data || data->CheckIsDeadState(deadList)) continue;
    const int32_t groupIndex = data->GorunGroupIndex;
    // Tested against the list as it stands now, so a giant created earlier in this loop counts if
    // it has joined the list.
    const bool shown =
        std::any_of(perf.gorunControllerList.begin(), perf.gorunControllerList.end(), [groupIndex](const auto& g) {
          auto d = DataOf(g.get());
          return d && d->GorunGroupIndex == groupIndex;
        });
    // Made as a giant entering the fight at position 0 is made.
    if (!shown) perf.CreateNewGiant(data, 0);
  }
}

// Returns true only while a giant's death is still playing and has to be waited for. A hero's
// death, a broken part and an unknown unit all give false.
bool FightPerformance::FightUnitDead(const FPAActorLeave& action) {
  YARV_HOTFIX("FightPerformance.FightUnitDead", this, &action);
  const int32_t index = action.actionUnit ? action.actionUnit->index : -1;
  std::shared_ptr<FightUnit> unit = GetUnitByIndex(index);
  if (!unit) return false;
  GiantBattleController* giant = GetTargetGiant(index);
  // No giant holding this index means that the unit is a hero.
  if (!giant) return PlayHumanDeadStage(unit);
  EventCenter* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::Fight_NoticeSubjugated);
  bus->SendNotify(EEventKey::CSE_Fight_GorunBodyBreak, {Value(unit)});
  // A giant is made up of several units, one for each body part. Losing any part but HeadAndNeck
  // leaves it standing, with a broken effect where its size has one.
  if (unit->bodyPart != GorunBody::HeadAndNeck) {
    SetBrokenEffect(giant, unit->bodyPart);
    return false;
  }
  // Taken off the list before the death plays, so GetTargetGiant, SysnGiants and the hide and show
  // calls no longer meet the dying giant.
  std::erase_if(gorunControllerList, [giant](const auto& g) { return g.get() == giant; });
  delayDestroyGorun.emplace_back(giant->Object());
  // The destruction is delayed by kDeadGiantLifetime, here 5, because the model is still needed
  // for the dead state entered below.
  giant->Object()->GetEngine().Destroy(giant->Object(), kDeadGiantLifetime);
  // The stun is ended before PlayGiantDeadStage enters the dead state.
  if (giant->FSM) giant->FSM->EndState(EntityState::Stun);
  ClearBrokenEffect(giant);
  return PlayGiantDeadStage(unit, giant);
}

bool FightPerformance::PlayHumanDeadStage(const std::shared_ptr<FightUnit>& unit) {
  YARV_HOTFIX("FightPerformance.PlayHumanDeadStage", this, unit);
  // The entries are found by the unit, not its PosIndex: a re-formation swaps the team's slots
  // but not the model lists.
  if (unit && fightHeroes->contains(unit->index)) RemoveHeroModels(unit->index);
  return false;
}

// Enters the dead state and tells whether the death is still running afterwards. False covers a
// giant without a state machine, a refused entry and a death already over.
bool FightPerformance::PlayGiantDeadStage(const std::shared_ptr<FightUnit>& unit, GiantBattleController* giant) {
  YARV_HOTFIX("FightPerformance.PlayGiantDeadStage", this, unit, giant);
  if (!giant || !giant->FSM) return false;
  // The callbacks hold an engine reference instead of this, so one that fires after the
  // performance is gone finds null and does nothing.
  engine::Ref<FightPerformance> self(this);
  // The cast gives null for a Gorun that is no GiantBattleController, and OnDeadEnd and
  // OnDeadSmoke both return on null.
  auto dead = [self](Game::Gorun* g) {
    if (FightPerformance* p = self.get()) p->OnDeadEnd(dynamic_cast<GiantBattleController*>(g));
  };
  auto smoke = [self](Game::Gorun* g) {
    if (FightPerformance* p = self.get()) p->OnDeadSmoke(dynamic_cast<GiantBattleController*>(g));
  };
  // Set before the entry: a death that is over at once (no animator) clears it within.
  curDeadGiant = giant;
  if (!giant->FSM->EnterState(std::make_shared<Game::FSM::GorunDeadState>(giant, dead, smoke))) {
    curDeadGiant = nullptr;
    return false;
  }
  // OnDeadEnd may already have run inside EnterState and cleared the field; then there is nothing
  // to wait for.
  return curDeadGiant.get() != nullptr;
}

// Plays the fall sound and the effect for the giant's size, then ends the wait through OnDeadEnd.
// The wait thus ends at the smoke, and the dead callback that follows finds curDeadGiant cleared
// and returns.
void FightPerformance::OnDeadSmoke(GiantBattleController* targetGiant) {
  YARV_HOTFIX_VOID("FightPerformance.OnDeadSmoke", this, targetGiant);
  if (!targetGiant) return;
  const char* effect = nullptr;
  switch (SizeOf(targetGiant)) {
    case EGorunSize::TS_15M:
      effect = kFallEffect15M;
      break;
    case EGorunSize::TS_10M:
      effect = kFallEffect10M;
      break;
    case EGorunSize::TS_5M:
      effect = kFallEffect5M;
      break;
    default:
      break;
  }
  if (effect) {
    using Audio = YarvGame::AudioManager;
    if (Audio::Inited())
      Audio::Instance()->PlayAudio(kFallSound, Audio::PlaySoundType::Sound, Audio::PlayMode::Shared, false,
                                   Audio::FadeState::None, Audio::AudioEffect::Effect_2D);
    if (CommonEffect::CommonEffectManager::Inited())
      CommonEffect::CommonEffectManager::Instance()->PlayEffect(effect, std::nullopt, nullptr, std::nullopt,
                                                                std::nullopt, nullptr,
                                                                targetGiant->CachedTransform()->Position());
  }
  // Reached for sizes without an effect too; otherwise their deaths would be waited for until the
  // dead callback came.
  OnDeadEnd(targetGiant);
}

void FightPerformance::OnDeadEnd(GiantBattleController* targetGiant) {
  YARV_HOTFIX_VOID("FightPerformance.OnDeadEnd", this, targetGiant);
  // Only the death last started counts. If giant B starts dying before A has ended, curDeadGiant
  // is B and A's late callback is ignored; a second call for the same giant is ignored as well.
  if (!targetGiant || curDeadGiant.get() != targetGiant) return;
  curDeadGiant = nullptr;
  // Once the fight is decided, the end of the death releases the animation flag; during a running
  // fight it is left alone.
  if (_FightResult != FightResult::StillFight) isPlayAnimation = false;
}

void FightPerformance::ReviveHero(const FPAActorRevive& actorRevive) {
  YARV_HOTFIX_VOID("FightPerformance.ReviveHero", this, &actorRevive);
}

// Restores the unit's values, then makes its giant again if none is on stage. The place is found
// by name in three steps, area, monster group, position marker, and a missing step is logged and
// ends the revival without a model.
void FightPerformance::ReviveOneGiant(const std::shared_ptr<Dungeon::DAFightArea>& fightArea,
                                      const FPAActorRevive& actorRevive) {
  YARV_HOTFIX_VOID("FightPerformance.ReviveOneGiant", this, fightArea, &actorRevive);
  std::shared_ptr<FightUnit> unit = GetUnitByIndex(actorRevive.actionUnit ? actorRevive.actionUnit->index : -1);
  if (!unit) {
    LogUtils::LogError("revive index is error");
    return;
  }
  std::shared_ptr<Dungeon::MonsterInfo> monster;
  if (fightArea)
    for (const auto& info : fightArea->mMonsterInfos)
      if (info && info->Monster && info->Monster->GorunGroupIndex == unit->groupIndex) {
        monster = info;
        break;
      }
  if (!monster) {
    LogUtils::LogError("revive monsterInfo is not find");
    return;
  }
  // Written before the model check below, so reviving a part of a giant that still stands updates
  // the unit although no new model is made.
  unit->life = actorRevive.life;
  unit->power = actorRevive.power;
  unit->isActionCompleted = actorRevive.isActionCompleted;
  const std::shared_ptr<GorunData>& data = monster->Monster;
  // Compared by data pointer, not group number. With the giant already present the method ends
  // here, and CSE_Fight_Revive is not sent.
  if (std::any_of(gorunControllerList.begin(), gorunControllerList.end(),
                  [&data](const auto& g) { return g.get() && DataOf(g.get()) == data; }))
    return;

  // The names are a prefix plus a number: area ID 3 looks for fightAreaNamePrefix followed by "3".
  // The scene objects must be named the same way.
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(fightArea->mAreaID);
  engine::SceneObject* areaObject = engine::Engine::Current().Find(areaName);
  if (!areaObject) {
    LogUtils::LogErrorFormat("Can't find the fightArea:{0}", areaName);
    return;
  }
  const std::string groupName = Global::monsterGroupInFightAreaPrefix + std::to_string(fightArea->mMonsterAreaID);
  engine::Transform* group = fightmodels::FindBelow(areaObject->GetTransform(), groupName);
  if (!group) {
    LogUtils::LogErrorFormat("Can't find the monsterGroup:{0}", groupName);
    return;
  }
  const std::string markerName = Global::monsterPosInGroupPrefix + std::to_string(monster->MonsterPosID);
  engine::Transform* marker = fightmodels::FindBelow(group, markerName);
  if (!marker) {
    LogUtils::LogErrorFormat("Can't find the monsterPosTrans:{0}", markerName);
    return;
  }
  // Made as at the start of the fight, state machine and patrol included, so that the revived
  // giant moves and a later death plays.
  if (!MakeGiantModel(*this, data, marker)) return;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Revive, {Value(unit), Value::Boxed(gorunControllerList)});
}

bool FightPerformance::ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex) {
  YARV_HOTFIX("FightPerformance.ImplementHeroReFormation", this, oriIndex, desIndex);
  const auto size = static_cast<int64_t>(teamPlayer.size());
  // With five slots, 1 and 3 can be swapped, while 5, -1 or two equal indices are refused before
  // anything changes. The signed 64-bit size avoids comparing signed with unsigned numbers.
  if (oriIndex == desIndex || oriIndex < 0 || desIndex < 0 || oriIndex >= size || desIndex >= size) return false;
  std::swap(teamPlayer[oriIndex], teamPlayer[desIndex]);
  // Sent after the swap, so listeners receive the new order; the stage moves its heroes last.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_InitHerosInfo, {Value::Boxed(teamPlayer)});
  if (FightStage* stage = fightStage.get()) stage->ImplementHeroReFormation(oriIndex, desIndex);
  return true;
}

// Hides by layer, not by deactivating, so the objects stay active. Null references are skipped,
// and a giant already taken off the list by its death keeps its layer.
void FightPerformance::HideAllCharacter() {
  YARV_HOTFIX_VOID("FightPerformance.HideAllCharacter", this);
  if (FightStage* stage = fightStage.get()) stage->HideAllHero();
  for (const auto& [index, hero] : *fightHeroes)
    if (HeroBattleController* h = hero.get()) ComponentExtention::SetLayer(h->Object(), CommonGlobal::UnitySetting::Layer_StealthCharacter, true);
  for (const auto& giant : gorunControllerList)
    if (GiantBattleController* g = giant.get())
      ComponentExtention::SetLayer(g->Object(), CommonGlobal::UnitySetting::Layer_StealthCharacter, true);
}

// Puts everyone on Layer_Character whatever layer they had before, so a different layer set
// earlier is not restored.
void FightPerformance::ShowAllCharacter() {
  YARV_HOTFIX_VOID("FightPerformance.ShowAllCharacter", this);
  // A standard exception is logged and goes no further, so the caller carries on; characters not
  // yet reached keep their current layer.
  try {
    if (FightStage* stage = fightStage.get()) stage->ShowAllHero();
    for (const auto& [index, hero] : *fightHeroes)
      if (HeroBattleController* h = hero.get()) ComponentExtention::SetLayer(h->Object(), CommonGlobal::UnitySetting::Layer_Character, true);
    for (const auto& giant : gorunControllerList)
      if (GiantBattleController* g = giant.get())
        ComponentExtention::SetLayer(g->Object(), CommonGlobal::UnitySetting::Layer_Character, true);
  } catch (const std::exception& e) {
    LogUtils::Log(std::string("FightPerformance.ShowAllCharacter: ") + e.what());
  }
}

// The index is that of a unit, and any part's index leads to the whole giant. Null also answers
// for a hero's index, which FightUnitDead relies on.
GiantBattleController* FightPerformance::GetTargetGiant(int32_t index) const {
  YARV_HOTFIX("FightPerformance.GetTargetGiant", this, index);
  for (const auto& giant : gorunControllerList) {
    GiantBattleController* g = giant.get();
    if (auto data = DataOf(g); data && data->GetDataByIndex(index)) return g;
  }
  return nullptr;
}

bool FightPerformance::IsHaveSmokeEffectGorun(EGorunSize gorunSize) {
  YARV_HOTFIX("FightPerformance.IsHaveSmokeEffectGorun", this, gorunSize);
  return gorunSize == EGorunSize::TS_15M;
}

// An empty path means that this size and part have no effect: a 15M giant has one for arms and
// legs, a 10M giant for legs only, other sizes none.
std::string FightPerformance::GetBrokenEffectPath(EGorunSize gorunSize, GorunBody brokenPart) {
  YARV_HOTFIX("FightPerformance.GetBrokenEffectPath", this, gorunSize, brokenPart);
  const bool arm = brokenPart == GorunBody::LeftArm || brokenPart == GorunBody::RightArm;
  const bool leg = brokenPart == GorunBody::LeftLeg || brokenPart == GorunBody::RightLeg;
  if (gorunSize == EGorunSize::TS_10M && leg) return kHandSmoke10M;
  if (gorunSize == EGorunSize::TS_15M && arm) return kHandSmoke15M;
  if (gorunSize == EGorunSize::TS_15M && leg) return kLegSmoke15M;
  return {};
}

// Returns the id needed to stop the effect later, or -1 if none was started: no path, no bone or
// no effect manager.
int32_t FightPerformance::AddBrokenPartEffect(GiantBattleController* giant, GorunBody brokenPart) {
  YARV_HOTFIX("FightPerformance.AddBrokenPartEffect", this, giant, brokenPart);
  if (!giant) return -1;
  const std::string path = GetBrokenEffectPath(SizeOf(giant), brokenPart);
  const char* bonePath = BrokenPartBone(brokenPart);
  if (path.empty() || !bonePath || !CommonEffect::CommonEffectManager::Inited()) return -1;
  engine::Transform* bone = giant->CachedTransform()->Find(bonePath);
  if (!bone) return -1;
  return CommonEffect::CommonEffectManager::Instance()->PlayEffect(path, std::nullopt, bone, std::nullopt, std::nullopt,
                                                                   nullptr, bone->Position());
}

void FightPerformance::SetBrokenEffect(GiantBattleController* giant, GorunBody brokenPart) {
  YARV_HOTFIX_VOID("FightPerformance.SetBrokenEffect", this, giant, brokenPart);
  if (!giant || !IsHaveSmokeEffectGorun(SizeOf(giant))) return;
  auto& parts = dictBrokenEffect[giant];
  // A part already marked keeps its effect; a second one would overwrite the id and leave the
  // first impossible to stop.
  if (parts.contains(brokenPart)) return;
  const int32_t id = AddBrokenPartEffect(giant, brokenPart);
  // A failed start is not recorded, so a later call for the same part tries again.
  if (id != -1) parts[brokenPart] = id;
}

void FightPerformance::ClearBrokenEffect(GiantBattleController* giant) {
  YARV_HOTFIX_VOID("FightPerformance.ClearBrokenEffect", this, giant);
  auto it = dictBrokenEffect.find(giant);
  if (it == dictBrokenEffect.end()) return;
  // Without the manager no effect is stopped, but the entry is still erased.
  if (CommonEffect::CommonEffectManager::Inited())
    for (const auto& [part, id] : it->second) CommonEffect::CommonEffectManager::Instance()->StopEffect(id);
  dictBrokenEffect.erase(it);
}

}  // namespace yarv
