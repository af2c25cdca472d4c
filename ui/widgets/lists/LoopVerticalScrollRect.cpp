/*
 * Keeps a small window of cells and changes which entries they show, instead of creating one cell
 * per entry. RefillCells sizes the window from the viewport and totalCount, brings m_cells to that
 * size, places the rows and ends in RefreshCells, which gives cell i the entry m_first + i.
 * ScrollToCell takes the same path. A new totalCount does not reach the shown cells until
 * RefillCells runs again.
 */
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

#include <algorithm>
#include <cmath>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"

namespace yarv {

YARV_REGISTER_TYPE(LoopVerticalScrollRect);

float LoopVerticalScrollRect::RowHeight() const {
  YARV_HOTFIX("LoopVerticalScrollRect.RowHeight", this);
  const engine::Transform* t = cellTemplate.get();
  const engine::RectTransform* rect = t ? engine::RectTransform::Of(t->Object()) : nullptr;
  const float h = rect ? rect->GetRect().height : 0;
  // A rectangle of zero height also falls back to 100, which keeps the divisor in VisibleRows
  // above zero.
  return h > 0 ? h : 100.0f;
}

int32_t LoopVerticalScrollRect::VisibleRows() const {
  YARV_HOTFIX("LoopVerticalScrollRect.VisibleRows", this);
  const engine::RectTransform* view = viewport.get();
  if (!view && Object() && Object()->GetTransform()->Parent())
    view = engine::RectTransform::Of(Object()->GetTransform()->Parent()->Object());
  const float height = view ? view->GetRect().height : 0;
  if (!(height > 0)) return 1;
  // A viewport 450 high with rows of 100 gives ceil(4.5) + 1 = 6.
  return static_cast<int32_t>(std::ceil(height / RowHeight())) + 1;
}

void LoopVerticalScrollRect::RefillCells(int32_t startIndex) {
  YARV_HOTFIX_VOID("LoopVerticalScrollRect.RefillCells", this, startIndex);
  const int32_t rows = std::min(std::max(totalCount, 0), VisibleRows());
  // With 20 entries and 6 rows, a start of 18 becomes 14, so the last window shows 14 to 19. The
  // max keeps the upper bound from dropping below 0 when totalCount is negative, as std::clamp
  // requires.
  m_first = std::clamp(startIndex, 0, std::max(0, totalCount - rows));
  // Cells destroyed, or about to be, by someone else are made anew.
  std::erase_if(m_cells, [](const engine::Ref<engine::Transform>& c) {
    return !c || c->Object()->GetEngine().IsDestroying(c->Object());
  });
  engine::Transform* parent = content ? content->GetTransform() : nullptr;
  engine::Transform* templ = cellTemplate.get();
  while (static_cast<int32_t>(m_cells.size()) > rows) {
    // The purge above leaves live handles, so this pointer needs no check. Trimming from the end
    // keeps the remaining cells in their rows.
    engine::Transform* extra = m_cells.back().get();
    m_cells.pop_back();
    extra->Object()->GetEngine().Destroy(extra->Object());
  }
  while (static_cast<int32_t>(m_cells.size()) < rows && templ && parent) {
    engine::SceneObject* cell = templ->Object()->GetEngine().Instantiate(*templ->Object(), parent);
    if (!cell) break;
    cell->SetName(templ->Object()->Name() + "_" + std::to_string(m_cells.size()));
    m_cells.emplace_back(cell->GetTransform());
  }
  const float row = RowHeight();
  // Old cells are placed again too, because the purge can move later ones up a row. With rows of
  // 100 the third cell sits at y = -200, whatever m_first is.
  for (size_t i = 0; i < m_cells.size(); ++i) {
    engine::Transform* cell = m_cells[i].get();
    cell->Object()->SetActive(true);
    if (auto* rect = engine::RectTransform::Of(cell->Object())) {
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, -row * static_cast<float>(i)});
    } else {
      cell->SetLocalPosition({0, -row * static_cast<float>(i), 0});
    }
  }
  RefreshCells();
}

void LoopVerticalScrollRect::RefreshCells() {
  YARV_HOTFIX_VOID("LoopVerticalScrollRect.RefreshCells", this);
  // Walks a copy, since a fill may call back into the list and change m_cells during the loop.
  const std::vector<engine::Ref<engine::Transform>> cells = m_cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    engine::Transform* cell = cells[i].get();
    if (!cell) continue;
    const int32_t index = m_first + static_cast<int32_t>(i);
    if (onFill) {
      onFill(cell, index);
      continue;
    }
    // Held by handle: a cell's fill may destroy components of its own object.
    std::vector<engine::Ref<engine::Component>> fillers;
    for (const auto& c : cell->Object()->Components())
      if (dynamic_cast<IScrollCellIndex*>(c.get())) fillers.emplace_back(c.get());
    for (const auto& ref : fillers)
      if (auto* filler = dynamic_cast<IScrollCellIndex*>(ref.get())) filler->ScrollCellIndex(index);
  }
}

void LoopVerticalScrollRect::ScrollToCell(int32_t index) {
  YARV_HOTFIX_VOID("LoopVerticalScrollRect.ScrollToCell", this, index);
  RefillCells(index);
}

std::vector<engine::Transform*> LoopVerticalScrollRect::Cells() const {
  YARV_HOTFIX("LoopVerticalScrollRect.Cells", this);
  std::vector<engine::Transform*> out;
  // Destroyed cells are skipped, so a position in the result can be lower than the cell's row.
  for (const auto& c : m_cells)
    if (c) out.push_back(c.get());
  return out;
}

}  // namespace yarv
