// What the sample dungeon 1104 finds in the sample bundles on its way: the map's runner-stretch
// objects and fight areas (area 1 of the dungeons' scripts, area 0 of the ladder and the guild
// war, each with a hero slot and a stage position per formation position), the battle-area object of its timeline stage, the stage its battle type
// picks on map001, the models it loads, the effect of the map's arrival and its movie.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/BattleArea.h"
#include "fightview/FightStage.h"
#include "fightview/SceneCamera.h"
#include "frame/Scheduler.h"
#include "heroes/ClientFormationData.h"
#include "runner/ParkourMapBuild.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

namespace fs = std::filesystem;

class SampleDungeonDataTest : public AssetsTest {};

TEST_F(SampleDungeonDataTest, MapBattleAreaStageModelsAndMovieResolve) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  AssetBundleManager* bundles = StartManager();
  ASSERT_TRUE(bundles->IsInitialized());
  Scheduler::Create(BootTransform());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();

  bool mapReady = false;
  bundles->DownloadAssetBundle(
      "maps/map001", [&](const std::string&, const std::string& e, const Value&) { mapReady = e.empty(); }, Value(), true);
  for (int i = 0; i < 6 && !mapReady; ++i) Step();
  ASSERT_TRUE(mapReady);
  auto level = bundles->LoadLevel("maps/map001", "map001", true);
  while (level->MoveNext()) Step();
  EXPECT_TRUE(E().Find("StartPoint"));
  // The stretch builder is pointed at the map's scene player and scene camera, so a level's
  // camera pose is applied.
  engine::SceneObject* buildObject = E().Find("ParkourMapBuild");
  ASSERT_TRUE(buildObject);
  auto* build = dynamic_cast<ParkourMapBuild*>(buildObject->GetComponent<ParkourMapBuildBase>());
  ASSERT_TRUE(build);
  EXPECT_TRUE(build->startPoint.get() && build->startPoint->Object() == E().Find("StartPoint"));
  EXPECT_TRUE(build->sceneCamera.get() && build->sceneCamera->Object() == E().Find("SceneCamera"));
  // A team battle places every seat's cards, up to a full formation, on one area.
  constexpr size_t kFormation = ClientFormationData::MaxHeroesNumInFormation;
  for (const char* name : {"FightArea_0", "FightArea_1"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* fightArea = E().Find(name);
    ASSERT_TRUE(fightArea);
    engine::Transform* slots = fightArea->GetTransform()->Find("heroesPosition");
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->ChildCount(), kFormation);
    engine::Transform* stages = fightArea->GetTransform()->Find("Stages");
    auto* stage = stages ? stages->Object()->GetComponent<FightStage>() : nullptr;
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->positions.size(), kFormation);
    for (const auto& position : stage->positions) EXPECT_TRUE(position.get());
    const std::string group = std::string("MonsterGroup_") + name[10];
    EXPECT_TRUE(fightArea->GetTransform()->Find(group)) << group;
  }

  // The timeline stage's battle area: bundle "maps/BattleArea/" and the map name in lower case.
  auto area = rlm->LoadResource("maps/battlearea/map001:map001", true, "").As<engine::SceneObject>();
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->GetComponent<BattleAreaInfo>());

  auto stages = ActorTimeLineStage::GetUsableStageInfos("strike_small", "map001");
  ASSERT_TRUE(stages);
  EXPECT_GT(stages->Count(), 0);

  // The runner's base and its model (the first hero's), and the boss shown before the stage.
  for (const char* path : {"actors/parkourbase:ParkourBase", "actors/ember_warden:ember_warden",
                           "actors/slate_monk:slate_monk"})
    EXPECT_TRUE(rlm->LoadResource<engine::ObjectTemplate>(path, false)) << path;

  // The map's arrival effect at the far stage point, and the runner's start effect, whose end
  // lets the runner go.
  auto* effects = CommonEffect::CommonEffectManager::Instance();
  EXPECT_GE(effects->PlayEffect("effects/CJ_suduhandao_01", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                                {-4000, 0, 0}),
            0);
  int started = 0;
  EXPECT_GE(effects->PlayEffect("ui/UIEffect/UI_Start", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr, {},
                                true, engine::Delegate<>::Lambda([&] { ++started; })),
            0);
  for (int i = 0; i < 60 && !started; ++i) Step();
  EXPECT_EQ(started, 1);

  const fs::path movies = fs::path(SampleBundleSource()).parent_path() / "streaming-src" / "Movie";
  EXPECT_TRUE(fs::is_regular_file(movies / "intro.mp4"));
  EXPECT_TRUE(fs::is_regular_file(movies / "intro.mp4.json"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
