/*
 * Declares row structs and the table classes that look them up. The template arguments of
 * DataTable fix each table's container, when it loads and what release does: states is Stepped and
 * Keeps, the others are OnCreation and Clears. The lookups disagree on an absent key, so check
 * which one you call: states gives null, aoestagedefine gives a null pointer to an inner map, and
 * outbattlestate, ArenaState and dungeonstate throw from GetData. Tables without a lookup of their
 * own rely on what DataTable offers.
 */
#pragma once
// Fight state, stage and guild position tables. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"

namespace yarv::DataBase {

// Numbers start at 0 and texts empty, so a field that was never filled cannot be told from one
// that was set to 0 or to an empty text.
struct states_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Level = 0;
  // This is the value to pass to states::IsDeBuff. ID is an int32_t too, so passing it by mistake
  // compiles and gives an unrelated answer.
  int32_t Type = 0;
  int32_t LifeCounter = 0;
  int32_t IsDisplayOnUI = 0;
  int32_t Param = 0;
  int32_t Param1 = 0;
  int32_t Param2 = 0;
  int32_t Param3 = 0;
  int32_t Param4 = 0;
  int32_t Param5 = 0;
  int32_t Param6 = 0;
  int32_t Param7 = 0;
  int32_t Param8 = 0;
  std::string LuaScript;
  std::string Effect;
  int32_t WarningEffect = 0;
  int32_t CanBeResistance = 0;
  int32_t CanBeResistance01 = 0;
  // Lists the members in the order of their declaration. Each entry names its member, so adding or
  // renaming a member above means changing this list as well.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(states_LocalDataTable, ID),
      ENGINE_LUA_FIELD(states_LocalDataTable, Name),
      ENGINE_LUA_FIELD(states_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(states_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(states_LocalDataTable, Level),
      ENGINE_LUA_FIELD(states_LocalDataTable, Type),
      ENGINE_LUA_FIELD(states_LocalDataTable, LifeCounter),
      ENGINE_LUA_FIELD(states_LocalDataTable, IsDisplayOnUI),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param1),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param2),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param3),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param4),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param5),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param6),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param7),
      ENGINE_LUA_FIELD(states_LocalDataTable, Param8),
      ENGINE_LUA_FIELD(states_LocalDataTable, LuaScript),
      ENGINE_LUA_FIELD(states_LocalDataTable, Effect),
      ENGINE_LUA_FIELD(states_LocalDataTable, WarningEffect),
      ENGINE_LUA_FIELD(states_LocalDataTable, CanBeResistance),
      ENGINE_LUA_FIELD(states_LocalDataTable, CanBeResistance01));
};

// The load is stepped, so the table can exist before its rows do, and GetData has to allow for
// that. IsDeBuff reads only a constant list and does not depend on the load at all. The rows sit
// in an ordered map, so a walk over them goes by ascending key.
class states : public DataTable<states, std::map<int32_t, std::shared_ptr<states_LocalDataTable>>, TableLoad::Stepped, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.states";
  // This is the Lua module's name, kept apart from kTypeName, which carries the DataBase prefix
  // used on the script side.
  static constexpr std::string_view LuaScriptName = "states";
  using LocalDataTable = states_LocalDataTable;
  using Row = std::shared_ptr<states_LocalDataTable>;
  // The row of a key or null; loads the rows first when the stepped load has not.
  Row GetData(int32_t key) {
    YARV_HOTFIX("states.GetData", this, key);
    // This has to come before the lookup. Without it, a key asked for too early would give null
    // although its row exists in the module.
    EnsureLoaded();
    // An absent key is an ordinary result here, unlike in outbattlestate::GetData, so callers test
    // the row before they use it.
    return GetOrNull(key);
  }
  // The state types that count as debuffs.
  static inline const std::vector<int32_t> m_DeBuffTypeList = {1, 12, 14, 15, 16};
  // Whether a row's Type is a debuff type; answers after ReleaseData too.
  bool IsDeBuff(int32_t type) {
    YARV_HOTFIX("states.IsDeBuff", this, type);
    // A plain scan of five values, stopping at the first match. Type 14 matches the third entry
    // and gives true; type 2 passes all five and gives false.
    for (int32_t t : m_DeBuffTypeList)
      if (t == type) return true;
    return false;
  }
};

// Number is an ordinary field of the row. Nothing in this struct ties it to the key that the row
// is stored under.
struct buffer_LocalDataTable : Object {
  int32_t Number = 0;
  std::string Describe;
  std::string Effect;
  std::string Icon;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(buffer_LocalDataTable, Number),
      ENGINE_LUA_FIELD(buffer_LocalDataTable, Describe),
      ENGINE_LUA_FIELD(buffer_LocalDataTable, Effect),
      ENGINE_LUA_FIELD(buffer_LocalDataTable, Icon));
};

// Adds no lookup of its own, only the names and aliases. The rows come in at creation and go at
// release, so a caller that needs a row beyond release must hold its shared_ptr.
class buffer : public DataTable<buffer, std::map<int32_t, std::shared_ptr<buffer_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.buffer";
  static constexpr std::string_view LuaScriptName = "buffer";
  using LocalDataTable = buffer_LocalDataTable;
  using Row = std::shared_ptr<buffer_LocalDataTable>;
};

// OnceHp, OpenGridHp and FightEndHp each have a Percent partner. All six start at 0, and the
// struct does not stop a row from setting both halves of a pair, so code that reads one half must
// not take the other to be 0.
struct outbattlestate_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t LastType = 0;
  int32_t LastParam = 0;
  // This and ForbiddenFight are int32_t, not bool, so a row can hold values other than 0 and 1.
  int32_t ForbiddenExchangeRole = 0;
  int32_t ForbiddenFight = 0;
  int32_t OnceHp = 0;
  int32_t OnceHpPercent = 0;
  int32_t OpenGridHp = 0;
  int32_t OpenGridHpPercent = 0;
  int32_t FightEndHp = 0;
  int32_t FightEndHpPercent = 0;
  std::string Desc;
  std::string Icon;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, ID),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, LastType),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, LastParam),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, ForbiddenExchangeRole),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, ForbiddenFight),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, OnceHp),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, OnceHpPercent),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, OpenGridHp),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, OpenGridHpPercent),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, FightEndHp),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, FightEndHpPercent),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(outbattlestate_LocalDataTable, Name));
};

// Offers two lookups over the same rows that differ only in how they treat a missing key. Use
// GetData where the key must exist and GetDataOrNone where absence is expected or the call repeats
// often.
class outbattlestate : public DataTable<outbattlestate, std::map<int32_t, std::shared_ptr<outbattlestate_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.outbattlestate";
  static constexpr std::string_view LuaScriptName = "outbattlestate";
  using LocalDataTable = outbattlestate_LocalDataTable;
  using Row = std::shared_ptr<outbattlestate_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("outbattlestate.GetData", this, key);
    // Throwing means the caller never gets a null for an absent key, but a key that may be missing
    // has to be caught or go through GetDataOrNone.
    return GetThrowing(key);
  }
  // The row of a key, or null when absent (each missing key logged once): for the lookups that
  // the survival floor makes every frame.
  Row GetDataOrNone(int32_t key) {
    YARV_HOTFIX("outbattlestate.GetDataOrNone", this, key);
    // Logging once per key matters for callers that run each frame. At 60 frames a second, one
    // missing key logged every time would write 60 lines a second; here it writes one.
    return GetOrNullLoggedOnce(key);
  }
};

// StateID is text, while the lookups by number in this header take an int32_t. It must be parsed
// before it can serve as such a key.
struct ArenaState_LocalDataTable : Object {
  int32_t Week = 0;
  std::string StateID;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(ArenaState_LocalDataTable, Week),
      ENGINE_LUA_FIELD(ArenaState_LocalDataTable, StateID));
};

// Rows are found by the map key, not by the Week field, and nothing in this class checks that the
// two agree.
class ArenaState : public DataTable<ArenaState, std::map<int32_t, std::shared_ptr<ArenaState_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.ArenaState";
  static constexpr std::string_view LuaScriptName = "ArenaState";
  using LocalDataTable = ArenaState_LocalDataTable;
  using Row = std::shared_ptr<ArenaState_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("ArenaState.GetData", this, key);
    // There is no variant here that returns null, so a caller unsure of its key must be ready for
    // the exception.
    return GetThrowing(key);
  }
};

// GorunstateID and HerostateID are strings although the row's own ID is a number. An empty string
// is the default for both, so test for it before parsing.
struct dungeonstate_LocalDataTable : Object {
  int32_t ID = 0;
  std::string GorunstateID;
  std::string HerostateID;
  std::string Name;
  std::string Description;
  std::string Icon;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, ID),
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, GorunstateID),
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, HerostateID),
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, Name),
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, Description),
      ENGINE_LUA_FIELD(dungeonstate_LocalDataTable, Icon));
};

// Loaded at creation, so GetData goes straight to the rows without the EnsureLoaded step that
// states needs.
class dungeonstate : public DataTable<dungeonstate, std::map<int32_t, std::shared_ptr<dungeonstate_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.dungeonstate";
  static constexpr std::string_view LuaScriptName = "dungeonstate";
  using LocalDataTable = dungeonstate_LocalDataTable;
  using Row = std::shared_ptr<dungeonstate_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("dungeonstate.GetData", this, key);
    return GetThrowing(key);
  }
};

// The row repeats in its fields a stage text and a quantity, while lookups go by the two map keys.
// Nothing in the struct keeps fields and keys in step.
struct aoestagedefine_LocalDataTable : Object {
  std::string StageMark;
  int32_t GorunQuantity = 0;
  std::string Stage;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(aoestagedefine_LocalDataTable, StageMark),
      ENGINE_LUA_FIELD(aoestagedefine_LocalDataTable, GorunQuantity),
      ENGINE_LUA_FIELD(aoestagedefine_LocalDataTable, Stage));
};

// Two levels deep: a stage name leads to an inner map, and a number in that map leads to the row.
// A full lookup therefore has two places where it can miss, and GetData covers only the first.
class aoestagedefine : public DataTable<aoestagedefine, std::map<std::string, std::map<int32_t, std::shared_ptr<aoestagedefine_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.aoestagedefine";
  static constexpr std::string_view LuaScriptName = "aoestagedefine";
  using LocalDataTable = aoestagedefine_LocalDataTable;
  using Row = std::shared_ptr<aoestagedefine_LocalDataTable>;
  // The targets-count map of a stage name, or null.
  const ValueType* GetData(const std::string& key) {
    YARV_HOTFIX_AS(const ValueType*, "aoestagedefine.GetData", this, key);
    // The result points into the table's own map and is not a copy. Release clears this table,
    // after which the pointer dangles, so use it at once and do not store it. A Row taken out of
    // the inner map is a shared_ptr and can be kept.
    return Find(key);
  }
};

// Has the same shape as the aoestagedefine row, but the number is called GorunSize. The two are
// separate types, and neither converts to the other.
struct HumanBattleStageDefine_LocalDataTable : Object {
  std::string StageMark;
  int32_t GorunSize = 0;
  std::string Stage;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(HumanBattleStageDefine_LocalDataTable, StageMark),
      ENGINE_LUA_FIELD(HumanBattleStageDefine_LocalDataTable, GorunSize),
      ENGINE_LUA_FIELD(HumanBattleStageDefine_LocalDataTable, Stage));
};

// Keyed like aoestagedefine, by a string and then by a number, but without a GetData of its own.
// Code that walks it must handle a miss at both levels.
class HumanBattleStageDefine : public DataTable<HumanBattleStageDefine, std::map<std::string, std::map<int32_t, std::shared_ptr<HumanBattleStageDefine_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.HumanBattleStageDefine";
  static constexpr std::string_view LUA_SCRIPT_NAME = "humanbattlestagedefine";
  using LocalDataTable = HumanBattleStageDefine_LocalDataTable;
  using Row = std::shared_ptr<HumanBattleStageDefine_LocalDataTable>;
};

// Here the number beside the stage texts is the id of a target, not a quantity as in the two stage
// rows above, so code written for those rows does not carry over unchanged.
struct GorunBattleStageDefine_LocalDataTable : Object {
  int32_t AttackTargetID = 0;
  std::string Stage;
  std::string StageMark;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(GorunBattleStageDefine_LocalDataTable, AttackTargetID),
      ENGINE_LUA_FIELD(GorunBattleStageDefine_LocalDataTable, Stage),
      ENGINE_LUA_FIELD(GorunBattleStageDefine_LocalDataTable, StageMark));
};

// Uses the same nested container as the other stage tables. In both levels the maps are ordered,
// so stages come in string order and the rows of a stage by ascending number.
class GorunBattleStageDefine : public DataTable<GorunBattleStageDefine, std::map<std::string, std::map<int32_t, std::shared_ptr<GorunBattleStageDefine_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.GorunBattleStageDefine";
  // The module name is all lower case while the type name is in mixed case, so one cannot be
  // derived from the other by dropping the prefix.
  static constexpr std::string_view LuaScriptName = "gorunbattlestagedefine";
  using LocalDataTable = GorunBattleStageDefine_LocalDataTable;
  using Row = std::shared_ptr<GorunBattleStageDefine_LocalDataTable>;
};

// The fields from Appointment to Signup are int32_t with a default of 0, so one that was never
// filled reads the same as one set to 0.
struct position_LocalDataTable : Object {
  int32_t PositionID = 0;
  std::string PositionName;
  int32_t RightSize = 0;
  int32_t Numbers = 0;
  int32_t Appointment = 0;
  int32_t Dissolution = 0;
  int32_t DungeonsSettings = 0;
  int32_t Approval = 0;
  int32_t Fire = 0;
  int32_t Invitation = 0;
  int32_t Information = 0;
  int32_t Donate = 0;
  int32_t Quit = 0;
  int32_t Transfer = 0;
  int32_t Signup = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(position_LocalDataTable, PositionID),
      ENGINE_LUA_FIELD(position_LocalDataTable, PositionName),
      ENGINE_LUA_FIELD(position_LocalDataTable, RightSize),
      ENGINE_LUA_FIELD(position_LocalDataTable, Numbers),
      ENGINE_LUA_FIELD(position_LocalDataTable, Appointment),
      ENGINE_LUA_FIELD(position_LocalDataTable, Dissolution),
      ENGINE_LUA_FIELD(position_LocalDataTable, DungeonsSettings),
      ENGINE_LUA_FIELD(position_LocalDataTable, Approval),
      ENGINE_LUA_FIELD(position_LocalDataTable, Fire),
      ENGINE_LUA_FIELD(position_LocalDataTable, Invitation),
      ENGINE_LUA_FIELD(position_LocalDataTable, Information),
      ENGINE_LUA_FIELD(position_LocalDataTable, Donate),
      ENGINE_LUA_FIELD(position_LocalDataTable, Quit),
      ENGINE_LUA_FIELD(position_LocalDataTable, Transfer),
      ENGINE_LUA_FIELD(position_LocalDataTable, Signup));
};

// Declares no lookup, so a row is reached through the base class by its int32_t key. That key and
// the PositionID field are separate values that this class does not compare.
class position : public DataTable<position, std::map<int32_t, std::shared_ptr<position_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.position";
  static constexpr std::string_view LuaScriptName = "position";
  using LocalDataTable = position_LocalDataTable;
  using Row = std::shared_ptr<position_LocalDataTable>;
};

}  // namespace yarv::DataBase
