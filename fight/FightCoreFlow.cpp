// FightCore: the fight's start, its teams and members, rounds and turns, deaths and the result.
#include <algorithm>
#include <map>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPanel.h"
#include "frame/Global.h"
#include "session/ClientPlayerData.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"

namespace yarv {
namespace {

// Slots are list positions: bounded so that a bad slot cannot grow a team without limit.
constexpr int32_t kMaxSlots = 64;

// What KeepHpToNextFight / KeepPowerToNextFight carry, by card id, until the next InitByData.
struct Carried {
  // Keyed by card rather than slot, so a hero keeps its value when it stands elsewhere in the next
  // fight.
  std::map<int32_t, int32_t> life;
  std::map<int32_t, int32_t> power;
};
Carried& CarriedState() {
  static Carried c = [] {
    // Registered inside the static's initializer, so exactly once, on first use. The callback must
    // run later than the registration, as it calls CarriedState again and c is not yet built at
    // this point.
    RegisterStaticReset([] {
      CarriedState() = Carried{};
      FightPanelState::tmpCurMorale = 0;
      FightPanelState::tmpMaxMorale = 100;
    });
    return Carried{};
  }();
  return c;
}

// The flag belongs to the caller, so each place with its own static flag reports once for the
// whole run, not once per fight.
template <class T>
void LogOnce(bool& logged, const T& text) {
  if (logged) return;
  logged = true;
  LogUtils::LogError(text);
}

// Dereferences without a test; callers filter out empty slots first.
std::shared_ptr<FightPerformanceUnit> Info(const std::shared_ptr<FightUnit>& u) { return u->CreatePerformanceInfo(); }

// Empty slots stay as nullptr, so a unit's place in the copy is still its place in the team.
std::vector<std::shared_ptr<FightUnit>> Copies(const std::vector<std::shared_ptr<FightUnit>>& team) {
  std::vector<std::shared_ptr<FightUnit>> out;
  out.reserve(team.size());
  for (const auto& u : team) out.push_back(u ? u->Clone() : nullptr);
  return out;
}

}  // namespace

// Hands out the slot itself so that a game mode can assign it. An unset slot and a function
// returning nullopt differ: CreateFightUnit logs the first and accepts the second as no dungeon.
std::function<std::optional<int32_t>()>& FightModeSlots::ActivityDungeonId() {
  static std::function<std::optional<int32_t>()> slot = [] {
    RegisterStaticReset([] { ActivityDungeonId() = nullptr; });
    return std::function<std::optional<int32_t>()>();
  }();
  return slot;
}

// Read by GetExtraBuff with true for heroes and false for enemies. The static reset empties it, so
// it has to be assigned again afterwards.
std::function<std::vector<int32_t>(bool)>& FightModeSlots::ExtraBuff() {
  static std::function<std::vector<int32_t>(bool)> slot = [] {
    RegisterStaticReset([] { ExtraBuff() = nullptr; });
    return std::function<std::vector<int32_t>(bool)>();
  }();
  return slot;
}

std::string FightCore::LocalPlayerUUID() const {
  YARV_HOTFIX("FightCore.LocalPlayerUUID", this);
  return ClientPlayerData::Instance()->PlayerUUID();
}

void FightCore::InitByData(const std::vector<std::shared_ptr<ActorData>>& inHeroes, const std::shared_ptr<Dungeon::DAFightArea>& data,
                           const std::optional<std::map<int32_t, std::string>>& playersuuid, int32_t maxRound, int32_t victoryRound,
                           int32_t alivePlayerCount) {
  YARV_HOTFIX_VOID("FightCore.InitByData", this, inHeroes, data, playersuuid, maxRound, victoryRound, alivePlayerCount);
  m_round = 1;
  m_fightResult = FightResult::StillFight;
  Global::_CurFightAutoFightState = false;
  mMaxRound = maxRound;
  mVictoryRound = victoryRound;
  mSurvivorsRequired = alivePlayerCount;
  mPlayersUUID = playersuuid;
  // Filled with new SupportActor objects, so that removing one when its hero joins leaves the area
  // data's own list whole.
  mSupportActors.clear();
  if (data)
    for (const auto& s : data->mSupportActors)
      if (s) mSupportActors.push_back(std::make_shared<Dungeon::SupportActor>(*s));
  m_normalAttackCount = 0;
  // Nobody is on turn until CheckNewPlayerRound picks the first hero able to act.
  m_hasCurPlayer = false;
  m_curPlayerUUID.clear();

  // The dictionary must exist before the units' passive states are added. States an earlier
  // fight left under this fight id (its engine's data was never cleared) go first.
  FightStateManager::Instance()->Clear(m_fightUniqueID);
  FightStateManager::Instance()->CreateStateDict(m_fightUniqueID);
  // Actions made while the teams are built (their states) follow FPANewFight.
  std::deque<PerformanceActionPtr> before;
  // The waiting actions are set aside while the teams are built. If X was waiting and the build
  // queues S1 and S2, the final order is X, FPANewFight, S1, S2.
  before.swap(m_actionQueue);
  CreatePlayerTeam(inHeroes);
  // Without area data no enemy is created here. A fight in which no enemy head lives is won at the
  // first CheckResult.
  CreateEnemyTeam(data ? data->mMonsterInfos : std::vector<std::shared_ptr<Dungeon::MonsterInfo>>{});
  auto& carried = CarriedState();
  for (const auto& u : teamPlayer) {
    if (!u) continue;
    // Carried life is at least 1, so a hero that ended the last fight at 0 does not enter as dead,
    // and it is capped by the new maximum: 900 with a maximum of 700 becomes 700. Power may stay
    // 0.
    if (auto it = carried.life.find(u->ID); it != carried.life.end()) u->life = std::clamp(it->second, 1, std::max(1, u->maxLife));
    if (auto it = carried.power.find(u->ID); it != carried.power.end()) u->power = std::clamp(it->second, 0, std::max(0, u->maxPower));
  }
  // Carried values serve one fight only; those of cards missing from this team are dropped as
  // well.
  carried = Carried{};
  std::deque<PerformanceActionPtr> built;
  built.swap(m_actionQueue);
  m_actionQueue = std::move(before);

  auto newFight = std::make_shared<FPANewFight>();
  newFight->fightUniqueID = m_fightUniqueID;
  // Cloned after the carried life and power are applied, so the presentation opens with the values
  // the fight really starts from.
  newFight->player = Copies(teamPlayer);
  newFight->enemy = Copies(teamEnemy);
  newFight->mFightArea = data;
  newFight->MaxRound = maxRound;
  EnqueuePerformanceAction(newFight);
  for (auto& a : built) EnqueuePerformanceAction(std::move(a));

  // The handler is kept, so a second InitByData on the same core does not register it twice.
  if (!m_forTrigger) {
    m_forTrigger = EventCenter::EventHandler::Bind<&FightCore::FightFromUI_ForTrigger>(this);
    EventCenter::Instance()->Register(EEventKey::FightFromUI_ForTrigger, m_forTrigger);
  }
  // Comes last, when both teams stand and FPANewFight is queued, so actions from these states play
  // after the fight has been introduced.
  StateTrigger(FightStateTriggerKey::FightReady, Value());
}

void FightCore::CreatePlayerTeam(const std::vector<std::shared_ptr<ActorData>>& inHeroes) {
  YARV_HOTFIX_VOID("FightCore.CreatePlayerTeam", this, inHeroes);
  const std::string local = LocalPlayerUUID();
  // The list position is the slot. A null entry is not skipped: it goes on with a null source,
  // which empties that slot.
  for (size_t i = 0; i < inHeroes.size() && i < static_cast<size_t>(kMaxSlots); ++i) {
    const auto& data = inHeroes[i];
    std::shared_ptr<UnitDataSource> source;
    if (data) {
      // The local player owns a hero unless the map names another owner for its serverIndex.
      std::string uuid = local;
      if (mPlayersUUID)
        if (auto it = mPlayersUUID->find(data->serverIndex); it != mPlayersUUID->end()) uuid = it->second;
      source = std::make_shared<UnitDataSource>(*data, uuid);
    }
    if (teamPlayerDataSource.size() <= i) teamPlayerDataSource.resize(i + 1);
    // The source list is kept in step with teamPlayer, place by place; ImplementHeroReFormation
    // swaps both.
    teamPlayerDataSource[i] = source;
    CreateFightUnit(static_cast<int32_t>(i), source, -1, true);
  }
}

void FightCore::CreateEnemyTeam(const std::vector<std::shared_ptr<Dungeon::MonsterInfo>>& monsters) {
  YARV_HOTFIX_VOID("FightCore.CreateEnemyTeam", this, monsters);
  for (size_t i = 0; i < monsters.size() && i < static_cast<size_t>(kMaxSlots); ++i) {
    const auto gorun = monsters[i] ? monsters[i]->Monster : nullptr;
    std::shared_ptr<UnitDataSource> source;
    int32_t number = -1;
    if (gorun) {
      // Only the head becomes a unit at the start of a fight, whereas AddEnemyMember creates one
      // for each part. A giant without a head is logged, gets no number and leaves its slot empty.
      const auto head = gorun->bodys.find(GorunBody::HeadAndNeck);
      if (head == gorun->bodys.end() || !head->second) {
        LogUtils::LogErrorFormat("GroupID:{0} is not have Head", gorun->GroupID);
      } else {
        source = std::make_shared<UnitDataSource>(*head->second, std::string());
        number = groupIndex++;
        // The giant carries its number: the presentation finds its controller by it.
        gorun->GorunGroupIndex = number;
        groupDict[number] = gorun;
      }
    }
    if (teamEnemyDataSource.size() <= i) teamEnemyDataSource.resize(i + 1);
    teamEnemyDataSource[i] = source;
    CreateFightUnit(static_cast<int32_t>(i), source, number, false);
  }
}

std::shared_ptr<FightUnit> FightCore::AddPlayerMember(int32_t posIndex, const std::shared_ptr<ActorData>& data) {
  YARV_HOTFIX("FightCore.AddPlayerMember", this, posIndex, data);
  if (!data || posIndex < 0 || posIndex >= kMaxSlots) return nullptr;
  auto source = std::make_shared<UnitDataSource>(*data, LocalPlayerUUID());
  // Replaces whoever stands in the slot, so the caller checks for an occupant first. The source
  // and the enter action follow only after success, so a refused hero is not announced.
  auto unit = CreateFightUnit(posIndex, source, -1, true);
  if (!unit) return nullptr;
  if (teamPlayerDataSource.size() <= static_cast<size_t>(posIndex)) teamPlayerDataSource.resize(posIndex + 1);
  teamPlayerDataSource[posIndex] = source;
  auto enter = std::make_shared<FPAPlayerEnter>();
  enter->posIndex = posIndex;
  enter->actionUnit = unit->Clone();
  EnqueuePerformanceAction(enter);
  return unit;
}

bool FightCore::AddEnemyMember(int32_t posIndex, const std::shared_ptr<GorunData>& gorun, bool isSummon) {
  YARV_HOTFIX("FightCore.AddEnemyMember", this, posIndex, gorun, isSummon);
  if (!gorun || posIndex < 0 || posIndex >= kMaxSlots) return false;
  // The number is only read here. groupIndex moves on after at least one part was created, so a
  // failed entry uses up no number.
  const int32_t number = groupIndex;
  const std::string local = LocalPlayerUUID();
  auto enter = std::make_shared<FPAGorunEnter>();
  enter->posIndex = posIndex;
  enter->gorundata = gorun;
  enter->m_isSummon = isSummon;
  for (const auto& [part, data] : gorun->bodys) {
    if (!data) continue;
    auto source = std::make_shared<UnitDataSource>(*data, local);
    // Every part shares the slot; each takes the next free place of the list at or after it.
    int32_t slot = posIndex;
    // Say a giant with two parts enters at 2 while a living unit holds 3: the parts take places 2
    // and 4. A dead unit's place is free to be reused.
    while (slot < kMaxSlots && static_cast<size_t>(slot) < teamEnemy.size() && teamEnemy[slot] && IsLived(teamEnemy[slot]->index))
      ++slot;
    // Out of places: the remaining parts are left out, but those already created stay and enter.
    if (slot >= kMaxSlots) break;
    if (auto unit = CreateFightUnit(slot, source, number, false)) {
      // CreateUnit was given the list place, so the shared position is set afterwards. In the
      // example above both parts report 2.
      unit->PosIndex = posIndex;
      if (teamEnemyDataSource.size() <= static_cast<size_t>(slot)) teamEnemyDataSource.resize(slot + 1);
      teamEnemyDataSource[slot] = source;
      enter->bodys.push_back(unit->Clone());
    }
  }
  if (enter->bodys.empty()) return false;
  ++groupIndex;
  gorun->GorunGroupIndex = number;
  groupDict[number] = gorun;
  EnqueuePerformanceAction(enter);
  return true;
}

bool FightCore::AddGorun(int32_t posIndex, const std::shared_ptr<GorunData>& gorun) {
  YARV_HOTFIX("FightCore.AddGorun", this, posIndex, gorun);
  // operator[] adds a false entry for a position seen for the first time, which blocks nothing.
  // After a successful summon the position stays blocked until ReleaseSummonCheckPosIndex erases
  // its entry.
  if (m_summonCheck[posIndex] || !m_rules->AllowSummon(*this, posIndex)) return false;
  if (!AddEnemyMember(posIndex, gorun, true)) return false;
  m_summonCheck[posIndex] = true;
  return true;
}

void FightCore::ReleaseSummonCheckPosIndex(int32_t posIndex) {
  YARV_HOTFIX_VOID("FightCore.ReleaseSummonCheckPosIndex", this, posIndex);
  m_summonCheck.erase(posIndex);
}

// Both teams are filled through this method. A null source empties the slot on purpose; a
// duplicate index or a missing card row is logged, and the unit standing there is kept.
std::shared_ptr<FightUnit> FightCore::CreateFightUnit(int32_t posIndex, const std::shared_ptr<UnitDataSource>& source, int32_t groupIndexOfUnit,
                                                      bool isHero) {
  YARV_HOTFIX("FightCore.CreateFightUnit", this, posIndex, source, groupIndexOfUnit, isHero);
  if (posIndex < 0 || posIndex >= kMaxSlots) {
    LogUtils::LogErrorFormat("CreateFightUnit bad slot {0}", posIndex);
    return nullptr;
  }
  auto& team = isHero ? teamPlayer : teamEnemy;
  if (team.size() <= static_cast<size_t>(posIndex)) team.resize(posIndex + 1);
  if (!source) {
    team[posIndex] = nullptr;
    return nullptr;
  }
  // An index must name one unit across both teams, because triggers, attribute changes and the
  // dead list address units by it.
  if (GetUnit(source->serverIndex)) {
    LogUtils::LogErrorFormat("CreateFightUnit serverIndex {0} is already used", source->serverIndex);
    return nullptr;
  }
  auto* cards = DataBase::cards::Instance();
  const DataBase::cards::Row config = cards ? cards->GetData(source->cardID) : nullptr;
  if (!config) {
    LogUtils::LogErrorFormat("CreateFightUnit no cards row {0}", source->cardID);
    return nullptr;
  }
  auto unit = source->CreateUnit(weak_from_this().lock(), config, posIndex, groupIndexOfUnit);
  if (isHero) {
    static bool logged = false;
    std::optional<int32_t> dungeon;
    if (auto& slot = FightModeSlots::ActivityDungeonId()) dungeon = slot();
    else LogOnce(logged, "FightModeSlots.ActivityDungeonId is not set");
    if (dungeon) {
      auto* dungeons = DataBase::dungeons::Instance();
      const auto row = dungeons ? dungeons->GetData(*dungeon) : nullptr;
      // In a dungeon row with Anger 1 heroes start with full power. At the start of a fight, power
      // carried for the card replaces this afterwards.
      if (row && row->Anger == 1) unit->power = unit->maxPower;
    }
  }
  // The unit takes its place before any state is added, since states are added by index and that
  // index must lead to the unit.
  team[posIndex] = unit;
  UpdateFightUnitAttribute(unit, source);
  const auto addStates = [&](const std::vector<int32_t>& ids) {
    // Ids of 0 or less stand for no state. The unit is named as both owner and source of its own
    // states.
    for (const int32_t id : ids)
      if (id > 0) AddState(unit->index, id, unit->index);
  };
  if (source->passiveSkill) addStates(*source->passiveSkill);
  if (source->SpecEquipSkills) addStates(*source->SpecEquipSkills);
  addStates(GetExtraBuff(isHero));
  return unit;
}

void FightCore::UpdateFightUnitAttribute(const std::shared_ptr<FightUnit>& unit, const std::shared_ptr<UnitDataSource>& source) {
  YARV_HOTFIX_VOID("FightCore.UpdateFightUnitAttribute", this, unit, source);
  if (unit && source) source->UpdateUnitAttribute(*unit);
}

std::vector<int32_t> FightCore::GetExtraBuff(bool isPlayer) {
  YARV_HOTFIX("FightCore.GetExtraBuff", this, isPlayer);
  // With no function set, the unit is still created, only without extra states.
  if (auto& slot = FightModeSlots::ExtraBuff()) return slot(isPlayer);
  static bool logged = false;
  LogOnce(logged, "FightModeSlots.ExtraBuff is not set");
  return {};
}

bool FightCore::Revive(int32_t index, int32_t life, int32_t power) {
  YARV_HOTFIX("FightCore.Revive", this, index, life, power);
  auto unit = GetUnit(index);
  const auto dead = std::find(deadList.begin(), deadList.end(), index);
  // Being at 0 life is not enough: the unit must have been put on the dead list by CheckDeath.
  if (!unit || dead == deadList.end()) return false;
  deadList.erase(dead);
  // At least 1 life, as the next CheckDeath would otherwise remove the unit again at once.
  unit->life = std::clamp(life, 1, std::max(1, unit->maxLife));
  unit->power = std::clamp(power, 0, std::max(0, unit->maxPower));
  auto a = std::make_shared<FPAActorRevive>();
  a->actionUnit = Info(unit);
  a->life = unit->life;
  a->power = unit->power;
  // Reviving does not give the action back: a hero that acted before it fell stays completed until
  // CheckRound.
  a->isActionCompleted = unit->isActionCompleted;
  EnqueuePerformanceAction(a);
  return true;
}

// ---- rounds and turns ----

void FightCore::CheckOnActionEnd() {
  YARV_HOTFIX_VOID("FightCore.CheckOnActionEnd", this);
  if (m_fightResult != FightResult::StillFight) return;
  // Deaths come first. A unit at 0 life still counts as living until it is on the dead list, so
  // CheckResult would otherwise see a fallen head as alive.
  CheckDeath();
  CheckResult();
}

void FightCore::CheckDeath() {
  YARV_HOTFIX_VOID("FightCore.CheckDeath", this);
  // Copies: a state script may add units.
  for (const auto& team : {teamPlayer, teamEnemy}) {
    for (const auto& u : team) {
      // Units already on the dead list are passed over, so a death is handled once however often
      // this runs.
      if (!u || u->life > 0 || !IsLived(u->index)) continue;
      TriggerStateWithParams(u->index, FightStateTriggerKey::OnDead_Before, Value(u->index));
      // A state may save the unit in OnDead_Before, for instance by healing it to 50; it then
      // stays, with no leave action and no further death triggers.
      if (u->life > 0) continue;
      // Listed before the After triggers, so their states already find the unit dead.
      deadList.push_back(u->index);
      auto leave = std::make_shared<FPAActorLeave>();
      leave->actionUnit = Info(u);
      EnqueuePerformanceAction(leave);
      TriggerStateWithParams(u->index, FightStateTriggerKey::OnDead_After, Value(u->index));
      LivingStateTrigger(IsPlayerUnit(u->index) ? FightStateTriggerKey::OnHeroDead : FightStateTriggerKey::OnGorunDead, Value(u->index));
    }
  }
}

FightResult FightCore::CheckResult() {
  YARV_HOTFIX("FightCore.CheckResult", this);
  // A result is final: later calls return it without asking the rules or queueing a second
  // FPAFightResult.
  if (m_fightResult != FightResult::StillFight) return m_fightResult;
  bool headLives = false;
  for (const auto& u : teamEnemy)
    if (u && u->bodyPart == GorunBody::HeadAndNeck && IsLived(u->index)) headLives = true;
  // The heads decide: when none lives the fight is won, even if other parts still stand. The rules
  // are asked only while a head lives, so a win takes precedence when both sides fall together.
  FightResult result = headLives ? m_rules->DecideResult(*this) : FightResult::Win;
  if (result == FightResult::StillFight) return result;
  m_fightResult = result;
  auto a = std::make_shared<FPAFightResult>();
  a->fightUniqueID = m_fightUniqueID;
  a->fightResult = static_cast<int32_t>(result);
  EnqueuePerformanceAction(a);
  return result;
}

void FightCore::CheckRound() {
  YARV_HOTFIX_VOID("FightCore.CheckRound", this);
  for (const auto& team : {teamPlayer, teamEnemy})
    for (const auto& u : team) {
      if (!u) continue;
      // Dead units are reset too, so one that is revived during the new round can act in it.
      u->isActionCompleted = false;
      u->isExecuted = false;
      u->isPowerSkillActionCompleted = false;
      auto s = std::make_shared<FPAActionState>();
      s->actionUnit = Info(u);
      s->isActionCompleted = false;
      EnqueuePerformanceAction(s);
      auto p = std::make_shared<FPAPowerSkillActionState>();
      p->actionUnit = Info(u);
      p->isCompleted = false;
      EnqueuePerformanceAction(p);
    }
  // A normal attack command waiting at the front belongs to the old round and empties the queue.
  // With an execute command in front the queue is kept.
  if (!mNextCommandQueue.empty() && mNextCommandQueue.front() &&
      mNextCommandQueue.front()->mNextStepCommandType == NextCommand::NextStepCommandType::NSCT_NormalAttack)
    mNextCommandQueue.clear();
  m_normalAttackCount = 0;
  auto r = std::make_shared<FPANewRound>();
  r->round = m_round;
  r->MaxRound = mMaxRound;
  EnqueuePerformanceAction(r);
  for (const auto& s : mSupportActors) {
    // A support hero is offered again each round for as long as the rules agree and it has not
    // been taken into the team.
    if (!s || !s->TargetActorData || !m_rules->OfferSupport(*this, *s)) continue;
    auto offer = std::make_shared<FPASupportHero>();
    offer->cardID = s->TargetActorData->ID;
    offer->cardLife = s->TargetActorData->life;
    offer->cardMaxLife = s->TargetActorData->maxLife;
    offer->cardPower = s->TargetActorData->power;
    offer->cardLevel = s->TargetActorData->level;
    EnqueuePerformanceAction(offer);
  }
}

bool FightCore::AnyUnitCanAction() const {
  YARV_HOTFIX("FightCore.AnyUnitCanAction", this);
  // Stunned units do not hold the round open. Pointers avoid copying the teams, which is fine
  // because nothing in this loop changes them.
  for (const auto& team : {&teamPlayer, &teamEnemy})
    for (const auto& u : *team)
      if (u && IsLived(u->index) && !u->isActionCompleted && !IsHaveFlag(u->index, FightStateFlag::Stun)) return true;
  return false;
}

bool FightCore::ForceCheckROund() {
  YARV_HOTFIX("FightCore.ForceCheckROund", this);
  if (m_fightResult != FightResult::StillFight || AnyUnitCanAction()) return false;
  // States see the number of the round that is ending. When round 3 ends they get 3, while
  // CheckResult and FPANewRound below work with 4.
  LivingStateTrigger(FightStateTriggerKey::OnRoundEnd, Value(m_round));
  // Needed because states at the round's end may have brought units down to 0 life.
  CheckDeath();
  ++m_round;
  if (CheckResult() != FightResult::StillFight) return false;
  CheckRound();
  // Forgetting the current player makes CheckNewPlayerRound announce a turn even when the same
  // player is first again.
  m_hasCurPlayer = false;
  m_curPlayerUUID.clear();
  CheckNewPlayerRound();
  return true;
}

void FightCore::StartSideRound(bool players) {
  YARV_HOTFIX_VOID("FightCore.StartSideRound", this, players);
  // A copy, since the states fired below may add units to the team.
  const auto team = players ? teamPlayer : teamEnemy;
  for (const auto& u : team) {
    if (!u || !IsLived(u->index)) continue;
    // Heroes of other players wait for their own turn; a hero without an owner recovers at the
    // start of every player's turn.
    if (players && !m_curPlayerUUID.empty() && !u->mPlayerUUID.empty() && u->mPlayerUUID != m_curPlayerUUID) continue;
    const int32_t regen = u->GetBuffedAttribute(Attribute::LifeResponse);
    if (regen > 0) ChangeAttribute(u->index, Attribute::Life, regen, false, false, true);
  }
  // Recovery comes before the round-start states, which therefore see the life after healing.
  TeamStateTrigger(players, players ? FightStateTriggerKey::OnPlayerRoundStart : FightStateTriggerKey::OnEnemyRoundStart,
                   Value());
}

void FightCore::CheckNewPlayerRound() {
  YARV_HOTFIX_VOID("FightCore.CheckNewPlayerRound", this);
  for (const auto& u : teamPlayer) {
    if (!u || !IsLived(u->index) || u->isActionCompleted) continue;
    // The first living hero in slot order that has not acted decides whose turn it is. If its
    // owner is already on turn, nothing is queued and the round-start effects do not run a second
    // time.
    if (m_hasCurPlayer && u->mPlayerUUID == m_curPlayerUUID) return;
    auto a = std::make_shared<FPANewPlayerRound>();
    a->mTargetPlayerUUID = u->mPlayerUUID;
    EnqueuePerformanceAction(a);
    m_hasCurPlayer = true;
    // Set before StartSideRound, which uses it to pick the heroes that recover. The announcement
    // is already queued, so the healing plays after it.
    m_curPlayerUUID = u->mPlayerUUID;
    StartSideRound(true);
    return;
  }
}

void FightCore::AnemyRoundFightAction() {
  YARV_HOTFIX_VOID("FightCore.AnemyRoundFightAction", this);
  EnqueuePerformanceAction(std::make_shared<FPANewAnemyRound>());
  // No player is on turn during the enemy's, so the next CheckNewPlayerRound opens a fresh player
  // turn.
  m_hasCurPlayer = false;
  m_curPlayerUUID.clear();
  StartSideRound(false);
}

bool FightCore::CheckCurrentPlayerCanConsoleUnitAtIndex(int32_t index) const {
  YARV_HOTFIX("FightCore.CheckCurrentPlayerCanConsoleUnitAtIndex", this, index);
  auto u = IsPlayerUnit(index) ? GetUnit(index) : nullptr;
  // Refuses only a hero owned by someone else. Enemy indices and unknown units give true, so this
  // does not tell whether the index is a hero at all.
  return !u || u->mPlayerUUID.empty() || u->mPlayerUUID == m_curPlayerUUID;
}

void FightCore::SetUnitActionState(int32_t index, bool flag) {
  YARV_HOTFIX_VOID("FightCore.SetUnitActionState", this, index, flag);
  auto u = GetUnit(index);
  if (!u) return;
  // Queued even when the flag already had this value; the presentation then simply receives the
  // same state again.
  u->isActionCompleted = flag;
  auto a = std::make_shared<FPAActionState>();
  a->actionUnit = Info(u);
  a->isActionCompleted = flag;
  EnqueuePerformanceAction(a);
}

const std::string& FightCore::CurrentPlayerUUID() const {
  YARV_HOTFIX_AS(const std::string&, "FightCore.CurrentPlayerUUID", this);
  // A reference to the member, so its text changes with the turn. Copy it to remember who was
  // playing.
  return m_curPlayerUUID;
}

// ---- player commands ----

bool FightCore::ImplementHeroReFormation(int32_t from, int32_t to) {
  YARV_HOTFIX("FightCore.ImplementHeroReFormation", this, from, to);
  // The range test stands first, so the rules are asked about valid slots only.
  if (from < 0 || to < 0 || from >= kMaxSlots || to >= kMaxSlots || !m_rules->AllowReFormation(*this, from, to)) return false;
  const size_t need = static_cast<size_t>(std::max(from, to)) + 1;
  // Lets a hero move past the end of the list: from 1 to 4 with three entries the list grows to
  // five, and the swap leaves slot 1 empty.
  if (teamPlayer.size() < need) teamPlayer.resize(need);
  if (teamPlayerDataSource.size() < need) teamPlayerDataSource.resize(need);
  std::swap(teamPlayer[from], teamPlayer[to]);
  std::swap(teamPlayerDataSource[from], teamPlayerDataSource[to]);
  // The position stored in the unit must follow the swap, because lookups by position rely on it.
  if (teamPlayer[from]) teamPlayer[from]->PosIndex = from;
  if (teamPlayer[to]) teamPlayer[to]->PosIndex = to;
  return true;
}

bool FightCore::SetCurRoundHeroSupportData(int32_t position) {
  YARV_HOTFIX("FightCore.SetCurRoundHeroSupportData", this, position);
  // Support heroes can join at positions 0 to 5 only, a tighter range than the list itself allows.
  if (position < 0 || position > 5) return false;
  for (auto it = mSupportActors.begin(); it != mSupportActors.end(); ++it) {
    const auto s = *it;
    if (!s || !s->TargetActorData || !m_rules->OfferSupport(*this, *s)) continue;
    // The position is the same for each support hero, so an occupant ends the search instead of
    // moving on to the next one.
    if (auto occupant = GetPlayerUnitByPosIndex(position)) return false;
    // A dead hero's slot is taken over: its unit leaves the team list.
    if (static_cast<size_t>(position) < teamPlayer.size() && teamPlayer[position] && !IsLived(teamPlayer[position]->index))
      teamPlayer[position] = nullptr;
    if (!AddPlayerMember(position, s->TargetActorData)) return false;
    // Removed only after the hero has joined, so a failed entry leaves the offer open. The return
    // right after keeps the invalidated iterator from being used.
    mSupportActors.erase(it);
    return true;
  }
  return false;
}

void FightCore::KeepHpToNextFight() {
  YARV_HOTFIX_VOID("FightCore.KeepHpToNextFight", this);
  // The rules decide how much is carried, and dead heroes are included. If two heroes share a card
  // id, the later slot's value remains.
  for (const auto& u : teamPlayer)
    if (u) CarriedState().life[u->ID] = m_rules->CarriedLife(*u);
}

void FightCore::KeepPowerToNextFight() {
  YARV_HOTFIX_VOID("FightCore.KeepPowerToNextFight", this);
  // Stored apart from life, so a mode can keep either one without the other; a card with no entry
  // starts with its normal power.
  for (const auto& u : teamPlayer)
    if (u) CarriedState().power[u->ID] = m_rules->CarriedPower(*u);
}

}  // namespace yarv
