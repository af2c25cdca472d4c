#include "engine/Renderer.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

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
