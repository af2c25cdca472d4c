#pragma once
// The recycling drag lists: a fixed set of views under "Viewport/Content" shows a long list of
// entries; as the content is dragged, a view leaving one end moves to the other end and shows
// the next entry (at most one per check). They recycle without wrapping: both ends spring back
// when over-dragged. A drag listener on the viewport feeds them; each frame they coast with
// friction (Resistance, units/s²) and correct over-drag at a constant speed that covers a
// distance d in √(d / CorrectForce) seconds. The drag speed is clamped to ±300; a drag event in
// the same fixed step as the previous one keeps the last speed. Main thread only.
//
// Vertical: P is the content's y (0: top at the top; larger: further down the list).
// Horizontal: P is the content's x (0: left edge at its anchor; negative: further along).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

// The body of both lists along one axis.
template <engine::Axis A>
class DragLoopList : public BaseNewComponent {
 public:
  using Call = NewLayoutElement::SetDataCall;

  float Resistance = 100;
  float CorrectForce = 1000;
  float correctTime = 10;
  float correctSpeed = 0;
  int32_t correctMoveType = -1;
  engine::Ref<engine::RectTransform> viewPort;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
  engine::Ref<DragListener> contentDragListener;
  bool isDraging = false;
  float timeDelta = 0;
  float speed = 0;
  std::vector<engine::Ref<engine::Transform>> childItemList;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  int32_t startDataIndex = 0;

  DragLoopList() = default;
  // A copy keeps the two template values.
  DragLoopList(const DragLoopList& other)
      : BaseNewComponent(other), Resistance(other.Resistance), CorrectForce(other.CorrectForce) {}

  // Once: viewport, content (with a layout group added when missing), the viewport's drag
  // listener with the three handlers.
  void Init() override;
  // Appends an entry; a view is copied from `temp` only while the views do not fill the list.
  void AddChild(engine::Transform* temp, Call call, Value data);
  void onBeginDrag(Value data);
  void onDrag(Value data);
  void onEndDrag(Value data);
  // True while views are still to be made.
  [[nodiscard]] bool checkNewOrNot();
  // The correction kind 0 to 3 (setting correctTime and correctSpeed), or -1.
  int32_t checkIfNeedCorrect();
  void autoMove(float dt);
  void autoCorrect(float dt);
  void stopAutocorrect();
  // The recycle check: at most one view moves.
  void onValueChanged();
  // The views' total length along the axis: preferred sizes of the active views plus spacing.
  [[nodiscard]] float getLength();
  void resetRect();
  // The content's position along the axis (P).
  [[nodiscard]] float Position();
  void SetPosition(float p);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  float View();
  float ContentLength();
  float Spacing();
  float FirstLength();
  float Target(int32_t kind);
  void Bind(int32_t entry, engine::Transform* view);
};

extern template class DragLoopList<engine::Axis::Vertical>;
extern template class DragLoopList<engine::Axis::Horizontal>;

class NewVertivalLoopList : public engine::Cloneable<NewVertivalLoopList, DragLoopList<engine::Axis::Vertical>> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewVertivalLoopList";
  [[nodiscard]] float getHight();
};

class NewHorizontalLoopList
    : public engine::Cloneable<NewHorizontalLoopList, DragLoopList<engine::Axis::Horizontal>> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewHorizontalLoopList";
  [[nodiscard]] float getWidth();
};

}  // namespace yarv::YarvGame::UI
