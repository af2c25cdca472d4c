#pragma once
// The guild line-up wheel: columns stacked vertically, one of the first two brought to the
// centre by a vertical swipe or a tap, gliding into place on the fixed step; the centred
// column is drawn large with its inner scroll view and cells active. And the relay that passes
// only vertical swipes over a sideways-scrolling area on to the wheel. Main thread only.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// Column i rests at local (0, mSpacing x (i - mSelectedIndex), 0). A column d spacings from the
// centre has its "Item" at max(mLocalScale, mDis - fraction of a spacing) (mLocalScale from mDis
// on) and its "bg" 0.4 larger (1 from mDis on). The selection moves only between columns 0 and
// 1; a selection given to InitData outside them stays until a swipe changes it.
class NewGuildLineupScroll : public engine::Cloneable<NewGuildLineupScroll, BaseNewComponent>,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGuildLineupScroll";
  // (column, index); the column is valid only during the call.
  using CallBack = engine::Delegate<engine::Transform*, int32_t>;

  engine::Event<engine::Transform*, int32_t> CallBackItemInfo;
  float mSpacing = 210;
  float mLerpSpeed = 0.22f;
  float mDis = 1;
  float mLocalScale = 0.6f;
  int32_t mSelectedIndex = 0;
  bool mIsDrag = false;
  bool mIsLerp = false;
  std::vector<engine::Ref<engine::Transform>> mSelectableList;
  std::vector<engine::Ref<engine::Transform>> mNeedScaleTrans;
  std::vector<engine::Ref<engine::Transform>> mNeedScaleBgTrans;
  std::vector<engine::Ref<engine::ScrollRect>> mSelectScrollList;
  std::map<int32_t, std::vector<engine::Ref<engine::Graphic>>> mItemDic;
  std::vector<engine::Vec3> mOrignPos;
  engine::Vec2 mBeginPos;
  engine::Vec2 mPointDownPos;
  bool mInit = false;

  NewGuildLineupScroll() = default;
  NewGuildLineupScroll(const NewGuildLineupScroll& other)
      : Cloneable(other),
        mSpacing(other.mSpacing),
        mLerpSpeed(other.mLerpSpeed),
        mDis(other.mDis),
        mLocalScale(other.mLocalScale) {}

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mSpacing", &NewGuildLineupScroll::mSpacing),
                           engine::JsonField("mLerpSpeed", &NewGuildLineupScroll::mLerpSpeed),
                           engine::JsonField("mDis", &NewGuildLineupScroll::mDis),
                           engine::JsonField("mLocalScale", &NewGuildLineupScroll::mLocalScale));
  }

  // Once per life: the columns are the widget's children; announces the selection and runs one
  // settling step. Later calls are ignored.
  void InitData(CallBack callBack, int32_t selectIndex);

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  void SendMessage(int32_t index);
  // One settling step; the last column's arrival ends settling and applies SetScrollEnable.
  void RefreshItemPos();
  // Only the selected column's inner scroll view and cell graphics are enabled and hit.
  void SetScrollEnable();
  // Up within 45 degrees of straight up, Down beyond 145, else Invalid (also at equal height).
  [[nodiscard]] EnumCenter::FingerSlidingDirType GetFingerSlidengDir(const engine::PointerEventData& data,
                                                                     engine::Vec2 curPos);
  [[nodiscard]] float VectorAngle(engine::Vec2 target, engine::Vec2 cur);

 protected:
  void OnFixedUpdate() override;
  void OnDestroyed() override;

 private:
  void EndDrag(const engine::PointerEventData& data);
};

// Forwards drags to the wheel: the start always, the steps and the end only after a vertical
// swipe; the remembered direction is cleared at every drag end.
class NewGuildConflictScrollRect : public engine::Cloneable<NewGuildConflictScrollRect>,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGuildConflictScrollRect";

  engine::Ref<NewGuildLineupScroll> mScrollRect;
  EnumCenter::FingerSlidingDirType mFingerType = EnumCenter::FingerSlidingDirType::Invalid;

  NewGuildConflictScrollRect() = default;
  NewGuildConflictScrollRect(const NewGuildConflictScrollRect& other)
      : Cloneable(other), mScrollRect(other.mScrollRect) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mScrollRect", &NewGuildConflictScrollRect::mScrollRect));
  }

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnFingerSlidingDir(EnumCenter::FingerSlidingDirType dir);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;

 private:
  bool Vertical();
};

}  // namespace yarv::YarvGame::UI
