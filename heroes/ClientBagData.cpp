/*
 * Holds the player's items in a flat list, in one list per type and in a lookup by type and index,
 * all sharing the same item objects, plus owned totals by type and id. Initialize makes the type
 * lists and must run before items arrive; StartNetwork then subscribes, and UpdateAllItems
 * requests the bag. The bag comes in pages through OnGetBag, and later notifications add, change
 * or remove single items. AddItemToItems and Detach keep the three item stores in step, while
 * UpdateOwned keeps the totals. FixedUpdate reports changes to subscribers, and the queries read
 * the stores directly.
 */
#include "heroes/ClientBagData.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/HeroClient.h"
#include "heroes/RedDotCheckManager.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "heroes/ItemTemplates.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientBagData);

namespace {

// Packs the type into the upper 32 bits and the index into the lower 32: type 3 with index 5 gives
// 3 * 4294967296 + 5 = 12884901893. The unsigned cast matters for a negative index, whose sign
// bits would otherwise overwrite the type.
int64_t BagTypeIndexKey(Item::Type type, int32_t index) {
  return (static_cast<int64_t>(static_cast<int32_t>(type)) << 32) | static_cast<uint32_t>(index);
}

// Sort weight of an item type; the types without one (8, 9 and any other) weigh 0.
int32_t TypeWeight(Item::Type type) {
  // Indexed by the type's number; a larger weight sorts earlier. Type 3 therefore comes first,
  // then types 4, 7 and 5, and the rest share weight 0.
  static constexpr int32_t kWeights[] = {0, 0, 0, 4, 3, 1, 0, 2};
  const auto t = static_cast<int32_t>(type);
  return t >= 0 && t < static_cast<int32_t>(std::size(kWeights)) ? kWeights[t] : 0;
}

// Keeps the list of changed types free of duplicates, so the badge check gets each type once
// however many items of it changed.
void AddOnce(std::vector<Item::Type>& types, Item::Type t) {
  if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
}

// True for special equipment the player has invested in. Upgrade level 1 still counts as
// untouched, so a piece at upgrade level 1, advance level 0 and no experience gives false, and one
// at upgrade level 2 gives true.
bool WorkedOn(const Item& item) {
  return item.ItemType == Item::Type::IMT_SpecialEquip &&
         (item.AdvanceLevel > 0 || item.UpgradeLevel > 1 || item.Exp > 0);
}

}  // namespace

void ClientBagData::Initialize() {
  YARV_HOTFIX_VOID("ClientBagData.Initialize", this);
  mAllItemDic.clear();
  // Indexing the map creates an empty list for each of the types 1 to 9. ListOf only looks lists
  // up, so a type without an entry here is refused by the methods that add items.
  for (int32_t t = 1; t <= 9; ++t) mAllItemDic[static_cast<Item::Type>(t)];
}

// Subscribes the bag's handlers to the current client and remembers that client in m_client. Each
// Add here needs its matching Remove in StopNetwork; a handler added on one side only would stay
// subscribed after the stop.
void ClientBagData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientBagData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientBagData", "StartNetwork: no game-server client");
    return;
  }
  // A second start first leaves the earlier client, so no handler is subscribed twice and none
  // stays on a client that was replaced.
  if (m_client) StopNetwork();
  m_client = client;
  auto& events = HeroEvents(*client);
  events.OnGetBag.Add(engine::Delegate<const ItemList&>::Bind<&ClientBagData::OnGetBag>(this));
  events.OnNotifyAddItem.Add(engine::Delegate<const Item::ModifiedInfo&>::Bind<&ClientBagData::OnNotifyAddItem>(this));
  events.OnNotifyItemModified.Add(
      engine::Delegate<const Item::ModifiedInfo&>::Bind<&ClientBagData::OnNotifyItemModified>(this));
  events.OnNotifyModified.Add(engine::Delegate<AttributeType, int32_t, int32_t>::Bind<&ClientBagData::onNotifyModified>(this));
  events.OnGetItemCombineInfo.Add(PItemFragmentDataChanged::Bind<&ClientBagData::OnGetItemCombineInfo>(this));
  events.OnGetMineProducts.Add(PMineProductsDataChanged::Bind<&ClientBagData::onGetMineProducts>(this));
  events.OnGetItemCombineInfoByDstItem.Add(
      PItemFragmentDataChanged::Bind<&ClientBagData::onGetItemCombineInfoByDstItem>(this));
  events.OnGetItemExchangeInfo.Add(PGetItemExchangeInfo::Bind<&ClientBagData::onGetItemExchangeInfo>(this));
}

void ClientBagData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientBagData.StopNetwork", this);
  // The handlers are removed from the remembered client, not from the one GameUpdate has now,
  // since the two can differ after a reconnect. With m_client cleared, a second stop does nothing.
  Client* client = m_client;
  m_client = nullptr;
  if (!client) return;
  auto& events = HeroEvents(*client);
  events.OnGetBag.Remove(engine::Delegate<const ItemList&>::Bind<&ClientBagData::OnGetBag>(this));
  events.OnNotifyAddItem.Remove(engine::Delegate<const Item::ModifiedInfo&>::Bind<&ClientBagData::OnNotifyAddItem>(this));
  events.OnNotifyItemModified.Remove(
      engine::Delegate<const Item::ModifiedInfo&>::Bind<&ClientBagData::OnNotifyItemModified>(this));
  events.OnNotifyModified.Remove(
      engine::Delegate<AttributeType, int32_t, int32_t>::Bind<&ClientBagData::onNotifyModified>(this));
  events.OnGetItemCombineInfo.Remove(PItemFragmentDataChanged::Bind<&ClientBagData::OnGetItemCombineInfo>(this));
  events.OnGetMineProducts.Remove(PMineProductsDataChanged::Bind<&ClientBagData::onGetMineProducts>(this));
  events.OnGetItemCombineInfoByDstItem.Remove(
      PItemFragmentDataChanged::Bind<&ClientBagData::onGetItemCombineInfoByDstItem>(this));
  events.OnGetItemExchangeInfo.Remove(PGetItemExchangeInfo::Bind<&ClientBagData::onGetItemExchangeInfo>(this));
}

void ClientBagData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientBagData.UpdateAllInfo", this);
  UpdateAllItems();
}

// Gathers the notifications since the last tick into one event: ten item changes between two ticks
// invoke OnBagDataChanged once.
void ClientBagData::FixedUpdate() {
  YARV_HOTFIX_VOID("ClientBagData.FixedUpdate", this);
  if (!mModified) return;
  // Cleared before the call, so a change made by a subscriber raises the flag again and is
  // reported at the next tick.
  mModified = false;
  OnBagDataChanged.Invoke();
}

// Starts a full reload: empties the cache and asks for the whole bag. mLoading stays true until
// OnGetBag receives an empty page, so IsAllDataUpdated reports false until then, also when there
// is no client or the request was not sent.
void ClientBagData::UpdateAllItems() {
  YARV_HOTFIX_VOID("ClientBagData.UpdateAllItems", this);
  mIsGetBag = false;
  mLoading = true;
  ClearDataOnLogout();
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientBagData", "UpdateAllItems: no game-server client");
    return;
  }
  if (!client->getBag(-1)) LogUtils::LogError("ClientBagData", "UpdateAllItems: the bag request was not sent");
}

void ClientBagData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientBagData.ClearDataOnLogout", this);
  // The lists are emptied but their map entries stay, because Initialize is what creates them and
  // ListOf needs them for the next load.
  for (auto& [type, list] : mAllItemDic) list.clear();
  mItems.clear();
  mByTypeIndex.clear();
  mItemOwned.clear();
  mEquipFragmentConbineInfo.clear();
  mExchangeItemInfo.clear();
  mMineProducts.clear();
  // This drops the subscribers of the event, not just data; whoever still wants it has to
  // subscribe again after a clear.
  OnEquipFragmentDataChanged.Clear();
  m_NeedSortBagItems = false;
}

bool ClientBagData::IsAllDataUpdated() {
  YARV_HOTFIX("ClientBagData.IsAllDataUpdated", this);
  return !mLoading;
}

// Null means the type has no list. The pointer leads into the map, so changes made through it
// reach the stored list.
ClientBagData::ItemList* ClientBagData::ListOf(Item::Type type) {
  YARV_HOTFIX_AS(ItemList*, "ClientBagData.ListOf", this, static_cast<int32_t>(type));
  auto it = mAllItemDic.find(type);
  return it == mAllItemDic.end() ? nullptr : &it->second;
}

// Takes one page of the bag. While loading, the first page clears the old contents, each page with
// items is merged in, and an empty page ends the load: pages of 50, 20 and 0 items leave 70
// entries if no type and index repeats. A page that arrives outside a load changes no item.
void ClientBagData::OnGetBag(const ItemList& items) {
  YARV_HOTFIX_VOID("ClientBagData.OnGetBag", this);
  std::vector<Item::Type> changed;
  if (mLoading) {
    // Only the first page of a load may clear; doing it on a later one would throw away the pages
    // already merged.
    if (!mIsGetBag) {
      mIsGetBag = true;
      ClearDataOnLogout();
    }
    // Sent for each page before its items are merged, so a subscriber sees the cache as the
    // previous page left it. The completed load is reported by OnBagDataChanged below.
    EventCenter::Instance()->SendNotify(EEventKey::OnBagGot);
    if (items.empty()) {
      mLoading = false;
      OnBagDataChanged.Invoke();
    } else {
      if (mItems.empty()) {  // the first page: its size, not a rehash per growth step
        mItems.reserve(items.size());
        mByTypeIndex.reserve(items.size());
      }
      for (const ItemPtr& item : items) {
        if (!item) continue;
        // An item of unknown type enters no list, but the next line still counts it in the owned
        // totals.
        if (item->ItemType != Item::Type::IMT_Unknown) AddItemToItems(item);
        // With false, only the total is updated. Writing it to the items as well would scan the
        // whole bag once for every item of every page.
        UpdateOwned(item->ItemType, item->ID, item->Num, false);
        AddOnce(changed, item->ItemType);
      }
    }
  }
  ClientRedDotData::Instance()->CheckRedDotByItemChange(changed);
}

// Adds an item to all three stores, or merges it into the item already held under the same type
// and index. Owned totals are left to the caller.
void ClientBagData::AddItemToItems(const ItemPtr& item) {
  YARV_HOTFIX_VOID("ClientBagData.AddItemToItems", this, item);
  auto held = mByTypeIndex.find(BagTypeIndexKey(item->ItemType, item->Index));
  if (held != mByTypeIndex.end()) {
    // Only the count is taken over and the incoming object is dropped: 3 held plus 2 received
    // makes 5 on the existing item.
    held->second->Num += item->Num;
    return;
  }
  // The list is looked up before anything is stored, so a refused item does not end up in some of
  // the stores only.
  ItemList* list = ListOf(item->ItemType);
  if (!list) {
    LogUtils::LogError("ClientBagData",
                       Format("item {0} of type {1} has no list; not kept", item->ItemID, static_cast<int32_t>(item->ItemType)));
    return;
  }
  mItems.push_back(item);
  list->push_back(item);
  mByTypeIndex.emplace(BagTypeIndexKey(item->ItemType, item->Index), item);
  m_NeedSortBagItems = true;
}

// Adds itemNum, which may be negative, to the total of a type and id. With updateItems the new
// total is then written to NumOwned of every bag item of that type and id, since each stack shows
// the total across all stacks.
void ClientBagData::UpdateOwned(Item::Type itemType, int32_t itemID, int32_t itemNum, bool updateItems) {
  YARV_HOTFIX_VOID("ClientBagData.UpdateOwned", this, static_cast<int32_t>(itemType), itemID, itemNum, updateItems);
  auto& owned = mItemOwned[itemType];
  // A new id starts at itemNum and a known one is increased by it: 5 followed by -2 leaves 3.
  // try_emplace does not change an existing entry, so the amount is not counted twice.
  auto [it, added] = owned.try_emplace(itemID, itemNum);
  if (!added) it->second += itemNum;
  const int32_t total = it->second;
  if (!updateItems) return;
  for (const ItemPtr& item : mItems)
    if (item->ItemType == itemType && item->ID == itemID) item->NumOwned = total;
}

int32_t ClientBagData::GetOwned(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetOwned", this, static_cast<int32_t>(itemType), itemID);
  auto type = mItemOwned.find(itemType);
  if (type == mItemOwned.end()) return 0;
  auto it = type->second.find(itemID);
  return it == type->second.end() ? 0 : it->second;
}

// Takes an item out of the three stores; its owned total is the caller's to adjust. The item's
// type and index must still be those it was added with, because they select the list and the
// lookup entry.
void ClientBagData::Detach(const ItemPtr& item) {
  YARV_HOTFIX_VOID("ClientBagData.Detach", this, item);
  mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
  if (ItemList* list = ListOf(item->ItemType)) list->erase(std::remove(list->begin(), list->end(), item), list->end());
  auto held = mByTypeIndex.find(BagTypeIndexKey(item->ItemType, item->Index));
  // The entry is erased only if it refers to this very object; another item held under the same
  // type and index keeps its entry.
  if (held != mByTypeIndex.end() && held->second == item) mByTypeIndex.erase(held);
}

// Here ItemNum is a change, not a new count. A known index has it added and the item leaves the
// bag when its count falls below 1; an unknown index with a positive amount becomes a new item. An
// unknown index with zero or less changes no item, yet the events are still sent.
void ClientBagData::OnNotifyAddItem(const Item::ModifiedInfo& info) {
  YARV_HOTFIX_VOID("ClientBagData.OnNotifyAddItem", this);
  ItemList* list = ListOf(info.ItemType);
  if (!list) {
    LogUtils::LogError("ClientBagData", Format("add notification for item {0}: no item type; ignored", info.ItemID));
    return;
  }
  std::vector<Item::Type> changed;
  auto found = std::find_if(list->begin(), list->end(), [&](const ItemPtr& i) { return i->Index == info.ItemIndex; });
  if (found != list->end()) {
    // A copy of the pointer, not a reference: Detach erases the list element that found points to,
    // and the item is still needed while that happens.
    const ItemPtr item = *found;
    item->Num += info.ItemNum;
    // UpdateOwned below overwrites this for items still in the bag. A detached item is no longer
    // reached by it, so this line keeps the number right for whoever still holds that item.
    item->NumOwned += info.ItemNum;
    if (item->Num < 1) Detach(item);
    UpdateOwned(info.ItemType, info.ItemID, info.ItemNum, true);
    AddOnce(changed, info.ItemType);
  } else if (info.ItemNum > 0) {
    UpdateOwned(info.ItemType, info.ItemID, info.ItemNum, true);
    auto item = std::make_shared<Item>(static_cast<int32_t>(info.ItemType), info.ItemID, info.ItemNum, info.ItemIndex,
                                       info.Star, info.UpgradeLevel, info.AdvanceLevel, info.Experience);
    // UpdateOwned ran before this item was in the bag and so could not write to it. The total read
    // here already includes the new amount.
    item->NumOwned = GetOwned(info.ItemType, info.ItemID);
    if (!info.Attributes.empty()) item->Attributes = info.Attributes;
    AddItemToItems(item);
    EventCenter::Instance()->SendNotify(EEventKey::SetGuideItemID, {Value(info.ItemID)});
    EventCenter::Instance()->SendNotify(EEventKey::GuideCheck);
    AddOnce(changed, info.ItemType);
  }
  // Defers OnBagDataChanged to the next FixedUpdate, while the bus event below goes out at once.
  mModified = true;
  EventCenter::Instance()->SendNotify(EEventKey::OnClientBagDataGot);
  ClientRedDotData::Instance()->CheckRedDotByItemChange(changed);
}

// Here ItemNum is the new count, unlike in an add notification. The item is looked for in the bag
// first; if no bag item of that type has the index, it is searched among the equipment worn by
// heroes and giants.
void ClientBagData::OnNotifyItemModified(const Item::ModifiedInfo& info) {
  YARV_HOTFIX_VOID("ClientBagData.OnNotifyItemModified", this);
  ItemList* list = ListOf(info.ItemType);
  if (!list) {
    LogUtils::LogError("ClientBagData", Format("change notification for item {0}: no item type; ignored", info.ItemID));
    return;
  }
  std::vector<Item::Type> changed;
  auto found = std::find_if(list->begin(), list->end(), [&](const ItemPtr& i) { return i->Index == info.ItemIndex; });
  if (found != list->end()) {
    const ItemPtr item = *found;
    // Must be taken before Num is overwritten. Going from 5 to 3 gives -2, which is then applied
    // to the owned total.
    const int32_t delta = info.ItemNum - item->Num;
    item->Stat = info.Status;
    item->Num = info.ItemNum;
    item->NumOwned += delta;
    item->UpgradeLevel = info.UpgradeLevel;
    item->AdvanceLevel = info.AdvanceLevel;
    item->Star = info.Star;
    item->Attributes = info.Attributes;
    item->Exp = info.Experience;
    item->SubType = info.SubType;
    if (item->Num < 1) Detach(item);
    UpdateOwned(info.ItemType, info.ItemID, delta, true);
    AddOnce(changed, info.ItemType);
    mModified = true;
  } else {
    // A piece that a card wears.
    auto* cards = ClientCardsData::Instance();
    // Ends all three loops at the first piece with this index. Count, status and owned total are
    // not touched for a worn piece, and mModified stays as it was because the bag itself did not
    // change.
    bool done = false;
    for (const auto* cardList : {&cards->GetRoleCards(), &cards->GetGorunCards()}) {
      for (const auto& card : *cardList) {
        for (auto& [slot, equip] : card->Equipments) {
          if (!equip.item || equip.item->Index != info.ItemIndex) continue;
          equip.item->UpgradeLevel = info.UpgradeLevel;
          equip.item->AdvanceLevel = info.AdvanceLevel;
          equip.item->Star = info.Star;
          equip.item->Attributes = info.Attributes;
          equip.item->Exp = info.Experience;
          // The type of the worn piece is not examined, so both equipment types are reported for
          // the badge check.
          AddOnce(changed, Item::Type::IMT_NormalEquip);
          AddOnce(changed, Item::Type::IMT_SpecialEquip);
          done = true;
          break;
        }
        if (done) break;
      }
      if (done) break;
    }
  }
  EventCenter::Instance()->SendNotify(EEventKey::OnItemModified);
  ClientRedDotData::Instance()->CheckRedDotByItemChange(changed);
}

// Sorts the flat list in place when an item was added since the last sort, and otherwise returns
// it as it is. Removing an item keeps the order, so Detach asks for no new sort. The result refers
// to the live list, so later bag changes show in it and may invalidate its iterators.
const ClientBagData::ItemList& ClientBagData::GetAllSortItems() {
  YARV_HOTFIX_AS(const ItemList&, "ClientBagData.GetAllSortItems", this);
  if (!m_NeedSortBagItems) return mItems;
  m_NeedSortBagItems = false;
  // Keys are read once per item; items without a row sort after all others.
  struct Keyed {
    bool hasRow;
    int32_t weight;
    int32_t quality;
    int32_t itemID;
    ItemPtr item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(mItems.size());
  for (const ItemPtr& item : mItems) {
    auto row = ItemTemplates::Template(item->ID);
    keyed.push_back({row != nullptr, TypeWeight(item->ItemType), row ? row->Quality : 0, item->ItemID, item});
  }
  // Orders by weight and then quality, both descending, then by ItemID ascending. Weight 4 with
  // quality 2 comes before weight 3 with quality 5.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
    if (x.hasRow != y.hasRow) return x.hasRow;
    // Two items without a row count as equal; returning true for both orders of such a pair would
    // break the strict ordering std::sort requires.
    if (!x.hasRow) return false;
    if (x.weight != y.weight) return x.weight > y.weight;
    if (x.quality != y.quality) return x.quality > y.quality;
    return x.itemID < y.itemID;
  });
  // keyed has one entry for each element of mItems, so every position is refilled. The lists per
  // type keep their own order.
  for (size_t i = 0; i < keyed.size(); ++i) mItems[i] = std::move(keyed[i].item);
  return mItems;
}

// Joins the lists in the order of the requested types; a type named twice appears twice, and one
// without a list adds nothing.
ClientBagData::ItemList ClientBagData::GetItemListByType(const std::vector<Item::Type>& types) {
  YARV_HOTFIX_AS(ItemList, "ClientBagData.GetItemListByType", this);
  ItemList out;
  for (Item::Type t : types)
    if (const ItemList* list = ListOf(t)) out.insert(out.end(), list->begin(), list->end());
  return out;
}

// Searches across all types and returns the first match in the flat list's present order, or null.
ClientBagData::ItemPtr ClientBagData::GetItemInBagByIndex(int32_t itemIndex) {
  YARV_HOTFIX("ClientBagData.GetItemInBagByIndex", this, itemIndex);
  for (const ItemPtr& item : mItems)
    if (item->Index == itemIndex) return item;
  return nullptr;
}

// Only items whose status is S_InBag are returned, which leaves out special equipment that
// CheckSpecialEquip marked as worn.
ClientBagData::ItemList ClientBagData::GetItemInBagByID(int32_t ID) {
  YARV_HOTFIX_AS(ItemList, "ClientBagData.GetItemInBagByID", this, ID);
  ItemList out;
  for (const ItemPtr& item : mItems)
    if (item->ID == ID && item->Stat == Item::Status::S_InBag) out.push_back(item);
  return out;
}

// Counts the pieces of an id that are still untouched; the type, and with it the list to search,
// is derived from the id. With stacks of 4 and 1, where the single piece has been upgraded, the
// result is 4.
int32_t ClientBagData::GetItemNumInBag(int32_t ID, bool isCheckInBag) {
  YARV_HOTFIX("ClientBagData.GetItemNumInBag", this, ID, isCheckInBag);
  const ItemList* list = ListOf(Item::TypeOfId(ID));
  if (!list) return 0;
  int32_t sum = 0;
  for (const ItemPtr& item : *list) {
    if (item->ID != ID) continue;
    if (isCheckInBag && item->Stat != Item::Status::S_InBag) continue;
    if (WorkedOn(*item)) continue;
    sum += item->Num;
  }
  return sum;
}

// Counts in the special-equipment collection of RedDotCheckManager instead of the bag lists, and
// includes pieces that were upgraded.
int32_t ClientBagData::GetItemNumInBag2(int32_t ID, bool isCheckInBag) {
  YARV_HOTFIX("ClientBagData.GetItemNumInBag2", this, ID, isCheckInBag);
  int32_t sum = 0;
  for (const auto& piece : RedDotCheckManager::Instance()->GetAllSpeEquips())
    if (piece.item && piece.item->ID == ID) sum += piece.item->Num;
  return sum;
}

bool ClientBagData::IsEquipInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.IsEquipInBag", this, static_cast<int32_t>(itemType), itemID);
  return GetEquipInBag(itemType, itemID) != nullptr;
}

ClientBagData::ItemPtr ClientBagData::GetEquipInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetEquipInBag", this, static_cast<int32_t>(itemType), itemID);
  if (const ItemList* list = ListOf(itemType))
    for (const ItemPtr& item : *list)
      if (item->ItemType == itemType && item->ID == itemID) return item;
  return nullptr;
}

// Status is not looked at, so pieces marked as worn are returned too. GetEquipNumInBag sums over
// this list and therefore counts them as well.
ClientBagData::ItemList ClientBagData::GetEquipListInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX_AS(ItemList, "ClientBagData.GetEquipListInBag", this, static_cast<int32_t>(itemType), itemID);
  ItemList out;
  if (const ItemList* list = ListOf(itemType))
    for (const ItemPtr& item : *list)
      if (item->ItemType == itemType && item->ID == itemID) out.push_back(item);
  return out;
}

ClientBagData::ItemPtr ClientBagData::GetEquipInBagByIndex(Item::Type itemType, int32_t itemID, int32_t itemIndex) {
  YARV_HOTFIX("ClientBagData.GetEquipInBagByIndex", this, static_cast<int32_t>(itemType), itemID, itemIndex);
  if (const ItemList* list = ListOf(itemType))
    for (const ItemPtr& item : *list)
      if (item->ItemType == itemType && item->ID == itemID && item->Index == itemIndex) return item;
  return nullptr;
}

int32_t ClientBagData::GetEquipNumInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetEquipNumInBag", this, static_cast<int32_t>(itemType), itemID);
  int32_t sum = 0;
  for (const ItemPtr& item : GetEquipListInBag(itemType, itemID)) sum += item->Num;
  return sum;
}

int32_t ClientBagData::GetHeroFragNumInBag(int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetHeroFragNumInBag", this, itemID);
  return GetMaterialNumInBag(Item::Type::IMT_Fragment, itemID);
}

// Returns the first stack only; GetMaterialNumInBag adds up all stacks of the id.
ClientBagData::ItemPtr ClientBagData::GetMaterialInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetMaterialInBag", this, static_cast<int32_t>(itemType), itemID);
  if (const ItemList* list = ListOf(itemType))
    for (const ItemPtr& item : *list)
      if (item->ID == itemID) return item;
  return nullptr;
}

int32_t ClientBagData::GetMaterialNumInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetMaterialNumInBag", this, static_cast<int32_t>(itemType), itemID);
  int32_t sum = 0;
  if (const ItemList* list = ListOf(itemType))
    for (const ItemPtr& item : *list)
      if (item->ID == itemID) sum += item->Num;
  return sum;
}

int32_t ClientBagData::GetStuffNumInBag(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.GetStuffNumInBag", this, static_cast<int32_t>(itemType), itemID);
  return GetMaterialNumInBag(itemType, itemID);
}

int32_t ClientBagData::GetGoodsCount(int32_t goodsId) {
  YARV_HOTFIX("ClientBagData.GetGoodsCount", this, goodsId);
  int32_t sum = 0;
  for (const ItemPtr& item : mItems)
    if (item->ID == goodsId) sum += item->NumOwned;
  return sum;
}

bool ClientBagData::IsEquipFragment(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX("ClientBagData.IsEquipFragment", this, static_cast<int32_t>(itemType), itemID);
  // Both bounds are included: 10000001 is accepted, while 10000000 is just outside.
  return itemType == Item::Type::IMT_Material && itemID >= 10000001 && itemID <= 99999999;
}

bool ClientBagData::RemoveBagItem(int32_t itemIndex) {
  YARV_HOTFIX("ClientBagData.RemoveBagItem", this, itemIndex);
  ItemPtr item = GetItemInBagByIndex(itemIndex);
  if (!item) return false;
  Detach(item);
  return true;
}

// Brings the status of certain special equipment in line with what the heroes wear. It first
// collects the indexes of worn pieces, then marks each matching bag item S_InCard or S_InBag.
void ClientBagData::CheckSpecialEquip() {
  YARV_HOTFIX_VOID("ClientBagData.CheckSpecialEquip", this);
  std::vector<int32_t> worn;
  for (const auto& card : ClientCardsData::Instance()->GetRoleCards()) {
    const auto equips = card->GetEquipments();
    // Starts at the fifth entry of the slot-ordered equipment; the first four are not considered
    // here.
    for (size_t i = 4; i < equips.size(); ++i)
      if (equips[i].item) worn.push_back(equips[i].item->Index);
  }
  ItemList* list = ListOf(Item::Type::IMT_SpecialEquip);
  if (!list) return;
  for (const ItemPtr& item : *list) {
    const std::string digits = std::to_string(item->ID);
    // Shorter ids cannot supply the three digits taken below.
    if (digits.size() < 4) continue;
    // Takes the second to fourth digit: 52010007 gives 201 and is processed, while 52100007 gives
    // 210 and keeps its status.
    const std::string series = digits.substr(1, 3);
    if (series != "200" && series != "201") continue;
    const bool isWorn = std::find(worn.begin(), worn.end(), item->Index) != worn.end();
    item->Stat = isWorn ? Item::Status::S_InCard : Item::Status::S_InBag;
  }
}

// ---- combine information, exchange rewards and mine products ----

int32_t ClientBagData::GetEquipFragmentCombineNumber(int32_t ID) {
  YARV_HOTFIX("ClientBagData.GetEquipFragmentCombineNumber", this, ID);
  auto it = mEquipFragmentConbineInfo.find(ID);
  // -1 marks an id with no stored information or no materials, which keeps it apart from a real
  // amount of 0.
  if (it == mEquipFragmentConbineInfo.end() || it->second.combineInfo.Materials.empty()) return -1;
  return it->second.combineInfo.Materials.front().Value;
}

void ClientBagData::EquipFragmentConbineInfoChanged() {
  YARV_HOTFIX_VOID("ClientBagData.EquipFragmentConbineInfoChanged", this);
  // The entries are only marked as outdated; their data stays readable.
  for (auto& [id, data] : mEquipFragmentConbineInfo) data.isNewestData = false;
}

void ClientBagData::GetEquipFragmentCombineInfo(const ItemPtr& item) {
  YARV_HOTFIX_VOID("ClientBagData.GetEquipFragmentCombineInfo", this, item);
}

// Answers from the stored rewards through the same event a server reply uses. Types other than
// fragments and ids not yet stored raise no event.
void ClientBagData::GetItemExchangeInfo(Item::Type itemType, int32_t itemID) {
  YARV_HOTFIX_VOID("ClientBagData.GetItemExchangeInfo", this, static_cast<int32_t>(itemType), itemID);
  if (itemType != Item::Type::IMT_Fragment) return;
  auto it = mExchangeItemInfo.find(itemID);
  if (it == mExchangeItemInfo.end()) return;
  const std::vector<Reward> rewards = it->second;  // a subscriber may change the store
  OnGetItemExchange.Invoke(Item::Type::IMT_Fragment, itemID, rewards);
}

void ClientBagData::onGetItemExchangeInfo(Item::Type itemType, int32_t itemID, const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("ClientBagData.onGetItemExchangeInfo", this, static_cast<int32_t>(itemType), itemID, rewards);
  if (itemType != Item::Type::IMT_Fragment) return;
  // A later reply for the same id replaces the stored rewards, so GetItemExchangeInfo repeats the
  // newest ones.
  mExchangeItemInfo[itemID] = rewards;
  OnGetItemExchange.Invoke(Item::Type::IMT_Fragment, itemID, rewards);
}

// Replies accumulate until the cache is cleared, and subscribers get the whole list each time:
// after replies of 3 and 2 products, the second event carries 5.
void ClientBagData::onGetMineProducts(const ClientCore::ItemTemplateList& items) {
  YARV_HOTFIX_VOID("ClientBagData.onGetMineProducts", this);
  mMineProducts.insert(mMineProducts.end(), items.begin(), items.end());
  const ClientCore::ItemTemplateList all = mMineProducts;  // a subscriber may change the store
  OnGetMineProducts.Invoke(all);
}

void ClientBagData::OnGetItemCombineInfo(const ItemCombine::Info& combineInfo) {
  YARV_HOTFIX_VOID("ClientBagData.OnGetItemCombineInfo", this, combineInfo.CombineID);
}

void ClientBagData::onGetItemCombineInfoByDstItem(const ItemCombine::Info& item) {
  YARV_HOTFIX_VOID("ClientBagData.onGetItemCombineInfoByDstItem", this, item.CombineID);
}

}  // namespace yarv
