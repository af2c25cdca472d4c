#pragma once
// Pointer events of the UI: the event system that turns the pointers of engine/Input.h into
// events on UI objects and 3D colliders, the interfaces of the components that receive them,
// and the ray casts behind it.
//
// Pointers. The mouse's button 0 is the pointer with id -1 (its position hovers every frame);
// each finger is the pointer with its fingerId (it hovers only while down). The current event
// system (the first active and enabled one, in creation order) handles them in its OnUpdate;
// with none, nothing is delivered.
//
// Hit test (RaycastAll). A UI object takes part when it is active in the hierarchy, lies on
// canvases that are all enabled (engine/UI.h: the nearest canvas on it or above it, and every
// canvas above that) with no disabled GraphicRaycaster on them or between them, carries an
// enabled graphic with raycastTarget set (engine/Widgets.h) and a RectTransform, its canvas
// groups block rays (CanvasGroup::BlocksRaycastsAt) and every enabled ICanvasRaycastFilter on
// it and above it accepts the point. The point must lie in the box around its rectangle's
// corners on the screen and inside every Mask and RectMask2D box above it. Corners reach the
// screen through the root canvas's worldCamera for ScreenSpaceCamera and WorldSpace canvases
// that have one; otherwise screen and world x, y are the same.
//
// Topmost. Of the objects whose rectangle holds the point, the one with the highest canvas
// order wins (a root canvas's sortingOrder; a nested canvas's own with overrideSorting, else
// that of the canvas above it); within one order, the one that comes last in a depth-first
// walk of the canvas trees wins: a later sibling over an earlier one (with its children), a
// child over its parent, and a root canvas created later over one created earlier. UI hits lie
// above 3D hits; of these (PhysicsRaycaster) the nearest wins, cameras of higher depth first.
//
// The rectangles' screen boxes are cached between changes of the transform hierarchy
// (Transform::ChangeCount); flags, orders, filters and clips are read at every hit test. A
// RectTransform field or a camera field written directly (not through a setter) reaches the
// hit test with the next change of any transform.
//
// Sequence of one pointer, in one frame: enter and exit when the object under it changed (exit
// from the old object and its parents up to the first shared one, then enter for the new
// chain); on a press: down, then potential drag on the drag handler; while held: begin drag
// once it moved pixelDragThreshold from the press (when the pressed and dragged objects differ,
// the press then gets its up and no click), drag whenever it moves; on the release: drop on the
// object under the release point (while dragging), end drag, up, and click when released over
// the pressed object. Scroll goes to the object under the mouse, update-selected to the
// selection every frame.
//
// Delivery. An event goes to the first object from the target up through its parents that
// carries an active and enabled handler of it. The down, up and click of a press each go to
// the nearest handler of that event above the object pressed, so a container that takes downs
// and ups gets a press that lands on a click-only child, which keeps its click; enter, exit,
// potential drag, begin drag, drag and end drag go to the objects found when the press began
// or the hover changed. Every such component of the object, in component order, gets the call.
// The components are those on the object when the event began; one destroyed (or due to be) by
// an earlier call, or whose object is, is skipped. An exception from one is logged; the others
// still run. No allocation per event.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace engine {

class Camera;
class Engine;

// Camera pointers in results and event data are valid while the camera lives (read them in the
// frame of the event).
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Camera* camera = nullptr;  // the camera its screen point went through, or null (overlay)
  int32_t sortingOrder = 0;
  int32_t depth = 0;         // place in the walk of the canvas trees (UI hits)
  float distance = 0;        // along the camera's ray (3D hits)
  Vec3 worldPosition;
  Vec2 screenPosition;
  bool IsValid() const { return gameObject.get() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

struct PointerEventData {
  int32_t pointerId = -1;          // -1: the mouse; else the finger
  Vec2 position;                   // screen position now
  Vec2 delta;                      // since the previous frame
  Vec2 pressPosition;              // where the press began
  Vec2 scrollDelta;
  int button = 0;
  Ref<SceneObject> pointerEnter;   // the object the pointer is over
  Ref<SceneObject> pointerPress;   // the object whose handlers took the down (or the click)
  Ref<SceneObject> rawPointerPress;  // the topmost object under the press
  Ref<SceneObject> pointerDrag;    // the object whose handlers take the drag
  Ref<SceneObject> raycastObject;  // the topmost object under the pointer
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> selectedObject;  // the selection when the event was raised
  bool dragging = false;
  bool eligibleForClick = false;
  int32_t clickCount = 0;
  // A handler may mark the event used; later handlers can read it.
  mutable bool used = false;
  void Use() const { used = true; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Handler interfaces, implemented by components.
#define ENGINE_EVENT_HANDLER(Interface, Method)           \
  class Interface {                                       \
   public:                                                \
    virtual void Method(const PointerEventData& data) = 0; \
                                                          \
   protected:                                             \
    ~Interface() = default;                               \
  };
ENGINE_EVENT_HANDLER(IPointerEnterHandler, OnPointerEnter)
ENGINE_EVENT_HANDLER(IPointerExitHandler, OnPointerExit)
ENGINE_EVENT_HANDLER(IPointerDownHandler, OnPointerDown)
ENGINE_EVENT_HANDLER(IPointerUpHandler, OnPointerUp)
ENGINE_EVENT_HANDLER(IPointerClickHandler, OnPointerClick)
ENGINE_EVENT_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
ENGINE_EVENT_HANDLER(IBeginDragHandler, OnBeginDrag)
ENGINE_EVENT_HANDLER(IDragHandler, OnDrag)
ENGINE_EVENT_HANDLER(IEndDragHandler, OnEndDrag)
ENGINE_EVENT_HANDLER(IDropHandler, OnDrop)
ENGINE_EVENT_HANDLER(IScrollHandler, OnScroll)
ENGINE_EVENT_HANDLER(ISelectHandler, OnSelect)
ENGINE_EVENT_HANDLER(IDeselectHandler, OnDeselect)
ENGINE_EVENT_HANDLER(IUpdateSelectedHandler, OnUpdateSelected)
#undef ENGINE_EVENT_HANDLER

// A component that can refuse rays on its object and below it (a non-rectangular shape).
class ICanvasRaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) const = 0;

 protected:
  ~ICanvasRaycastFilter() = default;
};

// Raising events by hand. Each answers the object whose handlers got the call, or null.
struct ExecuteEvents {
  template <class H>
  using Method = void (H::*)(const PointerEventData&);
  // Every active and enabled H on `target` itself.
  template <class H>
  static SceneObject* Execute(SceneObject* target, const PointerEventData& data, Method<H> method);
  // The nearest object from `target` up that has an H, and every H on it.
  template <class H>
  static SceneObject* ExecuteHierarchy(SceneObject* target, const PointerEventData& data, Method<H> method);
  // That nearest object, without calling it.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* target);
  template <class H>
  static bool CanHandle(const SceneObject* obj);

 private:
  // Calls `call` under the engine's guard unless the component is gone or going.
  struct Call {
    Component* component;
    void (*thunk)(const Call&);
    const void* handler;
    const void* method;
    const PointerEventData* data;
  };
  static void Invoke(const Call& call);
  static bool Takes(const Component* c);
};

// Clicks on 3D colliders through the camera on its object (Physics::Raycast, the camera's
// culling mask and eventMask, up to the far clip plane).
class PhysicsRaycaster final : public Cloneable<PhysicsRaycaster> {
 public:
  int32_t eventMask = -1;
  // The nearest collider hit through `screen`; false when none.
  bool Raycast(Vec2 screen, RaycastResult& out) const;
};

class EventSystem : public Cloneable<EventSystem> {
 public:
  // How far (in pixels) a pointer must move from its press before a drag begins.
  int32_t pixelDragThreshold = 10;

  EventSystem();
  // A copy starts with no pointer state and no selection.
  EventSystem(const EventSystem& other);
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem() override;

  // The event system that handles input now, or null.
  static EventSystem* Current(Engine& engine);

  // The topmost object (UI first, then 3D) at a screen point, or null, whether or not an
  // event system is on. Allocates nothing once the hit cache is built.
  static SceneObject* Raycast(Engine& engine, Vec2 screen);
  // Every object hit at the point, topmost first (`out` is cleared first).
  static void RaycastAll(Engine& engine, Vec2 screen, std::vector<RaycastResult>& out);
  // The topmost hit with its details; false when nothing is hit.
  static bool RaycastTop(Engine& engine, Vec2 screen, RaycastResult& out);

  // Clicks `target` as a press and release over it would, skipping only the hit test: nothing
  // happens without a current event system, for an inactive or hidden object or one off every
  // canvas. Answers the object whose handlers received the click, or null.
  static SceneObject* Click(SceneObject* target);

  // --- input reads, through engine::Input ---
  Vec2 MousePosition() const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  int32_t TouchCount() const;
  // True in the frame the mouse button 0 or a finger went down.
  bool PrimaryPointerWentDown() const;

  // --- selection ---
  SceneObject* currentSelectedGameObject() const { return m_selected.get(); }
  // Deselects the old selection and selects `obj` (null clears it); a call made while a
  // selection change runs is ignored.
  void SetSelectedGameObject(SceneObject* obj);

  // The pointer's state (for tests and tools); null when the pointer is not known.
  const PointerEventData* PointerData(int32_t pointerId) const;
  // True when the pointer (-1 for the mouse) is over a UI or 3D object.
  bool IsPointerOverGameObject(int32_t pointerId = -1) const;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool known = false;
  };
  Pointer& PointerFor(int32_t id);
  // One pointer's events of this frame (the sequence in the header). `hovers`: enter and exit
  // follow it while it is up (the mouse), else only while it is down (a finger).
  void ProcessPointer(Pointer& p, Vec2 position, bool pressed, bool released, bool heldAtEnd, bool hovers);
  void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
  void Release(PointerEventData& data, SceneObject* over);
  void ForgetAll();

  std::vector<Pointer> m_pointers;  // kept between frames; fingers that ended are cleared
  Ref<SceneObject> m_selected;
  bool m_selecting = false;
};

// Screen and rectangle coordinates. `camera` null: an overlay canvas, whose world x, y are
// screen pixels.
struct RectTransformUtility {
  // The point on the rectangle's plane under `screen`, in the rectangle's local space; false
  // when the camera's ray runs parallel to the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                                 Vec2& local);
  // The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                                 Vec3& world);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
  // The rectangle as drawn for a canvas (no pixel snapping headless: its local rectangle).
  static Rect PixelAdjustRect(const RectTransform& rect, const Canvas* canvas);
  // The camera the events of an object's canvas go through: the root canvas's worldCamera for
  // camera and world-space canvases, null for overlay ones or none.
  static Camera* EventCameraOf(const SceneObject* obj);
  // The screen size in pixels (the device's display).
  static Vec2 ScreenSize(Engine& engine);
};

// ---- templates ----

template <class H>
bool ExecuteEvents::CanHandle(const SceneObject* obj) {
  if (!obj) return false;
  for (const auto& c : obj->Components())
    if (dynamic_cast<const H*>(c.get()) && Takes(c.get())) return true;
  return false;
}

template <class H>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject* target) {
  for (Transform* t = target ? target->GetTransform() : nullptr; t; t = t->Parent())
    if (CanHandle<H>(t->Object())) return t->Object();
  return nullptr;
}

template <class H>
SceneObject* ExecuteEvents::Execute(SceneObject* target, const PointerEventData& data, Method<H> method) {
  if (!CanHandle<H>(target)) return nullptr;
  // The components present when the event began, held by handle: a handler that adds or
  // destroys components changes the next event, not this one.
  constexpr size_t kInline = 16;
  Ref<Component> inlineRefs[kInline];
  std::vector<Ref<Component>> more;
  size_t n = 0;
  for (const auto& c : target->Components()) {
    if (!dynamic_cast<H*>(c.get()) || !Takes(c.get())) continue;
    if (n < kInline) inlineRefs[n++] = Ref<Component>(c.get());
    else more.emplace_back(c.get());
  }
  auto run = [&](const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c) return;
    H* h = dynamic_cast<H*>(c);
    Call call{c, [](const Call& k) {
                (static_cast<H*>(const_cast<void*>(k.handler))->**static_cast<const Method<H>*>(k.method))(*k.data);
              },
              h, &method, &data};
    Invoke(call);
  };
  for (size_t i = 0; i < n; ++i) run(inlineRefs[i]);
  for (const auto& ref : more) run(ref);
  return target;
}

template <class H>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* target, const PointerEventData& data, Method<H> method) {
  SceneObject* handler = GetEventHandler<H>(target);
  return handler ? Execute<H>(handler, data, method) : nullptr;
}

}  // namespace engine
