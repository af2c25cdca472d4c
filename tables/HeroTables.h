/*
 * Pairs plain row structs with table classes for the Lua modules behind them. A row's kLuaFields
 * names the members bound to Lua, and its table class hands DataTable a key-to-row container type
 * plus a load and a release policy. Lookups go through the base: GetOrNull gives null for an
 * absent key, GetThrowing raises KeyNotFoundError, Rows() gives the whole container. Only cards is
 * declared TableLoad::Stepped, so its GetData makes sure of the load first. Two tables also keep
 * data derived from their rows, cards its monster-group index and cardcombines its parsed list,
 * and that data has to follow the load.
 */
#pragma once
// Hero and giant tables. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"

namespace yarv::DataBase {

// The parsed Combine and Destruction cells of one cardcombines row.
struct CardWithCombine {
  int32_t CardID = 0;
  // Zero is also what GetCombineIDByCardID returns for an unknown hero, so an entry left at 0
  // looks the same to its callers as no entry.
  int32_t CombineID = 0;
  int32_t CombineNum = 0;
  int32_t DestructionID = 0;
  int32_t DestructionNum = 0;
};

// One row of the cards module. A new column takes two edits, the member and its entry in
// kLuaFields, and the odd spellings (Realtionships, bortherskill, TaTOaROpostion) have to be the
// same in both because the field macro is given the member's own identifier. The initializers
// leave a fresh row at zeros and empty strings.
struct cards_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Group = 0;
  std::string Name;
  std::string GroupName;
  int32_t Stature = 0;
  int32_t Qualifications = 0;
  int32_t BodyParts = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  int32_t Star = 0;
  int32_t Level = 0;
  int32_t Realtionships = 0;
  int32_t Exp = 0;
  int32_t AttackSkill = 0;
  int32_t PowerSkill = 0;
  int32_t ChangePowerSkill = 0;
  int32_t RageSkill = 0;
  int32_t PassiveSkill = 0;
  // Handled unlike the two columns after it in GetCardPassiveState: 0 still counts as an entry
  // here, while PassiveState2 and PassiveState3 are taken only above 0. The values 0, 12, 0
  // therefore give the list {0, 12}, and -1 here gives nullopt whatever the other two hold.
  int32_t PassiveState = 0;
  int32_t PassiveState2 = 0;
  int32_t PassiveState3 = 0;
  int32_t Life = 0;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t Strength = 0;
  int32_t Agility = 0;
  int32_t Intellect = 0;
  int32_t IncreaseDamage = 0;
  int32_t ReduceDamage = 0;
  int32_t Will = 0;
  int32_t Concentration = 0;
  int32_t BasePower = 0;
  int32_t BaseRage = 0;
  int32_t Critical = 0;
  int32_t AntiCriticalRate = 0;
  int32_t CriticalDamage = 0;
  int32_t HealingRate = 0;
  int32_t Physique = 0;
  int32_t SkillIncreaseDamage = 0;
  int32_t SkillReduceDamage = 0;
  int32_t AntiInjury = 0;
  int32_t LifeReply = 0;
  int32_t AttParam = 0;
  int32_t DefParam = 0;
  int32_t LifeParam = 0;
  int32_t AttAdd = 0;
  int32_t DefAdd = 0;
  int32_t LifeAdd = 0;
  std::string ModelPath;
  int32_t Scale = 0;
  std::string HeadIcon;
  std::string SpecialIcon;
  std::string Desc;
  std::string CreatureDefine;
  std::string Coordinate;
  int32_t Execute = 0;
  std::string Character2D;
  std::string Coordinate2D;
  // The one floating-point column of the row. Scale is a separate integer column and CardScale a
  // separate text one, so the three are not interchangeable.
  float ModelScale = 0;
  // Holds pairs of clip and path, parted by semicolons. For "hit:a/x;die:a/y", GetBattleSoundPath
  // with "die" gives "a/y", and a clip that is not listed gives nullopt.
  std::string Sound;
  std::string AOEStagePath;
  int32_t ExecuteLimit = 0;
  std::string CardQJPath;
  std::string CardBJPath;
  std::string CardScale;
  std::string Character2DZoom;
  std::string CardIcon;
  std::string SkillShowPosition;
  std::string bortherskill;
  std::string BindingPosition;
  std::string SkillShowVoice;
  std::string Tag;
  int32_t SkillIDForShow = 0;
  std::string AtlasPosition;
  std::string TaTOaROpostion;
  std::string RUIpostion;
  std::string FC;
  // Being static, the list adds nothing to the size of a row. A member missing from it still
  // compiles, but it is then not among the bound fields, and numeric columns would go on showing
  // their initial 0, which looks like real data.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cards_LocalDataTable, ID),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Group),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Name),
      ENGINE_LUA_FIELD(cards_LocalDataTable, GroupName),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Stature),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Qualifications),
      ENGINE_LUA_FIELD(cards_LocalDataTable, BodyParts),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Type),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Star),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Level),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Realtionships),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Exp),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AttackSkill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, PowerSkill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, ChangePowerSkill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, RageSkill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, PassiveSkill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, PassiveState),
      ENGINE_LUA_FIELD(cards_LocalDataTable, PassiveState2),
      ENGINE_LUA_FIELD(cards_LocalDataTable, PassiveState3),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Life),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Attack),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Defense),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Strength),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Agility),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Intellect),
      ENGINE_LUA_FIELD(cards_LocalDataTable, IncreaseDamage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, ReduceDamage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Will),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Concentration),
      ENGINE_LUA_FIELD(cards_LocalDataTable, BasePower),
      ENGINE_LUA_FIELD(cards_LocalDataTable, BaseRage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Critical),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AntiCriticalRate),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CriticalDamage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, HealingRate),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Physique),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SkillIncreaseDamage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SkillReduceDamage),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AntiInjury),
      ENGINE_LUA_FIELD(cards_LocalDataTable, LifeReply),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AttParam),
      ENGINE_LUA_FIELD(cards_LocalDataTable, DefParam),
      ENGINE_LUA_FIELD(cards_LocalDataTable, LifeParam),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AttAdd),
      ENGINE_LUA_FIELD(cards_LocalDataTable, DefAdd),
      ENGINE_LUA_FIELD(cards_LocalDataTable, LifeAdd),
      ENGINE_LUA_FIELD(cards_LocalDataTable, ModelPath),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Scale),
      ENGINE_LUA_FIELD(cards_LocalDataTable, HeadIcon),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SpecialIcon),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CreatureDefine),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Coordinate),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Execute),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Character2D),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Coordinate2D),
      ENGINE_LUA_FIELD(cards_LocalDataTable, ModelScale),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Sound),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AOEStagePath),
      ENGINE_LUA_FIELD(cards_LocalDataTable, ExecuteLimit),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CardQJPath),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CardBJPath),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CardScale),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Character2DZoom),
      ENGINE_LUA_FIELD(cards_LocalDataTable, CardIcon),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SkillShowPosition),
      ENGINE_LUA_FIELD(cards_LocalDataTable, bortherskill),
      ENGINE_LUA_FIELD(cards_LocalDataTable, BindingPosition),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SkillShowVoice),
      ENGINE_LUA_FIELD(cards_LocalDataTable, Tag),
      ENGINE_LUA_FIELD(cards_LocalDataTable, SkillIDForShow),
      ENGINE_LUA_FIELD(cards_LocalDataTable, AtlasPosition),
      ENGINE_LUA_FIELD(cards_LocalDataTable, TaTOaROpostion),
      ENGINE_LUA_FIELD(cards_LocalDataTable, RUIpostion),
      ENGINE_LUA_FIELD(cards_LocalDataTable, FC));
};

// The stepped load means that the object can exist before its rows do, so code that reads rows has
// to get them loaded first, as GetData does. The map is ordered, which is what gives the lists of
// the monster-group index their ascending key order. That index holds shared pointers of its own,
// so the rows it lists stay alive after ReleaseData has cleared the map.
class cards : public DataTable<cards, std::map<int32_t, std::shared_ptr<cards_LocalDataTable>>, TableLoad::Stepped, TableRelease::Clears> {
 public:
  // The row type is exposed under this name with ".LocalDataTable" added, so a change here has to
  // be matched in the ExposeRow call.
  static constexpr std::string_view kTypeName = "DataBase.cards";
  // The bare module name, without the "DataBase." prefix that kTypeName carries.
  static constexpr std::string_view LuaScriptName = "cards";
  using LocalDataTable = cards_LocalDataTable;
  using Row = std::shared_ptr<cards_LocalDataTable>;
  using RowList = std::vector<Row>;
  // Numbering starts at 1, so a value-initialized UnitType matches no enumerator. kUnitTypeNames
  // has an empty string in slot 0 to keep its names lined up with these values.
  enum class UnitType : int32_t { Attack = 1, Support = 2, Defence = 3 };
  // Numbering starts at 0, so a value-initialized UnitSubType is already Strength and cannot stand
  // for "not set".
  enum class UnitSubType : int32_t { Strength = 0, Agility = 1, Intellect = 2 };

  // Monster group id -> the rows of that group (rows in ascending key order); null until
  // Initialize builds it. Built once; ReleaseData keeps it.
  std::shared_ptr<std::map<int32_t, std::shared_ptr<RowList>>> mMosterLocalDataTableDict;

  // The first load step, then the monster-group index.
  void Initialize() override;
  // The row of a key or null; loads the rows first when the stepped load has not.
  Row GetData(int32_t key) {
    // The string has the form class.method and the parameters follow this in order, so a renamed
    // method or a changed parameter list has to be carried over here. The hook comes first, ahead
    // of the load.
    YARV_HOTFIX("cards.GetData", this, key);
    // Has to precede the lookup: with the stepped load still unfinished, GetOrNull could return
    // null for a key that the module does contain.
    EnsureLoaded();
    return GetOrNull(key);
  }
  // The rows of a monster group (the index's own list), or null.
  std::shared_ptr<RowList> GetLocalDataTableByMonsterGroup(int32_t groupID);
  // PassiveState, then PassiveState2 and PassiveState3 where above 0; nullopt for a null row or
  // a negative PassiveState.
  std::optional<std::vector<int32_t>> GetCardPassiveState(const Row& row);
  // The audio path of a clip name in the row's Sound cell ("clip:path;clip:path"), or nullopt.
  std::optional<std::string> GetBattleSoundPath(const Row& row, const std::string& clipName);

 private:
  // Fills mMosterLocalDataTableDict, so it needs the rows in place before it runs. The outer
  // pointer carries the state: null means not built yet, whereas a built index without groups is a
  // non-null, empty map.
  void BuildMonsterGroupIndex();
};

// The raw form of a combine row. Combine and Destruction are text cells, and each one is parsed
// into an id and a count, which end up in the matching pair of members of CardWithCombine.
struct cardcombines_LocalDataTable : Object {
  int32_t CardID = 0;
  std::string Combine;
  std::string Destruction;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardcombines_LocalDataTable, CardID),
      ENGINE_LUA_FIELD(cardcombines_LocalDataTable, Combine),
      ENGINE_LUA_FIELD(cardcombines_LocalDataTable, Destruction));
};

// Keeps a second container beside the base's map. DataTable knows nothing of m_lisCardCombineData,
// which is why both the load and the release are overridden here: the vector has to be filled
// after the rows arrive and dropped along with them.
class cardcombines : public DataTable<cardcombines, std::map<int32_t, std::shared_ptr<cardcombines_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardcombines";
  static constexpr std::string_view LuaScriptName = "cardcombines";
  using LocalDataTable = cardcombines_LocalDataTable;
  using Row = std::shared_ptr<cardcombines_LocalDataTable>;
  // One entry per row, in row order.
  std::vector<CardWithCombine> m_lisCardCombineData;
  // The base's InitData has to come before any walk over the rows, because Rows() throws
  // MissingTableError when there is no table. itemspecequip::InitData follows the same order and
  // clears its derived data before refilling it, so that a second load does not double the
  // entries.
  void InitData() override;
  // TableRelease::Clears covers the base's own container only. Without an override the parsed
  // entries would outlive the rows they were made from.
  void ReleaseData() override;
  // The hero whose combine item is combineID, or 0 (first match in row order).
  int32_t GetCardIDByCombineID(int32_t combineID);
  // The combine item of a hero, or 0.
  int32_t GetCombineIDByCardID(int32_t cardID);
};

struct cardlevelparam_LocalDataTable : Object {
  int32_t level = 0;
  int32_t levelparam = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardlevelparam_LocalDataTable, level),
      ENGINE_LUA_FIELD(cardlevelparam_LocalDataTable, levelparam));
};

// Loaded on creation, so GetData goes straight to the map without the EnsureLoaded call that cards
// needs. An absent key gives null and no exception, so callers must test the result before using
// the row.
class cardlevelparam : public DataTable<cardlevelparam, std::map<int32_t, std::shared_ptr<cardlevelparam_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardlevelparam";
  static constexpr std::string_view LuaScriptName = "cardlevelparam";
  using LocalDataTable = cardlevelparam_LocalDataTable;
  using Row = std::shared_ptr<cardlevelparam_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("cardlevelparam.GetData", this, key);
    return GetOrNull(key);
  }
};

// Carries two costs for the same level side by side. GetLevelUpExperice picks the column by its
// isGorun flag: Gorunexp when true, Exp when false.
struct cardlevelup_LocalDataTable : Object {
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t Gorunexp = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardlevelup_LocalDataTable, Level),
      ENGINE_LUA_FIELD(cardlevelup_LocalDataTable, Exp),
      ENGINE_LUA_FIELD(cardlevelup_LocalDataTable, Gorunexp));
};

// The cost of reaching a level stands in that level's own row, so the row of startLevel is not
// counted. With Exp 100 at level 2 and 150 at level 3, going from 1 to 3 with 30 in hand needs 100
// + 150 - 30 = 220. If level 3 had no row, the sum would stop after level 2 and give 100 - 30 =
// 70, with no sign that the target was out of reach.
class cardlevelup : public DataTable<cardlevelup, std::map<int32_t, std::shared_ptr<cardlevelup_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardlevelup";
  static constexpr std::string_view LuaScriptName = "cardlevelup";
  using LocalDataTable = cardlevelup_LocalDataTable;
  using Row = std::shared_ptr<cardlevelup_LocalDataTable>;
  // Experience still needed from startLevel to targetLevel: the Exp (Gorunexp for giants) of
  // every level above startLevel up to targetLevel, stopping at the first level without a row,
  // minus the current experience.
  int32_t GetLevelUpExperice(bool isGorun, int32_t startLevel, int32_t targetLevel, int32_t cardCurrentExperice);
};

// The four card and star pairs are flat, numbered members, so code that goes through them has to
// name each one. A pair that is not filled in stays at 0 in both members, and 0 has to be read as
// an empty slot.
struct cardrelations_LocalDataTable : Object {
  int32_t RelationID = 0;
  std::string Name;
  int32_t Attribute = 0;
  int32_t Value = 0;
  int32_t Card1 = 0;
  int32_t star1 = 0;
  int32_t Card2 = 0;
  int32_t star2 = 0;
  int32_t Card3 = 0;
  int32_t star3 = 0;
  int32_t Card4 = 0;
  int32_t star4 = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, RelationID),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Name),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Attribute),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Value),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Card1),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, star1),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Card2),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, star2),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Card3),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, star3),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, Card4),
      ENGINE_LUA_FIELD(cardrelations_LocalDataTable, star4));
};

// Adds only names and aliases to the base, so its rows are reached through what DataTable itself
// offers.
class cardrelations : public DataTable<cardrelations, std::map<int32_t, std::shared_ptr<cardrelations_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardrelations";
  static constexpr std::string_view LuaScriptName = "cardrelations";
  using LocalDataTable = cardrelations_LocalDataTable;
  using Row = std::shared_ptr<cardrelations_LocalDataTable>;
};

struct cardshow_LocalDataTable : Object {
  int32_t Type = 0;
  int32_t SubType = 0;
  int32_t Index = 0;
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardshow_LocalDataTable, Type),
      ENGINE_LUA_FIELD(cardshow_LocalDataTable, SubType),
      ENGINE_LUA_FIELD(cardshow_LocalDataTable, Index),
      ENGINE_LUA_FIELD(cardshow_LocalDataTable, ID),
      ENGINE_LUA_FIELD(cardshow_LocalDataTable, Name));
};

// The container nests three maps, so a row is found with three integer keys in turn and each step
// can miss. On a mutable map, operator[] would insert an empty inner map or a null row for an
// absent key, so a lookup should use find at each level.
class cardshow : public DataTable<cardshow, std::map<int32_t, std::map<int32_t, std::map<int32_t, std::shared_ptr<cardshow_LocalDataTable>>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardshow";
  static constexpr std::string_view LuaScriptName = "cardshow";
  using LocalDataTable = cardshow_LocalDataTable;
  using Row = std::shared_ptr<cardshow_LocalDataTable>;
};

// Most of the stat columns are text here, though cards_LocalDataTable has integers under the names
// Life and Attack. They need parsing before any arithmetic, and code written for one row type does
// not carry over to the other.
struct cardupgrade_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Level = 0;
  std::string Price;
  int32_t PlayerLevel = 0;
  std::string Material01;
  std::string Life;
  std::string Attack;
  // Spelled with a c in this row but with an s in cards_LocalDataTable and
  // cardwaken_LocalDataTable. The spelling is part of the binding, so evening it out would change
  // the name given to the field macro.
  std::string Defence;
  std::string LifePercent;
  std::string AttackPercent;
  std::string DefencePercent;
  int32_t UpgradeParam = 0;
  std::string SkillChange;
  std::string ExtraParm;
  std::string UnlockLevel;
  std::string NeedLevel;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, ID),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Level),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Price),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, PlayerLevel),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Material01),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Life),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Attack),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, Defence),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, LifePercent),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, AttackPercent),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, DefencePercent),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, UpgradeParam),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, SkillChange),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, ExtraParm),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, UnlockLevel),
      ENGINE_LUA_FIELD(cardupgrade_LocalDataTable, NeedLevel));
};

// Two integer keys lead to a row. A missing outer key and a missing inner key are separate misses,
// and both have to be checked.
class cardupgrade : public DataTable<cardupgrade, std::map<int32_t, std::map<int32_t, std::shared_ptr<cardupgrade_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardupgrade";
  static constexpr std::string_view LuaScriptName = "cardupgrade";
  using LocalDataTable = cardupgrade_LocalDataTable;
  using Row = std::shared_ptr<cardupgrade_LocalDataTable>;
};

// The three Param columns are integers that can be used directly, while Material and Skill are
// text cells.
struct cardwaken_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Star = 0;
  std::string Material;
  std::string Skill;
  int32_t LifeParam = 0;
  int32_t AttackParam = 0;
  int32_t DefenseParam = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, ID),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, Star),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, Material),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, Skill),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, LifeParam),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, AttackParam),
      ENGINE_LUA_FIELD(cardwaken_LocalDataTable, DefenseParam));
};

// Has the same two-level shape as cardupgrade. The size of the outer map counts first-level keys,
// not rows; a total needs the sizes of the inner maps added up.
class cardwaken : public DataTable<cardwaken, std::map<int32_t, std::map<int32_t, std::shared_ptr<cardwaken_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.cardwaken";
  static constexpr std::string_view LuaScriptName = "cardwaken";
  using LocalDataTable = cardwaken_LocalDataTable;
  using Row = std::shared_ptr<cardwaken_LocalDataTable>;
};

struct leader_LocalDataTable : Object {
  int32_t CardID = 0;
  std::string des;
  int32_t view = 0;
  int32_t willpower = 0;
  int32_t supplies = 0;
  std::string CertainEvent;
  std::string ProbEvent;
  // Text in this row, while the column of the same name in brennorgorun_LocalDataTable is an
  // integer.
  std::string BUFF;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(leader_LocalDataTable, CardID),
      ENGINE_LUA_FIELD(leader_LocalDataTable, des),
      ENGINE_LUA_FIELD(leader_LocalDataTable, view),
      ENGINE_LUA_FIELD(leader_LocalDataTable, willpower),
      ENGINE_LUA_FIELD(leader_LocalDataTable, supplies),
      ENGINE_LUA_FIELD(leader_LocalDataTable, CertainEvent),
      ENGINE_LUA_FIELD(leader_LocalDataTable, ProbEvent),
      ENGINE_LUA_FIELD(leader_LocalDataTable, BUFF));
};

// The one table here with a method that hands out its whole content. GetAllData is for C++
// callers: the script registration lists no method for leader.
class leader : public DataTable<leader, std::map<int32_t, std::shared_ptr<leader_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.leader";
  static constexpr std::string_view LuaScriptName = "leader";
  using LocalDataTable = leader_LocalDataTable;
  using Row = std::shared_ptr<leader_LocalDataTable>;
  // Every row, in key order.
  std::vector<Row> GetAllData() {
    YARV_HOTFIX("leader.GetAllData", this);
    // A fresh vector for each call. Callers may sort or trim it without touching the table, but
    // the rows behind the pointers are the table's own, so a change made to a row shows
    // everywhere. The pointers also keep the rows alive should the table be cleared meanwhile.
    std::vector<Row> rows;
    // The order comes from std::map, which iterates by ascending key. A null row, if the map holds
    // one, is passed on as it is, and an empty table gives an empty vector.
    for (const auto& [key, row] : Rows()) rows.push_back(row);
    return rows;
  }
};

// BUFF and BuffID are separate integer columns, as are HP, HpParam and HpNumbers; similar names do
// not make them interchangeable. Rank and RecommendCard are the text cells.
struct brennorgorun_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Group = 0;
  int32_t Index = 0;
  int32_t HP = 0;
  int32_t ExpectRound = 0;
  int32_t StandardRound = 0;
  int32_t HpParam = 0;
  int32_t HpNumbers = 0;
  int32_t Dungeons = 0;
  int32_t RewardsID = 0;
  std::string Rank;
  int32_t BUFF = 0;
  std::string RecommendCard;
  int32_t BuffID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, ID),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, Group),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, Index),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, HP),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, ExpectRound),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, StandardRound),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, HpParam),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, HpNumbers),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, Dungeons),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, RewardsID),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, Rank),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, BUFF),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, RecommendCard),
      ENGINE_LUA_FIELD(brennorgorun_LocalDataTable, BuffID));
};

// Differs from cards and cardlevelparam in how a miss shows: GetData throws and does not return
// null, so a caller that is not sure of its key has to be ready for the exception.
class brennorgorun : public DataTable<brennorgorun, std::map<int32_t, std::shared_ptr<brennorgorun_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.brennorgorun";
  static constexpr std::string_view LuaScriptName = "brennorgorun";
  using LocalDataTable = brennorgorun_LocalDataTable;
  using Row = std::shared_ptr<brennorgorun_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("brennorgorun.GetData", this, key);
    return GetThrowing(key);
  }
};

// The row holds nothing but its CardID, so what matters is which ids are present. CombineHandBook
// gathers these values for the heroes' list.
struct handbookcards_LocalDataTable : Object {
  int32_t CardID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(handbookcards_LocalDataTable, CardID));
};

class handbookcards : public DataTable<handbookcards, std::map<int32_t, std::shared_ptr<handbookcards_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.handbookcards";
  static constexpr std::string_view LuaScriptName = "handbookcards";
  using LocalDataTable = handbookcards_LocalDataTable;
  using Row = std::shared_ptr<handbookcards_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("handbookcards.GetData", this, key);
    return GetThrowing(key);
  }
};

// Same layout as handbookcards_LocalDataTable but a type of its own, which keeps rows of the two
// handbooks from being mixed up by the compiler.
struct handbookgoruns_LocalDataTable : Object {
  int32_t CardID = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(handbookgoruns_LocalDataTable, CardID));
};

// Has no GetData of its own, unlike handbookcards. Its rows serve CombineHandBook when that is
// built with isCard false.
class handbookgoruns : public DataTable<handbookgoruns, std::map<int32_t, std::shared_ptr<handbookgoruns_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.handbookgoruns";
  static constexpr std::string_view LuaScriptName = "handbookgoruns";
  using LocalDataTable = handbookgoruns_LocalDataTable;
  using Row = std::shared_ptr<handbookgoruns_LocalDataTable>;
};

// The single column is Num, not CardID, and CombineHandBook does not draw on this table.
struct handbookblack_LocalDataTable : Object {
  int32_t Num = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(handbookblack_LocalDataTable, Num));
};

class handbookblack : public DataTable<handbookblack, std::map<int32_t, std::shared_ptr<handbookblack_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.handbookblack";
  static constexpr std::string_view LuaScriptName = "handbookblack";
  using LocalDataTable = handbookblack_LocalDataTable;
  using Row = std::shared_ptr<handbookblack_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("handbookblack.GetData", this, key);
    return GetThrowing(key);
  }
};

struct combines_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Level = 0;
  int32_t Gold = 0;
  int32_t TargetID = 0;
  std::string Material1;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(combines_LocalDataTable, ID),
      ENGINE_LUA_FIELD(combines_LocalDataTable, Level),
      ENGINE_LUA_FIELD(combines_LocalDataTable, Gold),
      ENGINE_LUA_FIELD(combines_LocalDataTable, TargetID),
      ENGINE_LUA_FIELD(combines_LocalDataTable, Material1));
};

// The ids a handbook lists: every CardID of handbookcards (heroes) or handbookgoruns (giants),
// in ascending key order.
class CombineHandBook {
 public:
  // True selects the heroes' table and false the giants'. The constructor is explicit, so a stray
  // bool is not silently turned into a handbook.
  explicit CombineHandBook(bool isCard);
  // Holds plain integers and no row pointers, so the list stays as it was built even if the
  // handbook tables release their rows later.
  std::vector<int32_t> m_card;
};

// Not to be confused with cardcombines: this table has its own module and row type, keeps no
// parsed list, and its GetData throws on an unknown key where the lookups of cardcombines return
// 0.
class combines : public DataTable<combines, std::map<int32_t, std::shared_ptr<combines_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.combines";
  static constexpr std::string_view LuaScriptName = "combines";
  using LocalDataTable = combines_LocalDataTable;
  using Row = std::shared_ptr<combines_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("combines.GetData", this, key);
    return GetThrowing(key);
  }
};

}  // namespace yarv::DataBase

namespace yarv {
namespace DataBase::detail {
// The position is the enumerator's value, so Support = 2 is the third entry, and the empty first
// entry keeps the rest in step. A new enumerator needs its name at the matching index and a larger
// array size. Because the array is inline, every source that includes the header shares one
// object, which matters as it serves as a template argument below.
inline constexpr std::array<std::string_view, 4> kUnitTypeNames = {"", "Attack", "Support", "Defence"};
// No filler is needed, since UnitSubType starts at 0: Intellect = 2 is the third entry.
inline constexpr std::array<std::string_view, 3> kUnitSubTypeNames = {"Strength", "Agility", "Intellect"};
}  // namespace DataBase::detail

// A specialization has to sit in the namespace of its primary template, hence the return to yarv
// after DataBase is closed. It also has to be visible before anything uses EnumTraits for this
// enum, so it stays in the same header as the enum.
template <>
struct EnumTraits<DataBase::cards::UnitType>
    : DataBase::KeyEnumTraits<DataBase::cards::UnitType, DataBase::detail::kUnitTypeNames> {};
// Both enums share KeyEnumTraits and differ only in the name array passed, so each enum must be
// paired with its own array.
template <>
struct EnumTraits<DataBase::cards::UnitSubType>
    : DataBase::KeyEnumTraits<DataBase::cards::UnitSubType, DataBase::detail::kUnitSubTypeNames> {};
}  // namespace yarv
