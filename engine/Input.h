#pragma once
// Pointer and keyboard input. Tests (and the platform) inject the state between frames; the
// engine latches it at the start of every frame, so every read inside a frame sees the same
// values and "pressed/released this frame" holds only in the frame of the change.
//
//   eng.Inputs().SetPointer({100, 200});
//   eng.Inputs().SetButton(0, true);   // pressed in the next frame
//   eng.Step(dt);

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Input {
 public:
  static constexpr int kButtonCount = 3;  // 0 primary, 1 secondary, 2 middle

  // --- reads (the state latched for the current frame) ---
  // Primary pointer position in screen pixels, origin at the bottom left, y upwards.
  Vec2 PointerPosition() const { return m_pointer; }
  bool GetButton(int button) const { return Valid(button) && m_buttons[button].held; }
  bool GetButtonDown(int button) const { return Valid(button) && m_buttons[button].down; }
  bool GetButtonUp(int button) const { return Valid(button) && m_buttons[button].up; }
  // Keys by name ("space", "escape", "a", ...).
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;

  // --- injection (takes effect at the next frame start) ---
  void SetPointer(Vec2 position) { m_nextPointer = position; }
  // A press and a release injected between two frames both show in the next frame (a tap).
  void SetButton(int button, bool held);
  void SetKey(std::string_view key, bool held);

  // Latches the injected state for a new frame (the engine calls it first in every frame).
  void BeginFrame();

 private:
  struct State {
    bool held = false, down = false, up = false;          // latched for the frame
    bool nextHeld = false, pressed = false, released = false;  // injected since the last latch
    void Set(bool h);
    void Latch();
  };
  static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
  const State* FindKey(std::string_view key) const;

  Vec2 m_pointer, m_nextPointer;
  std::array<State, kButtonCount> m_buttons{};
  std::map<std::string, State, std::less<>> m_keys;
};

}  // namespace engine
