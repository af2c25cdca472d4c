/*
 * Evaluates badge types against the player, card, bag and table caches and switches the scene
 * objects registered for them. OnCheckRedDotByType picks the check for a type; the check_ methods
 * hand their result to ClientRedDotData, false as well as true, so a dot raised earlier can go
 * out. The objects live in mBadges, which RegisterRedDotChangeState fills and ChangeRedDotState
 * walks. The CheckCard and CheckEquip methods only return an answer and store nothing. Checks()
 * and CardChecks() list what the checks read, so a change to a check's inputs must be carried over
 * there.
 */
#include "heroes/RedDotCheckManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <string_view>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/ClientRedDotData.h"
#include "session/ClientPlayerData.h"
#include "heroes/ItemTemplates.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(RedDotCheckManager);

namespace {

using IT = Item::Type;
using SOFT = SystemOnOffManager::ESystemOnOffType;
// Stronghold ids run from 1 up to and including this value in the search checks.
constexpr int32_t kStrongholds = 7;
// Inclusive: a stronghold holding 5 giants still passes, one holding 6 does not.
constexpr int32_t kStrongholdGiantLimit = 5;

// A whole decimal integer; empty text reads as `empty`, anything else that does not parse as none.
std::optional<int32_t> ParseInt(std::string_view text, std::optional<int32_t> empty = std::nullopt) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Tested after trimming, so text of blanks only counts as empty too.
  if (text.empty()) return empty;
  int32_t v = 0;
  const auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up: "12a" leaves p before the end and gives none instead of 12.
  if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
  return v;
}

// The id is not only an item id: CheckCardUpgradeLevel passes AT_ExpPool to read the experience
// pool the same way.
int32_t OwnedOf(int32_t id) {
  return SessionSlots::Run<int32_t>(ClientGorunData::GetPlayerMaterialNumSlot(), "UIComponents.GetPlayerMaterialNum",
                                    id, false);
}

// "id,count;id,count": true when every entry is owned in its count; an entry of fewer than two
// parts counts as owned. An entry whose numbers do not parse is logged and counts as not owned.
bool MaterialsOwned(std::string_view list) {
  // An empty list skips the loop and counts as owned, so a row without materials asks for nothing.
  while (!list.empty()) {
    const size_t end = list.find(';');
    std::string_view entry = list.substr(0, end);
    // Cuts the entry off before it is examined, so the continue below cannot loop forever. With
    // "101,2;102,5" the first pass keeps "102,5"; after the last entry, or a trailing ';', the
    // rest is empty and the loop ends.
    list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos) continue;
    std::string_view countText = entry.substr(comma + 1);
    // Drops whatever follows a second comma: "101,2,9" asks for 2 of item 101.
    countText = countText.substr(0, countText.find(','));
    const auto id = ParseInt(entry.substr(0, comma));
    const auto count = ParseInt(countText);
    if (!id || !count) {
      LogUtils::LogError("RedDotCheckManager", "material entry '" + std::string(entry) + "' is not an id and a count");
      return false;
    }
    if (OwnedOf(*id) < *count) return false;
  }
  return true;
}

// The table's rows, or null when it holds none or could not be loaded (the loader has logged why).
template <class T>
const typename T::MapType* RowsOf() {
  // The returned pointer is borrowed: the table keeps owning the rows.
  try {
    T* table = T::Instance();
    return table ? table->m_cachedDataTable.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Gives 0 without a player record, so the "below the player's level" test fails for a card of
// level 0 or more.
int32_t PlayerLevel() {
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// Tells whether the handle leads to a scene object, not whether that object is showing. A
// Transform is followed to its object. A null handle returns before *object is written, so callers
// set it to nullptr first.
bool IsOn(const engine::AnyRef& ref, engine::SceneObject** object) {
  engine::EngineObject* p = ref.get();
  if (!p) return false;
  if (auto* t = dynamic_cast<engine::Transform*>(p)) *object = t->Object();
  else *object = dynamic_cast<engine::SceneObject*>(p);
  return *object != nullptr;
}

// Takes the enum itself or a plain number. The number is cast without being compared with the
// known types, so an unlisted one still gets its own entry in mBadges.
std::optional<RedDotType> TypeOf(const Value& v) {
  if (auto t = v.Get<RedDotType>()) return t;
  if (auto n = v.Get<int32_t>()) return static_cast<RedDotType>(*n);
  return std::nullopt;
}

}  // namespace

// The item kinds and attributes of a row must match what its check reads. WCDT_CanUseBagItem, for
// example, names the same three kinds that check_WCDT_CanUseBagItem asks the bag for, and AT_Level
// because Operation 5 compares the player's level. A new type needs a row here and a case in
// OnCheckRedDotByType.
const std::vector<RedDotCheckManager::Check>& RedDotCheckManager::Checks() {
  YARV_HOTFIX_AS(const std::vector<Check>&, "RedDotCheckManager.Checks");
  static const std::vector<Check> checks = {
      {RedDotType::WCDT_CanUseBagItem, Group::None, {IT::IMT_Box, IT::IMT_Consumable, IT::IMT_UseableConsumable},
       {AttributeType::AT_Level}},
      {RedDotType::WCDT_GorunKiller, Group::Giants, {IT::IMT_Material}, {AttributeType::AT_Level}},
      {RedDotType::WCDT_Brother, Group::None, {}, {}},
      {RedDotType::WCDT_SearchEventPoint, Group::None, {}, {AttributeType::AT_Level}},
      {RedDotType::WCDT_SearchGorunTeam, Group::Giants, {}, {AttributeType::AT_Level}},
      {RedDotType::WCDT_FirstCharge, Group::None, {}, {}},
  };
  return checks;
}

RedDotCheckManager::Slots& RedDotCheckManager::GetSlots() {
  // A function-local static is built on the first call, so code that runs during program start can
  // fill the slots whatever the initialization order of the source files.
  static Slots slots;
  YARV_HOTFIX_AS(Slots&, "RedDotCheckManager.GetSlots");
  return slots;
}

void RedDotCheckManager::Initialize() { YARV_HOTFIX_VOID("RedDotCheckManager.Initialize", this); }

void RedDotCheckManager::ClearAll() {
  YARV_HOTFIX_VOID("RedDotCheckManager.ClearAll", this);
  // Registrations go first: a ChangeRedDotState call made while the store clears would find no
  // objects. The objects themselves are not hidden here.
  mBadges.clear();
  if (auto* store = ClientRedDotData::Instance()) store->Clear();
}

void RedDotCheckManager::RegisterRedDotChangeState(Values args) {
  YARV_HOTFIX_VOID("RedDotCheckManager.RegisterRedDotChangeState", this, args);
  if (args.size() < 2) return;
  const auto type = TypeOf(args[0]);
  if (!type) {
    LogUtils::LogError("RedDotCheckManager", "RegisterRedDotChangeState: the first value is no badge type");
    return;
  }
  auto* store = ClientRedDotData::Instance();
  // Read once for the whole call; without a store the objects start hidden.
  const bool show = store && store->GetRedDotState(*type);
  // Creates the type's list if there is none, even when every value that follows is skipped.
  auto& list = mBadges[*type];
  for (const Value& v : args.subspan(1)) {
    auto ref = v.Get<engine::AnyRef>();
    engine::SceneObject* object = nullptr;
    if (!ref || !IsOn(*ref, &object)) continue;
    // Only the recording is skipped for a known handle; SetActive below still runs, so registering
    // again brings the object back in line with the stored state.
    if (std::find(list.begin(), list.end(), *ref) == list.end()) list.push_back(*ref);
    object->SetActive(show);
  }
}

// Only forgets the handles: an object keeps the visibility it had. The type's entry may stay
// behind with an empty list, which RegisteredCount reports as 0.
void RedDotCheckManager::UnRegisterRedDotChangeState(Values args) {
  YARV_HOTFIX_VOID("RedDotCheckManager.UnRegisterRedDotChangeState", this, args);
  if (args.size() < 2) return;
  const auto type = TypeOf(args[0]);
  if (!type) return;
  auto it = mBadges.find(*type);
  if (it == mBadges.end()) return;
  for (const Value& v : args.subspan(1))
    if (auto ref = v.Get<engine::AnyRef>()) std::erase(it->second, *ref);
}

// Drives the registered objects only and does not write the state to ClientRedDotData. Objects
// registered later take their state from that store.
void RedDotCheckManager::ChangeRedDotState(RedDotType type, bool show) {
  YARV_HOTFIX_VOID("RedDotCheckManager.ChangeRedDotState", this, type, show);
  auto it = mBadges.find(type);
  if (it == mBadges.end()) return;
  // A copy: showing an object may run code that registers or removes badges.
  const auto list = it->second;
  for (const auto& ref : list) {
    engine::SceneObject* object = nullptr;
    if (IsOn(ref, &object)) object->SetActive(show);
  }
  // Looked up again because code run by SetActive may have called ClearAll, which would leave the
  // earlier iterator invalid.
  it = mBadges.find(type);
  if (it != mBadges.end()) std::erase_if(it->second, [](const engine::AnyRef& r) { return r.IsNull(); });
}

size_t RedDotCheckManager::RegisteredCount(RedDotType type) {
  YARV_HOTFIX("RedDotCheckManager.RegisteredCount", this, type);
  auto it = mBadges.find(type);
  if (it == mBadges.end()) return 0;
  // Filters instead of using size(), since handles of destroyed objects stay in the list until the
  // next ChangeRedDotState for the type.
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const engine::AnyRef& r) { return !r.IsNull(); }));
}

void RedDotCheckManager::OnCheckRedDotByType(RedDotType type) {
  YARV_HOTFIX_VOID("RedDotCheckManager.OnCheckRedDotByType", this, type);
  switch (type) {
    case RedDotType::WCDT_CanUseBagItem:
      check_WCDT_CanUseBagItem();
      break;
    case RedDotType::WCDT_GorunKiller:
      check_WCDT_GorunKiller();
      break;
    case RedDotType::WCDT_Brother:
      check_WCDT_Brother();
      break;
    case RedDotType::WCDT_SearchEventPoint:
      check_WCDT_SearchEventPoint();
      break;
    case RedDotType::WCDT_SearchGorunTeam:
      check_WCDT_SearchGorunTeam();
      break;
    case RedDotType::WCDT_FirstCharge:
      // The slot's owner does the whole check; no result comes back to be stored here.
      SessionSlots::Run(GetSlots().CheckAndChangeShowByType, "ClientActivityData.CheckAndChangeShowByType", 29);
      break;
    default:
      break;  // no client-side rule: the server's flag stands
  }
}

void RedDotCheckManager::check_WCDT_GorunKiller() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_GorunKiller", this);
  bool show = false;
  // One giant that passes is enough. Without giants the loop never runs and false is stored.
  for (const auto& giant : ClientCardsData::Instance()->GetGorunCards())
    if (ClientGorunData::Instance()->CheakGorunKiller(giant->Index)) {
      show = true;
      break;
    }
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_GorunKiller, show);
}

void RedDotCheckManager::check_WCDT_Brother() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_Brother", this);
  auto* cards = ClientCardsData::Instance();
  // Counts the cards that have a partner; a BrotherIndex of -1 means none.
  const auto bound = [](const ClientCardsData::CardList& list) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& c) { return c && c->BrotherIndex() != -1; }));
  };
  const auto& heroes = cards->GetRoleCards();
  const auto& giants = cards->GetGorunCards();
  // Both sides need a card without a partner. With 3 heroes all bound and 2 free giants, 3 < 3
  // fails and the dot stays off; an empty list fails the same way, as 0 < 0.
  const bool show = bound(heroes) < heroes.size() && bound(giants) < giants.size();
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Brother, show);
}

void RedDotCheckManager::check_WCDT_SearchEventPoint() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_SearchEventPoint", this);
  if (!GetSlots().CheckStrongholdEventPoint) {
    // The survey cache has not filled its slot: logged once, the dot keeps its state.
    SessionSlots::Run<bool>(GetSlots().CheckStrongholdEventPoint, "ClientSurveyData.CheckStrongholdEventPoint", 1);
    return;
  }
  // Unlike an empty slot, a closed search feature is a definite answer: false is stored and the
  // dot goes out. Otherwise the loop stops at the first stronghold that reports true.
  bool show = false;
  if (CheckSystemOpen(SOFT::SOFT_Search))
    for (int32_t s = 1; s <= kStrongholds && !show; ++s)
      show = SessionSlots::Run<bool>(GetSlots().CheckStrongholdEventPoint, "ClientSurveyData.CheckStrongholdEventPoint", s);
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_SearchEventPoint, show);
}

void RedDotCheckManager::check_WCDT_SearchGorunTeam() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_SearchGorunTeam", this);
  const auto& slots = GetSlots();
  if (!slots.GetCurStrongholdGoRunNum || !slots.GetAllGorunCountInStrongholds) {
    // The survey cache has not filled its slots: logged once, the dot keeps its state.
    SessionSlots::Run<int32_t>(slots.GetAllGorunCountInStrongholds, "ClientSurveyData.GetAllGorunCountInStrongholds");
    return;
  }
  bool show = false;
  if (CheckSystemOpen(SOFT::SOFT_Search)) {
    // Compared with the count over all strongholds, to see whether a giant is still free. With 8
    // owned, 7 placed and 5 in stronghold 3, both 5 <= 5 and 7 < 8 hold and the dot is raised.
    // With 8 placed no stronghold can pass, as that half of the test does not depend on s.
    const auto owned = static_cast<int32_t>(ClientCardsData::Instance()->GetGorunCards().size());
    for (int32_t s = 1; s <= kStrongholds && !show; ++s)
      show = SessionSlots::Run<int32_t>(slots.GetCurStrongholdGoRunNum, "ClientSurveyData.GetCurStrongholdGoRunNum", s) <=
                 kStrongholdGiantLimit &&
             SessionSlots::Run<int32_t>(slots.GetAllGorunCountInStrongholds,
                                        "ClientSurveyData.GetAllGorunCountInStrongholds") < owned;
  }
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_SearchGorunTeam, show);
}

// Each missing record, row or unreadable number answers false, so a panel never offers a level-up
// that the tables do not describe.
bool RedDotCheckManager::CheckCardUpgradeLevel(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX("RedDotCheckManager.CheckCardUpgradeLevel", this, card);
  if (!card || !CheckSystemOpen(SOFT::SOFT_CardLevelUp)) return false;
  const auto* levels = RowsOf<DataBase::cardlevelup>();
  const auto* upgrades = RowsOf<DataBase::cardupgrade>();
  if (!levels || !upgrades) return false;
  // The row of the level to be reached carries the cost; at the highest level there is none and
  // the answer is false.
  auto next = levels->find(card->Level + 1);
  if (next == levels->end() || !next->second) return false;
  if (OwnedOf(static_cast<int32_t>(AttributeType::AT_ExpPool)) < next->second->Exp) return false;
  auto hero = upgrades->find(card->ID);
  if (hero == upgrades->end()) return false;
  // The current breakthrough level's row, not the next one as in CheckCardUpgradeStar, because it
  // holds the level cap in force now.
  auto row = hero->second.find(card->UpgradeLevel);
  if (row == hero->second.end() || !row->second) return false;
  const auto unlock = ParseInt(row->second->UnlockLevel);
  // Both limits are strict. With UnlockLevel 30 and a player at 35, a card at 29 can go up and one
  // at 30 cannot. A blank UnlockLevel gives no number here and answers false.
  return unlock && card->Level < PlayerLevel() && card->Level < *unlock;
}

bool RedDotCheckManager::CheckCardUpgradeStar(const std::shared_ptr<Card>& card, bool isRole) {
  YARV_HOTFIX("RedDotCheckManager.CheckCardUpgradeStar", this, card, isRole);
  if (!card || !CheckSystemOpen(isRole ? SOFT::SOFT_CardTrain : SOFT::SOFT_GorunExpert)) return false;
  const auto* upgrades = RowsOf<DataBase::cardupgrade>();
  if (!upgrades) return false;
  auto hero = upgrades->find(card->ID);
  if (hero == upgrades->end()) return false;
  // The row of the breakthrough to be reached names its own cost; no row means there is no further
  // step.
  auto row = hero->second.find(card->UpgradeLevel + 1);
  if (row == hero->second.end() || !row->second) return false;
  // Blank means no level requirement, while text that is not a number gives none and fails the
  // check below.
  const auto need = ParseInt(row->second->NeedLevel, 0);
  // need is tested first, because *need may only be read when it holds a value.
  return need && MaterialsOwned(row->second->Material01) && card->Level >= *need;
}

bool RedDotCheckManager::CheckCardUpStar(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX("RedDotCheckManager.CheckCardUpStar", this, card);
  if (!card || !CheckSystemOpen(SOFT::SOFT_CardWaken)) return false;
  const auto* stars = RowsOf<DataBase::cardwaken>();
  if (!stars) return false;
  auto hero = stars->find(card->ID);
  if (hero == stars->end()) return false;
  // Rows are keyed by the star to be reached, so a card at 4 looks up 5. A card at the top star
  // finds no row.
  auto row = hero->second.find(card->Star + 1);
  return row != hero->second.end() && row->second && MaterialsOwned(row->second->Material);
}

// UpgradeLevel lists no items because its cost comes from the experience pool. SkillLevelUp and
// EquipUpgradeStar list no attributes because neither reads the player's level or calls
// CheckSystemOpen.
const std::vector<RedDotCheckManager::CardCheck>& RedDotCheckManager::CardChecks() {
  YARV_HOTFIX_AS(const std::vector<CardCheck>&, "RedDotCheckManager.CardChecks");
  // Material lists name items of any of these kinds; the feature switches read the level.
  static const std::vector<CardCheck> checks = {
      {CardCheckKind::UpgradeLevel, {}, {AttributeType::AT_ExpPool, AttributeType::AT_Level}},
      {CardCheckKind::UpgradeStar, {IT::IMT_Material, IT::IMT_Fragment}, {AttributeType::AT_Level}},
      {CardCheckKind::UpStar, {IT::IMT_Material, IT::IMT_Fragment}, {AttributeType::AT_Level}},
      {CardCheckKind::SkillLevelUp, {IT::IMT_Consumable, IT::IMT_Material}, {}},
      {CardCheckKind::EquipUpgradeStar, {IT::IMT_Material, IT::IMT_Fragment, IT::IMT_NormalEquip}, {}},
  };
  return checks;
}

// Walks three skill slots and returns true at the first skill that could go up. A problem with one
// skill skips that slot only, so the others still get their chance.
bool RedDotCheckManager::CheckCardSkillLevelUp(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX("RedDotCheckManager.CheckCardSkillLevelUp", this, card);
  if (!card) return false;
  const auto* steps = RowsOf<DataBase::skillupgrade>();
  if (!steps) return false;
  // May be null: every skill then counts as unlocked, whereas a missing skillupgrade table ends
  // the check.
  const auto* unlocks = RowsOf<DataBase::skillunlock>();
  // The experience the bag's skill materials would give, counted once.
  std::optional<int64_t> bagExp;
  // Walks the bag only when a slot gets as far as the experience comparison, then reuses the total
  // for later slots. The optional tells "not counted yet" from a total of 0.
  const auto materialExp = [&bagExp] {
    if (!bagExp) {
      bagExp = 0;
      // The sum is 64-bit because a product can pass the int32 limit: 100 experience times
      // 30,000,000 pieces is 3,000,000,000.
      for (const auto& item : ClientBagData::Instance()->GetItemListByType({IT::IMT_Consumable, IT::IMT_Material}))
        if (item && item->Num > 0)
          if (auto tpl = ItemTemplates::Template(item->ID); tpl && tpl->SkillExp > 0)
            *bagExp += static_cast<int64_t>(tpl->SkillExp) * item->Num;
    }
    return *bagExp;
  };
  for (const size_t slot : {size_t{1}, size_t{5}, size_t{6}}) {
    // The skill list may be shorter than the highest index used here.
    if (slot >= card->Skills.size()) continue;
    const int32_t skill = card->Skills[slot];
    // -1 marks a slot without a skill.
    if (skill == -1) continue;
    if (unlocks) {
      auto lock = unlocks->find(skill);
      // CardStar is compared with the breakthrough level, not with Star: at CardStar 3 a card of
      // UpgradeLevel 2 is skipped and one of 3 goes on.
      if (lock != unlocks->end() && lock->second && card->UpgradeLevel < lock->second->CardStar) continue;
    }
    auto step = steps->find(skill);
    if (step == steps->end() || !step->second) continue;  // at its highest level
    const auto& row = *step->second;
    // The card must reach both values; falling short in either one skips the skill.
    if (card->Quality < row.Quality || card->Star < row.Stars) continue;
    // No default is passed, so a blank Need is logged and skipped too instead of counting as 0.
    const auto need = ParseInt(row.Need);
    if (!need) {
      LogUtils::LogError("RedDotCheckManager", "skillupgrade " + std::to_string(skill) + ": Need is not a number");
      continue;
    }
    // Stays 0 for a skill that has no progress record on the card.
    int64_t exp = 0;
    for (const auto& info : card->SkillInfo)
      if (info.SkillID == skill) {
        exp = info.Exp;
        break;
      }
    // Reaching the need exactly is enough: 40 gained plus two items of 30 covers 100. Each skill
    // is measured against the full bag total, since the question is whether any one of them can go
    // up, not all together.
    if (exp + materialExp() >= *need) return true;
  }
  return false;
}

bool RedDotCheckManager::CheckEquipUpgradeStar(const std::shared_ptr<Item>& equipment) {
  YARV_HOTFIX("RedDotCheckManager.CheckEquipUpgradeStar", this, equipment);
  if (!equipment) return false;
  const auto* stars = RowsOf<DataBase::equipwakened>();
  if (!stars) return false;
  // Keyed by the template id alone, so an item has at most one row here, whatever its current
  // star.
  auto row = stars->find(equipment->ID);
  if (row == stars->end() || !row->second) return false;
  const auto unlock = ParseInt(row->second->UnlockLevel, 0);
  if (!unlock) {
    LogUtils::LogError("RedDotCheckManager", "equipwakened " + std::to_string(equipment->ID) + ": UnlockLevel is not a number");
    return false;
  }
  // The level is compared first, so the material counts are not fetched for equipment that is too
  // low.
  return equipment->UpgradeLevel >= *unlock && MaterialsOwned(row->second->Material);
}

bool RedDotCheckManager::CheckSystemOpen(SystemOnOffManager::ESystemOnOffType type) {
  YARV_HOTFIX("RedDotCheckManager.CheckSystemOpen", this, type);
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  // Without a player record even a system that has no opening level counts as closed.
  if (!player) return false;
  // Uses find instead of operator[], so asking about a system does not add it to the map.
  auto it = SystemOpenLevels.find(type);
  return player->Level >= (it == SystemOpenLevels.end() ? 0 : it->second);
}

// The order is fixed: pieces worn by heroes, then by giants, then those in the bag. The entries
// share the items with the caches instead of copying them.
std::vector<SpeEquipItem> RedDotCheckManager::GetAllSpeEquips() {
  YARV_HOTFIX_AS(std::vector<SpeEquipItem>, "RedDotCheckManager.GetAllSpeEquips", this);
  std::vector<SpeEquipItem> out;
  auto* cards = ClientCardsData::Instance();
  // Goes over the addresses of the two lists, so neither is copied.
  for (const auto* list : {&cards->GetRoleCards(), &cards->GetGorunCards()})
    for (const auto& card : *list)
      for (const auto& [slot, equip] : card->Equipments)
        if (equip.item && equip.item->ItemType == Item::Type::IMT_SpecialEquip)
          out.push_back({equip.item, card->Index, equip.SlotIndex});
  for (const auto& item : ClientBagData::Instance()->GetItemListByType({Item::Type::IMT_SpecialEquip}))
    out.push_back({item, -1, -1});
  return out;
}

// Looks for the first usable item. Without a player record only Operation 0 can raise the dot, as
// the other handled cases need player data.
void RedDotCheckManager::check_WCDT_CanUseBagItem() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_CanUseBagItem", this);
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  bool show = false;
  const auto* bagRows = ItemTemplates::BagRows();
  const auto items = ClientBagData::Instance()->GetItemListByType(
      {Item::Type::IMT_Box, Item::Type::IMT_Consumable, Item::Type::IMT_UseableConsumable});
  for (const auto& item : items) {
    if (item->Num <= 0) continue;
    // Without bag rows an empty iterator stands in. The next line tests bagRows first, so that
    // iterator is never compared or read.
    auto found = bagRows ? bagRows->find(item->ID) : decltype(bagRows->end()){};
    if (!bagRows || found == bagRows->end() || !found->second) continue;
    const auto& row = found->second;
    // An Operation without a case leaves show false and the search goes on with the next item.
    switch (row->Operation) {
      case 0:
        show = true;
        break;
      // A player at level 10 with a LevelLimitation of 12 leaves show false; at 12 the item
      // counts.
      case 5: {
        auto tpl = ItemTemplates::Template(item->ID);
        show = player && tpl && player->Level >= tpl->LevelLimitation;
        break;
      }
      // Counts only while the player does not have the effect already; Operation 7 follows the
      // same pattern.
      case 6:
        show = player && !player->IsHaveMultiexp();
        break;
      case 7:
        show = player && !player->IsHavePerfectInfo();
        break;
      default:
        break;
    }
    // The breaks above leave only the switch; this one leaves the item loop. It also keeps a later
    // item from overwriting a true result with false.
    if (show) break;
  }
  // Reached for an empty bag too, which puts the dot out once the last usable item is gone.
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_CanUseBagItem, show);
}

}  // namespace yarv
