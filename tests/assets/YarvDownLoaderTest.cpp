/*
 * Runs YarvDownLoader against a peer on this machine and checks what reaches the disk, which
 * callback runs and how often. The fixture writes one body into a temporary folder, serves it
 * through web, and points Url() at that file and save at the target folder. Faults are set on the
 * peer by the file's path before a download starts. Run starts a download and steps frames until a
 * callback has counted itself, while the last two tests call StartDownload themselves to act in
 * mid-download.
 */
#include "assets/YarvDownLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "assets/FileTool.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "peers/WebCenterPeer.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/assets/ZipFixture.h"

namespace yarv {
namespace {

using YarvDownLoader::YarvDownLoader;
namespace fs = std::filesystem;
using peer::WebFault;

class YarvDownLoaderTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    served = fs::path(engine::Paths::MakeTemporaryFolder("yarv-served-"));
    fs::create_directories(served / "3/dir");
    std::string error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic((served / "3/dir/file.bin").string(), body, error));
    web.serveFiles(served.string());
    save = E().App().persistentDataPath + "/Temp/dir/";
  }
  void TearDown() override {
    web.stop();
    fs::remove_all(served);
    AssetsTest::TearDown();
  }
  // Counts instead of flags, so a callback that runs twice shows as 2.
  struct Outcome {
    int ok = 0;
    int fail = 0;
  };
  // Starts a download and steps frames (waiting for the loopback peer) until it reports.
  Outcome Run(const std::shared_ptr<YarvDownLoader>& d, int64_t maxLength = 0) {
    Outcome o;
    d->SetMaxLength(maxLength);
    d->StartDownload([&] { ++o.ok; }, [&] { ++o.fail; });
    // The limit is in real time because the peer answers in real time. If it passes, both counts
    // stay 0 and the caller's expectation of one outcome fails instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (o.ok + o.fail == 0 && std::chrono::steady_clock::now() < end) {
      Step(1, 0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(5, 0.02f);  // nothing more is reported afterwards
    return o;
  }
  std::string Url() const { return web.filesUrl() + "3/dir/file.bin"; }

  peer::WebCenterPeer web;
  fs::path served;
  std::string save;
  const std::string body = std::string(3000, 'q') + "tail";
};

TEST_F(YarvDownLoaderTest, NamesTheSavedFileAfterTheAddress) {
  YarvDownLoader d("http://h/x/a.b.bin?r=1", "/save/", "m");
  // The query is dropped and the name splits at its last dot, so a.b.bin?r=1 gives "a.b" and
  // ".bin". The folder is joined with a slash of its own, which is why "/save/" ends up with two.
  EXPECT_EQ(d.m_fileNameWithoutExt, "a.b");
  EXPECT_EQ(d.m_fileExt, ".bin");
  EXPECT_EQ(d.m_saveFilePath, "/save//a.b.bin");
  EXPECT_FALSE(d.IsStartDownload());
  EXPECT_EQ(d.GetProcess(), 0.0f);
  EXPECT_EQ(d.GetCurrentLength(), 0);
}

TEST_F(YarvDownLoaderTest, SavesAndVerifiesTheBody) {
  auto d = std::make_shared<YarvDownLoader>(Url(), save, FileTool::GetMD5HashFromStr(body));
  // The maximum equals the body's 3004 bytes, which must still pass: the limit is inclusive.
  const Outcome o = Run(d, static_cast<int64_t>(body.size()));
  EXPECT_EQ(o.ok, 1);
  EXPECT_EQ(o.fail, 0);
  EXPECT_TRUE(d->IsStartDownload());
  EXPECT_TRUE(d->Done());
  EXPECT_EQ(d->GetCurrentLength(), static_cast<int64_t>(body.size()));
  EXPECT_EQ(d->GetLength(), 0);
  std::string saved, error;
  ASSERT_TRUE(engine::Paths::ReadAllBytes(save + "file.bin", saved, error)) << error;
  EXPECT_EQ(saved, body);
  d->Destroy();
  EXPECT_EQ(d->GetProcess(), 0.0f);
}

TEST_F(YarvDownLoaderTest, EveryFaultIsExactlyOneFailure) {
  struct Case {
    const char* what;
    WebFault fault;
    std::string md5;
    int64_t maxLength;
  };
  const std::string md5 = FileTool::GetMD5HashFromStr(body);
  const Case cases[] = {
      {"HTTP error status", WebFault::HttpError, md5, 0},
      {"refused", WebFault::Refuse, md5, 0},
      {"body failing its MD5", WebFault::BadMd5, md5, 0},
      {"truncated body", WebFault::Truncate, md5, 0},
      {"wrong expected MD5", WebFault::None, std::string(32, '0'), 0},
      {"body larger than its record", WebFault::None, md5, 100},
  };
  for (const Case& c : cases) {
    // The peer outlives a case, so a fault left over would also hit the cases that need an honest
    // reply.
    web.clearFaults();
    if (c.fault != WebFault::None) web.setFault("/files/3/dir/file.bin", {.kind = c.fault, .status = 404});
    auto d = std::make_shared<YarvDownLoader>(Url(), save, c.md5);
    const Outcome o = Run(d, c.maxLength);
    EXPECT_EQ(o.ok, 0) << c.what;
    EXPECT_EQ(o.fail, 1) << c.what;
  }
  EXPECT_TRUE(ErrorContains("DownLoadError:HTTP error 404"));
}

TEST_F(YarvDownLoaderTest, NoOutcomeAfterDestroyOrOnceDropped) {
  if (testing::kPeerFaultsReportedByTsan) GTEST_SKIP() << "aborted requests: see kPeerFaultsReportedByTsan";
  // Holding the reply for 2000 ms keeps both downloads unfinished while they are destroyed or
  // dropped.
  web.setFault("/files/3/dir/file.bin", {.kind = WebFault::Timeout, .holdMs = 2000});
  int reports = 0;
  auto d = std::make_shared<YarvDownLoader>(Url(), save, FileTool::GetMD5HashFromStr(body));
  d->StartDownload([&] { ++reports; }, [&] { ++reports; });
  d->Destroy();
  auto dropped = std::make_shared<YarvDownLoader>(Url(), save, FileTool::GetMD5HashFromStr(body));
  dropped->StartDownload([&] { ++reports; }, [&] { ++reports; });
  dropped.reset();
  web.clearFaults();
  auto marker = std::make_shared<YarvDownLoader>(Url(), save, FileTool::GetMD5HashFromStr(body));
  // Run also steps the frames in which the first two could have reported, so the zero below
  // carries weight.
  EXPECT_EQ(Run(marker).ok, 1);  // a later download completes, the first two never report
  EXPECT_EQ(reports, 0);
}

// The download holds to the downloaders' minimum rate, not to a time-out: a body that trickles
// ends when a rate window is over (on a clock the test moves), well before the default
// time-out would end it, and the failure is reported once.
TEST_F(YarvDownLoaderTest, ATrickleEndsAtTheMinimumRate) {
  if (testing::kPeerFaultsReportedByTsan) GTEST_SKIP() << "aborted slow replies: see kPeerFaultsReportedByTsan";
  // At one byte per 20 ms the 3004 bytes need about a minute, so the body cannot complete during
  // the 10-second wait below.
  web.setFault("/files/3/dir/file.bin", {.kind = WebFault::Slow, .chunkBytes = 1, .chunkDelayMs = 20});
  std::atomic<double> now{500};
  engine::WebRequest::SetClock([&now] { return now.load(); });
  // Locals go in reverse order: d first, then the clock is put back, then now, which the clock
  // reads by reference. This also holds when a failed ASSERT returns early.
  struct Restore {
    ~Restore() { engine::WebRequest::SetClock(nullptr); }
  } restore;
  int ok = 0, fail = 0;
  auto d = std::make_shared<YarvDownLoader>(Url(), save, FileTool::GetMD5HashFromStr(body));
  d->StartDownload([&] { ++ok; }, [&] { ++fail; });
  ASSERT_TRUE(d->m_webRequest);
  EXPECT_EQ(d->m_webRequest->MinimumRate(), engine::WebRequest::kDownloadMinimumBytesPerSecond);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The test's clock stands at 500 while real time passes here, so waiting for the first byte uses
  // up none of the rate window.
  while (d->GetCurrentLength() == 0 && std::chrono::steady_clock::now() < end) {
    Step(1, 0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(d->GetCurrentLength(), 0) << "the trickle began";
  // Half a second short of the window the download must still be running; at exactly the window's
  // length it must fail.
  now = 500 + engine::WebRequest::kDownloadRateWindowSeconds - 0.5;
  Step(3, 0.02f);
  EXPECT_EQ(ok + fail, 0) << "ended before its rate window was over";
  now = 500 + engine::WebRequest::kDownloadRateWindowSeconds;
  Step(3, 0.02f);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(ErrorContains(std::string("DownLoadError:") + std::string(engine::WebRequest::kTimeoutError)));
}

}  // namespace
}  // namespace yarv
