/*
 * Checks two helpers of UIComponents against bundles packed inside each test: playing looping
 * music by id and loading the two gray materials. A test packs its bundles and starts the manager
 * before it calls a helper, since the sounds and materials come from those bundles. The music test
 * steps frames between calls and collects the ids given to a callback, while the material tests
 * read the result right after the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assets/AudioManager.h"
#include "engine/AssetPacker.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

using engine::PackedAsset;

class UIComponentsTest : public testing::AssetsTest {};

TEST_F(UIComponentsTest, PlayMusicFadesInLoopingMusicOnceAndGivesThePlayingAudioId) {
  using YarvGame::AudioManager;
  Pack({Bundle("sounds/bgm", {}, {PackedAsset::Audio("Login", 20), PackedAsset::Audio("MainCity", 30)})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  AudioManager* audio = AudioManager::Create(BootTransform());
  // A copy is taken because the tables are shared by reference; it is put back before the first
  // check on the results, so a failing ASSERT there cannot leave the replaced lookup behind.
  const auto saved = AudioManager::Tables();
  AudioManager::Tables().soundPath = [](int32_t id) {
    return id == 20001 ? std::string("sounds/bgm:Login") : id == 20002 ? std::string("sounds/bgm:MainCity") : std::string();
  };
  std::vector<int32_t> ids;
  auto record = [&](int32_t id) { ids.push_back(id); };
  UIComponents::PlayMusic(20001, record);
  Step(3);
  UIComponents::PlayMusic(20001, record);  // already playing: answered at once with its id
  UIComponents::PlayMusic(20002, record);
  UIComponents::PlayMusic(99, record);  // no path: nothing at all
  Step(3);
  AudioManager::Tables() = saved;
  // 20001, its repeat and 20002 each answer once, and id 99 adds nothing, hence three.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  auto music = audio->GetTargetAudio(ids[2]);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isLoop);
  EXPECT_EQ(music->soundType, AudioManager::PlaySoundType::Music);
  EXPECT_FALSE(audio->GetTargetAudio(ids[0])) << "the other music stopped first";
  EXPECT_EQ(audio->RegisteredCount(AudioManager::PlaySoundType::Music), 1);
}

TEST_F(UIComponentsTest, PreloadGrayLoadsBothMaterialsOnce) {
  Pack({Bundle("base", {}, {PackedAsset::MaterialOf("UIGray", "UI/Gray"), PackedAsset::MaterialOf("UIGrayEtc", "UI/GrayEtc")})});
  AssetBundleManager* abm = StartManager();
  ASSERT_TRUE(abm->IsInitialized());
  UIComponents::PreloadGray();
  ASSERT_TRUE(UIComponents::GrayMaterial());
  ASSERT_TRUE(UIComponents::GrayEtcMaterial());
  EXPECT_EQ(UIComponents::GrayMaterial()->shader, "UI/Gray");
  EXPECT_EQ(UIComponents::GrayEtcMaterial()->shader, "UI/GrayEtc");
  const int refs = abm->GetUnit("base")->m_refCnt;
  UIComponents::PreloadGray();
  // An unchanged reference count shows that the second call took no further hold on the bundle.
  EXPECT_EQ(abm->GetUnit("base")->m_refCnt, refs) << "the second call loads nothing";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIComponentsTest, PreloadGrayLogsMissingMaterials) {
  Pack({Bundle("base", {}, {PackedAsset::MaterialOf("UIGray", "UI/Gray")})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  UIComponents::PreloadGray();
  EXPECT_TRUE(UIComponents::GrayMaterial());
  EXPECT_FALSE(UIComponents::GrayEtcMaterial());
  EXPECT_TRUE(ErrorContains("No material UIGrayEtc in bundle base"));
  const auto gray = UIComponents::GrayMaterial();
  // Emptied so that the next match can only come from the second call.
  ClearLog();
  UIComponents::PreloadGray();
  EXPECT_TRUE(ErrorContains("No material UIGrayEtc in bundle base")) << "the missing one is tried again";
  EXPECT_EQ(UIComponents::GrayMaterial(), gray) << "the loaded one is kept";
}

}  // namespace
}  // namespace yarv
