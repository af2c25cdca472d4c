#pragma once
// Fight states: one buff or debuff instance on one unit (FightState), the registry of every
// state per fight and unit (FightStateManager) with its script bridge, the round-record form of a
// state (FightStateTeamDungeonRecord), and the presentation's mirror (FightStateManagerClient).
//
// The behaviour of each state kind is script: the registry calls fightstatemanager.CreateFightState,
// .Trigger and .RemoveState, and the scripts call back into the state and the registry. A script
// error inside one of those calls is logged with the script's message and the state id and
// answers nothing; the fight goes on. Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/lua/Lua.h"
#include "fight/FightTypes.h"
#include "frame/Singleton.h"

namespace yarv {

class FightState : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightState";

  // One attribute addition, taken back by its id.
  class CChangeAttribute : public Object {
   public:
    static constexpr std::string_view kTypeName = "FightModule.FightState.CChangeAttribute";
    int32_t m_id = 0;
    float m_value = 0;
  };
  using ChangeQueue = std::deque<std::shared_ptr<CChangeAttribute>>;

  // The class-wide debuff flags: every value from 1 to 15 but Resistance_Debuff and Hide.
  static const std::vector<FightStateFlag>& m_debuffStateFlag();

  int32_t LifeCounter() const;
  // While the state's fight is registered and the state has its script table, the engine is told
  // first (it queues FPAStateLifeCounterChange); then the value is stored.
  void SetLifeCounter(int32_t value);
  // Stores the value, telling no one.
  void ForceToSetLifeCounter(int32_t value);
  // An empty table logs "set state LuaTable is NULL" and leaves m_luaInited as it was.
  void SetLuaModule(const engine::lua::Table& table);
  // Releases the script table.
  void Dispose();
  // Dropped while the unit resists it (a debuff flag under Resistance_Debuff, Stun under
  // Resistance_Debuff01, looked up over every state of the unit, this one included); else
  // appended (also when present) and announced (NotifyStateFlagsChange).
  void AddFlag(FightStateFlag flag);
  bool IsHaveStateFlag(FightStateFlag flag) const;
  void NotifyStateFlagsChange(FightStateFlag flag);
  void NotifyBeKilled();
  // Sends EEventKey_CSE_Fight_State_Effect with [unit index, state id, colour].
  void NotifyStateEffect(int32_t color);
  void AddChangeAttribute(Attribute attribute, float value, int32_t id);
  void AddChangeAttributeRecord(Attribute attribute, std::shared_ptr<CChangeAttribute> record);
  // Drops every record of that id from the attribute's queue; the rest keep their order.
  void RemoveChangeAttribute(Attribute attribute, int32_t id);
  // The attribute's queue, or null.
  const ChangeQueue* GetChangeAttributes(Attribute attribute) const;
  float GetTotalChangeAttribute(Attribute attribute) const;

  engine::lua::Table LuaModule;
  bool m_luaInited = false;
  int32_t FightUniqueID = 0;
  int32_t FightUnitIndex = 0;
  int32_t StateUniqueID = 0;
  int32_t StateID = 0;
  int32_t m_lifeCounter = 0;
  bool isStateClient = false;
  std::string ScriptName;
  bool IsDisplayOnUI = false;
  int32_t SrcIndex = 0;
  int32_t ExData1 = 0;
  int32_t ExData2 = 0;
  int32_t ExData3 = 0;
  int32_t ExData4 = 0;
  std::vector<int32_t> m_stateFlags;
  std::map<int32_t, int32_t> changeAttribute;  // the scripts' own
  std::map<Attribute, ChangeQueue> m_changeAttributes;
};

using FightStatePtr = std::shared_ptr<FightState>;
using FightStateList = std::vector<FightStatePtr>;
using UnitStateMap = std::map<int32_t, FightStateList>;

// One state in the round record.
class FightStateTeamDungeonRecord : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightStateTeamDungeonRecord";
  static FightStateTeamDungeonRecord Create(const FightState& state);

  int32_t FightUnitIndex = 0;
  int32_t StateUniqueID = 0;
  int32_t StateID = 0;
  int32_t LifeCounter = 0;
  int32_t ExData1 = 0;
  int32_t ExData2 = 0;
  int32_t ExData3 = 0;
  int32_t ExData4 = 0;
  std::vector<int32_t> stateFlags;
};

using StateRecordMap = std::map<int32_t, std::vector<FightStateTeamDungeonRecord>>;

class FightStateManager : public Singleton<FightStateManager> {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightStateManager";
  using StateConstructFunction = std::function<FightStatePtr()>;

  // Binds fightstatemanager.RemoveState, .CreateFightState and .Trigger through the script host
  // (a missing name is logged by the host; no host binds nothing).
  void Initialize() override;
  void Shutdown() override;
  void ClearAll();

  // The fight's per-unit map, made empty when absent.
  UnitStateMap& CreateStateDict(int32_t fight);
  // The fight's per-unit map, or null (the indexer's get).
  UnitStateMap* GetFightStates(int32_t fight);
  // Replaces the fight's map only when the fight is present (the indexer's set).
  void SetFightStates(int32_t fight, UnitStateMap states);

  int32_t _StateCouter() const;
  void Set_StateCouter(int32_t v);
  // The counter plus one, stored and returned.
  int32_t CreateStateUniqueID();

  // The unit's live list; an unknown fight logs and gives null; an unknown unit of a known fight
  // gets a new empty list.
  FightStateList* GetStates(int32_t fight, int32_t unit);
  bool IsHaveFlag(int32_t fight, int32_t unit, FightStateFlag flag);
  int32_t GetStateCount(int32_t fight, int32_t unit, int32_t stateId);
  // Among the unit's states of that unique id (state id), the one with the smallest life counter,
  // the earlier on a tie; null for none. Creates no list.
  FightStatePtr GetStatesByUniqueID(int32_t fight, int32_t unit, int32_t uniqueId);
  FightStatePtr GetFirstStates(int32_t fight, int32_t unit, int32_t stateId);
  // The sum over the unit's states of each state's addition truncated toward zero.
  int32_t GetBuffAttribute(int32_t fight, int32_t unit, Attribute attribute);

  // A new state on the unit, or null (unknown fight, no row, resisted, no script function, or no
  // script table back).
  FightStatePtr CreateState(int32_t fight, int32_t unit, int32_t stateId, int32_t srcUnitIndex);
  void TriggerOne(const FightStatePtr& state, FightStateTriggerKey key, const Value& params);
  // The key on a copy of the unit's list, StateEnd_Before on the spent ones, then the spent
  // states removed (script told, engine told, script table released).
  void Trigger(int32_t fight, int32_t unit, FightStateTriggerKey key, const Value& params);
  // Sets the life counter of every state carrying the flag to 0 (notifying); they go at the
  // unit's next Trigger.
  void RemoveOneTypeState(int32_t fight, int32_t unit, FightStateFlag flag);
  // Releases every state's script table and forgets the fight; no script call, no action.
  void Clear(int32_t fight);

  StateRecordMap GetDungeonRecordData(int32_t fight);
  void RefreshTeamDungeonRoundFightStateData(int32_t fight, const StateRecordMap& records);

  std::map<int32_t, UnitStateMap> m_stateDict;
  engine::lua::Function m_removeStateFun;
  engine::lua::Function m_createFightStateFun;
  engine::lua::Function m_triggerFun;
  std::map<std::string, StateConstructFunction> m_constructDict;
  engine::lua::Function storefunc;

 private:
  // fightstatemanager.RemoveState with [manager, unique id].
  void RemoveStateScript(int32_t uniqueId, int32_t stateId);
  int32_t m_couter = 0;
};

// The presentation's copy of the states, changed only as it plays the state actions; keyed by
// state unique id (one fight at a time).
class FightStateManagerClient : public Singleton<FightStateManagerClient> {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightStateManagerClient";

  void Initialize() override;
  void Clear();
  // A state from the table row (state id, life counter, display flag, script name), not mirrored
  // yet; null without a row.
  FightStatePtr CreateFightStateByScriptName(int32_t stateId);
  // Refuses a state that is not a client copy (logged); keeps the first of a unique id.
  void AddState(const FightStatePtr& state);
  FightStatePtr GetStateByUniqueID(int32_t uniqueId) const;
  void RemoveState(int32_t uniqueId);
  bool IsHaveState(int32_t unitIndex, FightStateFlag flag) const;
  // The unit's mirrored states in storage order.
  FightStateList GetStateByUnitIndex(int32_t unitIndex) const;
  // The life counter of the unit's first state named "LoopCounterCastskill", or 0.
  int32_t GetCastSkillCountdown(int32_t unitIndex) const;

  std::map<int32_t, UnitStateMap> stateDict;  // declared, unused
  // Storage order: insertion order, except that an entry added after removals takes the slot of
  // the most recently removed entry.
  std::vector<std::pair<int32_t, FightStatePtr>> clientStates;

 private:
  std::vector<size_t> m_freeSlots;  // slots of removed entries, the latest last
};

}  // namespace yarv
