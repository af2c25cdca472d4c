/*
 * Packs the repository's sample data and loads it through the real managers, so that a renamed
 * asset, shader or path shows up as a failure here. Each test finds the data folder from an
 * environment variable and skips itself when that is unset. Packing comes first, then the bundle
 * manager is started, and after that assets are fetched and their parts looked up by name. Each
 * test ends by requiring an empty error log, which also catches problems that no single lookup
 * reveals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/SceneShadow.h"
#include "assets/ScreenEffects.h"
#include "assets/ShatterTool.h"
#include "engine/ImageEffect.h"
#include "engine/Mesh.h"
#include "engine/Projector.h"
#include "engine/Resources.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Widgets.h"
#include "frame/Scheduler.h"
#include "engine/SceneObject.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;

class SampleDataTest : public testing::AssetsTest {};

// The sample bundles that tools/run loads pack and load through the manager.
TEST_F(SampleDataTest, SampleBundlesPackAndLoad) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // Two levels are dropped from the variable's path. With /src/tests/data the result is
  // /src/data/bundles-src. A trailing slash would use up one of the two steps, so the variable
  // must be set without it.
  const fs::path src = fs::path(testData).parent_path().parent_path() / "data" / "bundles-src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::string error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder(src.string(), Streaming(), error)) << error;

  AssetBundleManager* m = StartManager();
  ASSERT_TRUE(m->IsInitialized());
  auto greeting = m->LoadBundleSync<engine::TextAsset>("settings/greeting");
  ASSERT_TRUE(greeting);
  // The comparison includes the final newline of the sample file, so an editor that strips it
  // breaks this check.
  EXPECT_EQ(greeting->text(), "Welcome to the headless client.\n");
  auto tips = m->LoadBundleSync<engine::DataAsset>("settings/LoadingTips");
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->data["tips"].size(), 2u);

  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  auto ui = rlm->LoadResource("ui/loading:LoadingUI", true, "").As<engine::SceneObject>();
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->GetTransform()->Find("Root/Progress"));
  // The test does not ask for this bundle by name. Its single reference comes from loading the UI
  // bundle that depends on it.
  EXPECT_EQ(m->GetUnit("common/base")->m_refCnt, 1) << "the dependency came along";

  std::shared_ptr<engine::AudioClip> clip;
  rlm->LoadResourceAsync<engine::AudioClip>("sounds/bgm:Login", [&](std::shared_ptr<engine::AudioClip> c) { clip = c; },
                                            false);
  bool mapReady = false;
  // The callback's error text is empty on success, so the flag stays false after a failed download
  // and the assertion below reports it.
  m->DownloadAssetBundle("maps/map001", [&](const std::string&, const std::string& e, const Value&) { mapReady = e.empty(); },
                         Value(), true);
  // Both requests finish in later frames. The loop stops as soon as both have arrived and gives up
  // after six frames.
  for (int i = 0; i < 6 && !(clip && mapReady); ++i) Step();
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 92.5f);
  ASSERT_TRUE(mapReady);
  // The level is taken from the map bundle, which therefore has to be loaded first. The returned
  // routine is advanced by hand, with a frame between its steps, until MoveNext reports the end.
  auto level = m->LoadLevel("maps/map001", "map001", true);
  while (level->MoveNext()) Step();
  EXPECT_TRUE(E().Find("mainlightinfo"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Every sound path of the sample tables names a clip of the sample bundles, and the movie root
// and the intro movie are where the movie player looks for them.
TEST_F(SampleDataTest, SampleSoundsAndTheMovieRootResolve) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  const fs::path data = fs::path(testData).parent_path().parent_path() / "data";
  std::string error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  int paths = 0;
  for (const char* module : {"soundResourcePath.lua", "soundeffectslibrary.lua"}) {
    std::string text;
    ASSERT_TRUE(engine::Paths::ReadAllBytes((data / "luascripts-src" / "luasettings" / module).string(), text, error));
    // The group leaves out the quotes, so "sounds/bgm:Login" in the text yields sounds/bgm:Login,
    // which is directly usable as a load path. A bundle name with digits or an asset name with an
    // underscore would not match.
    const std::regex path("\"(sounds/[a-z]+:[A-Za-z0-9]+)\"");
    // The iterator keeps references to the text and the pattern, so both are named variables that
    // outlive the loop and not temporaries.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator(); ++it, ++paths)
      EXPECT_TRUE(rlm->LoadResource<engine::AudioClip>((*it)[1].str(), false)) << (*it)[1].str();
  }
  // The total guards the pattern itself: without it, a pattern that matched nothing would let the
  // test pass without loading a clip. Adding or removing a sound path in either table means
  // changing this sum.
  EXPECT_EQ(paths, 6 + 22);

  auto root = rlm->LoadResource("ui/uimovieroot:uimovieroot", true, "").As<engine::SceneObject>();
  ASSERT_TRUE(root);
  engine::Transform* t = root->GetTransform();
  // The next line dereferences the result of the same lookup, so a missing child has to stop the
  // test here instead of crashing it.
  ASSERT_TRUE(t->Find("moviecamera"));
  EXPECT_TRUE(t->Find("moviecamera")->Object()->GetComponent<engine::ScreenFade>());
  ASSERT_TRUE(t->Find("Root/movieTexture"));
  EXPECT_TRUE(t->Find("Root/movieTexture")->Object()->GetComponent<engine::RawImage>());
  EXPECT_TRUE(t->Find("Root/BG"));
  EXPECT_TRUE(t->Find("Root/Btn_Skip"));
  EXPECT_TRUE(fs::is_regular_file(data / "streaming-src" / "Movie" / "intro.mp4"));
  EXPECT_TRUE(fs::is_regular_file(data / "streaming-src" / "Movie" / "intro.mp4.json"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The sample effects (rope, smoke, cut plane, destructible house) and the built-in shadow and
// screen-effect resources are what the effect manager and the shadows look for.
TEST_F(SampleDataTest, SampleEffectsAndShadowResourcesResolve) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  const fs::path data = fs::path(testData).parent_path().parent_path() / "data";
  std::string error;
  // The built-in resources go to the file name the engine's resource loader uses, and they are
  // written before the first shader or material is looked up.
  ASSERT_TRUE(engine::AssetPacker::PackResources(
      (data / "resources-src").string(),
      engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
      << error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());

  // The names come from the constants of the classes that use the shaders, so a change on either
  // side, code or data, is noticed.
  for (const char* shader : {ProjectorShadowResources::kReplaceShader, GameUtilities::Graphic::ScreenJamming::kShader,
                             UIBlackScreen::kShader})
    EXPECT_TRUE(engine::Shader::Find(shader)) << shader;
  EXPECT_TRUE(engine::Shader::Find("Custom/UIBlackScreen")->HasProperty("_White"));
  auto material = engine::Resources::Load<engine::Material>(ProjectorShadowResources::kProjectorMaterial);
  ASSERT_TRUE(material);
  // The material stores its shader by name, so the check follows that name to the shader and asks
  // it for the shadow texture property.
  EXPECT_TRUE(engine::Shader::Find(material->shader)->HasProperty("_ShadowTex"));
  // The first access builds the manager together with its projector, which draws on the resources
  // packed above.
  SceneShadow::SceneShadowMgr* shadows = SceneShadow::SceneShadowMgr::Instance();
  ASSERT_TRUE(shadows->shadowProjector());
  EXPECT_TRUE(shadows->shadowProjector()->Object()->GetComponent<engine::Projector>());

  CommonEffectManager* effects = CommonEffectManager::Instance();
  auto rope = YarvGame::ResourceLoadManager::Instance()
                  ->LoadResource(CommonEffectManager::NewRopeEffectLoadPath, true, CommonEffectManager::EffectPoolName)
                  .As<engine::SceneObject>();
  ASSERT_TRUE(rope);
  // Passing true includes inactive children, so a rope part that starts switched off still counts.
  EXPECT_FALSE(rope->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true).empty());

  auto house = YarvGame::ResourceLoadManager::Instance()->LoadResource("buildings/house:House", true, "").As<engine::SceneObject>();
  ASSERT_TRUE(house);
  EXPECT_EQ(house->Tag(), CommonEffectManager::kDestructibleTag);
  ASSERT_TRUE(house->GetComponent<engine::MeshFilter>()->sharedMesh);
  // The shattered pieces are filed under the house's instance id, so the id is taken before the
  // house is broken up.
  const int32_t id = house->InstanceId();
  Step();
  ASSERT_TRUE(effects->WappedChipOffBuildAround({0, 0, 0}, 1, -1, "effects/BuildingCutPlane", 2, 4, 5));
  EXPECT_EQ(effects->EffectCount(), 1) << "a sample smoke";
  Step();
  // If nothing was filed under this id, at() throws and gtest reports the exception as a failure.
  // Five entries are four pieces plus one holder.
  EXPECT_EQ(ShatterTool::ShatteredObjectRoot::Instance()->roots.at(id).size(), 5u) << "four pieces and their holder";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv
