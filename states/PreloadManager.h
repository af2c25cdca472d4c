#pragma once
// The fight preloader, created at start-up under the boot object. Before a dungeon fight it
// reads the timeline stages that the fighters' skills use in the current scene, and the extra
// resources each stage's preload configuration lists, synchronously, and parks the objects
// inactive under its hidden root; every game-run state's leave step gives them back.
//
// Every bundle reference a preload takes (the stage, the configuration, each configured
// resource that loaded) is recorded and given back once by UnloadAll.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

class PreloadManager : public SingletonComponent<PreloadManager> {
 public:
  static constexpr std::string_view kTypeName = "PreloadManager";

  // One preloaded result: a parked instance, or the copy of an asset of another type; both
  // empty for a configured resource that did not load.
  struct LoadedObject {
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Asset> asset;
  };

  void Initialize() override;

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Preloads what the skills need in the current scene of the game-run machine.
  void Preload(const std::vector<int32_t>& skillIds);
  // Destroys the preloaded objects and gives back every bundle reference the preloads took.
  void UnloadAll();

  // The usage types the skills lead to, each once, in the order first met.
  static std::vector<std::string> CollectStageUsageTypes(const std::vector<int32_t>& skillIds);

  engine::Transform* Root() const { return m_root.get(); }
  const std::vector<std::string>& LoadedCfgs() const { return m_loadedCfgs; }
  const std::vector<LoadedObject>& LoadedObjects() const { return m_loadedObjects; }
  // The bundle names whose references UnloadAll gives back, one entry per reference.
  const std::vector<std::string>& HeldBundles() const { return m_heldBundles; }

 private:
  void PreloadByUsage(const std::string& usageType, const std::string& sceneName);
  void PreloadStage(const std::string& stagePath, const std::string& preloadCfgName);
  // Loads a path of any asset type, instantiated, and records its bundle reference; a scene
  // object is parked under the root. Empty when nothing loaded.
  LoadedObject LoadAndPark(const std::string& loadPath);

  engine::Ref<engine::Transform> m_root;
  std::vector<std::string> m_loadedCfgs;
  std::vector<LoadedObject> m_loadedObjects;
  std::vector<std::string> m_heldBundles;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
