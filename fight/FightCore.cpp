/*
 * Holds a fight's teams, dead list, rules, random source and queues. Performance actions are
 * queued, nested under an open parent, and taken from the front by DequeuePerformanceAction.
 * Follow-up commands wait in a second queue until NoticeStagePerformanceFinish runs the next one,
 * which leaves as an event. States live in the shared FightStateManager under the fight's unique
 * id, so that id has to be set before states are added or queried. FightCoreManager finds a core
 * by such an id.
 */
#include "fight/FightCore.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightSkill.h"
#include "frame/EventCenter.h"
#include "frame/GuideTriggerKey.h"
#include "tables/SkillTables.h"

namespace yarv {
namespace {

// An argument as its text form read back: an integer (0 when the text is none). The digits at the
// start are read; bytes after them are ignored.
int32_t IntFromText(const Value& v) {
  const std::string text = ToText(v);
  int32_t out = 0;
  (void)InvariantFromChars(text.data(), text.data() + text.size(), out);  // a failure leaves 0
  return out;
}

// Ignores case, so "True" is true. Any other text, "1" included, is false.
bool BoolFromText(const Value& v) {
  std::string text = ToText(v);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true";
}

// Skips null entries. If two units share an index, the first in team order is returned.
template <class List>
std::shared_ptr<FightUnit> FirstByIndex(const List& team, int32_t index) {
  for (const auto& u : team)
    if (u && u->index == index) return u;
  return nullptr;
}

}  // namespace

YARV_REGISTER_TYPE(FightCore);
YARV_REGISTER_TYPE(FightCore::NextCommand);
YARV_REGISTER_TYPE(FightCoreManager);

// ---- NextCommand ----

std::shared_ptr<FightCore::NextCommand> FightCore::NextCommand::CreateNormalAttack() {
  YARV_HOTFIX("NextCommand.CreateNormalAttack");
  auto c = std::make_shared<NextCommand>();
  c->mNextStepCommandType = NextStepCommandType::NSCT_NormalAttack;
  return c;
}

// The parameters are stored by position and ExecuteCommand reads them the same way. The fourth is
// always there, as an empty Value when no hero list was given, so the reader tests IsNone as well
// as the size.
std::shared_ptr<FightCore::NextCommand> FightCore::NextCommand::CreateExecute(
    int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger,
    std::optional<std::vector<int32_t>> hasExecuteGiantAuthorityHerosIndexList) {
  YARV_HOTFIX("NextCommand.CreateExecute", heroIndex, targetIndex, isNormalAttackTrigger,
              hasExecuteGiantAuthorityHerosIndexList);
  auto c = std::make_shared<NextCommand>();
  c->mNextStepCommandType = NextStepCommandType::NSCT_Execute;
  c->mCommandParams = std::vector<Value>{
      Value(heroIndex), Value(targetIndex), Value(isNormalAttackTrigger),
      hasExecuteGiantAuthorityHerosIndexList ? ToValue(*hasExecuteGiantAuthorityHerosIndexList) : Value()};
  return c;
}

FightCore::NextCommand::NextStepCommandType FightCore::NextCommand::CommandType() const {
  YARV_HOTFIX("NextCommand.CommandType", this);
  return mNextStepCommandType;
}

void FightCore::NextCommand::ExecuteCommand() {
  YARV_HOTFIX_VOID("NextCommand.ExecuteCommand", this);
  switch (mNextStepCommandType) {
    case NextStepCommandType::NSCT_Execute: {
      // Reset before anything is sent, so a command takes effect once, even if a receiver calls
      // ExecuteCommand again.
      mNextStepCommandType = NextStepCommandType::NSCT_None;
      const std::vector<Value> params = mCommandParams.value_or(std::vector<Value>{});
      // A missing parameter reads as an empty Value, so a short list cannot be read past its end.
      const auto at = [&](size_t i) { return i < params.size() ? params[i] : Value(); };
      // Going through text lets a parameter be a number or its text form: 7 and "7" both give 7.
      const int32_t hero = IntFromText(at(0));
      const int32_t target = IntFromText(at(1));
      const bool trigger = BoolFromText(at(2));
      // With a hero list the guide trigger fires before the event, and the list travels as a
      // fourth entry. Without one the event carries three entries and no trigger fires.
      if (params.size() > 3 && !params[3].IsNone()) {
        GuideTriggerSlot::Fire(GuideTriggerKey::FightBehead);
        EventCenter::Instance()->SendNotify(EEventKey::Fight_EnterExecuteState,
                                            {Value(hero), Value(target), Value(trigger), params[3]});
      } else {
        EventCenter::Instance()->SendNotify(EEventKey::Fight_EnterExecuteState, {Value(hero), Value(target), Value(trigger)});
      }
      break;
    }
    case NextStepCommandType::NSCT_NormalAttack:
      mNextStepCommandType = NextStepCommandType::NSCT_None;
      // Sent without a payload; FightClient::OnUIAttackTarget does not read one.
      EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickAttackTarget);
      break;
    case NextStepCommandType::NSCT_None:
      break;
  }
}

// ---- FightCore ----

FightCore::FightCore(int32_t seed) : m_rules(std::make_shared<DefaultFightRules>()) {
  ResetFightRandom(seed);
  // The counter belongs to the shared state manager, not to this core.
  FightStateManager::Instance()->Set_StateCouter(0);
}

FightCore::~FightCore() {
  // The subscription has to end with the core. The Destroyed test covers shutdown, when the event
  // centre may be gone first.
  if (m_forTrigger && !EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::FightFromUI_ForTrigger, m_forTrigger);
}

void FightCore::SetRules(std::shared_ptr<FightRules> rules) {
  YARV_HOTFIX_VOID("FightCore.SetRules", this, rules);
  // Null is ignored. As the constructor installs the default rules, m_rules stays set and can be
  // used without a check.
  if (rules) m_rules = std::move(rules);
}

std::shared_ptr<FightRules> FightCore::Rules() const {
  YARV_HOTFIX("FightCore.Rules", this);
  return m_rules;
}

void FightCore::ResetFightRandom(int32_t seed) {
  YARV_HOTFIX_VOID("FightCore.ResetFightRandom", this, seed);
  // Two separate generators get the same seed: one for this core, one shared through FightGlobals.
  // Drawing from one does not advance the other, so changing which one a piece of code uses
  // changes the fight's results.
  m_rand = std::make_shared<FightRandom>(seed);
  FightGlobals::mFightRandom() = std::make_shared<FightRandom>(seed);
}

int32_t FightCore::RandomRange(int32_t minNum, int32_t maxNum) {
  YARV_HOTFIX("FightCore.RandomRange", this, minNum, maxNum);
  return m_rand->RandomRange(minNum, maxNum);
}

std::shared_ptr<FightRandom> FightCore::Rand() const {
  YARV_HOTFIX("FightCore.Rand", this);
  return m_rand;
}

int32_t FightCore::FightUniqueID() const {
  YARV_HOTFIX("FightCore.FightUniqueID", this);
  return m_fightUniqueID;
}

void FightCore::SetFightUniqueID(int32_t id) {
  YARV_HOTFIX_VOID("FightCore.SetFightUniqueID", this, id);
  m_fightUniqueID = id;
}

int32_t FightCore::Round() const {
  YARV_HOTFIX("FightCore.Round", this);
  return m_round;
}

FightResult FightCore::GetFightResult() const {
  YARV_HOTFIX("FightCore.GetFightResult", this);
  return m_fightResult;
}

void FightCore::SetFightResult(FightResult v) {
  YARV_HOTFIX_VOID("FightCore.SetFightResult", this, v);
  m_fightResult = v;
}

bool FightCore::IsExecuteState() const {
  YARV_HOTFIX("FightCore.IsExecuteState", this);
  return m_isExecuteState;
}

void FightCore::SetIsExecuteState(bool v) {
  YARV_HOTFIX_VOID("FightCore.SetIsExecuteState", this, v);
  m_isExecuteState = v;
}

const std::vector<std::shared_ptr<FightUnit>>& FightCore::_TeamPlayer() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<FightUnit>>&, "FightCore._TeamPlayer", this);
  return teamPlayer;
}

const std::vector<std::shared_ptr<FightUnit>>& FightCore::_TeamEnemy() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<FightUnit>>&, "FightCore._TeamEnemy", this);
  return teamEnemy;
}

// Actions are printed and recorded when they are handed out, not when they are queued, so the
// record follows the order of playing. Nested actions do not pass here on their own; they leave
// inside their parent.
PerformanceActionPtr FightCore::DequeuePerformanceAction() {
  YARV_HOTFIX("FightCore.DequeuePerformanceAction", this);
  if (m_actionQueue.empty()) return nullptr;
  PerformanceActionPtr a = std::move(m_actionQueue.front());
  m_actionQueue.pop_front();
  if (a) {
    a->PrintDebugInfo();
    DungeonFightRecord::Instance()->OnAction(a);
  }
  return a;
}

void FightCore::EnqueuePerformanceAction(PerformanceActionPtr action) {
  YARV_HOTFIX_VOID("FightCore.EnqueuePerformanceAction", this, action);
  if (!action) return;
  // While a parent is open, the action joins the innermost one instead of the queue.
  if (!m_openParents.empty()) m_openParents.back()->AddChilcAction(std::move(action));
  else m_actionQueue.push_back(std::move(action));
}

// Opens a scope for nesting. Begin A, begin B, enqueue C, end, end leaves only A in the queue,
// with B inside A and C inside B. Each begin needs its EndParentAction, or later actions keep
// landing in the old parent.
void FightCore::BeginParentAction(PerformanceActionPtr action) {
  YARV_HOTFIX_VOID("FightCore.BeginParentAction", this, action);
  if (!action) return;
  // Enqueued before it is pushed; the other way round the action would become its own child.
  EnqueuePerformanceAction(action);
  m_openParents.push_back(std::move(action));
}

void FightCore::EndParentAction() {
  YARV_HOTFIX_VOID("FightCore.EndParentAction", this);
  if (!m_openParents.empty()) m_openParents.pop_back();
}

std::shared_ptr<FightUnit> FightCore::GetUnit(int32_t index) const {
  YARV_HOTFIX("FightCore.GetUnit", this, index);
  // Players are searched first, so a player unit wins if an enemy has the same index.
  if (auto u = FirstByIndex(teamPlayer, index)) return u;
  return FirstByIndex(teamEnemy, index);
}

// Dead units are passed over, so a living unit is found even when a dead one has the same place.
// GetEnemyUnitByPosIndex does not make this distinction.
std::shared_ptr<FightUnit> FightCore::GetPlayerUnitByPosIndex(int32_t posIndex) const {
  YARV_HOTFIX("FightCore.GetPlayerUnitByPosIndex", this, posIndex);
  for (const auto& u : teamPlayer)
    if (u && u->PosIndex == posIndex && IsLived(u->index)) return u;
  return nullptr;
}

std::shared_ptr<FightUnit> FightCore::GetEnemyUnitByPosIndex(int32_t posIndex) const {
  YARV_HOTFIX("FightCore.GetEnemyUnitByPosIndex", this, posIndex);
  for (const auto& u : teamEnemy)
    if (u && u->PosIndex == posIndex) return u;
  return nullptr;
}

bool FightCore::IsPlayerUnit(int32_t index) const {
  YARV_HOTFIX("FightCore.IsPlayerUnit", this, index);
  return FirstByIndex(teamPlayer, index) != nullptr;
}

// Only says the index is not in the dead list. An index that no unit has also gives true, so check
// GetUnit first where that matters, as IsLiveAndNotYetAction does.
bool FightCore::IsLived(int32_t index) const {
  YARV_HOTFIX("FightCore.IsLived", this, index);
  return std::find(deadList.begin(), deadList.end(), index) == deadList.end();
}

bool FightCore::IsLiveAndNotYetAction(int32_t index) const {
  YARV_HOTFIX("FightCore.IsLiveAndNotYetAction", this, index);
  auto u = GetUnit(index);
  return u && IsLived(index) && !u->isActionCompleted;
}

// An index without a unit counts as not being a player, so it compares as the enemy side.
bool FightCore::IsSameTeam(int32_t a, int32_t b) const {
  YARV_HOTFIX("FightCore.IsSameTeam", this, a, b);
  return IsPlayerUnit(a) == IsPlayerUnit(b);
}

bool FightCore::IsSameGroup(int32_t a, int32_t b) const {
  YARV_HOTFIX("FightCore.IsSameGroup", this, a, b);
  auto ua = GetUnit(a);
  auto ub = GetUnit(b);
  return ua && ub && ua->groupIndex == ub->groupIndex;
}

bool FightCore::IsSameRow(int32_t a, int32_t b) const {
  YARV_HOTFIX("FightCore.IsSameRow", this, a, b);
  return false;
}

bool FightCore::IsSameColumn(int32_t a, int32_t b) const {
  YARV_HOTFIX("FightCore.IsSameColumn", this, a, b);
  return false;
}

// Fills the caller's list and returns that same list, so the result lives only as long as the
// argument.
FightUnitList& FightCore::GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) {
  YARV_HOTFIX_AS(FightUnitList&, "FightCore.GetSomeUnitsByFilter", this, &filter, &sortList);
  CollectAndSort(*this, filter, teamPlayer, teamEnemy, sortList);
  return sortList;
}

// Uses the member list as scratch space. The first unit is copied out before the list is cleared,
// and clearing it keeps the core from holding on to the other matches.
std::shared_ptr<FightUnit> FightCore::GetOneUnitByFilter(const FightUnitFilterRule& filter) {
  YARV_HOTFIX("FightCore.GetOneUnitByFilter", this, &filter);
  CollectAndSort(*this, filter, teamPlayer, teamEnemy, m_filterList);
  std::shared_ptr<FightUnit> first = m_filterList.empty() ? nullptr : m_filterList.front();
  m_filterList.clear();
  return first;
}

// Rules have the form kind:argument joined by bars, and a unit must match all of them. "1:20|3:5"
// builds a filter of kind 1 with "20" and one of kind 3 with "5". Team and life conditions go into
// each filter.
FightUnitList& FightCore::GetSomeUnitsByMultiFilter(int32_t filterTeam, int32_t checkUnitLived, const std::string& rules,
                                                    FightUnitList& sortList) {
  YARV_HOTFIX_AS(FightUnitList&, "FightCore.GetSomeUnitsByMultiFilter", this, filterTeam, checkUnitLived, rules, &sortList);
  sortList.clear();
  std::vector<UnitTypeAndTagFilter> filters;
  std::string_view rest = rules;
  while (true) {
    const size_t bar = rest.find('|');
    const std::string_view item = rest.substr(0, bar);
    // The first colon splits the item, so "1:2:3" is kind 1 with the argument "2:3".
    const size_t colon = item.find(':');
    int32_t kind = 0;
    const std::string_view kindText = item.substr(0, colon);
    const auto [end, ec] = InvariantFromChars(kindText.data(), kindText.data() + kindText.size(), kind);
    // A missing colon or a kind that is not wholly a number ends the search. The list was cleared
    // above and no unit has been tested yet, so one bad rule gives no units, not a partial match.
    // Empty rules end here too.
    if (colon == std::string_view::npos || ec != std::errc() || end != kindText.data() + kindText.size()) {
      LogUtils::LogErrorFormat("GetSomeUnitsByMultiFilter bad rule [{0}] in [{1}]", std::string(item), rules);
      return sortList;
    }
    filters.emplace_back(kind, filterTeam, checkUnitLived, std::vector<Value>{Value(item.substr(colon + 1))});
    if (bar == std::string_view::npos) break;
    // A bar at the end, as in "1:2|", leaves an empty last item, which is refused as a bad rule.
    rest.remove_prefix(bar + 1);
  }
  // Matches come out with players before enemies, each in team order; nothing is sorted here
  // despite the parameter's name.
  for (const auto& team : {&teamPlayer, &teamEnemy})
    for (const auto& u : *team) {
      if (!u) continue;
      bool all = true;
      for (const auto& f : filters)
        if (!f.IsMatchCondition(*this, *u)) {
          all = false;
          break;
        }
      if (all) sortList.push_back(u);
    }
  return sortList;
}

FightUnitList FightCore::GetSomeUnitsByMultiFilter(int32_t filterTeam, int32_t checkUnitLived, const std::string& rules) {
  YARV_HOTFIX_AS(FightUnitList, "FightCore.GetSomeUnitsByMultiFilter_New", this, filterTeam, checkUnitLived, rules);
  FightUnitList out;
  GetSomeUnitsByMultiFilter(filterTeam, checkUnitLived, rules, out);
  return out;
}

// A dry run: it asks the skill's own target search for targets and answers whether there is at
// least one. A dead target, a missing table or an unknown skill id gives false.
bool FightCore::CanCastSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId) {
  YARV_HOTFIX("FightCore.CanCastSkill", this, caster, target, skillId);
  if (!target || !IsLived(target->index)) return false;
  DataBase::skills::Row row;
  if (auto* skills = DataBase::skills::Instance(); skills && skills->m_cachedDataTable) {
    const auto it = skills->m_cachedDataTable->find(skillId);
    if (it != skills->m_cachedDataTable->end()) row = it->second;
  }
  if (!row) return false;
  DataForCastSkill data;
  // lock() gives null when no shared_ptr owns this core, where shared_from_this would throw.
  data.core = weak_from_this().lock();
  data.source = caster;
  data.target = target;
  data.SkillID = skillId;
  return !FightSkill::TryGetRealTargets(data, row->HowGetTarget, row->TargetGroup, row->MaxTarget).empty();
}

// Returns the new state's unique id, or -1 when there is no such unit or the state could not be
// created.
int32_t FightCore::AddState(int32_t unitIndex, int32_t stateId, int32_t srcIndex) {
  YARV_HOTFIX("FightCore.AddState", this, unitIndex, stateId, srcIndex);
  auto unit = GetUnit(unitIndex);
  if (!unit) return -1;
  auto* states = FightStateManager::Instance();
  FightStatePtr state = states->CreateState(m_fightUniqueID, unitIndex, stateId, srcIndex);
  if (!state) return -1;
  auto add = std::make_shared<FPAAddState>();
  add->target = unit->CreatePerformanceInfo();
  add->stateID = stateId;
  add->stateUniqueID = state->StateUniqueID;
  // Queued before the WhenAdd trigger, so actions the state's script produces are played after the
  // state has appeared.
  EnqueuePerformanceAction(add);
  states->TriggerOne(state, FightStateTriggerKey::WhenAdd, Value());
  return state->StateUniqueID;
}

// Queues the change for playing only; the state itself is not touched here.
bool FightCore::StateLifeChange(int32_t stateId, int32_t uniqueId, int32_t lifeCounter) {
  YARV_HOTFIX("FightCore.StateLifeChange", this, stateId, uniqueId, lifeCounter);
  auto a = std::make_shared<FPAStateLifeCounterChange>();
  a->stateID = stateId;
  a->stateUniqueID = uniqueId;
  a->lifeConter = lifeCounter;
  EnqueuePerformanceAction(a);
  return true;
}

bool FightCore::StateSpecialAdd(int32_t stateId, int32_t uniqueId, FightStateFlag flag) {
  YARV_HOTFIX("FightCore.StateSpecialAdd", this, stateId, uniqueId, flag);
  auto a = std::make_shared<FPAStateSpecialAdd>();
  a->stateID = stateId;
  a->stateUniqueID = uniqueId;
  a->flag = flag;
  EnqueuePerformanceAction(a);
  return true;
}

// The unit may be dead, as GetUnit finds those too. The result is 0 whether or not an action was
// queued.
int32_t FightCore::NotifyStateRemove(int32_t unitIndex, int32_t stateId, int32_t uniqueId) {
  YARV_HOTFIX("FightCore.NotifyStateRemove", this, unitIndex, stateId, uniqueId);
  if (auto unit = GetUnit(unitIndex)) {
    auto a = std::make_shared<FPARemoveState>();
    a->target = unit->CreatePerformanceInfo();
    a->stateID = stateId;
    a->stateUniqueID = uniqueId;
    EnqueuePerformanceAction(a);
  }
  return 0;
}

bool FightCore::TriggerStateWithParams(int32_t unitIndex, FightStateTriggerKey key, const Value& param) {
  YARV_HOTFIX("FightCore.TriggerStateWithParams", this, unitIndex, key, param);
  FightStateManager::Instance()->Trigger(m_fightUniqueID, unitIndex, key, param);
  // Cleared after the trigger, so the states reacting to Execute_After still see the execute
  // state.
  if (key == FightStateTriggerKey::Execute_After) m_isExecuteState = false;
  return true;
}

// Reaches dead units as well; LivingStateTrigger is the one that leaves them out.
void FightCore::StateTrigger(FightStateTriggerKey key, const Value& param) {
  YARV_HOTFIX_VOID("FightCore.StateTrigger", this, key, param);
  // Copies: a state script may change the teams.
  for (const auto& team : {teamPlayer, teamEnemy})
    for (const auto& u : team)
      if (u) TriggerStateWithParams(u->index, key, param);
}

void FightCore::LivingStateTrigger(FightStateTriggerKey key, const Value& param) {
  YARV_HOTFIX_VOID("FightCore.LivingStateTrigger", this, key, param);
  // Players go first. The enemy team is copied only after their scripts have run, so an enemy
  // added by one of them is still triggered, unlike in StateTrigger, which copies both teams up
  // front.
  TeamStateTrigger(true, key, param);
  TeamStateTrigger(false, key, param);
}

void FightCore::TeamStateTrigger(bool players, FightStateTriggerKey key, const Value& param) {
  YARV_HOTFIX_VOID("FightCore.TeamStateTrigger", this, players, key, param);
  const auto team = players ? teamPlayer : teamEnemy;  // a copy: a state script may change the team
  // Life is tested right before each trigger, so a unit killed by an earlier script in this loop
  // is skipped.
  for (const auto& u : team)
    if (u && IsLived(u->index)) TriggerStateWithParams(u->index, key, param);
}

bool FightCore::IsHaveFlag(int32_t unitIndex, FightStateFlag flag) const {
  YARV_HOTFIX("FightCore.IsHaveFlag", this, unitIndex, flag);
  // A unit no longer in either team has no flags here, whatever the state manager still holds for
  // its index.
  if (!GetUnit(unitIndex)) return false;
  return FightStateManager::Instance()->IsHaveFlag(m_fightUniqueID, unitIndex, flag);
}

bool FightCore::IsHaveState(int32_t unitIndex, int32_t stateId) const {
  YARV_HOTFIX("FightCore.IsHaveState", this, unitIndex, stateId);
  if (!GetUnit(unitIndex)) return false;
  return FightStateManager::Instance()->GetStateCount(m_fightUniqueID, unitIndex, stateId) != 0;
}

// True means the unit exists, not that a state was removed.
bool FightCore::RemoveOneTypeState(int32_t unitIndex, FightStateFlag flag) {
  YARV_HOTFIX("FightCore.RemoveOneTypeState", this, unitIndex, flag);
  if (!GetUnit(unitIndex)) return false;
  FightStateManager::Instance()->RemoveOneTypeState(m_fightUniqueID, unitIndex, flag);
  return true;
}

void FightCore::EnqueueNextCommand(NextCommandPtr command) {
  YARV_HOTFIX_VOID("FightCore.EnqueueNextCommand", this, command);
  // Null is dropped here, which is why NoticeStagePerformanceFinish can call the command without a
  // check.
  if (command) mNextCommandQueue.push_back(std::move(command));
}

// Runs one command for each finished performance; the rest wait for the next call.
void FightCore::NoticeStagePerformanceFinish() {
  YARV_HOTFIX_VOID("FightCore.NoticeStagePerformanceFinish", this);
  if (mNextCommandQueue.empty()) return;
  NextCommandPtr command = std::move(mNextCommandQueue.front());
  // Taken off the queue before it runs, because its event may lead to new commands or to
  // ClearFightData.
  mNextCommandQueue.pop_front();
  command->ExecuteCommand();
}

// Empties the teams, queues and bookkeeping. The round, result, execute flag and random source
// keep their values.
void FightCore::ClearFightData() {
  YARV_HOTFIX_VOID("FightCore.ClearFightData", this);
  teamPlayer.clear();
  teamEnemy.clear();
  teamPlayerDataSource.clear();
  teamEnemyDataSource.clear();
  deadList.clear();
  groupDict.clear();
  groupIndex = 0;
  m_summonCheck.clear();
  mSupportActors.clear();
  mNextCommandQueue.clear();
  m_actionQueue.clear();
  m_openParents.clear();
  // Works by unique id, so the id must still be the one under which the states were created.
  FightStateManager::Instance()->Clear(m_fightUniqueID);
}

// ---- FightCoreManager ----

void FightCoreManager::Initialize() { YARV_HOTFIX_VOID("FightCoreManager.Initialize", this); }

void FightCoreManager::Register(int32_t fightUniqueID, std::shared_ptr<FightCore> core) {
  YARV_HOTFIX_VOID("FightCoreManager.Register", this, fightUniqueID, core);
  if (!core) {
    LogUtils::LogError("FightCoreManager regsiter core == null");
    return;
  }
  // The first core registered under an id stays; a repeated id is only logged, and the new core is
  // not stored.
  if (cores.count(fightUniqueID)) {
    LogUtils::LogWarning("FightCoreManager regsiter fightUniqueID repeat");
    return;
  }
  cores.emplace(fightUniqueID, std::move(core));
}

void FightCoreManager::UnRegister(int32_t fightUniqueID, const std::shared_ptr<FightCore>& core) {
  YARV_HOTFIX_VOID("FightCoreManager.UnRegister", this, fightUniqueID, core);
  auto it = cores.find(fightUniqueID);
  if (it == cores.end()) return;
  // The caller has to name the core it registered. A late call from an earlier fight therefore
  // cannot remove another core that now has the same id.
  if (it->second != core) {
    LogUtils::LogError("FightCoreManager UnRegister, core is not equal");
    return;
  }
  cores.erase(it);
}

std::shared_ptr<FightCore> FightCoreManager::GetCore(int32_t fightUniqueId) const {
  YARV_HOTFIX("FightCoreManager.GetCore", this, fightUniqueId);
  auto it = cores.find(fightUniqueId);
  return it == cores.end() ? nullptr : it->second;
}

}  // namespace yarv
