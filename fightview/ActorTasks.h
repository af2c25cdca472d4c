#pragma once
// Nodes that act on one actor of a stage: animator steps under timeline control, attaching to
// an anchor, setting pose or blood once, scaling, and moving along an authored path (straight or
// curved) with its flying variant. Every change a node makes to its actor is undone by its Exit,
// except the pose and blood set by ActorInfoSettingTask, where a move left the actor, the
// animator state reached and the animator's root-motion setting.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/InterHelperTypes.h"
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/HeroBattleController.h"
#include "fightview/RunTimeNode.h"

namespace yarv {

// Where something hangs: an offset (unscaled units) and a rotation relative to the stage or to
// an actor slot (optionally one of its bones). Any other anchorType has no target.
struct AnchorPoint {
  static constexpr std::string_view kTypeName = "AnchorPoint";
  engine::Vec3 position;
  engine::Quat rotation = engine::Quat::Identity();
  TimeLineType anchorType = TimeLineType::Stage;
  int32_t anchorTargetIndex = -1;
  std::string anchorTargetNode;

  // {"position": [x, y, z], "rotation": [x, y, z, w], "anchorType": n, "anchorTargetIndex": n,
  // "anchorTargetNode": text}; members may be left out.
  static bool FromJson(const engine::JsonValue& j, AnchorPoint& out, std::string& error);
  static engine::JsonValue ToJson(const AnchorPoint& p);
  // A point unlike `current` in every member, in the form above.
  static engine::JsonValue TemplateSample(const AnchorPoint& current);
};

class ActorAnimationTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "ActorAnimationTask";

  // The base entry; with a main actor that has an animator: root motion off, its speed kept and
  // set to 0 (the node advances it), then one play step of 0 s.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  // Gives the animator back its kept speed and drops it.
  void Exit() override;
  void UpdateAnimator(float deltaTime);
  // One play step on layer 0: the first one cross-fades into the state (and fits the speed of a
  // non-looping state to the node's life), later ones restart a looping state that has run out.
  void PlayAnimationWithTime(const std::string& stateName, float elapsedTime, float deltaTime, bool repeat);

  static constexpr auto BaseJsonFields() {
    return std::tuple_cat(
        ActorTimeLine::BaseJsonFields(),
        std::make_tuple(engine::JsonField("animatorName", &ActorAnimationTask::animatorName),
                        engine::JsonField("playAnimationRepeat", &ActorAnimationTask::playAnimationRepeat),
                        engine::JsonField("doCrossFade", &ActorAnimationTask::doCrossFade),
                        engine::JsonField("crossFadeTime", &ActorAnimationTask::crossFadeTime),
                        engine::JsonField("freeze", &ActorAnimationTask::freeze),
                        engine::JsonField("freezeNormalizedTime", &ActorAnimationTask::freezeNormalizedTime),
                        engine::JsonField("playSpeed", &ActorAnimationTask::playSpeed)));
  }
  static constexpr auto JsonFields() { return BaseJsonFields(); }

  std::string animatorName = "run";
  bool playAnimationRepeat = true;
  bool doCrossFade = false;
  float crossFadeTime = 0;
  bool freeze = false;
  float freezeNormalizedTime = 0;
  float playSpeed = 1;

  engine::Ref<engine::Animator> m_tagAnimator;
  float m_tagAnimatorSpeedBackUp = 0;
  bool m_didCrossFade = false;
  bool m_didSpeedRecalculate = false;
  float m_runTimePlaySpeed = 1;
};

class ActorAttatchTask : public ActorAnimationTask {
 public:
  static constexpr std::string_view kTypeName = "ActorAttatchTask";

  // With a main actor and an anchor target: the actor's pose and parent are kept, and it hangs
  // on the anchor. A missing target leaves the actor alone.
  bool Enter() override;
  // Restores what this play's attach changed; nothing when it made none.
  void Exit() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorAnimationTask::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("anchorPoint", &ActorAttatchTask::anchorPoint)));
  }

  AnchorPoint anchorPoint;
  std::optional<ActorTimeLineStage::ActorCacheInfo> m_cachedInfo;
  bool m_playing = false;
};

class ActorInfoSettingTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "ActorInfoSettingTask";
  enum class ApplyList : int32_t { Position = 1, Rotation = 2, Blooded = 4 };
  static constexpr float kLife = 0.11f;

  float lifeTime() override;
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;
  // Position, then rotation (both in the node's frame), then blood (only while playing).
  void Apply();
  // Whether applyList shares a bit with `type`.
  bool IsType(ApplyList type);

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("setPosition", &ActorInfoSettingTask::setPosition),
                                          engine::JsonField("setRotation", &ActorInfoSettingTask::setRotation),
                                          engine::JsonField("setBlooded", &ActorInfoSettingTask::setBlooded),
                                          engine::JsonField("applyList", &ActorInfoSettingTask::applyList)));
  }

  NodeVec3 setPosition;
  NodeVec3 setRotation;
  bool setBlooded = true;
  int32_t applyList = 0;
};

class ActorScaleTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "ActorScaleTask";

  // Keeps the actor's local scale and sets it to `scale` on every axis.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("scale", &ActorScaleTask::scale)));
  }

  float scale = 1;
  engine::Vec3 preScale = engine::Vec3::One();
};

class ActorMoveTask : public ActorAnimationTask, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "ActorMoveTask";
  enum class MoveType : int32_t { BySpeed = 0, ByTime = 1, FixedTime = 2 };
  enum class PathWalkType : int32_t { Curve = 0, Stright = 1 };
  enum class DirectionType : int32_t { None = 0, FollowPath_2D = 1, FollowPath_3D = 2, Follow_Rotate = 3 };
  using TangentMode = InternalModule::InterHelper::AnimationCurveHelper::TangentMode;

  // A path as three curves over time; key i of each holds one component of path point i.
  // The curves hold their end values outside their key range.
  class AnimationCurveData {
   public:
    static constexpr std::string_view kTypeName = "AnimationCurveData";

    AnimationCurveData();
    // Every curve loses its keys.
    void NewData();
    // The smallest key count of the three curves.
    int Count() const;
    static int GetKeyFrameCount(const engine::AnimationCurve* curve);
    // Key `index` of the three curves; none out of range.
    std::optional<engine::Vec3> GetValue(int index) const;
    std::optional<float> GetTime(int index) const;
    // The greatest time of the last common key; 0 without keys.
    float lifeTime() const;
    engine::Vec3 Evaluate(float time) const;
    // Also the first key later than `time` (Count - 1 when none).
    engine::Vec3 Evaluate(float time, int& index) const;
    // The first key index later than `time`; Count - 1 when none (-1 without keys).
    int GetNextIndexViaTime(float time) const;
    // The curves rebuilt from the nodes' positions and time points with the tangent mode.
    void PushDatas(const std::vector<TimeLineKeyFrame>* nodes, std::optional<TangentMode> mode);
    void AddNewKey(float x, float y, float z, float time, std::optional<TangentMode> mode);
    // Flat: zero tangents; any other mode (or none): smoothed tangents.
    static void AddNewKeyFrame(engine::AnimationCurve& curve, float value, float time, std::optional<TangentMode> mode);
    // The keys, their values kept, evenly spaced over [0, 1].
    void LinearNormalizedTime(std::optional<TangentMode> mode);
    std::vector<engine::Vec3> allDatas() const;
    static void RemoveRange(engine::AnimationCurve* curve, int fromIndex, int count);
    void RemoveFrom(int fromIndex);
    static std::shared_ptr<AnimationCurveData> Copy(const AnimationCurveData* from);

    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("curveX", &AnimationCurveData::curveX),
                             engine::JsonField("curveY", &AnimationCurveData::curveY),
                             engine::JsonField("curveZ", &AnimationCurveData::curveZ));
    }

    engine::AnimationCurve curveX, curveY, curveZ;
    std::optional<TangentMode> currentMode;
  };

  // The creation step; then the trigger box is looked up (added when useBuildTransparent is
  // set), disabled and not a trigger.
  void Awake() override;
  // Between Enter and Exit the duration fixed at entry; otherwise computed afresh (BySpeed: the
  // path length over moveSpeed, 0 for a zero length or speed; else moveTime).
  float lifeTime() override;
  // The animation entry; then the mover (the actor, or the node itself) is put on the first path
  // point. UseActorCurPosOverrideNode0 puts the mover's own position into a run-time copy of the
  // path, so the authored first point stays for the next play.
  bool Enter() override;
  // One play step and one movement step; the result is the current task state.
  TaskState InternalExecute(float deltaTime) override;
  // The trigger box disabled, the rigid body removed, the frozen path dropped.
  void Exit() override;

  bool useBuildTransparent() const;
  // On: the node's object gets a box collider (when missing) of ms_baseTriggerSize.
  void set_useBuildTransparent(bool value);
  TangentMode getAnimaMode() const;
  // The path the node walks: the run-time copy during a play that replaced the first point,
  // the authored one otherwise.
  const std::vector<TimeLineKeyFrame>& runTimePathNodes() const;

  // Turns the mover by directionType from the old position, then moves it.
  virtual void SetPosAndView(engine::Vec3 oldPos, engine::Vec3 newPos);
  void OnTriggerEnter(engine::Collider* other) override;
  // The node's object follows the mover (position and forward direction).
  void SetSelfPos();
  void FollowRotate();
  engine::Vec3 EvaluatePosByNode(float elapsedTime);
  // Freezes the path where it lies in the world now.
  void InitNoControlCurveInfo();
  void CaculateLength();
  // Re-times the authored path by moveType (an authoring step; no tick calls it).
  void CaculateRelativeAnimationCurve();
  void ApplyToAnimationCurve();
  float GetTimeLinePointInfo(const std::vector<TimeLineKeyFrame>& list, int index);
  static void SetTimeLinePointInfo(std::vector<TimeLineKeyFrame>& list, int index, float time);

  float approximateLength() const;

  static constexpr auto BaseJsonFields() {
    return std::tuple_cat(
        ActorAnimationTask::BaseJsonFields(),
        std::make_tuple(engine::JsonField("moveType", &ActorMoveTask::moveType),
                        engine::JsonField("moveSpeed", &ActorMoveTask::moveSpeed),
                        engine::JsonField("moveTime", &ActorMoveTask::moveTime),
                        engine::JsonField("pathWalkType", &ActorMoveTask::pathWalkType),
                        engine::JsonField("pathNodes", &ActorMoveTask::pathNodes),
                        engine::JsonField("UseActorCurPosOverrideNode0", &ActorMoveTask::UseActorCurPosOverrideNode0),
                        engine::JsonField("animationCurveData", &ActorMoveTask::animationCurveData),
                        engine::JsonField("directionType", &ActorMoveTask::directionType),
                        engine::JsonField("outOfControlTime", &ActorMoveTask::outOfControlTime),
                        engine::JsonField("useBuildTransparent", &ActorMoveTask::m_useBuildTransparent),
                        engine::JsonField("buildingHideTime", &ActorMoveTask::buildingHideTime)));
  }
  static constexpr auto JsonFields() { return BaseJsonFields(); }

  MoveType moveType = MoveType::ByTime;
  float moveSpeed = 10;
  float moveTime = 1;
  PathWalkType pathWalkType = PathWalkType::Stright;
  std::vector<TimeLineKeyFrame> pathNodes{TimeLineKeyFrame(engine::Vec3{0, 0, 0}),
                                          TimeLineKeyFrame(engine::Vec3{0, 0, 1})};
  bool UseActorCurPosOverrideNode0 = false;
  AnimationCurveData animationCurveData;
  DirectionType directionType = DirectionType::FollowPath_2D;
  float outOfControlTime = 10000;
  float _outOfControlTime = 0;
  std::shared_ptr<AnimationCurveData> m_noControlCurve;
  std::optional<std::vector<TimeLineKeyFrame>> m_noControlPathNodes;
  bool m_startMove = false;
  float m_approximateLengthInv = 0;
  engine::Ref<engine::Transform> moveTag;
  float m_runTimeLifeTime = 0;
  bool m_useBuildTransparent = false;
  float buildingHideTime = 3;
  engine::Ref<engine::Collider> m_viewCheckCollider;
  engine::Ref<engine::Rigidbody> m_body;
  static inline const engine::Vec3 ms_baseTriggerSize{2, 2, 2};

 protected:
  float _approximateLength = 0;
  // The authored path with the first point replaced, during a play that asked for it.
  std::optional<std::vector<TimeLineKeyFrame>> m_runTimePathNodes;
};

class HeroFlyTask : public ActorMoveTask {
 public:
  static constexpr std::string_view kTypeName = "HeroFlyTask";

  // The move entry; on a hero controller also its jet effect.
  bool Enter() override;
  // The move exit; then the jet effect this play started is stopped.
  void Exit() override;

  static constexpr auto JsonFields() { return ActorMoveTask::BaseJsonFields(); }

  engine::Ref<HeroBattleController> m_hero;
  bool m_playedEffect = false;
};

}  // namespace yarv
