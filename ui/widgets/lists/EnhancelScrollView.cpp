/*
 * Lays cells out in a horizontal row and, frame by frame, scales and shifts them by their distance
 * from the centre of the view. AddChild makes or reuses cells and gives each its number and rest
 * position. StartEffect must follow: it sizes the content, hands the measurements to the snapper,
 * computes centerOfsset and switches on the pass in OnUpdate. That pass turns distances into curve
 * values, which the EnhanceItem on each cell glides towards. Clear and ClearAndDestroy switch the
 * pass off, so a refilled row needs StartEffect again.
 */
#include "ui/widgets/lists/EnhancelScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"
#include "tables/HeroTables.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv {

YARV_REGISTER_TYPE(EnhanceItem);
YARV_REGISTER_TEMPLATE_FIELDS(EnhancelScrollView);

namespace lists = YarvGame::UI::lists;

// Hands the stored data to the callback, if both are set. There is no guard on isInited, so each
// call runs the callback again.
void EnhanceItem::Init() {
  YARV_HOTFIX_VOID("EnhanceItem.Init", this);
  BaseNewComponent::Init();
  isInited = true;
  if (OnSetData && !data.IsNone()) {
    // Runs through a local copy, so a callback that replaces OnSetData does not destroy the
    // delegate being executed.
    const DataSetting call = OnSetData;
    call(GetTransform(), data);
  }
}

// Computes the rest position from scrollViewItemIndex, which must be set first. The index is
// 1-based: with cells 100 wide, cell 1 rests at x = 50 and cell 3 at 250.
void EnhanceItem::Init(engine::Vec2 cellSize) {
  YARV_HOTFIX_VOID("EnhanceItem.Init_CellSize", this, cellSize);
  m_CellSize = cellSize;
  const auto place = static_cast<float>(scrollViewItemIndex);
  m_OrgPos = {cellSize.x * place - cellSize.x * 0.5f, -cellSize.y * 0.5f, 0};
}

void EnhanceItem::UpdateScrollViewItems(float scale, float offsetX, float offsetY) {
  YARV_HOTFIX_VOID("EnhanceItem.UpdateScrollViewItems", this, scale, offsetX, offsetY);
  targetScale.x = scale;
  targetScale.y = scale;
  // The share of the remaining way covered this frame: about 0.13 at 60 frames per second. From
  // 0.125 s upwards it is clamped to 1, so a long frame lands on the target instead of
  // overshooting it.
  const float k = std::clamp(Object()->GetEngine().Time().deltaTime * 8, 0.0f, 1.0f);
  engine::Transform* t = GetTransform();
  const engine::Vec3 from = t->LocalScale();
  t->SetLocalScale(from + (targetScale - from) * k);
  if (auto* rect = engine::RectTransform::Of(Object())) {
    // Written past the setter: a cell's glide is no reason for the grid to lay the row out again.
    const engine::Vec3 at = rect->anchoredPosition3D;
    // The offsets are added to the rest position, not to the current one, so they do not pile up
    // over the frames.
    const engine::Vec2 to{m_OrgPos.x + offsetX, m_OrgPos.y + offsetY};
    rect->anchoredPosition3D = {at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k, at.z};
    rect->ApplyLocalPosition();
  }
}

void EnhancelScrollView::OnStart() {
  YARV_HOTFIX_VOID("EnhancelScrollView.OnStart", this);
  // Not at creation: a template's copy gets its other components (the content's grid) after it.
  Init();
}

// Finds the content and prepares the grid, the scroll view and the snapper, once. AddChild and
// StartEffect call it when content is still null, so a panel may fill the row before OnStart; the
// later call then returns at the isInited check.
void EnhancelScrollView::Init() {
  YARV_HOTFIX_VOID("EnhancelScrollView.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  childsList.clear();
  isStart = false;
  engine::Transform* self = GetTransform();
  engine::Transform* found = self->Find("Viewport/Content");
  if (!found) found = self->Find("Content");
  // Without a child of either name the object itself serves as the content.
  content = found ? found : self;
  layoutGroup = engine::Ref<engine::GridLayoutGroup>(lists::Ensure<engine::GridLayoutGroup>(content.get()));
  engine::ScrollRect* view = self->Object()->GetComponent<engine::ScrollRect>();
  if (!view) {
    view = self->Object()->AddComponent<engine::ScrollRect>();
    // Free to move: the snapper keeps the content to whole cells within its limits, which let
    // the first and the last cell reach the centre, where an elastic edge would pull them back.
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
  }
  view->vertical = false;
  view->horizontal = true;
  if (!view->content) view->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
  scrollRect = engine::Ref<engine::ScrollRect>(view);
  // Snapping, centring and distances all use this stored width, whereas AddChild reads the grid's
  // cell size afresh.
  itemSize = layoutGroup->cellSize.x;
  _rectBase = engine::Ref<CFixGridRectScripe>(lists::Ensure<CFixGridRectScripe>(self));
}

engine::Transform* EnhancelScrollView::AddChild(engine::Transform* childExampleItem, EnhanceItem::DataSetting call,
                                                Value param) {
  YARV_HOTFIX("EnhancelScrollView.AddChild", this, childExampleItem, call, param);
  // A dead template is only logged; the call goes on and gives up when TakeOrCopy returns null.
  if (!lists::Live(childExampleItem)) lists::LogNoTemplate();
  if (!content) Init();
  engine::Transform* child = lists::TakeOrCopy(childCache, content.get(), childExampleItem, false, false);
  if (!child) return nullptr;
  child->Object()->SetActive(true);
  auto* item = lists::Ensure<EnhanceItem>(child);
  item->OnSetData = call;
  item->data = param;
  childItemList.emplace_back(child);
  const auto count = static_cast<int32_t>(childItemList.size());
  // Puts the cell last among those in use, as a reused one may sit elsewhere. The third cell gets
  // sibling index 2, but scrollViewItemIndex 3 and the name "3".
  child->SetSiblingIndex(static_cast<size_t>(count - 1));
  item->scrollViewItemIndex = count;
  child->Object()->SetName(std::to_string(count));
  item->SetData();
  const auto* grid = layoutGroup ? layoutGroup.get() : content->Object()->GetComponent<engine::GridLayoutGroup>();
  // Has to come after scrollViewItemIndex is assigned, since the rest position is computed from
  // it. Without a grid the size is zero and the cell rests at the origin.
  item->Init(grid ? grid->cellSize : engine::Vec2{});
  childsList.emplace_back(item);
  return child;
}

// The cells in use go to childCache, from which AddChild can take them again. Both lists of
// current cells are emptied together, so they keep describing the same row.
void EnhancelScrollView::Clear() {
  YARV_HOTFIX_VOID("EnhancelScrollView.Clear", this);
  isStart = false;
  childsList.clear();
  lists::HideAllInto(childItemList, childCache);
}

// Destroys the cached cells as well as those in use. The set-up from Init stays, so AddChild can
// be called straight afterwards.
void EnhancelScrollView::ClearAndDestroy() {
  YARV_HOTFIX_VOID("EnhancelScrollView.ClearAndDestroy", this);
  isStart = false;
  childsList.clear();
  for (auto& child : childItemList)
    if (child) Object()->GetEngine().DestroyImmediate(child->Object());
  for (auto& child : childCache)
    if (child) Object()->GetEngine().DestroyImmediate(child->Object());
  childItemList.clear();
  childCache.clear();
}

// Counts columns with constraintCount as the number of rows, and one gap per column, the last
// included. Seven cells in two rows make 4 columns; at width 100 and spacing 10 that is 440.
float EnhancelScrollView::getWidth() const {
  YARV_HOTFIX("EnhancelScrollView.getWidth", this);
  const engine::GridLayoutGroup* grid = layoutGroup.get();
  if (!grid) return 0;
  const float per = grid->constraintCount > 0 ? static_cast<float>(grid->constraintCount) : 1.0f;
  const float columns = std::ceil(static_cast<float>(childItemList.size()) / per);
  return columns * grid->cellSize.x + columns * grid->spacing.x;
}

void EnhancelScrollView::resetRect() {
  YARV_HOTFIX_VOID("EnhancelScrollView.resetRect", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float width = getWidth();
  // With an unchanged width the content also keeps its scroll position; the return to the origin
  // below happens only after a resize.
  if (rect->sizeDelta.x == width) return;
  rect->SetSizeDelta({width, rect->sizeDelta.y});
  // At the end of the frame, once the layout has taken the new width.
  engine::Ref<engine::RectTransform> held(rect);
  // The reference is passed as a parameter because parameters are copied into the coroutine's
  // frame, while captures would die with the lambda. It is checked again after the wait, as the
  // content may be gone by then.
  Object()->GetEngine().Routines().Start(this, [](engine::Ref<engine::RectTransform> r) -> engine::Routine {
    co_yield engine::WaitForEndOfFrame{};
    if (auto* c = r.get()) c->SetAnchoredPosition({0, 0});
  }(held));
}

void EnhancelScrollView::StartEffect() {
  YARV_HOTFIX_VOID("EnhancelScrollView.StartEffect", this);
  if (!content) Init();
  // Comes before InitContent because the snapper derives its maxCount from the content's width.
  resetRect();
  isStart = true;
  CFixGridRectScripe::CUIContent ui;
  ui.m_ScorllRect = scrollRect;
  ui.ItemSize = itemSize;
  ui.ItemSpaceLength = layoutGroup ? layoutGroup->spacing.x : 0;
  ui.m_DragDirection = CFixGridRectScripe::DragDirection::Horizontal;
  ui.ScrollRectContent = engine::Ref<engine::SceneObject>(content->Object());
  if (const auto* rect = engine::RectTransform::Of(Object()); rect && itemSize > 0) {
    const float cells = rect->GetRect().width / itemSize;
    // The checks keep the cast within what an int holds; otherwise CountPerPage stays 0.
    if (std::isfinite(cells) && cells > 0 && cells < 1e6f) ui.CountPerPage = static_cast<int32_t>(cells);
  }
  if (auto* snapper = _rectBase.get()) snapper->InitContent(ui);
  // The middle of the central cell, measured from the view's start. A view 550 wide with cells of
  // 100 holds 5, giving 100 * 3 - 50 = 250. Cell 1, at x = 50, is then centred with the content at
  // 200.
  centerOfsset = itemSize * std::ceil(static_cast<float>(ui.CountPerPage) * 0.5f) - itemSize * 0.5f;
}

// Tweens the content so that the cell's local x plus the content's equals centerOfsset. The cell
// must be a direct child of the content, and StartEffect must have set the offset.
void EnhancelScrollView::CenterTheItem(engine::SceneObject* cell) {
  YARV_HOTFIX_VOID("EnhancelScrollView.CenterTheItem", this, cell);
  if (!cell || !content) return;
  const float target = centerOfsset - cell->GetTransform()->LocalPosition().x;
  auto* rect = engine::RectTransform::Of(content->Object());
  if (!rect) {
    (void)engine::DOLocalMoveAxis(content.get(), 0, target, 0.2f);
    return;
  }
  // The rectangle's local x is its anchored x plus what the anchors and the pivot add.
  const float anchorsAdd = rect->LocalPositionFromRect().x - rect->anchoredPosition3D.x;
  (void)engine::DOAnchorPos(rect, {target - anchorsAdd, rect->anchoredPosition3D.y}, 0.2f);
}

// Returns the card id of the first cell within half a cell of the centre. 0 stands for no such
// cell, and also for a centred cell whose data holds no leader row, as the search stops there.
int32_t EnhancelScrollView::GetCenterItemLeaderID() const {
  YARV_HOTFIX("EnhancelScrollView.GetCenterItemLeaderID", this);
  if (!content || itemSize == 0) return 0;
  const float c = content->LocalPosition().x;
  for (const auto& ref : childsList) {
    const EnhanceItem* item = ref.get();
    if (!item) continue;
    const float t = (centerOfsset - c - item->GetTransform()->LocalPosition().x) / itemSize;
    // Halves go to the even neighbour (nearbyint under the default rounding mode).
    if (std::nearbyint(t) != 0) continue;
    // Two checks are needed: the data may be of another type, or hold a null pointer.
    const auto row = item->data.Get<std::shared_ptr<DataBase::leader_LocalDataTable>>();
    return row && *row ? (*row)->CardID : 0;
  }
  return 0;
}

// Measured in cells, positive for a cell left of the centre: with centerOfsset 250, content at 0
// and a cell at 150 the result is 1.
float EnhancelScrollView::DistanceFromCentre(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.DistanceFromCentre", this, contentX, itemX);
  return itemSize > 0 ? (centerOfsset - contentX - itemX) / itemSize : 0;
}

float EnhancelScrollView::CalculateScaleValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateScaleValue", this, contentX, itemX);
  // An empty curve leaves the scale at 1; the two offset methods give 0 instead.
  return scaleCurve.length() > 0 ? scaleCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 1;
}

float EnhancelScrollView::CalculateOffsetXValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateOffsetXValue", this, contentX, itemX);
  return PosXCurve.length() > 0 ? PosXCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 0;
}

float EnhancelScrollView::CalculateOffsetYValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateOffsetYValue", this, contentX, itemX);
  return PosYCurve.length() > 0 ? PosYCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 0;
}

void EnhancelScrollView::OnUpdate() {
  YARV_HOTFIX_VOID("EnhancelScrollView.OnUpdate", this);
  if (!isStart || !content || content->IsDestroyed()) return;
  const float c = content->LocalPosition().x;
  for (const auto& child : childItemList) {
    if (!child || child->IsDestroyed() || !child->Object()->ActiveSelf()) continue;
    auto* item = child->Object()->GetComponent<EnhanceItem>();
    if (!item) continue;
    // This is the position after the last frame's glide, not the rest position, so the shift a
    // curve causes feeds into the next distance.
    const float p = child->LocalPosition().x;
    item->UpdateScrollViewItems(CalculateScaleValue(c, p), CalculateOffsetXValue(c, p), CalculateOffsetYValue(c, p));
  }
}

}  // namespace yarv
