/*
 * Supplies two mesh hooks: one empties the mesh so that nothing is drawn, the other recolours it
 * as a gradient. The gradient reads the vertices into m_stream, measures their span along one
 * axis, blends a colour for each and writes them all back.
 */
#include "ui/framework/EmptyRaycast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(EmptyRaycast);
YARV_REGISTER_TEMPLATE_FIELDS(Gradient);

namespace {

// The 8-bit interpolation: t clamped to 0..1, each channel truncated.
engine::Color32 Lerp(engine::Color32 a, engine::Color32 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The subtraction is done in int, so falling channels work: 200 to 100 at 0.25 gives 175. From 0
  // to 255 at 0.5 gives 127.
  auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

void EmptyRaycast::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("EmptyRaycast.OnPopulateMesh", this, &vh);
  vh.Clear();
}

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("Gradient.ModifyMesh", this, &vh);
  if (!IsActiveAndEnabled()) return;
  vh.GetUIVertexStream(m_stream);
  // The span below starts from the first vertex, which an empty mesh lacks.
  if (m_stream.empty()) return;
  auto along = [this](const engine::UIVertex& v) { return bVertical ? v.position.y : v.position.x; };
  float low = along(m_stream[0]), high = low;
  for (const engine::UIVertex& v : m_stream) {
    low = std::min(low, along(v));
    high = std::max(high, along(v));
  }
  const float extent = high - low;
  const float middle = low + extent / 2;
  for (engine::UIVertex& v : m_stream) {
    // No extent (one flat row): every vertex takes the bottom colour rather than a division by 0.
    float t = 0;
    // For a span of 10 to 30, a vertex at 25 gets 5 / 10 = 0.5 with bmiiddle and 15 / 20 = 0.75
    // without.
    if (extent > 0) t = bmiiddle ? std::fabs(along(v) - middle) / (extent / 2) : (along(v) - low) / extent;
    // Replaces the vertex colour, alpha included, rather than tinting it.
    v.color = Lerp(bottomColor, topColor, t);
  }
  // Without this the recoloured triangles would be added to the old ones.
  vh.Clear();
  vh.AddUIVertexTriangleStream(m_stream);
}

}  // namespace yarv
