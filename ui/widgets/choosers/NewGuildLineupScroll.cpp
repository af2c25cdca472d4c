/*
 * Runs a vertical wheel of columns in which one is selected, and a companion that passes it the
 * drags made on another object. InitData collects the columns and must run first. A drag or a tap
 * changes mSelectedIndex, reports it through SendMessage and sets mIsLerp; the fixed update then
 * moves the columns through RefreshItemPos until they settle. mIsDrag holds that movement back
 * while a finger drags. The companion forwards drag steps and the drag's end if the last reported
 * finger direction was vertical.
 */
#include "ui/widgets/choosers/NewGuildLineupScroll.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewGuildLineupScroll);
YARV_REGISTER_TEMPLATE_FIELDS(NewGuildConflictScrollRect);

using Dir = EnumCenter::FingerSlidingDirType;

// ---- NewGuildLineupScroll ----

void NewGuildLineupScroll::InitData(CallBack callBack, int32_t selectIndex) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.InitData", this, callBack, selectIndex);
  if (mInit) return;
  CallBackItemInfo.Clear();
  if (callBack) CallBackItemInfo.Add(callBack);
  mIsDrag = false;
  mIsLerp = true;
  mInit = true;
  mSelectedIndex = selectIndex;
  engine::Transform* self = GetTransform();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    engine::Transform* column = self->Child(i);
    const auto index = static_cast<int32_t>(mSelectableList.size());
    mSelectableList.emplace_back(column);
    // A child that is not found is still stored, as null, because the lists are read by the same
    // column index; skipping it would shift the later columns. The scroll view list below does the
    // same.
    mNeedScaleTrans.emplace_back(column->Find("Item"));
    mNeedScaleBgTrans.emplace_back(column->Find("bg"));
    auto& cells = mItemDic[index];
    if (engine::Transform* grid = column->Find("Item/ScrollRect/Grid")) {
      for (size_t c = 0; c < grid->ChildCount(); ++c) {
        engine::SceneObject* cell = grid->Child(c)->Object();
        engine::Graphic* graphic = cell->GetComponent<engine::Graphic>();
        if (!graphic) graphic = cell->AddComponent<engine::Image>();
        cells.emplace_back(graphic);
      }
    }
  }
  for (const auto& column : mSelectableList) {
    const auto views = column->Object()->GetComponentsInChildren<engine::ScrollRect>(true);
    mSelectScrollList.emplace_back(views.empty() ? nullptr : views.front());
  }
  // The listener hears of the selection before any column moves.
  SendMessage(mSelectedIndex);
  RefreshItemPos();
}

void NewGuildLineupScroll::SendMessage(int32_t index) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.SendMessage", this, index);
  if (index < 0 || static_cast<size_t>(index) >= mSelectableList.size()) return;
  CallBackItemInfo.Invoke(mSelectableList[static_cast<size_t>(index)].get(), index);
}

void NewGuildLineupScroll::RefreshItemPos() {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.RefreshItemPos", this);
  if (mSelectableList.empty()) return;
  float lastDistance = 0;
  for (size_t i = 0; i < mSelectableList.size(); ++i) {
    engine::Transform* column = mSelectableList[i].get();
    if (!column) continue;
    // The selected column's place is y = 0, and the others lie mSpacing apart by index. Each call
    // covers the fraction mLerpSpeed of what is left: at 0.5, a distance of 100 falls to 50, 25
    // and so on, and is under 0.2 after nine calls.
    const engine::Vec3 target{0, mSpacing * static_cast<float>(static_cast<int32_t>(i) - mSelectedIndex), 0};
    const engine::Vec3 from = column->LocalPosition();
    const engine::Vec3 at = from + (target - from) * mLerpSpeed;
    column->SetLocalPosition(at);
    lastDistance = (target - at).Magnitude();
    const float y = std::fabs(at.y);
    // A spacing of 0 puts every column at its smallest.
    const float d = mSpacing != 0 ? y / mSpacing : INFINITY;
    float item = mLocalScale, bg = 1;
    // With mSpacing 100, mDis 1 and mLocalScale 0.6, a column at y = 0 gets item 1 and bg 1.4, and
    // at y = 25 item 0.75 and bg 1.15. At y = 100 fmod returns 0, which would give full size
    // again; this test keeps such a column at 0.6 and 1.
    if (d < mDis) {
      item = std::max(mLocalScale, mDis - std::fmod(y, mSpacing) / mSpacing);
      bg = item + 0.4f;
    }
    if (engine::Transform* t = mNeedScaleTrans[i].get()) t->SetLocalScale({item, item, item});
    if (engine::Transform* t = mNeedScaleBgTrans[i].get()) t->SetLocalScale({bg, bg, bg});
  }
  // lastDistance belongs to the last live column, which thus decides for all of them. The columns
  // are not snapped, so they may rest up to 0.2 from their places.
  if (lastDistance <= 0.2f) {
    mIsLerp = false;
    SetScrollEnable();
  }
}

void NewGuildLineupScroll::SetScrollEnable() {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.SetScrollEnable", this);
  for (size_t i = 0; i < mSelectScrollList.size(); ++i)
    if (engine::ScrollRect* view = mSelectScrollList[i].get())
      view->SetEnabled(static_cast<int32_t>(i) == mSelectedIndex);
  for (auto& [index, cells] : mItemDic) {
    // Cells of unselected columns are neither drawn nor hit by raycasts.
    const bool on = index == mSelectedIndex;
    for (const auto& ref : cells) {
      if (engine::Graphic* g = ref.get()) {
        g->SetEnabled(on);
        g->raycastTarget = on;
      }
    }
  }
}

// Degrees between straight up and the way from cur to target, without a side: (0, 10) gives 0,
// (10, 0) and (-10, 0) give 90, (0, -10) gives 180. Equal points give 0. The clamp keeps rounding
// from pushing acos out of its domain.
float NewGuildLineupScroll::VectorAngle(engine::Vec2 target, engine::Vec2 cur) {
  YARV_HOTFIX("NewGuildLineupScroll.VectorAngle", this, target, cur);
  const engine::Vec2 d = target - cur;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length < 1e-15f) return 0;
  return std::acos(std::clamp(d.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
}

EnumCenter::FingerSlidingDirType NewGuildLineupScroll::GetFingerSlidengDir(const engine::PointerEventData& data,
                                                                           engine::Vec2 curPos) {
  YARV_HOTFIX("NewGuildLineupScroll.GetFingerSlidengDir", this, &data, curPos);
  const float angle = VectorAngle(data.position, curPos);
  // Down must lie within 35 degrees of the vertical, up within 45. A move of (5, -10) has an angle
  // of about 153 and counts as Down; (10, -10) has 135 and is Invalid.
  if (data.position.y < curPos.y) return angle > 145 ? Dir::Down : Dir::Invalid;
  if (data.position.y > curPos.y) return angle < 45 ? Dir::Up : Dir::Invalid;
  return Dir::Invalid;
}

void NewGuildLineupScroll::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnBeginDrag", this, &data);
  mBeginPos = data.position;
  mIsDrag = true;
  mOrignPos.clear();
  for (const auto& column : mSelectableList) mOrignPos.push_back(column ? column->LocalPosition() : engine::Vec3{});
}

void NewGuildLineupScroll::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnDrag", this, &data);
  const Dir dir = GetFingerSlidengDir(data, mBeginPos);
  // The selection switches as soon as the slide is clear, without waiting for the release.
  if ((dir == Dir::Down && mSelectedIndex == 0) || (dir == Dir::Up && mSelectedIndex == 1)) EndDrag(data);
}

void NewGuildLineupScroll::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnEndDrag", this, &data);
  EndDrag(data);
}

void NewGuildLineupScroll::EndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.EndDrag", this, &data);
  // After a switch made during the drag, the release arrives here again; while the columns still
  // glide it is ignored.
  if (!mIsDrag && mIsLerp) return;
  mIsDrag = false;
  mIsLerp = true;
  const Dir dir = GetFingerSlidengDir(data, mBeginPos);
  if (dir == Dir::Up || dir == Dir::Down) {
    const int32_t wanted = dir == Dir::Up ? 0 : 1;
    // No message is sent for an unchanged column, but mIsLerp is already set, so columns stopped
    // by the drag resume their glide. An Invalid direction skips this block and reports the
    // current selection again.
    if (mSelectedIndex == wanted) return;
    mSelectedIndex = wanted;
  }
  SendMessage(mSelectedIndex);
  SetScrollEnable();
}

void NewGuildLineupScroll::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnPointerDown", this, &data);
  mPointDownPos = data.position;
}

void NewGuildLineupScroll::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnPointerUp", this, &data);
  const engine::Vec2 d = data.position - mPointDownPos;
  // Only a press that barely moved, with no drag or glide going on, counts as a tap. It swaps
  // columns 0 and 1; another selection stays and is reported again.
  if (std::sqrt(d.x * d.x + d.y * d.y) > 0.5f || mIsDrag || mIsLerp) return;
  mIsLerp = true;
  if (mSelectedIndex == 0)
    mSelectedIndex = 1;
  else if (mSelectedIndex == 1)
    mSelectedIndex = 0;
  SendMessage(mSelectedIndex);
  SetScrollEnable();
}

void NewGuildLineupScroll::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.FixedUpdate", this);
  // The step has no time factor, so the glide's speed depends on how often fixed updates run.
  if (mIsLerp && !mIsDrag) RefreshItemPos();
}

void NewGuildLineupScroll::OnDestroyed() {
  YARV_HOTFIX_VOID("NewGuildLineupScroll.OnDestroy", this);
  mInit = false;
}

// ---- NewGuildConflictScrollRect ----

void NewGuildConflictScrollRect::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.RemapReferences", this);
  if (auto it = map.find(mScrollRect.get()); it != map.end())
    mScrollRect = static_cast<NewGuildLineupScroll*>(it->second);
}

void NewGuildConflictScrollRect::OnStart() {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.Start", this);
  UIComponents::SetFingerSlidingDirection(
      GetTransform(), engine::Delegate<Dir>::Bind<&NewGuildConflictScrollRect::OnFingerSlidingDir>(this));
}

void NewGuildConflictScrollRect::OnFingerSlidingDir(EnumCenter::FingerSlidingDirType dir) {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.OnFingerSlidingDir", this, dir);
  // Other values are dropped, so the last real direction holds until the drag ends.
  if (dir == Dir::Left || dir == Dir::Right || dir == Dir::Up || dir == Dir::Down) mFingerType = dir;
}

bool NewGuildConflictScrollRect::Vertical() {
  YARV_HOTFIX("NewGuildConflictScrollRect.Vertical", this);
  return mFingerType == Dir::Up || mFingerType == Dir::Down;
}

void NewGuildConflictScrollRect::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.OnBeginDrag", this, &data);
  // Passed on whatever the direction, since the wheel measures later drag steps from this start
  // position.
  if (NewGuildLineupScroll* wheel = mScrollRect.get()) wheel->OnBeginDrag(data);
}

void NewGuildConflictScrollRect::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.OnDrag", this, &data);
  NewGuildLineupScroll* wheel = mScrollRect.get();
  if (wheel && Vertical()) wheel->OnDrag(data);
}

void NewGuildConflictScrollRect::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewGuildConflictScrollRect.OnEndDrag", this, &data);
  NewGuildLineupScroll* wheel = mScrollRect.get();
  if (!wheel) return;
  // The direction must be read before the reset below, which keeps it from leaking into the next
  // drag.
  if (Vertical()) wheel->OnEndDrag(data);
  mFingerType = Dir::Invalid;
}

}  // namespace yarv::YarvGame::UI
