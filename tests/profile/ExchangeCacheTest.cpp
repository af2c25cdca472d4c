// The exchange activity's cache driven through the hub's routing: the limit check, the counts
// and the display order by the player's own resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientMedalConvertsData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/profile/ActivityFixture.h"

namespace yarv {
namespace {

// Shared setup for activity 24. The player's 100 of resource 1 and 5 of resource 2 are matched to
// the offers below, so that affordable ones are met exactly and resource 2 is one short for offer
// 2. Changing these amounts changes the expected order.
class ExchangeCacheTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    hotfix::Bind("Message.ShowAwards", [this](Values) {
      ++shown;
      return Value();
    });
    player = std::make_shared<Player>();
    player->AllRewards = {Reward(1, 100), Reward(2, 5)};
    ClientPlayerData::Instance()->SetPlayerData(player);
    const auto now64 = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(24, 24, 1, 1, now64 - 10, now64 + 86400)});
    said.clear();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  void Reply(const std::string& text) { Hub()->DoActivityAction(24, text); }
  std::vector<int32_t> Order() {
    std::vector<int32_t> ids;
    // Without an info reply the cache has no value, and the fallback turns that into an empty
    // order instead of a failed access.
    for (const auto& offer : Cache()->GetMCCfgData(24).value_or(std::vector<MedalConvertsInfo>{})) ids.push_back(offer.id);
    return ids;
  }
  static ClientMedalConvertsData* Cache() { return ClientMedalConvertsData::Instance(); }

  std::shared_ptr<Player> player;
  int shown = 0;
};

// Offers: 7 used up (A), 9 affordable (B), 2 too dear (C), 4 affordable (D), 1 used up, 5 uncounted.
constexpr const char* kInfo =
    R"({"Result":0,"Action":"info","ActID":24,"info":[)"
    R"({"id":7,"timeslimit":3,"rewards":[[4,1]],"costs":[[1,10]]},)"
    R"({"id":9,"timeslimit":3,"rewards":[[4,1]],"costs":[[1,100],[2,99]]},)"
    R"({"id":2,"timeslimit":3,"rewards":[[4,1]],"costs":[[2,6]]},)"
    R"({"id":4,"timeslimit":3,"rewards":[[4,1]],"costs":[[2,5]]},)"
    R"({"id":1,"timeslimit":1,"rewards":[[4,1]],"costs":[[1,1]]},)"
    R"({"id":5,"timeslimit":1,"rewards":[[4,1]],"costs":[[9,1]]}]})";
// Offer 5 is left out on purpose: a missing count has to be treated as zero used, which keeps the
// offer usable under its limit of 1.
constexpr const char* kState =
    R"({"Result":0,"Action":"state","ActID":24,"state":[{"id":7,"curtimes":3},{"id":9,"curtimes":2},)"
    R"({"id":2,"curtimes":0},{"id":4,"curtimes":1},{"id":1,"curtimes":1}]})";

TEST_F(ExchangeCacheTest, StateSortsUsableAffordableFirstAndUsedUpByIdLast) {
  Reply(kInfo);
  Reply(kState);
  // Three groups, with ids ascending inside each: 4 and 9 can be paid for, 2 and 5 cannot, 1 and 7
  // are used up. Offer 9 counts as affordable because just its first cost, 100 of resource 1, is
  // compared; its second asks for 99 where the player has 5.
  EXPECT_EQ(Order(), (std::vector<int32_t>{4, 9, 2, 5, 1, 7}));
  // Comparisons stay consistent both ways (the sort needs a strict weak ordering).
  const auto a = *Cache()->GetMcCfgByID(24, 7);
  const auto b = *Cache()->GetMcCfgByID(24, 1);
  // A positive result puts the first argument later. Both offers are used up, so the ids decide
  // and 7 goes behind 1.
  EXPECT_GT(Cache()->sort(a, b), 0);
  EXPECT_LT(Cache()->sort(b, a), 0);
  EXPECT_EQ(Cache()->sort(a, a), 0);
}

TEST_F(ExchangeCacheTest, ExchangesOnlyBelowTheLimitAndCountsTheReply) {
  Reply(kInfo);
  Reply(kState);
  said.clear();
  Cache()->OnSendGetReward(24, 7);   // 3 of 3
  Cache()->OnSendGetReward(24, 8);   // not listed
  Cache()->OnSendGetReward(24, 9);   // 2 of 3
  Cache()->OnSendGetReward(24, 5);   // no count: 0 of 1
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(24 {"ActID":24,"Action":"exchange","Param":9})",
                                                     R"(24 {"ActID":24,"Action":"exchange","Param":5})"}));
  // The count for offer 9 rises from 2 to its limit of 3. Offer 5 has no count to raise, so its
  // reply leaves it absent and a lookup keeps giving 0.
  Reply(R"({"Result":0,"Action":"exchange","ActID":24,"Param":9,"Rewards":[[4,1]]})");
  Reply(R"({"Result":0,"Action":"exchange","ActID":24,"Param":5,"Rewards":[]})");
  EXPECT_EQ(Cache()->GetRewardStateByID(9), 3);
  EXPECT_EQ(Cache()->GetRewardStateByID(5), 0);
  EXPECT_FALSE(Cache()->m_dicCurMCstate.contains(5)) << "an absent count stays absent";
  EXPECT_EQ(shown, 1) << "empty rewards show nothing";
  // Offer 9 is now used up but keeps its second place, since sorting happens on a state reply.
  EXPECT_EQ(Order(), (std::vector<int32_t>{4, 9, 2, 5, 1, 7})) << "no new sort on an exchange";

  // Clearing drops the offers but not the counts, so offer 9 still reports 3 afterwards.
  Cache()->ClearCfgData();
  EXPECT_FALSE(Cache()->GetMCCfgData(24).has_value());
  EXPECT_EQ(Cache()->GetRewardStateByID(9), 3);
}

}  // namespace
}  // namespace yarv
