/*
 * Checks how skill ids turn into loaded stages: script tables map skills to usage types, the types
 * and the current scene select entries of a usage setting, and each stage's configuration names
 * further resources. The fixture serves the tables from memory and packs small bundles, so a test
 * calls PackAll and EnterScene before Preload, which reads the scene name from the current
 * game-run state. Loaded stages gather under the manager's root until UnloadAll or a change of
 * state gives them back. The last tests cover the decoders of the two data types and the sample
 * data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/Preloadcfg.h"
#include "assets/ResourceLoadManager.h"
#include "fight/FightSingletons.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/CombatDataDispatcher.h"
#include "engine/ObjectTemplate.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/YarvFsm.h"
#include "states/PreloadManager.h"
#include "states/YarvGameRunState.h"
#include "states/YarvGameStates.h"
#include "tables/FightTables.h"
#include "tables/SoundTables.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using engine::JsonValue;
using engine::PackedAsset;

// An empty cfg means that the configuration takes the last part of the stage name, so
// "stages/stagea" looks for "stagea". The stage itself is not named here: an entry belongs to the
// stage name at the same index.
JsonValue Usage(std::string cfg, std::vector<std::string> types, bool all, std::vector<std::string> maps) {
  return JsonValue{{"m_preloadCfgName", cfg}, {"stageUsageTypes", types}, {"useToAllMap", all}, {"usageMaps", maps}};
}

class PreloadManagerTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Script signs its chunks with the test key, so the manager needs the matching public key
    // before it loads one.
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_scripts);
    };
    Script("LuaInit", "");
    // Skills: 1 area skill, 2 and 3 through the hero stage table, 4 with a stage of its own,
    // 5 leading to the same usage as 1.
    Script("luasettings_skills",
           "return { [1] = { ID = 1, SkillType = 5, StageDefine = 'aoe1' },"
           " [2] = { ID = 2, SkillType = 1, StageDefine = 'hit' },"
           " [4] = { ID = 4, SkillType = 2, StageDefine = 'own' },"
           " [5] = { ID = 5, SkillType = 1, StageDefine = 'dup' },"
           " [6] = { ID = 6, SkillType = 5, StageDefine = 'noaoe' } }");
    // The area define 'aoe1' has two entries, so skill 1 alone yields useA and then useB. There is
    // no 'noaoe', which is why skill 6 yields nothing.
    Script("luasettings_aoestagedefine", "return { aoe1 = { [1] = { Stage = 'useA' }, [2] = { Stage = 'useB' } } }");
    // 'own' is left out on purpose: skill 4 then yields its StageDefine text itself as the usage
    // type.
    Script("luasettings_humanbattlestagedefine",
           "return { hit = { [1] = { Stage = 'useC' } }, dup = { [1] = { Stage = 'useA' } } }");
    Script("luasettings_gorunbattlestagedefine", "return {}");
    Script("luasettings_soundeffectslibrary", "return {}");
    // The key, the opener and the scripts must be set before this first call, which creates the
    // manager.
    ASSERT_TRUE(XLuaManager::Instance());
    CoroutineTool::Instance();
  }
  void TearDown() override {
    // The opener captures this fixture, so it must not stay behind in the static slot.
    XLuaManager::BundleOpener = nullptr;
    AssetsTest::TearDown();
  }
  void Script(const std::string& name, std::string_view chunk) { m_scripts.emplace_back(name, Signed(chunk)); }

  static PackedAsset Stage(const std::string& name) {
    return PackedAsset::Template(name, JsonValue{{"children", {{{"name", "Part"}}}}});
  }
  // The stage bundles (sharing "common"), the configured resources and "settings".
  void PackAll(const JsonValue& usageSetting) {
    // "common" is a dependency of three stage bundles, so its count shows whether dependencies are
    // given back too. The configuration "stagea" mixes an entry with spaces, an empty one, a sound
    // and one that no bundle holds.
    Pack({Bundle("common"),
          Bundle("stages/stagea", {"common"}, {Stage("stagea")}),
          Bundle("stages/stageb", {"common"}, {Stage("stageb")}),
          Bundle("stages/stagec", {"common"}, {Stage("stagec")}),
          Bundle("stagesolo", {}, {Stage("stagesolo")}),
          Bundle("fx/a_b", {}, {Stage("a_b")}),
          Bundle("fx/sound", {}, {PackedAsset::Audio("sound", 1.0f)}),
          Bundle("settings", {},
                 {PackedAsset::Data("StageUsageSetting", "StageUsageSetting", usageSetting),
                  PackedAsset::Data("stagea", "Preloadcfg",
                                    JsonValue{{"m_cfgname", "stagea"}, {"m_abResList", {" fx/a b ", "", "fx/sound", "fx/none"}}}),
                  PackedAsset::Data("cfgB", "Preloadcfg", JsonValue{{"m_abResList", JsonValue::array()}})})});
    StartManager();
    YarvGame::ResourceLoadManager::Instance();
  }
  JsonValue DefaultSetting() {
    // Names and usages pair by index. For useA in scene "arena", index 0 passes by its map and
    // indexes 1 and 3 by their all-maps flag, while index 2 has neither the type nor the scene.
    return JsonValue{
        {"stageNames", {"stages/stagea", "stages/stageb", "stages/stagec", "stagesolo", "stages/missing"}},
        {"stageUsages",
         {Usage("", {"useA"}, false, {"arena"}), Usage("cfgB", {"useB", "useA"}, true, {}),
          Usage("", {"useC"}, false, {"other"}), Usage("", {"useA"}, true, {}), Usage("", {"useB"}, true, {})}}};
  }
  // A game-run machine in its first state, entered in `scene`.
  void EnterScene(const std::string& scene) {
    auto* fsms = GameFramework::Fsm::FsmComponent::Instance();
    fsms->CreateFsm<YarvGameRunState>(&m_runState, MakeGameRunStates());
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    const auto& fsm = YarvFsm::GameRunFsm();
    fsm->Start<YarvMainCityGameState>();
    // The scene name is written straight into the running state, so no scene has to load. The
    // machine must be started first, because before that there is no current state to write to.
    dynamic_cast<GameRunState*>(fsm->CurrentState())->SceneName = scene;
  }
  // Bundles without a unit are left out of the map, so a caller has to read a missing name as a
  // count of zero.
  std::map<std::string, int> Refs() {
    std::map<std::string, int> out;
    for (const char* name : {"common", "stages/stagea", "stages/stageb", "stages/stagec", "stagesolo", "fx/a_b",
                             "fx/sound", "settings"})
      if (auto unit = AssetBundleManager::GetInstance()->GetUnit(name)) out[name] = unit->m_refCnt;
    return out;
  }
  // Names come in child order, which is the order in which Preload parked the objects.
  std::vector<std::string> Parked(PreloadManager* p) {
    std::vector<std::string> names;
    for (size_t i = 0; i < p->Root()->ChildCount(); ++i) names.push_back(p->Root()->Child(i)->Object()->Name());
    return names;
  }

  IXLuaScriptBundle::TextAssets m_scripts;
  YarvGameRunState m_runState;
};

TEST_F(PreloadManagerTest, SkillsLeadToUsageTypesOnceEachInOrder) {
  PackAll(DefaultSetting());
  // -1 and 3 (no row) are skipped, 6 has no area entries, 5 repeats useA.
  EXPECT_THAT(PreloadManager::CollectStageUsageTypes({-1, 1, 3, 2, 4, 5, 6}), ElementsAre("useA", "useB", "useC", "own"));
}

TEST_F(PreloadManagerTest, PreloadFiltersByUsageAndSceneAndParksTheStagesInactive) {
  PackAll(DefaultSetting());
  EnterScene("arena");
  PreloadManager* p = PreloadManager::Create(BootTransform());
  p->Preload({1});  // useA, useB

  // Preload also has to leave the fight singletons and tables ready. The last two tables are empty
  // in this fixture and still count as initialised.
  EXPECT_TRUE(FightCalculateUtility::Inited());
  EXPECT_TRUE(FightSkillManager::Inited());
  EXPECT_TRUE(FightStateManager::Inited());
  EXPECT_TRUE(CombatDataDispatcher::Inited());
  EXPECT_TRUE(DataBase::GorunBattleStageDefine::Inited());
  EXPECT_TRUE(DataBase::SoundEffectsLibrary::Inited());

  // useA: stagea (the scene matches), stageb (all maps), stagesolo (all maps); then useB:
  // stageb again and the missing stage. stagec serves only "other".
  EXPECT_THAT(p->LoadedCfgs(), ElementsAre("stages/stagea", "stages/stageb", "stagesolo", "stages/stageb"));
  EXPECT_TRUE(ErrorLogged("stageName:stages/missing文件加载出错!"));
  // stagea's configuration: " fx/a b " loads as "fx/a_b", the empty entry is skipped, a resource
  // of another type is kept, one that does not load is recorded as none. stagesolo has no '/'
  // and so no configuration; cfgB lists nothing.
  EXPECT_THAT(Parked(p), ElementsAre("stagea", "a_b", "stageb", "stagesolo", "stageb"));
  for (size_t i = 0; i < p->Root()->ChildCount(); ++i) EXPECT_FALSE(p->Root()->Child(i)->Object()->ActiveSelf());
  // The seven are stagea, a_b, the sound, the failed "fx/none", stageb, stagesolo and stageb. The
  // missing stage leaves an error but no record, while a missing resource keeps its place as an
  // empty one.
  ASSERT_EQ(p->LoadedObjects().size(), 7u);
  EXPECT_NE(p->LoadedObjects()[2].asset, nullptr);  // the sound
  EXPECT_TRUE(p->LoadedObjects()[3].object.IsNull() && !p->LoadedObjects()[3].asset);
  EXPECT_FALSE(ErrorContains("没有对应的预读配置"));
}

TEST_F(PreloadManagerTest, SceneAllPassesEveryEntryAndOtherScenesOnlyAllMaps) {
  PackAll(DefaultSetting());
  // "ALL" as the scene name switches the map filter off, so stagec loads although it lists only
  // "other".
  EnterScene("ALL");
  PreloadManager* p = PreloadManager::Create(BootTransform());
  p->Preload({2});  // useC
  EXPECT_THAT(p->LoadedCfgs(), ElementsAre("stages/stagec"));
  p->UnloadAll();
  // The same machine goes on with another scene name, which shows that Preload reads the name at
  // each call. "town" is not in stagec's maps and stagec is not for all maps, so nothing passes.
  dynamic_cast<GameRunState*>(YarvFsm::GameRunFsm()->CurrentState())->SceneName = "town";
  p->Preload({2});
  EXPECT_TRUE(p->LoadedCfgs().empty());
}

TEST_F(PreloadManagerTest, MissingConfigurationIsLoggedAndTheStageStays) {
  // An explicit configuration name is used as it stands. No data asset is called "nocfg", and
  // there is no fallback to the stage's own name.
  JsonValue setting{{"stageNames", {"stages/stageb"}}, {"stageUsages", {Usage("nocfg", {"useA"}, true, {})}}};
  PackAll(setting);
  EnterScene("arena");
  PreloadManager* p = PreloadManager::Create(BootTransform());
  p->Preload({1});
  EXPECT_THAT(p->LoadedCfgs(), ElementsAre("stages/stageb"));
  EXPECT_TRUE(ErrorLogged("没有对应的预读配置:nocfg"));
}

TEST_F(PreloadManagerTest, UnloadAllGivesBackEveryReferenceTheLoadsTook) {
  PackAll(DefaultSetting());
  EnterScene("arena");
  // The usage setting keeps its own reference on "settings".
  (void)ActorTimeLineStage::stageUsageSetting();
  // The setting is loaded and the frames are run before the snapshot, so that its lasting
  // reference is part of the baseline and does not look like a leak.
  Step(2);
  const auto before = Refs();
  PreloadManager* p = PreloadManager::Create(BootTransform());
  p->Preload({1});
  // A second Preload adds to the first instead of replacing it: five parked objects per call make
  // the ten children below.
  p->Preload({1});
  EXPECT_GT(Refs()["common"], before.count("common") ? before.at("common") : 0);
  EXPECT_EQ(p->Root()->ChildCount(), 10u);
  p->UnloadAll();
  // Objects are destroyed at the end of a frame, so the counts are compared only after some frames
  // have passed.
  Step(3);
  auto after = Refs();
  // A bundle that was not loaded before must be back at zero. One that has been unloaded is absent
  // from the map and holds nothing to compare.
  for (auto& [name, count] : after) EXPECT_EQ(count, before.count(name) ? before.at(name) : 0) << name;
  EXPECT_TRUE(p->LoadedObjects().empty());
  EXPECT_TRUE(p->LoadedCfgs().empty());
  EXPECT_EQ(p->Root()->ChildCount(), 0u);  // destroyed at the end of the frame
}

TEST_F(PreloadManagerTest, TheCurrentStateTakesTheNameOfTheSceneItEntered) {
  EnterScene("");
  EventCenter::Instance()->SendNotify(EEventKey::NotifySceneEnter, {Value(std::string("map001"))});
  // The pointer is kept across the change of state below, to show that the state left behind no
  // longer follows scene events.
  auto* city = dynamic_cast<GameRunState*>(YarvFsm::GameRunFsm()->CurrentState());
  EXPECT_EQ(city->SceneName, "map001");
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState,
                                      {Value(EYarvGameStateType::YarvDungeonGameState)});
  EventCenter::Instance()->SendNotify(EEventKey::NotifySceneEnter, {Value(std::string("map002"))});
  EXPECT_EQ(city->SceneName, "map001");  // no longer current
  EXPECT_EQ(dynamic_cast<GameRunState*>(YarvFsm::GameRunFsm()->CurrentState())->SceneName, "map002");
}

TEST_F(PreloadManagerTest, LeavingAGameRunStateReleasesThePreloads) {
  PackAll(DefaultSetting());
  EnterScene("arena");
  PreloadManager* p = PreloadManager::Create(BootTransform());
  p->Preload({1});
  ASSERT_FALSE(p->LoadedCfgs().empty());
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState,
                                      {Value(EYarvGameStateType::YarvDungeonGameState)});
  // Without proof that the state really changed, the empty list below would say little about
  // leaving it.
  ASSERT_NE(dynamic_cast<YarvDungeonGameState*>(YarvFsm::GameRunFsm()->CurrentState()), nullptr);
  EXPECT_TRUE(p->LoadedCfgs().empty());
}

TEST(StageUsageDataTest, DecodersCheckTypeAndCutUnevenLists) {
  std::string error;
  engine::DataAsset a;
  a.dataType = "StageUsageSetting";
  a.data = JsonValue{{"stageNames", {"a", "b", "c"}}, {"stageUsages", {Usage("", {"x"}, true, {})}}};
  auto s = StageUsageSetting::FromAsset(a, error);
  ASSERT_NE(s, nullptr) << error;
  // Three names meet one usage, so both lists are cut to the shorter length and every index is
  // valid in both.
  EXPECT_EQ(s->stageNames.size(), 1u);
  EXPECT_EQ(s->stageUsages.size(), 1u);

  a.data = JsonValue{{"stageNames", 3}};
  EXPECT_EQ(StageUsageSetting::FromAsset(a, error), nullptr);
  a.dataType = "Preloadcfg";
  EXPECT_EQ(StageUsageSetting::FromAsset(a, error), nullptr);
  // A number in the list is refused with the whole asset, not turned into text.
  a.data = JsonValue{{"m_abResList", {1}}};
  EXPECT_EQ(Preloadcfg::FromAsset(a, error), nullptr);

  // Outer whitespace is trimmed first, then each inner space becomes one underscore: "\ta  b\n"
  // gives "a__b", with two. Blank text ends up empty.
  const std::pair<std::string, std::string> entries[] = {{" a b ", "a_b"}, {"x", "x"}, {"\ta  b\n", "a__b"}, {"  ", ""}};
  for (const auto& [in, out] : entries) EXPECT_EQ(Preloadcfg::NormaliseEntry(in), out) << in;
}

// The sample stage usage setting names stages and configurations that the sample bundles hold.
class PreloadSampleDataTest : public AssetsTest {};

TEST_F(PreloadSampleDataTest, SampleStagesAndConfigurationsLoad) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // A fatal failure inside a helper only returns from the helper, so the macro is needed to stop
  // the test as well.
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  std::string error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  auto setting = ActorTimeLineStage::stageUsageSetting();
  ASSERT_NE(setting, nullptr);
  ASSERT_EQ(setting->stageNames.size(), 7u);
  for (size_t i = 0; i < setting->stageNames.size(); ++i) {
    const std::string& stage = setting->stageNames[i];
    EXPECT_TRUE(rlm->LoadResource<engine::ObjectTemplate>(stage, false)) << stage;
    std::string cfgName = setting->stageUsages[i].m_preloadCfgName;
    // Without a '/', rfind gives npos and adding one wraps to 0, so the whole stage name is used.
    if (cfgName.empty()) cfgName = stage.substr(stage.rfind('/') + 1);
    auto data = rlm->LoadResource<engine::DataAsset>("settings", cfgName, false);
    // The check has to be fatal, because the next line dereferences the result.
    ASSERT_TRUE(data) << cfgName;
    auto cfg = Preloadcfg::FromAsset(*data, error);
    ASSERT_TRUE(cfg) << error;
    for (const auto& entry : cfg->m_abResList)
      EXPECT_TRUE(rlm->LoadResource<engine::Asset>(Preloadcfg::NormaliseEntry(entry), false)) << entry;
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
