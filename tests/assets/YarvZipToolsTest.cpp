/*
 * Checks how YarvZipTools unpacks an archive given as a path, as bytes in memory or to a worker
 * thread: what lands on disk, what the callbacks hear and which EUnzipError comes back. The
 * fixture gives a test a temporary root that holds both the archive and the out folder, so an
 * entry climbing one level above out would land where the test can see it and TearDown removes it.
 * Recorder keeps the reported names and results in order, and Read turns files into strings to
 * compare.
 */
#include "assets/YarvZipTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "tests/assets/ZipFixture.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using EUnzipError = YarvZipTools::EUnzipError;

std::string Read(const fs::path& p) {
  std::string out, error;
  // The marker keeps an unreadable file apart from an empty one in a comparison.
  return engine::Paths::ReadAllBytes(p.string(), out, error) ? out : std::string("<missing>");
}

// Records what an unpacking reported.
class Recorder : public YarvZipTools::UnzipCallback {
 public:
  bool OnPreUnzip(const engine::ZipEntry& entry) override { return entry.name != "skip.txt"; }
  void OnPostUnzip(const engine::ZipEntry& entry) override { post.push_back(entry.name); }
  void OnFinished(bool result) override { finished.push_back(result); }
  std::vector<std::string> post;
  // A list, so a second report would show as an extra element.
  std::vector<bool> finished;
};

class YarvZipToolsTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    root = fs::path(engine::Paths::MakeTemporaryFolder("yarv-unzip-test-"));
    out = root / "out";
  }
  void TearDown() override {
    fs::remove_all(root);
    ClientTest::TearDown();
  }
  std::string Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = (root / "a.zip").string();
    // The path is the same in each call, so a second archive in one test replaces the first.
    fs::remove(path);
    EXPECT_TRUE(testing::WriteZip(path, entries));
    return path;
  }
  fs::path root, out;
};

TEST_F(YarvZipToolsTest, UnpacksFoldersAndFilesWithProgressThatNeverReachesOne) {
  // dir/sub has no entry of its own, so that folder must come from the file's path.
  const std::string zip = Archive({{"dir/", ""}, {"dir/sub/a.txt", "alpha"}, {"skip.txt", "no"}, {"b.bin", "beta"}});
  Recorder rec;
  std::vector<float> progress;
  EUnzipError cause = EUnzipError::Other;
  ASSERT_TRUE(YarvZipTools::UnzipFile(zip, out.string(), "", &rec, [&](float v) { progress.push_back(v); }, &cause));
  EXPECT_EQ(cause, EUnzipError::None);
  EXPECT_TRUE(fs::is_directory(out / "dir"));
  EXPECT_EQ(Read(out / "dir/sub/a.txt"), "alpha");
  EXPECT_EQ(Read(out / "b.bin"), "beta");
  EXPECT_FALSE(fs::exists(out / "skip.txt"));
  EXPECT_EQ(rec.post, (std::vector<std::string>{"dir/sub/a.txt", "b.bin"}));
  EXPECT_EQ(rec.finished, std::vector<bool>{true});
  // Before a.txt the value is 0/4, before b.bin 1/4: the folder and the refused entry count
  // towards the 4 but not towards the files written.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f}));  // files written before, over 4 entries
}

TEST_F(YarvZipToolsTest, EntriesThatWouldLandOutsideTheOutputFolderAreSkipped) {
  // Entries are judged by where they end up, not by containing "..": a/../../up.txt resolves to
  // root/up.txt and is left out, while a/../in.txt resolves to out/in.txt and is written. The
  // unpacking as a whole still succeeds.
  const std::string zip = Archive({{"../escape.txt", "x"}, {"/abs.txt", "x"}, {"a/../../up.txt", "x"},
                                   {"a/../in.txt", "kept"}, {"ok.txt", "ok"}});
  ASSERT_TRUE(YarvZipTools::UnzipFile(zip, out.string(), "", nullptr, nullptr));
  EXPECT_FALSE(fs::exists(root / "escape.txt"));
  EXPECT_FALSE(fs::exists(root / "up.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
  EXPECT_EQ(Read(out / "in.txt"), "kept");
  EXPECT_EQ(Read(out / "ok.txt"), "ok");
}

TEST_F(YarvZipToolsTest, TheSecondFileFailingLeavesTheFirstAndReportsOnce) {
  const std::string zip = Archive({{"first.txt", "1"}, {"second.txt", "2"}, {"third.txt", "3"}});
  fs::create_directories(out / "second.txt" / "in");  // the second file cannot take this folder's place
  Recorder rec;
  EUnzipError cause = EUnzipError::None;
  EXPECT_FALSE(YarvZipTools::UnzipFile(zip, out.string(), "", &rec, [](float) {}, &cause));
  EXPECT_EQ(cause, EUnzipError::Other);
  EXPECT_EQ(Read(out / "first.txt"), "1");
  EXPECT_FALSE(fs::exists(out / "third.txt"));
  EXPECT_EQ(rec.finished, std::vector<bool>{false});
  ASSERT_FALSE(Errors().empty());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Errors().back().rfind("[ZipUtility.UnzipFile]: ", 0), 0u) << Errors().back();
}

// Two unpackings of one archive into one folder at once (two updaters on one folder) never
// share a temporary file: both succeed every time and leave whole files and nothing else.
TEST_F(YarvZipToolsTest, TwoUnpackingsIntoOneFolderNeverClash) {
  const std::string zip = Archive({{"a/one.bin", std::string(50000, '1')}, {"two.bin", std::string(70000, '2')}});
  std::atomic<int> failures = 0;
  auto unpack = [&] {
    for (int i = 0; i < 20; ++i)
      if (!YarvZipTools::UnzipFile(zip, out.string(), "", nullptr, nullptr)) ++failures;
  };
  std::thread first(unpack), second(unpack);
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Read(out / "a/one.bin"), std::string(50000, '1'));
  EXPECT_EQ(Read(out / "two.bin"), std::string(70000, '2'));
  // A leftover temporary file would raise this above two; the folder a adds nothing because
  // is_regular_file is false for it.
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(out)) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(YarvZipToolsTest, AFullDiskIsToldByItsErrorCode) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string zip = Archive({{"big.bin", std::string(64 * 1024, 'x')}});
  // The link must stand before the unpacking starts, so the folder is made here. remove_all in
  // TearDown deletes the link itself, not the device.
  fs::create_directories(out);
  fs::create_symlink("/dev/full", out / "big.bin");  // a device is written in place: ENOSPC
  EUnzipError cause = EUnzipError::None;
  EXPECT_FALSE(YarvZipTools::UnzipFile(zip, out.string(), "", nullptr, nullptr, &cause));
  EXPECT_EQ(cause, EUnzipError::DiskFull);
}

TEST_F(YarvZipToolsTest, BadInputsFail) {
  Recorder rec;
  // The explicit std::string and std::vector types choose the path or the bytes overload for empty
  // input.
  EXPECT_FALSE(YarvZipTools::UnzipFile(std::string(), out.string(), "", &rec, nullptr));
  EXPECT_FALSE(YarvZipTools::UnzipFile((root / "missing.zip").string(), "", "", &rec, nullptr));
  const std::string junk = (root / "junk.zip").string();
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(junk, "not an archive", error));
  EXPECT_FALSE(YarvZipTools::UnzipFile(junk, out.string(), "", &rec, nullptr));
  EXPECT_FALSE(YarvZipTools::UnzipFile(std::vector<uint8_t>{}, out.string(), "", &rec, nullptr));
  // One recorder takes all four calls, so four entries mean one report per failure.
  EXPECT_EQ(rec.finished, (std::vector<bool>{false, false, false, false}));
}

TEST_F(YarvZipToolsTest, BytesInMemoryUnpackLikeAFile) {
  const std::string zip = Archive({{"m.txt", "memory"}});
  const std::string bytes = Read(zip);
  ASSERT_TRUE(YarvZipTools::UnzipFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), out.string(), "", nullptr, nullptr));
  EXPECT_EQ(Read(out / "m.txt"), "memory");
}

// A callback that fails while the worker unpacks.
class Throwing : public YarvZipTools::UnzipCallback {
 public:
  // Called on the worker once a file has been unpacked. An exception leaving a thread's function
  // would end the process, so it has to be caught and turned into the failure outcome.
  void OnPostUnzip(const engine::ZipEntry&) override { throw std::runtime_error("no room in the callback"); }
};

TEST_F(YarvZipToolsTest, TheWorkerRunsExactlyOneOutcomeAndEveryFailureReachesIt) {
  struct Case {
    const char* what;
    bool validArchive;
    std::shared_ptr<YarvZipTools::UnzipCallback> callback;
    bool finished;
    // Compared only when finished is false, since a successful run passes no cause.
    EUnzipError cause;
  };
  const std::vector<Case> cases = {
      {"success", true, nullptr, true, EUnzipError::None},
      {"missing archive", false, nullptr, false, EUnzipError::Other},
      {"error escaping a callback", true, std::make_shared<Throwing>(), false, EUnzipError::Other},
  };
  for (const Case& c : cases) {
    const std::string zip = c.validArchive ? Archive({{"w.txt", "worker"}}) : (root / "none.zip").string();
    std::atomic<int> finishes{0}, fails{0};
    std::atomic<int> cause{-1};
    std::atomic<float> last{-1};
    // Receives the thread so that the test can join it; the join comes before the counts are read
    // because the outcome runs on that thread.
    std::thread worker;
    YarvZipTools::UnzipFileAsync(
        zip, out.string(), "", [&] { ++finishes; }, c.callback, [&](float v) { last = v; },
        [&](EUnzipError e) {
          ++fails;
          cause = static_cast<int>(e);
        },
        &worker);
    ASSERT_TRUE(worker.joinable()) << c.what;
    worker.join();
    EXPECT_EQ(finishes.load(), c.finished ? 1 : 0) << c.what;
    EXPECT_EQ(fails.load(), c.finished ? 0 : 1) << c.what;
    if (c.finished) {
      // The single entry gives one progress value, 0 files written over 1, and success adds no
      // closing 1.
      EXPECT_EQ(last.load(), 0.0f) << c.what;
    } else {
      EXPECT_EQ(cause.load(), static_cast<int>(c.cause)) << c.what;
    }
  }
}

}  // namespace
}  // namespace yarv
