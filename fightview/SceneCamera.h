#pragma once
// The main 3D camera of the fight and runner scenes (`Global.sceneCamera`): each late step it
// follows the runner's actor, copies the highest filled extra-camera slot, or leaves the camera
// to a tweened move; it keeps buildings between the view camera and its target see-through,
// draws the full-screen black overlay that fades on unscaled time, and switches motion blur.
//
// Time: the follows use the scaled frame time; the overlay and FlashScreenExtend's hold use
// unscaled time, so they run while the game is paused; CameraMove's tweens run on scaled time.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/GameModule.h"

namespace yarv {

class SceneCameraRollARound;

class SceneCamera : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "SceneCamera";

  enum class FollowType : int32_t {
    ExCamera = 0,
    FollowParkourActor = 1,
    Moving = 2,
    FollowParkourChangeObj = 3,
    LockParkourActor = 4,
  };
  enum class ECameraSequence : int32_t { Third = 0, Second = 1, First = 2, Count = 3 };

  // The black overlay: a 1 x 1 texture drawn stretched over the screen while ScreenBlackState.
  class ScreenTextureConsole {
   public:
    bool ScreenBlackState = false;
    engine::Color mTexture{0, 0, 0, 0};  // the texture's one pixel
    float _durTime = 0;                   // seconds of the next fade; kept until changed
    // Called once when a fade-out ends (taken and cleared first; ones added meanwhile wait for
    // the next fade-out).
    std::vector<std::function<void()>> _CurtainCall;
    float curRadio = 0;
    bool runUpdate = false;
    float _ElapsedTime = 0;

    bool TargetScreenBlackState() const { return mTargetScreenBlackState; }
    // A change starts a fade towards the state (black also turns the drawing on at once);
    // the same state again starts nothing.
    void SetTargetScreenBlackState(bool state);
    // One step of a running fade by `unscaledDelta`.
    void Update(float unscaledDelta);

   private:
    bool mTargetScreenBlackState = false;
  };

  // Copied into the fields when a camera is made and set up.
  static inline engine::Vec3 DEFAULT_LOOK_AT_OFFSET{0, 6, 0};
  static inline engine::Vec3 CAMERA_OFFSET{0, 6, -8};
  static inline float CAMERA_SPEED = 12;

  engine::Ref<engine::Camera> mCamera;
  engine::Vec3 lookatPositonOffset = DEFAULT_LOOK_AT_OFFSET;
  engine::Vec3 cameraOffset = CAMERA_OFFSET;
  float cameraSpeed = CAMERA_SPEED;
  engine::Ref<engine::SceneObject> speedEffect;
  std::array<engine::Ref<engine::Transform>, 3> exCameras;
  bool transparentBuilding = true;
  engine::Ref<engine::Transform> viewTarget;
  float _DefaultFarClipPlane = 800;
  ScreenTextureConsole mScreenTextureConsole;

  // The scene camera of the running scene; null when there is none (or it was destroyed).
  static SceneCamera* sceneCamera() { return s_sceneCamera.get(); }

  engine::Transform* mainActor() const { return m_mainActor.get(); }
  FollowType followType() const { return _followType; }
  void SetfollowType(FollowType type);

  void FollowParkour(engine::Transform* actor);
  void LockParkour(engine::Transform* actor);
  void FollowAIParkourChangeObj(engine::Transform* actor);
  void EndFollowParkour();
  void ForceFollowParkourActor();
  // Puts `target` (null empties) into `slot`; with `clearHigher` the slots above it are emptied.
  // A target switches the follow type to ExCamera.
  void SetExCamera(engine::Transform* target, ECameraSequence slot, bool clearHigher);
  void ClearAllExCamera();
  // Tweens the camera to the target's world pose over `duration` seconds of scaled time; the
  // follow type is Moving meanwhile and restored when the position tween completes, then the
  // callback runs. Nothing (and a logged error) for a missing target.
  void CameraMove(engine::Transform* target, float duration, std::function<void()> callback);
  void CameraMove(engine::Vec3 position, engine::Vec3 eulerAngles, float duration, std::function<void()> callback);
  // A new unparented object "CameraAnchor" at the camera's world pose; engine-owned (a Ref
  // keeps it safely).
  engine::SceneObject* CreateAnchor();
  engine::Transform* viewCamerAnchor() const;
  void DoBlur(bool enabled);
  void SetScreenToBlack(bool state);
  void FlashScreen(float duration, std::function<void()> callback);
  void FlashScreenExtend(float fadeIn, float hold, float fadeOut, std::function<void()> callback);
  void DoTransparentBuilding();
  void DoTransparentOtherGiant();

  static constexpr float kBuildingSweepRadius = 2;
  static constexpr float kBuildingHideSeconds = 0.35f;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnGui() override;
  void OnDestroyed() override;

 private:
  engine::Vec3 FollowPoint() const;
  engine::Vec3 LookPoint() const;
  void SmoothFollow(float positionFactor, float rotationFactor);
  void UpdateExCamera();
  void StartMove(engine::Vec3 position, engine::Quat rotation, float duration, std::function<void()> callback);

  static inline engine::Ref<SceneCamera> s_sceneCamera;
  engine::Ref<engine::Transform> m_mainActor;
  FollowType _followType = FollowType::ExCamera;
};

// Sways the scene camera slowly to either side about a point 30 units ahead while enabled. The
// scene camera adds it disabled.
class SceneCameraRollARound : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "SceneCameraRollARound";
  static constexpr float kPivotDistance = 30;

  engine::Ref<engine::SceneObject> m_RotateAxis;
  engine::Ref<engine::SceneObject> m_GhostGo;
  bool m_OnceFinished = true;
  engine::Vec3 m_OrignalPosition;
  engine::Vec3 m_OrignalEulerAngles;
  float m_RollSpeed = 5;
  bool m_Forward = true;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;
};

}  // namespace yarv
