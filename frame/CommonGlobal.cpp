/*
 * Supplies the scenes' layer table and enters it into the engine's layer names before the first
 * lookup.
 */
#include "frame/CommonGlobal.h"

#include "engine/LayerMask.h"

namespace yarv::CommonGlobal {

const std::map<std::string, int32_t, std::less<>>& ProjectLayers() {
  // Built on first use because the header's layer constants call NameToLayer during static
  // initialisation, when a namespace-level map might not be constructed yet.
  static const std::map<std::string, int32_t, std::less<>> layers{
      {"Character", 8},  {"StealthCharacter", 9}, {"MainCityTerrain", 10}, {"MainCityBuilding", 11},
      {"UIModel", 12},   {"UISprite", 13},        {"UIModelRoot", 14},     {"UISpine", 15},
      {"RejectShadow", 16}, {"UI3D", 17},              {"UIMainBG", 18}};
  return layers;
}

int32_t NameToLayer(std::string_view name) {
  // The scenes' layers are named in the engine's table once, before the first lookup.
  [[maybe_unused]] static const bool named = [] {
    for (const auto& [layerName, layer] : ProjectLayers()) engine::LayerMask::SetLayerName(layer, layerName);
    return true;
  }();
  return engine::LayerMask::NameToLayer(name);
}

}  // namespace yarv::CommonGlobal
