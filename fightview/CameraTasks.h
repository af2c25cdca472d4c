#pragma once
// Nodes that act on the stage's cameras, the whole screen and the flow of play: a camera path
// with its aiming, field-of-view settings (fixed or keyed), a decaying shake, slow motion,
// handset vibration, a cut-scene movie, the full-screen black plane and opening a window. Cameras are stage actors: a slot's object carries the
// camera component.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "fightview/ActorTasks.h"
#include "frame/EventCenter.h"

namespace yarv {

class CameraMoveTask : public ActorMoveTask {
 public:
  static constexpr std::string_view kTypeName = "CameraMoveTask";
  enum class ViewType : int32_t {
    AutoView = 0,
    FollowOtherPath = 1,
    FollowRotate = 2,
    Foucus_Position = 3,
    Foucus_Direction = 4,
    Foucus_Transform = 5
  };

  // The move entry, the focus; the field of view is set only when the move entry succeeded, so
  // a refused node (reset without Exit) leaves the camera as it was.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  // The field of view given back, then the move exit.
  void Exit() override;
  // Moves the camera (no turning by directionType), then aims it by viewType.
  void SetPosAndView(engine::Vec3 oldPos, engine::Vec3 newPos) override;
  void ReInitFocus();
  engine::Vec3 GetCurrentFocusPosition();
  engine::Vec3 GetRuntimeFocusAngle();
  // An edited world focus back into focusVec3 form.
  engine::Vec3 RuntimeDataToOriginData(engine::Vec3 focusRuntime);
  // The focus transform, resolved when missing; null for none.
  engine::Transform* focusTarget_Trans();

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorMoveTask::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("viewType", &CameraMoveTask::viewType),
                                          engine::JsonField("focusVec3", &CameraMoveTask::focusVec3),
                                          engine::JsonField("focusTargetTrans", &CameraMoveTask::focusTargetTrans),
                                          engine::JsonField("viewPointMove", &CameraMoveTask::viewPointMove),
                                          engine::JsonField("focusSubType", &CameraMoveTask::focusSubType),
                                          engine::JsonField("focusTarget", &CameraMoveTask::focusTarget),
                                          engine::JsonField("needSetFieldOfView", &CameraMoveTask::needSetFieldOfView),
                                          engine::JsonField("cameraView", &CameraMoveTask::cameraView)));
  }

  ViewType viewType = ViewType::AutoView;
  NodeVec3 focusVec3{0, 0, 1};
  std::string focusTargetTrans;
  engine::TemplateRef<ActorMoveTask> viewPointMove;
  TimeLineType focusSubType = TimeLineType::Stage;
  int32_t focusTarget = -1;
  bool needSetFieldOfView = false;
  float cameraView = 0;
  engine::Ref<engine::Transform> _focusTarget_Trans;
  float _OrigCameraView = 60;

 private:
  engine::Camera* MoverCamera() const;
};

// Sets a camera's field of view at entry and ends on its first tick; nothing is restored.
class CameraViewTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "CameraViewTask";

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("targetCameraIndex", &CameraViewTask::targetCameraIndex),
                                          engine::JsonField("cameraView", &CameraViewTask::cameraView)));
  }

  int32_t targetCameraIndex = -1;
  float cameraView = 60;
};

// The field of view keyed over the node's life; the previous one is given back at exit.
class CameraViewTaskEx : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "CameraViewTaskEx";

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;
  // Linear between the keys around the time; the first key's value before it, the last key's
  // value from the last key on. An empty list answers the camera's current value (or 0).
  float EvaluateValue(float elapsedTime);

  static constexpr auto JsonFields() {
    return std::tuple_cat(
        RunTimeNode::BaseJsonFields(),
        std::make_tuple(engine::JsonField("targetCameraIndex", &CameraViewTaskEx::targetCameraIndex),
                        engine::JsonField("restorePreFieldOfView", &CameraViewTaskEx::restorePreFieldOfView),
                        engine::JsonField("viewList", &CameraViewTaskEx::viewList)));
  }

  int32_t targetCameraIndex = -1;
  engine::Ref<engine::Camera> curCamera;
  bool restorePreFieldOfView = true;
  float fPreFieldOfView = 0;
  std::vector<TimeLineValueKeyFrame> viewList{TimeLineValueKeyFrame(60, 0)};
};

// Shakes the node's reference transform with an amplitude that decays on unscaled time; the
// last rotation stays.
class ShakeCameraTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "ShakeCameraTask";

  // False when there is no transform to shake.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  TaskState LateExecute() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("shakeAmount", &ShakeCameraTask::shakeAmount),
                                          engine::JsonField("smoothAmount", &ShakeCameraTask::smoothAmount)));
  }

  float shakeAmount = 15;
  float smoothAmount = 5;
  float m_startAmount = 0;
  float m_shakeDuration = 0;
  engine::Ref<engine::Transform> m_shakeCameraTag;
  float _shakeAmountRuntime = 0;
};

// Slow motion for the node's life: the timeline time scale, set through the slot that the
// game's time helpers fill (an empty slot logs once and does nothing).
class TimeScaleTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "TimeScaleTask";
  // Sets the timeline time scale and whether a node holds it.
  using TimeScaleSetter = std::function<void(float timelineScale, bool leftSet)>;
  static TimeScaleSetter& TimelineTimeScaleSlot();

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("globalTimeScale", &TimeScaleTask::globalTimeScale)));
  }

  float globalTimeScale = 1;

 private:
  static void SetScale(float scale, bool leftSet);
};

// Vibrates at entry and then every 0.45 s of unscaled time; the count carries over plays.
class Vibrate : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "Vibrate";
  static constexpr float m_interval = 0.45f;

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void DoVibrate();

  static constexpr auto JsonFields() { return RunTimeNode::BaseJsonFields(); }

  float m_elapsedTime = 0;
};

// Plays a movie and ends when the movie of that name ends (or at its life).
class CGTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "CGTask";

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;
  void OnMovieEnd(Values values);

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("TargetCGName", &CGTask::TargetCGName)));
  }

  std::string TargetCGName;

 protected:
  void OnDestroyed() override;

 private:
  bool m_listening = false;
};

// Shows (true) or hides (false) the message layer's black plane at entry and ends on its first
// tick; the plane stays as set.
class FlashScreenEffectTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "FlashScreenEffectTask";

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("FlashScreenState", &FlashScreenEffectTask::FlashScreenState)));
  }

  bool FlashScreenState = true;
};

// Opens a window by its asset name at entry (loading it when needed) and ends on its first
// tick; the window stays open.
class OpenUITask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "OpenUITask";

  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("targetUIName", &OpenUITask::targetUIName)));
  }

  std::string targetUIName;
};

}  // namespace yarv
