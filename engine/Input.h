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
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger as latched for a frame: Began in the frame it went down, Ended in the frame it
// came up (it is gone from the next frame on), Moved or Stationary between.
struct Touch {
  int32_t fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame (0 in the Began frame)
  TouchPhase phase = TouchPhase::Began;
};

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
  // True once a pointer position or a button was ever injected (a mouse is there).
  bool MousePresent() const { return m_mousePresent; }
  // Fingers on the screen this frame, in the order they went down (ended ones included in the
  // frame they ended). Index out of range: a default touch.
  int32_t TouchCount() const { return static_cast<int32_t>(m_touches.size()); }
  Touch GetTouch(int32_t index) const;
  // The wheel movement of this frame.
  Vec2 MouseScrollDelta() const { return m_scroll; }

  // --- injection (takes effect at the next frame start) ---
  void SetPointer(Vec2 position) {
    m_nextPointer = position;
    m_mousePresent = true;
  }
  // A press and a release injected between two frames both show in the next frame (a tap).
  void SetButton(int button, bool held);
  void SetKey(std::string_view key, bool held);
  // Puts a finger down at `position`, moves it (when down) or lifts it (down false). A finger
  // put down and lifted between two frames shows in the next frame as Began and then Ended
  // in the frame after.
  void SetTouch(int32_t fingerId, Vec2 position, bool down);
  // Added up until the next latch.
  void AddScroll(Vec2 delta) { m_nextScroll = m_nextScroll + delta; }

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

  struct Finger {
    int32_t id = 0;
    Vec2 next, latched;
    bool down = true, latchedOnce = false, ending = false;
  };

  Vec2 m_pointer, m_nextPointer;
  Vec2 m_scroll, m_nextScroll;
  bool m_mousePresent = false;
  std::vector<Finger> m_fingers;
  std::vector<Touch> m_touches;
  std::array<State, kButtonCount> m_buttons{};
  std::map<std::string, State, std::less<>> m_keys;
};

}  // namespace engine
