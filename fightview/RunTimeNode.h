#pragma once
// Nodes that live inside a performance stage. A RunTimeNode knows its stage (set when the stage
// wakes it) and turns authored offsets into world values and back, relative to the world, to
// the stage, or to one of the stage's actors (optionally a descendant of it found by a "/" path).
// Missing anchors, stages or slots leave the values unchanged.
//
// Flow nodes: SwitchToNewStage plays another stage inside the current one and ends the current
// one with it; EndThisStageTask ends its stage (or chosen stages) 0.1 s after entering;
// BreakPointTask pauses its stage in the authoring preview only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateRef.h"
#include "engine/SceneObject.h"
#include "fightview/BattleArea.h"
#include "fightview/TimeLineFields.h"
#include "fightview/TimeLineTask.h"
#include "entity/Entity.h"

namespace yarv {

class ActorTimeLineStage;

class RunTimeNode : public TimeLineTask {
 public:
  static constexpr std::string_view kTypeName = "RunTimeNode";

  // The base Exit, then the kept anchor is dropped.
  void Exit() override;

  // p through the transform into world space; without doApplyScale the offset is first divided
  // by the transform's world scale, so one unit stays one world unit. No transform: p.
  virtual engine::Vec3 GetRelativeTransPos(engine::Transform* tagTrans, bool doApplyScale, engine::Vec3 originPos);
  // The inverse of GetRelativeTransPos.
  virtual engine::Vec3 InverseRelativeTransPos(engine::Transform* tagTrans, bool doApplyScale, engine::Vec3 worldPos);
  // Offsets and angles (degrees, z then x then y) to world values for the Stage and Actor
  // frames with an anchor; the input unchanged otherwise. The one-argument forms use the node's
  // own timeLineType.
  virtual engine::Vec3 GetRelativePosition(TimeLineType fixedType, engine::Vec3 originPos);
  virtual engine::Vec3 GetRelativePosition(engine::Vec3 originPos);
  virtual engine::Vec3 GetRelativeEuler(TimeLineType fixedType, engine::Vec3 originAngle);
  virtual engine::Vec3 GetRelativeEuler(engine::Vec3 originAngle);
  virtual engine::Vec3 InverseRelativePosition(TimeLineType fixedType, engine::Vec3 worldPos);
  virtual engine::Vec3 InverseRelativePosition(engine::Vec3 worldPos);
  virtual engine::Vec3 InverseRelativeEuler(TimeLineType fixedType, engine::Vec3 originAngle);
  virtual engine::Vec3 InverseRelativeEuler(engine::Vec3 originDir);
  // The anchor of the node's own frame, found once and kept until Exit. The pointer is valid
  // while the anchor's object lives.
  virtual engine::Transform* GetRelativeTargetTrans();
  // The anchor of that frame, searched again at every call; null for World and Others.
  virtual engine::Transform* GetRelativeTargetTrans(TimeLineType type);
  // Stage: the stage's transform. Actor: slot `anchorTargetIndex` of the stage (placeholders
  // replaced), or its descendant at the path when the path finds one. Otherwise null.
  static engine::Transform* GetRelativeTargetTrans(TimeLineType timeLineTyoe, ActorTimeLineStage* stage,
                                                   int32_t anchorTargetIndex, const std::string& anchorTargetNode);

  static constexpr auto BaseJsonFields() {
    return std::tuple_cat(TimeLineTaskJsonFields(),
                          std::make_tuple(engine::JsonField("relativeIndex", &RunTimeNode::relativeIndex),
                                          engine::JsonField("applyScale", &RunTimeNode::applyScale),
                                          engine::JsonField("relativeAnchor", &RunTimeNode::relativeAnchor)));
  }

  int32_t relativeIndex = -1;
  bool applyScale = false;
  engine::Ref<ActorTimeLineStage> stage;
  std::string relativeAnchor;

 protected:
  engine::Ref<engine::Transform> m_runtimeTagTrans;
  bool m_resLoaded = false;
};

// A node acting on one actor slot of its stage.
class ActorTimeLine : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "ActorTimeLine";

  // The base Enter (its result is returned); then the main actor: a placeholder Target is
  // swapped for the stage's loaded actor of the slot, a Creature Target is taken as it is.
  bool Enter() override;
  // Read again from the stage's slot (placeholders kept) while the node has a stage and a slot.
  Game::Creature* mainActor();

  static constexpr auto BaseJsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("actorIndex", &ActorTimeLine::actorIndex)));
  }

  int32_t actorIndex = -1;

 protected:
  engine::Ref<Game::Creature> m_mainActor;
};

// A point of a path: position, angles in degrees, time in seconds.
struct TimeLineKeyFrame {
  static constexpr std::string_view kTypeName = "TimeLineKeyFrame";
  engine::Vec3 position;
  engine::Vec3 rotation;
  float timePoint = 0;

  TimeLineKeyFrame() = default;
  explicit TimeLineKeyFrame(engine::Vec3 pos) : position(pos) {}
  TimeLineKeyFrame(engine::Vec3 pos, engine::Vec3 rot) : position(pos), rotation(rot) {}
  TimeLineKeyFrame(engine::Vec3 pos, engine::Vec3 rot, float time) : position(pos), rotation(rot), timePoint(time) {}
  static TimeLineKeyFrame Copy(const TimeLineKeyFrame& frame);

  // {"position": [x, y, z], "rotation": [x, y, z], "timePoint": t}; members may be left out.
  static bool FromJson(const engine::JsonValue& j, TimeLineKeyFrame& out, std::string& error);
  static engine::JsonValue ToJson(const TimeLineKeyFrame& frame);
  // A frame unlike `current` in every member, in the form above.
  static engine::JsonValue TemplateSample(const TimeLineKeyFrame& current);
};

// A point of a value curve.
struct TimeLineValueKeyFrame {
  static constexpr std::string_view kTypeName = "TimeLineValueKeyFrame";
  float value = 0;
  float timePoint = 0;

  TimeLineValueKeyFrame() = default;
  TimeLineValueKeyFrame(float v, float time) : value(v), timePoint(time) {}
  static TimeLineValueKeyFrame Copy(const TimeLineValueKeyFrame& frame);

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("value", &TimeLineValueKeyFrame::value),
                           engine::JsonField("timePoint", &TimeLineValueKeyFrame::timePoint));
  }
};

class SwitchToNewStage : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "SwitchToNewStage";

  // The base creation step; then the new stage's asset is warmed (loaded without an instance).
  void Awake() override;
  // After the base Enter: the new stage is loaded, placed on the current one and played inside
  // it, the current stage's other children are paused or cancelled, and both this node and the
  // current stage live on for the new stage's life plus 0.1 s. False (the current stage left as
  // it was) when the path gives no stage or its template fails the template check (logged).
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("newStageLoadPath", &SwitchToNewStage::newStageLoadPath)));
  }

  std::string newStageLoadPath;
};

class EndThisStageTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "EndThisStageTask";
  static constexpr float kLife = 0.1f;

  float lifeTime() override;
  // After the base Enter: the stage's coming-curtain callback.
  bool Enter() override;
  // Ends the stages once 0.1 s have run (the step counts twice: once in Execute, once here).
  TaskState InternalExecute(float deltaTime) override;
  // Resets targetEndStages with manualStage, else the node's own stage.
  void ImplementEndThisStage();

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("manualStage", &EndThisStageTask::manualStage),
                                          engine::JsonField("targetEndStages", &EndThisStageTask::targetEndStages)));
  }

  bool manualStage = false;
  std::vector<engine::TemplateRef<ActorTimeLineStage>> targetEndStages;
};

class BreakPointTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "BreakPointTask";
  static constexpr float kLife = 0.1f;

  float lifeTime() override;
  // Outside play only: pauses the stage through the controller.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() { return RunTimeNode::BaseJsonFields(); }
};

// The authoring side's player of stages outside a fight; the client keeps its fields only.
class TimeLineSimulation : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "TimeLineSimulation";

  struct SimulationActorInfo {
    engine::Ref<Game::Creature> _Creature;
    int32_t cardID = -1;
    // The creature's card information, when it is set and the card id is above 0.
    void InitCardInfoByCardID();
  };

  // The scene object named "Camera" (made when missing) with its camera (added when missing).
  engine::Camera* cam();

  std::string battleType;
  engine::Vec3 stagePos;
  engine::Vec3 stageRotateEuler;
  engine::Ref<ActorTimeLineStage> curPlay;
  std::vector<SimulationActorInfo> _SimulationActorInfo;
  std::vector<engine::Ref<Game::Creature>> setActors;
  engine::Ref<BattleAreaInfo> battleAreaInfo;
  static inline bool GameInited = false;
  std::vector<engine::Ref<ActorTimeLineStage>> playStages;
  engine::Ref<engine::Component> m_battleUI;
  engine::Ref<engine::Component> m_DialogUI;
  int32_t CardId = 0;
  int32_t SkillId = 0;
};

}  // namespace yarv
