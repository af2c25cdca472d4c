/*
 * Loads real sample art through the helpers that game code uses and checks that each kind arrives
 * usable: sprites with and without split alpha, a big texture, a skeletal graphic and an animated
 * model. The bundles are packed first and the manager is started on them; every later load depends
 * on that order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonGraphic.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"

namespace yarv::testing {
namespace {

// The sample sprites, big texture, skeletal art and model of the grey and scene helpers load.
class GreySampleDataTest : public AssetsTest {};

TEST_F(GreySampleDataTest, SampleArtLoadsThroughTheHelpers) {
  // Without the sample data the test is reported as skipped rather than failed.
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // A fatal assertion inside the helper leaves only the helper; this wrapper makes it end the test
  // too.
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  std::string error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();

  auto split = rlm->LoadResource<engine::Sprite>("ui/greyicons:GreyLockIcon", false);
  auto plain = rlm->LoadResource<engine::Sprite>("ui/greyicons:GreyPlainIcon", false);
  ASSERT_TRUE(split && plain);
  EXPECT_EQ(split->alphaTexture, "GreyIconsAtlas_alpha");
  EXPECT_TRUE(plain->alphaTexture.empty());

  engine::Transform* hall = E().CreateObject("Hall")->GetTransform();
  UIHelper helper;
  helper.LoadBigTexture(hall, "GreyHall");
  auto* raw = hall->Object()->GetComponent<engine::RawImage>();
  ASSERT_TRUE(raw && raw->texture);
  EXPECT_EQ(raw->texture->width, 1024);

  auto art = rlm->LoadResource("spineChatactor/LanternSprite", true, "").As<engine::SceneObject>();
  ASSERT_TRUE(art);
  auto* skeleton = art->GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(skeleton);
  EXPECT_EQ(skeleton->CurrentAnimation(), "idle");

  engine::Transform* stage = E().CreateObject("Stage")->GetTransform();
  UIComponents::LoadModel(stage, "GreyStand");
  // LoadModel must have put exactly one object under the stage, which makes Child(0) below valid.
  ASSERT_EQ(stage->ChildCount(), 1u);
  auto* animator = stage->Child(0)->Object()->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  // A zero-length update lets the animator enter its first state without advancing it.
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
