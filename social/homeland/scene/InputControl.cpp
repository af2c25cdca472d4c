/*
 * Turns touches into camera movement and into messages for the buildings under the finger. Each
 * fixed step, or a ForceToUpdate call, runs Step, which sends one touch to OneFinger and two to
 * TwoFingers. A press is recorded when the touch begins, and the moves and the release that follow
 * rely on that record: without mMouserPressed they do nothing. Buildings are found by raycast and
 * reached with SendMessage, while MoveGameCarema pans and MoveGameCaremaToTargetPosition zooms,
 * both within the configured ranges.
 */
#include "social/homeland/scene/InputControl.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/PointerOverUI.h"
#include "engine/JavaBridge.h"
#include "engine/Physics.h"
#include "frame/CommonGlobal.h"
#include "social/homeland/scene/BuildingView.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(InputControl);

namespace {

using engine::TouchPhase;

// InputControl passes screen points with z 0, so the result is a length in pixels.
float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }
engine::Vec3 Screen(engine::Vec2 p) { return {p.x, p.y, 0}; }
int32_t BuildingMask() { return CommonGlobal::UnitySetting::Mask_MainCityBuilding; }
int32_t TerrainMask() { return CommonGlobal::UnitySetting::Mask_MainCityTerrain; }

// Accepts null, so a missed raycast can be passed straight in; a building that may not be dragged
// right now also gives null.
BuildingView* DraggableView(engine::SceneObject* obj) {
  BuildingView* view = obj ? obj->GetComponent<BuildingView>() : nullptr;
  return view && view->CanDrag() ? view : nullptr;
}

}  // namespace

void InputControl::OnCreate() {
  YARV_HOTFIX_VOID("InputControl.OnCreate", this);
  mSrcPosition = {0, 0};
}

void InputControl::OnEnable() {
  YARV_HOTFIX_VOID("InputControl.OnEnable", this);
  SetupScreen();
}

void InputControl::SetupScreen() {
  YARV_HOTFIX_VOID("InputControl.SetupScreen", this);
  const engine::Display& display = Object()->GetEngine().Dev().display;
  const int32_t width = display.Width();
  const int32_t height = display.Height();
  // Integer percentage of width to height: 1920 by 1080 gives 192000 / 1080 = 177 and so selects
  // widthXRange, while 2340 by 1080 gives 216 and selects xRange. A height of zero gives 0 instead
  // of a division by zero.
  mAspect = height > 0 ? (width * 100) / height : 0;
  mRealLimitPos = mAspect == 177 ? widthXRange : xRange;
  // These four lines mark the border bands in which a dragged building also pushes the camera. On
  // 1920 by 1080 they lie at x 288 and 1632 and at y 972 and 108.
  mMinLeftScreenWith = static_cast<int32_t>(static_cast<float>(width) * 0.15f);
  mMinRightScreenWith = static_cast<int32_t>(static_cast<float>(width) * 0.85f);
  mMinUpScreenWith = static_cast<int32_t>(static_cast<float>(height) * 0.9f);
  mMinDownScreenWith = static_cast<int32_t>(static_cast<float>(height) * 0.1f);
}

int32_t InputControl::Aspect() const {
  YARV_HOTFIX_AS(int32_t, "InputControl.Aspect", this);
  return mAspect;
}

engine::Vec2 InputControl::RealLimitPos() const {
  YARV_HOTFIX_AS(engine::Vec2, "InputControl.RealLimitPos", this);
  return mRealLimitPos;
}

int32_t InputControl::MinLeftScreenWith() const {
  YARV_HOTFIX_AS(int32_t, "InputControl.MinLeftScreenWith", this);
  return mMinLeftScreenWith;
}

int32_t InputControl::MinRightScreenWith() const {
  YARV_HOTFIX_AS(int32_t, "InputControl.MinRightScreenWith", this);
  return mMinRightScreenWith;
}

int32_t InputControl::MinDownScreenWith() const {
  YARV_HOTFIX_AS(int32_t, "InputControl.MinDownScreenWith", this);
  return mMinDownScreenWith;
}

int32_t InputControl::MinUpScreenWith() const {
  YARV_HOTFIX_AS(int32_t, "InputControl.MinUpScreenWith", this);
  return mMinUpScreenWith;
}

bool InputControl::IsPressed() const {
  YARV_HOTFIX_AS(bool, "InputControl.IsPressed", this);
  return mMouserPressed;
}

std::optional<engine::Vec3> InputControl::GetCurTouchScreenPosition() const {
  YARV_HOTFIX_AS(std::optional<engine::Vec3>, "InputControl.GetCurTouchScreenPosition", this);
  const engine::Input& input = Object()->GetEngine().Inputs();
  if (input.TouchCount() < 1) return std::nullopt;
  return Screen(input.GetTouch(0).position);
}

// Reading clears the flag, so one request turns exactly one step into a touch start. Call it once
// per step.
bool InputControl::IsForceTouchBeganState() {
  YARV_HOTFIX("InputControl.IsForceTouchBeganState", this);
  const bool value = mIsForceTouchBeganState;
  mIsForceTouchBeganState = false;
  return value;
}

void InputControl::SetIsForceTouchBeganState(bool value) {
  YARV_HOTFIX_VOID("InputControl.SetIsForceTouchBeganState", this, value);
  mIsForceTouchBeganState = value;
}

// Hands the target out once and forgets it, so a second call gives null until SetTargetObject runs
// again.
engine::SceneObject* InputControl::TargetObject() {
  YARV_HOTFIX("InputControl.TargetObject", this);
  engine::SceneObject* obj = mTargetObject.get();
  mTargetObject = nullptr;
  return obj;
}

void InputControl::SetTargetObject(engine::SceneObject* obj) {
  YARV_HOTFIX_VOID("InputControl.SetTargetObject", this, obj);
  mTargetObject = obj;
}

// Zero elapsed time handles the current touch at once without lengthening the press timer, which
// the fixed steps alone advance.
void InputControl::ForceToUpdate() {
  YARV_HOTFIX_VOID("InputControl.ForceToUpdate", this);
  Step(0);
}

void InputControl::OnFixedUpdate() {
  YARV_HOTFIX_VOID("InputControl.OnFixedUpdate", this);
  Step(Object()->GetEngine().Time().fixedDeltaTime);
}

bool InputControl::OverPanel(int32_t fingerId, engine::Vec2 position) const {
  YARV_HOTFIX("InputControl.OverPanel", this, fingerId, position);
  engine::Engine& engine = Object()->GetEngine();
  // The event system learns of a new touch only in this frame's update, after the fixed steps:
  // the panel under the point is also asked directly.
  engine::RaycastResult hit;
  if (engine::RaycastUIOnly(engine, position, hit)) return true;
  engine::EventSystem* events = engine::EventSystem::Current(engine);
  return events && events->IsPointerOverGameObject(fingerId);
}

bool InputControl::PrimaryPointerDown() const {
  YARV_HOTFIX("InputControl.PrimaryPointerDown", this);
  const engine::Input& input = Object()->GetEngine().Inputs();
  return input.GetButton(0) || input.TouchCount() > 0;
}

// Returns the object of the collider hit within MAX_RAYHITDISTANCE on the given layers. The point
// is written only on a hit, so callers must test the result before they use it.
engine::SceneObject* InputControl::HitObject(engine::Vec3 screen, int32_t mask, engine::Vec3* point) const {
  YARV_HOTFIX("InputControl.HitObject", this, screen, mask);
  const engine::Camera* camera = mGameCamera.get();
  if (!camera) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  auto hit = engine::Physics::Raycast(ray.origin, ray.direction, MAX_RAYHITDISTANCE, mask);
  engine::Collider* collider = hit ? hit->collider.get() : nullptr;
  if (!collider) return nullptr;
  if (point) *point = hit->point;
  return collider->Object();
}

void InputControl::Step(float elapsed) {
  YARV_HOTFIX_VOID("InputControl.Step", this, elapsed);
  const bool noCamera = !mGameCamera.get();
  const bool noView = !mGameView.get();
  // Both references are reported before leaving, so one step shows everything that is missing.
  if (noCamera) LogUtils::LogError("The GameCarema is NULL!");
  if (noView) LogUtils::LogError("The GameView is NULL!");
  if (noCamera || noView) return;
  // Runs on even without a touch; this does no harm to the measurement because a new press sets it
  // back to zero.
  mPressMouseTimer += elapsed;
  const int32_t touches = Object()->GetEngine().Inputs().TouchCount();
  // With no touch, or with three or more, nothing is handled and the press state stays as it was.
  if (touches == 1)
    OneFinger();
  else if (touches == 2)
    TwoFingers();
}

void InputControl::OneFinger() {
  YARV_HOTFIX_VOID("InputControl.OneFinger", this);
  const engine::Touch touch = Object()->GetEngine().Inputs().GetTouch(0);
  mCurrentMousePosition = Screen(touch.position);
  // A forced start overrides the real phase, so a finger already down can begin a new press
  // without being lifted.
  const TouchPhase phase = IsForceTouchBeganState() ? TouchPhase::Began : touch.phase;
  switch (phase) {
    case TouchPhase::Began: {
      // Leaves before mMouserPressed is set, so a new touch that starts on a panel has its later
      // moves and its release ignored as well.
      if (OverPanel(touch.fingerId, touch.position)) return;
      // The object set by SetTargetObject is centred under the finger ahead of the raycast below,
      // which decides whether the press lies on a draggable building.
      if (engine::SceneObject* target = TargetObject())
        if (BuildingView* view = target->GetComponent<BuildingView>()) view->UpdatePosition();
      mCanMoveGameCamera = true;
      mMouserPressed = true;
      mPressMouseTimer = 0;
      mPressMousePosition = mCurrentMousePosition;
      mLastMousePosition = mCurrentMousePosition;
      mDragStarted = false;
      mInExtendedPressState = false;
      mSrcPosition = {mCurrentMousePosition.x, mCurrentMousePosition.y};
      engine::SceneObject* hit = HitObject(mCurrentMousePosition, BuildingMask());
      mIsPressBuilding = hit != nullptr;
      // Only a building that can be dragged now holds the camera still; a press on another
      // building may still turn into a pan.
      if (DraggableView(hit)) mCanMoveGameCamera = false;
      return;
    }
    case TouchPhase::Moved:
      break;
    case TouchPhase::Stationary:
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      Release();
      return;
  }
  if (!mMouserPressed || OverPanel(touch.fingerId, touch.position)) return;
  if (mIsPressBuilding) {
    // A long press needs enough time and a finger still within MAX_CLICK_DELTA of where it went
    // down. mInExtendedPressState limits it to one message per press, and the camera stays put
    // afterwards.
    if (!mInExtendedPressState && !mDragStarted && mPressMouseTimer >= MIN_EXTENDEDPRESS_TIME &&
        Distance(mCurrentMousePosition, mPressMousePosition) < MAX_CLICK_DELTA) {
      if (engine::SceneObject* hit = HitObject(mCurrentMousePosition, BuildingMask())) {
        engine::SendMessage(*hit, "OnEntryExtendedPressState");
        mInExtendedPressState = true;
        mCanMoveGameCamera = false;
      }
    }
    // mLastMousePosition is still the press point here, since it changes only once a drag runs, so
    // this measures the whole way from the press.
    if (!mDragStarted && Distance(mCurrentMousePosition, mLastMousePosition) >= MAX_CLICK_DELTA) {
      engine::SceneObject* hit = HitObject(mCurrentMousePosition, BuildingMask());
      if (DraggableView(hit)) {
        mDragStarted = true;
        mDragTarget = hit;
        engine::Vec3 terrain;
        if (HitObject(mCurrentMousePosition, TerrainMask(), &terrain))
          mOldDragPointAndDragObjectOffset = hit->GetTransform()->LocalPosition() - terrain;
      }
    }
    if (mDragStarted) {
      engine::Vec3 terrain;
      // Measured from the last handled point, so tiny movements add up until they pass the limit.
      if (Distance(mCurrentMousePosition, mLastMousePosition) >= MIN_DRAG_DELTA &&
          HitObject(mCurrentMousePosition, TerrainMask(), &terrain)) {
        // A dragged object destroyed meanwhile is skipped.
        if (engine::SceneObject* target = mDragTarget.get())
          engine::SendMessage(*target, "OnDrag", std::any(mOldDragPointAndDragObjectOffset + terrain));
        mLastMousePosition = mCurrentMousePosition;
        engine::Vec3 edge = mCurrentMousePosition;
        bool crossed = false;
        // Replaces one coordinate of edge with the border line once the finger has reached it; the
        // other coordinate keeps the finger's value.
        const auto cross = [&crossed](float& v, bool beyond, int32_t line) {
          if (!beyond) return;
          v = static_cast<float>(line);
          crossed = true;
        };
        const float x = mCurrentMousePosition.x, y = mCurrentMousePosition.y;
        cross(edge.x, x <= static_cast<float>(mMinLeftScreenWith), mMinLeftScreenWith);
        cross(edge.x, x >= static_cast<float>(mMinRightScreenWith), mMinRightScreenWith);
        cross(edge.y, y <= static_cast<float>(mMinDownScreenWith), mMinDownScreenWith);
        cross(edge.y, y >= static_cast<float>(mMinUpScreenWith), mMinUpScreenWith);
        if (crossed) {
          // Starting from the border line makes the camera shift grow with the depth of the finger
          // in the band. On a 1920 wide screen, x 1700 lies 68 pixels past the line at 1632,
          // giving 68 / 1920 of the x range, scaled by 0.1.
          mSrcPosition = {edge.x, edge.y};
          mLastMousePosition = {edge.x, edge.y, 0};
          MoveGameCarema(mCurrentMousePosition, false, 0.1f);
        }
      }
      // A running drag ends here, so it never also pans the camera through the call below.
      return;
    }
  }
  if (mCanMoveGameCamera && PrimaryPointerDown()) MoveGameCarema(mCurrentMousePosition, true, 1.0f);
}

// Ends a press and resets its flags; a release without a recorded press is ignored. It counts as a
// click only if it was both short and nearly still, and the building is looked up again under the
// release point.
void InputControl::Release() {
  YARV_HOTFIX_VOID("InputControl.Release", this);
  if (!mMouserPressed) return;
  if (mPressMouseTimer < MAX_CLICK_TIME && Distance(mCurrentMousePosition, mPressMousePosition) < MAX_CLICK_DELTA)
    if (engine::SceneObject* hit = HitObject(mCurrentMousePosition, BuildingMask())) engine::SendMessage(*hit, "OnClick");
  // A forced start that has not been used yet is dropped together with the press.
  mIsForceTouchBeganState = false;
  mMouserPressed = false;
  mDragStarted = false;
  mIsPressBuilding = false;
  mInExtendedPressState = false;
  mCanMoveGameCamera = false;
  mPressMouseTimer = 0;
}

void InputControl::TwoFingers() {
  YARV_HOTFIX_VOID("InputControl.TwoFingers", this);
  const engine::Input& input = Object()->GetEngine().Inputs();
  const engine::Touch a = input.GetTouch(0);
  const engine::Touch b = input.GetTouch(1);
  const float distance = Distance(Screen(a.position), Screen(b.position));
  // The second finger sets the starting distance, so if the first finger moves in that same step
  // the difference is 0 and the camera does not jump.
  if (b.phase == TouchPhase::Began) {
    mOldTwoFingerDistance = distance;
    mNewTwoFingerDistance = 0;
  }
  if (a.phase != TouchPhase::Moved && b.phase != TouchPhase::Moved) return;
  const engine::Vec3 middle = (Screen(a.position) + Screen(b.position)) * 0.5f;
  // Leaving here or on a missed terrain ray keeps the old distance, so the next step that succeeds
  // applies the whole change since then.
  if (OverPanel(a.fingerId, a.position) || OverPanel(b.fingerId, b.position)) return;
  engine::Vec3 terrain;
  if (!HitObject(middle, TerrainMask(), &terrain)) return;
  mNewTwoFingerDistance = distance;
  MoveGameCaremaToTargetPosition(terrain, mOldTwoFingerDistance - mNewTwoFingerDistance);
  mOldTwoFingerDistance = mNewTwoFingerDistance;
}

// Shifts the camera by the part of the screen travelled since mSrcPosition, times the width of the
// range. Panning from x 960 to 768 on a 1920 wide screen gives 192 / 1920, a tenth of the x range.
// Height is left unchanged.
void InputControl::MoveGameCarema(engine::Vec3 target, bool isMoveTerrain, float moveScale) {
  YARV_HOTFIX_VOID("InputControl.MoveGameCarema", this, target, isMoveTerrain, moveScale);
  engine::Transform* camera = mGameCameraTrans.get();
  if (!camera) return;
  const engine::Display& display = Object()->GetEngine().Dev().display;
  const float width = static_cast<float>(display.Width());
  const float height = static_cast<float>(display.Height());
  const engine::Vec2 src = mSrcPosition;
  mSrcPosition = {target.x, target.y};
  if (width <= 0 || height <= 0) return;
  // For a pan the camera goes against the finger, so the ground seems to follow it; for a drag at
  // the border it goes the same way as the finger.
  const engine::Vec2 delta = isMoveTerrain ? engine::Vec2{src.x - target.x, src.y - target.y}
                                           : engine::Vec2{target.x - src.x, target.y - src.y};
  engine::Vec3 p = camera->Position();
  // std::clamp requires its lower bound not to exceed the upper, so the ends are ordered first and
  // a range may be given either way round.
  const auto clamp = [](float v, engine::Vec2 range) { return std::clamp(v, std::min(range.x, range.y), std::max(range.x, range.y)); };
  p.x = clamp(p.x + delta.x / width * (mRealLimitPos.y - mRealLimitPos.x) * moveScale, mRealLimitPos);
  p.z = clamp(p.z + delta.y / height * (zRange.y - zRange.x) * moveScale, zRange);
  camera->SetPosition(p);
}

// Moves along the line to the target, toward it for a positive distance and back for a negative
// one. From (0, 10, 0) to a target at the origin, a distance of 2 gives a height of 8 before the
// limits apply.
void InputControl::MoveGameCaremaToTargetPosition(engine::Vec3 target, float moveDistance) {
  YARV_HOTFIX_VOID("InputControl.MoveGameCaremaToTargetPosition", this, target, moveDistance);
  engine::Transform* camera = mGameCameraTrans.get();
  if (!camera) return;
  engine::Vec3 p = camera->Position();
  const engine::Vec3 toward = target - p;
  const float length = toward.Magnitude();
  // Dividing by the length makes the step independent of how far away the target is; a camera
  // exactly on the target is only clamped, which avoids a division by zero.
  if (length > 0) p = p + toward * (moveDistance / length);
  const auto clamp = [](float v, engine::Vec2 range) { return std::clamp(v, std::min(range.x, range.y), std::max(range.x, range.y)); };
  p.y = clamp(p.y, yRange);
  p.x = clamp(p.x, mRealLimitPos);
  p.z = clamp(p.z, zRange);
  camera->SetPosition(p);
}

}  // namespace yarv
