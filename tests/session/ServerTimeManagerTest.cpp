/*
 * Checks time formatting, the offset between device and server clock, and the count of play time.
 * The wall clock is replaced by a fixed value, so server times follow exactly from the one
 * timestamp a test hands in. Play time is driven by calling ModuleUpdate with chosen deltas, and
 * its total passes through the preferences under a key made of the player id.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/Analytics.h"
#include "frame/Global.h"
#include "frame/KvModule.h"
#include "frame/TotalTimeManager.h"
#include "session/ServerTimeManager.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class ServerTimeManagerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    E().Wall().utcNow = [this] { return now; };
  }
  double now = 1700000000.0;
};

TEST_F(ServerTimeManagerTest, FormatTimeTable) {
  // The span is one day, one hour, one minute and one second, so each unit shows as 1. Type hh
  // folds the day into the hours (24 + 1 = 25), while hz leaves it out and shows zero seconds.
  const float span = 86400 + 3600 + 60 + 1;
  struct Case {
    const char* type;
    const char* text;
  } cases[] = {{"dd", "01D  01:01:01"}, {"hh", "25:01:01"}, {"hms", "25:01:01"}, {"mm", "01:01"},
               {"ss", "01"},            {"dz", "01D  01:00:00"}, {"hz", "01:01:00"}, {"mz", "01:00"},
               {"9", "25:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(ServerTimeManager::FormatTime(span, c.type), c.text) << c.type;
  EXPECT_TRUE(Errors().empty());
  // Type names are case-sensitive: an unknown one falls back to the full hour form and logs one
  // error.
  EXPECT_EQ(ServerTimeManager::FormatTime(span, "HH"), "25:01:01");
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ServerTimeManagerTest, OffsetAppliedOnceAndSpansNeverNegative) {
  auto* m = ServerTimeManager::Instance();
  // The first argument is the zone offset in seconds, the second the server's time. The device
  // clock stands at 1700000000, so the offset is 100.
  m->onSystemTimestamp(8 * 3600, 1700000100);
  EXPECT_EQ(m->mOffsetServerTime, 100);
  EXPECT_EQ(m->GetServerCurTimeStamp(), 1700000100u);
  // A server timestamp is already server time.
  EXPECT_EQ(m->GetServerDateTime(1700000100u).seconds, 1700000100);
  EXPECT_EQ(m->GetCurServerTotalSecond(), DateTime{1700000100}.SecondOfDay());
  // Just this reading adds the zone's 8 hours; the timestamp above stays without it.
  EXPECT_EQ(m->GetServerNowTime().seconds, 1700000100 + 8 * 3600);
  EXPECT_EQ(m->GetCurTimeToEndTimeTimeSpanSecond(1700000000), 0);
  EXPECT_EQ(m->GetCurTimeToEndTimeTimeSpanSecond(1700000150), 50);
  EXPECT_EQ(m->GetStartTimeToCurTimeTimeSpanSecond(1700000000), 100);
  EXPECT_EQ(m->GetStartTimeToCurTimeTimeSpanSecond(1700000200), 0);
  // Parts are not padded, and the zone is not added, or the hour would be 8.
  EXPECT_EQ(m->ConvertUinxToTimeFormat(0), "1-1-0:0");
}

TEST_F(ServerTimeManagerTest, CompareTimeAtAndAfterTheInstant) {
  const DateTime at{86400 * 3 + 10 * 3600 + 30 * 60 + 15};
  EXPECT_TRUE(ServerTimeManager::CompareTime(at, 10, 30, 15));
  EXPECT_FALSE(ServerTimeManager::CompareTime(DateTime{at.seconds + 1}, 10, 30, 15));
  // Whole days are dropped: the three days before do not count, and the result is 37815.
  EXPECT_EQ(ServerTimeManager::GetTotalSecond(at), 10 * 3600 + 30 * 60 + 15);
}

TEST_F(ServerTimeManagerTest, PlayTimeCountsRealTimeAndSends30minOnce) {
  Global::SetupAnalytics();
  Global::Startup();
  auto* t = TotalTimeManager::Instance();
  // The stored total must be there before StartCounting, which reads it.
  E().Prefs().SetString("u1_totaltime", "1798");
  t->StartCounting("u1");
  E().Time().timeScale = 0;  // paused: still playing
  // The second argument is the real time passed. 1798 plus 1.5 counts one whole second and carries
  // the half to the next update.
  t->ModuleUpdate(0, 1.5f);
  EXPECT_EQ(t->Player()->m_totalTime, 1799);
  t->ModuleUpdate(0, 0.5f);  // the carried half second completes the 1800th
  EXPECT_EQ(t->Player()->m_totalTime, 1800);
  EXPECT_EQ(E().Prefs().GetString("u1_totaltime"), "1800");
  EXPECT_EQ(Analytics::Instance()->QueuedCount(), 1u);
  t->ModuleUpdate(0, 1.0f);
  EXPECT_EQ(t->Player()->m_totalTime, 1801);
  // The event is sent on reaching 1800 seconds, not on each update beyond it.
  EXPECT_EQ(Analytics::Instance()->QueuedCount(), 1u);
  size_t sdkEvents = 0;
  for (const auto& c : E().Dev().java.Calls())
    if (c.method == "infoLogEvent") {
      ++sdkEvents;
      EXPECT_EQ(c.args, (std::vector<std::string>{"30min", "{}"}));
    }
  EXPECT_EQ(sdkEvents, 1u);
  t->Shutdown();
  // Shutdown stores the seconds counted since the last save.
  EXPECT_EQ(E().Prefs().GetString("u1_totaltime"), "1801");
}

TEST_F(ServerTimeManagerTest, PlayTimeWaitsForPlayerAndRejectsBadStoredCount) {
  auto* t = TotalTimeManager::Instance();
  // Before a player is set, an update does nothing and creates none.
  t->ModuleUpdate(1, 5);
  EXPECT_EQ(t->Player(), nullptr);
  E().Prefs().SetString("u2_totaltime", "abc");
  t->StartCounting("u2");
  // A stored text that is not a number starts the count at 0 and logs one error.
  EXPECT_EQ(t->Player()->m_totalTime, 0);
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace yarv
