/*
 * Lets the player drag a column of children and tracks which one is nearest the middle line. All
 * decisions rest on Offset, the signed distance of a child from that line: FindLight picks the
 * smallest, ScaleChildren sizes by it, and the correction drives it to zero. Control runs from the
 * drag handlers to OnUpdate: onDrag moves the content and switches lightChild, onEndDrag computes
 * a speed, and OnUpdate applies it until the child is on the line. The flags draging and
 * needCorrect keep the hand and the correction from moving the content at the same time.
 */
#include "ui/widgets/lists/NewLightChoosingList.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewLightChoosingList);

void NewLightChoosingList::Init() {
  YARV_HOTFIX_VOID("NewLightChoosingList.Init", this);
  // Calls the base component's Init directly, not the vertical list's, so the setup below is this
  // widget's own.
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  childsList.clear();
  content = GetTransform()->Find("Viewport/Content");
  if (content) layoutGroup = lists::Ensure<engine::VerticalLayoutGroup>(content.get());
  engine::RectTransform* own = engine::RectTransform::Of(Object());
  // Measured once; a later change of the widget's height does not move the middle line.
  midleY = own ? own->GetRect().height * 0.5f : 0;
  DragListener* drag = DragListener::Get(GetTransform());
  drag->onBeginDrag = DragListener::VoidDelegate::Bind<&NewLightChoosingList::onBeginDrag>(this);
  drag->onDrag = DragListener::VoidDelegate::Bind<&NewLightChoosingList::onDrag>(this);
  drag->onEndDrag = DragListener::VoidDelegate::Bind<&NewLightChoosingList::onEndDrag>(this);
  draging = false;
  needCorrect = false;
}

engine::Transform* NewLightChoosingList::AddChild(engine::Transform* temp, Call call, Value param, Call onLightCall,
                                                  Call onUnlightCall) {
  YARV_HOTFIX("NewLightChoosingList.AddChild", this, temp, call, param, onLightCall, onUnlightCall);
  engine::Transform* child = NewVerticalList::AddChild(temp, std::move(call), std::move(param));
  if (!child) return nullptr;
  // Relies on the vertical list having put the new wrapper at the end of childsList.
  NewLayoutElement& element = *childsList.back();
  element.OnLight = std::move(onLightCall);
  element.OnUnlight = std::move(onUnlightCall);
  // The nearest child is only recorded, so the first drag calls a lit callback only if it makes
  // another child the nearest.
  lightChild = FindLight();
  return child;
}

float NewLightChoosingList::getHight() {
  YARV_HOTFIX("NewLightChoosingList.getHight", this);
  return NewVerticalList::getHight() + midleY;
}

engine::RectTransform* NewLightChoosingList::ContentRect() {
  YARV_HOTFIX("NewLightChoosingList.ContentRect", this);
  return lists::Live(content.get()) ? engine::RectTransform::Of(content->Object()) : nullptr;
}

std::optional<float> NewLightChoosingList::Offset(const NewLayoutElement& element) {
  YARV_HOTFIX("NewLightChoosingList.Offset", this, &element);
  engine::RectTransform* rect = ContentRect();
  if (!rect || !lists::Live(element.trans.get())) return std::nullopt;
  engine::RectTransform* child = engine::RectTransform::Of(element.trans->Object());
  if (!child) return std::nullopt;
  // A child at y -350 in a content at y 500, with midleY 200, has offset -50; raising the content
  // by 50 brings it to 0. Subtracting the offset from the content's y therefore centres the child.
  return child->AnchoredPosition().y + rect->AnchoredPosition().y - midleY;
}

std::shared_ptr<NewLayoutElement> NewLightChoosingList::FindLight() {
  YARV_HOTFIX("NewLightChoosingList.FindLight", this);
  std::shared_ptr<NewLayoutElement> found;
  float best = 0;
  for (const auto& element : childsList) {
    const std::optional<float> offset = Offset(*element);
    if (!offset) continue;
    // The first measurable child is taken whatever its distance, since best starts at 0 and
    // nothing could be below it.
    if (!found || std::fabs(*offset) < best) {
      found = element;
      best = std::fabs(*offset);
    }
  }
  return found;
}

void NewLightChoosingList::ScaleChildren() {
  YARV_HOTFIX_VOID("NewLightChoosingList.ScaleChildren", this);
  for (const auto& element : childsList) {
    const std::optional<float> offset = Offset(*element);
    if (!offset) continue;
    engine::Transform* child = element->trans.get();
    const float half = ChildPreferredSize(child, engine::Axis::Vertical) * 0.5f;
    // A child without height keeps its own size rather than a scale from a division by zero.
    const float r = half > 0 ? std::fabs(*offset) / half : 2;
    // For a height of 100, half is 50: offset 0 gives scale 2, offset 25 gives 1.5, and 50 or more
    // gives 1.
    const float scale = r > 1 ? 1 : 2 - r;
    child->SetLocalScale({scale, scale, scale});
  }
}

void NewLightChoosingList::onBeginDrag(Value data) {
  YARV_HOTFIX_VOID("NewLightChoosingList.onBeginDrag", this, data);
  draging = true;
}

void NewLightChoosingList::onDrag(Value data) {
  YARV_HOTFIX_VOID("NewLightChoosingList.onDrag", this, data);
  auto event = data.Get<const engine::PointerEventData*>();
  engine::RectTransform* rect = ContentRect();
  // The value may hold no pointer event, or a null one; either way the content stays put.
  if (!event || !*event || !rect) return;
  engine::Vec2 pos = rect->AnchoredPosition();
  pos.y += (*event)->delta.y;
  rect->SetAnchoredPosition(pos);
  // Searched after the move, so the choice reflects the content's new position.
  std::shared_ptr<NewLayoutElement> found = FindLight();
  if (found && found != lightChild) {
    // A recorded child that has been destroyed since is not told.
    if (lightChild && lightChild->OnUnlight && lists::Live(lightChild->trans.get()))
      lightChild->OnUnlight(lightChild->trans.get(), lightChild->data);
    // Recorded between the two callbacks: the unlit one still sees the old lightChild, the lit one
    // already sees the new.
    lightChild = found;
    if (found->OnLight) found->OnLight(found->trans.get(), found->data);
  }
  ScaleChildren();
}

void NewLightChoosingList::onEndDrag(Value data) {
  YARV_HOTFIX_VOID("NewLightChoosingList.onEndDrag", this, data);
  draging = false;
  const std::optional<float> offset = lightChild ? Offset(*lightChild) : std::nullopt;
  correctSpeed = offset ? -*offset / correctTime : 0;
  // A correctTime of 0 makes the division infinite or undefined; the speed then becomes 0 and no
  // correction starts.
  if (!std::isfinite(correctSpeed)) correctSpeed = 0;
  needCorrect = correctSpeed != 0;
}

void NewLightChoosingList::OnUpdate() {
  YARV_HOTFIX_VOID("NewLightChoosingList.OnUpdate", this);
  if (draging || !needCorrect) return;
  // The offset is measured afresh each frame, so the correction follows layout changes and ends
  // when the lit child or the content is gone.
  const std::optional<float> offset = lightChild ? Offset(*lightChild) : std::nullopt;
  engine::RectTransform* rect = ContentRect();
  if (!offset || !rect) {
    needCorrect = false;
    return;
  }
  engine::Vec2 pos = rect->AnchoredPosition();
  // The speed has the opposite sign to the offset at release, so an offset with the speed's sign,
  // or 0, means the line was reached or passed. Released at -50 with correctTime 0.5, the speed is
  // 100: the first update leaves the offset at 50, and the second subtracts it and stops.
  if ((correctSpeed > 0 && *offset >= 0) || (correctSpeed <= 0 && *offset <= 0)) {
    pos.y -= *offset;
    needCorrect = false;
  } else {
    pos.y += correctSpeed;
  }
  rect->SetAnchoredPosition(pos);
}

}  // namespace yarv::YarvGame::UI
