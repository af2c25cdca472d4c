#pragma once
// Immediate-mode drawing. Components draw in their OnGui callback; the engine records what
// was drawn in each GUI pass, and the record of the last completed pass stays readable until
// the next one ends (headless, recording is the drawing).

#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

// Drawing rectangle in pixels, origin at the top left of the screen.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const GuiRect&) const = default;
};

struct GuiStyle {
  int fontSize = 0;  // 0: the default size
};

struct GuiLabel {
  GuiRect rect;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  explicit Gui(LogSink* log) : m_log(log) {}

  // Draws a text label; only inside the GUI pass.
  void Label(const GuiRect& rect, std::string text, const GuiStyle& style = {});

  // The labels of the last completed pass, in drawing order.
  const std::vector<GuiLabel>& LastFrameLabels() const { return m_last; }
  bool InPass() const { return m_inPass; }

  // Called by the engine around the OnGui phase.
  void BeginPass();
  void EndPass();

 private:
  LogSink* m_log;
  bool m_inPass = false;
  std::vector<GuiLabel> m_current;
  std::vector<GuiLabel> m_last;
};

}  // namespace engine
