#pragma once
// The grid members of the list family (see NewLayoutElement.h): a reused child keeps its own
// size, and the content's length counts every child added since the last Clear, shown or not:
// lines = ceiling(children / constraint count), length = lines x (cell + spacing). A constraint
// count below 1 counts as 1 (logged). Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

// Scrolls vertically and resizes its content at every addition, unless the content carries a
// size fitter: then it never resizes again. Cells are named by the number of children their
// parent has once they are in place, hidden and cached ones included.
class NewVerticalGridView : public engine::Cloneable<NewVerticalGridView, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewVerticalGridView";
  using Call = NewLayoutElement::SetDataCall;
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  engine::Ref<engine::GridLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  bool ignoreResetRect = false;

  NewVerticalGridView() = default;
  NewVerticalGridView(const NewVerticalGridView& other) : Cloneable(other) {}

  // Content "Viewport/Content" (else "Content"), its grid (added when missing), the object's
  // scroll view when it has one, vertical scrolling only; once.
  void Init() override;
  // The child's transform; null when nothing could be added (logged).
  engine::Transform* AddChild(engine::Transform* temp, Call call, Value data);
  void Clear();
  // Each child's preferred height from 0 back to its value over 1 s.
  void DoEffect();
  float getHight();

 private:
  void Resize();
};

// Scrolls horizontally and resizes its content only on StartEffect, after the children are in.
class NewHorizontalGridView : public engine::Cloneable<NewHorizontalGridView, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewHorizontalGridView";
  using Call = NewLayoutElement::SetDataCall;
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  engine::Ref<engine::GridLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;

  NewHorizontalGridView() = default;
  NewHorizontalGridView(const NewHorizontalGridView& other) : Cloneable(other) {}

  // As the vertical grid's, horizontal scrolling only; also run when the widget is created.
  void Init() override;
  engine::Transform* AddChild(engine::Transform* temp, Call call, Value data);
  void Clear();
  // When the width rule gives another width: sets it at once and puts the content at (0, 0) at
  // the end of the frame. Nothing otherwise.
  void StartEffect();
  float getWidth();

 protected:
  void OnCreate() override;

 private:
  engine::Routine ResetPosition();
};

}  // namespace yarv::YarvGame::UI
