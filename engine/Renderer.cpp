#include "engine/Renderer.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

std::vector<std::shared_ptr<Material>> Renderer::GetSharedMaterials() const {
  std::vector<std::shared_ptr<Material>> out{material};
  out.insert(out.end(), m_moreMaterials.begin(), m_moreMaterials.end());
  return out;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  material = materials.empty() ? nullptr : materials.front();
  m_moreMaterials.assign(materials.size() > 1 ? materials.begin() + 1 : materials.end(), materials.end());
  m_instances.slots.clear();
}

std::shared_ptr<Material> Renderer::InstanceOf(size_t slot) {
  std::shared_ptr<Material>& m = Slot(slot);
  if (!m) return nullptr;
  auto& owned = m_instances.slots;
  if (owned.size() <= slot) owned.resize(slot + 1);
  if (owned[slot].lock() == m) return m;
  auto copy = std::static_pointer_cast<Material>(m->Clone());
  copy->SetName(m->Name() + "(Clone)");
  m = copy;
  owned[slot] = copy;
  return copy;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return InstanceOf(0); }

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  std::vector<std::shared_ptr<Material>> out;
  for (size_t i = 0; i <= m_moreMaterials.size(); ++i) out.push_back(InstanceOf(i));
  return out;
}

Box Renderer::bounds() const {
  const Transform* t = GetTransform();
  if (!t) return localBounds;
  const Vec3 c = localBounds.center, e = localBounds.extents;
  Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
    const Vec3 w = t->TransformPoint(corner);
    lo = {std::fmin(lo.x, w.x), std::fmin(lo.y, w.y), std::fmin(lo.z, w.z)};
    hi = {std::fmax(hi.x, w.x), std::fmax(hi.y, w.y), std::fmax(hi.z, w.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
