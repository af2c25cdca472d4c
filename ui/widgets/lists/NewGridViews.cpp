/*
 * Lays out cells in a scrolling grid, downwards or sideways, and derives the content's length from
 * the number of cells added. Both widgets run on the same helpers: InitGrid finds the content,
 * AddGridChild adds a cell, and GridLength turns the count into a length. Init has to come before
 * AddChild, because it finds the content that the cells go under. A cell is held twice, as a
 * transform in childItemList and as a wrapper in childsList, so Clear empties both lists together
 * and leaves the transforms in childCache for reuse.
 */
#include "ui/widgets/lists/NewGridViews.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewVerticalGridView);
YARV_REGISTER_TYPE(NewHorizontalGridView);

namespace {

// Finds the content, its grid and the scroll view of a grid widget on `self`.
template <class W>
void InitGrid(W& w, bool vertical) {
  w.childsList.clear();
  engine::Transform* self = w.GetTransform();
  engine::Transform* found = self->Find("Viewport/Content");
  // With neither path present, content and layoutGroup stay null and the computed length is 0.
  w.content = found ? found : self->Find("Content");
  if (w.content) w.layoutGroup = lists::Ensure<engine::GridLayoutGroup>(w.content.get());
  // The scroll view is only looked up, not added; the grid works on without one.
  w.scrollRect = w.Object()->template GetComponent<engine::ScrollRect>();
  if (w.scrollRect) {
    w.scrollRect->vertical = vertical;
    w.scrollRect->horizontal = !vertical;
  }
}

// The added child, or null (see TakeOrCopy); a reused child keeps its size.
template <class W>
engine::Transform* AddGridChild(W& w, engine::Transform* temp, NewLayoutElement::SetDataCall call, Value data) {
  // A missing template is logged but does not end the call, since a child waiting in the queue
  // needs no template.
  if (!lists::Live(temp)) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = call;
  element->data = data;
  engine::Transform* child = lists::TakeOrCopy(w.childCache, w.content.get(), temp, false, false);
  if (!child) return nullptr;
  element->trans = child;
  w.childItemList.emplace_back(child);
  child->SetAsLastSibling();
  // The wrapper joins childsList only after the callback, so a length asked for inside the
  // callback leaves this child out.
  element->SetData();
  w.childsList.push_back(element);
  return child;
}

// lines x (cell + spacing) for the wrappers of a grid along `axis` (0 x, 1 y).
float GridLength(const engine::GridLayoutGroup* grid, size_t count, int axis, std::string_view widget) {
  if (!grid) return 0;
  int32_t perLine = grid->constraintCount;
  // The count is a divisor below and is cast to an unsigned type, so zero and negative values have
  // to be replaced first.
  if (perLine < 1) {
    LogUtils::LogError(widget, "the grid's constraint count must be positive; counted as 1");
    perLine = 1;
  }
  // Rounds up without floating point: 7 children at 3 per line give (7 + 3 - 1) / 3 = 3 lines.
  const size_t lines = (count + static_cast<size_t>(perLine) - 1) / static_cast<size_t>(perLine);
  const float cell = axis == 0 ? grid->cellSize.x : grid->cellSize.y;
  const float spacing = axis == 0 ? grid->spacing.x : grid->spacing.y;
  // The last line carries its spacing too: 3 lines with cell 100 and spacing 10 give 330.
  return static_cast<float>(lines) * cell + static_cast<float>(lines) * spacing;
}

}  // namespace

void NewVerticalGridView::Init() {
  YARV_HOTFIX_VOID("NewVerticalGridView.Init", this);
  BaseNewComponent::Init();
  // InitGrid empties childsList, so a repeated Init must stop here to keep the children added
  // since.
  if (isInited) return;
  isInited = true;
  InitGrid(*this, true);
}

engine::Transform* NewVerticalGridView::AddChild(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX("NewVerticalGridView.AddChild", this, temp, call, data);
  engine::Transform* child = AddGridChild(*this, temp, call, data);
  if (!child) return nullptr;
  Resize();
  // The name is a count, not a unique key: reusing a cached cell does not raise it, so several
  // cells can share a name.
  child->Object()->SetName(std::to_string(child->Parent() ? child->Parent()->ChildCount() : 0));
  return child;
}

void NewVerticalGridView::Resize() {
  YARV_HOTFIX_VOID("NewVerticalGridView.Resize", this);
  if (ignoreResetRect) return;
  // The fitter is looked for at each call until one is found; from then on the flag skips the
  // search, even if the fitter is removed later.
  if (content && content->Object()->GetComponent<engine::ContentSizeFitter>()) {
    ignoreResetRect = true;
    return;
  }
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float height = getHight();
  // Equal counts give the same float, so an exact comparison works. At 3 per line, the fourth
  // child opens a second line and resizes, while the fifth and sixth stop here and leave the
  // scroll position alone.
  if (height == rect->sizeDelta.y) return;
  rect->SetSizeDelta({rect->sizeDelta.x, height});
  rect->SetAnchoredPosition({0, 0});
}

// The content keeps its old height until the next AddChild, which measures from a count of one.
void NewVerticalGridView::Clear() {
  YARV_HOTFIX_VOID("NewVerticalGridView.Clear", this);
  lists::HideAllInto(childItemList, childCache);
  childsList.clear();
}

void NewVerticalGridView::DoEffect() {
  YARV_HOTFIX_VOID("NewVerticalGridView.DoEffect", this);
  lists::GrowOpen(childItemList);
}

float NewVerticalGridView::getHight() {
  YARV_HOTFIX("NewVerticalGridView.getHight", this);
  return GridLength(layoutGroup.get(), childsList.size(), 1, "NewVerticalGridView");
}

void NewHorizontalGridView::OnCreate() {
  YARV_HOTFIX_VOID("NewHorizontalGridView.OnCreate", this);
  Init();
}

void NewHorizontalGridView::Init() {
  YARV_HOTFIX_VOID("NewHorizontalGridView.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  InitGrid(*this, false);
}

engine::Transform* NewHorizontalGridView::AddChild(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX("NewHorizontalGridView.AddChild", this, temp, call, data);
  return AddGridChild(*this, temp, call, data);
}

void NewHorizontalGridView::Clear() {
  YARV_HOTFIX_VOID("NewHorizontalGridView.Clear", this);
  lists::HideAllInto(childItemList, childCache);
  childsList.clear();
}

void NewHorizontalGridView::StartEffect() {
  YARV_HOTFIX_VOID("NewHorizontalGridView.StartEffect", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float width = getWidth();
  if (width == rect->sizeDelta.x) return;
  rect->SetSizeDelta({width, rect->sizeDelta.y});
  Object()->GetEngine().Routines().Start(this, ResetPosition());
}

engine::Routine NewHorizontalGridView::ResetPosition() {
  co_yield engine::WaitForEndOfFrame{};
  // The content is looked up again after the wait because it may be gone by then.
  if (engine::RectTransform* rect = lists::ContentRect(content.get())) rect->SetAnchoredPosition({0, 0});
}

float NewHorizontalGridView::getWidth() {
  YARV_HOTFIX("NewHorizontalGridView.getWidth", this);
  return GridLength(layoutGroup.get(), childsList.size(), 0, "NewHorizontalGridView");
}

}  // namespace yarv::YarvGame::UI
