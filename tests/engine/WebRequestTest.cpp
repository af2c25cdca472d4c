/*
 * Sends real requests to an HTTP server inside the test process, and to local files, and checks
 * the texts, statuses, limits and deadlines that come back. A test builds a request with Get or
 * Post, sends it and then steps engine frames until it is done. The server's handlers and the test
 * share the recorded form and a release flag under one mutex; the /slow answer is held until that
 * flag is set or five seconds pass. Deadlines run on the real clock, except where a hand-moved
 * clock takes its place.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "tests/support/Loopback.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ThreadNames.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Steps frames until the operation is done (at most `seconds` of real time); returns the
// number of frames stepped, or -1 when it did not finish.
int StepUntilDone(Engine& e, const AsyncOperation& op, double seconds = 10) {
  // The limit is real time, not the 0.016 s of game time per step. Zero frames is a valid answer
  // for a request that is already done, so callers test for >= 0.
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  int frames = 0;
  while (!op.isDone()) {
    if (Clock::now() > end) return -1;
    e.Step(0.016f);
    ++frames;
    // Gives the network some real time; without the pause the loop would spin through frames while
    // it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

using ::yarv::testing::ClosedPort;

// An in-process HTTP server on 127.0.0.1 and an ephemeral port.
class LoopbackServer {
 public:
  // The handlers are registered before Start, so the server never runs without them.
  LoopbackServer() {
    server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      body = req.body;
      contentType = req.get_header_value("Content-Type");
      params = req.params;
      res.set_content("accepted", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server.Get("/thousand", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1000, 'x'), "application/octet-stream");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> g(lock);
      // The predicate covers a release that came before the wait as well as wake-ups without
      // cause. The limit of 5 s keeps a forgotten release from hanging the run.
      released.wait_for(g, std::chrono::seconds(5), [this] { return release; });
      res.set_content("late", "text/plain");
    });
    port = server.Start();
  }
  ~LoopbackServer() {
    {
      // Setting the flag under the lock means that a handler between its check and its sleep
      // cannot miss the change. Only then does Stop follow, so a held /slow handler is free to
      // return.
      std::lock_guard<std::mutex> g(lock);
      release = true;
    }
    released.notify_all();
    server.Stop();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  ::yarv::testing::LoopbackHttpServer server;
  int port = 0;
  std::mutex lock;
  std::condition_variable released;
  bool release = false;
  std::string body, contentType;
  httplib::Params params;
};

class WebRequestTest : public ::testing::Test {
 protected:
  Engine e;
};

// Checks the raw body as well as the parsed fields. A space becomes +, & becomes %26, = becomes
// %3D, and the Chinese character becomes its three UTF-8 bytes. The order shows only in the raw
// body, since httplib keeps the parsed fields sorted by name.
TEST_F(WebRequestTest, PostSendsTheFormFieldsInOrder) {
  LoopbackServer srv;
  auto req = WebRequest::Post(srv.Url("/form"), {{"gid", "7"}, {"name", "a b&c=d"}, {"text", "中"}});
  req->SetTimeout(10);
  // Send returns the request itself, which lets a routine yield the call directly.
  ASSERT_EQ(req->Send().get(), req.get());
  EXPECT_FALSE(req->isDone()) << "Send does not wait for the answer";
  ASSERT_GE(StepUntilDone(e, *req), 0);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), "accepted");
  EXPECT_FLOAT_EQ(req->progress(), 1);
  // The handler wrote these fields on a server thread, so they are read under the same lock.
  std::lock_guard<std::mutex> g(srv.lock);
  EXPECT_EQ(srv.body, "gid=7&name=a+b%26c%3Dd&text=%E4%B8%AD");
  EXPECT_EQ(srv.contentType, "application/x-www-form-urlencoded");
  ASSERT_EQ(srv.params.size(), 3u);
  EXPECT_EQ(srv.params.find("name")->second, "a b&c=d");
  EXPECT_EQ(srv.params.find("text")->second, "中");
}

TEST_F(WebRequestTest, FailuresGiveTheirErrorTexts) {
  LoopbackServer srv;
  // Status 0 means that no HTTP answer arrived. The https row speaks TLS to the plain HTTP port,
  // so it fails in the handshake and never gets as far as the 404.
  struct Case {
    std::string url;
    std::string error;
    int status;
  } cases[] = {
      {srv.Url("/missing"), "HTTP error 404", 404},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", std::string(WebRequest::kConnectError), 0},
      {"https://127.0.0.1:" + std::to_string(srv.port) + "/missing", "Secure connection failed", 0},
      {"ftp://127.0.0.1/x", "Unsupported address: ftp://127.0.0.1/x", 0},
  };
  for (const auto& c : cases) {
    auto req = WebRequest::Get(c.url);
    req->SetTimeout(5);
    req->Send();
    ASSERT_GE(StepUntilDone(e, *req), 0) << c.url;
    EXPECT_EQ(req->error(), c.error) << c.url;
    EXPECT_EQ(req->responseCode(), c.status) << c.url;
  }
}

// The limit is inclusive: 1000 bytes pass at 1000 and are refused at 999, while 0 means no limit.
// A refused answer leaves the text empty instead of cut short. Server and file addresses follow
// the same rule.
TEST_F(WebRequestTest, BodyLimitRefusesLargerAnswersAndFiles) {
  LoopbackServer srv;
  const std::string folder = Paths::MakeTemporaryFolder("web_limit");
  const std::string file = Paths::Combine(folder, "thousand.bin");
  std::string err;
  ASSERT_TRUE(Paths::WriteAllBytesAtomic(file, std::string(1000, 'x'), err)) << err;
  for (const std::string& url : {srv.Url("/thousand"), "file://" + file}) {
    struct Case {
      uint64_t limit;
      bool accepted;
    } cases[] = {{999, false}, {1000, true}, {0, true}};
    for (const auto& c : cases) {
      auto req = WebRequest::Get(url);
      req->SetTimeout(5);
      req->SetMaxBodyBytes(c.limit);
      req->Send();
      ASSERT_GE(StepUntilDone(e, *req), 0) << url;
      EXPECT_EQ(req->error().empty(), c.accepted) << url << " limit " << c.limit << ": " << req->error();
      EXPECT_EQ(req->text().size(), c.accepted ? 1000u : 0u) << url << " limit " << c.limit;
    }
  }
  // The loop only checks that some error was set; this pins its text.
  auto req = WebRequest::Get(srv.Url("/thousand"));
  req->SetMaxBodyBytes(999);
  req->Send();
  ASSERT_GE(StepUntilDone(e, *req), 0);
  EXPECT_EQ(req->error(), WebRequest::kTooLargeError);
  Paths::DeleteRecursively(folder);
}

TEST_F(WebRequestTest, TimeOutEndsTheRequestWithoutBlockingFrames) {
  LoopbackServer srv;
  auto req = WebRequest::Get(srv.Url("/slow"));
  req->SetTimeout(0.2);
  const auto start = Clock::now();
  req->Send();
  const int frames = StepUntilDone(e, *req);
  ASSERT_GE(frames, 0);
  EXPECT_EQ(req->error(), WebRequest::kTimeoutError);
  // Slightly under the 0.2 s asked for, to allow for rounding between the two time measurements.
  EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.19);
  // Each frame sleeps for at least a millisecond, so 0.2 s allows up to about 200 frames; asking
  // for more than 10 leaves room for a slow machine.
  EXPECT_GT(frames, 10) << "the frames went on while the server kept silent";
}

// A clock the test moves by hand, in place of the steady clock, while it lives.
struct HandClock {
  HandClock() {
    // The lambda holds `this`, so the destructor has to take it out again before the object goes.
    WebRequest::SetClock([this] { return now.load(); });
  }
  ~HandClock() { WebRequest::SetClock(nullptr); }
  // In seconds. Atomic, so the clock can be read on another thread while the test moves it.
  std::atomic<double> now{1000};
};

// A request whose caller sets no time-out ends at the default deadline: not a moment before,
// whatever the server does meanwhile, and at it with the time-out error.
TEST_F(WebRequestTest, ARequestWithoutATimeOutEndsAtTheDefaultDeadline) {
  LoopbackServer srv;
  // In place before Send, so the request's time starts at 1000 and its default 60 s end at 1060.
  HandClock clock;
  auto req = WebRequest::Get(srv.Url("/slow"));
  EXPECT_EQ(req->Timeout(), 60);
  EXPECT_EQ(req->MinimumRate(), 0);
  req->Send();
  clock.now = 1000 + 59.5;
  e.Step(0.016f);
  e.Step(0.016f);
  EXPECT_FALSE(req->isDone()) << "ended before its deadline";
  // Exactly on the deadline is already too late: one step at 1060 ends the request, where two
  // steps at 1059.5 did not.
  clock.now = 1000 + 60;
  e.Step(0.016f);
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), WebRequest::kTimeoutError);
}

// Keeps one request waiting at the server while others come and go, which would stall if they
// shared a single worker.
TEST_F(WebRequestTest, ASlowRequestHoldsBackNoOtherAndWorkersAreReused) {
  LoopbackServer srv;
  auto slow = WebRequest::Get(srv.Url("/slow"));
  slow->Send();
  // One after another (a finished request's worker takes the next), then three at once.
  for (int i = 0; i < 3; ++i) {
    auto req = WebRequest::Get(srv.Url("/thousand"));
    req->Send();
    ASSERT_GE(StepUntilDone(e, *req), 0) << i;
    EXPECT_EQ(req->text().size(), 1000u) << i;
  }
  std::vector<std::shared_ptr<WebRequest>> together;
  for (int i = 0; i < 3; ++i) {
    together.push_back(WebRequest::Get(srv.Url("/thousand")));
    together.back()->Send();
  }
  // Stepping for one request also moves the others along, so a later one may be done already and
  // return 0 frames.
  for (auto& req : together) {
    ASSERT_GE(StepUntilDone(e, *req), 0);
    EXPECT_TRUE(req->error().empty()) << req->error();
    EXPECT_EQ(req->text().size(), 1000u);
  }
  EXPECT_FALSE(slow->isDone()) << "the slow answer is still held by the server";
  EXPECT_GE(::yarv::testing::ThreadsNamed("web-request"), 1u) << "the slow request's worker is named";
  {
    // Released by hand, so the slow request ends with its real answer and not through the
    // handler's time limit.
    std::lock_guard<std::mutex> g(srv.lock);
    srv.release = true;
  }
  srv.released.notify_all();
  ASSERT_GE(StepUntilDone(e, *slow), 0);
  EXPECT_EQ(slow->text(), "late");
}

// Dispose ends the request inside the call, with the aborted error and no text; no frame is needed
// for that.
TEST_F(WebRequestTest, DisposeCancelsARequestInFlight) {
  LoopbackServer srv;
  auto req = WebRequest::Get(srv.Url("/slow"));
  req->Send();
  e.Step(0.016f);
  req->Dispose();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), WebRequest::kAbortedError);
  EXPECT_TRUE(req->text().empty());
  e.Step(0.016f);  // the poll goes away
  // The engine's poll held a reference of its own until the step above. A count of 1 shows that
  // only the test still holds the request.
  EXPECT_EQ(req.use_count(), 1);
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  // The space in the name is deliberate: the address is built from the path as it stands, without
  // escaping.
  const std::string path = Paths::Combine(e.App().streamingAssetsPath, "Local Config.json");
  std::string error;
  ASSERT_TRUE(Paths::WriteAllBytesAtomic(path, "{\"a\":1}", error)) << error;
  // The forms "file://" + path and "file:///" + an absolute path both name the file.
  for (const std::string& url : {"file://" + path, "file:///" + path}) {
    auto req = WebRequest::Get(url);
    req->Send();
    ASSERT_GE(StepUntilDone(e, *req), 0);
    EXPECT_EQ(req->error(), "") << url;
    EXPECT_EQ(req->text(), "{\"a\":1}") << url;
  }
  auto missing = WebRequest::Get("file://" + path + ".none");
  missing->Send();
  ASSERT_GE(StepUntilDone(e, *missing), 0);
  EXPECT_EQ(missing->error(), "File not found: " + path + ".none");
}

// The request is taken by value, so the coroutine keeps it alive while suspended. `seen` is a
// plain pointer and must outlive the routine. The text is read only after the yield, when the
// request is done.
Routine AwaitRequest(std::shared_ptr<WebRequest> req, std::string* seen) {
  co_yield req->Send();
  *seen = req->text();
}

TEST_F(WebRequestTest, RoutineWaitsForTheRequest) {
  LoopbackServer srv;
  SceneObject* host = e.CreateObject("host");
  Component* c = host->AddComponent<Component>();
  auto req = WebRequest::Post(srv.Url("/form"), {{"k", "v"}});
  std::string seen;
  Routine r = e.Routines().Start(c, AwaitRequest(req, &seen));
  // Waits for the routine and not the request, so it needs its own loop: the routine still has to
  // be resumed after the answer is in.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (!r.IsFinished() && Clock::now() < end) {
    e.Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(r.IsFinished());
  EXPECT_EQ(seen, "accepted");
}

}  // namespace
}  // namespace engine
