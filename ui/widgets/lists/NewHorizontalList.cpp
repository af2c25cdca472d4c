/*
 * Keeps a row of children in a horizontally scrolling content and can reveal them one after
 * another. AddChild appends a child and widens the content through getWidth, which relies on
 * m_length to avoid reading earlier children again. That cache holds sizes and active states, so
 * the methods here that hide, show or remove children invalidate it. The reveal is a chain:
 * DoEffect starts EffectStep, and each step books the next through a timer until the children run
 * out.
 */
#include "ui/widgets/lists/NewHorizontalList.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "session/TimeInvokeManager.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewHorizontalList);

void NewHorizontalList::Init() {
  YARV_HOTFIX_VOID("NewHorizontalList.Init", this);
  BaseNewComponent::Init();
  // Stops a second Init from emptying childsList while childItemList still holds the children.
  if (isInited) return;
  isInited = true;
  childsList.clear();
  content = GetTransform()->Find("Viewport/Content");
  if (content) layoutGroup = lists::Ensure<engine::HorizontalLayoutGroup>(content.get());
  scrollRect = lists::Ensure<engine::ScrollRect>(GetTransform());
  scrollRect->horizontal = true;
  scrollRect->vertical = false;
}

void NewHorizontalList::AddChild(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX_VOID("NewHorizontalList.AddChild", this, temp, call, data);
  if (!lists::Live(temp)) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = call;
  element->data = data;
  engine::Transform* child = lists::TakeOrCopy(childCache, content.get(), temp, false, false);
  if (!child) return;
  element->trans = child;
  childItemList.emplace_back(child);
  child->SetAsLastSibling();
  element->SetData();
  childsList.push_back(element);
  // The new child is last in childItemList, so the kept sizes still lead the list and m_length
  // needs no invalidation here.
  lists::KeepPosition(content.get(), [this] {
    engine::RectTransform* rect = lists::ContentRect(content.get());
    if (!rect) return;
    const float width = getWidth();
    if (width != rect->sizeDelta.x) rect->SetSizeDelta({width, rect->sizeDelta.y});
  });
}

void NewHorizontalList::SetIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewHorizontalList.SetIndex", this, index);
  // An index equal to the count is accepted and scrolls past the last child.
  if (index < 0 || static_cast<size_t>(index) > childItemList.size()) {
    LogUtils::LogError("NewHorizontalList", "this index you want set is out of range");
    return;
  }
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float offset = lists::OffsetBefore(childItemList, static_cast<size_t>(index), engine::Axis::Horizontal,
                                           layoutGroup ? layoutGroup->spacing : 0);
  engine::Vec2 pos = rect->AnchoredPosition();
  // The anchored position is that of the pivot, not of the left edge. With offset 300, pivot 0.5
  // and width 1000 it becomes -300 + 500 = 200, which puts the left edge at 200 - 500 = -300.
  pos.x = -offset + rect->pivot.x * rect->GetRect().width;
  rect->SetAnchoredPosition(pos);
}

void NewHorizontalList::Clear() {
  YARV_HOTFIX_VOID("NewHorizontalList.Clear", this);
  lists::HideAllInto(childItemList, childCache);
  childsList.clear();
  // Without this, a list of one child cleared and refilled in the same frame could get the same
  // object back, match the kept entry and report its old size.
  m_length.Invalidate();
}

void NewHorizontalList::DoEffect() {
  YARV_HOTFIX_VOID("NewHorizontalList.DoEffect", this);
  for (const auto& element : childsList)
    if (engine::Transform* child = element->trans.get()) child->Object()->SetActive(false);
  m_length.Invalidate();
  curEffectIndex = 0;
  EffectStep();
}

void NewHorizontalList::EffectStep() {
  YARV_HOTFIX_VOID("NewHorizontalList.EffectStep", this);
  // The list can shrink or be destroyed between two timed steps, so the index is checked again on
  // entry; this also covers an empty list.
  if (destroyed || curEffectIndex < 0 || static_cast<size_t>(curEffectIndex) >= childsList.size()) return;
  if (engine::Transform* child = childsList[static_cast<size_t>(curEffectIndex)]->trans.get()) {
    child->Object()->SetActive(true);
    child->SetLocalScale(child->LocalScale() * 5.0f);
    engine::DOScale(child, {1, 1, 1}, 0.3f);
  }
  // One more child is active now, so the next getWidth has to count again.
  m_length.Invalidate();
  ++curEffectIndex;
  if (static_cast<size_t>(curEffectIndex) >= childsList.size()) return;
  // The timer may fire after the list is gone, so it holds a Ref that is tested then, not a bare
  // this. With 4 children the steps run at 0, 0.3, 0.6 and 0.9 s, and the last one books no timer.
  engine::Ref<NewHorizontalList> self(this);
  TimeInvokeManager::Instance()->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([self] {
                                                  if (NewHorizontalList* list = self.get()) list->EffectStep();
                                                }),
                                                0.3f);
}

float NewHorizontalList::getWidth() {
  YARV_HOTFIX("NewHorizontalList.getWidth", this);
  // The frame number makes the first call in each frame read all children afresh.
  return m_length.Compute(childItemList, layoutGroup ? layoutGroup->spacing : 0,
                          Object()->GetEngine().Time().frameCount);
}

// Makes a step that still arrives return before it touches the children.
void NewHorizontalList::OnDestroyed() {
  YARV_HOTFIX_VOID("NewHorizontalList.OnDestroyed", this);
  destroyed = true;
}

}  // namespace yarv::YarvGame::UI
