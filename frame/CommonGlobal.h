#pragma once
// Engine-facing constants of the scenes: layer numbers and masks, tag names, run-mode constants
// and a park position far outside any scene.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace yarv::CommonGlobal {

// The layer number of a layer name: the engine's built-in layers ("Default" 0, "TransparentFX"
// 1, "IgnoreRaycast" 2, "Water" 4, "UI" 5) and the scenes' own (ProjectLayers, which the first
// call names in engine::LayerMask); -1 for a name that neither defines.
int32_t NameToLayer(std::string_view name);
// The scenes' own layers by name.
const std::map<std::string, int32_t, std::less<>>& ProjectLayers();
// 1 shifted left by the layer taken modulo 32 (layer -1 gives bit 31).
constexpr int32_t LayerToMask(int32_t layer) {
  return static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
}

struct UnitySetting {
  static inline const int32_t Layer_Default = NameToLayer("Default");
  static inline const int32_t Layer_TransparentFX = NameToLayer("TransparentFX");
  static inline const int32_t Layer_IgnoreRaycast = NameToLayer("IgnoreRaycast");
  static inline const int32_t Layer_Water = NameToLayer("Water");
  static inline const int32_t Layer_UI = NameToLayer("UI");
  static inline const int32_t Layer_Character = NameToLayer("Character");
  static inline const int32_t Layer_StealthCharacter = NameToLayer("StealthCharacter");
  static inline const int32_t Layer_MainCityTerrain = NameToLayer("MainCityTerrain");
  static inline const int32_t Layer_MainCityBuilding = NameToLayer("MainCityBuilding");
  static inline const int32_t Layer_UIModel = NameToLayer("UIModel");
  static inline const int32_t Layer_UISprite = NameToLayer("UISprite");
  static inline const int32_t Layer_UIModelRoot = NameToLayer("UIModelRoot");
  static inline const int32_t Layer_UISpine = NameToLayer("UISpine");
  static inline const int32_t Layer_RejectShadow = NameToLayer("RejectShadow");

  static inline const int32_t Mask_Default = LayerToMask(Layer_Default);
  static inline const int32_t Mask_TransparentFX = LayerToMask(Layer_TransparentFX);
  static inline const int32_t Mask_IgnoreRaycast = LayerToMask(Layer_IgnoreRaycast);
  static inline const int32_t Mask_Water = LayerToMask(Layer_Water);
  static inline const int32_t Mask_UI = LayerToMask(Layer_UI);
  static inline const int32_t Mask_Character = LayerToMask(Layer_Character);
  static inline const int32_t Mask_StealthCharacter = LayerToMask(Layer_StealthCharacter);
  static inline const int32_t Mask_MainCityTerrain = LayerToMask(Layer_MainCityTerrain);
  static inline const int32_t Mask_MainCityBuilding = LayerToMask(Layer_MainCityBuilding);
  static inline const int32_t Mask_UIModel = LayerToMask(Layer_UIModel);
  static inline const int32_t Mask_UISprite = LayerToMask(Layer_UISprite);
  static inline const int32_t Mask_UIModelRoot = LayerToMask(Layer_UIModelRoot);
  static inline const int32_t Mask_UISpine = LayerToMask(Layer_UISpine);
  static inline const int32_t Mask_RejectShadow = LayerToMask(Layer_RejectShadow);

  static constexpr const char* Tag_Untagged = "Untagged";
  static constexpr const char* Tag_Respawn = "Respawn";
  static constexpr const char* Tag_Finish = "Finish";
  static constexpr const char* Tag_EditorOnly = "EditorOnly";
  static constexpr const char* Tag_MainCamera = "MainCamera";
  static constexpr const char* Tag_Player = "Player";
  static constexpr const char* Tag_GameController = "GameController";
  static constexpr const char* Tag_Building_Destructible = "Building_Destructible";
  static constexpr const char* Tag_Building_Destroied = "Building_Destroied";
  static constexpr const char* Tag_Building = "Building";
};

struct GlobalVariable {
  static constexpr float _GameDefaultPlaySpeed = 1.0f;
  // Resources are loaded from asset bundles.
  static constexpr bool g_ResourcesLoad_BundleMode = true;
  // Where the resource loader parks pre-warmed instances.
  static inline engine::Vec3 ImpossiblePosition{10000, 10000, 10000};
  static bool isRuntimeMode() { return true; }
};

}  // namespace yarv::CommonGlobal
