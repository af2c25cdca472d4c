// The hit test of the event system (engine/EventSystem.h): the cache of screen boxes, the
// checks made at every test, the 3D ray caster and the rectangle coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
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

// Every object with a graphic and a rectangle below the root canvases, in walk order, with
// its screen box; rebuilt when the transform hierarchy changed.
struct HitCache {
  struct Entry {
    SceneObject* obj;
    Canvas* root;
  };
  const Engine* engine = nullptr;
  uint64_t version = ~uint64_t{0};
  std::vector<Rect> boxes;  // apart from the rest, for a tight loop
  std::vector<Entry> entries;
  std::vector<Transform*> stack;
  std::vector<PhysicsRaycaster*> casters;  // in creation order

  void Build(Engine& e) {
    boxes.clear();
    entries.clear();
    casters = e.FindObjectsOfType<PhysicsRaycaster>(true);
    for (Canvas* root : e.FindObjectsOfType<Canvas>(true)) {
      if (HasCanvasAbove(root->Object())) continue;
      Camera* cam = CanvasCamera(root);
      stack.clear();
      stack.push_back(root->GetTransform());
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject* obj = t->Object();
        if (const RectTransform* rect = RectTransform::Of(obj); rect && obj->GetComponent<Graphic>()) {
          boxes.push_back(ScreenBox(*rect, cam));
          entries.push_back({obj, root});
        }
        for (size_t i = t->ChildCount(); i-- > 0;) stack.push_back(t->Child(i));
      }
    }
    engine = &e;
    version = Transform::ChangeCount();
  }
};

HitCache& CacheFor(Engine& e) {
  static HitCache cache;
  if (cache.engine != &e || cache.version != Transform::ChangeCount()) cache.Build(e);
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

// The checks read at every hit of an object whose box holds the point. Answers whether it
// takes the hit, and its canvas order.
bool TakesHit(const HitCache::Entry& e, Vec2 p, int32_t& order) {
  const SceneObject* obj = e.obj;
  if (!obj->ActiveInHierarchy() || !e.root->Enabled()) return false;
  bool target = false;
  for (const auto& c : obj->Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && !c->IsDestroyed() && g->Enabled() && g->raycastTarget)
      target = true;
  if (!target) return false;
  Camera* cam = CanvasCamera(e.root);
  bool ordered = false;
  for (const Transform* t = obj->GetTransform(); t; t = t->Parent()) {
    const SceneObject* o = t->Object();
    if (RaycasterOff(o) || !Accepts(o, p, cam)) return false;
    if (o != obj && Clips(o))
      if (const RectTransform* rect = RectTransform::Of(o); rect && !ScreenBox(*rect, cam).Contains(p)) return false;
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      if (!c->Enabled()) return false;
      if (!ordered && (c == e.root || c->overrideSorting)) {
        order = c->sortingOrder;
        ordered = true;
      }
    }
    if (o == e.root->Object()) break;
  }
  return CanvasGroup::BlocksRaycastsAt(obj);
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
  const HitCache& cache = CacheFor(engine);
  const size_t n = cache.boxes.size();
  const Rect* boxes = cache.boxes.data();
  bool found = false;
  int32_t bestOrder = 0;
  size_t best = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!boxes[i].Contains(screen)) continue;
    int32_t order = 0;
    // Later in the walk wins at equal order.
    if (!TakesHit(cache.entries[i], screen, order) || (found && order < bestOrder)) continue;
    found = true;
    bestOrder = order;
    best = i;
  }
  if (found) {
    FillUi(out, cache.entries[best], screen, bestOrder, best);
    return true;
  }
  return Raycast3D(cache, screen, out);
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
    if (!cache.boxes[i].Contains(screen) || !TakesHit(cache.entries[i], screen, order)) continue;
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
