/*
 * Builds UI meshes from a polygon stored on a component of the same object, or by mirroring the
 * mesh a graphic has already produced. The two polygon images fetch the point list on each call,
 * fan it into triangles from point 0 and leave the drawing to Image when there are too few points.
 * The quadrangle panel hit-tests the same fan it draws, so a change to the fan has to be made in
 * both places. The mirror effect takes the finished triangle stream, chooses a path by image type
 * and writes the stream back.
 */
#include "ui/widgets/visuals/MeshWidgets.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "assets/TemplateComponents.h"
#include "containers/Pool.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewVertexContainer);
YARV_REGISTER_TYPE(NewQuadranglePanel);
YARV_REGISTER_TYPE(NewInDirectLight);
YARV_REGISTER_TEMPLATE_FIELDS(MirrorImage);

namespace {

// Images drawn as the object's polygon: engine.Image's fields.
[[maybe_unused]] const bool kImageFields = [] {
  engine::RegisterTemplateFields<NewQuadranglePanel>(TypeRegistry::FullNameOf<NewQuadranglePanel>(), "engine.Image");
  engine::RegisterTemplateFields<NewInDirectLight>(TypeRegistry::FullNameOf<NewInDirectLight>(), "engine.Image");
  return true;
}();

using engine::UIVertex;
using engine::Vec2;

// The result points into the container component and is not owned by the caller. Use it within the
// current call only, since removing the component or resizing its list would leave it dangling.
const std::vector<Vec2>* ContainerVerts(const engine::Component& self) {
  engine::SceneObject* obj = self.Object();
  if (!obj) return nullptr;
  const NewVertexContainer* container = obj->GetComponent<NewVertexContainer>();
  return container ? &container->Verts : nullptr;
}

// Triangles (0, i, i + 1) over n points.
void AddFan(engine::VertexHelper& vh, int32_t n) {
  // Four points give (0, 1, 2) and (0, 2, 3); fewer than three give nothing. The fan matches the
  // outline only when the whole polygon can be seen from point 0, as with a convex one.
  for (int32_t i = 1; i + 1 < n; ++i) vh.AddTriangle(0, i, i + 1);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The engine's approximate position equality.
bool SamePosition(const engine::Vec3& a, const engine::Vec3& b) {
  // Compares the squared distance, so positions less than about 0.00001 apart count as equal and
  // no square root is needed.
  const engine::Vec3 d = a - b;
  return engine::Vec3::Dot(d, d) < 1e-10f;
}

}  // namespace

// ---- NewQuadranglePanel ----

const std::vector<Vec2>* NewQuadranglePanel::Verts() const {
  YARV_HOTFIX_AS(const std::vector<Vec2>*, "NewQuadranglePanel.Verts", this);
  return ContainerVerts(*this);
}

void NewQuadranglePanel::BuildPolygon(engine::VertexHelper& vh, const std::vector<Vec2>& verts,
                                      bool withColor) const {
  YARV_HOTFIX_VOID("NewQuadranglePanel.BuildPolygon", this, &vh, &verts, withColor);
  vh.Clear();
  const engine::RectTransform* rect = rectTransform();
  const Vec2 size = rect ? rect->sizeDelta : Vec2{};
  // Without colour the vertices keep the default colour of a UIVertex, not the image's own.
  const engine::Color32 color = withColor ? Color32Value() : UIVertex{}.color;
  for (const Vec2& p : verts) {
    UIVertex v;
    v.position = {p.x, p.y, 0};
    v.color = color;
    // Shifts the point by half the size, then scales to 0..1, which takes the local origin as the
    // rectangle's centre. At size 200 x 100, point (-100, 50) gets UV (0, 1) and point (0, 0) gets
    // (0.5, 0.5).
    v.uv0 = {(p.x + size.x / 2) / size.x, (p.y + size.y / 2) / size.y};
    vh.AddVert(v);
  }
  AddFan(vh, static_cast<int32_t>(verts.size()));
}

void NewQuadranglePanel::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("NewQuadranglePanel.OnPopulateMesh", this, &vh);
  const std::vector<Vec2>* verts = Verts();
  if (!verts || verts->size() <= 2) {
    Image::OnPopulateMesh(vh);
    return;
  }
  BuildPolygon(vh, *verts, true);
}

// Sends the mesh straight to the renderer, so the three-point fallback of OnPopulateMesh does not
// apply here: one or two points give vertices but no triangles.
void NewQuadranglePanel::setUV() {
  YARV_HOTFIX_VOID("NewQuadranglePanel.setUV", this);
  const std::vector<Vec2>* verts = Verts();
  if (!verts || !Object()) return;
  engine::VertexHelper mesh;
  BuildPolygon(mesh, *verts, false);
  ComponentExtention::RequireComponent<engine::CanvasRenderer>(Object())->SetMesh(mesh);
}

bool NewQuadranglePanel::IsRaycastLocationValid(Vec2 screenPoint, engine::Camera* eventCamera) const {
  YARV_HOTFIX("NewQuadranglePanel.IsRaycastLocationValid", this, screenPoint, eventCamera);
  const std::vector<Vec2>* verts = Verts();
  if (!verts || verts->size() < 3) return true;
  const engine::RectTransform* rect = rectTransform();
  if (!rect) return true;
  Vec2 local;
  // A screen point that cannot be projected onto the rectangle's plane is a miss, whereas a
  // missing polygon or rectangle above lets the touch through.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local))
    return false;
  return isPointInQuadrangle(local);
}

bool NewQuadranglePanel::isPointInQuadrangle(Vec2 point) const {
  YARV_HOTFIX("NewQuadranglePanel.isPointInQuadrangle", this, point);
  const std::vector<Vec2>* verts = Verts();
  if (!verts || verts->size() < 3) return true;
  const std::vector<Vec2>& v = *verts;
  // Walks the same triangles as AddFan, so a touch counts exactly where the polygon is drawn.
  for (size_t i = 1; i + 1 < v.size(); ++i)
    if (pointInTriangle(point, v[0], v[i], v[i + 1])) return true;
  return false;
}

// Barycentric test without the division: u and v stay scaled by d, so their sum is compared with d
// instead of 1. For a (0, 0), b (4, 0), c (0, 4), d is 256; p (1, 1) gives u = v = 64, and 128 <=
// 256 is inside, while p (3, 3) gives 192 each, and 384 is outside. Swapping b and c swaps u and
// v, so the winding does not matter.
bool NewQuadranglePanel::pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  YARV_HOTFIX("NewQuadranglePanel.pointInTriangle", p, a, b, c);
  const Vec2 e0 = c - a, e1 = b - a, e2 = p - a;
  const float d00 = Dot(e0, e0), d01 = Dot(e0, e1), d11 = Dot(e1, e1);
  const float d20 = Dot(e2, e0), d21 = Dot(e2, e1);
  const float d = d00 * d11 - d01 * d01;
  // In exact arithmetic d is the square of twice the triangle's area and cannot be negative; only
  // rounding can bring it below zero.
  if (d < 0) LogUtils::Log("erro f_d<0");
  const float u = d20 * d11 - d21 * d01;
  const float v = d21 * d00 - d20 * d01;
  return u >= 0 && v >= 0 && u + v <= d;
}

// ---- NewInDirectLight ----

const std::vector<Vec2>* NewInDirectLight::Verts() const {
  YARV_HOTFIX_AS(const std::vector<Vec2>*, "NewInDirectLight.Verts", this);
  return ContainerVerts(*this);
}

void NewInDirectLight::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("NewInDirectLight.OnPopulateMesh", this, &vh);
  const std::vector<Vec2>* verts = Verts();
  // Needs at least four points, one more than NewQuadranglePanel: a triangle is drawn as the plain
  // image.
  if (!verts || verts->size() <= 3) {
    Image::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  const engine::Color32 color = Color32Value();
  for (size_t i = 0; i < verts->size(); ++i) {
    UIVertex v;
    v.position = {(*verts)[i].x, (*verts)[i].y, 0};
    v.color = color;
    // The first four points get (0, 0), (1, 0), (1, 1), (0, 1), the corners of a quad in order.
    // The integer division is intended: v rises by one every two points, so points 4 and 5 both
    // get v = 2.
    v.uv0 = {i % 3 == 0 ? 0.0f : 1.0f, static_cast<float>(i / 2)};
    vh.AddVert(v);
  }
  AddFan(vh, static_cast<int32_t>(verts->size()));
}

// ---- MirrorImage (no hot-fix check: it lies outside the game's own classes) ----

engine::RectTransform* MirrorImage::rectTransform() {
  // Looked up on first use and kept; while nothing is found, each call tries again.
  if (!m_RectTransform && Object())
    m_RectTransform = engine::Ref<engine::RectTransform>(Object()->GetComponent<engine::RectTransform>());
  return m_RectTransform.get();
}

void MirrorImage::SetMirrorType(MirrorType type) {
  // Setting the current type again returns here and so costs no mesh rebuild.
  if (m_MirrorType == type) return;
  m_MirrorType = type;
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

// Works on the expanded stream of three vertices per triangle, which lets the paths below copy,
// drop or flip whole triangles without index bookkeeping. Filled images are left as they are, and
// a graphic that is not an image is handled like a simple one.
void MirrorImage::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  engine::Graphic* g = graphic();
  if (!g) return;
  auto* image = dynamic_cast<engine::Image*>(g);
  if (image && image->type == engine::Image::Type::Filled) return;
  // The list is borrowed from a pool. The early returns all come before this line, so no path
  // leaves without handing it back.
  std::shared_ptr<std::vector<UIVertex>> verts = ListPool<UIVertex>::Get();
  vh.GetUIVertexStream(*verts);
  const engine::Rect r = g->GetPixelAdjustedRect();
  if (!image || image->type == engine::Image::Type::Simple)
    ApplySimple(*verts, r);
  else if (image->type == engine::Image::Type::Sliced)
    ApplySliced(*verts, r, *image);
  else
    ApplyTiled(*verts, r, *image);
  // The helper still holds the source mesh; without the clear, the new triangles would be added on
  // top of it.
  vh.Clear();
  vh.AddUIVertexTriangleStream(*verts);
  ListPool<UIVertex>::Recycle(std::move(verts));
}

void MirrorImage::ApplySimple(std::vector<UIVertex>& verts, const engine::Rect& r) const {
  for (UIVertex& v : verts) {
    // Halves the distance to the left edge: with r.x = -100 and width 200, x = 100 moves to 0 and
    // x = -100 stays. The same is done towards the bottom edge, and Mirror then fills the space
    // left free.
    if (MirrorsX()) v.position.x = (v.position.x + r.x) / 2;
    if (MirrorsY()) v.position.y = (v.position.y + r.y) / 2;
  }
  Mirror(verts, r);
}

// Appends reflected copies and keeps the source vertices. UVs are copied unchanged, which is what
// makes the picture appear mirrored. The vertical pass also covers the copies made by the
// horizontal one, so with Quarter 6 vertices become 12, then 24.
void MirrorImage::Mirror(std::vector<UIVertex>& verts, const engine::Rect& r) const {
  const engine::Vec2 c = r.center();
  const size_t n = verts.size();
  verts.reserve(m_MirrorType == MirrorType::Quarter ? 4 * n : 2 * n);
  if (MirrorsX()) {
    const size_t count = verts.size();
    for (size_t i = 0; i < count; ++i) {
      UIVertex v = verts[i];
      // With the centre at 0, x = -100 lands on 100, or on 95 with an offset of 5.
      v.position.x = 2 * c.x - v.position.x - m_OffsetDis;
      verts.push_back(v);
    }
  }
  if (MirrorsY()) {
    const size_t count = verts.size();
    for (size_t i = 0; i < count; ++i) {
      UIVertex v = verts[i];
      v.position.y = 2 * c.y - v.position.y - m_OffsetDis;
      verts.push_back(v);
    }
  }
}

void MirrorImage::ApplySliced(std::vector<UIVertex>& verts, const engine::Rect& r, const engine::Image& image) const {
  const engine::Sprite* sprite = image.activeSprite().get();
  if (!sprite || !sprite->HasBorder()) {
    ApplySimple(verts, r);
    return;
  }
  const float ppu = image.pixelsPerUnit();
  float left = sprite->border.left / ppu, bottom = sprite->border.bottom / ppu;
  float right = sprite->border.right / ppu, top = sprite->border.top / ppu;
  const float sumX = left + right, sumY = bottom + top;
  // Borders that do not fit together are shrunk in proportion: 60 and 40 in a width of 50 are
  // scaled by 0.5 to 30 and 20.
  if (sumX != 0 && sumX > r.width) {
    const float s = r.width / sumX;
    left *= s;
    right *= s;
  }
  if (sumY != 0 && sumY > r.height) {
    const float s = r.height / sumY;
    bottom *= s;
    top *= s;
  }
  const engine::Vec2 c = r.center();
  for (UIVertex& v : verts) {
    if (MirrorsX()) {
      float& x = v.position.x;
      // A left border of 30 in a width of 50 reaches past the middle. Vertices at or beyond the
      // centre line are pinned to it, which keeps them out of the half meant for the copy and can
      // collapse triangles.
      if (left > r.width / 2 && x >= c.x)
        x = c.x;
      else if (x >= left)
        x = (x + r.x) / 2;
    }
    if (MirrorsY()) {
      float& y = v.position.y;
      if (bottom > r.height / 2 && y >= c.y)
        y = c.y;
      else if (y >= bottom)
        y = (y + r.y) / 2;
    }
  }
  // Drop triangles that collapsed: the last one takes the slot, which is examined again.
  size_t count = verts.size() - verts.size() % 3;
  // With 9 vertices and a collapsed first triangle, vertices 6 to 8 move to 0 to 2, count becomes
  // 6 and i stays at 0. Triangle order is not kept. Doing this before Mirror avoids copying empty
  // triangles.
  for (size_t i = 0; i + 2 < count;) {
    const engine::Vec3 &a = verts[i].position, &b = verts[i + 1].position, &d = verts[i + 2].position;
    if (SamePosition(a, b) || SamePosition(b, d) || SamePosition(a, d)) {
      count -= 3;
      for (size_t k = 0; k < 3; ++k) verts[i + k] = verts[count + k];
    } else {
      i += 3;
    }
  }
  verts.resize(count);
  Mirror(verts, r);
}

// Moves no vertex and adds none; only the UVs of odd tiles are reversed, in place.
void MirrorImage::ApplyTiled(std::vector<UIVertex>& verts, const engine::Rect& r, const engine::Image& image) const {
  const engine::Sprite* sprite = image.activeSprite().get();
  if (!sprite || verts.size() < 3) return;
  const engine::Vec4 inner = sprite->InnerUV();  // uMin, vMin, uMax, vMax
  const float ppu = image.pixelsPerUnit();
  const engine::SpriteRect px = sprite->PixelRect();
  const float tw = px.width / ppu, th = px.height / ppu;
  // Odd tiles from the left (bottom) edge; a zero tile size gives NaN, which flips nothing.
  auto odd = [](float offset, float size) { return std::fmod(std::floor(offset / size), 2.0f) == 1.0f; };
  for (size_t i = 0; i + 2 < verts.size(); i += 3) {
    UIVertex* tri = &verts[i];
    const float minX = std::fmin(tri[0].position.x, std::fmin(tri[1].position.x, tri[2].position.x));
    const float maxX = std::fmax(tri[0].position.x, std::fmax(tri[1].position.x, tri[2].position.x));
    const float minY = std::fmin(tri[0].position.y, std::fmin(tri[1].position.y, tri[2].position.y));
    const float maxY = std::fmax(tri[0].position.y, std::fmax(tri[1].position.y, tri[2].position.y));
    // The middle of the triangle's bounding box decides the tile, and both halves of a quad share
    // it, so they flip together. With the left edge at -100 and tiles 50 wide, a middle of -25
    // lies 75 in, which is tile 1 and flips; a middle of 25 is tile 2 and does not.
    const bool flipU = MirrorsX() && odd((minX + maxX) / 2 - r.x, tw);
    const bool flipV = MirrorsY() && odd((minY + maxY) / 2 - r.y, th);
    for (size_t k = 0; k < 3; ++k) {
      // Reflects within the sprite's inner UV range, so the result stays inside it: in 0.25..0.75,
      // 0.25 becomes 0.75.
      if (flipU) tri[k].uv0.x = inner.x + inner.z - tri[k].uv0.x;
      if (flipV) tri[k].uv0.y = inner.y + inner.w - tri[k].uv0.y;
    }
  }
}

void MirrorImage::SetNativeSize() {
  auto* image = dynamic_cast<engine::Image*>(graphic());
  if (!image || !image->activeSprite()) return;
  engine::RectTransform* rect = rectTransform();
  if (!rect) return;
  const engine::SpriteRect px = image->activeSprite()->PixelRect();
  const float ppu = image->pixelsPerUnit();
  const float w = px.width / ppu, h = px.height / ppu;
  // With both anchors at one point the size delta is the size itself, not a difference from the
  // parent's size.
  rect->SetAnchorMax(rect->anchorMin);
  switch (m_MirrorType) {
    case MirrorType::Horizontal: rect->SetSizeDelta({2 * w, h}); break;
    case MirrorType::Vertical: rect->SetSizeDelta({w, 2 * h}); break;
    case MirrorType::Quarter: rect->SetSizeDelta({2 * w, 2 * h}); break;
  }
  image->SetVerticesDirty();
}

}  // namespace yarv
