// The direct gift activity's cache through the hub's routing, on the fixture's server clock:
// the sale windows, the remaining-time text, the VIP experience split, the purchase and the red
// dots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientDirectlyBuyGiftData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/ServerTimeManager.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// Activity 36 is on the hub's list before a test body runs, because the tests send replies and
// red-dot queries through the hub. Clearing said at the end of SetUp drops whatever the listing
// itself caused, so event counts and request lists start from zero.
class DirectGiftCacheTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    player = std::make_shared<Player>();
    ClientPlayerData::Instance()->SetPlayerData(player);
    const auto now64 = Now();
    Hub()->SetAndCheckActivityList({Act(36, 36, 3, 1, now64 - 10, now64 + 86400)});
    said.clear();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientDirectlyBuyGiftData* Cache() { return ClientDirectlyBuyGiftData::Instance(); }
  int64_t Now() const { return static_cast<int64_t>(now); }
  // Builds a gift with just the two sale bounds set. The fields are 32-bit seconds, so both
  // arguments must fit in an int32_t.
  static DirectlyBuyGiftsReward Window(int64_t begin, int64_t end) {
    DirectlyBuyGiftsReward gift;
    gift.beginTime = static_cast<int32_t>(begin);
    gift.endTime = static_cast<int32_t>(end);
    return gift;
  }
  std::shared_ptr<Player> player;
};

TEST_F(DirectGiftCacheTest, SaleWindowsAndRemainingTimeFollowTheServerClock) {
  // The eight-hour offset must not leak into the comparison: added to the clock, it would move the
  // present 28800 seconds on and out of the two-second window below.
  ServerTimeManager::Instance()->mServerOffsetUTCTime = 8 * 3600;  // the windows are UTC seconds
  const int64_t t = Now();
  // Zero for both bounds means no time limit. Otherwise both ends are exclusive, so a gift is on
  // sale strictly between them.
  EXPECT_TRUE(Window(0, 0).InRunningTime());
  EXPECT_TRUE(Window(t - 1, t + 1).InRunningTime());
  EXPECT_FALSE(Window(t - 100, t - 1).InRunningTime()) << "ended a second ago";
  EXPECT_FALSE(Window(t, t + 100).InRunningTime()) << "opens exactly now";
  EXPECT_FALSE(Window(t - 100, t).InRunningTime()) << "closes exactly now";

  // Above one day the text is the whole days plus one: 90000 seconds hold one full day and give 2
  // days, 172800 hold two and give 3 days. Exactly 86400 still uses the clock form, and 3723 is 1
  // hour, 2 minutes and 3 seconds.
  const struct {
    int64_t left;
    const char* text;
  } cases[] = {{25 * 3600, "2 days"}, {2 * 86400, "3 days"}, {3723, "01:02:03"}, {86400, "24:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(Window(t - 10, t + c.left).GetOpenLastTime(), c.text) << c.left;
}

TEST_F(DirectGiftCacheTest, StateSplitsVipExperienceAndPurchaseChecksTheFirstCost) {
  Hub()->DoActivityAction(36, R"({"Result":0,"Action":"state","ActID":36,"state":[)"
                              R"({"id":1,"rewards":[[6,100],[1,50],[6,300]],"costs":[[1,10],[2,99]],"tag":"hot","timeslimit":2,"curtimes":0,"refreshtime":0,"begintime":0,"endtime":0},)"
                              R"({"id":2,"rewards":[[1,5]],"tag":"","timeslimit":1,"curtimes":0,"refreshtime":0}]})");
  const auto data = Cache()->GetDBGData(36);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->dbgRewards.size(), 2u);
  // Resource 6 is taken out of the reward list into VipExpNum. With two such entries the later 300
  // replaces the 100; they are not added to 400.
  EXPECT_EQ(data->dbgRewards[0].VipExpNum, 300);
  EXPECT_EQ(data->dbgRewards[0].lisRewards, std::vector<Reward>{Reward(1, 50)});
  // Gift 2 has no costs, begintime or endtime member and is still accepted; a missing price reads
  // as an empty list.
  EXPECT_TRUE(data->dbgRewards[1].lisCosts.empty());

  // Nine is one short of the first cost of ten, so the player gets notice 96 and no request goes
  // out.
  player->AllRewards = {Reward(1, 9)};
  Cache()->OnSendBuyGift(36, 1);
  EXPECT_EQ(Message::Instance()->Notices(), std::vector<std::string>{UIComponents::GetDescription(96)});
  player->AllRewards = {Reward(1, 10)};  // short only on the second cost
  Cache()->OnSendBuyGift(36, 1);
  Cache()->OnSendBuyGift(36, 2);  // no price
  Cache()->OnSendBuyGift(36, 3);  // not listed
  Cache()->OnSendBuyGift(99, 1);
  EXPECT_TRUE(Logged("m_dicDBGcfg not find ActID = 99"));
  // Of the five purchase calls just the second reaches the server; the gift without a price and
  // the unlisted one are dropped without a request.
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(36 {"ActID":36,"Action":"buyGift","ID":1})"});

  said.clear();
  // A purchase reply makes the cache ask for the state again instead of adjusting its counts
  // itself.
  Hub()->DoActivityAction(36, R"({"Result":0,"Action":"buyGift","ActID":36,"Rewards":[[1,50]]})");
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(36 {"ActID":36,"Action":"state"})"});
}

TEST_F(DirectGiftCacheTest, RedDotsStartLitAndChangeOnlyOnceRead) {
  Cache()->SetActRedDotState(36, false);  // never read: nothing
  EXPECT_EQ(Said(EEventKey::OnSpActRedDotChange), 0);
  // This first read creates the lit entry that SetActRedDotState needs, which is why the same call
  // works two lines further down.
  EXPECT_TRUE(Cache()->GetActRedDotState(36));
  EXPECT_TRUE(Hub()->CheckActRedDotByID(36));
  Cache()->SetActRedDotState(36, false);
  EXPECT_FALSE(Cache()->GetActRedDotState(36));
  EXPECT_FALSE(Hub()->CheckActRedDotByID(36));
  EXPECT_EQ(Said(EEventKey::OnSpActRedDotChange), 1);
  // Clearing also forgets the dot that was put out, so the next read starts lit again.
  Cache()->ClearCfgData();
  EXPECT_TRUE(Cache()->GetActRedDotState(36));
}

}  // namespace
}  // namespace yarv
