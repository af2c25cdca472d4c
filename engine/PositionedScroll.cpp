/*
 * Holds a scroll position between 0 and the last entry and eases it to a chosen entry frame by
 * frame, reporting the final position before the selected entry.
 */
#include "engine/PositionedScroll.h"

#include <cmath>

namespace engine {

float ScrollPositionController::Clamp(float position) const {
  // std::clamp would let a NaN through, so non-finite positions become 0 first.
  if (m_count <= 0 || !std::isfinite(position)) return 0;
  return std::clamp(position, 0.0f, static_cast<float>(m_count - 1));
}

void ScrollPositionController::Report() {
  if (m_onPosition) m_onPosition(m_position);
}

void ScrollPositionController::SetDataCount(int32_t count) {
  m_count = std::max(count, 0);
  // A scroll to an entry that no longer exists stops without a selected call: with target 7 and a
  // new count of 5, the position ends at 4 or below.
  if (m_scrolling && m_target >= m_count) m_scrolling = false;
  m_position = Clamp(m_position);
  Report();
}

void ScrollPositionController::SetPosition(float position) {
  m_scrolling = false;
  m_position = Clamp(position);
  Report();
}

void ScrollPositionController::ScrollTo(int32_t index, float duration) {
  if (m_count <= 0) return;
  m_target = std::clamp(index, 0, m_count - 1);
  // Written as a negation so that a NaN duration also moves at once.
  if (!(duration > 0)) {
    SetPosition(static_cast<float>(m_target));
    Finish();
    return;
  }
  m_scrolling = true;
  m_from = m_position;
  m_elapsed = 0;
  m_duration = duration;
}

void ScrollPositionController::Finish() {
  if (m_onSelected) m_onSelected(m_target);
}

void ScrollPositionController::OnUpdate() {
  if (!m_scrolling) return;
  m_elapsed += Object()->GetEngine().Time().unscaledDeltaTime;
  const float t = std::min(m_elapsed / m_duration, 1.0f);
  m_position = Clamp(m_from + (static_cast<float>(m_target) - m_from) * Evaluate(scrollEase, t));
  if (t >= 1) {
    m_position = static_cast<float>(m_target);
    m_scrolling = false;
  }
  Report();
  if (!m_scrolling) Finish();
}

}  // namespace engine
