/*
 * Keeps widget state and turns it into meshes, slider values and click events. Setters store a
 * value and set a dirty mark, which queues the graphic with the engine's CanvasUpdateRegistry;
 * Rebuild later fills the mesh through OnPopulateMesh and hands that same mesh to the enabled
 * effects on the object, so each effect sees what the earlier ones left. Slider input, from code
 * or pointer, passes through one clamping setter that raises the change event. Click handlers
 * check the button on their object before they invoke their listeners.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/UI.h"

namespace engine {

// ---- graphics ----

Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), raycastTarget(other.raycastTarget), material(other.material) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
  // Compares with the stored field, so after a direct write to color, passing that same colour
  // here marks nothing; SetVerticesDirty is then needed.
  if (c == color) return;
  color = c;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (m == material) return;
  material = std::move(m);
  SetMaterialDirty();
}

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
  // Built once on first use and shared by every graphic without a material of its own, so a change
  // to it shows on all of them.
  static const std::shared_ptr<Material> m = [] {
    auto d = std::make_shared<Material>();
    d->SetName("Default UI Material");
    d->shader = "UI/Default";
    return d;
  }();
  return m;
}

// A destroyed material counts as none. Both branches name lasting objects, the member or the
// static default, so the returned reference never points at a temporary.
const std::shared_ptr<Material>& Graphic::MaterialForRendering() const {
  return material && !material->IsDestroyed() ? material : DefaultMaterial();
}

void Graphic::SetVerticesDirty() {
  // The mark is set even without an object; only the queueing needs one, since the registry is
  // reached through the object's engine.
  m_vertsDirty = true;
  if (SceneObject* obj = Object()) CanvasUpdateRegistry::Of(obj->GetEngine()).MarkGraphic(this);
}

void Graphic::SetMaterialDirty() {
  m_materialDirty = true;
  if (SceneObject* obj = Object()) CanvasUpdateRegistry::Of(obj->GetEngine()).MarkGraphic(this);
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* r = rectTransform()) {
    const Transform* p = r->GetTransform()->Parent();
    // The parent is marked as well because a layout there may size or place this rectangle.
    if (RectTransform* pr = p ? RectTransform::Of(p->Object()) : nullptr) pr->MarkLayoutDirty();
    r->MarkLayoutDirty();
  }
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(Object()); }
Canvas* Graphic::canvas() const { return Canvas::Of(Object()); }

Rect Graphic::GetPixelAdjustedRect() const {
  const RectTransform* r = rectTransform();
  return r ? r->GetRect() : Rect{};
}

void Graphic::Rebuild() {
  if (m_vertsDirty) {
    // Cleared before populating, so a mark set while the mesh is being built survives this
    // rebuild.
    m_vertsDirty = false;
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    if (SceneObject* obj = Object()) {
      const auto& comps = obj->Components();
      // The index and size are read afresh on each pass, so a component added by a modifier does
      // not invalidate the loop.
      for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* effect = CastComponent<BaseMeshEffect>(c)) effect->ModifyMesh(m_mesh);
      }
    }
    // Counts mesh rebuilds only; a rebuild for the material alone leaves the number as it was.
    ++m_rebuilds;
  }
  m_materialDirty = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = Color32Value();
  vh.AddVert({r.x, r.y, 0}, c, {0, 0});
  vh.AddVert({r.x, r.y + r.height, 0}, c, {0, 1});
  vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
  vh.AddVert({r.x + r.width, r.y, 0}, c, {1, 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// ---- mesh modifiers ----

Graphic* BaseMeshEffect::graphic() const { return Object() ? Object()->GetComponent<Graphic>() : nullptr; }

void BaseMeshEffect::OnEnable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

// Rewrites the mesh as count shifted copies followed by the original, which is thus drawn last, on
// top. A quad of 4 vertices and 6 indices with the 4 outline offsets becomes 20 vertices and 30
// indices. The source is saved to the scratch lists first because the mesh's own lists are cleared
// and refilled.
void Shadow::AddCopies(VertexHelper& vh, const Vec2* offsets, size_t count) {
  auto& verts = vh.MutableVertices();
  auto& indices = vh.MutableIndices();
  m_scratchVerts.assign(verts.begin(), verts.end());
  m_scratchIndices.assign(indices.begin(), indices.end());
  const size_t n = m_scratchVerts.size();
  verts.clear();
  indices.clear();
  const Color32 shade = Color32::From(effectColor);
  for (size_t k = 0; k < count; ++k) {
    const int32_t base = static_cast<int32_t>(verts.size());
    for (UIVertex v : m_scratchVerts) {
      v.position = {v.position.x + offsets[k].x, v.position.y + offsets[k].y, v.position.z};
      Color32 c = shade;
      // Multiplies two 0..255 alphas, adding 127 to round to nearest: 128 and 127 give 16383 / 255
      // = 64, where plain division would give 63.
      if (useGraphicAlpha) c.a = static_cast<uint8_t>((static_cast<unsigned>(shade.a) * v.color.a + 127) / 255);
      v.color = c;
      verts.push_back(v);
    }
    for (int32_t i : m_scratchIndices) indices.push_back(base + i);
  }
  // The original's indices start after all the copies: 4 copies of 4 vertices put its first vertex
  // at 16.
  const int32_t base = static_cast<int32_t>(count * n);
  verts.insert(verts.end(), m_scratchVerts.begin(), m_scratchVerts.end());
  for (int32_t i : m_scratchIndices) indices.push_back(base + i);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  AddCopies(vh, &effectDistance, 1);
}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  const Vec2 d = effectDistance;
  const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  AddCopies(vh, offsets, 4);
}

// ---- raw image ----

void RawImage::SetTexture(std::shared_ptr<Texture2D> t) {
  texture = std::move(t);
  // mainTexture prefers the render texture, so one left here would hide the new texture.
  renderTexture = nullptr;
  SetMaterialDirty();
}

void RawImage::SetTexture(std::shared_ptr<RenderTexture> t) {
  // The plain texture is kept and is drawn again once the render texture is set to null.
  renderTexture = std::move(t);
  SetMaterialDirty();
}

void RawImage::SetUVRect(Rect r) {
  if (r == uvRect) return;
  uvRect = r;
  SetVerticesDirty();
}

const Asset* RawImage::mainTexture() const {
  if (renderTexture) return renderTexture.get();
  return texture.get();
}

void RawImage::SetNativeSize() {
  RectTransform* r = rectTransform();
  float w = 0, h = 0;
  if (renderTexture) {
    w = static_cast<float>(renderTexture->width);
    h = static_cast<float>(renderTexture->height);
  } else if (texture) {
    w = static_cast<float>(texture->width);
    h = static_cast<float>(texture->height);
  } else {
    return;
  }
  if (!r) return;
  // A negative uvRect extent mirrors the picture but must not give a negative size: width 256 with
  // uvRect.width -0.5 gives 128.
  r->SetSizeDelta({w * std::abs(uvRect.width), h * std::abs(uvRect.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = Color32Value();
  const Rect uv = uvRect;
  vh.AddVert({r.x, r.y, 0}, c, {uv.x, uv.y});
  vh.AddVert({r.x, r.y + r.height, 0}, c, {uv.x, uv.y + uv.height});
  vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {uv.x + uv.width, uv.y + uv.height});
  vh.AddVert({r.x + r.width, r.y, 0}, c, {uv.x + uv.width, uv.y});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// ---- slider ----

namespace {

// Returns true when the caller must drop the value. NaN has to be caught before clamping, because
// its comparisons are all false and std::clamp would pass it through. With no engine to log to, it
// is still rejected.
bool RejectNaN(const Slider& s, float v, const char* what) {
  if (!std::isnan(v)) return false;
  Engine* engine = s.Object() ? &s.Object()->GetEngine() : Engine::TryCurrent();
  if (engine) engine->Log().Error("Slider '" + s.Name() + "': a " + what + " that is not a number is ignored");
  return true;
}

}  // namespace

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  if (RejectNaN(*this, value, "value")) return;
  // std::clamp needs its low bound first, so reversed bounds are put in order: min 10, max 0 and
  // value 12 give 10.
  const float v = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
  if (v == m_value) return;
  // Stored before the event, so a listener that reads Value() sees the new value.
  m_value = v;
  if (notify) onValueChanged.Invoke(m_value);
}

bool Slider::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Object());
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

void Slider::SetFromPointer(const PointerEventData& data) {
  const RectTransform* rect = RectTransform::Of(Object());
  if (!rect || !IsInteractable()) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera, local))
    return;
  const Rect r = rect->GetRect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float length = horizontal ? r.width : r.height;
  // A rectangle without extent has no position to measure and would divide by zero.
  if (length <= 0) return;
  float t = std::clamp(horizontal ? (local.x - r.x) / length : (local.y - r.y) / length, 0.0f, 1.0f);
  // For the two reversed directions the fraction is flipped. With r.x = -100, width 200 and
  // local.x = 50, t is 0.75, or 0.25 for RightToLeft; over 0..10 that sets 2.5.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetValue(m_min + (m_max - m_min) * t);
}

void Slider::SetMinValue(float min) {
  if (RejectNaN(*this, min, "minValue")) return;
  m_min = min;
  // Clamps again and may raise the event. Moving both bounds can raise it twice: from 0..1 at
  // value 0, a minimum of 5 gives 1 (the range is briefly 1..5), then a maximum of 10 gives 5.
  SetValue(m_value);
}

void Slider::SetMaxValue(float max) {
  if (RejectNaN(*this, max, "maxValue")) return;
  m_max = max;
  SetValue(m_value);
}

// ---- clicks ----

namespace {

// A button on the object that is not interactable swallows the object's clicks.
bool Swallowed(const Component& c) {
  const Button* b = c.Object() ? c.Object()->GetComponent<Button>() : nullptr;
  return b && !b->IsInteractable();
}

}  // namespace

// A disabled button also counts as not interactable, so it silences the click listeners on its
// object through Swallowed.
bool Button::IsInteractable() const { return interactable && Enabled() && CanvasGroup::InteractableAt(Object()); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void ClickListener::OnPointerClick(const PointerEventData&) {
  // Asks the button directly, so the result does not depend on which handler gets the click first.
  if (!Swallowed(*this)) onClick.Invoke(Object());
}

void PointerClickListener::OnPointerClick(const PointerEventData& data) {
  if (!Swallowed(*this)) onPointerClick.Invoke(data);
}

// ---- colour tween ----

std::shared_ptr<Tween> DOColor(Graphic* graphic, Color to, float duration) {
  if (!graphic || graphic->IsDestroyed() || !graphic->Object()) return nullptr;
  // The callbacks hold this checked reference instead of the raw pointer, since the graphic may be
  // destroyed while the tween still exists.
  Ref<Graphic> ref(graphic);
  return TweenRunner::Of(graphic->Object()->GetEngine())
      .To(
          graphic, [ref] { return ref ? ref->color : Color{}; }, to, duration,
          [ref](Color c) {
            if (ref) ref->SetColor(c);
          });
}


// The template components (engine/UITemplates.cpp), registered with this file's object.
bool RegisterUiComponents();
namespace {
// The initializer is there for its call, which registers the components during static
// initialization; the stored result is not read here.
[[maybe_unused]] const bool g_uiRegistered = RegisterUiComponents();
}  // namespace

}  // namespace engine
