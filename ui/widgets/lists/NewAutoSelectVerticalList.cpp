/*
 * Manages a vertical list whose children are added one at a time and recycled. Init finds the
 * content and must run before children are added. AddChild takes a child from childCache or copies
 * the template, fills it, records it in childItemList with its element in childsList, and then
 * fits the content's height. Clear and RemoveItem hand children back to the cache, while the cap
 * destroys them. The height comes from m_length, which has to be invalidated when children leave
 * the list.
 */
#include "ui/widgets/lists/NewAutoSelectVerticalList.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewAutoSelectVerticalList);

void NewAutoSelectVerticalList::Init() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.Init", this);
  BaseNewComponent::Init();
  // A repeated call stops here, so children already added survive it.
  if (isInited) return;
  isInited = true;
  childsList.clear();
  content = GetTransform()->Find("Viewport/Content");
  // Without a "Viewport/Content" child both content and layoutGroup stay null, and the spacing
  // counts as 0 in later calculations.
  if (content) layoutGroup = lists::Ensure<engine::VerticalLayoutGroup>(content.get());
  scrollRect = lists::Ensure<engine::ScrollRect>(GetTransform());
  scrollRect->vertical = true;
  scrollRect->horizontal = false;
}

engine::Transform* NewAutoSelectVerticalList::AddChild(engine::Transform* childExampleItem, Call call, Value param) {
  YARV_HOTFIX("NewAutoSelectVerticalList.AddChild", this, childExampleItem, call, param);
  // A missing template is logged but does not end the call; the null check after TakeOrCopy
  // decides whether there is a child.
  if (!lists::Live(childExampleItem)) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = call;
  element->data = param;
  engine::Transform* child = lists::TakeOrCopy(childCache, content.get(), childExampleItem, false, true);
  if (!child) return nullptr;
  element->trans = child;
  childItemList.emplace_back(child);
  child->SetAsLastSibling();
  // Filled before Resize, so the height is measured with the child's data in place. At this point
  // the child is already in childItemList, but its element is not yet in childsList.
  element->SetData();
  childsList.push_back(element);
  lists::KeepPosition(content.get(), [this] { Resize(); });
  return child;
}

void NewAutoSelectVerticalList::AddChildWithoutCreat(engine::Transform* obj, Call call, Value data) {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.AddChildWithoutCreat", this, obj, call, data);
  if (!lists::Live(obj) || !content) return;
  // The element lives for this call alone and obj is not put in childItemList. Clear, RemoveItem
  // and the cap therefore pass it over, and getHight does not count it.
  NewLayoutElement element;
  element.OnSetData = call;
  element.data = data;
  element.trans = obj;
  obj->SetParent(content.get(), false);
  obj->SetAsLastSibling();
  element.SetData();
}

void NewAutoSelectVerticalList::ResetRect(float height) {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.ResetRect", this, height);
  // The height set here lasts until the next Resize, which writes the computed one back if they
  // differ.
  if (engine::RectTransform* rect = lists::ContentRect(content.get()))
    rect->SetSizeDelta({rect->sizeDelta.x, height});
}

void NewAutoSelectVerticalList::SetIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.SetIndex", this, index);
  // An index equal to the child count is accepted and means the position after the last child.
  if (index < 0 || static_cast<size_t>(index) > childItemList.size()) {
    LogUtils::LogError("NewAutoSelectVerticalList", "this index you want set is out of range");
    return;
  }
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float offset = lists::OffsetBefore(childItemList, static_cast<size_t>(index), engine::Axis::Vertical,
                                           layoutGroup ? layoutGroup->spacing : 0);
  engine::Vec2 pos = rect->AnchoredPosition();
  // Corrects for the pivot: with an offset of 300, a content height of 1000 and pivot y 0.5, y
  // becomes 300 - 500 = -200. With the pivot at the top (1), y is the offset itself.
  pos.y = offset - (1 - rect->pivot.y) * rect->GetRect().height;
  rect->SetAnchoredPosition(pos);
}

void NewAutoSelectVerticalList::Clear() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.Clear", this);
  lists::HideAllInto(childItemList, childCache);
  childsList.clear();
  // The content keeps its old size here; the next AddChild or RemoveItem fits it.
  m_length.Invalidate();
}

void NewAutoSelectVerticalList::RemoveItem(engine::Transform* item) {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.RemoveItem", this, item);
  if (!lists::TakeBack(childItemList, childCache, item)) return;
  // Has to come before Resize, which reads the height through m_length.
  m_length.Invalidate();
  Resize();
}

void NewAutoSelectVerticalList::RemoveFirstWhenOverMax(int32_t max) {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.RemoveFirstWhenOverMax", this, max);
  const size_t keep = static_cast<size_t>(std::max(max, 0));
  if (childItemList.size() <= keep) return;
  engine::Engine& engine = Object()->GetEngine();
  // Going down keeps the lower positions valid while erasing. With 5 children and a cap of 3,
  // positions 4 and 3 go. A negative cap was raised to 0 and removes them all.
  for (size_t i = childItemList.size(); i-- > keep;) {
    engine::Transform* child = childItemList[i].get();
    childItemList.erase(childItemList.begin() + static_cast<std::ptrdiff_t>(i));
    if (!child) continue;
    // The element is matched through its handle to the child, so it is dropped while the child
    // still exists.
    childsList.erase(std::remove_if(childsList.begin(), childsList.end(),
                                    [child](const auto& e) { return e->trans.get() == child; }),
                     childsList.end());
    engine.DestroyImmediate(child->Object());
  }
  m_length.Invalidate();
}

void NewAutoSelectVerticalList::setAsLast() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.setAsLast", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  engine::Transform* parent = content->Parent();
  engine::RectTransform* parentRect = parent ? engine::RectTransform::Of(parent->Object()) : nullptr;
  engine::Vec2 pos = rect->AnchoredPosition();
  // Relative to where the content stands: from y = 0, with a height of 900 and a parent of 400, it
  // moves to -500, and a second call moves it on to -1000.
  pos.y = pos.y - getHight() + (parentRect ? parentRect->GetRect().height : 0);
  rect->SetAnchoredPosition(pos);
}

void NewAutoSelectVerticalList::DoEffect() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.DoEffect", this);
  lists::GrowOpen(childItemList);
}

void NewAutoSelectVerticalList::DoEffect1() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.DoEffect1", this);
  // The callback holds a handle instead of this, because the effect may outlast the list. It
  // returns true once the list is gone or OnDestroyed has set the flag.
  engine::Ref<NewAutoSelectVerticalList> self(this);
  lists::TurnBackOneByOne(childItemList, [self] { return !self || self->destroyed; });
}

void NewAutoSelectVerticalList::DoEffect2() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.DoEffect2", this);
  lists::TurnContentIn(content.get());
}

float NewAutoSelectVerticalList::getHight() {
  YARV_HOTFIX("NewAutoSelectVerticalList.getHight", this);
  return m_length.Compute(childItemList, layoutGroup ? layoutGroup->spacing : 0,
                          Object()->GetEngine().Time().frameCount);
}

void NewAutoSelectVerticalList::Resize() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.Resize", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float height = getHight();
  // An unchanged height leaves the rectangle untouched.
  if (height != rect->sizeDelta.y) rect->SetSizeDelta({rect->sizeDelta.x, height});
}

void NewAutoSelectVerticalList::OnDestroyed() {
  YARV_HOTFIX_VOID("NewAutoSelectVerticalList.OnDestroyed", this);
  destroyed = true;
}

}  // namespace yarv::YarvGame::UI
