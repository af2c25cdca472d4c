#pragma once
// An endless row (or column) of equally sized cells: the direct children of the carousel's own
// rectangle, in sibling order. Main thread only; the settling slide counts frames, the automatic
// advance reads the scaled frame time.
//
// Each frame while mIsRun and the content is longer than the view: at most one cell wraps from
// one end to the other; a settling slide moves every cell by -m_CurrentPos / mTweenStepNum until
// mTweenStepNum frames have passed (the frame it ends in does nothing more); the automatic
// advance counts towards mLoopSpaceTime; then the index is read from the reference cell
// (`header`) and reported through mOnIndexChange when it changed. Drags move the cells along the
// axis through the camera of the press and end with a slide to the cell nearest the origin.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewCarouselImage : public engine::Cloneable<NewCarouselImage, BaseNewComponent>,
                         public engine::IBeginDragHandler,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "NewCarouselImage";
  enum class AxisType : int32_t { Horizontal = 0, Vertical = 1 };
  enum class LoopDirType : int32_t { RightOrUp = -1, LeftOrDown = 1 };

  bool mScreenWH = false;
  engine::Vec2 mCellSize;
  engine::Vec2 mSpacing;
  AxisType MMoveAxisType = AxisType::Horizontal;
  LoopDirType mLoopDirType = LoopDirType::LeftOrDown;
  int32_t mTweenStepNum = 1000;
  bool mAutoLoop = false;
  bool mDrag = false;
  float mLoopSpaceTime = 1;
  engine::Event<int32_t> mOnIndexChange;
  bool mIsRun = false;
  bool m_Dragging = false;
  bool m_IsNormalizing = false;
  engine::Vec2 m_CurrentPos;
  int32_t m_currentStep = 0;
  engine::Ref<engine::RectTransform> viewRectTran;
  engine::Vec2 m_PrePos;
  int32_t m_index = 0;
  int32_t m_preIndex = 0;
  engine::Ref<engine::RectTransform> header;
  bool contentCheckCache = true;
  float currTimeDelta = 0;

  NewCarouselImage() = default;
  // A copy keeps the template fields and starts inert.
  NewCarouselImage(const NewCarouselImage& other)
      : Cloneable(other),
        mScreenWH(other.mScreenWH),
        mCellSize(other.mCellSize),
        mSpacing(other.mSpacing),
        MMoveAxisType(other.MMoveAxisType),
        mLoopDirType(other.mLoopDirType),
        mTweenStepNum(other.mTweenStepNum),
        mAutoLoop(other.mAutoLoop),
        mDrag(other.mDrag),
        mLoopSpaceTime(other.mLoopSpaceTime) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mScreenWH", &NewCarouselImage::mScreenWH),
                           engine::TemplateField("mCellSize", &NewCarouselImage::mCellSize),
                           engine::TemplateField("mSpacing", &NewCarouselImage::mSpacing),
                           engine::TemplateField("MMoveAxisType", &NewCarouselImage::MMoveAxisType),
                           engine::TemplateField("mLoopDirType", &NewCarouselImage::mLoopDirType),
                           engine::TemplateField("mTweenStepNum", &NewCarouselImage::mTweenStepNum),
                           engine::TemplateField("mAutoLoop", &NewCarouselImage::mAutoLoop),
                           engine::TemplateField("mDrag", &NewCarouselImage::mDrag),
                           engine::TemplateField("mLoopSpaceTime", &NewCarouselImage::mLoopSpaceTime));
  }

  [[nodiscard]] int32_t CurrentIndex();
  [[nodiscard]] int32_t CellCount();
  // The carousel's edges in world coordinates.
  [[nodiscard]] float viewRectXMin();
  [[nodiscard]] float viewRectXMax();
  [[nodiscard]] float viewRectYMin();
  [[nodiscard]] float viewRectYMax();

  // Re-initialises on every call (no guard): cell size from the screen when mScreenWH, the
  // view, the reference cell (the first child, or none), and mIsRun.
  void Init() override;
  void OnAwake();
  void InitData();
  // Cell i to i x step at mCellSize; any slide is dropped.
  void resizeChildren();
  // `t` becomes the last cell: at the origin and the reference cell when it is the only one,
  // else one step beyond the previous last cell. Nothing for none.
  virtual void AddChild(engine::RectTransform* t);
  // Starts a slide to the cell ind - m_index steps from the one nearest the origin; ignored
  // during a slide and for the current index.
  virtual void MoveToIndex(int32_t ind);
  // The index-th child as a rectangle; null when there is none.
  static engine::RectTransform* GetChild(engine::Transform* parent, int32_t index);
  // `delta` along the axis only.
  [[nodiscard]] engine::Vec2 CalculateOffset(engine::Vec2 delta);
  // Both add `position` (`delta`) to the local position of every cell.
  void SetContentPosition(engine::Vec2 position);
  virtual void TweenToCorrect(engine::Vec2 delta);
  [[nodiscard]] virtual bool EnsureListCanAdjust();
  // Also stores the answer in contentCheckCache.
  virtual bool ContentIsLongerThanRect();
  // -1: a gap at the start (left, bottom); 1: a gap at the end; 0: none.
  [[nodiscard]] virtual int32_t GetBoundaryState();
  // 1: the first cell goes beyond the last; -1: the last before the first; 0: nothing.
  virtual void LoopCell(int32_t dir);
  // The local position of the cell nearest the origin; zero without cells.
  [[nodiscard]] virtual engine::Vec2 CalcCorrectDeltaPos();
  void OnChangeIndex(int32_t index);

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] engine::Vec2 Step() const;
  [[nodiscard]] bool CanDrag(const engine::PointerEventData& data, engine::Vec2& local);
  void UpdateIndex();
  bool m_reportedBadStep = false;
  bool m_reportedBadStepNum = false;
};

}  // namespace yarv
