// The claim-style activity caches: daily login, the four step caches, the ranking, the timed
// reward, the consumption return, the first recharge and the recharge extras, each driven
// through the hub's routing where a reply reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClaimCaches.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientLoginEveryDayData.h"
#include "profile/activities/StepRewardCaches.h"
#include "session/ServerTimeManager.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/Message.h"

namespace yarv {
namespace {

using State = SpActivityRewardState;
using Result = ActivityCache::ReplyResult;

// Feeds the claim-style caches with replies and checks their records, the requests they send and
// the keys they raise. A test usually calls Open() to list one activity of a type, Reply() to send
// a text through the hub to that type's cache, and then a claim on the cache. Open() has to come
// first, since the hub finds the cache through the listed activity. Direct() passes over the hub
// where the cache's return value is what matters. Award boxes are counted in shownRewards instead
// of being shown.
class ClaimCachesTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    hotfix::Bind("Message.ShowAwards", [this](Values) {
      ++shownRewards;
      return Value();
    });
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  int64_t Now() const { return static_cast<int64_t>(now); }
  // Opens an activity of that type under the act id, then drops the requests the list made.
  void Open(int32_t id, int32_t type, int64_t end = 0) {
    // An end of 0 stands for one day from now. The start lies ten seconds back, so status 1 agrees
    // with the clock and the activity is open at once.
    Hub()->SetAndCheckActivityList({Act(id, type, 1, 1, Now() - 10, end ? end : Now() + 86400)});
    said.clear();
  }
  // A reply routed by the hub under the act id.
  void Reply(int32_t id, const std::string& text) { Hub()->DoActivityAction(id, text); }
  // Gives the test the cache's own outcome, which Reply() does not pass on. A text that does not
  // parse fails the test and reads as Malformed.
  Result Direct(ActivityCache& cache, const std::string& text) {
    std::string error;
    const auto parsed = ActJson::Parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? cache.Deserialize(ActJson(*parsed)) : Result::Malformed;
  }
  int shownRewards = 0;
};

// --- daily login ---

TEST_F(ClaimCachesTest, LoginClaimsSendOnlyForFreeDaysOrAfterYes) {
  Open(5, 23);
  auto* login = ClientLoginEveryDayData::Instance();
  Reply(5, R"({"Result":0,"Action":"state","ActID":5,"state":[{"day":1,"state":0},{"day":2,"state":3},{"day":3,"state":1},{"day":4,"state":2}]})");
  EXPECT_EQ(Said(EEventKey::OnSpActStateResult), 1);
  said.clear();
  for (int32_t day : {1, 2, 9}) login->OnSendGetReward(5, day);  // locked, finished, stateless
  EXPECT_TRUE(SpRequests().empty());
  // Day 3 is in state 1, free to take, so its request goes out without a question.
  login->OnSendGetReward(5, 3);
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(5 {"ActID":5,"Action":"getReward","Param":3})"});
  said.clear();
  login->OnSendGetReward(5, 4);  // paid: the box first
  EXPECT_TRUE(SpRequests().empty());
  ASSERT_TRUE(Message::Instance()->Answer(false));
  EXPECT_TRUE(SpRequests().empty());
  // The refused claim left nothing to confirm, so it is made anew. After Yes the text has the same
  // form as for a free day.
  login->OnSendGetReward(5, 4);
  ASSERT_TRUE(Message::Instance()->Answer(true));
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(5 {"ActID":5,"Action":"getReward","Param":4})"});

  Reply(5, R"({"Result":0,"Action":"getReward","ActID":5,"Param":3,"Rewards":[[1,100]]})");
  // "Param" in the reply names the claimed day, and that day alone turns to finished. Day 7 was in
  // no state reply and reads as NONE.
  EXPECT_EQ(login->GetRewardStateByDay(3), State::REC_STATE_FINISH);
  EXPECT_EQ(login->GetRewardStateByDay(7), State::REC_STATE_NONE);
  EXPECT_EQ(shownRewards, 1);
}

TEST_F(ClaimCachesTest, LoginSortsDaysAndFindsThePreviewDay) {
  Open(5, 23);
  auto* login = ClientLoginEveryDayData::Instance();
  std::string days;
  // The preview value is ten times the day, so a result tells which day it came from; day 4 gets 0
  // to stand for a day without a preview.
  for (int day = 1; day <= 7; ++day)
    days += std::string(day > 1 ? "," : "") + R"({"day":)" + std::to_string(day) + R"(,"preshow":)" +
            std::to_string(day == 4 ? 0 : day * 10) + R"(,"preshowdesc":"d","rewards":[[1,5]],"costs":[[2,1]]})";
  Reply(5, R"({"Result":0,"Action":"info","ActID":5,"info":[)" + days + "]}");
  ASSERT_NE(login->GetLGDCfgData(5), nullptr);
  EXPECT_EQ(login->GetLGDCfgData(5)->size(), 7u);
  const auto order = [&] {
    std::vector<int32_t> out;
    for (const auto& row : *login->GetLGDCfgData(5)) out.push_back(row.day);
    return out;
  };
  Reply(5, R"({"Result":0,"Action":"state","ActID":5,"state":[{"day":1,"state":3},{"day":2,"state":1},{"day":3,"state":0},{"day":4,"state":2}]})");
  // The state numbers are not the sort order: the free day 2 (state 1) comes first, then the paid
  // 4 (2), the locked 3 (0) and the claimed 1 (3).
  EXPECT_EQ(order(), (std::vector<int32_t>{2, 4, 3, 1, 5, 6, 7}));  // days without a state last
  // The state reply refreshes the panels' time show with the login type.
  EXPECT_EQ(ArgsOf(EEventKey::OnSpActTimeShowRefresh), std::vector<Value>{Value(23)});

  const std::vector<std::pair<std::string, int32_t>> previews = {
      {R"([{"day":2,"state":0},{"day":5,"state":1},{"day":7,"state":0}])", 50},  // the free day 5
      {R"([{"day":7,"state":0},{"day":2,"state":0}])", 20},                      // the smallest locked
      {R"([{"day":1,"state":3},{"day":2,"state":3}])", -1},                      // all claimed
      {R"([{"day":4,"state":1}])", -1},                                          // preshow 0
  };
  // Each state reply replaces the one before: if the free day 5 of the first case were kept, the
  // second would still answer 50 and not 20.
  for (const auto& [states, expected] : previews) {
    Reply(5, R"({"Result":0,"Action":"state","ActID":5,"state":)" + states + "}");
    EXPECT_EQ(login->GetPreShowDay(5), expected) << states;
  }
  EXPECT_EQ(login->GetPreShowDay(6), -1);
  EXPECT_TRUE(login->CanCollect());  // day 4 free while the activity is shown
  // This reaches the end that Open() set exactly, so the end second itself no longer counts as
  // shown. Only the wall clock moves and no frame is stepped, so the answer comes from comparing
  // times and not from the close timer.
  now += 86400;
  EXPECT_FALSE(login->CanCollect());  // ended
}

// --- step rewards ---

TEST_F(ClaimCachesTest, StepStatesSortAndKeepTheirFirstEntry) {
  Open(8, 30);
  auto* daily = ClientDailyDiscountData::Instance();
  Reply(8, R"({"Result":0,"Action":"info","ActID":8,"info":[{"day":1,"req":10,"rewards":[[1,5]]},)"
           R"({"day":2,"req":20,"rewards":[[7]]},{"day":3,"req":30,"rewards":[]},{"day":4,"req":40,"rewards":[]}]})");
  ASSERT_NE(daily->GetGRData(8), nullptr);
  // A reference into the record: rows[1] is day 2 only until the state reply below sorts the list.
  const auto& rows = daily->GetGRData(8)->_infos;
  ASSERT_EQ(rows[1].lisRewards.size(), 1u);
  EXPECT_EQ(rows[1].lisRewards[0].Type, -2);  // [7] is the placeholder
  EXPECT_EQ(rows[1].lisRewards[0].Value, -2);
  Reply(8, R"({"Result":0,"Action":"state","ActID":8,"totalcharged":60,"curday":3,)"
           R"("state":[{"day":1,"state":2},{"day":2,"state":1},{"day":3,"state":0},{"day":2,"state":2}]})");
  std::vector<int32_t> order;
  for (const auto& row : daily->GetGRData(8)->_infos) order.push_back(row.id);
  // Claimable 2 comes first, then 3 and 4, which both read 0 and stand in the order of their ids,
  // and the claimed 1 last.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 1}));  // 4 has no state: reads 0, before the claimed
  EXPECT_EQ(daily->GetRewardStateByID(2), 1);            // the first of the two
  EXPECT_EQ(daily->GetRewardStateByID(4), 0);
  EXPECT_EQ(daily->curAchNum, 60);
  EXPECT_EQ(daily->curDay, 3);
  EXPECT_TRUE(Logged("SameKey------day = 2"));

  Open(9, 22);
  auto* acc = ClientAccRechargeData::Instance();
  // The same first-entry rule, with the step called "id" here instead of "day"; the log line uses
  // that name too.
  Reply(9, R"({"Result":0,"Action":"state","ActID":9,"totalcharged":5,"state":[{"id":5,"state":1},{"id":5,"state":2}]})");
  EXPECT_EQ(acc->GetRewardStateByID(5), 1);
  EXPECT_TRUE(Logged("SameKey------id = 5"));
  acc->OnSendGetReward(9, 5);
  // Step 6 has no state at all and its request still goes out, which makes two. The login and
  // consumption claims do check the state first.
  acc->OnSendGetReward(9, 6);  // sends whatever the state
  EXPECT_EQ(SpRequests().size(), 2u);
  // "Param" names step 5, which moves from 1 to 2 even though the reply carries no rewards.
  Reply(9, R"({"Result":0,"Action":"getReward","ActID":9,"Param":5,"Rewards":[]})");
  EXPECT_EQ(acc->GetRewardStateByID(5), 2);
  EXPECT_EQ(shownRewards, 0);  // nothing shown for an empty list, still notified
  EXPECT_EQ(Said(EEventKey::OnSpActGetRewardResult), 1);
}

TEST_F(ClaimCachesTest, ConsumptionClaimsOnlyClaimableStepsAndTheFundReadsItsProduct) {
  Open(3, 41);
  auto* consume = ClientConsumeRewardsData::Instance();
  Reply(3, R"({"Result":0,"Action":"info","ActID":3,"consumetype":2,"info":[{"id":4,"req":100,"rewards":[[1,1],[9]]},{"id":2,"req":50,"rewards":[]}]})");
  ASSERT_NE(consume->GetCfgData(3), nullptr);
  EXPECT_EQ(consume->GetCfgData(3)->costType, 2);
  // The short pair [9] is left out here, where the daily discount cache above keeps a placeholder
  // for it, so indexes into this list need not match the list that was sent.
  EXPECT_EQ(consume->GetCfgByID(3, 4)->lisRewards.size(), 1u);  // the short pair skipped and logged
  EXPECT_TRUE(Logged("1 reward pair(s) of fewer than two numbers skipped"));
  EXPECT_FALSE(consume->GetCfgByID(3, 7).has_value());
  Reply(3, R"({"Result":0,"Action":"state","ActID":3,"totalconsume":120,"state":[{"id":4,"state":1},{"id":2,"state":1}]})");
  std::vector<int32_t> order;
  for (const auto& row : consume->GetCfgData(3)->_infos) order.push_back(row.id);
  // Both steps are claimable, so the smaller id goes first: 2 before 4, against the order of the
  // definition.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 4}));
  said.clear();
  consume->OnSendGetReward(3, 9);  // state 0
  EXPECT_TRUE(SpRequests().empty());
  consume->OnSendGetReward(3, 4);
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(3 {"ActID":3,"Action":"getReward","Param":4})"});
  Reply(3, R"({"Result":0,"Action":"getReward","ActID":3,"Param":4,"Rewards":[[1,1]]})");
  EXPECT_EQ(consume->GetRewardStateByID(4), 2);
  EXPECT_EQ(shownRewards, 1);

  Open(6, 21);
  auto* fund = ClientGrowthRewardsData::Instance();
  // The product belongs to the whole activity and comes in "exinfo" beside the step list; its
  // "returnrate" is stored as returnvalue.
  Reply(6, R"({"Result":0,"Action":"info","ActID":6,"info":[{"id":1,"req":5,"picture":"p","rewards":[[1,2]]}],)"
           R"("exinfo":{"productid":"fund.01","returnrate":300}})");
  EXPECT_EQ(fund->GetGRData(6)->productid, "fund.01");
  EXPECT_EQ(fund->GetGRData(6)->returnvalue, 300);
  EXPECT_EQ(fund->GetGRData(6)->_infos[0].picture, "p");
  // A reply lacking a member the cache reads changes nothing.
  EXPECT_EQ(Direct(*fund, R"({"Result":0,"Action":"info","ActID":6,"info":[]})"), Result::Malformed);
  // The refused reply carried an empty "info" list. The one row still being there shows that
  // nothing is stored before all members have been checked.
  EXPECT_EQ(fund->GetGRData(6)->_infos.size(), 1u);
  EXPECT_TRUE(Logged("lacks \"exinfo\"") || Logged("lacks \"productid\""));
}

// --- ranking, timed reward ---

TEST_F(ClaimCachesTest, RankingKeepsTheLastRowAsTheOwnOne) {
  Open(14, 37);  // (act id 4 would go to the tower)
  auto* rank = ClientTimeLimitRankData::Instance();
  // The rank also goes into the reward amount and the name, so a stored row can be recognised by
  // several of its fields.
  const auto row = [](int r) {
    return R"({"rank":)" + std::to_string(r) + R"(,"rewards":[[1,)" + std::to_string(r) + R"(]],"name":"n)" +
           std::to_string(r) + R"(","value":"v"})";
  };
  Reply(14, R"({"Result":0,"Action":"state","ActID":14,"state":{"ranktype":2,"rankvaluename":"Power","ranktimeleft":99,"rewardsstate":1,"rankinfo":[)" +
               row(7) + "]}}");
  // Adds the last logged error to the failure text, so a reply that was refused tells why.
  ASSERT_NE(rank->GetDBGData(14), nullptr) << (Errors().empty() ? "" : Errors().back());
  EXPECT_TRUE(rank->GetDBGData(14)->tlrRewards.empty());
  // A single row is both first and last, so it becomes the own rank and the list of the others
  // stays empty.
  EXPECT_EQ(rank->GetDBGData(14)->MyRankInfo.rank, 7);
  Reply(14, R"({"Result":0,"Action":"state","ActID":14,"state":{"ranktype":2,"ranktimeleft":50,"rewardsstate":1,"rankinfo":[)" +
               row(1) + "," + row(2) + "," + row(3) + "," + row(9) + "]}}");
  const auto record = rank->GetDBGData(14);
  // Of four rows the first three form the list, and the fourth, rank 9, becomes the own one.
  ASSERT_EQ(record->tlrRewards.size(), 3u);
  EXPECT_EQ(record->tlrRewards[2].name, "n3");
  EXPECT_EQ(record->MyRankInfo.rank, 9);
  EXPECT_EQ(record->rankTitle, "Power");  // kept without "rankvaluename"
  said.clear();
  rank->OnSendGetReward(14, 1);
  // The second argument of the claim does not show in the request: it carries no "Param".
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(14 {"ActID":14,"Action":"getReward"})"});
  Reply(14, R"({"Result":0,"Action":"getReward","ActID":14,"Rewards":[[1,1]]})");
  // The claim reply leaves the stored state alone: it is still the 1 that came with the state
  // reply.
  EXPECT_EQ(record->rankRewardState, 1);
}

TEST_F(ClaimCachesTest, TimedRewardCountsDownOnTheServerClock) {
  auto* timed = ClientLifeTimeRewardsData::Instance();
  // Before any state the countdown is a huge negative number and not 0, so it reads as long past.
  EXPECT_LT(timed->GetTimeCountDown(), -1e10);  // before any state
  // A countdown that mixed device and server time would be off by 500 seconds, far outside the
  // tolerance of 1 used below.
  ServerTimeManager::Instance()->onSystemTimestamp(0, static_cast<int32_t>(Now()) + 500);  // the server runs ahead
  Open(2, 32);
  Reply(2, R"({"Result":0,"Action":"state","ActID":2,"state":{"timeleft":90,"rewards":[[1,10]]}})");
  EXPECT_NEAR(timed->GetTimeCountDown(), 90, 1);
  EXPECT_EQ(ArgsOf(EEventKey::OnSpActTimeShowRefresh), std::vector<Value>{Value(32)});
  // "timeleft" is a length in seconds that runs from the reply: 90 less 60 leaves 30, and another
  // 60 brings it to about -30. It passes below zero and does not stop there.
  Advance(60);
  EXPECT_NEAR(timed->GetTimeCountDown(), 30, 1);
  Advance(60);
  EXPECT_LT(timed->GetTimeCountDown(), 0);
  said.clear();
  Reply(2, R"({"Result":0,"Action":"getReward","ActID":2,"Rewards":[[1,10]]})");
  EXPECT_EQ(shownRewards, 1);
  // A claim makes the cache ask for the definition and the state again.
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(2 {"ActID":2,"Action":"info"})", R"(2 {"ActID":2,"Action":"state"})"}));
  // The notification has to be the last of these keys, so both requests are out before listeners
  // hear of the claim.
  EXPECT_EQ(Order({EEventKey::DoSpActivityAction, EEventKey::OnSpActGetRewardResult}).back(), EEventKey::OnSpActGetRewardResult);
  said.clear();
  // An info reply without any content is still accepted and notified.
  Reply(2, R"({"Result":0,"Action":"info","ActID":2})");
  EXPECT_EQ(Said(EEventKey::OnSpActInfoResult), 1);
}

// --- consumption return, recharges ---

TEST_F(ClaimCachesTest, ConsumptionReturnClaimsDayMinusOneAndCountsToServerMidnight) {
  Open(7, 25);
  auto* back = ClientTopUpDrawBackData::Instance();
  back->OnSendGetReward(7);  // no record of day -1
  EXPECT_TRUE(SpRequests().empty());
  Reply(7, R"({"Result":0,"Action":"info","ActID":7,"info":[{"day":1,"type":2,"returnrate":10}]})");
  EXPECT_EQ(back->GetTUDBCfgDataByDay(7, 1)->returnradio, 10);
  EXPECT_FALSE(back->GetTUDBCfgDataByDay(7, 2).has_value());
  Reply(7, R"({"Result":0,"Action":"state","ActID":7,"state":[{"day":-1,"total":0,"return":50,"state":2},{"day":1,"total":500,"return":50,"state":0}]})");
  back->OnSendGetReward(7);  // claimed already
  EXPECT_TRUE(SpRequests().empty());
  // The same reply as before except for the state of day -1, which goes from 2 to 1; that alone
  // lets the claim through.
  Reply(7, R"({"Result":0,"Action":"state","ActID":7,"state":[{"day":-1,"total":0,"return":50,"state":1},{"day":1,"total":500,"return":50,"state":0}]})");
  back->OnSendGetReward(7);
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(7 {"ActID":7,"Action":"getReward"})"});
  Reply(7, R"({"Result":0,"Action":"getReward","ActID":7,"Rewards":[[3,50]]})");
  // The claim reply names no day, so the mark goes to day -1, and the record of day 1 must stay
  // untouched.
  EXPECT_EQ(back->GetRewardStateByDay(-1)->state, 2);
  EXPECT_EQ(back->GetRewardStateByDay(1)->state, 0);
  EXPECT_FALSE(back->GetRewardStateByDay(4).has_value());

  // 18:00 in the server's zone (UTC+8): 10:00 UTC.
  ServerTimeManager::Instance()->mServerOffsetUTCTime = 8 * 3600;
  now = 1704103200.0;  // 2024-01-01 10:00:00 UTC
  // From 18:00 six hours are left to the server's midnight, 21600 seconds. An argument of 1 adds
  // one day of 86400, which gives 108000.
  EXPECT_EQ(back->GetCountDown(0), 21600);
  EXPECT_EQ(back->GetCountDown(1), 108000);
}

TEST_F(ClaimCachesTest, RechargeExtrasAnswerOnlyWhileOpenAndFirstChargeNotifies) {
  // The end lies 100 seconds ahead so that the jump of 101 below passes it.
  Open(11, 39, Now() + 100);
  auto* extra = ClientRechargeExtraRewardsData::Instance();
  Reply(11, R"({"Result":0,"Action":"state","ActID":11,"state":[{"productid":"gem.6","rewards":[[1,5],[2,9]]},{"productid":"gem.30","rewards":[]}]})");
  ASSERT_TRUE(extra->GetExtraInfoByProductID("gem.6").has_value());
  // One reward is kept per product: of [1,5] and [2,9] the later one wins, so the type is 2.
  EXPECT_EQ(extra->GetExtraInfoByProductID("gem.6")->Type, 2);  // the last pair
  EXPECT_FALSE(extra->GetExtraInfoByProductID("GEM.6").has_value());
  // A product listed without rewards answers like one that is not listed at all.
  EXPECT_FALSE(extra->GetExtraInfoByProductID("gem.30").has_value());
  now += 101;
  EXPECT_FALSE(extra->GetExtraInfoByProductID("gem.6").has_value());  // ended

  Open(12, 29);
  auto* first = ClientFirstChargeData::Instance();
  Reply(12, R"({"Result":0,"Action":"info","ActID":12,"info":{"rewards":[[1,1],[2,2]],"picture":"a"}})");
  Reply(12, R"({"Result":0,"Action":"info","ActID":12,"info":{"rewards":[[3,3]],"picture":"b"}})");
  ASSERT_NE(first->GetFCfgData(12), nullptr);
  EXPECT_EQ(first->GetFCfgData(12)->lisRewards.size(), 1u);  // replaced, not added
  EXPECT_EQ(first->GetFCfgData(12)->iconUrl, "b");
  // The state here is a plain number, not an object or a list as in the other state replies.
  Reply(12, R"({"Result":0,"Action":"state","ActID":12,"state":1})");
  EXPECT_EQ(first->m_curState, 1);
  said.clear();
  Reply(12, R"({"Result":0,"Action":"getReward","ActID":12,"Rewards":[]})");
  // The main UI key is raised even though the reward list is empty. The claim does not change
  // m_curState, which keeps the 1 from the state reply.
  EXPECT_EQ(Said(EEventKey::OnSpActMainUIStateChange), 1);
  EXPECT_EQ(first->m_curState, 1);
}

}  // namespace
}  // namespace yarv
