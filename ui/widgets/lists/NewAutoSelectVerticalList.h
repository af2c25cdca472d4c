#pragma once
// The script-driven member of the vertical-list family: the vertical list's bookkeeping and its
// three entry effects, without the curve entry effect and the staged adds. Its cap keeps the
// first `max` children and leaves the height as it was, and its scroll to the end moves from
// the current position. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

class NewAutoSelectVerticalList : public engine::Cloneable<NewAutoSelectVerticalList, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoSelectVerticalList";
  using Call = NewLayoutElement::SetDataCall;
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  engine::Ref<engine::VerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  bool destroyed = false;

  NewAutoSelectVerticalList() = default;
  NewAutoSelectVerticalList(const NewAutoSelectVerticalList& other) : Cloneable(other) {}

  void Init() override;
  // As NewVerticalList::AddChild, without hiding the child for an entry effect.
  engine::Transform* AddChild(engine::Transform* childExampleItem, Call call, Value param);
  void AddChildWithoutCreat(engine::Transform* obj, Call call, Value data);
  void ResetRect(float height);
  void SetIndex(int32_t index);
  void Clear();
  void RemoveItem(engine::Transform* item);
  // Destroys the children after the first `max`, from the last down; the height is kept.
  void RemoveFirstWhenOverMax(int32_t max);
  // position y = y - computed content height + parent height.
  void setAsLast();
  void DoEffect();
  void DoEffect1();
  void DoEffect2();
  float getHight();

 protected:
  void OnDestroyed() override;

 private:
  void Resize();
  ListLength m_length{engine::Axis::Vertical};
};

}  // namespace yarv::YarvGame::UI
