/*
 * Turns rows of tab-separated tables into shared template objects and serves them by id from four
 * independent sets. Each set has one instance slot, a function-local static that Create() fills,
 * Instance() reads and the registered static reset empties. Loading builds templates from fixed
 * column numbers and stores them in the set's maps; a lookup by id that finds nothing answers the
 * set's shared null template. The skill set also derives skills on demand from a base row and
 * keeps the result. Create() comes first, then loading, then lookups.
 */
#include "legacy/TemplateSets.h"

#include <sstream>

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "legacy/LegacyTableRows.h"

namespace yarv::ClientCore {

namespace {

// Being a local static, the slot is made on first use, so the initialization order between files
// does not matter; the reference lets Create() and the reset write to it.
std::shared_ptr<CardTemplateSet>& CardSetInstance() {
  static std::shared_ptr<CardTemplateSet> set;
  return set;
}
std::shared_ptr<SkillTemplateSet>& SkillSetInstance() {
  static std::shared_ptr<SkillTemplateSet> set;
  return set;
}
std::shared_ptr<ItemTemplateSet>& ItemSetInstance() {
  static std::shared_ptr<ItemTemplateSet> set;
  return set;
}
std::shared_ptr<ActivityRuleSet>& RuleSetInstance() {
  static std::shared_ptr<ActivityRuleSet> set;
  return set;
}

// The initializer runs at static initialization only to register the callback; the bool gives it
// something to initialize. After a reset Instance() is null until the next Create(), while holders
// of a set's shared_ptr keep their set alive.
[[maybe_unused]] const bool kTemplateSetsReset = [] {
  RegisterStaticReset([] {
    CardSetInstance().reset();
    SkillSetInstance().reset();
    ItemSetInstance().reset();
    RuleSetInstance().reset();
  });
  return true;
}();

// The cell readers of the template rows: the column's default for a missing or bad cell.
int32_t TemplateInt(const TabFile& t, int32_t row, int32_t col, int32_t def = 0) { return t.getInteger(row, col, def); }
float TemplateFloat(const TabFile& t, int32_t row, int32_t col) { return t.getFloat(row, col, 0.0f); }
std::string TemplateString(const TabFile& t, int32_t row, int32_t col) { return t.getString(row, col, std::string()); }
bool TemplateFlag(const TabFile& t, int32_t row, int32_t col) { return t.getInteger(row, col, 0) == 1; }
// A text cell: each backslash followed by n becomes a line feed.
std::string TemplateText(const TabFile& t, int32_t row, int32_t col) {
  const std::string cell = t.getString(row, col, std::string());
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    // The length test keeps a backslash in the last position as it is instead of looking past the
    // end; a backslash before any character other than n is copied too. A four-character cell of
    // a, backslash, n, b comes out as three characters.
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(cell[i]);
    }
  }
  return out;
}

}  // namespace

// Columns are fixed positions, so a column inserted in the table shifts everything after it. The
// defaults here are the row's, not the members': a row without an id gets ID 0, whereas the null
// template has -1.
CardTemplate::CardTemplate(const TabFile& t, int32_t r) {
  ID = TemplateInt(t, r, 0);
  GroupID = TemplateInt(t, r, 1);
  Name = TemplateString(t, r, 2);
  Stature = TemplateFloat(t, r, 3);
  Qualifications = TemplateInt(t, r, 4, 1);
  BodyParts = TemplateInt(t, r, 5);
  Type = TemplateInt(t, r, 6, -1);
  SubType = TemplateInt(t, r, 7, -1);
  Star = TemplateInt(t, r, 8, 1);
  Level = TemplateInt(t, r, 9, 1);
  mSpirituality = TemplateInt(t, r, 10);
  mExp = TemplateInt(t, r, 11);
  // Columns 12 to 17. A row yields six entries, 0 for a missing cell, but the null template's list
  // is empty, so check the size before indexing.
  Skills.resize(6);
  for (int32_t i = 0; i < 6; ++i) Skills[i] = TemplateInt(t, r, 12 + i);
  // The array order is the column order: 23 numbers fill columns 18 (Life) to 40 (LifeAdd), and
  // ModelUrl follows at 41. Adding or moving an entry shifts the later ones and collides with the
  // fixed numbers below.
  int32_t* const numbers[] = {&Life,          &Attack,         &Defense,      &Strength,   &Agility,  &Intellect,
                              &IncreaseDamage, &ReduceDamage,  &Will,         &Concentration, &BasePower, &BaseRage,
                              &Critical,      &AntiCriticalRate, &CriticalDamage, &HealingRate, &Physique, &AttParam,
                              &DefParam,      &LifeParam,      &AttAdd,       &DefAdd,     &LifeAdd};
  int32_t col = 18;
  for (int32_t* n : numbers) *n = TemplateInt(t, r, col++);
  ModelUrl = TemplateString(t, r, 41);
  ModelScale = TemplateFloat(t, r, 42);
  HeadUrl = TemplateString(t, r, 43);
  Description = TemplateString(t, r, 44);
  IsBoss = TemplateFlag(t, r, 45);
  IsHero = TemplateFlag(t, r, 46);
  AIPath = TemplateString(t, r, 47);
}

SkillTemplate::SkillTemplate(const TabFile& t, int32_t r) {
  ID = TemplateInt(t, r, 0);
  Name = TemplateString(t, r, 1);
  Type = TemplateInt(t, r, 2);
  // Read with TemplateText, like HurtDesc0 to HurtDesc3, so line feeds are made; the other texts,
  // the two hurt values included, stay as the cell holds them.
  Description = TemplateText(t, r, 3);
  Level = TemplateInt(t, r, 4);
  InitColddown = TemplateFloat(t, r, 5);
  Colddown = TemplateFloat(t, r, 6);
  Damage = TemplateInt(t, r, 7);
  Range = TemplateFloat(t, r, 8);
  TargetNumber = TemplateInt(t, r, 9);
  CastTime = TemplateFloat(t, r, 10);
  EffectTime = TemplateFloat(t, r, 11);
  EffectRange = TemplateFloat(t, r, 12);
  EffectNumber = TemplateFloat(t, r, 13);
  EffectDamage = TemplateInt(t, r, 14);
  Percent = TemplateFloat(t, r, 15);
  Param = TemplateFloat(t, r, 16);
  IconUrl = TemplateString(t, r, 17);
  CanBreak = TemplateFlag(t, r, 18);
  ChargeTime = TemplateFloat(t, r, 19);
  Attenuation = TemplateInt(t, r, 20);
  for (int32_t i = 0; i < 6; ++i) Params[i] = TemplateFloat(t, r, 21 + i);
  IncreaseVariable = TemplateInt(t, r, 27);
  AwakenGrow = TemplateString(t, r, 28);
  HurtDesc0 = TemplateText(t, r, 29);
  CurrentHurtValue = TemplateString(t, r, 30);
  HurtDesc1 = TemplateText(t, r, 31);
  HurtDesc2 = TemplateText(t, r, 32);
  NextHurtValue = TemplateString(t, r, 33);
  HurtDesc3 = TemplateText(t, r, 34);
}

ActivityRule::ActivityRule(const TabFile& t, int32_t r) {
  ActivityID = TemplateInt(t, r, 0);
  RuleContent = TemplateText(t, r, 1);
}

ItemTemplatePtr MakeItemTemplate(const TabFile& t, int32_t r) {
  YARV_HOTFIX_AS(ItemTemplatePtr, "ItemTemplate.ctor", r);
  auto item = std::make_shared<ItemTemplate>();
  item->ID = TemplateInt(t, r, 0);
  item->ItemType = TemplateInt(t, r, 1);
  item->SubType = TemplateInt(t, r, 2);
  item->Name = TemplateString(t, r, 3);
  item->Quality = TemplateInt(t, r, 4);
  item->Star = TemplateInt(t, r, 5);
  item->MaxNum = TemplateInt(t, r, 6);
  item->LevelLimitation = TemplateInt(t, r, 7);
  item->JobLimitation = TemplateInt(t, r, 8);
  item->AvailableTime = TemplateInt(t, r, 9);
  item->InvalidTime = TemplateInt(t, r, 10);
  item->SellPrice = TemplateString(t, r, 11);
  item->DropSpar = TemplateInt(t, r, 12);
  item->SuitID = TemplateInt(t, r, 13);
  item->SpecialID = TemplateInt(t, r, 14);
  item->UpgradeLevel = TemplateInt(t, r, 15);
  item->AdvanceLevel = TemplateInt(t, r, 16);
  // Four (type, value) pairs: a type of -1 is skipped, a later pair of a type replaces.
  for (int32_t i = 0; i < 4; ++i) {
    // Slot i reads its type from column 17 + 2i and its value from the next one: i = 3 gives 23
    // and 24, just before IconUrl at 25. Only -1 leaves a slot out; 0, which a missing cell also
    // reads as, is stored like any other type.
    const int32_t type = TemplateInt(t, r, 17 + 2 * i);
    if (type == -1) continue;
    item->Attributes[static_cast<MagicAttribute>(type)] = TemplateInt(t, r, 18 + 2 * i);
  }
  item->IconUrl = TemplateString(t, r, 25);
  item->Description = TemplateString(t, r, 26);
  return item;
}

ItemTemplatePtr MakeNullItemTemplate() {
  YARV_HOTFIX_AS(ItemTemplatePtr, "ItemTemplate.Null");
  auto item = std::make_shared<ItemTemplate>();
  item->ID = -1;
  item->ItemType = -1;
  item->SubType = -1;
  return item;
}

// Cards.

std::shared_ptr<CardTemplateSet> CardTemplateSet::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<CardTemplateSet>, "CardTemplateSet.ctor");
  // Assigning drops the slot's share of the previous set, which lives on only while someone else
  // holds it. Nothing is carried over, so the new set starts empty and needs loading again.
  return CardSetInstance() = std::make_shared<CardTemplateSet>();
}
std::shared_ptr<CardTemplateSet> CardTemplateSet::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<CardTemplateSet>, "CardTemplateSet.Instance");
  return CardSetInstance();
}
void CardTemplateSet::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("CardTemplateSet.loadConfig", this, txt);
  // The callback gets a table whose row 0 is the row at hand, hence the constant 0; the byte
  // overload works the same way.
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void CardTemplateSet::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("CardTemplateSet.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void CardTemplateSet::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("CardTemplateSet.processOneLine", this, curLine);
  auto card = std::make_shared<CardTemplate>(tabFile, curLine);
  mCards.insert_or_assign(card->ID, card);
}
std::shared_ptr<CardTemplate> CardTemplateSet::getCardTemplate(int32_t cardID) {
  YARV_HOTFIX_AS(std::shared_ptr<CardTemplate>, "CardTemplateSet.getCardTemplate", this, cardID);
  auto it = mCards.find(cardID);
  // Every miss answers the same mNull object, so a change made to it would show up in later
  // misses; tell a miss by ID -1.
  return it == mCards.end() ? mNull : it->second;
}
const CardTemplateSet::Map& CardTemplateSet::Cards() const {
  YARV_HOTFIX_AS(const Map&, "CardTemplateSet.Cards", this);
  return mCards;
}

// Skills.

std::shared_ptr<SkillTemplateSet> SkillTemplateSet::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<SkillTemplateSet>, "SkillTemplateSet.ctor");
  return SkillSetInstance() = std::make_shared<SkillTemplateSet>();
}
std::shared_ptr<SkillTemplateSet> SkillTemplateSet::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<SkillTemplateSet>, "SkillTemplateSet.Instance");
  return SkillSetInstance();
}
void SkillTemplateSet::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("SkillTemplateSet.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
// Load both tables before asking for a skill: getSkillTemplate keeps what it derives, and a kept
// skill does not pick up base rows or values loaded afterwards.
void SkillTemplateSet::loadConfig(const std::string& skills, const std::string& values) {
  YARV_HOTFIX_VOID("SkillTemplateSet.loadConfig_Tables", this, skills, values);
  ForEachTemplateTextRow(skills, [this](const TabFile& tab) {
    auto base = std::make_shared<SkillTemplate>(tab, 0);
    // The last two digits are dropped: a base row with ID 1201 is stored under 12 and serves ids
    // 1200 to 1299. Two rows with the same quotient collide and the later wins.
    mBases.insert_or_assign(base->ID / 100, base);
  });
  ForEachTemplateTextRow(values, [this](const TabFile& tab) {
    const int32_t key = tab.getInteger(0, 0, -1);
    if (key == -1) return;
    mValues.insert_or_assign(key, std::make_pair(tab.getString(0, 1, std::string()), tab.getString(0, 2, std::string())));
  });
}
void SkillTemplateSet::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("SkillTemplateSet.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void SkillTemplateSet::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("SkillTemplateSet.processOneLine", this, curLine);
  auto skill = std::make_shared<SkillTemplate>(tabFile, curLine);
  mSkills.insert_or_assign(skill->ID, skill);
}
std::shared_ptr<SkillTemplate> SkillTemplateSet::getSkillTemplate(int32_t skillID) {
  YARV_HOTFIX_AS(std::shared_ptr<SkillTemplate>, "SkillTemplateSet.getSkillTemplate", this, skillID);
  if (auto it = mSkills.find(skillID); it != mSkills.end()) return it->second;
  // For 1203 the base is found under 12 and the level becomes 3. This is reached only when no
  // skill is stored under the id, so rows of the single-table load take precedence.
  auto base = mBases.find(skillID / 100);
  if (base == mBases.end()) return mNull;
  // A copy, because the base is shared by all its levels and must keep its own ID, level and hurt
  // values.
  auto skill = std::make_shared<SkillTemplate>(*base->second);
  skill->ID = skillID;
  skill->Level = skillID % 100;
  // Without a row for this id the copy keeps the hurt values of the base row.
  if (auto v = mValues.find(skillID); v != mValues.end()) {
    skill->CurrentHurtValue = v->second.first;
    skill->NextHurtValue = v->second.second;
  }
  // The id is known to be absent, so this inserts. A lookup can thus add to the map that Skills()
  // exposes, and repeated calls return the same object.
  mSkills.emplace(skillID, skill);
  return skill;
}
const SkillTemplateSet::Map& SkillTemplateSet::Skills() const {
  YARV_HOTFIX_AS(const Map&, "SkillTemplateSet.Skills", this);
  return mSkills;
}

// Items.

std::shared_ptr<ItemTemplateSet> ItemTemplateSet::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<ItemTemplateSet>, "ItemTemplateSet.ctor");
  return ItemSetInstance() = std::make_shared<ItemTemplateSet>();
}
std::shared_ptr<ItemTemplateSet> ItemTemplateSet::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<ItemTemplateSet>, "ItemTemplateSet.Instance");
  return ItemSetInstance();
}
void ItemTemplateSet::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("ItemTemplateSet.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void ItemTemplateSet::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("ItemTemplateSet.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void ItemTemplateSet::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("ItemTemplateSet.processOneLine", this, curLine);
  ItemTemplatePtr item = MakeItemTemplate(tabFile, curLine);
  // operator[] makes the list for a suit's first item. When an id is loaded twice, both templates
  // stay in the suit lists, while mItems keeps only the later one.
  mSuits[item->SuitID].push_back(item);
  mItems.insert_or_assign(item->ID, item);
}
ItemTemplatePtr ItemTemplateSet::getItemTemplate(int32_t itemID) {
  YARV_HOTFIX_AS(ItemTemplatePtr, "ItemTemplateSet.getItemTemplate", this, itemID);
  auto it = mItems.find(itemID);
  return it == mItems.end() ? mNull : it->second;
}
const ItemTemplateList* ItemTemplateSet::getItemTemplateByTierID(int32_t tierID) {
  YARV_HOTFIX_AS(const ItemTemplateList*, "ItemTemplateSet.getItemTemplateByTierID", this, tierID);
  auto it = mSuits.find(tierID);
  // Points into mSuits, whose nodes do not move when other suits are added. The pointer is valid
  // no longer than the set, and a later load can lengthen the list it refers to.
  return it == mSuits.end() ? nullptr : &it->second;
}
const ItemTemplateSet::Map& ItemTemplateSet::Items() const {
  YARV_HOTFIX_AS(const Map&, "ItemTemplateSet.Items", this);
  return mItems;
}

// Activity rules.

std::shared_ptr<ActivityRuleSet> ActivityRuleSet::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<ActivityRuleSet>, "ActivityRuleSet.ctor");
  return RuleSetInstance() = std::make_shared<ActivityRuleSet>();
}
std::shared_ptr<ActivityRuleSet> ActivityRuleSet::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<ActivityRuleSet>, "ActivityRuleSet.Instance");
  return RuleSetInstance();
}
void ActivityRuleSet::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("ActivityRuleSet.loadConfig", this, txt);
  // One table holds the whole text, so rows are addressed by their real index here, unlike in the
  // other sets.
  const TabFile tab(txt);
  for (int32_t row = 0; row < tab.RowNum(); ++row) {
    auto rule = std::make_shared<ActivityRule>(tab, row);
    mRules.insert_or_assign(rule->ActivityID, rule);
  }
}
std::shared_ptr<ActivityRule> ActivityRuleSet::GetActivityRule(int32_t activityID) {
  YARV_HOTFIX_AS(std::shared_ptr<ActivityRule>, "ActivityRuleSet.GetActivityRule", this, activityID);
  auto it = mRules.find(activityID);
  return it == mRules.end() ? mNull : it->second;
}
const ActivityRuleSet::Map& ActivityRuleSet::ActivitiesRule() const {
  YARV_HOTFIX_AS(const Map&, "ActivityRuleSet.ActivitiesRule", this);
  return mRules;
}

std::string LegacyItemName(int32_t itemID, std::string_view who) {
  YARV_HOTFIX("ItemTemplateSet.LegacyItemName", itemID, std::string(who));
  const auto set = ItemTemplateSet::Instance();
  if (!set) {
    LogUtils::LogError(std::string(who), "no legacy item template set has been made");
    return std::string();
  }
  // No null check is needed, since a miss answers the null template. An empty result may therefore
  // mean a missing set, a missing item or an item without a name.
  return set->getItemTemplate(itemID)->Name;
}

}  // namespace yarv::ClientCore
