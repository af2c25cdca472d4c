#pragma once
// The in-game log viewer: an on-screen console over the engine's log that can show a page of
// named test buttons. Buttons are kept by label in the order they were added; a second button
// with a label already present is refused.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

class LogViewer {
 public:
  using Action = std::function<void()>;

  explicit LogViewer(LogSink* log) : m_log(log) {}

  // Adds a button; false (and a warning) when the label is taken or the action is empty.
  bool AddButton(std::string label, Action action);
  // Runs the button's action as a press would; false when there is no such button. An
  // exception from the action is logged as an exception entry.
  bool Press(std::string_view label);
  bool HasButton(std::string_view label) const;
  std::vector<std::string> Labels() const;
  void Clear() { m_buttons.clear(); }

  bool IsOpen() const { return m_open; }
  void Open() { m_open = true; }
  void Close() { m_open = false; }

 private:
  struct Button {
    std::string label;
    Action action;
  };
  LogSink* m_log;
  std::vector<Button> m_buttons;
  bool m_open = false;
};

}  // namespace engine
