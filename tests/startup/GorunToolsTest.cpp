/*
 * Checks the GorunTools helpers by their results: the engine's time scale, formatted texts, parsed
 * strings, objects found in the hierarchy and files on disk. The time scale and its hooks are
 * shared state, so the steps of that test depend on their order. File names without a root are
 * taken relative to the persistent data folder, and the file tests look at the disk as well as at
 * the returned flag. The last two go through ExpectCalls, which makes each call from Lua as a
 * script would.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/UpdateManager.h"
#include "assets/UpdateRecords.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "startup/GorunTools.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class GorunToolsTest : public testing::ClientTest {
 protected:
  // A script call of the file helpers (as `T`, the streaming folder as `S`) and whether it did it.
  struct Call {
    const char* call;
    bool done;
  };
  // One environment serves the whole list and the calls run in order on the same files, so an
  // accepted call changes what the later ones find. The prefix binds T and returns the call's
  // value, so each entry must be a single expression that yields a boolean.
  void ExpectCalls(std::initializer_list<Call> calls) {
    engine::lua::Env env;
    YarvXLuaGenConfig::Expose(env);
    env.Global().Set(std::string("S"), E().App().streamingAssetsPath);
    for (const Call& c : calls) {
      // All entries share one expectation, so the trace is what names the failing call.
      SCOPED_TRACE(c.call);
      EXPECT_EQ(env.Load(std::string("local T = yarv.GorunTools return ") + c.call, "test").Invoke<bool>(), c.done);
    }
  }
};

// The engine's scale is the product of the base and timeline scales: 2 * 0.5 = 1, then 2 * 1.5 =
// 3. Pausing sets the engine to 0 but keeps both factors, which is how continuing finds its way
// back to 3.
TEST_F(GorunToolsTest, TimeScaleProductPauseAndContinue) {
  GorunTools::SetGameBaseTimeScale(2);
  GorunTools::SetTimelineTimeScale(0.5f);
  EXPECT_FLOAT_EQ(E().Time().timeScale, 1.0f);
  int paused = 0, continued = 0;
  GorunTools::onPauseGame = [&] { ++paused; };
  GorunTools::onContinueGame = [&] { ++continued; };
  GorunTools::SetTimelineTimeScale(1.5f);
  GorunTools::PauseGame();
  EXPECT_EQ(E().Time().timeScale, 0.0f);
  GorunTools::ContinueGame();
  EXPECT_FLOAT_EQ(E().Time().timeScale, 3.0f);
  EXPECT_TRUE(GorunTools::LeftSetTimeScale);
  // Read before the second pause below, so each hook must have run exactly once.
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(continued, 1);
  GorunTools::PauseGame();
  GorunTools::SetGameBaseTimeScale(1);  // setting a scale resumes at the product
  // The new base of 1 times the kept timeline scale of 1.5.
  EXPECT_FLOAT_EQ(E().Time().timeScale, 1.5f);
}

TEST_F(GorunToolsTest, Texts) {
  GorunTools::languageLookup = [](const std::string&, const std::string& k) { return "<" + k + ">"; };
  // The values sit on the borders between units. Only the largest unit is shown and the rest is
  // cut off: 3599 s is 59 minutes, 2591999 s is 29 days, and 2592000 s, thirty days, is the first
  // month. A negative time stays in seconds.
  struct Case {
    int t;
    const char* text;
  } cases[] = {{59, "59<t_second>"},   {60, "1<t_minute>"},     {3599, "59<t_minute>"}, {86399, "23<t_hour>"},
               {2591999, "29<t_day>"}, {2592000, "1<t_month>"}, {-5, "-5<t_second>"}};
  for (const Case& c : cases) EXPECT_EQ(GorunTools::GetCountDownTime(c.t), c.text);
  // 3725 = 1 * 3600 + 2 * 60 + 5, each part padded to two digits. Hours are the largest unit here,
  // so 360000 s gives 100 hours and not days.
  EXPECT_EQ(GorunTools::ShowTimeBySecond(3725), "01<t_hour>02<t_minute>05<t_second>");
  EXPECT_EQ(GorunTools::ShowTimeBySecond(360000), "100<t_hour>00<t_minute>00<t_second>");
  EXPECT_EQ(GorunTools::GetTimeUnixTimestamp(0), "1970.01.01");
  // The last second of the first UTC day; a date taken in a time zone ahead of UTC would already
  // show the second of January.
  EXPECT_EQ(GorunTools::GetTimeUnixTimestamp(86399), "1970.01.01");
  EXPECT_EQ(GorunTools::GetTimeUnixTimestamp(86400), "1970.01.02");
}

TEST_F(GorunToolsTest, Parsers) {
  EXPECT_EQ(GorunTools::Prefex(""), "");
  // Only the digits at the end are cut, so the 1 in the middle stays, and a text of digits alone
  // becomes empty.
  EXPECT_EQ(GorunTools::Prefex("a1b2"), "a1b");
  EXPECT_EQ(GorunTools::Prefex("12"), "");
  std::string type;
  std::vector<std::string> param;
  EXPECT_TRUE(GorunTools::ParseFunctionToken("  Move(1, 2)  ", type, param));
  EXPECT_EQ(type, "Move");
  // Blanks around the token are dropped but those inside the brackets belong to the parameter,
  // hence " 2".
  EXPECT_EQ(param, (std::vector<std::string>{"1", " 2"}));
  EXPECT_FALSE(GorunTools::ParseFunctionToken("(1)", type, param));
  // Cleared so that the name found below must come from the next call: a token without its closing
  // bracket is refused, yet the name read so far is still stored.
  type.clear();
  EXPECT_FALSE(GorunTools::ParseFunctionToken("Move(1", type, param));
  EXPECT_EQ(type, "Move");
  engine::Vec3 v;
  EXPECT_TRUE(GorunTools::VectorParse("(1.5, 2, -3)", v));
  EXPECT_FLOAT_EQ(v.z, -3);
  EXPECT_FALSE(GorunTools::VectorParse("(1, y, 2)", v));
  // One bad item voids the whole list instead of being skipped.
  EXPECT_FALSE(GorunTools::toInt(std::string("1,x")).has_value());
  EXPECT_EQ(*GorunTools::toInt(std::string("1,-2")), (std::vector<int32_t>{1, -2}));
}

TEST_F(GorunToolsTest, PathsAndSearchSkipInactive) {
  auto* root = E().CreateObject("Root");
  auto* mid = E().CreateObject("Mid");
  auto* leaf = E().CreateObject("Leaf");
  mid->GetTransform()->SetParent(root->GetTransform());
  leaf->GetTransform()->SetParent(mid->GetTransform());
  EXPECT_EQ(GorunTools::getPathOfGameObject(leaf), "Root/Mid/Leaf");
  EXPECT_EQ(GorunTools::getPathOfGameObject(root), "Root");
  // The search starts with the given transform itself, so the root can be its own result.
  EXPECT_EQ(GorunTools::GetTransformByParent(root->GetTransform(), "Root"), root->GetTransform());
  EXPECT_EQ(GorunTools::GetTransformByParent(root->GetTransform(), "Leaf"), leaf->GetTransform());
  // The leaf stays active itself, but the search does not go below an inactive object and so no
  // longer finds it.
  mid->SetActive(false);
  EXPECT_EQ(GorunTools::GetTransformByParent(root->GetTransform(), "Leaf"), nullptr);
}

TEST_F(GorunToolsTest, FilesStayInsideDataFoldersAndMoveKeepsSourceOnFailure) {
  const std::string p = E().App().persistentDataPath;
  // The folder "a" does not exist yet, so a write creates the directories it needs. Reading the
  // file by its full path next shows where the relative name led.
  EXPECT_TRUE(GorunTools::WriteFile("a/b.bin", "data"));
  EXPECT_EQ(GorunTools::ReadFile(p + "/a/b.bin").value_or(""), "data");
  EXPECT_FALSE(GorunTools::WriteFile("../escape.bin", "x"));
  EXPECT_FALSE(GorunTools::WriteFile("/tmp/escape.bin", "x"));
  // The flag alone would not prove that nothing was written, so the disk is checked too.
  EXPECT_FALSE(engine::Paths::FileExists(E().RootFolder() + "/escape.bin"));
  // A missing source copies nothing and creates no directory.
  EXPECT_FALSE(GorunTools::CopyFile("missing.bin", "newdir/x.bin"));
  EXPECT_FALSE(engine::Paths::DirectoryExists(p + "/newdir"));
  // A refused destination keeps the source.
  EXPECT_FALSE(GorunTools::MoveFile("a/b.bin", "../out.bin"));
  EXPECT_TRUE(engine::Paths::FileExists(p + "/a/b.bin"));
  // An accepted move creates the target folder, takes the source away and carries the content
  // over.
  EXPECT_TRUE(GorunTools::MoveFile("a/b.bin", "c/d.bin"));
  EXPECT_FALSE(engine::Paths::FileExists(p + "/a/b.bin"));
  EXPECT_EQ(GorunTools::ReadFile("c/d.bin").value_or(""), "data");
}

// A script cannot change what the next start trusts: the streaming folder, the script folders
// and the start-up settings are never written, a link is not followed, and a file moved or
// copied onto itself stays.
TEST_F(GorunToolsTest, ScriptsCannotWriteWhatStartUpTrustsNorLoseAFileMovedOntoItself) {
  const std::string p = E().App().persistentDataPath;
  const std::string s = E().App().streamingAssetsPath;
  std::string error;
  // The starting files are written through engine::Paths, as the tools under test refuse some of
  // these places.
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(p + "/keep.txt", "kept", error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(p + "/GameData/Lua/hotfix.bytes", "fix", error));
  ASSERT_TRUE(engine::Paths::CreateDirectories(s, error));
  // The link's target does not exist. A write that followed the link would create it, which the
  // check for outside.txt below would notice.
  ASSERT_EQ(::symlink((E().RootFolder() + "/outside.txt").c_str(), (p + "/link.txt").c_str()), 0);
  // Names are compared without regard to case and after "." and ".." are resolved, so
  // "./sub/../keep.txt" is the same file as "keep.txt". The last entry must succeed, which shows
  // that the Documents folder is not closed as a whole.
  ExpectCalls({
      {"T.WriteFile(S .. '/LocalConfig.json', 'x')", false},
      {"T.WriteFile('../streaming/GameInitSetting.config', 'x')", false},
      {"T.WriteFile(S .. '/other.txt', 'x')", false},
      {"T.WriteFile('Documents/LocalConfig.json', 'x')", false},
      {"T.WriteFile('Documents/gameinitsetting.CONFIG', 'x')", false},
      {"T.WriteFile('GameData/Lua/hotfix.bytes', 'x')", false},
      {"T.CopyFile('keep.txt', 'GameData/Lua/new.bytes')", false},
      {"T.MoveFile('GameData/Lua/hotfix.bytes', 'taken.bytes')", false},
      {"T.WriteFile('link.txt', 'x')", false},
      {"T.MoveFile('keep.txt', 'keep.txt')", false},
      {"T.MoveFile('keep.txt', './sub/../keep.txt')", false},
      {"T.CopyFile('keep.txt', 'keep.txt')", false},
      {"T.WriteFile('Documents/notes.txt', 'x')", true},
  });
  // The content is compared, not just the file's presence, because a copy onto itself could leave
  // an empty file behind.
  EXPECT_EQ(GorunTools::ReadFile("keep.txt").value_or(""), "kept");
  EXPECT_EQ(GorunTools::ReadFile("GameData/Lua/hotfix.bytes").value_or(""), "fix");
  EXPECT_FALSE(engine::Paths::FileExists(E().RootFolder() + "/outside.txt"));
  EXPECT_FALSE(engine::Paths::FileExists(s + "/LocalConfig.json"));
  EXPECT_FALSE(engine::Paths::FileExists(p + "/Documents/LocalConfig.json"));
  EXPECT_FALSE(engine::Paths::FileExists(p + "/taken.bytes"));
}

// Nor what the next start takes from the persistent folder instead of the packaged data: the
// update's saved list and switch, the manifest and every bundle, by any spelling of the path.
TEST_F(GorunToolsTest, ScriptsCannotWriteWhatTheNextStartReadsFromTheDocumentsFolder) {
  const std::string p = E().App().persistentDataPath;
  const std::string s = E().App().streamingAssetsPath;
  std::string error;
  // The packaged folder holds "ui/loginui" and the saved list holds "luascripts", so the refusals
  // below cover a bundle known from either source.
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(s + "/StreamingAssets", "manifest", error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(s + "/ui/loginui", "packaged", error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(p + "/keep.txt", "kept", error));
  SavedFileMap saved;
  CDownLoadFileInfo luascripts;
  luascripts.m_fileName = "luascripts";
  // Thirty-two characters, the length of an MD5 sum in hex digits; the value itself is not
  // compared.
  luascripts.m_md5 = std::string(32, 'a');
  saved.Set("luascripts", luascripts);
  const std::string list = p + "/Documents/" + std::string(UpdateManager::kFileListName);
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(list, saved.ToJson(), error));
  // Refused names sit beside accepted ones in the same folders: "Documents/ui/notes.txt" and
  // "Debug/notes.txt" must work, so a refusal depends on the file and not on its folder.
  ExpectCalls({
      {"T.WriteFile('Documents/fileList.cfg', '{}')", false},
      {"T.MoveFile('keep.txt', 'Documents/./FILELIST.cfg')", false},
      {"T.CopyFile(S .. '/StreamingAssets', 'Documents/StreamingAssets')", false},
      {"T.WriteFile('Documents/ui/loginui', 'x')", false},
      {"T.WriteFile('Documents/ui/../luascripts', 'x')", false},
      {"T.WriteFile('Debug/DisenableUpdate', '')", false},
      {"T.CopyFile('keep.txt', 'debug/disenableupdate')", false},
      {"T.WriteFile('Documents/ui/notes.txt', 'x')", true},
      {"T.WriteFile('Debug/notes.txt', 'x')", true},
  });
  // What the next start reads is what was there before the script.
  EXPECT_EQ(GorunTools::ReadFile(list).value_or(""), saved.ToJson());
  EXPECT_EQ(GorunTools::ReadFile("keep.txt").value_or(""), "kept");
  // Both spellings of the switch are looked up, as they are different files on a case-sensitive
  // file system.
  for (const char* name : {"/Documents/StreamingAssets", "/Documents/ui/loginui", "/Documents/luascripts",
                           "/Debug/DisenableUpdate", "/debug/disenableupdate"})
    EXPECT_FALSE(engine::Paths::FileExists(p + name)) << name;
  // With no manifest in the Documents folder, the lookup still answers with the packaged one.
  EXPECT_EQ(AssetBundleManager::GetFilePath("StreamingAssets"), AssetBundleManager::GetStreamingPath("StreamingAssets"));
}

}  // namespace
}  // namespace yarv
