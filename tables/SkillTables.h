/*
 * Declares the skill-related tables, their row types and CombineSkillConfig, which merges several
 * of them into one flat view. Each row struct lists its members in kLuaFields, and each table
 * class gives the DataTable base its map shape, its load and release policies and its Lua script
 * name. Most tables add nothing more; a few add a lookup. CombineSkillConfig reads the skills and
 * states rows first, then skillupgrade and Exskill for the next level, so those tables have to be
 * available before one is built.
 */
#pragma once
// Skill tables. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"
#include "tables/FightTables.h"

namespace yarv::DataBase {

// One skill. CombineSkillConfig copies most of these columns, but not Param5, EnterSpecialSpace,
// WarningEffect or IsPassiveSkill; code that needs those goes through m_skillsTable.
struct skills_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Level = 0;
  int32_t SkillType = 0;
  int32_t MaxTarget = 0;
  int32_t HowGetTarget = 0;
  int32_t TargetGroup = 0;
  int32_t PowerChange = 0;
  int32_t IsAction = 0;
  int32_t Param = 0;
  int32_t Param1 = 0;
  int32_t Param2 = 0;
  int32_t Param3 = 0;
  int32_t Param4 = 0;
  // Text, unlike Param to Param4, which are integers.
  std::string Param5;
  std::string LuaScript;
  std::string StageDefine;
  std::string ShortInfo;
  int32_t EnterSpecialSpace = 0;
  int32_t WarningEffect = 0;
  int32_t IsPassiveSkill = 0;
  // Names each member for the Lua side. A new column needs an entry here as well as its
  // declaration above, and the entry must spell the member exactly.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(skills_LocalDataTable, ID),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Name),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Level),
      ENGINE_LUA_FIELD(skills_LocalDataTable, SkillType),
      ENGINE_LUA_FIELD(skills_LocalDataTable, MaxTarget),
      ENGINE_LUA_FIELD(skills_LocalDataTable, HowGetTarget),
      ENGINE_LUA_FIELD(skills_LocalDataTable, TargetGroup),
      ENGINE_LUA_FIELD(skills_LocalDataTable, PowerChange),
      ENGINE_LUA_FIELD(skills_LocalDataTable, IsAction),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param1),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param2),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param3),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param4),
      ENGINE_LUA_FIELD(skills_LocalDataTable, Param5),
      ENGINE_LUA_FIELD(skills_LocalDataTable, LuaScript),
      ENGINE_LUA_FIELD(skills_LocalDataTable, StageDefine),
      ENGINE_LUA_FIELD(skills_LocalDataTable, ShortInfo),
      ENGINE_LUA_FIELD(skills_LocalDataTable, EnterSpecialSpace),
      ENGINE_LUA_FIELD(skills_LocalDataTable, WarningEffect),
      ENGINE_LUA_FIELD(skills_LocalDataTable, IsPassiveSkill));
};

// Skills by id. CombineSkillConfig searches the cached map directly instead of calling GetData, so
// a change to GetData alone does not reach it.
class skills : public DataTable<skills, std::map<int32_t, std::shared_ptr<skills_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.skills";
  // Plays the part that LuaScriptName plays in the other tables of this header. It is a different
  // identifier, so generic code has to accept both spellings.
  static constexpr std::string_view LUA_SCRIPT_NAME = "skills";
  using LocalDataTable = skills_LocalDataTable;
  using Row = std::shared_ptr<skills_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("skills.GetData", this, key);
    // An unknown id is an ordinary result here, so callers must test the row before using it.
    return GetOrNull(key);
  }
};

// One upgrade step, from LevelUpBefore to LevelUpAfter, with its conditions.
struct skillupgrade_LocalDataTable : Object {
  int32_t LevelUpBefore = 0;
  // Becomes nextLevelId in CombineSkillConfig, unless Exskill has a row for the same id.
  int32_t LevelUpAfter = 0;
  std::string Need;
  int32_t Quality = 0;
  int32_t Stars = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(skillupgrade_LocalDataTable, LevelUpBefore),
      ENGINE_LUA_FIELD(skillupgrade_LocalDataTable, LevelUpAfter),
      ENGINE_LUA_FIELD(skillupgrade_LocalDataTable, Need),
      ENGINE_LUA_FIELD(skillupgrade_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(skillupgrade_LocalDataTable, Stars));
};

// CombineSkillConfig looks rows up here by the id of the skill or state it has just read, so the
// key is the id before the upgrade.
class skillupgrade : public DataTable<skillupgrade, std::map<int32_t, std::shared_ptr<skillupgrade_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.skillupgrade";
  static constexpr std::string_view LuaScriptName = "skillupgrade";
  using LocalDataTable = skillupgrade_LocalDataTable;
  using Row = std::shared_ptr<skillupgrade_LocalDataTable>;
};

// One link of an extra-skill chain; the row found under an id names the id that follows it.
struct Exskill_LocalDataTable : Object {
  int32_t LevelUpBefore = 0;
  // GetMaxLevel uses this as the next key, so an id without a row of its own ends the chain.
  int32_t LevelUpAfter = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Exskill_LocalDataTable, LevelUpBefore),
      ENGINE_LUA_FIELD(Exskill_LocalDataTable, LevelUpAfter));
};

// Serves two readers: GetMaxLevel follows the links to the end, while CombineSkillConfig takes a
// single step for nextLevelId.
class Exskill : public DataTable<Exskill, std::map<int32_t, std::shared_ptr<Exskill_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Exskill";
  static constexpr std::string_view LuaScriptName = "Exskill";
  using LocalDataTable = Exskill_LocalDataTable;
  using Row = std::shared_ptr<Exskill_LocalDataTable>;
  // The level of the last skill of the extra-skill chain that starts at skillid (a chain that
  // comes back to a visited id stops there).
  int32_t GetMaxLevel(int32_t skillid);
};

// Ties a skill to a card id and a card star count.
struct skillunlock_LocalDataTable : Object {
  int32_t Unlockskill = 0;
  int32_t CardID = 0;
  int32_t CardStar = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(skillunlock_LocalDataTable, Unlockskill),
      ENGINE_LUA_FIELD(skillunlock_LocalDataTable, CardID),
      ENGINE_LUA_FIELD(skillunlock_LocalDataTable, CardStar));
};

class skillunlock : public DataTable<skillunlock, std::map<int32_t, std::shared_ptr<skillunlock_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.skillunlock";
  static constexpr std::string_view LuaScriptName = "skillunlock";
  using LocalDataTable = skillunlock_LocalDataTable;
  using Row = std::shared_ptr<skillunlock_LocalDataTable>;
};

// The level caps for one pair of card quality and star count, a column per skill.
struct Skilllimit_LocalDataTable : Object {
  int32_t configid = 0;
  int32_t CardQuality = 0;
  int32_t Stars = 0;
  // Column numbers start at 1 and slots at 0, so slot 0 reads this column; GetSkillMaxLevel holds
  // the full mapping.
  int32_t Skill1MaxLevel = 0;
  int32_t Skill2MaxLevel = 0;
  int32_t Skill3MaxLevel = 0;
  int32_t Skill4MaxLevel = 0;
  int32_t Skill5MaxLevel = 0;
  int32_t Skill6MaxLevel = 0;
  int32_t Skill7MaxLevel = 0;
  int32_t Skill8MaxLevel = 0;
  // The cap of a skill slot 0..7 (slots 4 and 3 share Skill4MaxLevel); 0 outside.
  int32_t GetSkillMaxLevel(int32_t slot);
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, configid),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, CardQuality),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Stars),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill1MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill2MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill3MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill4MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill5MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill6MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill7MaxLevel),
      ENGINE_LUA_FIELD(Skilllimit_LocalDataTable, Skill8MaxLevel));
};

// Rows sit two levels deep, first by quality, then by star count. Its release policy is Clears,
// where the other tables in this header use Keeps, so do not hold on to references into its maps
// across a release.
class Skilllimit : public DataTable<Skilllimit, std::map<int32_t, std::map<int32_t, std::shared_ptr<Skilllimit_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Skilllimit";
  // Begins with a small letter although the class and kTypeName do not; neither string can be
  // derived from the other.
  static constexpr std::string_view LuaScriptName = "skilllimit";
  using LocalDataTable = Skilllimit_LocalDataTable;
  using Row = std::shared_ptr<Skilllimit_LocalDataTable>;
  // The cap of a slot for a quality and star count; 0 without a row.
  int32_t GetSkillMaxLevel(int32_t Quality, int32_t Star, int32_t slot);
};

struct SkillConfig_LocalDataTable : Object {
  // The entire payload of a row is this one text; the key it is stored under is a string too.
  std::string data;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(SkillConfig_LocalDataTable, data));
};

// Keyed by text, unlike the other tables here, which use integer keys.
class SkillConfig : public DataTable<SkillConfig, std::map<std::string, std::shared_ptr<SkillConfig_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.SkillConfig";
  static constexpr std::string_view LuaScriptName = "skillConfig";
  using LocalDataTable = SkillConfig_LocalDataTable;
  using Row = std::shared_ptr<SkillConfig_LocalDataTable>;
};

struct suitskill_LocalDataTable : Object {
  int32_t SuitID = 0;
  int32_t AdvanceLevel = 0;
  // Kept as text, so a reader that wants a skill id has to convert it.
  std::string Skill;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(suitskill_LocalDataTable, SuitID),
      ENGINE_LUA_FIELD(suitskill_LocalDataTable, AdvanceLevel),
      ENGINE_LUA_FIELD(suitskill_LocalDataTable, Skill));
};

// Two integer keys lead to a row, so a lookup has to handle a miss at either level.
class suitskill : public DataTable<suitskill, std::map<int32_t, std::map<int32_t, std::shared_ptr<suitskill_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.suitskill";
  static constexpr std::string_view LuaScriptName = "suitskill";
  using LocalDataTable = suitskill_LocalDataTable;
  using Row = std::shared_ptr<suitskill_LocalDataTable>;
};

// One skill or fight-state id seen the same way by the skill panels; a state wins over a skill.
class CombineSkillConfig {
 public:
  // The same text that the script exposure passes to lua::Class; the two must stay equal.
  static constexpr std::string_view kTypeName = "DataBase.CombineSkillConfig";
  // Does all the work at construction: the fields are a snapshot and do not follow later changes
  // to the tables. It is explicit so that a plain integer does not turn into a config by accident.
  explicit CombineSkillConfig(int32_t skillID);
  // The source rows, shared with their tables. Either can be null, both are null for -1 or an
  // unknown id, and both are set when the id exists in both tables.
  std::shared_ptr<skills_LocalDataTable> m_skillsTable;
  std::shared_ptr<states_LocalDataTable> m_statesTable;
  // Taken from the row's own ID column, not from the constructor argument; stays 0 when no row was
  // found.
  int32_t id = 0;
  int32_t nextLevelId = 0;
  std::string name;
  std::string desc;
  std::string icon;
  // Also the value Exskill::GetMaxLevel returns for the end of a chain.
  int32_t level = 0;
  int32_t type = 0;
  // Filled from the state column LifeCounter, and 0 for a plain skill.
  int32_t liftCounter = 0;
  // Scripts read the field under this exact spelling, so renaming it means changing the binding
  // and the scripts too.
  int32_t isDisPlayOnUI = 0;
  // From here to isAction the values come from skills only and are 0 whenever a state row exists.
  int32_t maxTarget = 0;
  int32_t howGetTarget = 0;
  int32_t targetGroup = 0;
  int32_t powerChange = 0;
  int32_t isAction = 0;
  int32_t param = 0;
  int32_t param1 = 0;
  int32_t param2 = 0;
  int32_t param3 = 0;
  int32_t param4 = 0;
  std::string luaScript;
  // Set from a state row only, and empty for a plain skill.
  std::string effect;
  // This and shortInfo come from skills only and are emptied when a state row exists.
  std::string stageDefine;
  std::string shortInfo;
};

}  // namespace yarv::DataBase
