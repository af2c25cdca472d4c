#pragma once
// The six movement actions of a runner stretch (see ParkourAction.h for the life they share).
//
// - RunToHere: runs to its position, snapping to the ground each frame; ends on arrival.
// - JumpObstacle: runs to its position; the first of the checkpoint's grade or the move ray
//   hitting `obstacle` starts the jump (once) to `jumpEndPoint` through `jumpHighestPoint`.
// - WallRunToHero: runs along the wall on `wallSide`, kept 1.3 units off it by a side ray until
//   within kWallFreeDistance of its end; leaves the wall run on arrival.
// - FlyToHere: flies on the ropes to its position; without `isDown` it ends on arrival, with it
//   the runner lands and the action ends on "endland" (at once when the runner was not flying).
// - FlyAndAttack: flies to `firstMoveTarget`, then on to its position; `attackDelay` seconds of
//   real time after the waypoint it strikes once (`attackParam` 1 or 2; 0: no strike); ends as
//   FlyToHere does, or kLandTimeout seconds of game time after the landing began.
// - ParkourEnd: runs to its position and, on its first driven frame, asks for the step
//   ParkourEnd and ends; the stretch is marked completed only when the result is still Win.
//
// The ground ray starts kGroundRayUp above the runner, points down, is kGroundRayLength long
// and hits layer mask 1 only; the wall ray starts 2 units to the side and is 4 long.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/Routine.h"
#include "runner/ParkourAction.h"

namespace yarv {

class ParkourMovement : public ParkourAction {
 public:
  static constexpr float kGroundRayUp = 2;
  static constexpr float kGroundRayLength = 6;
  static constexpr int32_t kGroundMask = 1;

  // Snaps the runner to the ground under it; true on a hit (then, with `turn`, it faces this
  // action's position).
  bool CheckRunOnEarth(bool turn);
};

class RunToHere : public engine::Cloneable<RunToHere, ParkourMovement> {
 public:
  static constexpr std::string_view kTypeName = "RunToHere";
  std::string_view TypeName() const override { return "YarvGame.RunToHere"; }
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void UpdateCall() override;
};

class JumpObstacle : public engine::Cloneable<JumpObstacle, ParkourMovement> {
 public:
  static constexpr std::string_view kTypeName = "JumpObstacle";
  engine::Ref<engine::Collider> obstacle;
  engine::Ref<engine::Transform> jumpHighestPoint;
  engine::Ref<engine::Transform> jumpEndPoint;
  bool isJumped = false;

  static auto TemplateFields() {
    return std::tuple_cat(ParkourAction::TemplateFields(),
                          std::make_tuple(engine::TemplateField("obstacle", &JumpObstacle::obstacle),
                                          engine::TemplateField("jumpHighestPoint", &JumpObstacle::jumpHighestPoint),
                                          engine::TemplateField("jumpEndPoint", &JumpObstacle::jumpEndPoint)));
  }

  std::string_view TypeName() const override { return "YarvGame.JumpObstacle"; }
  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void SetQuickTimeEventResult(EQuickTimeEventResult result) override;
  void UpdateCall() override;
  void CollisionDetection(engine::Ray moveRay, float moveDistance) override;
  void OnTriggerObstacle();

 private:
  template <class J>
  bool Read(const J& json);
};

class WallRunToHero : public engine::Cloneable<WallRunToHero, ParkourMovement> {
 public:
  static constexpr std::string_view kTypeName = "WallRunToHero";
  static constexpr float kWallFreeDistance = 6;
  static constexpr float kWallGap = 1.3f;
  QuickTimeEventDefine::EDirection wallSide = QuickTimeEventDefine::EDirection::Left;

  static auto TemplateFields() {
    return std::tuple_cat(ParkourAction::TemplateFields(),
                          std::make_tuple(engine::TemplateField("wallSide", &WallRunToHero::wallSide)));
  }

  std::string_view TypeName() const override { return "YarvGame.WallRunToHero"; }
  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void UpdateCall() override;
  void OnArrived() override;
  void CheckRunOnWall();

 private:
  template <class J>
  bool Read(const J& json);
};

// The flights' shared end: see FlyToHere.
class ParkourFlight : public ParkourMovement {
 public:
  bool isDown = false;
  bool isWaitLand = false;

  // Whether the action may end now; starts the landing when it should.
  bool CheckEnd();
};

class FlyToHere : public engine::Cloneable<FlyToHere, ParkourFlight> {
 public:
  static constexpr std::string_view kTypeName = "FlyToHere";
  static auto TemplateFields() {
    return std::tuple_cat(ParkourAction::TemplateFields(),
                          std::make_tuple(engine::TemplateField("isDown", &FlyToHere::isDown)));
  }
  std::string_view TypeName() const override { return "YarvGame.FlyToHere"; }
  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void HandlerEvent(const std::string& param) override;
  void OnArrived() override;

 private:
  template <class J>
  bool Read(const J& json);
};

class FlyAndAttack : public engine::Cloneable<FlyAndAttack, ParkourFlight> {
 public:
  static constexpr std::string_view kTypeName = "FlyAndAttack";
  static constexpr float kLandTimeout = 0.8f;
  engine::Ref<engine::Collider> firstMoveTarget;
  float attackDelay = 1;
  engine::Ref<engine::Transform> bloodEffectPos;
  int32_t attackParam = 1;
  std::string bloodEffectPath = "effects/Ardu_Blood_SJ";
  bool isSecondStep = false;
  float secondBeginTime = 0;
  bool isAttacked = false;
  float attackSpeed = 2;

  static auto TemplateFields() {
    return std::tuple_cat(ParkourAction::TemplateFields(),
                          std::make_tuple(engine::TemplateField("isDown", &FlyAndAttack::isDown),
                                          engine::TemplateField("firstMoveTarget", &FlyAndAttack::firstMoveTarget),
                                          engine::TemplateField("attackDelay", &FlyAndAttack::attackDelay),
                                          engine::TemplateField("bloodEffectPos", &FlyAndAttack::bloodEffectPos),
                                          engine::TemplateField("attackParam", &FlyAndAttack::attackParam),
                                          engine::TemplateField("bloodEffectPath", &FlyAndAttack::bloodEffectPath),
                                          engine::TemplateField("attackSpeed", &FlyAndAttack::attackSpeed)));
  }

  std::string_view TypeName() const override { return "YarvGame.FlyAndAttack"; }
  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void HandlerEvent(const std::string& param) override;
  void UpdateCall() override;
  void CollisionDetection(engine::Ray moveRay, float moveDistance) override;
  void OnArrived() override;

 private:
  template <class J>
  bool Read(const J& json);
  engine::Routine WaitEnd(float seconds);
  void SetRunnerAnimationSpeed(float value);
  bool m_waitingEnd = false;
};

class ParkourEnd : public engine::Cloneable<ParkourEnd, ParkourMovement> {
 public:
  static constexpr std::string_view kTypeName = "ParkourEnd";
  std::string_view TypeName() const override { return "YarvGame.ParkourEnd"; }
  // A failure inside "base" keeps what was read before it; the entry always reads.
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void UpdateCall() override;
  void JumpToFightScene();
};

// A component of the action templates' scene views; it has nothing of its own.
class ParkourActionSceneView : public engine::Cloneable<ParkourActionSceneView, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ParkourActionSceneView";
};

}  // namespace yarv
