// The time-limited gift activity's cache through the hub's routing, on the fixture's server
// clock: the group list rebuilt by each state reply, the presentation of new groups and the
// purchase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientTimeLimitRewardsData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

class TimeLimitGiftCacheTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    hotfix::Bind("UIManager.GetAsync", [this](Values args) {
      if (ToText(args[1]) == "TimeLimitRewardsUI") {
        const auto extra = args[5].Get<std::vector<Value>>().value_or(std::vector<Value>{});
        // Minus one marks an opening without a readable group number, so it fails the comparison
        // instead of going unnoticed.
        presented.push_back(extra.empty() ? -1 : extra[0].Get<int32_t>().value_or(-1));
      }
      return Value();
    });
    player = std::make_shared<Player>();
    ClientPlayerData::Instance()->SetPlayerData(player);
    const auto now64 = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(34, 34, 1, 1, now64 - 10, now64 + 86400)});
    // Events raised by registering the list are dropped, so a test counts only what its own
    // replies cause.
    said.clear();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientTimeLimitRewardsData* Cache() { return ClientTimeLimitRewardsData::Instance(); }
  // A state reply of groups (number, seconds left), each holding gift 1 at 10 gems and its own.
  void State(std::vector<std::pair<int32_t, int32_t>> groups) {
    std::string list;
    for (const auto& [index, left] : groups) {
      if (!list.empty()) list += ",";
      // State({{1, 300}}) gives group 1 with gifts 1 and 101. Gift 1 repeats in every group, while
      // 100 + index is unique and has no "costs" key.
      list += R"({"groupid":)" + std::to_string(index) + R"(,"timeleft":)" + std::to_string(left) +
              R"(,"state":[{"id":1,"rewards":[[2,1]],"costs":[[1,10]],"tag":"","timeslimit":1,"curtimes":0},)"
              R"({"id":)" + std::to_string(100 + index) + R"(,"rewards":[],"tag":"","timeslimit":1,"curtimes":0}]})";
    }
    Hub()->DoActivityAction(34, R"({"Result":0,"Action":"state","ActID":34,"States":[)" + list + "]}");
  }
  std::vector<int32_t> Order() {
    std::vector<int32_t> out;
    for (const auto& g : Cache()->m_curStateInfo) out.push_back(g.index);
    return out;
  }
  std::shared_ptr<Player> player;
  std::vector<int32_t> presented;
};

TEST_F(TimeLimitGiftCacheTest, StateRepliesKeepNamedGroupsWithTheirFlagsSortedByTimeLeft) {
  State({{1, 300}, {2, 100}});
  // Sent as 1, 2 but stored by time left: 100 comes before 300.
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1}));
  ASSERT_EQ(Said(EEventKey::OnSpActTimeShowRefresh), 1);
  EXPECT_EQ(ArgsOf(EEventKey::OnSpActTimeShowRefresh), std::vector<Value>{Value(34)});
  EXPECT_NEAR(Cache()->GetTimeCountDown(Cache()->GetStateInfoByIndex(1)->endTime), 300, 1);

  Cache()->CheckIsNewComing();
  // One call presents one group, the first new one. Group 1 waits its turn and is gone with the
  // next reply.
  EXPECT_EQ(presented, std::vector<int32_t>{2});
  State({{5, 200}, {2, 200}});  // equal time left: by group number
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 5}));
  EXPECT_FALSE(Cache()->GetStateInfoByIndex(2)->isNew) << "presented before";
  EXPECT_TRUE(Cache()->GetStateInfoByIndex(5)->isNew);
  EXPECT_FALSE(Cache()->GetStateInfoByIndex(1).has_value());

  State({{5, 200}, {2, 200}, {7, 50}});
  Cache()->CheckIsNewComing();
  Cache()->CheckIsNewComing();
  Cache()->CheckIsNewComing();
  // The list is now 7, 2, 5. The first call shows 7, the second skips the already shown 2 and
  // shows 5, and the third finds nothing new.
  EXPECT_EQ(presented, (std::vector<int32_t>{2, 7, 5}));
}

TEST_F(TimeLimitGiftCacheTest, PurchaseTakesTheFirstGroupAndAsksAgainAfterTheReply) {
  State({{1, 300}, {2, 100}});
  said.clear();
  // 9 gems against a price of 10: a notice and no request.
  player->AllRewards = {Reward(1, 9)};
  Cache()->OnSendBuyGift(34, 1);
  EXPECT_EQ(Message::Instance()->Notices(), std::vector<std::string>{UIComponents::GetDescription(96)});
  player->AllRewards = {Reward(1, 10)};
  Cache()->OnSendBuyGift(34, 1);
  Cache()->OnSendBuyGift(34, 101);  // no price
  Cache()->OnSendBuyGift(34, 9);    // held by no group
  EXPECT_TRUE(Logged("which has no price"));
  // Four calls leave one request: the first lacked gems, gift 101 has no price and gift 9 is in no
  // group.
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(34 {"ActID":34,"Action":"buyGift","ID":1})"});
  said.clear();
  Hub()->DoActivityAction(34, R"({"Result":0,"Action":"buyGift","ActID":34,"Rewards":[[2,1]]})");
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(34 {"ActID":34,"Action":"info"})",
                                                     R"(34 {"ActID":34,"Action":"state"})"}));
  // A state reply lacking a member changes nothing.
  Hub()->DoActivityAction(34, R"({"Result":0,"Action":"state","ActID":34,"States":[{"groupid":3,"state":[]}]})");
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace yarv
