// The hit test of the event system (engine/EventSystem.h): the cache of screen boxes, the
// checks made at every test, the 3D ray caster and the rectangle coordinates.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "engine/PointerOverUI.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

Camera* CanvasCamera(const Canvas* root) {
  if (!root || root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Camera* cam = root->worldCamera.get();
  return cam && !cam->IsDestroyed() ? cam : nullptr;
}

Vec2 ToScreen(const Camera* cam, Vec3 world) {
  if (!cam) return {world.x, world.y};
  const Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The box around the rectangle's corners on the screen.
Rect ScreenBox(const RectTransform& rect, const Camera* cam) {
  const auto c = rect.GetWorldCorners();
  Vec2 lo = ToScreen(cam, c[0]), hi = lo;
  for (size_t i = 1; i < c.size(); ++i) {
    const Vec2 v = ToScreen(cam, c[i]);
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return Rect::MinMax(lo, hi);
}

bool HasCanvasAbove(const SceneObject* obj) {
  for (const Transform* t = obj->GetTransform()->Parent(); t; t = t->Parent())
    if (t->Object()->GetComponent<Canvas>()) return true;
  return false;
}

// What a root canvas's screen boxes depend on from outside its tree: its own world placement
// (a parent that is no canvas's may move it), its mode and camera, and the camera's placement
// and view.
struct RootView {
  // What is read again at every test.
  struct Seen {
    uint64_t stamp = 0;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    const Camera* camera = nullptr;  // the camera the boxes go through, or null
    uint64_t cameraStamp = 0;
    std::array<float, 11> view{};
    bool operator==(const Seen&) const = default;
  };
  const Canvas* canvas = nullptr;
  Ref<Camera> camera;  // the canvas's camera handle as it was: null once that camera is gone
  Seen seen;

  static Seen Read(const Canvas* root) {
    Seen s;
    s.stamp = root->GetTransform()->WorldStamp();
    s.mode = root->renderMode;
    if (const Camera* cam = CanvasCamera(root)) {
      s.camera = cam;
      s.cameraStamp = cam->GetTransform()->WorldStamp();
      s.view = {cam->fieldOfView,  cam->nearClipPlane, cam->farClipPlane, cam->rect.x,  cam->rect.y,
                cam->rect.width,   cam->rect.height,   cam->PixelWidth(), cam->PixelHeight(), cam->Aspect(),
                cam->orthographic ? cam->orthographicSize : -1.0f};
    }
    return s;
  }
  static RootView Of(const Canvas* root) { return {root, root->worldCamera, Read(root)}; }
  // The canvas (alive while the canvas change count is unchanged) still shows its boxes as then.
  bool Current() const { return camera.get() == canvas->worldCamera.get() && Read(canvas) == seen; }
};

// Every object with a graphic and a rectangle below the root canvases, in walk order, with
// its screen box; rebuilt when a canvas's tree changed or a root canvas's view of the screen.
struct HitCache {
  struct Entry {
    SceneObject* obj;
    Canvas* root;
    int32_t canvasNode;  // the nearest canvas on it or above it, in `canvases`
    int32_t gateNode;    // the nearest object on it or above it that can refuse rays, in `gates`
  };
  // Objects that carry a ray caster, a filter, a mask or a canvas group (enabled or not), as a
  // tree like `canvases`; `groups`: this one or one above carries a canvas group.
  struct GateNode {
    const SceneObject* obj;
    int32_t up;
    bool groups;
  };
  std::vector<GateNode> gates;
  // The canvases above each entry, as a tree: each node names the next canvas up (-1: none).
  struct CanvasNode {
    Canvas* canvas;
    int32_t up;
  };
  std::vector<CanvasNode> canvases;
  const Engine* engine = nullptr;
  uint64_t version = ~uint64_t{0};
  std::vector<Rect> boxes;  // apart from the rest, for a tight loop
  std::vector<Entry> entries;
  // The walk carries each object's world placement and rectangle down from its parent, by
  // the same arithmetic as Transform::TransformPoint and RectTransform::GetRect.
  struct Item {
    Transform* t;
    Vec3 pos;
    Quat rot;
    Vec3 scale;
    Rect rect;  // the object's rectangle in its local space; empty without one
    int32_t canvasNode;
    int32_t gateNode;
  };
  std::vector<Item> stack;
  std::vector<PhysicsRaycaster*> casters;  // in creation order
  std::vector<RootView> roots;

  bool Current(const Engine& e) const {
    if (engine != &e || version != Transform::CanvasChangeCount()) return false;
    return std::all_of(roots.begin(), roots.end(), [](const RootView& r) { return r.Current(); });
  }

  static Rect RectIn(const RectTransform& rt, const Rect& parent) {
    const Vec2 span = rt.anchorMax - rt.anchorMin;
    const Vec2 size{parent.width * span.x + rt.sizeDelta.x, parent.height * span.y + rt.sizeDelta.y};
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  }

  static Rect BoxOf(const Item& it, const Camera* cam) {
    const Rect& r = it.rect;
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                           {r.x + r.width, r.y, 0}};
    Vec2 lo{0, 0}, hi{0, 0};
    for (int i = 0; i < 4; ++i) {
      const Vec2 v = ToScreen(cam, it.pos + it.rot * Vec3::Scale(it.scale, local[i]));
      lo = i == 0 ? v : Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
      hi = i == 0 ? v : Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return Rect::MinMax(lo, hi);
  }

  void Build(Engine& e) {
    boxes.clear();
    entries.clear();
    canvases.clear();
    gates.clear();
    roots.clear();
    casters = e.FindObjectsOfType<PhysicsRaycaster>(true);
    for (Canvas* root : e.FindObjectsOfType<Canvas>(true)) {
      if (HasCanvasAbove(root->Object())) continue;
      roots.push_back(RootView::Of(root));
      Camera* cam = CanvasCamera(root);
      Transform* rt = root->GetTransform();
      const RectTransform* rootRect = RectTransform::Of(root->Object());
      stack.clear();
      canvases.push_back({root, -1});
      stack.push_back({rt, rt->Position(), rt->Rotation(), rt->LossyScale(), rootRect ? rootRect->GetRect() : Rect{},
                       static_cast<int32_t>(canvases.size() - 1), -1});
      while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        SceneObject* obj = it.t->Object();
        const RectTransform* rect = nullptr;
        bool graphic = false, gate = false, group = false;
        for (const auto& c : obj->Components()) {
          if (c->IsDestroyed()) continue;
          const Component* k = c.get();
          if (!rect) rect = dynamic_cast<const RectTransform*>(k);
          graphic = graphic || dynamic_cast<const Graphic*>(k);
          group = group || dynamic_cast<const CanvasGroup*>(k);
          gate = gate || group || dynamic_cast<const GraphicRaycaster*>(k) || dynamic_cast<const Mask*>(k) ||
                 dynamic_cast<const RectMask2D*>(k) || dynamic_cast<const ICanvasRaycastFilter*>(k);
          if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested != root) {
            canvases.push_back({nested, it.canvasNode});
            it.canvasNode = static_cast<int32_t>(canvases.size() - 1);
          }
        }
        if (gate) {
          const bool above = it.gateNode >= 0 && gates[static_cast<size_t>(it.gateNode)].groups;
          gates.push_back({obj, it.gateNode, group || above});
          it.gateNode = static_cast<int32_t>(gates.size() - 1);
        }
        if (rect && graphic) {
          boxes.push_back(BoxOf(it, cam));
          entries.push_back({obj, root, it.canvasNode, it.gateNode});
        }
        for (size_t i = it.t->ChildCount(); i-- > 0;) {
          Transform* child = it.t->Child(i);
          const RectTransform* cr = RectTransform::Of(child->Object());
          stack.push_back({child, it.pos + it.rot * Vec3::Scale(it.scale, child->LocalPosition()),
                           it.rot * child->LocalRotation(), Vec3::Scale(it.scale, child->LocalScale()),
                           cr ? RectIn(*cr, it.rect) : Rect{}, it.canvasNode, it.gateNode});
        }
      }
    }
    engine = &e;
    version = Transform::CanvasChangeCount();
  }
};

HitCache& CacheFor(Engine& e) {
  static HitCache cache;
  if (!cache.Current(e)) cache.Build(e);
  return cache;
}

bool Accepts(const SceneObject* obj, Vec2 p, Camera* cam) {
  for (const auto& c : obj->Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* f = dynamic_cast<const ICanvasRaycastFilter*>(c.get()); f && !f->IsRaycastLocationValid(p, cam))
      return false;
  }
  return true;
}

bool Clips(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if ((dynamic_cast<const Mask*>(c.get()) || dynamic_cast<const RectMask2D*>(c.get())) && !c->IsDestroyed() &&
        c->Enabled())
      return true;
  return false;
}

bool RaycasterOff(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (dynamic_cast<const GraphicRaycaster*>(c.get()) && !c->IsDestroyed() && !c->Enabled()) return true;
  return false;
}

// The order an entry sorts with, read now; false when a canvas above it is disabled.
bool OrderOf(const HitCache& cache, const HitCache::Entry& e, int32_t& order) {
  bool ordered = false;
  for (int32_t n = e.canvasNode; n >= 0; n = cache.canvases[static_cast<size_t>(n)].up) {
    const Canvas* c = cache.canvases[static_cast<size_t>(n)].canvas;
    if (!c->Enabled()) return false;
    if (!ordered && (c == e.root || c->overrideSorting)) {
      order = c->sortingOrder;
      ordered = true;
    }
  }
  return true;
}

// The other checks read at every hit of an object whose box holds the point: its graphics,
// then the objects on it or above it that can refuse rays.
bool TakesHit(const HitCache& cache, const HitCache::Entry& e, Vec2 p) {
  const SceneObject* obj = e.obj;
  if (!obj->ActiveInHierarchy()) return false;
  bool target = false;
  for (const auto& c : obj->Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && !c->IsDestroyed() && g->Enabled() && g->raycastTarget)
      target = true;
  if (!target || e.gateNode < 0) return target;
  Camera* cam = CanvasCamera(e.root);
  for (int32_t n = e.gateNode; n >= 0; n = cache.gates[static_cast<size_t>(n)].up) {
    const SceneObject* o = cache.gates[static_cast<size_t>(n)].obj;
    if (RaycasterOff(o) || !Accepts(o, p, cam)) return false;
    if (o != obj && Clips(o))
      if (const RectTransform* rect = RectTransform::Of(o); rect && !ScreenBox(*rect, cam).Contains(p)) return false;
  }
  return !cache.gates[static_cast<size_t>(e.gateNode)].groups || CanvasGroup::BlocksRaycastsAt(obj);
}

void FillUi(RaycastResult& r, const HitCache::Entry& e, Vec2 p, int32_t order, size_t depth) {
  r.gameObject = Ref<SceneObject>(e.obj);
  r.camera = CanvasCamera(e.root);
  r.sortingOrder = order;
  r.depth = static_cast<int32_t>(depth);
  r.distance = 0;
  r.screenPosition = p;
  Vec3 world{p.x, p.y, 0};
  if (const RectTransform* rect = RectTransform::Of(e.obj))
    (void)RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, p, r.camera, world);
  r.worldPosition = world;
}

// The nearest 3D hit of every enabled physics ray caster, cameras of higher depth first.
bool Raycast3D(const HitCache& cache, Vec2 p, RaycastResult& out) {
  bool found = false;
  float bestDepth = 0;
  for (const PhysicsRaycaster* c : cache.casters) {
    if (!c->IsActiveAndEnabled()) continue;
    const Camera* cam = c->Object()->GetComponent<Camera>();
    if (!cam || !cam->Enabled()) continue;
    RaycastResult r;
    if (!c->Raycast(p, r)) continue;
    if (!found || cam->depth > bestDepth || (cam->depth == bestDepth && r.distance < out.distance)) {
      out = r;
      bestDepth = cam->depth;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool PhysicsRaycaster::Raycast(Vec2 screen, RaycastResult& out) const {
  const Camera* cam = Object() ? Object()->GetComponent<Camera>() : nullptr;
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  const auto hit = Physics::Raycast(ray.origin, ray.direction, cam->farClipPlane, cam->cullingMask & eventMask);
  if (!hit || !hit->collider) return false;
  out.gameObject = Ref<SceneObject>(hit->collider->Object());
  out.camera = const_cast<Camera*>(cam);
  out.distance = hit->distance;
  out.worldPosition = hit->point;
  out.screenPosition = screen;
  out.sortingOrder = 0;
  out.depth = 0;
  return true;
}

bool EventSystem::RaycastTop(Engine& engine, Vec2 screen, RaycastResult& out) {
  if (RaycastUIOnly(engine, screen, out)) return true;
  return Raycast3D(CacheFor(engine), screen, out);
}

bool RaycastUIOnly(Engine& engine, Vec2 screen, RaycastResult& out) {
  const HitCache& cache = CacheFor(engine);
  const Rect* boxes = cache.boxes.data();
  bool found = false;
  int32_t bestOrder = 0;
  size_t best = 0;
  // From the end of the walk: an earlier object wins only with a higher order, so the full
  // checks run only for those that could.
  for (size_t i = cache.boxes.size(); i-- > 0;) {
    if (!boxes[i].Contains(screen)) continue;
    const HitCache::Entry& e = cache.entries[i];
    int32_t order = 0;
    if (!OrderOf(cache, e, order) || (found && order <= bestOrder) || !TakesHit(cache, e, screen)) continue;
    found = true;
    bestOrder = order;
    best = i;
  }
  if (found) FillUi(out, cache.entries[best], screen, bestOrder, best);
  return found;
}

SceneObject* EventSystem::Raycast(Engine& engine, Vec2 screen) {
  RaycastResult r;
  return RaycastTop(engine, screen, r) ? r.gameObject.get() : nullptr;
}

void EventSystem::RaycastAll(Engine& engine, Vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  const HitCache& cache = CacheFor(engine);
  for (size_t i = 0; i < cache.boxes.size(); ++i) {
    int32_t order = 0;
    if (!cache.boxes[i].Contains(screen) || !OrderOf(cache, cache.entries[i], order) ||
        !TakesHit(cache, cache.entries[i], screen))
      continue;
    FillUi(out.emplace_back(), cache.entries[i], screen, order, i);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
  });
  std::vector<std::pair<float, RaycastResult>> hits3d;
  for (const PhysicsRaycaster* c : cache.casters) {
    const Camera* cam = c->Object()->GetComponent<Camera>();
    if (!c->IsActiveAndEnabled() || !cam || !cam->Enabled()) continue;
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    for (const RaycastHit& h : Physics::RaycastAll(ray.origin, ray.direction, cam->farClipPlane,
                                                   cam->cullingMask & c->eventMask)) {
      if (!h.collider) continue;
      RaycastResult r;
      r.gameObject = Ref<SceneObject>(h.collider->Object());
      r.camera = const_cast<Camera*>(cam);
      r.distance = h.distance;
      r.worldPosition = h.point;
      r.screenPosition = screen;
      hits3d.emplace_back(cam->depth, r);
    }
  }
  std::stable_sort(hits3d.begin(), hits3d.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second.distance < b.second.distance;
  });
  for (auto& [depth, r] : hits3d) out.push_back(r);
}

// ---- coordinates ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec3& world) {
  const Transform* t = rect.GetTransform();
  if (!t) return false;
  const Vec3 origin = t->Position();
  const Vec3 normal = t->Rotation() * Vec3{0, 0, 1};
  Vec3 from{screen.x, screen.y, origin.z}, dir{0, 0, 1};
  if (camera) {
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    from = ray.origin;
    dir = ray.direction;
  }
  const float denom = Vec3::Dot(normal, dir);
  if (std::fabs(denom) < 1e-6f) return false;
  const float d = Vec3::Dot(origin - from, normal) / denom;
  world = from + dir * d;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  const Vec3 l = rect.GetTransform()->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                        const Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) { return ToScreen(camera, world); }

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas*) { return rect.GetRect(); }

Camera* RectTransformUtility::EventCameraOf(const SceneObject* obj) {
  const Canvas* c = obj ? Canvas::Of(obj) : nullptr;
  return CanvasCamera(c ? c->RootCanvas() : nullptr);
}

Vec2 RectTransformUtility::ScreenSize(Engine& engine) {
  const Display& d = engine.Dev().display;
  return {static_cast<float>(d.Width()), static_cast<float>(d.Height())};
}

}  // namespace engine
