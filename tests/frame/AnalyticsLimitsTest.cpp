// Analytics limits: an event the web center keeps refusing is dropped, and the queue is capped.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "frame/Analytics.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "tests/support/ClientTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace yarv::testing {
namespace {

// A web center that refuses the event "bad" (400) and is unavailable (503) while `down`.
class RefusingCenter {
 public:
  RefusingCenter() {
    // The handler runs on a thread of the server while the test reads the same lists, so both
    // sides take the lock.
    server.Post("/api/analytics/event", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      const std::string e = req.get_param_value("e");
      // Recorded before the answer is chosen, so refused and unavailable tries count as attempts
      // too.
      attempts.push_back(e);
      // Checked first, so while the center is down even "bad" gets 503 and not the refusal.
      if (down) {
        res.status = 503;
      } else if (e == "bad") {
        res.status = 400;
      } else {
        delivered.push_back(e);
      }
    });
    port = server.Start();
  }
  ~RefusingCenter() {
    // The lists and the lock are declared after the server and so are destroyed before it.
    // Stopping here ends the handlers while those members still exist.
    server.Stop();
  }
  ::yarv::testing::LoopbackHttpServer server;
  int port = 0;
  std::mutex lock;
  bool down = false;
  std::vector<std::string> attempts, delivered;
};

class AnalyticsLimitsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The center is a member and already listening, so its port is known. The address is set
    // before the analytics start and read it.
    LocalConfigManager::LocalCfgData().WebCenterUrl = "http://127.0.0.1:" + std::to_string(center.port) + "/";
    Global::account = "acc";
    Global::SetupAnalytics();
    E().Step(0.05f);
  }
  template <class P>
  void Run(P done, float dt, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      // Step moves the client's clock by dt, but the HTTP exchange takes real time. The short
      // sleep gives the server a chance to answer between frames, and limit bounds the loop if
      // done never holds.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      E().Step(dt);
    }
  }
  RefusingCenter center;
};

TEST_F(AnalyticsLimitsTest, ARefusedEventIsDroppedAfterBoundedTries) {
  // "bad" is queued first, so a delivery of "good" shows that the refused event no longer blocks
  // the queue.
  Global::LogEvent("bad", "{}", false);
  Global::LogEvent("good", "{}", false);
  Run(
      [&] {
        std::lock_guard<std::mutex> g(center.lock);
        return !center.delivered.empty();
      },
      0.5f, 600);
  std::lock_guard<std::mutex> g(center.lock);
  EXPECT_EQ(center.delivered, std::vector<std::string>{"good"});
  EXPECT_EQ(std::count(center.attempts.begin(), center.attempts.end(), "bad"), Analytics::kMaxRejections);
  // A dropped event has to leave the stored queue as well, or it would still be there for a later
  // start.
  EXPECT_FALSE(E().Prefs().HasKey("Analytics_Queue_0"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("'bad' dropped"), std::string::npos);
}

TEST_F(AnalyticsLimitsTest, UnavailableCenterIsRetriedWithoutDropping) {
  {
    std::lock_guard<std::mutex> g(center.lock);
    center.down = true;
  }
  Global::LogEvent("a", "{}", false);
  // The condition never holds, so the 80 steps run in full and cover 160 s of client time.
  Run([] { return false; }, 2.0f, 80);  // well past the refusal bound in attempts
  EXPECT_EQ(Analytics::Instance()->QueuedCount(), 1u);
  EXPECT_TRUE(E().Prefs().HasKey("Analytics_Queue_0"));
  EXPECT_TRUE(Errors().empty());
  size_t attempts;
  {
    std::lock_guard<std::mutex> g(center.lock);
    attempts = center.attempts.size();
  }
  // There were more tries than the refusal bound allows, yet the event is still queued and stored.
  // A 503 therefore does not count as a refusal.
  EXPECT_GT(attempts, static_cast<size_t>(Analytics::kMaxRejections));
}

TEST_F(AnalyticsLimitsTest, AFullQueueDropsItsOldestEvents) {
  Analytics::maxQueued = 20;
  // With a cap of 20, the 21st event pushes out e0 and the 22nd pushes out e1. Each drop logs one
  // error, and the first stored index moves from 0 to 2.
  for (int i = 0; i < 22; ++i) Analytics::Instance()->AddEvent("e" + std::to_string(i), "{}");
  EXPECT_EQ(Analytics::Instance()->QueuedCount(), 20u);
  EXPECT_FALSE(E().Prefs().HasKey("Analytics_Queue_0"));
  EXPECT_FALSE(E().Prefs().HasKey("Analytics_Queue_1"));
  EXPECT_TRUE(E().Prefs().HasKey("Analytics_Queue_2"));
  EXPECT_EQ(E().Prefs().GetInt("Analytics_current_Queue_Index"), 2);
  EXPECT_EQ(Errors().size(), 2u);
  Run(
      [&] {
        std::lock_guard<std::mutex> g(center.lock);
        return !center.delivered.empty();
      },
      0.05f, 200);
  std::lock_guard<std::mutex> g(center.lock);
  ASSERT_FALSE(center.delivered.empty());
  // Sending begins with the oldest event that survived.
  EXPECT_EQ(center.delivered[0], "e2");
}

}  // namespace
}  // namespace yarv::testing
