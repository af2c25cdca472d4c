#pragma once
// The interface sprites. Each sprite is stored in its bundle as an object template whose root
// carries a sprite renderer; the manager loads the template (never instantiating it) and hands
// out the renderer's sprite. Every load that reaches a bundle takes one reference on it, given
// back with UnloadResource. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "frame/Singleton.h"

namespace yarv {

class SpriteManager : public Singleton<SpriteManager> {
 public:
  static constexpr std::string_view kTypeName = "SpriteManager";
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Asks the engine to unload every asset nothing holds any more.
  void Shutdown() override;
  void Initialize() override;

  // The sprite at a load path or of a bundle and asset; null when the path does not resolve
  // (logged by the bundle manager), the template does not load ("Failed to load sprite
  // bundle:asset"), or the template has no sprite renderer or sprite (not logged).
  [[nodiscard]] std::shared_ptr<engine::Sprite> LoadResourceSync(const std::string& _loadPath);
  [[nodiscard]] std::shared_ptr<engine::Sprite> LoadResourceSync(const std::string& _assetBundleName,
                                                                 const std::string& _assetName);
  // The same, answered once the template has loaded: `_action` (may be empty) gets the sprite or
  // null for a template without one. When the path does not resolve or nothing loads (logged),
  // `_action` is never called.
  void LoadResourceASync(const std::string& _loadPath, SpriteCallback _action);
  void LoadResourceASync(const std::string& _assetBundleName, const std::string& _assetName, SpriteCallback _action);
  // Gives back one reference of the sprite's bundle, when the bundle manager is ready and the
  // path resolves; the bundle goes when its count allows.
  void UnloadResource(const std::string& _loadPath);
  void UnloadResource(const std::string& _assetBundleName, const std::string& _assetName);
};

}  // namespace yarv
