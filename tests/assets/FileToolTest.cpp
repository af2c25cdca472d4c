/*
 * Exercises the file helpers inside a temporary folder that is made and deleted around each test
 * of the fixture, and finally the path checks of the update records. Generated bytes are written,
 * split into numbered parts with a text list and an MD5, joined again and compared with the
 * original. Failing calls are checked for their result and also for what they leave on disk. The
 * worker tests hand over callbacks that fill a promise, and block on its future before they read
 * anything.
 */
#include "assets/FileTool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "assets/UpdateRecords.h"
#include "engine/Hash.h"
#include "engine/Paths.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using engine::Paths::Combine;

// A failed read is recorded as a test failure but does not stop the caller, which goes on with
// whatever was read.
std::string Read(const std::string& path) {
  std::string out, error;
  EXPECT_TRUE(engine::Paths::ReadAllBytes(path, out, error)) << error;
  return out;
}

// An ASSERT inside a helper ends only the helper, so the calling test carries on after a failed
// write, marked as failed.
void Write(const std::string& path, std::string_view bytes) {
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, bytes, error)) << error;
}

// The values run 7, 138, 13 and so on, and repeat every 256 bytes. Full parts of whole kilobytes
// are therefore identical to each other, and only moving a shorter part changes the joined bytes.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    // Without a final newline the count is huge and substr cuts it to the rest of the text. A text
    // that ends in a newline yields no empty last line, and a carriage return stays in its line.
    out.push_back(text.substr(pos, end - pos));
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

class FileToolTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m_dir = engine::Paths::MakeTemporaryFolder("filetool");
  }
  void TearDown() override {
    engine::Paths::DeleteRecursively(m_dir);
    ClientTest::TearDown();
  }
  std::string Path(std::string_view name) const { return Combine(m_dir, name); }
  std::string m_dir;
};

TEST_F(FileToolTest, SplitSizesAndJoinRoundTrip) {
  struct Case {
    size_t bytes;
    std::vector<size_t> parts;
  };
  const int kblen = 4;
  // The sizes are exactly one part of 4 * 1024 bytes, one byte more, an empty file, and 10000 =
  // 4096 + 4096 + 1808.
  for (const Case& c : {Case{4096, {4096}}, Case{4097, {4096, 1}}, Case{0, {}}, Case{10000, {4096, 4096, 1808}}}) {
    SCOPED_TRACE(c.bytes);
    const std::string src = Path(FileTool::kFullPackName);
    const std::string bytes = Bytes(c.bytes);
    Write(src, bytes);
    // The last argument asks for the source to be deleted after the split, which the next check
    // confirms.
    ASSERT_TRUE(FileTool::FileSplit(src, kblen, true));
    EXPECT_FALSE(fs::exists(src));
    const auto lines = Lines(Read(src + "_splitInfo.split"));
    ASSERT_EQ(lines.size(), c.parts.size() + 1);
    EXPECT_EQ(lines.back(), "md5:" + engine::Md5Of(bytes));
    std::vector<std::string> parts;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(lines[i], "fullPack.zip@_" + std::to_string(i + 1) + ".split");
      parts.push_back(Path(lines[i]));
      EXPECT_EQ(fs::file_size(parts.back()), c.parts[i]);
    }
    // No part may follow the last one, so an exact multiple leaves no empty extra part and an
    // empty file has no part at all.
    EXPECT_FALSE(fs::exists(Path("fullPack.zip@_" + std::to_string(c.parts.size() + 1) + ".split")));

    // The part form of the join derives the target from the first part.
    if (!parts.empty()) {
      // Passing false keeps the parts, which the join by split information below still needs.
      ASSERT_TRUE(FileTool::FileCombine(parts, false));
      EXPECT_EQ(Read(src), bytes);
      // The joined file is removed so that the next join has to write it itself.
      fs::remove(src);
    }
    // The split-information form checks the MD5 and deletes the parts.
    EXPECT_EQ(FileTool::JoinFullPack(m_dir, true), FileTool::JoinResult::Joined);
    EXPECT_EQ(Read(src), bytes);
    // Skips the four characters of "md5:".
    EXPECT_EQ(FileTool::GetMD5HashFromFile(src), lines.back().substr(4));
    for (const auto& p : parts) EXPECT_FALSE(fs::exists(p));
  }
  // An empty list joins nothing and writes nothing.
  EXPECT_TRUE(FileTool::FileCombine({}, true));
}

TEST_F(FileToolTest, ResplitReplacesOldParts) {
  const std::string src = Path("pack.bin");
  Write(src, Bytes(3000));
  ASSERT_TRUE(FileTool::FileSplit(src, 1, false));
  EXPECT_TRUE(fs::exists(src + "@_3.split"));
  Write(src, Bytes(1500));
  // 3000 bytes in 1 KB parts give three files and 1500 give two, so the third part of the first
  // split has to be removed.
  ASSERT_TRUE(FileTool::FileSplit(src, 1, false));
  EXPECT_TRUE(fs::exists(src + "@_2.split"));
  EXPECT_FALSE(fs::exists(src + "@_3.split"));
  // A part size of 0 and a missing source are both refused with false.
  EXPECT_FALSE(FileTool::FileSplit(src, 0, false));
  EXPECT_FALSE(FileTool::FileSplit(Path("missing"), 4, false));
}

TEST_F(FileToolTest, BadSplitInformationFailsTheJoin) {
  const std::string src = Path(FileTool::kFullPackName);
  const std::string bytes = Bytes(2500);
  Write(src, bytes);
  ASSERT_TRUE(FileTool::FileSplit(src, 1, true));
  const std::string md5 = "md5:" + engine::Md5Of(bytes) + "\n";
  // This file and the copy in "sub" really exist, so those entries are refused for the form of
  // their names and not because nothing is there.
  Write(Path("victim"), "keep");
  fs::create_directories(Path("sub"));
  fs::copy_file(Path("fullPack.zip@_1.split"), Path("sub/fullPack.zip@_1.split"));
  // The names end in carriage return and newline, and the successful join at the end shows that
  // such lines are accepted.
  const std::string good = "fullPack.zip@_1.split\r\nfullPack.zip@_2.split\r\nfullPack.zip@_3.split\r\n";
  struct Case {
    std::string info;
    FileTool::JoinResult result;
  };
  using R = FileTool::JoinResult;
  // Malformed names or MD5 lines give BadSplitInfo, a well-formed name without a file gives
  // MissingPart, and a wrong order shows only in the MD5. The order 3, 1, 2 moves the short part
  // of 452 bytes to the front; swapping the two equal full parts would go unnoticed.
  for (const Case& c : {
           Case{"../victim\n" + md5, R::BadSplitInfo},
           Case{"sub/fullPack.zip@_1.split\n" + md5, R::BadSplitInfo},
           Case{"sub\\fullPack.zip@_1.split\n" + md5, R::BadSplitInfo},
           Case{m_dir + "/victim\n" + md5, R::BadSplitInfo},
           Case{"a..b\n" + md5, R::BadSplitInfo},
           Case{"fullPack.zip\n" + md5, R::BadSplitInfo},
           Case{good, R::BadSplitInfo},                                // no md5 line
           Case{good + "md5:ABC\n", R::BadSplitInfo},                  // not 32 lower-case digits
           Case{"fullPack.zip@_1.split\nfullPack.zip@_9.split\n" + md5, R::MissingPart},
           Case{"fullPack.zip@_3.split\nfullPack.zip@_1.split\nfullPack.zip@_2.split\n" + md5, R::Md5Mismatch},
       }) {
    SCOPED_TRACE(c.info);
    EXPECT_EQ(FileTool::JoinSplitParts(m_dir, c.info, true), c.result);
    // A failed join leaves no target behind and deletes no part, although deletion was asked for.
    // The later cases and the final join depend on that.
    EXPECT_FALSE(fs::exists(src));
    EXPECT_TRUE(fs::exists(Path("fullPack.zip@_1.split")));
  }
  EXPECT_EQ(Read(Path("victim")), "keep");
  EXPECT_EQ(FileTool::JoinSplitParts(m_dir, good + md5, true), R::Joined);
  EXPECT_EQ(Read(src), bytes);
  EXPECT_FALSE(fs::exists(Path("fullPack.zip@_1.split")));
  EXPECT_EQ(FileTool::JoinFullPack(Path("nowhere"), true), R::BadSplitInfo);
}

TEST_F(FileToolTest, CreateFileResults) {
  // Over an empty folder of that name the file replaces the folder.
  const std::string target = Path("a.bundle");
  fs::create_directories(target);
  EXPECT_EQ(FileTool::CreateFile(target, "bytes", true), FileTool::kWritten);
  EXPECT_EQ(Read(target), "bytes");
  // Writing empty content over an existing file cuts it to length 0.
  EXPECT_EQ(FileTool::CreateFile(target, "", true), FileTool::kWritten);
  EXPECT_EQ(fs::file_size(target), 0u);
  // A folder that is not empty stays, and the write is an error result.
  const std::string full = Path("full");
  fs::create_directories(full);
  Write(Combine(full, "x"), "x");
  EXPECT_EQ(FileTool::CreateFile(full, "bytes", true), FileTool::kIoError);
  EXPECT_TRUE(fs::exists(Combine(full, "x")));
  // Missing parent folders are not created, so the write ends in an error result.
  EXPECT_EQ(FileTool::CreateFile(Path("no/such/folder/f"), "bytes", false), FileTool::kIoError);

  // A full disk is told by its error code and reported through the slot.
  std::atomic<int> notices = 0;
  FileTool::SetFullDiskNotice([&] { ++notices; });
  // On Linux every write to this device fails as if the disk were full, so the case needs no real
  // full disk.
  EXPECT_EQ(FileTool::CreateFile("/dev/full", Bytes(8192), false), FileTool::kDiskFull);
  EXPECT_EQ(notices, 1);
  bool logged = false;
  for (const auto& e : Errors()) logged |= e.find("CreateFile_Error_DiskFull_:") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(FileToolTest, MoveFolderMergesAndReplaces) {
  const std::string src = Path("temp"), dst = Path("docs");
  fs::create_directories(Combine(src, "ui/sub"));
  fs::create_directories(Combine(dst, "ui"));
  Write(Combine(src, "a.txt"), "new a");
  Write(Combine(src, "ui/b.txt"), "new b");
  Write(Combine(src, "ui/sub/c.txt"), "new c");
  Write(Combine(dst, "a.txt"), "old a");
  Write(Combine(dst, "ui/b.txt"), "old b");
  Write(Combine(dst, "ui/keep.txt"), "keep");
  // The folder is empty and has the name of an incoming file, so the move has to replace it.
  fs::create_directories(Combine(dst, "ui/sub/c.txt"));  // a folder where a file goes
  EXPECT_EQ(FileTool::MoveFolder(src, dst, false), FileTool::MoveResult::Moved);
  EXPECT_FALSE(fs::exists(src));
  EXPECT_EQ(Read(Combine(dst, "a.txt")), "new a");
  EXPECT_EQ(Read(Combine(dst, "ui/b.txt")), "new b");
  EXPECT_EQ(Read(Combine(dst, "ui/sub/c.txt")), "new c");
  EXPECT_EQ(Read(Combine(dst, "ui/keep.txt")), "keep");

  // The first move removed the source folder, so the same call now finds nothing to move.
  EXPECT_EQ(FileTool::MoveFolder(src, dst, false), FileTool::MoveResult::SourceMissing);
  fs::create_directories(Combine(dst, "inner"));
  // A folder cannot be moved into its own subfolder. The call has to fail before anything is
  // touched, as the file checked next shows.
  EXPECT_EQ(FileTool::MoveFolder(dst, Combine(dst, "inner"), false), FileTool::MoveResult::CreateDestFailed);
  EXPECT_TRUE(fs::exists(Combine(dst, "a.txt")));
}

TEST_F(FileToolTest, HashesAndListing) {
  EXPECT_EQ(FileTool::GetMD5HashFromFile(Path("missing")), "");
  Write(Path("empty"), "");
  // An existing empty file gives the MD5 of no input, which keeps it apart from a missing file
  // with its empty result.
  EXPECT_EQ(FileTool::GetMD5HashFromFile(Path("empty")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(FileTool::GetMD5HashFromStr("abc"), "900150983cd24fb0d6963f7d28e17f72");
  fs::create_directories(Path("folder"));
  // A folder is an error and throws, unlike a missing path.
  EXPECT_THROW((void)FileTool::GetMD5HashFromFile(Path("folder")), std::runtime_error);

  Write(Path("folder/One.TXT"), "1");
  Write(Path("folder/two.bin"), "2");
  std::vector<std::string> all, txt, none;
  FileTool::GetAllFilePath(Path("folder"), all, nullptr);
  // A null filter lists every file, while an empty one matches none. ".txt" also finds "One.TXT",
  // so letter case is ignored.
  const std::vector<std::string> filter{".txt"}, empty;
  FileTool::GetAllFilePath(Path("folder"), txt, &filter);
  FileTool::GetAllFilePath(Path("folder"), none, &empty);
  FileTool::GetAllFilePath(Path("nowhere"), none, nullptr);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(txt, std::vector<std::string>{Path("folder/One.TXT")});
  EXPECT_TRUE(none.empty());
}

TEST_F(FileToolTest, WorkerHashesReportProgressAndGoOnAfterAFailure) {
  Write(Path("a"), "a");
  Write(Path("b"), "b");
  fs::create_directories(Path("dir"));
  struct Outcome {
    std::map<std::string, std::string> hashes;
    std::vector<int32_t> progress;
    std::string failure;
  };
  // Runs one worker job and waits for it. The result callback has to come last, because progress
  // and failure are read as soon as the wait ends. It refers to the local promise, which lives
  // until then.
  auto run = [](std::vector<std::string> list) {
    auto outcome = std::make_shared<Outcome>();
    std::promise<void> done;
    auto finished = done.get_future();
    FileTool::CheckMd5Async(
        std::move(list), [&, outcome](std::map<std::string, std::string> h) {
          outcome->hashes = std::move(h);
          done.set_value();
        },
        [outcome](int32_t k) { outcome->progress.push_back(k); },
        [outcome](std::string text) { outcome->failure = std::move(text); });
    finished.wait();
    return outcome;
  };
  // A missing file still counts as progress but gets no entry: three steps, two hashes.
  const auto ok = run({Path("a"), Path("missing"), Path("b")});
  EXPECT_EQ(ok->progress, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ok->hashes.size(), 2u);
  EXPECT_EQ(ok->hashes[Path("b")], engine::Md5Of("b"));
  EXPECT_TRUE(ok->failure.empty());

  // The folder makes hashing throw at the second path. The worker stops there, reports the text,
  // and still delivers the hash it already had; b is never reached.
  const auto bad = run({Path("a"), Path("dir"), Path("b")});
  EXPECT_EQ(bad->progress, (std::vector<int32_t>{1}));
  EXPECT_EQ(bad->hashes.size(), 1u);
  EXPECT_NE(bad->failure.find("GetMD5HashFromFile() fail,error:"), std::string::npos);
}

TEST_F(FileToolTest, WorkerJoinsReportTheirResult) {
  const std::string src = Path(FileTool::kFullPackName);
  Write(src, Bytes(3000));
  ASSERT_TRUE(FileTool::FileSplit(src, 1, true));
  std::promise<bool> combined;
  // The second part does not exist, so the join fails. The first part must survive despite the
  // request to delete, since the next join uses it.
  FileTool::FileCombineAsync({Path("fullPack.zip@_1.split"), Path("missing@_2.split")}, true,
                             [&](bool ok) { combined.set_value(ok); });
  EXPECT_FALSE(combined.get_future().get());
  EXPECT_TRUE(fs::exists(Path("fullPack.zip@_1.split")));
  std::promise<FileTool::JoinResult> joined;
  FileTool::JoinFullPackAsync(m_dir, true, [&](FileTool::JoinResult r) { joined.set_value(r); });
  // Blocks until the worker's callback has set the result, so the file is read only after the join
  // has finished.
  EXPECT_EQ(joined.get_future().get(), FileTool::JoinResult::Joined);
  EXPECT_EQ(Read(src), Bytes(3000));
}

// Names from the web center's lists stay inside the save folder; dots inside a name are fine.
TEST(UpdateRecordsPaths, OnlyPlainRelativePathsPass) {
  struct Case {
    const char* path;
    bool plain;
  };
  // A path is judged segment by segment: "..", "." and empty segments are refused, as are
  // backslashes, a leading slash and a drive prefix. "..hidden" passes because the dots are only
  // part of a longer name.
  for (const Case& c : {Case{"bundles/a.bin", true}, Case{"..hidden/a..b", true}, Case{"x..", true},
                        Case{"..", false}, Case{"../x", false}, Case{"a/../b", false}, Case{"a/..", false},
                        Case{"/abs", false}, Case{"C:/x", false}, Case{"a\\b", false}, Case{"a//b", false},
                        Case{"./a", false}, Case{"a/", false}, Case{"", false}})
    EXPECT_EQ(UpdateRecords::IsPlainRelativePath(c.path), c.plain) << c.path;
  // The second argument allows the empty path, which is refused without it.
  EXPECT_TRUE(UpdateRecords::IsPlainRelativePath("", true));
  EXPECT_FALSE(UpdateRecords::IsPlainFileName("dir/file"));
  EXPECT_TRUE(UpdateRecords::IsPlainFileName("..file"));
}

}  // namespace
}  // namespace yarv
