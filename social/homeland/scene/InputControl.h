#pragma once
// The homeland's touch input and camera: at every fixed step it turns the touches into taps,
// long presses, building drags, camera pans and pinch zooms. It finds the touched building or
// wasteland by ray casts from the homeland camera (building layer) and the ground (terrain
// layer) and sends the hit object "OnClick", "OnEntryExtendedPressState" or "OnDrag" with a
// ground position (no receiver required). Touches that begin over a panel are never pressed.
// Screen points in pixels, y upwards. Scene objects are held by handles: a destroyed one reads
// as absent. Main thread only.

#include <optional>
#include <string_view>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class InputControl : public engine::Cloneable<InputControl, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "InputControl";
  static constexpr float MAX_CLICK_TIME = 1.0f;
  static constexpr float MAX_CLICK_DELTA = 10.0f;
  static constexpr float MIN_DRAG_DELTA = 1.0f;
  static constexpr float MIN_EXTENDEDPRESS_TIME = 1.1f;
  static constexpr float MAX_RAYHITDISTANCE = 10000.0f;

  // Scene settings.
  engine::Ref<engine::Transform> mGameCameraTrans;
  engine::Ref<engine::Camera> mGameCamera;
  engine::Ref<engine::SceneObject> mGameView;
  engine::Vec2 widthXRange;
  engine::Vec2 xRange;
  engine::Vec2 zRange;
  engine::Vec2 yRange;

  static auto TemplateFields() {
    using S = InputControl;
    return std::make_tuple(engine::TemplateField("mGameCameraTrans", &S::mGameCameraTrans),
                           engine::TemplateField("mGameCamera", &S::mGameCamera),
                           engine::TemplateField("mGameView", &S::mGameView),
                           engine::TemplateField("widthXRange", &S::widthXRange), engine::TemplateField("xRange", &S::xRange),
                           engine::TemplateField("zRange", &S::zRange), engine::TemplateField("yRange", &S::yRange));
  }

  // The first touch's screen point (x, y, 0); empty without a touch.
  [[nodiscard]] std::optional<engine::Vec3> GetCurTouchScreenPosition() const;
  // Runs the step at once (no time elapses).
  void ForceToUpdate();
  // A read answers the flag and clears it.
  bool IsForceTouchBeganState();
  void SetIsForceTouchBeganState(bool value);
  // A read answers the object and clears it.
  engine::SceneObject* TargetObject();
  void SetTargetObject(engine::SceneObject* obj);

  // Pans from mSrcPosition to `target` (the ground follows the finger when isMoveTerrain, else
  // the camera follows it), clamped to the limits.
  void MoveGameCarema(engine::Vec3 target, bool isMoveTerrain, float moveScale);
  // Moves the camera moveDistance toward the ground point (away when negative), clamped.
  void MoveGameCaremaToTargetPosition(engine::Vec3 target, float moveDistance);
  // The screen set-up, also run each time the component is enabled.
  void SetupScreen();

  // The screen set-up's results and whether a one-finger touch is pressed.
  [[nodiscard]] int32_t Aspect() const;
  [[nodiscard]] engine::Vec2 RealLimitPos() const;
  [[nodiscard]] int32_t MinLeftScreenWith() const;
  [[nodiscard]] int32_t MinRightScreenWith() const;
  [[nodiscard]] int32_t MinDownScreenWith() const;
  [[nodiscard]] int32_t MinUpScreenWith() const;
  [[nodiscard]] bool IsPressed() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFixedUpdate() override;

 private:
  void Step(float elapsed);
  void OneFinger();
  void TwoFingers();
  void Release();
  [[nodiscard]] bool OverPanel(int32_t fingerId, engine::Vec2 position) const;
  // The nearest hit on the layer along the ray through the screen point.
  [[nodiscard]] engine::SceneObject* HitObject(engine::Vec3 screen, int32_t mask, engine::Vec3* point = nullptr) const;
  [[nodiscard]] bool PrimaryPointerDown() const;

  bool mMouserPressed = false;
  float mPressMouseTimer = 0;
  engine::Vec3 mPressMousePosition;
  engine::Vec3 mLastMousePosition;
  engine::Vec3 mCurrentMousePosition;
  bool mIsPressBuilding = false;
  bool mCanMoveGameCamera = false;
  bool mDragStarted = false;
  engine::Ref<engine::SceneObject> mDragTarget;
  engine::Vec3 mOldDragPointAndDragObjectOffset;
  bool mInExtendedPressState = false;
  engine::Vec2 mSrcPosition;
  engine::Vec2 mRealLimitPos;
  int32_t mAspect = 0;
  int32_t mMinLeftScreenWith = 0;
  int32_t mMinRightScreenWith = 0;
  int32_t mMinDownScreenWith = 0;
  int32_t mMinUpScreenWith = 0;
  float mOldTwoFingerDistance = 0;
  float mNewTwoFingerDistance = 0;
  bool mIsForceTouchBeganState = false;
  engine::Ref<engine::SceneObject> mTargetObject;
};

}  // namespace yarv
