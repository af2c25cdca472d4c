/*
 * Keeps labelled actions in a list and runs them by label, reporting refusals and exceptions to
 * the log. The log may be null, which drops the reports but changes no result. AddButton keeps
 * labels unique, so Press can stop at its first match.
 */
#include "engine/LogViewer.h"

#include <exception>

namespace engine {

bool LogViewer::AddButton(std::string label, Action action) {
  if (!action) {
    if (m_log) m_log->Warning("Log viewer: button '" + label + "' has no action");
    return false;
  }
  if (HasButton(label)) {
    if (m_log) m_log->Warning("Log viewer: a button labelled '" + label + "' already exists");
    return false;
  }
  m_buttons.push_back({std::move(label), std::move(action)});
  return true;
}

bool LogViewer::Press(std::string_view label) {
  for (const auto& b : m_buttons) {
    if (b.label != label) continue;
    Action action = b.action;  // the action may add or clear buttons
    try {
      action();
    } catch (const std::exception& e) {
      if (m_log) m_log->Exception("std::exception", e.what(), "at log viewer button " + std::string(label));
    } catch (...) {
      if (m_log) m_log->Exception("unknown", "non-standard exception", "at log viewer button " + std::string(label));
    }
    // Returns true even if the action threw. Leaving at once also matters because the action may
    // have changed m_buttons, after which b and the loop's iterators can be invalid.
    return true;
  }
  return false;
}

bool LogViewer::HasButton(std::string_view label) const {
  for (const auto& b : m_buttons)
    if (b.label == label) return true;
  return false;
}

std::vector<std::string> LogViewer::Labels() const {
  std::vector<std::string> out;
  out.reserve(m_buttons.size());
  for (const auto& b : m_buttons) out.push_back(b.label);
  return out;
}

}  // namespace engine
