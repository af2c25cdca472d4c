/*
 * Hands data to a child's callback and measures lists of children, keeping earlier measurements
 * within a frame so that an append reads only the new child.
 */
#include "ui/widgets/lists/NewLayoutElement.h"

#include "core/HotFix.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

void NewLayoutElement::SetData() {
  YARV_HOTFIX_VOID("NewLayoutElement.SetData", this);
  if (trans.get() && OnSetData) OnSetData(trans.get(), data);
}

float ChildPreferredSize(engine::Transform* child, engine::Axis axis) {
  engine::LayoutElement* element = child->Object()->GetComponent<engine::LayoutElement>();
  // Measuring can change the child: a missing component is added and stays. The child must not be
  // null.
  if (!element) element = child->Object()->AddComponent<engine::LayoutElement>();
  return element->GetPreferredSize(axis);
}

float ListLength::Compute(const std::vector<engine::Ref<engine::Transform>>& children, float spacing,
                          int64_t frame) {
  YARV_HOTFIX("ListLength.Compute", this, spacing, frame);
  // The kept entries must still lead the list: the widgets invalidate on every removal, so the
  // first and the last kept children are checked as a guard.
  const bool prefix = m_valid && frame == m_frame && m_kept.size() <= children.size() &&
                      (m_kept.empty() || (children.front().get() == m_kept.front().child &&
                                          children[m_kept.size() - 1].get() == m_kept.back().child));
  if (!prefix) {
    m_kept.clear();
    m_sum = 0;
    m_active = 0;
  }
  for (size_t i = m_kept.size(); i < children.size(); ++i) {
    engine::Transform* child = children[i].get();
    // Null and hidden children get an entry of size 0 too, which keeps m_kept aligned with
    // children index by index. The stored pointer is only compared, never followed.
    Kept k{child, child && child->Object()->ActiveSelf(), 0};
    if (k.active) {
      k.size = ChildPreferredSize(child, m_axis);
      m_sum += k.size;
      ++m_active;
    }
    m_kept.push_back(k);
  }
  m_valid = true;
  m_frame = frame;
  // Spacing lies between active children only: sizes 100, 120 and 80 with spacing 10 give 300 + 20
  // = 320.
  return m_sum + spacing * static_cast<float>(m_active - 1);
}

}  // namespace yarv::YarvGame::UI
