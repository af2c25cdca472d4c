/*
 * Runs the loaders of the local configuration and of the init setting against a test engine. A
 * test either hands text and a source name straight to ApplyText, or writes files into the
 * packaged and the writable folder, starts the load and steps frames until Init() answers true.
 * Results land in static state: the two managers, Global and the trusted roots of WebRequest. A
 * test that loads more than once therefore clears the data or the init flag, or resets the
 * statics, before the next load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "assets/GameInitSettingManager.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class LocalConfigTest : public testing::ClientTest {
 protected:
  // The assertion leaves only this helper when a write fails: the failure is recorded, but the
  // calling test goes on.
  void Write(const std::string& path, const std::string& text) {
    std::string error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, text, error)) << error;
  }
  std::string Streaming(const std::string& name) { return E().App().streamingAssetsPath + "/" + name; }
  std::string Documents(const std::string& name) { return E().App().persistentDataPath + "/Documents/" + name; }
  // Steps the engine until done() holds, for 500 rounds at most, which is 10 simulated seconds and
  // at least one real second. done() is asked again after the loop, so it must keep answering true
  // once it has.
  template <class P>
  void RunUntil(P done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      E().Step(0.02f);
      // The coroutine host is updated by hand beside the engine step, and skipped while there is
      // none.
      if (auto* host = CoroutineTool::Instance()->Host()) host->ModuleUpdate(0.02f, 0.02f);
    }
    ASSERT_TRUE(done());
  }
};

TEST_F(LocalConfigTest, SwitchesAreTrueOnlyForLowerCaseTrue) {
  // value is pasted into the JSON as it stands, so the inner quotes decide its type: "\"true\""
  // becomes a JSON string, "true" a JSON boolean. Both count as on, while the string "True" and
  // the number 1 do not.
  struct Case {
    const char* value;
    bool expected;
  } cases[] = {{"\"true\"", true}, {"true", true}, {"\"True\"", false}, {"\"1\"", false}, {"1", false}};
  for (const Case& c : cases) {
    // Starts each case from defaults, so that a switch set by the case before cannot pass for a
    // result of this one.
    LocalConfigManager::__LOCAL_DATA = {};
    const std::string text = std::string("{\"GameID\":7,\"UseSDK\":") + c.value + ",\"UseHolvenko\":" + c.value + "}";
    LocalConfigManager::ApplyText(text, "test");
    EXPECT_EQ(LocalConfigManager::LocalCfgData().UseSDK, c.expected) << c.value;
    EXPECT_EQ(LocalConfigManager::LocalCfgData().UseHolvenko, c.expected) << c.value;
  }
}

TEST_F(LocalConfigTest, DocumentsCopyWinsOverPackagedFile) {
  Write(Streaming("LocalConfig.json"), R"({"GameID":"1","WebCenterUrl":"http://packaged/"})");
  // BugReportURL and TeamBattleBuffIDs stand in this copy alone, while GameID and WebCenterUrl
  // stand in both with different values, so the checks show which file was read.
  Write(Documents("LocalConfig.json"),
        R"({"GameID":"2","WebCenterUrl":"https://documents/","BugReportURL":"http://bugs/","TeamBattleBuffIDs":"5;6"})");
  LocalConfigManager::PraseLocalCfg();
  // PraseLocalCfg only starts the load; the data may be read once Init() answers true.
  RunUntil([] { return LocalConfigManager::Init(); });
  const auto& d = LocalConfigManager::LocalCfgData();
  EXPECT_EQ(d.GameID, 2);
  EXPECT_EQ(d.WebCenterUrl.value_or(""), "https://documents/");
  EXPECT_EQ(Global::BugReportURL, "http://bugs/");
  // The text "5;6" is split at the semicolon into the numbers 5 and 6.
  EXPECT_EQ(LocalConfigManager::TeamBattleBuffIDs(), (std::vector<int32_t>{5, 6}));
}

TEST_F(LocalConfigTest, EmptyObjectKeepsDefaultsAndSetsInit) {
  Write(Streaming("LocalConfig.json"), "{}");
  LocalConfigManager::PraseLocalCfg();
  RunUntil([] { return LocalConfigManager::Init(); });
  const auto& d = LocalConfigManager::LocalCfgData();
  EXPECT_EQ(d.GameID, 0);
  // An absent address stays an empty optional, which differs from an address that is set but
  // empty.
  EXPECT_FALSE(d.WebCenterUrl.has_value());
  EXPECT_FALSE(d.UseSDK);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalConfigTest, BrokenOrHostileFileGivesDefaultsAndErrorsButStillInits) {
  // The first half goes through the file: text that cannot be parsed is logged, yet Init() still
  // turns true, so a caller waiting for it is not stuck.
  Write(Streaming("LocalConfig.json"), "{not json");
  LocalConfigManager::PraseLocalCfg();
  RunUntil([] { return LocalConfigManager::Init(); });
  EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 0);
  EXPECT_FALSE(Errors().empty());

  // The second half calls ApplyText directly, with well-formed JSON that holds bad values. Log and
  // data are cleared so that only this call is measured.
  engine::Paths::DeleteRecursively(Streaming("LocalConfig.json"));
  ClearLog();
  LocalConfigManager::__LOCAL_DATA = {};
  // Three of the four values are refused: "x1" is no number, the address has a file scheme, and
  // "b" is no buff number. Each refusal logs one error, which gives the 3 below, and the call
  // answers false although UseSDK was taken.
  EXPECT_FALSE(LocalConfigManager::ApplyText(
      R"({"GameID":"x1","WebCenterUrl":"file:///etc/","UseSDK":"true","TeamBattleBuffIDs":"1;b"})", "test"));
  const auto& d = LocalConfigManager::LocalCfgData();
  EXPECT_EQ(d.GameID, 0);
  EXPECT_FALSE(d.WebCenterUrl.has_value());
  EXPECT_TRUE(d.UseSDK);  // later keys are still read
  // One bad entry drops the whole list: the valid 1 before "b" is not kept either.
  EXPECT_TRUE(LocalConfigManager::TeamBattleBuffIDs().empty());
  EXPECT_EQ(Errors().size(), 3u);
}

// Whom https trusts comes from the packaged file whatever the writable copy holds: nothing,
// nothing usable (empty, not JSON) or a valid configuration; the copy's other keys follow their
// own rules and an unusable copy is logged.
TEST_F(LocalConfigTest, ThePackagedTrustKeysHoldWhateverTheWritableCopyHolds) {
  const struct {
    const char* what;
    const char* writable;  // null: none
    // Shows where GameID came from: 1 is the packaged file, 2 the writable copy, and 0 the
    // default. An unusable writable copy does not fall back to the packaged GameID.
    int gameId;
  } cases[] = {
      {"no writable copy", nullptr, 1},
      {"a valid writable copy", R"({"GameID":"2"})", 2},
      {"an empty writable copy", "", 0},
      {"a writable copy that is not JSON", "{not json", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    LocalConfigManager::__LOCAL_DATA = {};
    std::string error;
    // Puts the roots back to their defaults, since the round before has already switched the
    // system roots off and would hide a load that sets nothing.
    ASSERT_TRUE(engine::WebRequest::SetTrustedRoots({}, error)) << error;
    ClearLog();
    Write(Streaming("LocalConfig.json"), R"({"GameID":"1","SystemRoots":"false","AllowPlainHttp":"true"})");
    // The copy of the round before is removed first, because a missing copy and an empty one are
    // different cases.
    engine::Paths::DeleteRecursively(Documents("LocalConfig.json"));
    if (k.writable) Write(Documents("LocalConfig.json"), k.writable);
    // The flag is still set from the round before; left so, Init() could answer true before this
    // round's load has run.
    LocalConfigManager::m_init = false;
    LocalConfigManager::PraseLocalCfg();
    RunUntil([] { return LocalConfigManager::Init(); });
    EXPECT_FALSE(engine::WebRequest::GetTrustedRoots().systemRoots);
    EXPECT_FALSE(LocalConfigManager::LocalCfgData().SystemRoots);
    // AllowPlainHttp is kept from the packaged file in the same way as SystemRoots, even when a
    // valid writable copy supplies the GameID.
    EXPECT_TRUE(LocalConfigManager::LocalCfgData().AllowPlainHttp);
    EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, k.gameId);
    // A GameID of 0 marks the two cases with an unusable copy, which must also leave a message in
    // the log.
    if (k.gameId == 0) {
      const auto errors = Errors();
      EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                              [](const std::string& e) { return e.find("PraseLocalCfg Failed") != std::string::npos; }));
    }
  }
}

TEST_F(LocalConfigTest, MissingFileLeavesDefaultsAndInits) {
  // Nothing is written beforehand: Init() has to turn true with no file to read.
  LocalConfigManager::PraseLocalCfg();
  RunUntil([] { return LocalConfigManager::Init(); });
  EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 0);
}

TEST_F(LocalConfigTest, InitSettingReadDefaultedAndMarker) {
  // Missing file, no marker: update on, full pack off.
  GameInitSettingManager::LoadSetting();
  RunUntil([] { return GameInitSettingManager::Init(); });
  // Stops the test here if no setting object exists, as the lines below dereference it.
  ASSERT_TRUE(GameInitSettingManager::m_initSetting);
  EXPECT_TRUE(GameInitSettingManager::m_initSetting->m_needUpdate);
  EXPECT_FALSE(GameInitSettingManager::m_initSetting->m_fullPack);

  // Missing file with the marker: update off.
  GameInitSettingManager::m_init = false;
  // The marker is an empty file: its presence counts, not its content.
  Write(E().App().persistentDataPath + "/Debug/DisenableUpdate", "");
  GameInitSettingManager::LoadSetting();
  RunUntil([] { return GameInitSettingManager::Init(); });
  EXPECT_FALSE(GameInitSettingManager::m_initSetting->m_needUpdate);

  // A readable file wins over the marker.
  GameInitSettingManager::m_init = false;
  // The marker from the step before is still on disk, so m_needUpdate being true shows that the
  // file decided.
  Write(Streaming("GameInitSetting.config"), R"({"m_needUpdate":true,"m_fullPack":true,"m_noSpeEqupEffect":false})");
  GameInitSettingManager::LoadSetting();
  RunUntil([] { return GameInitSettingManager::Init(); });
  EXPECT_TRUE(GameInitSettingManager::m_initSetting->m_needUpdate);
  EXPECT_TRUE(GameInitSettingManager::m_initSetting->m_fullPack);
  EXPECT_FALSE(GameInitSettingManager::m_initSetting->m_noSpeEqupEffect);

  // An invalid file: defaults and an error.
  GameInitSettingManager::m_init = false;
  ClearLog();
  // A string stands where a boolean is expected, which makes the file invalid. The marker is still
  // there too, yet m_needUpdate ends up true: an invalid file gives the plain defaults, and the
  // marker is left out of it.
  Write(Streaming("GameInitSetting.config"), R"({"m_needUpdate":"yes"})");
  GameInitSettingManager::LoadSetting();
  RunUntil([] { return GameInitSettingManager::Init(); });
  EXPECT_TRUE(GameInitSettingManager::m_initSetting->m_needUpdate);
  ASSERT_FALSE(Errors().empty());
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(Errors()[0].rfind("PraseLocalCfg Failed!!!!!__", 0), 0u);
}

TEST_F(LocalConfigTest, AutoFightFlags) {
  // The setter also sets the flag of the current fight. Clearing that flag afterwards leaves the
  // lasting state as it was.
  Global::SetmAutoFightState(true);
  EXPECT_TRUE(Global::_CurFightAutoFightState);
  Global::_CurFightAutoFightState = false;
  EXPECT_TRUE(Global::mAutoFightState());
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

// CaFile and SystemRoots reach the web requests from the packaged file only, known by its real
// path however the source names it; the command line's win over them.
TEST_F(LocalConfigTest, TrustedRootsComeFromThePackagedFileOrTheCommandLine) {
  using Roots = engine::WebRequest::TrustedRoots;
  const std::string pem = Streaming("roots.pem");
  Write(pem, "not a certificate");  // unusable: each case logs that, and the setting still holds
  // Left open on purpose: each case appends the value of SystemRoots and the closing brace. key +
  // "true}" gives an object with GameID 7, the CaFile path and SystemRoots true. The path is
  // pasted without JSON escaping.
  const std::string key = R"({"GameID":7,"CaFile":")" + pem + R"(","SystemRoots":)";
  // Each engine has folders of its own: the sources are named once it runs.
  const auto packaged = [this] { return Streaming("LocalConfig.json"); };
  // Names the same file by another text: for a folder /x/S it gives /x/S/../S/LocalConfig.json. A
  // plain comparison of strings would not recognise it as the packaged file.
  const auto throughParent = [this] {
    const std::string folder = std::filesystem::path(E().App().streamingAssetsPath).filename().string();
    return Streaming("../" + folder + "/LocalConfig.json");
  };
  const auto writable = [this] { return Documents("LocalConfig.json"); };
  struct Case {
    const char* what;
    std::string text;
    // A function rather than a string, because every case restarts the engine and the folders are
    // known only after that.
    std::function<std::string()> source;
    Roots roots;
    int errors;
    int warnings;
  };
  // The text is much the same throughout and the source decides. Under a packaged name the roots
  // are taken, and the one error comes from the unusable certificate, the bad switch or the empty
  // file name. Under another name the roots stay at their defaults and one warning is logged.
  const Case cases[] = {
      {"packaged, system roots off", key + R"("false"})", packaged, {pem, false}, 1, 0},
      {"packaged, system roots on", key + "true}", packaged, {pem, true}, 1, 0},
      {"packaged, by its file address", key + R"("false"})", [&] { return "file:///" + packaged(); }, {pem, false},
       1, 0},
      {"packaged, by a path through ..", key + R"("false"})", throughParent, {pem, false}, 1, 0},
      {"not a switch", R"({"GameID":7,"SystemRoots":"off"})", packaged, {}, 1, 0},
      {"empty file name", R"({"GameID":7,"CaFile":""})", packaged, {}, 1, 0},
      {"the writable copy", key + R"("false"})", writable, {}, 0, 1},
      {"the writable copy, by its file address", key + R"("false"})", [&] { return "file:///" + writable(); }, {}, 0,
       1},
      {"a bundled copy", key + R"("false"})", [] { return std::string("settings/LocalConfig"); }, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Roots and log must start fresh for each case, as both counts below are exact.
    ResetStatics();
    RestartEngine();
    LocalConfigManager::ApplyText(c.text, c.source());
    const Roots roots = engine::WebRequest::GetTrustedRoots();
    EXPECT_EQ(roots.caFile, c.roots.caFile);
    EXPECT_EQ(roots.systemRoots, c.roots.systemRoots);
    EXPECT_EQ(static_cast<int>(Errors().size()), c.errors);
    EXPECT_EQ(static_cast<int>(E().Log().Texts(engine::LogLevel::Warning).size()), c.warnings);
  }
  // A writable copy is read: the packaged file's roots still apply.
  ResetStatics();
  RestartEngine();
  // The packaged text holds GameID 7 and the writable copy 9, so the 9 below shows that the copy
  // was read while the roots and AllowPlainHttp still came from the packaged file.
  Write(packaged(), key + R"("false","AllowPlainHttp":true})");
  Write(Documents("LocalConfig.json"), R"({"GameID":9})");
  LocalConfigManager::PraseLocalCfg();
  RunUntil([] { return LocalConfigManager::Init(); });
  EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 9);
  EXPECT_EQ(engine::WebRequest::GetTrustedRoots().caFile, pem);
  EXPECT_FALSE(engine::WebRequest::GetTrustedRoots().systemRoots);
  EXPECT_TRUE(LocalConfigManager::LocalCfgData().AllowPlainHttp);
  ResetStatics();
  RestartEngine();
  const std::string other = Streaming("other.pem");
  Write(other, "not a certificate either");
  // Precedence is decided for each key by itself: the file name given here replaces the CaFile of
  // the configuration, while nullopt leaves the switch to the file, whose "false" then applies.
  LocalConfigManager::SetCommandLineRoots(other, std::nullopt);
  LocalConfigManager::ApplyText(key + R"("false"})", Streaming("LocalConfig.json"));
  EXPECT_EQ(engine::WebRequest::GetTrustedRoots().caFile, other);
  EXPECT_FALSE(engine::WebRequest::GetTrustedRoots().systemRoots) << "the file's switch where the line sets none";
}

}  // namespace
}  // namespace yarv
