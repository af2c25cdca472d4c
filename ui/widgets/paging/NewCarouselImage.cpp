/*
 * Runs an endless carousel by shifting the child cells themselves and moving an end cell to the
 * other end of the row. OnUpdate wraps, advances a slide, counts towards the automatic advance and
 * derives the index from header's position. Drags shift the cells directly, while MoveToIndex and
 * OnEndDrag only prepare m_CurrentPos and m_currentStep for OnUpdate to work off. Init or OnAwake
 * has to come first, as OnAwake sets the view, header and mIsRun. Sibling order must match the
 * order along the axis, because wrapping and the nearest-cell search rely on it.
 */
#include "ui/widgets/paging/NewCarouselImage.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/Global.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewCarouselImage);

namespace {

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

}  // namespace

int32_t NewCarouselImage::CurrentIndex() {
  YARV_HOTFIX("NewCarouselImage.get_CurrentIndex", this);
  return m_index;
}

int32_t NewCarouselImage::CellCount() {
  YARV_HOTFIX("NewCarouselImage.get_CellCount", this);
  return static_cast<int32_t>(GetTransform()->ChildCount());
}

// The corners run from bottom left (0) through top left (1) and top right (2) to bottom right (3),
// which explains the picks in these four getters. Without a view they give 0.
float NewCarouselImage::viewRectXMin() {
  YARV_HOTFIX("NewCarouselImage.get_viewRectXMin", this);
  return viewRectTran ? viewRectTran->GetWorldCorners()[0].x : 0;
}

float NewCarouselImage::viewRectXMax() {
  YARV_HOTFIX("NewCarouselImage.get_viewRectXMax", this);
  return viewRectTran ? viewRectTran->GetWorldCorners()[3].x : 0;
}

float NewCarouselImage::viewRectYMin() {
  YARV_HOTFIX("NewCarouselImage.get_viewRectYMin", this);
  return viewRectTran ? viewRectTran->GetWorldCorners()[0].y : 0;
}

float NewCarouselImage::viewRectYMax() {
  YARV_HOTFIX("NewCarouselImage.get_viewRectYMax", this);
  return viewRectTran ? viewRectTran->GetWorldCorners()[2].y : 0;
}

engine::Vec2 NewCarouselImage::Step() const {
  YARV_HOTFIX("NewCarouselImage.Step", this);
  if (MMoveAxisType == AxisType::Horizontal) return {mCellSize.x + mSpacing.x, 0};
  return {0, mCellSize.y + mSpacing.y};
}

void NewCarouselImage::Init() {
  YARV_HOTFIX_VOID("NewCarouselImage.Init", this);
  BaseNewComponent::Init();
  OnAwake();
}

void NewCarouselImage::OnAwake() {
  YARV_HOTFIX_VOID("NewCarouselImage.OnAwake", this);
  if (mScreenWH) mCellSize = {Global::screenWidth, Global::screenHeight};
  viewRectTran = engine::RectTransform::Of(Object());
  // With no child yet this is null, and the first AddChild supplies the reference cell instead.
  header = GetChild(GetTransform(), 0);
  mIsRun = true;
}

void NewCarouselImage::InitData() {
  YARV_HOTFIX_VOID("NewCarouselImage.InitData", this);
  resizeChildren();
}

// Cells are placed by their present sibling order, and header stays the same cell. After earlier
// wraps it may therefore land away from the origin, and the next UpdateIndex reads the index from
// there.
void NewCarouselImage::resizeChildren() {
  YARV_HOTFIX_VOID("NewCarouselImage.resizeChildren", this);
  const engine::Vec2 step = Step();
  for (int32_t i = 0; i < CellCount(); ++i) {
    engine::Transform* cell = GetTransform()->Child(static_cast<size_t>(i));
    if (auto* rect = engine::RectTransform::Of(cell->Object())) rect->SetSizeDelta(mCellSize);
    const engine::Vec2 at = step * static_cast<float>(i);
    cell->SetLocalPosition({at.x, at.y, 0});
  }
  m_IsNormalizing = false;
  m_CurrentPos = {};
  m_currentStep = 0;
}

void NewCarouselImage::AddChild(engine::RectTransform* t) {
  YARV_HOTFIX_VOID("NewCarouselImage.AddChild", this, t);
  if (!t) return;
  engine::Transform* self = GetTransform();
  t->GetTransform()->SetParent(self, false);
  t->GetTransform()->SetAsLastSibling();
  const int32_t count = CellCount();
  if (count == 1) {
    t->GetTransform()->SetLocalPosition({0, 0, t->GetTransform()->LocalPosition().z});
    header = t;
    return;
  }
  // `t` is already the last child here, so the former last cell is at count - 2: with three cells
  // now, Child(1).
  const engine::Vec3 prev = self->Child(static_cast<size_t>(count - 2))->LocalPosition();
  const engine::Vec2 at = XY(prev) + Step();
  t->GetTransform()->SetLocalPosition({at.x, at.y, t->GetTransform()->LocalPosition().z});
}

void NewCarouselImage::MoveToIndex(int32_t ind) {
  YARV_HOTFIX_VOID("NewCarouselImage.MoveToIndex", this, ind);
  if (m_IsNormalizing || ind == m_index) return;
  m_IsNormalizing = true;
  // The vector is the present position of the wanted cell, which the slide brings to the origin.
  // With a step of 100, index 1, ind 3 and the nearest cell at 0, it is 0 + 100 x 2 = 200. The
  // difference is not wrapped to the cell count, so ind may lie outside the range and the sign
  // picks the direction.
  m_CurrentPos = CalcCorrectDeltaPos() + Step() * static_cast<float>(ind - m_index);
  m_currentStep = 0;
}

engine::RectTransform* NewCarouselImage::GetChild(engine::Transform* parent, int32_t index) {
  YARV_HOTFIX("NewCarouselImage.GetChild", parent, index);
  if (!parent || index < 0 || static_cast<size_t>(index) >= parent->ChildCount()) return nullptr;
  return engine::RectTransform::Of(parent->Child(static_cast<size_t>(index))->Object());
}

engine::Vec2 NewCarouselImage::CalculateOffset(engine::Vec2 delta) {
  YARV_HOTFIX("NewCarouselImage.CalculateOffset", this, delta);
  if (MMoveAxisType == AxisType::Horizontal) return {delta.x, 0};
  return {0, delta.y};
}

void NewCarouselImage::SetContentPosition(engine::Vec2 position) {
  YARV_HOTFIX_VOID("NewCarouselImage.SetContentPosition", this, position);
  for (int32_t i = 0; i < CellCount(); ++i) {
    engine::Transform* cell = GetTransform()->Child(static_cast<size_t>(i));
    const engine::Vec3 p = cell->LocalPosition();
    cell->SetLocalPosition({p.x + position.x, p.y + position.y, p.z});
  }
}

void NewCarouselImage::TweenToCorrect(engine::Vec2 delta) {
  YARV_HOTFIX_VOID("NewCarouselImage.TweenToCorrect", this, delta);
  SetContentPosition(delta);
}

// The length check is made afresh here, so contentCheckCache is refreshed as well unless a drag is
// on, when the first test already fails.
bool NewCarouselImage::EnsureListCanAdjust() {
  YARV_HOTFIX("NewCarouselImage.EnsureListCanAdjust", this);
  return !m_Dragging && ContentIsLongerThanRect();
}

bool NewCarouselImage::ContentIsLongerThanRect() {
  YARV_HOTFIX("NewCarouselImage.ContentIsLongerThanRect", this);
  const bool horizontal = MMoveAxisType == AxisType::Horizontal;
  const float cell = horizontal ? mCellSize.x : mCellSize.y;
  const float spacing = horizontal ? mSpacing.x : mSpacing.y;
  // There is one gap fewer than cells: 4 cells of 100 with spacing 10 give 4 x 110 - 10 = 430.
  const float length = static_cast<float>(CellCount()) * (cell + spacing) - spacing;
  const engine::RectTransform* view = viewRectTran.get();
  const float room = view ? (horizontal ? view->GetRect().width : view->GetRect().height) : 0;
  // Content exactly as long as the view does not count as longer. CanDrag and OnEndDrag read the
  // stored answer instead of measuring again.
  contentCheckCache = view && length > room;
  return contentCheckCache;
}

int32_t NewCarouselImage::GetBoundaryState() {
  YARV_HOTFIX("NewCarouselImage.GetBoundaryState", this);
  engine::RectTransform* first = GetChild(GetTransform(), 0);
  engine::RectTransform* last = GetChild(GetTransform(), CellCount() - 1);
  if (!first || !last || !viewRectTran) return 0;
  const auto f = first->GetWorldCorners();
  const auto l = last->GetWorldCorners();
  if (MMoveAxisType == AxisType::Horizontal) {
    // The start is tested first and includes equality, so a first cell flush with the edge already
    // calls for a cell before it. The end test is strict: a last cell flush with the far edge
    // leaves no gap.
    if (f[0].x >= viewRectXMin()) return -1;
    if (l[3].x < viewRectXMax()) return 1;
    return 0;
  }
  if (f[0].y >= viewRectYMin()) return -1;
  if (l[2].y < viewRectYMax()) return 1;
  return 0;
}

void NewCarouselImage::LoopCell(int32_t dir) {
  YARV_HOTFIX_VOID("NewCarouselImage.LoopCell", this, dir);
  const int32_t count = CellCount();
  if (dir == 0 || count == 0) return;
  engine::Transform* self = GetTransform();
  engine::Transform* first = self->Child(0);
  engine::Transform* last = self->Child(static_cast<size_t>(count - 1));
  if (dir == 1) {
    // The new place is measured from the cell at the far end, not from the view, so the spacing
    // stays even wherever a drag or slide has brought the row.
    const engine::Vec2 at = XY(last->LocalPosition()) + Step();
    first->SetAsLastSibling();
    first->SetLocalPosition({at.x, at.y, 0});
  } else if (dir == -1) {
    const engine::Vec2 at = XY(first->LocalPosition()) - Step();
    last->SetAsFirstSibling();
    last->SetLocalPosition({at.x, at.y, 0});
  }
}

engine::Vec2 NewCarouselImage::CalcCorrectDeltaPos() {
  YARV_HOTFIX("NewCarouselImage.CalcCorrectDeltaPos", this);
  engine::Vec2 nearest;
  float best = 0;
  for (int32_t i = 0; i < CellCount(); ++i) {
    const engine::Vec2 p = XY(GetTransform()->Child(static_cast<size_t>(i))->LocalPosition());
    const float distance = std::fabs(p.x) + std::fabs(p.y);
    // Along an ordered row the distance falls and then rises, so the first rise ends the search.
    // Cells at -130, -30 and 70 give 130, 30, then 70, and -30 is returned. On a tie the later
    // cell wins.
    if (i > 0 && distance > best) break;
    best = distance;
    nearest = p;
  }
  return nearest;
}

void NewCarouselImage::OnChangeIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewCarouselImage.OnChangeIndex", this, index);
}

void NewCarouselImage::OnEnable() {
  YARV_HOTFIX_VOID("NewCarouselImage.OnEnable", this);
  mOnIndexChange.Add(engine::Delegate<int32_t>::Bind<&NewCarouselImage::OnChangeIndex>(this));
}

void NewCarouselImage::OnDisable() {
  YARV_HOTFIX_VOID("NewCarouselImage.OnDisable", this);
  // OnUpdate stays idle from here until mIsRun is set again, which within this class OnAwake does.
  // An equal delegate is built to take out the one OnEnable added.
  mIsRun = false;
  (void)mOnIndexChange.Remove(engine::Delegate<int32_t>::Bind<&NewCarouselImage::OnChangeIndex>(this));
}

void NewCarouselImage::OnUpdate() {
  YARV_HOTFIX_VOID("NewCarouselImage.Update", this);
  if (!mIsRun || !ContentIsLongerThanRect()) return;
  const engine::Vec2 step = Step();
  const float divisor = (MMoveAxisType == AxisType::Horizontal ? step.x : step.y) - 1;
  // UpdateIndex reads header and divides by this same divisor without checks of its own, so both
  // are settled here. The error is logged once, not every frame.
  if (!header || divisor == 0) {
    // The index needs a reference cell and a step length other than 1.
    if (!m_reportedBadStep)
      LogUtils::LogError("NewCarouselImage", !header ? "no reference cell; the carousel stays"
                                                     : "a step length of 1 gives no index; the carousel stays");
    m_reportedBadStep = true;
    return;
  }
  // Wrapping comes before this frame's slide step, so a gap opened by the previous frame's
  // movement is filled first.
  LoopCell(GetBoundaryState());
  if (m_IsNormalizing && EnsureListCanAdjust()) {
    if (mTweenStepNum < 0 && !m_reportedBadStepNum) {
      LogUtils::LogError("NewCarouselImage", "a negative mTweenStepNum ends every slide at once");
      m_reportedBadStepNum = true;
    }
    // Also a count lowered below the steps taken, or a negative one, ends the slide.
    if (m_currentStep >= mTweenStepNum) {
      // A count of 0 also ends here, before the division below could use it.
      m_currentStep = 0;
      m_IsNormalizing = false;
      m_CurrentPos = {};
      return;
    }
    // The sign is negative because the cell at m_CurrentPos has to travel back to the origin. With
    // m_CurrentPos 200 and 1000 steps, each frame moves the row by -0.2.
    TweenToCorrect(m_CurrentPos * (-1.0f / static_cast<float>(mTweenStepNum)));
    ++m_currentStep;
  }
  if (mAutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
    // Time counts only while no slide or drag is on, so mLoopSpaceTime is the rest between slides
    // and excludes their duration.
    currTimeDelta += Object()->GetEngine().Time().deltaTime;
    if (currTimeDelta > mLoopSpaceTime) {
      currTimeDelta = 0;
      // At the last index this asks for one past the end, for example 5 of 5 cells. It is still a
      // slide of one step, after which UpdateIndex reads 0 from header's position.
      MoveToIndex(m_index + static_cast<int32_t>(mLoopDirType));
    }
  }
  UpdateIndex();
}

void NewCarouselImage::UpdateIndex() {
  YARV_HOTFIX_VOID("NewCarouselImage.UpdateIndex", this);
  const bool horizontal = MMoveAxisType == AxisType::Horizontal;
  const engine::Vec3 at = header->GetTransform()->LocalPosition();
  const float p = horizontal ? at.x : at.y;
  const float divisor = (horizontal ? Step().x : Step().y) - 1;
  // Taking 1 off the step keeps a settled cell from falling just short of a whole number when the
  // fraction is cut. With a step of 100 and header at -200, -200 / 99 = -2.02 gives k = -2.
  const double ratio = static_cast<double>(p) / static_cast<double>(divisor);
  // Converting a value outside the int32_t range is undefined, so a non-finite or huge ratio
  // becomes 0.
  const int32_t k = std::isfinite(ratio) && std::fabs(ratio) < 2e9 ? static_cast<int32_t>(ratio) : 0;
  // A header before the origin gives its distance in cells; one beyond it counts back from the
  // end. With 5 cells and k = 1, the index is 4.
  m_index = k <= 0 ? -k : CellCount() - k;
  // Handlers run before m_preIndex is updated, so during the call it still holds the former index.
  if (m_index != m_preIndex && mOnIndexChange.Count() > 0) mOnIndexChange.Invoke(m_index);
  m_preIndex = m_index;
}

bool NewCarouselImage::CanDrag(const engine::PointerEventData& data, engine::Vec2& local) {
  YARV_HOTFIX("NewCarouselImage.CanDrag", this, &data, local);
  // contentCheckCache starts true, so a drag before the first length check is not refused on that
  // ground.
  if (!mDrag || !contentCheckCache || data.button != 0 || !Object()->ActiveInHierarchy() || !viewRectTran) return false;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRectTran, data.position,
                                                                          data.pressEventCamera, local);
}

void NewCarouselImage::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCarouselImage.OnBeginDrag", this, &data);
  engine::Vec2 local;
  if (!CanDrag(data, local)) return;
  m_Dragging = true;
  // Positions are kept in the carousel's local space, the space of the cells' local positions, so
  // their difference can be added to the cells unscaled.
  m_PrePos = local;
}

void NewCarouselImage::OnInitializePotentialDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCarouselImage.OnInitializePotentialDrag", this, &data);
}

void NewCarouselImage::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCarouselImage.OnDrag", this, &data);
  engine::Vec2 local;
  if (!CanDrag(data, local)) return;
  // A running slide is dropped, since its remaining steps were worked out from positions the drag
  // now changes.
  m_IsNormalizing = false;
  m_CurrentPos = {};
  m_currentStep = 0;
  SetContentPosition(CalculateOffset(local - m_PrePos));
  m_PrePos = local;
}

void NewCarouselImage::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCarouselImage.OnEndDrag", this, &data);
  // Neither the button nor the projected point is tested here, so a release whose position cannot
  // be projected still clears m_Dragging and starts the settling slide.
  if (!mDrag || !contentCheckCache) return;
  m_Dragging = false;
  m_IsNormalizing = true;
  m_CurrentPos = CalcCorrectDeltaPos();
  m_currentStep = 0;
}

}  // namespace yarv
