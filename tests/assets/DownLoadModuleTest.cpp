/*
 * Runs the download module against an HTTP server on the loopback interface and checks how it
 * shares, retries, ends and reports downloads. A test adds requests, steps the engine until their
 * web requests are done, and then runs a module pass, in which finished requests are reported or
 * moved on to their next address. Callbacks copy what they see into Call records for the checks
 * that follow. The server handlers run off the test thread, so the hit counts and the stop flag
 * share one lock.
 */
#include "assets/DownLoadModule.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/WebRequest.h"
#include "frame/GameModule.h"
#include "tests/support/ClientTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/LoopbackHttpServer.h"

namespace yarv {
namespace {

using GameUtilities::DownLoadModule;
using DownLoadStruct = DownLoadModule::DownLoadStruct;

using ::yarv::testing::ClosedPort;

// Serves "/good/<name>" with the text "file <name>" and answers 404 under "/bad/"; counts the
// requests per path.
class LoopbackServer {
 public:
  // The handlers are registered before Start, so no request can arrive at a path that is not set
  // up yet.
  LoopbackServer() {
    server.Get("/good/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.set_content("file " + std::string(req.matches[1]), "text/plain");
    });
    server.Get("/bad/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.status = 404;
    });
    // A byte every 20 ms until the server stops.
    server.Get("/trickle/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      // The provider is called again as long as it returns true, one byte at a time, so the
      // response has no end of its own. Returning false on shutdown breaks it off.
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        std::unique_lock<std::mutex> g(lock);
        // Waiting on the condition variable instead of sleeping lets the destructor wake a trickle
        // at once.
        if (stopped.wait_for(g, std::chrono::milliseconds(20), [this] { return stopping; })) return false;
        return sink.write("t", 1);
      });
    });
    port = server.Start();
  }
  ~LoopbackServer() {
    {
      // The flag has to be set and announced before Stop. Otherwise a trickle handler would keep
      // writing while the server waits for it to end.
      std::lock_guard<std::mutex> g(lock);
      stopping = true;
    }
    stopped.notify_all();
    server.Stop();
  }
  // The folder is passed without a trailing slash, because the module puts one between the base
  // address and the source name: "/good" and "a.txt" are requested as "/good/a.txt".
  std::string Base(const std::string& folder) const { return "http://127.0.0.1:" + std::to_string(port) + folder; }
  // A path that was never requested reads as 0, since the map creates the missing entry.
  int Hits(const std::string& path) {
    std::lock_guard<std::mutex> g(lock);
    return hits[path];
  }

 private:
  void Count(const std::string& path) {
    std::lock_guard<std::mutex> g(lock);
    ++hits[path];
  }

  ::yarv::testing::LoopbackHttpServer server;
  int port = 0;
  std::mutex lock;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, int> hits;
};

// What a callback saw when it ran.
struct Call {
  std::string src;
  int index;
  std::string text;
  std::shared_ptr<engine::WebRequest> downLoader;
};

// The module without a boot object: frames only poll the web requests, and the tests run the
// module's passes themselves.
class DownLoadModuleTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m = DownLoadModule::Instance();
    ASSERT_NE(m, nullptr);
  }

  std::string Good() const { return srv.Base("/good"); }
  std::string Bad() const { return srv.Base("/bad"); }
  // Stands for a failure without any HTTP answer, in contrast to the 404 that Bad gives.
  std::string Closed() const { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"; }

  // The returned callback refers to the caller's vector, which must therefore outlive every pass
  // that could run it. A request that never had an address arrives with a null downLoader and is
  // recorded with empty text.
  DownLoadModule::Callback Record(std::vector<Call>& calls) {
    return [&calls](const DownLoadStruct& r) {
      calls.push_back({r.srcName, r.index, r.downLoader ? r.downLoader->text() : std::string(), r.downLoader});
    };
  }
  void Pass() { m->ModuleUpdate(0.02f, 0.02f); }
  // Steps frames until every listed download has finished (bounded).
  bool StepUntilAllDone() {
    for (int frame = 0; frame < 5000; ++frame) {
      bool done = true;
      for (const auto& pair : m->DownLoadRequests())
        if (pair.Value->downLoader && !pair.Value->downLoader->isDone()) done = false;
      if (done) return true;
      E().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Passes (after the downloads in flight have finished) until the list is empty (bounded).
  bool Settle() {
    for (int pass = 0; pass < 20 && m->DownLoadRequests().Count() > 0; ++pass) {
      if (!StepUntilAllDone()) return false;
      Pass();
    }
    return m->DownLoadRequests().Count() == 0;
  }

  // A fixture member is destroyed after TearDown, so the server is still there while the engine is
  // being taken down.
  LoopbackServer srv;
  DownLoadModule* m = nullptr;
};

TEST_F(DownLoadModuleTest, RequestsForOneSourceShareOneDownloadInTheModuleLoop) {
  EXPECT_TRUE(m->EnableUpdate());
  EXPECT_EQ(m->Priority(), 0);
  EXPECT_EQ(m->ShutDownPriority(), 0);
  YarvBaseSettings settings;
  settings.m_CreateGameEntry = false;
  // The boot component makes the engine's own frames run the module, so this test never calls
  // Pass.
  E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);

  std::vector<Call> succ, failed;
  m->AddDownLoad({Good()}, "a.txt", Record(succ), Record(failed));
  // Joins the pending entry for the same source name. Its own address would answer 404, so a
  // success here proves that it was not used.
  m->AddDownLoad({Bad()}, "a.txt", Record(succ), Record(failed));
  EXPECT_EQ(m->DownLoadRequests().Count(), 1);
  for (int frame = 0; frame < 5000 && succ.empty(); ++frame) {
    E().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The wait loop ends as soon as one callback has run, so finding two shows that both ran in the
  // same pass.
  ASSERT_EQ(succ.size(), 2u);
  for (const Call& c : succ) {
    EXPECT_EQ(c.src, "a.txt");
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.text, "file a.txt");
  }
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(srv.Hits("/good/a.txt"), 1);
  EXPECT_EQ(srv.Hits("/bad/a.txt"), 0) << "the second request keeps the first one's addresses";
  EXPECT_EQ(m->DownLoadRequests().Count(), 0);
  EXPECT_TRUE(succ[0].downLoader->isDisposed());
  EXPECT_TRUE(Errors().empty());
}

// The module's downloads hold to the minimum rate, not to a time-out: a source that trickles
// ends when a rate window is over (on a clock the test moves), well before the default time-out,
// and its failure callbacks run.
TEST_F(DownLoadModuleTest, ATrickleEndsAtTheMinimumRate) {
  std::atomic<double> now{500};
  engine::WebRequest::SetClock([&now] { return now.load(); });
  // Resets the clock even when an ASSERT leaves the test early. It is declared after the time
  // value and so destroyed before it, and the clock function never refers to a dead variable.
  struct Restore {
    ~Restore() { engine::WebRequest::SetClock(nullptr); }
  } restore;
  std::vector<Call> succ, failed;
  m->AddDownLoad({srv.Base("/trickle")}, "t.bin", Record(succ), Record(failed));
  ASSERT_EQ(m->DownLoadRequests().Count(), 1);
  // Holds a share of its own, so that the request can still be examined after the module has
  // finished with it.
  const std::shared_ptr<engine::WebRequest> req = (*m->DownLoadRequests().begin()).Value->downLoader;
  ASSERT_TRUE(req);
  EXPECT_EQ(req->MinimumRate(), engine::WebRequest::kDownloadMinimumBytesPerSecond);
  // The test clock stands still at 500 during this wait, so no rate window can run out however
  // long the first byte takes.
  for (int frame = 0; frame < 5000 && req->downloadedBytes() == 0; ++frame) {
    E().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(req->downloadedBytes(), 0u) << "the trickle began";
  now = 500 + engine::WebRequest::kDownloadRateWindowSeconds - 0.5;
  E().Step(0.016f);
  EXPECT_FALSE(req->isDone()) << "ended before its rate window was over";
  // The request ends exactly when the window is full, while half a second earlier it was still
  // running.
  now = 500 + engine::WebRequest::kDownloadRateWindowSeconds;
  E().Step(0.016f);
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), engine::WebRequest::kTimeoutError);
  // The failure is reported only in a module pass, and with no further address to try, that pass
  // runs the callback.
  Pass();
  EXPECT_TRUE(succ.empty());
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].src, "t.bin");
}

TEST_F(DownLoadModuleTest, FailedAddressesFallThroughToTheNext) {
  struct Case {
    std::vector<std::string> urls;
    bool succeeds;
    int lastIndex;
  } cases[] = {
      {{Bad(), Good()}, true, 1},
      {{Closed(), Bad(), Good()}, true, 2},
      {{Bad()}, false, 0},
      {{Bad(), Closed()}, false, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new source name for each case gives it its own hit counter under "/bad/", starting at 0.
    const std::string src = "f" + std::to_string(n++) + ".txt";
    std::vector<Call> succ, failed;
    m->AddDownLoad(c.urls, src, Record(succ), Record(failed));
    // Until the last address has answered, the request stays listed and nothing is called.
    for (size_t tried = 1; !c.succeeds && tried < c.urls.size(); ++tried) {
      ASSERT_TRUE(StepUntilAllDone());
      Pass();
      EXPECT_TRUE(failed.empty()) << src;
      EXPECT_EQ(m->DownLoadRequests().Count(), 1) << src;
    }
    ASSERT_TRUE(Settle()) << src;
    ASSERT_EQ(succ.size(), c.succeeds ? 1u : 0u) << src;
    ASSERT_EQ(failed.size(), c.succeeds ? 0u : 1u) << src;
    const Call& call = c.succeeds ? succ[0] : failed[0];
    EXPECT_EQ(call.index, c.lastIndex) << src;
    if (c.succeeds) {
      EXPECT_EQ(call.text, "file " + src);
    }
    // Every case lists the 404 address exactly once, and the closed port never reaches this
    // server, so the count is 1 throughout.
    EXPECT_EQ(srv.Hits("/bad/" + src), 1) << src << ": each address is tried once";
    EXPECT_TRUE(call.downLoader->isDisposed()) << src;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DownLoadModuleTest, NoBaseAddressFailsOnceInTheNextPass) {
  std::vector<Call> succ, failed;
  m->AddDownLoad({}, "none.txt", Record(succ), Record(failed));
  // This request has a usable address but joins the entry made without one, so it fails with it
  // and the server is never asked.
  m->AddDownLoad({Good()}, "none.txt", Record(succ), Record(failed));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("none.txt"), std::string::npos) << Errors()[0];
  EXPECT_TRUE(failed.empty()) << "callbacks never run inside AddDownLoad";
  Pass();
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].index, 0);
  EXPECT_EQ(failed[0].downLoader, nullptr);
  EXPECT_TRUE(succ.empty());
  EXPECT_EQ(m->DownLoadRequests().Count(), 0);
  // A second pass shows that the callbacks are not run again.
  Pass();
  EXPECT_EQ(failed.size(), 2u);
  EXPECT_EQ(srv.Hits("/good/none.txt"), 0);
}

TEST_F(DownLoadModuleTest, AThrowingCallbackIsLoggedAndTheRestGoOn) {
  std::vector<Call> calls;
  // Throws an int, which is no std::exception, so the module has to catch more than the standard
  // types. The second request for the same source must still be called.
  m->AddDownLoad({Bad()}, "a.txt", nullptr, [](const DownLoadStruct&) { throw 7; });
  m->AddDownLoad({Bad()}, "a.txt", nullptr, Record(calls));
  m->AddDownLoad({Good()}, "b.txt", [](const DownLoadStruct&) { throw std::runtime_error("broken handler"); },
                 nullptr);
  m->AddDownLoad({Good()}, "b.txt", Record(calls), nullptr);
  ASSERT_TRUE(StepUntilAllDone());
  Pass();  // b first, then a, in one pass
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].src, "b.txt");
  EXPECT_EQ(calls[1].src, "a.txt");
  for (const Call& c : calls) EXPECT_TRUE(c.downLoader->isDisposed()) << c.src;
  EXPECT_EQ(m->DownLoadRequests().Count(), 0);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("b.txt"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("broken handler"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("a.txt"), std::string::npos) << errors[1];
}

TEST_F(DownLoadModuleTest, CallbacksThatChangeTheListDuringThePass) {
  std::vector<std::string> order;
  std::vector<Call> later;
  auto note = [&order](const DownLoadStruct& r) { order.push_back(r.srcName); };
  for (const char* src : {"a", "b", "c"}) m->AddDownLoad({Good()}, src, note, nullptr);
  // d, the last added and the first examined, adds a new source and asks for itself again.
  m->AddDownLoad({Good()}, "d", [&](const DownLoadStruct& r) {
    note(r);
    m->AddDownLoad({Good()}, "e", Record(later), nullptr);
    m->AddDownLoad({Good()}, "d", Record(later), nullptr);
  }, nullptr);
  ASSERT_TRUE(StepUntilAllDone());
  Pass();
  EXPECT_EQ(order, (std::vector<std::string>{"d", "c", "b", "a"}));
  ASSERT_EQ(m->DownLoadRequests().Count(), 2) << "the requests added during the pass wait for the next";
  EXPECT_EQ(m->DownLoadRequests().Keys()[0], "e");
  EXPECT_EQ(m->DownLoadRequests().Keys()[1], "d");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(later.size(), 2u);
  // The list holds e and then d, and a pass goes from the last entry to the first, so d is
  // reported before e.
  EXPECT_EQ(later[0].src, "d");
  EXPECT_EQ(later[1].src, "e");
  EXPECT_EQ(srv.Hits("/good/d"), 2);
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(DownLoadModuleTest, ShutdownDropsEveryRequestAndItsCallbacks) {
  std::vector<Call> calls;
  // In flight: cancelled, and never reported.
  m->AddDownLoad({Good()}, "a", Record(calls), Record(calls));
  m->AddDownLoad({Bad(), Good()}, "b", Record(calls), Record(calls));
  // The list is empty after Shutdown, so the web requests are kept here to check that they were
  // disposed.
  std::vector<std::shared_ptr<engine::WebRequest>> downLoaders;
  for (const auto& pair : m->DownLoadRequests())
    downLoaders.push_back(pair.Value->downLoader);
  m->Shutdown();
  EXPECT_EQ(m->DownLoadRequests().Count(), 0);
  for (const auto& d : downLoaders) EXPECT_TRUE(d->isDisposed());
  // Several frames and passes give a late answer the chance to show up. None may, and b must not
  // go on to its second address either.
  for (int frame = 0; frame < 5; ++frame) {
    E().Step(0.016f);
    Pass();
  }
  EXPECT_TRUE(calls.empty());

  // From a callback during a pass: the requests not yet examined are dropped.
  m->AddDownLoad({Good()}, "c", Record(calls), Record(calls));
  // d is examined first because it was added last. Its Shutdown drops c, although c's download has
  // finished too.
  m->AddDownLoad({Good()}, "d", [&](const DownLoadStruct& r) {
    calls.push_back({r.srcName, r.index, {}, r.downLoader});
    m->Shutdown();
  }, nullptr);
  ASSERT_TRUE(StepUntilAllDone());
  Pass();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].src, "d");
  EXPECT_EQ(m->DownLoadRequests().Count(), 0);
  Pass();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
