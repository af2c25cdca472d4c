/*
 * Moves a set of background layers with the pointer and keeps them within limits taken from this
 * object's size, its scale and the screen. OnDrag and CheckBGPos compute CurrentPos, and SetBGPos
 * copies it to the layers. Each step starts from this object's own anchored position, so movements
 * add up only if its transform is among the layers.
 */
#include "survival/windows/STFullScreenDrag.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(STFullScreenDrag);

namespace {

void SendMoving(bool moving) {
  // Asks Inited first so that a notice never creates the event centre.
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(EEventKey::OnSetBgMovingState, {Value(moving)});
}

}  // namespace

void STFullScreenDrag::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("STFullScreenDrag.RemapReferences", this);
  // Layers that were cloned along are switched to their copies; layers outside the clone keep
  // pointing at the originals.
  for (auto& layer : mBgTrans) {
    auto it = map.find(layer.get());
    if (it != map.end()) layer = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(it->second));
  }
}

void STFullScreenDrag::OnEnable() {
  YARV_HOTFIX_VOID("STFullScreenDrag.OnEnable", this);
  if (!m_setUp) SetUp();
}

void STFullScreenDrag::SetUp() {
  YARV_HOTFIX_VOID("STFullScreenDrag.SetUp", this);
  m_setUp = true;
  // A size that is not positive is ignored and the component's own value stays.
  if (Global::screenWidth > 0) ScreenWidth = Global::screenWidth;
  if (Global::screenHeight > 0) ScreenHeight = Global::screenHeight;
  _scale = GetTransform()->LocalScale().x;
  SetBGPos();
}

engine::Vec2 STFullScreenDrag::Anchored() const {
  const auto* rect = engine::RectTransform::Of(Object());
  return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

// Example: scale 2, width 1000 and screen width 1600 give |1000 - 800| / 2 = 100 units to either
// side. A scale of 0 counts as 1 to avoid dividing by zero.
engine::Vec2 STFullScreenDrag::Limits() const {
  YARV_HOTFIX("STFullScreenDrag.Limits", this);
  const auto* rect = engine::RectTransform::Of(Object());
  const engine::Rect r = rect ? rect->GetRect() : engine::Rect{};
  const float s = _scale != 0 ? _scale : 1;
  return {std::fabs(s * r.width / 2 - ScreenWidth / 2) / s, std::fabs(s * r.height / 2 - ScreenHeight / 2) / s};
}

void STFullScreenDrag::SetBGPos() {
  YARV_HOTFIX_VOID("STFullScreenDrag.SetBGPos", this);
  for (const auto& layer : mBgTrans)
    if (engine::RectTransform* t = layer.get()) t->SetAnchoredPosition(CurrentPos);
}

void STFullScreenDrag::CheckBGPos() {
  YARV_HOTFIX_VOID("STFullScreenDrag.CheckBGPos", this);
  const engine::Vec2 limit = Limits();
  engine::Vec2 p = Anchored();
  // Clamps and keeps the side: with a limit of 100, -130 becomes -100.
  if (std::fabs(p.x) > limit.x) p.x = std::copysign(limit.x, p.x);
  if (std::fabs(p.y) > limit.y) p.y = std::copysign(limit.y, p.y);
  CurrentPos = p;
  SetBGPos();
}

void STFullScreenDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("STFullScreenDrag.OnBeginDrag", this, &data);
  SendMoving(true);
}

void STFullScreenDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("STFullScreenDrag.OnDrag", this, &data);
  const engine::Vec2 limit = Limits();
  const engine::Vec2 now = Anchored();
  engine::Vec2 next{now.x + data.delta.x, now.y + data.delta.y};
  // A step past the limit is refused, not clamped: at 95 with a limit of 100, a delta of 10 leaves
  // x at 95. The axes are tested separately, so y can still move.
  if (std::fabs(next.x) > limit.x) next.x = now.x;
  if (std::fabs(next.y) > limit.y) next.y = now.y;
  CurrentPos = next;
  SetBGPos();
}

void STFullScreenDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("STFullScreenDrag.OnEndDrag", this, &data);
  SendMoving(false);
}

}  // namespace yarv::YarvGame::UI
