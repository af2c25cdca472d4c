// The image's default meshes (engine/Widgets.h, Image) and the sprite's UVs.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Asset.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

constexpr size_t kMaxTiles = 16384;
constexpr float kPi = 3.14159265358979f;

bool Finite(float f) { return std::isfinite(f); }

float TextureSide(int32_t texture, float fallback) { return texture > 0 ? static_cast<float>(texture) : fallback; }

// (xMin, yMin, xMax, yMax) of a pixel rectangle over the texture.
Vec4 Uv(const Sprite& s, float x0, float y0, float x1, float y1) {
  // With an unknown texture size the pixel rectangle stands for the whole texture on that axis:
  // its size divides and its origin is taken off, so the outer UVs run from 0 to 1.
  const SpriteRect r = s.PixelRect();
  const float tw = TextureSide(s.textureWidth, r.width), th = TextureSide(s.textureHeight, r.height);
  if (!(tw > 0 && th > 0)) return {0, 0, 1, 1};
  const float ox = s.textureWidth > 0 ? 0 : r.x, oy = s.textureHeight > 0 ? 0 : r.y;
  return {(x0 - ox) / tw, (y0 - oy) / th, (x1 - ox) / tw, (y1 - oy) / th};
}

void Quad(VertexHelper& vh, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 c) {
  // The indices start at the current count, so quads can be added one after another to the same
  // helper.
  const int32_t n = vh.currentVertCount();
  vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
  vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
  vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
  vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
  vh.AddTriangle(n, n + 1, n + 2);
  vh.AddTriangle(n + 2, n + 3, n);
}

// The point where a ray from `c` (inside or on the rectangle) at `angle` leaves it.
Vec2 Leave(const Rect& r, Vec2 c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // The nearest edge ahead is the exit, so the smallest t wins. Directions almost parallel to an
  // edge skip it, which avoids dividing by nearly zero. From (50, 25) in a 100 by 50 rectangle at
  // the origin, angle 0 gives t = 50 and the point (100, 25).
  float t = INFINITY;
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (!std::isfinite(t) || t < 0) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Vec4 Sprite::OuterUV() const {
  const SpriteRect r = PixelRect();
  return Uv(*this, r.x, r.y, r.x + r.width, r.y + r.height);
}

Vec4 Sprite::InnerUV() const {
  const SpriteRect r = PixelRect();
  return Uv(*this, r.x + border.left, r.y + border.bottom, r.x + r.width - border.right, r.y + r.height - border.top);
}

void Image::SetFillAmount(float amount) {
  // std::clamp lets NaN through, and NaN equals nothing, so it would be stored and dirty the mesh
  // on each call.
  if (std::isnan(amount)) return;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == m_fillAmount) return;
  m_fillAmount = amount;
  SetVerticesDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite) return;
  sprite = std::move(s);
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
  if (s == overrideSprite) return;
  overrideSprite = std::move(s);
  SetAllDirty();
}

void Image::SetType(Type t) {
  if (t == type) return;
  type = t;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
  const Sprite* s = activeSprite().get();
  const float spritePpu = s ? s->pixelsPerUnit : 100;
  const Canvas* c = canvas();
  const float ref = c ? c->referencePixelsPerUnit : 100;
  const float ppu = spritePpu / ref;
  // A zero, negative or non-finite ratio becomes 1, so callers can divide by the result. A sprite
  // at 200 on a canvas at 100 gives 2: 64 pixels cover 32 units.
  return ppu > 0 && Finite(ppu) ? ppu : 1;
}

bool Image::hasBorder() const { return activeSprite() && activeSprite()->HasBorder(); }

float Image::GetPreferredSize(Axis axis) const {
  const Sprite* s = activeSprite().get();
  if (!s) return 0;
  const SpriteRect r = s->PixelRect();
  const bool h = axis == Axis::Horizontal;
  // The middle of these types stretches or repeats, so only the borders ask for room.
  if (type == Type::Sliced || type == Type::Tiled)
    return (h ? s->border.left + s->border.right : s->border.bottom + s->border.top) / pixelsPerUnit();
  return (h ? r.width : r.height) / pixelsPerUnit();
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite().get();
  RectTransform* rect = rectTransform();
  if (!s || !rect) return;
  const SpriteRect r = s->PixelRect();
  rect->SetSizeDelta({r.width / pixelsPerUnit(), r.height / pixelsPerUnit()});
  SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  const Sprite* s = activeSprite().get();
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = Color32Value();
  const Vec4 outer = s ? s->OuterUV() : Vec4{0, 0, 1, 1};
  const Vec2 lo = r.min(), hi = r.max();
  auto simple = [&] { Quad(vh, lo, hi, {outer.x, outer.y}, {outer.z, outer.w}, c); };
  // Only a filled image goes on without a sprite, and its case leaves the switch at once, so s is
  // not null wherever it is used below.
  if (!s) {
    if (type != Type::Filled) return simple();
  }
  switch (type) {
    case Type::Simple:
      return simple();
    case Type::Sliced: {
      if (!s->HasBorder()) return simple();
      const Vec4 inner = s->InnerUV();
      const float ppu = pixelsPerUnit();
      float bl = s->border.left / ppu, br = s->border.right / ppu, bb = s->border.bottom / ppu, bt = s->border.top / ppu;
      // Borders wider than the rectangle shrink in proportion.
      if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
      }
      if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
      }
      const float xs[4] = {lo.x, lo.x + bl, hi.x - br, hi.x};
      const float ys[4] = {lo.y, lo.y + bb, hi.y - bt, hi.y};
      const float us[4] = {outer.x, inner.x, inner.z, outer.z};
      const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
          if (!fillCenter && x == 1 && y == 1) continue;
          Quad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
      return;
    }
    case Type::Tiled: {
      const SpriteRect pr = s->PixelRect();
      const float tw = pr.width / pixelsPerUnit(), th = pr.height / pixelsPerUnit();
      if (!(tw > 0 && th > 0) || !Finite(r.width) || !Finite(r.height) || r.width <= 0 || r.height <= 0) return simple();
      const double nx = std::ceil(r.width / tw), ny = std::ceil(r.height / th);
      // Counted in double and tested before the casts to int, so tiny tiles cannot overflow them;
      // the negated test also catches NaN. Too many tiles become one stretched quad.
      if (!(nx * ny <= static_cast<double>(kMaxTiles))) return simple();
      for (int j = 0; j < static_cast<int>(ny); ++j)
        for (int i = 0; i < static_cast<int>(nx); ++i) {
          const float x0 = lo.x + tw * static_cast<float>(i), y0 = lo.y + th * static_cast<float>(j);
          const float x1 = std::min(x0 + tw, hi.x), y1 = std::min(y0 + th, hi.y);
          // The last column and row are cut at the rectangle and their UVs with them: width 250
          // with tiles of 100 gives three columns, the last 50 wide and showing half the sprite.
          const Vec2 uv1{outer.x + (outer.z - outer.x) * (x1 - x0) / tw, outer.y + (outer.w - outer.y) * (y1 - y0) / th};
          Quad(vh, {x0, y0}, {x1, y1}, {outer.x, outer.y}, uv1, c);
        }
      return;
    }
    case Type::Filled:
      break;
  }
  const float a = m_fillAmount;
  if (a <= 0) return;
  // Takes the UV from the place in the full rectangle, so a partial fill crops the picture and
  // does not squeeze it.
  auto uvAt = [&](Vec2 p) {
    const float u = r.width != 0 ? (p.x - lo.x) / r.width : 0, v = r.height != 0 ? (p.y - lo.y) / r.height : 0;
    return Vec2{outer.x + (outer.z - outer.x) * u, outer.y + (outer.w - outer.y) * v};
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vec2 p0 = lo, p1 = hi;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1) p0.x = hi.x - r.width * a;
      else p1.x = lo.x + r.width * a;
    } else {
      if (fillOrigin == 1) p0.y = hi.y - r.height * a;
      else p1.y = lo.y + r.height * a;
    }
    return Quad(vh, p0, p1, uvAt(p0), uvAt(p1), c);
  }
  // Radial: a fan about the centre of the sweep.
  const int32_t o = ((fillOrigin % 4) + 4) % 4;
  Vec2 centre;
  float total, start;  // degrees; clockwise sweeps go to lower angles
  if (fillMethod == FillMethod::Radial90) {
    const Vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    centre = corners[o];
    total = 90;
    start = 90.0f - 90.0f * static_cast<float>(o);
  } else if (fillMethod == FillMethod::Radial180) {
    const Vec2 mids[4] = {{(lo.x + hi.x) / 2, lo.y}, {lo.x, (lo.y + hi.y) / 2}, {(lo.x + hi.x) / 2, hi.y}, {hi.x, (lo.y + hi.y) / 2}};
    centre = mids[o];
    total = 180;
    start = 180.0f - 90.0f * static_cast<float>(o);
  } else {
    centre = r.center();
    total = 360;
    start = -90.0f + 90.0f * static_cast<float>(o);
  }
  // Both directions must cover the same arc, so a counter-clockwise sweep begins at its far end:
  // Radial90 at origin 0 runs from 0 up to 90 instead of from 90 down to 0.
  if (!fillClockwise && total < 360) start -= total;
  const float sweep = total * a;
  const float dir = fillClockwise ? -1.0f : 1.0f;
  // The boundary points: the start, the corners inside the sweep in sweep order, the end.
  std::array<std::pair<float, Vec2>, 6> pts;
  size_t n = 0;
  const float rad = kPi / 180.0f;
  pts[n++] = {0.0f, Leave(r, centre, start * rad)};
  const Vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  for (const Vec2& k : corners) {
    const float dx = k.x - centre.x, dy = k.y - centre.y;
    // For Radial90 the centre is itself a corner and has no direction.
    if (std::abs(dx) < 1e-6f && std::abs(dy) < 1e-6f) continue;
    // Degrees from the start in sweep direction, wrapped to lie from 0 up to 360. For Radial360,
    // origin 0, clockwise, amount 0.5 on a square, start is -90 and the corners give 45, 135, 225
    // and 315; the sweep of 180 keeps the first two.
    float along = (std::atan2(dy, dx) / rad - start) * dir;
    along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
    if (along > 0 && along < sweep) pts[n++] = {along, k};
  }
  // Index 0 holds the start point and stays put; the corners must follow in sweep order or the fan
  // would fold over itself.
  for (size_t i = 2; i < n; ++i)  // at most four corners: an insertion sort
    for (size_t j = i; j > 1 && pts[j].first < pts[j - 1].first; --j) std::swap(pts[j], pts[j - 1]);
  pts[n++] = {sweep, Leave(r, centre, (start + dir * sweep) * rad)};
  const int32_t base = vh.currentVertCount();
  vh.AddVert({centre.x, centre.y, 0}, c, uvAt(centre));
  for (size_t i = 0; i < n; ++i) vh.AddVert({pts[i].second.x, pts[i].second.y, 0}, c, uvAt(pts[i].second));
  // Boundary point i - 1 is vertex base + i, so n points give n - 1 triangles; the half sweep
  // above has four points and three triangles.
  for (size_t i = 1; i < n; ++i)
    vh.AddTriangle(base, base + static_cast<int32_t>(i), base + static_cast<int32_t>(i) + 1);
}

}  // namespace engine
