// The activity hub: the list with its open and close timers on the server clock, status and red
// dot updates, reply routing, the queries and number texts, and the reward display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "engine/Widgets.h"
#include "session/ServerTimeManager.h"
#include "ui/widgets/animation/Countdowns.h"
#include "tests/profile/ActivityFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using K = EEventKey;

// Drives the activity hub with lists, status changes, red dots and replies, and checks both the
// state it holds and the event keys it raises. Tests seed the hub through SetAndCheckActivityList
// and clear the recorded keys in `said` where just the next step should count. Start and end times
// are offsets from Now(), which reads the fixture's injected clock, so Advance() can carry an
// activity across its opening or closing. Replies enter through DoActivityAction and are told
// apart by the act id passed beside the text. The reward test replaces script functions through
// hotfix::Bind to see which windows would open.
class ActivityHubTest : public testing::ActivityTest {
 protected:
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  // Activity times are whole seconds while the fixture's clock is a double, so the fraction is
  // cut: after Advance(1.5) this can lie up to a second behind `now`.
  int64_t Now() const { return static_cast<int64_t>(now); }
  // Goes through the hub's message entry instead of writing ActivitiyRedDots, so the dropping of
  // unchanged values and the notifications are exercised too.
  void Dot(int32_t id, bool lit) {
    pb::ActivityRedDot dot;
    dot.set_act_id(id);
    dot.set_breddot(lit);
    Hub()->OnChangeActRedDots(dot);
  }
  // Keeps the list's order, so one comparison checks membership, count and order together.
  std::vector<int32_t> Ids(const std::vector<pb::ActivityInfo>& list) {
    std::vector<int32_t> ids;
    for (const auto& a : list) ids.push_back(a.act_id());
    return ids;
  }
};

// Status 0 with a start ten seconds ahead puts the entry in the waiting list. The steps are sized
// around its times: 9 s falls short of the start, 1.5 s more reaches 10.5, and a further 90 s
// reaches 100.5, just past the end at 100.
TEST_F(ActivityHubTest, AnActivityStartingLaterOpensOnTimeAndClosesOnTime) {
  pb::ActivityGroup group;
  group.set_id(7);
  Hub()->ActivitiyGroups = {group};
  Hub()->SetAndCheckActivityList({Act(1, 40, 7, 0, Now() + 10, Now() + 100)});
  EXPECT_TRUE(Hub()->Activities.empty());
  ASSERT_EQ(Hub()->WaitOpenActivities.size(), 1u);
  EXPECT_EQ(Said(K::OnSpActMainUIStateChange), 1);
  EXPECT_EQ(Said(K::OnSpGroupRedDotChange), 1);
  // Drops the keys raised by setting the list, so the order check below sees just what the opening
  // timer raised.
  said.clear();

  Advance(9);
  EXPECT_TRUE(Hub()->Activities.empty());
  Advance(1.5);
  ASSERT_EQ(Hub()->Activities.size(), 1u);
  // No status message was fed in: the timer itself turned 0 into 1.
  EXPECT_EQ(Hub()->Activities[0].status(), 1);
  // Order() looks at these three keys alone, so other keys in between would pass, but a repeat of
  // one of them would not.
  EXPECT_EQ(Order({K::OnSpGroupRedDotChange, K::OnSpActRedDotChange, K::OnSpActMainUIStateChange}),
            (std::vector<K>{K::OnSpGroupRedDotChange, K::OnSpActRedDotChange, K::OnSpActMainUIStateChange}));
  EXPECT_TRUE(Hub()->CheckActStateByType(40));
  said.clear();

  // It got its close timer when it opened.
  Advance(90);
  // Closing leaves the entry in Activities with status 0, so being in that list does not mean
  // being open; CheckActStateByType looks at the status.
  EXPECT_EQ(Hub()->Activities[0].status(), 0);
  EXPECT_EQ(Said(K::OnSpActMainUIStateChange), 1);
  EXPECT_FALSE(Hub()->CheckActStateByType(40));

  // Leaving the main city cancels the timers.
  Hub()->SetAndCheckActivityList({Act(2, 40, 7, 0, Now() + 5, Now() + 100)});
  // The start is five seconds ahead and six pass, so the empty list shows that the open timer is
  // gone. It also shows that the new list replaced activity 1.
  Hub()->StopAllActivityTimer();
  Advance(6);
  EXPECT_TRUE(Hub()->Activities.empty());
}

// The request record at the end also separates the two survivors: the ended 3 gets the info and
// state pair of its type, but not the closing info request that the open 2 gets.
TEST_F(ActivityHubTest, ListOpensStartedActivitiesAndClosesEndedOnes) {
  Hub()->SetAndCheckActivityList({
      Act(2, 40, 7, 1, Now() - 50, Now() + 100, /*sortorder*/ 9),  // replaced by the waiting one below
      Act(3, 40, 7, 1, Now() - 50, Now() - 1),                       // ended
      Act(2, 40, 7, 0, Now() - 5, Now() + 100, /*sortorder*/ 1),      // its start has passed
      Act(4, 40, 7, 5, Now() - 5, Now() + 100),                       // no such status: dropped
  });
  // The act id identifies an entry. The second entry for 2 removes the first and takes its own
  // place after 3, hence the order 3, 2 and the sortorder 1 instead of 9.
  ASSERT_EQ(Ids(Hub()->Activities), (std::vector<int32_t>{3, 2}));
  // The clock overrules the status sent: 3 came with 1 but ended a second ago and is closed, 2
  // came with 0 but started five seconds ago and is opened.
  EXPECT_EQ(Hub()->Activities[0].status(), 0);
  EXPECT_EQ(Hub()->Activities[1].status(), 1);
  EXPECT_EQ(Hub()->Activities[1].sortorder(), 1);
  // The group query leaves out the closed 3, while the lookup by id still finds it.
  EXPECT_EQ(Ids(Hub()->GetActivityInfosByGroup(7)), std::vector<int32_t>{2});
  EXPECT_TRUE(Hub()->GetActivityInfoByID(3).has_value());
  // Type 40 fetches its data at once (info and state), and every open activity is asked for
  // its info.
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(2 {"ActID":2,"Action":"info"})", R"(2 {"ActID":2,"Action":"state"})",
                                                     R"(3 {"ActID":3,"Action":"info"})", R"(3 {"ActID":3,"Action":"state"})",
                                                     R"(2 {"ActID":2,"Action":"info"})"}));
}

TEST_F(ActivityHubTest, StatusChangesAndServerRedDots) {
  Hub()->SetAndCheckActivityList({Act(1, 40, 7, 1, Now() - 5, Now() + 100), Act(2, 40, 7, 0, Now() + 50, Now() + 100)});
  said.clear();
  pb::ActivityStatusChange change;
  change.set_act_id(2);
  change.set_status(1);
  Hub()->OnChangeActState(change);  // a waiting entry changes but is not moved
  EXPECT_EQ(Hub()->WaitOpenActivities[0].status(), 1);
  EXPECT_EQ(Hub()->Activities.size(), 1u);
  change.set_act_id(99);
  Hub()->OnChangeActState(change);
  // The two messages together raise the key twice, though neither moved an entry and 99 names
  // none.
  EXPECT_EQ(Said(K::OnSpActMainUIStateChange), 2);

  said.clear();
  EXPECT_FALSE(Hub()->CheckActRedDotByID(1));
  Dot(1, true);
  EXPECT_EQ(Order({K::OnSpGroupRedDotChange, K::OnSpActRedDotChange}),
            (std::vector<K>{K::OnSpGroupRedDotChange, K::OnSpActRedDotChange}));
  // The arguments are the group's id and its lit state, so the 7 comes from the activity's group
  // and not from the dot message, which carries act id 1.
  EXPECT_EQ(ArgsOf(K::OnSpGroupRedDotChange), (std::vector<Value>{Value(7), Value(true)}));
  said.clear();
  Dot(1, true);  // the held value again
  EXPECT_TRUE(said.empty());
  Dot(1, false);
  EXPECT_EQ(ArgsOf(K::OnSpGroupRedDotChange), (std::vector<Value>{Value(7), Value(false)}));
  // A dot that goes off keeps its entry, so the size says nothing about how many dots are lit.
  EXPECT_EQ(Hub()->ActivitiyRedDots.size(), 1u);
  // Lit again so that the last check rests on the status alone: the dot is on, and closing the
  // activity is what makes the answer false.
  Dot(1, true);
  EXPECT_TRUE(Hub()->GetSpActivityRedDotByGroup(7));
  change.set_act_id(1);
  change.set_status(0);
  Hub()->OnChangeActState(change);
  EXPECT_FALSE(Hub()->CheckActRedDotByID(1));  // only while open
}

// No reply has filled the caches of types 36 and 38 and no dot message has come, yet both
// activities read as lit.
TEST_F(ActivityHubTest, TypesThatKeepTheirOwnDotAreLitUntilTheirCacheSaysOtherwise) {
  Hub()->SetAndCheckActivityList({Act(5, 36, 3, 1, Now() - 5, Now() + 100), Act(6, 38, 3, 1, Now() - 5, Now() + 100)});
  EXPECT_TRUE(Hub()->CheckActRedDotByID(5));
  EXPECT_TRUE(Hub()->CheckActRedDotByID(6));
  Dot(5, false);
  EXPECT_TRUE(Hub()->CheckActRedDotByID(5));  // the server's dot does not count for type 36
  EXPECT_TRUE(Hub()->GetSpActivityRedDotByGroup(3));
}

// Activities 11 and 12 share type 40 and differ in being open or waiting, so differing results
// come from that alone. The ids 20 and 99 are in neither list.
TEST_F(ActivityHubTest, RepliesAreRoutedByActIdAndResultsLogged) {
  Hub()->SetAndCheckActivityList({Act(11, 40, 7, 1, Now() - 5, Now() + 100), Act(12, 40, 7, 0, Now() + 50, Now() + 100)});
  said.clear();
  // Sign-in: the codec runs, then 438 and the error with both names.
  Hub()->DoActivityAction(20, R"({"Action":"signin","Result":3})");
  EXPECT_EQ(Order({K::OnSignInResult, K::OnDoActivityActionResult}),
            (std::vector<K>{K::OnSignInResult, K::OnDoActivityActionResult}));
  EXPECT_TRUE(Logged("DoActivityAction-------------type = SignIn result = E_NoEnoughVitality"));
  said.clear();

  // An open activity: its cache; no 438.
  Hub()->DoActivityAction(11, R"({"Result":0,"Action":"info","ActID":11})");
  // The record is kept under the act id, which is why 11 can have one while 12 stays null in the
  // same cache.
  EXPECT_NE(ClientRandomDungeonData::Instance()->GetfgData(11), nullptr);
  EXPECT_EQ(Order({K::OnSpActInfoResult, K::OnDoActivityActionResult}), std::vector<K>{K::OnSpActInfoResult});
  said.clear();

  // A waiting activity: no cache; with "Result" 438 only, without it nothing at all.
  Hub()->DoActivityAction(12, R"({"Result":0,"Action":"info","ActID":12})");
  EXPECT_EQ(ClientRandomDungeonData::Instance()->GetfgData(12), nullptr);
  EXPECT_EQ(Order({K::OnSpActInfoResult, K::OnDoActivityActionResult}), std::vector<K>{K::OnDoActivityActionResult});
  said.clear();
  // Three texts that must raise nothing: an object without "Result", a text that is no JSON, and
  // an array, which is valid JSON but no object.
  Hub()->DoActivityAction(12, R"({"Action":"info","ActID":12})");
  Hub()->DoActivityAction(12, "not json");
  Hub()->DoActivityAction(11, "[1]");
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(Logged("the reply of activity 12 is no JSON object"));
  // Neither the type nor the result has a name: their numbers.
  Hub()->DoActivityAction(99, R"({"Result":5000})");
  EXPECT_TRUE(Logged("DoActivityAction-------------type = 99 result = 5000"));
}

TEST_F(ActivityHubTest, QueriesTimesAndNumberTexts) {
  // The offset decides the dates below: 23:00 UTC on January 1 becomes 07:00 on January 2, while
  // 15:00 UTC on March 9 becomes 23:00 of the same day.
  ServerTimeManager::Instance()->mServerOffsetUTCTime = 8 * 3600;
  // 2024-01-01 23:00 UTC to 2024-03-09 15:00 UTC; the server's zone is eight hours ahead.
  const int64_t begin = 1704150000, end = 1709996400;
  // With the clock at the start the whole length remains, so the countdown can be compared
  // exactly.
  now = static_cast<double>(begin);
  // The two sort keys run against each other, sortorder 3 and 1 but advertisesortorder 2 and 5, so
  // a query using the wrong one would return these ids reversed.
  auto late = Act(1, 40, 7, 1, begin, end, 3);
  late.set_advertiseinfo("ad");
  late.set_advertisesortorder(2);
  auto early = Act(2, 40, 7, 1, begin, end, 1);
  early.set_advertiseinfo("ad");
  early.set_advertisesortorder(5);
  pb::ActivityGroup group;
  group.set_id(7);
  group.set_name("Festival");
  Hub()->ActivitiyGroups = {group};
  Hub()->SetAndCheckActivityList({late, early, Act(3, 40, 7, 1, begin, end, 2), Act(4, 40, 8, 1, begin, end)});
  EXPECT_EQ(Ids(Hub()->GetActivityInfosByGroup(7)), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(Ids(Hub()->GetADList()), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(Hub()->CheckActListState(8));
  EXPECT_FALSE(Hub()->CheckActListState(9));
  EXPECT_EQ(Hub()->GetGroupNameByID(7), "Festival");
  EXPECT_EQ(Hub()->GetGroupNameByID(9), "");
  EXPECT_EQ(Hub()->GetActDurationTime(1), "2024.1.2 - 2024.3.9");
  EXPECT_EQ(Hub()->GetActDurationTime(99), "");
  EXPECT_EQ(Hub()->GetCountDown(1), end - begin);
  EXPECT_EQ(Hub()->GetCountDown(99), 0);

  // The input counts hundredths: 99999 reads 999.99, 123456 is 1234.56 and reads 1.23K, and
  // 123456789 is about 1.23 million.
  EXPECT_EQ(ClientActivityData::ChangeChargeNum(123456789.0f), "1.23M");
  EXPECT_EQ(ClientActivityData::ChangeChargeNum(99999), "999.99");
  EXPECT_EQ(ClientActivityData::ChangeChargeNum(123456), "1.23K");
  // Item numbers are whole units: below 1000 they stay as they are, and a fraction of zero is not
  // written, so two million gives 2M and not 2.0M.
  EXPECT_EQ(ClientActivityData::ChangeItemNum(1500), "1.5K");
  EXPECT_EQ(ClientActivityData::ChangeItemNum(2000000), "2M");
  EXPECT_EQ(ClientActivityData::ChangeItemNum(999), "999");
}

TEST_F(ActivityHubTest, EndCountDownShowsOnlyWithinTheDaysAllowed) {
  Hub()->SetAndCheckActivityList({Act(1, 40, 7, 1, Now() - 5, Now() + 3 * 86400 + 5 * 3600)});
  engine::SceneObject* label = E().CreateObject("Time");
  label->AddComponent<engine::RectTransform>();
  label->AddComponent<engine::Text>()->SetText("");
  auto* countDown = label->AddComponent<YarvGame::UI::UITimeCountDown>();
  Hub()->SetActCountDownTimeShow(countDown, 1, 2);  // 3 days left: above 2
  EXPECT_FALSE(label->ActiveSelf());
  // A limit of -1 shows the time whatever the days left, and it must switch on again the label
  // that the call before hid.
  Hub()->SetActCountDownTimeShow(countDown, 1, -1);
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(countDown->m_timeType, YarvGame::UI::UITimeCountDown::ETimeType::DD_HH_MM_SS);
  EXPECT_EQ(countDown->m_bottomText, std::optional<std::string>("{0}d:{1}h:{2}m:{3}s"));
  // Hidden by hand first, so a call that acted on the unknown id would be seen as an active label.
  label->SetActive(false);
  Hub()->SetActCountDownTimeShow(countDown, 99, -1);  // unknown id: nothing
  Hub()->SetActCountDownTimeShow(nullptr, 1, -1);
  EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(ActivityHubTest, RewardsShowMergedAndCardsOpenTheHeroShow) {
  int shown = 0;
  std::vector<std::string> opened;
  std::vector<Value> heroArgs;
  hotfix::Bind("Message.ShowAwards", [&](Values) {
    ++shown;
    return Value();
  });
  // Records the name of every window asked for, and keeps the window's own argument list for the
  // hero show alone.
  hotfix::Bind("UIManager.GetAsync", [&](Values args) {
    opened.push_back(ToText(args[1]));
    if (ToText(args[1]) == "NewHeroShowUI") heroArgs = args[5].Get<std::vector<Value>>().value_or(std::vector<Value>{});
    return Value();
  });
  Hub()->ShowRewards({}, true);
  EXPECT_EQ(shown, 0);
  // Both rewards have type 1 and reach the award box in a single call.
  Hub()->ShowRewards({Reward(1, 10), Reward(1, 5)}, true);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(opened.empty());
  Hub()->ShowRewards({Reward(100001, 1), Reward(1, 5)}, false);
  EXPECT_EQ(opened, std::vector<std::string>{"NewHeroShowUI"});
  // This must stop the test on failure, since the lines below index up to 3 and the list stays
  // empty if the hero show never opens.
  ASSERT_EQ(heroArgs.size(), 4u);
  EXPECT_TRUE(heroArgs[0].IsNone());
  EXPECT_EQ(ToText(heroArgs[2]), "IsfromActivity");
  EXPECT_EQ(heroArgs[3].Get<std::vector<int32_t>>(), std::vector<int32_t>{100001});

  // Type 36 has one waiting activity and one open, type 29 has none. The count goes from 1 to 2,
  // so just one of the two calls opens a window.
  Hub()->SetAndCheckActivityList({Act(1, 36, 7, 0, Now() + 50, Now() + 100), Act(2, 36, 4, 1, Now() - 5, Now() + 100)});
  Hub()->OpenSpecifiedActUI(36);
  Hub()->OpenSpecifiedActUI(29);
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace yarv
