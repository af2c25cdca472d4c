#pragma once
// Renders the scene seen from the camera on its object into a cube map.

#include <memory>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace yarv {

class CubeMapBake : public engine::Cloneable<CubeMapBake> {
 public:
  static constexpr std::string_view kTypeName = "CubeMapBake";

  std::shared_ptr<engine::Cubemap> map;  // assigned by the scene

  // False, with a logged error, without a camera on the object or without a map.
  bool CaptureCubeMap();
};

}  // namespace yarv
