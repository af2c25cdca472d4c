/*
 * Drives AnnouncementManager against loopback servers and checks the text, flags and log lines it
 * leaves behind. Each test sets WebCenterUrl before calling GetAnnouncementData, because the
 * request address is built from it, then steps frames until DataGet turns true and reads the
 * result. The plain HTTP server records the query values under a lock, since its handler runs on a
 * server thread while the test reads them. The cases cover a normal reply, a refused connection, a
 * configuration without an address, and HTTPS with a rejected and an accepted certificate.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "frame/LocalConfigManager.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/Loopback.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificates.h"
#include "engine/WebRequest.h"
#include "peers/WebCenterPeer.h"
#include "panels/hub/AnnouncementManager.h"

namespace yarv {
namespace {

using SteadyClock = std::chrono::steady_clock;

using ::yarv::testing::ClosedPort;

// A web center on 127.0.0.1 that answers the announcement request.
class WebCenter {
 public:
  WebCenter() {
    server.Get("/api/announcement", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      gid = req.get_param_value("gid");
      svrid = req.get_param_value("svrid");
      res.set_content(R"({"notices":["maintenance at noon"]})", "application/json");
    });
    port = server.Start();
  }
  // The handler writes gid and svrid, which are declared after server and so would be destroyed
  // before it. Stopping here, while all members still exist, keeps a late request from touching
  // dead strings.
  ~WebCenter() {
    server.Stop();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

  ::yarv::testing::LoopbackHttpServer server;
  int port = 0;
  std::mutex lock;
  std::string gid, svrid;
};

class AnnouncementManagerTest : public testing::AssetsTest {
 protected:
  // Steps frames until DataGet (at most 10 s of real time); false when it never came.
  bool StepUntilDataGet(AnnouncementManager* m) {
    const auto end = SteadyClock::now() + std::chrono::seconds(10);
    // DataGet is tested first, so a request that has already finished costs no frame. The caller
    // must have started a request, or a true value left by an earlier one ends the wait at once.
    while (!m->DataGet && SteadyClock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m->DataGet;
  }
};

TEST_F(AnnouncementManagerTest, RequestsTheGameAndServerAndKeepsTheBody) {
  WebCenter center;
  LocalConfigManager::LocalCfgData().WebCenterUrl = center.Base();
  AnnouncementManager* m = AnnouncementManager::Instance();
  EXPECT_TRUE(m->EnableUpdate());
  m->GetAnnouncementData(7, -1);
  EXPECT_FALSE(m->DataGet) << "the request does not block";
  EXPECT_TRUE(m->IsRequesting());
  ASSERT_TRUE(StepUntilDataGet(m));
  EXPECT_FALSE(m->IsRequesting());
  EXPECT_EQ(m->AnnouncementText(), R"({"notices":["maintenance at noon"]})");
  {
    std::lock_guard<std::mutex> g(center.lock);
    EXPECT_EQ(center.gid, "7");
    EXPECT_EQ(center.svrid, "-1");
  }
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AnnouncementManagerTest, AnAddressEndingInASlashIsNotDoubled) {
  WebCenter center;
  // Joined without care, the address would contain "//api/announcement", which the server's route
  // does not match, and the body check would fail.
  LocalConfigManager::LocalCfgData().WebCenterUrl = center.Base() + "/";  // as LocalConfig.json gives it
  AnnouncementManager* m = AnnouncementManager::Instance();
  m->GetAnnouncementData(7, 3);
  ASSERT_TRUE(StepUntilDataGet(m));
  EXPECT_EQ(m->AnnouncementText(), R"({"notices":["maintenance at noon"]})");
  // Declared after center, so the lock is released before the destructor stops the server.
  std::lock_guard<std::mutex> g(center.lock);
  EXPECT_EQ(center.svrid, "3");
}

TEST_F(AnnouncementManagerTest, AFailedOrImpossibleRequestStillFinishes) {
  const std::string base = "http://127.0.0.1:" + std::to_string(ClosedPort());
  LocalConfigManager::LocalCfgData().WebCenterUrl = base;
  AnnouncementManager* m = AnnouncementManager::Instance();
  m->GetAnnouncementData(7, -1);
  ASSERT_TRUE(StepUntilDataGet(m)) << "a refused connection opens the gate";
  EXPECT_EQ(m->AnnouncementText(), "");
  // Reads the log afresh on each call, so the later count includes whatever the second request
  // adds.
  const auto warnings = [this] { return E().Log().Texts(engine::LogLevel::Warning); };
  EXPECT_TRUE(Errors().empty()) << "a refused request is no error: " << Errors().front();
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(base + "/api/announcement?gid=7&svrid=-1"), std::string::npos) << "the warning names the address";
  m->GetAnnouncementData(7, -1);
  ASSERT_TRUE(StepUntilDataGet(m));
  EXPECT_EQ(warnings().size(), 1u) << "said once";

  ClearLog();
  // With no address the call finishes by itself: DataGet is checked straight after it, with no
  // frame stepped in between.
  LocalConfigManager::LocalCfgData().WebCenterUrl.reset();
  m->GetAnnouncementData(7, -1);
  EXPECT_TRUE(m->DataGet) << "without a web-center address there is nothing to wait for";
  EXPECT_FALSE(m->IsRequesting());
  EXPECT_TRUE(Errors().empty()) << "a configuration may name no web center: " << Errors().front();
  EXPECT_TRUE(warnings().empty());
  const auto notes = E().Log().Texts(engine::LogLevel::Info);
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                          [](const std::string& n) { return n.find("no web-center address configured") != std::string::npos; }));
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

// An expired certificate gets no announcement, and the run's one warning of missing announcements
// says why; a trusted web center's announcement comes over https.
TEST_F(AnnouncementManagerTest, AnAnnouncementOverHttps) {
  const auto& certs = testing::Certificates();
  ASSERT_EQ(certs.error, "");
  std::string error;
  ASSERT_TRUE(engine::WebRequest::SetTrustedRoots({certs.root, true}, error)) << error;
  // The expired certificate goes first, so the second pass also shows that a rejected server does
  // not spoil the next request.
  for (const std::string& cert : {certs.expired, certs.server}) {
    SCOPED_TRACE(cert);
    const bool trusted = cert == certs.server;
    peer::WebCenterPeer web(0, peer::WebCenterTls{cert, certs.key});
    web.setReply("/api/announcement", peer::WebReply{200, R"({"notices":["over tls"]})"});
    LocalConfigManager::LocalCfgData().WebCenterUrl = web.url();
    AnnouncementManager* m = AnnouncementManager::Instance();
    m->GetAnnouncementData(7, -1);
    ASSERT_TRUE(StepUntilDataGet(m));
    EXPECT_EQ(m->AnnouncementText(), trusted ? R"({"notices":["over tls"]})" : "");
    // Verification fails during the handshake, before any HTTP request is sent, so the untrusted
    // peer counts none.
    EXPECT_EQ(web.requestCount(), trusted ? 1u : 0u);
    if (!trusted) {
      const auto warnings = E().Log().Texts(engine::LogLevel::Warning);
      EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("no announcements: Server certificate verification failed") != std::string::npos &&
               w.find("certificate has expired") != std::string::npos;
      }));
    }
  }
}

}  // namespace
}  // namespace yarv
