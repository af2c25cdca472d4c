/*
 * Spreads list work over time and groups reusable children. NewDelayCreateItem runs a routine that
 * hands out one item per wait through callbacks. NewDelayActiveList switches its targets on in
 * order as their delays pass, and NewListDelayCurve reads a curve at a point that depends on
 * elapsed time and sibling position; both measure fixed time from OnEnable. NewChildsGroup
 * recycles children through childsBuffer and computes its height from a grid layout.
 */
#include "ui/widgets/lists/NewDelayWidgets.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewDelayCreateItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewDelayActiveList);
YARV_REGISTER_TEMPLATE_FIELDS(NewListDelayCurve);
YARV_REGISTER_TYPE(NewChildsGroup);

// ---- NewDelayCreateItem ----

void NewDelayCreateItem::Init() {
  YARV_HOTFIX_VOID("NewDelayCreateItem.Init", this);
  BaseNewComponent::Init();
  OnCreateItem.Clear();
  OnEndCreateIten.Clear();
  // The index is reset here and not when a run starts, so a second run without Init goes on
  // counting from where the first stopped.
  mCreateIndex = 0;
  // m_creation is set by StartCreateItem alone, so a run begun by StartAddItemToChild is not
  // stopped here.
  if (m_creation) Object()->GetEngine().Routines().Stop(m_creation);
  m_creation = {};
}

void NewDelayCreateItem::Store(int32_t needCount, engine::Transform* item, engine::Transform* grid,
                               CallBackCreateItem onItem, CallBackCreateItem onEnd) {
  YARV_HOTFIX_VOID("NewDelayCreateItem.Store", this, needCount, item, grid, onItem, onEnd);
  mTotalItemCount = needCount;
  mItem = item;
  mGrid = grid;
  // The callbacks are replaced, not added to. A run still in progress reads these members and will
  // call the new ones.
  OnCreateItem.Clear();
  OnEndCreateIten.Clear();
  if (onItem) OnCreateItem.Add(onItem);
  if (onEnd) OnEndCreateIten.Add(onEnd);
}

void NewDelayCreateItem::StartCreateItem(int32_t needCount, engine::Transform* item, engine::Transform* grid,
                                         CallBackCreateItem startCreateCallBack, CallBackCreateItem endCreateCallBack) {
  YARV_HOTFIX_VOID("NewDelayCreateItem.StartCreateItem", this, needCount, item, grid, startCreateCallBack,
                   endCreateCallBack);
  Store(needCount, item, grid, startCreateCallBack, endCreateCallBack);
  m_creation = Object()->GetEngine().Routines().Start(this, Run(true));
}

void NewDelayCreateItem::StartAddItemToChild(int32_t needCount, engine::Transform* item, engine::Transform* grid,
                                             CallBackCreateItem startCreateCallBack,
                                             CallBackCreateItem endCreateCallBack) {
  YARV_HOTFIX_VOID("NewDelayCreateItem.StartAddItemToChild", this, needCount, item, grid, startCreateCallBack,
                   endCreateCallBack);
  Store(needCount, item, grid, startCreateCallBack, endCreateCallBack);
  Object()->GetEngine().Routines().Start(this, Run(false));
}

engine::Routine NewDelayCreateItem::Run(bool reuse) {
  // Local copies keep a run on its own count, item and grid when Store is called again before it
  // ends.
  const int32_t count = mTotalItemCount;
  engine::Ref<engine::Transform> item = mItem;
  engine::Ref<engine::Transform> grid = mGrid;
  // With nothing to create, the grid's children are hidden and the end callback fires twice: first
  // with the item and -1, then after one wait with null and 0, as at the end of a normal run.
  if (count < 1) {
    if (engine::Transform* g = grid.get())
      for (size_t i = 0; i < g->ChildCount(); ++i) g->Child(i)->Object()->SetActive(false);
    OnEndCreateIten.Invoke(item.get(), -1);
    co_yield engine::Wait();
    OnEndCreateIten.Invoke(nullptr, 0);
    co_return;
  }
  // Counted once before the loop, so copies added by this run are not taken for children that were
  // there before. With 2 children, a count of 4 and the index at 0, the first two are reused and
  // the other two are copied.
  const size_t have = grid ? grid->ChildCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    engine::Transform* made = nullptr;
    // The grid and its child count are checked again on each pass, because both can change during
    // a wait.
    if (reuse && mCreateIndex >= 0 && static_cast<size_t>(mCreateIndex) < have && grid &&
        static_cast<size_t>(i) < grid->ChildCount())
      made = grid->Child(static_cast<size_t>(i));
    else
      made = UIComponents::CopyObjectToChild(grid.get(), item.get());
    if (made) {
      if (item) made->SetLocalScale(item->LocalScale());
      // The item reaches the callback inactive, and nothing in this routine switches it on.
      made->Object()->SetActive(false);
    }
    // Called even when no item could be made, with null, so the index still advances once per
    // pass.
    OnCreateItem.Invoke(made, mCreateIndex);
    ++mCreateIndex;
    co_yield engine::Wait();
  }
  OnEndCreateIten.Invoke(nullptr, 0);
}

// ---- NewDelayActiveList ----

void NewDelayActiveList::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewDelayActiveList.RemapReferences", this);
  // Targets found in the map are redirected to their clones; the others keep pointing at the
  // original objects.
  for (auto& target : targets)
    if (auto it = map.find(target.get()); it != map.end()) target = static_cast<engine::Transform*>(it->second);
}

void NewDelayActiveList::Init(bool autoPlay) {
  YARV_HOTFIX_VOID("NewDelayActiveList.Init", this, autoPlay);
  mAutoPlay = autoPlay;
}

void NewDelayActiveList::OnEnable() {
  YARV_HOTFIX_VOID("NewDelayActiveList.OnEnable", this);
  // Saved before the empty check because OnDisable copies these back unconditionally. Changes made
  // to either list while enabled are thus undone on disable.
  SavedelayTime = delayTime;
  Savetargets = targets;
  if (targets.empty()) return;
  for (const auto& t : targets)
    if (t) t->Object()->SetActive(false);
  startTime = static_cast<float>(Object()->GetEngine().Time().fixedTime);
  index = 0;
}

void NewDelayActiveList::OnDisable() {
  YARV_HOTFIX_VOID("NewDelayActiveList.OnDisable", this);
  delayTime = SavedelayTime;
  targets = Savetargets;
}

void NewDelayActiveList::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewDelayActiveList.OnFixedUpdate", this);
  if (!mAutoPlay || index < 0) return;
  const size_t i = static_cast<size_t>(index);
  // The sequence ends at the shorter of the two lists.
  if (i >= delayTime.size() || i >= targets.size()) return;
  const float elapsed = static_cast<float>(Object()->GetEngine().Time().fixedTime) - startTime;
  // Delays count from OnEnable, not from the previous target, and at most one target comes on per
  // update. With delays 0.5, 0.5 and 2, the second follows one update after the first and the
  // third waits until 2. A long delay also holds back the shorter ones behind it.
  if (delayTime[i] > elapsed) return;
  if (engine::Transform* t = targets[i].get()) t->Object()->SetActive(true);
  ++index;
}

// ---- NewListDelayCurve ----

void NewListDelayCurve::OnEnable() {
  YARV_HOTFIX_VOID("NewListDelayCurve.OnEnable", this);
  mStartTime = static_cast<float>(Object()->GetEngine().Time().fixedTime);
}

float NewListDelayCurve::GetDelayTime() {
  YARV_HOTFIX("NewListDelayCurve.GetDelayTime", this);
  if (!Curve) return 0;
  const float elapsed = static_cast<float>(Object()->GetEngine().Time().fixedTime) - mStartTime;
  // After 2 seconds, with OffsetTime 0.5 and sibling index 3, the curve is read at 3. The first
  // sibling has index 0 and stays at the curve's value for 0.
  return Curve->Evaluate(elapsed * OffsetTime * static_cast<float>(GetTransform()->GetSiblingIndex()));
}

// ---- NewChildsGroup ----

void NewChildsGroup::Init() {
  YARV_HOTFIX_VOID("NewChildsGroup.Init", this);
  BaseNewComponent::Init();
  isInited = true;
}

engine::Transform* NewChildsGroup::AddChildItem(engine::Transform* childExample, ChildSetting call, Value param) {
  YARV_HOTFIX("NewChildsGroup.AddChildItem", this, childExample, call, param);
  while (!childsBuffer.empty() && !childsBuffer.front()) childsBuffer.pop_front();
  engine::Transform* child = nullptr;
  if (childsBuffer.empty()) {
    // The template matters when the buffer is empty; otherwise a buffered child is returned
    // whatever childExample was passed.
    if (!lists::Live(childExample)) {
      lists::LogNoTemplate();
      return nullptr;
    }
    child = Object()->GetEngine().Instantiate(*childExample->Object())->GetTransform();
  } else {
    child = childsBuffer.front().get();
    childsBuffer.pop_front();
    child->Object()->SetActive(true);
  }
  child->SetParent(GetTransform(), false);
  childItems.emplace_back(child);
  child->SetAsLastSibling();
  // Runs last, so the callback sees the child active if it was buffered, parented to the group and
  // at the end of its siblings.
  if (call) call(child, param);
  return child;
}

void NewChildsGroup::ClearChilds() {
  YARV_HOTFIX_VOID("NewChildsGroup.ClearChilds", this);
  // The children stay available in childsBuffer, where AddChildItem picks them up from the front.
  lists::HideAllInto(childItems, childsBuffer);
}

void NewChildsGroup::resetRectY() {
  YARV_HOTFIX_VOID("NewChildsGroup.resetRectY", this);
  auto* grid = Object()->GetComponent<engine::GridLayoutGroup>();
  engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!grid || !rect) {
    LogUtils::LogError("NewChildsGroup", "resetRectY needs a grid layout group and a rectangle");
    return;
  }
  const float width = rect->GetRect().width;
  // n columns need n cells but n - 1 gaps, hence the one spacing added to the width. A width of
  // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  float columns = std::floor((width + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x));
  // Written as a negation so that a NaN from a zero cell size and spacing also ends up as one
  // column. The message is logged once per component.
  if (!(columns >= 1)) {
    if (!m_loggedNoColumn) LogUtils::LogError("NewChildsGroup", "the group is narrower than one cell; one column");
    m_loggedNoColumn = true;
    columns = 1;
  }
  int32_t active = 0;
  engine::Transform* self = GetTransform();
  // Counts the active children of the transform, not childItems, so hidden ones take up no row.
  for (size_t i = 0; i < self->ChildCount(); ++i)
    if (self->Child(i)->Object()->ActiveSelf()) ++active;
  const float rows = std::ceil(static_cast<float>(active) / columns);
  // With 7 active children in 3 columns there are 3 rows; cells 50 high with spacing 5 give 150 +
  // 10 = 160.
  rect->SetSizeDelta({rect->sizeDelta.x, rows * grid->cellSize.y + (rows - 1) * grid->spacing.y});
}

}  // namespace yarv::YarvGame::UI
