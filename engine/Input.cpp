#include "engine/Input.h"

namespace engine {

void Input::State::Set(bool h) {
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
  if (Valid(button)) m_buttons[button].Set(held);
}

void Input::SetKey(std::string_view key, bool held) {
  auto it = m_keys.find(key);
  if (it == m_keys.end()) {
    if (!held) return;
    it = m_keys.emplace(std::string(key), State{}).first;
  }
  it->second.Set(held);
}

void Input::BeginFrame() {
  m_pointer = m_nextPointer;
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
