/*
 * Keeps two sides of the input: injected values gather between frames, and BeginFrame copies them
 * to the side that the getters read. Buttons and keys share one edge detector, State, while
 * fingers are tracked from their first latch to their removal.
 */
#include "engine/Input.h"

namespace engine {

void Input::State::Set(bool h) {
  // Compares with the last injected value, so repeating a state makes no new edge. True then false
  // between two latches leaves both edges set: the next frame reads down and up with held false.
  if (h && !nextHeld) pressed = true;
  if (!h && nextHeld) released = true;
  nextHeld = h;
}

void Input::State::Latch() {
  down = pressed;
  up = released;
  held = nextHeld;
  pressed = released = false;
}

void Input::SetButton(int button, bool held) {
  m_mousePresent = true;
  if (Valid(button)) m_buttons[button].Set(held);
}

void Input::SetKey(std::string_view key, bool held) {
  auto it = m_keys.find(key);
  if (it == m_keys.end()) {
    // Releasing a key that was never pressed has no edge to report, so no entry is made.
    if (!held) return;
    it = m_keys.emplace(std::string(key), State{}).first;
  }
  it->second.Set(held);
}

void Input::SetTouch(int32_t fingerId, Vec2 position, bool down) {
  for (Finger& f : m_fingers) {
    // A finger already shown as Ended no longer matches, so its id can go down again as a new
    // finger before the old one is erased.
    if (f.id != fingerId || f.ending) continue;
    f.next = position;
    if (!down) f.down = false;
    return;
  }
  if (down) m_fingers.push_back({fingerId, position, position, true, false, false});
}

Touch Input::GetTouch(int32_t index) const {
  if (index < 0 || index >= TouchCount()) return {};
  return m_touches[static_cast<size_t>(index)];
}

void Input::BeginFrame() {
  m_pointer = m_nextPointer;
  m_scroll = m_nextScroll;
  m_nextScroll = {};
  // Fingers that ended last frame are gone; a lifted finger shows Ended once (after its Began
  // frame when it went down and up between two frames).
  std::erase_if(m_fingers, [](const Finger& f) { return f.ending; });
  m_touches.clear();
  for (Finger& f : m_fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.next;
    // The first latch reports Began even when the finger is already lifted; down stays false, so
    // the next latch reports Ended.
    if (!f.latchedOnce) {
      t.phase = TouchPhase::Began;
      f.latchedOnce = true;
    } else {
      t.deltaPosition = f.next - f.latched;
      t.phase = !f.down ? TouchPhase::Ended
                : (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary
                                              : TouchPhase::Moved;
      if (!f.down) f.ending = true;
    }
    f.latched = f.next;
    m_touches.push_back(t);
  }
  for (auto& b : m_buttons) b.Latch();
  for (auto& [name, k] : m_keys) k.Latch();
}

const Input::State* Input::FindKey(std::string_view key) const {
  auto it = m_keys.find(key);
  return it == m_keys.end() ? nullptr : &it->second;
}

bool Input::GetKey(std::string_view key) const {
  const State* s = FindKey(key);
  return s && s->held;
}
bool Input::GetKeyDown(std::string_view key) const {
  const State* s = FindKey(key);
  return s && s->down;
}
bool Input::GetKeyUp(std::string_view key) const {
  const State* s = FindKey(key);
  return s && s->up;
}

}  // namespace engine
