#pragma once
// Moves and animates one runner hero along scripted paths: running on the ground and on walls,
// the jump arc, flying on gas jets with the two grappling ropes, landing, attacking and
// struggling. It lives on a shell object (with its animator and rope anchors) into which
// SetActor dissolves the hero's model. The runner scene calls UpdateCall once per fixed step.
//
// Time: UpdateCall takes the scaled frame time; the jump arc runs on the real-time clock
// (`realTime`, the engine's real time since start-up unless a test injects another), so slow
// motion does not slow it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"
#include "entity/ActorActionDefine.h"

namespace yarv {

class ActorData;

class ActorPerformance : public engine::Cloneable<ActorPerformance, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ActorPerformance";
  using TransmitHandlerEvent = engine::Delegate<std::string>;

  static constexpr std::string_view kJetNodePath = "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_M01/Ardu_drag_01";
  static constexpr std::string_view kJetParentPath = "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01";
  static constexpr std::string_view kLeftRopePath = "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_L01/qigang_L01";
  static constexpr std::string_view kRightRopePath = "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_R01/qigang_R01";
  static constexpr std::string_view kRopePath = "effects/NewRope";

  engine::Event<std::string> transmitHandlerEvent;
  engine::Ref<engine::Animator> animator;  // unset: the animator on this object
  engine::Ref<engine::SceneObject> jetEffect;
  std::string jetEffectPath = "effects/Ardu_drag_01";
  int32_t jetEffectID = -1;
  engine::Vec3 shootTarget;
  float maxSpeed = 80;
  float runSpeed = 40;
  float speed = 40;
  float acceleration = 0;
  float airResistance = 60;
  engine::Vec3 direction;
  engine::Vec3 oldPostion;
  bool isPauseCommonMove = false;
  // Unset when SetActor runs: the shell's children "LeftRopeAnchor" and "RightRopeAnchor".
  engine::Ref<engine::Transform> leftRopeAnchor;
  engine::Ref<engine::Transform> rightRopeAnchor;
  engine::Ref<engine::SceneObject> m_ropeL;
  engine::Ref<engine::SceneObject> m_ropeR;
  // Whether loading each rope took a reference on the rope's bundle (a pool hit takes none);
  // only those are given back when the component goes.
  bool m_ropeLHoldsBundle = false;
  bool m_ropeRHoldsBundle = false;
  // The real-time clock of the jump arc, in seconds.
  std::function<double()> realTime;
  std::shared_ptr<ActorData> actorData;  // the actor's fight data; only scripts set and read it

  // Set on the shell's template; unset, the animator on this object and the shell's children
  // named for the anchors.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("animator", &ActorPerformance::animator),
                           engine::TemplateField("leftRopeAnchor", &ActorPerformance::leftRopeAnchor),
                           engine::TemplateField("rightRopeAnchor", &ActorPerformance::rightRopeAnchor));
  }

  static const std::array<engine::Quat, 3>& LeftRandomDir();
  static const std::array<engine::Quat, 3>& RightRandomDir();

  // Dissolves the model into this object and finds the jet node and the rope anchors' bones.
  void SetActor(engine::SceneObject* model);
  engine::Vec3 Center();
  void SetCenter(engine::Vec3 p);
  float GetSpeed() const;
  bool IsPauseMove() const;
  void SetIsPauseMove(bool pause);

  void Move(engine::Vec3 target);
  void MoveTo(engine::Vec3 target, float setSpeed, float setAcceleration);
  void RunTo(engine::Vec3 target);
  void RunToOnWall(engine::Vec3 target, QuickTimeEventDefine::EDirection wallSide);
  void LeaveRunOnWall();
  void ResetDirection(engine::Vec3 target);
  void FlyTo(engine::Vec3 target);
  void Shoot(int32_t type, engine::Vec3 target);
  void ShootAndFlyTo(engine::Vec3 target);
  void FlyToImmediately(engine::Vec3 target, float setSpeed, bool accelerate);
  void StruggleToFly(engine::Vec3 target);
  void Accelerate();
  void Attack(int32_t type);
  void Jump(bool failed);
  // Suspends the per-step move and runs the jump arc to the target, rising to `highestPoint`'s
  // height. At speed 0 (an arc of no end) the actor lands on the target at once.
  void JumpTo(engine::Vec3 target, engine::Vec3 highestPoint);
  // True (and the move suspended until "endland") when the base layer plays "fly" or
  // "fly_accelerate"; false otherwise. "isfly" becomes 0 either way.
  bool Land(bool failed);
  void StopMove();
  void StopAndStruggle();
  void ChangeAnimationParam(const std::string& name, int32_t value);
  void RealMove();
  float GetMoveDistance();
  engine::Ray GetMoveRay();
  void LaunchRope(engine::Vec3 target);
  void RetrieveRope();
  void SpeedChange(float setSpeed, float setAcceleration);
  void PlayClipSound(int32_t value);
  void ClearPlayClipSoundState();

  // One fixed step of the move by the scaled frame time, then the jet effect.
  void UpdateCall();
  void UpdateCall(float dt);
  void AccelerationEffect();
  // An animation event of the model; passed on to every transmitHandlerEvent listener.
  void HandlerEvent(const std::string& name);
  // A copy's animator and anchors are the copy's own.
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDestroyed() override;

 private:
  // The animator, taken from this object when the field is unset.
  engine::Animator* Anim();
  void Notify(bool flag, int32_t action);
  void Play(std::string_view state);
  engine::Routine JumpRoutine(engine::Vec3 target, float highest);
  double Now() const;
  engine::SceneObject* LoadRope(bool& holdsBundle);
  void ReturnRope(engine::Ref<engine::SceneObject>& rope, bool& holdsBundle);
};

}  // namespace yarv
