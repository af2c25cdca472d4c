/*
 * Answers the hero screens' questions from the configuration tables, the hero cache and the recent
 * team. Initialize fills four lookup maps that lead from a hero id to relation ids and granted
 * skill ids. The CardSkill constructor reads the two skill maps through the singleton, so they
 * must be filled before it runs. The sort methods share SortedCards, which works on a copy or on
 * the remembered list. The three stat previews share AddValue. GetSkillMaxLevel and IsSameSkill
 * follow the skillupgrade table from id to id, and ChainWalk ends a chain that loops.
 */
#include "heroes/ClientRoleSyatemManeger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRoleSyatemManeger);

namespace {

constexpr std::string_view kTag = "ClientRoleSyatemManeger";

// The rows of a table, or null when it holds none.
template <class T>
const typename T::MapType* RowsOf() {
  // A table object without loaded rows counts the same as no table, so callers test one pointer.
  // They borrow the rows and must not free them.
  T* table = T::Instance();
  return table && table->m_cachedDataTable ? table->m_cachedDataTable.get() : nullptr;
}

// A skill id held in a text cell; nullopt for an empty or non-numeric cell.
std::optional<int32_t> SkillIdOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t id = 0;
  const auto [ptr, ec] = InvariantFromChars(text.data(), text.data() + text.size(), id);
  // The whole trimmed text must be a number: "12" gives 12, while "12a" stops before the end and
  // gives nullopt.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return id;
}

// 32-bit two's-complement sum and product.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// The ceiling as an int; values outside the int range (and NaN) saturate instead of being
// undefined.
int32_t CeilToInt(float v) {
  const float c = std::ceil(v);
  if (!(c == c)) return 0;
  // 2147483648.0f is 2^31, the first value above the int range; the largest int itself has no
  // exact float. The lower bound is tested with < because -2^31 still fits.
  if (c >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (c < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(c);
}

// The walk of a skill's upgrade chain, stopping (logged) when it comes back to an id.
struct ChainWalk {
  std::unordered_set<int32_t> seen;
  // The first visit of an id passes and the second ends the walk. Nothing empties seen, so each
  // walk needs a ChainWalk of its own.
  bool Visit(int32_t id) {
    if (seen.insert(id).second) return true;
    LogUtils::LogError(kTag, Format("skillupgrade: the chain comes back to {0}", id));
    return false;
  }
};

}  // namespace

// --- life cycle ---

void ClientRoleSyatemManeger::Initialize() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.Initialize", this);
  InitData();
}

void ClientRoleSyatemManeger::Shutdown() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.Shutdown", this);
  ReleaseData();
}

// Both builders append without clearing, so they count on empty maps: a second run over filled
// ones would list the same ids twice.
void ClientRoleSyatemManeger::InitData() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.InitData", this);
  InitRelationData();
  InitCardSkillConfig();
}

void ClientRoleSyatemManeger::ReleaseData() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.ReleaseData", this);
  mCurCardSortType = CardSortType::None;
  mSortedCardList.clear();
  mCardRelationshipData.clear();
  mEquipRelationshipData.clear();
}

void ClientRoleSyatemManeger::RevertData() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.RevertData", this);
  mCurCardSortType = CardSortType::None;
}

void ClientRoleSyatemManeger::InitRelationData() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.InitRelationData", this);
  if (const auto* rows = RowsOf<DataBase::cardrelations>()) {
    for (const auto& [key, row] : *rows) {
      if (!row) continue;
      // One relation is filed under each card it names, and -1 marks an unused place. Relation 7
      // with cards 10, 12, -1, -1 adds 7 to the lists of 10 and 12.
      for (int32_t card : {row->Card1, row->Card2, row->Card3, row->Card4})
        if (card != -1) mCardRelationshipData[card].push_back(row->RelationID);
    }
  }
  if (const auto* rows = RowsOf<DataBase::equiprelations>()) {
    for (const auto& [key, row] : *rows)
      if (row) mEquipRelationshipData[row->CardID].push_back(row->RelationID);
  }
}

void ClientRoleSyatemManeger::InitCardSkillConfig() {
  YARV_HOTFIX_VOID("ClientRoleSyatemManeger.InitCardSkillConfig", this);
  // An empty cell means the step grants no skill and passes silently. A cell with text that is no
  // number is logged and left out, so the lists hold parsed ids only.
  auto add = [](std::vector<int32_t>& list, const std::string& cell, int32_t card, std::string_view table) {
    if (cell.empty()) return;
    if (auto id = SkillIdOf(cell)) list.push_back(*id);
    else LogUtils::LogError(kTag, Format("{0}: card {1} names the skill \"{2}\", not an id", table, card, cell));
  };
  if (const auto* rows = RowsOf<DataBase::cardupgrade>()) {
    // Indexing the map by row->ID makes the entry before add looks at the cell. A hero whose cells
    // are all empty therefore has a key with an empty list.
    for (const auto& [id, levels] : *rows)
      for (const auto& [level, row] : levels)
        if (row) add(mCardUpgradeSkill[row->ID], row->SkillChange, row->ID, "cardupgrade");
  }
  if (const auto* rows = RowsOf<DataBase::cardwaken>()) {
    for (const auto& [id, stars] : *rows)
      for (const auto& [star, row] : stars)
        if (row) add(mCardUpStarSkill[row->ID], row->Skill, row->ID, "cardwaken");
  }
}

// --- sorting ---

ClientRoleSyatemManeger::CardList ClientRoleSyatemManeger::SortCards(CardSortType type, const CardList& datasource) {
  YARV_HOTFIX_AS(CardList, "ClientRoleSyatemManeger.SortCards", this, type);
  CardList sorted = datasource;
  if (sorted.empty()) return sorted;
  SortedCards(type, sorted);
  return sorted;
}

ClientRoleSyatemManeger::CardList ClientRoleSyatemManeger::SetSortCardList(CardSortType type,
                                                                            const CardList& datasource) {
  YARV_HOTFIX_AS(CardList, "ClientRoleSyatemManeger.SetSortCardList", this, type);
  // The kind is remembered even when SortedCards has no order for it; the stored copy then keeps
  // the order of the source.
  mCurCardSortType = type;
  mSortedCardList = SortCards(type, datasource);
  return mSortedCardList;
}

ClientRoleSyatemManeger::CardList& ClientRoleSyatemManeger::SortCacheCardList(CardSortType type) {
  YARV_HOTFIX_AS(CardList&, "ClientRoleSyatemManeger.SortCacheCardList", this, type);
  // The caller gets the remembered list itself, so a later SetSortCardList changes what this
  // reference shows.
  return SortedCards(type, mSortedCardList);
}

ClientRoleSyatemManeger::CardList& ClientRoleSyatemManeger::SortedCards(CardSortType type, CardList& list) {
  YARV_HOTFIX_AS(CardList&, "ClientRoleSyatemManeger.SortedCards", this, type);
  enum Key { Level, Qualifications, TypeRank, Id };
  // Keys are tried from the left until one differs. Outside the team, a hero of level 40 and
  // qualifications 3 comes before one of level 30 and qualifications 5 in the level order, but
  // after it in the class order.
  static constexpr Key kLevelOrder[] = {Level, Qualifications, TypeRank, Id};
  static constexpr Key kFunctionOrder[] = {TypeRank, Level, Qualifications, Id};
  static constexpr Key kClassOrder[] = {Qualifications, Level, TypeRank, Id};
  const Key* order = nullptr;
  switch (type) {
    case CardSortType::Default:
    case CardSortType::Level: order = kLevelOrder; break;
    case CardSortType::Function: order = kFunctionOrder; break;
    case CardSortType::Class: order = kClassOrder; break;
    // No order is set for these kinds, so the method must leave before the comparison reads
    // through the null pointer.
    default: return list;
  }
  // What the comparisons read, gathered once: nothing they read changes during the sort.
  auto* team = TeamLocalData::Instance();
  // Membership goes by ID, the slot by Index. If two cards share ID 5 and the team holds 5, both
  // count as in the team, but only a card whose Index is in the position list is placed.
  std::unordered_set<int32_t> teamIds;
  if (const auto recent = team->GetRecentTeam())
    for (const auto& c : *recent)
      if (c) teamIds.insert(c->ID);
  std::unordered_map<int32_t, int32_t> slotOf;  // unique index to slot position
  const auto pos = team->GetPos(team->GetRecentType());
  if (pos)
    for (const auto& p : *pos) slotOf.emplace(p.index, p.pos);  // the first entry of an index
  struct Keys {
    bool inTeam = false;
    bool placed = false;  // in the team, with a slot of its unique index
    int32_t slot = 0;
    int32_t level = 0, qualifications = 0, typeRank = 2, id = 0;
  };
  auto* cardsTable = DataBase::cards::Instance();
  // Keyed by the card's address: the sort moves the shared pointers, not the cards, so the
  // addresses stay good. Every non-null card gets an entry, which is what lets the comparison call
  // at without a miss.
  std::unordered_map<const Card*, Keys> keys;
  for (const auto& c : list) {
    if (!c || keys.count(c.get())) continue;
    Keys k;
    k.inTeam = teamIds.count(c->ID) > 0;
    if (k.inTeam && pos) {
      if (auto it = slotOf.find(c->Index); it != slotOf.end()) {
        k.placed = true;
        k.slot = it->second;
      }
    }
    k.level = c->Level;
    k.id = c->ID;
    if (const auto row = cardsTable ? cardsTable->GetData(c->ID) : nullptr) {
      k.qualifications = row->Qualifications;
      // Type 1 ranks first, then 3, then the rest. A card without a row keeps the defaults, rank 2
      // and qualifications 0.
      k.typeRank = row->Type == 1 ? 0 : row->Type == 3 ? 1 : 2;
    }
    keys.emplace(c.get(), k);
  }
  // Heroes of the recent team first; among them those with a slot, lower slot first (and after
  // them those without); then the order's keys. A strict weak ordering: equal slots, or heroes
  // both outside the team, fall through to the keys.
  auto before = [&](const std::shared_ptr<Card>& l, const std::shared_ptr<Card>& r) {
    if (!l || !r) return l && !r;  // null entries last
    const Keys& a = keys.at(l.get());
    const Keys& b = keys.at(r.get());
    if (a.inTeam != b.inTeam) return a.inTeam;
    if (a.inTeam) {
      if (a.placed != b.placed) return a.placed;
      if (a.placed && a.slot != b.slot) return a.slot < b.slot;
    }
    for (int i = 0; i < 4; ++i) {
      switch (order[i]) {
        case Level:
          if (a.level != b.level) return a.level > b.level;
          break;
        case Qualifications:
          if (a.qualifications != b.qualifications) return a.qualifications > b.qualifications;
          break;
        case TypeRank:
          if (a.typeRank != b.typeRank) return a.typeRank < b.typeRank;
          break;
        case Id:
          if (a.id != b.id) return a.id < b.id;
          break;
      }
    }
    // Cards equal in every key have no order between them, and std::sort is not stable, so they
    // may come out either way round.
    return false;
  };
  std::sort(list.begin(), list.end(), before);
  return list;
}

// --- previews ---

int32_t ClientRoleSyatemManeger::GetCardLifeAddValue(const Card& card, bool isStarAddValue) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetCardLifeAddValue", this, card.ID, isStarAddValue);
  return AddValue(card, isStarAddValue, Stat::Life);
}

int32_t ClientRoleSyatemManeger::GetCardDefenseAddValue(const Card& card, bool isStarAddValue) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetCardDefenseAddValue", this, card.ID, isStarAddValue);
  return AddValue(card, isStarAddValue, Stat::Defense);
}

int32_t ClientRoleSyatemManeger::GetCardAttackAddValue(const Card& card, bool isStarAddValue) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetCardAttackAddValue", this, card.ID, isStarAddValue);
  return AddValue(card, isStarAddValue, Stat::Attack);
}

// Multiplies the hero's base stat by the level, breakthrough and star factors, each in
// ten-thousandths, and rounds up. Base 200 with levelparam 15000 gives 300; UpgradeParam 2000
// makes it 360. With star parameters 10000 now and 12000 next, the current star gives 360 and the
// star preview 360 * 2000 / 10000 = 72.
int32_t ClientRoleSyatemManeger::AddValue(const Card& card, bool isStarAddValue, Stat stat) {
  YARV_HOTFIX("ClientRoleSyatemManeger.AddValue", this, card.ID, isStarAddValue, static_cast<int32_t>(stat));
  auto missing = [&](std::string_view table) {
    LogUtils::LogError(kTag, Format("stat preview of card {0}: no {1} row", card.ID, table));
    return 0;
  };
  auto* cardsTable = DataBase::cards::Instance();
  const auto row = cardsTable ? cardsTable->GetData(card.ID) : nullptr;
  if (!row) return missing("cards");
  const auto* levels = RowsOf<DataBase::cardlevelparam>();
  // Without a table the iterator is only a placeholder of the right type; the test below checks
  // levels first, so it is never compared.
  const auto level = levels ? levels->find(card.Level) : decltype(levels->end()){};
  if (!levels || level == levels->end() || !level->second) return missing("cardlevelparam");
  const auto* upgrades = RowsOf<DataBase::cardupgrade>();
  const DataBase::cardupgrade::Row* upgrade = nullptr;
  if (upgrades)
    if (auto byCard = upgrades->find(card.ID); byCard != upgrades->end())
      if (auto it = byCard->second.find(card.UpgradeLevel); it != byCard->second.end() && it->second)
        upgrade = &it->second;
  if (!upgrade) return missing("cardupgrade");
  const auto* wakens = RowsOf<DataBase::cardwaken>();
  const auto byCard = wakens ? wakens->find(card.ID) : decltype(wakens->end()){};
  if (!wakens || byCard == wakens->end()) return missing("cardwaken");
  const auto curIt = byCard->second.find(card.Star);
  if (curIt == byCard->second.end() || !curIt->second) return missing("cardwaken");
  const auto& cur = *curIt->second;
  // The guard keeps Star + 1 from overflowing. Without a row for the next star, next falls back to
  // the current one, so the star preview comes to 0 and nothing is logged.
  const auto nextIt = card.Star == std::numeric_limits<int32_t>::max() ? byCard->second.end()
                                                                        : byCard->second.find(card.Star + 1);
  const auto& next = nextIt != byCard->second.end() && nextIt->second ? *nextIt->second : cur;

  int32_t base = 0, curParam = 0, nextParam = 0;
  switch (stat) {
    case Stat::Life: base = row->LifeAdd, curParam = cur.LifeParam, nextParam = next.LifeParam; break;
    case Stat::Defense: base = row->DefAdd, curParam = cur.DefenseParam, nextParam = next.DefenseParam; break;
    case Stat::Attack: base = row->AttAdd, curParam = cur.AttackParam, nextParam = next.AttackParam; break;
  }
  const int32_t p = isStarAddValue ? Wrap(static_cast<int64_t>(nextParam) - curParam) : curParam;
  // UpgradeParam is a bonus on top of the whole: 0 leaves the stat unchanged and 2000 adds a
  // fifth.
  const int32_t up = Wrap(static_cast<int64_t>((*upgrade)->UpgradeParam) + 10000);
  // The product wraps at 32 bits before it becomes a float: 300000 * 10000 turns into -1294967296.
  const int32_t product = Wrap(static_cast<int64_t>(base) * level->second->levelparam);
  // The grouping is part of the result: another order of the float steps can round differently,
  // and the ceiling turns a tiny excess into a whole point.
  const float value = static_cast<float>(up) * (static_cast<float>(product) / 10000.0f) / 10000.0f *
                      static_cast<float>(p) / 10000.0f;
  return CeilToInt(value);
}

int32_t ClientRoleSyatemManeger::GetNextLevelNeedEXP(const Card& card) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetNextLevelNeedEXP", this, card.ID);
  const auto* rows = RowsOf<DataBase::cardlevelup>();
  if (!rows || card.Level == std::numeric_limits<int32_t>::max()) return -1;
  // The row of the next level holds the requirement. At level 9 with 320 experience, a level 10
  // row with Exp 500 gives 180; experience beyond Exp gives a negative number.
  const auto it = rows->find(card.Level + 1);
  if (it == rows->end() || !it->second) return -1;
  return Wrap(static_cast<int64_t>(it->second->Exp) - card.Experience);
}

// --- skills ---

int32_t ClientRoleSyatemManeger::GetSkillMaxLevel(int32_t skillid, int32_t cardQuality, int32_t cardStar) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetSkillMaxLevel", this, skillid, cardQuality, cardStar);
  if (const auto* rows = RowsOf<DataBase::skillupgrade>()) {
    ChainWalk walk;
    for (auto it = rows->find(skillid); it != rows->end() && it->second; it = rows->find(skillid)) {
      // The row of the current id holds what leaving it requires. If 101 leads to 102 at quality 2
      // and 102 to 103 at quality 4, a hero of quality 3 with enough stars stops at 102.
      if (cardQuality < it->second->Quality || cardStar < it->second->Stars) break;
      if (!walk.Visit(skillid)) break;
      skillid = it->second->LevelUpAfter;
    }
  }
  // The last id reached needs no skillupgrade row of its own; its level comes from the skill
  // configuration.
  return DataBase::CombineSkillConfig(skillid).level;
}

bool ClientRoleSyatemManeger::IsSkillUnlocked(const Card& card, int32_t skillid) {
  YARV_HOTFIX("ClientRoleSyatemManeger.IsSkillUnlocked", this, card.ID, skillid);
  auto holds = [skillid](const std::vector<int32_t>& v) { return std::find(v.begin(), v.end(), skillid) != v.end(); };
  // Ids are compared exactly, without IsSameSkill: a hero that holds 102 does not count as holding
  // 101, even if 101 upgrades to 102.
  return holds(card.Skills) || holds(card.ExtraSkills);
}

std::string ClientRoleSyatemManeger::GetSkillUnlockCondition(const Card& card, int32_t skillid, SkillType type) {
  YARV_HOTFIX("ClientRoleSyatemManeger.GetSkillUnlockCondition", this, card.ID, skillid, type);
  // Each match overwrites the text, so when several rows grant the skill, the last one visited is
  // named. Skill types other than the two below leave it empty.
  std::string text;
  if (type == SkillType::upstarSkill) {
    if (const auto* rows = RowsOf<DataBase::cardwaken>())
      if (auto it = rows->find(card.ID); it != rows->end())
        for (const auto& [star, row] : it->second)
          if (row && !row->Skill.empty() && SkillIdOf(row->Skill) == skillid) text = "card star at " + std::to_string(row->Star);
  } else if (type == SkillType::upgradeSkill) {
    // The text names the level after the row's own: a row of Level 2 reads "card upgrade at 3".
    // The sum is taken in 64 bits so that the largest int does not overflow.
    if (const auto* rows = RowsOf<DataBase::cardupgrade>())
      if (auto it = rows->find(card.ID); it != rows->end())
        for (const auto& [level, row] : it->second)
          if (row && SkillIdOf(row->SkillChange) == skillid)
            text = "card upgrade at " + std::to_string(static_cast<int64_t>(row->Level) + 1);
  }
  return text;
}

ClientRoleSyatemManeger::CardSkill::CardSkill(int32_t cardId) {
  // The table's power skill comes first as a fallback: it stays when the hero is not in the cache
  // or its skill list is too short.
  if (auto* cardsTable = DataBase::cards::Instance())
    if (const auto row = cardsTable->GetData(cardId)) powerSkill = row->PowerSkill;
  const auto card = ClientCardsData::Instance()->GetCardByID(cardId);
  if (!card) return;
  const auto& skills = card->Skills;
  for (size_t i = 0; i < skills.size(); ++i) {
    if (skills[i] == -1) continue;
    // A repeated skill keeps its first slot, and -1 marks an empty one. Slots 0 and 1 are recorded
    // here too, although they are not passive skills.
    if (skillSlots.count(skills[i]))
      LogUtils::LogError(kTag, Format("skill repeat Card:{0}({1}), skillId:{2}", card->ID, card->Name, skills[i]));
    else
      skillSlots[skills[i]] = static_cast<int32_t>(i);
  }
  if (skills.size() < 2) {
    LogUtils::LogError(kTag, "长度不对!!!!!!!");
    return;
  }
  // The hero's own list overrides the table value. Slot 1 is the power skill, and the passive
  // skills start at slot 2.
  powerSkill = skills[1];
  for (size_t i = 2; i < skills.size(); ++i)
    if (skills[i] != -1 && std::find(selfPassiveSkills.begin(), selfPassiveSkills.end(), skills[i]) == selfPassiveSkills.end())
      selfPassiveSkills.push_back(skills[i]);
  // Cards that IsRole refuses keep both lists of skills still to gain empty.
  if (!ClientCardsData::IsRole(card->ID)) return;
  auto* manager = ClientRoleSyatemManeger::Instance();
  if (auto it = manager->mCardUpgradeSkill.find(card->ID); it != manager->mCardUpgradeSkill.end())
    upgradePassiveSkills.insert(upgradePassiveSkills.end(), it->second.begin(), it->second.end());
  if (auto it = manager->mCardUpStarSkill.find(card->ID); it != manager->mCardUpStarSkill.end())
    upstarPassiveSkills.insert(upstarPassiveSkills.end(), it->second.begin(), it->second.end());
  // Erases only the first entry of the same skill line, so one held skill strikes out at most one
  // grant in each list.
  auto removeLine = [](std::vector<int32_t>& list, int32_t skill) {
    auto it = std::find_if(list.begin(), list.end(), [skill](int32_t s) { return IsSameSkill(s, skill); });
    if (it != list.end()) list.erase(it);
  };
  // What the hero already holds is struck out, in whatever upgraded form. With 31 in slot 2, star
  // grants 30 and 40, and 30 upgrading to 31, only 40 is left.
  for (size_t i = 2; i < skills.size(); ++i) {
    if (skills[i] == -1) continue;
    removeLine(upgradePassiveSkills, skills[i]);
    removeLine(upstarPassiveSkills, skills[i]);
  }
}

int32_t ClientRoleSyatemManeger::CardSkill::GetSkillSlot(int32_t skillid) const {
  YARV_HOTFIX("ClientRoleSyatemManeger.CardSkill.GetSkillSlot", skillid);
  const auto it = skillSlots.find(skillid);
  return it == skillSlots.end() ? -1 : it->second;
}

bool ClientRoleSyatemManeger::CardSkill::IsSameSkill(int32_t srcskill, int32_t targetskill) {
  YARV_HOTFIX("ClientRoleSyatemManeger.CardSkill.IsSameSkill", srcskill, targetskill);
  if (srcskill == targetskill) return true;
  // The walk starts at the lower id, so the order of the arguments does not matter, but a chain
  // that leads from a higher id to a lower one is not found. With 101 to 102 to 103, the pair 103
  // and 101 matches at the second step.
  const int32_t high = std::max(srcskill, targetskill);
  int32_t cur = std::min(srcskill, targetskill);
  const auto* rows = RowsOf<DataBase::skillupgrade>();
  // Without the upgrade table only equal ids count as the same skill.
  if (!rows) return false;
  ChainWalk walk;
  for (auto it = rows->find(cur); it != rows->end() && it->second; it = rows->find(cur)) {
    if (!walk.Visit(cur)) return false;
    if (it->second->LevelUpAfter == high) return true;
    cur = it->second->LevelUpAfter;
  }
  return false;
}

}  // namespace yarv
