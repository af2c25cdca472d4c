#pragma once
// A scrolling grid that shows only the items in view: the scroll position decides the index of
// the first shown item, and the shown items are refreshed when it changes.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace yarv {

class LoopListGrid : public engine::Cloneable<LoopListGrid> {
 public:
  static constexpr std::string_view kTypeName = "LoopListGrid";

  bool vertical = true;
  int32_t constraintCount = 1;  // items per line
  float itemSize = 100;         // one line along the scroll axis, spacing included
  float contentLength = 0;      // the content along the scroll axis
  float viewLength = 0;         // the visible window along the scroll axis
  // Called with the first shown index whenever the shown items are refreshed.
  std::function<void(int32_t)> onRefresh;

  // Normalised scroll position (0..1 on each axis): a vertical grid reads y, a horizontal one
  // 1 - x.
  void OnDragScrollRect(float x, float y);
  void RefreshShownItems();
  int32_t FirstIndex() const { return m_firstIndex; }

 private:
  int32_t m_firstIndex = 0;
};

}  // namespace yarv
