// The sample node stage of data/: one node of every actor, camera, screen and flow kind, read
// from its template with paths, curves and key frames, and played to its end on three actors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/TemplateRef.h"
#include "fightview/ActorTasks.h"
#include "fightview/ActorWindowTasks.h"
#include "fightview/CameraTasks.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

// Finds a stage's child by name and returns its component of type T. A missing child and a child
// without that component both give null, so one check at the caller covers a wrong name and a
// wrong type.
template <class T>
T* NodeOf(ActorTimeLineStage* stage, const char* name) {
  engine::Transform* t = stage->GetTransform()->Find(name);
  return t ? t->Object()->GetComponent<T>() : nullptr;
}

TEST_F(StageTest, SampleNodeStageReadsEveryKindAndPlaysToItsEnd) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // A failed ASSERT in a helper leaves just that helper. This wrapper ends the test too, before
  // the manager starts on bundles that were not packed.
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  std::string error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto tpl = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::ObjectTemplate>("stages/nodes01", false);
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << error;
  engine::SceneObject* root = engine::Instantiate(*tpl);
  ASSERT_TRUE(root);
  auto* stage = root->GetComponent<ActorTimeLineStage>();
  ASSERT_TRUE(stage);
  stage->autoDestroy = false;
  // The 17 actions match the names looked up below: eight by exact type, six through the common
  // base, then Run, Zoom and Talk. A node added to the template changes this number and needs its
  // own lookup.
  EXPECT_EQ(stage->actorParallelActions.size(), 17u);

  EXPECT_TRUE(NodeOf<ActorAnimationTask>(stage, "Pose"));
  EXPECT_TRUE(NodeOf<ActorInfoSettingTask>(stage, "Set"));
  EXPECT_TRUE(NodeOf<ActorScaleTask>(stage, "Grow"));
  EXPECT_TRUE(NodeOf<ActorAttatchTask>(stage, "Hang"));
  EXPECT_TRUE(NodeOf<HeroFlyTask>(stage, "Fly"));
  EXPECT_TRUE(NodeOf<ActorInfoShowTask>(stage, "Banner"));
  EXPECT_TRUE(NodeOf<CameraMoveTask>(stage, "CamPath"));
  EXPECT_TRUE(NodeOf<CameraViewTask>(stage, "Fov"));
  for (const char* n : {"Shake", "Slow", "Buzz", "Movie", "Flash", "Open"}) {
    engine::Transform* t = stage->GetTransform()->Find(n);
    // These six are checked through their base class, so this proves that a task was read but not
    // which kind.
    EXPECT_TRUE(t && t->Object()->GetComponent<TimeLineTask>()) << n;
  }
  auto* run = NodeOf<ActorMoveTask>(stage, "Run");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->pathNodes.size(), 3u);
  EXPECT_EQ(run->animationCurveData.Count(), 3);
  EXPECT_NEAR(run->animationCurveData.Evaluate(0.75f).x, 1, 1e-4f);
  auto* zoom = NodeOf<CameraViewTaskEx>(stage, "Zoom");
  ASSERT_TRUE(zoom);
  ASSERT_EQ(zoom->viewList.size(), 2u);
  EXPECT_FLOAT_EQ(zoom->viewList[1].value, 30);
  auto* talk = NodeOf<ActorDialogTask>(stage, "Talk");
  ASSERT_TRUE(talk);
  ASSERT_EQ(talk->mDialogContentInfo.size(), 2u);
  EXPECT_EQ(talk->mDialogContentInfo[1].dialogContent, "Now!");

  Game::Creature* hero = Actor("hero", {"Hero"});
  Game::Creature* giant = Actor("giant", {"Giant"});
  Game::Creature* eye = Actor("camera", {"Camera"});
  auto* cam = eye->Object()->AddComponent<engine::Camera>();
  // The camera starts at 50, neither of the values it is tested against later, so the 45 at the
  // end must come from the stage and cannot be a restored start value.
  cam->fieldOfView = 50;
  int ends = 0;
  // Nodes refer to actors by position in this list, so hero, giant and camera have to stay in this
  // order.
  auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{hero, giant, eye});
  ASSERT_TRUE(ActorTimeLineStage::PlayStage(stage, actors, [&](ActorTimeLineStage*) { ++ends; }));
  // The limit of 200 rounds turns a stage that never ends into a failed count below instead of a
  // hanging test.
  for (int i = 0; i < 200 && ends == 0; ++i) {
    Step();
    Frames(1);
  }
  EXPECT_EQ(ends, 1);
  // Read after the end callback, so this is where the hero was left: unlike the giant's scale, its
  // move is not undone.
  const engine::Vec3 flown = hero->GetTransform()->Position();
  EXPECT_NEAR(flown.y, 2, 1e-3f);
  EXPECT_NEAR(flown.z, 2, 1e-3f);
  EXPECT_FLOAT_EQ(giant->GetTransform()->LocalScale().x, 1) << "the scale comes back";
  EXPECT_FLOAT_EQ(cam->fieldOfView, 45) << "the fixed setting stays; the keyed and path ones are restored";
  // The time scale is global to the engine; a value left behind would change the speed of whatever
  // runs next.
  EXPECT_FLOAT_EQ(E().Time().timeScale, 1);
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
