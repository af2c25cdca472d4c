#pragma once
// Pointer events of the UI: the event system that turns the primary pointer into clicks on UI
// objects, and the interface of the components that receive them.
//
// A click is a press and a release of pointer button 0 (engine/Input.h) over the same click
// handler, in one frame or across frames. The current event system (the first active and
// enabled one, in creation order) handles it in its OnUpdate; with none, clicks do nothing.
//
// Hit test. A UI object takes part when it is active in the hierarchy, lies on canvases that
// are all enabled (engine/UI.h: the nearest canvas on it or above it, and every canvas above
// that) with no disabled GraphicRaycaster on them or between them, carries an enabled graphic
// with raycastTarget set (engine/Widgets.h) and a RectTransform, and its canvas groups block
// rays (CanvasGroup::BlocksRaycastsAt). The point must lie in the box around its rectangle's
// world corners (x, y; edges included) and inside every Mask and RectMask2D box above it;
// screen and canvas units are the same.
//
// Topmost. Of the objects whose rectangle holds the point, the one with the highest canvas
// order wins (a root canvas's sortingOrder; a nested canvas's own with overrideSorting, else
// that of the canvas above it); within one order, the one that comes last in a depth-first
// walk of the canvas trees wins: a later sibling over an earlier one (with its children), a
// child over its parent, and a root canvas created later over one created earlier.
//
// Delivery. From the topmost object up through its parents, the first object that carries an
// active and enabled click handler receives the click: every such component of it, in
// component order, gets OnPointerClick. An exception from one is logged; the others still run.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class SceneObject;

struct PointerEventData {
  Vec2 position;                   // screen position of the release (rectangle centre for Click)
  int button = 0;
  Ref<SceneObject> raycastObject;  // the topmost object under the pointer
  Ref<SceneObject> pointerPress;   // the object whose handlers receive the click
};

// Implemented by components that react to clicks on their object (or on a child of it that
// has no handler of its own).
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

class EventSystem : public Cloneable<EventSystem> {
 public:
  EventSystem() = default;
  // A copy starts with no press.
  EventSystem(const EventSystem& other) : Cloneable(other) {}

  // The event system that handles input now, or null.
  static EventSystem* Current(Engine& engine);

  // The topmost UI object at a screen point, or null (whether or not an event system is on).
  static SceneObject* Raycast(Engine& engine, Vec2 screen);

  // Clicks `target` as a press and release over it would, skipping only the hit test: nothing
  // happens without a current event system, for an inactive or hidden object or one off every
  // canvas. Answers the object whose handlers received the click, or null.
  static SceneObject* Click(SceneObject* target);

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ForgetPress();
  Ref<SceneObject> m_pressed;  // the handler object under the press, while button 0 is held
  bool m_pressing = false;
};

}  // namespace engine
