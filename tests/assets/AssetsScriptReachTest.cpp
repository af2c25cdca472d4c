/*
 * Checks that Lua scripts can reach the C++ asset, movie and model code through the `yarv` table
 * that YarvXLuaGenConfig::Expose sets up. Two tests only pass lists of script names to
 * UnboundScriptNames and expect nothing back. The fixture tests go further: a Lua chunk drives the
 * live managers, and its results are compared with values read or computed in C++. Both fixtures
 * run their base SetUp first and then fill their own Lua environment, whose globals carry state
 * from one chunk to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/MovieManager.h"
#include "core/Value.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

TEST(AssetsScriptNames, BundlesResourcesMemoryAndUpdate) {
  // An entry is either a type or a dotted path into one: YarvGame.ResourceLoadManager is the type
  // and YarvGame.ResourceLoadManager.Despawn a member of it.
  const std::vector<std::string> names = {
      "AssetBundleManager", "AssetBundleOperaBase", "AssetBundleReqOpera", "AssetBundleReqOperaSimulate",
      "LoadAssetOperaBase", "LoadAssetOperaNull", "LoadAssetOperaStandard", "LoadLevelOperaStandard",
      "AssetBundleManager.DownloadAssetBundle", "AssetBundleManager.GetAllLoadedNames",
      "AssetBundleManager.GetAssetBundleKey", "AssetBundleManager.GetDependencyBundles",
      "AssetBundleManager.GetFixAssetBundleName", "AssetBundleManager.GetInstance",
      "AssetBundleManager.GetLoadedAssetBundle", "AssetBundleManager.HasAssetBundle",
      "AssetBundleManager.IsInitialized", "AssetBundleManager.LoadBundleSync", "AssetBundleManager.LoadLevel",
      "AssetBundleManager.ModuleUpdate", "AssetBundleManager.ReleaseBundle", "AssetBundleManager.TryGetAssetInfo",
      "AssetBundleManager.UnloadZeroRefBuddles", "AssetBundleUnit.Load", "AssetBundles.Utility.FixAssetBundleName",
      "AssetBundles.Utility.FixedUniqueAssetName", "AssetBundles.Utility.GetPlatformName",
      "AssetBundles.Utility.GetTargetAssetPathWithExtension", "AssetBundles.Utility.SyncBaseDownloadingPathPrefix",
      "LoaderWatch.Begin", "LoaderWatch.End", "LoaderWatch.Clear", "LoaderWatch.GetWatch",
      "LoaderWatch.GetWatchTotalMillisecondsAndEnd", "LoaderWatch.GetWatchTotalMillisecondsAndReset",
      "YarvGame.ResourceLoadManager", "YarvGame.ResourceLoadManager.Despawn",
      "YarvGame.ResourceLoadManager.GetTargetPool", "YarvGame.ResourceLoadManager.LoadResource",
      "YarvGame.ResourceLoadManager.LoadResourceAsync", "YarvGame.ResourceLoadManager.PreWarmObject",
      "YarvGame.ResourceLoadManager.UnloadBundle", "MemoryManager.FreeMemory", "MemoryManager.s_allowDynamicLoad",
      "MemoryManager.m_color", "MemoryManager.m_showGUI", "UpdateManager.CheckStepVersion",
      "UpdateManager.CloseDownloadingRoot", "UpdateManager.NoticeFullDisk", "UpdateManager.ShowDownloadingRoot",
      "UpdateManager.ShowLowMemoryMsg"};
  // Comparing with an empty vector rather than checking a flag makes a failure print the names
  // that came back.
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(AssetsScriptNames, AudioMoviesModelsAndShadows) {
  // Events are listed beside methods here; the movie test below also attaches handlers to two of
  // them, prepareCompleted and loopPointReached.
  const std::vector<std::string> names = {
      "YarvGame.AudioSourceControl", "YarvGame.MovieManager", "YarvGame.MovieManager.ChangeCgSoundVolume",
      "YarvGame.MovieManager.EndReached", "YarvGame.MovieManager.ErrorReceived", "YarvGame.MovieManager.Initialize",
      "YarvGame.MovieManager.ModuleLateUpdate", "YarvGame.MovieManager.NoticeMovieEnd",
      "YarvGame.MovieManager.PlayMovie", "YarvGame.MovieManager.Prepared", "YarvGame.MovieManager.Shutdown",
      "YarvGame.MovieManager.StopCurMovie", "VideoPlayer.prepareCompleted", "VideoPlayer.loopPointReached",
      "VideoPlayer.errorReceived", "YarvGame.FittingRoom", "YarvGame.FittingRoom.AddActorModel",
      "YarvGame.FittingRoom.AddSpeEquipModel", "YarvGame.FittingRoom.ChangeSpeEquipModel",
      "YarvGame.FittingRoom.Clear", "YarvGame.FittingRoom.CreateModel", "YarvGame.FittingRoom.Initialize",
      "YarvGame.ChangeActorSpecModel.ClearEffects", "YarvGame.ChangeActorSpecModel.ExchangeSpecEquipModel",
      "YarvGame.ChangeActorSpecModel.ImplementRefreshSpecModel", "YarvGame.AutoHideAndRecover.SetHide",
      "SceneShadowProjector.ShowShadow", "SceneShadow.SceneShadowMgr.ShowShadow"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

class AssetsScriptTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  // T appears only in the return type, so callers must spell it out, and the chunk has to return a
  // matching value. That is why a chunk run only for its effect still ends in `return true`.
  template <class T>
  T Run(const std::string& chunk) {
    return env.Load(chunk, "test").Invoke<T>();
  }
  // One environment serves the whole test, so a global set by one chunk can be read later from
  // C++. As a member it is destroyed after TearDown has run.
  engine::lua::Env env;
};

TEST_F(AssetsScriptTest, ScriptSplitsPathsLoadsABundleWithItsDependenciesAndReleasesIt) {
  // The dependencies form a chain: ui/panel needs ui/widgets, which needs common/shared. Bundles
  // given no assets get a single text asset called "t", the one the script loads.
  Pack({Bundle("common/shared"), Bundle("ui/panel", {"ui/widgets"}), Bundle("ui/widgets", {"common/shared"})});
  AssetBundleManager* m = StartManager();
  ASSERT_TRUE(m->IsInitialized());
  std::string bundle, asset;
  ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo("ui/panel:t", bundle, asset));
  // The script joins its results into one string, so a single comparison covers them all, order
  // included. It asks for "UI/Panel" although the bundle was packed as "ui/panel", which exercises
  // name fixing. The dependency list must contain common/shared, which the panel reaches only
  // through ui/widgets, and the count of 1 shows that loading an asset from the unit adds no
  // reference.
  EXPECT_EQ(Run<std::string>(R"(
    local M = yarv.AssetBundleManager
    local m = M.GetInstance()
    local ok, bundle, asset = M.TryGetAssetInfo("ui/panel:t")
    local unit = m:LoadBundleSync("UI/Panel")
    local text = unit:Load("t")
    local deps = m:GetDependencyBundles("ui/panel")
    return table.concat({tostring(m:IsInitialized()), tostring(ok), bundle, asset, text.name, unit.m_refCnt,
                         table.concat(deps, ";"), yarv.AssetBundles.Utility.FixedUniqueAssetName("UI/Panel", "t")}, ",")
  )"),
            "true,true," + bundle + "," + asset + ",t,1,common/shared;ui/widgets," +
                AssetBundles::Utility::FixedUniqueAssetName("UI/Panel", "t"));
  // Loading the panel must also have taken exactly one reference on this indirect dependency.
  EXPECT_EQ(m->GetUnit("common/shared")->m_refCnt, 1);
  // The release is queued and applied by the manager's pass.
  Run<bool>(R"(yarv.AssetBundleManager.GetInstance():ReleaseBundle("ui/panel") return true)");
  Step(2);
  // The unit is looked up again after the release, so this relies on it staying registered with a
  // count of zero.
  EXPECT_EQ(m->GetUnit("ui/panel")->m_refCnt, 0);
}

TEST_F(AssetsScriptTest, ScriptSpawnsPooledInstancesBothWaysAndDespawnsOne) {
  Pack({Bundle("fx/boom", {}, {engine::PackedAsset::Template("Boom", engine::JsonValue{{"children", {{{"name", "Spark"}}}}})})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  // The first two calls name the same asset in both forms, "bundle:asset" and two separate
  // arguments. No frame is stepped inside the chunk, so `third` is set in time only if the
  // asynchronous load calls back before returning; the bundle has already been used by then.
  // `spawned` is deliberately global, as a local would be out of reach once the chunk ends.
  EXPECT_EQ(Run<std::string>(R"(
    local loader = yarv.YarvGame.ResourceLoadManager.Instance()
    local first = loader:LoadResource("fx/boom:Boom", true, "[Effect]")
    local second = loader:LoadResource("fx/boom", "Boom", true, "[Effect]")
    local third
    loader:LoadResourceAsync("fx/boom:Boom", function(obj) third = obj end, "[Effect]", true)
    spawned = third
    local back = loader:Despawn(third, 0, "[Effect]")
    return table.concat({first.name, second.name, tostring(first ~= second), tostring(third ~= nil), tostring(back),
                         tostring(third.activeSelf), loader:GetTargetPool("[Effect]").poolName,
                         tostring(loader:GetTargetPool(""))}, ",")
  )"),
            "Boom,Boom,true,true,true,false,[Effect],nil");
  const Value spawned = env.Global().Get<Value>(std::string("spawned"));
  auto obj = spawned.Get<engine::Ref<engine::SceneObject>>();
  // Two conditions are tested in turn: that the Lua value really holds an object reference, and
  // that the reference still points at an object.
  ASSERT_TRUE(obj && obj->get());
  EXPECT_FALSE((*obj)->ActiveSelf()) << "the pool took the instance back";
}

class MovieScriptTest : public testing::MovieTest {
 protected:
  void SetUp() override {
    MovieTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  engine::lua::Env env;
};

TEST_F(MovieScriptTest, ScriptPlaysAMovieAndHearsTheVideoPlayersEvents) {
  // Both handlers are attached before the test steps a frame, so they are in place for events
  // raised during the steps below. `events` is global because the later chunks read it.
  env.Load(R"(
    events = {}
    local movies = yarv.YarvGame.MovieManager.Instance()
    movies:PlayMovie("intro")
    local player = movies.VideoPlayer
    player.prepareCompleted:Add(function() events[#events + 1] = "prepared:" .. tostring(movies.IsPlaying) end)
    player.loopPointReached:Add(function() events[#events + 1] = "end:" .. movies.CurrentMovie end)
  )",
           "test")
      .Call();
  // The loop stops as soon as both events have arrived. The limit of 400 steps means a movie that
  // never ends fails the comparison below instead of hanging the test.
  for (int i = 0; i < 400; ++i) {
    Step();
    if (env.Load("return #events", "n").Invoke<int>() == 2) break;
  }
  // The script's handler runs after the player's own, which marked the movie playing.
  EXPECT_EQ(env.Load("return table.concat(events, ',')", "r").Invoke<std::string>(), "prepared:true,end:intro");
}

}  // namespace
}  // namespace yarv
