#pragma once
// A scroll view that places its cells by position: a list of entries, one cell object per
// entry inside the visible window, and for each of them a content update (the entry's data) and
// a position update (where the entry sits in the window, 0 at one edge, 1 at the other, 0.5 in
// the middle). The scroll position counts entries: at position s, entry i sits at
// 0.5 + (i - s) x cellInterval, so entry s is centred. A position controller on the view's
// object holds the position, eases it to an entry on request and reports every change to its
// position callback, which the view normally takes. Main thread only.
//
// Cells are copies of `cellTemplate` (an object the cells' component is on, normally an inactive
// child) made under `content`; a cell whose entry leaves the window is deactivated and kept for
// the next entry that enters it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace engine {

// The scroll position of a positioned scroll view, in entries from 0 to count - 1.
class ScrollPositionController : public Cloneable<ScrollPositionController> {
 public:
  using PositionCallback = std::function<void(float position)>;
  using SelectedCallback = std::function<void(int32_t index)>;

  Ease scrollEase = Ease::OutCubic;

  ScrollPositionController() = default;
  // A copy has no callbacks and does not scroll.
  ScrollPositionController(const ScrollPositionController& other)
      : Cloneable(other), scrollEase(other.scrollEase), m_count(other.m_count), m_position(other.m_position) {}

  // Replaces the position callback (empty: none). It is called with the position whenever the
  // position is set, and on each frame of a scroll.
  void OnUpdatePosition(PositionCallback callback) { m_onPosition = std::move(callback); }
  // Replaces the callback told the entry a scroll ends on.
  void OnItemSelected(SelectedCallback callback) { m_onSelected = std::move(callback); }

  // The number of entries; the position is clamped into the new range (and reported).
  void SetDataCount(int32_t count);
  int32_t DataCount() const { return m_count; }
  float Position() const { return m_position; }
  // True while a ScrollTo is under way.
  bool IsScrolling() const { return m_scrolling; }

  // Moves to `position` at once (clamped), ending any scroll; reports it.
  void SetPosition(float position);
  // Eases to entry `index` (clamped to the entries) over `duration` seconds of unscaled time,
  // then reports the entry to the selected callback; a duration of 0 or less moves at once.
  // Without entries nothing happens.
  void ScrollTo(int32_t index, float duration);

 protected:
  void OnUpdate() override;

 private:
  float Clamp(float position) const;
  void Report();
  void Finish();

  PositionCallback m_onPosition;
  SelectedCallback m_onSelected;
  int32_t m_count = 0;
  float m_position = 0;
  bool m_scrolling = false;
  float m_from = 0, m_elapsed = 0, m_duration = 0;
  int32_t m_target = 0;
};

// The base of a positioned scroll view's cells; TData is the entry type.
template <class TData>
class PositionedScrollCell : public Component {
 public:
  // The entry the cell shows; -1 while it is kept unused.
  int32_t Index() const { return m_index; }
  // The last position given, 0 to 1 across the window.
  float Position() const { return m_position; }

  // The cell shows `itemData` (the entry at Index()). Derived cells call the base first.
  virtual void UpdateContent(const TData& itemData) { (void)itemData; }
  // The cell sits at `position` in the window. Derived cells call the base first.
  virtual void UpdatePosition(float position) { m_position = position; }

 protected:
  PositionedScrollCell() = default;
  // A copy starts unused.
  PositionedScrollCell(const PositionedScrollCell& other) : Component(other) {}

 private:
  template <class, class>
  friend class PositionedScrollView;
  int32_t m_index = -1;
  float m_position = 0;
};

// The base of a positioned scroll view over entries of TData with cells of TCell (derived from
// PositionedScrollCell<TData>).
template <class TData, class TCell>
class PositionedScrollView : public Component {
 public:
  Ref<SceneObject> cellTemplate;
  Ref<Transform> content;  // where cells are made; the view's own transform when none
  float cellInterval = 0.25f;  // window positions between neighbouring entries (> 0)

  // The entries shown.
  const std::vector<TData>& ItemsSource() const { return m_items; }
  // Shows `items` from the current position: every cell's content is updated again.
  void UpdateContents(std::vector<TData> items) {
    m_items = std::move(items);
    Refresh();
  }
  // Updates every visible cell's content and position again.
  void Refresh() {
    for (auto& [index, cell] : m_cells) Park(cell);
    m_cells.clear();
    UpdatePosition(m_position);
  }
  // Lays the cells out for the scroll position (entries, see the top of this file): cells whose
  // entry left the window are kept unused, entries that came into it get a cell and its content,
  // then every visible cell gets its position, in entry order.
  void UpdatePosition(float position) {
    m_position = position;
    const float step = cellInterval > 0 ? cellInterval : 0.25f;
    constexpr float kEdge = 1e-4f;
    std::map<int32_t, Ref<TCell>> kept;
    for (auto& [index, cell] : m_cells) {
      const float p = 0.5f + (static_cast<float>(index) - position) * step;
      if (cell && index < static_cast<int32_t>(m_items.size()) && p >= -kEdge && p <= 1 + kEdge)
        kept.emplace(index, cell);
      else
        Park(cell);
    }
    m_cells = std::move(kept);
    const int32_t count = static_cast<int32_t>(m_items.size());
    for (int32_t i = 0; i < count; ++i) {
      const float p = 0.5f + (static_cast<float>(i) - position) * step;
      if (p < -kEdge || p > 1 + kEdge) continue;
      auto it = m_cells.find(i);
      if (it == m_cells.end() || !it->second) {
        TCell* cell = TakeCell();
        if (!cell) return;
        cell->m_index = i;
        m_cells[i] = Ref<TCell>(cell);
        cell->UpdateContent(m_items[static_cast<size_t>(i)]);
      }
    }
    for (auto& [index, cell] : m_cells)
      if (TCell* c = cell.get()) c->UpdatePosition(0.5f + (static_cast<float>(index) - position) * step);
  }
  float ScrollPosition() const { return m_position; }
  // The cells showing entries, in entry order. The pointers are valid until the next layout.
  std::vector<TCell*> VisibleCells() const {
    std::vector<TCell*> out;
    for (const auto& [index, cell] : m_cells)
      if (TCell* c = cell.get()) out.push_back(c);
    return out;
  }

 protected:
  PositionedScrollView() = default;
  // A copy has no entries and no cells of its own.
  PositionedScrollView(const PositionedScrollView& other)
      : Component(other), cellTemplate(other.cellTemplate), content(other.content), cellInterval(other.cellInterval) {}
  // A copy's cell template and content inside the copied tree are the copy's own.
  void RemapReferences(const CloneMap& map) override {
    if (auto it = map.find(cellTemplate.get()); it != map.end()) cellTemplate = static_cast<SceneObject*>(it->second);
    if (auto it = map.find(content.get()); it != map.end()) content = static_cast<Transform*>(it->second);
  }

 private:
  void Park(Ref<TCell>& cell) {
    TCell* c = cell.get();
    if (!c) return;
    c->m_index = -1;
    if (c->Object()) c->Object()->SetActive(false);
    m_free.push_back(cell);
  }
  TCell* TakeCell() {
    while (!m_free.empty()) {
      Ref<TCell> cell = m_free.back();
      m_free.pop_back();
      if (TCell* c = cell.get()) {
        c->Object()->SetActive(true);
        return c;
      }
    }
    SceneObject* original = cellTemplate.get();
    if (!original || !Object()) {
      if (Object()) Object()->GetEngine().Log().Error("PositionedScrollView '" + Object()->Name() + "': no cell template");
      return nullptr;
    }
    Transform* parent = content ? content.get() : GetTransform();
    SceneObject* copy = Object()->GetEngine().Instantiate(*original, parent);
    TCell* cell = copy ? copy->GetComponent<TCell>() : nullptr;
    if (!cell) {
      Object()->GetEngine().Log().Error("PositionedScrollView '" + Object()->Name() + "': the cell template has no cell");
      if (copy) Object()->GetEngine().Destroy(copy);
      return nullptr;
    }
    copy->SetActive(true);
    return cell;
  }

  std::vector<TData> m_items;
  std::map<int32_t, Ref<TCell>> m_cells;
  std::vector<Ref<TCell>> m_free;
  float m_position = 0;
};

}  // namespace engine
