// The scene loader: a map through the blank scene with its notifications and callback, the
// release of the old map's bundle, the shared callback slot, progress events, refused bundle
// requests that still complete, a failing step, and the sample scene bundles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "session/LevelManager.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::YarvGame {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Gathers what the loader does into one trace: the engine's scene loads, the leave and enter
// notifications, the closing progress events and the callbacks. Tests step frames until an
// expected line turns up and then compare the order of the whole trace. The vectors trace and
// frames grow together in Trace, so an index into one is valid for the other.
class LevelManagerTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    trace.clear();
    frames.clear();
    progress.clear();
    // Restart runs SetUp again on the same object, so the state of the previous case has to be
    // cleared here. The scene handler reads m_manager and must not find the manager of the case
    // before.
    m_manager = nullptr;
    m_mapTouchedBeforeBlank = false;
    E().SceneLoaded().Add(m_sceneHandler);
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the handler refers to this fixture and is taken off the
    // engine's event before the base tears the client down.
    E().SceneLoaded().Remove(m_sceneHandler);
    AssetsTest::TearDown();
  }
  // A fresh client for the next case of a table.
  void Restart() {
    // The pair keeps the calls balanced, since the test framework has run SetUp before the test
    // and will run TearDown after it.
    TearDown();
    SetUp();
  }

  // Each scene holds one root object named after it, so MainCity contains MainCityRoot. Finding
  // that object shows that the scene's content has arrived, not just its name.
  static engine::PackedBundle SceneBundle(std::string bundle, std::string scene, std::vector<std::string> deps = {}) {
    return Bundle(std::move(bundle), std::move(deps),
                  {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", scene + "Root"}}}))});
  }

  // The scene bundles of the tests, the bundle manager and the modules the loader uses.
  LevelManager* Start(bool packScenes = true) {
    // Without packing, the manager finds what the test has put there itself, or nothing at all, in
    // which case it does not become ready.
    if (packScenes) {
      // Only the MainCity bundle depends on common/base, so the reference count of common/base
      // follows that map alone.
      Pack({Bundle("common/base"), SceneBundle("maps/blankscene", "BlankScene"),
            SceneBundle("maps/maincity", "MainCity", {"common/base"}), SceneBundle("maps/map001", "Map001")});
    }
    m_manager = StartManager();
    // The start-up order: the loader's module pass comes before the scheduler's.
    LevelManager* lm = LevelManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    ResourceLoadManager::Create();
    EventCenter* bus = EventCenter::Instance();
    bus->Register(EEventKey::NotifySceneLeave, Record("leave"));
    bus->Register(EEventKey::NotifySceneEnter, Record("enter"));
    bus->Register(EEventKey::OnLoadScenesProgress, EventCenter::EventHandler::Lambda([this](Values v) {
                    progress.emplace_back(v.begin(), v.end());
                    // Integers mark the closing event of a load. The float events before it vary
                    // in number with the length of the load, so they are kept in progress only; in
                    // the trace they would make an exact comparison impossible.
                    if (v.size() == 2 && v[0].Is<int32_t>())
                      Trace("progress " + std::to_string(*v[0].Get<int32_t>()) + " " + std::to_string(*v[1].Get<int32_t>()));
                  }));
    return lm;
  }

  EventCenter::EventHandler Record(std::string what) {
    return EventCenter::EventHandler::Lambda([this, what](Values v) {
      // A notification that does not carry exactly one string is traced with a question mark, so
      // it fails the comparison instead of going unnoticed.
      Trace(what + " " + (v.size() == 1 && v[0].Is<std::string>() ? *v[0].Get<std::string>() : std::string("?")));
    });
  }
  LevelManager::Callback Callback(std::string tag) {
    return [this, tag](const std::string& name) { Trace(tag + " " + name); };
  }
  void Trace(const std::string& what) {
    trace.push_back(what);
    frames.push_back(E().Time().frameCount);
  }
  // Steps frames until `done` holds (false when it never did).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 60) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the loop so that the last step counts too.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool Traced(const std::string& what) const { return std::find(trace.begin(), trace.end(), what) != trace.end(); }
  // Occurrences count from 1, and the counter goes down only on a matching line. FrameOf("progress
  // 1 100", 2) thus skips the blank scene's event and gives the frame of the map's. The result is
  // -1 when there are too few matches.
  int64_t FrameOf(const std::string& what, int occurrence = 1) const {
    for (size_t i = 0; i < trace.size(); ++i)
      if (trace[i] == what && --occurrence == 0) return frames[i];
    return -1;
  }
  // The manager must know the bundle, since the unit is dereferenced at once.
  int RefCount(const std::string& bundle) const { return m_manager->GetUnit(bundle)->m_refCnt; }

  std::vector<std::string> trace;
  std::vector<int64_t> frames;
  std::vector<std::vector<Value>> progress;
  AssetBundleManager* m_manager = nullptr;
  bool m_mapTouchedBeforeBlank = false;

 private:
  // Kept as a member because SetUp and TearDown must hand the same delegate to Add and Remove.
  engine::Delegate<const std::string&, engine::LoadSceneMode> m_sceneHandler =
      engine::Delegate<const std::string&, engine::LoadSceneMode>::Lambda(
          [this](const std::string& name, engine::LoadSceneMode) {
            // The map's bundle is looked at in the very moment the blank scene arrives. After the
            // load it would be present in any case, and the order could no longer be told.
            if (name == "BlankScene" && m_manager) {
              auto map = m_manager->GetUnit("maps/maincity");
              m_mapTouchedBeforeBlank = map && (map->m_loaded || map->m_loading || map->m_refCnt > 0);
            }
            Trace("scene " + name);
          });
};

TEST_F(LevelManagerTest, MainCityLoadsThroughTheBlankSceneThenEntersAndCallsBack) {
  LevelManager* lm = Start();
  int musicStops = 0;
  // Takes the place of the audio call and counts only those that stop the music.
  hotfix::Bind("AudioManager.StopTargetSoundType", [&](Values v) {
    if (v.size() == 2 && v[1].Get<YarvGame::AudioManager::PlaySoundType>() == YarvGame::AudioManager::PlaySoundType::Music) ++musicStops;
    return Value();
  });

  EXPECT_TRUE(lm->LoadMap("MainCity", engine::LoadSceneMode::Single, Callback("callback")));
  // Checked before the first frame is stepped, so the music has to stop inside LoadMap itself.
  EXPECT_EQ(musicStops, 1);
  ASSERT_TRUE(RunUntil([&] { return Traced("callback MainCity"); }));
  // Each of the two loads gives a scene line and a closing progress line. There is no leave line
  // because no scene was current before.
  EXPECT_THAT(trace, ElementsAre("scene BlankScene", "progress 1 100", "scene MainCity", "progress 1 100",
                                 "enter MainCity", "callback MainCity"));
  EXPECT_FALSE(m_mapTouchedBeforeBlank) << "the map's bundle is asked for only after the blank scene";
  EXPECT_EQ(FrameOf("enter MainCity"), FrameOf("progress 1 100", 2) + 1) << "entered one frame after the map loaded";
  EXPECT_EQ(FrameOf("callback MainCity"), FrameOf("enter MainCity"));
  EXPECT_EQ(E().ActiveSceneName(), "MainCity");
  EXPECT_TRUE(E().Find("MainCityRoot"));
  EXPECT_EQ(RefCount("maps/maincity"), 1);
  EXPECT_EQ(RefCount("common/base"), 1) << "the map's dependency came along";
  EXPECT_EQ(E().GarbageCollections(), 1);
  EXPECT_FALSE(lm->CurrentRequest());

  // Progress: each load sends floats (progress, progress * 100) while it runs, then the
  // integers 1 and 100 once.
  ASSERT_FALSE(progress.empty());
  int finals = 0;
  for (size_t i = 0; i < progress.size(); ++i) {
    const auto& p = progress[i];
    ASSERT_EQ(p.size(), 2u);
    // The type of the values tells the events apart. A running load stays below 1.0, and a float
    // event is never the last one, so a listener can rely on the integer pair to see the end.
    if (p[0].Is<int32_t>()) {
      ++finals;
      EXPECT_EQ(p[1].Get<int32_t>(), 100);
      continue;
    }
    ASSERT_TRUE(p[0].Is<float>() && p[1].Is<float>()) << "event " << i;
    EXPECT_GE(*p[0].Get<float>(), 0.0f);
    EXPECT_LT(*p[0].Get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(*p[1].Get<float>(), *p[0].Get<float>() * 100.0f);
    ASSERT_TRUE(i + 1 < progress.size()) << "a running load is followed by its final event";
  }
  // One closing event belongs to the blank scene and one to the map; anything beyond these two was
  // sent during a load.
  EXPECT_EQ(finals, 2);
  EXPECT_GT(progress.size(), 2u) << "the bundle scenes report progress while they load";
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LevelManagerTest, OnlyASecondMapLoadReleasesTheFirstMapsBundle) {
  LevelManager* lm = Start();
  lm->LoadMap("MainCity", engine::LoadSceneMode::Single, Callback("callback"));
  ASSERT_TRUE(RunUntil([&] { return Traced("callback MainCity"); }));
  // A few frames more give a release the chance to happen. After the first load there must be
  // none, as no map came before it.
  Step(3);
  EXPECT_EQ(RefCount("maps/maincity"), 1);
  EXPECT_TRUE(Errors().empty()) << "no release of an empty name: " << Errors().front();

  lm->LoadMap("Map001", engine::LoadSceneMode::Single, Callback("callback"));
  ASSERT_TRUE(RunUntil([&] { return Traced("callback Map001"); }));
  Step(3);
  EXPECT_EQ(RefCount("maps/maincity"), 0) << "the first map's bundle is given back";
  // A count of zero does not unload the bundle at once; it is queued for release first.
  EXPECT_TRUE(m_manager->IsWaitingForRelease(m_manager->GetUnit("maps/maincity")->m_key));
  EXPECT_EQ(RefCount("common/base"), 0) << "with its dependency";
  EXPECT_EQ(RefCount("maps/map001"), 1);
  EXPECT_EQ(E().ActiveSceneName(), "Map001");
  // One collection for each map load, so two by now.
  EXPECT_EQ(E().GarbageCollections(), 2);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LevelManagerTest, TheCallbackSlotIsSharedAndAWaitingRequestIsReplaced) {
  LevelManager* lm = Start();
  // Two requests before a frame: only the second runs, with the second callback.
  lm->LoadLevel("maps/maincity", "MainCity", false, Callback("first"));
  // Replaces the waiting request and its callback, because no frame has run in between.
  lm->LoadLevel("maps/map001", "Map001", false, Callback("second"));
  ASSERT_TRUE(RunUntil([&] { return Traced("second Map001"); }));
  // Should the dropped request still run, these extra frames would bring its lines into the trace.
  Step(5);
  // LoadLevel goes straight to the scene: no blank scene comes first and no enter notification is
  // sent, unlike with LoadMap.
  EXPECT_THAT(trace, ElementsAre("scene Map001", "progress 1 100", "second Map001"));
  EXPECT_FALSE(m_manager->GetUnit("maps/maincity")->m_loaded) << "the dropped request never asked for its bundle";

  // A request made while one runs changes the callback the running one reports to.
  trace.clear();
  lm->LoadLevel("maps/maincity", "MainCity", false, Callback("first"));
  // One frame turns the waiting request into the running one, which the next check makes sure of.
  Step();
  ASSERT_TRUE(lm->CurrentRequest());
  lm->LoadLevel("maps/map001", "Map001", false, Callback("second"));
  ASSERT_TRUE(RunUntil([&] { return Traced("second Map001"); }));
  // The callback is looked up when a load ends, not when it is requested. The second callback
  // therefore reports MainCity as well as Map001, and the first is not called at all.
  EXPECT_THAT(trace, ElementsAre("scene MainCity", "progress 1 100", "second MainCity", "scene Map001",
                                 "progress 1 100", "second Map001"));
}

TEST_F(LevelManagerTest, SceneLeaveIsSentOnlyForASingleLoadWithACurrentScene) {
  struct Case {
    const char* current;
    engine::LoadSceneMode mode;
    bool sent;
  } cases[] = {
      {"", engine::LoadSceneMode::Single, false},
      {"Map001", engine::LoadSceneMode::Single, true},
      {"Map001", engine::LoadSceneMode::Additive, false},
  };
  // No frame is stepped in the loop, so the trace holds just what LoadMap sends before it returns.
  LevelManager* lm = Start();
  for (const auto& c : cases) {
    trace.clear();
    // The name is set directly; that is enough for the loader to treat the scene as current.
    lm->CurrentSceneName = c.current;
    lm->LoadMap("MainCity", c.mode, nullptr);
    if (c.sent)
      EXPECT_THAT(trace, ElementsAre(std::string("leave ") + c.current)) << c.current;
    else
      EXPECT_TRUE(trace.empty()) << "'" << c.current << "' mode " << static_cast<int>(c.mode);
  }
}

TEST_F(LevelManagerTest, ARefusedBundleRequestStillCompletes) {
  // Both cases show that a bundle's name is the map's name in lower case under maps/. In the
  // second case the error names the blank scene, since that bundle is asked for first.
  struct Case {
    const char* what;
    bool managerReady;
    const char* map;
    const char* refusal;
  } cases[] = {
      {"a bundle the manifest does not list", true, "Nowhere",
       "#AssetBundleManager# Failed to download assetbundle maps/nowhere, no asset bundle"},
      {"a manager that is not ready", false, "MainCity",
       "#AssetBundleManager# Failed to download assetbundle maps/blankscene, since not init the manager yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // An unpacked folder is what keeps the manager from becoming ready, so the one flag serves for
    // both; the next line makes sure of it.
    LevelManager* lm = Start(c.managerReady);
    ASSERT_EQ(m_manager->IsInitialized(), c.managerReady);
    lm->LoadMap(c.map, engine::LoadSceneMode::Single, Callback("callback"));
    ASSERT_TRUE(RunUntil([&] { return Traced(std::string("callback ") + c.map); }));
    EXPECT_TRUE(Traced(std::string("enter ") + c.map));
    // Even after a refusal the callback comes last, behind the enter notification, so a waiting
    // caller is not left hanging.
    EXPECT_EQ(trace.back(), std::string("callback ") + c.map);
    EXPECT_FALSE(lm->CurrentRequest());
    EXPECT_TRUE(ErrorLogged(c.refusal));
  }
}

TEST_F(LevelManagerTest, AFailingStepIsLoggedAndEndsTheRequestWithoutItsCallback) {
  // Two different steps of the load are made to throw in turn, and both must end in the same way.
  for (const char* slot : {"AssetBundleManager.DownloadAssetBundle", "AssetBundleManager.LoadLevel"}) {
    SCOPED_TRACE(slot);
    Restart();
    LevelManager* lm = Start();
    hotfix::Bind(slot, [](Values) -> Value { throw std::runtime_error("no bundle today"); });
    lm->LoadMap("MainCity", engine::LoadSceneMode::Single, Callback("callback"));
    // A fixed number of frames, as a failed load leaves no trace line to wait for.
    Step(30);
    EXPECT_TRUE(ErrorLogged("Failed to load scene,because:\n no bundle today\n "));
    EXPECT_THAT(trace, Not(Contains(HasSubstr("callback"))));
    EXPECT_THAT(trace, Not(Contains(HasSubstr("enter"))));
    // The failed request must be cleared away, or the one made below could not start.
    EXPECT_FALSE(lm->CurrentRequest());

    // The loader goes on with the next request.
    hotfix::ClearAll();
    lm->LoadMap("MainCity", engine::LoadSceneMode::Single, Callback("callback"));
    EXPECT_TRUE(RunUntil([&] { return Traced("callback MainCity"); }));
  }
}

// The sample scene bundles that tools/run packs load through the loader.
TEST_F(LevelManagerTest, SampleSceneBundlesLoad) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  namespace fs = std::filesystem;
  // The data folder is found two levels above the test data: with root/tests/data the bundles come
  // from root/data/bundles-src.
  const fs::path src = fs::path(testData).parent_path().parent_path() / "data" / "bundles-src";
  std::string error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder(src.string(), Streaming(), error)) << error;
  // Packing is switched off here because the sample bundles have just been written to the
  // streaming folder.
  LevelManager* lm = Start(false);
  lm->LoadMap("MainCity", engine::LoadSceneMode::Single, Callback("callback"));
  ASSERT_TRUE(RunUntil([&] { return Traced("callback MainCity"); }));
  EXPECT_EQ(E().ActiveSceneName(), "MainCity");
  // An object of the sample scene; the small scene built by SceneBundle has only MainCityRoot.
  EXPECT_TRUE(E().Find("mainlightinfo"));
  // The blank scene's bundle is still loaded after the map has taken over.
  EXPECT_TRUE(m_manager->GetUnit("maps/blankscene")->m_loaded);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::YarvGame
