/*
 * Builds, scrolls, recycles and animates the children of a vertical scroll list. An addition goes
 * through MakeChild, which draws on childCache before copying a template; then the data callback
 * fills the child and Resize fits the content. Clear and RemoveItem feed childCache, whereas
 * RemoveFirstWhenOverMax destroys its children. Removals, Clear and the curve effect invalidate
 * m_length, the kept measurement behind getHight. Init has to run before additions, because it
 * finds the content that new children go under.
 */
#include "ui/widgets/lists/NewVerticalList.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "frame/CoroutineTool.h"
#include "session/TimeInvokeManager.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewVerticalList);

// A new template field has to be copied here as well as listed in TemplateFields, or copies would
// carry its default value.
NewVerticalList::NewVerticalList(const NewVerticalList& other)
    : Cloneable(other),
      NeedCurveEffect(other.NeedCurveEffect),
      DelayTimePerChild(other.DelayTimePerChild),
      ColorCurveTemplate(other.ColorCurveTemplate),
      PosCurveTemplate(other.PosCurveTemplate),
      ScaleCurveTemplate(other.ScaleCurveTemplate),
      EulerCurveTemplate(other.EulerCurveTemplate) {}

void NewVerticalList::Init() {
  YARV_HOTFIX_VOID("NewVerticalList.Init", this);
  BaseNewComponent::Init();
  // The base Init runs on every call. The flag guards only the setup below, so a second call
  // cannot empty childsList while its children are still listed.
  if (isInited) return;
  isInited = true;
  childsList.clear();
  content = GetTransform()->Find("Viewport/Content");
  // Without a content object layoutGroup stays null, and the height and scroll sums then use a
  // spacing of 0.
  if (content) layoutGroup = lists::Ensure<engine::VerticalLayoutGroup>(content.get());
  scrollRect = lists::Ensure<engine::ScrollRect>(GetTransform());
  scrollRect->vertical = true;
  scrollRect->horizontal = false;
}

engine::Transform* NewVerticalList::MakeChild(engine::Transform* temp, bool showCopy) {
  YARV_HOTFIX("NewVerticalList.MakeChild", this, temp, showCopy);
  return lists::TakeOrCopy(childCache, content.get(), temp, showCopy, true);
}

engine::Transform* NewVerticalList::AddChild(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX("NewVerticalList.AddChild", this, temp, call, data);
  // No return here: childCache may still supply a child, and only a null from MakeChild ends the
  // addition.
  if (!lists::Live(temp)) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = call;
  element->data = data;
  engine::Transform* child = MakeChild(temp, false);
  if (!child) return nullptr;
  element->trans = child;
  childItemList.emplace_back(child);
  // A reused child may stand among older siblings, so it is moved to the end before the callback
  // runs.
  child->SetAsLastSibling();
  element->SetData();
  childsList.push_back(element);
  // The child is already in childItemList at this point, because the height is summed from that
  // list.
  lists::KeepPosition(content.get(), [this] { Resize(); });
  if (NeedCurveEffect) {
    // The child stays hidden until CurveStep shows it. The length counts active children only, so
    // the kept value is dropped.
    child->Object()->SetActive(false);
    m_length.Invalidate();
    // For five children added within the 0.01 s, the first registers the callback and the other
    // four find the flag set. StartCurveEffect clears it, so a later addition can schedule again.
    if (!courotineCreated) {
      courotineCreated = true;
      engine::Ref<NewVerticalList> self(this);
      TimeInvokeManager::Instance()->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([self] {
                                                      if (NewVerticalList* list = self.get()) list->StartCurveEffect();
                                                    }),
                                                    0.01f);
    }
  }
  return child;
}

// The template is read only when StagedAdd reaches this entry, so it must live until then unless
// childCache can supply the child.
void NewVerticalList::AddChild1(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX_VOID("NewVerticalList.AddChild1", this, temp, call, data);
  if (!lists::Live(temp)) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = call;
  element->data = data;
  element->transExample = temp;
  nvList.push_back(element);
}

void NewVerticalList::impactList() {
  YARV_HOTFIX_VOID("NewVerticalList.impactList", this);
  // Disabling the widget stops the chain but leaves nvList as it is, so a call after re-enabling
  // resumes with the entry at the front.
  if (nvList.empty() || !Object()->ActiveInHierarchy()) return;
  Object()->GetEngine().Routines().Start(this, StagedAdd(nvList.front()));
}

// Each routine builds one entry and then starts the routine for the next, so three staged entries
// take three frame ends. The element is passed by value, which keeps it alive across the wait even
// if nvList drops it. This path does not look at NeedCurveEffect.
engine::Routine NewVerticalList::StagedAdd(std::shared_ptr<NewLayoutElement> element) {
  co_yield engine::WaitForEndOfFrame{};
  if (engine::Transform* child = MakeChild(element->transExample.get(), true)) {
    element->trans = child;
    childItemList.emplace_back(child);
    child->SetAsLastSibling();
    element->SetData();
    childsList.push_back(element);
    lists::KeepPosition(content.get(), [this] { Resize(); });
  }
  // The entry is popped even when no child could be made, so one missing template does not block
  // those behind it. The comparison covers a queue that changed during the wait.
  if (!nvList.empty() && nvList.front() == element) nvList.pop_front();
  if (!nvList.empty()) Object()->GetEngine().Routines().Start(this, StagedAdd(nvList.front()));
}

void NewVerticalList::AddChildWithoutCreat(engine::Transform* obj, Call call, Value data) {
  YARV_HOTFIX_VOID("NewVerticalList.AddChildWithoutCreat", this, obj, call, data);
  if (!lists::Live(obj) || !content) return;
  // The wrapper serves this single fill and is gone on return.
  NewLayoutElement element;
  element.OnSetData = call;
  element.data = data;
  element.trans = obj;
  obj->SetParent(content.get(), false);
  obj->SetAsLastSibling();
  element.SetData();
}

void NewVerticalList::SetIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewVerticalList.SetIndex", this, index);
  if (index < 0 || static_cast<size_t>(index) > childItemList.size()) {
    LogUtils::LogError("NewVerticalList", "this index you want set is out of range");
    return;
  }
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  const float offset = lists::OffsetBefore(childItemList, static_cast<size_t>(index), engine::Axis::Vertical,
                                           layoutGroup ? layoutGroup->spacing : 0);
  engine::Vec2 pos = rect->AnchoredPosition();
  // The anchored position places the pivot, which lies (1 - pivot.y) * height below the content's
  // top edge. With an offset of 300 and a height of 1000, pivot.y 1 gives 300 and pivot.y 0.5
  // gives 300 - 500 = -200.
  pos.y = offset - (1 - rect->pivot.y) * rect->GetRect().height;
  rect->SetAnchoredPosition(pos);
}

void NewVerticalList::setAsLast() {
  YARV_HOTFIX_VOID("NewVerticalList.setAsLast", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return;
  engine::Transform* parent = content->Parent();
  engine::RectTransform* parentRect = parent ? engine::RectTransform::Of(parent->Object()) : nullptr;
  engine::Vec2 pos = rect->AnchoredPosition();
  // A content height of 1000 in a parent of 400 gives 600; a content height of 250 gives -150. A
  // parent without a rectangle counts as 0.
  pos.y = rect->GetRect().height - (parentRect ? parentRect->GetRect().height : 0);
  rect->SetAnchoredPosition(pos);
}

void NewVerticalList::Clear() {
  YARV_HOTFIX_VOID("NewVerticalList.Clear", this);
  lists::HideAllInto(childItemList, childCache);
  // The wrappers can go, since a child taken from childCache later gets a new one.
  childsList.clear();
  m_length.Invalidate();
}

void NewVerticalList::RemoveItem(engine::Transform* item) {
  YARV_HOTFIX_VOID("NewVerticalList.RemoveItem", this, item);
  if (!lists::TakeBack(childItemList, childCache, item)) return;
  // Must come before Resize, or getHight could return a length that still includes the hidden
  // item.
  m_length.Invalidate();
  Resize();
}

void NewVerticalList::RemoveFirstWhenOverMax(int32_t max) {
  YARV_HOTFIX_VOID("NewVerticalList.RemoveFirstWhenOverMax", this, max);
  // A negative max counts as 0; cast directly it would become a huge size_t and nothing would be
  // dropped. With 12 children and a max of 10, drop is 2 and children 0 and 1 go.
  const size_t keep = static_cast<size_t>(std::max(max, 0));
  if (childItemList.size() > keep) {
    const size_t drop = childItemList.size() - keep;
    engine::Engine& engine = Object()->GetEngine();
    for (size_t i = 0; i < drop; ++i) {
      engine::Transform* child = childItemList[i].get();
      if (!child) continue;
      // The wrapper is matched while the child still exists, because its Ref would no longer give
      // this pointer after the destruction.
      childsList.erase(std::remove_if(childsList.begin(), childsList.end(),
                                      [child](const auto& e) { return e->trans.get() == child; }),
                       childsList.end());
      engine.DestroyImmediate(child->Object());
    }
    // Erased in one go after the loop, so the indices used above do not shift.
    childItemList.erase(childItemList.begin(), childItemList.begin() + static_cast<std::ptrdiff_t>(drop));
    m_length.Invalidate();
  }
  Resize();
}

void NewVerticalList::ResetRect(float height) {
  YARV_HOTFIX_VOID("NewVerticalList.ResetRect", this, height);
  if (engine::RectTransform* rect = lists::ContentRect(content.get()))
    rect->SetSizeDelta({rect->sizeDelta.x, height});
}

float NewVerticalList::getHight() {
  YARV_HOTFIX("NewVerticalList.getHight", this);
  return m_length.Compute(childItemList, layoutGroup ? layoutGroup->spacing : 0,
                          Object()->GetEngine().Time().frameCount);
}

bool NewVerticalList::Resize() {
  YARV_HOTFIX("NewVerticalList.Resize", this);
  engine::RectTransform* rect = lists::ContentRect(content.get());
  if (!rect) return false;
  const float height = getHight();
  if (height != rect->sizeDelta.y) rect->SetSizeDelta({rect->sizeDelta.x, height});
  return true;
}

void NewVerticalList::StartCurveEffect() {
  YARV_HOTFIX_VOID("NewVerticalList.StartCurveEffect", this);
  courotineCreated = false;
  lists::ApplyCurveTemplates(childItemList, ColorCurveTemplate, ScaleCurveTemplate, EulerCurveTemplate);
  for (const auto& child : childItemList)
    if (child) child->Object()->SetActive(false);
  m_length.Invalidate();
  curCurveIndex = 0;
  CurveStep();
}

// Shows one child and schedules the next step; the range check ends the chain. With three children
// and a delay of 0.1 s, they appear at about 0, 0.1 and 0.2 s, and a fourth call finds index 3 and
// stops. A child that is gone still uses up its delay.
void NewVerticalList::CurveStep() {
  YARV_HOTFIX_VOID("NewVerticalList.CurveStep", this);
  if (curCurveIndex < 0 || static_cast<size_t>(curCurveIndex) >= childItemList.size()) return;
  if (engine::Transform* child = childItemList[static_cast<size_t>(curCurveIndex)].get()) {
    child->Object()->SetActive(true);
    lists::PlayCurvePlayers(child);
  }
  m_length.Invalidate();
  ++curCurveIndex;
  // The timer may fire after the widget is gone; the Ref then gives null and the chain ends.
  engine::Ref<NewVerticalList> self(this);
  TimeInvokeManager::Instance()->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([self] {
                                                  if (NewVerticalList* list = self.get()) list->CurveStep();
                                                }),
                                                DelayTimePerChild);
}

void NewVerticalList::DoEffect() {
  YARV_HOTFIX_VOID("NewVerticalList.DoEffect", this);
  lists::GrowOpen(childItemList);
}

void NewVerticalList::DoEffect1() {
  YARV_HOTFIX_VOID("NewVerticalList.DoEffect1", this);
  engine::Ref<NewVerticalList> self(this);
  // The effect runs on after this call, so the lambda holds a Ref and reports when the widget is
  // gone or OnDestroyed has set the flag.
  lists::TurnBackOneByOne(childItemList, [self] { return !self || self->destroyed; });
}

void NewVerticalList::DoEffect2() {
  YARV_HOTFIX_VOID("NewVerticalList.DoEffect2", this);
  lists::TurnContentIn(content.get());
}

void NewVerticalList::playPosEffect() {
  YARV_HOTFIX_VOID("NewVerticalList.playPosEffect", this);
  if (curCurveIndex < 0 || static_cast<size_t>(curCurveIndex) >= childItemList.size()) return;
  lists::PlayPositionPlayer(childItemList[static_cast<size_t>(curCurveIndex)].get());
}

void NewVerticalList::OnEnable() {
  YARV_HOTFIX_VOID("NewVerticalList.OnEnable", this);
  // With no children yet, the range check in CurveStep ends the effect at once.
  StartCurveEffect();
}

void NewVerticalList::OnDisable() {
  YARV_HOTFIX_VOID("NewVerticalList.OnDisable", this);
  // This ends the staged adds only; curve steps wait in TimeInvokeManager and still run while the
  // widget is disabled.
  Object()->GetEngine().Routines().StopAll(this);
}

void NewVerticalList::OnDestroyed() {
  YARV_HOTFIX_VOID("NewVerticalList.OnDestroyed", this);
  destroyed = true;
}

}  // namespace yarv::YarvGame::UI
