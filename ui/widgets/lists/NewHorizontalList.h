#pragma once
// The horizontal list: the vertical list's contract along the width (see NewLayoutElement.h),
// with an index scroll and a pop-in effect. A reused child keeps its own size; the content's
// width is the preferred widths of its active children plus the spacing between them, resized
// only on a change, with its position kept. Main thread only.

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

class NewHorizontalList : public engine::Cloneable<NewHorizontalList, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewHorizontalList";
  using Call = NewLayoutElement::SetDataCall;
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  bool destroyed = false;
  int32_t curEffectIndex = 0;

  NewHorizontalList() = default;
  NewHorizontalList(const NewHorizontalList& other) : Cloneable(other) {}

  // Content, horizontal layout group and scroll view (both added when missing), horizontal
  // scrolling only; once.
  void Init() override;
  // Adds one child at the end (a reused one keeps its size); nothing when a new copy is needed
  // and there is no template.
  void AddChild(engine::Transform* temp, Call call, Value data);
  // Puts child `index` at the left edge; 0..count, anything else is logged and moves nothing.
  void SetIndex(int32_t index);
  // Hides every child into the reuse queue; the width stays.
  void Clear();
  // Hides every child, then shows them one by one 0.3 s of unscaled time apart, each dropping in
  // from five times its scale to scale 1 over 0.3 s.
  void DoEffect();
  float getWidth();

 protected:
  void OnDestroyed() override;

 private:
  void EffectStep();
  ListLength m_length{engine::Axis::Horizontal};
};

}  // namespace yarv::YarvGame::UI
