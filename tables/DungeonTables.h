/*
 * Declares typed rows for Lua config modules and the singleton tables that find them by key. A
 * load turns a module's values into row structs, mostly through their kLuaFields lists, and
 * lookups hand out the table's own shared_ptr rows, so a write to a row reaches every holder. Two
 * tables go further: maps builds its rows from a temporary form and draws music at random, and
 * specialprops keeps a second index by ID, which Initialize builds after the load. The GetData
 * methods differ on a missing key: some return null, one also logs an error, and others throw.
 */
#pragma once
// Dungeon, mode and level tables. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"
#include "engine/Physics.h"
#include <optional>

namespace yarv::DataBase {

// A maps row as the module holds it.
struct maps_TempLocalDataTable : Object {
  // The whole cell as one text, in which "," parts the choices and ";" parts the ids inside a
  // choice. maps::InitData passes it, less its backslash-n pairs, to
  // maps_LocalDataTable::SetMusic.
  std::string Music;
  // This list gives the Lua conversion the members of the row. maps_LocalDataTable has none,
  // because InitData builds those rows by hand.
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(maps_TempLocalDataTable, Music));
};

// The music choices of a scene or panel.
struct maps_LocalDataTable : Object {
  // The choices of the cell, in cell order.
  std::vector<std::string> musics;
  // The generator of the random choice (the engine's when null).
  engine::Random* random = nullptr;
  // One choice drawn uniformly.
  std::string GetMusic();
  // The choices: the text split on "," (empty parts kept).
  void SetMusic(const std::string& value);
};

// One row of the dungeons table, one member per column. Numbers start at 0 and texts start empty,
// so a row created in code has defined values before anything fills it.
struct dungeons_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t GameType = 0;
  int32_t GroupID = 0;
  std::string Name;
  std::string Description;
  // Held as the cell's text even where it names several ids; nothing in the row splits it, so each
  // reader has to.
  std::string PreDungeonIDs;
  int32_t LevelLimitation = 0;
  int32_t TimeLimitation = 0;
  int32_t VitalityNeed = 0;
  int32_t ChallengeNum = 0;
  int32_t Cardexp = 0;
  // A single number in spite of the plural name, while RewardIDs below is text and can carry
  // several ids.
  int32_t FirstTimeClearRewardIDs = 0;
  std::string RewardIDs;
  // Conditions and rewards are separate texts, here and in the two rampage columns below. Nothing
  // in the row ties an entry of one to an entry of the other.
  std::string StarInfoConditions;
  std::string StarCompleteRewardIDs;
  std::string RampageStateConditions;
  std::string RampageRewardIDs;
  std::string ActionScripts;
  std::string BeforeClearanceScripts;
  int32_t SceneID = 0;
  std::string DungeonIcon;
  std::string DungeonIconPosition;
  int32_t Boss = 0;
  int32_t LastPass = 0;
  int32_t VictoryRound = 0;
  std::string NewFunction;
  int32_t Anger = 0;
  int32_t SurvivalNumber = 0;
  // An int32_t rather than a bool, so the type itself does not limit it to 0 and 1.
  int32_t IsCustom = 0;
  std::string HeroesID;
  std::string BossForShow;
  std::string DungeonStates;
  std::string EXpos;
  // Each entry names a member of this struct, so renaming or removing a member means changing its
  // entry as well. A member added without an entry still compiles, but the conversion is not told
  // about it and it keeps its default.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, ID),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Type),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, GameType),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, GroupID),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Name),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Description),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, PreDungeonIDs),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, TimeLimitation),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, VitalityNeed),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, ChallengeNum),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Cardexp),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, FirstTimeClearRewardIDs),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, RewardIDs),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, StarInfoConditions),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, StarCompleteRewardIDs),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, RampageStateConditions),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, RampageRewardIDs),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, ActionScripts),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, BeforeClearanceScripts),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, SceneID),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, DungeonIcon),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, DungeonIconPosition),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Boss),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, LastPass),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, VictoryRound),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, NewFunction),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, Anger),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, SurvivalNumber),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, IsCustom),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, HeroesID),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, BossForShow),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, DungeonStates),
      ENGINE_LUA_FIELD(dungeons_LocalDataTable, EXpos));
};

// The class passes itself as the first template argument, which lets the shared base return this
// very type from Instance(). Creation and loads are defined in tables/DataTableLoad.h, so a new
// table needs a YARV_DATA_TABLE_INSTANCE line in a source file besides its class here, or the
// program does not link.
class dungeons : public DataTable<dungeons, std::map<int32_t, std::shared_ptr<dungeons_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  // This name carries the "DataBase." prefix while LuaScriptName is the bare module name, so one
  // cannot stand in for the other.
  static constexpr std::string_view kTypeName = "DataBase.dungeons";
  static constexpr std::string_view LuaScriptName = "dungeons";
  using LocalDataTable = dungeons_LocalDataTable;
  using Row = std::shared_ptr<dungeons_LocalDataTable>;
  // The row of a key, or null with the error "key error <key>".
  Row GetData(int32_t key) {
    // The hotfix line stands ahead of the lookup and names the method in plain text. The compiler
    // does not check that text against the class or method, so a rename has to change it by hand.
    YARV_HOTFIX("dungeons.GetData", this, key);
    // The miss is already logged here, so a caller only has to test for null before using the row.
    return GetOrNullLogged(key);
  }
};

// One row of the activitydungeons table. It has its own, shorter set of columns and shares no type
// with the dungeons rows.
struct activitydungeons_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  // The three time columns are text and need parsing before they are compared: as strings, "10:00"
  // sorts before "9:00".
  std::string OpenTime;
  std::string StartTime;
  std::string EndTime;
  int32_t ChallengeNum = 0;
  // A column apart from Openlevel below; nothing here keeps the two in step, so a change to one
  // leaves the other as it was.
  int32_t LimitLevel = 0;
  std::string Dungeons;
  std::string Name;
  std::string Describe;
  std::string Icon;
  int32_t ExplainID = 0;
  std::string Recommendsquad;
  std::string Gorun;
  int32_t Openlevel = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, ID),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Type),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, OpenTime),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, StartTime),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, EndTime),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, ChallengeNum),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, LimitLevel),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Dungeons),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Name),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Describe),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, ExplainID),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Recommendsquad),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Gorun),
      ENGINE_LUA_FIELD(activitydungeons_LocalDataTable, Openlevel));
};

// Adds no GetData of its own, so lookups go through what DataTable offers.
class activitydungeons : public DataTable<activitydungeons, std::map<int32_t, std::shared_ptr<activitydungeons_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.activitydungeons";
  static constexpr std::string_view LuaScriptName = "activitydungeons";
  using LocalDataTable = activitydungeons_LocalDataTable;
  using Row = std::shared_ptr<activitydungeons_LocalDataTable>;
};

// Column for column the same as dungeons_LocalDataTable, with the same types and defaults. The two
// are still unrelated types: a row of one table cannot be passed where the other's is expected,
// and a column added to one does not appear in the other.
struct stdungeons_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t GameType = 0;
  int32_t GroupID = 0;
  std::string Name;
  std::string Description;
  std::string PreDungeonIDs;
  int32_t LevelLimitation = 0;
  int32_t TimeLimitation = 0;
  int32_t VitalityNeed = 0;
  int32_t ChallengeNum = 0;
  int32_t Cardexp = 0;
  int32_t FirstTimeClearRewardIDs = 0;
  std::string RewardIDs;
  std::string StarInfoConditions;
  std::string StarCompleteRewardIDs;
  std::string RampageStateConditions;
  std::string RampageRewardIDs;
  std::string ActionScripts;
  std::string BeforeClearanceScripts;
  int32_t SceneID = 0;
  std::string DungeonIcon;
  std::string DungeonIconPosition;
  int32_t Boss = 0;
  int32_t LastPass = 0;
  int32_t VictoryRound = 0;
  std::string NewFunction;
  int32_t Anger = 0;
  int32_t SurvivalNumber = 0;
  int32_t IsCustom = 0;
  std::string HeroesID;
  std::string BossForShow;
  std::string DungeonStates;
  std::string EXpos;
  // Every entry is qualified with this struct's name, so a line carried over from the dungeons
  // list needs that name changed as well as the member checked.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, ID),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Type),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, GameType),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, GroupID),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Name),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Description),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, PreDungeonIDs),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, TimeLimitation),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, VitalityNeed),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, ChallengeNum),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Cardexp),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, FirstTimeClearRewardIDs),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, RewardIDs),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, StarInfoConditions),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, StarCompleteRewardIDs),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, RampageStateConditions),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, RampageRewardIDs),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, ActionScripts),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, BeforeClearanceScripts),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, SceneID),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, DungeonIcon),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, DungeonIconPosition),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Boss),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, LastPass),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, VictoryRound),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, NewFunction),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, Anger),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, SurvivalNumber),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, IsCustom),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, HeroesID),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, BossForShow),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, DungeonStates),
      ENGINE_LUA_FIELD(stdungeons_LocalDataTable, EXpos));
};

// Has its own singleton, rows and module, so the same key in dungeons and in this table leads to
// two separate rows.
class stdungeons : public DataTable<stdungeons, std::map<int32_t, std::shared_ptr<stdungeons_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.stdungeons";
  static constexpr std::string_view LuaScriptName = "stdungeons";
  using LocalDataTable = stdungeons_LocalDataTable;
  using Row = std::shared_ptr<stdungeons_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("stdungeons.GetData", this, key);
    // A miss raises an exception, unlike dungeons::GetData. A null test at the call site does not
    // cover an absent key; the caller needs a key known to exist or a handler for
    // KeyNotFoundError.
    return GetThrowing(key);
  }
};

// Row type of two tables, stitematlas and stuseableitem. A column changed here changes what both
// modules are converted into.
struct stitematlas_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t MaxNum = 0;
  std::string IconUrl;
  std::string Description;
  int32_t EffectID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, ID),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, Type),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, Name),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, MaxNum),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, IconUrl),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, Description),
      ENGINE_LUA_FIELD(stitematlas_LocalDataTable, EffectID));
};

// Declares the first of the two tables over this row type. Its Row alias is the same type as
// stuseableitem::Row, so the compiler accepts a row of either table in place of the other.
class stitematlas : public DataTable<stitematlas, std::map<int32_t, std::shared_ptr<stitematlas_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.stitematlas";
  static constexpr std::string_view LuaScriptName = "stitematlas";
  using LocalDataTable = stitematlas_LocalDataTable;
  using Row = std::shared_ptr<stitematlas_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("stitematlas.GetData", this, key);
    return GetThrowing(key);
  }
};

// Reuses the row struct of stitematlas but is a class of its own, with its own singleton, rows and
// module. A key present in one table need not exist in the other, and a Row does not tell which of
// the two it came from.
class stuseableitem : public DataTable<stuseableitem, std::map<int32_t, std::shared_ptr<stitematlas_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.stuseableitem";
  static constexpr std::string_view LuaScriptName = "stuseableitem";
  using LocalDataTable = stitematlas_LocalDataTable;
  using Row = std::shared_ptr<stitematlas_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("stuseableitem.GetData", this, key);
    return GetThrowing(key);
  }
};

struct strankrewards_LocalDataTable : Object {
  int32_t ID = 0;
  // An ordinary column: the table is keyed by the module's key, so finding a row by place means
  // going through the rows unless the two are known to agree.
  int32_t Place = 0;
  // Plain text, unlike the Rewards of rankone_LocalDataTable, which the load already turns into
  // records. Code that reads one does not fit the other.
  std::string Rewards;
  std::string Describe;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(strankrewards_LocalDataTable, ID),
      ENGINE_LUA_FIELD(strankrewards_LocalDataTable, Place),
      ENGINE_LUA_FIELD(strankrewards_LocalDataTable, Rewards),
      ENGINE_LUA_FIELD(strankrewards_LocalDataTable, Describe));
};

// The release argument is Keeps, as it is for maps, rankone and single, while the other tables
// here take Clears. Check this argument when a declaration is copied from another table, because
// it selects what a release does with the rows.
class strankrewards : public DataTable<strankrewards, std::map<int32_t, std::shared_ptr<strankrewards_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.strankrewards";
  static constexpr std::string_view LuaScriptName = "strankrewards";
  using LocalDataTable = strankrewards_LocalDataTable;
  using Row = std::shared_ptr<strankrewards_LocalDataTable>;
};

// One range of levels, from LevelStart to LevelEnd, with the three parameters that go with it.
// Nothing here checks that the start lies below the end or that the ranges of two rows stay apart.
struct survivallevelparam_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t LevelStart = 0;
  int32_t LevelEnd = 0;
  int32_t AttackParam = 0;
  int32_t DefenseParam = 0;
  int32_t LifeParam = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, Index),
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, LevelStart),
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, LevelEnd),
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, AttackParam),
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, DefenseParam),
      ENGINE_LUA_FIELD(survivallevelparam_LocalDataTable, LifeParam));
};

// Uses the stepped load: LoadLua fills the rows, marks the load finished and only then yields. The
// conversion of this one module is therefore not split up, and the pause comes after it.
class survivallevelparam : public DataTable<survivallevelparam, std::map<int32_t, std::shared_ptr<survivallevelparam_LocalDataTable>>, TableLoad::Stepped, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.survivallevelparam";
  static constexpr std::string_view LuaScriptName = "survivallevelparam";
  using LocalDataTable = survivallevelparam_LocalDataTable;
  using Row = std::shared_ptr<survivallevelparam_LocalDataTable>;
  // The row of a key or null; loads the rows first when the stepped load has not.
  Row GetData(int32_t key) {
    YARV_HOTFIX("survivallevelparam.GetData", this, key);
    // This must come before the lookup. Until the stepped load has run there may be no rows, and a
    // valid key would look like a missing one.
    EnsureLoaded();
    // The key is the row's key in the module, not a level to be placed in a range. If row 2 covers
    // levels 11 to 20, GetData(15) asks for key 15 and does not lead to row 2.
    return GetOrNull(key);
  }
};

// Laid out like survivallevelparam_LocalDataTable, but the range is one of stages. The types are
// distinct, so code that reads both tables needs a version for each or a template.
struct survivalstageparam_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t StageStart = 0;
  int32_t StageEnd = 0;
  int32_t AttackParam = 0;
  int32_t DefenseParam = 0;
  int32_t LifeParam = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, Index),
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, StageStart),
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, StageEnd),
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, AttackParam),
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, DefenseParam),
      ENGINE_LUA_FIELD(survivalstageparam_LocalDataTable, LifeParam));
};

// Loads apart from survivallevelparam, with its own rows and its own finished flag; one table
// being ready says nothing about the other.
class survivalstageparam : public DataTable<survivalstageparam, std::map<int32_t, std::shared_ptr<survivalstageparam_LocalDataTable>>, TableLoad::Stepped, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.survivalstageparam";
  static constexpr std::string_view LuaScriptName = "survivalstageparam";
  using LocalDataTable = survivalstageparam_LocalDataTable;
  using Row = std::shared_ptr<survivalstageparam_LocalDataTable>;
  // The row of a key or null; loads the rows first when the stepped load has not.
  Row GetData(int32_t key) {
    YARV_HOTFIX("survivalstageparam.GetData", this, key);
    // When the rows are not there yet, this loads the whole module inside the call, so a lookup
    // made ahead of the stepped load pays for the full conversion.
    EnsureLoaded();
    return GetOrNull(key);
  }
};

struct specialprops_LocalDataTable : Object {
  // Not a unique key: several rows may carry the same ID, and the stronghold index groups by this
  // field, not by the key of the table.
  int32_t ID = 0;
  int32_t times = 0;
  std::string reward;
  // The macro receives the struct and the member but no separate Lua name. Changing the case of
  // times or reward therefore has to be matched with the names used in the module.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(specialprops_LocalDataTable, ID),
      ENGINE_LUA_FIELD(specialprops_LocalDataTable, times),
      ENGINE_LUA_FIELD(specialprops_LocalDataTable, reward));
};

// Rows can be reached in two ways, by key through GetData and by ID through the stronghold
// lookups, and both hand out the same row objects. The index does not follow the rows by itself:
// after a load that does not pass through Initialize, InitSpecialPropsLocalDataTableDict has to
// run again, or the lookups still return the old rows.
class specialprops : public DataTable<specialprops, std::map<int32_t, std::shared_ptr<specialprops_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.specialprops";
  static constexpr std::string_view LuaScriptName = "specialprops";
  using LocalDataTable = specialprops_LocalDataTable;
  using Row = std::shared_ptr<specialprops_LocalDataTable>;
  using RowList = std::vector<Row>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("specialprops.GetData", this, key);
    return GetThrowing(key);
  }
  // Stronghold id (the rows' ID) -> its rows in ascending key order; null until Initialize
  // builds it. ReleaseData keeps it.
  std::shared_ptr<std::map<int32_t, std::shared_ptr<RowList>>> m_dic;

  // The load, then the stronghold index.
  void Initialize() override;
  // Starts from an empty index each time, so a second call does not list a row twice. Null rows
  // are skipped, and with no rows loaded the index ends up empty but not null.
  void InitSpecialPropsLocalDataTableDict();
  // Leaves m_dic null, so both stronghold lookups return null until the index is built again.
  // Lists fetched earlier stay usable, because their holders share ownership.
  void ClearSpecialPropsLocalDataTableDict();
  // The stronghold's rows (the index's own list: reordering it reorders the index), or null.
  std::shared_ptr<RowList> GetLocalDataTableByStrongholdId(int32_t strongholdId);
  // The first row of that list, or null.
  Row GetFirstLocalDataTableByStrongholdId(int32_t strongholdId);
};

// Keyed by scene or panel name, with a two-stage draw for the music. The cell "11,12;13" gives the
// choices "11" and "12;13": 11 comes up half of the time, and 12 and 13 a quarter each, because
// the choice is drawn before the id. Listing ids in one choice or as separate choices therefore
// changes how often each is heard.
class maps : public DataTable<maps, std::map<std::string, std::shared_ptr<maps_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.maps";
  // InitData passes this name to the loader and also to LoadFailed, so a failed load is reported
  // under the same name that was asked for.
  static constexpr std::string_view LuaScriptName = "maps";
  using LocalDataTable = maps_LocalDataTable;
  using Row = std::shared_ptr<maps_LocalDataTable>;
  // Rows from the module's cells, with every backslash-n pair removed.
  void InitData() override;
  // One sound id text for a scene or panel name (a random choice, then a random id of it), or
  // nullopt.
  std::optional<std::string> GetMapMusicByMapName(const std::string& mapName);
  // The generator of the choices (the engine's when null).
  engine::Random* m_random = nullptr;
  // The scene names of the table.
  enum class KeyEnum : int32_t {
    // The values run from 0 without a gap and match the positions in kKeyNames: map201 is 14, and
    // kKeyNames[14] is "map201". A scene inserted in the middle shifts the values after it, and
    // its name has to go in at the same place in the array.
    BlankScene = 0,
    Game = 1,
    MainCity = 2,
    map000 = 3,
    map001 = 4,
    map002 = 5,
    map101 = 6,
    map102 = 7,
    map103 = 8,
    map104 = 9,
    map105 = 10,
    map106 = 11,
    map107 = 12,
    map108 = 13,
    map201 = 14,
    map202 = 15,
    map301 = 16,
    Parkour2D = 17,
  };
  // The size is written out as 18, one name for each enumerator. A name too many does not compile,
  // but a name too few does and leaves an empty text in the last place, so change the size
  // together with the list.
  static constexpr std::array<std::string_view, 18> kKeyNames = {
      "BlankScene", "Game",   "MainCity", "map000", "map001", "map002", "map101", "map102",   "map103",
      "map104",     "map105", "map106",   "map107", "map108", "map201", "map202", "map301", "Parkour2D"};
};

struct levelinfo_LocalDataTable : Object {
  // A column of the row, separate from the key of the table; nothing here checks that the two
  // agree.
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t MaxNumbers = 0;
  // Text in spite of the singular name, so it cannot be used as a numeric id without conversion.
  std::string SkillGroupID;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(levelinfo_LocalDataTable, Level),
      ENGINE_LUA_FIELD(levelinfo_LocalDataTable, Exp),
      ENGINE_LUA_FIELD(levelinfo_LocalDataTable, MaxNumbers),
      ENGINE_LUA_FIELD(levelinfo_LocalDataTable, SkillGroupID));
};

// Keyed by number, so going through the rows visits the keys in ascending numeric order whatever
// their order in the module.
class levelinfo : public DataTable<levelinfo, std::map<int32_t, std::shared_ptr<levelinfo_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.levelinfo";
  static constexpr std::string_view LuaScriptName = "levelinfo";
  using LocalDataTable = levelinfo_LocalDataTable;
  using Row = std::shared_ptr<levelinfo_LocalDataTable>;
};

struct teamgames_LocalDataTable : Object {
  int32_t Type = 0;
  int32_t ID = 0;
  int32_t Plyernumbers = 0;
  int32_t Full = 0;
  int32_t Numbers = 0;
  int32_t DungeonsID = 0;
  std::string Cost;
  // A number, while Failedrewards next to it is text, so the two reward columns cannot be read by
  // the same code.
  int32_t Victoryrewards = 0;
  std::string Failedrewards;
  std::string Name;
  std::string Condition;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Type),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, ID),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Plyernumbers),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Full),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Numbers),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, DungeonsID),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Cost),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Victoryrewards),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Failedrewards),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Name),
      ENGINE_LUA_FIELD(teamgames_LocalDataTable, Condition));
};

// The only table here with two levels of keys: the first leads to an inner map and the second to
// the row, so both are needed to reach one. The row-by-row load works on the outer level. If one
// inner row does not convert, the error is logged under the outer key and the whole inner map is
// left out, its good rows included.
class teamgames : public DataTable<teamgames, std::map<int32_t, std::map<int32_t, std::shared_ptr<teamgames_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.teamgames";
  static constexpr std::string_view LuaScriptName = "teamgames";
  using LocalDataTable = teamgames_LocalDataTable;
  using Row = std::shared_ptr<teamgames_LocalDataTable>;
};

struct ladder_1_LocalDataTable : Object {
  // The rank is a number, whereas the key of the ladder_1 table is text.
  int32_t Rank = 0;
  std::string Name;
  int32_t Stars = 0;
  int32_t Wins = 0;
  std::string Daily;
  std::string Weekly;
  std::string Season;
  std::string Resource;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Rank),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Name),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Stars),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Wins),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Daily),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Weekly),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Season),
      ENGINE_LUA_FIELD(ladder_1_LocalDataTable, Resource));
};

// Text keys make the map order its rows by characters, not by number: "10" comes before "2". Code
// that goes through the rows and needs them by rank has to sort them by Rank.
class ladder_1 : public DataTable<ladder_1, std::map<std::string, std::shared_ptr<ladder_1_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.ladder_1";
  static constexpr std::string_view LuaScriptName = "ladder_1";
  using LocalDataTable = ladder_1_LocalDataTable;
  using Row = std::shared_ptr<ladder_1_LocalDataTable>;
  // The row of the key's text form; KeyNotFoundError when absent.
  Row GetData(const Value& key) {
    YARV_HOTFIX("ladder_1.GetData", this, key);
    // The key is turned into text first because the map holds std::string keys. The match is
    // exact, so a key whose text differs in any character, such as "01" against "1", counts as
    // absent and throws.
    return GetThrowing(ToText(key));
  }
};

struct rankone_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Place = 0;
  // The load builds these records from the cell, so readers need no parsing. They are held by
  // shared_ptr: copying the vector copies the pointers, and both copies lead to the same records.
  std::vector<std::shared_ptr<RewardRecord>> Rewards;
  std::string Describe;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(rankone_LocalDataTable, ID),
      ENGINE_LUA_FIELD(rankone_LocalDataTable, Place),
      ENGINE_LUA_FIELD(rankone_LocalDataTable, Rewards),
      ENGINE_LUA_FIELD(rankone_LocalDataTable, Describe));
};

// Takes the same key type, load and release arguments as strankrewards, but its rows hold reward
// records instead of reward text.
class rankone : public DataTable<rankone, std::map<int32_t, std::shared_ptr<rankone_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.rankone";
  static constexpr std::string_view LuaScriptName = "rankone";
  using LocalDataTable = rankone_LocalDataTable;
  using Row = std::shared_ptr<rankone_LocalDataTable>;
};

struct single_LocalDataTable : Object {
  int32_t Sequence = 0;
  int32_t Damage = 0;
  // A cell that does not convert into records fails its whole row. The row-by-row load then logs
  // the key and leaves that row out, while the other rows are still loaded.
  std::vector<std::shared_ptr<RewardRecord>> Rewards;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(single_LocalDataTable, Sequence),
      ENGINE_LUA_FIELD(single_LocalDataTable, Damage),
      ENGINE_LUA_FIELD(single_LocalDataTable, Rewards));
};

// Adds only its names and row aliases to the base, so a change in how DataTable loads or looks up
// rows reaches this table directly.
class single : public DataTable<single, std::map<int32_t, std::shared_ptr<single_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.single";
  static constexpr std::string_view LuaScriptName = "single";
  using LocalDataTable = single_LocalDataTable;
  using Row = std::shared_ptr<single_LocalDataTable>;
};

}  // namespace yarv::DataBase

namespace yarv {
// A specialization has to be declared in the template's own namespace or one enclosing it, which
// is why DataBase is closed first. It also has to follow the maps class, since it uses the nested
// enum and passes the name array as a template argument; the array can serve as one because it is
// a static member.
template <>
struct EnumTraits<DataBase::maps::KeyEnum> : DataBase::KeyEnumTraits<DataBase::maps::KeyEnum, DataBase::maps::kKeyNames> {};
}  // namespace yarv
