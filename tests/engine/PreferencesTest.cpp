#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { root = Paths::MakeTemporaryFolder("yarv-prefs-test-"); }
  void TearDown() override {
    engine.reset();
    Paths::DeleteRecursively(root);
  }
  // A new engine on the same root, as after a restart.
  Engine& Reopen() {
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetRootFolder(root);
    return *engine;
  }
  std::string File() const { return Paths::Combine(Paths::Combine(root, "persistent"), Preferences::kFileName); }

  std::string root;
  std::unique_ptr<Engine> engine;
};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
  Preferences& p = Reopen().Prefs();
  p.SetString("server", "s1 中");
  p.SetInt("volume", -7);
  p.SetFloat("speed", 0.1f);
  p.SetFloat("inf", std::numeric_limits<float>::infinity());
  p.SetInt("gone", 1);
  p.DeleteKey("gone");
  ASSERT_TRUE(p.Save());
  Preferences& q = Reopen().Prefs();
  EXPECT_EQ(q.GetString("server"), "s1 中");
  EXPECT_EQ(q.GetInt("volume"), -7);
  EXPECT_EQ(q.GetFloat("speed"), 0.1f);
  EXPECT_TRUE(std::isinf(q.GetFloat("inf")));
  EXPECT_FALSE(q.HasKey("gone"));
  // A key holds one value of one type; the getters of another type give their default.
  EXPECT_EQ(q.GetInt("server", 5), 5);
  EXPECT_EQ(q.GetString("volume", "x"), "x");
  q.SetInt("server", 3);
  EXPECT_EQ(q.GetString("server", "none"), "none");
  EXPECT_EQ(q.Count(), 4u);
  EXPECT_TRUE(engine->Log().Texts(LogLevel::Error).empty());
}

TEST_F(PreferencesTest, UnsavedChangesAreSavedWhenTheEngineEnds) {
  Reopen().Prefs().SetInt("a", 1);
  EXPECT_EQ(Reopen().Prefs().GetInt("a"), 1);
}

// A save without a change leaves the file alone; any real change (a new type or bits of a
// float included) is still written and read back after a reopen.
TEST_F(PreferencesTest, OnlyChangesAreWritten) {
  Preferences& p = Reopen().Prefs();
  p.SetString("name", "a");
  p.SetInt("level", 3);
  p.SetFloat("zero", 0.0f);
  ASSERT_TRUE(p.Save());
  // A stand-in file tells whether a later save rewrote it.
  const std::string standIn = "{\"level\": {\"int\": 99}}";
  auto rewritten = [&] {
    std::string text, error;
    EXPECT_TRUE(Paths::ReadAllBytes(File(), text, error)) << error;
    return text != standIn;
  };
  std::ofstream(File(), std::ios::trunc) << standIn;
  p.SetString("name", "a");
  p.SetInt("level", 3);
  p.SetFloat("zero", 0.0f);
  EXPECT_FALSE(p.HasUnsavedChanges());
  ASSERT_TRUE(p.Save());
  EXPECT_FALSE(rewritten()) << "nothing changed";
  struct Change {
    const char* what;
    void (*apply)(Preferences&);
  };
  const Change changes[] = {
      {"another int", [](Preferences& q) { q.SetInt("level", 4); }},
      {"another type", [](Preferences& q) { q.SetString("level", "4"); }},
      {"negative zero", [](Preferences& q) { q.SetFloat("zero", -0.0f); }},
      {"a new key", [](Preferences& q) { q.SetInt("fresh", 0); }},
      {"a deleted key", [](Preferences& q) { q.DeleteKey("name"); }},
  };
  for (const Change& c : changes) {
    std::ofstream(File(), std::ios::trunc) << standIn;
    c.apply(p);
    EXPECT_TRUE(p.HasUnsavedChanges()) << c.what;
    ASSERT_TRUE(p.Save()) << c.what;
    EXPECT_TRUE(rewritten()) << c.what;
  }
  Preferences& q = Reopen().Prefs();
  EXPECT_EQ(q.GetString("level"), "4");
  EXPECT_TRUE(std::signbit(q.GetFloat("zero", 1.0f)));
  EXPECT_TRUE(q.HasKey("fresh"));
  EXPECT_FALSE(q.HasKey("name"));
  // A file gone since the last save is written again.
  std::filesystem::remove(File());
  ASSERT_TRUE(q.Save());
  EXPECT_EQ(Reopen().Prefs().GetString("level"), "4");
}

TEST_F(PreferencesTest, TornWriteLeavesThePreviousFile) {
  Preferences& p = Reopen().Prefs();
  p.SetInt("level", 12);
  ASSERT_TRUE(p.Save());
  // A crash in the middle of the next save leaves a partial temporary file beside the store.
  std::ofstream(File() + ".tmp") << "{\"level\": {\"int\": 9";
  Preferences& q = Reopen().Prefs();
  EXPECT_EQ(q.GetInt("level"), 12);
  q.SetInt("level", 13);
  ASSERT_TRUE(q.Save());
  EXPECT_FALSE(Paths::FileExists(File() + ".tmp"));
  EXPECT_EQ(Reopen().Prefs().GetInt("level"), 13);
}

// Two writers of one file (two threads here, two processes in the field) each replace it whole
// every time: their temporary files never share a name, so no write fails or mixes the two.
// A killed writer's temporary file goes with the next write of that file.
TEST_F(PreferencesTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
  const std::string path = Paths::Combine(root, "shared.json");
  const std::string a(20000, 'a'), b(30000, 'b');
  std::atomic<int> failures = 0;
  auto writer = [&](const std::string& bytes) {
    for (int i = 0; i < 200; ++i) {
      std::string error;
      if (!Paths::WriteAllBytesAtomic(path, bytes, error, false)) ++failures;
    }
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  std::string out, error;
  ASSERT_TRUE(Paths::ReadAllBytes(path, out, error)) << error;
  EXPECT_TRUE(out == a || out == b) << "a mix of the two writes";

  // A child that dies with its temporary file open leaves it; the next write removes it.
  const pid_t child = ::fork();
  if (child == 0) {
    Paths::AtomicFile file;
    std::string e;
    if (file.Open(path, e) && file.Write("torn", e)) ::_exit(0);  // no Commit, no clean-up
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const auto leftovers = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root)) n += e.path().filename().string() != "shared.json";
    return n;
  };
  EXPECT_EQ(leftovers(), 1) << "the dead writer's file";
  ASSERT_TRUE(Paths::WriteAllBytesAtomic(path, a, error)) << error;
  EXPECT_EQ(leftovers(), 0);
}

TEST_F(PreferencesTest, DamagedFileIsLoggedAndKeptAside) {
  struct Case {
    std::string text;
    size_t keys;  // what survives
  } cases[] = {
      {"{\"a\": {\"int\": 1}, \"b\": ", 0},                                               // truncated
      {"[1, 2]", 0},                                                                    // not an object
      {"{\"a\": {\"int\": 1}, \"b\": {\"int\": 99999999999}, \"c\": {\"blob\": 1}}", 1},  // bad entries
  };
  for (const auto& c : cases) {
    std::string error;
    Reopen();
    ASSERT_TRUE(Paths::WriteAllBytesAtomic(File(), c.text, error));
    Engine& e = Reopen();
    EXPECT_EQ(e.Prefs().Count(), c.keys) << c.text;
    EXPECT_EQ(e.Log().Texts(LogLevel::Error).size(), 1u) << c.text;
    if (c.keys == 0) {
      std::string kept;
      ASSERT_TRUE(Paths::ReadAllBytes(File() + ".corrupt", kept, error));
      EXPECT_EQ(kept, c.text);
    }
    Paths::DeleteRecursively(File() + ".corrupt");
  }
}

TEST_F(PreferencesTest, WholeFileReadsTakeOnlyRegularFiles) {
  std::string error;
  const std::string file = Paths::Combine(root, "a.bin"), pipe = Paths::Combine(root, "pipe");
  ASSERT_TRUE(Paths::WriteAllBytesAtomic(file, std::string("x\0y", 3), error)) << error;
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string bytes = "kept";
  EXPECT_TRUE(Paths::ReadAllBytes(file, bytes, error));
  EXPECT_EQ(bytes, std::string("x\0y", 3));
  EXPECT_FALSE(Paths::ReadAllBytes(file, bytes, error, 2));
  EXPECT_EQ(error, "File too large: " + file);
  // A pipe with no writer is refused at once, as a folder or a missing file is.
  for (const std::string& path : {Paths::Combine(root, "missing"), Paths::Combine(file, "below"), root, pipe}) {
    bytes = "kept";
    EXPECT_FALSE(Paths::ReadAllBytes(path, bytes, error)) << path;
    EXPECT_EQ(error, "File not found: " + path);
    EXPECT_EQ(bytes, "kept") << "the output is left as it was";
  }
}

TEST_F(PreferencesTest, RootFolderHoldsTheApplicationFolders) {
  Engine& e = Reopen();
  EXPECT_EQ(e.RootFolder(), root);
  for (const std::string& dir : {e.App().dataPath, e.App().persistentDataPath, e.App().streamingAssetsPath,
                                 e.App().temporaryCachePath}) {
    EXPECT_EQ(dir.rfind(root + "/", 0), 0u) << dir;
    EXPECT_TRUE(Paths::DirectoryExists(dir)) << dir;
  }
  std::string temporaryRoot;
  {
    Engine other;
    temporaryRoot = other.RootFolder();
    EXPECT_TRUE(Paths::DirectoryExists(other.App().persistentDataPath));
  }
  EXPECT_FALSE(Paths::DirectoryExists(temporaryRoot)) << "an engine's own temporary root goes with it";
}

// A temporary folder whose owner died without removing it (a crash, a kill) is removed by the
// next sweep; one whose owner lives, and one that holds no owner lock, stay.
TEST_F(PreferencesTest, ASweepRemovesOnlyTheFoldersOfOwnersThatAreGone) {
  constexpr std::string_view kPrefix = "yarv-sweep-test-";
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // makes its folder and ends without releasing or removing it
    const Paths::OwnedFolder owned = Paths::MakeOwnedTemporaryFolder(kPrefix);
    const ssize_t n = ::write(pipeFds[1], owned.path.data(), owned.path.size());
    ::_exit(n == static_cast<ssize_t>(owned.path.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string abandoned;
  char buf[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) abandoned.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(Paths::DirectoryExists(abandoned)) << abandoned;

  Paths::OwnedFolder live = Paths::MakeOwnedTemporaryFolder(kPrefix);
  ASSERT_FALSE(live.path.empty());
  const std::string unlocked = Paths::MakeTemporaryFolder(kPrefix);
  EXPECT_EQ(Paths::RemoveAbandonedTemporaryFolders(kPrefix), 1);
  EXPECT_FALSE(Paths::DirectoryExists(abandoned));
  EXPECT_TRUE(Paths::DirectoryExists(live.path)) << "its owner lives";
  EXPECT_TRUE(Paths::DirectoryExists(unlocked)) << "no owner lock: not an owned folder";

  Paths::ReleaseOwnedFolder(live);
  EXPECT_EQ(live.lockFd, -1);
  EXPECT_EQ(Paths::RemoveAbandonedTemporaryFolders(kPrefix), 1) << "released, the folder is abandoned";
  EXPECT_FALSE(Paths::DirectoryExists(live.path));
  EXPECT_TRUE(Paths::DeleteRecursively(unlocked));
}

// Only a store inside the engine's own temporary root skips the flushes to disk; it still
// writes its file whole. A root or a persistent folder the caller names keeps them.
TEST_F(PreferencesTest, OnlyATemporaryStoreSkipsTheFlush) {
  EXPECT_TRUE(Reopen().Prefs().FlushesToDisk());
  {
    Engine own;
    Preferences& p = own.Prefs();
    EXPECT_FALSE(p.FlushesToDisk());
    p.SetString("k", "v");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(p.FilePath(), nullptr).GetString("k"), "v");
    EXPECT_FALSE(Paths::FileExists(p.FilePath() + ".tmp"));
  }
  Engine elsewhere;
  elsewhere.App().persistentDataPath = Paths::Combine(root, "persistent");
  EXPECT_TRUE(elsewhere.Prefs().FlushesToDisk());
  Engine beside;
  beside.App().persistentDataPath = beside.RootFolder() + "-other";
  EXPECT_TRUE(beside.Prefs().FlushesToDisk()) << "a folder beside the root whose name starts with it";
}

// ---- JSON records ----

struct Inner {
  int32_t id = 0;
  std::string name;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("id", &Inner::id), JsonField("name", &Inner::name));
  }
};

enum class Mode : int32_t { A = 0, B = 2 };

struct Record {
  bool m_needUpdate = true;
  uint8_t small = 0;
  float ratio = 0;
  Mode mode = Mode::A;
  std::vector<int32_t> ids;
  Inner inner;
  std::vector<Inner> list;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("m_needUpdate", &Record::m_needUpdate), JsonField("small", &Record::small),
                           JsonField("ratio", &Record::ratio), JsonField("mode", &Record::mode),
                           JsonField("ids", &Record::ids), JsonField("inner", &Record::inner),
                           JsonField("list", &Record::list));
  }
};

TEST(JsonRecordTest, WritesFieldsInOrderAndReadsThemBack) {
  Record r;
  r.m_needUpdate = false;
  r.small = 200;
  r.ratio = 0.1f;
  r.mode = Mode::B;
  r.ids = {1, -2};
  r.inner = {5, "x"};
  r.list = {{1, "a"}, {2, "b"}};
  const std::string text = ToJson(r);
  EXPECT_EQ(text,
            "{\"m_needUpdate\":false,\"small\":200,\"ratio\":0.1,\"mode\":2,\"ids\":[1,-2],"
            "\"inner\":{\"id\":5,\"name\":\"x\"},\"list\":[{\"id\":1,\"name\":\"a\"},{\"id\":2,\"name\":\"b\"}]}");
  std::string error;
  auto back = FromJson<Record>(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(ToJson(*back), text);
  EXPECT_EQ(back->ratio, 0.1f);
}

TEST(JsonRecordTest, ReadingKeepsMissingMembersAndRejectsWrongOnes) {
  Record r;
  r.ids = {9};
  std::string error;
  ASSERT_TRUE(FromJsonOverwrite("{\"small\": 3, \"unknown\": [1]}", r, error)) << error;
  EXPECT_EQ(r.small, 3);
  EXPECT_EQ(r.ids, std::vector<int32_t>{9});
  EXPECT_TRUE(r.m_needUpdate);
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"small\": 256}", "JSON member 'small' should be an integer in range"},
      {"{\"small\": -1}", "JSON member 'small' should be an integer in range"},
      {"{\"m_needUpdate\": 1}", "JSON member 'm_needUpdate' should be true or false"},
      {"{\"inner\": {\"id\": \"7\"}}", "JSON member 'inner.id' should be an integer in range"},
      {"{\"list\": [{\"id\": 1}, {\"name\": 2}]}", "JSON member 'list[1].name' should be a text"},
      {"{\"ratio\": 1e300}", "JSON member 'ratio' should be a float"},
      {"{\"small\": 4,", "Malformed JSON"},
      {"[]", "JSON text is not an object"},
  };
  for (const auto& c : cases) {
    Record before = r;
    EXPECT_FALSE(FromJsonOverwrite(c.text, r, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(ToJson(r), ToJson(before)) << "a failed read changes nothing";
  }
}

}  // namespace
}  // namespace engine
