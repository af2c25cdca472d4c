/*
 * Computes rectangles on demand from the parent's rectangle and writes the resulting positions
 * into the Transforms. The setters for anchors, pivot, size and position store their value and end
 * in Changed, which places this rectangle at once, notifies its graphics, layout groups and
 * listeners of a new size, and queues children and layouts in CanvasUpdateRegistry. Canvas and
 * group queries keep no cache: they walk up the parents on each call and pass over destroyed or
 * disabled components. A scaler only computes its factor and registers itself; the canvas update
 * applies it.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
float& At(Vec2& v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }

}  // namespace

Rect Rect::Intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp turns the width of -10 into 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// ---- rectangles ----

RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other),
      anchoredPosition3D(other.anchoredPosition3D),
      sizeDelta(other.sizeDelta),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot) {}

RectTransform* RectTransform::Of(const SceneObject* obj) { return obj ? obj->Rect() : nullptr; }

Rect RectTransform::ParentRect() const {
  const Transform* t = GetTransform();
  const Transform* p = t ? t->Parent() : nullptr;
  const RectTransform* pr = p ? Of(p->Object()) : nullptr;
  return pr ? pr->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  // ParentRect calls GetRect on the parent, so this recurses up to the first ancestor without a
  // rectangle. With a parent 800 wide, anchors 0 and 1, sizeDelta.x -20 and pivot.x 0.5, the width
  // is 780 and x is -390.
  const Rect p = ParentRect();
  const Vec2 size = Mul(p.size(), anchorMax - anchorMin) + sizeDelta;
  const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
  return {min.x, min.y, size.x, size.y};
}

Vec3 RectTransform::LocalPositionFromRect() const {
  const Rect p = ParentRect();
  // The pivot picks the reference point between the anchors: with a parent from -400 to 400,
  // anchors 0 and 1 and pivot 0.25, it lies at -400 + 800 * 0.25 = -200.
  const Vec2 ref = p.min() + Mul(p.size(), Lerp(anchorMin, anchorMax, pivot));
  return {ref.x + anchoredPosition3D.x, ref.y + anchoredPosition3D.y, anchoredPosition3D.z};
}

void RectTransform::ApplyLocalPosition() {
  if (Transform* t = GetTransform()) t->SetLocalPosition(LocalPositionFromRect());
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta, pivot); }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition3D = {p.x, p.y, anchoredPosition3D.z};
  Changed();
}

void RectTransform::SetAnchoredPosition3D(Vec3 p) {
  anchoredPosition3D = p;
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  sizeDelta = size;
  Changed();
}

void RectTransform::SetAnchorMin(Vec2 a) {
  anchorMin = a;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 a) {
  anchorMax = a;
  Changed();
}

void RectTransform::SetPivot(Vec2 p) {
  pivot = p;
  Changed();
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 d = offset - OffsetMin();
  sizeDelta = sizeDelta - d;
  // Moving by (1 - pivot) of the change keeps the upper-right corner fixed. With pivot 0.5, size
  // 100 and position 0, going from offset -50 to -70 gives d = -20, size 120 and position -10, so
  // OffsetMax is still 50.
  const Vec2 move = Mul(d, Vec2{1, 1} - pivot);
  anchoredPosition3D = {anchoredPosition3D.x + move.x, anchoredPosition3D.y + move.y, anchoredPosition3D.z};
  Changed();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 d = offset - OffsetMax();
  sizeDelta = sizeDelta + d;
  // Here the lower-left corner must stay, so the position takes the pivot's share of the change.
  const Vec2 move = Mul(d, pivot);
  anchoredPosition3D = {anchoredPosition3D.x + move.x, anchoredPosition3D.y + move.y, anchoredPosition3D.z};
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 parent = ParentRect().size();
  Vec2 span = anchorMax - anchorMin;
  // Removes the part of the size that the anchors supply: for size 300 in a parent 800 wide with
  // anchors 0.25 and 0.75, sizeDelta becomes 300 - 400 = -100.
  At(sizeDelta, axis) = size - At(parent, axis) * At(span, axis);
  Changed();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
          Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  // An ancestor may have changed size while its descendants still wait to be placed; without this
  // step the corners would come from outdated Transform positions.
  if (CanvasUpdateRegistry::PlacementsPending())
    if (SceneObject* obj = Object()) CanvasUpdateRegistry::Of(obj->GetEngine()).PlacePending();
  std::array<Vec3, 4> c = GetLocalCorners();
  if (const Transform* t = GetTransform())
    for (Vec3& v : c) v = t->TransformPoint(v);
  return c;
}

Rect RectTransform::CanvasRect() const {
  std::array<Vec3, 4> c = GetWorldCorners();
  const Canvas* canvas = Object() ? Canvas::Of(Object()) : nullptr;
  const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (root)
    for (Vec3& v : c) v = root->GetTransform()->InverseTransformPoint(v);
  Vec2 lo{c[0].x, c[0].y}, hi = lo;
  // Under rotation or a negative scale any corner can be the extreme one, so all four are
  // compared.
  for (const Vec3& v : c) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return Rect::MinMax(lo, hi);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  Transform* t = GetTransform();
  if (!t) return;
  if (!worldPositionStays) {
    t->SetParent(parent, false);
    Changed();
    return;
  }
  // Must be read before the Transform moves, since GetRect depends on the current parent.
  const Vec2 size = GetRect().size();
  t->SetParent(parent, true);
  const Rect p = ParentRect();
  const Vec2 ref = p.min() + Mul(p.size(), Lerp(anchorMin, anchorMax, pivot));
  const Vec3 local = t->LocalPosition();
  // Solves LocalPositionFromRect for the anchored position, so that Changed writes back the same
  // local position. The size is solved likewise: width 100 under a parent 800 wide with anchors 0
  // and 1 gives sizeDelta.x = -700.
  anchoredPosition3D = {local.x - ref.x, local.y - ref.y, local.z};
  sizeDelta = size - Mul(p.size(), anchorMax - anchorMin);
  Changed();
}

size_t RectTransform::GetSiblingIndex() const { return GetTransform() ? GetTransform()->GetSiblingIndex() : 0; }

void RectTransform::SetSiblingIndex(size_t index) {
  if (!GetTransform()) return;
  GetTransform()->SetSiblingIndex(index);
  MarkLayoutDirty();
}

void RectTransform::SetAsFirstSibling() { SetSiblingIndex(0); }
void RectTransform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

void RectTransform::MarkLayoutDirty() {
  if (SceneObject* obj = Object()) CanvasUpdateRegistry::Of(obj->GetEngine()).MarkLayout(this);
}

void RectTransform::OnEnable() {
  // Sets the baseline for Propagate, so a later change that keeps this size is not reported as a
  // resize.
  m_lastSize = GetRect().size();
  m_sizeKnown = true;
}

void RectTransform::Changed() {
  Transform::NoteChange();
  Propagate(true);
  MarkLayoutDirty();
}

void RectTransform::Propagate(bool self) {
  SceneObject* obj = Object();
  if (!obj) return;
  ApplyLocalPosition();
  const Vec2 size = GetRect().size();
  // With no size recorded yet there is nothing to compare, so `self` decides; Changed passes true,
  // which makes a first change count as a resize.
  const bool resized = m_sizeKnown ? !(size == m_lastSize) : self;
  // Stored before the listeners run: one that calls a setter re-enters here and must compare with
  // the new size, or the same resize would be raised again.
  m_lastSize = size;
  m_sizeKnown = true;
  if (resized) {
    for (const auto& c : obj->Components()) {
      if (c->IsDestroyed()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetVerticesDirty();
      else if (auto* lg = dynamic_cast<LayoutGroup*>(c.get())) lg->SetDirty();
    }
    sizeChanged.Invoke(this);
  }
  // The children follow at the canvas update: many changes in a row place them once. A child's
  // place depends on this rectangle's size and pivot only, so a move that keeps both (a scrolled
  // list, a dragged panel) leaves them where they are.
  if (!m_childrenPlaced || !(size == m_placedSize) || !(pivot == m_placedPivot)) {
    // The size and pivot are recorded only when there are children to queue; without any, the
    // earlier record stays as it was.
    if (const Transform* t = GetTransform(); t && t->ChildCount() > 0) {
      m_placedSize = size;
      m_placedPivot = pivot;
      m_childrenPlaced = true;
      CanvasUpdateRegistry::Of(obj->GetEngine()).MarkPlacement(this);
    }
  }
}

// ---- canvases ----

Canvas* Canvas::Of(const SceneObject* obj) {
  for (const Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->Object()->Components())
      if (auto* canvas = CastComponent<Canvas>(c.get()); canvas && !c->IsDestroyed() && c->Enabled()) return canvas;
  return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
  const Transform* t = GetTransform();
  // Starts at the parent object, because Of would find this canvas itself.
  return t && t->Parent() ? Of(t->Parent()->Object()) : nullptr;
}

Canvas* Canvas::RootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->ParentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

int32_t Canvas::SortingOrderInEffect() const {
  if (overrideSorting) return sortingOrder;
  const Canvas* parent = ParentCanvas();
  // The recursion ends at the first canvas with overrideSorting or at the root. A plain canvas of
  // order 9 below a root of order 5 sorts with 5.
  return parent ? parent->SortingOrderInEffect() : sortingOrder;
}

void Canvas::ForceUpdateCanvases() {
  if (Engine* e = Engine::TryCurrent()) CanvasUpdateRegistry::Of(*e).PerformUpdate();
}

void Canvas::RemapReferences(const CloneMap& map) {
  if (!worldCamera.Raw()) return;
  // A camera cloned together with this canvas is replaced by its copy; one outside the map stays
  // referenced.
  auto it = map.find(static_cast<const EngineObject*>(worldCamera.Raw()));
  if (it != map.end()) worldCamera = Ref<Camera>(dynamic_cast<Camera*>(it->second));
}

CanvasScaler::CanvasScaler(const CanvasScaler& other)
    : Cloneable(other),
      uiScaleMode(other.uiScaleMode),
      scaleFactor(other.scaleFactor),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      referencePixelsPerUnit(other.referencePixelsPerUnit) {}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Written as a negated test so that NaN sides also end up here, keeping them out of the
  // logarithms.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
  // std::clamp would pass NaN through, so NaN is first turned into 0, which scales by width.
  const float m = std::clamp(std::isnan(matchWidthOrHeight) ? 0.0f : matchWidthOrHeight, 0.0f, 1.0f);
  const float lw = std::log2(screen.x / referenceResolution.x);
  const float lh = std::log2(screen.y / referenceResolution.y);
  // For screen 1600x600, reference 800x600 and m = 0.5, the logarithms are 1 and 0, giving 2^0.5,
  // about 1.41.
  return std::exp2((1 - m) * lw + m * lh);
}

void CanvasScaler::OnEnable() {
  // The canvas update applies a scaler only on a change, so the remembered factor is cleared to
  // have it applied again after re-enabling.
  m_appliedFactor = 0;
  CanvasUpdateRegistry::Of(Object()->GetEngine()).AddScaler(this);
}

void CanvasScaler::OnDisable() { CanvasUpdateRegistry::Of(Object()->GetEngine()).RemoveScaler(this); }

// ---- canvas groups ----

namespace {

// Walks the enabled groups from the object up; `visit` returns false to stop.
template <class F>
void WalkGroups(const SceneObject* obj, F visit) {
  for (const Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->Object()->Components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || c->IsDestroyed() || !c->Enabled()) continue;
      visit(*g);
      // The stop takes effect only after this object's components are done, so the ignoring group
      // itself and any others beside it still count.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneObject* obj) {
  // Starts at 1, the result when no group applies. Alphas of 0.5 on the object and 0.5 on its
  // parent give 0.25, or 0.5 if the object's group ignores its parents.
  float a = 1;
  WalkGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* obj) {
  bool on = true;
  // One false flag on the walk decides the result, and a true one further up cannot restore it.
  WalkGroups(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* obj) {
  bool on = true;
  WalkGroups(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine
