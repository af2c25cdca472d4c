/*
 * Keeps the player's hero and giant cards in step with the game server. Each card sits in one of
 * two arrival-ordered lists, chosen by the first digit of its id, and in that list's lookups by
 * index and by template id, so adding, removing or re-numbering a card has to keep them together.
 * Load pages and single-card replies feed the lists through the handlers StartNetwork subscribes;
 * change notices drop a card or ask for it again. Held cards are updated in place, so pointers
 * handed out earlier see the new values.
 */
#include "heroes/ClientCardsData.h"

#include <algorithm>
#include <unordered_set>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/HeroClient.h"
#include "heroes/RedDotCheckManager.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(ClientCardsData);

namespace {

// Passed to NotifyQuitGame when one template id turns up under two indexes.
constexpr int32_t kDuplicateCardNotice = 310;

// The first decimal digit of an id (0 for ids below 1).
int32_t FirstDigit(int32_t id) {
  // Without this test a negative id would skip the loop and come back unchanged. Otherwise one
  // digit is dropped per turn: 2015 becomes 201, 20, then 2.
  if (id <= 0) return 0;
  while (id >= 10) id /= 10;
  return id;
}

// The constant exists for the side effect of its initializer, which lets session code start a card
// load through the slot without naming this class. The instance is looked up when the slot runs,
// not when it is filled.
[[maybe_unused]] const bool kClientCardsDataSlotFilled = [] {
  SessionSlots::Get().GetCards = [] { (void)ClientCardsData::Instance()->getCards(true); };
  return true;
}();

}  // namespace

// The local static is built on first use, so code that fills the slot during static initialization
// finds it constructed. onTeamSlotInfoGot runs it with the held team cards and their positions.
std::function<void(const ClientCardsData::CardList&, const std::vector<Team::PosTeamInfo>&)>&
ClientCardsData::SetDungeonTeamSlot() {
  static std::function<void(const CardList&, const std::vector<Team::PosTeamInfo>&)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "ClientCardsData.SetDungeonTeamSlot");
  return slot;
}

// GetHeroCardsNotInTeam passes false and GetGorunCardsNotInTeam true; both read the answer as card
// indexes, not template ids.
std::function<std::vector<int32_t>(bool)>& ClientCardsData::DungeonTeamIndexesSlot() {
  static std::function<std::vector<int32_t>(bool)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "ClientCardsData.DungeonTeamIndexesSlot");
  return slot;
}

bool ClientCardsData::IsRole(int32_t cardid) {
  YARV_HOTFIX("ClientCardsData.IsRole", cardid);
  return FirstDigit(cardid) == 1;
}

bool ClientCardsData::IsGorun(int32_t cardid) {
  YARV_HOTFIX("ClientCardsData.IsGorun", cardid);
  return FirstDigit(cardid) == 2;
}

bool ClientCardsData::IsGorun(const Card& card) {
  YARV_HOTFIX("ClientCardsData.IsGorun_Card", card.ID);
  return FirstDigit(card.ID) == 2;
}

// Resets the answer queue, the load flag and the awaited ids; the card lists are emptied by
// ClearDataOnLogout.
void ClientCardsData::Initialize() {
  YARV_HOTFIX_VOID("ClientCardsData.Initialize", this);
  mSendGetCardList.clear();
  mloading = false;
  mCardInfoGot.clear();
}

void ClientCardsData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientCardsData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientCardsData", "StartNetwork: no game-server client");
    return;
  }
  // A repeated start first leaves the earlier client, so no handler is subscribed twice or left
  // behind on it.
  if (m_client) StopNetwork();
  m_client = client;
  auto& events = HeroEvents(*client);
  events.OnGetCards.Add(engine::Delegate<const CardList&>::Bind<&ClientCardsData::onGetCards>(this));
  events.OnGetCard.Add(engine::Delegate<CardPtr>::Bind<&ClientCardsData::onGetCard>(this));
  client->NotifyCardModified.Add(
      engine::Delegate<const pb::ModifiedCardInfo&>::Bind<&ClientCardsData::OnNotifyCardModified>(this));
  client->NotifyAddCard.Add(engine::Delegate<const pb::ModifiedCardInfo&>::Bind<&ClientCardsData::OnNotifyCardAdd>(this));
  events.OnGetMainTeam.Add(engine::Delegate<const CardList&, const std::vector<int32_t>&, bool>::Bind<
                           &ClientCardsData::onTeamSlotInfoGot>(this));
}

void ClientCardsData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientCardsData.StopNetwork", this);
  Client* client = m_client;
  // Cleared before unsubscribing, so a second stop returns at the null check.
  m_client = nullptr;
  if (!client) return;
  // Each Remove rebuilds the delegate that StartNetwork added, from the same method and object; a
  // subscription added there needs its counterpart here.
  auto& events = HeroEvents(*client);
  events.OnGetCards.Remove(engine::Delegate<const CardList&>::Bind<&ClientCardsData::onGetCards>(this));
  events.OnGetCard.Remove(engine::Delegate<CardPtr>::Bind<&ClientCardsData::onGetCard>(this));
  client->NotifyCardModified.Remove(
      engine::Delegate<const pb::ModifiedCardInfo&>::Bind<&ClientCardsData::OnNotifyCardModified>(this));
  client->NotifyAddCard.Remove(
      engine::Delegate<const pb::ModifiedCardInfo&>::Bind<&ClientCardsData::OnNotifyCardAdd>(this));
  events.OnGetMainTeam.Remove(engine::Delegate<const CardList&, const std::vector<int32_t>&, bool>::Bind<
                              &ClientCardsData::onTeamSlotInfoGot>(this));
}

void ClientCardsData::FixedUpdate() {
  YARV_HOTFIX_VOID("ClientCardsData.FixedUpdate", this);
  while (!mSendGetCardList.empty()) {
    CardPtr card = mSendGetCardList.front();
    // The entry leaves the queue before the listeners run, so a listener may call getCard again;
    // what it queues is delivered in this same loop.
    mSendGetCardList.erase(mSendGetCardList.begin());
    OnGetCard.Invoke(card);
  }
}

// Lists and lookups go together: a lookup left filled would keep the former player's cards alive
// and still return them.
void ClientCardsData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientCardsData.ClearDataOnLogout", this);
  mloading = false;
  mRoleCards.clear();
  mGorunCards.clear();
  mRoleIndex = {};
  mGorunIndex = {};
  mCardByID.clear();
  mCardInfoGot.clear();
}

bool ClientCardsData::getCards(bool getSeverData) {
  YARV_HOTFIX("ClientCardsData.getCards", this, getSeverData);
  if (mloading) return false;
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientCardsData", "getCards: no game-server client");
    return false;
  }
  // Raised before sending, because onGetCards drops any page that comes while the flag is down.
  mloading = true;
  if (client->getCards()) return true;
  // Nothing was sent: no page will end this load, so the next call may try again.
  mloading = false;
  return false;
}

// The result only tells about the sending; the card itself comes back through onGetCard.
bool ClientCardsData::RequestCard(int32_t index) {
  YARV_HOTFIX("ClientCardsData.RequestCard", this, index);
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientCardsData", "getCard: no game-server client");
    return false;
  }
  return client->getCard(index);
}

// With getServerData false a held card is answered from memory, but queued for FixedUpdate, so the
// caller hears of it after this call has returned, as with a server reply. A card that is not held
// is requested whatever the flag says.
void ClientCardsData::getCard(int32_t index, bool getServerData) {
  YARV_HOTFIX_VOID("ClientCardsData.getCard", this, index, getServerData);
  if (!getServerData) {
    if (CardPtr held = FindByIndex(index)) {
      mSendGetCardList.push_back(held);
      return;
    }
  }
  (void)RequestCard(index);
}

// True when no announced card is still awaited: OnNotifyCardAdd enters the ids and onGetCard takes
// them out on arrival.
bool ClientCardsData::GetCardInfoGot() {
  YARV_HOTFIX("ClientCardsData.GetCardInfoGot", this);
  return mCardInfoGot.empty();
}

// One erase is enough, since OnNotifyCardAdd lists an id once. An unlisted id is ignored, because
// onGetCard calls this for cards that were never announced too.
void ClientCardsData::RemoveCardInfoGot(int32_t id) {
  YARV_HOTFIX_VOID("ClientCardsData.RemoveCardInfoGot", this, id);
  auto it = std::find(mCardInfoGot.begin(), mCardInfoGot.end(), id);
  if (it != mCardInfoGot.end()) mCardInfoGot.erase(it);
}

void ClientCardsData::CheckRedDot(int32_t type) {
  YARV_HOTFIX_VOID("ClientCardsData.CheckRedDot", this, type);
  RedDotCheckManager::Instance()->OnCheckRedDotByType(RedDotType::WCDT_MainTeam);
  ClientRedDotData::Instance()->CheckCardAndGorunRedDotState(type);
}

// Returns the member list itself, so callers can compare its address and pass it to IndexOf. Null
// means that the card belongs in neither list.
ClientCardsData::CardList* ClientCardsData::ListOf(int32_t cardid) {
  YARV_HOTFIX_AS(CardList*, "ClientCardsData.ListOf", this, cardid);
  switch (FirstDigit(cardid)) {
    case 1:
      return &mRoleCards;
    case 2:
      return &mGorunCards;
    default:
      return nullptr;
  }
}

// An index does not tell the kind of card, so both lookups are tried, heroes first. The list
// argument is written only when a card is found; callers must check the result before using it.
ClientCardsData::CardPtr ClientCardsData::FindByIndex(int32_t index, CardList** list) {
  YARV_HOTFIX("ClientCardsData.FindByIndex", this, index);
  for (CardList* l : {&mRoleCards, &mGorunCards}) {
    auto& byIndex = IndexOf(*l).byIndex;
    auto it = byIndex.find(index);
    if (it != byIndex.end()) {
      if (list) *list = l;
      return it->second;
    }
  }
  return nullptr;
}

void ClientCardsData::Remove(CardList& list, int32_t index) {
  YARV_HOTFIX_VOID("ClientCardsData.Remove", this, index);
  auto it = std::find_if(list.begin(), list.end(), [index](const CardPtr& c) { return c->Index == index; });
  if (it == list.end()) return;
  // This copy keeps the card alive once the list and the index lookup let go of it; its id is
  // still needed for the last step.
  CardPtr card = *it;
  list.erase(it);
  auto& idx = IndexOf(list);
  idx.byIndex.erase(index);
  auto byId = idx.byId.find(card->ID);
  // The id entry goes only if it names this very card; an entry of another card with the same id
  // stays.
  if (byId != idx.byId.end() && byId->second == card) idx.byId.erase(byId);
}

void ClientCardsData::onGetCards(const CardList& cards) {
  YARV_HOTFIX_VOID("ClientCardsData.onGetCards", this);
  // Pages count only during a load started by getCards; one that comes after logout has lowered
  // the flag is dropped.
  if (!mloading) return;
  // An empty page ends the load: the flag falls, so getCards may start another, and listeners
  // learn that the cards are complete.
  if (cards.empty()) {
    mloading = false;
    EventCenter::Instance()->SendNotify(EEventKey::OnCardsGot);
    return;
  }
  if (mCardByID.empty()) {  // the first page: its size at once
    mCardByID.reserve(cards.size());
    for (ListIndex* idx : {&mRoleIndex, &mGorunIndex}) {
      idx->byIndex.reserve(cards.size());
      idx->byId.reserve(cards.size());
    }
  }
  for (const CardPtr& c : cards) {
    if (!c) continue;
    c->UpdataCardAttr(*c);
    // The first card stored under an id stays. This map also takes ids that neither list accepts.
    mCardByID.try_emplace(c->ID, c);
    CardList* list = ListOf(c->ID);
    if (!list) continue;  // neither a hero nor a giant
    auto& idx = IndexOf(*list);
    auto held = idx.byIndex.find(c->Index);
    // A known index means a known card: the held object takes the new values and keeps its place
    // in the list.
    if (held != idx.byIndex.end()) {
      const CardPtr card = held->second;
      const int32_t oldId = card->ID;
      card->UpdataCardAttribute(*c);
      card->UpdataCardAttr(*c);
      // The index can return with another template id, and the id lookup must follow. A card held
      // as 1001 that returns as 1002 loses its 1001 entry and gets one for 1002, unless another
      // card already has that.
      if (card->ID != oldId) {
        auto old = idx.byId.find(oldId);
        if (old != idx.byId.end() && old->second == card) idx.byId.erase(old);
        idx.byId.try_emplace(card->ID, card);
      }
      continue;
    }
    // A new index with a known id breaks the rule of one card per template id, on which the id
    // lookup rests. Cards already taken from this page stay.
    if (idx.byId.count(c->ID) != 0) {
      LogUtils::LogError("ClientCardsData",
                         Format("onGetCards: card {0} is held under another index; the rest of the page is dropped", c->ID));
      GameUpdate::Instance()->NotifyQuitGame(kDuplicateCardNotice);
      return;
    }
    list->push_back(c);
    idx.byIndex.emplace(c->Index, c);
    idx.byId.emplace(c->ID, c);
  }
  // Runs after each page that was taken in whole, so the badges follow the cards received so far
  // instead of waiting for the empty page.
  ClientRedDotData::Instance()->CheckCardAndGorunRedDotState(3);
}

void ClientCardsData::onGetCard(CardPtr card) {
  YARV_HOTFIX_VOID("ClientCardsData.onGetCard", this, card);
  if (!card) return;
  CardList* list = ListOf(card->ID);
  if (!list) {
    LogUtils::LogError("ClientCardsData", Format("onGetCard: card {0} is neither a hero nor a giant; ignored", card->ID));
    return;
  }
  // Has to come before the insert below, after which the id lookup would already contain the giant
  // and the test would fail.
  if (list == &mGorunCards && IndexOf(mGorunCards).byId.count(card->ID) == 0)
    EventCenter::Instance()->SendNotify(EEventKey::RequireGorunStrengthen, {Value(card->Index)});
  auto& idx = IndexOf(*list);
  auto held = idx.byIndex.find(card->Index);
  // The walk meets the first card of the index or of the template id: a card of the same id
  // under another index ahead of the index's own card ends the session.
  auto sameId = idx.byId.find(card->ID);
  // Say the list holds index 5 with id 1001, then index 7 with id 1002. A reply for index 7 with
  // id 1001 meets the card at 5 first and ends the session. In the reverse order the card at 7
  // comes first and is updated.
  const bool idFirst =
      sameId != idx.byId.end() && sameId->second->Index != card->Index &&
      (held == idx.byIndex.end() ||
       std::find(list->begin(), list->end(), sameId->second) < std::find(list->begin(), list->end(), held->second));
  if (idFirst) {
    LogUtils::LogError("ClientCardsData", Format("onGetCard: card {0} is held under another index", card->ID));
    GameUpdate::Instance()->NotifyQuitGame(kDuplicateCardNotice);
    return;
  }
  if (held != idx.byIndex.end()) {
    const CardPtr h = held->second;
    const int32_t oldId = h->ID;
    h->UpdataCardAttribute(*card);
    h->UpdataCardAttr(*card);
    // The server's partner replaces what a binding screen wrote ahead of its answer; its skill
    // lists and battle points replace those from before the upgrade the card was asked for after.
    h->SetBrotherIndex(card->BrotherIndex());
    h->Skills = card->Skills;
    h->ExtraSkills = card->ExtraSkills;
    h->BattlePoint = card->BattlePoint;
    h->BattlePointSelfOnly = card->BattlePointSelfOnly;
    h->BattlePointWithoutBrother = card->BattlePointWithoutBrother;
    if (h->ID != oldId) {
      auto old = idx.byId.find(oldId);
      if (old != idx.byId.end() && old->second == h) idx.byId.erase(old);
      idx.byId.try_emplace(h->ID, h);
    }
    EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(card->Index)});
  } else {
    // The arrival ends the wait that OnNotifyCardAdd recorded.
    RemoveCardInfoGot(card->ID);
    list->push_back(card);
    idx.byIndex.emplace(card->Index, card);
    idx.byId.emplace(card->ID, card);
    // By now the card is in the list and both lookups, so a listener can find it by id or index.
    EventCenter::Instance()->SendNotify(EEventKey::SetGuideCardID, {Value(card->ID)});
    EventCenter::Instance()->SendNotify(EEventKey::GuideCheck);
  }
  // Listeners receive the object from the reply. For a card already held, the stored object is a
  // different one that has just taken over its values.
  OnGetCard.Invoke(card);
  CheckRedDot(FirstDigit(card->ID));
}

void ClientCardsData::OnNotifyCardModified(const pb::ModifiedCardInfo& info) {
  YARV_HOTFIX_VOID("ClientCardsData.OnNotifyCardModified", this);
  // Only a count of 0 or below goes on: a held card is then removed, and an unknown index is
  // requested from the server.
  if (info.card_num() > 0) return;
  CardList* list = nullptr;
  if (FindByIndex(info.card_index(), &list)) {
    Remove(*list, info.card_index());
    // Remove covers the list and its two lookups only, so this map needs its own erase.
    mCardByID.erase(info.card_id());
  } else {
    getCard(info.card_index(), true);
  }
}

void ClientCardsData::OnNotifyCardAdd(const pb::ModifiedCardInfo& info) {
  YARV_HOTFIX_VOID("ClientCardsData.OnNotifyCardAdd", this);
  if (info.card_num() < 0) return;
  // Only an index not held yet makes its id awaited, and each id is listed once however often the
  // notice repeats.
  if (!FindByIndex(info.card_index())) {
    if (std::find(mCardInfoGot.begin(), mCardInfoGot.end(), info.card_id()) == mCardInfoGot.end())
      mCardInfoGot.push_back(info.card_id());
  }
  // An index already held keeps its card, refreshed from the server.
  getCard(info.card_index(), true);
}

void ClientCardsData::onTeamSlotInfoGot(const CardList& list, const std::vector<int32_t>& pos, bool isAll) {
  YARV_HOTFIX_VOID("ClientCardsData.onTeamSlotInfoGot", this, isAll);
  if (isAll) {
    // A new list instead of emptying the old one, so a holder of the previous team keeps it
    // unchanged.
    DungeonTeam = std::make_shared<CardList>();
    CardList cards;
    std::vector<Team::PosTeamInfo> posTeam;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      // The reply's cards serve only as data: the held card of the same id takes their values.
      // Cards not held are left out of the team and the positions alike, so both stay the same
      // length.
      CardPtr held = GetCardByID(list[i]->ID);
      if (!held) continue;
      held->UpdataAttributeForReadyBattle(*list[i]);
      cards.push_back(held);
      // The position is read at the reply's own place, because skipped cards would shift it: if
      // the second of three is not held, the third still gets pos[2]. A missing position counts as
      // 0.
      posTeam.push_back({i < pos.size() ? pos[i] : 0, held->Index});
      DungeonTeam->push_back(held);
    }
    SessionSlots::Run(SetDungeonTeamSlot(), "ClientDungeonData.TeamCards", cards, posTeam);
  } else {
    // A partial answer refreshes held cards only; DungeonTeam stays as it was and the slot is not
    // run.
    for (const CardPtr& c : list)
      if (c)
        if (CardPtr held = GetCardByID(c->ID)) held->UpdataAttributeForReadyBattle(*c);
  }
  EventCenter::Instance()->SendNotify(EEventKey::OnTeamSlotInfoGot);
}

// Updates a held card and never adds one. FindByIndex sets the list whenever it returns a card, so
// the list can be dereferenced after the null check.
void ClientCardsData::refreshCard(const Card& card) {
  YARV_HOTFIX_VOID("ClientCardsData.refreshCard", this);
  CardList* list = nullptr;
  CardPtr held = FindByIndex(card.Index, &list);
  if (!held) return;
  const int32_t oldId = held->ID;
  held->UpdataCardAttribute(card);
  if (held->ID != oldId) {
    auto& idx = IndexOf(*list);
    auto old = idx.byId.find(oldId);
    if (old != idx.byId.end() && old->second == held) idx.byId.erase(old);
    idx.byId.try_emplace(held->ID, held);
  }
}

void ClientCardsData::SetPrevUpgradeStarData(const Item& item) {
  YARV_HOTFIX_VOID("ClientCardsData.SetPrevUpgradeStarData", this);
  // The third value is 0 here, where SetPrevUpgradeEquipData stores the upgrade level, so no level
  // can be read back from this record.
  PrevUpgradeStarData = EquipItem{item.ID, item.AdvanceLevel, 0, item.Attributes};
}

void ClientCardsData::SetPrevUpgradeEquipData(const Item& item) {
  YARV_HOTFIX_VOID("ClientCardsData.SetPrevUpgradeEquipData", this);
  PrevUpgradeEquipData = EquipItem{item.ID, item.AdvanceLevel, item.UpgradeLevel, item.Attributes};
}

void ClientCardsData::SetCardUpgradeStarData(int32_t levle, int32_t att, int32_t life, int32_t def) {
  YARV_HOTFIX_VOID("ClientCardsData.SetCardUpgradeStarData", this, levle, att, life, def);
  // The fields are ordered level, life, def, att, unlike the parameters. All are plain integers,
  // so a swap would compile unnoticed.
  CardUpgradeStarData = CardUpgradeStar{levle, life, def, att};
}

std::vector<int32_t> ClientCardsData::GetGorunCardsID() {
  YARV_HOTFIX_AS(std::vector<int32_t>, "ClientCardsData.GetGorunCardsID", this);
  std::vector<int32_t> ids;
  ids.reserve(mGorunCards.size());
  // No null check is needed, as both handlers that fill the list turn null cards away first.
  for (const auto& c : mGorunCards) ids.push_back(c->ID);
  return ids;
}

ClientCardsData::CardPtr ClientCardsData::GetRoleCardByID(int32_t cardID) {
  YARV_HOTFIX("ClientCardsData.GetRoleCardByID", this, cardID);
  auto it = mRoleIndex.byId.find(cardID);
  return it == mRoleIndex.byId.end() ? nullptr : it->second;
}

ClientCardsData::CardPtr ClientCardsData::GetGorunCardByID(int32_t cardID) {
  YARV_HOTFIX("ClientCardsData.GetGorunCardByID", this, cardID);
  auto it = mGorunIndex.byId.find(cardID);
  return it == mGorunIndex.byId.end() ? nullptr : it->second;
}

ClientCardsData::CardPtr ClientCardsData::GetCardByID(int32_t cardID) {
  YARV_HOTFIX("ClientCardsData.GetCardByID", this, cardID);
  // The lists' own lookups answer here, not mCardByID, which can also contain ids of other kinds.
  if (CardPtr c = GetRoleCardByID(cardID)) return c;
  return GetGorunCardByID(cardID);
}

bool ClientCardsData::IsContainCard(int32_t id) {
  YARV_HOTFIX("ClientCardsData.IsContainCard", this, id);
  return GetCardByID(id) != nullptr;
}

ClientCardsData::CardPtr ClientCardsData::GetCardByIndex(int32_t cardIndex) {
  YARV_HOTFIX("ClientCardsData.GetCardByIndex", this, cardIndex);
  // -1 gives null without a lookup, even if a card were stored under that index.
  if (cardIndex == -1) return nullptr;
  return FindByIndex(cardIndex);
}

ClientCardsData::CardList ClientCardsData::GetHeroCardsNotInTeam() {
  YARV_HOTFIX_AS(CardList, "ClientCardsData.GetHeroCardsNotInTeam", this);
  const auto team = SessionSlots::Run<std::vector<int32_t>>(DungeonTeamIndexesSlot(), "ClientDungeonData.TeamCards", false);
  // A set makes the test one lookup per card instead of a walk through the team. An empty team
  // leaves every hero card in the result.
  const std::unordered_set<int32_t> inTeam(team.begin(), team.end());
  CardList out;
  for (const auto& c : mRoleCards)
    if (!inTeam.count(c->Index)) out.push_back(c);
  return out;
}

// The returned list is new, but its entries share the held cards, so changing one changes the
// stored card.
ClientCardsData::CardList ClientCardsData::GetGorunCardsNotInTeam() {
  YARV_HOTFIX_AS(CardList, "ClientCardsData.GetGorunCardsNotInTeam", this);
  const auto team = SessionSlots::Run<std::vector<int32_t>>(DungeonTeamIndexesSlot(), "ClientDungeonData.GorunTeam", true);
  const std::unordered_set<int32_t> inTeam(team.begin(), team.end());
  CardList out;
  for (const auto& c : mGorunCards)
    if (!inTeam.count(c->Index)) out.push_back(c);
  return out;
}

}  // namespace yarv
