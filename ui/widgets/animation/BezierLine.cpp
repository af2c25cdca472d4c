#include "ui/widgets/animation/BezierLine.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(BezierLine);

engine::Transform* BezierLine::Mover() const {
  YARV_HOTFIX("BezierLine.Mover", this);
  engine::Transform* t = mStartPos.get();
  return t ? t : GetTransform();
}

void BezierLine::Init() {
  YARV_HOTFIX_VOID("BezierLine.Init", this);
  mPoints.clear();
  engine::Transform* mover = Mover();
  engine::Transform* to = mToPos.get();
  if (!mover || !to) return;
  const engine::Vec3 p0 = mover->Position();
  const engine::Vec3 mid = GetTransform()->Position();
  const engine::Vec3 p3 = to->Position();
  const engine::Vec3 c1 = mid + (p0 - mid) * (1.0f / 3.0f);
  const engine::Vec3 c2 = mid + (p3 - mid) * (1.0f / 3.0f);
  mStartPosition = p0;
  const int32_t n = std::max(mPointNumber, 2);
  for (int32_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float u = 1 - t;
    mPoints.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t));
  }
}

void BezierLine::StartMove() {
  YARV_HOTFIX_VOID("BezierLine.StartMove", this);
  mCanMove = true;
}

void BezierLine::Reset() {
  YARV_HOTFIX_VOID("BezierLine.Reset", this);
  if (engine::Transform* mover = Mover(); mover && !mPoints.empty()) mover->SetPosition(mStartPosition);
  mCanMove = false;
  mPointIndex = 1;
}

void BezierLine::OnUpdate() {
  YARV_HOTFIX_VOID("BezierLine.OnUpdate", this);
  if (!mCanMove) return;
  engine::Transform* mover = Mover();
  if (!mover || mPointIndex < 0 || static_cast<size_t>(mPointIndex) >= mPoints.size()) {
    mCanMove = false;
    return;
  }
  mover->SetPosition(mPoints[static_cast<size_t>(mPointIndex)]);
  ++mPointIndex;
}

}  // namespace yarv
