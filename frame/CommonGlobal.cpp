#include "frame/CommonGlobal.h"

namespace yarv::CommonGlobal {

const std::map<std::string, int32_t, std::less<>>& ProjectLayers() {
  static const std::map<std::string, int32_t, std::less<>> layers{
      {"Character", 8},  {"StealthCharacter", 9}, {"MainCityTerrain", 10}, {"MainCityBuilding", 11},
      {"UIModel", 12},   {"UISprite", 13},        {"UIModelRoot", 14},     {"UISpine", 15},
      {"RejectShadow", 16}};
  return layers;
}

int32_t NameToLayer(std::string_view name) {
  static const std::map<std::string, int32_t, std::less<>> builtIn{
      {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4}, {"UI", 5}};
  if (auto it = builtIn.find(name); it != builtIn.end()) return it->second;
  const auto& project = ProjectLayers();
  if (auto it = project.find(name); it != project.end()) return it->second;
  return -1;
}

}  // namespace yarv::CommonGlobal
