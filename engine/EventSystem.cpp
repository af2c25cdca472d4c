#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

// On a canvas, with every canvas on it and above it enabled.
bool OnShownCanvas(const SceneObject* obj) {
  bool found = false;
  for (const Transform* t = obj->GetTransform(); t; t = t->Parent()) {
    if (const Canvas* c = t->Object()->GetComponent<Canvas>()) {
      if (!c->Enabled()) return false;
      found = true;
    }
  }
  return found;
}

bool HasCanvasAbove(const SceneObject* obj) {
  for (const Transform* t = obj->GetTransform()->Parent(); t; t = t->Parent())
    if (t->Object()->GetComponent<Canvas>()) return true;
  return false;
}

// The axis-aligned box around the rectangle's world corners (x, y).
Rect WorldBox(const RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  Vec2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vec3& v : c) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return Rect::MinMax(lo, hi);
}

template <class T>
bool HasEnabled(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (dynamic_cast<const T*>(c.get()) && !c->IsDestroyed() && c->Enabled()) return true;
  return false;
}

bool RaycasterOff(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (dynamic_cast<const GraphicRaycaster*>(c.get()) && !c->IsDestroyed() && !c->Enabled()) return true;
  return false;
}

// An enabled graphic that takes hits, a rectangle that holds the point and canvas groups that
// let rays through (the object is known to be active).
bool Hits(const SceneObject* obj, Vec2 p) {
  const RectTransform* rect = RectTransform::Of(obj);
  if (!rect) return false;
  bool target = false;
  for (const Graphic* g : obj->GetComponents<Graphic>())
    if (g->Enabled() && g->raycastTarget) target = true;
  if (!target || !WorldBox(*rect).Contains(p)) return false;
  return CanvasGroup::BlocksRaycastsAt(obj);
}

std::vector<std::pair<Ref<Component>, IPointerClickHandler*>> HandlersOf(const SceneObject* obj) {
  std::vector<std::pair<Ref<Component>, IPointerClickHandler*>> out;
  for (const auto& c : obj->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get())) out.emplace_back(Ref<Component>(c.get()), h);
  }
  return out;
}

// The object, or the nearest above it, that carries an active and enabled click handler.
SceneObject* HandlerObject(SceneObject* hit) {
  for (Transform* t = hit->GetTransform(); t; t = t->Parent())
    if (!HandlersOf(t->Object()).empty()) return t->Object();
  return nullptr;
}

SceneObject* Deliver(Engine& engine, SceneObject* hit, SceneObject* handler, Vec2 position) {
  PointerEventData data;
  data.position = position;
  data.button = 0;
  data.raycastObject = Ref<SceneObject>(hit);
  data.pointerPress = Ref<SceneObject>(handler);
  for (auto& [ref, h] : HandlersOf(handler)) {
    if (!ref) continue;  // gone during an earlier handler
    engine.Guard("OnPointerClick", [&, h = h] { h->OnPointerClick(data); });
  }
  return handler;
}

}  // namespace

EventSystem* EventSystem::Current(Engine& engine) {
  for (EventSystem* es : engine.FindObjectsOfType<EventSystem>())
    if (es->Enabled()) return es;
  return nullptr;
}

SceneObject* EventSystem::Raycast(Engine& engine, Vec2 screen) {
  SceneObject* best = nullptr;
  int32_t bestOrder = 0;
  struct Item {
    Transform* t;
    int32_t order;
    Rect clip;  // the masks above, when clipped
    bool clipped;
  };
  std::vector<Item> stack;
  for (Canvas* root : engine.FindObjectsOfType<Canvas>()) {
    if (!root->Enabled() || HasCanvasAbove(root->Object())) continue;
    stack.push_back({root->GetTransform(), root->sortingOrder, {}, false});
    while (!stack.empty()) {
      Item item = stack.back();
      stack.pop_back();
      SceneObject* obj = item.t->Object();
      if (!obj->ActiveSelf() || RaycasterOff(obj)) continue;
      int32_t order = item.order;
      if (obj != root->Object()) {
        if (const Canvas* c = obj->GetComponent<Canvas>()) {
          if (!c->Enabled()) continue;
          if (c->overrideSorting) order = c->sortingOrder;
        }
      }
      // The walk visits objects in hierarchy order, so at equal order the later one wins.
      if ((!best || order >= bestOrder) && (!item.clipped || item.clip.Contains(screen)) && Hits(obj, screen)) {
        best = obj;
        bestOrder = order;
      }
      if (HasEnabled<Mask>(obj) || HasEnabled<RectMask2D>(obj)) {
        if (const RectTransform* rect = RectTransform::Of(obj)) {
          const Rect box = WorldBox(*rect);
          item.clip = item.clipped ? item.clip.Intersect(box) : box;
          item.clipped = true;
        }
      }
      for (size_t i = item.t->ChildCount(); i-- > 0;) stack.push_back({item.t->Child(i), order, item.clip, item.clipped});
    }
  }
  return best;
}

SceneObject* EventSystem::Click(SceneObject* target) {
  if (!target || target->IsDestroyed()) return nullptr;
  Engine& engine = target->GetEngine();
  if (!Current(engine) || !target->ActiveInHierarchy() || !OnShownCanvas(target)) return nullptr;
  SceneObject* handler = HandlerObject(target);
  if (!handler) return nullptr;
  const Vec3 centre = target->GetTransform()->Position();
  return Deliver(engine, target, handler, {centre.x, centre.y});
}

void EventSystem::OnUpdate() {
  Engine& engine = Object()->GetEngine();
  const Input& in = engine.Inputs();
  const bool down = in.GetButtonDown(0), up = in.GetButtonUp(0);
  if (!down && !up) return;
  if (Current(engine) != this) {
    ForgetPress();
    return;
  }
  const Vec2 p = in.PointerPosition();
  auto press = [&] {
    SceneObject* hit = Raycast(engine, p);
    m_pressed = Ref<SceneObject>(hit ? HandlerObject(hit) : nullptr);
    m_pressing = true;
  };
  auto release = [&] {
    if (!m_pressing) return;
    const Ref<SceneObject> pressed = std::exchange(m_pressed, nullptr);
    m_pressing = false;
    if (!pressed) return;
    SceneObject* hit = Raycast(engine, p);
    if (hit && HandlerObject(hit) == pressed.get()) Deliver(engine, hit, pressed.get(), p);
  };
  // Both edges in one frame: a tap, or (with the button held at the end) a release and a
  // new press.
  if (down && up && in.GetButton(0)) {
    release();
    press();
  } else {
    if (down) press();
    if (up) release();
  }
}

void EventSystem::OnDisable() { ForgetPress(); }

void EventSystem::ForgetPress() {
  m_pressed = nullptr;
  m_pressing = false;
}

}  // namespace engine
