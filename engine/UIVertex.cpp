/*
 * Builds a UI mesh as two arrays, the vertices and the index triples that join them into
 * triangles. Vertices go in first, since AddTriangle accepts only indices of vertices already
 * present. A mesh can also be flattened to a plain triangle stream, changed, and appended again
 * after a Clear, at the cost of vertex sharing.
 */
#include "engine/UIVertex.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t Channel(float f) {
  if (!(f > 0)) return 0;  // also NaN
  if (f >= 1) return 255;
  // Here f lies between 0 and 1, so the result fits a byte: 0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::lround(f * 255.0f));
}

}  // namespace

Color32 Color32::From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void VertexHelper::AddVert(Vec3 position, Color32 color, Vec2 uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  m_verts.push_back(v);
}

bool VertexHelper::AddTriangle(int32_t i0, int32_t i1, int32_t i2) {
  const int32_t n = currentVertCount();
  if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) return false;
  m_indices.push_back(i0);
  m_indices.push_back(i1);
  m_indices.push_back(i2);
  return true;
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int32_t start = currentVertCount();
  for (const UIVertex& v : quad) m_verts.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

bool VertexHelper::PopulateUIVertex(UIVertex& out, int32_t i) const {
  if (i < 0 || i >= currentVertCount()) return false;
  out = m_verts[static_cast<size_t>(i)];
  return true;
}

bool VertexHelper::SetUIVertex(const UIVertex& v, int32_t i) {
  if (i < 0 || i >= currentVertCount()) return false;
  m_verts[static_cast<size_t>(i)] = v;
  return true;
}

// Indices are used unchecked, so code that edits MutableIndices must keep each within the vertex
// array.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(m_indices.size());
  for (int32_t i : m_indices) out.push_back(m_verts[static_cast<size_t>(i)]);
}

// Each vertex kept gets its own new index: a stream of 8 gives n = 6, two triangles.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const size_t n = stream.size() / 3 * 3;
  const int32_t start = currentVertCount();
  m_verts.insert(m_verts.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < n; ++i) m_indices.push_back(start + static_cast<int32_t>(i));
}

}  // namespace engine
