/*
 * Records immediate-mode GUI calls in two sets of lists. Between BeginPass and EndPass the drawing
 * calls append to the current set; EndPass swaps it with the last set, which is what readers see.
 * A label enters both the label list and the general call list. Outside a pass a drawing call logs
 * an error, if there is a log, and records nothing.
 */
#include "engine/Gui.h"

#include <algorithm>

namespace engine {

bool Gui::Check() {
  if (m_inPass) return true;
  if (m_log) m_log->Error("GUI functions can only be called inside the GUI pass (OnGui)");
  return false;
}

void Gui::Label(const GuiRect& rect, std::string text, const GuiStyle& style) {
  if (!Check()) return;
  // Copies the text, because the next line moves it away; the order matters.
  m_currentCalls.push_back({GuiCallKind::Label, rect, text, style, false});
  m_current.push_back({rect, std::move(text), style});
}

bool Gui::Button(const GuiRect& rect, std::string text, const GuiStyle& style) {
  if (!Check()) return false;
  // Spends only the earliest matching click, so two clicks queued on one caption answer two
  // buttons. Unmatched clicks stay queued across passes.
  auto it = std::find(m_clicks.begin(), m_clicks.end(), text);
  const bool clicked = it != m_clicks.end();
  if (clicked) m_clicks.erase(it);
  m_currentCalls.push_back({GuiCallKind::Button, rect, std::move(text), style, clicked});
  return clicked;
}

Vec2 Gui::BeginScrollView(const GuiRect& rect, Vec2 scrollPosition, const GuiRect& viewRect) {
  if (!Check()) return scrollPosition;
  (void)viewRect;
  m_currentCalls.push_back({GuiCallKind::BeginScrollView, rect, {}, {}, false});
  return scrollPosition;
}

void Gui::EndScrollView() {
  if (!Check()) return;
  m_currentCalls.push_back({GuiCallKind::EndScrollView, {}, {}, {}, false});
}

void Gui::DrawTexture(const GuiRect& rect, Color pixel) {
  if (!Check()) return;
  GuiStyle style;
  style.color = pixel;
  m_currentCalls.push_back({GuiCallKind::Texture, rect, {}, style, false});
}

std::vector<GuiCall> Gui::LastFrameTextures() const {
  std::vector<GuiCall> out;
  for (const GuiCall& c : m_lastCalls)
    if (c.kind == GuiCallKind::Texture) out.push_back(c);
  return out;
}

void Gui::BeginPass() {
  m_current.clear();
  m_currentCalls.clear();
  m_inPass = true;
}

void Gui::EndPass() {
  m_inPass = false;
  m_last.swap(m_current);
  m_current.clear();
  m_lastCalls.swap(m_currentCalls);
  m_currentCalls.clear();
}

}  // namespace engine
