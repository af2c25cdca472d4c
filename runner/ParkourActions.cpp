/*
 * Carries out the movement actions of a runner stretch: running, jumping an obstacle, running
 * along a wall, flying, flying with an attack, and the final hand-over to the fight. Each Action
 * override calls the base first and then sends the runner off; ground and wall runs put the runner
 * back on the surface every frame in UpdateCall. Runs end through the base OnArrived, while
 * flights ask CheckEnd and may stay active until a landing event. ParkourEnd ends on its first
 * update instead of waiting for arrival.
 */
#include "runner/ParkourActions.h"

#include <cmath>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "fightview/ActorPerformance.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourScene.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(RunToHere);
YARV_REGISTER_TEMPLATE_FIELDS(JumpObstacle);
YARV_REGISTER_TEMPLATE_FIELDS(WallRunToHero);
YARV_REGISTER_TEMPLATE_FIELDS(FlyToHere);
YARV_REGISTER_TEMPLATE_FIELDS(FlyAndAttack);
YARV_REGISTER_TEMPLATE_FIELDS(ParkourEnd);
YARV_REGISTER_TEMPLATE_COMPONENT(ParkourActionSceneView);

using Result = QuickTimeEventDefine::EQuickTimeEventResult;
using Direction = QuickTimeEventDefine::EDirection;
using namespace ParkourJson;

namespace {

// The base, then the class's own keys; a missing "base" is malformed.
template <class J, class Own>
bool ReadEntry(ParkourAction& action, const J& json, Own own) {
  const J* base = Member(json, "base");
  // The order matters: the base places the action itself, and only then are its child parts
  // placed, so they are not dragged along. If the own keys fail, the base values stay applied.
  return base && action.DeserializeBase(*base) && own();
}

}  // namespace

// ---- shared moves ----

bool ParkourMovement::CheckRunOnEarth(bool turn) {
  // Puts the runner on the ground below. The return value says whether ground was found; without
  // it neither place nor direction changes, even when `turn` is set.
  YARV_HOTFIX("ParkourMovement.CheckRunOnEarth", this, turn);
  ActorPerformance* runner = actor.get();
  if (!runner) return false;
  // The ray starts above the runner's centre, so a runner who has sunk slightly below the surface
  // still finds it from above.
  const auto hit = engine::Physics::Raycast(runner->Center() + engine::Vec3{0, kGroundRayUp, 0}, {0, -1, 0},
                                            kGroundRayLength, kGroundMask);
  if (!hit) return false;
  runner->SetCenter(hit->point);
  if (turn) runner->ResetDirection(position());
  return true;
}

// True means that the action may end now. A flight that does not go down ends on arrival. One that
// does starts the landing on its first call after arrival and returns false from then on, so an
// event or a timeout has to end it.
bool ParkourFlight::CheckEnd() {
  YARV_HOTFIX("ParkourFlight.CheckEnd", this);
  ActorPerformance* runner = actor.get();
  if (isDown) {
    if (!isWaitLand && isArrived) {
      // Without a runner, or when Land reports false, there is no landing to wait for, so the
      // action ends at once. Only QTE_Faild counts as failed here; QTE_None, the value without any
      // checkpoint result, does not.
      if (!runner || !runner->Land(qteResult == Result::QTE_Faild)) return true;
      isWaitLand = true;
      runner->RetrieveRope();
    }
    return false;
  }
  if (isArrived) {
    if (runner) runner->RetrieveRope();
    return true;
  }
  return false;
}

// ---- RunToHere ----

bool RunToHere::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("RunToHere.Deserialize_Object", this, json);
  // There are no own keys, so a readable base is enough.
  return ReadEntry(*this, json, [] { return true; });
}

bool RunToHere::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("RunToHere.Deserialize_Node", this);
  return ReadEntry(*this, json, [] { return true; });
}

void RunToHere::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("RunToHere.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  if (runner) runner->RunTo(position());
}

void RunToHere::UpdateCall() {
  YARV_HOTFIX_VOID("RunToHere.UpdateCall", this);
  if (!isRun) return;
  // Passes false because the next line turns the runner in any case, also in frames where no
  // ground is found.
  CheckRunOnEarth(false);
  if (ActorPerformance* runner = actor.get()) runner->ResetDirection(position());
}

// ---- JumpObstacle ----

engine::JsonValue JumpObstacle::Serialize() {
  YARV_HOTFIX("JumpObstacle.Serialize", this);
  // Every key is written even when a reference is empty, since Read refuses an entry that lacks
  // one. A missing box gives a zero centre and size.
  engine::JsonValue o = SerializeHead();
  o["jumpHighestPoint"] = SerializeTransform(jumpHighestPoint.get());
  o["jumpEndPoint"] = SerializeTransform(jumpEndPoint.get());
  engine::Collider* box = obstacle.get();
  o["obstacle"] = SerializeTransform(box ? box->GetTransform() : nullptr);
  o["obstacle_Center"] = Vec(box ? box->center : engine::Vec3{});
  o["obstacle_size"] = Vec(box ? box->size : engine::Vec3{});
  return o;
}

template <class J>
bool JumpObstacle::Read(const J& json) {
  engine::Vec3 centre, size, hpPos, epPos, op;
  engine::Quat hr, er, orr;
  // Everything is read into locals before anything is applied, so a malformed entry leaves the
  // obstacle and the jump points as they were. A zero extent is accepted: size (2, 1, 0) passes
  // and (2, -1, 1) is refused.
  if (!Placement(Member(json, "jumpHighestPoint"), hpPos, hr) || !Placement(Member(json, "jumpEndPoint"), epPos, er) ||
      !Placement(Member(json, "obstacle"), op, orr) || !Vec3Of(Member(json, "obstacle_Center"), centre) ||
      !Vec3Of(Member(json, "obstacle_size"), size) || size.x < 0 || size.y < 0 || size.z < 0)
    return false;
  // The keys are required even when the template lacks the part; their values are then dropped.
  if (engine::Transform* t = jumpHighestPoint.get()) {
    t->SetPosition(hpPos);
    t->SetRotation(hr);
  }
  if (engine::Transform* t = jumpEndPoint.get()) {
    t->SetPosition(epPos);
    t->SetRotation(er);
  }
  if (engine::Collider* box = obstacle.get()) {
    box->GetTransform()->SetPosition(op);
    box->GetTransform()->SetRotation(orr);
    // The box only marks where the jump begins, so it is made a trigger whatever the template
    // says.
    box->isTrigger = true;
    box->center = centre;
    box->size = size;
  }
  return true;
}

bool JumpObstacle::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("JumpObstacle.Deserialize_Object", this, json);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

bool JumpObstacle::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("JumpObstacle.Deserialize_Node", this);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

void JumpObstacle::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("JumpObstacle.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  if (runner) runner->RunTo(position());
  isJumped = false;
}

void JumpObstacle::SetQuickTimeEventResult(EQuickTimeEventResult result) {
  YARV_HOTFIX_VOID("JumpObstacle.SetQuickTimeEventResult", this, result);
  // Stored before the jump, because OnTriggerObstacle reads qteResult to tell Jump whether the
  // checkpoint failed. A result therefore starts the jump without waiting for the box.
  ParkourAction::SetQuickTimeEventResult(result);
  OnTriggerObstacle();
}

void JumpObstacle::UpdateCall() {
  YARV_HOTFIX_VOID("JumpObstacle.UpdateCall", this);
  if (isRun) CheckRunOnEarth(true);
}

void JumpObstacle::CollisionDetection(engine::Ray moveRay, float moveDistance) {
  YARV_HOTFIX_VOID("JumpObstacle.CollisionDetection", this, moveRay, moveDistance);
  // The base may end the action here. If the same move also crosses the box, isRun is already
  // false and no jump starts.
  ParkourAction::CollisionDetection(moveRay, moveDistance);
  if (engine::Collider* box = obstacle.get(); box && RayHits(box, moveRay, moveDistance)) OnTriggerObstacle();
}

// Reached from the checkpoint result and from the box; the first to come wins and isJumped blocks
// the other.
void JumpObstacle::OnTriggerObstacle() {
  YARV_HOTFIX_VOID("JumpObstacle.OnTriggerObstacle", this);
  ActorPerformance* runner = actor.get();
  if (!isRun || isJumped || !runner) return;
  isJumped = true;
  runner->Jump(qteResult == Result::QTE_Faild);
  if (engine::Transform* end = jumpEndPoint.get()) {
    engine::Transform* top = jumpHighestPoint.get();
    // Without a highest point the end point is passed for both. Without an end point the runner
    // still gets Jump, but no path to follow.
    runner->JumpTo(end->Position(), top ? top->Position() : end->Position());
  }
}

// ---- WallRunToHero ----

engine::JsonValue WallRunToHero::Serialize() {
  YARV_HOTFIX("WallRunToHero.Serialize", this);
  engine::JsonValue o = SerializeHead();
  // Stored as the enum's number, so renumbering EDirection would change the meaning of existing
  // level files.
  o["Side"] = static_cast<int32_t>(wallSide);
  return o;
}

template <class J>
bool WallRunToHero::Read(const J& json) {
  const auto side = Int(Member(json, "Side"));
  if (!side) return false;
  wallSide = static_cast<Direction>(*side);
  return true;
}

bool WallRunToHero::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("WallRunToHero.Deserialize_Object", this, json);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

bool WallRunToHero::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("WallRunToHero.Deserialize_Node", this);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

void WallRunToHero::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("WallRunToHero.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  if (runner) runner->RunToOnWall(position(), wallSide);
}

void WallRunToHero::UpdateCall() {
  YARV_HOTFIX_VOID("WallRunToHero.UpdateCall", this);
  if (isRun) CheckRunOnWall();
}

// Keeps the runner at a fixed gap from the wall and facing the target. A frame in which the ray
// finds no wall changes nothing.
void WallRunToHero::CheckRunOnWall() {
  YARV_HOTFIX_VOID("WallRunToHero.CheckRunOnWall", this);
  ActorPerformance* runner = actor.get();
  if (!runner) return;
  const engine::Vec3 p = runner->Center();
  // Close to the target the correction stops, leaving the last stretch to the runner's own move.
  if ((p - position()).Magnitude() < kWallFreeDistance) return;
  const engine::Vec3 right = runner->GetTransform()->Rotation() * engine::Vec3{1, 0, 0};
  engine::Vec3 origin, dir;
  if (wallSide == Direction::Right) {
    // Starts 2 units on the side away from the wall, so a runner who has slipped into it is still
    // put back. With the runner at x = 0, right along +x and a wall face at x = 0.5, the ray runs
    // from -2 to 2 and hits at 0.5.
    origin = p - right * 2.0f;
    dir = right;
  } else if (wallSide == Direction::Left) {
    origin = p + right * 2.0f;
    dir = right * -1.0f;
  } else {
    // No other direction has a wall to look for.
    return;
  }
  const auto hit = engine::Physics::Raycast(origin, dir, 4, kGroundMask);
  if (!hit) return;
  // The gap is taken back towards the runner's side: a right wall hit at x = 0.5 gives 0.5 minus
  // kWallGap. A left wall mirrors this.
  runner->SetCenter(wallSide == Direction::Right ? hit->point - right * kWallGap : hit->point + right * kWallGap);
  runner->ResetDirection(position());
}

void WallRunToHero::OnArrived() {
  YARV_HOTFIX_VOID("WallRunToHero.OnArrived", this);
  ParkourAction::OnArrived();
  // EndAction leaves actor set, so the runner can still be taken off the wall after the action has
  // ended.
  if (ActorPerformance* runner = actor.get()) runner->LeaveRunOnWall();
}

// ---- FlyToHere ----

engine::JsonValue FlyToHere::Serialize() {
  YARV_HOTFIX("FlyToHere.Serialize", this);
  engine::JsonValue o = SerializeHead();
  o["isDown"] = isDown;
  return o;
}

template <class J>
bool FlyToHere::Read(const J& json) {
  const auto down = BoolAt(Member(json, "isDown"));
  if (!down) return false;
  isDown = *down;
  return true;
}

bool FlyToHere::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("FlyToHere.Deserialize_Object", this, json);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

bool FlyToHere::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("FlyToHere.Deserialize_Node", this);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

void FlyToHere::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("FlyToHere.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  if (runner) runner->ShootAndFlyTo(position());
  // Cleared for each run; a flag left from an earlier one would keep CheckEnd from starting the
  // landing.
  isWaitLand = false;
}

void FlyToHere::HandlerEvent(const std::string& param) {
  YARV_HOTFIX_VOID("FlyToHere.HandlerEvent", this, param);
  // Sent by the runner's animation and relayed only while the action runs. It ends a downward
  // flight that CheckEnd has left waiting.
  if (param == "endland") EndAction();
}

// Does not call the base, which would end the action at once and cut off the landing.
void FlyToHere::OnArrived() {
  YARV_HOTFIX_VOID("FlyToHere.OnArrived", this);
  if (isRun && CheckEnd()) EndAction();
}

// ---- FlyAndAttack ----

engine::JsonValue FlyAndAttack::Serialize() {
  YARV_HOTFIX("FlyAndAttack.Serialize", this);
  engine::JsonValue o = SerializeHead();
  o["isDown"] = isDown;
  o["attackDelay"] = Number(attackDelay);
  o["attackParam"] = attackParam;
  engine::Collider* first = firstMoveTarget.get();
  o["firstMoveTarget"] = SerializeTransform(first ? first->GetTransform() : nullptr);
  o["bloodEffectPos"] = SerializeTransform(bloodEffectPos.get());
  return o;
}

template <class J>
bool FlyAndAttack::Read(const J& json) {
  const auto down = BoolAt(Member(json, "isDown"));
  const auto delay = Float(Member(json, "attackDelay"));
  const auto param = Int(Member(json, "attackParam"));
  engine::Vec3 fp, bp;
  engine::Quat fr, br;
  // Checked as a whole before any field changes. The effect path and the attack speed are not
  // among the keys, so a level entry cannot set them.
  if (!down || !delay || !param || !Placement(Member(json, "firstMoveTarget"), fp, fr) ||
      !Placement(Member(json, "bloodEffectPos"), bp, br))
    return false;
  isDown = *down;
  attackDelay = *delay;
  attackParam = *param;
  if (engine::Collider* first = firstMoveTarget.get()) {
    first->GetTransform()->SetPosition(fp);
    first->GetTransform()->SetRotation(fr);
  }
  if (engine::Transform* blood = bloodEffectPos.get()) {
    blood->SetPosition(bp);
    blood->SetRotation(br);
  }
  return true;
}

bool FlyAndAttack::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("FlyAndAttack.Deserialize_Object", this, json);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

bool FlyAndAttack::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("FlyAndAttack.Deserialize_Node", this);
  return ReadEntry(*this, json, [&] { return Read(json); });
}

void FlyAndAttack::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("FlyAndAttack.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  engine::Collider* first = firstMoveTarget.get();
  // The flight has two legs, and the first goes to firstMoveTarget. Without that collider the
  // runner flies straight to the action's position; the second step then never begins, and no
  // attack follows.
  if (runner) runner->ShootAndFlyTo(first ? first->GetTransform()->Position() : position());
  isWaitLand = false;
}

void FlyAndAttack::CollisionDetection(engine::Ray moveRay, float moveDistance) {
  YARV_HOTFIX_VOID("FlyAndAttack.CollisionDetection", this, moveRay, moveDistance);
  ParkourAction::CollisionDetection(moveRay, moveDistance);
  engine::Collider* first = firstMoveTarget.get();
  // isSecondStep lets the first target count once; crossing it again would restart both the flight
  // and the attack delay.
  if (isSecondStep || !first || !RayHits(first, moveRay, moveDistance)) return;
  secondBeginTime = static_cast<float>(Object()->GetEngine().Time().unscaledTime);
  isSecondStep = true;
  if (ActorPerformance* runner = actor.get()) runner->ShootAndFlyTo(position());
}

// Prefers the runner's own animator reference and falls back to a component on the same object.
// With neither, the call has no effect.
void FlyAndAttack::SetRunnerAnimationSpeed(float value) {
  YARV_HOTFIX_VOID("FlyAndAttack.SetRunnerAnimationSpeed", this, value);
  ActorPerformance* runner = actor.get();
  if (!runner) return;
  engine::Animator* a = runner->animator.get();
  if (!a) a = runner->Object()->GetComponent<engine::Animator>();
  if (a) a->speed = value;
}

void FlyAndAttack::UpdateCall() {
  YARV_HOTFIX_VOID("FlyAndAttack.UpdateCall", this);
  if (!isRun || isAttacked || !isSecondStep) return;
  // Uses unscaled time, so slow motion does not stretch the delay. The limit itself is not enough:
  // with a begin of 10 and a delay of 0.5, time 10.5 still waits and 10.6 attacks.
  if (!(Object()->GetEngine().Time().unscaledTime > double(secondBeginTime) + attackDelay)) return;
  // Latched before the test for 0, so a flight without an attack is also settled here and not
  // examined again each frame.
  isAttacked = true;
  if (attackParam == 0) return;
  // The changed speed lasts until OnArrived sets it back to 1.
  SetRunnerAnimationSpeed(attackSpeed);
  if (ActorPerformance* runner = actor.get()) runner->Attack(attackParam);
}

void FlyAndAttack::OnArrived() {
  YARV_HOTFIX_VOID("FlyAndAttack.OnArrived", this);
  if (!isRun) return;
  const bool end = CheckEnd();
  // CheckEnd has just begun a landing. The timeout is started once as a fallback, so the action
  // also ends if the "endland" event never comes.
  if (isWaitLand && !m_waitingEnd) {
    m_waitingEnd = true;
    Object()->GetEngine().Routines().Start(this, WaitEnd(kLandTimeout));
  }
  if (end) EndAction();
  // Done whether the action ended or is waiting, so that the landing does not play at the attack's
  // speed.
  SetRunnerAnimationSpeed(1);
}

// A routine: its hot-fix check is OnArrived's.
engine::Routine FlyAndAttack::WaitEnd(float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  // Usually not reached after an "endland", because EndAction stops this object's routines; if it
  // is, the isRun test makes the call do nothing.
  EndAction();
}

void FlyAndAttack::HandlerEvent(const std::string& param) {
  YARV_HOTFIX_VOID("FlyAndAttack.HandlerEvent", this, param);
  if (param == "endland") {
    EndAction();
  } else if (param == "endattack") {
    engine::Transform* at = bloodEffectPos.get();
    if (at && CommonEffectManager::Inited() && !CommonEffectManager::Destroyed())
      CommonEffectManager::Instance()->PlayEffect(bloodEffectPath, std::nullopt, nullptr, std::nullopt, std::nullopt,
                                                  nullptr, at->Position());
  }
}

// ---- ParkourEnd ----

bool ParkourEnd::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourEnd.Deserialize_Object", this, json);
  // Neither a missing nor a malformed base is a failure here. A false result would make the scene
  // reader drop the entry, and with it the step that leads to the fight.
  if (const engine::JsonValue* base = Member(json, "base")) (void)DeserializeBase(*base);
  return true;
}

bool ParkourEnd::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourEnd.Deserialize_Node", this);
  if (const engine::JsonNode* base = Member(json, "base")) (void)DeserializeBase(*base);
  return true;
}

void ParkourEnd::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("ParkourEnd.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  // The run is only started; the next UpdateCall ends the action without waiting for the runner to
  // get there.
  if (runner) runner->RunTo(position());
}

void ParkourEnd::UpdateCall() {
  YARV_HOTFIX_VOID("ParkourEnd.UpdateCall", this);
  if (!isRun) return;
  // Comes before EndAction, so the scene has the request to end before it hears that this action
  // is over.
  JumpToFightScene();
  EndAction();
}

void ParkourEnd::JumpToFightScene() {
  YARV_HOTFIX_VOID("ParkourEnd.JumpToFightScene", this);
  if (ParkourScene* scene = parkourScene.get()) {
    scene->RequestEnd();
  } else {
    // With the scene gone, the fight step is requested directly, so the game can still move on
    // from the runner stretch.
    RequestFightStep(FightStep::ParkourEnd);
  }
}

}  // namespace yarv
