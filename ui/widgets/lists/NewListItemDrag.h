#pragma once
// List items that can be dragged out of their scroll view, and a relay of drags to a scroll
// view. Main thread only, inside the pointer events and the frame callbacks; the hold is timed
// on the scaled frame time.

#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// An item of a scrolling list: the third ancestor carries the scroll view, the fourth
// ancestor's rectangle is the space of the press point and of the push item, and the drop
// targets lie under the push item's parent. A press held within a squared distance of 5 for
// 0.5 s pushes the item: mPushItem is shown at the press point, follows the finger, and when
// let go over a target (the first added) mOnIn is told. Drags that are not a carry go on to the
// scroll view. A drag that ends without a push reports no drop.
class NewListItemDrag : public engine::Cloneable<NewListItemDrag, BaseNewComponent>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "NewListItemDrag";
  // The transforms are valid during the call.
  using OnPush = engine::Delegate<engine::Transform*, Value>;
  using OnIn = engine::Delegate<engine::Transform*, Value, engine::Transform*, Value>;
  struct TargetPair {
    engine::Ref<engine::Transform> target;
    Value param;
  };
  static constexpr float kHoldTime = 0.5f;
  static constexpr float kStillDistanceSq = 5;

  OnPush mOnPush;
  Value mPushParam;
  OnIn mOnIn;
  engine::Ref<engine::Transform> mPushItem;
  std::vector<TargetPair> mTargetList;
  float mTimeCount = 0;
  bool mIsTimeCounting = false;
  engine::Vec2 mStartPoint;
  bool mIsDraging = false;

  NewListItemDrag() = default;
  // A copy starts uninitialised, without push item, callbacks or targets.
  NewListItemDrag(const NewListItemDrag& other) : Cloneable(other) {}

  // Once: no targets; binds and enables the object's drag listener (added when missing).
  void Init() override;
  void SetPushItem(engine::Transform* pushItem, OnPush call, Value param, OnIn onInCall);
  void AddTargetList(engine::Transform* target, Value param);
  void ClearTargetList();
  // The first target the push item lies over; empty for none.
  [[nodiscard]] std::optional<TargetPair> checkIn();
  // From trans1 to trans2 in the space of trans1's parent.
  [[nodiscard]] engine::Vec2 getOffset(engine::Transform* trans1, engine::Transform* trans2);

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  // The drag listener's steps; `eventData` holds the pointer event (valid during the call).
  void onBeginDrag(Value eventData);
  void onDrag(Value eventData);
  void onEndDrag(Value eventData);

 protected:
  void OnUpdate() override;

 private:
  engine::Transform* Ancestor(int n) const;
  engine::ScrollRect* Scroll() const;
  bool ToSpace(engine::Vec2 screen, const engine::Camera* camera, engine::Vec2& local) const;
  void ShowPushItem(bool show);
};

// Passes its object's begin-drag, drag and end-drag to dragNode; nothing without one.
class NewSpecialDrag : public engine::Cloneable<NewSpecialDrag>,
                       public engine::IDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "NewSpecialDrag";

  engine::Ref<engine::ScrollRect> dragNode;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("dragNode", &NewSpecialDrag::dragNode));
  }

  NewSpecialDrag() = default;
  NewSpecialDrag(const NewSpecialDrag& other) : Cloneable(other), dragNode(other.dragNode) {}

  void OnDrag(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
