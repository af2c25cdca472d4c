/*
 * Shows a long array of entries through a small set of pooled cells by moving a window over the
 * array. Init finds the layout and scroll view once and measures a row; set_Data stores the
 * entries and calls RefreshView, which places the window, sets the padding and binds one cell per
 * slot. Scrolling only changes mStartIndex and calls RefreshView again. SetItemRender has to run
 * before entries are set, since without a template and renderer kind nothing is bound. Clicks and
 * SelectItem both record mSelectedData, which each rebind uses to restore the toggles.
 */
#include "ui/widgets/lists/LoopListGrid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <typeinfo>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/UIItemPool.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(LoopListGrid);

namespace {
// Rounds up for non-negative a, so 10 entries in 3 columns give 12 / 3 = 4 rows; a divisor of 0 or
// less gives 0.
int32_t CeilDiv(int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 0; }
// Integer division rounding toward minus infinity, for a first row that may come out negative.
int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The object's first live Toggle, as GetComponent finds it. A rebind asks this of every shown
// cell, and a failed dynamic_cast walks the component's whole class tree comparing type names:
// the component classes known not to be toggles are kept (per thread, a few) and skipped.
engine::Toggle* ToggleOf(const engine::SceneObject* obj) {
  constexpr size_t kKept = 16;
  // Shared by every grid on the thread. A seventeenth class overwrites the oldest slot, which
  // costs only a repeated cast later; toggle classes are never stored, so the answer does not
  // depend on what is kept.
  thread_local std::array<const std::type_info*, kKept> notToggles{};
  thread_local size_t next = 0;
  for (const auto& c : obj->Components()) {
    const engine::Component& component = *c;
    if (component.IsDestroyed()) continue;
    const std::type_info* type = &typeid(component);
    if (std::find(notToggles.begin(), notToggles.end(), type) != notToggles.end()) continue;
    if (auto* toggle = dynamic_cast<engine::Toggle*>(c.get())) return toggle;
    notToggles[next] = type;
    next = (next + 1) % kKept;
  }
  return nullptr;
}

std::string TypeName(EnumCenter::LoopListType type) { return EnumTraits<EnumCenter::LoopListType>::ToText(type); }

// An entry's text as a decimal integer; empty, logged, for anything else.
std::optional<int32_t> EntryIndex(const Value& entry) {
  const std::string text = ToText(entry);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = InvariantFromChars(text.data(), end, value);
  // The whole text has to be used up: "12" gives 12, while "12a" stops before the letter and is
  // refused.
  if (text.empty() || ec != std::errc() || ptr != end) {
    LogUtils::LogError("LoopListGrid", "entry is not a decimal integer: " + text);
    return std::nullopt;
  }
  return value;
}
}  // namespace

void LoopListGrid::OnCreate() {
  YARV_HOTFIX_VOID("LoopListGrid.OnCreate", this);
  Init();
}

void LoopListGrid::Init() {
  YARV_HOTFIX_VOID("LoopListGrid.Init", this);
  if (m_inif) return;
  // Set before the work, so a failed set-up is not repeated. Each failure leaves mSingleItemSpace
  // at 0, which RefreshView and OnDragScrollRect test before they divide by it or bind anything.
  m_inif = true;
  engine::SceneObject* obj = Object();
  ComponentExtention::RequireComponent<engine::CanvasRenderer>(obj);
  const auto layouts = obj->GetComponentsInChildren<engine::LayoutGroup>(true);
  if (!layouts.empty()) {
    mLayoutGroup = layouts.front();
    engine::SceneObject* layoutObj = mLayoutGroup->Object();
    mGridCenter = engine::RectTransform::Of(layoutObj);
    mToggleGroup = layoutObj->GetComponent<engine::ToggleGroup>();
    // Kept as the starting point for every refresh, so the padding across the scroll axis survives
    // and the lead and trail never add up over time.
    mGroupPadding = mLayoutGroup->padding;
  }
  // Climbs from the grid's own object and stops at the first scroll view, so the nearest one wins
  // when they are nested.
  for (engine::Transform* t = GetTransform(); t && !mScrollRect; t = t->Parent())
    mScrollRect = t->Object()->GetComponent<engine::ScrollRect>();
  if (!mScrollRect || !mLayoutGroup) {
    LogUtils::LogError("looplistgrid scrollRect or layoutgroup is null : [" + UIComponents::GetUIPath(obj) + "]",
                       "LoopListGrid.Init");
    return;
  }
  mScrollRect->decelerationRate = 0.2f;
  mRectTrans = engine::RectTransform::Of(mScrollRect->Object());
  mIsVertical = mScrollRect->vertical;
  auto* grid = dynamic_cast<engine::GridLayoutGroup*>(mLayoutGroup.get());
  if (!grid) {
    LogUtils::LogError("looplistgrid layoutgroup null : [" + UIComponents::GetUIPath(obj) + "]");
    return;
  }
  // The length of one row along the scroll axis in whole units: a cell height of 120 with spacing
  // 10 gives 130.
  mSingleItemSpace = static_cast<int32_t>(mIsVertical ? grid->cellSize.y + grid->spacing.y
                                                      : grid->cellSize.x + grid->spacing.x);
  if (mSingleItemSpace <= 0) {
    LogUtils::LogError("looplistgrid row length is 0 : [" + UIComponents::GetUIPath(obj) + "]");
    mSingleItemSpace = 0;
    return;
  }
  // Rounded up so a partly visible row counts: a view of 500 over rows of 130 gives 3.85, hence 4.
  mViewItemCount = static_cast<int32_t>(std::ceil(ViewSpace() / static_cast<float>(mSingleItemSpace)));
}

void LoopListGrid::OnStart() {
  YARV_HOTFIX_VOID("LoopListGrid.OnStart", this);
  if (!mScrollRect) {
    LogUtils::LogError("looplistgrid scrollRect is null or verticalLayoutGroup is null :  [" +
                       UIComponents::GetUIPath(Object()) + "]  ");
    return;
  }
  if (mUseLoopItems) {
    // Kept in a member because OnDestroyed has to remove this same listener; otherwise the scroll
    // view could call a destroyed grid.
    m_scrollListener = engine::UIEvent<engine::Vec2>::Listener::Bind<&LoopListGrid::OnDragScrollRect>(this);
    mScrollRect->onValueChanged.AddListener(m_scrollListener);
  }
  // In loop mode the selected entry can scroll out of the window, leaving no bound toggle on, so
  // the group must accept having none.
  if (mToggleGroup) mToggleGroup->allowSwitchOff = mUseLoopItems;
}

void LoopListGrid::OnDestroyed() {
  YARV_HOTFIX_VOID("LoopListGrid.OnDestroyed", this);
  if (mScrollRect && m_scrollListener) mScrollRect->onValueChanged.RemoveListener(m_scrollListener);
}

void LoopListGrid::SetItemRender(engine::SceneObject* goItemRender, RenderKind itemRenderType, LoopListType loopType) {
  YARV_HOTFIX_VOID("LoopListGrid.SetItemRender", this, goItemRender, itemRenderType, loopType);
  mLoopType = loopType;
  mItem = goItemRender;
  // Hides the template itself; its copies are switched on one by one in BindNew. Slots already
  // bound keep their renderers, as only new slots use the renderer kind stored here.
  if (goItemRender) goItemRender->SetActive(false);
  mItemRenderType = std::move(itemRenderType);
}

const std::vector<Value>& LoopListGrid::Data() {
  YARV_HOTFIX_AS(const std::vector<Value>&, "LoopListGrid.Data", this);
  return mDatas;
}

void LoopListGrid::set_Data(std::vector<Value> value) {
  YARV_HOTFIX_VOID("LoopListGrid.set_Data", this, value);
  mDatas = std::move(value);
  YarvGame::UI::NewNeedNormalSelectItem* marker = nullptr;
  if (mToggleGroup) {
    marker = mToggleGroup->Object()->GetComponent<YarvGame::UI::NewNeedNormalSelectItem>();
    if (marker && !marker->mIsNormalSelect) marker = nullptr;
  }
  if (marker) {
    mNormalToggleIndex = marker->NormalToggleIndex();
    // Moves the window to the default entry. In loop mode RefreshView rounds it down to the start
    // of a row, so index 7 in 3 columns becomes 6; otherwise it goes back to 0.
    mStartIndex = mNormalToggleIndex;
  }
  // Has to come before SelectItem and InitSetToggle, which search the cells bound here.
  RefreshView();
  if (mDatas.empty() || mDatas[0] == mSelectedData || !mToggleGroup) return;
  if (marker && mNormalToggleIndex >= 0 && mNormalToggleIndex < DataCount()) {
    SelectItem(mDatas[mNormalToggleIndex]);
    InitSetToggle(mNormalToggleIndex, true);
  }
}

float LoopListGrid::ContentSpace() {
  YARV_HOTFIX("LoopListGrid.ContentSpace", this);
  if (!mGridCenter) return 0;
  return mIsVertical ? mGridCenter->sizeDelta.y : mGridCenter->sizeDelta.x;
}

// Reads sizeDelta, which equals the real length only while the anchors coincide along the scroll
// axis.
float LoopListGrid::ViewSpace() {
  YARV_HOTFIX("LoopListGrid.ViewSpace", this);
  if (!mRectTrans) return 0;
  return mIsVertical ? mRectTrans->sizeDelta.y : mRectTrans->sizeDelta.x;
}

int32_t LoopListGrid::ConstraintCount() {
  YARV_HOTFIX("LoopListGrid.ConstraintCount", this);
  auto* grid = dynamic_cast<engine::GridLayoutGroup*>(mLayoutGroup.get());
  // Never below 1, because callers divide by it and FloorDiv has no guard of its own.
  return grid ? std::max(grid->constraintCount, 1) : 1;
}

int32_t LoopListGrid::DataCount() {
  YARV_HOTFIX("LoopListGrid.DataCount", this);
  return static_cast<int32_t>(mDatas.size());
}

int32_t LoopListGrid::CacheCount() {
  YARV_HOTFIX("LoopListGrid.CacheCount", this);
  const int32_t cc = ConstraintCount();
  // The spare cells beyond the visible rows: 100 entries in 3 columns give 3 + 1 = 4, which
  // CacheUnitCount rounds up to 2 rows; 99 entries give 3 cells and 1 row.
  return cc + DataCount() % cc;
}

int32_t LoopListGrid::CacheUnitCount() {
  YARV_HOTFIX("LoopListGrid.CacheUnitCount", this);
  if (!mLayoutGroup) return 1;
  return CeilDiv(CacheCount(), ConstraintCount());
}

int32_t LoopListGrid::DataUnitCount() {
  YARV_HOTFIX("LoopListGrid.DataUnitCount", this);
  if (!mLayoutGroup) return DataCount();
  return CeilDiv(DataCount(), ConstraintCount());
}

void LoopListGrid::RefreshView() {
  YARV_HOTFIX_VOID("LoopListGrid.RefreshView", this);
  Init();
  // A failed set-up (no scroll view, no grid, a row length of 0) binds nothing.
  if (mSingleItemSpace <= 0) return;
  const int32_t cc = ConstraintCount();
  if (mUseLoopItems) {
    if (DataCount() > 0) {
      // Keeps the window inside the data. With 34 rows, 4 visible and 2 spare, the first row is at
      // most 28, so the last window covers entries 84 to 99. Short lists make the limit negative,
      // and the outer max brings it back to 0.
      const int32_t row = std::max(0, std::min(FloorDiv(mStartIndex, cc),
                                               DataUnitCount() - mViewItemCount - CacheUnitCount()));
      mStartIndex = row * cc;
    }
    const int32_t lead = FloorDiv(mStartIndex, cc) * mSingleItemSpace;
    // Padding and cells together keep the content the same length at every position. With rows of
    // 130 and first row 3, the lead is 390, the trail 4160 - 390 - 520 = 3250 and the 16 bound
    // cells fill 6 rows or 780, in total 4420 = 34 * 130.
    const int32_t trail = std::max(0, mSingleItemSpace * (DataUnitCount() - CacheUnitCount()) - lead -
                                          mSingleItemSpace * mViewItemCount);
    engine::RectOffset padding = mGroupPadding;
    if (mIsVertical) {
      padding.top = lead;
      padding.bottom = trail;
    } else {
      padding.left = lead;
      padding.right = trail;
    }
    mLayoutGroup->padding = padding;
    mLayoutGroup->SetDirty();
  } else {
    mStartIndex = 0;
  }
  if (!mItem || !mItemRenderType || mDatas.empty() || !mGridCenter) return;
  int32_t n = mUseLoopItems ? mViewItemCount * cc + CacheCount() : DataCount();
  n = std::min(n, DataCount());
  UIItemPool* pool = UIItemPool::Instance();
  if (!pool) return;
  engine::Engine& engine = Object()->GetEngine();
  // The pool is counted per list kind, so cells made for another grid of this kind are used before
  // new copies are made. The loop relies on each addition raising that count.
  while (pool->GetItemLoopListCount(mLoopType) < n)
    pool->AddItemToLoopList(mLoopType, engine.Instantiate(*mItem, nullptr));
  // Drops renderers that no longer exist, from the back so that erasing does not shift positions
  // still to be checked.
  for (size_t i = mItemList.size(); i-- > 0;)
    if (!mItemList[i]) mItemList.erase(mItemList.begin() + static_cast<std::ptrdiff_t>(i));
  for (int32_t i = 0; i < n; ++i) {
    // Slot i shows entry mStartIndex + i: with a start of 9, slot 2 shows entry 11.
    const int32_t d = mStartIndex + i;
    if (d < 0 || d >= DataCount()) continue;
    if (static_cast<size_t>(i) < mItemList.size()) {
      // A renderer taken by another grid during this pass reads as gone; it is dropped next time.
      if (!mItemList[i]) continue;
      mItemList[i]->SetData({mDatas[d], Value(mLoopType)});
      // Follows every rebind, since the cell may still carry the toggle state of the entry it
      // showed before.
      SetToggle(i, mDatas[d] == mSelectedData);
      continue;
    }
    if (engine::SceneObject* obj = pool->GetItemLoopList(mLoopType, i)) BindNew(i, mDatas[d], obj);
  }
}

void LoopListGrid::BindNew(int32_t slot, const Value& entry, engine::SceneObject* obj) {
  YARV_HOTFIX_VOID("LoopListGrid.BindNew", this, slot, entry, obj);
  obj->GetTransform()->SetParent(mGridCenter->GetTransform(), false);
  obj->SetActive(true);
  BaseLoopListItem* renderer = mItemRenderType(obj);
  if (!renderer) return;
  // Under an inactive parent the engine has not woken the renderer yet, so this is done by hand
  // before SetData uses it.
  if (!obj->ActiveInHierarchy()) renderer->Awake();
  renderer->SetData({entry, Value(mLoopType)});
  // Without a graphic the cell cannot receive pointer clicks; the flag is cleared for the whole
  // grid, so cells bound later get no handler either.
  if (!obj->GetComponent<engine::Graphic>()) {
    mUseClickEvent = false;
  } else if (mUseClickEvent) {
    // A pooled object may still hold the handler of an earlier grid, which would otherwise answer
    // the same click.
    UGUIClickHandler::ClearClickHandler(obj);
    UGUIClickHandler::Get(obj)->onPointerClick.Add(
        UGUIClickHandler::PointerEvetCallBackFunc::Bind<&LoopListGrid::OnItemClick>(this));
  }
  if (mToggleGroup)
    if (auto* toggle = ToggleOf(obj)) {
      toggle->SetGroup(mToggleGroup.get());
      // Rebinding switches toggles while scrolling, and a fade would show on cells that merely
      // changed entry.
      if (mUseLoopItems) toggle->toggleTransition = engine::Toggle::ToggleTransition::None;
    }
  // Appended last, so a renderer's place in the list is its slot number.
  mItemList.emplace_back(renderer);
}

void LoopListGrid::OnDragScrollRect(engine::Vec2 data) {
  YARV_HOTFIX_VOID("LoopListGrid.OnDragScrollRect", this, data);
  if (mSingleItemSpace <= 0) return;
  const float f = mIsVertical ? 1 - data.y : data.x;
  // With content 4420, view 500 and y at 0.9, f is 0.1 and 392 units are scrolled; that is row 3,
  // so in 3 columns the window starts at entry 9.
  const float scrolled = (ContentSpace() - ViewSpace()) * f;
  if (!std::isfinite(scrolled)) return;
  const float rows = std::floor(scrolled / static_cast<float>(mSingleItemSpace));
  // The clamp comes before the cast, because converting a float outside the integer range is
  // undefined. Pulling past the start gives -1, which max turns into 0.
  const int32_t candidate = std::max(0, static_cast<int32_t>(std::clamp(rows, -1.0f, 1e8f)) * ConstraintCount());
  // Movement within the same row needs no rebinding.
  if (candidate == mStartIndex) return;
  mStartIndex = candidate;
  RefreshView();
}

void LoopListGrid::ClearItemList() {
  YARV_HOTFIX_VOID("LoopListGrid.ClearItemList", this);
  // With no slots left, the next refresh treats each one as new and takes objects from the pool
  // again, starting at index 0.
  mItemList.clear();
}

void LoopListGrid::Destroy() {
  YARV_HOTFIX_VOID("LoopListGrid.Destroy", this);
  mItemList.clear();
}

void LoopListGrid::SelectItem(Value renderData) {
  YARV_HOTFIX_VOID("LoopListGrid.SelectItem", this, renderData);
  // Stored before the entry is parsed, so the selection holds even when the text is no integer and
  // no event is sent.
  mSelectedData = renderData;
  const auto index = EntryIndex(renderData);
  if (!index) return;
  engine::Transform* shown = nullptr;
  // Only bound cells are searched; an entry outside the window is announced with an empty value in
  // place of its cell.
  for (const auto& renderer : mItemList) {
    auto* item = dynamic_cast<LoopListItem*>(renderer.get());
    if (item && item->mIndex == *index) {
      shown = item->GetTransform();
      break;
    }
  }
  if (auto* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::OnCurClickLoopListItem,
                    {Value(*index), Value(TypeName(mLoopType)),
                     shown ? Value(engine::Ref<engine::Transform>(shown)) : Value(), Value(true)});
}

void LoopListGrid::InitSetToggle(int32_t index, bool value) {
  YARV_HOTFIX_VOID("LoopListGrid.InitSetToggle", this, index, value);
  for (const auto& renderer : mItemList) {
    auto* item = dynamic_cast<LoopListItem*>(renderer.get());
    if (!item) continue;
    // Compares the entry number the cell holds, not its slot, so the result is right wherever the
    // window stands.
    if (auto* toggle = ToggleOf(item->Object())) toggle->SetIsOn(item->mIndex == index);
  }
}

void LoopListGrid::SetToggle(int32_t index, bool value) {
  YARV_HOTFIX_VOID("LoopListGrid.SetToggle", this, index, value);
  // The index here is a slot in mItemList, not an entry number; slots out of range or without a
  // renderer are ignored.
  if (index < 0 || static_cast<size_t>(index) >= mItemList.size() || !mItemList[index]) return;
  if (auto* toggle = ToggleOf(mItemList[index]->Object())) toggle->SetIsOn(value);
}

void LoopListGrid::OnItemClick(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("LoopListGrid.OnItemClick", this, datas);
  engine::SceneObject* obj = nullptr;
  if (!datas.empty())
    if (auto ref = datas[0].Get<engine::Ref<engine::SceneObject>>()) obj = ref->get();
  if (!obj) {
    LogUtils::LogError("looplistgrid onitemclick target is null : [" + UIComponents::GetUIPath(Object()) + "]");
    return;
  }
  auto* renderer = obj->GetComponent<BaseLoopListItem>();
  if (!renderer || renderer->mItemDatas.size() < 2) return;
  // Copied, because a listener of the event below may rebind this cell and replace its data before
  // the selection is stored.
  const Value entry = renderer->mItemDatas[0];
  // A click on the entry already selected could switch its toggle off where the group allows that,
  // so it is put back on.
  if (entry == mSelectedData)
    if (auto* toggle = ToggleOf(obj)) toggle->SetIsOn(true);
  const auto index = EntryIndex(entry);
  if (!index) return;
  if (auto* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::OnCurClickLoopListItem, {Value(*index), Value(ToText(renderer->mItemDatas[1])),
                                                        Value(engine::Ref<engine::Transform>(obj->GetTransform())), Value(false)});
  // Stored after the event, so listeners still see the previous selection while they run, and the
  // clicked entry replaces whatever they select on this grid.
  mSelectedData = entry;
  mNormalToggleIndex = *index;
}

}  // namespace yarv
