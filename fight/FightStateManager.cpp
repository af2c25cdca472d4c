/*
 * Keeps the states that units carry during a fight and connects each to its script side. The
 * registry maps a fight to its units and a unit to its list of FightState objects; CreateStateDict
 * must have opened the fight before states can be added. Scripts supply the behaviour as a table,
 * and Trigger sends them events. Setting a life counter to 0 does not remove a state: the next
 * Trigger on that unit does. For team dungeons the lists can be copied to records and later
 * brought back in line with them. The client manager at the end keeps its own list and calls no
 * scripts.
 */
#include "fight/FightStateManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"
#include "tables/FightTables.h"

namespace yarv {
namespace {

// Flags are stored as plain integers and may repeat, so this asks whether at least one matches.
bool HasFlag(const std::vector<int32_t>& flags, FightStateFlag flag) {
  return std::find(flags.begin(), flags.end(), static_cast<int32_t>(flag)) != flags.end();
}

// Null when the table is not available; callers treat a null row as an unknown state and create
// nothing.
DataBase::states::Row StateRow(int32_t stateId) {
  auto* table = DataBase::states::Instance();
  return table ? table->GetData(stateId) : nullptr;
}

// Of the states that `match`, the one with the smallest life counter; the earlier on a tie.
template <class Match>
FightStatePtr SmallestCounter(const FightStateList& list, Match match) {
  // Counters 3, 1, 1 give the second state, because the strict comparison never replaces an equal
  // one.
  FightStatePtr best;
  for (const auto& s : list)
    if (s && match(*s) && (!best || s->LifeCounter() < best->LifeCounter())) best = s;
  return best;
}

// Calls a script function with one argument array; the results, or none after a logged script
// error (the message names the chunk and line).
std::optional<std::vector<Value>> CallScript(const engine::lua::Function& fn, std::string_view what, int32_t stateId,
                                             Values args) {
  // An error in one state's script ends here, so the loop in Trigger goes on with the next state.
  try {
    return fn.CallMulti<Value>(args);
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("FightStateManager {0} state {1}: {2}", what, stateId, e.what());
    return std::nullopt;
  }
}

}  // namespace

YARV_REGISTER_TYPE(FightState);
YARV_REGISTER_TYPE(FightState::CChangeAttribute);
YARV_REGISTER_TYPE(FightStateTeamDungeonRecord);
YARV_REGISTER_TYPE(FightStateManager);
YARV_REGISTER_TYPE(FightStateManagerClient);

// ---- FightState ----

const std::vector<FightStateFlag>& FightState::m_debuffStateFlag() {
  // The flags that Resistance_Debuff keeps off a unit in AddFlag. Disappear and Invincible are
  // among them, so a resistant unit cannot gain those either.
  static const std::vector<FightStateFlag> flags = {
      FightStateFlag::No_Attack, FightStateFlag::No_Skill,  FightStateFlag::Taunt,       FightStateFlag::Chaos,
      FightStateFlag::Stun,      FightStateFlag::Expose,    FightStateFlag::Feared,      FightStateFlag::Disappear,
      FightStateFlag::Invincible, FightStateFlag::Hurted,   FightStateFlag::AttackRight, FightStateFlag::AttackTiny,
      FightStateFlag::Blood};
  return flags;
}

int32_t FightState::LifeCounter() const {
  YARV_HOTFIX("FightState.LifeCounter", this);
  return m_lifeCounter;
}

// The engine is told before the value is stored, so while it handles the change LifeCounter still
// returns the old number. States without a script table change silently. A value of 0 leaves the
// state in its list until the unit's next Trigger.
void FightState::SetLifeCounter(int32_t value) {
  YARV_HOTFIX_VOID("FightState.SetLifeCounter", this, value);
  if (m_luaInited) {
    if (auto core = FightCoreManager::Instance()->GetCore(FightUniqueID)) core->StateLifeChange(StateID, StateUniqueID, value);
  }
  m_lifeCounter = value;
}

// Stores the value without telling the engine, for counters taken from a record or from the states
// table.
void FightState::ForceToSetLifeCounter(int32_t value) {
  YARV_HOTFIX_VOID("FightState.ForceToSetLifeCounter", this, value);
  m_lifeCounter = value;
}

// An empty table is stored but does not mark the state as initialised.
void FightState::SetLuaModule(const engine::lua::Table& table) {
  YARV_HOTFIX_VOID("FightState.SetLuaModule", this, table);
  LuaModule = table;
  if (!table) {
    LogUtils::LogError("set state LuaTable is NULL");
    return;
  }
  // From here on, changes of life counter and flags are reported to the engine, so the state's ids
  // should be set before the next such change.
  m_luaInited = true;
}

// Releases the script table and nothing else: ids, flags and counter stay readable for code that
// still holds the state.
void FightState::Dispose() {
  YARV_HOTFIX_VOID("FightState.Dispose", this);
  LuaModule = engine::lua::Table();
}

// A refused flag is dropped without a log entry. Stun is a debuff and also has a check of its own,
// so either resistance stops it, while Blood is stopped by Resistance_Debuff alone. Flags the unit
// already has are not affected.
void FightState::AddFlag(FightStateFlag flag) {
  YARV_HOTFIX_VOID("FightState.AddFlag", this, flag);
  auto* manager = FightStateManager::Instance();
  const auto& debuffs = m_debuffStateFlag();
  const bool isDebuff = std::find(debuffs.begin(), debuffs.end(), flag) != debuffs.end();
  if (isDebuff && manager->IsHaveFlag(FightUniqueID, FightUnitIndex, FightStateFlag::Resistance_Debuff)) return;
  if (flag == FightStateFlag::Stun && manager->IsHaveFlag(FightUniqueID, FightUnitIndex, FightStateFlag::Resistance_Debuff01))
    return;
  m_stateFlags.push_back(static_cast<int32_t>(flag));
  // Called after the flag is stored, so scripts answering OnAddFlag already find it on the state.
  NotifyStateFlagsChange(flag);
}

bool FightState::IsHaveStateFlag(FightStateFlag flag) const {
  YARV_HOTFIX("FightState.IsHaveStateFlag", this, flag);
  return HasFlag(m_stateFlags, flag);
}

void FightState::NotifyStateFlagsChange(FightStateFlag flag) {
  YARV_HOTFIX_VOID("FightState.NotifyStateFlagsChange", this, flag);
  // A state that never received a script table has nothing to announce, which also keeps client
  // states out of the engine.
  if (!m_luaInited) return;
  auto core = FightCoreManager::Instance()->GetCore(FightUniqueID);
  if (!core) return;
  core->StateSpecialAdd(StateID, StateUniqueID, flag);
  core->TriggerStateWithParams(FightUnitIndex, FightStateTriggerKey::OnAddFlag, Value(flag));
}

// Uses only the ids, so it still works after the state has left its list, which is when Trigger
// calls it.
void FightState::NotifyBeKilled() {
  YARV_HOTFIX_VOID("FightState.NotifyBeKilled", this);
  if (auto core = FightCoreManager::Instance()->GetCore(FightUniqueID))
    core->NotifyStateRemove(FightUnitIndex, StateID, StateUniqueID);
}

void FightState::NotifyStateEffect(int32_t color) {
  YARV_HOTFIX_VOID("FightState.NotifyStateEffect", this, color);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_State_Effect,
                                      {Value(FightUnitIndex), Value(StateID), Value(color)});
}

// The id marks who made the change so that it can be undone later. Changes with the same id add
// up: 10 and 5 under id 7 count as 15, and removing id 7 takes both away.
void FightState::AddChangeAttribute(Attribute attribute, float value, int32_t id) {
  YARV_HOTFIX_VOID("FightState.AddChangeAttribute", this, attribute, value, id);
  auto record = std::make_shared<CChangeAttribute>();
  record->m_id = id;
  record->m_value = value;
  AddChangeAttributeRecord(attribute, std::move(record));
}

void FightState::AddChangeAttributeRecord(Attribute attribute, std::shared_ptr<CChangeAttribute> record) {
  YARV_HOTFIX_VOID("FightState.AddChangeAttributeRecord", this, attribute, record);
  m_changeAttributes[attribute].push_back(std::move(record));
}

// Rebuilds the queue without the given id and keeps the order of the rest. The attribute's entry
// stays even when its queue ends up empty.
void FightState::RemoveChangeAttribute(Attribute attribute, int32_t id) {
  YARV_HOTFIX_VOID("FightState.RemoveChangeAttribute", this, attribute, id);
  auto it = m_changeAttributes.find(attribute);
  if (it == m_changeAttributes.end()) return;
  ChangeQueue kept;
  for (auto& r : it->second)
    if (!r || r->m_id != id) kept.push_back(std::move(r));
  it->second = std::move(kept);
}

// Null means the attribute never had a change; an emptied queue is returned as an empty one. The
// pointer leads into this state, so it must not be kept longer than the state.
const FightState::ChangeQueue* FightState::GetChangeAttributes(Attribute attribute) const {
  YARV_HOTFIX_AS(const ChangeQueue*, "FightState.GetChangeAttributes", this, attribute);
  auto it = m_changeAttributes.find(attribute);
  return it == m_changeAttributes.end() ? nullptr : &it->second;
}

float FightState::GetTotalChangeAttribute(Attribute attribute) const {
  YARV_HOTFIX("FightState.GetTotalChangeAttribute", this, attribute);
  float sum = 0;
  if (const ChangeQueue* q = GetChangeAttributes(attribute))
    for (const auto& r : *q)
      if (r) sum += r->m_value;
  return sum;
}

// Copies the fields a record carries. The script table, the attribute changes, the source unit and
// the script name are not among them, so a state rebuilt from a record gets its table from the
// script and its script name from the states table.
FightStateTeamDungeonRecord FightStateTeamDungeonRecord::Create(const FightState& state) {
  YARV_HOTFIX_AS(FightStateTeamDungeonRecord, "FightStateTeamDungeonRecord.Create", &state);
  FightStateTeamDungeonRecord r;
  r.FightUnitIndex = state.FightUnitIndex;
  r.StateUniqueID = state.StateUniqueID;
  r.StateID = state.StateID;
  r.LifeCounter = state.m_lifeCounter;
  r.ExData1 = state.ExData1;
  r.ExData2 = state.ExData2;
  r.ExData3 = state.ExData3;
  r.ExData4 = state.ExData4;
  r.stateFlags = state.m_stateFlags;
  return r;
}

// ---- FightStateManager ----

void FightStateManager::Initialize() {
  YARV_HOTFIX_VOID("FightStateManager.Initialize", this);
  XLuaManager* host = XLuaManager::Current();
  if (!host) return;
  // A function that is not found leaves its binding empty. Each use below tests the binding first
  // and logs when it is empty.
  m_removeStateFun = host->Get<engine::lua::Function>("fightstatemanager.RemoveState", true).value_or(engine::lua::Function());
  m_createFightStateFun =
      host->Get<engine::lua::Function>("fightstatemanager.CreateFightState", true).value_or(engine::lua::Function());
  m_triggerFun = host->Get<engine::lua::Function>("fightstatemanager.Trigger", true).value_or(engine::lua::Function());
}

void FightStateManager::Shutdown() {
  YARV_HOTFIX_VOID("FightStateManager.Shutdown", this);
  m_removeStateFun = {};
  m_createFightStateFun = {};
  m_triggerFun = {};
}

void FightStateManager::ClearAll() { YARV_HOTFIX_VOID("FightStateManager.ClearAll", this); }

// Opening a fight that already exists returns its current states and clears nothing.
UnitStateMap& FightStateManager::CreateStateDict(int32_t fight) {
  YARV_HOTFIX_AS(UnitStateMap&, "FightStateManager.CreateStateDict", this, fight);
  return m_stateDict[fight];
}

// Answers null for an unknown fight without logging, which lets callers use it as a plain test.
UnitStateMap* FightStateManager::GetFightStates(int32_t fight) {
  YARV_HOTFIX_AS(UnitStateMap*, "FightStateManager.GetFightStates", this, fight);
  auto it = m_stateDict.find(fight);
  return it == m_stateDict.end() ? nullptr : &it->second;
}

// Replaces the states of a fight that is already open; for an unknown fight nothing happens and no
// entry is made.
void FightStateManager::SetFightStates(int32_t fight, UnitStateMap states) {
  YARV_HOTFIX_VOID("FightStateManager.SetFightStates", this, fight, states);
  if (auto* m = GetFightStates(fight)) *m = std::move(states);
}

int32_t FightStateManager::_StateCouter() const {
  YARV_HOTFIX("FightStateManager._StateCouter", this);
  return m_couter;
}

void FightStateManager::Set_StateCouter(int32_t v) {
  YARV_HOTFIX_VOID("FightStateManager.Set_StateCouter", this, v);
  m_couter = v;
}

// Increments first, so after Set_StateCouter(41) the next id is 42.
int32_t FightStateManager::CreateStateUniqueID() {
  YARV_HOTFIX("FightStateManager.CreateStateUniqueID", this);
  return ++m_couter;
}

// A unit seen for the first time gets an empty list, so null means that the fight is unknown. The
// pointer leads into the registry, and scripts can change that, so fetch it again after any call
// that may run one.
FightStateList* FightStateManager::GetStates(int32_t fight, int32_t unit) {
  YARV_HOTFIX_AS(FightStateList*, "FightStateManager.GetStates", this, fight, unit);
  auto* units = GetFightStates(fight);
  if (!units) {
    LogUtils::LogErrorFormat("FightStateManager GetStates : FightUniqueID {0} error", fight);
    return nullptr;
  }
  return &(*units)[unit];
}

bool FightStateManager::IsHaveFlag(int32_t fight, int32_t unit, FightStateFlag flag) {
  YARV_HOTFIX("FightStateManager.IsHaveFlag", this, fight, unit, flag);
  const FightStateList* list = GetStates(fight, unit);
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [flag](const FightStatePtr& s) { return s && s->IsHaveStateFlag(flag); });
}

int32_t FightStateManager::GetStateCount(int32_t fight, int32_t unit, int32_t stateId) {
  YARV_HOTFIX("FightStateManager.GetStateCount", this, fight, unit, stateId);
  const FightStateList* list = GetStates(fight, unit);
  if (!list) return 0;
  return static_cast<int32_t>(
      std::count_if(list->begin(), list->end(), [stateId](const FightStatePtr& s) { return s && s->StateID == stateId; }));
}

FightStatePtr FightStateManager::GetStatesByUniqueID(int32_t fight, int32_t unit, int32_t uniqueId) {
  YARV_HOTFIX("FightStateManager.GetStatesByUniqueID", this, fight, unit, uniqueId);
  auto* units = GetFightStates(fight);
  if (!units) {
    LogUtils::LogError("FightStateManager GetStates : FightUniqueID error");
    return nullptr;
  }
  // Looks the unit up without creating an entry, unlike GetStates.
  auto it = units->find(unit);
  if (it == units->end()) return nullptr;
  return SmallestCounter(it->second, [uniqueId](const FightState& s) { return s.StateUniqueID == uniqueId; });
}

// When a unit carries the same state several times, this picks the one closest to its end.
FightStatePtr FightStateManager::GetFirstStates(int32_t fight, int32_t unit, int32_t stateId) {
  YARV_HOTFIX("FightStateManager.GetFirstStates", this, fight, unit, stateId);
  auto* units = GetFightStates(fight);
  if (!units) {
    LogUtils::LogError("FightStateManager GetStates : FightUniqueID error");
    return nullptr;
  }
  auto it = units->find(unit);
  if (it == units->end()) return nullptr;
  return SmallestCounter(it->second, [stateId](const FightState& s) { return s.StateID == stateId; });
}

int32_t FightStateManager::GetBuffAttribute(int32_t fight, int32_t unit, Attribute attribute) {
  YARV_HOTFIX("FightStateManager.GetBuffAttribute", this, fight, unit, attribute);
  const FightStateList* list = GetStates(fight, unit);
  if (!list) return 0;
  int32_t sum = 0;
  for (const auto& s : *list) {
    if (!s) continue;
    // The fraction is cut off per state, not on the total: two states of 1.6 each give 1 + 1 = 2,
    // not 3. Cutting goes toward zero, so -1.6 counts as -1.
    const double total = std::trunc(static_cast<double>(s->GetTotalChangeAttribute(attribute)));
    // Out-of-range and not-a-number sums count as 0 rather than overflowing.
    const int32_t part = (total >= -2147483648.0 && total <= 2147483647.0) ? static_cast<int32_t>(total) : 0;
    // Added as unsigned numbers so that a sum beyond the range wraps around; signed overflow would
    // be undefined behaviour.
    sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(part));
  }
  return sum;
}

// Returns null when the fight or the state id is unknown, the unit resists, or the script yields
// no table. The state joins the list at the very end, so neither the creation script nor the first
// life report finds it there.
FightStatePtr FightStateManager::CreateState(int32_t fight, int32_t unit, int32_t stateId, int32_t srcUnitIndex) {
  YARV_HOTFIX("FightStateManager.CreateState", this, fight, unit, stateId, srcUnitIndex);
  FightStateList* list = GetStates(fight, unit);
  if (!list) return nullptr;
  const auto row = StateRow(stateId);
  if (!row) return nullptr;
  // Here the table row decides and the whole state is refused, whereas AddFlag refuses a single
  // flag of a state that is already being set up. Each resistance counts only for rows that allow
  // it.
  if ((row->CanBeResistance == 1 && IsHaveFlag(fight, unit, FightStateFlag::Resistance_Debuff)) ||
      (row->CanBeResistance01 == 1 && IsHaveFlag(fight, unit, FightStateFlag::Resistance_Debuff01)))
    return nullptr;
  if (!m_createFightStateFun) {
    LogUtils::LogError("m_createFightStateFun is null!");
    return nullptr;
  }
  const Value args[] = {Value::Pointer(this), Value(fight), Value(unit), Value(stateId)};
  const auto results = CallScript(m_createFightStateFun, "CreateFightState", stateId, Values(args, 4));
  const engine::lua::Table table = results && !results->empty() ? lua::AsTable(results->front()) : engine::lua::Table();
  if (!table) {
    LogUtils::LogError(Format("Create FightState Faild: ID [{0}]_{1}", stateId, "可能是脚本注册名有误"));
    return nullptr;
  }
  auto state = std::make_shared<FightState>();
  // Set first because it switches reporting on: the SetLifeCounter call below then announces the
  // starting value to the engine.
  state->SetLuaModule(table);
  state->ScriptName = row->LuaScript;
  state->FightUniqueID = fight;
  state->FightUnitIndex = unit;
  state->StateID = stateId;
  // The id comes from the script's table, and the engine reads it back so that both sides use the
  // same one; a table without it gives 0.
  state->StateUniqueID = table.TryGet<int32_t>("StateUniqueID").value_or(0);
  // Must follow the id assignments above, since the report looks up the fight and names the state
  // by them.
  state->SetLifeCounter(row->LifeCounter);
  state->IsDisplayOnUI = row->IsDisplayOnUI == 1;
  // A source of -1 stands for the unit itself: unit 3 with source -1 is stored with source 3.
  state->SrcIndex = srcUnitIndex == -1 ? unit : srcUnitIndex;
  // The script may have changed the registry meanwhile: look the list up again.
  if (FightStateList* live = GetStates(fight, unit)) live->push_back(state);
  return state;
}

// The script receives the state object, the key and the event's own value. Its results are
// ignored.
void FightStateManager::TriggerOne(const FightStatePtr& state, FightStateTriggerKey key, const Value& params) {
  YARV_HOTFIX_VOID("FightStateManager.TriggerOne", this, state, key, params);
  if (!state) return;
  if (!m_triggerFun) {
    LogUtils::LogError("m_triggerFun is null!");
    return;
  }
  const Value args[] = {Value::Pointer(this), Value(state), Value(key), params};
  (void)CallScript(m_triggerFun, "Trigger", state->StateID, Values(args, 4));
}

// Takes ids and not the state, as the script finds its own side by the unique id; the state id is
// used for the log message.
void FightStateManager::RemoveStateScript(int32_t uniqueId, int32_t stateId) {
  YARV_HOTFIX_VOID("FightStateManager.RemoveStateScript", this, uniqueId, stateId);
  if (!m_removeStateFun) {
    LogUtils::LogError("m_removeStateFun is null!");
    return;
  }
  const Value args[] = {Value::Pointer(this), Value(uniqueId)};
  (void)CallScript(m_removeStateFun, "RemoveState", stateId, Values(args, 2));
}

// Runs in three steps: send the event to every state, give the expired ones a last call, then
// remove those still expired.
void FightStateManager::Trigger(int32_t fight, int32_t unit, FightStateTriggerKey key, const Value& params) {
  YARV_HOTFIX_VOID("FightStateManager.Trigger", this, fight, unit, key, params);
  FightStateList* live = GetStates(fight, unit);
  if (!live) return;
  // Scripts may add or drop states while they run, which would invalidate a walk over the live
  // list. The copy also keeps the states alive, and a state added meanwhile does not get this
  // event.
  const FightStateList copy = *live;
  for (const auto& s : copy) TriggerOne(s, key, params);
  // The script can still save its state here: if it raises the counter from 0 to 2, the check
  // further down keeps the state.
  for (const auto& s : copy)
    if (s && s->LifeCounter() < 1) TriggerOne(s, FightStateTriggerKey::StateEnd_Before, Value());
  // The scripts may have replaced the registry's lists: walk the live one as it is now.
  live = GetStates(fight, unit);
  if (!live) return;
  // The lists are separated before any removal script runs, so a nested Trigger on this unit no
  // longer finds the expired states.
  FightStateList removed;
  FightStateList kept;
  for (auto& s : *live) {
    if (s && s->LifeCounter() <= 0) removed.push_back(s);
    else kept.push_back(s);
  }
  *live = std::move(kept);
  // The script lets go first, then the engine is told, and Dispose comes last because it gives up
  // the table.
  for (const auto& s : removed) {
    RemoveStateScript(s->StateUniqueID, s->StateID);
    s->NotifyBeKilled();
    s->Dispose();
  }
}

// Ends every state of the unit that has the flag, not just one. They are only marked: until the
// unit's next Trigger they stay in the list and IsHaveFlag still finds them.
void FightStateManager::RemoveOneTypeState(int32_t fight, int32_t unit, FightStateFlag flag) {
  YARV_HOTFIX_VOID("FightStateManager.RemoveOneTypeState", this, fight, unit, flag);
  FightStateList* list = GetStates(fight, unit);
  if (!list) return;
  // SetLifeCounter calls into the engine, so the walk uses a copy that later changes to the list
  // cannot disturb.
  const FightStateList copy = *list;
  for (const auto& s : copy)
    if (s && s->IsHaveStateFlag(flag)) s->SetLifeCounter(0);
}

// Drops a whole fight without removal scripts or notices to the engine. Afterwards the fight is
// unknown, and CreateStateDict must open it again before new states can be made.
void FightStateManager::Clear(int32_t fight) {
  YARV_HOTFIX_VOID("FightStateManager.Clear", this, fight);
  auto it = m_stateDict.find(fight);
  if (it == m_stateDict.end()) return;
  for (auto& [unit, list] : it->second)
    for (auto& s : list)
      if (s) s->Dispose();
  m_stateDict.erase(it);
}

StateRecordMap FightStateManager::GetDungeonRecordData(int32_t fight) {
  YARV_HOTFIX_AS(StateRecordMap, "FightStateManager.GetDungeonRecordData", this, fight);
  StateRecordMap out;
  auto* units = GetFightStates(fight);
  if (!units) {
    LogUtils::LogError("FightStateManager GetStates : Refresh Data FightUniqueID error");
    return out;
  }
  for (const auto& [unit, list] : *units) {
    // Creates the unit's entry even when it has no states, so the record lists every unit known to
    // the registry.
    auto& records = out[unit];
    for (const auto& s : list)
      if (s) records.push_back(FightStateTeamDungeonRecord::Create(*s));
  }
  return out;
}

void FightStateManager::RefreshTeamDungeonRoundFightStateData(int32_t fight, const StateRecordMap& records) {
  YARV_HOTFIX_VOID("FightStateManager.RefreshTeamDungeonRoundFightStateData", this, fight, records);
  auto* units = GetFightStates(fight);
  if (!units) {
    LogUtils::LogError("FightStateManager GetStates : Refresh Data FightUniqueID error");
    return;
  }
  // 1. Drop the local states that the record does not carry. Each one's script table is
  //    released too: the record replaces the engine's state, so no removal action is queued.
  std::vector<int32_t> unitKeys;
  // The keys are copied because the removal scripts below may change the map while it is being
  // walked.
  for (const auto& [unit, list] : *units) unitKeys.push_back(unit);
  for (int32_t unit : unitKeys) {
    // A unit the record does not mention is treated like one with an empty list: all its states
    // are dropped.
    auto rec = records.find(unit);
    FightStateList dropped;
    {
      // The reference lives only inside this block, so it is gone before a script can make it
      // invalid.
      FightStateList& list = (*units)[unit];
      FightStateList kept;
      for (auto& s : list) {
        // States are matched by unique id, not by state id, since a unit can carry the same state
        // more than once. With local ids 4 and 5 and a record holding 5 and 6, 4 is dropped here
        // and 6 is added in the second step.
        const bool carried = rec != records.end() &&
                             std::any_of(rec->second.begin(), rec->second.end(),
                                         [&](const FightStateTeamDungeonRecord& r) { return s && r.StateUniqueID == s->StateUniqueID; });
        (carried ? kept : dropped).push_back(s);
      }
      list = std::move(kept);
    }
    for (const auto& s : dropped) {
      if (!s) continue;
      // Reports the end of the state to the engine. Neither StateEnd_Before nor NotifyBeKilled is
      // sent on this path.
      s->SetLifeCounter(0);
      RemoveStateScript(s->StateUniqueID, s->StateID);
      s->Dispose();
    }
    // The script may have closed the fight, and in that case there is nothing left to bring in
    // line.
    units = GetFightStates(fight);
    if (!units) return;
  }
  // 2. Make the record's states agree, adding the missing ones.
  for (const auto& [unit, list] : records) {
    for (const auto& r : list) {
      // Fetched again for each record, because creating the previous state may have run a script.
      units = GetFightStates(fight);
      if (!units) return;
      FightStateList& states = (*units)[unit];
      FightStatePtr state;
      for (const auto& s : states)
        if (s && s->StateUniqueID == r.StateUniqueID) {
          state = s;
          break;
        }
      if (!state) {
        const auto row = StateRow(r.StateID);
        if (!row) continue;
        engine::lua::Table table;
        if (m_createFightStateFun) {
          // Unlike CreateState, this passes the record's unique id as a fifth argument, so the
          // script can use it instead of drawing a new one.
          const Value args[] = {Value::Pointer(this), Value(fight), Value(unit), Value(r.StateID), Value(r.StateUniqueID)};
          const auto results = CallScript(m_createFightStateFun, "CreateFightState", r.StateID, Values(args, 5));
          if (results && !results->empty()) {
            // With five arguments the state's table is expected one level deeper, at index 0 of
            // the returned table. Lua's own sequences start at 1, so the script has to place it
            // there on purpose.
            const engine::lua::Table outer = lua::AsTable(results->front());
            if (outer) table = outer.TryGet<engine::lua::Table>(0).value_or(engine::lua::Table());
          }
        } else {
          LogUtils::LogError("m_createFightStateFun is null!");
        }
        if (!table) {
          LogUtils::LogError(Format("Create FightState Faild: ID [{0}]", r.StateID));
          // One state that cannot be made is skipped, and the rest of the record is still applied.
          continue;
        }
        state = std::make_shared<FightState>();
        state->SetLuaModule(table);
        state->ScriptName = row->LuaScript;
        state->FightUniqueID = fight;
        state->FightUnitIndex = unit;
        state->StateID = r.StateID;
        // Read from the script's table and not from the record. The two must agree, or the next
        // refresh will not recognise this state and will drop it.
        state->StateUniqueID = table.TryGet<int32_t>("StateUniqueID").value_or(0);
        state->IsDisplayOnUI = row->IsDisplayOnUI == 1;
        units = GetFightStates(fight);
        if (!units) return;
        (*units)[unit].push_back(state);
      }
      // From here on, found and newly made states are treated alike. The record's counter is
      // stored as it is, without a report to the engine.
      state->ForceToSetLifeCounter(r.LifeCounter);
      state->ExData1 = r.ExData1;
      state->ExData2 = r.ExData2;
      state->ExData3 = r.ExData3;
      state->ExData4 = r.ExData4;
      // Replaces the flags as a whole and bypasses AddFlag, so no resistance is checked and no
      // OnAddFlag event is sent.
      state->m_stateFlags = r.stateFlags;
    }
  }
}

// ---- FightStateManagerClient ----

void FightStateManagerClient::Initialize() { YARV_HOTFIX_VOID("FightStateManagerClient.Initialize", this); }

// Both must be emptied together: a leftover free slot would point past the end of the emptied
// list, and the next AddState would write there.
void FightStateManagerClient::Clear() {
  YARV_HOTFIX_VOID("FightStateManagerClient.Clear", this);
  clientStates.clear();
  m_freeSlots.clear();
}

// Fills in what the states table knows. The caller still has to set the unit, the unique id and
// isStateClient, without which AddState refuses the state. As there is no script table, later
// changes stay local.
FightStatePtr FightStateManagerClient::CreateFightStateByScriptName(int32_t stateId) {
  YARV_HOTFIX("FightStateManagerClient.CreateFightStateByScriptName", this, stateId);
  const auto row = StateRow(stateId);
  if (!row) return nullptr;
  auto state = std::make_shared<FightState>();
  state->StateID = stateId;
  state->ForceToSetLifeCounter(row->LifeCounter);
  state->IsDisplayOnUI = row->IsDisplayOnUI == 1;
  state->ScriptName = row->LuaScript;
  return state;
}

void FightStateManagerClient::AddState(const FightStatePtr& state) {
  YARV_HOTFIX_VOID("FightStateManagerClient.AddState", this, state);
  if (!state) return;
  if (!state->isStateClient) {
    LogUtils::LogError("FightStateManagerClient can only AddState which isStateClient == true");
    return;
  }
  // A second state with a known unique id is ignored without a log entry, and the first one stays.
  if (GetStateByUniqueID(state->StateUniqueID)) return;
  // Freed slots are filled before the list grows, the last freed first. With ids 5, 6, 7, removing
  // 6 and adding 9 gives 5, 9, 7.
  if (!m_freeSlots.empty()) {
    clientStates[m_freeSlots.back()] = {state->StateUniqueID, state};
    m_freeSlots.pop_back();
  } else {
    clientStates.emplace_back(state->StateUniqueID, state);
  }
}

FightStatePtr FightStateManagerClient::GetStateByUniqueID(int32_t uniqueId) const {
  YARV_HOTFIX("FightStateManagerClient.GetStateByUniqueID", this, uniqueId);
  // Emptied slots hold id 0 and no state, so the state must be tested too; otherwise a search for
  // id 0 could stop at an empty slot.
  for (const auto& [id, s] : clientStates)
    if (s && id == uniqueId) return s;
  return nullptr;
}

void FightStateManagerClient::RemoveState(int32_t uniqueId) {
  YARV_HOTFIX_VOID("FightStateManagerClient.RemoveState", this, uniqueId);
  for (size_t i = 0; i < clientStates.size(); ++i) {
    if (clientStates[i].second && clientStates[i].first == uniqueId) {
      // The slot is emptied and not erased, which keeps the other positions and the recorded free
      // slots valid. Every walk over the list therefore has to skip empty entries.
      clientStates[i] = {0, nullptr};
      m_freeSlots.push_back(i);
      return;
    }
  }
}

bool FightStateManagerClient::IsHaveState(int32_t unitIndex, FightStateFlag flag) const {
  YARV_HOTFIX("FightStateManagerClient.IsHaveState", this, unitIndex, flag);
  for (const auto& [id, s] : clientStates)
    if (s && s->FightUnitIndex == unitIndex && s->IsHaveStateFlag(flag)) return true;
  return false;
}

// The result follows slot order, which can differ from the order of adding once a slot has been
// reused.
FightStateList FightStateManagerClient::GetStateByUnitIndex(int32_t unitIndex) const {
  YARV_HOTFIX_AS(FightStateList, "FightStateManagerClient.GetStateByUnitIndex", this, unitIndex);
  FightStateList out;
  for (const auto& [id, s] : clientStates)
    if (s && s->FightUnitIndex == unitIndex) out.push_back(s);
  return out;
}

// Uses the first state of the unit, in slot order, that runs this script. A result of 0 can mean
// either that there is no such state or that its counter stands at 0.
int32_t FightStateManagerClient::GetCastSkillCountdown(int32_t unitIndex) const {
  YARV_HOTFIX("FightStateManagerClient.GetCastSkillCountdown", this, unitIndex);
  for (const auto& s : GetStateByUnitIndex(unitIndex))
    if (s->ScriptName == "LoopCounterCastskill") return s->LifeCounter();
  return 0;
}

}  // namespace yarv
