#pragma once
// The scroll select: a row of copies of one item, the selected one in the middle at full size
// and opacity, stepped by arrows, a horizontal drag or a click, easing into place on the fixed
// step. The drag relay that feeds it (and scroll views) only after a horizontal swipe, and the
// items' data holder. Main thread only.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// Item i's target is (mSpacing x (i - mSelectedIndex), 0, 0). An item at local x takes the
// scale max(1 - |x| / mSpacing, mLocalScale) (mLocalScale from one spacing on, and always for
// a spacing of 0); alphas are 1 for the selected item, 0.6 beside it and 0.3 further away.
class NewScrollSelect : public engine::Cloneable<NewScrollSelect, BaseNewComponent>,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewScrollSelect";
  // (item, index); the item is valid only during the call.
  using CallBack = engine::Delegate<engine::Transform*, int32_t>;

  engine::Event<engine::Transform*, int32_t> CallBackItem;
  engine::Event<engine::Transform*, int32_t> CallBackItemInfo;
  engine::Ref<engine::Transform> mGrid;
  engine::Ref<engine::Transform> mLeftBut;
  engine::Ref<engine::Transform> mRightBut;
  int32_t mSelectedIndex = -1;
  float mSpacing = 0;
  bool mIsDrag = false;
  bool mIsLerp = true;
  std::vector<engine::Ref<engine::Transform>> mSelectableList;
  std::vector<engine::Vec3> mOrignPos;
  std::map<int32_t, std::vector<engine::Ref<engine::Graphic>>> mGraphicDic;
  engine::Vec3 mLastPos;
  float mLocalScale = 0.8f;
  float mMoveSpeed = 0.1f;
  int32_t mTotalItemCount = 0;

  NewScrollSelect() = default;
  NewScrollSelect(const NewScrollSelect& other)
      : Cloneable(other), mSpacing(other.mSpacing), mLocalScale(other.mLocalScale), mMoveSpeed(other.mMoveSpeed) {}

  // Every call: both callbacks cleared, not dragging, easing, the own object as the parent of
  // the items, new empty lists. The selected index is kept.
  void Init() override;
  // Takes effect at the next InitData or placement step.
  void SetIndex(int32_t index);
  // Builds the row of `count` copies of `item` (existing children reused), reports the
  // selection and puts every item in place. The arrows are stored and wired for two items or
  // more, hidden otherwise. A copy reused from an earlier build keeps its one click listener.
  void InitData(engine::Transform* item, engine::Transform* leftBut, engine::Transform* rightBut, int32_t count,
                float scale, float spacing, CallBack callBack, CallBack infoCallBack);
  // The arrows' click callbacks (arguments ignored): one step, nothing at the ends.
  void Left(engine::SceneObject* clicked, Value parameter);
  void Right(engine::SceneObject* clicked, Value parameter);

  // The drag reads the global pointer position, not the event's.
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // True when the pointer is at x 0 or less, or not left of the widget's width.
  [[nodiscard]] bool CheckBoundaryPos();

  // One placement step: every item the fraction t (clamped to 0..1) of the way to its target.
  void RefreshItemPos(float t);
  void SetItemColor();
  void SendMessage(int32_t index);
  void OnItemClick(int32_t index);

 protected:
  void OnFixedUpdate() override;

 private:
  float ScaleAt(float x);
  engine::Ref<engine::RectTransform> m_rect;
  // Buttons that already call the item click (listeners live as long as the copies).
  std::vector<engine::Ref<engine::Button>> m_wired;
};

// Passes drags on to a scroll select and to scroll views, but only once a horizontal swipe has
// been detected on its object (the last direction is kept).
class NewSeepScrollDraEvent : public engine::Cloneable<NewSeepScrollDraEvent>,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSeepScrollDraEvent";

  engine::Ref<NewScrollSelect> mNewScrollSelect;
  std::vector<engine::Ref<engine::ScrollRect>> mSystemScrollDrags;
  EnumCenter::FingerSlidingDirType mFingerType = EnumCenter::FingerSlidingDirType::Invalid;

  NewSeepScrollDraEvent() = default;
  NewSeepScrollDraEvent(const NewSeepScrollDraEvent& other)
      : Cloneable(other), mNewScrollSelect(other.mNewScrollSelect), mSystemScrollDrags(other.mSystemScrollDrags) {}

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // Directions 0 to 3 are kept; other values are ignored.
  void OnFingerSlidingDir(EnumCenter::FingerSlidingDirType direction);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;

 private:
  bool Horizontal();
};

class NewScrollSelectItem : public engine::Cloneable<NewScrollSelectItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewScrollSelectItem";
  engine::Ref<engine::Transform> mItem;
  int32_t mIndex = 0;
};

}  // namespace yarv::YarvGame::UI
