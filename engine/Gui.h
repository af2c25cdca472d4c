#pragma once
// Immediate-mode drawing. Components draw in their OnGui callback; the engine records what
// was drawn in each GUI pass, and the record of the last completed pass stays readable until
// the next one ends (headless, recording is the drawing).
//
// Buttons are clicked by tests: ClickButton queues a click on a caption, and the first Button
// drawn with that caption in the next pass answers true (then the click is spent).

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

// Drawing rectangle in pixels, origin at the top left of the screen.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const GuiRect&) const = default;
};

struct GuiStyle {
  int fontSize = 0;  // 0: the default size
  Color color{1, 1, 1, 1};  // the text colour
};

struct GuiLabel {
  GuiRect rect;
  std::string text;
  GuiStyle style;
};

enum class GuiCallKind { Label, Button, BeginScrollView, EndScrollView, Texture };

// One drawing call of a pass; `text` is the caption of labels and buttons, `clicked` whether a
// button answered true; a texture draw keeps its texture's colour (alpha included) in
// `style.color`.
struct GuiCall {
  GuiCallKind kind = GuiCallKind::Label;
  GuiRect rect;
  std::string text;
  GuiStyle style;
  bool clicked = false;
};

class Gui {
 public:
  explicit Gui(LogSink* log) : m_log(log) {}

  // Draws a text label; only inside the GUI pass.
  void Label(const GuiRect& rect, std::string text, const GuiStyle& style = {});
  // Draws a button; true when a queued click on its caption is spent by this call.
  bool Button(const GuiRect& rect, std::string text, const GuiStyle& style = {});
  // Starts a scroll view over `viewRect` shown in `rect`; answers the scroll position to keep.
  Vec2 BeginScrollView(const GuiRect& rect, Vec2 scrollPosition, const GuiRect& viewRect);
  void EndScrollView();
  // Draws a texture of one colour (a 1 x 1 pixel stretched) over `rect`; recorded with the
  // colour, alpha included.
  void DrawTexture(const GuiRect& rect, Color pixel);
  // The texture draws of the last completed pass, in drawing order.
  std::vector<GuiCall> LastFrameTextures() const;

  // Queues a click on the next button drawn with this caption (tests press buttons this way).
  void ClickButton(std::string caption) { m_clicks.push_back(std::move(caption)); }

  // The labels of the last completed pass, in drawing order.
  const std::vector<GuiLabel>& LastFrameLabels() const { return m_last; }
  // Every call of the last completed pass, in drawing order.
  const std::vector<GuiCall>& LastFrameCalls() const { return m_lastCalls; }
  bool InPass() const { return m_inPass; }

  // Called by the engine around the OnGui phase.
  void BeginPass();
  void EndPass();

 private:
  bool Check();

  LogSink* m_log;
  bool m_inPass = false;
  std::vector<GuiLabel> m_current;
  std::vector<GuiLabel> m_last;
  std::vector<GuiCall> m_currentCalls;
  std::vector<GuiCall> m_lastCalls;
  std::vector<std::string> m_clicks;
};

}  // namespace engine
