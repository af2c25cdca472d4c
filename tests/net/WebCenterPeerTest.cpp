/*
 * Tests the WebCenterPeer, a local HTTP server that answers update, analytics and announcement
 * requests, serves files below a root folder and can be told to misbehave. The fixture builds a
 * temporary folder with one bundle inside the root and one file outside it, and points the peer at
 * the root. The tests send requests with httplib or with the engine's own WebRequest, then compare
 * the replies and the peer's record of the requests.
 */
#include "peers/WebCenterPeer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Hash.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using peer::WebCenterPeer;
using peer::WebFault;
using peer::WebFaultSpec;
using peer::WebReply;

// The read timeout is a parameter because a fault that holds the reply back lasts as long as the
// client is willing to wait.
httplib::Client Client(const WebCenterPeer& p, int readTimeoutMs = 3000) {
  httplib::Client c("127.0.0.1", p.port());
  c.set_connection_timeout(2);
  c.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
  return c;
}

class WebCenterPeerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m_dir = engine::Paths::MakeTemporaryFolder("webcenter");
    m_root = m_dir + "/root";
    fs::create_directories(m_root + "/3/ui");
    std::string error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(m_root + "/3/ui/a.bundle", m_bundle, error));
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(m_dir + "/secret", "secret", error));
    // A link inside the root that leads to the file outside it: its path looks harmless as text,
    // so it can be refused only by looking at where it ends.
    fs::create_symlink(m_dir + "/secret", m_root + "/3/link");
    m_peer.serveFiles(m_root);
  }
  void TearDown() override {
    engine::Paths::DeleteRecursively(m_dir);
    ClientTest::TearDown();
  }

  std::string m_dir, m_root;
  const std::string m_bundle = std::string(5000, 'b') + "end";
  WebCenterPeer m_peer;
};

TEST_F(WebCenterPeerTest, AnswersTheClientsRequestsAndRecordsThem) {
  auto c = Client(m_peer);
  // The escaped & and = inside cid must be decoded after the query is split; the other way round,
  // a&b=c would break into two parameters.
  auto app = c.Get("/api/update/app/?gid=7&cid=a%26b%3Dc&platid=11&ver=1.0.0&pn=com.x%20y.full&r=12");
  ASSERT_TRUE(app);
  EXPECT_EQ(app->status, 200);
  const auto appJson = nlohmann::json::parse(app->body);
  EXPECT_EQ(appJson["m_needUpdate"], false);

  auto res = c.Get("/api/update/res/?gid=7");
  ASSERT_TRUE(res);
  const auto list = nlohmann::json::parse(res->body);
  EXPECT_EQ(list["m_baseURL"], m_peer.filesUrl());
  EXPECT_TRUE(list["m_list"].empty());

  auto event = c.Post("/api/analytics/event", "did=d&e=zipbegin&gid=7", "application/x-www-form-urlencoded");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->status, 200);
  EXPECT_EQ(event->body, "{}");
  // The path starts with two slashes here and is answered all the same.
  auto news = c.Get("//api/announcement?gid=7&svrid=-1");
  ASSERT_TRUE(news);
  EXPECT_EQ(news->status, 200);
  EXPECT_EQ(c.Get("/api/unknown")->status, 404);

  // Takes the place of the built-in answer from now on; the first request to this path still got
  // false.
  m_peer.setReply("/api/update/app/", WebReply{200, R"({"m_needUpdate":true,"m_updateUrl":"https://s/"})"});
  EXPECT_EQ(nlohmann::json::parse(c.Get("/api/update/app/")->body)["m_needUpdate"], true);

  const auto rs = m_peer.requests();
  // Two for app and one each for res, event, announcement and the unknown path, which is recorded
  // too, with its 404, as entry 4.
  ASSERT_EQ(rs.size(), 6u);
  EXPECT_EQ(rs[0].method, "GET");
  EXPECT_EQ(rs[0].path, "/api/update/app/");
  EXPECT_EQ(rs[0].query.at("cid"), "a&b=c");
  EXPECT_EQ(rs[0].query.at("pn"), "com.x y.full");
  EXPECT_EQ(rs[0].query.at("r"), "12");
  EXPECT_EQ(rs[2].method, "POST");
  EXPECT_EQ(rs[2].body, "did=d&e=zipbegin&gid=7");
  EXPECT_EQ(rs[3].query.at("svrid"), "-1");
  EXPECT_EQ(rs[4].status, 404);
  EXPECT_LE(rs[0].time, rs[5].time);
  EXPECT_EQ(m_peer.requestsFor("/api/update/app/").size(), 2u);
}

TEST_F(WebCenterPeerTest, ServesFilesAndRefusesPathsLeavingTheRoot) {
  auto c = Client(m_peer);
  auto ok = c.Get("/files/3/ui/a.bundle");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, m_bundle);
  // A file that is absent below the root is a 404, whereas the paths below get 403; a refusal is
  // thus told apart from a file not found.
  EXPECT_EQ(c.Get("/files/3/ui/missing.bundle")->status, 404);
  for (const char* path : {"/files/../secret", "/files/3/../../secret", "/files/%2e%2e/secret",
                           "/files/3/..%2f..%2fsecret", "/files/3//ui/a.bundle", "/files/3/ui%5ca.bundle",
                           "/files/3/link"}) {
    SCOPED_TRACE(path);
    auto r = c.Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403);
    // The word is both the content and the name of the file outside, so the refusal may neither
    // deliver the file nor repeat the path.
    EXPECT_EQ(r->body.find("secret"), std::string::npos);
  }
}

TEST_F(WebCenterPeerTest, InjectsEachFault) {
  const std::string file = "/files/3/ui/a.bundle";
  const std::string md5 = engine::Md5Of(m_bundle);
  struct Case {
    WebFault kind;
    std::function<void(const httplib::Result&)> check;
  };
  // An httplib result is false when no complete response came, which is how Refuse, Timeout and
  // Truncate appear. The other kinds deliver a response, so their checks look at the status or the
  // body. BadMd5 keeps the size of the body, so only the hash gives it away.
  const std::vector<Case> cases = {
      {WebFault::Refuse, [](const httplib::Result& r) { EXPECT_FALSE(r); }},
      {WebFault::Timeout,
       [](const httplib::Result& r) {
         ASSERT_FALSE(r);
         EXPECT_EQ(r.error(), httplib::Error::Read);
       }},
      {WebFault::HttpError, [](const httplib::Result& r) { EXPECT_EQ(r->status, 503); }},
      {WebFault::BadMd5,
       [&](const httplib::Result& r) {
         EXPECT_EQ(r->status, 200);
         EXPECT_EQ(r->body.size(), m_bundle.size());
         EXPECT_NE(engine::Md5Of(r->body), md5);
       }},
      {WebFault::Truncate, [](const httplib::Result& r) { EXPECT_FALSE(r); }},
      {WebFault::NotJson,
       [](const httplib::Result& r) {
         EXPECT_EQ(r->status, 200);
         EXPECT_TRUE(nlohmann::json::parse(r->body, nullptr, false).is_discarded());
       }},
      {WebFault::Slow, [&](const httplib::Result& r) { EXPECT_EQ(r->body, m_bundle); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(peer::WebFaultName(c.kind)));
    // One spec carries the settings for the whole table. At 1000 bytes a chunk, the 5003 bytes
    // take six chunks with 1 ms of delay, far below the 300 ms read timeout.
    WebFaultSpec spec;
    spec.kind = c.kind;
    spec.status = 503;
    spec.chunkBytes = 1000;
    spec.chunkDelayMs = 1;
    spec.times = 1;
    m_peer.setFault(file, spec);
    // A new client for each case, so no connection broken by the previous fault is carried over.
    // The short timeout keeps the Timeout case quick.
    auto client = Client(m_peer, 300);
    c.check(client.Get(file));
    // The fault applied once; the next request is served.
    auto next = client.Get(file);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, m_bundle);
    const auto rs = m_peer.requestsFor(file);
    ASSERT_GE(rs.size(), 2u);
    // Requests pile up over the cases, so the pair of this case is found from the end: the faulty
    // one last but one, the served one last.
    EXPECT_EQ(rs[rs.size() - 2].fault, c.kind);
    EXPECT_EQ(rs.back().fault, WebFault::None);
  }
}

TEST_F(WebCenterPeerTest, AHeldReplyEndsWhenThePeerStops) {
  auto held = std::make_unique<WebCenterPeer>();
  WebFaultSpec spec;
  spec.kind = WebFault::Timeout;
  held->setFault("/api/update/res/", spec);
  auto result = std::async(std::launch::async, [&, port = held->port()] {
    httplib::Client c("127.0.0.1", port);
    // Far longer than the test should run, so a prompt end of the request is the work of stop()
    // and not of the client's own timeout.
    c.set_read_timeout(std::chrono::seconds(120));
    return static_cast<bool>(c.Get("/api/update/res/"));
  });
  // Stopping before the request has arrived would test a refused connection instead of a held
  // reply.
  ASSERT_TRUE(held->waitFor([](const auto& rs) { return !rs.empty(); }));
  held->stop();
  EXPECT_FALSE(result.get());
}

TEST_F(WebCenterPeerTest, TheEngineRequestSeesFaultsAsErrors) {
  // The client's own request: a refused connection and a truncated body are errors, a status
  // of 400 or more too.
  for (const WebFault kind : {WebFault::Refuse, WebFault::Truncate, WebFault::HttpError}) {
    SCOPED_TRACE(std::string(peer::WebFaultName(kind)));
    WebFaultSpec spec;
    spec.kind = kind;
    spec.times = 1;
    m_peer.setFault("/files/3/ui/a.bundle", spec);
    auto req = engine::WebRequest::Get(m_peer.filesUrl() + "3/ui/a.bundle");
    auto op = req->Send();
    // The request runs on a real socket: bound the wait by wall time, not by a frame count that
    // a loaded machine can use up before the reply arrives.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The operation advances only while the engine is stepped, so the loop steps it and yields to
    // let the server's threads run.
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
      E().Step(0.016f);
      std::this_thread::yield();
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(req->error().empty());
  }
}

// The root holds res.json for the list and a files folder for the downloads. The list's empty
// m_baseURL is answered as the peer's own address, which cannot be written into the file
// beforehand because the port is known only once the peer runs.
TEST(WebCenterPeerRoot, ServesAServerRoot) {
  const std::string root = engine::Paths::MakeTemporaryFolder("webcenter-root");
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(
      root + "/res.json", R"({"m_version":2,"m_baseURL":"","m_forceMd5":false,"m_list":[]})", error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(root + "/files/2/a.bin", "a", error));
  WebCenterPeer p;
  ASSERT_TRUE(p.serveRoot(root, error)) << error;
  auto c = Client(p);
  const auto list = nlohmann::json::parse(c.Get("/api/update/res/")->body);
  EXPECT_EQ(list["m_version"], 2);
  EXPECT_EQ(list["m_baseURL"], p.filesUrl());
  EXPECT_EQ(c.Get("/files/2/a.bin")->body, "a");
  EXPECT_FALSE(p.serveRoot(root + "/missing", error));
  engine::Paths::DeleteRecursively(root);
}

}  // namespace
}  // namespace yarv
