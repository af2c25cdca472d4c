#include "ui/widgets/lists/CFixGridRectScripe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"

namespace yarv {

YARV_REGISTER_TYPE(CFixGridRectScripe);

namespace {

constexpr float kSnapSeconds = 0.2f;

// Float to int toward zero, 0 for what no int holds.
int32_t Truncate(float v) {
  if (!std::isfinite(v) || std::fabs(v) >= 2.0e9f) return 0;
  return static_cast<int32_t>(v);
}

// Tweens the content's local position along `axis` (0 x, 1 y) to `to`. A content with a rectangle
// moves through its anchored position: the engine rebuilds a rectangle's local position from it,
// so a move of the local position alone would be undone by the next layout pass and the next
// drag, which starts from the anchored position, would jump back.
void SnapAxis(engine::Transform* t, int axis, float to) {
  auto* rect = engine::RectTransform::Of(t->Object());
  if (!rect) {
    (void)engine::DOLocalMoveAxis(t, axis, to, kSnapSeconds);
    return;
  }
  // The rectangle's local position is its anchored position plus what the anchors and the pivot add.
  const engine::Vec3 local = rect->LocalPositionFromRect();
  engine::Vec2 target = rect->AnchoredPosition();
  if (axis == 0)
    target.x = to - (local.x - rect->anchoredPosition3D.x);
  else
    target.y = to - (local.y - rect->anchoredPosition3D.y);
  (void)engine::DOAnchorPos(rect, target, kSnapSeconds);
}

}  // namespace

void CFixGridRectScripe::InitContent(const CUIContent& content) {
  YARV_HOTFIX_VOID("CFixGridRectScripe.InitContent", this);
  m_uiContent = content;
  m_hasContent = true;
  if (m_bWidgetReady) _initContent();
}

void CFixGridRectScripe::OnStart() {
  YARV_HOTFIX_VOID("CFixGridRectScripe.OnStart", this);
  m_bWidgetReady = true;
  _initContent();
}

void CFixGridRectScripe::_initContent() {
  YARV_HOTFIX_VOID("CFixGridRectScripe._initContent", this);
  if (!m_hasContent) return;
  const float size = m_uiContent.ItemSize;
  if (!(size > 0)) {
    LogUtils::LogError("CFixGridRectScripe", "设置Item的宽度");
    return;
  }
  halfItemLength = size * 0.5f;
  engine::SceneObject* content = m_uiContent.ScrollRectContent.get();
  contentRectTf = engine::Ref<engine::RectTransform>(content ? engine::RectTransform::Of(content) : nullptr);
  const float perPage = static_cast<float>(m_uiContent.CountPerPage);
  minCount = -static_cast<int32_t>(std::floor(perPage * 0.5f));
  const float width = contentRectTf ? contentRectTf->GetRect().width : 0;
  maxCount = Truncate(width / size) - static_cast<int32_t>(std::ceil(perPage * 0.5f));
}

float CFixGridRectScripe::HorizontalPosition() const {
  const engine::ScrollRect* view = m_uiContent.m_ScorllRect.get();
  return view ? view->horizontalNormalizedPosition() : 0;
}

int32_t CFixGridRectScripe::CheckCountLimit(int32_t count) const {
  YARV_HOTFIX("CFixGridRectScripe.CheckCountLimit", this, count);
  const float at = HorizontalPosition();
  if (at <= 0) return std::max(count, minCount);
  if (at >= 1) return std::min(count, maxCount);
  return count;
}

void CFixGridRectScripe::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CFixGridRectScripe.OnEndDrag", this, data.position, data.pressPosition);
  if (!m_hasContent) return;
  engine::SceneObject* content = m_uiContent.ScrollRectContent.get();
  if (!content) return;
  if (auto* view = m_uiContent.m_ScorllRect.get()) view->StopMovement();
  engine::Transform* t = content->GetTransform();
  const engine::Vec3 at = t->LocalPosition();
  const float size = m_uiContent.ItemSize;
  const float step = size + m_uiContent.ItemSpaceLength;
  if (m_uiContent.m_DragDirection == DragDirection::Horizontal) {
    if (!(size > 0)) return;
    const float d = at.x - m_uiContent.Margin;
    const int32_t n = Truncate(-d / size);
    int32_t k = CheckCountLimit(n);
    const float e = data.pressPosition.x - data.position.x > 0 ? std::fabs(d) : d;
    if (halfItemLength - step * static_cast<float>(n) < e) k = CheckCountLimit(k + (HorizontalPosition() > 0 ? 1 : -1));
    SnapAxis(t, 0, -(step * static_cast<float>(k)));
    return;
  }
  const engine::ScrollRect* view = m_uiContent.m_ScorllRect.get();
  const float v = view ? view->verticalNormalizedPosition() : 0;
  if (v <= 0 || v >= 1 || !(step > 0)) return;
  const float e = std::fabs(at.y - m_uiContent.Margin);
  const int32_t n = Truncate(e / step);
  const float b = step * static_cast<float>(n);
  SnapAxis(t, 1, b + halfItemLength < e ? step * static_cast<float>(n + 1) : b);
}

}  // namespace yarv
