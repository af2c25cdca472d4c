/*
 * Turns a string and its style into quads for a UI mesh, and reports when the text's size may have
 * changed. The setters mark vertices or layout dirty; GetPreferredSize() measures with the same
 * settings and remembers its answers in m_reported, which SetText() compares to avoid a layout
 * rebuild. When the mesh is filled, PopulateTextMesh() picks the font size, lays the text out into
 * m_layout and emits a quad per unit.
 */
#include <algorithm>

#include "engine/Widgets.h"

namespace engine {

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  SetVerticesDirty();
  // A layout rebuild reaches up to the layout root: skip it when the sizes last reported to a
  // layout still hold.
  if (m_reported[0] >= 0 && m_reported[1] >= 0) {
    const TextSettings s = Settings(fontSize);
    // Exact comparison works because GetPreferredSize() makes the same calls with the same
    // arguments; keep the two in step.
    if (TextPreferredWidth(text, s) == m_reported[0] && TextPreferredHeight(text, s, s.box.width) == m_reported[1])
      return;
  }
  SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> f) {
  if (f == font) return;
  font = std::move(f);
  SetAllDirty();
}

void Text::SetFontSize(int32_t size) {
  if (size == fontSize) return;
  fontSize = size;
  SetVerticesDirty();
  SetLayoutDirty();
}

const Font& Text::activeFont() const { return font ? *font : *Font::Default(); }

TextSettings Text::Settings(int32_t size) const {
  TextSettings s;
  s.font = &activeFont();
  s.fontSize = static_cast<float>(std::clamp<int32_t>(size, 0, static_cast<int32_t>(kMaxFontMetric)));
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.richText = supportRichText;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.color = color;
  s.box = GetPixelAdjustedRect();
  return s;
}

float Text::GetPreferredSize(Axis axis) const {
  const TextSettings s = Settings(fontSize);
  const int i = axis == Axis::Horizontal ? 0 : 1;
  m_reported[i] = i == 0 ? TextPreferredWidth(text, s) : TextPreferredHeight(text, s, s.box.width);
  return m_reported[i];
}

void Text::OnPopulateMesh(VertexHelper& vh) { PopulateTextMesh(text, vh); }

void Text::PopulateTextMesh(std::string_view drawn, VertexHelper& vh) {
  int32_t size = fontSize;
  if (resizeTextForBestFit) {
    // The largest size whose wrapped lines fit the height: fitting shrinks as the size grows.
    int32_t lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    const TextSettings probe = Settings(lo);
    const float height = probe.box.height;
    // The answer when not even the smallest size fits. With sizes 10 to 40 the first probe is 25,
    // then 33 if it fits or 17 if it does not.
    size = lo;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      TextSettings s = probe;
      s.fontSize = static_cast<float>(mid);
      if (TextPreferredHeight(drawn, s, s.box.width) <= height + 1e-3f) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  m_drawnSize = size;
  LayoutText(drawn, Settings(size), m_layout);
  for (const TextUnit& u : m_layout.units) {
    const Color32 c = Color32::From(u.color);
    const Rect& r = u.box;
    // Read per quad, since vh may already hold vertices. Blanks and markup get a quad of no area
    // too, so unit k starts 4 * k vertices after the first.
    const int32_t first = vh.currentVertCount();
    vh.AddVert({r.x, r.y, 0}, c, {0, 0});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {0, 1});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {1, 0});
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
  }
}

}  // namespace engine
