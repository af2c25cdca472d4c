/*
 * Builds a list from copies of a template and keeps one child emphasised through scale, alpha and
 * preferred size. AddChild fills the copy, attaches a NewLightListItem holding the click callback,
 * records the copy's unscaled size and applies the emphasis at once. A click travels from the item
 * to the caller's callback and then to setIndex, which moves the emphasis with tweens. The item
 * passes its sibling index, so mChilds must stay in the same order as the children under the
 * content.
 */
#include "ui/widgets/lists/NewLightList.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/ListWidgetUtil.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewLightList);
YARV_REGISTER_TYPE(NewLightListItem);

namespace {
constexpr float kTweenSeconds = 0.5f;

engine::LayoutElement* ElementOf(engine::Transform* t) {
  return lists::Ensure<engine::LayoutElement>(t);
}
}  // namespace

void NewLightList::OnEnable() {
  YARV_HOTFIX_VOID("NewLightList.OnEnable", this);
  Init();
}

void NewLightList::Init() {
  YARV_HOTFIX_VOID("NewLightList.Init", this);
  BaseNewComponent::Init();
  // Each enabling comes through here; the flag keeps later ones from clearing mChilds and losing
  // the recorded sizes of children already added.
  if (isInited) return;
  isInited = true;
  mScrollRect = lists::Ensure<engine::ScrollRect>(GetTransform());
  mScrollRect->vertical = Vertical;
  mScrollRect->horizontal = !Vertical;
  engine::Transform* content = GetTransform()->Find("Viewport/Content");
  mContent = content ? engine::RectTransform::Of(content->Object()) : nullptr;
  if (mContent) mScrollRect->content = mContent;
  mChilds.clear();
}

engine::Transform* NewLightList::AddChild(engine::Transform* childExample, SetData call, Value param,
                                          OnItemSelect onselect) {
  YARV_HOTFIX("NewLightList.AddChild", this, childExample, call, param, onselect);
  engine::Transform* child = UIComponents::CopyObject(childExample);
  if (!child) return nullptr;
  child->Object()->SetActive(true);
  if (mContent) child->SetParent(mContent->GetTransform(), false);
  auto* item = lists::Ensure<NewLightListItem>(child);
  // The copy is filled before it is measured, so the sizes recorded below include what the
  // callback put into it.
  if (call) call(child, param);
  item->SetData(std::move(onselect), param, SetIndex::Bind<&NewLightList::setIndex>(this));
  ChildItem record;
  record.trans = child;
  // Measured before Apply overwrites the preferred sizes. Apply and Tween multiply these base
  // values, so changes never compound: a width of 200 becomes 100 at scale 0.5 and is 200 again at
  // scale 1.
  record.width = ChildPreferredSize(child, engine::Axis::Horizontal);
  record.hight = ChildPreferredSize(child, engine::Axis::Vertical);
  mChilds.push_back(record);
  const float midScale = (MaxScale + MinScale) / 2, midColor = (MaxColor + MinColor) / 2;
  // Every addition puts the emphasis back on the first child, so an earlier selection does not
  // survive it. With the default scales the children get 1, 0.75, 0.5, 0.5 and so on.
  for (size_t i = 0; i < mChilds.size(); ++i) {
    if (i == 0) Apply(mChilds[i], MaxScale, MaxColor);
    else if (i == 1) Apply(mChilds[i], midScale, midColor);
    else Apply(mChilds[i], MinScale, MinColor);
  }
  // Has to follow the loop, because the length is summed from the preferred sizes Apply has just
  // written.
  ResetLength();
  return child;
}

void NewLightList::Apply(const ChildItem& child, float scale, float alpha) {
  YARV_HOTFIX_VOID("NewLightList.Apply", this, scale, alpha);
  engine::Transform* t = child.trans.get();
  if (!t) return;
  t->SetLocalScale({scale, scale, scale});
  for (engine::Graphic* graphic : t->Object()->GetComponentsInChildren<engine::Graphic>(false)) {
    engine::Color c = graphic->color;
    c.a = alpha;
    graphic->SetColor(c);
  }
  engine::LayoutElement* element = ElementOf(t);
  element->preferredWidth = child.width * scale;
  element->preferredHeight = child.hight * scale;
}

// Ends at the same values as Apply. Scale, alpha and both preferred sizes run for the same
// duration, so the layout keeps pace with the visible size.
void NewLightList::Tween(const ChildItem& child, float scale, float alpha) {
  YARV_HOTFIX_VOID("NewLightList.Tween", this, scale, alpha);
  engine::Transform* t = child.trans.get();
  if (!t) return;
  engine::DOScale(t, {scale, scale, scale}, kTweenSeconds);
  for (engine::Graphic* graphic : t->Object()->GetComponentsInChildren<engine::Graphic>(false))
    engine::DOFade(graphic, alpha, kTweenSeconds);
  engine::LayoutElement* element = ElementOf(t);
  // The lambdas outlive this call, so they hold a Ref they can test at each step instead of the
  // bare pointer.
  engine::Ref<engine::LayoutElement> ref(element);
  auto& tweens = engine::TweenRunner::Of(t->Object()->GetEngine());
  tweens.To(
      element, [ref] { return ref ? ref->preferredWidth : 0.0f; },
      [ref](float v) {
        if (ref) ref->preferredWidth = v;
      },
      child.width * scale, kTweenSeconds);
  tweens.To(
      element, [ref] { return ref ? ref->preferredHeight : 0.0f; },
      [ref](float v) {
        if (ref) ref->preferredHeight = v;
      },
      child.hight * scale, kTweenSeconds);
}

void NewLightList::setIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewLightList.setIndex", this, index);
  // An index without a record would leave no child at full emphasis, so the current state is kept
  // instead.
  if (index < 0 || static_cast<size_t>(index) >= mChilds.size()) return;
  const float midScale = (MaxScale + MinScale) / 2, midColor = (MaxColor + MinColor) / 2;
  for (size_t i = 0; i < mChilds.size(); ++i) {
    const auto at = static_cast<int32_t>(i);
    if (at == index) Tween(mChilds[i], MaxScale, MaxColor);
    else if (at == index - 1 || at == index + 1) Tween(mChilds[i], midScale, midColor);
    else Tween(mChilds[i], MinScale, MinColor);
  }
}

void NewLightList::ResetLength() {
  YARV_HOTFIX_VOID("NewLightList.ResetLength", this);
  if (!mContent) return;
  const engine::Axis axis = Vertical ? engine::Axis::Vertical : engine::Axis::Horizontal;
  float total = 0;
  for (const ChildItem& child : mChilds)
    if (child.trans) total += ElementOf(child.trans.get())->GetPreferredSize(axis);
  auto* group = mContent->Object()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  // There is one gap fewer than children: heights of 100, 75 and 50 with a spacing of 10 give 245.
  // The size test also keeps the unsigned subtraction from wrapping on an empty list.
  if (group && mChilds.size() > 1) total += group->spacing * static_cast<float>(mChilds.size() - 1);
  engine::Vec2 size = mContent->sizeDelta;
  if (Vertical) size.y = total;
  else size.x = total;
  mContent->SetSizeDelta(size);
}

void NewLightListItem::SetData(NewLightList::OnItemSelect call, Value param, NewLightList::SetIndex setIndex) {
  YARV_HOTFIX_VOID("NewLightListItem.SetData", this, call, param, setIndex);
  mCall = std::move(call);
  mParam = std::move(param);
  mSetIndex = std::move(setIndex);
  // The earlier click is cleared before the new one is bound, so calling SetData again replaces
  // the stored values and leaves one callback.
  UIComponents::ClearClick(GetTransform());
  UIComponents::SetClick(GetTransform(), UIComponents::ClickCall::Bind<&NewLightListItem::OnClicked>(this), Value());
}

void NewLightListItem::OnClicked(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("NewLightListItem.OnClicked", this, go, param);
  // The stored mParam is passed on, not the click's own parameter, which SetData binds as an empty
  // Value.
  if (mCall) mCall(GetTransform(), mParam);
  // The index is read at click time and after the callback, so it reflects any reordering the
  // callback did.
  if (mSetIndex) mSetIndex(static_cast<int32_t>(GetTransform()->GetSiblingIndex()));
}

}  // namespace yarv::YarvGame::UI
