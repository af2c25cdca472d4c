#pragma once
// A debug overlay of the bundles: loaded and in use (with their reference counts), loaded
// without references, and waiting for release, with a button that flushes the waiting ones.
// Nothing in the client creates it or draws it.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/Gui.h"
#include "engine/Math.h"
#include "frame/Singleton.h"

namespace yarv {

class ResourceWatch : public Singleton<ResourceWatch> {
 public:
  static constexpr std::string_view kTypeName = "ResourceWatch";

  struct LoadWatch {
    std::string m_ab;
    std::string m_res;
  };

  std::unordered_map<std::string, int32_t> m_loadedAndInUse;
  std::vector<std::string> m_loadedNotInUse;
  std::vector<WaitForDeleteBundleData> m_listZero;
  engine::Vec2 m_scrollPos;
  std::vector<LoadWatch> m_watches;  // filled by nothing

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

  // Draws the overlay; only inside the GUI pass. `style` is the button's style.
  void DrawAssetBundleInfo(const engine::GuiStyle& style, float size_x, float size_y);

 private:
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
