/*
 * Gestures become input state written between engine frames: the pointer, button or fingers are
 * set on the engine's Input, then the engine is stepped so that state gets a frame of its own.
 * Path overloads resolve their objects to screen points first and hand over to the point-based
 * ones, so objects that move mid-gesture are not followed. Press and release must fall in
 * different frames, which is why a Step separates them. The recorder at the end stores the names
 * of received events.
 */
#include "engine/UIDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace engine {

SceneObject* UIDriver::Find(std::string_view path) const {
  // For "A/B/C" the engine looks up "A" and the transform below it "B/C". Without a slash,
  // substr(0, npos) is the whole path and the root is the answer.
  const size_t slash = path.find('/');
  SceneObject* root = m_engine.Find(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
  return t ? t->Object() : nullptr;
}

std::optional<Vec2> UIDriver::ScreenPointOf(const SceneObject* obj) {
  const RectTransform* rect = obj ? RectTransform::Of(obj) : nullptr;
  if (!rect) return std::nullopt;
  const Rect r = rect->GetRect();
  // The rectangle is relative to the pivot: 100 by 40 with the pivot at its lower left corner
  // gives the local centre (50, 20), and with a centred pivot (0, 0).
  const Vec3 world = obj->GetTransform()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  return RectTransformUtility::WorldToScreenPoint(RectTransformUtility::EventCameraOf(obj), world);
}

std::optional<Vec2> UIDriver::ScreenPointOf(std::string_view path) const { return ScreenPointOf(Find(path)); }

void UIDriver::Step(int frames) { Step(frames, dt); }

void UIDriver::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) m_engine.Step(delta);
}

bool UIDriver::TapAt(Vec2 screen) {
  Input& in = m_engine.Inputs();
  in.SetPointer(screen);
  in.SetButton(0, true);
  Step();
  in.SetButton(0, false);
  Step();
  return true;
}

bool UIDriver::Tap(std::string_view path) {
  const auto p = ScreenPointOf(path);
  return p && TapAt(*p);
}

bool UIDriver::Hold(std::string_view path, float seconds) {
  const auto p = ScreenPointOf(path);
  if (!p) return false;
  Input& in = m_engine.Inputs();
  in.SetPointer(*p);
  in.SetButton(0, true);
  // Rounded up, so the hold is not shorter than asked: 0.05 s at a dt of 0.02 is 2.5, so 3 frames.
  // Zero seconds still gives the press one frame.
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt)));
  Step(frames);
  in.SetButton(0, false);
  Step();
  return true;
}

void UIDriver::Move(Vec2 from, Vec2 to, int steps) {
  Input& in = m_engine.Inputs();
  in.SetPointer(from);
  in.SetButton(0, true);
  Step();
  // Keeps the division below from being by zero. The last t is exactly 1, so the pointer ends on
  // `to`. The button is still down on return, and the caller releases it.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    in.SetPointer(from + (to - from) * t);
    Step();
  }
}

bool UIDriver::DragAt(Vec2 from, Vec2 to, int steps) {
  Move(from, to, steps);
  Step();  // held still
  m_engine.Inputs().SetButton(0, false);
  Step();
  return true;
}

bool UIDriver::Drag(std::string_view path, Vec2 delta, int steps) {
  const auto p = ScreenPointOf(path);
  return p && DragAt(*p, *p + delta, steps);
}

bool UIDriver::DragTo(std::string_view from, std::string_view to, int steps) {
  const auto a = ScreenPointOf(from), b = ScreenPointOf(to);
  return a && b && DragAt(*a, *b, steps);
}

bool UIDriver::Swipe(std::string_view path, Vec2 delta, int steps) {
  const auto p = ScreenPointOf(path);
  if (!p) return false;
  Move(*p, *p + delta, steps);
  m_engine.Inputs().SetButton(0, false);
  Step();
  return true;
}

bool UIDriver::TapFingers(const std::vector<Vec2>& points) {
  Input& in = m_engine.Inputs();
  for (size_t i = 0; i < points.size(); ++i) in.SetTouch(static_cast<int32_t>(i), points[i], true);
  Step();
  for (size_t i = 0; i < points.size(); ++i) in.SetTouch(static_cast<int32_t>(i), points[i], false);
  Step();
  return true;
}

bool UIDriver::TapFingers(const std::vector<std::string_view>& paths) {
  std::vector<Vec2> points;
  for (std::string_view path : paths) {
    const auto p = ScreenPointOf(path);
    if (!p) return false;
    points.push_back(*p);
  }
  return TapFingers(points);
}

bool UIDriver::Type(std::string_view path, std::string_view text) {
  SceneObject* obj = Find(path);
  InputField* field = obj ? obj->GetComponent<InputField>() : nullptr;
  // A refusal returns before any frame is stepped.
  if (!field || !field->Type(text)) return false;
  Step();
  return true;
}

bool UIDriver::EndEdit(std::string_view path) {
  SceneObject* obj = Find(path);
  InputField* field = obj ? obj->GetComponent<InputField>() : nullptr;
  if (!field || !field->EndEdit()) return false;
  Step();
  return true;
}

SceneObject* UIDriver::ObjectAt(Vec2 screen) const { return EventSystem::Raycast(m_engine, screen); }

void EventRecorder::OnDrop(const PointerEventData& data) {
  const SceneObject* dragged = data.pointerDrag.get();
  Note("drop " + (dragged ? dragged->Name() : std::string("-")));
}

void EventRecorder::Note(std::string event) {
  // The log line is built before the move below, which leaves `event` unspecified.
  if (log) log->push_back(Object()->Name() + " " + event);
  events.push_back(std::move(event));
}

}  // namespace engine
