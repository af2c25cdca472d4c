#pragma once
// A projector: casts its material onto the scene inside its frustum (along its object's forward
// axis), except onto objects on the layers of `ignoreLayers`. Headless nothing is drawn; it
// keeps the settings that decide what would be. In templates it is "Projector", with the
// optional fields nearClipPlane, farClipPlane, fieldOfView, aspectRatio, orthographic,
// orthographicSize and ignoreLayers (a layer mask).

#include <cstdint>
#include <memory>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

class Projector : public Cloneable<Projector> {
 public:
  // Out of line, so that whatever makes a projector also links its template reader.
  Projector();
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float fieldOfView = 60.0f;  // vertical, in degrees (perspective)
  float aspectRatio = 1.0f;   // width over height
  bool orthographic = false;
  float orthographicSize = 10.0f;  // half the height (orthographic)
  int32_t ignoreLayers = 0;        // mask of the layers it does not cast onto
  std::shared_ptr<Material> material;  // null: casts nothing

  // Whether an object on `layer` would receive the projection.
  bool CastsOnto(int32_t layer) const;
};

}  // namespace engine
