#pragma once
// A client with its boot object and, on request, the bundle manager over bundles packed into
// the engine's streaming folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "frame/GameModule.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {

class AssetsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::BundleReadTiming::Reset();
    engine::Resources::Reset();
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    m_boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
  }
  void TearDown() override {
    engine::BundleReadTiming::Reset();
    ClientTest::TearDown();
  }

  engine::Transform* BootTransform() { return m_boot->CachedTransform(); }
  std::string Streaming() const { return const_cast<AssetsTest*>(this)->E().App().streamingAssetsPath; }
  std::string StreamingFile(const std::string& name) { return engine::Paths::Combine(Streaming(), name); }

  // Packs the bundles and their manifest into the streaming folder.
  void Pack(const std::vector<engine::PackedBundle>& bundles) {
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::WriteAll(bundles, Streaming(), error)) << error;
  }
  static engine::PackedBundle Bundle(std::string name, std::vector<std::string> deps = {},
                                     std::vector<engine::PackedAsset> assets = {}) {
    engine::PackedBundle b;
    b.name = std::move(name);
    b.dependencies = std::move(deps);
    b.assets = assets.empty() ? std::vector<engine::PackedAsset>{engine::PackedAsset::Text("t", b.name)} : std::move(assets);
    return b;
  }

  // The sample bundle sources (data/bundles-src), or empty when ctest gave no data folder.
  static std::string SampleBundleSource() {
    const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
    if (!testData) return {};
    return (std::filesystem::path(testData).parent_path().parent_path() / "data" / "bundles-src").string();
  }
  // Packs the sample bundles into the streaming folder.
  void PackSampleBundles() {
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::PackFolder(SampleBundleSource(), Streaming(), error)) << error;
  }

  // Creates the manager under the boot object and steps until it is initialised.
  AssetBundleManager* StartManager(int maxFrames = 10) {
    AssetBundleManager* m = AssetBundleManager::Create(BootTransform());
    for (int i = 0; i < maxFrames && !m->IsInitialized(); ++i) Step();
    return m;
  }
  void Step(int frames = 1, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) E().Step(dt);
  }
  bool ErrorLogged(const std::string& text) {
    auto errors = Errors();
    return std::find(errors.begin(), errors.end(), text) != errors.end();
  }
  bool ErrorContains(const std::string& part) {
    auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  }

  YarvBaseComponent* m_boot = nullptr;
};

}  // namespace yarv::testing
