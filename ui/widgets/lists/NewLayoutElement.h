#pragma once
// The child wrapper of the list widgets and the content bookkeeping they share.
//
// The list contract: a child is added from a template with a data callback and a data value;
// the callback runs with the child's transform and the value once the child is in place. A
// child taken from the reuse queue has been shown before the callback runs; a new copy keeps the
// template's active state, so the callback shows it when the template is hidden. Cleared
// children wait hidden under the content in one first-in first-out queue for the widget, whatever
// template made them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace yarv::YarvGame::UI {

// One added child: its data callback, its data value and, once made, its object.
class NewLayoutElement {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLayoutElement";
  // (child transform, data value); the value is valid only during the call.
  using SetDataCall = engine::Delegate<engine::Transform*, Value>;

  SetDataCall OnSetData;
  SetDataCall OnLight;
  SetDataCall OnUnlight;
  Value data;
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::Transform> transExample;  // the template, kept by staged adds only

  virtual ~NewLayoutElement() = default;
  // Calls OnSetData(trans, data) when both are set; nothing otherwise.
  virtual void SetData();
};

// The preferred size of a child along one axis, read from its layout properties, which are
// added when it has none.
float ChildPreferredSize(engine::Transform* child, engine::Axis axis);

// The content length of a list along one axis: the preferred sizes of the active children plus
// the spacing between them. The results of the children are kept, so that adding one child costs
// one child's read; everything is read afresh at the first call of each frame (and after
// Invalidate), which picks up what other code changed on the children since.
class ListLength {
 public:
  explicit ListLength(engine::Axis axis) : m_axis(axis) {}

  // The length over `children` (the list's children in display order, of which the kept ones are
  // a prefix unless invalidated) at `frame`.
  float Compute(const std::vector<engine::Ref<engine::Transform>>& children, float spacing, int64_t frame);
  // The next Compute reads every child again.
  void Invalidate() { m_valid = false; }

 private:
  struct Kept {
    engine::Transform* child;
    bool active;
    float size;
  };
  engine::Axis m_axis;
  bool m_valid = false;
  int64_t m_frame = -1;
  std::vector<Kept> m_kept;
  float m_sum = 0;  // summed in display order, as a full count would
  int64_t m_active = 0;
};

}  // namespace yarv::YarvGame::UI
