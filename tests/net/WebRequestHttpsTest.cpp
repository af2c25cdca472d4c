// Web requests over https against the web-center peer and raw sockets: trusted roots, refused
// certificates, a stalled handshake and its cancel, a trickling reply, a redirect to plain http
// and malformed TLS records.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "peers/WebCenterPeer.h"
#include "tests/support/ClientTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestCertificates.h"

namespace yarv {
namespace {

using peer::WebCenterPeer;
using peer::WebCenterTls;
using peer::WebFault;
using peer::WebReply;
using testing::Certificates;
using Roots = engine::WebRequest::TrustedRoots;

// A TCP server on 127.0.0.1 that reads the client's first bytes and answers each connection with
// `reply` and a close, or (hold) keeps it open and silent until the client closes it or the peer
// is destroyed.
class RawTlsPeer {
 public:
  // The port stays 0 unless bind, listen and getsockname all succeed, so a test must check that it
  // is above 0 before it uses Url().
  RawTlsPeer(std::string reply, bool hold) : m_reply(std::move(reply)), m_hold(hold) {
    // A failed pipe leaves both ends at -1. poll ignores a negative descriptor, so the peer still
    // serves, but nothing can then wake a held connection.
    if (::pipe(m_wake) != 0) m_wake[0] = m_wake[1] = -1;
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zero port in `addr` lets the kernel pick a free one, and getsockname reads back which it
    // was. Tests running side by side therefore don't collide.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, 4) == 0 &&
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    // The thread starts last because Serve uses the listening socket and the pipe as soon as it
    // runs.
    m_thread = std::thread([this] { Serve(); });
  }
  // The order matters: the byte in the pipe ends a held poll, the shutdown ends a blocked accept,
  // and the join waits for Serve to return. The descriptors are closed only after that, so the
  // thread never works on a number that has been closed or reused.
  ~RawTlsPeer() {
    if (m_wake[1] >= 0) (void)::write(m_wake[1], "x", 1);
    ::shutdown(m_listen, SHUT_RDWR);
    m_thread.join();
    ::close(m_listen);
    for (const int fd : m_wake)
      if (fd >= 0) ::close(fd);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/api/announcement"; }
  // Waits (5 s at most) until `n` clients have sent their first bytes; or, held, closed their end.
  bool WaitForHellos(int n) { return WaitFor(m_hellos, n); }
  bool WaitForClosed(int n) { return WaitFor(m_closed, n); }

  int port = 0;

 private:
  // Connections are served one after another on the one thread, so a held connection keeps the
  // next client waiting in the listen queue. A failing accept is the only way out of the loop.
  void Serve() {
    for (;;) {
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd < 0) return;
      char hello[2048];
      // One successful read is enough to count as a hello. The bytes are not parsed and may be
      // just part of what the client sends.
      const bool said = ::recv(fd, hello, sizeof hello, 0) > 0;
      if (said) Count(m_hellos);
      // MSG_NOSIGNAL turns a write to a client that has already gone into an error return;
      // otherwise SIGPIPE would end the whole test process.
      if (said && !m_reply.empty()) (void)::send(fd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
      if (m_hold) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The wake byte is never read, so the pipe stays readable and any connection held after it
        // is let go at once as well. Leaving this way does not count as closed by the client.
        while (::poll(fds, 2, -1) > 0 && fds[1].revents == 0) {
          // Further bytes from the client are thrown away. An end of stream or a socket error
          // counts as the client having closed.
          if (::recv(fd, hello, sizeof hello, 0) <= 0) {
            Count(m_closed);
            break;
          }
        }
      }
      ::close(fd);
    }
  }
  void Count(int& counter) {
    {
      // The counter changes under the lock that WaitFor holds while it tests its condition, so a
      // waiter can't miss the change between its test and its sleep.
      std::lock_guard<std::mutex> g(m_lock);
      ++counter;
    }
    m_changed.notify_all();
  }
  // The counter is taken by reference so that the condition reads its current value after each
  // wake-up. A count already reached returns at once, and false means the five seconds ran out.
  bool WaitFor(const int& counter, int n) {
    std::unique_lock<std::mutex> g(m_lock);
    return m_changed.wait_for(g, std::chrono::seconds(5), [&] { return counter >= n; });
  }

  std::string m_reply;
  bool m_hold;
  int m_listen = -1;
  int m_wake[2] = {-1, -1};  // written once to end a held connection
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_hellos = 0;
  int m_closed = 0;
  std::thread m_thread;
};

// Trusted roots are set through a static call and so are shared by all requests in the process.
// Each test sets the roots it needs, and TearDown puts the default back.
class WebRequestHttpsTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Without usable certificates every test here would fail for a misleading reason, so the test
    // body does not run at all.
    ASSERT_EQ(Certificates().error, "");
  }
  void TearDown() override {
    std::string error;
    // Roots left over from this test would change the outcome of later https requests in the same
    // process.
    engine::WebRequest::SetTrustedRoots({}, error);
    ClientTest::TearDown();
  }
  void Trust(Roots roots) {
    std::string error;
    // A failed ASSERT in a helper returns from the helper only: the test is marked as failed but
    // its body carries on.
    ASSERT_TRUE(engine::WebRequest::SetTrustedRoots(std::move(roots), error)) << error;
  }
  // Sends the request and steps frames until it is done (10 s of real time at most).
  std::shared_ptr<engine::WebRequest> Run(std::shared_ptr<engine::WebRequest> req, double timeout = 5) {
    // The default timeout of 5 s lies below the loop's 10 s, so a request normally ends by its own
    // bound and the loop's limit catches one that never finishes.
    req->SetTimeout(timeout);
    auto op = req->Send();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
      // Each pass advances the engine by 16 ms of game time but sleeps for about 1 ms, which is
      // why the loop is bounded by the steady clock and not by a number of frames.
      E().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This is an EXPECT so that the request is still returned and the caller's own checks can show
    // what state it was left in.
    EXPECT_TRUE(op->isDone()) << req->url();
    return req;
  }
  // All certificates are served with the one shared key, so any certificate passed here must have
  // been issued for that key.
  static std::unique_ptr<WebCenterPeer> Peer(const std::string& cert) {
    return std::make_unique<WebCenterPeer>(0, WebCenterTls{cert, Certificates().key});
  }
};

TEST_F(WebRequestHttpsTest, TheTrustedPeerAnswersOverHttps) {
  const std::string dir = engine::Paths::MakeTemporaryFolder("https-files");
  std::string error;
  // 70,000 bytes don't fit in one TLS record, which holds at most 16,384 bytes of plain text, so
  // the reply has to be put together from at least five.
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/1/a.bin", std::string(70000, 'a'), error)) << error;
  auto web = Peer(Certificates().server);
  web->serveFiles(dir);
  ASSERT_EQ(web->url().rfind("https://127.0.0.1:", 0), 0u);
  web->setReply(std::string(WebCenterPeer::kAnnouncementPath), {200, "news", "text/plain"});
  // The second member says whether the system's roots are trusted in addition to the file.
  Trust({Certificates().root, true});

  auto news = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
  EXPECT_EQ(news->error(), "");
  EXPECT_EQ(news->text(), "news");
  auto file = Run(engine::WebRequest::Get(web->filesUrl() + "1/a.bin"));
  EXPECT_EQ(file->error(), "");
  EXPECT_EQ(file->text(), std::string(70000, 'a'));
  auto event = Run(engine::WebRequest::Post(web->url() + "api/analytics/event", {{"event", "login"}}));
  EXPECT_EQ(event->error(), "");
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(web->requestsFor(std::string(WebCenterPeer::kAnalyticsPath)).size(), 1u);
  EXPECT_EQ(web->requestsFor(std::string(WebCenterPeer::kAnalyticsPath))[0].body, "event=login");

  // The root file alone (without the system's roots) and "localhost" as the host name.
  Trust({Certificates().root, false});
  auto local = Run(engine::WebRequest::Get("https://localhost:" + std::to_string(web->port()) + "/api/announcement"));
  EXPECT_EQ(local->error(), "");
  EXPECT_EQ(local->text(), "news");

  // Without alternative names, the common name is the host's.
  auto named = Peer(Certificates().commonNameOnly);
  named->setReply(std::string(WebCenterPeer::kAnnouncementPath), {200, "named", "text/plain"});
  auto byName = Run(engine::WebRequest::Get("https://localhost:" + std::to_string(named->port()) + "/api/announcement"));
  EXPECT_EQ(byName->error(), "");
  EXPECT_EQ(byName->text(), "named");
  engine::Paths::DeleteRecursively(dir);
}

// Each case breaks one condition of the verification: the chain to a trusted root, the host name
// or the validity period. The reason has to reach the caller word for word.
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
      {"another alternative name, the right common name", c.otherAltName, {c.root, true},
       "the certificate does not name 127.0.0.1"},
      {"expired", c.expired, {c.root, true}, "certificate has expired"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new peer for each case starts its request count at zero, so the last check speaks for this
    // case alone.
    auto web = Peer(k.cert);
    Trust(k.roots);
    auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
    EXPECT_EQ(req->error(), "Server certificate verification failed for 127.0.0.1:" + std::to_string(web->port()) +
                                ": " + k.reason);
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_EQ(req->text(), "");
    // A count of zero shows that verification comes before the request is written, so no path,
    // header or body reaches a refused server.
    EXPECT_EQ(web->requestCount(), 0u) << "the request went out over a refused connection";
  }
}

// Roots that can't be loaded must not fall back to an earlier or default set: SetTrustedRoots
// returns false, and requests made afterwards fail with the same error.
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
    // Only the start is compared, so the message may go on with further detail after the expected
    // text.
    EXPECT_EQ(error.substr(0, k.error.size()), k.error);
    auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
    EXPECT_EQ(req->error().substr(0, k.error.size()), k.error);
    EXPECT_EQ(req->responseCode(), 0);
  }
  // One peer serves all the cases, so this single check covers every request made in the loop.
  EXPECT_EQ(web->requestCount(), 0u);
  engine::Paths::DeleteRecursively(dir);
}

TEST_F(WebRequestHttpsTest, ARedirectToPlainHttpIsNotFollowed) {
  auto web = Peer(Certificates().server);
  // The plain peer has a valid answer ready, so a client that did follow the redirect would
  // succeed there and fail the checks below.
  WebCenterPeer plain;
  plain.setReply(std::string(WebCenterPeer::kAnnouncementPath), {200, "spoofed", "text/plain"});
  WebReply moved{302, "moved", "text/plain"};
  moved.location = plain.url() + "api/announcement";
  web->setReply(std::string(WebCenterPeer::kAnnouncementPath), moved);
  Trust({Certificates().root, true});
  auto req = Run(engine::WebRequest::Get(web->url() + "api/announcement"));
  EXPECT_EQ(req->error(), "Redirect not followed: HTTP 302 to '" + moved.location + "'");
  // The redirect itself is a complete HTTP answer, so its status stays readable although the
  // request ends in an error.
  EXPECT_EQ(req->responseCode(), 302);
  EXPECT_EQ(plain.requestCount(), 0u);
}

TEST_F(WebRequestHttpsTest, AServerThatStallsInTheHandshakeEndsWithTheTimeout) {
  RawTlsPeer silent("", true);
  ASSERT_GT(silent.port, 0);
  Trust({Certificates().root, true});
  // The peer holds the connection without answering, so the request's own bound of one second has
  // to end it, well before the limit in Run.
  auto req = Run(engine::WebRequest::Get(silent.Url()), 1);
  EXPECT_EQ(req->error(), engine::WebRequest::kTimeoutError);
  EXPECT_EQ(req->text(), "");
}

// A cancel or a time-out while the worker waits in the handshake returns at once on the main
// thread, the worker lets the connection go, and the request stays as it was ended.
TEST_F(WebRequestHttpsTest, ACancelInAStalledHandshakeNeverBlocksTheMainThread) {
  using Seconds = std::chrono::duration<double>;
  Trust({Certificates().root, true});
  for (const bool byTimeout : {false, true}) {
    SCOPED_TRACE(byTimeout ? "time-out" : "dispose");
    RawTlsPeer silent("", true);
    ASSERT_GT(silent.port, 0);
    auto req = engine::WebRequest::Get(silent.Url());
    // In the dispose case the bound is 10 s, so a quick end can come only from Dispose. In the
    // other case 0.3 s passes while the frames are stepped.
    req->SetTimeout(byTimeout ? 0.3 : 10);
    auto op = req->Send();
    // Waiting for the first bytes makes sure the worker is already inside the handshake; an
    // earlier cancel could end the request before it had connected.
    ASSERT_TRUE(silent.WaitForHellos(1)) << "the handshake did not begin";
    double longest = 0;  // the longest call on the main thread
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      if (byTimeout)
        E().Step(0.016f);
      else
        req->Dispose();
      // Only the engine call is timed, not the sleep, so the figure is how long the main thread
      // was really held up.
      longest = std::max(longest, Seconds(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_LT(longest, 0.05);
    EXPECT_EQ(req->error(), byTimeout ? engine::WebRequest::kTimeoutError : engine::WebRequest::kAbortedError);
    // The close is observed from the server's side, which proves that the worker let go of the
    // socket and not just that the request reports itself done.
    EXPECT_TRUE(silent.WaitForClosed(1)) << "the worker still holds the connection";
    // One more frame gives a late result from the worker the chance to arrive; it must not replace
    // the error already set.
    E().Step(0.016f);
    EXPECT_EQ(req->error(), byTimeout ? engine::WebRequest::kTimeoutError : engine::WebRequest::kAbortedError);
    EXPECT_EQ(req->text(), "");
  }
}

// A reply that trickles one byte a second ends at the request's bound with the time-out error;
// a download slow but above its minimum rate completes, however long it takes in all.
TEST_F(WebRequestHttpsTest, ATricklingReplyEndsAtTheRequestsBound) {
  if (testing::kPeerFaultsReportedByTsan) GTEST_SKIP() << "aborted slow replies: see kPeerFaultsReportedByTsan";
  using Seconds = std::chrono::duration<double>;
  const std::string path(WebCenterPeer::kAnnouncementPath);
  const struct {
    const char* what;
    double timeout;     // 0: a minimum rate instead
    double rate;        // bytes per second, over windows of `window`
    double window;
    size_t chunkBytes;  // sent every chunkDelayMs
    int chunkDelayMs;
    double endsAfter;   // seconds, at least
    bool completes;
  } cases[] = {
      {"a time-out", 1.5, 0, 0, 1, 1000, 1.5, false},
      {"a minimum rate", 0, 50, 1, 1, 1000, 1, false},
      {"above the minimum rate", 0, 20, 0.3, 20, 100, 0.9, true},
  };
  Trust({Certificates().root, true});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto web = Peer(Certificates().server);
    // At one byte a second these 200 bytes would take over three minutes, so the first two cases
    // must be cut short. In the third, 20 bytes every 100 ms make ten chunks with nine pauses
    // between them, hence at least 0.9 s. That is about 200 bytes a second against a required 20.
    web->setReply(path, {200, std::string(200, 'n'), "text/plain"});
    web->setFault(path, {.kind = WebFault::Slow, .chunkBytes = k.chunkBytes, .chunkDelayMs = k.chunkDelayMs});
    auto req = engine::WebRequest::Get(web->url() + "api/announcement");
    // A case sets either a total time or a minimum rate, never both, so it is clear which bound
    // ended the request.
    if (k.timeout > 0)
      req->SetTimeout(k.timeout);
    else
      req->SetMinimumRate(k.rate, k.window);
    const auto start = std::chrono::steady_clock::now();
    auto op = req->Send();
    const auto end = start + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
      E().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    const double took = Seconds(std::chrono::steady_clock::now() - start).count();
    // The lower limit shows that the bound did not strike early or, for the completed download,
    // that the reply really was slow.
    EXPECT_GE(took, k.endsAfter);
    // The request is sent once; a time-out must not lead to a silent second try.
    EXPECT_EQ(web->requestCount(), 1u);
    if (k.completes) {
      EXPECT_EQ(req->error(), "");
      EXPECT_EQ(req->text(), std::string(200, 'n'));
    } else {
      EXPECT_EQ(req->error(), engine::WebRequest::kTimeoutError);
      // One second of slack allows for a busy machine: the 1.5 s case has to end between 1.5 and
      // 2.5 s.
      EXPECT_LT(took, k.endsAfter + 1) << "the bound did not end the request";
      // Bytes that arrived before the time-out are not handed out as if they were the reply.
      EXPECT_EQ(req->text(), "");
    }
  }
}

TEST_F(WebRequestHttpsTest, MalformedTlsRecordsEndInACleanError) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(167);
  std::string noise(4096, '\0');
  for (char& ch : noise) ch = static_cast<char>(random());
  using namespace std::string_literals;
  // The s suffix on the binary replies keeps their zero bytes: a plain literal would be cut at the
  // first zero when it is turned into a std::string.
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
    // Without hold the peer closes after its reply, so the client meets the end of the stream and
    // does not wait for more.
    RawTlsPeer peer(k.reply, false);
    ASSERT_GT(peer.port, 0);
    auto req = Run(engine::WebRequest::Get(peer.Url()));
    EXPECT_NE(req->error(), "");
    // The failure has to come from the bad data or the close. A time-out here would mean that the
    // client sat waiting on a connection already known to be broken.
    EXPECT_NE(req->error(), engine::WebRequest::kTimeoutError);
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_EQ(req->text(), "");
  }
}

}  // namespace
}  // namespace yarv
