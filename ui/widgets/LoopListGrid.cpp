/*
 * Turns a scroll position into the index of the first item on the topmost or leftmost line in
 * view, and reports it through onRefresh when scrolling changes it.
 */
#include "ui/widgets/LoopListGrid.h"

#include <algorithm>
#include <cmath>

#include "core/HotFix.h"

namespace yarv {

void LoopListGrid::OnDragScrollRect(float x, float y) {
  YARV_HOTFIX_VOID("LoopListGrid.OnDragScrollRect", this, x, y);
  const float position = std::clamp(vertical ? y : 1 - x, 0.0f, 1.0f);
  const float free = std::max(0.0f, contentLength - viewLength);
  int32_t index = 0;
  if (itemSize > 0 && std::isfinite(position)) {
    index = static_cast<int32_t>(position * free / itemSize) * std::max(constraintCount, 1);
  }
  index = std::max(index, 0);
  if (index == m_firstIndex) return;
  m_firstIndex = index;
  RefreshShownItems();
}

void LoopListGrid::RefreshShownItems() {
  YARV_HOTFIX_VOID("LoopListGrid.RefreshShownItems", this);
  if (onRefresh) onRefresh(m_firstIndex);
}

}  // namespace yarv
