#include "engine/Gui.h"

namespace engine {

void Gui::Label(const GuiRect& rect, std::string text, const GuiStyle& style) {
  if (!m_inPass) {
    if (m_log) m_log->Error("GUI functions can only be called inside the GUI pass (OnGui)");
    return;
  }
  m_current.push_back({rect, std::move(text), style});
}

void Gui::BeginPass() {
  m_current.clear();
  m_inPass = true;
}

void Gui::EndPass() {
  m_inPass = false;
  m_last.swap(m_current);
  m_current.clear();
}

}  // namespace engine
