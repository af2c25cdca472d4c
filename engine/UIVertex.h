#pragma once
// The mesh of a UI element: its vertices (position, 32-bit colour, four UV sets, normal and
// tangent) and triangles, built through a vertex builder. Graphics fill one builder each per
// rebuild (engine/Widgets.h); the builder keeps its storage between rebuilds, so a rebuild of a
// mesh no larger than before allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// An 8-bit RGBA colour. From a float colour each channel is clamped to 0..1 and rounded to the
// nearest of 0..255; back, each channel is n / 255.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
  Vec3 position;
  Vec3 normal{0, 0, -1};
  Vec4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vec2 uv0, uv1, uv2, uv3;
  constexpr bool operator==(const UIVertex&) const = default;
};

// Vertices and triangles (three vertex indices each, counter-clockwise as seen on screen).
class VertexHelper {
 public:
  int32_t currentVertCount() const { return static_cast<int32_t>(m_verts.size()); }
  int32_t currentIndexCount() const { return static_cast<int32_t>(m_indices.size()); }

  void AddVert(const UIVertex& v) { m_verts.push_back(v); }
  void AddVert(Vec3 position, Color32 color, Vec2 uv0);
  // False (and nothing added) when an index names no vertex.
  bool AddTriangle(int32_t i0, int32_t i1, int32_t i2);
  // Four vertices as two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);

  // Vertex i into `out`, or false (out unchanged) when there is no vertex i.
  bool PopulateUIVertex(UIVertex& out, int32_t i) const;
  // Replaces vertex i; false when there is none.
  bool SetUIVertex(const UIVertex& v, int32_t i);

  // The triangles as a stream of vertices, three per triangle (into `out`, replacing it).
  void GetUIVertexStream(std::vector<UIVertex>& out) const;
  // Appends a triangle stream (three vertices per triangle; a trailing one or two are dropped).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  // Empties the mesh, keeping the storage.
  void Clear() {
    m_verts.clear();
    m_indices.clear();
  }

  const std::vector<UIVertex>& Vertices() const { return m_verts; }
  const std::vector<int32_t>& Indices() const { return m_indices; }
  // For modifiers that rewrite the whole mesh in place.
  std::vector<UIVertex>& MutableVertices() { return m_verts; }
  std::vector<int32_t>& MutableIndices() { return m_indices; }

 private:
  std::vector<UIVertex> m_verts;
  std::vector<int32_t> m_indices;
};

}  // namespace engine
