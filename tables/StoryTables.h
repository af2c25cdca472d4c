/*
 * Pairs a row struct, whose members mirror the fields of one Lua row, with a table class that
 * names the Lua module and the map the rows are kept in. Loading, storage and the raw lookups come
 * from the DataTable base; a table class adds its own GetData where the lookup passes a hotfix
 * hook, and there picks GetThrowing or GetOrNull for a missing key. The two tables with string
 * keys also accept an enumerator, which is turned into its name and handed to the string lookup.
 * Field lists, module names and enumerator names therefore have to stay in step with the Lua data.
 */
#pragma once
// Story, dialogue and text tables. Each table is a singleton over the rows of its Lua module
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

namespace yarv::DataBase {

// One row of the storyline module. The initialisers leave a fresh row with zeros and an empty
// string, so a row that is built but not yet filled has no indeterminate members.
struct Storyline_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t TriggerType = 0;
  int32_t TriggerTypeDetail = 0;
  int32_t EventType = 0;
  // Kept as text although EventType beside it is a number; nothing in the struct parses it, so the
  // format is between the data and the reader.
  std::string EventParam;
  int32_t TriggerRepeatableCount = 0;
  // A plain number and not a Row, so holding one row keeps no other alive, and nothing here checks
  // that the number leads to an existing row.
  int32_t Next = 0;
  // The conversion from Lua sees the struct through this list. A member added above without an
  // entry here is unknown to it and stays at its initialiser.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, ID),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, TriggerType),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, TriggerTypeDetail),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, EventType),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, EventParam),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, TriggerRepeatableCount),
      ENGINE_LUA_FIELD(Storyline_LocalDataTable, Next));
};

// Rows sit in a std::map under one int32_t key, so a walk over the table goes by ascending key,
// not by the order of the Lua source. This table is declared with TableRelease::Keeps while others
// here use Clears; the policy is chosen per table, so check it before copying a declaration.
class Storyline : public DataTable<Storyline, std::map<int32_t, std::shared_ptr<Storyline_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Storyline";
  // The module name is lower case while the class name is not, so one cannot be derived from the
  // other. TableExpose.h also tests for a member of this very name: renaming the constant would
  // change the property that scripts see to "__LUA_SCRIPT_NAME".
  static constexpr std::string_view LuaScriptName = "storyline";
  using LocalDataTable = Storyline_LocalDataTable;
  using Row = std::shared_ptr<Storyline_LocalDataTable>;
};

struct entermapstory_LocalDataTable : Object {
  int32_t ID = 0;
  // DungeonsID, with the s, is the spelling the field list uses too; a rename has to cover both
  // and the Lua data.
  int32_t DungeonsID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(entermapstory_LocalDataTable, ID),
      ENGINE_LUA_FIELD(entermapstory_LocalDataTable, DungeonsID));
};

// Unlike Storyline, this table has its own GetData, so its lookup can be hooked and is offered to
// scripts by StoryTablesExpose.cpp.
class entermapstory : public DataTable<entermapstory, std::map<int32_t, std::shared_ptr<entermapstory_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.entermapstory";
  static constexpr std::string_view LuaScriptName = "entermapstory";
  using LocalDataTable = entermapstory_LocalDataTable;
  using Row = std::shared_ptr<entermapstory_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    // The hook stands before the lookup and receives the key as the caller gave it, so it also
    // sees keys that have no row.
    YARV_HOTFIX("entermapstory.GetData", this, key);
    return GetThrowing(key);
  }
};

struct battlestartstory_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t BattleID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(battlestartstory_LocalDataTable, ID),
      ENGINE_LUA_FIELD(battlestartstory_LocalDataTable, BattleID));
};

// Declares no lookup of its own, so callers use what the DataTable base offers and no hotfix name
// is tied to this class here.
class battlestartstory : public DataTable<battlestartstory, std::map<int32_t, std::shared_ptr<battlestartstory_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.battlestartstory";
  static constexpr std::string_view LuaScriptName = "battlestartstory";
  using LocalDataTable = battlestartstory_LocalDataTable;
  using Row = std::shared_ptr<battlestartstory_LocalDataTable>;
};

struct battleendstory_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t BattleID = 0;
  // Text, unlike the numeric Evaluate of completequeststory: comparing two results is a string
  // comparison, in which case and spaces count.
  std::string Result;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(battleendstory_LocalDataTable, ID),
      ENGINE_LUA_FIELD(battleendstory_LocalDataTable, BattleID),
      ENGINE_LUA_FIELD(battleendstory_LocalDataTable, Result));
};

// A key without a row is an ordinary answer for this table: its GetData gives null, where
// entermapstory throws. Callers must test the row before they use it.
class battleendstory : public DataTable<battleendstory, std::map<int32_t, std::shared_ptr<battleendstory_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.battleendstory";
  static constexpr std::string_view LuaScriptName = "battleendstory";
  using LocalDataTable = battleendstory_LocalDataTable;
  using Row = std::shared_ptr<battleendstory_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("battleendstory.GetData", this, key);
    // Switching this to GetThrowing would turn each tested null at the callers into an exception,
    // so the two lookups are not interchangeable.
    return GetOrNull(key);
  }
};

struct takequeststory_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t QuestID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(takequeststory_LocalDataTable, ID),
      ENGINE_LUA_FIELD(takequeststory_LocalDataTable, QuestID));
};

// Same shape as entermapstory, but with TableRelease::Keeps and without a GetData of its own.
class takequeststory : public DataTable<takequeststory, std::map<int32_t, std::shared_ptr<takequeststory_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.takequeststory";
  static constexpr std::string_view LuaScriptName = "takequeststory";
  using LocalDataTable = takequeststory_LocalDataTable;
  using Row = std::shared_ptr<takequeststory_LocalDataTable>;
};

struct completequeststory_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t QuestID = 0;
  // The one member that takequeststory rows lack, which is why the two quest tables have separate
  // row types.
  int32_t Evaluate = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(completequeststory_LocalDataTable, ID),
      ENGINE_LUA_FIELD(completequeststory_LocalDataTable, QuestID),
      ENGINE_LUA_FIELD(completequeststory_LocalDataTable, Evaluate));
};

// A missing key throws here, so a caller that is not sure of its key has to catch
// KeyNotFoundError; the returned row needs no test for absence.
class completequeststory : public DataTable<completequeststory, std::map<int32_t, std::shared_ptr<completequeststory_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.completequeststory";
  static constexpr std::string_view LuaScriptName = "completequeststory";
  using LocalDataTable = completequeststory_LocalDataTable;
  using Row = std::shared_ptr<completequeststory_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("completequeststory.GetData", this, key);
    return GetThrowing(key);
  }
};

// One row of the story module. The table reaches it through two keys, so a single number does not
// name a row.
struct story_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t sort = 0;
  int32_t Pos = 0;
  std::string Name;
  std::string Content;
  std::string HalfBodyImg;
  int32_t Background = 0;
  std::string BGM;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(story_LocalDataTable, ID),
      ENGINE_LUA_FIELD(story_LocalDataTable, sort),
      ENGINE_LUA_FIELD(story_LocalDataTable, Pos),
      ENGINE_LUA_FIELD(story_LocalDataTable, Name),
      ENGINE_LUA_FIELD(story_LocalDataTable, Content),
      ENGINE_LUA_FIELD(story_LocalDataTable, HalfBodyImg),
      ENGINE_LUA_FIELD(story_LocalDataTable, Background),
      ENGINE_LUA_FIELD(story_LocalDataTable, BGM));
};

// A map of maps: the first int32_t selects a group and the second a row inside it. With keys 5 and
// 2 the row is the one under 2 in the inner map of 5. Both levels are ordered, so the rows of a
// group are walked by ascending second key.
class story : public DataTable<story, std::map<int32_t, std::map<int32_t, std::shared_ptr<story_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.story";
  static constexpr std::string_view LuaScriptName = "story";
  using LocalDataTable = story_LocalDataTable;
  using Row = std::shared_ptr<story_LocalDataTable>;
};

struct DialogShow_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  // The only fractional column of this row; the other numbers are whole.
  float TriggerProbability = 0;
  int32_t ShowType = 0;
  int32_t ShowTotalTime = 0;
  // Three numbered sets of sprite, message and vocal follow. They are separate members and not an
  // array, so code that walks the sets has to name each one, and a fourth set would need three
  // members and three entries in the field list.
  std::string Sprite1;
  std::string Message1;
  std::string Vocal1;
  std::string Sprite2;
  std::string Message2;
  std::string Vocal2;
  std::string Sprite3;
  std::string Message3;
  std::string Vocal3;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, ID),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Type),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, TriggerProbability),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, ShowType),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, ShowTotalTime),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Sprite1),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Message1),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Vocal1),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Sprite2),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Message2),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Vocal2),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Sprite3),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Message3),
      ENGINE_LUA_FIELD(DialogShow_LocalDataTable, Vocal3));
};

// Two keys lead to a row, as in story, but this table is declared with TableRelease::Clears.
class DialogShow : public DataTable<DialogShow, std::map<int32_t, std::map<int32_t, std::shared_ptr<DialogShow_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.DialogShow";
  // All lower case, unlike the class name and kTypeName: the first finds the Lua module, the other
  // names the type.
  static constexpr std::string_view LuaScriptName = "dialogshow";
  using LocalDataTable = DialogShow_LocalDataTable;
  using Row = std::shared_ptr<DialogShow_LocalDataTable>;
};

struct Description_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Desc;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Description_LocalDataTable, ID),
      ENGINE_LUA_FIELD(Description_LocalDataTable, Desc));
};

// A number is looked up and a text comes back in Desc; a number without a row gives null, so the
// text must not be read straight off the result.
class Description : public DataTable<Description, std::map<int32_t, std::shared_ptr<Description_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Description";
  static constexpr std::string_view LuaScriptName = "description";
  using LocalDataTable = Description_LocalDataTable;
  using Row = std::shared_ptr<Description_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("Description.GetData", this, key);
    return GetOrNull(key);
  }
};

struct globaltable_LocalDataTable : Object {
  std::string Index;
  // Every setting is text, whatever it means, so a caller that wants a number has to convert it.
  std::string Param;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(globaltable_LocalDataTable, Index),
      ENGINE_LUA_FIELD(globaltable_LocalDataTable, Param));
};

// Keyed by name instead of number. The map compares std::string, so "CardNameSplit" and
// "cardnamesplit" are different keys, and digit keys sort as text: "10" comes before "9".
class globaltable : public DataTable<globaltable, std::map<std::string, std::shared_ptr<globaltable_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.globaltable";
  static constexpr std::string_view LuaScriptName = "globaltable";
  using LocalDataTable = globaltable_LocalDataTable;
  using Row = std::shared_ptr<globaltable_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(const std::string& key) {
    // The enumerator overload ends here as well, after passing a hook of the same name with an
    // int32_t, so the argument under this name can be a number or a string.
    YARV_HOTFIX("globaltable.GetData", this, key);
    return GetThrowing(key);
  }
  // The values index the name array in StoryTables.cpp, so they must run from 0 without gaps and
  // in the same order. A new entry at the end takes 7 and needs an eighth name there and a wider
  // range test; until then 7 would be looked up as "7". The spelling of a name,
  // SpeceilEquipMaxLevel included, is the row key.
  enum class KeyEnum : int32_t {
    DailyPointMax = 0,
    PlayerMaxLevel = 1,
    SpeceilEquipMaxLevel = 2,
    SkillFunctionOpen = 3,
    LadderNormalMaxRank = 4,
    CardNameSplit = 5,
    SurveyTotalOccupiedTime = 6,
  };
  // The row of the enumerator's name (a value without a name: its decimal digits).
  Row GetData(KeyEnum key);
};

struct coefficient_LocalDataTable : Object {
  std::string name;
  // A float, so unlike the Param of globaltable it needs no parsing.
  float value = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(coefficient_LocalDataTable, name),
      ENGINE_LUA_FIELD(coefficient_LocalDataTable, value));
};

// Works like globaltable, with string keys and a throwing lookup, but its enumerator names live in
// the class and go through EnumTraits, so other code can turn them into text and back.
class coefficient : public DataTable<coefficient, std::map<std::string, std::shared_ptr<coefficient_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.coefficient";
  static constexpr std::string_view LuaScriptName = "coefficient";
  using LocalDataTable = coefficient_LocalDataTable;
  using Row = std::shared_ptr<coefficient_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(const std::string& key) {
    YARV_HOTFIX("coefficient.GetData", this, key);
    return GetThrowing(key);
  }
  // Values are positions in kKeyNames and need the same care as those of globaltable: arenaRound3
  // is 16 although its name ends in 3, because the rounds listed are 1, 3, 5 and 7.
  enum class KeyEnum : int32_t {
    fightPower = 0,
    fightWill = 1,
    fightQTE = 2,
    fightPerfect = 3,
    fightGreat = 4,
    fightGood = 5,
    fightBad = 6,
    arenaKill = 7,
    arenaQtePerfect = 8,
    arenaQteGreat = 9,
    arenaQteGood = 10,
    arenaQteBad = 11,
    arenaSkill = 12,
    arenaCombo = 13,
    arenaHealth = 14,
    arenaRound1 = 15,
    arenaRound3 = 16,
    arenaRound5 = 17,
    arenaRound7 = 18,
  };
  // The size is the last value plus one: arenaRound7 is 18, so 19. A name left out at the end
  // would compile, since std::array fills the slot with an empty view, and ToText would then give
  // "18" in place of a name. A name left out in the middle would shift all later ones by one.
  static constexpr std::array<std::string_view, 19> kKeyNames = {
      "fightPower",      "fightWill",     "fightQTE",     "fightPerfect", "fightGreat",   "fightGood",
      "fightBad",        "arenaKill",     "arenaQtePerfect", "arenaQteGreat", "arenaQteGood", "arenaQteBad",
      "arenaSkill",      "arenaCombo",    "arenaHealth",  "arenaRound1",  "arenaRound3",  "arenaRound5",
      "arenaRound7"};
  // The row of the enumerator's name (a value without a name: its decimal digits).
  Row GetData(KeyEnum key);
};

struct randomname_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(randomname_LocalDataTable, ID),
      ENGINE_LUA_FIELD(randomname_LocalDataTable, Name));
};

// Numbered names with no lookup beside those of the base. A caller that wants one at random has to
// allow for gaps, since a map promises no unbroken run of keys.
class randomname : public DataTable<randomname, std::map<int32_t, std::shared_ptr<randomname_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.randomname";
  static constexpr std::string_view LuaScriptName = "randomname";
  using LocalDataTable = randomname_LocalDataTable;
  using Row = std::shared_ptr<randomname_LocalDataTable>;
};

// The number is called Index here and not ID as in the neighbouring tables, so code written for ID
// members does not fit this row.
struct senticaswords_LocalDataTable : Object {
  int32_t Index = 0;
  std::string Content;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(senticaswords_LocalDataTable, Index),
      ENGINE_LUA_FIELD(senticaswords_LocalDataTable, Content));
};

class senticaswords : public DataTable<senticaswords, std::map<int32_t, std::shared_ptr<senticaswords_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.senticaswords";
  static constexpr std::string_view LuaScriptName = "senticaswords";
  using LocalDataTable = senticaswords_LocalDataTable;
  using Row = std::shared_ptr<senticaswords_LocalDataTable>;
};

struct teamChat_LocalDataTable : Object {
  int32_t ID = 0;
  // Lower case, unlike Content in senticaswords and story; the field list repeats this spelling.
  std::string content;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(teamChat_LocalDataTable, ID),
      ENGINE_LUA_FIELD(teamChat_LocalDataTable, content));
};

class teamChat : public DataTable<teamChat, std::map<int32_t, std::shared_ptr<teamChat_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.teamChat";
  // The module is "teamchat" while the class and kTypeName say teamChat, so on a file system that
  // minds case the two are not the same.
  static constexpr std::string_view LuaScriptName = "teamchat";
  using LocalDataTable = teamChat_LocalDataTable;
  using Row = std::shared_ptr<teamChat_LocalDataTable>;
};

// One step of a guide. Most columns are text, even those named after a level or an ID, so the
// conversion from Lua does no checking of numbers for them; whoever reads a column parses it and
// has to deal with an empty one.
struct guide_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Sort = 0;
  std::string TargetScene;
  // Flags such as this one are int32_t and start at 0, so a fresh row has them off when they are
  // tested as a truth value.
  int32_t NeedCloseAllButMain = 0;
  int32_t CanClose = 0;
  int32_t CanJump = 0;
  int32_t JumpTo = 0;
  int32_t IsForced = 0;
  std::string Condition;
  std::string Level;
  std::string MaxLevel;
  std::string CardID;
  std::string ItemID;
  std::string TaskID;
  std::string DungeonID;
  std::string SkillID;
  std::string MonsterID;
  std::string ActivityID;
  std::string Previous;
  std::string Operate;
  std::string Pause;
  std::string TargetUIPrefab;
  std::string PrefabPath;
  std::string DisableList;
  std::string StartPos;
  std::string EndPos;
  std::string DragEndPos;
  std::string DelayTime;
  std::string LightArea;
  // A whole number among text columns; it starts at 0.
  int32_t MaskAlpha = 0;
  std::string ContinuousParam;
  std::string QTEDelayTime;
  std::string DialogPos;
  std::string DialogContent;
  std::string CloseBtnPos;
  std::string StoryID;
  std::string Introduction;
  std::string NeedFinish;
  int32_t IsEndStep = 0;
  std::string SaveList;
  std::string Explain;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(guide_LocalDataTable, ID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Sort),
      ENGINE_LUA_FIELD(guide_LocalDataTable, TargetScene),
      ENGINE_LUA_FIELD(guide_LocalDataTable, NeedCloseAllButMain),
      ENGINE_LUA_FIELD(guide_LocalDataTable, CanClose),
      ENGINE_LUA_FIELD(guide_LocalDataTable, CanJump),
      ENGINE_LUA_FIELD(guide_LocalDataTable, JumpTo),
      ENGINE_LUA_FIELD(guide_LocalDataTable, IsForced),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Condition),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Level),
      ENGINE_LUA_FIELD(guide_LocalDataTable, MaxLevel),
      ENGINE_LUA_FIELD(guide_LocalDataTable, CardID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, ItemID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, TaskID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DungeonID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, SkillID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, MonsterID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, ActivityID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Previous),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Operate),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Pause),
      ENGINE_LUA_FIELD(guide_LocalDataTable, TargetUIPrefab),
      ENGINE_LUA_FIELD(guide_LocalDataTable, PrefabPath),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DisableList),
      ENGINE_LUA_FIELD(guide_LocalDataTable, StartPos),
      ENGINE_LUA_FIELD(guide_LocalDataTable, EndPos),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DragEndPos),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DelayTime),
      ENGINE_LUA_FIELD(guide_LocalDataTable, LightArea),
      ENGINE_LUA_FIELD(guide_LocalDataTable, MaskAlpha),
      ENGINE_LUA_FIELD(guide_LocalDataTable, ContinuousParam),
      ENGINE_LUA_FIELD(guide_LocalDataTable, QTEDelayTime),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DialogPos),
      ENGINE_LUA_FIELD(guide_LocalDataTable, DialogContent),
      ENGINE_LUA_FIELD(guide_LocalDataTable, CloseBtnPos),
      ENGINE_LUA_FIELD(guide_LocalDataTable, StoryID),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Introduction),
      ENGINE_LUA_FIELD(guide_LocalDataTable, NeedFinish),
      ENGINE_LUA_FIELD(guide_LocalDataTable, IsEndStep),
      ENGINE_LUA_FIELD(guide_LocalDataTable, SaveList),
      ENGINE_LUA_FIELD(guide_LocalDataTable, Explain));
};

// Steps are reached by two keys: the outer map holds the groups and the inner one the rows of a
// group in ascending order of the second key. Code that wants the next step can take the next
// inner entry, whose key need not be one higher.
class guide : public DataTable<guide, std::map<int32_t, std::map<int32_t, std::shared_ptr<guide_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.guide";
  static constexpr std::string_view LuaScriptName = "guide";
  using LocalDataTable = guide_LocalDataTable;
  using Row = std::shared_ptr<guide_LocalDataTable>;
};

}  // namespace yarv::DataBase

namespace yarv {
// Stands after the class because it needs KeyEnum and kKeyNames complete, and in namespace yarv
// because a specialisation belongs to the namespace of its primary template. It has to be seen
// before EnumTraits of this enumeration is used; coefficient::GetData(KeyEnum) is therefore
// defined in StoryTables.cpp and not inside the class.
template <>
struct EnumTraits<DataBase::coefficient::KeyEnum>
    : DataBase::KeyEnumTraits<DataBase::coefficient::KeyEnum, DataBase::coefficient::kKeyNames> {};
}  // namespace yarv
