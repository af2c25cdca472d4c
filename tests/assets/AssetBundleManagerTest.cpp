/*
 * Drives the bundle manager through real bundle files and hand-stepped frames, and checks what it
 * loads, counts, logs and unloads. A typical test packs bundles into the streaming folder, starts
 * the manager, which reads the manifest there, makes requests and then calls Step so that queued
 * work can run. Packing has to come before the start, since only bundles of the manifest get
 * units. The checks look at the reference count and loaded flag of units, at the queue and the
 * release records, and at the captured log. The last test covers the named stopwatches and needs
 * no bundles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/ObjectTemplate.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using engine::PackedAsset;
using engine::PackedBundle;
namespace fs = std::filesystem;

// Adds a small dependency chain and two short readers of unit state to the shared assets fixture.
class AssetBundleManagerTest : public testing::AssetsTest {
 protected:
  // Units that never unload carry "base", "deps", "dependassets" or "atlas" in their path.
  void PackChain() {
    // ui/panel needs ui/widgets, which needs common/shared; solo stands alone. One load of
    // ui/panel thus touches three bundles. None of the names contains a protected word, so all
    // four can be unloaded.
    Pack({Bundle("common/shared"), Bundle("ui/panel", {"ui/widgets"}), Bundle("ui/widgets", {"common/shared"}),
          Bundle("solo")});
  }
  // For listed bundles only: GetUnit gives no unit for an unknown name, and the result is
  // dereferenced without a test.
  int Refs(AssetBundleManager* m, const std::string& name) { return m->GetUnit(name)->m_refCnt; }
  bool Loaded(AssetBundleManager* m, const std::string& name) { return m->GetUnit(name)->m_loaded; }
};

TEST_F(AssetBundleManagerTest, LoadPathsSplitIntoBundleAndAsset) {
  // The last colon parts bundle and asset, so "a:b:c" gives "a:b" and "c"; a colon in front does
  // not split. Without a colon the whole path is the bundle and its last segment the asset.
  // Bundles are lower-cased and have '-' and '.' replaced, while the asset keeps its spelling:
  // "p/q-r.s" gives "p/q_r_s" and "q-r.s". Icon, ParkourAction and settings are multi-asset
  // bundles: the first segment is the bundle and the second the asset, so "Icon/x/y" drops y.
  struct Case {
    const char* path;
    const char* bundle;
    const char* asset;
  } cases[] = {
      {"a/b/c", "a/b/c", "c"},
      {"A/B:x.y", "a/b", "x.y"},
      {"Icon/x/y", "icon", "x"},
      {"p/q-r.s", "p/q_r_s", "q-r.s"},
      {"ui/a/b", "ui/a/b", "b"},
      {"ui/a/b:c", "ui/a/b", "c"},
      {":x", ":x", ":x"},
      {"Icon/x", "icon", "x"},
      {"icon/x", "icon", "x"},
      {"parkouraction/x", "parkouraction/x", "x"},
      {"ParkourAction/x", "parkouraction", "x"},
      {"settings/greeting", "settings", "greeting"},
      {"single", "single", "single"},
      {"/lead", "/lead", "/lead"},
      {"a:b:c", "a:b", "c"},
      {"bundle:", "bundle", ""},
  };
  for (const auto& c : cases) {
    std::string bundle, asset;
    // An assertion, because the two outputs mean nothing once the split has failed.
    ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(c.path, bundle, asset)) << c.path;
    EXPECT_EQ(bundle, c.bundle) << c.path;
    EXPECT_EQ(asset, c.asset) << c.path;
  }
  // The marker text shows whether a refused path still writes to the output; it is checked after
  // all three refusals.
  std::string bundle = "unchanged", asset;
  EXPECT_FALSE(AssetBundleManager::TryGetAssetInfo("", bundle, asset));
  EXPECT_TRUE(ErrorLogged("The Asset is Not Exists in LoadPath : "));
  EXPECT_FALSE(AssetBundleManager::TryGetAssetInfo("icon", bundle, asset)) << "a multi-asset bundle alone names no asset";
  EXPECT_FALSE(AssetBundleManager::TryGetAssetInfo("Icon/", bundle, asset));
  EXPECT_EQ(bundle, "unchanged");
}

TEST_F(AssetBundleManagerTest, BundleNamesNormaliseAndCacheOnlyChangedNames) {
  // The expected names fit one rule: a space, '-' or '.' whose first occurrence is past the start
  // causes all three kinds to be replaced. In "-a.b" the dot at index 2 does so and the leading
  // '-' changes too, while ".a.b" has its first dot at index 0 and stays as it is.
  struct Case {
    const char* src;
    const char* fixed;
  } cases[] = {
      {"a b-c.d", "a_b_c_d"}, {".a.b", ".a.b"}, {"-a.b", "_a_b"}, {"ui/plain", "ui/plain"},
      {" a", " a"},           {"a.", "a_"},     {"x y", "x_y"},   {"-", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetBundleManager::GetFixAssetBundleName(c.src), c.fixed) << c.src;
  // The cache is keyed by the name as given. Names that come back unchanged are not stored, so the
  // map does not grow with plain names.
  EXPECT_EQ(AssetBundleManager::m_cacheFixNameDic.count("a b-c.d"), 1u);
  EXPECT_EQ(AssetBundleManager::m_cacheFixNameDic.count(".a.b"), 0u);
  EXPECT_EQ(AssetBundleManager::m_cacheFixNameDic.count("ui/plain"), 0u);

  using AssetBundles::ResourcePathDefine;
  using AssetBundles::Utility;
  // Only the bundle part is lower-cased, and an empty asset leaves out the colon as well.
  EXPECT_EQ(Utility::FixedUniqueAssetName("UI/Panel", "Btn"), "ui/panel:Btn");
  EXPECT_EQ(Utility::FixedUniqueAssetName("UI/Panel", ""), "ui/panel");
  EXPECT_EQ(Utility::FixedUniqueAssetName("", "X"), ":X");
  EXPECT_EQ(Utility::FixAssetBundleName("hero", ResourcePathDefine::actors), "actors/hero");
  // An empty name stays empty and does not become the bare folder.
  EXPECT_EQ(Utility::FixAssetBundleName("", ResourcePathDefine::maps), "");
  EXPECT_EQ(Utility::GetTargetAssetPathWithExtension({}, "x"), "");
  // The match ignores case and the root folder; with no match the first path is the answer, and
  // with no paths an empty string.
  EXPECT_EQ(Utility::GetTargetAssetPathWithExtension({"Assets/Other/a.png", "assets/netassetbudles/UI/b.png"}, "ui/b"),
            "assets/netassetbudles/UI/b.png");
  EXPECT_EQ(Utility::GetTargetAssetPathWithExtension({"first", "second"}, "nomatch"), "first");
  EXPECT_EQ(Utility::GetPlatformForAssetBundles(AssetPlatform::Android), "Android");
  EXPECT_EQ(Utility::GetPlatformName(), "") << "the headless player has no bundle folder name";
}

TEST_F(AssetBundleManagerTest, FileLocationsPreferTheDownloadedCopy) {
  const std::string persistent = E().App().persistentDataPath;
  const std::string docs = AssetBundleManager::GetDocumentPath();
  EXPECT_EQ(docs, persistent + "/Documents/");
  EXPECT_TRUE(engine::Paths::DirectoryExists(docs));
  EXPECT_EQ(AssetBundleManager::GetTempDocumentPath(), persistent + "/Temp/");
  EXPECT_EQ(AssetBundleManager::GetStreamingPath("ui/a"), Streaming() + "/ui/a");
  // The same call is made again after a copy has been written to the documents folder. The first
  // answer shows the fallback to the streaming folder, the second that the downloaded file wins.
  EXPECT_EQ(AssetBundleManager::GetFilePath("ui/a"), Streaming() + "/ui/a");
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(docs + "ui/a", "downloaded", error)) << error;
  EXPECT_EQ(AssetBundleManager::GetFilePath("ui/a"), docs + "ui/a");

  struct Case {
    AssetPlatform platform;
    const char* path;
    const char* url;
  } cases[] = {
      {AssetPlatform::Android, "/data/app/base.apk!/assets/x", "/data/app/base.apk!/assets/x"},
      {AssetPlatform::Android, "/sdcard/persist/Documents/x", "file:////sdcard/persist/Documents/x"},
      {AssetPlatform::IPhonePlayer, "/var/app/x", "file:///var/app/x"},
      {AssetPlatform::WindowsPlayer, "C:\\game\\x", "file:///C:/game/x"},
      {AssetPlatform::LinuxPlayer, "/tmp/s/x", "file:////tmp/s/x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetBundleManager::GetFileUrlFor(c.platform, c.path, "/sdcard/persist"), c.url) << c.path;
  EXPECT_EQ(AssetDefine::StreamingAssets(), "file://" + Streaming());
  // Android adds no scheme to the streaming folder, in contrast to the call above, which runs on
  // the test's own platform.
  EXPECT_EQ(AssetDefine::StreamingAssetsFor(AssetPlatform::Android, "/s"), "/s");
  EXPECT_EQ(AssetDefine::GetStreamingUrlFor(AssetPlatform::WindowsEditor, "/s", "f"), "file:///s/f");
  EXPECT_EQ(AssetDefine::GetStreamingUrlFor(AssetPlatform::Android, "/s", "f"), "/s/f");
  EXPECT_EQ(AssetDefine::GetStreamingUrl("f"), "");
  EXPECT_EQ(AssetDefine::ManifestPath(), "file:///" + Streaming() + "/StreamingAssets");
}

TEST_F(AssetBundleManagerTest, InitialisesFromTheManifestAndRunsInitCallbacksOnce) {
  PackChain();
  int initRuns = 0;
  // The list is static, so a callback can be added before any manager exists.
  AssetBundleManager::m_onInitDone.push_back([&] { ++initRuns; });
  AssetBundleManager* m = AssetBundleManager::Create(BootTransform());
  EXPECT_FALSE(m->IsInitialized());
  EXPECT_EQ(m->Priority(), 1);
  EXPECT_EQ(m->ShutDownPriority(), 1);
  EXPECT_TRUE(m->EnableUpdate());
  // Creation only starts the manifest read, so frames have to pass. The limit of 10 makes a
  // manager that never initialises fail the test instead of hanging it.
  for (int i = 0; i < 10 && !m->IsInitialized(); ++i) Step();
  ASSERT_TRUE(m->IsInitialized());
  EXPECT_EQ(initRuns, 1);
  EXPECT_TRUE(AssetBundleManager::m_onInitDone.empty());
  // Further frames show that the callbacks are not run a second time.
  Step(3);
  EXPECT_EQ(initRuns, 1);
  EXPECT_EQ(m->GetCurrentVersion(), 1);
  EXPECT_EQ(m->GetAssetBundleKey("ui/panel"), "file://" + Streaming() + "ui/panel_1");
  EXPECT_TRUE(m->HasAssetBundle("ui/panel", "ignored"));
  EXPECT_FALSE(m->HasAssetBundle("UI/Panel", "")) << "no normalisation";
  // The list holds indirect dependencies too: ui/panel names only ui/widgets, and common/shared
  // comes in through that. This lookup normalises its name, unlike HasAssetBundle above.
  EXPECT_EQ(m->GetDependencyBundles("UI/Panel"), (std::vector<std::string>{"common/shared", "ui/widgets"}));
  EXPECT_EQ(m->GetUnit("ui/panel")->m_path, "ui/panel");
  EXPECT_EQ(m->GetUnit("ui/panel"), m->GetUnit("UI/Panel")) << "one unit per bundle, whenever it is made";
  EXPECT_EQ(m->GetUnit("solo")->m_key, m->GetAssetBundleKey("solo"));
  EXPECT_FALSE(m->GetUnit("not/listed")) << "only the manifest's bundles have units";
  EXPECT_EQ(AssetBundleManager::GetInstance(), m);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AssetBundleManagerTest, WithoutAManifestItNeverInitialisesAndRefusesWork) {
  // No Pack call comes first, so there is no manifest file to read. The manager object still
  // exists and has to turn requests away.
  AssetBundleManager* m = StartManager();
  EXPECT_FALSE(m->IsInitialized());
  EXPECT_TRUE(ErrorContains("Cannot open the bundle " + Streaming() + "/StreamingAssets")) << "the read's error";
  // The manifest error is removed so that the checks below find messages of their own calls.
  ClearLog();
  EXPECT_FALSE(m->DownloadAssetBundle("ui/a", nullptr, Value(), true));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Failed to download assetbundle ui/a, since not init the manager yet"));
  m->ReleaseBundle("ui/a");
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Can't do release before manager is initialized"));
  EXPECT_FALSE(m->LoadBundleSync("ui/a"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# No assetbundle named ui/a"));
  bool called = false;
  m->LoadBundleAsync<engine::Asset>("UI/A", "", [&](const auto&) { called = true; }, false);
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Load ui/a Error"));
  // The frames give a wrongly queued request time to call back; refused asynchronous loads report
  // through the log and not through the callback.
  Step(3);
  EXPECT_FALSE(called);

  // A manifest bundle without the manifest asset.
  std::string error;
  // Here the bundle can be read and the asset name is right, but the asset is a text, so the
  // failure comes one step later than a missing file.
  PackedBundle wrong;
  wrong.name = "StreamingAssets";
  wrong.assets = {PackedAsset::Text("AssetBundleManifest", "not a manifest")};
  // A second start needs a fresh engine. The bundle is written after SetUp, because StreamingFile
  // has to name the folder that the new manager will read.
  RestartEngine();
  SetUp();
  ASSERT_TRUE(engine::AssetPacker::WriteBundle(wrong, StreamingFile("StreamingAssets"), error)) << error;
  AssetBundleManager* m2 = StartManager();
  EXPECT_FALSE(m2->IsInitialized());
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Failed to load assetbundle manifest at path file:///" + Streaming() +
                          "/StreamingAssets, name AssetBundleManifest"));
}

TEST_F(AssetBundleManagerTest, SyncLoadsTakeReferencesOnTheBundleAndItsDependencies) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // Each load adds one reference to the bundle and one to every direct or indirect dependency.
  // This call brings all three from 0 to 1, and the typed load below to 2.
  auto unit = m->LoadBundleSync("UI/Panel");
  ASSERT_TRUE(unit);
  EXPECT_TRUE(unit->m_loaded);
  EXPECT_EQ(Refs(m, "ui/panel"), 1);
  EXPECT_EQ(Refs(m, "ui/widgets"), 1);
  EXPECT_EQ(Refs(m, "common/shared"), 1);
  auto text = m->LoadBundleSync<engine::TextAsset>("ui/panel:t");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "ui/panel");
  EXPECT_EQ(Refs(m, "ui/panel"), 2);
  EXPECT_EQ(Refs(m, "common/shared"), 2);

  // A missing asset takes no reference, and the dependencies' references go back.
  EXPECT_FALSE(m->LoadBundleSync<engine::TextAsset>("solo", "nothing"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Asset not found at path: " + Streaming() + "/solo__nothing"));
  EXPECT_EQ(Refs(m, "solo"), 0);
  EXPECT_TRUE(m->IsWaitingForRelease(m->GetUnit("solo")->m_key)) << "an unreferenced bundle waits for its release";
  // The asset "t" exists but is a text. The failed load must leave the counts at 2, or ui/panel
  // and its dependencies could never return to 0.
  EXPECT_FALSE(m->LoadBundleSync<engine::Texture2D>("ui/panel", "t")) << "exact type";
  EXPECT_EQ(Refs(m, "ui/panel"), 2);
  EXPECT_EQ(Refs(m, "ui/widgets"), 2);

  EXPECT_FALSE(m->LoadBundleSync("nowhere"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# No assetbundle named nowhere"));
}

TEST_F(AssetBundleManagerTest, AFailedSyncLoadGivesBackTheDependencyReferences) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // Removed after the start, so the manifest still lists the bundle and the failure comes from the
  // read itself.
  fs::remove(StreamingFile("ui/panel"));
  EXPECT_FALSE(m->LoadBundleSync("ui/panel"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# AssetBundle.CreateFromFile Fialed : " + Streaming() + "/ui/panel"));
  // The dependencies had been loaded and counted before ui/panel failed. Their counts go back to
  // 0, but they stay loaded and wait for release like other unreferenced bundles.
  EXPECT_EQ(Refs(m, "ui/widgets"), 0);
  EXPECT_EQ(Refs(m, "common/shared"), 0);
  EXPECT_TRUE(Loaded(m, "ui/widgets"));

  // A dependency that cannot be read is reported and the load goes on.
  m->UnloadZeroRefBuddles();
  EXPECT_FALSE(Loaded(m, "common/shared"));
  ClearLog();
  fs::remove(StreamingFile("common/shared"));
  auto widgets = m->LoadBundleSync("ui/widgets");
  ASSERT_TRUE(widgets);
  EXPECT_EQ(widgets->m_refCnt, 1);
  // The exact list fixes the order as well: the read error, the failed creation, then the report
  // by the bundle that needed the dependency. ui/widgets itself still loads with one reference.
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Cannot open the bundle " + Streaming() + "/common/shared: File not found: " + Streaming() +
                              "/common/shared",
                          "#AssetBundleManager# AssetBundle.CreateFromFile Fialed : " + Streaming() + "/common/shared",
                          "#AssetBundleManager# 同步加载依赖项目!___common/shared___出现错误!!"}));
}

TEST_F(AssetBundleManagerTest, TwoAsyncLoadsOfOneBundleGiveOneReadTwoCallbacksAndTwoReferences) {
  PackChain();
  AssetBundleManager* m = StartManager();
  std::vector<std::string> calls;
  m->LoadBundleAsync<engine::Asset>("ui/panel", "t", [&](const auto& u) { calls.push_back("first " + u->m_path); }, false);
  m->LoadBundleAsync<engine::Asset>("ui/panel", "t", [&](const auto& u) { calls.push_back("second " + u->m_path); }, false);
  // Two loads of three bundles each, so 2 x 3 = 6 requests; equal requests are not merged in the
  // queue, only in the reads.
  EXPECT_EQ(m->QueuedRequestCount(), 6u) << "each load queues its bundle and each of its dependencies";
  // Three steps separate start, collection and completion. Checking after each one pins the frame
  // in which the callbacks may run.
  Step();  // reads start
  EXPECT_EQ(m->ReadsInFlight(), 3u) << "the bundle once, and each dependency";
  Step();  // reads finish and are collected
  EXPECT_TRUE(calls.empty()) << "requests complete in the frame after their read finished";
  EXPECT_TRUE(Loaded(m, "ui/panel"));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first ui/panel", "second ui/panel"}));
  EXPECT_EQ(Refs(m, "ui/panel"), 2);
  EXPECT_EQ(Refs(m, "ui/widgets"), 2) << "one reference per load on each dependency";
  EXPECT_EQ(Refs(m, "common/shared"), 2);
  EXPECT_EQ(m->QueuedRequestCount(), 0u);

  // A loaded bundle answers inside the call; its dependencies gain a reference.
  bool inside = false;
  // The final argument is left at its default here, where the loads above pass false. With the
  // bundle already loaded the callback runs before the call returns, which the next line checks
  // without a Step.
  m->LoadBundleAsync("ui/panel:t", [&](const auto& u) { inside = u && u->m_loaded; });
  EXPECT_TRUE(inside);
  EXPECT_EQ(Refs(m, "ui/panel"), 3);
  EXPECT_EQ(Refs(m, "ui/widgets"), 3);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetBundleManagerTest, AtMostThreeReadsInFlightAndElevenRequestsExaminedPerFrame) {
  std::vector<PackedBundle> bundles;
  for (int i = 0; i < 12; ++i) bundles.push_back(Bundle("b" + std::to_string(i)));
  Pack(bundles);
  AssetBundleManager* m = StartManager();
  // Reads stretched to 4 frames overlap, so the limit can be seen; five bundles compete for three
  // places.
  for (int i = 0; i < 5; ++i) engine::BundleReadTiming::SetFrames(StreamingFile("b" + std::to_string(i)), 4);
  for (int i = 0; i < 5; ++i) m->DownloadAssetBundle("b" + std::to_string(i), nullptr, Value(), false);
  size_t most = 0;
  // The peak is kept over 20 frames, enough for the first three reads and the two that had to
  // wait.
  for (int f = 0; f < 20; ++f) {
    Step();
    most = std::max(most, m->ReadsInFlight());
  }
  EXPECT_EQ(most, 3u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Loaded(m, "b" + std::to_string(i)));

  // Loaded bundles: 12 queued requests are served 11 in one frame and 1 in the next; 3 at once.
  for (int i = 0; i < 12; ++i) m->LoadBundleSync("b" + std::to_string(i));
  int done = 0;
  for (int i = 0; i < 12; ++i)
    m->DownloadAssetBundle("b" + std::to_string(i), [&](const std::string&, const std::string&, const Value&) { ++done; },
                           Value(), false);
  Step();
  EXPECT_EQ(done, 11);
  Step();
  EXPECT_EQ(done, 12);
  done = 0;
  // Three requests for one bundle fit in a single frame: they are below the limit of 11, and
  // sharing a bundle does not hold them back.
  for (int i = 0; i < 3; ++i)
    m->DownloadAssetBundle("b0", [&](const std::string&, const std::string&, const Value&) { ++done; }, Value(), false);
  Step();
  EXPECT_EQ(done, 3);
}

TEST_F(AssetBundleManagerTest, RequestsWaitForTheirDependenciesAndPassTheParameter) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // The dependency is made slower than the bundle that needs it, which opens a span where
  // ui/widgets is loaded but its request is not complete.
  engine::BundleReadTiming::SetFrames(StreamingFile("common/shared"), 5);
  std::string got;
  // The callback joins name, error and parameter with bars, so one string checks all three; an
  // empty error leaves two bars side by side.
  auto op = m->DownloadAssetBundle(
      "UI/Widgets", [&](const std::string& ab, const std::string& error, const Value& p) { got = ab + "|" + error + "|" + ToText(p); },
      Value(std::string("param")), true);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->GetBuddleName(), "ui/widgets");
  // True means that a waiting coroutine has to go on waiting; it turns false once the request is
  // done.
  EXPECT_TRUE(op->MoveNext());
  EXPECT_FALSE(op->IsDone());
  Step(2);
  EXPECT_TRUE(Loaded(m, "ui/widgets"));
  EXPECT_GT(op->GetProcess(), 0.99f) << "its own read is done";
  Step(2);
  EXPECT_TRUE(got.empty()) << "the dependency is still being read";
  Step(5);
  EXPECT_EQ(got, "ui/widgets||param");
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->MoveNext());
  EXPECT_TRUE(op->Current().IsNone());
}

TEST_F(AssetBundleManagerTest, AFailedReadCompletesItsRequestsWithTheErrorAndCanBeRetried) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // The file's bytes are saved before the file is deleted, so that the same bundle can be put back
  // for the retry.
  const std::string bytes = [&] {
    std::string b, e;
    engine::Paths::ReadAllBytes(StreamingFile("solo"), b, e);
    return b;
  }();
  fs::remove(StreamingFile("solo"));
  std::vector<std::string> results;
  int unitCalls = 0, nullUnits = 0;
  m->DownloadAssetBundle("solo", [&](const std::string& ab, const std::string& error, const Value&) {
    results.push_back(ab + ":" + (error.empty() ? "ok" : "error"));
  }, Value(), false);
  // The second request tests the other callback form: it receives no error text, so a missing unit
  // is its only sign of failure.
  m->LoadBundleAsync<engine::Asset>("solo", "", [&](const auto& u) {
    ++unitCalls;
    if (!u) ++nullUnits;
  }, false);
  Step(4);
  EXPECT_EQ(results, std::vector<std::string>{"solo:error"}) << "no request hangs after a read error";
  EXPECT_EQ(unitCalls, 1);
  EXPECT_EQ(nullUnits, 1) << "the unit callback gets no unit for a bundle that cannot be read";
  EXPECT_TRUE(ErrorContains("#AssetBundleManager# Cannot open the bundle " + Streaming() + "/solo"));
  EXPECT_TRUE(ErrorContains("__solo__file:///" + Streaming() + "/solo"));
  auto unit = m->GetUnit("solo");
  // The loading flag has to be cleared on failure too; a unit left in that state would look as if
  // a read were still running and block the retry.
  EXPECT_FALSE(unit->m_loading);
  EXPECT_FALSE(unit->m_loaded);
  EXPECT_EQ(unit->m_refCnt, 0);
  EXPECT_EQ(m->QueuedRequestCount(), 0u);

  // The file arrives: a later request reads it.
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(StreamingFile("solo"), bytes, error));
  results.clear();
  // Writing the file does not start anything by itself. The new request reads it, and the unit
  // fetched before is the one that gets loaded and counted.
  m->DownloadAssetBundle("solo", [&](const std::string& ab, const std::string& e, const Value&) {
    results.push_back(ab + ":" + (e.empty() ? "ok" : "error"));
  }, Value(), false);
  Step(3);
  EXPECT_EQ(results, std::vector<std::string>{"solo:ok"});
  EXPECT_EQ(unit->m_refCnt, 1);
}

TEST_F(AssetBundleManagerTest, AThrowingCallbackIsLoggedTwiceAndTheOthersGoOn) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // Loading the bundle first lets both requests complete in the single Step below, in the order in
  // which they were made.
  m->LoadBundleSync("solo");
  auto op1 = m->DownloadAssetBundle("solo", [](const std::string&, const std::string&, const Value&) {
    throw std::runtime_error("boom");
  }, Value(), false);
  bool second = false;
  m->DownloadAssetBundle("solo", [&](const std::string&, const std::string&, const Value&) { second = true; }, Value(), false);
  Step();
  EXPECT_TRUE(second);
  EXPECT_TRUE(op1->IsDone());
  // One failure leaves two entries: the exception itself and an error line that names the bundle.
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"boom"});
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# CallBackError ---- m_path:solo, error:, message:boom, Stack:"));
  // One synchronous load and two requests make 3. The request whose callback threw keeps its
  // reference, so it needs a release like the others.
  EXPECT_EQ(Refs(m, "solo"), 3);
}

TEST_F(AssetBundleManagerTest, UnloadRequestsAndReferenceCounts) {
  PackChain();
  AssetBundleManager* m = StartManager();
  // An unload queued while the first load is in flight is dropped; the load ends with count 1.
  m->DownloadAssetBundle("solo", nullptr, Value(), false);
  // One frame starts the read, so the release below meets a bundle that is loading and has no
  // reference yet.
  Step();
  m->ReleaseBundle("solo");
  Step(3);
  EXPECT_TRUE(Loaded(m, "solo"));
  EXPECT_EQ(Refs(m, "solo"), 1);

  // Releasing twice with one reference: the second release takes nothing from the dependencies.
  m->LoadBundleSync("ui/panel");
  m->LoadBundleSync("ui/widgets");
  EXPECT_EQ(Refs(m, "ui/widgets"), 2);
  EXPECT_EQ(Refs(m, "common/shared"), 2);
  // Releases are queued and take effect in the Step. The first lowers the counts to 0, 1 and 1.
  // The second finds ui/panel at 0 and must stop there, since going on would take away the
  // references that ui/widgets still needs.
  m->ReleaseBundle("ui/panel");
  m->ReleaseBundle("ui/panel");
  Step();
  EXPECT_EQ(Refs(m, "ui/panel"), 0);
  EXPECT_EQ(Refs(m, "ui/widgets"), 1);
  EXPECT_EQ(Refs(m, "common/shared"), 1) << "a double release does not corrupt the shared dependency";
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# Release of ui/panel without a reference, ignored"));
  EXPECT_TRUE(m->IsWaitingForRelease(m->GetUnit("ui/panel")->m_key));

  // An unknown name is reported in the call itself, with no frame needed.
  m->ReleaseBundle("nothing");
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# No assetbundle at nothing, can't release"));
}

TEST_F(AssetBundleManagerTest, UnreferencedBundlesUnloadAfter120SecondsOfUnscaledTime) {
  PackedBundle b = Bundle("ui/tpl", {}, {PackedAsset::Template("Panel", engine::JsonValue{{"name", "Panel"}})});
  Pack({b, Bundle("solo")});
  AssetBundleManager* m = StartManager();
  auto tpl = m->LoadBundleSync<engine::ObjectTemplate>("ui/tpl", "Panel");
  ASSERT_TRUE(tpl);
  // An extra reference to the first template, held across the unload, so that the last check
  // compares it with a different object and not with a reused address.
  engine::Ref<engine::Asset> ref(tpl.get());
  auto unit = m->GetUnit("ui/tpl");
  unit->Load("");  // fills nothing; a name lookup is cached
  m->ReleaseBundle("ui/tpl");
  E().Time().timeScale = 0;  // the release timer runs on unscaled time
  // The release is carried out in this frame and creates the record that carries the countdown.
  Step();
  ASSERT_EQ(m->ZeroRefRecords().size(), 1u);
  Step(1, 100);
  EXPECT_TRUE(unit->m_loaded);
  // Requested again within the 120 s: no unload and no read.
  m->LoadBundleSync("ui/tpl");
  EXPECT_TRUE(m->ZeroRefRecords().empty());
  // Starts a new countdown. Had the earlier 100 seconds been kept, the bundle would be gone before
  // 119.9 more had passed. The small step and 119.9 stay just under 120; the further 0.2 goes over
  // it.
  m->ReleaseBundle("ui/tpl");
  Step();
  Step(1, 119.9f);
  EXPECT_TRUE(unit->m_loaded);
  Step(1, 0.2f);
  EXPECT_FALSE(unit->m_loaded);
  EXPECT_FALSE(unit->m_assetBundle);
  EXPECT_TRUE(unit->m_allAssetDic.empty()) << "no stale names after an unload";
  EXPECT_FALSE(m->IsWaitingForRelease(unit->m_key));
  EXPECT_TRUE(m->ZeroRefRecords().empty());
  auto again = m->LoadBundleSync<engine::ObjectTemplate>("ui/tpl", "Panel");
  ASSERT_TRUE(again);
  EXPECT_NE(again, tpl) << "read anew";
}

TEST_F(AssetBundleManagerTest, ExpiredBundlesUnloadAtMostTenPerPass) {
  std::vector<PackedBundle> bundles;
  for (int i = 0; i < 25; ++i) bundles.push_back(Bundle("u" + std::to_string(i)));
  Pack(bundles);
  AssetBundleManager* m = StartManager();
  for (int i = 0; i < 25; ++i) {
    m->LoadBundleSync("u" + std::to_string(i));
    m->ReleaseBundle("u" + std::to_string(i));
  }
  // 25 releases at 11 per frame need three frames: 11, 11 and 3.
  Step(3);  // 11 requests are examined per frame
  ASSERT_EQ(m->ZeroRefRecords().size(), 25u);
  auto loadedCount = [&] {
    int n = 0;
    for (int i = 0; i < 25; ++i) n += Loaded(m, "u" + std::to_string(i));
    return n;
  };
  // All 25 expire together, but each pass unloads ten, which leaves 15, then 5, then 0. The later
  // steps need no more waiting time.
  Step(1, 121);
  EXPECT_EQ(loadedCount(), 15);
  Step();
  EXPECT_EQ(loadedCount(), 5);
  Step();
  EXPECT_EQ(loadedCount(), 0);
  EXPECT_FALSE(Loaded(m, "u0"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetBundleManagerTest, ProtectedBundlesNeverUnloadAndFlushesReportWhatIsLeft) {
  // Each of the first four contains a protected word anywhere in its path: "database_x" counts
  // because of "base". Only "plain" may go.
  Pack({Bundle("ui/atlas/icons"), Bundle("database_x"), Bundle("x/deps"), Bundle("dependassets"), Bundle("plain")});
  AssetBundleManager* m = StartManager();
  const std::vector<std::string> names = {"ui/atlas/icons", "database_x", "x/deps", "dependassets", "plain"};
  for (const auto& n : names) {
    m->LoadBundleSync(n);
    m->ReleaseBundle(n);
  }
  Step();
  // The first Step carries out the five releases, and this one takes them past the 120 seconds.
  Step(1, 121);
  for (const auto& n : names) EXPECT_EQ(Loaded(m, n), n != "plain") << n;
  EXPECT_TRUE(m->ZeroRefRecords().empty()) << "protected ones count as unloaded";
  // A flush does not unload them either.
  for (const auto& n : names) {
    m->LoadBundleSync(n);
    m->ReleaseBundle(n);
  }
  Step();
  m->UnloadZeroRefBuddles();
  for (const auto& n : names) EXPECT_EQ(Loaded(m, n), n != "plain") << n;

  // A flush that meets a bundle it may not unload reports it and keeps it waiting.
  m->LoadBundleSync("plain");
  m->ReleaseBundle("plain");
  Step();
  auto unit = m->GetUnit("plain");
  // Set by hand, because a real read would also change other state of the unit. It makes the unit
  // refuse to unload during the flush.
  unit->m_loading = true;  // as if a read were in flight
  ClearLog();
  m->UnloadZeroRefBuddles();
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager# plain正在加载中不能释放."));
  EXPECT_TRUE(ErrorLogged("UnloadZeroRefBuddles的时候还有0引用资源没清理干净_还有_1_个资源"));
  EXPECT_TRUE(m->IsWaitingForRelease(unit->m_key));
  // The records are empty although the bundle is still marked as waiting, so the two are kept
  // separately. The second flush below still finds the bundle by that mark once it is no longer
  // loading.
  EXPECT_TRUE(m->ZeroRefRecords().empty());
  unit->m_loading = false;
  m->UnloadZeroRefBuddles();
  EXPECT_FALSE(unit->m_loaded);
  EXPECT_FALSE(m->IsWaitingForRelease(unit->m_key));
}

TEST_F(AssetBundleManagerTest, ReportsLoadedNamesAndLoadsScenesFromSceneBundles) {
  // The scene holds a single object, Ground, whose presence later shows that the scene was really
  // loaded.
  PackedBundle map = Bundle("maps/map001", {"common/shared"},
                            {PackedAsset::Scene("map001", engine::JsonValue::array({engine::JsonValue{{"name", "Ground"}}}))});
  Pack({Bundle("common/shared"), map, Bundle("solo")});
  AssetBundleManager* m = StartManager();
  bool ready = false;
  m->DownloadAssetBundle("maps/map001", [&](const std::string&, const std::string&, const Value&) { ready = true; }, Value(),
                         true);
  // At most five frames, then the assertion stops the test; LoadLevel needs the bundle in memory.
  for (int i = 0; i < 5 && !ready; ++i) Step();
  ASSERT_TRUE(ready);
  auto level = m->LoadLevel("maps/map001", "map001", false);
  EXPECT_FALSE(level->isDone());
  while (level->MoveNext()) Step();
  EXPECT_TRUE(E().Find("Ground"));
  EXPECT_EQ(E().ActiveSceneName(), "map001");
  EXPECT_FLOAT_EQ(level->progress(), 1.0f);

  // solo has not been loaded yet. The caller still gets an operation, already finished and without
  // an asset, so a loop on MoveNext or isDone ends instead of meeting null.
  auto none = m->LoadLevel("solo", "x", true);
  EXPECT_TRUE(none->isDone());
  EXPECT_FLOAT_EQ(none->progress(), 1.0f);
  EXPECT_FALSE(none->asset());
  EXPECT_TRUE(ErrorLogged("No assetbundle named solo"));
  EXPECT_FALSE(m->GetLoadedAssetBundle("solo"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager#m_assetBundle is unLoaded!!!!"));
  EXPECT_TRUE(m->GetLoadedAssetBundle("Maps/Map001"));

  // Gives the report one bundle without references, next to the map and its dependency, which are
  // still in use.
  m->LoadBundleSync("solo");
  m->ReleaseBundle("solo");
  Step();
  std::unordered_map<std::string, int32_t> inUse;
  std::vector<std::string> noUse;
  std::vector<WaitForDeleteBundleData> zero;
  m->GetAllLoadedNames(inUse, noUse, zero);
  // Checked before the lookup below, because operator[] would insert a missing key with 0 and
  // change the size.
  EXPECT_EQ(inUse.size(), 2u);
  EXPECT_EQ(inUse[m->GetUnit("common/shared")->m_key], 1);
  EXPECT_EQ(noUse, std::vector<std::string>{m->GetUnit("solo")->m_key});
  ASSERT_EQ(zero.size(), 1u);
  // The record is made and counted down in the same frame, so one default step of 0.02 is already
  // gone: 119.98.
  EXPECT_NEAR(zero[0].m_lifeTime, 120.0f - 0.02f, 1e-4) << "the late pass of that frame counted down";
}

TEST_F(AssetBundleManagerTest, UnitLookupsByNameAndExactType) {
  // Texture and sprite share the name "icon", so only the requested type can tell them apart.
  PackedBundle b = Bundle("mixed", {},
                          {PackedAsset::Texture("icon", 4, 4), PackedAsset::SpriteOf("icon", 2, 2), PackedAsset::Text("Readme", "r"),
                           PackedAsset::Text("Main", "m")});
  b.mainAsset = "Main";
  Pack({b});
  AssetBundleManager* m = StartManager();
  // Asked for as "main" and packed as "Main": asset names are matched without regard to case.
  EXPECT_TRUE(m->LoadBundleSync<engine::TextAsset>("mixed", "main"));
  auto unit = m->GetUnit("mixed");
  ASSERT_TRUE(unit->m_mainAsset) << "a typed load that reads the bundle takes its main asset";
  EXPECT_EQ(unit->Load("Readme")->Name(), "Readme") << "the main asset answers only for its own name";
  EXPECT_EQ(unit->Load("")->Name(), "Main");
  // The sprite is asked for first, so the cache may hold that entry under "icon" when the texture
  // is wanted next.
  EXPECT_TRUE(unit->Load<engine::Sprite>("ICON"));
  EXPECT_TRUE(unit->Load<engine::Texture2D>("icon")) << "a cached entry of another type falls through";
  EXPECT_FALSE(unit->Load<engine::AudioClip>("icon"));
  EXPECT_FALSE(unit->Load("nothing"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager#Bundle Load Exception : not find by    nothing"));
  EXPECT_TRUE(unit->m_allAsset.has_value()) << "the full list is built once a lookup needs it";
  // Called on the unit itself and not through the manager: it unloads at once and sets the count
  // to 0, with no queue and no waiting time.
  unit->Release();
  EXPECT_FALSE(unit->m_loaded);
  EXPECT_EQ(unit->m_refCnt, 0);
  EXPECT_FALSE(unit->Load<engine::AudioClip>("x"));
  EXPECT_TRUE(ErrorLogged("#AssetBundleManager#Bundle Load Exception : not find by AudioClip Asssetname = x"));
}

TEST_F(AssetBundleManagerTest, LoaderWatchesTimeByName) {
  double now = 10.0;
  // A clock in seconds that moves only when the test changes now, so the expected milliseconds are
  // exact: 0.2005 s gives 200.5.
  Stopwatch::Clock() = [&] { return now; };
  LoaderWatch::Begin("LuaLoad_cards");
  now += 0.2005;
  EXPECT_NEAR(LoaderWatch::GetWatchTotalMillisecondsAndReset("LuaLoad_cards"), 200.5, 1e-6);
  now += 0.1;
  // 100 and not 300.5: the reset started the watch anew. The call after it returns the same total
  // and removes the watch.
  EXPECT_NEAR(LoaderWatch::GetWatch("LuaLoad_cards")->ElapsedMilliseconds(), 100.0, 1e-6);
  EXPECT_NEAR(LoaderWatch::GetWatchTotalMillisecondsAndEnd("LuaLoad_cards"), 100.0, 1e-6);
  EXPECT_FALSE(LoaderWatch::GetWatch("LuaLoad_cards"));
  // An unknown name gives 0, the same as a watch that has just begun; only GetWatch tells the two
  // apart.
  EXPECT_EQ(LoaderWatch::GetWatchTotalMillisecondsAndEnd("absent"), 0.0);
  EXPECT_EQ(LoaderWatch::GetWatchTotalMillisecondsAndReset("absent"), 0.0);
  EXPECT_FALSE(LoaderWatch::End("absent"));
  LoaderWatch::Begin("a");
  // The same name in both registries: clearing one must leave the other running, which then shows
  // the full second.
  Assets::Script::Core::LoaderWatch::Begin("a");
  now += 1;
  LoaderWatch::Clear();
  EXPECT_FALSE(LoaderWatch::GetWatch("a"));
  EXPECT_NEAR(Assets::Script::Core::LoaderWatch::GetWatchTotalMillisecondsAndEnd("a"), 1000.0, 1e-6)
      << "a separate registry";
}

}  // namespace
}  // namespace yarv
