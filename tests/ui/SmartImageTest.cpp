// Web pictures against a loopback server: which URLs download, one download per key, the disk
// cache by MD5, the platform rule for cached files, refused answers and time-outs, and the
// texture cache shared by every component.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "assets/FileTool.h"
#include "engine/Paths.h"
#include "engine/Widgets.h"
#include "frame/CoroutineTool.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/widgets/visuals/SmartImage.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificates.h"
#include "engine/WebRequest.h"
#include "peers/WebCenterPeer.h"

namespace yarv::testing {
namespace {

// Exercises SmartImage with small pictures served from another thread, telling them apart by
// width: 64 for /pic.png, 8 for /other.png. A test asks for a download with ReadyImage, for
// display with LoadImage, and then calls Settle, which steps frames until the shared map
// mCacheTexture holds no null texture. A null entry there means a download under way, and a failed
// one takes its key out again. Platform, size limit and time-out are static, so the fixture sets
// them before each test and puts them back afterwards.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// Builds 33 bytes: the PNG signature and a single IHDR chunk, whose 13 data bytes are width,
// height and five format bytes. Both literals need an explicit length; without it the second would
// end at its first zero byte. There is no pixel data, so tests can judge a picture only by its
// size.
std::string Png(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5) +
         Be32(0);
}

class PictureServer {
 public:
  PictureServer() {
    server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(Png(64, 32), "image/png");
    });
    server.Get("/other.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(Png(8, 8), "image/png"); });
    server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
      // The body is a picture like the others, so only the status gives a reason to refuse it.
      res.status = 404;
      res.set_content(Png(1, 1), "image/png");
    });
    server.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    server.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      // 33 + 4096 = 4129 bytes, above the fixture's limit of 1024, though the start is a proper
      // picture header.
      res.set_content(Png(4, 4) + std::string(4096, '\0'), "image/png");
    });
    server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> g(lock);
      // Holds the answer for up to 5 seconds, well past the 0.3 second time-out of the test that
      // asks for it, or until the destructor sets release.
      released.wait_for(g, std::chrono::seconds(5), [this] { return release; });
      res.set_content(Png(2, 2), "image/png");
    });
    port = server.Start();
  }
  ~PictureServer() {
    {
      // The flag changes under the lock so that a handler cannot miss it between testing the
      // condition and going to sleep. Handlers are woken before Stop, so a waiting one does not
      // have to run out its 5 seconds first.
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
  // Atomic because the handler counts on the server's side while the test reads the number.
  std::atomic<int> hits{0};
};

class SmartImageTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ASSERT_TRUE(CoroutineTool::Instance());
    // Fixes the platform to one that reads cached files back, whatever machine runs the tests.
    SmartImage::Platform = AssetPlatform::Android;
    SmartImage::MaxBytes = 1024;
    SmartImage::TimeoutSeconds = 5;
  }
  void TearDown() override {
    SmartImage::Platform = AssetDefine::kPlatform;
    SmartImage::MaxBytes = uint64_t{8} << 20;
    SmartImage::TimeoutSeconds = 30;
    AssetsTest::TearDown();
  }
  SmartImage* NewImage(const std::string& name) {
    engine::SceneObject* obj = E().CreateObject(name);
    // The RawImage goes on first, so it is already there when SmartImage, which shows its texture
    // through mrawImage, is added.
    obj->AddComponent<engine::RawImage>();
    return obj->AddComponent<SmartImage>();
  }
  static const engine::Texture2D* Shown(SmartImage* image) { return image->mrawImage->texture.get(); }
  // Steps frames until no key is downloading (bounded in real time: the server runs on a thread).
  bool Settle(double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      Step();
      bool pending = false;
      // An empty map counts as settled, which is how a lone failed download ends; callers must
      // therefore check separately whether a picture arrived.
      for (const auto& [key, texture] : SmartImage::mCacheTexture()) pending = pending || !texture;
      if (!pending) return true;
      std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
};

TEST_F(SmartImageTest, DownloadsOncePerKeyStoresTheFileByMd5AndShowsTheLatestRequest) {
  PictureServer srv;
  SmartImage* image = NewImage("Picture");
  const std::string url = srv.Url("/pic.png"), other = srv.Url("/other.png");
  image->ReadyImage(url);
  image->ReadyImage(url);
  image->ReadyImage(other);
  // Both keys are in the map by now but neither has its texture, so not all is ready.
  EXPECT_FALSE(SmartImage::IsAllReady());
  image->LoadImage(url);
  // Both calls come before any frame has run, so the 8 wide picture must show in the end whichever
  // download finishes first.
  image->LoadImage(other);  // the later call wins
  ASSERT_TRUE(Settle());
  EXPECT_EQ(srv.hits.load(), 1);
  EXPECT_TRUE(SmartImage::IsAllReady());
  ASSERT_TRUE(Shown(image));
  EXPECT_EQ(Shown(image)->width, 8);

  const std::string key = FileTool::GetMD5HashFromStr(url);
  EXPECT_EQ(SmartImage::Key(url), key);
  const std::string file = engine::Paths::Combine(E().App().persistentDataPath, "DownLoadImg/" + key + ".png");
  std::string bytes, err;
  ASSERT_TRUE(engine::Paths::ReadAllBytes(file, bytes, err)) << err;
  EXPECT_EQ(bytes, Png(64, 32)) << "the file holds the bytes as received";

  image->LoadImage(url);  // cached: shown at once
  EXPECT_EQ(Shown(image)->width, 64);

  SmartImage* second = NewImage("Second");
  EXPECT_EQ(SmartImage::mCacheTexture().size(), 2u) << "a new component keeps the shared cache";
  second->LoadImage(url);
  ASSERT_TRUE(Shown(second));
  // The same texture object, not an equal copy: the second component took it from the shared map
  // without a frame step.
  EXPECT_EQ(Shown(second), Shown(image));
}

// A web picture over https is cached from a trusted server; from one whose certificate is for
// another host nothing is fetched or cached, and the error names the reason.
TEST_F(SmartImageTest, APictureOverHttpsIsCachedOnlyFromATrustedServer) {
  const auto& certs = Certificates();
  ASSERT_EQ(certs.error, "");
  std::string error;
  ASSERT_TRUE(engine::WebRequest::SetTrustedRoots({certs.root, true}, error)) << error;
  const std::string dir = engine::Paths::MakeTemporaryFolder("https-pictures");
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/pic.png", Png(16, 4), error)) << error;
  for (const std::string& cert : {certs.server, certs.otherHost}) {
    SCOPED_TRACE(cert);
    const bool trusted = cert == certs.server;
    peer::WebCenterPeer web(0, peer::WebCenterTls{cert, certs.key});
    web.serveFiles(dir);
    const std::string url = web.filesUrl() + "pic.png";
    SmartImage* image = NewImage("Picture");
    // Drops the errors of the round before, so that the search for the certificate message speaks
    // only of this server.
    ClearLog();
    image->ReadyImage(url);
    image->LoadImage(url);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(engine::Paths::FileExists(SmartImage::CacheFile(SmartImage::Key(url))), trusted);
    ASSERT_EQ(Shown(image) != nullptr, trusted);
    if (trusted) EXPECT_EQ(Shown(image)->width, 16);
    // With the wrong certificate the connection ends before a request is sent, so the server
    // counts none.
    EXPECT_EQ(web.requestCount(), trusted ? 1u : 0u);
    EXPECT_EQ(ErrorContains("the certificate does not name 127.0.0.1"), !trusted);
  }
  engine::Paths::DeleteRecursively(dir);
}

TEST_F(SmartImageTest, ACachedFileIsReadBackExceptOnIPhone) {
  PictureServer srv;
  const std::string url = srv.Url("/pic.png");
  for (AssetPlatform platform : {AssetPlatform::Android, AssetPlatform::IPhonePlayer}) {
    SmartImage::Platform = platform;
    SmartImage* image = NewImage("Picture");
    image->ReadyImage(url);
    ASSERT_TRUE(Settle());
    // Emptying the map leaves only the file on disk, so the next ReadyImage has to choose between
    // disk and network. In the iPhone round the file is there as well, and the one extra hit shows
    // that it was passed over.
    SmartImage::mCacheTexture().clear();  // as after a restart
    const int before = srv.hits.load();
    image->ReadyImage(url);
    image->LoadImage(url);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(srv.hits.load() - before, platform == AssetPlatform::IPhonePlayer ? 1 : 0);
    ASSERT_TRUE(Shown(image));
    EXPECT_EQ(Shown(image)->width, 64);
  }
}

TEST_F(SmartImageTest, ACachedFileThatIsNoPictureIsDroppedAndDownloadedAgain) {
  PictureServer srv;
  const std::string url = srv.Url("/pic.png");
  const std::string file = SmartImage::CacheFile(SmartImage::Key(url));
  std::string err;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(file, "<html>old error page</html>", err)) << err;
  SmartImage* image = NewImage("Picture");
  image->ReadyImage(url);
  ASSERT_TRUE(Settle());
  // The first request meets the planted file and asks the server nothing. Since its bytes are no
  // picture, the key and the file both go, which clears the way for the second request to
  // download.
  EXPECT_EQ(srv.hits.load(), 0);
  EXPECT_TRUE(SmartImage::mCacheTexture().empty());
  EXPECT_FALSE(engine::Paths::FileExists(file));
  image->ReadyImage(url);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(srv.hits.load(), 1);
  EXPECT_TRUE(SmartImage::IsAllReady());
  EXPECT_TRUE(engine::Paths::FileExists(file));
}

TEST_F(SmartImageTest, RefusedUrlsAndAnswersCacheNothing) {
  PictureServer srv;
  SmartImage::TimeoutSeconds = 0.3;
  // The first two URLs contain "http" away from the start, so looking for it anywhere in the text
  // would accept them. The field started tells whether a URL gets as far as a download.
  struct Case {
    std::string url;
    bool started;
  } cases[] = {
      {"ftp://127.0.0.1/http/pic.png", false},
      {"/local/Http/pic.png", false},
      {"", false},
      {srv.Url("/missing.png"), true},
      {srv.Url("/page.png"), true},
      {srv.Url("/huge.png"), true},
      {srv.Url("/slow.png"), true},
  };
  for (const auto& c : cases) {
    SmartImage* image = NewImage("Picture");
    ClearLog();
    image->ReadyImage(c.url);
    // Checked before any frame runs: an accepted URL enters the map at once with a null texture, a
    // refused one never does.
    EXPECT_EQ(SmartImage::mCacheTexture().size(), c.started ? 1u : 0u) << c.url;
    image->LoadImage(c.url);
    ASSERT_TRUE(Settle()) << c.url;
    EXPECT_TRUE(SmartImage::mCacheTexture().empty()) << c.url << ": a failure forgets the key";
    EXPECT_FALSE(Shown(image)) << c.url;
    // Only a download that failed logs its URL; a refused URL is passed over without that message.
    EXPECT_EQ(ErrorContains("Url:" + c.url), c.started) << c.url;
    if (!c.url.empty()) {
      EXPECT_FALSE(engine::Paths::FileExists(SmartImage::CacheFile(SmartImage::Key(c.url)))) << c.url;
    }
  }
  // An empty map does not count as ready, although nothing is pending.
  EXPECT_FALSE(SmartImage::IsAllReady());
}

TEST_F(SmartImageTest, ReadyWithATextureRegistersItUnlessTheKeyIsPresent) {
  SmartImage* image = NewImage("Picture");
  auto a = std::make_shared<engine::Texture2D>();
  auto b = std::make_shared<engine::Texture2D>();
  // A null entry would look like a download that nothing will ever finish, so no key may be added
  // here.
  image->ReadyImage("any", nullptr);
  EXPECT_TRUE(SmartImage::mCacheTexture().empty()) << "no key left waiting for ever";
  image->ReadyImage("any", a);
  image->ReadyImage("any", b);
  // "any" is no web address, yet it shows, because a registered key is served from the map.
  image->LoadImage("any");
  EXPECT_EQ(Shown(image), a.get());
  EXPECT_TRUE(SmartImage::IsAllReady());
}

}  // namespace
}  // namespace yarv::testing
