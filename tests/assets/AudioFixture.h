/*
 * Starts an AudioManager over two packed sound bundles so that derived tests can play clips and
 * watch players, volumes and bundle reference counts. SetUp points the manager's static table slot
 * at lookups into the fixture's own maps, packs the bundles, starts the bundle manager and only
 * then creates the managers that load through it. TearDown puts the slot back. Tests read the
 * outcome through small helpers, where a count taken after a stop needs a module pass first
 * because releases are queued.
 */
#pragma once
// The audio manager over packed sound bundles, with the settings' volumes (SystemConfig) and a
// sound table of the fixture's own.

#include <map>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "session/SystemConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {

class AudioTest : public AssetsTest {
 protected:
  using AudioManager = YarvGame::AudioManager;
  using T = AudioManager::PlaySoundType;
  using M = AudioManager::PlayMode;
  using F = AudioManager::FadeState;
  using Fx = AudioManager::AudioEffect;

  void SetUp() override {
    AssetsTest::SetUp();
    m_savedTables = AudioManager::Tables();
    // Both lambdas capture this and search the maps at call time, so a test may add entries after
    // SetUp. They would dangle past the fixture's life, which is why TearDown must restore the
    // saved tables.
    AudioManager::Tables().soundPath = [this](int32_t id) {
      auto it = m_soundPaths.find(id);
      return it == m_soundPaths.end() ? std::string() : it->second;
    };
    AudioManager::Tables().soundEffectAudio = [this](const std::string& key) {
      auto it = m_effects.find(key);
      if (it == m_effects.end()) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
      return it->second;
    };
    using engine::PackedAsset;
    std::vector<engine::PackedBundle> bundles{
        Bundle("sounds/bgm", {}, {PackedAsset::Audio("Login", 20), PackedAsset::Audio("MainCity", 30)}),
        Bundle("sounds/fx", {},
               {PackedAsset::Audio("Run", 1), PackedAsset::Audio("Fly", 2), PackedAsset::Audio("Hit01", 1),
                PackedAsset::Audio("Hit02", 1), PackedAsset::Audio("Hit03", 1), PackedAsset::Audio("Hit04", 1),
                PackedAsset::Audio("Hit05", 1), PackedAsset::Audio("Shout01", 1), PackedAsset::Audio("Shout05", 1)})};
    // Virtual dispatch reaches the derived class here because SetUp runs after construction. Extra
    // bundles must be added before Pack.
    for (auto& b : MoreBundles()) bundles.push_back(std::move(b));
    Pack(bundles);
    m_abm = StartManager();
    ASSERT_TRUE(m_abm->IsInitialized());
    YarvGame::ResourceLoadManager::Create();
    m_audio = AudioManager::Create(BootTransform());
    Config()->SetMusicVolumeWithoutSerialize(0.8f);
    Config()->SetSoundVolumeWithoutSerialize(0.5f);
    Step();  // the manager joins the module loop after a pass
  }
  void TearDown() override {
    AudioManager::Tables() = m_savedTables;
    AssetsTest::TearDown();
  }

  virtual std::vector<engine::PackedBundle> MoreBundles() { return {}; }
  YarvGame::SystemConfig* Config() { return YarvGame::SystemConfig::Instance(); }
  // Gives -1 for a bundle without a unit, which keeps it apart from a loaded bundle whose count is
  // 0.
  int Refs(const std::string& bundle) {
    auto unit = m_abm->GetUnit(bundle);
    return unit ? unit->m_refCnt : -1;
  }
  // The count once the queued releases have run (a module pass).
  int Settled(const std::string& bundle) {
    Step();
    return Refs(bundle);
  }
  AudioManager::InfoPtr Player(int32_t id) { return m_audio->GetTargetAudio(id); }
  // Gives -1 when there is no player or source, so a missing player can't pass for a muted one at
  // 0.
  float Volume(int32_t id) {
    auto p = Player(id);
    return p && p->audioSource ? p->audioSource->volume : -1.0f;
  }
  int32_t Music(const std::string& clip, bool loop = true, F fade = F::None, M mode = M::Unique_SameType) {
    return m_audio->PlayAudio("sounds/bgm", clip, T::Music, mode, loop, fade);
  }

  AssetBundleManager* m_abm = nullptr;
  AudioManager* m_audio = nullptr;
  std::map<int32_t, std::string> m_soundPaths{{20001, "sounds/bgm:Login"}, {20002, "sounds/bgm:MainCity"}};
  std::map<std::string, std::string> m_effects;
  AudioManager::TableSlot m_savedTables;
};

}  // namespace yarv::testing
