#pragma once
// Renderer stand-ins. Headless nothing is drawn; a renderer keeps the state that decides
// whether it would be: the component's enabled flag and its object's activity.

#include "engine/Component.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  // Drawn when enabled on an object active in the hierarchy.
  bool IsVisible() const { return IsActiveAndEnabled(); }
};

}  // namespace engine
