// Where a stage plays: the battle-area placements that suit it, the dungeon steps' form of the
// wrapped play (origin, own place, area, boss model), and the scene camera as a stage actor.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "fightview/SceneCamera.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::Quat;
using engine::Vec3;
using Strings = std::vector<std::string>;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// 1 when both rotations turn alike.
float SameTurn(Quat a, Quat b) { return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); }

// Gives each placement exactly one anchor, so a test may read anchors[0] and tell placements apart
// by its position.
BattleStage Placement(std::string name, Vec3 at) {
  BattleStage s;
  s.stageName = std::move(name);
  s.anchors.push_back({at, Quat::Identity()});
  return s;
}

// The box is 10 wide around its centre and so reaches 5 each way: an area centred at x = 4 covers
// x from -1 to 9.
BattleArea Area(std::string name, Vec3 center, std::vector<BattleStage> stages) {
  BattleArea a;
  a.areaName = std::move(name);
  a.area = engine::Box::FromSize(center, {10, 10, 10});
  a.battleStages = std::move(stages);
  return a;
}

// The stage serves strike, burst and, through its sub usage, boss. The near area therefore offers
// the placements at 1 and 3 but not the one named other. A trigger at x = 2 lies in both near and
// overlap, so the placement at 4 follows; a trigger at x = -3 lies in near alone.
TEST_F(StageTest, BattleAreasOfferThePlacementsWhoseNamesTheStageServes) {
  ActorTimeLineStage* stage = Stage();
  stage->stageUsage.stageUsageTypes = {"strike", "burst"};
  stage->stageUsage.subUsageType = "boss";
  auto* info = E().CreateObject("areas")->AddComponent<BattleAreaInfo>();
  info->battleAreas = {
      Area("near", {0, 0, 0}, {Placement("strike", {1, 0, 0}), Placement("other", {2, 0, 0}), Placement("boss", {3, 0, 0})}),
      Area("overlap", {4, 0, 0}, {Placement("burst", {4, 0, 0})}),
      Area("far", {100, 0, 0}, {Placement("strike", {100, 0, 0})}),
  };
  struct Case {
    const char* what;
    Vec3 trigger;
    std::vector<float> found;  // x of each placement handed over, in order
  };
  const Case cases[] = {
      {"inside one area", {-3, 0, 0}, {1, 3}},
      {"inside two areas, in list order", {2, 0, 0}, {1, 3, 4}},
      {"inside the far one", {100, 0, 0}, {100}},
      {"outside every area", {50, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> found;
    // The callback appends, so the check holds whether the placements come in one call or one call
    // for each area.
    const bool applied = stage->TryApplySceneBattleAreaInfo(c.trigger, info, [&](const std::vector<BattleStage>& list) {
      for (const BattleStage& s : list) found.push_back(s.anchors[0].position.x);
    });
    // The return value must agree with the callback: true just when some placement was handed
    // over.
    EXPECT_EQ(applied, !c.found.empty());
    EXPECT_EQ(found, c.found);
  }
  bool called = false;
  const auto apply = [&](const std::vector<BattleStage>&) { called = true; };
  EXPECT_FALSE(stage->TryApplySceneBattleAreaInfo({0, 0, 0}, nullptr, apply));
  // The braces give an empty function; with nothing to receive the placements, the call reports
  // false.
  EXPECT_FALSE(stage->TryApplySceneBattleAreaInfo({0, 0, 0}, info, {}));
  stage->stageUsage.stageUsageTypes = {"none"};
  // The sub usage has to go as well, or the boss placement in the near area would still match.
  stage->stageUsage.subUsageType.clear();
  EXPECT_FALSE(stage->TryApplySceneBattleAreaInfo({0, 0, 0}, info, apply)) << "no name the stage serves";
  EXPECT_FALSE(called);
}

TEST_F(StageTest, DungeonStepsPlaceTheStageAndLoadTheBossIntoSlotOne) {
  // The stage stands at (3, 0, 0), turned, as loaded; slot 1 loads nothing of its own.
  const JsonValue step = JsonValue::parse(R"({"name": "step", "position": [3, 0, 0], "rotation": [0, 1, 0, 0],
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 0.2,
      "actorEnterCacheInfos": [{"creatureDefines": ["Camera"]}, {"position": [0, 0, 2], "actorLoadIfNoExists": false}],
      "stageUsage": {"stageUsageTypes": ["step"], "enterActorDefines": ["Camera"]}}}]})");
  // One stage path with one usage entry. No map is listed, so useToAllMap is what lets the play on
  // map001 find the stage.
  const JsonValue setting{{"stageNames", {"stages/step"}},
                          {"stageUsages", {{{"stageUsageTypes", {"step"}}, {"useToAllMap", true}}}}};
  PackTemplates({{"stages/step", step}, {"actors/boss", JsonValue{{"name", "boss"}}}},
                {Bundle("settings", {}, {engine::PackedAsset::Data("StageUsageSetting", "StageUsageSetting", setting)})});
  auto* info = E().CreateObject("areas")->AddComponent<BattleAreaInfo>();
  // The hall reaches 5 each way from (3, 0, 0). The origin used below, (0, 0, 9), lies outside it
  // in z, so the anchor at x = 20 is found only if the lookup starts from the stage's own place.
  info->battleAreas = {Area("hall", {3, 0, 0}, {Placement("step", {20, 0, 0})})};
  // A quarter turn about y. The template is authored with a half turn, so a result of identity
  // shows that neither of the two was applied.
  const Quat turned{0, 0.70710677f, 0, 0.70710677f};

  struct Case {
    const char* what;
    std::optional<Vec3> origin;
    BattleAreaInfo* area;
    const char* model;
    Vec3 at;
    Quat rot;
    bool boss;
  };
  const Case cases[] = {
      {"at the origin, with a boss", Vec3{0, 0, 9}, nullptr, "actors/boss", {0, 0, 9}, turned, true},
      {"at its own place, unturned", std::nullopt, nullptr, "", {3, 0, 0}, Quat::Identity(), false},
      // The area is looked up at the stage's own place, not at the origin.
      {"on the area's anchor", Vec3{0, 0, 9}, info, "", {20, 0, 0}, Quat::Identity(), false},
  };
  Game::Creature* camera = Actor("camera", {"Camera"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Strings j;
    ActorTimeLineStage* played = nullptr;
    Game::Creature* slot1 = nullptr;
    // A new list for each case, so a boss put into slot 1 by one play cannot show up in the next.
    auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{camera});
    ActorTimeLineStage::GoToWrappedPlayStage(
        "step", "map001", c.area, c.origin, turned, actors, c.model,
        [&](ActorTimeLineStage* s) {
          j.push_back("start");
          played = s;
          // Read at the start of the play, while an actor loaded for the slot is still in it;
          // loaded actors are given back when a stage ends.
          slot1 = s->GetActorByIndex(1, false);
        },
        [&](ActorTimeLineStage* s) { j.push_back(s ? "end" : "none"); });
    // Stops as soon as anything but the start is logged, so the stage is examined right after its
    // end. The limit of 30 turns makes a stage that hangs fail the check below instead of looping
    // forever.
    for (int i = 0; i < 30 && (j.empty() || j.back() == "start"); ++i) {
      Step();
      Frames(1);
    }
    ASSERT_EQ(j, (Strings{"start", "end"}));
    ExpectNear(played->Center(), c.at);
    // A quaternion and its negation are the same rotation, and the absolute dot product is 1 for
    // both, so the sign does not matter.
    EXPECT_NEAR(SameTurn(played->Rotation(), c.rot), 1, 1e-4f);
    EXPECT_EQ(played->GetActorByIndex(0, false), camera) << "the given actors play as they are";
    EXPECT_EQ(slot1 != nullptr, c.boss);
    if (slot1) {
      EXPECT_EQ(slot1->Object()->Name(), "boss");
    }
    // The boss model belongs to one play only. If it stayed in the slot, a later play of the same
    // stage object would load it again.
    EXPECT_FALSE(played->actorEnterCacheInfos[1].actorLoadIfNoExists) << "the authored slot is as it was";
    EXPECT_TRUE(played->actorEnterCacheInfos[1].actorLoadPath.empty());
  }

  Strings j;
  ActorTimeLineStage::GoToWrappedPlayStage("nothing", "map001", nullptr, std::nullopt, Quat::Identity(), nullptr, "",
                                           nullptr, [&](ActorTimeLineStage* s) { j.push_back(s ? "end" : "none"); });
  // No frame is stepped between the call and this check, so the null stage must have been reported
  // inside the call.
  EXPECT_EQ(j, Strings{"none"}) << "a stage that cannot be loaded answers at once";
}

TEST_F(StageTest, TheSceneCameraBecomesAStageActorTaggedCamera) {
  EXPECT_EQ(ActorTimeLineStage::AutoGenCamera(), nullptr) << "no scene camera";
  engine::SceneObject* o = E().CreateObject("MainCamera");
  o->AddComponent<engine::Camera>();
  o->AddComponent<SceneCamera>();
  auto* kept = o->AddComponent<Game::Creature>();
  // A tag set beforehand shows that Camera is added to the existing tags and does not replace
  // them.
  kept->creatureDefine.insert("Hero");
  Game::Creature* cam = ActorTimeLineStage::AutoGenCamera();
  EXPECT_EQ(cam, kept) << "a creature the camera has is used";
  EXPECT_EQ(cam->creatureDefine, (std::set<std::string>{"Camera", "Hero"}));
  EXPECT_EQ(ActorTimeLineStage::AutoGenCamera(), kept);
  // Asking twice must not add a second creature to the camera.
  EXPECT_EQ(o->GetComponents<Game::Creature>().size(), 1u);

  E().Destroy(o);
  // The destroyed camera has to be gone before the next one is made, or the lookup could still
  // find the old object.
  Step();
  engine::SceneObject* bare = E().CreateObject("MainCamera");
  bare->AddComponent<engine::Camera>();
  bare->AddComponent<SceneCamera>();
  Game::Creature* made = ActorTimeLineStage::AutoGenCamera();
  ASSERT_TRUE(made);
  // With no creature on the camera object, one is added to that same object, tagged Camera and
  // nothing else.
  EXPECT_EQ(made->Object(), bare);
  EXPECT_EQ(made->creatureDefine, std::set<std::string>{"Camera"});
}

}  // namespace
}  // namespace yarv::testing
