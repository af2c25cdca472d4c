/*
 * Keeps a UI label over a scene building by projecting a world point to the screen on each late
 * update. Two callbacks placed in SocialPanelSlots attach a label to a building or release it, so
 * callers need only the slots. The setters merely store the target and offsets; the next late
 * update reads them and moves the label. A label without a target stays where it was last placed.
 */
#include "panels/hub/BuildingInfoItem.h"

#include <cmath>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Physics.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/Global.h"
#include "ui/UIComponents.h"
#include "ui/components/SocialPanelSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingInfoItem);

namespace {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

// The flag exists for its initializer, which fills the slots during static initialization, before
// a panel can call them.
[[maybe_unused]] const bool kBuildingInfoItemRegistered = [] {
  auto& slots = SocialPanelSlots::Get();
  slots.followBuilding = [](engine::Transform* label, engine::Transform* target, float offsetX, float offsetY) {
    if (!Live(label) || !Live(target)) return;
    auto* item = ComponentExtention::RequireComponent<BuildingInfoItem>(label);
    item->SetTarget(target->Object());
    item->SetOffsetX(offsetX);
    item->SetOffsetY(offsetY);
  };
  slots.clearBuilding = [](engine::Transform* label) {
    if (!Live(label)) return;
    // GetComponent rather than RequireComponent: a label that never followed a building has
    // nothing to clear.
    if (auto* item = label->Object()->GetComponent<BuildingInfoItem>()) item->SetTarget(nullptr);
  };
  return true;
}();

// Truncated toward zero, as the label compares and places its points.
float Trunc(float v) { return std::trunc(v); }

}  // namespace

engine::SceneObject* BuildingInfoItem::target() const {
  YARV_HOTFIX("BuildingInfoItem.get_target", this);
  return mTarget.get();
}

void BuildingInfoItem::SetTarget(engine::SceneObject* value) {
  YARV_HOTFIX_VOID("BuildingInfoItem.set_target", this, value);
  mTarget = value;
  // On null the old transform and offset stay behind, which is harmless because UpdatePosition
  // tests mTarget before it uses them.
  if (!value) return;
  targetTransform = value->GetTransform();
  if (auto* box = value->GetComponent<engine::Collider>(); box && box->shape == engine::Collider::Shape::Box)
    targetPositionOffset = {box->center.x, 0, box->center.z};
}

void BuildingInfoItem::SetOffsetX(float value) {
  YARV_HOTFIX_VOID("BuildingInfoItem.set_OffsetX", this, value);
  fOffsetX = value;
}

void BuildingInfoItem::SetOffsetY(float value) {
  YARV_HOTFIX_VOID("BuildingInfoItem.set_OffsetY", this, value);
  fOffsetY = value;
}

void BuildingInfoItem::SetGameCamera(engine::Camera* value) {
  YARV_HOTFIX_VOID("BuildingInfoItem.set_GameCamera", this, value);
  mGameCamera = value;
}

engine::Vec3 BuildingInfoItem::mTargetPosition() const {
  YARV_HOTFIX("BuildingInfoItem.get_mTargetPosition", this);
  const engine::Transform* t = targetTransform.get();
  if (!t) return {0, 0, 0};
  const engine::Vec3 p = t->Position();
  return {p.x + targetPositionOffset.x, p.y + targetPositionOffset.y, p.z + targetPositionOffset.z};
}

void BuildingInfoItem::UpdatePosition() {
  YARV_HOTFIX_VOID("BuildingInfoItem.UpdatePosition", this);
  if (!mTarget.get()) return;
  const engine::Camera* camera = mGameCamera.get();
  if (!camera) camera = UIComponents::mainCamera();
  if (!camera) return;
  const engine::Vec3 base = mTargetPosition();
  const engine::Vec3 world{base.x + mRandomOffset.x, base.y + mRandomOffset.y, base.z + mRandomOffset.z};
  // The random offset and fOffsetX/fOffsetY are added in world space, before projection, so their
  // size on screen varies with the camera's view.
  const engine::Vec3 screen = camera->WorldToScreenPoint({world.x + fOffsetX, world.y + fOffsetY, world.z});
  if (Trunc(screen.x) == Trunc(mLastPosition.x) && Trunc(screen.y) == Trunc(mLastPosition.y) &&
      Trunc(screen.z) == Trunc(mLastPosition.z))
    return;
  // Stored before the behind-camera branch, so a hidden label is also skipped while its point
  // stays the same. For example, x moving from 100.2 to 100.9 truncates to 100 both times and
  // moves nothing.
  mLastPosition = screen;
  engine::Transform* self = GetTransform();
  if (screen.z < 0) {
    self->SetLocalPosition(kBehind);
    return;
  }
  const float halfW = static_cast<float>(camera->ScreenWidth() / 2);
  const float halfH = static_cast<float>(camera->ScreenHeight() / 2);
  // Moves the origin from the screen corner to its centre, then scales to canvas units. With width
  // 1920, scale 1 and screen.x 1200, x is 1200 - 960 = 240.
  self->SetLocalPosition({Trunc((screen.x - halfW) * Global::screenScale + 0.5f),
                          Trunc((screen.y - halfH) * Global::screenScale + 0.5f), kDepth});
}

void BuildingInfoItem::setRandomOffset() {
  YARV_HOTFIX_VOID("BuildingInfoItem.setRandomOffset", this);
  auto& random = engine::Random::Shared();
  // Maps 0..1 onto the range: 0 gives -0.2, 0.5 gives 0 and 1 gives 0.2.
  const float x = -kRandomRange + 2 * kRandomRange * random.ValueInclusive();
  const float y = -kRandomRange + 2 * kRandomRange * random.ValueInclusive();
  mRandomOffset = {x, y, 0};
}

void BuildingInfoItem::OnCreate() {
  YARV_HOTFIX_VOID("BuildingInfoItem.Awake", this);
  // Drops whatever target was held before creation; following starts with a later SetTarget.
  mTarget = nullptr;
}

void BuildingInfoItem::OnLateUpdate() {
  YARV_HOTFIX_VOID("BuildingInfoItem.LateUpdate", this);
  UpdatePosition();
}

}  // namespace yarv
