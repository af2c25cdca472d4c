#pragma once
// Nodes that carry a stage's visible and audible effects and its cues to the fight: particle
// effects, UI effects, sounds and ropes; shattering buildings; area attacks that play one
// sub-stage per target; the damage pop-up cue and the execution cue.
//
// Assets: a PlayEffectTask requests its asset once per node (the first creation step in run-time
// mode) and gives back each bundle reference that request took once, when the node's object is
// destroyed; it refuses entry until the asset has arrived. An AOETask gathers its targets again on
// every play and leaves its authored fields as they were.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "assets/ParticleEffectController.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "fightview/ActorTasks.h"
#include "fightview/RunTimeNode.h"
#include "fightview/TimeLineFields.h"
#include "entity/Entity.h"

namespace yarv {

class PlayEffectTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "PlayEffectTask";
  static constexpr const char* kDragEffectLoadPath = "effects/Ardu_drag_01";
  static constexpr float kRopeBaseModelLen = 6;

  enum class EffecType : int32_t { ParticleEffect = 0, ParticleEffect_UI = 1, SoundEffect = 2, Rope = 3 };
  enum class FollowType : int32_t {
    None = 0,
    FollowRelativeTarget_Move = 1,
    FollowRelativeTarget_MoveSpecial = 2,
    FollowRelativeTarget_Move_Rotate = 3
  };

  // Spaces in the path become underscores; the first creation step in run-time mode requests
  // the asset (PreLoadAsset); then the base step.
  void Awake() override;
  // Run-time mode only; once per node: a rope's path becomes "effects/NewRope"; an empty path
  // does nothing; otherwise the asynchronous load starts and m_resLoaded tells whether it came.
  void PreLoadAsset();
  // The base entry; refused while the asset has not arrived; then plays by effecType.
  bool Enter() override;
  // The rope's pull-back countdown, then one step of the effect's controller. Running.
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;
  // The jet path of a hero acting with the drag effect holds for this play only.
  void LoadEffect(engine::Vec3 position, engine::Vec3 scale);
  void LoadSound();
  void LoadRope();
  // Only with stopEffectByStageLife.
  void StopPlay();
  void StopEffect();
  void StopSound();
  void StopRope();
  // The rotation reference: none for UI effects and MoveSpecial; the stage for None and Move;
  // the node's reference transform for Move_Rotate.
  engine::Transform* NativeGetRelativeTargetTrans();
  engine::Transform* m_followRotateTarget();
  engine::Transform* m_followMoveTarget();
  engine::SceneObject* effectObject();
  engine::Quat BaseToRuntimeRot(engine::Quat rotation);
  engine::Quat RuntimeToBaseRot(engine::Quat rotation);
  void ApplyRotationToEffectObject();
  // The path the current play shows (the hero's jet path in place of the drag effect).
  const std::string& playingLoadPath() const { return m_playPath; }

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("effectLoadPath", &PlayEffectTask::effectLoadPath),
                                          engine::JsonField("effecType", &PlayEffectTask::effecType),
                                          engine::JsonField("followType", &PlayEffectTask::followType),
                                          engine::JsonField("offsetPosition", &PlayEffectTask::offsetPosition),
                                          engine::JsonField("baseRotation", &PlayEffectTask::baseRotation),
                                          engine::JsonField("effectScale", &PlayEffectTask::effectScale),
                                          engine::JsonField("playSoundLoop", &PlayEffectTask::playSoundLoop),
                                          engine::JsonField("ropeShootSpeed", &PlayEffectTask::ropeShootSpeed),
                                          engine::JsonField("ropeAnchor", &PlayEffectTask::ropeAnchor),
                                          engine::JsonField("retriveRope", &PlayEffectTask::retriveRope),
                                          engine::JsonField("ropeRetriveTime", &PlayEffectTask::ropeRetriveTime),
                                          engine::JsonField("stopEffectByStageLife",
                                                            &PlayEffectTask::stopEffectByStageLife)));
  }

  std::vector<std::string> m_loadedBundle;  // bundle names whose reference this node holds
  std::string effectLoadPath;
  EffecType effecType = EffecType::ParticleEffect;
  FollowType followType = FollowType::None;
  NodeVec3 offsetPosition;
  NodeQuat baseRotation;
  NodeVec3 effectScale{1, 1, 1};
  bool playSoundLoop = false;
  float ropeShootSpeed = 10;
  AnchorPoint ropeAnchor;
  bool retriveRope = false;
  float ropeRetriveTime = 0;
  bool stopEffectByStageLife = true;
  engine::Ref<engine::SceneObject> m_effectObject;
  int32_t m_playerID = -1;
  std::shared_ptr<engine::AudioClip> m_soundClip;
  float m_ropeRetriveTimeCountDown = 0;
  engine::Ref<CommonEffect::ParticleEffectController> m_effectController;
  engine::Ref<HeroBattleController> m_hero;

 protected:
  void OnDestroy() override;

 private:
  // Records the bundle of `path` when a load of it now would take a reference.
  void NoteBundleReference(const std::string& path, bool throughEffectPool);
  bool m_requested = false;
  std::string m_playPath;
};

class ShatterTask : public RunTimeNode, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "ShatterTask";
  static constexpr int kMaxHitCount = 4;
  static constexpr int kChipCount = 5;

  // The base step; the sphere made a disabled non-trigger.
  void Awake() override;
  // After the base entry: on its point, an enabled trigger, with a rigid body for contacts.
  bool Enter() override;
  // End after a hit or without cut planes; else follows its point.
  TaskState InternalExecute(float deltaTime) override;
  void Exit() override;
  void SetPos();
  // A contact: at most one chip per play, with a cut plane picked by the engine's generator.
  void OnTriggerEnter(engine::Collider* other) override;
  // The node object's sphere (added when missing), radius max(0.1, shatterRange).
  engine::Collider* shatterCollider();

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("shatterRange", &ShatterTask::shatterRange),
                                          engine::JsonField("offsetPosition", &ShatterTask::offsetPosition),
                                          engine::JsonField("shatterRebuildTime", &ShatterTask::shatterRebuildTime),
                                          engine::JsonField("cutPlanes", &ShatterTask::cutPlanes)));
  }

  float shatterRange = 10;
  NodeVec3 offsetPosition;
  float shatterRebuildTime = 10;
  std::vector<std::string> cutPlanes{"effects/CutPlane"};
  engine::Ref<engine::Rigidbody> body;
  bool hited = false;

 private:
  engine::Ref<engine::Collider> _shatterCollider;
};

class AOETask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "AOETask";

  // The base entry; on success, once per play, the targets and their stage paths are gathered.
  bool Enter() override;
  // The first tick launches the sub-stages (ImplementAOETask2). Running (or what that set).
  TaskState InternalExecute(float deltaTime) override;
  // The base exit; the play's run-time state and playTime go back to the authored ones.
  void Exit() override;
  void InitActorStagePath();
  // One sub-stage per target, each inserted before the stage's last sequence entry; then End.
  void ImplementAOETask2();
  // The chained form: one target after another, then the end stage.
  bool ImplementAOETask();
  void PlayerEndStage();

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("targetCameraIndex", &AOETask::targetCameraIndex),
                                          engine::JsonField("AOEExcuteActorIndex", &AOETask::AOEExcuteActorIndex),
                                          engine::JsonField("targetEntityTypes", &AOETask::targetEntityTypes),
                                          engine::JsonField("EndStageLoadPath", &AOETask::EndStageLoadPath)));
  }

  int32_t targetCameraIndex = -1;
  int32_t AOEExcuteActorIndex = -1;
  std::vector<Game::EntityType> targetEntityTypes;
  std::string EndStageLoadPath;
  std::vector<engine::Ref<Game::Creature>> _targetCreatures;
  std::vector<std::string> _targetCreaturesStagePath;
  engine::Ref<Game::Creature> _targetCameraCreature;
  engine::Ref<Game::Creature> _targetAOEExcuteActorCreature;
  bool _ImplementAOETaskState = false;
  bool _InitState = false;

 private:
  ActorTimeLineStage* LoadSubStage(const std::string& path);
  void ImplementCurtainCall();
  void EndStageCurtainCall();
  std::optional<float> m_authoredPlayTime;
};

class PopUpDamageTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "PopUpDamageTask";
  using PopupType = Game::PopupType;

  // After the base entry: EEventKey::BattleUIEvent_PopDamage [popType, multiStep].
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(RunTimeNode::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("popType", &PopUpDamageTask::popType),
                                          engine::JsonField("multiStep", &PopUpDamageTask::multiStep)));
  }

  PopupType popType = PopupType::Pop_All;
  int32_t multiStep = 1;
};

class ExecuteTask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "ExecuteTask";
  static constexpr float kLife = 0.1f;

  float lifeTime() override;
  // After the base entry: EEventKey::BattleLogic_Behead with no arguments.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;

  static constexpr auto JsonFields() { return RunTimeNode::BaseJsonFields(); }
};

}  // namespace yarv
