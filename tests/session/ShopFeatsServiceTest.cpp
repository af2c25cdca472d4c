// The shop and feats services on the logged-in session against the connector peer's sample
// shops: the tab map, the buy-count request forms, the upgrade-item purchase, the shop round
// through the shop cache, and the feats requests with their counted waits, stores and toasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "heroes/HeroClient.h"
#include "modes/ClientFeatsData.h"
#include "modes/FeatsClient.h"
#include "modes/FeatsService.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SamplePages.h"
#include "peers/SampleShops.h"
#include "net/SysError.h"
#include "profile/ShopService.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/ServiceManager.h"
#include "tests/session/ProfileFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::Received;
using peer::ScriptedPeer;
using YarvGame::ShopService;

// Turns a protocol enum into the 16-bit number that the peer's hooks and request records are keyed
// by. There is one overload for each direction, since the two enums are separate types.
constexpr auto Id(C2SProtocol id) { return static_cast<uint16_t>(id); }
constexpr auto Id(S2CProtocol id) { return static_cast<uint16_t>(id); }

// Tabs 1 to 5 and 7 have shops of their own, while tab 6 shares the mystery shop with tab 1.
// Values outside the known range, such as 0, -1, 16 and 99, also fall back to the mystery shop.
TEST(ShopTabTest, EveryTabAddressesItsShopAndNoneTheNormalOrGiantShop) {
  using T = Shop::Type;
  struct Case {
    int32_t tab;
    T shop;
  };
  for (const Case c : {Case{1, T::T_Mystery}, Case{2, T::T_Guild}, Case{3, T::T_Charm}, Case{4, T::T_Endless},
                       Case{5, T::T_Arena}, Case{6, T::T_Mystery}, Case{7, T::T_Survival}, Case{0, T::T_Mystery},
                       Case{99, T::T_Mystery}, Case{-1, T::T_Mystery}, Case{16, T::T_Mystery}})
    EXPECT_EQ(ShopService::GetShopType(c.tab), c.shop) << c.tab;
  // In this range the tab number is the shop type's own number, so the result is compared as an
  // integer.
  for (int32_t tab = 8; tab <= 15; ++tab) EXPECT_EQ(static_cast<int32_t>(ShopService::GetShopType(tab)), tab);
  // The sweep runs past both ends of the known tabs, so it covers the fallback as well as the
  // mapped values.
  for (int32_t tab = -5; tab <= 120; ++tab) {
    EXPECT_NE(ShopService::GetShopType(tab), T::T_Normal) << tab;
    EXPECT_NE(ShopService::GetShopType(tab), T::T_Gorun) << tab;
  }
}

// The sample shop's purse and bag: each buy pays its price and fills the bag's slot of its item
// (a new slot after the last for an item the bag lacks), told before the answer; a price the
// purse cannot pay is refused with its currency's code and changes nothing.
TEST(SampleShopPurseTest, BuysPayTheirPriceIntoTheBagUntilThePurseIsShort) {
  peer::SampleShops shops;
  std::vector<std::pair<uint16_t, std::string>> sent;
  const peer::SampleShops::Send send = [&](uint16_t id, const google::protobuf::MessageLite& m) {
    sent.emplace_back(id, m.SerializeAsString());
  };
  const auto ask = [&](C2SProtocol id, const google::protobuf::MessageLite& m) {
    // Emptied before each request, so the size and positions checked below belong to that one
    // answer.
    sent.clear();
    const std::string bytes = m.SerializeAsString();
    EXPECT_TRUE(shops.Answer(static_cast<int32_t>(id), std::vector<uint8_t>(bytes.begin(), bytes.end()), send));
  };
  pb::GSC2SBuyCommodity buy;
  buy.set_shop_type(1);
  pb::GSC2SRefreshCommodities refresh;
  refresh.set_shop_type(1);
  struct Case {
    int32_t index;
    int32_t result;
    // Also decides how many messages the case expects: a negative value means a refusal, with the
    // reply as the only message.
    int32_t goldLeft;  // -1: nothing paid
    int32_t slot;
  };
  // Gold 1200; goods 0, 1, 2 are items 51001, 51002, 51003 for 100, 200, 300 (1 sold out); the
  // bag holds 51001 in slot 1, 51002 in slot 5, and its last slot is 6.
  const Case cases[] = {{2, 0, 900, 7}, {0, 0, 800, 1}, {2, 1, -1, 0}, {-1, 0, 0, 0}, {2, 0, 500, 7}, {1, 0, 300, 5},
                        {0, 0, 200, 1}, {-1, 0, 0, 0}, {1, 0, 0, 5},  {0, static_cast<int32_t>(SysError::E_NoEnoughGold), -1, 0}};
  // The cases share one purse and bag, so their order matters. Gold runs 1200, 900, 800, then a
  // sold-out refusal; after a refresh 500, 300, 200; after another refresh 0, where even the good
  // costing 100 is refused for lack of gold. Item 51003 opens slot 7 on its first purchase and
  // lands in slot 7 again on the second, because the bag holds it by then.
  for (const Case& c : cases) {
    // An index of -1 stands for a refresh, which puts the sold goods back on sale. Its own reply
    // is not examined.
    if (c.index < 0) {
      ask(C2SProtocol::C2S_RefreshCommodities, refresh);
      continue;
    }
    buy.set_commodity_index(c.index);
    ask(C2SProtocol::C2S_BuyCommodity, buy);
    // A paid purchase sends three messages in a fixed order: the gold change, the added item, then
    // the reply. A refusal sends the reply alone.
    ASSERT_EQ(sent.size(), c.goldLeft < 0 ? 1u : 3u) << c.index;
    pb::GSS2CBuyCommodity reply;
    ASSERT_EQ(sent.back().first, Id(S2CProtocol::S2C_BuyCommodity));
    ASSERT_TRUE(reply.ParseFromString(sent.back().second));
    EXPECT_EQ(reply.result(), c.result) << c.index;
    if (c.goldLeft < 0) continue;
    pb::GSS2CNotifyModified paid;
    ASSERT_EQ(sent[0].first, Id(S2CProtocol::S2C_NotifyModified));
    ASSERT_TRUE(paid.ParseFromString(sent[0].second));
    EXPECT_EQ(paid.type(), 0);
    // The change is the negative price: index 2 gives -100 * 3 = -300. The field checked next
    // carries the balance after it.
    EXPECT_EQ(paid.value(), -100 * (c.index + 1));
    EXPECT_EQ(paid.asb_value(), c.goldLeft);
    pb::GSS2CNotifyAddItem added;
    ASSERT_EQ(sent[1].first, Id(S2CProtocol::S2C_NotifyAddItem));
    ASSERT_TRUE(added.ParseFromString(sent[1].second));
    EXPECT_EQ(added.info().item_id(), 51001 + c.index);
    EXPECT_EQ(added.info().item_num(), 1);
    EXPECT_EQ(added.info().item_index(), c.slot);
  }
}

// Adds the upgrade purchase and feats result keys to the events the base fixture records in sent,
// and offers helpers to raise requests, script the peer's answers and read back what the peer
// received.
class ShopFeatsServiceTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    for (EEventKey key : {EEventKey::OnBuyUpgradeItemResult, EEventKey::SC_GetFeatsInfo, EEventKey::SC_GetFeatsReward,
                          EEventKey::SC_GetFeatsShopInfo, EEventKey::SC_BuyFeatsGoods,
                          EEventKey::SC_GetFeatsDailyReward}) {
      // The arguments are copied into a vector, so they can still be compared after the
      // notification has returned.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      m_own.emplace_back(key, h);
    }
  }
  // These handlers capture the fixture, so they leave the bus before the base class takes the
  // session down.
  void TearDown() override {
    for (auto& [key, h] : m_own) EventCenter::Instance()->UnRegister(key, h);
    ProfileTest::TearDown();
  }
  static void Raise(EEventKey key, std::initializer_list<Value> values = {}) {
    EventCenter::Instance()->SendNotify(key, values);
  }
  // The peer's callback shares ownership of reply and serializes it when a request arrives. A test
  // can therefore change the message after this call, and the next answer carries the new values.
  template <class M>
  void Answer(C2SProtocol request, S2CProtocol replyId, std::shared_ptr<M> reply) {
    peer->onProxy(Id(request), [replyId, reply](ScriptedPeer& p, const Received&) { p.sendProxy(Id(replyId), *reply); });
  }
  // The count is the total for the whole test, not for the latest request, so a second answer is
  // awaited with 2. More events than asked for also satisfy it, which is why tests compare Sent
  // exactly after Settle.
  bool Until(EEventKey key, int count) {
    return PumpUntil([&] { return Sent(key) >= count; });
  }
  // Every request made so far has reached the peer, and every answer to it has been handled.
  void Settle() {
    Marker();
    for (int i = 0; i < 5; ++i) Frame();
  }
  // Parses each recorded body of that request in the order received. Parsing hides whether a field
  // was sent or merely has its default, so tests that care compare the raw bytes from Requests.
  template <class M>
  std::vector<M> Bodies(C2SProtocol id) {
    std::vector<M> out;
    for (const auto& body : Requests(Id(id))) {
      M m;
      EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
      out.push_back(m);
    }
    return out;
  }
  size_t NoticeCount() { return Box()->Notices().size(); }
  // Finds the live service by its dynamic type in the manager's list, and gives null if none is
  // there, so callers check before using it.
  static std::shared_ptr<YarvGame::FeatsService> FeatsServiceOf() {
    for (const auto& s : YarvGame::ServiceManager::Instance()->mServiceList)
      if (auto f = std::dynamic_pointer_cast<YarvGame::FeatsService>(s)) return f;
    return nullptr;
  }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_own;
};

// Type 15 carries the extra key, with -1 when the caller gives none; type 3 drops the 7 it was
// given. The text "15" is accepted as the number 15.
TEST_F(ShopFeatsServiceTest, BuyCountsSendTheExtraKeyOnlyForTheEliteDungeonType) {
  StartAndLogin();
  Raise(EEventKey::GetBuyCommoditiesNumInfo, {Value(15), Value(7)});
  Raise(EEventKey::GetBuyCommoditiesNumInfo, {Value(std::string("15"))});
  Raise(EEventKey::GetBuyCommoditiesNumInfo, {Value(3), Value(7)});
  Raise(EEventKey::GetBuyCommoditiesNum, {Value(15), Value(7)});
  Raise(EEventKey::GetBuyCommoditiesNum, {Value(18)});
  Raise(EEventKey::GetBuyCommoditiesNum, {Value(-1)});
  Raise(EEventKey::GetBuyCommoditiesNum, {Value(0)});
  // Seven requests are raised but only five answers are awaited, because buy types 18 and -1 are
  // never sent. Settle then gives a wrongly sent one time to show up in the peer's records.
  ASSERT_TRUE(Until(EEventKey::OnGetBuyCommoditiesNumInfo, 3));
  ASSERT_TRUE(Until(EEventKey::OnGetBuyCommoditiesNum, 2));
  Settle();

  const auto info = Bodies<pb::GSC2SGetBuyNumInfo>(C2SProtocol::C2S_GetBuyNumInfo);
  ASSERT_EQ(info.size(), 3u);
  EXPECT_EQ(info[0].type(), 15);
  EXPECT_EQ(info[0].extra_key(), 7);
  EXPECT_EQ(info[1].type(), 15);
  EXPECT_EQ(info[1].extra_key(), -1);
  EXPECT_EQ(info[2].type(), 3);
  // The body is just the protobuf tag of field 1 and the value 3. A parsed message would report a
  // default for the extra key even if it was absent, so the bytes themselves are compared.
  EXPECT_EQ(Requests(Id(C2SProtocol::C2S_GetBuyNumInfo))[2], (std::vector<uint8_t>{0x08, 0x03}));  // no extra key
  const auto buy = Bodies<pb::GSC2SBuyNum>(C2SProtocol::C2S_BuyNum);
  ASSERT_EQ(buy.size(), 2u);  // 18 and -1 send nothing
  EXPECT_EQ(buy[0].type(), 15);
  EXPECT_EQ(buy[0].extra_key(), 7);
  EXPECT_EQ(buy[1].type(), 0);
  // Type 0 is the field's default and takes no bytes on the wire, so a request for it without an
  // extra key has an empty body.
  EXPECT_EQ(Requests(Id(C2SProtocol::C2S_BuyNum))[1], std::vector<uint8_t>{});
  // The shop cache relays the answers.
  EXPECT_EQ(Sent(EEventKey::OnGetBuyCommoditiesNumInfo), 3);
  EXPECT_EQ(Sent(EEventKey::OnGetBuyCommoditiesNum), 2);
  EXPECT_EQ(ArgsOf(EEventKey::OnGetBuyCommoditiesNum), (std::vector<Value>{Value("E_Ok"), Value(15)}));
}

TEST_F(ShopFeatsServiceTest, EveryItemPurchaseAnswerRaisesTheResultAndAFailureAlsoShowsItsCode) {
  StartAndLogin();
  auto reply = std::make_shared<pb::GSS2CBuyItem>();
  Answer(C2SProtocol::C2S_BuyItem, S2CProtocol::S2C_BuyItem, reply);
  // Works although the answer is already registered, because the peer's callback shares this
  // message.
  reply->set_result(5);
  size_t notices = NoticeCount();
  ClearLog();
  // The amount is passed as text to show that it is converted: the request below has to carry the
  // number 3.
  Raise(EEventKey::BuyUpgradeItem, {Value(10000001), Value(std::string("3"))});
  ASSERT_TRUE(Until(EEventKey::OnBuyUpgradeItemResult, 1));
  EXPECT_EQ(ArgsOf(EEventKey::OnBuyUpgradeItemResult), std::vector<Value>{});
  ASSERT_EQ(NoticeCount(), notices + 1);
  // Failure texts sit at the result code plus 311, so code 5 shows description 316.
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(5 + 311));
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find(ShopService::kBuyItemError) != std::string::npos;
  }));
  const auto sentBuy = Bodies<pb::GSC2SBuyItem>(C2SProtocol::C2S_BuyItem);
  ASSERT_EQ(sentBuy.size(), 1u);
  EXPECT_EQ(sentBuy[0].itemid(), 10000001);
  EXPECT_EQ(sentBuy[0].num(), 3);

  // The same registered answer now reports success: the result key is raised a second time, but no
  // notice is added.
  reply->set_result(0);
  notices = NoticeCount();
  Raise(EEventKey::BuyUpgradeItem, {Value(10000001), Value(1)});
  ASSERT_TRUE(Until(EEventKey::OnBuyUpgradeItemResult, 2));
  EXPECT_EQ(NoticeCount(), notices);

  // A purchase that cannot be sent leaves nothing waiting; a later answer raises nothing more.
  hotfix::Bind("Client.buyUpgradeItems", [](Values) { return Value(false); });
  // The bound function replaces the send and reports failure. It is removed straight afterwards,
  // so that the rest of the test runs the real code.
  Raise(EEventKey::BuyUpgradeItem, {Value(10000001), Value(1)});
  hotfix::ClearAll();
  EXPECT_EQ(HeroEvents(*C()).BuyUpgradeItemWait.pending(), 0u);
  // An answer nobody is waiting for: the count of result events has to stay at 2.
  peer->sendProxy(Id(S2CProtocol::S2C_BuyItem), *reply);
  Settle();
  EXPECT_EQ(Sent(EEventKey::OnBuyUpgradeItemResult), 2);
}

// The steps build on each other: the good at index 1 starts sold out, which makes the second
// purchase fail, and the refresh later puts it back on sale. Tab 6 stands for the mystery shop
// throughout.
TEST_F(ShopFeatsServiceTest, AShopIsFetchedBoughtAndRefreshedWithOneCacheKeyPerReply) {
  StartAndLogin();
  auto* shop = ClientShopData::Instance();
  Raise(EEventKey::GetCommodities, {Value(6)});
  ASSERT_TRUE(Until(EEventKey::OnGetShopSuccessful, 1));
  ASSERT_NE(shop->ShopData, nullptr);
  EXPECT_EQ(shop->ShopData->Type, Shop::Type::T_Mystery);
  EXPECT_EQ(shop->ShopData->RemainRefreshCount, 2);
  ASSERT_EQ(shop->ShopData->Commodities.size(), 3u);
  EXPECT_TRUE(shop->ShopData->Commodities[1].Soldout);

  size_t notices = NoticeCount();
  Raise(EEventKey::GetBuyCommodity, {Value(6), Value(0)});
  ASSERT_TRUE(Until(EEventKey::OnBuyCommodity, 1));
  EXPECT_EQ(NoticeCount(), notices);
  Raise(EEventKey::GetBuyCommodity, {Value(6), Value(1)});  // sold out: refused with code 1
  // A refused purchase raises OnBuyCommodity too, so the event count goes to 2, while the notice
  // count tells refusal from success.
  ASSERT_TRUE(Until(EEventKey::OnBuyCommodity, 2));
  ASSERT_EQ(NoticeCount(), notices + 1);
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(1 + 311));

  Raise(EEventKey::RefreshCommodities, {Value(6)});
  ASSERT_TRUE(Until(EEventKey::OnRefreshShopDatas, 1));
  // The shop is fetched again after the refresh, and the record then shows one refresh fewer, 2
  // down to 1, with no good sold out.
  Raise(EEventKey::GetCommodities, {Value(6)});
  ASSERT_TRUE(Until(EEventKey::OnGetShopSuccessful, 2));
  EXPECT_EQ(shop->ShopData->RemainRefreshCount, 1);
  for (const auto& c : shop->ShopData->Commodities) EXPECT_FALSE(c.Soldout);

  Raise(EEventKey::BuyGold);
  ASSERT_TRUE(Until(EEventKey::OnBuyGold, 1));
  // The waits above accept a count that is too high. Once traffic has settled, the exact totals
  // show that no reply raised its key twice.
  Settle();
  EXPECT_EQ(Sent(EEventKey::OnGetShopSuccessful), 2);
  EXPECT_EQ(Sent(EEventKey::OnBuyCommodity), 2);
  EXPECT_EQ(Sent(EEventKey::OnRefreshShopDatas), 1);
  EXPECT_EQ(Sent(EEventKey::OnBuyGold), 1);
  EXPECT_EQ(ArgsOf(EEventKey::OnBuyGold), (std::vector<Value>{Value("E_Ok"), Value(peer::SampleShops::kGoldBought),
                                                               Value(2), Value(true)}));
  // The wire carries the shop type and not the tab, so requests raised with tab 6 arrive as type
  // 1.
  for (const auto& r : Bodies<pb::GSC2SGetCommodities>(C2SProtocol::C2S_GetCommodities)) EXPECT_EQ(r.shop_type(), 1);
  // A request without its arguments is logged and sends nothing.
  ClearLog();
  // Taken before the malformed requests, so that an unchanged size proves the text "six" caused no
  // fetch. The purchase without an index likewise leaves the two earlier purchases as the only
  // ones.
  const size_t fetches = Requests(Id(C2SProtocol::C2S_GetCommodities)).size();
  Raise(EEventKey::GetCommodities, {Value(std::string("six"))});
  Raise(EEventKey::GetBuyCommodity, {Value(6)});
  Settle();
  EXPECT_EQ(Requests(Id(C2SProtocol::C2S_GetCommodities)).size(), fetches);
  EXPECT_EQ(Requests(Id(C2SProtocol::C2S_BuyCommodity)).size(), 2u);
  EXPECT_GE(Errors().size(), 2u);
}

// Good 2 costs 300, so the purse has to read 1200 - 300 = 900 by the time the purchase is
// announced. The second attempt finds the good sold out and leaves it at 900.
TEST_F(ShopFeatsServiceTest, APurchasePaysTheGoldBeforeItsAnswerAndARefusalPaysNothing) {
  StartAndLogin();
  const auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_TRUE(player);
  ASSERT_EQ(player->Gold, 1200);
  std::vector<int32_t> atAnswer;  // the gold when each answer is announced
  // Reads the gold inside the event, since a check after the wait could not tell whether payment
  // came before or after the announcement.
  auto atBuy = EventCenter::EventHandler::Lambda(
      [&](Values) { atAnswer.push_back(player->Gold); });
  EventCenter::Instance()->Register(EEventKey::OnBuyCommodity, atBuy);
  Raise(EEventKey::GetBuyCommodity, {Value(1), Value(2)});
  // EXPECT rather than ASSERT, so that a timeout still reaches UnRegister: the handler refers to
  // local variables and must not stay on the bus after the test returns.
  EXPECT_TRUE(Until(EEventKey::OnBuyCommodity, 1));
  Raise(EEventKey::GetBuyCommodity, {Value(1), Value(2)});  // sold out now: nothing paid
  EXPECT_TRUE(Until(EEventKey::OnBuyCommodity, 2));
  EventCenter::Instance()->UnRegister(EEventKey::OnBuyCommodity, atBuy);
  EXPECT_EQ(atAnswer, (std::vector<int32_t>{900, 900}));
}

// Pushes shop replies that no request asked for, to see how the record is built from repeated
// fields: only the first of the refresh times 500 and 900 is kept, but both refresh costs are, in
// order.
TEST_F(ShopFeatsServiceTest, TheShopRecordKeepsTheFirstRefreshTimeAndEveryRefreshCost) {
  StartAndLogin();
  pb::GSS2CGetCommodities reply = peer::SampleShop();
  reply.set_shop_type(9);
  reply.add_auto_refresh_time(500);
  reply.add_auto_refresh_time(900);
  for (int32_t v : {10, 20}) {
    auto* cost = reply.add_refresh_price();
    cost->set_type(1);
    cost->set_value(v);
  }
  Push(Id(S2CProtocol::S2C_GetCommodities), reply);
  auto info = ClientShopData::Instance()->ShopData;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Type, Shop::Type::T_Endless_3);
  EXPECT_EQ(info->AutoRefreshTime, 500);
  EXPECT_EQ(info->RefreshCost, (std::vector<Reward>{Reward(1, 10), Reward(1, 20)}));
  EXPECT_EQ(info->Commodities[2].Price, Reward(0, 300));

  // With no refresh time in the reply the record has to show 0, not the 500 left from the reply
  // before. ShopData is read anew from the cache, because info was taken from the earlier reply.
  reply.clear_auto_refresh_time();
  Push(Id(S2CProtocol::S2C_GetCommodities), reply);
  EXPECT_EQ(ClientShopData::Instance()->ShopData->AutoRefreshTime, 0);

  // A commodity with no other field set, so the two texts differ only in the last bracket, which
  // follows Soldout.
  Shop::Commodity c;
  c.Soldout = true;
  EXPECT_EQ(c.ToString(), " （价格：）（已卖完）");  // no tables: empty reward texts
  c.Soldout = false;
  EXPECT_EQ(c.ToString(), " （价格：）（可买）");
}

TEST_F(ShopFeatsServiceTest, FeatsStateAndShopAreStoredBeforeTheirKeysAndEachRequestGetsOneAnswer) {
  StartAndLogin();
  auto* cache = ClientFeatsData::Instance();
  bool storedAtKey = false;
  // Looks at the cache while the key is being raised. A listener that reads the cache on this key
  // depends on the data being stored first.
  auto h = EventCenter::EventHandler::Lambda([&](Values) { storedAtKey = cache->FeatsInfo != nullptr; });
  EventCenter::Instance()->Register(EEventKey::SC_GetFeatsInfo, h);
  Raise(EEventKey::CS_GetFeatsInfo);
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsInfo, 1));
  EventCenter::Instance()->UnRegister(EEventKey::SC_GetFeatsInfo, h);
  EXPECT_TRUE(storedAtKey);
  ASSERT_NE(cache->FeatsInfo, nullptr);
  EXPECT_EQ(cache->FeatsInfo->GroupId, 1);
  EXPECT_EQ(cache->FeatsInfo->CanGetDailyRewards, 1);
  ASSERT_EQ(cache->FeatsInfo->GroupInfo.size(), 2u);
  EXPECT_EQ(cache->FeatsInfo->GroupInfo[0].ID, 1);
  EXPECT_EQ(cache->FeatsInfo->GroupInfo[0].Got, 1);
  EXPECT_EQ(cache->FeatsInfo->GroupInfo[1].Got, 0);

  // Two requests before the first answer: two answers, each handled once.
  Raise(EEventKey::CS_GetFeatsShopInfo);
  Raise(EEventKey::CS_GetFeatsShopInfo);
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsShopInfo, 2));
  Settle();
  EXPECT_EQ(Sent(EEventKey::SC_GetFeatsShopInfo), 2);
  // Each request adds one wait and each answer takes one away, so two requests and two answers
  // have to end at zero.
  EXPECT_EQ(FeatsEvents(*C()).FeatsShopInfoWait.pending(), 0u);
  ASSERT_NE(cache->FeatsShopInfo, nullptr);
  ASSERT_EQ(cache->FeatsShopInfo->FeatsShopGoodsInfo.size(), 2u);
  EXPECT_EQ(cache->FeatsShopInfo->FeatsShopGoodsInfo[0].Name, "Kiln Heat");
  EXPECT_EQ(cache->FeatsShopInfo->FeatsShopGoodsInfo[1].CostValue, 200);

  // A state without entries.
  auto empty = std::make_shared<pb::GSS2CGetFeatsInfo>();
  // From here the peer answers with group 3 and no entries. The stored state has to be replaced as
  // a whole, so the two entries of the first answer disappear.
  empty->set_cur_groupid(3);
  Answer(C2SProtocol::C2S_GetFeatsInfo, S2CProtocol::S2C_GetFeatsInfo, empty);
  Raise(EEventKey::CS_GetFeatsInfo);
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsInfo, 2));
  EXPECT_EQ(cache->FeatsInfo->GroupId, 3);
  EXPECT_TRUE(cache->FeatsInfo->GroupInfo.empty());
}

// Only granted rewards raise their key; a refusal shows a notice and nothing else. Step 1 is
// already taken and fails with code 1, which is description 312, while step 2, given as text,
// succeeds and is reported as the number 2.
TEST_F(ShopFeatsServiceTest, AFailedStepRewardOrDailyRewardShowsItsCodeAndRaisesNothing) {
  StartAndLogin();
  size_t notices = NoticeCount();
  Raise(EEventKey::CS_GetFeatsReward, {Value(1)});  // taken already: code 1
  Raise(EEventKey::CS_GetFeatsReward, {Value(std::string("2"))});
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsReward, 1));
  Settle();
  EXPECT_EQ(Sent(EEventKey::SC_GetFeatsReward), 1);
  EXPECT_EQ(ArgsOf(EEventKey::SC_GetFeatsReward), std::vector<Value>{Value(2)});
  ASSERT_EQ(NoticeCount(), notices + 1);
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(1 + 311));

  // Both requests reach the peer, but only the first is granted. That leaves one event, and the
  // refusal brings the notices to two above the starting count.
  Raise(EEventKey::CS_GetFeatsDailyReward);
  Raise(EEventKey::CS_GetFeatsDailyReward);  // given once only
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsDailyReward, 1));
  Settle();
  EXPECT_EQ(Sent(EEventKey::SC_GetFeatsDailyReward), 1);
  EXPECT_EQ(NoticeCount(), notices + 2);
  const auto body = Requests(Id(C2SProtocol::C2S_GetFeatsDailyReward)).front();
  EXPECT_TRUE(body.empty());  // the group stays unset
}

// Results 24 and 57 have texts of their own, descriptions 288 and 287. Another code falls back to
// the usual offset, so 2 shows description 2 + 311 = 313.
TEST_F(ShopFeatsServiceTest, AFeatsBuyShowsTheTextOfItsRefusal) {
  StartAndLogin();
  auto reply = std::make_shared<pb::GSS2CBuyFeatsShop>();
  Answer(C2SProtocol::C2S_BuyFeatsShop, S2CProtocol::S2C_BuyFeatsShop, reply);
  struct Case {
    int32_t result;
    std::string notice;
  };
  int answered = 0;
  for (const Case& c : {Case{24, UIComponents::GetDescription(288)}, Case{57, UIComponents::GetDescription(287)},
                        Case{2, UIComponents::GetDescription(2 + 311)}}) {
    // Changes the message shared with the peer's callback, so one registration serves each case
    // and the success at the end.
    reply->set_result(c.result);
    const size_t notices = NoticeCount();
    Raise(EEventKey::CS_BuyFeatsGoods, {Value(1)});
    ++answered;
    // Waits for the notice because a refusal raises no key. Settling afterwards gives a second
    // notice time to appear before the exact count is checked.
    ASSERT_TRUE(PumpUntil([&] { return NoticeCount() > notices; })) << c.result;
    Settle();
    ASSERT_EQ(NoticeCount(), notices + 1) << c.result;  // that text only, no error-code toast
    EXPECT_EQ(Box()->Notices().back(), c.notice) << c.result;
  }
  EXPECT_EQ(Sent(EEventKey::SC_BuyFeatsGoods), 0);
  // A granted purchase passes the reply's id and last_time on as the event's arguments. With the
  // three refusals before it, the peer has to have seen four requests.
  reply->set_result(0);
  reply->set_id(1);
  reply->set_last_time(4800);
  Raise(EEventKey::CS_BuyFeatsGoods, {Value(1)});
  ASSERT_TRUE(Until(EEventKey::SC_BuyFeatsGoods, 1));
  EXPECT_EQ(ArgsOf(EEventKey::SC_BuyFeatsGoods), (std::vector<Value>{Value(1), Value(4800)}));
  EXPECT_EQ(Requests(Id(C2SProtocol::C2S_BuyFeatsShop)).size(), static_cast<size_t>(answered + 1));
}

// The cache destroyed for good while both answers are on their way: each is dropped with an
// error, announces nothing, and the pump goes on.
TEST_F(ShopFeatsServiceTest, FeatsAnswersAfterTheCacheIsGoneAreDroppedWithAnError) {
  StartAndLogin();
  (void)ClientFeatsData::Instance();
  // No frame is stepped between these requests and the destruction of the cache, so the answers
  // are handled when it no longer exists.
  Raise(EEventKey::CS_GetFeatsInfo);
  Raise(EEventKey::CS_GetFeatsShopInfo);
  ClientFeatsData::DestroySingleton(true);
  ClearLog();
  // No result key will arrive to wait for, so the loop watches the wait counters instead: they
  // fall to zero once both answers have been handled, even though the data is dropped.
  ASSERT_TRUE(PumpUntil([&] {
    return FeatsEvents(*C()).FeatsInfoWait.pending() == 0 && FeatsEvents(*C()).FeatsShopInfoWait.pending() == 0;
  }));
  Settle();
  EXPECT_EQ(Sent(EEventKey::SC_GetFeatsInfo), 0);
  EXPECT_EQ(Sent(EEventKey::SC_GetFeatsShopInfo), 0);
  const auto errors = Errors();
  for (const char* reply : {"GetFeatsInfo answered after the feats cache was gone",
                            "GetFeatsShopInfo answered after the feats cache was gone"})
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(reply) != std::string::npos; }),
              1)
        << reply << ::testing::PrintToString(errors);
  // The pump goes on: a later request still gets its answer.
  Raise(EEventKey::CS_GetFeatsDailyReward);
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsDailyReward, 1));
}

// Covers two ways a request can stop short: a send that fails must leave no wait behind, and a
// service taken off the bus must send nothing at all.
TEST_F(ShopFeatsServiceTest, UnregisteredFeatsKeysNoLongerReachTheServiceAndAFailedSendWaitsForNothing) {
  StartAndLogin();
  auto feats = FeatsServiceOf();
  ASSERT_NE(feats, nullptr);
  // Makes the client's send report failure for one request. The pending count is read right after,
  // without stepping a frame, so no answer could have lowered it.
  hotfix::Bind("Client.GetFeatsDailyReward", [](Values) { return Value(false); });
  Raise(EEventKey::CS_GetFeatsDailyReward);
  hotfix::ClearAll();
  EXPECT_EQ(FeatsEvents(*C()).FeatsDailyRewardWait.pending(), 0u);

  feats->unregisterEvent();
  Raise(EEventKey::CS_GetFeatsInfo);
  Raise(EEventKey::CS_GetFeatsReward, {Value(2)});
  Raise(EEventKey::CS_GetFeatsShopInfo);
  Raise(EEventKey::CS_BuyFeatsGoods, {Value(1)});
  Raise(EEventKey::CS_GetFeatsDailyReward);
  Settle();
  // The daily reward is in this list as well, so it also confirms that the request with the
  // replaced send never reached the peer.
  for (C2SProtocol id : {C2SProtocol::C2S_GetFeatsInfo, C2SProtocol::C2S_GetFeatsReward, C2SProtocol::C2S_GetFeatsShopInfo,
                         C2SProtocol::C2S_BuyFeatsShop, C2SProtocol::C2S_GetFeatsDailyReward})
    EXPECT_TRUE(Requests(Id(id)).empty()) << static_cast<int>(id);

  // Registering again has to restore the route from key to service, shown by a full round trip. It
  // also puts the service back on the bus before teardown.
  feats->registerEvent();
  Raise(EEventKey::CS_GetFeatsDailyReward);
  ASSERT_TRUE(Until(EEventKey::SC_GetFeatsDailyReward, 1));
}

}  // namespace
}  // namespace yarv
