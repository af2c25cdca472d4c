/*
 * Drives the shop, VIP and sign-in caches the way a running client does: a test logs in, pushes a
 * server reply, then compares the cache's fields with the events and notices that came out. The
 * caches are singletons, so a test reads them through Instance() after login rather than building
 * them. Two tests take the network down with the VIP cache's stop hook replaced, to see what its
 * next start does about the client it was attached to. The sign-in test needs no replies and
 * writes the calendar and the player's level straight into the caches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "peers/SamplePages.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/ClientSignInData.h"
#include "session/ClientVipSystemData.h"
#include "session/GameUpdate.h"
#include "session/ProfileClient.h"
#include "tests/session/ProfileFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::ProfileTest;

constexpr auto kGetCommodities = static_cast<uint16_t>(S2CProtocol::S2C_GetCommodities);

// Builds the reply for both shop states from one sample. With soldOut false the loop clears the
// flag on every good, so no sold-out good is left and the automatic refresh has reached its goal.
pb::GSS2CGetCommodities Shop(bool soldOut) {
  pb::GSS2CGetCommodities shop = peer::SampleShop();  // its second good is sold out
  if (!soldOut)
    for (auto& c : *shop.mutable_infos()) c.set_is_sold_out(false);
  return shop;
}

using ShopVipCacheTest = ProfileTest;

// IsAutoRefresh is the request and AutoRefreshResult the outcome. Three replies walk through the
// cases: not asked for, asked for with a good still sold out, asked for with nothing sold out.
// Only the last one changes the flags.
TEST_F(ShopVipCacheTest, AutoRefreshStopsOnceNothingIsSoldOut) {
  StartAndLogin();
  auto* shop = ClientShopData::Instance();
  // Not asked for: a reply changes neither flag.
  Push(kGetCommodities, Shop(true));
  EXPECT_FALSE(shop->IsAutoRefresh);
  EXPECT_FALSE(shop->AutoRefreshResult);
  ASSERT_NE(shop->ShopData, nullptr);
  // Must be an ASSERT: the next two lines index goods 1 and 2, which would read past the end of a
  // shorter list.
  ASSERT_EQ(shop->ShopData->Commodities.size(), 3u);
  EXPECT_TRUE(shop->ShopData->Commodities[1].Soldout);
  EXPECT_EQ(shop->ShopData->Commodities[2].Price.Value, 300);

  shop->IsAutoRefresh = true;
  // The second good is still sold out, so the request stays on and no result is reported yet.
  Push(kGetCommodities, Shop(true));
  EXPECT_TRUE(shop->IsAutoRefresh);
  EXPECT_FALSE(shop->AutoRefreshResult);
  Push(kGetCommodities, Shop(false));
  // The request is switched off in the same reply that sets the result, so a later reply counts as
  // not asked for again.
  EXPECT_FALSE(shop->IsAutoRefresh);
  EXPECT_TRUE(shop->AutoRefreshResult);
  // The event is raised once per reply, whatever the refresh flags were: three pushes, three
  // events.
  EXPECT_EQ(Sent(EEventKey::OnGetShopSuccessful), 3);
}

TEST_F(ShopVipCacheTest, ShopResultsReachThePanelsBeforeAnyNotice) {
  StartAndLogin();
  // Notices are compared with this baseline, so anything shown during login doesn't disturb the
  // counts below.
  const size_t notices = Box()->Notices().size();
  pb::GSS2CBuyGold gold;
  gold.set_result(0);
  gold.set_gold_num(1200);
  gold.set_critical_para(2);
  gold.set_critical(true);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_BuyGold), gold);
  // The result code travels as its enum text, so 0 arrives as "E_Ok" while the other arguments
  // keep their own types.
  EXPECT_EQ(ArgsOf(EEventKey::OnBuyGold),
            (std::vector<Value>{Value("E_Ok"), Value(1200), Value(2), Value(true)}));

  pb::GSS2CBuyCommodity buy;
  buy.set_result(9);
  // -1 can never be a notice count, so the comparison below also fails if the event is never
  // raised.
  int noticesAtEvent = -1;
  auto h = EventCenter::EventHandler::Lambda(
      [&](Values) { noticesAtEvent = static_cast<int>(Box()->Notices().size()); });
  EventCenter::Instance()->Register(EEventKey::OnBuyCommodity, h);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_BuyCommodity), buy);
  // The handler holds a reference to a local of this test, so it has to leave the event center
  // before the test returns.
  EventCenter::Instance()->UnRegister(EEventKey::OnBuyCommodity, h);
  // During the event the box still had its old count and after the push it has one more, which
  // proves the order: event first, notice second.
  EXPECT_EQ(noticesAtEvent, static_cast<int>(notices));
  ASSERT_EQ(Box()->Notices().size(), notices + 1);
  // The text of a refusal is looked up at the result code plus 311, so code 9 uses description
  // 320.
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(9 + 311));

  pb::GSS2CBuyNum num;
  num.set_result(0);
  num.set_type(4);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_BuyNum), num);
  EXPECT_EQ(ArgsOf(EEventKey::OnGetBuyCommoditiesNum), (std::vector<Value>{Value("E_Ok"), Value(4)}));
  pb::GSS2CGetBuyNumInfo info;
  // Five different values, so that two swapped event arguments would fail the comparison.
  info.set_type(1);
  info.set_cost(2);
  info.set_res_num(3);
  info.set_use_times(4);
  info.set_max_times(5);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetBuyNumInfo), info);
  EXPECT_EQ(ArgsOf(EEventKey::OnGetBuyCommoditiesNumInfo),
            (std::vector<Value>{Value(1), Value(2), Value(3), Value(4), Value(5)}));
}

TEST_F(ShopVipCacheTest, VipGiftsAppendAndANewInfoReplacesTheList) {
  StartAndLogin();
  auto* vip = ClientVipSystemData::Instance();
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetVipInfos), peer::SampleVipInfo());
  ASSERT_NE(vip->VipSystemInfo, nullptr);
  EXPECT_EQ(vip->VipSystemInfo->ReceiveGifts, std::vector<int32_t>{1});
  EXPECT_EQ(Sent(EEventKey::OnGetVipInfosResult), 1);

  pb::GSS2CReceiveVipGift gift;
  gift.set_result(0);
  gift.set_vip_level(3);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveVipGift), gift);
  // The claimed level is appended to the list the information brought: {1} becomes {1, 3}.
  EXPECT_EQ(vip->VipSystemInfo->ReceiveGifts, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(vip->VipSystemLevel, 3);
  // Here the result stays a plain number, unlike the shop events, which carry the enum text.
  EXPECT_EQ(ArgsOf(EEventKey::OnReceiveVipGiftResult), (std::vector<Value>{Value(0), Value(3)}));

  const size_t notices = Box()->Notices().size();
  // The message is reused and still holds level 3, so only the result differs. A refusal adds a
  // notice and leaves the list alone, yet the event is still raised with 12 and 3.
  gift.set_result(12);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveVipGift), gift);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  EXPECT_EQ(vip->VipSystemInfo->ReceiveGifts, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(ArgsOf(EEventKey::OnReceiveVipGiftResult, 1), (std::vector<Value>{Value(12), Value(3)}));

  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetVipInfos), peer::SampleVipInfo());
  // Level 3 is gone because the new information replaces the whole list instead of merging into
  // it.
  EXPECT_EQ(vip->VipSystemInfo->ReceiveGifts, std::vector<int32_t>{1});
}

TEST_F(ShopVipCacheTest, ARepeatedGiftSuccessListsItsLevelOnce) {
  StartAndLogin();
  auto* vip = ClientVipSystemData::Instance();
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetVipInfos), peer::SampleVipInfo());
  ASSERT_NE(vip->VipSystemInfo, nullptr);
  ASSERT_EQ(vip->VipSystemInfo->ReceiveGifts, std::vector<int32_t>{1});

  pb::GSS2CReceiveVipGift gift;
  gift.set_result(0);
  // Level 1 is listed by the information already; level 3 succeeds twice.
  for (int32_t level : {1, 3, 3}) {
    gift.set_vip_level(level);
    Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveVipGift), gift);
  }
  // Traced: {1} stays {1} for level 1, becomes {1, 3} for the first 3, and stays so for the
  // second.
  EXPECT_EQ(vip->VipSystemInfo->ReceiveGifts, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(vip->VipSystemLevel, 3);
  // Every reply still reaches the panels.
  EXPECT_EQ(Sent(EEventKey::OnReceiveVipGiftResult), 3);
}

TEST_F(ShopVipCacheTest, TheVipCacheNeverTouchesAClientThatWentAway) {
  StartAndLogin();
  auto* vip = ClientVipSystemData::Instance();
  // A script binds the cache's stop away: the network stop destroys the client the cache still
  // names.
  hotfix::Bind("ClientVipSystemData.StopNetwork", [](Values) { return Value(); });
  GameUpdate::Instance()->StopNetwork();
  // The hook is removed at once, so that later network stops run the cache's own code again.
  hotfix::Clear("ClientVipSystemData.StopNetwork");
  ASSERT_EQ(C(), nullptr);

  // The next start lets go of the destroyed client (the sanitizers see any use of it) and
  // subscribes to the new one once.
  Start();
  Login();
  pb::GSS2CReceiveVipGift gift;
  gift.set_result(0);
  gift.set_vip_level(4);
  // Exactly one more event is expected. Two would mean the cache had subscribed twice to the new
  // client.
  const int before = Sent(EEventKey::OnReceiveVipGiftResult);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveVipGift), gift);
  EXPECT_EQ(Sent(EEventKey::OnReceiveVipGiftResult), before + 1);
  EXPECT_EQ(vip->VipSystemLevel, 4);
}

TEST_F(ShopVipCacheTest, TheVipCacheLeavesAStoppedClientThatStillLivesWithoutItsHandlers) {
  StartAndLogin();
  ASSERT_NE(ClientVipSystemData::Instance(), nullptr);
  Client* first = C();
  // This reference points into the first client and may be used only while that client lives,
  // which is why the handler below takes its count before it returns.
  auto& infos = ProfileEvents(*first).OnGetVipInfos;
  ASSERT_EQ(infos.Count(), 1u) << "the cache's handler";
  // A reply of the first client logs out with the cache's stop bound away by a script, and a new
  // network starts: the first client lives on until its pump returns, no longer the pump's.
  size_t leftOnFirst = 0;
  bool newStarted = false;
  infos.Add(engine::Delegate<std::shared_ptr<VipSystemData::VipInfo>>::Lambda([&](auto) {
    // Restarts once only, should the handler be called again.
    if (newStarted) return;
    newStarted = true;
    hotfix::Bind("ClientVipSystemData.StopNetwork", [](Values) { return Value(); });
    GameUpdate::Instance()->StopNetwork();
    hotfix::Clear("ClientVipSystemData.StopNetwork");
    GameUpdate::Instance()->StartNetwork("127.0.0.1", peer->port());
    // The list held the cache's handler and this one. A count of 1 means the new start removed the
    // cache's.
    leftOnFirst = infos.Count();
  }));
  peer->sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetVipInfos), peer::SampleVipInfo());
  ASSERT_TRUE(PumpUntil([&] { return newStarted; }));
  EXPECT_EQ(leftOnFirst, 1u) << "the new start took the cache's handler off the client it was on";
  ASSERT_NE(C(), nullptr);
  // Compares addresses only. The new client was made while the first one still lived, so the two
  // can't share an address.
  EXPECT_NE(C(), first);
  EXPECT_EQ(ProfileEvents(*C()).OnGetVipInfos.Count(), 1u) << "and put it on the new one once";
}

TEST_F(ShopVipCacheTest, SignInRewardWaitingCases) {
  StartAndLogin();
  auto* signIn = ClientSignInData::Instance();
  // Without a calendar the check answers false instead of reading through a null pointer.
  EXPECT_FALSE(signIn->HasSignInRewars());  // no calendar yet
  using Info = SignIn::SignInInfoData;
  auto day = [](bool signed_, int32_t vip, bool vipTaken) {
    Info::InfoSignEveryDay d;
    d.State = signed_;
    d.VipLevel = vip;
    d.VipState = vipTaken;
    return d;
  };
  auto acc = [](int32_t times, bool taken) {
    Info::InfoAcc a;
    a.Times = times;
    a.State = taken;
    return a;
  };
  // One row is a whole calendar plus the player's VIP level. The rows differ from their neighbours
  // in little, so that a failing one points at a single condition.
  struct Case {
    const char* what;
    int32_t curDay, repairNum, totalSigned, playerVip;
    std::vector<Info::InfoSignEveryDay> days;
    std::vector<Info::InfoAcc> accs;
    bool waiting;
  };
  const Case cases[] = {
      {"signed days without bonus, unsigned day on day 3, no make-up, accs taken", 3, 0, 2, 0,
       {day(true, 0, false), day(true, 0, false), day(false, 0, false)}, {acc(2, true)}, false},
      {"an unsigned day with make-up signs left", 3, 1, 2, 0, {day(true, 0, false), day(false, 0, false)}, {}, true},
      {"an unsigned day on day 0", 0, 0, 0, 0, {day(false, 0, false)}, {}, true},
      {"a VIP bonus within the player's level", 3, 0, 1, 2, {day(true, 2, false)}, {}, true},
      {"a VIP bonus above the player's level", 3, 0, 1, 1, {day(true, 2, false)}, {}, false},
      {"a VIP bonus already taken", 3, 0, 1, 5, {day(true, 2, true)}, {}, false},
      {"7 days signed reach the 7-day reward", 7, 0, 7, 0, {day(true, 0, false)}, {acc(7, false)}, true},
      {"6 days signed do not", 7, 0, 6, 0, {day(true, 0, false)}, {acc(7, false)}, false},
  };
  for (const Case& c : cases) {
    auto info = std::make_shared<Info>();
    info->CurDay = c.curDay;
    info->RepairNum = c.repairNum;
    info->TotalSignNum = c.totalSigned;
    info->InfoSignEveryDays = c.days;
    info->InfoAccs = c.accs;
    signIn->SignInInfoData = info;
    // Written into the player data that login created. Each row sets it again, so no level carries
    // over from the row before.
    ClientPlayerData::Instance()->PlayerData()->VipLevel = c.playerVip;
    EXPECT_EQ(signIn->HasSignInRewars(), c.waiting) << c.what;
  }
}

}  // namespace
}  // namespace yarv
