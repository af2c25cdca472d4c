#pragma once
// Renderer stand-ins. Headless nothing is drawn; a renderer keeps the state that decides
// whether it would be (the component's enabled flag and its object's activity) and how: its
// sorting order, its material and its bounds in world space.

#include <memory>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  std::shared_ptr<Material> material;  // may be null
  // The bounds in local space; `bounds()` gives them in world space (see below).
  Box localBounds{Vec3::Zero(), Vec3{0.5f, 0.5f, 0.5f}};

  // Drawn when enabled on an object active in the hierarchy.
  bool IsVisible() const { return IsActiveAndEnabled(); }
  // The axis-aligned box around the local bounds placed by the object's transform; the local
  // bounds alone without an object.
  Box bounds() const;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {};
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {};
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {};

}  // namespace engine
