#include "engine/CanvasUpdate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

struct RegistrySlot {
  Engine* engine;
  std::weak_ptr<CanvasUpdateRegistry> registry;
  CanvasUpdateRegistry* live;  // registry's object, read only while it has not expired
};

std::vector<RegistrySlot>& Slots() {
  static std::vector<RegistrySlot> slots;
  return slots;
}

// Marks made by a rebuild are handled in the same update, up to this many rounds; what is
// still marked then waits for the next update.
constexpr int kMaxPasses = 8;

size_t Depth(const Transform* t) {
  size_t d = 0;
  for (; t; t = t->Parent()) ++d;
  return d;
}

// Whether a component is a T (marks come for every child added and every size changed).
template <class T>
bool IsA(const Component* c) {
  return CastComponent<const T>(c) != nullptr;
}

template <class... T>
bool Has(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (c && !c->IsDestroyed() && c->Enabled() && (IsA<T>(c.get()) || ...)) return true;
  return false;
}

bool HasController(const SceneObject* obj) {
  return obj->LayoutControllerCount() > 0 && Has<LayoutGroup, ContentSizeFitter>(obj);
}

}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Of(Engine& engine) {
  auto& slots = Slots();
  // The registry lives as long as its engine's hooks: a live slot's pointer is good while the
  // slot has not expired.
  for (const auto& s : slots)
    if (s.engine == &engine && !s.registry.expired()) return *s.live;
  std::erase_if(slots, [](const RegistrySlot& s) { return s.registry.expired(); });
  // The frame hook owns the registry: it lives and dies with the engine.
  auto registry = std::make_shared<CanvasUpdateRegistry>(engine);
  engine.AddLateUpdateHook([registry] { registry->PerformUpdate(); });
  slots.push_back({&engine, registry, registry.get()});
  return *registry;
}

CanvasUpdateRegistry::CanvasUpdateRegistry(Engine& engine) : m_engine(engine) {}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
  ms_pendingPlacements.fetch_sub(static_cast<int64_t>(m_placements.size()), std::memory_order_relaxed);
}

void CanvasUpdateRegistry::MarkPlacement(RectTransform* rect) {
  if (!rect) return;
  // Repeated changes of one rectangle (a list growing its content) queue it once; other
  // repeats are merged when the queue is placed.
  if (!m_placements.empty() && m_placements.back().get() == rect) return;
  m_placements.emplace_back(rect);
  ms_pendingPlacements.fetch_add(1, std::memory_order_relaxed);
}

void CanvasUpdateRegistry::PlacePending() {
  if (m_placing) return;  // asked again from a handler while placing
  struct Placing {
    bool& flag;
    explicit Placing(bool& f) : flag(f) { flag = true; }
    ~Placing() { flag = false; }
  } placing(m_placing);
  // Placing a child queues its own children: rounds until none is left, outermost first in
  // each (so that a rectangle queued below another is placed after it), each rectangle once.
  while (!m_placements.empty()) {
    m_placementsRunning.swap(m_placements);
    ms_pendingPlacements.fetch_sub(static_cast<int64_t>(m_placementsRunning.size()), std::memory_order_relaxed);
    std::erase_if(m_placementsRunning, [](const Ref<RectTransform>& r) { return !r; });
    if (m_placementsRunning.size() > 1) {
      std::vector<std::pair<size_t, RectTransform*>>& order = m_placementOrder;
      order.clear();
      for (const auto& r : m_placementsRunning) order.emplace_back(Depth(r->GetTransform()), r.get());
      std::sort(order.begin(), order.end());
      order.erase(std::unique(order.begin(), order.end()), order.end());
      m_placementsRunning.clear();
      for (const auto& [depth, rect] : order) m_placementsRunning.emplace_back(rect);
    }
    for (auto& r : m_placementsRunning) {
      RectTransform* rect = r.get();
      if (!rect) continue;  // destroyed by a handler of this round
      Transform* t = rect->GetTransform();
      for (size_t i = 0; t && i < t->ChildCount(); ++i)
        if (RectTransform* child = RectTransform::Of(t->Child(i)->Object())) child->Propagate(false);
    }
    m_placementsRunning.clear();
  }
}

void CanvasUpdateRegistry::MarkLayout(RectTransform* rect) {
  if (!rect || !rect->Object()) return;
  // The layout root: up through the parents that carry layout groups.
  RectTransform* root = rect;
  for (Transform* p = rect->GetTransform()->Parent(); p; p = p->Parent()) {
    RectTransform* pr = RectTransform::Of(p->Object());
    if (!pr || p->Object()->LayoutGroupCount() == 0 || !Has<LayoutGroup>(p->Object())) break;
    root = pr;
  }
  if (root == rect && !HasController(rect->Object())) return;  // no layout to rebuild
  if (root->m_layoutQueued) return;
  root->m_layoutQueued = true;
  m_layouts.emplace_back(root);
}

void CanvasUpdateRegistry::MarkGraphic(Graphic* graphic) {
  if (!graphic || graphic->m_queued) return;
  graphic->m_queued = true;
  m_graphics.emplace_back(graphic);
}

void CanvasUpdateRegistry::AddScaler(CanvasScaler* scaler) {
  for (const auto& s : m_scalers)
    if (s.get() == scaler) return;
  m_scalers.emplace_back(scaler);
}

void CanvasUpdateRegistry::RemoveScaler(CanvasScaler* scaler) {
  std::erase_if(m_scalers, [scaler](const Ref<CanvasScaler>& s) { return !s || s.get() == scaler; });
}

void CanvasUpdateRegistry::ApplyScalers() {
  const Vec2 screen{static_cast<float>(m_engine.Dev().display.Width()), static_cast<float>(m_engine.Dev().display.Height())};
  for (size_t i = 0; i < m_scalers.size(); ++i) {
    CanvasScaler* s = m_scalers[i].get();
    if (!s || !s->IsActiveAndEnabled()) continue;
    const float factor = s->ScaleFactorFor(screen);
    if (factor == s->m_appliedFactor && screen == s->m_appliedScreen) continue;
    s->m_appliedFactor = factor;
    s->m_appliedScreen = screen;
    Canvas* canvas = s->Object()->GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) continue;
    canvas->scaleFactor = factor;
    RectTransform* rect = RectTransform::Of(s->Object());
    if (!rect || canvas->renderMode == RenderMode::WorldSpace || !(factor > 0)) continue;
    Transform* t = s->GetTransform();
    t->SetLocalScale({factor, factor, factor});
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {screen.x / factor, screen.y / factor};
    rect->Changed();
    t->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
  }
}

void CanvasUpdateRegistry::RebuildLayouts() {
  // Layouts marked while one rebuilds are part of it: the rebuild covers the whole subtree.
  for (int pass = 0; pass < kMaxPasses && !m_layouts.empty(); ++pass) {
    m_layoutsRunning.swap(m_layouts);
    std::sort(m_layoutsRunning.begin(), m_layoutsRunning.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
      const size_t da = a ? Depth(a->GetTransform()) : 0, db = b ? Depth(b->GetTransform()) : 0;
      return da < db;
    });
    for (auto& r : m_layoutsRunning) {
      if (r) r->m_layoutQueued = true;  // marks during the rebuild find it queued
    }
    for (auto& r : m_layoutsRunning) {
      RectTransform* rect = r.get();
      if (!rect) continue;
      RebuildLayout(rect);
      ++m_layoutRebuilds;
    }
    for (auto& r : m_layoutsRunning)
      if (r) r->m_layoutQueued = false;
    m_layoutsRunning.clear();
  }
}

void CanvasUpdateRegistry::PerformUpdate() {
  if (m_updating) return;  // a forced update from inside the update
  m_updating = true;
  ApplyScalers();
  PlacePending();
  RebuildLayouts();
  PlacePending();
  for (int pass = 0; pass < kMaxPasses && !m_graphics.empty(); ++pass) {
    m_graphicsRunning.swap(m_graphics);
    for (auto& g : m_graphicsRunning) {
      Graphic* graphic = g.get();
      if (!graphic) continue;
      graphic->m_queued = false;
      if (!graphic->m_vertsDirty && !graphic->m_materialDirty) continue;
      m_engine.Guard("graphic rebuild", [graphic] { graphic->Rebuild(); });
      ++m_graphicRebuilds;
    }
    m_graphicsRunning.clear();
  }
  m_updating = false;
}

// ---- draw order ----

namespace {

struct Clip {
  Rect rect;
  bool on = false;
};

bool IsMask(const SceneObject* obj, bool& showGraphic) {
  showGraphic = true;
  bool mask = false;
  for (const auto& c : obj->Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* m = CastComponent<const Mask>(c.get())) {
      mask = true;
      showGraphic = showGraphic && m->showMaskGraphic;
    } else if (CastComponent<const RectMask2D>(c.get())) {
      mask = true;
    }
  }
  return mask;
}

void Walk(const SceneObject* obj, int32_t order, Clip clip, size_t& index,
          std::vector<std::pair<size_t, DrawEntry>>& out) {
  if (!obj->ActiveSelf()) return;
  if (const Canvas* c = obj->GetComponent<Canvas>()) {
    if (!c->Enabled()) return;
    order = c->SortingOrderInEffect();
  }
  bool showMaskGraphic = true;
  const bool mask = IsMask(obj, showMaskGraphic);
  const RectTransform* rect = RectTransform::Of(obj);
  const Rect canvasRect = rect ? rect->CanvasRect() : Rect{};
  for (const auto& c : obj->Components()) {
    const auto* g = CastComponent<const Graphic>(c.get());
    if (!g || c->IsDestroyed() || !c->Enabled() || !rect) continue;
    if (mask && !showMaskGraphic) continue;
    DrawEntry e;
    e.graphic = g;
    e.object = obj;
    e.sortingOrder = order;
    e.alpha = g->color.a * CanvasGroup::AlphaAt(obj);
    e.canvasRect = canvasRect;
    if (clip.on) {
      if (!clip.rect.Overlaps(canvasRect) || clip.rect.width <= 0 || clip.rect.height <= 0) continue;  // culled
      const Rect in = clip.rect.Intersect(canvasRect);
      e.clipped = !(in == canvasRect);
    }
    out.emplace_back(index++, e);
  }
  if (mask && rect) clip = {clip.on ? clip.rect.Intersect(canvasRect) : canvasRect, true};
  const Transform* t = obj->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) Walk(t->Child(i)->Object(), order, clip, index, out);
}

}  // namespace

std::vector<DrawEntry> CanvasUpdateRegistry::DrawOrder() const {
  std::vector<std::pair<size_t, DrawEntry>> items;
  size_t index = 0;
  for (const Canvas* root : m_engine.FindObjectsOfType<Canvas>()) {
    if (!root->Enabled() || root->ParentCanvas()) continue;
    // A root under a disabled canvas is hidden with it.
    bool hidden = false;
    for (const Transform* p = root->GetTransform()->Parent(); p && !hidden; p = p->Parent())
      if (const Canvas* c = p->Object()->GetComponent<Canvas>(); c && !c->Enabled()) hidden = true;
    if (!hidden) Walk(root->Object(), root->sortingOrder, {}, index, items);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.second.sortingOrder < b.second.sortingOrder; });
  std::vector<DrawEntry> out;
  out.reserve(items.size());
  for (auto& [i, e] : items) out.push_back(e);
  return out;
}

}  // namespace engine
