/*
 * Drives one fight session between the engine core, which holds the fight's state, and the client,
 * which receives the resulting actions. OnGetFightData builds the core, FightPrepare and
 * FightStartFighting move the state on, and Update then does the work of each tick: it delivers
 * queued actions, waits until OnOneActionEnd reports the performance over, and only then looks at
 * the result, the round and automatic moves. The OnUI methods turn player input into core
 * commands, and several of them refuse while the round is on automatic. FightClose ends the
 * session once; the core object stays, but CanCommand refuses from then on.
 */
#include "fight/FightServe.h"

#include <cmath>
#include <cstdint>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/FightCore.h"
#include "fight/FightPanel.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "session/TimeInvokeManager.h"
#include "tables/SkillTables.h"

namespace yarv {

namespace {

using YarvGame::TimeInvokeManager;

// The one cached callback that closes the fight panel.
// Counts the engines that sessions have built; a close that comes due after a later fight has
// started leaves that fight's panel open.
uint64_t& FightsBuilt() {
  static uint64_t built = 0;
  return built;
}

TimeInvokeManager::TimeInvokeEvent::CallBackNoData CloseFightUICallback() {
  // The capture stores the count at scheduling time, and the body compares it with the count when
  // it runs. A close scheduled at count 3 does nothing if a fourth fight has been built before it
  // comes due.
  return TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([fight = FightsBuilt()] {
    if (FightsBuilt() != fight) return;
    FightPanelSlots::RunCloseFightPanel();
  });
}

int32_t SecondsOfUtcNow() {
  const auto& wall = engine::Engine::Current().Wall();
  const double now = wall.utcNow ? wall.utcNow() : 0.0;
  // In C++ the remainder takes the sign of the dividend, so a time before the epoch needs the
  // correction below: -1 gives -1 and then 59, while 125.7 gives 5. The result lies in 0..59.
  const int64_t seconds = static_cast<int64_t>(std::floor(now)) % 60;
  return static_cast<int32_t>(seconds < 0 ? seconds + 60 : seconds);
}

}  // namespace

// Returned by reference, so the owner installs its function by assignment. The slot is empty until
// then, and FightClose tests it before calling.
std::function<void()>& FightSessionSlots::SetDefaultToTimeScale() {
  static std::function<void()> slot;
  return slot;
}

std::function<Value(int32_t)>& FightSessionSlots::FightStep() {
  static std::function<Value(int32_t)> slot;
  return slot;
}

FightServe::FightServe() { CreateClient(); }

// Skips CreateClient, so the client has to be supplied afterwards; the methods that forward to it
// test for null.
FightServe::FightServe(DeferClient) {}

FightServe::~FightServe() { UnregisterCore(); }

FightResult FightServe::GetFightResult() const {
  YARV_HOTFIX("FightServe.GetFightResult", this);
  // A session without an engine reads the same as a running fight, so this value alone does not
  // show that a fight exists.
  return core ? core->GetFightResult() : FightResult::StillFight;
}

void FightServe::SetFightResult(FightResult v) {
  YARV_HOTFIX_VOID("FightServe.SetFightResult", this, v);
  if (core) core->SetFightResult(v);
}

void FightServe::Open() {
  YARV_HOTFIX_VOID("FightServe.Open", this);
  if (fightClient) fightClient->Open();
}

void FightServe::Close() {
  YARV_HOTFIX_VOID("FightServe.Close", this);
  if (fightClient) fightClient->Close();
}

void FightServe::CreateClient() {
  YARV_HOTFIX_VOID("FightServe.CreateClient", this);
  fightClient = std::make_shared<FightClient>();
}

void FightServe::AddBuff() { YARV_HOTFIX_VOID("FightServe.AddBuff", this); }

void FightServe::OnGetFightData(const std::vector<std::shared_ptr<ActorData>>& inHeroes,
                                const std::shared_ptr<Dungeon::DAFightArea>& data,
                                const std::optional<std::map<int32_t, std::string>>& playersuuid, int32_t maxRound,
                                int32_t victoryRound, int32_t alivePlayerCount) {
  YARV_HOTFIX_VOID("FightServe.OnGetFightData", this, inHeroes, data, playersuuid, maxRound, victoryRound, alivePlayerCount);
  // A second build on one session first gives up the engine it registered.
  UnregisterCore();
  ++FightsBuilt();
  dungeonMonsterData = data;
  core = std::make_shared<FightCore>(SecondsOfUtcNow());
  // The ID has to be set before Register, which files the engine under it.
  core->SetFightUniqueID(mFightUniqueID);
  FightCoreManager::Instance()->Register(core->FightUniqueID(), core);
  core->InitByData(inHeroes, data, playersuuid, maxRound, victoryRound, alivePlayerCount);
  heroes = inHeroes;
  // Lets a closed session be used again. _State is not touched, so after an earlier close it is
  // still `end` and Update stays idle until FightPrepare or FightStartFighting changes it.
  m_closed = false;
  AddBuff();
  // Set last, because Update returns early until this is true and so does not run on an engine
  // still being filled.
  isLoadData = true;
}

void FightServe::FightPrepare() {
  YARV_HOTFIX_VOID("FightServe.FightPrepare", this);
  LogUtils::Log("FightPrepare");
  if (fightClient) {
    // The link back to this session is set first, so that it is in place while the client
    // prepares.
    fightClient->fightServer = this;
    fightClient->FightPrepare();
  }
  _State = FightState::prepare;
}

void FightServe::FightStartFighting() {
  YARV_HOTFIX_VOID("FightServe.FightStartFighting", this);
  if (fightClient) fightClient->FightStartFighting();
  _State = FightState::fighting;
  if (core) core->CheckNewPlayerRound();
  FightPanelSlots::RunForbidHerosReFormation();
}

void FightServe::Update() {
  YARV_HOTFIX_VOID("FightServe.Update", this);
  if (_State == FightState::end || !isLoadData || !core) return;
  if (auto action = core->DequeuePerformanceAction()) {
    // Set before the actions are delivered, so that a client which calls OnOneActionEnd from
    // inside OnReciveAction has the last word. While it stays true, later ticks get no further
    // than Execute.
    isPerformance = true;
    // The client may close the session while it takes an action; the engine stays alive here.
    const auto engine = core;
    // Empties the queue in one tick, including actions that are added while earlier ones are being
    // delivered.
    for (; action; action = engine->DequeuePerformanceAction())
      if (fightClient) fightClient->OnReciveAction(action);
    return;
  }
  // Runs during a performance too, which lets the client go on playing it. The state is tested
  // again afterwards because the client may have closed the session meanwhile.
  if (fightClient) fightClient->Execute();
  if (isPerformance || _State == FightState::end) return;
  // Comes before the round check, so a decided fight ends instead of opening another round.
  if (core->GetFightResult() != FightResult::StillFight) {
    OnEndFight();
    return;
  }
  if (core->Round() != currentRound) {
    OnNewRound();
    return;
  }
  // With no hero left to act, the round is switched to automatic and the enemies move in the same
  // tick: in round 3, autoFightRound goes from -1 to 3 and IsAutoFight below turns true. An
  // execute state holds this back, leaving the round to the player.
  if (!core->GetOneUnitByFilter(PlayerCanAction())) {
    if (ComboCheck() || IsExecuteState()) return;
    SetAutoFightOneRound();
    if (fightClient) fightClient->ResetHeroAction();
  }
  if (IsAutoFight()) {
    AutoFight();
    if (core) core->CheckOnActionEnd();
  }
}

void FightServe::OnEndFight() {
  YARV_HOTFIX_VOID("FightServe.OnEndFight", this);
  Global::_CurFightAutoFightState = false;
  // Closing comes before the event, so its listeners already find IsClosed true.
  FightClose();
  SendEndEvent();
}

void FightServe::KeppHpOrPowerToNextFight() {
  YARV_HOTFIX_VOID("FightServe.KeppHpOrPowerToNextFight", this);
  // Tests the core alone and not m_closed, so life and power can still be carried over after
  // FightClose, which keeps the core.
  if (!core) return;
  core->KeepHpToNextFight();
  core->KeepPowerToNextFight();
}

void FightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("FightServe.SendEndEvent", this);
  auto& box = FightSessionSlots::FightStep();
  // Static, so the missing slot is logged once per process and not at the end of each fight.
  static bool warned = false;
  if (!box && !warned) {
    warned = true;
    LogUtils::LogError("FightServe: no fight step slot; FightEnd is sent as a number");
  }
  EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {box ? box(kFightEndStep) : Value(kFightEndStep)});
}

void FightServe::NoticeStagePerformanceFinish() {
  YARV_HOTFIX_VOID("FightServe.NoticeStagePerformanceFinish", this);
  if (CanCommand()) core->NoticeStagePerformanceFinish();
}

void FightServe::FightClose() {
  YARV_HOTFIX_VOID("FightServe.FightClose", this);
  if (m_closed) return;
  // Set before anything else is called, so a call that comes back here from the reset function
  // returns at once.
  m_closed = true;
  if (auto& reset = FightSessionSlots::SetDefaultToTimeScale()) {
    reset();
  } else {
    static bool warned = false;
    if (!warned) {
      warned = true;
      LogUtils::LogError("FightServe: no time-scale slot; the engine's time scale is set to 1");
    }
    engine::Engine::Current().Time().timeScale = 1;
  }
  _State = FightState::end;
  TimeInvokeManager::Instance()->RegInvokeEvent(CloseFightUICallback(), 2.0f);
  // Only the manager's entry goes; `core` stays set, and GetFightResult can still read the
  // outcome.
  UnregisterCore();
}

bool FightServe::IsClosed() const {
  YARV_HOTFIX("FightServe.IsClosed", this);
  return m_closed;
}

void FightServe::OnOneActionEnd() {
  YARV_HOTFIX_VOID("FightServe.OnOneActionEnd", this);
  // Cleared even when the session is closed; the core is asked to check the turn only while
  // commands are allowed.
  isPerformance = false;
  if (!CanCommand()) return;
  core->CheckOnActionEnd();
  core->ForceCheckROund();
}

void FightServe::OnNewRound() {
  YARV_HOTFIX_VOID("FightServe.OnNewRound", this);
  currentRound = core ? core->Round() : currentRound;
  // Automatic play lasts for one round, so it is dropped here, and the enemies' opening step in
  // AutoFight is armed again.
  autoFightRound = -1;
  firstEnemyAttack = true;
}

bool FightServe::ComboCheck() {
  YARV_HOTFIX("FightServe.ComboCheck", this);
  return false;
}

bool FightServe::IsExecuteState() {
  YARV_HOTFIX("FightServe.IsExecuteState", this);
  return core && core->IsExecuteState();
}

void FightServe::SetAutoFightOneRound() {
  YARV_HOTFIX_VOID("FightServe.SetAutoFightOneRound", this);
  // Stores the round number rather than a flag, so the setting lapses by itself: set in round 3,
  // IsAutoFight turns false as soon as the core reports round 4.
  if (core) autoFightRound = core->Round();
}

bool FightServe::IsAutoFight() {
  YARV_HOTFIX("FightServe.IsAutoFight", this);
  return core && core->Round() == autoFightRound;
}

void FightServe::AutoFight() {
  YARV_HOTFIX_VOID("FightServe.AutoFight", this);
  if (!CanCommand()) return;
  // Moves at most one unit with success per call, heroes before enemies. A hero whose cast fails
  // is marked as acted, so that it does not hold up the round, and the call goes on to an enemy.
  if (auto unit = core->GetOneUnitByFilter(PlayerCanActionSortByPower())) {
    if (OneAutoFight(unit)) return;
    if (core) core->SetUnitActionState(unit->index, true);
  }
  if (!core) return;
  auto enemy = core->GetOneUnitByFilter(EnemyCanActionSortByPower());
  if (!enemy) return;
  // Runs once per round, just before the first enemy acts; OnNewRound sets the flag again.
  if (firstEnemyAttack) {
    core->AnemyRoundFightAction();
    firstEnemyAttack = false;
  }
  // With _EnemyCanFight off, the enemy neither attacks nor is marked as acted, so its turn stays
  // open.
  if (_EnemyCanFight && !OneAutoFight(enemy) && core) core->SetUnitActionState(enemy->index, true);
}

bool FightServe::OneAutoFight(const std::shared_ptr<FightUnit>& unit) {
  YARV_HOTFIX("FightServe.OneAutoFight", this, unit);
  if (!unit) return false;
  // A powerSkill of -1 means the unit has none. If the power skill is chosen but its cast fails,
  // the normal attack is not tried here; the caller gets the failure.
  if (unit->powerSkill != -1 && unit->IsPowerEnoughCastSkill()) return AutoSelectTargetCastSkill(unit, unit->powerSkill);
  return AutoSelectTargetCastSkill(unit, unit->normalAttack);
}

bool FightServe::OneEnemyAutoFight(const std::shared_ptr<FightUnit>& unit) {
  // Uses the normal attack only and reports true even for a null unit or a refused cast.
  YARV_HOTFIX("FightServe.OneEnemyAutoFight", this, unit);
  if (unit) AutoSelectTargetCastSkill(unit, unit->normalAttack);
  return true;
}

bool FightServe::AutoSelectTargetCastSkill(const std::shared_ptr<FightUnit>& unit, int32_t skillID) {
  YARV_HOTFIX("FightServe.AutoSelectTargetCastSkill", this, unit, skillID);
  if (!unit || !CanCommand()) return false;
  auto* skills = DataBase::skills::Instance();
  const auto row = skills ? skills->GetData(skillID) : nullptr;
  // The caster's side picks the target: a hero gets the player's selection, any other unit a hero
  // from EnemyAtuoSelectTarget.
  const auto target = core->IsPlayerUnit(unit->index) ? PlayerAutoSelectTarget() : EnemyAtuoSelectTarget();
  if (!target) return false;
  // A skill that no row has goes to the engine as the kind it was asked as, and the engine passes
  // it: a power skill passes the power share only (the normal attack still comes), anything else
  // (a normal attack, or one id for both) the whole action.
  if (!row)
    return skillID == unit->powerSkill && skillID != unit->normalAttack ? core->CastNormalSkill(unit, target, skillID)
                                                                         : core->CastNormalAttack(unit, target, skillID);
  const int32_t skillType = row->SkillType;
  // Type 0 skips the CanCastSkill check; other types must pass it or the player gets the notice.
  if (skillType != 0 && !core->CanCastSkill(unit, target, skillID)) {
    FightPanelSlots::RunNotice("No targets available.");
    return false;
  }
  if (skillType == 3) return core->CastComboSkill(unit, target, skillID);
  // Type 3 has already left above, so No_Skill does not stop a combo skill. Under that flag a type
  // 2 skill goes out through CastNormalAttack, as do the remaining types.
  if (core->IsHaveFlag(unit->index, FightStateFlag::No_Skill) || skillType != 2) return core->CastNormalAttack(unit, target, skillID);
  return core->CastNormalSkill(unit, target, skillID);
}

std::shared_ptr<FightUnit> FightServe::PlayerAutoSelectTarget() {
  YARV_HOTFIX_AS(std::shared_ptr<FightUnit>, "FightServe.PlayerAutoSelectTarget", this);
  if (!core) return nullptr;
  // The player's pick outlives its unit: once that is dead, another unit of the same group takes
  // its place as target.
  if (auto picked = core->GetUnit(selectTargetIndex)) {
    if (core->IsLived(picked->index)) return picked;
    if (auto mate = core->GetOneUnitByFilter(IntendedIndexFileterGroup(picked->index))) return mate;
    // Nothing of the picked giant lives: the next giant, as without a pick (no tap could
    // otherwise reach another giant, and the fight would wait for ever).
  }
  // The head found here only names the group; the unit returned comes from the group filter and
  // may be a different one.
  auto head = core->GetOneUnitByFilter(EnemyHeadPartLived());
  if (!head) return nullptr;
  return core->GetOneUnitByFilter(IntendedIndexFileterGroup(head->index));
}

std::shared_ptr<FightUnit> FightServe::EnemyAtuoSelectTarget() {
  YARV_HOTFIX_AS(std::shared_ptr<FightUnit>, "FightServe.EnemyAtuoSelectTarget", this);
  return core ? core->GetOneUnitByFilter(PlayerLived()) : nullptr;
}

bool FightServe::CanCommand() const {
  YARV_HOTFIX("FightServe.CanCommand", this);
  // The core outlives FightClose, so a non-null core alone does not mean that the fight still
  // takes commands.
  return core && !m_closed;
}

void FightServe::UnregisterCore() {
  YARV_HOTFIX_VOID("FightServe.UnregisterCore", this);
  if (!core) return;
  auto* manager = FightCoreManager::Instance();
  // Another session may have registered its own engine under this ID since, and that entry must
  // stay. The comparison also lets close, rebuild and destructor each call this for the same
  // engine.
  if (manager->GetCore(core->FightUniqueID()) == core) manager->UnRegister(core->FightUniqueID(), core);
}

bool FightServe::OnUICastSkill(int32_t heroIndex, int32_t selectGorunGroup) {
  YARV_HOTFIX("FightServe.OnUICastSkill", this, heroIndex, selectGorunGroup);
  if (!CanCommand() || IsAutoFight()) return false;
  auto unit = core->GetUnit(heroIndex);
  if (!unit || !core->IsLiveAndNotYetAction(heroIndex) || !core->CheckCurrentPlayerCanConsoleUnitAtIndex(heroIndex) ||
      !unit->IsPowerSkillCanCast())
    return false;
  return AutoSelectTargetCastSkill(unit, unit->powerSkill);
}

bool FightServe::OnUIAttackTarget() {
  YARV_HOTFIX("FightServe.OnUIAttackTarget", this);
  if (!CanCommand() || IsAutoFight() || core->GetFightResult() != FightResult::StillFight) return false;
  auto unit = core->GetOneUnitByFilter(PlayerCanAction());
  if (!unit) return false;
  if (core->CheckCurrentPlayerCanConsoleUnitAtIndex(unit->index)) return AutoSelectTargetCastSkill(unit, unit->normalAttack);
  // The hero due to act belongs to another player, so this tap only makes the core check whose
  // turn it is; no attack follows from it.
  core->CheckNewPlayerRound();
  return false;
}

bool FightServe::OnUISelectTarget(int32_t enemyIndex) {
  YARV_HOTFIX("FightServe.OnUISelectTarget", this, enemyIndex);
  if (!CanCommand() || IsAutoFight()) return false;
  if (!core->GetUnit(enemyIndex) || !core->IsLived(enemyIndex) || core->IsPlayerUnit(enemyIndex)) return false;
  // Only remembers the choice for PlayerAutoSelectTarget; no attack starts, and OnNewRound does
  // not reset it.
  selectTargetIndex = enemyIndex;
  return true;
}

bool FightServe::OnUIExecuteTarget(int32_t heroIndex, int32_t enemyIndex, bool isNormalAttackTrigger) {
  YARV_HOTFIX("FightServe.OnUIExecuteTarget", this, heroIndex, enemyIndex, isNormalAttackTrigger);
  if (!CanCommand() || IsAutoFight()) return false;
  if (!core->IsPlayerUnit(heroIndex) || !core->IsLived(heroIndex) || core->IsPlayerUnit(enemyIndex) || !core->IsLived(enemyIndex) ||
      !core->CheckCurrentPlayerCanConsoleUnitAtIndex(heroIndex))
    return false;
  auto enemy = core->GetUnit(enemyIndex);
  if (!enemy || !enemy->config) return false;
  // The skill comes from the enemy's own config row, not from the hero, and whether the hero has
  // already acted is not tested here.
  return core->CastCastNormalSkillNoNeedCheckAction(heroIndex, enemyIndex, enemy->config->Execute, isNormalAttackTrigger);
}

bool FightServe::OnImplementHeroReFormationFromUI(int32_t oriIndex, int32_t desIndex) {
  YARV_HOTFIX("FightServe.OnImplementHeroReFormationFromUI", this, oriIndex, desIndex);
  // IsAutoFight is not asked, so a swap can reach the core during an automatic round too.
  return CanCommand() && core->ImplementHeroReFormation(oriIndex, desIndex);
}

bool FightServe::OnImplementSupportHeroFromUI(int32_t targetPos) {
  YARV_HOTFIX("FightServe.OnImplementSupportHeroFromUI", this, targetPos);
  return CanCommand() && core->SetCurRoundHeroSupportData(targetPos);
}

void FightServe::OnUINormalAttack(int32_t heroIndex) { YARV_HOTFIX_VOID("FightServe.OnUINormalAttack", this, heroIndex); }

void FightServe::OnTryExecute() {
  YARV_HOTFIX_VOID("FightServe.OnTryExecute", this);
  if (CanCommand()) (void)core->ImplementExecute();
}

bool FightServe::OnFightQTEResult(int32_t type) {
  YARV_HOTFIX("FightServe.OnFightQTEResult", this, type);
  if (!CanCommand()) return false;
  int32_t value = 0;
  // Only types 1 to 3 count: type 2, for example, raises the combo by 10. Any other type returns
  // false before the combo is touched.
  switch (type) {
    case 1: value = 5; break;
    case 2: value = 10; break;
    case 3: value = 25; break;
    default: return false;
  }
  core->ChangeCombo(true, value);
  return true;
}

}  // namespace yarv
