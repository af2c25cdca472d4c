// Web requests over https against the web-center peer and raw sockets: trusted roots, refused
// certificates, a stalled handshake, a redirect to plain http and malformed TLS records.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "net/peer/WebCenterPeer.h"
#include "tests/support/ClientTest.h"
#include "tests/support/TestCertificates.h"

namespace yarv {
namespace {

using peer::WebCenterPeer;
using peer::WebCenterTls;
using peer::WebReply;
using testing::Certificates;
using Roots = engine::WebRequest::TrustedRoots;

// A TCP server on 127.0.0.1 that reads the client's first bytes and answers each connection with
// `reply` and a close, or (hold) keeps it open and silent until destroyed.
class RawTlsPeer {
 public:
  RawTlsPeer(std::string reply, bool hold) : m_reply(std::move(reply)), m_hold(hold) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, 4) == 0 &&
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~RawTlsPeer() {
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_stop = true;
    }
    m_stopped.notify_all();
    ::shutdown(m_listen, SHUT_RDWR);
    m_thread.join();
    ::close(m_listen);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/api/announcement"; }

  int port = 0;

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd < 0) return;
      char hello[2048];
      if (::recv(fd, hello, sizeof hello, 0) > 0 && !m_reply.empty())
        (void)::send(fd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
      if (m_hold) {
        std::unique_lock<std::mutex> g(m_lock);
        m_stopped.wait(g, [this] { return m_stop; });
      }
      ::close(fd);
    }
  }

  std::string m_reply;
  bool m_hold;
  int m_listen = -1;
  std::mutex m_lock;
  std::condition_variable m_stopped;
  bool m_stop = false;
  std::thread m_thread;
};

class WebRequestHttpsTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_EQ(Certificates().error, "");
  }
  void TearDown() override {
    std::string error;
    engine::WebRequest::SetTrustedRoots({}, error);
    ClientTest::TearDown();
  }
  void Trust(Roots roots) {
    std::string error;
    ASSERT_TRUE(engine::WebRequest::SetTrustedRoots(std::move(roots), error)) << error;
  }
  // Sends the request and steps frames until it is done (10 s of real time at most).
  std::shared_ptr<engine::WebRequest> Run(std::shared_ptr<engine::WebRequest> req, double timeout = 5) {
    req->SetTimeout(timeout);
    auto op = req->Send();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
      E().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone()) << req->url();
    return req;
  }
  static std::unique_ptr<WebCenterPeer> Peer(const std::string& cert) {
    return std::make_unique<WebCenterPeer>(0, WebCenterTls{cert, Certificates().key});
  }
};

TEST_F(WebRequestHttpsTest, TheTrustedPeerAnswersOverHttps) {
  const std::string dir = engine::Paths::MakeTemporaryFolder("https-files");
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/1/a.bin", std::string(70000, 'a'), error)) << error;
  auto web = Peer(Certificates().server);
  web->serveFiles(dir);
  ASSERT_EQ(web->url().rfind("https://127.0.0.1:", 0), 0u);
  web->setReply(std::string(WebCenterPeer::kAnnouncementPath), {200, "news", "text/plain"});
  Trust({Certificates().root, true});

  auto news = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
  EXPECT_EQ(news->error(), "");
  EXPECT_EQ(news->text(), "news");
  auto file = Run(engine::WebRequest::Get(web->filesUrl() + "1/a.bin"));
  EXPECT_EQ(file->error(), "");
  EXPECT_EQ(file->text(), std::string(70000, 'a'));
  auto event = Run(engine::WebRequest::Post(web->url() + "api/analytics/event", {{"event", "login"}}));
  EXPECT_EQ(event->error(), "");
  ASSERT_EQ(web->requestsFor(std::string(WebCenterPeer::kAnalyticsPath)).size(), 1u);
  EXPECT_EQ(web->requestsFor(std::string(WebCenterPeer::kAnalyticsPath))[0].body, "event=login");

  // The root file alone (without the system's roots) and "localhost" as the host name.
  Trust({Certificates().root, false});
  auto local = Run(engine::WebRequest::Get("https://localhost:" + std::to_string(web->port()) + "/api/announcement"));
  EXPECT_EQ(local->error(), "");
  EXPECT_EQ(local->text(), "news");
  engine::Paths::DeleteRecursively(dir);
}

TEST_F(WebRequestHttpsTest, RefusedCertificatesReachTheCallerAndNoRequestIsSent) {
  struct Case {
    const char* what;
    std::string cert;
    Roots roots;
    std::string reason;
  };
  const auto& c = Certificates();
  const Case cases[] = {
      {"a root nobody trusts", c.untrusted, {c.root, true}, "unable to get local issuer certificate"},
      {"the system roots only", c.server, {}, "unable to get local issuer certificate"},
      {"the other root only", c.server, {c.otherRoot, false}, "unable to get local issuer certificate"},
      {"another host name", c.otherHost, {c.root, true}, "the certificate does not name 127.0.0.1"},
      {"expired", c.expired, {c.root, true}, "certificate has expired"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto web = Peer(k.cert);
    Trust(k.roots);
    auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
    EXPECT_EQ(req->error(), "Server certificate verification failed for 127.0.0.1:" + std::to_string(web->port()) +
                                ": " + k.reason);
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_EQ(req->text(), "");
    EXPECT_EQ(web->requestCount(), 0u) << "the request went out over a refused connection";
  }
}

TEST_F(WebRequestHttpsTest, UnusableRootsFailEveryHttpsRequest) {
  const std::string dir = engine::Paths::MakeTemporaryFolder("https-roots");
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/junk.pem", "not a certificate", error));
  auto web = Peer(Certificates().server);
  const struct {
    Roots roots;
    std::string error;
  } cases[] = {
      {{dir + "/junk.pem", true}, "Cannot load the trusted roots from '" + dir + "/junk.pem'"},
      {{dir + "/missing.pem", true}, "Cannot load the trusted roots from '" + dir + "/missing.pem'"},
      {{"", false}, "No trusted roots: the system roots are off and no root file is set"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.error);
    EXPECT_FALSE(engine::WebRequest::SetTrustedRoots(k.roots, error));
    EXPECT_EQ(error.substr(0, k.error.size()), k.error);
    auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
    EXPECT_EQ(req->error().substr(0, k.error.size()), k.error);
    EXPECT_EQ(req->responseCode(), 0);
  }
  EXPECT_EQ(web->requestCount(), 0u);
  engine::Paths::DeleteRecursively(dir);
}

TEST_F(WebRequestHttpsTest, ARedirectToPlainHttpIsNotFollowed) {
  auto web = Peer(Certificates().server);
  WebCenterPeer plain;
  plain.setReply(std::string(WebCenterPeer::kAnnouncementPath), {200, "spoofed", "text/plain"});
  WebReply moved{302, "moved", "text/plain"};
  moved.location = plain.url() + "api/announcement";
  web->setReply(std::string(WebCenterPeer::kAnnouncementPath), moved);
  Trust({Certificates().root, true});
  auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
  EXPECT_EQ(req->error(), "Redirect not followed: HTTP 302 to '" + moved.location + "'");
  EXPECT_EQ(req->responseCode(), 302);
  EXPECT_EQ(plain.requestCount(), 0u);
}

TEST_F(WebRequestHttpsTest, AServerThatStallsInTheHandshakeEndsWithTheTimeout) {
  RawTlsPeer silent("", true);
  ASSERT_GT(silent.port, 0);
  Trust({Certificates().root, true});
  auto req = Run(engine::WebRequest::Get(silent.Url()), 1);
  EXPECT_EQ(req->error(), engine::WebRequest::kTimeoutError);
  EXPECT_EQ(req->text(), "");
}

TEST_F(WebRequestHttpsTest, MalformedTlsRecordsEndInACleanError) {
  std::mt19937 random(167);
  std::string noise(4096, '\0');
  for (char& ch : noise) ch = static_cast<char>(random());
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string reply;
  } cases[] = {
      {"nothing", ""},
      {"a plain http answer", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"},
      {"a handshake record longer than what follows", "\x16\x03\x03\xff\xff\x02\x00\x00"s},
      {"a server hello with a garbage body", "\x16\x03\x03\x00\x08\x02\x00\x00\x04\xde\xad\xbe\xef"s},
      {"a fatal alert", "\x15\x03\x03\x00\x02\x02\x28"s},
      {"a record of an unknown type", "\x42\x03\x03\x00\x04\x00\x01\x02\x03"s},
      {"noise", noise},
  };
  Trust({Certificates().root, true});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RawTlsPeer peer(k.reply, false);
    ASSERT_GT(peer.port, 0);
    auto req = Run(engine::WebRequest::Get(peer.Url()));
    EXPECT_NE(req->error(), "");
    EXPECT_NE(req->error(), engine::WebRequest::kTimeoutError);
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_EQ(req->text(), "");
  }
}

}  // namespace
}  // namespace yarv
