#pragma once
// The legacy template sets read from tab-separated tables: heroes (CardTemplateSet), skills with
// their per-level derivation (SkillTemplateSet), items grouped by suit (ClientCore::
// ItemTemplateSet, not the DataBase::ItemTemplateSet table that the bag's items read) and the
// rule texts of activities (ActivityRuleSet).
//
// The client never makes or loads a set: a script does. Create() makes a set and makes it the
// set's single instance (replacing an earlier one); Instance() is null until then. Loading adds
// to what a set holds, an id stored again replacing its entry. A lookup by id never answers
// null: it falls back to the set's null template. Cells that a row lacks or that do not parse
// take their column's default; a text column turns each backslash-n pair into a line feed.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/lua/LuaConvert.h"
#include "heroes/ClientCoreItemTemplate.h"
#include "heroes/TabFile.h"

namespace yarv::ClientCore {

// One hero. The null template (default constructed) has ID -1, no skills, 0 and empty texts.
struct CardTemplate : Object {
  static constexpr std::string_view kTypeName = "ClientCore.CardTemplate";
  CardTemplate() = default;
  CardTemplate(const TabFile& tab, int32_t row);

  int32_t ID = -1;
  int32_t GroupID = 0;
  std::string Name;
  float Stature = 0;
  int32_t Qualifications = 0;
  int32_t BodyParts = 0;
  int32_t Type = 0;
  int32_t SubType = 0;
  int32_t Star = 0;
  int32_t Level = 0;
  int32_t Quality = 0;  // no column
  int32_t mSpirituality = 0;
  int32_t mExp = 0;
  std::vector<int32_t> Skills;  // six skill ids for a row
  int32_t Life = 0, Attack = 0, Defense = 0, Strength = 0, Agility = 0, Intellect = 0;
  int32_t IncreaseDamage = 0, ReduceDamage = 0, Will = 0, Concentration = 0, BasePower = 0, BaseRage = 0;
  int32_t Critical = 0, AntiCriticalRate = 0, CriticalDamage = 0, HealingRate = 0, Physique = 0;
  int32_t AttParam = 0, DefParam = 0, LifeParam = 0, AttAdd = 0, DefAdd = 0, LifeAdd = 0;
  std::string ModelUrl;
  float ModelScale = 0;
  std::string HeadUrl;
  std::string Description;  // as the cell holds it (no line feeds made)
  bool IsBoss = false;
  bool IsHero = false;
  std::string AIPath;

  // The script's columns (mSpirituality and mExp have no property).
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(CardTemplate, ID),
      ENGINE_LUA_FIELD(CardTemplate, GroupID),
      ENGINE_LUA_FIELD(CardTemplate, Name),
      ENGINE_LUA_FIELD(CardTemplate, Stature),
      ENGINE_LUA_FIELD(CardTemplate, Qualifications),
      ENGINE_LUA_FIELD(CardTemplate, BodyParts),
      ENGINE_LUA_FIELD(CardTemplate, Type),
      ENGINE_LUA_FIELD(CardTemplate, SubType),
      ENGINE_LUA_FIELD(CardTemplate, Star),
      ENGINE_LUA_FIELD(CardTemplate, Level),
      ENGINE_LUA_FIELD(CardTemplate, Quality),
      ENGINE_LUA_FIELD(CardTemplate, Skills),
      ENGINE_LUA_FIELD(CardTemplate, Life),
      ENGINE_LUA_FIELD(CardTemplate, Attack),
      ENGINE_LUA_FIELD(CardTemplate, Defense),
      ENGINE_LUA_FIELD(CardTemplate, Strength),
      ENGINE_LUA_FIELD(CardTemplate, Agility),
      ENGINE_LUA_FIELD(CardTemplate, Intellect),
      ENGINE_LUA_FIELD(CardTemplate, IncreaseDamage),
      ENGINE_LUA_FIELD(CardTemplate, ReduceDamage),
      ENGINE_LUA_FIELD(CardTemplate, Will),
      ENGINE_LUA_FIELD(CardTemplate, Concentration),
      ENGINE_LUA_FIELD(CardTemplate, BasePower),
      ENGINE_LUA_FIELD(CardTemplate, BaseRage),
      ENGINE_LUA_FIELD(CardTemplate, Critical),
      ENGINE_LUA_FIELD(CardTemplate, AntiCriticalRate),
      ENGINE_LUA_FIELD(CardTemplate, CriticalDamage),
      ENGINE_LUA_FIELD(CardTemplate, HealingRate),
      ENGINE_LUA_FIELD(CardTemplate, Physique),
      ENGINE_LUA_FIELD(CardTemplate, AttParam),
      ENGINE_LUA_FIELD(CardTemplate, DefParam),
      ENGINE_LUA_FIELD(CardTemplate, LifeParam),
      ENGINE_LUA_FIELD(CardTemplate, AttAdd),
      ENGINE_LUA_FIELD(CardTemplate, DefAdd),
      ENGINE_LUA_FIELD(CardTemplate, LifeAdd),
      ENGINE_LUA_FIELD(CardTemplate, ModelUrl),
      ENGINE_LUA_FIELD(CardTemplate, ModelScale),
      ENGINE_LUA_FIELD(CardTemplate, HeadUrl),
      ENGINE_LUA_FIELD(CardTemplate, Description),
      ENGINE_LUA_FIELD(CardTemplate, IsBoss),
      ENGINE_LUA_FIELD(CardTemplate, IsHero),
      ENGINE_LUA_FIELD(CardTemplate, AIPath));
};

// One skill at one level. The null template has ID -1 and zero or empty everything else.
struct SkillTemplate : Object {
  static constexpr std::string_view kTypeName = "ClientCore.SkillTemplate";
  SkillTemplate() = default;
  SkillTemplate(const TabFile& tab, int32_t row);
  SkillTemplate(const SkillTemplate&) = default;  // every field, the parameters into an array of its own

  int32_t ID = -1;
  std::string Name;
  int32_t Type = 0;  // a Skill::Type value
  std::string Description;
  int32_t Level = 0;
  float InitColddown = 0;
  float Colddown = 0;
  int32_t Damage = 0;
  float Range = 0;
  int32_t TargetNumber = 0;
  float CastTime = 0;
  float EffectTime = 0;
  float EffectRange = 0;
  float EffectNumber = 0;
  int32_t EffectDamage = 0;
  float Percent = 0;
  float Param = 0;
  std::string IconUrl;
  bool CanBreak = false;
  float ChargeTime = 0;
  int32_t Attenuation = 0;
  std::vector<float> Params = std::vector<float>(6);  // six parameters
  int32_t IncreaseVariable = 0;
  std::string AwakenGrow;
  std::string HurtDesc0;
  std::string CurrentHurtValue;
  std::string HurtDesc1;
  std::string HurtDesc2;
  std::string NextHurtValue;
  std::string HurtDesc3;

  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(SkillTemplate, ID),
      ENGINE_LUA_FIELD(SkillTemplate, Name),
      ENGINE_LUA_FIELD(SkillTemplate, Type),
      ENGINE_LUA_FIELD(SkillTemplate, Description),
      ENGINE_LUA_FIELD(SkillTemplate, Level),
      ENGINE_LUA_FIELD(SkillTemplate, InitColddown),
      ENGINE_LUA_FIELD(SkillTemplate, Colddown),
      ENGINE_LUA_FIELD(SkillTemplate, Damage),
      ENGINE_LUA_FIELD(SkillTemplate, Range),
      ENGINE_LUA_FIELD(SkillTemplate, TargetNumber),
      ENGINE_LUA_FIELD(SkillTemplate, CastTime),
      ENGINE_LUA_FIELD(SkillTemplate, EffectTime),
      ENGINE_LUA_FIELD(SkillTemplate, EffectRange),
      ENGINE_LUA_FIELD(SkillTemplate, EffectNumber),
      ENGINE_LUA_FIELD(SkillTemplate, EffectDamage),
      ENGINE_LUA_FIELD(SkillTemplate, Percent),
      ENGINE_LUA_FIELD(SkillTemplate, Param),
      ENGINE_LUA_FIELD(SkillTemplate, IconUrl),
      ENGINE_LUA_FIELD(SkillTemplate, CanBreak),
      ENGINE_LUA_FIELD(SkillTemplate, ChargeTime),
      ENGINE_LUA_FIELD(SkillTemplate, Attenuation),
      ENGINE_LUA_FIELD(SkillTemplate, Params),
      ENGINE_LUA_FIELD(SkillTemplate, IncreaseVariable),
      ENGINE_LUA_FIELD(SkillTemplate, AwakenGrow),
      ENGINE_LUA_FIELD(SkillTemplate, HurtDesc0),
      ENGINE_LUA_FIELD(SkillTemplate, CurrentHurtValue),
      ENGINE_LUA_FIELD(SkillTemplate, HurtDesc1),
      ENGINE_LUA_FIELD(SkillTemplate, HurtDesc2),
      ENGINE_LUA_FIELD(SkillTemplate, NextHurtValue),
      ENGINE_LUA_FIELD(SkillTemplate, HurtDesc3));
};

// The rule text of one activity. The null rule has ActivityID -1 and an empty text.
struct ActivityRule : Object {
  static constexpr std::string_view kTypeName = "ClientCore.ActivityRule";
  ActivityRule() = default;
  ActivityRule(const TabFile& tab, int32_t row);
  int32_t ActivityID = -1;
  std::string RuleContent;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(ActivityRule, ActivityID), ENGINE_LUA_FIELD(ActivityRule, RuleContent));
};

// An item template of the legacy set from one row (columns 0 to 26); the null item template
// has ID, ItemType and SubType -1.
ItemTemplatePtr MakeItemTemplate(const TabFile& tab, int32_t row);
ItemTemplatePtr MakeNullItemTemplate();

class CardTemplateSet : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.CardTemplateSet";
  using Map = std::map<int32_t, std::shared_ptr<CardTemplate>>;

  // A new set, now the instance.
  static std::shared_ptr<CardTemplateSet> Create();
  // The last set made; null while none was.
  static std::shared_ptr<CardTemplateSet> Instance();

  // A text table (its first line a header) or row-serialized bytes (no header).
  void loadConfig(const std::string& txt);
  void loadConfig(std::span<const uint8_t> data);
  void processOneLine(const TabFile& tabFile, int32_t curLine);
  // Never null: the null template when no card has the id.
  [[nodiscard]] std::shared_ptr<CardTemplate> getCardTemplate(int32_t cardID);
  [[nodiscard]] const Map& Cards() const;

 private:
  Map mCards;
  std::shared_ptr<CardTemplate> mNull = std::make_shared<CardTemplate>();
};

class SkillTemplateSet : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.SkillTemplateSet";
  using Map = std::map<int32_t, std::shared_ptr<SkillTemplate>>;

  static std::shared_ptr<SkillTemplateSet> Create();
  static std::shared_ptr<SkillTemplateSet> Instance();

  void loadConfig(const std::string& txt);
  // The two-table load: base rows (stored under ID / 100, not in Skills) and the hurt values
  // by skill id (column 0; a row whose key is missing or -1 is skipped).
  void loadConfig(const std::string& skills, const std::string& values);
  void loadConfig(std::span<const uint8_t> data);
  void processOneLine(const TabFile& tabFile, int32_t curLine);
  // The stored skill; else a copy of the base row of skillID / 100 with that ID, the level
  // skillID % 100 and its hurt values, stored and returned again later; else the null template.
  [[nodiscard]] std::shared_ptr<SkillTemplate> getSkillTemplate(int32_t skillID);
  [[nodiscard]] const Map& Skills() const;

 private:
  Map mSkills;
  Map mBases;
  std::map<int32_t, std::pair<std::string, std::string>> mValues;
  std::shared_ptr<SkillTemplate> mNull = std::make_shared<SkillTemplate>();
};

class ItemTemplateSet : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.ItemTemplateSet";
  using Map = std::map<int32_t, ItemTemplatePtr>;

  static std::shared_ptr<ItemTemplateSet> Create();
  static std::shared_ptr<ItemTemplateSet> Instance();

  void loadConfig(const std::string& txt);
  void loadConfig(std::span<const uint8_t> data);
  // Appends the row's template to its suit's list, then stores it by id.
  void processOneLine(const TabFile& tabFile, int32_t curLine);
  [[nodiscard]] ItemTemplatePtr getItemTemplate(int32_t itemID);
  // The set's own list of that suit id, in load order; null when no template has it.
  [[nodiscard]] const ItemTemplateList* getItemTemplateByTierID(int32_t tierID);
  [[nodiscard]] const Map& Items() const;

 private:
  Map mItems;
  std::map<int32_t, ItemTemplateList> mSuits;
  ItemTemplatePtr mNull = MakeNullItemTemplate();
};

class ActivityRuleSet : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.ActivityRuleSet";
  using Map = std::map<int32_t, std::shared_ptr<ActivityRule>>;

  static std::shared_ptr<ActivityRuleSet> Create();
  static std::shared_ptr<ActivityRuleSet> Instance();

  // The whole text at once: header dropped, lines without a tab ignored, a later id replacing.
  void loadConfig(const std::string& txt);
  [[nodiscard]] std::shared_ptr<ActivityRule> GetActivityRule(int32_t activityID);
  [[nodiscard]] const Map& ActivitiesRule() const;

 private:
  Map mRules;
  std::shared_ptr<ActivityRule> mNull = std::make_shared<ActivityRule>();
};

// The name of an item's legacy template, for the texts the client makes itself: the null
// template's (empty) name when the set has no such item, and the empty text with an error
// logged under `who` when no set was made.
std::string LegacyItemName(int32_t itemID, std::string_view who);

}  // namespace yarv::ClientCore
