#pragma once
// Small meshes for the tests that cut objects.

#include <cstdint>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace yarv::testing {

// A unit cube centred on the origin: 24 vertices (4 per face) with normals, tangents and
// texture coordinates, faces wound counter-clockwise seen from outside.
inline engine::Mesh UnitCube() {
  engine::Mesh m;
  const engine::Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const engine::Vec3 n = axes[axis] * sign;
      const engine::Vec3 u = axes[(axis + 1) % 3] * sign;
      const engine::Vec3 v = engine::Vec3::Cross(n, u);
      const int32_t base = static_cast<int32_t>(m.vertices.size());
      const engine::Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const engine::Vec2& c : corners) {
        m.vertices.push_back(n * 0.5f + u * (0.5f * c.x) + v * (0.5f * c.y));
        m.normals.push_back(n);
        m.tangents.push_back({u.x, u.y, u.z, 1});
        m.uv.push_back({(c.x + 1) / 2, (c.y + 1) / 2});
      }
      for (int32_t i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + i);
    }
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace yarv::testing
