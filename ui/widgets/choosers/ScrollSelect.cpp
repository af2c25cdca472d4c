/*
 * Builds a row of item copies and keeps it centred on mSelectedIndex, which the arrows and the end
 * of a drag change. A change only stores the index, sets mIsLerp and reports through SendMessage;
 * the fixed step then moves the items until RefreshItemPos clears the flag. Init has to run before
 * each InitData, because InitData appends to the lists that Init empties. The relay at the end
 * receives drag events on its own object and hands them to the row and to scroll views while the
 * remembered swipe direction is horizontal.
 */
#include "ui/widgets/choosers/ScrollSelect.h"

#include <algorithm>
#include <cmath>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewScrollSelect);
YARV_REGISTER_TYPE(NewSeepScrollDraEvent);
YARV_REGISTER_TYPE(NewScrollSelectItem);

// ---- NewScrollSelect ----

void NewScrollSelect::Init() {
  // m_wired is left alone here: a rebuild can reuse old copies whose buttons still carry their
  // listener, and forgetting them would add a second one. The callbacks are cleared because
  // InitData adds to them, so a rebuild would otherwise report twice.
  YARV_HOTFIX_VOID("NewScrollSelect.Init", this);
  CallBackItem.Clear();
  CallBackItemInfo.Clear();
  mIsDrag = false;
  mIsLerp = true;
  mGrid = GetTransform();
  m_rect = engine::RectTransform::Of(Object());
  mSelectableList.clear();
  mOrignPos.clear();
  mGraphicDic.clear();
}

void NewScrollSelect::SetIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewScrollSelect.SetIndex", this, index);
  mSelectedIndex = index;
}

void NewScrollSelect::InitData(engine::Transform* item, engine::Transform* leftBut, engine::Transform* rightBut,
                               int32_t count, float scale, float spacing, CallBack callBack, CallBack infoCallBack) {
  YARV_HOTFIX_VOID("NewScrollSelect.InitData", this, item, leftBut, rightBut, count, scale, spacing, callBack,
                   infoCallBack);
  mTotalItemCount = count;
  // Both arrows are needed; with either one null, neither is touched. The old click is cleared
  // before the new one is set, so that a rebuild does not leave two handlers stepping the row
  // twice per click.
  if (leftBut && rightBut) {
    if (count >= 2) {
      mLeftBut = leftBut;
      mRightBut = rightBut;
      UIComponents::ClearClick(leftBut);
      UIComponents::ClearClick(rightBut);
      UIComponents::SetClick(leftBut, UIComponents::ClickCall::Bind<&NewScrollSelect::Left>(this), Value());
      UIComponents::SetClick(rightBut, UIComponents::ClickCall::Bind<&NewScrollSelect::Right>(this), Value());
    } else {
      leftBut->Object()->SetActive(false);
      rightBut->Object()->SetActive(false);
    }
  }
  if (callBack) CallBackItem.Add(callBack);
  if (infoCallBack) CallBackItemInfo.Add(infoCallBack);
  mSpacing = spacing;
  mLocalScale = scale;
  const std::vector<engine::Transform*> copies = UIComponents::CreateSpecifyItemToChild(GetTransform(), item, count, true);
  for (engine::Transform* copy : copies) {
    // The index is the list size before the append, so it matches the item's place in
    // mSelectableList and mOrignPos and its key in mGraphicDic only if the lists were empty at the
    // start.
    const int32_t index = static_cast<int32_t>(mSelectableList.size());
    mSelectableList.emplace_back(copy);
    mOrignPos.push_back({});
    auto& graphics = mGraphicDic[index];
    for (engine::Graphic* g : copy->Object()->GetComponentsInChildren<engine::Graphic>()) graphics.emplace_back(g);
    if (auto* button = copy->Object()->GetComponent<engine::Button>()) {
      // Entries of destroyed buttons are dropped first, so the list does not grow with each
      // rebuild.
      std::erase_if(m_wired, [](const engine::Ref<engine::Button>& b) { return !b; });
      const bool wired = std::any_of(m_wired.begin(), m_wired.end(),
                                     [button](const engine::Ref<engine::Button>& b) { return b.get() == button; });
      if (!wired) {
        m_wired.emplace_back(button);
        const engine::Ref<NewScrollSelect> self(this);
        const engine::Ref<engine::Transform> target(copy);
        // The listener finds the copy's index at click time instead of capturing it, since a
        // reused copy may stand elsewhere in a later row. A copy no longer in the list matches
        // nothing, and a destroyed widget or copy ends the call early.
        button->onClick.AddListener([self, target] {
          NewScrollSelect* widget = self.get();
          if (!widget || !target) return;
          const auto& list = widget->mSelectableList;
          for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == target.get()) widget->OnItemClick(static_cast<int32_t>(i));
        });
      }
    }
    CallBackItem.Invoke(copy, index);
  }
  // A lone item is selected whatever SetIndex stored, and the initial -1 becomes 0.
  if (mSelectableList.size() == 1)
    mSelectedIndex = 0;
  else if (mSelectedIndex < 0)
    mSelectedIndex = 0;
  SendMessage(mSelectedIndex);
  // The 100 is clamped to 1, so the items jump straight to their targets and the easing ends. The
  // fixed step then has nothing to do, which is why the alphas are set directly afterwards.
  RefreshItemPos(100);
  SetItemColor();
}

// With a spacing of 200 and mLocalScale 0.8, an item at x 20 gets 1 - 0.1 = 0.9, while one at x
// 100 would get 0.5 and is raised to 0.8. The test for 0 comes first to avoid the division.
float NewScrollSelect::ScaleAt(float x) {
  YARV_HOTFIX("NewScrollSelect.ScaleAt", this, x);
  if (mSpacing == 0) return mLocalScale;
  const float ratio = std::fabs(x) / mSpacing;
  if (ratio >= 1) return mLocalScale;
  return std::max(1 - ratio, mLocalScale);
}

void NewScrollSelect::RefreshItemPos(float t) {
  YARV_HOTFIX_VOID("NewScrollSelect.RefreshItemPos", this, t);
  t = std::clamp(t, 0.0f, 1.0f);
  // Stays -1 when no live item is found, in which case mIsLerp is left as it is.
  float lastDistance = -1;
  for (size_t i = 0; i < mSelectableList.size(); ++i) {
    engine::Transform* item = mSelectableList[i].get();
    if (!item) continue;
    const engine::Vec3 target{mSpacing * static_cast<float>(static_cast<int32_t>(i) - mSelectedIndex), 0, 0};
    const engine::Vec3 from = item->LocalPosition();
    // Each step covers a fraction of the remaining way, so the move slows down towards the end. At
    // t 0.1 an item 200 away is 180 away after one step and within the 0.2 limit after 66.
    const engine::Vec3 at = from + (target - from) * t;
    item->SetLocalPosition(at);
    const float s = ScaleAt(at.x);
    item->SetLocalScale({s, s, s});
    lastDistance = (target - at).Magnitude();
  }
  // The last live item stands for the whole row, because a new selection or a drag shifts all
  // items by the same amount.
  if (lastDistance >= 0 && lastDistance <= 0.2f) mIsLerp = false;
}

void NewScrollSelect::SetItemColor() {
  YARV_HOTFIX_VOID("NewScrollSelect.SetItemColor", this);
  for (auto& [index, graphics] : mGraphicDic) {
    const int32_t away = std::abs(index - mSelectedIndex);
    const float alpha = away == 0 ? 1.0f : away == 1 ? 0.6f : 0.3f;
    for (const auto& ref : graphics) {
      engine::Graphic* g = ref.get();
      if (!g) continue;
      engine::Color c = g->color;
      c.a = alpha;
      g->SetColor(c);
    }
  }
}

void NewScrollSelect::SendMessage(int32_t index) {
  YARV_HOTFIX_VOID("NewScrollSelect.SendMessage", this, index);
  // Also covers the empty row, where even index 0 is out of range and neither the arrows nor the
  // listener are touched.
  if (index < 0 || static_cast<size_t>(index) >= mSelectableList.size()) return;
  if (mLeftBut && mRightBut && mTotalItemCount > 1) {
    if (index == 0) {
      mLeftBut->Object()->SetActive(false);
      mRightBut->Object()->SetActive(true);
    } else {
      mLeftBut->Object()->SetActive(true);
      // With three items, index 1 shows both arrows and index 2 hides the right one.
      mRightBut->Object()->SetActive(index < mTotalItemCount - 1);
    }
  }
  CallBackItemInfo.Invoke(mSelectableList[static_cast<size_t>(index)].get(), index);
}

void NewScrollSelect::OnItemClick(int32_t index) {
  YARV_HOTFIX_VOID("NewScrollSelect.OnItemClick", this, index);
  // Only a click on the selected item is reported; a click on another one neither moves the row
  // nor calls the listener.
  if (index == mSelectedIndex) SendMessage(index);
}

void NewScrollSelect::Left(engine::SceneObject* clicked, Value parameter) {
  YARV_HOTFIX_VOID("NewScrollSelect.Left", this, clicked, parameter);
  if (mSelectedIndex <= 0) return;
  mIsLerp = true;
  --mSelectedIndex;
  SendMessage(mSelectedIndex);
}

void NewScrollSelect::Right(engine::SceneObject* clicked, Value parameter) {
  YARV_HOTFIX_VOID("NewScrollSelect.Right", this, clicked, parameter);
  // The size is made signed before 1 is subtracted; an unsigned 0 - 1 would wrap to a huge value
  // and let an empty row step.
  if (mSelectedIndex >= static_cast<int32_t>(mSelectableList.size()) - 1) return;
  mIsLerp = true;
  ++mSelectedIndex;
  SendMessage(mSelectedIndex);
}

bool NewScrollSelect::CheckBoundaryPos() {
  YARV_HOTFIX("NewScrollSelect.CheckBoundaryPos", this);
  const float x = Object()->GetEngine().Inputs().PointerPosition().x;
  // Without a rectangle the width is 0, so every x counts as outside and drags are ignored.
  const float width = m_rect ? m_rect->sizeDelta.x : 0;
  return x <= 0 || x >= width;
}

void NewScrollSelect::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewScrollSelect.OnBeginDrag", this, &data);
  if (CheckBoundaryPos()) return;
  const engine::Vec2 pointer = Object()->GetEngine().Inputs().PointerPosition();
  mLastPos = {pointer.x, pointer.y, 0};
  mIsDrag = true;
  // The start positions are kept so that OnDrag can add the whole shift to them each time, which
  // keeps rounding errors from piling up.
  for (size_t i = 0; i < mSelectableList.size() && i < mOrignPos.size(); ++i)
    if (engine::Transform* item = mSelectableList[i].get()) mOrignPos[i] = item->LocalPosition();
}

void NewScrollSelect::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewScrollSelect.OnDrag", this, &data);
  if (CheckBoundaryPos()) return;
  const float shift = Object()->GetEngine().Inputs().PointerPosition().x - mLastPos.x;
  for (size_t i = 0; i < mSelectableList.size() && i < mOrignPos.size(); ++i) {
    engine::Transform* item = mSelectableList[i].get();
    if (!item) continue;
    const engine::Vec3 at = mOrignPos[i] + engine::Vec3{shift, 0, 0};
    item->SetLocalPosition(at);
    const float s = ScaleAt(at.x);
    item->SetLocalScale({s, s, s});
  }
}

void NewScrollSelect::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewScrollSelect.OnEndDrag", this, &data);
  mIsDrag = false;
  // The item nearest to the centre wins, and on a tie the lower index. With a spacing of 200, item
  // 1 selected and a drag of -120, items 0 to 2 lie at -320, -120 and 80, so item 2 is chosen and
  // eases the last 80 units.
  int32_t chosen = 0;
  float nearest = 1000;
  for (size_t i = 0; i < mSelectableList.size(); ++i) {
    engine::Transform* item = mSelectableList[i].get();
    if (!item) continue;
    const float x = std::fabs(item->LocalPosition().x);
    if (x < nearest) {
      nearest = x;
      chosen = static_cast<int32_t>(i);
    }
  }
  mSelectedIndex = chosen;
  mIsLerp = true;
  SendMessage(mSelectedIndex);
}

void NewScrollSelect::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewScrollSelect.FixedUpdate", this);
  if (!mIsLerp) return;
  // mMoveSpeed is the fraction of the remaining distance covered per fixed step, not a speed in
  // units.
  RefreshItemPos(mMoveSpeed);
  SetItemColor();
}

// ---- NewSeepScrollDraEvent ----

void NewSeepScrollDraEvent::RemapReferences(const engine::CloneMap& map) {
  // A cloned relay starts with the original's references. Those found in the map are switched to
  // their clones; the rest keep pointing at the shared objects.
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.RemapReferences", this);
  if (auto it = map.find(mNewScrollSelect.get()); it != map.end())
    mNewScrollSelect = static_cast<NewScrollSelect*>(it->second);
  for (auto& view : mSystemScrollDrags)
    if (auto it = map.find(view.get()); it != map.end()) view = static_cast<engine::ScrollRect*>(it->second);
}

void NewSeepScrollDraEvent::OnStart() {
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.Start", this);
  UIComponents::SetFingerSlidingDirection(
      GetTransform(),
      engine::Delegate<EnumCenter::FingerSlidingDirType>::Bind<&NewSeepScrollDraEvent::OnFingerSlidingDir>(this));
}

void NewSeepScrollDraEvent::OnFingerSlidingDir(EnumCenter::FingerSlidingDirType direction) {
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.OnFingerSlidingDir", this, direction);
  const auto value = static_cast<int32_t>(direction);
  if (value >= 0 && value <= 3) mFingerType = direction;
}

bool NewSeepScrollDraEvent::Horizontal() {
  YARV_HOTFIX("NewSeepScrollDraEvent.Horizontal", this);
  return mFingerType == EnumCenter::FingerSlidingDirType::Left ||
         mFingerType == EnumCenter::FingerSlidingDirType::Right;
}

void NewSeepScrollDraEvent::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.OnBeginDrag", this, &data);
  if (!Horizontal()) return;
  // The select takes the pointer position from the engine's input, while the scroll views are
  // given the event itself.
  if (NewScrollSelect* select = mNewScrollSelect.get()) select->OnBeginDrag(data);
  for (const auto& view : mSystemScrollDrags)
    if (engine::ScrollRect* v = view.get()) v->OnBeginDrag(data);
}

void NewSeepScrollDraEvent::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.OnDrag", this, &data);
  if (!Horizontal()) return;
  if (NewScrollSelect* select = mNewScrollSelect.get()) select->OnDrag(data);
  for (const auto& view : mSystemScrollDrags)
    if (engine::ScrollRect* v = view.get()) v->OnDrag(data);
}

void NewSeepScrollDraEvent::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSeepScrollDraEvent.OnEndDrag", this, &data);
  if (!Horizontal()) return;
  if (NewScrollSelect* select = mNewScrollSelect.get()) select->OnEndDrag(data);
  for (const auto& view : mSystemScrollDrags)
    if (engine::ScrollRect* v = view.get()) v->OnEndDrag(data);
}

}  // namespace yarv::YarvGame::UI
