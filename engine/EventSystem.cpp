/*
 * Turns the frame's mouse and touch state into handler calls on scene objects. OnUpdate does this
 * only for the system that Current picks from a process-wide, locked list; any other system drops
 * its pointer state. For the mouse and each finger it fetches a kept Pointer slot and passes it to
 * ProcessPointer, which hit-tests, then runs press, release, hover and drag steps against the data
 * stored there. That stored data links the frames: a press records the objects that later drags
 * and the release use. Handlers run in the middle of these steps and may destroy objects, so
 * references are read again between calls.
 */
#include "engine/EventSystem.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

// ---- delivery ----

bool ExecuteEvents::Takes(const Component* c) { return !c->IsDestroyed() && c->IsActiveAndEnabled(); }

// Execute gathers its components before the first call, so an earlier handler may have detached or
// doomed this one; both are checked here, at call time. Being enabled is not checked again: a
// component that an earlier handler merely disabled still gets its call.
void ExecuteEvents::Invoke(const Call& call) {
  SceneObject* obj = call.component->Object();
  if (!obj) return;
  Engine& engine = obj->GetEngine();
  if (engine.IsDestroying(call.component)) return;
  // The flag is mutable, so it can be reset through the const event data; each component's call
  // starts with it false.
  call.data->used = false;
  engine.Guard("pointer event", [&call] { call.thunk(call); });
}

namespace {

// On a canvas, with every canvas on it and above it enabled.
bool OnShownCanvas(const SceneObject* obj) {
  // Stays false when no canvas is met on the way to the root, so an object outside every canvas
  // counts as not shown.
  bool found = false;
  for (const Transform* t = obj->GetTransform(); t; t = t->Parent()) {
    if (const Canvas* c = t->Object()->GetComponent<Canvas>()) {
      if (!c->Enabled()) return false;
      found = true;
    }
  }
  return found;
}

// The nearest object from `a` up that `b` also has above it (or is), or null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  // With one side null there is no shared object, so HandleEnterExit walks the other side's chain
  // all the way to its root.
  if (!a || !b) return nullptr;
  for (Transform* x = a->GetTransform(); x; x = x->Parent())
    for (Transform* y = b->GetTransform(); y; y = y->Parent())
      if (x == y) return x->Object();
  return nullptr;
}

// Every live event system, oldest first: Current reads it every frame instead of walking every
// component of the engine. Engines may run on several threads, hence the lock; the list outlives
// static destruction.
struct LiveSystems {
  std::mutex mutex;
  std::vector<EventSystem*> systems;
};
// Initialisation of a local static is thread-safe, so the first systems of two engines may be
// created at the same time.
LiveSystems& Live() {
  static auto* live = new LiveSystems;
  return *live;
}

}  // namespace

// ---- the event system ----

EventSystem::EventSystem() {
  LiveSystems& live = Live();
  std::lock_guard lock(live.mutex);
  live.systems.push_back(this);
}

// Only the threshold is copied. The copy must register itself, and it joins at the end of the
// list, so an older system that is active and enabled keeps precedence over it in Current.
EventSystem::EventSystem(const EventSystem& other) : Cloneable(other), pixelDragThreshold(other.pixelDragThreshold) {
  LiveSystems& live = Live();
  std::lock_guard lock(live.mutex);
  live.systems.push_back(this);
}

// Takes the lock that Current holds while it reads the list, so an entry cannot be destroyed in
// the middle of that loop.
EventSystem::~EventSystem() {
  LiveSystems& live = Live();
  std::lock_guard lock(live.mutex);
  std::erase(live.systems, this);
}

// List order decides between several candidates: if the first system is disabled and the next two
// are on, the second is returned. Systems of other engines are passed over.
EventSystem* EventSystem::Current(Engine& engine) {
  LiveSystems& live = Live();
  std::lock_guard lock(live.mutex);
  for (EventSystem* es : live.systems) {
    const SceneObject* object = es->Object();
    if (es->IsDestroyed() || !object || &object->GetEngine() != &engine || !object->ActiveInHierarchy()) continue;
    if (es->Enabled()) return es;
  }
  return nullptr;
}

SceneObject* EventSystem::Click(SceneObject* target) {
  if (!target || target->IsDestroyed()) return nullptr;
  Engine& engine = target->GetEngine();
  if (!Current(engine) || !target->ActiveInHierarchy() || !OnShownCanvas(target)) return nullptr;
  // The handler may be a parent: clicking a label inside a button calls the button, while
  // raycastObject and rawPointerPress below still name the label.
  SceneObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  if (!handler) return nullptr;
  // The event data is local, so a click made this way leaves the state of the tracked pointers
  // alone.
  PointerEventData data;
  const Vec3 centre = target->GetTransform()->Position();
  data.position = data.pressPosition = {centre.x, centre.y};
  data.raycastObject = data.rawPointerPress = Ref<SceneObject>(target);
  data.pointerPress = Ref<SceneObject>(handler);
  data.eligibleForClick = true;
  data.clickCount = 1;
  return ExecuteEvents::Execute<IPointerClickHandler>(handler, data, &IPointerClickHandler::OnPointerClick);
}

// These reads reach the input through the owning object, so the system must be attached to one; it
// need not be the current system.
Vec2 EventSystem::MousePosition() const { return Object()->GetEngine().Inputs().PointerPosition(); }
bool EventSystem::GetMouseButton(int button) const { return Object()->GetEngine().Inputs().GetButton(button); }
bool EventSystem::GetMouseButtonDown(int button) const { return Object()->GetEngine().Inputs().GetButtonDown(button); }
bool EventSystem::GetMouseButtonUp(int button) const { return Object()->GetEngine().Inputs().GetButtonUp(button); }
int32_t EventSystem::TouchCount() const { return Object()->GetEngine().Inputs().TouchCount(); }

bool EventSystem::PrimaryPointerWentDown() const {
  const Input& in = Object()->GetEngine().Inputs();
  if (in.GetButtonDown(0)) return true;
  for (int32_t i = 0; i < in.TouchCount(); ++i)
    if (in.GetTouch(i).phase == TouchPhase::Began) return true;
  return false;
}

// The old object hears of its deselection while m_selected still names it; the new one is stored
// before its select handlers run. m_selecting turns away calls made by those handlers, which would
// otherwise start a second change inside this one.
void EventSystem::SetSelectedGameObject(SceneObject* obj) {
  if (m_selecting || m_selected.get() == obj) return;
  m_selecting = true;
  PointerEventData data;
  data.selectedObject = m_selected;
  if (SceneObject* old = m_selected.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
  m_selected = Ref<SceneObject>(obj);
  data.selectedObject = m_selected;
  if (obj) ExecuteEvents::Execute<ISelectHandler>(obj, data, &ISelectHandler::OnSelect);
  m_selecting = false;
}

// The result points into m_pointers, so do not keep it: a new pointer can make the vector grow and
// move its elements. A finger that has ended is no longer known and gives null.
const PointerEventData* EventSystem::PointerData(int32_t pointerId) const {
  for (const Pointer& p : m_pointers)
    if (p.known && p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  const PointerEventData* d = PointerData(pointerId);
  return d && d->pointerEnter.get() != nullptr;
}

// Reuses a forgotten slot before growing the vector, and resets its data so that nothing of an
// earlier finger's press carries over. The reference holds only until the vector next grows.
EventSystem::Pointer& EventSystem::PointerFor(int32_t id) {
  for (Pointer& p : m_pointers)
    if (p.known && p.data.pointerId == id) return p;
  Pointer* slot = nullptr;
  for (Pointer& p : m_pointers)
    if (!p.known) slot = &p;
  if (!slot) slot = &m_pointers.emplace_back();
  slot->data = PointerEventData{};
  slot->data.pointerId = id;
  slot->known = true;
  return *slot;
}

// Objects shared by both chains get neither event. Moving from A to B under one panel exits A and
// enters B; moving from a child to its parent exits the child and enters nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
  SceneObject* old = data.pointerEnter.get();
  if (old == newEnter) return;
  SceneObject* common = CommonRoot(old, newEnter);
  // Exit from the old object up to (not including) the shared one, then enter down the new
  // chain from below the shared one to the new object.
  for (Transform* t = old ? old->GetTransform() : nullptr; t && t->Object() != common; t = t->Parent())
    ExecuteEvents::Execute<IPointerExitHandler>(t->Object(), data, &IPointerExitHandler::OnPointerExit);
  // Stored between the two walks: exit handlers still read the old object here, enter handlers the
  // new one.
  data.pointerEnter = Ref<SceneObject>(newEnter);
  data.enterEventCamera = data.pointerCurrentRaycast.camera;
  if (!newEnter) return;
  // Collected upwards and called backwards, so the outermost object enters first. In a chain of
  // more than 64 new objects, the 64 nearest to newEnter get the call.
  Transform* chain[64];
  size_t n = 0;
  for (Transform* t = newEnter->GetTransform(); t && t->Object() != common && n < 64; t = t->Parent()) chain[n++] = t;
  while (n-- > 0) ExecuteEvents::Execute<IPointerEnterHandler>(chain[n]->Object(), data, &IPointerEnterHandler::OnPointerEnter);
}

// Each event of a press goes to the nearest handler of that event above the object pressed
// (rawPointerPress): a container's down and up handler takes a press that lands on a click-only
// button below it, and the button keeps its click. pointerPress names the down's object, else
// the click's.
void EventSystem::Release(PointerEventData& data, SceneObject* over) {
  // Both are noted before any handler runs, because the drag fields are cleared before the up
  // handler is chosen, and that choice depends on them.
  const bool dragged = data.pointerDrag && data.dragging;
  SceneObject* dragObject = data.pointerDrag.get();
  if (dragged) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
  if (SceneObject* drag = data.pointerDrag.get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  if (SceneObject* raw = data.rawPointerPress.get()) {
    // An up handler other than the dragged object had its up when the drag began.
    SceneObject* up = ExecuteEvents::GetEventHandler<IPointerUpHandler>(raw);
    if (up && (!dragged || up == dragObject))
      ExecuteEvents::Execute<IPointerUpHandler>(up, data, &IPointerUpHandler::OnPointerUp);
    // The pressed object is looked up again, since the up handler may have destroyed it. A click
    // needs the same nearest click handler at press and release, not the same object: pressing a
    // button's label and releasing on its icon still clicks the button.
    SceneObject* click = data.rawPointerPress ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.rawPointerPress.get()) : nullptr;
    if (click && data.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == click) {
      ++data.clickCount;
      ExecuteEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    }
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
}

// Works in a fixed order: movement and hit test first, since press and release use their results,
// then the button edges, then hover, then dragging. The delta is taken before the stored position
// is overwritten.
void EventSystem::ProcessPointer(Pointer& p, Vec2 position, bool pressed, bool released, bool heldAtEnd, bool hovers) {
  Engine& engine = Object()->GetEngine();
  PointerEventData& data = p.data;
  data.delta = position - data.position;
  data.position = position;
  data.button = 0;
  if (!EventSystem::RaycastTop(engine, position, data.pointerCurrentRaycast)) data.pointerCurrentRaycast.Clear();
  data.raycastObject = data.pointerCurrentRaycast.gameObject;
  data.selectedObject = m_selected;
  SceneObject* over = data.raycastObject.get();

  auto press = [&] {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.pressPosition = position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;
    HandleEnterExit(data, over);
    // Pressing where no select handler is found yields null here, which clears the selection.
    SceneObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != m_selected.get()) SetSelectedGameObject(selectable);
    // The down goes to its own nearest handler (see Release).
    SceneObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    data.pointerPress = Ref<SceneObject>(down ? down : ExecuteEvents::GetEventHandler<IPointerClickHandler>(over));
    data.rawPointerPress = Ref<SceneObject>(over);
    if (down) ExecuteEvents::Execute<IPointerDownHandler>(down, data, &IPointerDownHandler::OnPointerDown);
    // The search is for IDragHandler alone, so the potential-drag, begin-drag and end-drag calls
    // reach only an object that also has a drag handler.
    data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (SceneObject* drag = data.pointerDrag.get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                              &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  };
  auto release = [&] {
    Release(data, over);
    // A finger enters at its press and exits here; sliding over other objects in between changes
    // nothing. The mouse takes its hover step further down instead.
    if (!hovers) HandleEnterExit(data, nullptr);
  };

  // Both edges in one frame: a tap, or (still held at the end) a release and a new press.
  if (pressed && released && heldAtEnd) {
    // The button was already down and is down again, so the old press must finish before the new
    // one overwrites its data. A tap takes the other branch: press, then release.
    release();
    press();
  } else {
    if (pressed) press();
    if (released) release();
  }
  if (hovers) HandleEnterExit(data, over);

  // Drags while held.
  if (!heldAtEnd) return;
  SceneObject* drag = data.pointerDrag.get();
  if (!drag) return;
  if (!data.dragging) {
    const Vec2 moved = position - data.pressPosition;
    const float t = static_cast<float>(pixelDragThreshold);
    // Compares squares, which spares a square root. With the threshold at 10, a move of (6, 7)
    // gives 85 < 100 and waits; (6, 8) gives 100 and begins the drag.
    if (moved.x * moved.x + moved.y * moved.y < t * t) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
    // The press's handlers on other objects than the dragged one end here: an up at once and
    // no click. Those on the dragged object wait for the release.
    if (SceneObject* raw = data.rawPointerPress.get()) {
      if (SceneObject* up = ExecuteEvents::GetEventHandler<IPointerUpHandler>(raw); up && up != drag)
        ExecuteEvents::Execute<IPointerUpHandler>(up, data, &IPointerUpHandler::OnPointerUp);
      // When the dragged object is also the click handler, the press stays eligible, so releasing
      // over it still clicks after the drag.
      if (data.rawPointerPress && ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.rawPointerPress.get()) != drag)
        data.eligibleForClick = false;
    }
  }
  // Runs in the frame the drag begins as well. Moving 5 pixels right per frame, the second frame
  // reaches 10 and sends begin drag, then drag with a delta of 5, not 10.
  if (data.dragging && data.IsPointerMoving() && data.pointerDrag)
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

// Handles the mouse first, then the fingers, then the selection. A system that is not current
// forgets its pointers, so a press it was tracking is not resumed when it becomes current again.
void EventSystem::OnUpdate() {
  Engine& engine = Object()->GetEngine();
  if (Current(engine) != this) {
    ForgetAll();
    return;
  }
  const Input& in = engine.Inputs();
  if (in.MousePresent()) {
    Pointer& mouse = PointerFor(-1);
    ProcessPointer(mouse, in.PointerPosition(), in.GetButtonDown(0), in.GetButtonUp(0), in.GetButton(0), true);
    if (const Vec2 scroll = in.MouseScrollDelta(); scroll.x != 0 || scroll.y != 0) {
      mouse.data.scrollDelta = scroll;
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(mouse.data.raycastObject.get(), mouse.data,
                                                      &IScrollHandler::OnScroll);
      // Cleared at once, because the slot's data lives on and later events of the mouse would
      // otherwise carry an old scroll.
      mouse.data.scrollDelta = {};
    }
  }
  for (int32_t i = 0; i < in.TouchCount(); ++i) {
    const Touch t = in.GetTouch(i);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Pointer& finger = PointerFor(t.fingerId);
    // A fresh slot stands at the origin, so a finger landing at (300, 200) would have that whole
    // distance as its first delta; this makes it zero.
    if (t.phase == TouchPhase::Began) finger.data.position = t.position;
    ProcessPointer(finger, t.position, t.phase == TouchPhase::Began, ended, !ended, false);
    // Frees the slot only after the release has been delivered, so the next touch with the same id
    // starts with empty data.
    if (ended) finger.known = false;
  }
  if (SceneObject* selected = m_selected.get()) {
    PointerEventData data;
    data.selectedObject = m_selected;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::OnDisable() { ForgetAll(); }

// Clears flags and leaves the vector's size alone, so a Pointer reference held by a running
// ProcessPointer stays valid if a handler's action leads here. No exit, up or end drag is sent,
// and the selection stays.
void EventSystem::ForgetAll() {
  for (Pointer& p : m_pointers) p.known = false;
}

}  // namespace engine
