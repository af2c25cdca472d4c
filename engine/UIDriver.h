#pragma once
// Drives the UI as a player would, for tests: pointer gestures on objects found by path,
// injected through engine::Input over successive frames of a chosen delta, typing into input
// fields, and queries of what lies under a point and which events an object received.
//
// Paths: "Name/Child/Grandchild", where Name is the first active object of that name
// (Engine::Find) and the rest a child path under it. An object's screen point is its
// rectangle's centre, through its root canvas's camera for camera and world-space canvases.
// Single-pointer gestures use the mouse's button 0; multi-finger taps use fingers 0, 1, ...
// Every gesture returns false and injects nothing when an object is missing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class SceneObject;

class UIDriver {
 public:
  explicit UIDriver(Engine& engine, float frameDelta = 1.0f / 60) : dt(frameDelta), m_engine(engine) {}

  float dt;  // the delta of every frame a gesture steps

  SceneObject* Find(std::string_view path) const;
  std::optional<Vec2> ScreenPointOf(std::string_view path) const;
  static std::optional<Vec2> ScreenPointOf(const SceneObject* obj);

  // Steps frames of `dt` (or the given delta).
  void Step(int frames = 1);
  void Step(int frames, float delta);

  // Press in one frame, release in the next.
  bool Tap(std::string_view path);
  bool TapAt(Vec2 screen);
  // Press, held for `seconds` of frames, release.
  bool Hold(std::string_view path, float seconds);
  // Press at the object, then `steps` frames each moving an equal part of `delta`, one frame
  // held still, and the release there.
  bool Drag(std::string_view path, Vec2 delta, int steps = 10);
  bool DragAt(Vec2 from, Vec2 to, int steps = 10);
  // From one object to another (the release over the second).
  bool DragTo(std::string_view from, std::string_view to, int steps = 10);
  // A flick: like Drag, but released in the frame after the last move.
  bool Swipe(std::string_view path, Vec2 delta, int steps = 5);
  // One finger per point, all down in one frame and up in the next.
  bool TapFingers(const std::vector<Vec2>& points);
  bool TapFingers(const std::vector<std::string_view>& paths);

  // Types into the input field on the object (it takes the focus), then steps a frame; false
  // when there is none or it refuses.
  bool Type(std::string_view path, std::string_view text);
  bool EndEdit(std::string_view path);

  // The topmost object under a point (UI, then 3D).
  SceneObject* ObjectAt(Vec2 screen) const;

 private:
  void Move(Vec2 from, Vec2 to, int steps);
  Engine& m_engine;
};

// Records the events its object receives by name: "enter", "exit", "down", "up", "click",
// "potentialDrag", "beginDrag", "drag", "endDrag", "drop <dragged object's name>", "scroll",
// "select", "deselect" ("updateSelected" only with recordUpdateSelected). With `log` set, each
// also goes there as "<object name> <event>" (one log shared by several recorders shows the
// order across objects; it must outlive them).
class EventRecorder : public Cloneable<EventRecorder>,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler,
                      public ISelectHandler,
                      public IDeselectHandler,
                      public IUpdateSelectedHandler {
 public:
  std::vector<std::string> events;
  std::vector<std::string>* log = nullptr;
  bool recordUpdateSelected = false;

  EventRecorder() = default;
  EventRecorder(const EventRecorder& other) : Cloneable(other) {}

  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnInitializePotentialDrag(const PointerEventData&) override { Note("potentialDrag"); }
  void OnBeginDrag(const PointerEventData&) override { Note("beginDrag"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("endDrag"); }
  void OnDrop(const PointerEventData& data) override;
  void OnScroll(const PointerEventData&) override { Note("scroll"); }
  void OnSelect(const PointerEventData&) override { Note("select"); }
  void OnDeselect(const PointerEventData&) override { Note("deselect"); }
  void OnUpdateSelected(const PointerEventData&) override {
    if (recordUpdateSelected) Note("updateSelected");
  }

 private:
  void Note(std::string event);
};

}  // namespace engine
