#pragma once
// Renderer stand-ins. Headless nothing is drawn; a renderer keeps the state that decides
// whether it would be (the component's enabled flag and its object's activity) and how: its
// sorting order, its materials and its bounds in world space. Skinned mesh renderers keep their
// object's name and bounds like any other; bones are the transforms under the model, found by
// slash path (Transform::Find).

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  // The shared material of the first slot; may be null.
  std::shared_ptr<Material> material;

  // Every slot's shared material, the first being `material`.
  std::vector<std::shared_ptr<Material>> GetSharedMaterials() const;
  // Replaces every slot (an empty list leaves one empty slot).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of the first slot's material: on first access (or after the slot
  // was given another material) a clone of the shared one, named after it with "(Clone)", put
  // in the slot; later accesses return the same copy. Null when the slot is empty.
  std::shared_ptr<Material> GetMaterial();
  // The same for every slot.
  std::vector<std::shared_ptr<Material>> GetMaterials();
  // The bounds in local space; `bounds()` gives them in world space (see below).
  Box localBounds{Vec3::Zero(), Vec3{0.5f, 0.5f, 0.5f}};

  // Drawn when enabled on an object active in the hierarchy.
  bool IsVisible() const { return IsActiveAndEnabled(); }
  // The axis-aligned box around the local bounds placed by the object's transform; the local
  // bounds alone without an object.
  Box bounds() const;

 private:
  std::shared_ptr<Material>& Slot(size_t i) { return i == 0 ? material : m_moreMaterials[i - 1]; }
  std::shared_ptr<Material> InstanceOf(size_t slot);

  std::vector<std::shared_ptr<Material>> m_moreMaterials;  // slots 1 and on
  // Per slot, the copy this renderer made; a copied renderer starts with none of its own.
  struct Owned {
    std::vector<std::weak_ptr<Material>> slots;
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { slots.clear(); return *this; }
  } m_instances;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {};
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {};
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {};

}  // namespace engine
