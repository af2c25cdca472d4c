#pragma once
// A recycling vertical list: `totalCount` entries shown through as many cell objects as the
// viewport holds rows (plus one), cloned from `cellTemplate` under the content. The list never
// holds entry data: it asks its fill callback to fill a cell with an entry index, whenever a
// cell is to show another entry (RefillCells, ScrollToCell) or again (RefreshCells). Cells that
// someone else destroyed are made anew on the next fill. Main thread only.
//
// Rows are `cellTemplate`'s height apart (100 when it has no rectangle), the first at the
// content's top; the viewport is `viewport`, else the list's parent's rectangle, else 1 row high.
//
// Without a fill callback, every component of a cell that is an IScrollCellIndex fills itself:
// the list calls its ScrollCellIndex with the entry index, in component order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace yarv {

// A cell component that fills itself for a list entry (see LoopVerticalScrollRect).
class IScrollCellIndex {
 public:
  virtual void ScrollCellIndex(int32_t idx) = 0;

 protected:
  ~IScrollCellIndex() = default;
};

class LoopVerticalScrollRect : public engine::Cloneable<LoopVerticalScrollRect> {
 public:
  static constexpr std::string_view kTypeName = "LoopVerticalScrollRect";
  // (cell, entry index)
  using FillCall = engine::Delegate<engine::Transform*, int32_t>;

  int32_t totalCount = 0;
  FillCall onFill;
  engine::Ref<engine::Transform> cellTemplate;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewport;

  LoopVerticalScrollRect() = default;
  LoopVerticalScrollRect(const LoopVerticalScrollRect& other) : Cloneable(other), totalCount(other.totalCount) {}

  // Shows the entries from `startIndex` on (kept within the list), filling every cell anew.
  void RefillCells(int32_t startIndex = 0);
  // Fills the shown cells again with the entries they show (the fill callback, else each cell's
  // IScrollCellIndex components).
  void RefreshCells();
  // Brings entry `index` to the first row (as far as the list allows) and fills the cells.
  void ScrollToCell(int32_t index);
  // The entry shown in the first row.
  [[nodiscard]] int32_t FirstIndex() const { return m_first; }
  // The live cells, in row order; valid until the next fill.
  [[nodiscard]] std::vector<engine::Transform*> Cells() const;
  // How many rows the viewport holds, plus one.
  [[nodiscard]] int32_t VisibleRows() const;

 private:
  float RowHeight() const;
  int32_t m_first = 0;
  std::vector<engine::Ref<engine::Transform>> m_cells;
};

}  // namespace yarv
