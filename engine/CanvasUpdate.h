#pragma once
// The canvas update: once per frame, right after OnLateUpdate (Engine::AddLateUpdateHook), and
// whenever Canvas::ForceUpdateCanvases asks:
//
//   1. every enabled canvas scaler applies its factor to its root canvas if the factor or the
//      screen changed (engine/UI.h);
//   2. the rectangles changed since the last update place their descendants (engine/UI.h,
//      rectangles), outermost first, once each however often they changed;
//   3. the layouts marked dirty rebuild, outermost layout roots first (engine/UI.h, layout),
//      and the descendants of the rectangles they moved are placed;
//   4. the graphics marked dirty rebuild their meshes (population, then modifiers) in the order
//      they were marked.
//
// Only what was marked rebuilds; marks made during a step are handled in the same update (a
// layout that resizes a graphic dirties its mesh for step 4), for up to eight rounds per step
// (what is still marked after them waits for the next update). With nothing marked an update
// does no work and allocates nothing. Marks of destroyed components are dropped.
//
// The draw-order listing walks what would be drawn: enabled graphics with a mesh on active
// objects of enabled canvases, ordered by their canvas's sorting order in effect, then by a
// depth-first walk of the canvas trees (root canvases in creation order, a parent before its
// children, siblings in order). A graphic wholly outside the masks above it is culled (not
// listed); a mask's own graphic is listed only with showMaskGraphic.

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/UI.h"

namespace engine {

class Engine;
class Graphic;

struct DrawEntry {
  const Graphic* graphic = nullptr;
  const SceneObject* object = nullptr;
  int32_t sortingOrder = 0;
  float alpha = 1;       // the colour's alpha times the canvas groups' alpha
  bool clipped = false;  // partly outside a mask above it
  Rect canvasRect;       // the graphic's rectangle in root-canvas units
};

class CanvasUpdateRegistry {
 public:
  // The registry of an engine (made on first use; it lives as long as the engine).
  static CanvasUpdateRegistry& Of(Engine& engine);

  void MarkLayout(RectTransform* rect);
  // Queues a rectangle whose children must follow its change.
  void MarkPlacement(RectTransform* rect);
  // Places the queued rectangles' descendants now (step 2 of the update).
  void PlacePending();
  // Whether any registry holds queued placements (a cheap check before PlacePending).
  static bool PlacementsPending() { return ms_pendingPlacements.load(std::memory_order_relaxed) > 0; }
  void MarkGraphic(Graphic* graphic);
  void AddScaler(CanvasScaler* scaler);
  void RemoveScaler(CanvasScaler* scaler);

  // Runs the update now.
  void PerformUpdate();

  // What the updates so far rebuilt.
  int64_t LayoutRebuilds() const { return m_layoutRebuilds; }
  int64_t GraphicRebuilds() const { return m_graphicRebuilds; }

  // What would be drawn now, in drawing order (see the header).
  std::vector<DrawEntry> DrawOrder() const;

  explicit CanvasUpdateRegistry(Engine& engine);
  ~CanvasUpdateRegistry();
  CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
  CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

 private:
  void ApplyScalers();
  void RebuildLayouts();
  Engine& m_engine;
  std::vector<Ref<RectTransform>> m_layouts, m_layoutsRunning;
  std::vector<Ref<RectTransform>> m_placements, m_placementsRunning;
  std::vector<std::pair<size_t, RectTransform*>> m_placementOrder;
  static inline std::atomic<int64_t> ms_pendingPlacements{0};  // over every registry
  std::vector<Ref<Graphic>> m_graphics, m_graphicsRunning;
  std::vector<Ref<CanvasScaler>> m_scalers;
  int64_t m_layoutRebuilds = 0;
  int64_t m_graphicRebuilds = 0;
  bool m_updating = false;
  bool m_placing = false;
};

// Rebuilds one layout root at once (both axes), whether or not it was marked.
void RebuildLayout(RectTransform* root);

}  // namespace engine
