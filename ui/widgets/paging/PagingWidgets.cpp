/*
 * Turns scroll views and drag areas into pages, with the pointer events setting state and the
 * frame callback moving things. In the pager, InitPageArray must run once Grid has its children;
 * after that the arrows, SetCurrentPageIndex and the end of a drag only choose a target, and
 * OnUpdate glides there, highlights the items and announces page changes. The page flip sums the
 * drag deltas between begin and end and uses canOperate as a one-shot latch. The scroll bar
 * run-down is armed by InitData and ends itself in OnUpdate, which then calls the subscriber.
 */
#include "ui/widgets/paging/PagingWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "ui/framework/PushListener.h"

namespace yarv {

// The first two classes declare TemplateFields; NewArrowPage has none, so it is registered as a
// plain type.
YARV_REGISTER_TEMPLATE_FIELDS(NewCenterOnChild);
YARV_REGISTER_TEMPLATE_FIELDS(NewChangePage);
YARV_REGISTER_TYPE(NewArrowPage);

namespace {

float FrameTime(const engine::Component& c) { return c.Object()->GetEngine().Time().deltaTime; }

// Null both when the value holds no pointer event and when the pointer it holds is null, so
// callers need one check only.
const engine::PointerEventData* PointerEventOf(const Value& v) {
  auto p = v.Get<const engine::PointerEventData*>();
  return p ? *p : nullptr;
}

}  // namespace

// ---- NewCenterOnChild ----

void NewCenterOnChild::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewCenterOnChild.RemapReferences", this);
  // A Grid outside the cloned objects is not in the map and stays shared with the source of the
  // copy.
  if (auto it = map.find(Grid.get()); it != map.end()) Grid = static_cast<engine::Transform*>(it->second);
}

void NewCenterOnChild::OnCreate() {
  YARV_HOTFIX_VOID("NewCenterOnChild.Awake", this);
  scrollRect = Object()->GetComponent<engine::ScrollRect>();
}

void NewCenterOnChild::OnDestroyed() {
  YARV_HOTFIX_VOID("NewCenterOnChild.OnDestroy", this);
  isInit = false;
}

// Builds the state that the highlight and the page lookup rely on. It can be called again when
// Grid's children change, since both lists are refilled from scratch.
void NewCenterOnChild::InitPageArray() {
  YARV_HOTFIX_VOID("NewCenterOnChild.InitPageArray", this);
  engine::Transform* grid = Grid.get();
  if (!grid) {
    LogUtils::LogError("NewCenterOnChild", "InitPageArray: no Grid; no pages");
    return;
  }
  items.clear();
  for (size_t i = 0; i < grid->ChildCount(); ++i) items.emplace_back(grid->Child(i));
  if (showNum < 3) LogUtils::LogError("NewCenterOnChild", "showNum under 3: the highlight needs three visible items");
  // Number of steps between the first and the last page. With 7 children and showNum 3, n is 4 and
  // the pages are 0, 0.25, 0.5, 0.75 and 1. A zero or negative n must not reach the division
  // below.
  const int32_t n = static_cast<int32_t>(items.size()) - showNum;
  pageArray.clear();
  if (n <= 0) {
    LogUtils::LogError("NewCenterOnChild", "Grid holds no more children than showNum: one page at 0");
    pageArray.push_back(0);
  } else {
    for (int32_t i = 0; i <= n; ++i) pageArray.push_back(1.0f / static_cast<float>(n) * static_cast<float>(i));
  }
  pageCount = static_cast<int32_t>(pageArray.size());
  isInit = true;
}

// One-way switch: the class has no method that clears it. OnUpdate reads it for the right-hand
// item.
void NewCenterOnChild::SetCanShop() {
  YARV_HOTFIX_VOID("NewCenterOnChild.SetCanShop", this);
  mCanShop = true;
}

void NewCenterOnChild::ToLeft() {
  YARV_HOTFIX_VOID("NewCenterOnChild.ToLeft", this);
  // Testing here keeps a press on the first page from being logged as an error by
  // SetCurrentPageIndex.
  if (currentPage >= 1) SetCurrentPageIndex(currentPage - 1);
}

void NewCenterOnChild::ToRight() {
  YARV_HOTFIX_VOID("NewCenterOnChild.ToRight", this);
  // Before InitPageArray pageCount is 0, so the limit is -1 and the call does nothing.
  if (currentPage < pageCount - 1) SetCurrentPageIndex(currentPage + 1);
}

// Sets the target only; the view gets there through the glide in OnUpdate. During a drag the glide
// is paused, and OnEndDrag then replaces this target with the nearest page.
void NewCenterOnChild::SetCurrentPageIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewCenterOnChild.SetCurrentPageIndex", this, index);
  if (index < 0 || index >= static_cast<int32_t>(pageArray.size())) {
    LogUtils::LogError("NewCenterOnChild", "SetCurrentPageIndex: no page " + std::to_string(index));
    return;
  }
  currentPage = index;
  targetPagePosition = pageArray[static_cast<size_t>(index)];
}

int32_t NewCenterOnChild::GetCurrentPageIndex() {
  YARV_HOTFIX("NewCenterOnChild.GetCurrentPageIndex", this);
  return currentPage;
}

int32_t NewCenterOnChild::GetTotalPages() {
  YARV_HOTFIX("NewCenterOnChild.GetTotalPages", this);
  return pageCount;
}

int32_t NewCenterOnChild::GetCurPage(float posX) {
  YARV_HOTFIX("NewCenterOnChild.GetCurPage", this, posX);
  int32_t best = 0;
  // The strict comparison keeps the lower index on a tie. With pages 0, 0.25, 0.5, 0.75 and 1, a
  // posX of 0.3 is 0.05 away from page 1 and 0.2 away from page 2, so the result is 1.
  for (size_t i = 1; i < pageArray.size(); ++i)
    if (std::fabs(pageArray[i] - posX) < std::fabs(pageArray[static_cast<size_t>(best)] - posX))
      best = static_cast<int32_t>(i);
  return best;
}

void NewCenterOnChild::ChangeAlpha(engine::Transform* trans, float alpha) {
  YARV_HOTFIX_VOID("NewCenterOnChild.ChangeAlpha", this, trans, alpha);
  if (!trans) return;
  // The cap at 1 stops a long frame from overshooting: at speed 8 a frame of 0.025 s gives 0.2,
  // and one of 0.2 s would give 1.6 without it.
  const float t = std::min(1.0f, scrollSpeed * FrameTime(*this));
  for (size_t i = 0; i < trans->ChildCount(); ++i) {
    auto* image = trans->Child(i)->Object()->GetComponent<engine::Image>();
    if (!image) continue;
    engine::Color c = image->color;
    c.a += (alpha - c.a) * t;
    image->SetColor(c);
  }
}

void NewCenterOnChild::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCenterOnChild.OnBeginDrag", this, &data);
  isDrag = true;
}

void NewCenterOnChild::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewCenterOnChild.OnEndDrag", this, &data);
  isDrag = false;
  const int32_t page = GetCurPage(HorizontalPosition());
  // GetCurPage answers 0 even without pages, so this test keeps the empty array from being
  // indexed.
  if (page < static_cast<int32_t>(pageArray.size())) {
    currentPage = page;
    targetPagePosition = pageArray[static_cast<size_t>(page)];
  }
}

float NewCenterOnChild::HorizontalPosition() const {
  YARV_HOTFIX("NewCenterOnChild.HorizontalPosition", this);
  const engine::ScrollRect* scroll = scrollRect.get();
  return scroll ? scroll->horizontalNormalizedPosition() : 0;
}

void NewCenterOnChild::Highlight(int32_t index, engine::Vec3 toScale, float alpha, float t) {
  YARV_HOTFIX_VOID("NewCenterOnChild.Highlight", this, index, toScale, alpha, t);
  // OnUpdate passes page + 1 and page + 2 unchecked. With two items and page 0, index 2 ends here.
  if (index < 0 || index >= static_cast<int32_t>(items.size())) return;
  engine::Transform* item = items[static_cast<size_t>(index)].get();
  if (!item) return;
  const engine::Vec3 s = item->LocalScale();
  item->SetLocalScale(s + (toScale - s) * t);
  ChangeAlpha(item, alpha);
}

// Runs the glide first, then reads the position again, so the highlight and the announced page
// match where the view stands after this frame's move.
void NewCenterOnChild::OnUpdate() {
  YARV_HOTFIX_VOID("NewCenterOnChild.Update", this);
  const float t = std::min(1.0f, scrollSpeed * FrameTime(*this));
  engine::ScrollRect* scroll = scrollRect.get();
  if (!isDrag && scroll) {
    const float x = scroll->horizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(x + (targetPagePosition - x) * t);
  }
  // The glide above works without pages and pulls the view to targetPagePosition, initially 0; the
  // rest needs items and pageArray.
  if (!isInit) return;
  const int32_t page = GetCurPage(HorizontalPosition());
  // True when the right-hand visible item is the last one: with 7 items, page 4 shows items 4, 5
  // and 6.
  const bool lastIsRight = static_cast<int32_t>(items.size()) == page + 3;
  Highlight(page, scale, 0.5f, t);
  Highlight(page + 1, {1, 1, 1}, 1, t);
  Highlight(page + 2, scale, lastIsRight && mCanShop ? 1.0f : 0.5f, t);
  // lastPage starts at -1, so the first frame after InitPageArray announces the page even when it
  // is 0.
  if (page != lastPage) {
    lastPage = page;
    EventCenter::Instance()->SendNotify(EEventKey::UpdateFeatsUI, {Value(page)});
  }
}

// ---- NewChangePage ----

void NewChangePage::OnCreate() {
  YARV_HOTFIX_VOID("NewChangePage.Awake", this);
  Init();
}

void NewChangePage::Init() {
  YARV_HOTFIX_VOID("NewChangePage.Init", this);
  BaseNewComponent::Init();
  // The base Init runs on every call; the flag keeps the listener from being bound again when Init
  // is called after OnCreate.
  if (isInited) return;
  isInited = true;
  using YarvGame::UI::DragListener;
  DragListener* listener = DragListener::Get(GetTransform());
  if (!listener) return;
  listener->onBeginDrag = DragListener::VoidDelegate::Bind<&NewChangePage::beginDrag>(this);
  listener->onDrag = DragListener::VoidDelegate::Bind<&NewChangePage::onDrag>(this);
  listener->onEndDrag = DragListener::VoidDelegate::Bind<&NewChangePage::endDrag>(this);
}

void NewChangePage::setPreMethod(AfterChangeCall func) {
  YARV_HOTFIX_VOID("NewChangePage.setPreMethod", this, func);
  preMethod = func;
}

void NewChangePage::setNextMethod(AfterChangeCall func) {
  YARV_HOTFIX_VOID("NewChangePage.setNextMethod", this, func);
  nextMethod = func;
}

void NewChangePage::beginDrag(Value o) {
  YARV_HOTFIX_VOID("NewChangePage.beginDrag", this, o);
  totalDistance = {};
  canOperate = true;
}

void NewChangePage::endDrag(Value o) {
  YARV_HOTFIX_VOID("NewChangePage.endDrag", this, o);
  totalDistance = {};
  canOperate = false;
}

// Adds up signed deltas, so moving back cancels earlier travel. On a 500 wide rectangle the limit
// is 100: deltas of 60 and 50 make 110 and call toNext, while exactly 100 does nothing yet. Either
// flip clears canOperate, and the rest of the drag is ignored until the next beginDrag.
void NewChangePage::onDrag(Value o) {
  YARV_HOTFIX_VOID("NewChangePage.onDrag", this, o);
  if (!canOperate) return;
  const engine::PointerEventData* data = PointerEventOf(o);
  if (!data) return;
  totalDistance = totalDistance + data->delta;
  const engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!rect) return;
  const engine::Rect r = rect->GetRect();
  const float moved = IsVertival ? totalDistance.y : totalDistance.x;
  const float size = IsVertival ? r.height : r.width;
  if (moved > size / 5)
    toNext();
  else if (moved < size / -5)
    toPre();
}

void NewChangePage::toNext() {
  YARV_HOTFIX_VOID("NewChangePage.toNext", this);
  LogUtils::LogFormat("<color=yellow>tonext</color>");
  if (nextMethod) {
    // Called through a copy, so a callback that sets a new nextMethod does not replace the
    // delegate being run.
    const AfterChangeCall call = nextMethod;
    call();
  }
  // Cleared even when no callback is set, so the drag is used up either way.
  canOperate = false;
}

void NewChangePage::toPre() {
  YARV_HOTFIX_VOID("NewChangePage.toPre", this);
  LogUtils::LogFormat("<color=yellow>topre</color>");
  if (preMethod) {
    const AfterChangeCall call = preMethod;
    call();
  }
  canOperate = false;
}

// ---- NewArrowPage ----

void NewArrowPage::Init() {
  YARV_HOTFIX_VOID("NewArrowPage.Init", this);
  BaseNewComponent::Init();
  if (isInit) return;
  mBar = Object()->GetComponent<engine::Scrollbar>();
  // Set before the scroll bar check, so a missing bar is logged once and not looked for again.
  isInit = true;
  if (!mBar) {
    LogUtils::LogError("NewArrowPage", "no scroll bar on " + Object()->Name());
    return;
  }
  mBar->Object()->SetActive(false);
}

void NewArrowPage::OnSetScrollbarValue(float value, ButType type) {
  YARV_HOTFIX_VOID("NewArrowPage.OnSetScrollbarValue", this, value, type);
  engine::Scrollbar* bar = mBar.get();
  if (!bar) return;
  if (type == ButType::Right) {
    if (bar->value() > 0) bar->SetValue(bar->value() - value);
  } else if (type == ButType::Left) {
    if (bar->value() < 1) bar->SetValue(bar->value() + value);
  }
}

// Only arms the run-down. Without a scroll bar OnUpdate returns early and leaves mIsMove set, so
// the run-down waits for Init to find one.
void NewArrowPage::InitData(float speed, int32_t count, CallBackMoveEnd callBack) {
  YARV_HOTFIX_VOID("NewArrowPage.InitData", this, speed, count, callBack);
  mIsMove = true;
  mCount = count;
  mSpeed = speed;
  OnCallBackMoveEnd.Clear();
  if (callBack) OnCallBackMoveEnd.Add(callBack);
}

void NewArrowPage::OnUpdate() {
  YARV_HOTFIX_VOID("NewArrowPage.Update", this);
  engine::Scrollbar* bar = mBar.get();
  if (!mIsMove || !bar) return;
  // From a value of 1 the run-down lasts count / speed seconds: with speed 2 and count 4, a frame
  // of 0.02 s takes off 0.01, which makes 100 frames or 2 s. A count of 0 or less skips the
  // division and ends at once.
  const float value = mCount > 0 ? bar->value() - FrameTime(*this) * mSpeed / static_cast<float>(mCount) : 0;
  bar->SetValue(value);
  if (value > 0) return;
  // Cleared before the callback runs, so a callback that calls InitData starts a new run-down;
  // clearing it afterwards would cancel that one.
  mIsMove = false;
  bar->SetValue(0);
  OnCallBackMoveEnd.Invoke(true);
}

}  // namespace yarv
