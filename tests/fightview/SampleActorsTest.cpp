// The sample runner shell, hero and giant models and the jet effect: they pack, load through
// the actor manager and assemble into a runner whose animation events drive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/AssetPacker.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorPerformance.h"
#include "fightview/FollowCamera.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(AssetsTest, SampleRunnerAssemblesAndRunsOnItsAnimationEvents) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  const fs::path data = fs::path(testData).parent_path().parent_path() / "data";
  std::string error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
  StartManager();

  ActorManager* actors = ActorManager::Instance();
  std::string bundle;
  engine::SceneObject* shell = actors->CreateActor("ParkourBase", bundle);
  ASSERT_TRUE(shell);
  auto* p = shell->GetComponent<ActorPerformance>();
  ASSERT_TRUE(p);
  auto controller = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::AnimatorController>(
      "actors/parkourbase", "ParkourBaseController", false);
  ASSERT_TRUE(controller);
  shell->AddComponent<engine::Animator>()->SetController(controller);
  p->SetActor(actors->CreateActor("Ardu_01", bundle));
  ASSERT_TRUE(p->jetEffect);
  EXPECT_EQ(p->jetEffect->GetTransform(), shell->GetTransform()->Find(ActorPerformance::kJetNodePath));
  EXPECT_TRUE(p->leftRopeAnchor && p->rightRopeAnchor);

  // The shoot state's end event flies the runner and shoots both ropes.
  p->Shoot(1, {0, 30, 40});
  Step(40, 0.02f);
  EXPECT_TRUE(p->m_ropeL && p->m_ropeR);
  EXPECT_EQ(p->animator->GetInteger("shoot"), 0);
  EXPECT_EQ(p->animator->GetInteger("isfly"), 1);
  EXPECT_TRUE(p->animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.fly"));
  for (int i = 0; i < 20; ++i) p->UpdateCall(0.02f);
  EXPECT_NE(p->jetEffectID, -1);  // rising with the rope's push

  // Only the rope that came from the bundle holds a reference on it: destroying the runner
  // gives back that one and leaves another holder's.
  AssetBundleManager* bundles = AssetBundleManager::GetInstance();
  ASSERT_TRUE(bundles->LoadBundleSync("effects/newrope"));
  const int32_t held = bundles->GetUnit("effects/newrope")->m_refCnt;
  EXPECT_EQ(held, 2);  // the first rope's load and ours
  E().Destroy(shell);
  Step(3);  // releases are queued
  ASSERT_TRUE(bundles->GetUnit("effects/newrope"));
  EXPECT_EQ(bundles->GetUnit("effects/newrope")->m_refCnt, 1);

  engine::SceneObject* giant = actors->CreateActor("Gorun_L_O_01", bundle);
  ASSERT_TRUE(giant);
  FollowCamera* follow = FollowCamera::Create(giant, EGorunSize::TS_10M);
  ASSERT_TRUE(follow);
  EXPECT_EQ(follow->DeadCameraAnchor()->LocalPosition(), (engine::Vec3{658, 1686, -222}));
}

}  // namespace
}  // namespace yarv::testing
