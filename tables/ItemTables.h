/*
 * Gives C++ typed access to game data that lives in Lua modules. A row struct mirrors one record,
 * and its kLuaFields list names the members to be read from Lua. A table class passes its own
 * type, its map type and its load and release policies to DataTable, from which it inherits the
 * storage and the lookups. Where a GetData exists, the key passes the hotfix hook and then goes to
 * GetOrNull or GetThrowing, so an absent key gives null in some tables and an exception in others.
 * Four tables nest their rows under two keys, and itemspecequip alone builds a second index.
 */
#pragma once
// Item, equipment and economy tables. Each table is a singleton over the rows of its Lua module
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

// The columns an item template row shares with the legacy item template
// (ClientCore::ItemTemplate, heroes/): everything but the id, the type and the attributes. The
// row's only base, so that its column list's member pointers need no adjustment.
struct ItemTemplateColumns : Object {
  // ID and Type are left to the derived row. The initialisers put 0 in the numbers of a fresh row,
  // so a 0 read later does not tell a stored zero from a column that was never filled.
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t Star = 0;
  int32_t MaxNum = 0;
  int32_t LevelLimitation = 0;
  int32_t JobLimitation = 0;
  int32_t AvailableTime = 0;
  int32_t InvalidTime = 0;
  // Held as text, unlike the integer columns around it. Code that adds or compares prices has to
  // parse it first and allow for the empty string that a fresh row holds.
  std::string SellPrice;
  int32_t DropSpar = 0;
  int32_t SuitID = 0;
  int32_t SpecialID = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  std::string IconUrl;
  std::string Description;
};

// One item record of 35 columns: 17 come from ItemTemplateColumns and 18 are declared here. Code
// written against the base reaches the shared columns but not ID, Type or the attributes, so
// moving a column between the two structs changes what such code can read.
struct ItemTemplateSet_LocalDataTable : ItemTemplateColumns {
  int32_t ID = 0;
  int32_t Type = 0;
  // Four numbered pairs start here, each an attribute and its value. They are separate members and
  // not an array, so code that walks them has to name each pair, and a fifth pair would take two
  // members and two list entries.
  int32_t Attributes01 = 0;
  int32_t AttributesValue01 = 0;
  int32_t Attributes02 = 0;
  int32_t AttributesValue02 = 0;
  int32_t Attributes03 = 0;
  int32_t AttributesValue03 = 0;
  int32_t Attributes04 = 0;
  int32_t AttributesValue04 = 0;
  int32_t ModelID = 0;
  int32_t Output_DungeonID = 0;
  int32_t EffectID = 0;
  std::string BigIcon;
  int32_t Param = 0;
  std::string ExParam;
  std::string ModelPath;
  int32_t SkillExp = 0;
  // Has to stay below the columns: the initialiser of a static constexpr member is compiled where
  // it stands and sees only members declared above it. A new column takes two edits, the member
  // and its entry here; with the member alone the code still compiles, but the list does not know
  // the column. The inherited columns are named through the derived type like the others.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, ID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Type),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Name),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Star),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, MaxNum),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, JobLimitation),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AvailableTime),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, InvalidTime),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, SellPrice),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, DropSpar),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, SuitID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, SpecialID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AdvanceLevel),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Attributes01),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AttributesValue01),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Attributes02),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AttributesValue02),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Attributes03),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AttributesValue03),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Attributes04),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, AttributesValue04),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, IconUrl),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Description),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, ModelID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Output_DungeonID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, EffectID),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, BigIcon),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, Param),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, ExParam),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(ItemTemplateSet_LocalDataTable, SkillExp));
};

// Passing the class itself as the first argument gives DataTable the concrete type at compile
// time, so each table is its own instantiation with its own map. The std::map keeps the rows in
// ascending key order, whatever order they were inserted in.
class ItemTemplateSet : public DataTable<ItemTemplateSet, std::map<int32_t, std::shared_ptr<ItemTemplateSet_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.ItemTemplateSet";
  // All lower case, while the class name is not; the other tables here spell the two alike. Lua
  // compares strings by case, so this name cannot be derived from the class name.
  static constexpr std::string_view LuaScriptName = "itemtemplateset";
  using LocalDataTable = ItemTemplateSet_LocalDataTable;
  using Row = std::shared_ptr<ItemTemplateSet_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    // The hook stands before the lookup, so it is handed the key just as the caller gave it, even
    // when no row has that key.
    YARV_HOTFIX("ItemTemplateSet.GetData", this, key);
    // An absent key is an ordinary result here, and callers have to test the pointer before using
    // the row. The pointer shares ownership: a row in a caller's hands outlives its removal from
    // the map, and a write through it is seen by all other holders.
    return GetOrNull(key);
  }
};

// Repeats the 35 columns of the item template row by name and type but derives straight from
// Object. It is therefore not an ItemTemplateColumns: code that takes that base cannot be given
// one of these rows, and a column added to the base does not appear here.
struct itembox_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t Star = 0;
  int32_t MaxNum = 0;
  int32_t LevelLimitation = 0;
  int32_t JobLimitation = 0;
  int32_t AvailableTime = 0;
  int32_t InvalidTime = 0;
  std::string SellPrice;
  int32_t DropSpar = 0;
  int32_t SuitID = 0;
  int32_t SpecialID = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  int32_t Attributes01 = 0;
  int32_t AttributesValue01 = 0;
  int32_t Attributes02 = 0;
  int32_t AttributesValue02 = 0;
  int32_t Attributes03 = 0;
  int32_t AttributesValue03 = 0;
  int32_t Attributes04 = 0;
  int32_t AttributesValue04 = 0;
  std::string IconUrl;
  std::string Description;
  int32_t ModelID = 0;
  int32_t Output_DungeonID = 0;
  int32_t EffectID = 0;
  std::string BigIcon;
  int32_t Param = 0;
  std::string ModelPath;
  int32_t SkillExp = 0;
  // Comes last here, while the item template row has it between Param and ModelPath. Code should
  // name the column and not count positions across the two types.
  std::string ExParam;
  // Follows the order of declaration. The item template row's list cannot match its layout that
  // way, because its base columns come first in the object but are listed after Type.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(itembox_LocalDataTable, ID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Type),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Name),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Star),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, MaxNum),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, JobLimitation),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AvailableTime),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, InvalidTime),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, SellPrice),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, DropSpar),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, SuitID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, SpecialID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AdvanceLevel),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Attributes01),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AttributesValue01),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Attributes02),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AttributesValue02),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Attributes03),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AttributesValue03),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Attributes04),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, AttributesValue04),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, IconUrl),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Description),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, ModelID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Output_DungeonID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, EffectID),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, BigIcon),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, Param),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, SkillExp),
      ENGINE_LUA_FIELD(itembox_LocalDataTable, ExParam));
};

// A flat map from one int32 key to one row, like ItemTemplateSet, but with a row type of its own.
// The same number looked up in both tables gives two separate objects, and a change to one does
// not reach the other.
class itembox : public DataTable<itembox, std::map<int32_t, std::shared_ptr<itembox_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.itembox";
  static constexpr std::string_view LuaScriptName = "itembox";
  using LocalDataTable = itembox_LocalDataTable;
  using Row = std::shared_ptr<itembox_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("itembox.GetData", this, key);
    // A miss leaves by exception, so the result needs no null test for absence, but code that only
    // wants to know whether a key exists has to be ready to catch. ItemTemplateSet answers the
    // same miss with null, so moving a call from one table to the other changes the error handling
    // it needs.
    return GetThrowing(key);
  }
};

// Has the columns of itembox except ExParam, which makes 34. A function template that reads
// ExParam compiles for itembox rows and item template rows but not for these.
struct itemconsumable_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t Star = 0;
  int32_t MaxNum = 0;
  int32_t LevelLimitation = 0;
  int32_t JobLimitation = 0;
  int32_t AvailableTime = 0;
  int32_t InvalidTime = 0;
  // Text here too, so sorting rows by this member directly gives string order, in which "100"
  // comes before "20".
  std::string SellPrice;
  int32_t DropSpar = 0;
  int32_t SuitID = 0;
  int32_t SpecialID = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  int32_t Attributes01 = 0;
  int32_t AttributesValue01 = 0;
  int32_t Attributes02 = 0;
  int32_t AttributesValue02 = 0;
  int32_t Attributes03 = 0;
  int32_t AttributesValue03 = 0;
  int32_t Attributes04 = 0;
  int32_t AttributesValue04 = 0;
  std::string IconUrl;
  std::string Description;
  int32_t ModelID = 0;
  int32_t Output_DungeonID = 0;
  int32_t EffectID = 0;
  std::string BigIcon;
  int32_t Param = 0;
  std::string ModelPath;
  int32_t SkillExp = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, ID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Type),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Name),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Star),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, MaxNum),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, JobLimitation),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AvailableTime),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, InvalidTime),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, SellPrice),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, DropSpar),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, SuitID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, SpecialID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AdvanceLevel),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Attributes01),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AttributesValue01),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Attributes02),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AttributesValue02),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Attributes03),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AttributesValue03),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Attributes04),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, AttributesValue04),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, IconUrl),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Description),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, ModelID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Output_DungeonID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, EffectID),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, BigIcon),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, Param),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(itemconsumable_LocalDataTable, SkillExp));
};

// The release policy is a template argument, fixed per table at compile time. This one takes
// Clears, as do most tables here; commonReward, qualitycolor and avatar take Keeps. A row pointer
// that a caller holds stays valid whatever happens to the map, since it owns a share of the row.
class itemconsumable : public DataTable<itemconsumable, std::map<int32_t, std::shared_ptr<itemconsumable_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.itemconsumable";
  static constexpr std::string_view LuaScriptName = "itemconsumable";
  using LocalDataTable = itemconsumable_LocalDataTable;
  using Row = std::shared_ptr<itemconsumable_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("itemconsumable.GetData", this, key);
    // No value is set apart as "no item" before the lookup. A caller that uses 0 for an empty slot
    // has to test for it first, or the call raises KeyNotFoundError unless the table really has a
    // row 0.
    return GetThrowing(key);
  }
};

// Has the same 34 columns in the same order as the itemconsumable row, yet it is a distinct type,
// so a shared pointer to one does not convert to the other. A change to the common columns has to
// be made in each struct by hand.
struct itemspecequip_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t Star = 0;
  int32_t MaxNum = 0;
  int32_t LevelLimitation = 0;
  int32_t JobLimitation = 0;
  int32_t AvailableTime = 0;
  int32_t InvalidTime = 0;
  std::string SellPrice;
  int32_t DropSpar = 0;
  // The value the suit index groups by. The index is filled in InitData, so changing this on a
  // loaded row leaves the row listed under its former suit.
  int32_t SuitID = 0;
  int32_t SpecialID = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  int32_t Attributes01 = 0;
  int32_t AttributesValue01 = 0;
  int32_t Attributes02 = 0;
  int32_t AttributesValue02 = 0;
  int32_t Attributes03 = 0;
  int32_t AttributesValue03 = 0;
  int32_t Attributes04 = 0;
  int32_t AttributesValue04 = 0;
  std::string IconUrl;
  std::string Description;
  int32_t ModelID = 0;
  int32_t Output_DungeonID = 0;
  int32_t EffectID = 0;
  std::string BigIcon;
  int32_t Param = 0;
  std::string ModelPath;
  int32_t SkillExp = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, ID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Type),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Name),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Star),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, MaxNum),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, LevelLimitation),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, JobLimitation),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AvailableTime),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, InvalidTime),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, SellPrice),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, DropSpar),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, SuitID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, SpecialID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AdvanceLevel),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Attributes01),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AttributesValue01),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Attributes02),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AttributesValue02),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Attributes03),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AttributesValue03),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Attributes04),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, AttributesValue04),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, IconUrl),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Description),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, ModelID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Output_DungeonID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, EffectID),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, BigIcon),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, Param),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(itemspecequip_LocalDataTable, SkillExp));
};

// Adds a way in by suit. Say rows 101 and 103 have SuitID 7 and row 102 has SuitID 0: the index
// then holds 7 with [101, 103] and 0 with [102]. The rows have to be loaded before the index is
// built, as it is made from them. Its lists hold shared pointers to the same row objects, so the
// rows listed there stay alive after ReleaseData for as long as the index does.
class itemspecequip : public DataTable<itemspecequip, std::map<int32_t, std::shared_ptr<itemspecequip_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.itemspecequip";
  static constexpr std::string_view LuaScriptName = "itemspecequip";
  using LocalDataTable = itemspecequip_LocalDataTable;
  using Row = std::shared_ptr<itemspecequip_LocalDataTable>;
  using RowList = std::vector<Row>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("itemspecequip.GetData", this, key);
    // This lookup throws on a miss while GetDataBySuitID gives null, so a caller that uses both
    // needs both kinds of check. The suit list is handed out by shared pointer to the index's own
    // vector: adding, removing or sorting in it alters what later callers get, so copy it first.
    return GetThrowing(key);
  }
  // Suit id -> the rows of that suit, in ascending key order (every row, a SuitID of 0 too).
  // ReleaseData keeps it.
  std::map<int32_t, std::shared_ptr<RowList>> m_cachedDataTableBySuitID;

  // The rows, then the suit index; MissingTableError when the module gave no table.
  void InitData() override;
  // The rows of a suit (the index's own list), or null.
  std::shared_ptr<RowList> GetDataBySuitID(int32_t suitID);
};

// Has room for one attribute with its percentage and one skill number, where an item row has four
// attribute pairs.
struct itemsuit_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Numbers = 0;
  int32_t AttributesID = 0;
  // An integer, so a fractional value cannot be held. The percentages in the equipment upgrade and
  // advance rows are text instead, and code that handles both needs two ways to read them.
  int32_t AttributesPercentage = 0;
  int32_t SuitSkill = 0;
  std::string SuitName;
  std::string Description;
  std::string Address;
  std::string ModelPath;
  int32_t EffectType = 0;
  std::string EffectName;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, ID),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, Numbers),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, AttributesID),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, AttributesPercentage),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, SuitSkill),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, SuitName),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, Description),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, Address),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, EffectType),
      ENGINE_LUA_FIELD(itemsuit_LocalDataTable, EffectName));
};

// One key leads to one row, so several records for a suit can only exist under different keys.
// Code that expects a list should not look for it here: the grouping of equipment by suit is in
// itemspecequip.
class itemsuit : public DataTable<itemsuit, std::map<int32_t, std::shared_ptr<itemsuit_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.itemsuit";
  static constexpr std::string_view LuaScriptName = "itemsuit";
  using LocalDataTable = itemsuit_LocalDataTable;
  using Row = std::shared_ptr<itemsuit_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("itemsuit.GetData", this, key);
    // Throws on a miss, so test a suit number that may mean "no suit" before passing it in.
    return GetThrowing(key);
  }
};

// Refers to its item by number only and holds no name, quality or icon, so code that needs those
// has to read them from an item table.
struct bag_LocalDataTable : Object {
  int32_t ItemID = 0;
  int32_t Operation = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(bag_LocalDataTable, ItemID),
      ENGINE_LUA_FIELD(bag_LocalDataTable, Operation));
};

// Adds the names and row types but no GetData, so there is no hotfix point here and no fixed
// answer to an absent key, as the item tables have.
class bag : public DataTable<bag, std::map<int32_t, std::shared_ptr<bag_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.bag";
  static constexpr std::string_view LuaScriptName = "bag";
  using LocalDataTable = bag_LocalDataTable;
  using Row = std::shared_ptr<bag_LocalDataTable>;
};

// Pairs one integer with one string, with no item data beside them.
struct corner_LocalDataTable : Object {
  int32_t MaterialID = 0;
  // Differs from the table's name only in its capital letter. Both C++ and Lua tell the two apart
  // by case, so the spelling has to be kept exactly.
  std::string Corner;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(corner_LocalDataTable, MaterialID),
      ENGINE_LUA_FIELD(corner_LocalDataTable, Corner));
};

// Rows are found by an int32 key only; going from a Corner text back to its material takes a walk
// over the rows, and several rows may hold the same text.
class corner : public DataTable<corner, std::map<int32_t, std::shared_ptr<corner_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.corner";
  static constexpr std::string_view LuaScriptName = "corner";
  using LocalDataTable = corner_LocalDataTable;
  using Row = std::shared_ptr<corner_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("corner.GetData", this, key);
    // Null means there is no row for the key. A row whose Corner is empty is a different case and
    // comes back non-null, so a caller that wants text to show has to test both.
    return GetOrNull(key);
  }
};

// Has no ID column; the one integer is Type, and the other two columns are text.
struct currencyrescorce_LocalDataTable : Object {
  int32_t Type = 0;
  std::string Name;
  std::string Desc;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(currencyrescorce_LocalDataTable, Type),
      ENGINE_LUA_FIELD(currencyrescorce_LocalDataTable, Name),
      ENGINE_LUA_FIELD(currencyrescorce_LocalDataTable, Desc));
};

// The unusual spelling is repeated in the type name, the script name and the hook name. Correcting
// it in one place only would leave the C++ class and the strings that stand for it out of step.
class currencyrescorce : public DataTable<currencyrescorce, std::map<int32_t, std::shared_ptr<currencyrescorce_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.currencyrescorce";
  static constexpr std::string_view LuaScriptName = "currencyrescorce";
  using LocalDataTable = currencyrescorce_LocalDataTable;
  using Row = std::shared_ptr<currencyrescorce_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("currencyrescorce.GetData", this, key);
    // An unknown currency number raises KeyNotFoundError here and does not give an empty name, so
    // check numbers that come from outside the tables before this call.
    return GetThrowing(key);
  }
};

// Every column but ID is text, even those named like numbers, such as Mutexnumber and
// Randomprobability. The row stores them unparsed, so badly formed text shows up only in the code
// that reads it.
struct commonReward_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Fixedreward;
  std::string Randomitem;
  std::string Randomprobability;
  std::string Mustfall;
  std::string Mutexdrop;
  std::string Mutexnumber;
  std::string Sharedrop;
  std::string Flopdrop;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, ID),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Fixedreward),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Randomitem),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Randomprobability),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Mustfall),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Mutexdrop),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Mutexnumber),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Sharedrop),
      ENGINE_LUA_FIELD(commonReward_LocalDataTable, Flopdrop));
};

// Takes TableRelease::Keeps, unlike the item tables. Going over to Clears would change how long
// the map holds its rows, which matters to code that keeps references or iterators into the map
// and not row pointers.
class commonReward : public DataTable<commonReward, std::map<int32_t, std::shared_ptr<commonReward_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.commonReward";
  // The capital R is part of the module name; a lower-case spelling would be a different string to
  // Lua.
  static constexpr std::string_view LuaScriptName = "commonReward";
  using LocalDataTable = commonReward_LocalDataTable;
  using Row = std::shared_ptr<commonReward_LocalDataTable>;
};

// System is text and Quality an integer, the same types, in the same order, as the two keys of the
// table's nested map.
struct qualitycolor_LocalDataTable : Object {
  std::string System;
  int32_t Quality = 0;
  // Colours are stored as text and not as packed numbers. A fresh row has them empty, so parsing
  // code needs an answer for an empty string.
  std::string HexColor;
  std::string Address;
  std::string Effect;
  std::string Address2;
  std::string TextHexColor;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, System),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, Quality),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, HexColor),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, Address),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, Effect),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, Address2),
      ENGINE_LUA_FIELD(qualitycolor_LocalDataTable, TextHexColor));
};

// Reaching a row takes two steps: a text key selects an inner map, and an int32 key selects the
// row in it. Either step can miss, so use find at both levels; operator[] would insert an empty
// inner map or a null row in place of reporting the miss. The outer keys sort as strings, so "10"
// comes before "2".
class qualitycolor : public DataTable<qualitycolor, std::map<std::string, std::map<int32_t, std::shared_ptr<qualitycolor_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.qualitycolor";
  static constexpr std::string_view LuaScriptName = "qualitycolor";
  using LocalDataTable = qualitycolor_LocalDataTable;
  using Row = std::shared_ptr<qualitycolor_LocalDataTable>;
};

// Index is an integer and not a position in a container: the rows sit in a map, so the numbers may
// have gaps.
struct tag_LocalDataTable : Object {
  int32_t Index = 0;
  std::string Display;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(tag_LocalDataTable, Index),
      ENGINE_LUA_FIELD(tag_LocalDataTable, Display));
};

class tag : public DataTable<tag, std::map<int32_t, std::shared_ptr<tag_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.tag";
  static constexpr std::string_view LuaScriptName = "tag";
  using LocalDataTable = tag_LocalDataTable;
  using Row = std::shared_ptr<tag_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("tag.GetData", this, key);
    // Null on a miss, as in corner, so a caller can pass a number that may have no tag and simply
    // show nothing.
    return GetOrNull(key);
  }
};

// Resource is the only text column. The four integers start at 0, so a fresh row has Type 0 and
// Condition 0 and looks the same as a record that stores those values.
struct avatar_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t Type = 0;
  std::string Resource;
  int32_t Condition = 0;
  int32_t Param = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(avatar_LocalDataTable, Index),
      ENGINE_LUA_FIELD(avatar_LocalDataTable, Type),
      ENGINE_LUA_FIELD(avatar_LocalDataTable, Resource),
      ENGINE_LUA_FIELD(avatar_LocalDataTable, Condition),
      ENGINE_LUA_FIELD(avatar_LocalDataTable, Param));
};

// Takes Keeps, as commonReward and qualitycolor do, and declares no GetData. Iteration goes by
// ascending key, which need not be the order of the records in the module.
class avatar : public DataTable<avatar, std::map<int32_t, std::shared_ptr<avatar_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.avatar";
  static constexpr std::string_view LuaScriptName = "avatar";
  using LocalDataTable = avatar_LocalDataTable;
  using Row = std::shared_ptr<avatar_LocalDataTable>;
};

struct equipupgrade_LocalDataTable : Object {
  // The one column here that starts with a lower-case letter. The field macro is given only this
  // member name, so do not change its case to match its neighbours.
  int32_t configid = 0;
  int32_t Position = 0;
  int32_t UpgradeLevel = 0;
  // From here on the columns are text, while the attribute values of item rows are int32. Code
  // that adds an upgrade to an item's own values has to convert first.
  std::string Price;
  std::string Life;
  std::string Attack;
  std::string Defense;
  std::string LifePercentage;
  std::string AttackPercentage;
  std::string DefensePercentage;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, configid),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, Position),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, Price),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, Life),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, Attack),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, Defense),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, LifePercentage),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, AttackPercentage),
      ENGINE_LUA_FIELD(equipupgrade_LocalDataTable, DefensePercentage));
};

// Two int32 keys lead to a row. The first selects an inner map and the second a row in it: under
// first key 3, second keys 1, 2 and 10 are visited in that order, since integers sort by value. A
// missing first key means there is no inner map at all, so test for it before looking up the
// second.
class equipupgrade : public DataTable<equipupgrade, std::map<int32_t, std::map<int32_t, std::shared_ptr<equipupgrade_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.equipupgrade";
  static constexpr std::string_view LuaScriptName = "equipupgrade";
  using LocalDataTable = equipupgrade_LocalDataTable;
  using Row = std::shared_ptr<equipupgrade_LocalDataTable>;
};

// Shares its six stat columns, Life to DefensePercentage, with the equipupgrade row by name and
// type, so one function template can read them from both. It has Material where that row has
// Price, and QualityLevel in place of configid.
struct equipadvance_LocalDataTable : Object {
  int32_t Position = 0;
  int32_t QualityLevel = 0;
  int32_t UpgradeLevel = 0;
  std::string Material;
  std::string Life;
  std::string Attack;
  std::string Defense;
  std::string LifePercentage;
  std::string AttackPercentage;
  std::string DefensePercentage;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, Position),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, QualityLevel),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, UpgradeLevel),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, Material),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, Life),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, Attack),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, Defense),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, LifePercentage),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, AttackPercentage),
      ENGINE_LUA_FIELD(equipadvance_LocalDataTable, DefensePercentage));
};

// Nested by two int32 keys like equipupgrade, but the inner maps hold another row type, so an
// inner map of one table cannot be passed where the other's is expected.
class equipadvance : public DataTable<equipadvance, std::map<int32_t, std::map<int32_t, std::shared_ptr<equipadvance_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.equipadvance";
  static constexpr std::string_view LuaScriptName = "equipadvance";
  using LocalDataTable = equipadvance_LocalDataTable;
  using Row = std::shared_ptr<equipadvance_LocalDataTable>;
};

struct equipwakened_LocalDataTable : Object {
  int32_t ID = 0;
  // One number per row, so a row can lead to just one other id. Following NewID from row to row
  // needs an end condition: the next id may have no row, and nothing in the type rules out a loop.
  int32_t NewID = 0;
  std::string Material;
  // Text, unlike the integer UpgradeLevel and QualityLevel of the other equipment rows, so it
  // cannot be compared with a level before it is parsed.
  std::string UnlockLevel;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(equipwakened_LocalDataTable, ID),
      ENGINE_LUA_FIELD(equipwakened_LocalDataTable, NewID),
      ENGINE_LUA_FIELD(equipwakened_LocalDataTable, Material),
      ENGINE_LUA_FIELD(equipwakened_LocalDataTable, UnlockLevel));
};

// A flat map, unlike the other equipment upgrade and advance tables, so one lookup is enough and
// there is no inner map to test.
class equipwakened : public DataTable<equipwakened, std::map<int32_t, std::shared_ptr<equipwakened_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.equipwakened";
  static constexpr std::string_view LuaScriptName = "equipwakened";
  using LocalDataTable = equipwakened_LocalDataTable;
  using Row = std::shared_ptr<equipwakened_LocalDataTable>;
};

struct specequipadvance_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Level = 0;
  // Numbered like the attribute columns of item rows, but there is only one, so there is no series
  // to walk.
  std::string Material01;
  std::string Life;
  std::string Attack;
  std::string Defense;
  std::string LifePercentage;
  std::string AttackPercentage;
  std::string DefensePercentage;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, ID),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, Level),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, Material01),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, Life),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, Attack),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, Defense),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, LifePercentage),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, AttackPercentage),
      ENGINE_LUA_FIELD(specequipadvance_LocalDataTable, DefensePercentage));
};

// The last of the nested tables. Copying an inner map copies its row pointers and not the rows, so
// a change made through the copy still reaches the shared row.
class specequipadvance : public DataTable<specequipadvance, std::map<int32_t, std::map<int32_t, std::shared_ptr<specequipadvance_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.specequipadvance";
  static constexpr std::string_view LuaScriptName = "specequipadvance";
  using LocalDataTable = specequipadvance_LocalDataTable;
  using Row = std::shared_ptr<specequipadvance_LocalDataTable>;
};

// Its Value is an int32, unlike the text stat columns of the advance rows, and can be used in
// arithmetic without parsing.
struct equiprelations_LocalDataTable : Object {
  int32_t RelationID = 0;
  std::string Name;
  int32_t Attribute = 0;
  int32_t Value = 0;
  int32_t CardID = 0;
  int32_t EquipID = 0;
  int32_t Index = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, RelationID),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, Name),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, Attribute),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, Value),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, CardID),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, EquipID),
      ENGINE_LUA_FIELD(equiprelations_LocalDataTable, Index));
};

// A flat map with one int32 key and no second index such as itemspecequip has. Finding rows by any
// column other than the key therefore means a walk over all of them, so a caller that does this
// often should keep its own grouping.
class equiprelations : public DataTable<equiprelations, std::map<int32_t, std::shared_ptr<equiprelations_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.equiprelations";
  static constexpr std::string_view LuaScriptName = "equiprelations";
  using LocalDataTable = equiprelations_LocalDataTable;
  using Row = std::shared_ptr<equiprelations_LocalDataTable>;
};

}  // namespace yarv::DataBase
