/*
 * Starts fades and moves by handing the engine's tween runner a getter, a setter, an end value and
 * a duration. The callbacks hold a Ref to the widget and test it on each call, so once the widget
 * is gone the getter gives zero and the setter does nothing.
 */
#include "engine/TweenCanvas.h"

#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

namespace {
TweenRunner* RunnerOf(Component* c) {
  if (!c || c->IsDestroyed() || !c->Object()) return nullptr;
  return &TweenRunner::Of(c->Object()->GetEngine());
}
}  // namespace

std::shared_ptr<Tween> DOFade(Graphic* graphic, float alpha, float duration) {
  TweenRunner* runner = RunnerOf(graphic);
  if (!runner) return nullptr;
  Ref<Graphic> ref(graphic);
  return runner->To(
      graphic, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (Graphic* g = ref.get()) {
          // The colour is read anew at each step, so a change made to red, green or blue during
          // the fade is kept.
          Color c = g->color;
          c.a = a;
          g->SetColor(c);
        }
      },
      alpha, duration);
}

std::shared_ptr<Tween> DOFade(CanvasGroup* group, float alpha, float duration) {
  TweenRunner* runner = RunnerOf(group);
  if (!runner) return nullptr;
  Ref<CanvasGroup> ref(group);
  return runner->To(
      group, [ref] { return ref ? ref->alpha : 0.0f; },
      [ref](float a) {
        if (CanvasGroup* g = ref.get()) g->alpha = a;
      },
      alpha, duration);
}

std::shared_ptr<Tween> DOAnchorPos(RectTransform* rect, Vec2 to, float duration) {
  TweenRunner* runner = RunnerOf(rect);
  if (!runner) return nullptr;
  Ref<RectTransform> ref(rect);
  return runner->To(
      rect, [ref] { return ref ? Vec3{ref->anchoredPosition3D.x, ref->anchoredPosition3D.y, 0} : Vec3{}; },
      Vec3{to.x, to.y, 0}, duration, [ref](Vec3 v) {
        // The setter keeps the rectangle's current z, so the zeros passed as z above never reach
        // it.
        if (RectTransform* r = ref.get()) r->SetAnchoredPosition({v.x, v.y});
      });
}

}  // namespace engine
