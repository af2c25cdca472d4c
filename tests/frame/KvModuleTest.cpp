/*
 * Checks the Java bridge module, the analytics queue and the device description. Bridge tests send
 * messages as the Java side would and step a frame, since delivery waits for the next one.
 * Analytics tests talk to a local HTTP server that notes each event; its handler shares its fields
 * with the test under a mutex. Frames are stepped by hand until the queue has drained, including
 * once across an engine restart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <httplib.h>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/Analytics.h"
#include "frame/Global.h"
#include "frame/KvModule.h"
#include "frame/LocalConfigManager.h"
#include "tests/support/ClientTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace yarv {
namespace {

class KvModuleTest : public testing::ClientTest {};

TEST_F(KvModuleTest, StartupOnceAndCallbacksParseTheirMembers) {
  Global::Startup();
  // The second call must do nothing on the Java side; one appStartup call in all is expected.
  Global::Startup();
  ASSERT_NE(KvModule::Instance, nullptr);
  auto& java = E().Dev().java;
  ASSERT_EQ(java.Calls().size(), 1u);
  EXPECT_EQ(java.Calls()[0].method, "appStartup");
  EXPECT_EQ(java.Calls()[0].args, (std::vector<std::string>{"{}"}));

  std::vector<std::string> seen;
  KvModule* kv = KvModule::Instance;
  // The "?" would stand for a missing sessionid member, so a lost value cannot pass unnoticed.
  kv->OnLogout.Add(engine::Delegate<const PLogout&>::Lambda(
      [&](const PLogout& o) { seen.push_back("logout:" + o.Get("sessionid").value_or("?")); }));
  kv->OnNeedQuit.Add(engine::Delegate<bool>::Lambda([&](bool q) { seen.push_back(q ? "quit" : "stay"); }));
  kv->OnInvite.Add(engine::Delegate<bool, int32_t, const std::vector<std::string>&>::Lambda(
      [&](bool ok, int32_t n, const std::vector<std::string>& ids) {
        // Success, 2 and the ids a and b become "ok2,a,b". A message without UserIds gives an
        // empty list and ends after the number, as in "fail0".
        std::string s = std::string(ok ? "ok" : "fail") + std::to_string(n);
        for (const auto& id : ids) s += "," + id;
        seen.push_back(s);
      }));
  kv->OnShareLink.Add(engine::Delegate<bool>::Lambda([&](bool ok) { seen.push_back(ok ? "shared" : "notshared"); }));

  java.SendMessage(E(), "KvModule", "_OnLogout", "");
  java.SendMessage(E(), "KvModule", "_OnNeedQuit", "");
  java.SendMessage(E(), "KvModule", "_OnNeedQuit", "x");
  java.SendMessage(E(), "KvModule", "_OnInvite", R"({"Error":"","Num":"2","UserIds":["a","b"]})");
  java.SendMessage(E(), "KvModule", "_OnInvite", R"({"error":"no","Num":"0"})");
  java.SendMessage(E(), "KvModule", "_OnShareLink", R"({"Error":"denied"})");
  // No delegate listens to this one; its effect is seen in the initialized flag below.
  java.SendMessage(E(), "KvModule", "_OnAppLoaded", "");
  EXPECT_TRUE(seen.empty());  // delivered in the next frame
  E().Step(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"logout:", "stay", "quit", "ok2,a,b", "fail0", "notshared"}));
  EXPECT_TRUE(kv->initialized);

  // Broken JSON must end as one logged error, with the frame still completing.
  java.SendMessage(E(), "KvModule", "_OnLogin", "{broken");
  E().Step(0.02f);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(KvModuleTest, ChannelAndLogEvent) {
  Global::SetupAnalytics();
  // A repeated setup must not add a second Analytics object.
  Global::SetupAnalytics();
  EXPECT_EQ(E().FindObjectsOfType<Analytics>().size(), 1u);
  // Before Startup the channel is a built-in answer, and Java is not asked. Once UseSDK is on, the
  // same call returns what Java reports.
  EXPECT_EQ(Global::GetChannel(), "internal");
  EXPECT_TRUE(E().Dev().java.Calls().empty());
  Global::Startup();
  E().Dev().java.SetResult("authGetChannel", "store");
  LocalConfigManager::LocalCfgData().UseSDK = true;
  EXPECT_EQ(Global::GetChannel(), "store");
  // Forgets the calls made so far, so that the first recorded call below can only come from
  // LogEvent.
  E().Dev().java.ClearCalls();
  Global::LogEvent("open", "{}", false);
  EXPECT_TRUE(E().Dev().java.Calls().empty());
  Global::LogEvent("30min", "{}", true);
  ASSERT_EQ(E().Dev().java.Calls().size(), 1u);
  EXPECT_EQ(E().Dev().java.Calls()[0].method, "infoLogEvent");
  // Both events are in the queue, also the one that was handed to Java. No frame has run, so
  // nothing has been sent.
  EXPECT_EQ(Analytics::Instance()->QueuedCount(), 2u);
}

class WebCenter {
 public:
  WebCenter() {
    // Requests are handled off the test's thread, so the handler takes the lock before it touches
    // any shared field. An attempt is counted even when it is answered with 503.
    server.Post("/api/analytics/event", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      ++attempts;
      if (down) {
        res.status = 503;
        return;
      }
      // Stores entries such as a/9/acc: event name, game id and account.
      events.push_back(req.get_param_value("e") + "/" + req.get_param_value("gid") + "/" + req.get_param_value("uid"));
      res.set_content("ok", "text/plain");
    });
    // The route is in place before the server starts, and Url() is usable only after this line has
    // stored the port.
    port = server.Start();
  }
  // lock and events are declared after server, so they are destroyed before it. The explicit stop
  // comes first because a handler running later would use dead members.
  ~WebCenter() {
    server.Stop();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
  ::yarv::testing::LoopbackHttpServer server;
  int port = 0;
  std::mutex lock;
  bool down = false;
  int attempts = 0;
  std::vector<std::string> events;
};

class AnalyticsTest : public testing::ClientTest {
 protected:
  // Runs frames of `dt` seconds until `done` or about `limit` frames.
  template <class P>
  void Run(P done, float dt = 0.05f, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) {
      // Real time for the network to make progress. The frame length is simulated, so 0.05 seconds
      // of game time costs a few real milliseconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      E().Step(dt);
    }
  }
  // Sets the values from which the expected /9/acc endings come. The restart test calls it again
  // before its second setup.
  void Configure() {
    LocalConfigManager::LocalCfgData().WebCenterUrl = center.Url();
    LocalConfigManager::LocalCfgData().GameID = 9;
    Global::account = "acc";
  }
  size_t Sent() {
    std::lock_guard<std::mutex> g(center.lock);
    return center.events.size();
  }
  WebCenter center;
};

TEST_F(AnalyticsTest, InOrderRetriedWithBackOffAndDeliveredOnce) {
  Configure();
  Global::SetupAnalytics();
  {
    // The lock is held just for this block; keeping it while frames run would block the server's
    // handler.
    std::lock_guard<std::mutex> g(center.lock);
    center.down = true;
  }
  for (const char* e : {"a", "b", "c"}) Global::LogEvent(e, "{}", false);
  Run([] { return false; }, 0.05f, 60);  // three seconds of frames while the peer is down
  int attemptsWhileDown;
  {
    std::lock_guard<std::mutex> g(center.lock);
    attemptsWhileDown = center.attempts;
    center.down = false;
  }
  EXPECT_GE(attemptsWhileDown, 1);
  EXPECT_LE(attemptsWhileDown, 4);  // backed off, not once per frame
  // Waits for the empty queue as well, because the server notes an event before the client has
  // dealt with the reply. The longer frames let the back-off run out sooner.
  Run([&] { return Sent() == 3 && Analytics::Instance()->QueuedCount() == 0; }, 0.5f);
  // Ten more frames give an unwanted second delivery the chance to show up.
  Run([] { return false; }, 0.05f, 10);
  std::lock_guard<std::mutex> g(center.lock);
  EXPECT_EQ(center.events, (std::vector<std::string>{"a/9/acc", "b/9/acc", "c/9/acc"}));
  EXPECT_FALSE(E().Prefs().HasKey("Analytics_Queue_0"));
  EXPECT_FALSE(E().Prefs().HasKey("Analytics_Queue_2"));
}

TEST_F(AnalyticsTest, QueueReplayedAfterRestart) {
  const std::string keep = engine::Paths::MakeTemporaryFolder("analytics");
  // The same root folder is set again after the restart, so the second engine finds the saved
  // queue of the first.
  E().SetRootFolder(keep);
  {
    std::lock_guard<std::mutex> g(center.lock);
    center.down = true;
  }
  Configure();
  Global::SetupAnalytics();
  Global::LogEvent("old1", "{}", false);
  Global::LogEvent("old2", "{}", false);
  E().Prefs().Save();
  RestartEngine();
  E().SetRootFolder(keep);
  // The pointer is a static and not part of the engine, so it is cleared to let the next setup
  // begin without an instance.
  Analytics::mInstance = nullptr;
  {
    std::lock_guard<std::mutex> g(center.lock);
    center.down = false;
  }
  Configure();
  Global::SetupAnalytics();
  E().Step(0.05f);
  Global::LogEvent("new", "{}", false);
  Run([&] { return Sent() == 3; }, 0.05f);
  Run([] { return false; }, 0.05f, 10);
  {
    std::lock_guard<std::mutex> g(center.lock);
    // The two events from before the restart must arrive first and in their old order, ahead of
    // the new one.
    EXPECT_EQ(center.events, (std::vector<std::string>{"old1/9/acc", "old2/9/acc", "new/9/acc"}));
  }
  // Two events before the restart and one after it give 3, so the counter goes on and does not
  // begin again at 0.
  EXPECT_EQ(E().Prefs().GetInt("Analytics_Queue_Index"), 3);
  // The engine is restarted first, so the folder is removed once the engine that used it is gone.
  RestartEngine();
  engine::Paths::DeleteRecursively(keep);
}

}  // namespace
}  // namespace yarv

#include "frame/Device.h"

namespace yarv {
namespace {

TEST_F(KvModuleTest, DeviceDescriptionMemberOrder) {
  E().Dev().info.uniqueId = "dev-1";
  E().Dev().display.SetNative(1920, 1080);
  const std::string d = Device::getDeviceDescription();
  const char* order[] = {"DeviceId", "PlatformId", "Platform", "Network", "ClientVersion", "SystemSoftware",
                         "SystemHardware", "ScreenWidth", "ScreenHeight", "Density", "CpuHardware", "Memory",
                         "GLRender", "GLVersion", "GraphicsMemory"};
  size_t at = 0;
  for (const char* m : order) {
    // Each search begins where the previous name was found, so a name out of order is not found
    // and the test stops there. The quotes keep Platform from matching PlatformId.
    const size_t next = d.find(std::string("\"") + m + "\"", at);
    ASSERT_NE(next, std::string::npos) << m;
    at = next;
  }
  // The first and the last match are at the same place, so the member occurs once.
  EXPECT_EQ(d.find("\"DeviceId\""), d.rfind("\"DeviceId\""));
  EXPECT_NE(d.find("\"DeviceId\":\"dev-1\""), std::string::npos);
  EXPECT_NE(d.find("\"ScreenWidth\":1920"), std::string::npos);
}

}  // namespace
}  // namespace yarv
