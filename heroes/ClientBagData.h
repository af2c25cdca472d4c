#pragma once
// The cache of the player's bag: every item stack or equipment piece the server reports,
// grouped by item type, with the total owned per type and template id. It loads the whole bag
// in pages after login, follows the add and change notifications, and answers the counts that
// panels, badges and services ask for.
//
// Each held item sits once in the arrival-ordered list and once in its type's list; both share
// the object. Notifications mark the bag changed; the data-cache manager's next frame step
// raises OnBagDataChanged once for all of them. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/FlatIndex.h"
#include "engine/Event.h"
#include "frame/Singleton.h"
#include "session/AttributeType.h"
#include "heroes/Item.h"
#include "heroes/ItemCombine.h"
#include "heroes/ClientCoreItemTemplate.h"
#include "session/Reward.h"
#include "session/ClientDataBase.h"

namespace yarv {

class Client;

class ClientBagData : public Singleton<ClientBagData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientBagData";
  using ItemPtr = std::shared_ptr<Item>;
  using ItemList = std::vector<ItemPtr>;
  using PItemFragmentDataChanged = engine::Delegate<const ItemCombine::Info&>;
  using PMineProductsDataChanged = engine::Delegate<const ClientCore::ItemTemplateList&>;
  using PGetItemExchangeInfo = engine::Delegate<Item::Type, int32_t, const std::vector<Reward>&>;
  using PNotifyBagLottery = engine::Delegate<bool>;
  using PNotifyEquipRecycle = engine::Delegate<bool>;

  // The stored combine information of an equipment fragment.
  struct EquipFragmentCombineData {
    EquipFragmentCombineData(ItemCombine::Info info, bool newest) : combineInfo(std::move(info)), isNewestData(newest) {}
    ItemCombine::Info combineInfo;
    bool isNewestData = false;
  };

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  void UpdateAllInfo() override;
  // Raises OnBagDataChanged once when a notification changed the bag since the last step.
  void FixedUpdate() override;
  // Starts a bag load: empties the bag and requests it (bag type -1).
  void UpdateAllItems();
  // Empties the lists, the owned totals, the combine, exchange and mine-product stores and the
  // sort flag, and drops OnEquipFragmentDataChanged's subscribers; keeps the load flags and
  // the other events' subscribers.
  void ClearDataOnLogout();
  // True when no load is in progress.
  [[nodiscard]] bool IsAllDataUpdated();

  // Lookups.
  [[nodiscard]] const ItemList& GetAllItems() const { return mItems; }
  // The held items, sorted first when items were added since the last sort: boxes, then
  // consumables, fragments, materials, the other types; higher quality first, then lower id.
  // Items without a template row come after every item with one.
  const ItemList& GetAllSortItems();
  [[nodiscard]] ItemList GetItemListByType(const std::vector<Item::Type>& types);
  [[nodiscard]] ItemPtr GetItemInBagByIndex(int32_t itemIndex);
  [[nodiscard]] ItemList GetItemInBagByID(int32_t ID);
  // The spare amount of a template id: worked-on special equipment left out; with the flag, worn
  // pieces too. 0 for an id whose first digit names no item type.
  [[nodiscard]] int32_t GetItemNumInBag(int32_t ID, bool isCheckInBag);
  // Every special-equipment piece of the id, worn or in the bag (the flag is not used).
  [[nodiscard]] int32_t GetItemNumInBag2(int32_t ID, bool isCheckInBag);
  [[nodiscard]] bool IsEquipInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] ItemPtr GetEquipInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] ItemList GetEquipListInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] ItemPtr GetEquipInBagByIndex(Item::Type itemType, int32_t itemID, int32_t itemIndex);
  [[nodiscard]] int32_t GetEquipNumInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] int32_t GetHeroFragNumInBag(int32_t itemID);
  [[nodiscard]] ItemPtr GetMaterialInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] int32_t GetMaterialNumInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] int32_t GetStuffNumInBag(Item::Type itemType, int32_t itemID);
  [[nodiscard]] int32_t GetGoodsCount(int32_t goodsId);
  [[nodiscard]] bool IsEquipFragment(Item::Type itemType, int32_t itemID);
  // The owned total of a type and template id (0 when none is stored).
  [[nodiscard]] int32_t GetOwned(Item::Type itemType, int32_t itemID);

  // Removes the held item of a unique index from both views; false when none has it. Owned
  // totals are not changed.
  bool RemoveBagItem(int32_t itemIndex);
  // Marks the held special equipment of the 200 and 201 series worn by a hero (from its fifth
  // equipment entry on) as in a card, the others as in the bag.
  void CheckSpecialEquip();

  // Combine information and exchange rewards.
  [[nodiscard]] const std::map<int32_t, EquipFragmentCombineData>& EquipFragmentConbineInfo() const {
    return mEquipFragmentConbineInfo;
  }
  // The Value of the first material of the stored combine information of an id; -1 when none
  // is stored (or it lists no material).
  [[nodiscard]] int32_t GetEquipFragmentCombineNumber(int32_t ID);
  // Marks every stored combine entry as not the newest.
  void EquipFragmentConbineInfoChanged();
  // Does nothing.
  void GetEquipFragmentCombineInfo(const ItemPtr& item);
  // Raises OnGetItemExchange with the stored rewards of a fragment (type 7); nothing otherwise.
  void GetItemExchangeInfo(Item::Type itemType, int32_t itemID);
  // The mine product templates received so far, in arrival order.
  [[nodiscard]] const ClientCore::ItemTemplateList& MineProducts() const { return mMineProducts; }

  engine::Event<> OnBagDataChanged;
  // Offered to panels; never raised.
  engine::Event<const ItemCombine::Info&> OnEquipFragmentDataChanged;
  // The accumulated mine products, after each arrival.
  engine::Event<const ClientCore::ItemTemplateList&> OnGetMineProducts;
  // Offered to panels; never raised.
  engine::Event<const ItemCombine::Info&> OnGetMineProductsCombineInfoByDstItem;
  // A fragment's exchange rewards are known: type 7, its id, the rewards.
  engine::Event<Item::Type, int32_t, const std::vector<Reward>&> OnGetItemExchange;
  // Offered to panels; never raised.
  engine::Event<bool> OnNotifyBagLottery;
  engine::Event<bool> OnNotifyEquipRecycle;

  // Reply handlers of the client's events (subscribed by StartNetwork).
  // Stores a fragment's (type 7) exchange rewards, replacing earlier ones, and raises
  // OnGetItemExchange; other types are ignored.
  void onGetItemExchangeInfo(Item::Type itemType, int32_t itemID, const std::vector<Reward>& rewards);
  // Appends the templates and raises OnGetMineProducts with the whole list.
  void onGetMineProducts(const ClientCore::ItemTemplateList& items);
  // Keep nothing.
  void OnGetItemCombineInfo(const ItemCombine::Info& combineInfo);
  void onGetItemCombineInfoByDstItem(const ItemCombine::Info& item);

  // A player-attribute notification: writes the new value into the player record and its
  // attribute list, announces level and VIP-level changes, hands survival resources to the
  // survival-training cache and re-checks the dependent badges. Ignored while no player record
  // is held.
  void onNotifyModified(AttributeType attrType, int32_t value, int32_t absValue);

 private:
  void OnGetBag(const ItemList& items);
  void OnNotifyAddItem(const Item::ModifiedInfo& info);
  void OnNotifyItemModified(const Item::ModifiedInfo& info);
  void AddItemToItems(const ItemPtr& item);
  void UpdateOwned(Item::Type itemType, int32_t itemID, int32_t itemNum, bool updateItems);
  // Removes a held item from both views.
  void Detach(const ItemPtr& item);
  ItemList* ListOf(Item::Type type);

  Client* m_client = nullptr;
  bool m_NeedSortBagItems = false;
  std::map<Item::Type, ItemList> mAllItemDic;
  bool mIsGetBag = false;
  std::map<Item::Type, FlatIndex<int32_t, int32_t>> mItemOwned;  // id -> count, per type
  ItemList mItems;
  bool mLoading = false;
  bool mModified = false;
  // Type and unique index to the held item (each pair is held once).
  FlatIndex<int64_t, ItemPtr> mByTypeIndex;
  std::map<int32_t, EquipFragmentCombineData> mEquipFragmentConbineInfo;  // nothing fills it
  std::map<int32_t, std::vector<Reward>> mExchangeItemInfo;
  ClientCore::ItemTemplateList mMineProducts;
};

}  // namespace yarv
