/*
 * Carries a formation head under the finger and, at the release, turns the drop into a swap notice
 * or a team change before the head goes back. OnCreate stores the place that OnEndDrag restores,
 * index gates the carrying, and DropTarget finds the receiving head. Ray blocking is off between
 * the begin and the end of a carry, so the pointer can hit what lies beneath.
 */
#include "ui/widgets/paging/HeadDrag.h"

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

YARV_REGISTER_TYPE(HeadDrag);

void HeadDrag::OnCreate() {
  YARV_HOTFIX_VOID("HeadDrag.Awake", this);
  engine::SceneObject* self = Object();
  cg = self->GetComponent<engine::CanvasGroup>();
  if (!cg) cg = self->AddComponent<engine::CanvasGroup>();
  rt = engine::RectTransform::Of(self);
  SiblingIndex = static_cast<int32_t>(GetTransform()->GetSiblingIndex());
  oldPosition = GetTransform()->Position();
}

void HeadDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnBeginDrag", this, &data);
  if (index == -1) return;
  if (cg) cg->blocksRaycasts = false;
  GetTransform()->SetAsLastSibling();
}

void HeadDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnDrag", this, &data);
  if (index == -1) return;
  // A missing rectangle is looked up again. Without one, or when the screen point has no hit on
  // the plane, the head stays where it is.
  if (!rt) rt = engine::RectTransform::Of(Object());
  if (!rt) return;
  engine::Vec3 world;
  if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, data.position, data.pressEventCamera,
                                                                        world)) {
    newPosition = world;
    GetTransform()->SetPosition(world);
  }
}

HeadDrag* HeadDrag::DropTarget(const engine::PointerEventData& data) const {
  YARV_HOTFIX("HeadDrag.DropTarget", this, &data);
  // The first source that names an object decides, even when no head is then found from it.
  engine::SceneObject* under = data.pointerCurrentRaycast.gameObject.get();
  if (!under) under = data.raycastObject.get();
  if (!under) under = data.pointerEnter.get();
  engine::Transform* t = under ? under->GetTransform() : nullptr;
  for (int up = 0; up < 3 && t; ++up, t = t->Parent()) {
    HeadDrag* head = t->Object()->GetComponent<HeadDrag>();
    // This head is skipped, not a stop: the climb goes on to its parent.
    if (head && head != this) return head;
  }
  return nullptr;
}

void HeadDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnEndDrag", this, &data);
  if (cg) cg->blocksRaycasts = true;
  if (HeadDrag* target = DropTarget(data)) {
    if (isGoRun) {
      if (EventCenter* bus = EventCenter::Instance())
        bus->SendNotify(EEventKey::ExchangeTeamList, {Value(pos), Value(target->pos)});
    } else if (index != -1) {
      if (TeamLocalData* team = TeamLocalData::Instance()) team->SetPos(team->GetRecentType(), index, target->pos);
    }
  }
  // A negative index is raised to 0 first, since the cast to size_t would make it huge.
  GetTransform()->SetSiblingIndex(static_cast<size_t>(SiblingIndex < 0 ? 0 : SiblingIndex));
  GetTransform()->SetPosition(oldPosition);
}

}  // namespace yarv
