/*
 * Runs file copies and buffer writes through the ResourcesTransition state machine and checks the
 * files, states and messages that result. ModuleUpdate moves the machine on from the test thread
 * while workers do the input and output on their own threads, so the tests alternate passes with
 * waiting and guard whatever callbacks write. A job is described with SetProperties and begun with
 * StartTransition, or given directly as a buffer, and it ends back in Idle after success or error.
 * The last test calls the file helpers directly, without the state machine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/FileAccess.h"
#include "assets/ResourcesTransition.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using FileAccessModule::FileAccessWrappedFunction;
using FileAccessModule::FileStream;
using ResourcesManager::FileStreamInfo;
using ResourcesManager::ResourcesTransition;
using State = ResourcesManager::ResourcesTransitionState;
using ResourcesManager::RuningResault;

class ResourcesTransitionTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    m_dir = fs::path(E().RootFolder()) / "rt";
    fs::create_directories(m_dir);
    m_rt = ResourcesTransition::Create(BootTransform());
  }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is handed out.
  std::string File(const std::string& rel, const std::string& content) {
    const fs::path p = m_dir / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // A file that cannot be opened reads as an empty string, so an empty result does not prove that
  // the file exists.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // One pass of the state machine.
  void Pass() { m_rt->ModuleUpdate(0.02f, 0.02f); }
  // Passes until the worker rests (the workers run on their own threads; a generous bound).
  bool PassUntilIdle() {
    // The steady clock is unaffected by changes to the system time. The state is looked at after a
    // pass, so at least one pass runs even if the machine is already at rest.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      Pass();
      if (m_rt->getResourcesTransitionState() == State::Idle) return true;
      std::this_thread::yield();
    }
    return false;
  }
  // Records the state changes (they may come from worker threads).
  ResourcesTransition::StateChanged Recorder() {
    // The lambda captures the fixture and appends to m_changes under m_mu, as entries such as
    // "Idle>Prepareing". The result code is ignored, so tests that need it ask the machine.
    return [this](State from, State to, RuningResault) {
      std::lock_guard<std::mutex> lock(m_mu);
      m_changes.push_back(std::string(ResourcesManager::NameOf(from)) + ">" + std::string(ResourcesManager::NameOf(to)));
    };
  }

  fs::path m_dir;
  ResourcesTransition* m_rt = nullptr;
  std::mutex m_mu;
  std::vector<std::string> m_changes;
};

TEST_F(ResourcesTransitionTest, AnEmptyJobPassesThroughItsStatesInThreePasses) {
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::Idle);
  EXPECT_TRUE(m_rt->EnableUpdate());
  // With no pairs there is no worker to wait for, so the number of passes is fixed: the first
  // reaches InTransition, the second End and the third Idle.
  m_rt->SetProperties(false, ResourcesTransition::TransitionPairs{}, Recorder(), nullptr);
  m_rt->StartTransition();
  Pass();
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::InTransition);
  Pass();
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::End);
  Pass();
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::Idle);
  // The step from End to Idle is missing from the list because the recorder has been replaced by
  // then.
  EXPECT_EQ(m_changes, (std::vector<std::string>{"Idle>Prepareing", "Prepareing>InTransition", "InTransition>End"}))
      << "stopping puts the default handler back before the last change";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTransitionTest, AMissingSourceEndsInErrorThenIdle) {
  const std::string missing = (m_dir / "nothing.bin").string();
  m_rt->SetProperties(false, ResourcesTransition::TransitionPairs{{missing, (m_dir / "out").string()}}, Recorder(), nullptr);
  m_rt->StartTransition();
  Pass();
  // The wait makes no passes on purpose. The worker sets Error by itself, and the next pass would
  // move on to Idle, so passing here could miss the state and result being checked.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m_rt->getResourcesTransitionState() != State::Error && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_EQ(m_rt->getResourcesTransitionState(), State::Error);
  EXPECT_EQ(m_rt->runingResault(), RuningResault::FileNoExists);
  Pass();
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::Idle);
  EXPECT_TRUE(ErrorLogged("ResourcesTransition Sopted With Error [FileNoExists]! Error message is : File No Exists : " +
                          missing));
  EXPECT_TRUE(m_rt->isEnd()) << "the job is dropped";
}

TEST_F(ResourcesTransitionTest, CopiesFilesOneAfterTheOtherWithProgress) {
  const std::string big(70000, 'x');
  const std::string a = File("src/a.bin", "alpha"), b = File("src/b.bin", big), empty = File("src/empty.bin", "");
  // The second folder is spelled with a backslash, which some platforms accept as an ordinary
  // character in a name. The file is later looked for under out/two, so the separator has to be
  // converted.
  const std::string out1 = (m_dir / "out/one").string(), out2 = (m_dir / "out\\two").string();
  // The progress handler may run on a worker thread while the test thread reads these values,
  // hence the atomics.
  std::atomic<int64_t> lastTotal{0}, reports{0};
  m_rt->SetProperties(false, ResourcesTransition::TransitionPairs{{a, out1}, {b, out2}, {empty, out1}}, Recorder(),
                      [&](int64_t totalDone, int64_t totalCount, int64_t, int64_t) {
                        lastTotal = totalDone;
                        ++reports;
                        EXPECT_EQ(totalCount, 3);
                      });
  EXPECT_EQ(m_rt->totalFileMaxCount(), 3);
  m_rt->StartTransition();
  std::vector<int64_t> totals;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m_rt->getResourcesTransitionState() != State::Idle && std::chrono::steady_clock::now() < until) {
    Pass();
    // A value is stored when it differs from the last one. Sampling follows the pass, so the final
    // entry is taken after the job has stopped and its counters are back at zero.
    if (totals.empty() || totals.back() != m_rt->totalDeltFileCount()) totals.push_back(m_rt->totalDeltFileCount());
    std::this_thread::yield();
  }
  ASSERT_EQ(m_rt->getResourcesTransitionState(), State::Idle);
  EXPECT_EQ(Read(fs::path(out1) / "a.bin"), "alpha");
  EXPECT_EQ(Read(m_dir / "out/two/b.bin"), big) << "'\\' in a folder reads as '/'";
  // Read would give an empty string for a missing file too, so existence is checked separately.
  EXPECT_TRUE(fs::exists(fs::path(out1) / "empty.bin")) << "an empty source is copied, not left hanging";
  EXPECT_EQ(fs::file_size(fs::path(out1) / "empty.bin"), 0u);
  // The handler's last report still says 3, because the reset that follows the job is not reported
  // to it.
  EXPECT_EQ(lastTotal.load(), 3);
  EXPECT_GT(reports.load(), 3);
  EXPECT_EQ(totals.back(), 0) << "stopping resets the counters";
  // The message after the macro is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ResourcesTransitionTest, DecompressionIsRefusedInsteadOfHanging) {
  const std::string a = File("src/a.bin", "alpha");
  m_rt->SetProperties(true, ResourcesTransition::TransitionPairs{{a, (m_dir / "out").string()}}, nullptr, nullptr);
  m_rt->StartTransition();
  // The time limit inside the helper turns a job that hangs into a failure here.
  ASSERT_TRUE(PassUntilIdle());
  EXPECT_TRUE(ErrorLogged("ResourcesTransition Sopted With Error [SystemException]! Error message is : "
                          "Decompression is not supported : " + a));
  EXPECT_FALSE(fs::exists(m_dir / "out/a.bin"));
}

TEST_F(ResourcesTransitionTest, BuffersAreWrittenOnThreadsOfTheirOwn) {
  const std::vector<uint8_t> bytes = {'h', 'e', 'l', 'l', 'o', '!', '!'};
  std::atomic<bool> ended{false};
  std::shared_ptr<FileStreamInfo> seen;
  std::mutex mu;
  const std::string target = (m_dir / "buf/deep/x.txt").string();
  // Offset 1 and count 4 select bytes 1 to 4 of the seven, so "hello!!" is written as "ello". The
  // missing folders buf/deep are created on the way.
  m_rt->StartTransition(false, bytes, 1, 4, target, [&](std::shared_ptr<FileStreamInfo> r) {
    std::lock_guard<std::mutex> lock(mu);
    seen = std::move(r);
    ended = true;
  });
  EXPECT_EQ(m_rt->getResourcesTransitionState(), State::Prepareing);
  ASSERT_TRUE(PassUntilIdle());
  ASSERT_TRUE(ended.load()) << "stopping waits for the buffer writers";
  EXPECT_EQ(Read(target), "ello");
  // The callback stores the record from a writer thread under the same mutex, so the test takes it
  // before looking at seen.
  std::lock_guard<std::mutex> lock(mu);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->fullPathName, target);
  // Disposing twice is allowed, and the buffer is gone afterwards.
  seen->Dispose();
  seen->Dispose();
  EXPECT_FALSE(seen->buffer);
}

TEST_F(ResourcesTransitionTest, FileRoutines) {
  const std::string path = (m_dir / "f/g/file.bin").string();
  auto created = FileAccessWrappedFunction::OpenOrCreateFile(path);
  ASSERT_TRUE(created) << "the folders are made";
  // The handle is closed before the same path is opened again for writing.
  created->Close();
  const std::vector<uint8_t> longer(10, 'L');
  FileAccessWrappedFunction::WriteBytesToFile(path, longer, 10);
  const std::vector<uint8_t> shorter = {'a', 'b', 'c', 'd'};
  // Three of the four bytes are asked for, over a file that holds ten. The result is exactly
  // "abc", so the old content is cut off and not just overwritten at the front.
  FileAccessWrappedFunction::WriteBytesToFile(path, shorter, 3);
  EXPECT_EQ(Read(path), "abc") << "no stale tail of the longer file";
  // A count above the buffer's size is refused before the file is touched, which is why "abc" is
  // still there.
  FileAccessWrappedFunction::WriteBytesToFile(path, shorter, 9);
  EXPECT_TRUE(ErrorContains("9 bytes asked from a buffer of 4"));
  EXPECT_EQ(Read(path), "abc");

  std::string error;
  auto reader = FileStream::Open(path, "rb", error);
  ASSERT_TRUE(reader) << error;
  // The arrays stand for three cases: too small for 3 bytes, large enough, and not allocated at
  // all.
  Array<uint8_t> small(2), big(8), none;
  EXPECT_FALSE(FileAccessWrappedFunction::GetStreamBuffer(big, reader.get(), 0));
  EXPECT_FALSE(FileAccessWrappedFunction::GetStreamBuffer(none, reader.get(), 3));
  EXPECT_FALSE(FileAccessWrappedFunction::GetStreamBuffer(big, nullptr, 3));
  EXPECT_FALSE(FileAccessWrappedFunction::GetStreamBuffer(small, reader.get(), 3));
  EXPECT_FALSE(FileAccessWrappedFunction::GetStreamBuffer(big, reader.get(), 5)) << "the stream ends first";
  // Going back to the start makes the next read independent of how much the failed one consumed.
  reader->Rewind();
  ASSERT_TRUE(FileAccessWrappedFunction::GetStreamBuffer(big, reader.get(), 3));
  EXPECT_EQ(std::string(big.begin(), big.begin() + 3), "abc");

  std::shared_ptr<FileStreamInfo> info;
  // The record has to exist beforehand: with a null pointer the call fails and does not create
  // one.
  EXPECT_FALSE(FileAccessWrappedFunction::GetFileStreamInfo(info, "x", reader, nullptr, 3));
  info = std::make_shared<FileStreamInfo>();
  reader->Rewind();
  ASSERT_TRUE(FileAccessWrappedFunction::GetFileStreamInfo(info, "a\\b", reader, nullptr, 3));
  EXPECT_EQ(info->fullPathName, "a/b");
  // Three bytes were asked for and the buffer has room for 4, the next power of two. The buffer's
  // length is therefore not the data's length, and Write has to put out 3 bytes, not 4.
  EXPECT_EQ(info->buffer.Length(), 4) << "a pooled power-of-two buffer";
  info->fullPathName = (m_dir / "written.bin").string();
  EXPECT_TRUE(info->Write());
  EXPECT_EQ(Read(info->fullPathName), "abc");
  info->fileStream = nullptr;
  EXPECT_FALSE(info->Write()) << "a record without a stream never overwrites a file";
  info->Dispose();
}

}  // namespace
}  // namespace yarv
