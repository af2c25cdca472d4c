#include "ui/widgets/paging/HeadDrag.h"

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

YARV_REGISTER_TYPE(HeadDrag);

void HeadDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnBeginDrag", this, &data);
  if (index == -1 || m_carried) return;
  engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!rect) return;
  m_place = rect->AnchoredPosition();
  m_carried = true;
}

void HeadDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnDrag", this, &data);
  if (!m_carried) return;
  if (engine::RectTransform* rect = engine::RectTransform::Of(Object()))
    rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta);
}

void HeadDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnEndDrag", this, &data);
  if (!m_carried) return;
  m_carried = false;
  if (engine::RectTransform* rect = engine::RectTransform::Of(Object())) rect->SetAnchoredPosition(m_place);
}

void HeadDrag::OnDrop(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("HeadDrag.OnDrop", this, &data);
  engine::SceneObject* carried = data.pointerDrag.get();
  HeadDrag* other = carried ? carried->GetComponent<HeadDrag>() : nullptr;
  if (!other || other == this || !other->m_carried) return;
  if (other->isGoRun) {
    if (EventCenter* bus = EventCenter::Instance())
      bus->SendNotify(EEventKey::ExchangeTeamList, {Value(other->pos), Value(pos)});
  } else if (other->index >= 0) {
    if (TeamLocalData* team = TeamLocalData::Instance()) team->SetPos(team->GetRecentType(), other->index, pos);
  }
}

}  // namespace yarv
