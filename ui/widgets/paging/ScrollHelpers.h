#pragma once
// Small components on scroll views and their items: normalised positions of items inside a
// viewport, the end-of-drag callback at the bottom, scrollbar value relays and the guide arrow
// that shows while there is more to scroll. Main thread only.

#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class ScrollPositionGroup;

// An item whose place inside its group's viewport is reported. Registers with mGroup when it
// starts; the group then keeps it (destroyed elements are skipped).
class ScrollPositionElement : public engine::Cloneable<ScrollPositionElement> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ScrollPositionElement";

  engine::Ref<ScrollPositionGroup> mGroup;

  ScrollPositionElement() = default;
  ScrollPositionElement(const ScrollPositionElement& other) : Cloneable(other), mGroup(other.mGroup) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("mGroup", &ScrollPositionElement::mGroup)); }

  // The element's own rectangle; null before it is created on an object with one.
  [[nodiscard]] engine::RectTransform* rectTransform() const { return m_rect.get(); }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Ref<engine::RectTransform> m_rect;
};

// Reports where each registered element stands in `viewport`, as (0..1, 0..1) from its lower
// left corner, through OnPositionChange. A viewport under 1 unit on either side reports (0, 0).
// Positions are computed on registration and on request only.
class ScrollPositionGroup : public engine::Cloneable<ScrollPositionGroup> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ScrollPositionGroup";
  // The element's rectangle (valid during the call) and its position.
  using HandleOnPositionChange = engine::Delegate<engine::RectTransform*, engine::Vec2>;

  engine::Ref<engine::RectTransform> viewport;
  std::vector<engine::Ref<ScrollPositionElement>> listElement;
  HandleOnPositionChange OnPositionChange;

  ScrollPositionGroup() = default;
  // A copy keeps the viewport; it has no elements and no callback.
  ScrollPositionGroup(const ScrollPositionGroup& other) : Cloneable(other), viewport(other.viewport) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("viewport", &ScrollPositionGroup::viewport)); }

  // Appends the element and computes its position at once. Nothing for no element.
  void Register(ScrollPositionElement* element);
  // Every registered element that still exists, in registration order.
  void CalaAllElementPosition();
  // Nothing without a viewport, a canvas (looked for again), an element, or when the screen
  // point does not reach the viewport's plane.
  void CalaOneElementPosition(ScrollPositionElement* element);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Canvas> m_canvas;
};

}  // namespace yarv::YarvGame::UI

namespace yarv {

// Calls the end-of-drag callback when a drag of the scroll view ends at its bottom (vertical
// scrollbar value 0 or less), or always when the view has no vertical scrollbar. The panel
// passes the scroll view's end of drag to OnEndDrag.
class NewScrollViewController : public engine::Cloneable<NewScrollViewController, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewScrollViewController";
  using EndDragEventCallback = engine::Delegate<>;

  engine::Ref<engine::Scrollbar> mTargetVerticalScrollbar;
  EndDragEventCallback mEndDragEventCallback;

  NewScrollViewController() = default;
  // A copy has no callback and finds its scrollbar again in Init.
  NewScrollViewController(const NewScrollViewController& other) : Cloneable(other) {}

  // Every call takes the vertical scrollbar of the object's scroll view (when it has one).
  void Init() override;
  // Replaces the callback (an empty one calls nothing).
  void SetEndDragEvent(EndDragEventCallback callback);
  // `eventData` is not read.
  void OnEndDrag(Value eventData);
};

// Passes the value changes of the object's scrollbar to OnValueChange. The scrollbar gets one
// listener however often the callback is set; the last callback set hears each change once.
class NewScrollbarValueChange : public engine::Cloneable<NewScrollbarValueChange, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewScrollbarValueChange";
  using ValueChange = engine::Delegate<float>;

  engine::Event<float> OnValueChange;
  engine::Ref<engine::Scrollbar> mScrollBar;

  NewScrollbarValueChange() = default;
  // A copy has no callback and no scrollbar until its Init.
  NewScrollbarValueChange(const NewScrollbarValueChange& other) : Cloneable(other) {}

  // Every call takes the object's scrollbar.
  void Init() override;
  // OnValueChange becomes `callBack` alone; the scrollbar is listened to from now on.
  void SetScrollBarCallBack(ValueChange callBack);

 protected:
  void OnDestroyed() override;

 private:
  void OnBarValue(float value);
  void Unhook();
  engine::Ref<engine::Scrollbar> m_hooked;
};

// Shows mGuideArrowEffect while the object's scroll view has more to show: with
// OverEndValueShow while the position has not passed mEndValue (vertical: y >= end; horizontal:
// x < end), otherwise once it has (y <= end; x > end), and only when the first grid below holds
// more than ShowNum rows (or ShowNum rows and more than one cell of another). The arrow is shown
// at start and follows the first scroll movement.
class NewScrollGuideArrow : public engine::Cloneable<NewScrollGuideArrow, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewScrollGuideArrow";

  engine::Ref<engine::SceneObject> mGuideArrowEffect;
  int32_t ShowNum = 0;
  float mEndValue = 0;
  bool OverEndValueShow = true;

  NewScrollGuideArrow() = default;
  NewScrollGuideArrow(const NewScrollGuideArrow& other)
      : Cloneable(other),
        mGuideArrowEffect(other.mGuideArrowEffect),
        ShowNum(other.ShowNum),
        mEndValue(other.mEndValue),
        OverEndValueShow(other.OverEndValueShow) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mGuideArrowEffect", &NewScrollGuideArrow::mGuideArrowEffect));
  }

  // The row check: true without a grid.
  [[nodiscard]] bool CheakShow();
  // The arrow's state for a normalised scroll position.
  void OnScrollValueChanged(engine::Vec2 position);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::ScrollRect> m_scroll;
  engine::UIEvent<engine::Vec2>::Listener m_listener;
};

}  // namespace yarv
