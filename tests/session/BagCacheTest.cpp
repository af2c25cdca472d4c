/*
 * Drives the client's bag cache with server messages and checks the totals, lists and events that
 * come out of it. Most tests log in through Load, which pushes a page of items and then the empty
 * page that marks the bag as complete, and then push add or modify notifications. The fixture
 * counts bag changes in bagChanged, and a hook collects the item types passed to the badge check.
 * Bag changes caused by notifications are raised on the next frame step, so a test has to call
 * Frame before it expects the counter to move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/HotFix.h"
#include "heroes/HeroClient.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;

constexpr uint16_t kGetBag = static_cast<uint16_t>(S2CProtocol::S2C_GetBag);
constexpr uint16_t kAddItem = static_cast<uint16_t>(S2CProtocol::S2C_NotifyAddItem);
constexpr uint16_t kItemModified = static_cast<uint16_t>(S2CProtocol::S2C_NotifyItemModified);

// Builds the payload shared by both notifications. What num means depends on the message around
// it: an add notification treats it as a difference (-3 empties a stack of 3), a modify
// notification as the new amount (8 turns a stack of 3 into 8).
pb::ModifiedInfo Change(int32_t id, int32_t num, int32_t index) {
  pb::ModifiedInfo m;
  m.set_item_id(id);
  m.set_item_num(num);
  m.set_item_index(index);
  return m;
}

pb::GSS2CNotifyAddItem Added(int32_t id, int32_t num, int32_t index) {
  pb::GSS2CNotifyAddItem n;
  *n.mutable_info() = Change(id, num, index);
  return n;
}

// Keeps the counter, the recorded type lists and the listener as members because the callbacks
// capture this and write to them while a test pumps messages and frames.
class BagCacheTest : public HeroCacheTest {
 protected:
  void SetUp() override {
    HeroCacheTest::SetUp();
    Template(30000001, 3, 1);  // box
    Template(40000001, 4, 2);  // consumable
    Template(50000001, 5, 5);  // material
    Template(22000001, 2, 3);  // special equipment of the 200 series
    // The delegate is stored in a member so that TearDown can pass the same one to Remove. It is
    // added before any login, so it also counts the change raised when the loading itself
    // completes.
    changed = engine::Delegate<>::Lambda([this] { ++bagChanged; });
    Bag()->OnBagDataChanged.Add(changed);
  }
  void TearDown() override {
    // The listener points at this fixture, so it is taken off before the base teardown and before
    // the fixture is destroyed.
    Bag()->OnBagDataChanged.Remove(changed);
    HeroCacheTest::TearDown();
  }
  // Logs in and loads one page of items.
  void Load(std::vector<pb::ItemInfo> items) {
    StartAndLogin();
    Push(kGetBag, BagPage(std::move(items)));
    // The empty page ends the loading and raises one bag change; resetting the counter afterwards
    // lets a test count only what it causes itself.
    Push(kGetBag, BagPage({}));
    bagChanged = 0;
  }
  // Records the item types each re-check of the badges is handed (instead of re-checking).
  std::vector<std::vector<Item::Type>> RecordTypeChecks() {
    std::vector<std::vector<Item::Type>> none;
    // The bound function takes the place of the real badge check and stores its second argument,
    // the list of item types. Calls with fewer arguments, or with another type in that place, are
    // not recorded. The results are read from typeChecks, not from the return value.
    hotfix::Bind("ClientRedDotData.CheckRedDotByItemChange", [this](Values args) {
      if (args.size() > 1)
        if (auto t = args[1].Get<std::vector<Item::Type>>()) typeChecks.push_back(*t);
      return Value();
    });
    return none;
  }
  int bagChanged = 0;
  std::vector<std::vector<Item::Type>> typeChecks;
  engine::Delegate<> changed;
};

TEST_F(BagCacheTest, TwoPagesThenTheEmptyPage) {
  StartAndLogin();
  // Index 3 uses an id for which SetUp made no template, which is how the row-less case arises.
  Push(kGetBag, BagPage({ItemRecord(1, 30000001, 2), ItemRecord(2, 50000001, 3), ItemRecord(3, 60000404, 7)}));
  Push(kGetBag, BagPage({ItemRecord(4, 50000001, 4), ItemRecord(1, 30000001, 1)}));
  EXPECT_EQ(bagChanged, 0);
  EXPECT_FALSE(Bag()->IsAllDataUpdated());
  Push(kGetBag, BagPage({}));
  // OnBagGot goes out once per page, the empty one included, while the bag change waits for the
  // empty page and then comes without a frame step.
  EXPECT_EQ(Sent(EEventKey::OnBagGot), 3);
  EXPECT_EQ(bagChanged, 1);
  EXPECT_TRUE(Bag()->IsAllDataUpdated());
  // The repeated index grew its stack; the row-less item is counted but not kept.
  ASSERT_EQ(Bag()->GetAllItems().size(), 3u);
  // Index 1 came with 2 on the first page and 1 on the second, so its stack holds 3.
  EXPECT_EQ(Bag()->GetItemInBagByIndex(1)->Num, 3);
  EXPECT_EQ(Bag()->GetItemInBagByIndex(3), nullptr);
  EXPECT_EQ(Bag()->GetOwned(Item::Type::IMT_Unknown, -1), 7);
  // The material total covers all stacks of the id: 3 at index 1's neighbour, index 2, plus 4 at
  // index 4.
  EXPECT_EQ(Bag()->GetMaterialNumInBag(Item::Type::IMT_Material, 50000001), 7);
  // A further frame must not raise the completed loading a second time.
  Frame(0.02f);
  EXPECT_EQ(bagChanged, 1);
}

TEST_F(BagCacheTest, AddNotifications) {
  Load({ItemRecord(1, 50000001, 3), ItemRecord(2, 50000001, 4)});
  // Emptying a stack removes it from both views; the other stack shows the new total.
  Push(kAddItem, Added(50000001, -3, 1));
  EXPECT_EQ(Bag()->GetItemInBagByIndex(1), nullptr);
  EXPECT_EQ(Bag()->GetItemListByType({Item::Type::IMT_Material}).size(), 1u);
  // NumOwned is the total over all stacks of the id, not this stack's own amount: 3 + 4 before the
  // notification, 4 after it. The remaining stack has to be refreshed although the message named
  // only index 1.
  EXPECT_EQ(Bag()->GetItemInBagByIndex(2)->NumOwned, 4);
  EXPECT_EQ(Bag()->GetOwned(Item::Type::IMT_Material, 50000001), 4);

  // Nothing of 0 for an unknown index is added, yet the bag is marked changed.
  sent.clear();
  Push(kAddItem, Added(40000001, 0, 9));
  EXPECT_EQ(Bag()->GetItemInBagByIndex(9), nullptr);
  EXPECT_EQ(Sent(EEventKey::OnClientBagDataGot), 1);
  EXPECT_EQ(Sent(EEventKey::SetGuideItemID), 0);
  Frame(0.02f);
  EXPECT_GE(bagChanged, 1);

  // A new stack.
  Push(kAddItem, Added(40000001, 2, 10));
  ASSERT_NE(Bag()->GetItemInBagByIndex(10), nullptr);
  EXPECT_EQ(Bag()->GetItemInBagByIndex(10)->NumOwned, 2);
  // The guide event carries the id of the new item; the zero amount above raised none.
  EXPECT_EQ(ArgsOf(EEventKey::SetGuideItemID).at(0).Get<int32_t>(), 40000001);

  // An id whose first digit names no item type changes nothing.
  sent.clear();
  Push(kAddItem, Added(0, 5, 11));
  EXPECT_EQ(Sent(EEventKey::OnClientBagDataGot), 0);
  EXPECT_EQ(Bag()->GetItemInBagByIndex(11), nullptr);
  EXPECT_EQ(Bag()->GetItemNumInBag(0, false), 0);
}

TEST_F(BagCacheTest, AChangedWornPieceReportsBothEquipmentTypesWithoutABagChange) {
  StartAndLogin();
  pb::CardInfo hero = CardRecord(1, 101001);
  auto* equip = hero.add_equips();
  equip->set_slot_index(5);
  *equip->mutable_item() = ItemRecord(900, 22000001, 1, 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetCards), CardPage({hero}));
  Push(kGetBag, BagPage({ItemRecord(1, 50000001, 3)}));
  Push(kGetBag, BagPage({}));
  bagChanged = 0;
  RecordTypeChecks();

  pb::GSS2CNotifyItemModified n;
  *n.mutable_info() = Change(22000001, 1, 900);
  n.mutable_info()->set_upgrade_level(4);
  Push(kItemModified, n);
  // The frame step gives a pending bag change the chance to be raised, so the zero checked below
  // really means that none was marked.
  Frame(0.02f);
  EXPECT_EQ(Cards()->GetCardByIndex(1)->Equipments.at(5).item->UpgradeLevel, 4);
  ASSERT_EQ(typeChecks.size(), 1u);
  EXPECT_EQ(typeChecks[0], (std::vector<Item::Type>{Item::Type::IMT_NormalEquip, Item::Type::IMT_SpecialEquip}));
  EXPECT_EQ(bagChanged, 0);
  EXPECT_EQ(Sent(EEventKey::OnItemModified), 1);

  // A held stack: the new amount, the owned total moved by the difference.
  *n.mutable_info() = Change(50000001, 8, 1);
  Push(kItemModified, n);
  EXPECT_EQ(Bag()->GetItemInBagByIndex(1)->Num, 8);
  EXPECT_EQ(Bag()->GetOwned(Item::Type::IMT_Material, 50000001), 8);
  EXPECT_EQ(typeChecks.back(), std::vector<Item::Type>{Item::Type::IMT_Material});
}

TEST_F(BagCacheTest, SpareAmountsLeaveOutWorkedOnSpecialEquipment) {
  // Each piece differs in one respect, so a wrong count points to the condition that failed:
  // upgrade level 2, advance level 1 or experience 5 each rule a piece out, and status 1 marks it
  // as worn.
  auto piece = [](int32_t index, int32_t upgrade, int32_t advance, int32_t exp, int32_t status) {
    pb::ItemInfo i = ItemRecord(index, 22000001, 1, status);
    i.set_upgrade_level(upgrade);
    i.set_advance_level(advance);
    i.set_exp(exp);
    return i;
  };
  Load({piece(1, 1, 0, 0, 0), piece(2, 2, 0, 0, 0), piece(3, 0, 1, 0, 0), piece(4, 0, 0, 5, 0), piece(5, 1, 0, 0, 1)});
  EXPECT_EQ(Bag()->GetItemNumInBag(22000001, true), 1);   // upgrade level 1 counts; worn left out
  EXPECT_EQ(Bag()->GetItemNumInBag(22000001, false), 2);  // with the worn piece
  EXPECT_EQ(Bag()->GetItemNumInBag2(22000001, true), 5);  // every piece
}

TEST_F(BagCacheTest, BagOrder) {
  Template(70000404, 7, 9);
  Load({ItemRecord(1, 50000001, 1), ItemRecord(2, 70000404, 1), ItemRecord(3, 30000001, 1), ItemRecord(4, 40000001, 1),
        ItemRecord(5, 50000001, 1)});
  // A template gone after loading: that item sorts after every item with a row.
  (*DataBase::ItemTemplateSet::Instance()->m_cachedDataTable).erase(70000404);
  std::vector<int32_t> order;
  for (const auto& item : Bag()->GetAllSortItems()) order.push_back(item->Index);
  ASSERT_EQ(order.size(), 5u);
  // Type decides before quality: box, consumable, material. The two materials at indexes 1 and 5
  // fill places 2 and 3, and their order between themselves is left unchecked.
  EXPECT_EQ(order[0], 3);  // the box of quality 1 before the material of quality 5
  EXPECT_EQ(order[1], 4);
  EXPECT_EQ(order[4], 2);
}

TEST_F(BagCacheTest, NotificationsBetweenFrameStepsRaiseOneChange) {
  Load({ItemRecord(1, 50000001, 3)});
  auto& events = HeroEvents(*C());
  // Raises the client's event directly three times with no frame step in between. The amounts are
  // applied each time, 3 + 1 + 1 + 1 = 6, but the three changes merge into one raise on the next
  // frame.
  for (int i = 0; i < 3; ++i) events.OnNotifyAddItem.Invoke(Item::ModifiedInfo::From(Change(50000001, 1, 1)));
  EXPECT_EQ(bagChanged, 0);
  Frame(0.02f);
  EXPECT_EQ(bagChanged, 1);
  Frame(0.02f);
  EXPECT_EQ(bagChanged, 1);
  EXPECT_EQ(Bag()->GetItemInBagByIndex(1)->Num, 6);
  // Removing an index that is not held returns false and leaves the bag as it was.
  EXPECT_FALSE(Bag()->RemoveBagItem(77));
  EXPECT_TRUE(Bag()->RemoveBagItem(1));
  EXPECT_TRUE(Bag()->GetAllItems().empty());
}

TEST_F(BagCacheTest, MineProductsExchangeRewardsAndCombineInfoFollowTheClientsEvents) {
  Load({});
  auto& events = HeroEvents(*C());
  std::vector<size_t> productLists;
  std::vector<std::tuple<Item::Type, int32_t, size_t>> exchanges;
  // Both handlers write to local vectors by reference, which is why the two lists are cleared at
  // the end of the test, before those locals go out of scope.
  Bag()->OnGetMineProducts.Add(ClientBagData::PMineProductsDataChanged::Lambda(
      [&](const ClientCore::ItemTemplateList& all) { productLists.push_back(all.size()); }));
  Bag()->OnGetItemExchange.Add(ClientBagData::PGetItemExchangeInfo::Lambda(
      [&](Item::Type t, int32_t id, const std::vector<Reward>& r) { exchanges.emplace_back(t, id, r.size()); }));

  auto gold = std::make_shared<ClientCore::ItemTemplate>();
  events.OnGetMineProducts.Invoke(ClientCore::ItemTemplateList{gold, gold});
  events.OnGetMineProducts.Invoke(ClientCore::ItemTemplateList{gold});
  EXPECT_EQ(productLists, (std::vector<size_t>{2, 3})) << "the whole accumulated list each time";
  EXPECT_EQ(Bag()->MineProducts().size(), 3u);

  events.OnGetItemExchangeInfo.Invoke(Item::Type::IMT_Material, 50000001, std::vector<Reward>{Reward(1, 2)});  // not a fragment
  events.OnGetItemExchangeInfo.Invoke(Item::Type::IMT_Fragment, 70000001, std::vector<Reward>{Reward(1, 2), Reward(3, 4)});
  events.OnGetItemExchangeInfo.Invoke(Item::Type::IMT_Fragment, 70000001, std::vector<Reward>{Reward(5, 6)});  // replaces
  Bag()->GetItemExchangeInfo(Item::Type::IMT_Fragment, 70000001);
  Bag()->GetItemExchangeInfo(Item::Type::IMT_Fragment, 70000002);  // nothing stored
  Bag()->GetItemExchangeInfo(Item::Type::IMT_Material, 70000001);
  using E = std::tuple<Item::Type, int32_t, size_t>;
  // Two entries come from the fragment infos as they arrive, with 2 rewards and then 1; the third
  // is the stored info answered on request, which holds the replacement's single reward. The
  // material info and the two requests without a stored entry add nothing.
  EXPECT_EQ(exchanges, (std::vector<E>{E{Item::Type::IMT_Fragment, 70000001, 2}, E{Item::Type::IMT_Fragment, 70000001, 1},
                                       E{Item::Type::IMT_Fragment, 70000001, 1}}));

  // Combine information is received and kept nowhere.
  ItemCombine::Info info;
  info.CombineID = 9;
  info.Materials = {Reward(50000001, 4)};
  events.OnGetItemCombineInfo.Invoke(info);
  events.OnGetItemCombineInfoByDstItem.Invoke(info);
  EXPECT_TRUE(Bag()->EquipFragmentConbineInfo().empty());
  // -1 is the answer for an id without combine information, even though id 9 was just received
  // twice.
  EXPECT_EQ(Bag()->GetEquipFragmentCombineNumber(9), -1);

  // A logout empties the stores; a stopped network hears nothing more.
  Bag()->ClearDataOnLogout();
  EXPECT_TRUE(Bag()->MineProducts().empty());
  exchanges.clear();
  Bag()->GetItemExchangeInfo(Item::Type::IMT_Fragment, 70000001);
  EXPECT_TRUE(exchanges.empty());
  // Unlike the logout, which only empties the stores, this ends the subscriptions: the same events
  // raised below reach neither list.
  Bag()->StopNetwork();
  events.OnGetMineProducts.Invoke(ClientCore::ItemTemplateList{gold});
  events.OnGetItemExchangeInfo.Invoke(Item::Type::IMT_Fragment, 70000001, std::vector<Reward>{Reward(5, 6)});
  EXPECT_EQ(productLists.size(), 2u);
  EXPECT_TRUE(exchanges.empty());
  Bag()->OnGetMineProducts.Clear();
  Bag()->OnGetItemExchange.Clear();
}

}  // namespace
}  // namespace yarv
