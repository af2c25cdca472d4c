// Update runs against the scripted web center, frames stepped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/FileTool.h"
#include "assets/GameInitSettingManager.h"
#include "assets/UpdateManager.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/AssetPacker.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "frame/LocalConfigManager.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "peers/WebCenterPeer.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/assets/ZipFixture.h"
#include "tests/support/TestCertificates.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using peer::WebFault;
using EDownLoad = UpdateManager::EDownLoad;

// A missing file yields a marker instead of an empty string, so a comparison can tell it from an
// empty file.
std::string Read(const std::string& path) {
  std::string out, error;
  return engine::Paths::ReadAllBytes(path, out, error) ? out : std::string("<missing>");
}

void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, bytes, error)) << error;
}

// Fixture for update runs against a web center on the loopback address. A test writes files with
// Serve, lists them with Add or ServeFullPack, publishes the list and then steps frames until a
// condition holds; `done` counts finished runs and the peer's request log shows what was fetched.
// Tests with several cases call RestartEngine and SetUp for each one, so SetUp has to reset every
// member it relies on.
class UpdateRunTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    DropWebCenter();  // a test that sets up again ends the last set-up's
    AssetsTest::SetUp();
    const char* testData = std::getenv("YARV_TEST_DATA");
    if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
    const fs::path src = fs::path(testData).parent_path().parent_path() / "data" / "resources-src";
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::PackResources(
        src.string(), engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
        << error;
    served = fs::path(engine::Paths::MakeTemporaryFolder("yarv-webcenter-"));
    web = std::make_unique<peer::WebCenterPeer>();
    web->serveFiles(served.string());
    // The settings, the init setting and the local configuration outlive a single test, so they
    // are put back to known values here before the manager is used.
    UpdateManager::Settings() = UpdateSettings{};
    UpdateManager::Settings().m_requestTimeout = 2;
    GameInitSettingManager::m_initSetting = GameInitSettingManager::CInitSetting{};
    LocalConfigManager::LocalCfgData().WebCenterUrl = web->url();
    LocalConfigManager::LocalCfgData().GameID = 7;
    // Plenty of room, so the space check passes unless a test lowers the figure.
    SetFreeMB(100000);
    um = UpdateManager::Instance();
    // Member initialisers run once per fixture, but SetUp may run several times in one test, so
    // the list and the counters are cleared by hand.
    list = {};
    done = 0;
    ids = 0;
  }
  void TearDown() override {
    // The peer answers on threads of its own and reads from the served folder, so it is stopped
    // before the engine is torn down.
    DropWebCenter();
    LocalConfigManager::LocalCfgData() = LocalConfigData{};
    GameInitSettingManager::m_initSetting.reset();
    AssetsTest::TearDown();
  }

  // The web center stopped and its folder removed (none when SetUp skipped).
  void DropWebCenter() {
    // The peer is stopped before its folder is deleted. Clearing the path afterwards makes a
    // second call harmless, which matters because both SetUp and TearDown come through here.
    if (web) web->stop();
    if (!served.empty()) fs::remove_all(served);
    served.clear();
  }

  // Serves the web center over https with this certificate (signed by the trusted test root).
  void UseHttps(const std::string& cert) {
    ASSERT_EQ(testing::Certificates().error, "");
    // The new peer has another address and none of the old one's replies or faults. Call UseHttps
    // after SetUp, but before PublishList and setFault, or the list names the stopped peer.
    web->stop();
    web = std::make_unique<peer::WebCenterPeer>(0, peer::WebCenterTls{cert, testing::Certificates().key});
    web->serveFiles(served.string());
    LocalConfigManager::LocalCfgData().WebCenterUrl = web->url();
    std::string error;
    ASSERT_TRUE(engine::WebRequest::SetTrustedRoots({testing::Certificates().root, true}, error)) << error;
  }
  void SetFreeMB(int mb) { E().Dev().java.SetResult("infoGetFreeDiskSpace", std::to_string(mb)); }
  std::string Docs() { return AssetBundleManager::GetDocumentPath(); }

  // A resource file served under its version.
  CDownLoadFileInfo Serve(const std::string& name, const std::string& bytes, int version = 1, int stage = 0) {
    // The version is the first folder of the address: "c.txt" at version 2 is fetched as
    // /files/2/c.txt. Serving a name again at the same version replaces its bytes. Nothing is
    // listed until Add is called with the returned entry.
    Write((served / std::to_string(version) / name).string(), bytes);
    CDownLoadFileInfo e;
    // Ids count from 1 in the order of the Serve calls, and the exact comparison of fileList.cfg
    // depends on that order.
    e.m_id = ++ids;
    e.m_fileName = name;
    const size_t slash = name.find_last_of('/');
    // "bundles/a.bin" is saved under "bundles"; a name without a slash gets an empty save path.
    e.m_savePath = slash == std::string::npos ? "" : name.substr(0, slash);
    e.m_md5 = FileTool::GetMD5HashFromStr(bytes);
    e.m_version = version;
    // The entry tells the truth about its size and MD5; a test that needs a false figure changes
    // the returned entry before adding it.
    e.m_size = static_cast<int64_t>(bytes.size());
    e.m_downLoadPos = stage;
    return e;
  }
  void Add(const CDownLoadFileInfo& e) { list.m_list.push_back(e); }
  // Sends a snapshot of the list, so entries added or changed later are not seen until it is
  // published again.
  void PublishList() {
    list.m_baseURL = web->filesUrl();
    web->setReply(std::string(peer::WebCenterPeer::kResPath), {200, engine::ToJson(list)});
  }
  // The full pack of these files (with their list "yarvDownLoadList.txt"), split in parts of
  // 1 KB blocks, added to the list; `archive` replaces the ZIP by other bytes.
  void ServeFullPack(const std::vector<CDownLoadFileInfo>& files, const std::map<std::string, std::string>& bytes,
                     const std::string& archive = {}) {
    // The pack is built in a folder of its own beside the version folders; its parts are then
    // served again under version 1, where the updater asks for them.
    const std::string work = (served / "pack").string();
    fs::create_directories(work);
    const std::string zip = work + "/fullPack.zip";
    if (archive.empty()) {
      // The archive carries its own list of the files inside it, apart from the published one.
      // Each listed file needs its contents in `bytes`, since at() throws for a missing name.
      CDownLoadList inner;
      inner.m_list = files;
      std::vector<std::pair<std::string, std::string>> entries;
      for (const auto& f : files) entries.emplace_back(f.m_fileName, bytes.at(f.m_fileName));
      entries.emplace_back("yarvDownLoadList.txt", engine::ToJson(inner));
      ASSERT_TRUE(testing::WriteZip(zip, entries));
    } else {
      Write(zip, archive);
    }
    // Splitting leaves the whole archive next to its parts. The loop below passes over it, and the
    // test of an interrupted unpack copies it from there.
    ASSERT_TRUE(FileTool::FileSplit(zip, 1, false));
    for (const auto& p : fs::directory_iterator(work)) {
      const std::string name = p.path().filename().string();
      if (name == "fullPack.zip") continue;
      Add(Serve(name, Read(p.path().string()), 1));
    }
    // Directory iteration has no fixed order, so sorting makes the published list the same on each
    // run. '@' sorts before '_', which puts the parts "fullPack.zip@_..." ahead of
    // "fullPack.zip_splitInfo.split".
    std::sort(list.m_list.begin(), list.m_list.end(),
              [](const auto& a, const auto& b) { return a.m_fileName < b.m_fileName; });
  }
  // A device that has unpacked a full pack before.
  void MarkFullPackDone() {
    // Two traces are needed: the flag file, whose presence is enough, and a saved record under the
    // key fullPack.zip. Keys and values are parallel arrays, so entry n of one belongs to entry n
    // of the other. Tests call this to go straight to the per-file pass.
    Write(Docs() + "fullPackFlag", "");
    Write(Docs() + "fileList.cfg",
          R"({"m_keys":["fullPack.zip"],"m_values":[{"m_id":0,"m_fileName":"fullPack.zip","m_savePath":"","m_md5":"","m_version":0,"m_size":0,"m_forceMd5":false,"m_downLoadPos":0}]})");
  }

  // Presses the visible box button with this text; false when there is none.
  bool Press(const std::string& text) {
    YarvUpdateUI* ui = um->UpdateUI();
    if (!ui) return false;
    const std::pair<engine::Ref<engine::Button>, engine::Ref<engine::Text>> buttons[] = {
        {ui->m_btnOK, ui->m_textOK}, {ui->m_btnCancel, ui->m_textCancel}, {ui->m_btnCenter, ui->m_textCenter}};
    // A button counts only while it is active together with its parents, so a hidden one that
    // still carries the same text is not pressed. At most one button is invoked.
    for (const auto& [button, label] : buttons)
      if (button && label && button->Object()->ActiveInHierarchy() && label->text == text) {
        button->onClick.Invoke();
        return true;
      }
    return false;
  }
  bool BoxShown() {
    YarvUpdateUI* ui = um->UpdateUI();
    return ui && ui->m_messageBox && ui->m_messageBox->ActiveInHierarchy();
  }

  // Steps frames of 0.1 s (the owner's DownLoadingRes in each) until `pred` holds; the loopback
  // peer answers on its own threads, so real time passes between frames.
  bool StepUntil(const std::function<bool()>& pred, int seconds = 15) {
    // The limit is real time, not stepped time, because the replies arrive in real time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the first frame and again after each one, so nothing is
    // stepped when it already holds, and the loop stops right after the frame that made it true.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      um->DownLoadingRes();
      E().Step(0.1f);
      // Each frame counts as 0.1 s for the game but costs about a millisecond here, so retry
      // delays counted in frame time pass quickly while the peer still gets time to answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A start-up run: the check, then stage 0.
  void StartRun() {
    // The download starts from the callback of the version check, so a refused build never reaches
    // it.
    um->CheckAppVersion([this] { um->StartDownLoadRes([this] { ++done; }, 0); });
  }
  // Runs until the start box, presses it, and runs to the end.
  void RunToEnd(bool expectStartBox = true) {
    if (expectStartBox) {
      // The start box is told from the others by its empty LastBoxText; the failure and choice
      // boxes set a text. Pass false when nothing is left to fetch or the box was already
      // answered, or this waits in vain.
      ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); })) << "no start box";
      ASSERT_TRUE(Press("Ok"));
    }
    // A count left over from an earlier run would end the wait at once, so a second run in the
    // same test sets `done` to 0 first.
    ASSERT_TRUE(StepUntil([&] { return done > 0; })) << "the run did not end; state "
                                                      << static_cast<int>(um->m_downLoadState);
  }
  std::vector<std::string> Fetched() {
    std::vector<std::string> out;
    for (const auto& r : web->requests())
      if (r.path.rfind("/files/", 0) == 0) out.push_back(r.path.substr(7));
    return out;
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    // No analytics is set up in tests, so an event shows up as an error line, and its name is the
    // text between these two parts: "LogEvent zipend: analytics is not set up" gives "zipend".
    const std::string head = "LogEvent ", tail = ": analytics is not set up";
    for (const auto& e : Errors()) {
      const size_t a = e.find(head), b = e.find(tail);
      if (a != std::string::npos && b != std::string::npos) out.push_back(e.substr(a + head.size(), b - a - head.size()));
    }
    return out;
  }

  std::unique_ptr<peer::WebCenterPeer> web;
  fs::path served;
  CDownLoadList list;
  UpdateManager* um = nullptr;
  int done = 0;
  int ids = 0;
};

TEST_F(UpdateRunTest, TheAppCheckSendsItsQueryAndAcceptsOrRefusesTheBuild) {
  struct Case {
    const char* what;
    bool fullPackBuild;
    std::string reply;
    bool accepted;
    std::vector<std::string> opened;
  };
  // An update that is needed but has no store address lets the build through, since there is
  // nowhere to send the player. An address with an unlisted scheme still refuses the build, but is
  // not opened.
  const Case cases[] = {
      {"accepted", false, R"({"m_curVersion":10000,"m_needUpdate":false})", true, {}},
      {"no store address", true, R"({"m_needUpdate":true,"m_updateUrl":""})", true, {}},
      {"refused", false, R"({"m_needUpdate":true,"m_updateUrl":"https://store.example/app?id=1"})", false,
       {"https://store.example/app?id=1"}},
      {"refused with a scheme not listed", false, R"js({"m_needUpdate":true,"m_updateUrl":"javascript:alert(1)"})js",
       false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh engine, peer and manager, so the request counts and opened addresses
    // below belong to this case alone.
    RestartEngine();
    SetUp();
    GameInitSettingManager::m_initSetting->m_fullPack = c.fullPackBuild;
    web->setReply(std::string(peer::WebCenterPeer::kAppPath), {200, c.reply});
    int accepted = 0;
    um->CheckAppVersion([&] { ++accepted; });
    ASSERT_TRUE(StepUntil([&] { return accepted > 0 || BoxShown(); }));
    const auto reqs = web->requestsFor(std::string(peer::WebCenterPeer::kAppPath));
    ASSERT_EQ(reqs.size(), 1u);
    auto q = reqs[0].query;
    EXPECT_EQ(q["gid"], "7");
    EXPECT_EQ(q["cid"], "internal");
    EXPECT_EQ(q["platid"], "11");
    EXPECT_EQ(q["ver"], "1.0.0");
    EXPECT_EQ(q["pn"], c.fullPackBuild ? "com.yarv.client.full" : "com.yarv.client");
    // The value changes from run to run, so only its upper bound is checked.
    EXPECT_LT(std::stoi(q["r"]), 10000);
    EXPECT_EQ(accepted, c.accepted ? 1 : 0);
    if (!c.accepted) {
      EXPECT_EQ(um->LastBoxText(), UpdateManager::kForceUpdateText);
      ASSERT_TRUE(Press("Ok"));
      EXPECT_TRUE(E().App().quitRequested);
      EXPECT_EQ(E().App().openedUrls, c.opened);
      // Two seconds of frames, enough to show a retry or a list request if the refused run were
      // still going.
      Step(20, 0.1f);
      EXPECT_EQ(web->requestCount(), 1u) << "nothing after the store box";
    }
    web->stop();
    fs::remove_all(served);
  }
}

TEST_F(UpdateRunTest, QueryValuesAreEncodedAndABadReplyIsRetriedAfterABackOff) {
  // Sent unencoded, the ampersand would cut the name to "com.yarv" and add a parameter x=1. The
  // checks at the end look for both effects.
  E().App().packageName = "com.yarv&x=1";
  // One bad reply only: the second request gets the peer's normal answer, which accepts the build.
  web->setFault(std::string(peer::WebCenterPeer::kAppPath), {.kind = WebFault::NotJson, .times = 1});
  int accepted = 0;
  um->CheckAppVersion([&] { ++accepted; });
  ASSERT_TRUE(StepUntil([&] { return web->requestsFor(std::string(peer::WebCenterPeer::kAppPath)).size() == 1; }));
  // 0.3 s of frames after the bad reply must pass without another request.
  Step(3, 0.1f);
  EXPECT_EQ(web->requestsFor(std::string(peer::WebCenterPeer::kAppPath)).size(), 1u) << "no retry before the back-off";
  ASSERT_TRUE(StepUntil([&] { return accepted > 0; }));
  const auto reqs = web->requestsFor(std::string(peer::WebCenterPeer::kAppPath));
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[1].query.at("pn"), "com.yarv&x=1");
  EXPECT_EQ(reqs[1].query.count("x"), 0u);
}

TEST_F(UpdateRunTest, AFreshDeviceTakesTheFullPackThenTheFilesItLacks) {
  const std::map<std::string, std::string> bytes = {
      {"bundles/a.bin", std::string(1500, 'a')}, {"bundles/b.bin", "bee"}, {"c.txt", "sea"}, {"s1.bin", "stage one"}};
  // The four files take different ways: a and b come in the full pack, c is left to the per-file
  // pass at version 2, and s1 belongs to stage 1, which a run for stage 0 leaves alone.
  const CDownLoadFileInfo a = Serve("bundles/a.bin", bytes.at("bundles/a.bin"));
  const CDownLoadFileInfo b = Serve("bundles/b.bin", bytes.at("bundles/b.bin"));
  const CDownLoadFileInfo c = Serve("c.txt", bytes.at("c.txt"), 2);
  const CDownLoadFileInfo s1 = Serve("s1.bin", bytes.at("s1.bin"), 1, 1);
  ServeFullPack({a, b}, bytes);
  Add(a);
  Add(b);
  Add(c);
  Add(s1);
  PublishList();
  // Every first-line caption as it is set (several may be set within one frame).
  std::vector<std::string> set;
  hotfix::Bind("YarvUpdateUI.SetText", [&set](Values args) {
    // The hook receives the line number in args[1] and the text in args[2]. An argument of another
    // type falls back to -1 and is ignored.
    if (args.size() >= 3 && args[1].Get<int32_t>().value_or(-1) == 0)
      if (auto text = args[2].Get<std::string>()) set.push_back(*text);
    return Value();
  });
  StartRun();
  RunToEnd();
  // The hook holds a reference to the local `set`, so it is removed before that goes out of scope
  // and before the second run adds to it.
  hotfix::Clear("YarvUpdateUI.SetText");
  EXPECT_EQ(um->m_downLoadState, EDownLoad::Finish);

  std::vector<std::string> fetched = Fetched();
  // At least one part of the pack, its split information and c.txt.
  ASSERT_GE(fetched.size(), 3u);
  EXPECT_EQ(fetched.back(), "2/c.txt") << "the per-file pass comes last";
  fetched.pop_back();
  for (const auto& f : fetched) EXPECT_NE(f.find("fullPack.zip"), std::string::npos) << f;
  EXPECT_TRUE(fs::exists(Docs() + "fullPackFlag"));
  EXPECT_FALSE(fs::exists(Docs() + "fullPack.zip"));
  EXPECT_FALSE(fs::exists(Docs() + "s1.bin")) << "a higher stage is not fetched";
  EXPECT_FALSE(fs::exists(Docs() + "fullPack.zip@_1.split")) << "the join removed its parts";
  for (const char* name : {"bundles/a.bin", "bundles/b.bin", "c.txt"}) EXPECT_EQ(Read(Docs() + name), bytes.at(name));

  const std::string rec = R"(,"m_forceMd5":false,"m_downLoadPos":0})";
  // The whole file is compared, so field order and record order count too: first the pack itself
  // with id 0 and no MD5, then the unpacked files, then the one fetched singly, with the ids that
  // Serve gave them.
  EXPECT_EQ(Read(Docs() + "fileList.cfg"),
            R"({"m_keys":["fullPack.zip","bundles/a.bin","bundles/b.bin","c.txt"],"m_values":[)"
            R"({"m_id":0,"m_fileName":"fullPack.zip","m_savePath":"","m_md5":"","m_version":0,"m_size":0)" + rec +
                R"(,{"m_id":1,"m_fileName":"bundles/a.bin","m_savePath":"bundles","m_md5":")" + a.m_md5 +
                R"(","m_version":1,"m_size":1500)" + rec + R"(,{"m_id":2,"m_fileName":"bundles/b.bin","m_savePath":"bundles","m_md5":")" +
                b.m_md5 + R"(","m_version":1,"m_size":3)" + rec + R"(,{"m_id":3,"m_fileName":"c.txt","m_savePath":"","m_md5":")" +
                c.m_md5 + R"(","m_version":2,"m_size":3)" + rec + "]}");

  const std::vector<std::string> events = Events();
  const std::vector<std::string> expected = {"beginCheckAppVersion", "endCheckAppVersion", "getdownloadlistbegin",
                                             "getdownloadlistdone", "downloadbegin"};
  ASSERT_GE(events.size(), expected.size() + 3);
  // Only the first six and the last two events are pinned; others may come between them.
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), expected);
  EXPECT_EQ(events[5], "download10_<1min");
  EXPECT_EQ(events[events.size() - 2], "zipbegin");
  EXPECT_EQ(events.back(), "zipend");
  auto seen = [&](const std::string& prefix) {
    return std::any_of(set.begin(), set.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(seen("Unzipping:100.00 %"));
  EXPECT_TRUE(seen("Verifying game data:100.00 %"));
  EXPECT_TRUE(seen(std::string(UpdateManager::kWaitUnzipText)));
  EXPECT_TRUE(seen("CheckFiles.."));

  // A second run fetches only what changed: a version bump is hashed (same bytes: kept), the
  // same version with another MD5 is fetched without hashing the copy.
  const size_t before = Fetched().size();
  list.m_list.clear();
  // The same bytes at version 5: the local copy is kept, but its record must move on to version 5,
  // as the last check of this test shows.
  CDownLoadFileInfo a2 = Serve("bundles/a.bin", bytes.at("bundles/a.bin"), 5);
  Add(a2);
  Add(b);
  CDownLoadFileInfo c2 = Serve("c.txt", "sea, changed", 2);
  Add(c2);
  PublishList();
  done = 0;
  um->StartDownLoadRes([this] { ++done; }, 0);
  RunToEnd();
  fetched = Fetched();
  // The request log goes on from the first run, so one more entry than before means that a single
  // file was fetched.
  ASSERT_EQ(fetched.size(), before + 1);
  EXPECT_EQ(fetched.back(), "2/c.txt");
  EXPECT_EQ(Read(Docs() + "c.txt"), "sea, changed");
  EXPECT_NE(Read(Docs() + "fileList.cfg").find(R"("m_fileName":"bundles/a.bin","m_savePath":"bundles","m_md5":")" + a.m_md5 +
                                               R"(","m_version":5)"),
            std::string::npos);
}

TEST_F(UpdateRunTest, AnInterruptedUnpackResumesWithoutDownloadOrJoin) {
  const std::map<std::string, std::string> bytes = {{"x.bin", "ex"}};
  const CDownLoadFileInfo x = Serve("x.bin", "ex");
  ServeFullPack({x}, bytes);
  Add(x);
  PublishList();
  // Fetched and joined before the game was closed.
  Write(Docs() + "fullPack.zip", Read((served / "pack/fullPack.zip").string()));
  // The archive and its split information are in place but no parts are, so going back to the
  // download or the join would show up as a request.
  Write(Docs() + "fullPack.zip_splitInfo.split", Read((served / "pack/fullPack.zip_splitInfo.split").string()));
  StartRun();
  // With nothing to download there is no start box to press.
  RunToEnd(false);
  EXPECT_TRUE(Fetched().empty());
  EXPECT_EQ(Read(Docs() + "x.bin"), "ex");
  EXPECT_TRUE(fs::exists(Docs() + "fullPackFlag"));
}

TEST_F(UpdateRunTest, AnUnpackFailureShowsItsOwnTextAndQuits) {
  ServeFullPack({}, {}, std::string(3000, 'z'));  // joins and matches its MD5, but is no archive
  PublishList();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
  ASSERT_TRUE(Press("Ok"));
  ASSERT_TRUE(StepUntil([&] { return um->LastBoxText() == UpdateManager::kUnzipFailedText; }));
  ASSERT_TRUE(Press("Confirm"));
  EXPECT_TRUE(E().App().quitRequested);
  // The flag marks a finished unpack, so a failed one must not leave it behind.
  EXPECT_FALSE(fs::exists(Docs() + "fullPackFlag"));
}

TEST_F(UpdateRunTest, MobileDataHoldsTheNextFileWhileTheOneInFlightCompletes) {
  MarkFullPackDone();
  Add(Serve("one.bin", std::string(20000, '1')));
  Add(Serve("two.bin", "2"));
  PublishList();
  // Ten chunks of 2000 bytes with 20 ms each keep the first file under way for about 0.2 s, long
  // enough to change the network in the middle. The slowdown is left out where the thread
  // sanitizer would report the peer's fault; the checks are the same either way.
  if (!testing::kPeerFaultsReportedByTsan)
    web->setFault("/files/1/one.bin", {.kind = WebFault::Slow, .chunkBytes = 2000, .chunkDelayMs = 20});
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
  ASSERT_TRUE(Press("Ok"));
  // The switch to mobile data must come after the first file has started, or the choice box could
  // appear before anything was fetched.
  ASSERT_TRUE(StepUntil([&] { return um->m_curDownLoader != nullptr; }));
  E().Dev().app.reachability = engine::Reachability::ViaCarrier;
  ASSERT_TRUE(StepUntil([&] { return um->m_downLoadState == EDownLoad::WaitingChoice; }));
  EXPECT_EQ(um->m_curNum, 1) << "the file in flight completed";
  EXPECT_EQ(Fetched(), std::vector<std::string>{"1/one.bin"});
  EXPECT_EQ(um->LastBoxText(), UpdateManager::kUpdateNetTipText);
  ASSERT_TRUE(Press("Ok"));
  RunToEnd(false);
  // The answer is remembered for the run, so the second file goes through without asking again.
  EXPECT_TRUE(um->m_permitUse4G);
  EXPECT_EQ(Fetched().size(), 2u);
}

TEST_F(UpdateRunTest, TheSpaceCheckRoundsUpAndAsksTwoAndAHalfTimesForTheFullPack) {
  struct Case {
    const char* what;
    bool fullPack;
    int64_t declared;
    int freeMB;
    int needMB;
  };
  // The pack declares 10 MB, and 10 x 2.5 gives 25 MB. The single file declares 1048575 bytes, one
  // less than a megabyte, which must be asked for as 1 MB and not as 0.
  const Case cases[] = {
      {"full pack", true, 10 * 1048576, 5, 25},
      {"one byte short of a megabyte", false, 1048575, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartEngine();
    SetUp();
    list = {};
    if (c.fullPack) {
      ServeFullPack({}, {}, "pack bytes");
      // The sizes are moved onto a single entry, so the declared total is exactly the case's
      // figure, whatever the number of parts.
      for (auto& e : list.m_list) e.m_size = 0;
      list.m_list.back().m_size = c.declared;
    } else {
      MarkFullPackDone();
      CDownLoadFileInfo e = Serve("f.bin", "f");
      e.m_size = c.declared;
      Add(e);
    }
    PublishList();
    SetFreeMB(c.freeMB);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
    ASSERT_TRUE(Press("Ok"));
    // No frame is stepped after the press: the space check runs inside the button's handler and
    // replaces the box at once.
    EXPECT_EQ(um->LastBoxText(), Format(UpdateManager::kDiskFullText, c.freeMB, c.needMB));
    ASSERT_TRUE(Press("Cancel"));
    EXPECT_TRUE(E().App().quitRequested);
    web->stop();
    fs::remove_all(served);
  }
}

TEST_F(UpdateRunTest, OneStorageBoxWhileOneIsOpen) {
  // No run is going, so the window is opened by hand to give the box a place.
  um->OpenUpdateUI();
  um->m_downLoadState = EDownLoad::Finish;
  um->NoticeFullDisk();
  EXPECT_FALSE(um->m_showFullDiskMsg) << "only while downloading";
  um->m_downLoadState = EDownLoad::DownLoading;
  // Joining straight away means the worker's call has fully returned before the state is checked.
  std::thread([&] { um->NoticeFullDisk(); }).join();
  EXPECT_EQ(um->m_downLoadState, EDownLoad::DownLoading) << "a worker's call is ignored";
  um->NoticeFullDisk();
  EXPECT_EQ(um->m_downLoadState, EDownLoad::DiskFull);
  EXPECT_EQ(um->LastBoxText(), UpdateManager::kStorageFullText);
  // Putting the state back shows that the open box itself, not the DiskFull state, holds off a
  // second one.
  um->m_downLoadState = EDownLoad::DownLoading;
  um->NoticeFullDisk();  // the box is still open
  EXPECT_TRUE(um->m_showFullDiskMsg);
  ASSERT_TRUE(Press("Continue"));
  EXPECT_EQ(um->m_downLoadState, EDownLoad::DownLoading);
  EXPECT_FALSE(um->m_showFullDiskMsg);
}

TEST_F(UpdateRunTest, StagesAreStoredAndAStartUpRunFetchesUnlockedStages) {
  const std::string file = Docs() + "stepResourceVersion.cfg";
  EXPECT_EQ(um->GetStepResourceVersion(), 0);
  // A missing file reads as stage 0 and is created with that value.
  EXPECT_EQ(Read(file), "0");
  // Only the first line counts, with its blanks and carriage return trimmed: " 2 \r\nx" gives 2,
  // while "\n3" has an empty first line and gives 0. Text that is no number gives 0 as well.
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{" 2 \r\nx", 2}, {"x", 0}, {"", 0}, {"\n3", 0}}) {
    Write(file, text);
    EXPECT_EQ(um->GetStepResourceVersion(), value) << text;
  }
  Write(file, "0");
  EXPECT_TRUE(um->CheckStepVersion(1));
  // Raising to the stage already stored changes nothing and returns false.
  EXPECT_FALSE(um->CheckStepVersion(1));
  EXPECT_EQ(Read(file), "1");

  MarkFullPackDone();
  Add(Serve("zero.bin", "0"));
  // StartRun asks for stage 0, but stage 1 was stored above, so the run covers stages 0 and 1 and
  // leaves out stage 2.
  Add(Serve("one.bin", "1", 1, 1));
  Add(Serve("two.bin", "2", 1, 2));
  PublishList();
  StartRun();
  RunToEnd();
  std::vector<std::string> fetched = Fetched();
  // Which files were fetched matters here, not their order.
  std::sort(fetched.begin(), fetched.end());
  EXPECT_EQ(fetched, (std::vector<std::string>{"1/one.bin", "1/zero.bin"}));
  EXPECT_EQ(um->LastDownLoadPos(), 1);
}

TEST_F(UpdateRunTest, AnEmptySelectionEndsInTheNextStepWithoutABox) {
  MarkFullPackDone();
  PublishList();
  um->StartDownLoadRes([this] { ++done; }, 0);
  // StepUntil tests the state right after a frame, so it stops before another DownLoadingRes can
  // act on DownLoaded. The single call below is then the one that finishes the run.
  ASSERT_TRUE(StepUntil([&] { return um->m_downLoadState == EDownLoad::DownLoaded; }));
  EXPECT_EQ(done, 0);
  um->DownLoadingRes();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(um->m_downLoadState, EDownLoad::Finish);
}

TEST_F(UpdateRunTest, EveryPeerFaultLeavesTheRunAbleToFinish) {
  struct Case {
    const char* what;
    std::string path;
    peer::WebFaultSpec fault;
  };
  const std::string res(peer::WebCenterPeer::kResPath);
  // Most faults end after one or two replies, so a retry gets through. The slow one has no end but
  // still delivers: 1000 bytes in chunks of 100 with 5 ms each take about 50 ms.
  const Case cases[] = {
      {"list refused", res, {.kind = WebFault::Refuse, .times = 1}},
      {"list timed out", res, {.kind = WebFault::Timeout, .holdMs = 5000, .times = 1}},
      {"list HTTP error", res, {.kind = WebFault::HttpError, .status = 503, .times = 1}},
      {"list not JSON", res, {.kind = WebFault::NotJson, .times = 2}},
      {"file HTTP error", "/files/1/f.bin", {.kind = WebFault::HttpError, .status = 404, .times = 1}},
      {"file failing its MD5", "/files/1/f.bin", {.kind = WebFault::BadMd5, .times = 1}},
      {"file truncated", "/files/1/f.bin", {.kind = WebFault::Truncate, .times = 2}},
      {"file slow", "/files/1/f.bin", {.kind = WebFault::Slow, .chunkBytes = 100, .chunkDelayMs = 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These two kinds are passed over where the thread sanitizer would report the peer's own
    // fault.
    if (testing::kPeerFaultsReportedByTsan && (c.fault.kind == WebFault::Slow || c.fault.kind == WebFault::Timeout))
      continue;
    RestartEngine();
    SetUp();
    list = {};
    MarkFullPackDone();
    Add(Serve("f.bin", std::string(1000, 'f')));
    PublishList();
    web->setFault(c.path, c.fault);
    // Skipping the version check makes the list the first request, so the list faults hit it
    // directly.
    um->StartDownLoadRes([this] { ++done; }, 0);
    RunToEnd();
    EXPECT_EQ(Read(Docs() + "f.bin"), std::string(1000, 'f'));
    web->stop();
    fs::remove_all(served);
  }
}

// A saved MD5 stands for a local copy only while the copy has the recorded size: a copy cut
// short after it was recorded is fetched again, one of the recorded size is trusted.
TEST_F(UpdateRunTest, ACopyWhoseSizeDiffersFromItsRecordIsFetchedAgain) {
  MarkFullPackDone();
  const CDownLoadFileInfo cut = Serve("cut.bin", std::string(4000, 'c'));
  const CDownLoadFileInfo kept = Serve("kept.bin", std::string(100, 'k'));
  Add(cut);
  Add(kept);
  PublishList();
  // This replaces the fileList.cfg that MarkFullPackDone wrote, so the pack's own record has to be
  // put in again, or the device would no longer count as having unpacked it.
  SavedFileMap saved;
  CDownLoadFileInfo pack;
  pack.m_fileName = "fullPack.zip";
  saved.Set(pack.m_fileName, pack);
  saved.Set(cut.m_fileName, cut);
  saved.Set(kept.m_fileName, kept);
  Write(Docs() + "fileList.cfg", saved.ToJson());
  // The record still holds the MD5 and the size of the full 4000 bytes; the 1000 bytes on disk
  // differ from it in length.
  Write(Docs() + "cut.bin", std::string(1000, 'c'));  // truncated since it was recorded
  Write(Docs() + "kept.bin", std::string(100, 'k'));
  um->StartDownLoadRes([this] { ++done; }, 0);
  RunToEnd();
  EXPECT_EQ(Fetched(), std::vector<std::string>{"1/cut.bin"});
  EXPECT_EQ(Read(Docs() + "cut.bin"), std::string(4000, 'c'));
}

// A write that finds the persistent folder unusable (here a file in the place of the download
// folder, ENOTDIR) shows the storage failure once, names no network and fetches nothing more;
// its button quits.
TEST_F(UpdateRunTest, AFolderThatBecameUnusableStopsTheRunWithTheStorageBox) {
  MarkFullPackDone();
  Add(Serve("one.bin", "1"));
  Add(Serve("two.bin", "2"));
  PublishList();
  um->StartDownLoadRes([this] { ++done; }, 0);
  ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
  ASSERT_TRUE(Press("Ok"));
  // One file is complete at this point, so the folder worked at first and breaks only before the
  // second file is stored.
  ASSERT_TRUE(StepUntil([&] { return um->m_curNum == 1; }));
  const std::string temp = E().App().persistentDataPath + "/Temp";
  // The folder has to go first, since a file cannot be written over a folder of the same name.
  fs::remove_all(temp);
  Write(temp, "not a folder");
  ASSERT_TRUE(StepUntil([&] { return um->m_downLoadState == EDownLoad::StorageFailed; }));
  EXPECT_EQ(um->LastBoxText(), UpdateManager::kStorageUnusableText);
  Step(40, 0.1f);  // well past every retry delay
  // The second file was requested once, but its bytes could not be stored. A third entry would
  // mean that the storage failure was treated like a network failure and retried.
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"1/one.bin", "1/two.bin"})) << "nothing fetched again";
  EXPECT_EQ(um->LastBoxText(), UpdateManager::kStorageUnusableText);
  EXPECT_TRUE(ErrorContains("Not a directory"));
  ASSERT_TRUE(Press("Exit"));
  EXPECT_TRUE(E().App().quitRequested);
  EXPECT_EQ(done, 0);
}

// No room for the joined archive: the storage box once, as for unpacking; the parts are not
// fetched again and stay for the next start.
TEST_F(UpdateRunTest, AFullDiskDuringTheJoinShowsTheStorageBoxOnce) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string noise(5000, '\0');
  uint32_t seed = 191;
  // The generator wraps at 32 bits and gives the same bytes on each run. The top byte is used
  // because the low bits of such a generator repeat after short periods. Data that compressed well
  // would shrink to a single part.
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);  // does not compress
  const std::map<std::string, std::string> bytes = {{"x.bin", noise}};
  const CDownLoadFileInfo x = Serve("x.bin", bytes.at("x.bin"));
  ServeFullPack({x}, bytes);
  PublishList();
  size_t parts = 0;
  for (const auto& e : list.m_list) parts += e.m_fileName.find("@_") != std::string::npos;
  // With one part there would be little to join, so the test first makes sure that the pack really
  // was split.
  ASSERT_GT(parts, 1u);
  fs::create_directories(Docs());
  // Writes to /dev/full fail for lack of space, so the join fails through the link while the other
  // files in the folder are written normally. The link has to be there before the run starts.
  fs::create_symlink("/dev/full", Docs() + "fullPack.zip");  // the joined archive has no room: ENOSPC
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
  ASSERT_TRUE(Press("Ok"));
  ASSERT_TRUE(StepUntil([&] { return um->LastBoxText() == UpdateManager::kStorageFullText; }));
  Step(80, 0.1f);  // well past every retry delay
  EXPECT_EQ(um->LastBoxText(), UpdateManager::kStorageFullText);
  EXPECT_EQ(Fetched().size(), parts + 1) << "the parts and the split information, once each";
  size_t kept = 0;
  // The split information has no "@_" in its name, so only the parts are counted.
  for (const auto& p : fs::directory_iterator(Docs())) kept += p.path().filename().string().find("@_") != std::string::npos;
  EXPECT_EQ(kept, parts) << "the parts stay for the next start";
  ASSERT_TRUE(Press("Confirm"));
  EXPECT_TRUE(E().App().quitRequested);
}

// A kill while the unpacked files are hashed, or after that before the last record is written,
// resumes without fetching the full pack again and leaves no part or archive behind. The kill
// is the persistent folder as it stood at that point, given to a fresh engine and updater.
TEST_F(UpdateRunTest, AKillAfterUnpackingResumesWithoutTheFullPack) {
  const std::map<std::string, std::string> bytes = {{"bundles/a.bin", std::string(3000, 'a')}, {"b.txt", "bee"}};
  const struct {
    const char* what;
    // Binding a hook to this name puts the hook in the method's place, so the run halts there with
    // the files as they were before the step.
    const char* stopAt;  // the step that does not run: the kill comes before it
    bool moreToFetch;    // the next start still fetches c.txt
  } cases[] = {
      {"while hashing", "UpdateManager.OnHashingFinished", true},
      {"before the last record", "UpdateManager.AllDownLoadFinish", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RestartEngine();
    SetUp();
    // Called again for the second start: SetUp empties the list and makes a new served folder, and
    // the ids start over, so both starts see the same list.
    auto serve = [&] {
      const CDownLoadFileInfo a = Serve("bundles/a.bin", bytes.at("bundles/a.bin"));
      const CDownLoadFileInfo b = Serve("b.txt", bytes.at("b.txt"));
      ServeFullPack({a, b}, bytes);
      Add(a);
      Add(b);
      Add(Serve("c.txt", "sea"));
      PublishList();
    };
    serve();
    bool stopped = false;
    hotfix::Bind(k.stopAt, [&stopped](Values) {
      stopped = true;
      return Value();
    });
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
    ASSERT_TRUE(Press("Ok"));
    ASSERT_TRUE(StepUntil([&] { return stopped; }));
    // Removed before the next start, which has to run the real step; the hook also refers to a
    // local of this round.
    hotfix::Clear(k.stopAt);
    const fs::path killed = fs::path(engine::Paths::MakeTemporaryFolder("yarv-killed-"));
    // The copy is taken while the first run stands still, and kept outside the engine's own
    // folders so that it outlives the restart.
    fs::copy(E().App().persistentDataPath, killed, fs::copy_options::recursive);

    web->stop();
    fs::remove_all(served);
    RestartEngine();
    SetUp();
    // A fresh set-up may already have put files in the folder; the ones from the time of the kill
    // replace them.
    fs::copy(killed, E().App().persistentDataPath, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(killed);
    serve();
    StartRun();
    // When the kill comes during hashing, c.txt is still to be fetched and the start box appears.
    // Before the last record c.txt is already on disk, so the run ends without a box and without a
    // request.
    RunToEnd(k.moreToFetch);
    EXPECT_EQ(Fetched(), k.moreToFetch ? std::vector<std::string>{"1/c.txt"} : std::vector<std::string>{});
    for (const auto& [name, content] : bytes) EXPECT_EQ(Read(Docs() + name), content) << name;
    EXPECT_EQ(Read(Docs() + "c.txt"), "sea");
    for (const auto& p : fs::recursive_directory_iterator(Docs()))
      EXPECT_EQ(p.path().filename().string().find("fullPack.zip@_"), std::string::npos) << p.path();
    EXPECT_FALSE(fs::exists(Docs() + "fullPack.zip"));
    web->stop();
    fs::remove_all(served);
  }
}

TEST_F(UpdateRunTest, AFileThatKeepsFailingAsksThePlayer) {
  MarkFullPackDone();
  Add(Serve("f.bin", "f"));
  PublishList();
  // No count is given, so the fault lasts until clearFaults, which must come before Continue or
  // the file would fail again.
  web->setFault("/files/1/f.bin", {.kind = WebFault::BadMd5});
  um->StartDownLoadRes([this] { ++done; }, 0);
  ASSERT_TRUE(StepUntil([&] { return BoxShown() && um->LastBoxText().empty(); }));
  ASSERT_TRUE(Press("Ok"));
  ASSERT_TRUE(StepUntil([&] { return um->LastBoxText() == UpdateManager::kDownloadFailedText; }));
  // The number of requests equals the default failure limit: the box appears on the last allowed
  // failure, not one attempt later.
  EXPECT_EQ(Fetched().size(), static_cast<size_t>(UpdateSettings{}.m_maxFileFailures));
  EXPECT_EQ(um->m_downLoadState, EDownLoad::WaitingChoice);
  web->clearFaults();
  ASSERT_TRUE(Press("Continue"));
  RunToEnd(false);
  EXPECT_EQ(Read(Docs() + "f.bin"), "f");
}

TEST_F(UpdateRunTest, ScriptsRaiseTheStageAndReportAFullDisk) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // NoticeFullDisk does nothing outside the DownLoading state, so the script's call needs this
  // first.
  um->m_downLoadState = EDownLoad::DownLoading;
  const auto results = env.DoString<Value>(R"(
      local m = yarv.UpdateManager.Instance()
      local first, again = m:CheckStepVersion(2), m:CheckStepVersion(2)
      m:NoticeFullDisk()
      return first, again, m:Priority()
  )", "update");
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].Get<bool>().value_or(false), true);
  // The fallback is the opposite of the expected value, so a result that is no boolean fails the
  // check too.
  EXPECT_EQ(results[1].Get<bool>().value_or(true), false);
  EXPECT_EQ(Read(Docs() + "stepResourceVersion.cfg"), "2");
  EXPECT_EQ(um->m_downLoadState, EDownLoad::DiskFull);
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

// The start-up update over https: the version check, the full pack and the file it lacks (one
// fetched twice, its first copy failing its MD5), then a second run that fetches nothing.
TEST_F(UpdateRunTest, TheWholeStartUpUpdateRunsOverHttps) {
  // Comes before PublishList, which writes the current peer's address into the list.
  UseHttps(testing::Certificates().server);
  const std::map<std::string, std::string> bytes = {{"bundles/a.bin", std::string(1500, 'a')}, {"c.txt", "sea"}};
  const CDownLoadFileInfo a = Serve("bundles/a.bin", bytes.at("bundles/a.bin"));
  const CDownLoadFileInfo c = Serve("c.txt", bytes.at("c.txt"), 2);
  ServeFullPack({a}, bytes);
  Add(a);
  Add(c);
  PublishList();
  web->setFault("/files/2/c.txt", {.kind = WebFault::BadMd5, .times = 1});
  StartRun();
  RunToEnd();
  EXPECT_EQ(um->m_downLoadState, EDownLoad::Finish);
  ASSERT_EQ(web->requestsFor(std::string(peer::WebCenterPeer::kAppPath)).size(), 1u);
  std::vector<std::string> fetched = Fetched();
  ASSERT_GE(fetched.size(), 3u);
  EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "2/c.txt"), 2) << "the copy failing its MD5 is fetched again";
  for (const char* name : {"bundles/a.bin", "c.txt"}) EXPECT_EQ(Read(Docs() + name), bytes.at(name));
  EXPECT_NE(Read(Docs() + "fileList.cfg").find(c.m_md5), std::string::npos);
  EXPECT_TRUE(fs::exists(Docs() + "fullPackFlag"));

  // The count covers all requests, not just files, so the second run is held to exactly two: the
  // version check and the list.
  const size_t before = web->requestCount();
  done = 0;
  StartRun();
  RunToEnd(false);
  EXPECT_EQ(Fetched().size(), fetched.size()) << "the second run fetches nothing";
  EXPECT_EQ(web->requestCount(), before + 2) << "only the version check and the list";
}

// A web center whose certificate is refused: the check fails with the reason logged and is
// retried, nothing is sent or stored, and the run never accepts the build.
TEST_F(UpdateRunTest, ARefusedCertificateStopsTheUpdateOverHttps) {
  const struct {
    const char* what;
    std::string cert;
    std::string reason;
  } cases[] = {
      {"untrusted root", testing::Certificates().untrusted, "unable to get local issuer certificate"},
      {"another host name", testing::Certificates().otherHost, "the certificate does not name 127.0.0.1"},
      {"expired", testing::Certificates().expired, "certificate has expired"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RestartEngine();
    SetUp();
    UseHttps(k.cert);
    Add(Serve("f.bin", "f"));
    PublishList();
    int accepted = 0;
    um->CheckAppVersion([&] { ++accepted; });
    // The port is part of the message, and each case has its own peer, so the text to look for is
    // built after UseHttps.
    const std::string refusal = "Server certificate verification failed for 127.0.0.1:" + std::to_string(web->port()) +
                                ": " + k.reason;
    auto refusals = [&] {
      const auto errors = Errors();
      return std::count_if(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(refusal) != std::string::npos; });
    };
    // One refusal could be the end of the matter; a second shows that the check is tried again.
    ASSERT_TRUE(StepUntil([&] { return refusals() >= 2; })) << "the check is not retried with its reason logged";
    EXPECT_EQ(accepted, 0);
    // The connection fails in the handshake, before any request is sent, so the peer has seen
    // none.
    EXPECT_EQ(web->requestCount(), 0u);
    EXPECT_FALSE(fs::exists(Docs() + "fileList.cfg"));
    EXPECT_FALSE(fs::exists(Docs() + "f.bin"));
    web->stop();
    fs::remove_all(served);
  }
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

// Whom https trusts comes from the packaged LocalConfig.json only: a writable copy that names a
// root of its own (read through its file address, as the start-up reads it) is warned about and
// not trusted, and the packaged roots hold while a writable copy is the one read.
TEST_F(UpdateRunTest, OnlyThePackagedConfigurationSetsTheTrustedRoots) {
  ASSERT_EQ(testing::Certificates().error, "");
  // Begins with a comma and closes the object, so it completes a case text such as {"GameID":7
  // that is left open on purpose.
  const std::string roots = R"(,"CaFile":")" + testing::Certificates().root + R"(","SystemRoots":"false"})";
  const std::string file(LocalConfigManager::kFileName);
  const struct {
    const char* what;
    std::string packaged;  // none when empty
    std::string writable;
    bool accepted;
  } cases[] = {
      {"the writable copy names the root", "", R"({"GameID":7)" + roots, false},
      {"the packaged file names it, a writable copy is read", R"({"GameID":1)" + roots, R"({"GameID":7})", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RestartEngine();
    SetUp();
    web->stop();
    web = std::make_unique<peer::WebCenterPeer>(
        0, peer::WebCenterTls{testing::Certificates().server, testing::Certificates().key});
    if (!k.packaged.empty()) Write(StreamingFile(file), k.packaged);
    Write(Docs() + file, k.writable);
    auto read = engine::WebRequest::Get(AssetBundleManager::GetFileUrl(AssetBundleManager::GetFilePath(file)));
    read->Send();
    ASSERT_TRUE(StepUntil([&] { return read->isDone(); }));
    ASSERT_EQ(read->error(), "");
    EXPECT_TRUE(LocalConfigManager::ApplyText(read->text(), read->url()));
    EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 7) << "the writable copy is the one read";
    // Set after ApplyText, since the applied text names no web center and the peer's address is
    // known only here.
    LocalConfigManager::LocalCfgData().WebCenterUrl = web->url();
    const auto warnings = E().Log().Texts(engine::LogLevel::Warning);
    // Both root settings are named in one warning, so the refused copy gives a count of 1, and the
    // case with a writable copy that names no roots gives 0.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("CaFile, SystemRoots") != std::string::npos; }),
              k.accepted ? 0 : 1);

    int accepted = 0;
    um->CheckAppVersion([&] { ++accepted; });
    const std::string refusal = "Server certificate verification failed for 127.0.0.1:" + std::to_string(web->port()) +
                                ": unable to get local issuer certificate";
    auto refused = [&] {
      const auto errors = Errors();
      return std::any_of(errors.begin(), errors.end(),
                         [&](const std::string& e) { return e.find(refusal) != std::string::npos; });
    };
    // Waits for either outcome, so a wrong one fails in the checks below instead of running into
    // the time limit.
    ASSERT_TRUE(StepUntil([&] { return accepted > 0 || refused(); }));
    EXPECT_EQ(accepted, k.accepted ? 1 : 0);
    EXPECT_EQ(web->requestCount(), k.accepted ? 1u : 0u);
    web->stop();
    fs::remove_all(served);
    // The packaged file is taken away so that a later case or test does not start with its
    // settings.
    fs::remove(StreamingFile(file));
  }
}

// A resource list that came over https and names a plain http base address is refused (and
// retried) unless the packaged configuration allows plain http; nothing is fetched in the clear.
TEST_F(UpdateRunTest, AnHttpBaseInAnHttpsListIsRefusedUnlessThePackagedFileAllowsIt) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "refused");
    RestartEngine();
    SetUp();
    // A second peer offers the same folder over plain http while the list itself comes over https.
    peer::WebCenterPeer plain;
    plain.serveFiles(served.string());
    UseHttps(testing::Certificates().server);
    if (allowed) {
      Write(StreamingFile(std::string(LocalConfigManager::kFileName)), R"({"GameID":7,"AllowPlainHttp":"true"})");
      // The applied text does not mention the permission, so a run that goes through must have
      // taken it from the packaged file.
      ASSERT_TRUE(LocalConfigManager::ApplyText(R"({"GameID":7})", "bundled"));
    }
    MarkFullPackDone();
    Add(Serve("f.bin", "plain"));
    // PublishList is not used here, because it would name the https peer as the base address.
    list.m_baseURL = plain.filesUrl();
    web->setReply(std::string(peer::WebCenterPeer::kResPath), {200, engine::ToJson(list)});
    um->StartDownLoadRes([this] { ++done; }, 0);
    if (allowed) {
      RunToEnd();
      EXPECT_EQ(Read(Docs() + "f.bin"), "plain");
    } else {
      const std::string refusal = "base address '" + plain.filesUrl() + "' is plain http";
      auto refusals = [&] {
        const auto errors = Errors();
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(refusal) != std::string::npos; });
      };
      ASSERT_TRUE(StepUntil([&] { return refusals() >= 2; })) << "the list is not refused and retried";
      // Not even one request may reach the plain peer while the list is refused.
      EXPECT_EQ(plain.requestCount(), 0u);
      EXPECT_FALSE(fs::exists(Docs() + "f.bin"));
    }
    // Both peers read from the served folder, so both are stopped before it is removed.
    plain.stop();
    web->stop();
    fs::remove_all(served);
    fs::remove(StreamingFile(std::string(LocalConfigManager::kFileName)));
  }
}

}  // namespace
}  // namespace yarv
