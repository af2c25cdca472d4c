/*
 * Runs the stretch in which a giant grabs at the runner, as a state machine kept in currentState.
 * Action sends the runner to firstMoveTarget; on the way the giant starts its grab, and the first
 * checkpoint's result is held until the move ray hits that target. A passed checkpoint leads past
 * the giant to an escape target and on to this action's position. A failed one leads into the
 * hand, where the giant's animation events open a second checkpoint that decides between escape
 * and death. UpdateCall and CollisionDetection do the work of the current state, and the
 * transitions go through ChangeState.
 */
#include "runner/ParkourGorunCatch.h"

#include <algorithm>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "fightview/ActorPerformance.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourScene.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourGorunCatch);

using Result = QuickTimeEventDefine::EQuickTimeEventResult;
using namespace ParkourJson;

namespace {

// Points a reference at the clone of its object. An object that is not in the map keeps its
// reference, so a clone can still share things outside the copied set. The cast is unchecked: the
// map has to pair an object with a clone of the same type.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}

// Lets callers pass an unset collider on; Read's place and ActorMoveTo both skip a null transform.
engine::Transform* TransformOf(engine::Collider* c) { return c ? c->GetTransform() : nullptr; }

}  // namespace

void ParkourGorunCatch::OnStart() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.OnStart", this);
  ParkourAction::OnStart();
  if (MonsterPerfomance* giant = monster.get()) {
    giant->ChangeAnimationParam("patrol", 0);
    giant->PlayAnimation("stand");
  }
}

// Unhooks only what Action hooked, as m_listening records. The handler is bound to this, so it
// must be gone before the component is.
void ParkourGorunCatch::OnDestroyed() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.OnDestroyed", this);
  // The giant's event does not keep this component alive.
  if (MonsterPerfomance* giant = monster.get(); giant && m_listening)
    giant->RemoveTransmitHandlerEvent(MonsterPerfomance::TransmitHandler::Bind<&ParkourGorunCatch::HandlerMonsterEvent>(this));
  m_listening = false;
  ParkourAction::OnDestroyed();
}

// ---- level file ----

engine::JsonValue ParkourGorunCatch::Serialize() {
  YARV_HOTFIX("ParkourGorunCatch.Serialize", this);
  engine::JsonValue o = SerializeHead();
  o["exQte"] = SerializeQTETrigger(caughtqteData.get());
  o["isDown"] = isDown;
  o["attackParam"] = attackParam;
  o["attackDelay"] = Number(attackDelay);
  o["distance"] = Number(distanceFromFirstmoveToActiveGorun);
  // Read takes neither moveType nor caughtType back, so loading leaves both as they already are.
  o["moveType"] = static_cast<int32_t>(moveType);
  o["caughtType"] = static_cast<int32_t>(caughtType);
  MonsterPerfomance* giant = monster.get();
  o["monster"] = SerializeTransform(giant ? giant->GetTransform() : nullptr);
  o["firstMoveTarget"] = SerializeTransform(TransformOf(firstMoveTarget.get()));
  engine::JsonValue escapes = engine::JsonValue::array();
  // An unset target still gets its entry, so an index in the file stays the index in the vector,
  // which Read pairs up one by one.
  for (const auto& e : escapeTargets) escapes.push_back(SerializeTransform(TransformOf(e.get())));
  o["escapeTargets"] = escapes;
  o["escapeFromHand"] = SerializeTransform(TransformOf(escapeFromHand.get()));
  engine::JsonValue points = engine::JsonValue::array();
  for (const auto& p : caughtPoints) points.push_back(SerializeTransform(p.get()));
  o["caughtPoints"] = points;
  engine::JsonValue speeds = engine::JsonValue::array();
  for (float s : caughtAnimaSpeeds) speeds.push_back(Number(s));
  o["caughtAnimaSpeeds"] = speeds;
  engine::JsonValue names = engine::JsonValue::array();
  for (const auto& n : caughtAnimaName) names.push_back(n);
  o["caughtAnimaName"] = names;
  o["bloodEffectPos"] = SerializeTransform(bloodEffectPos.get());
  return o;
}

// Works in two phases: everything is parsed into locals first and applied only after the last step
// that can fail. A false return therefore leaves the placements, numbers and names below
// untouched. A new field should keep to this split.
template <class J>
bool ParkourGorunCatch::Read(const J& json) {
  struct Placed {
    engine::Vec3 pos;
    engine::Quat ro;
  };
  const auto down = BoolAt(Member(json, "isDown"));
  const auto param = Int(Member(json, "attackParam"));
  const auto delay = Float(Member(json, "attackDelay"));
  const auto distance = Float(Member(json, "distance"));
  Placed giant, first, hand, blood;
  if (!down || !param || !delay || !distance || !Placement(Member(json, "monster"), giant.pos, giant.ro) ||
      !Placement(Member(json, "firstMoveTarget"), first.pos, first.ro) ||
      !Placement(Member(json, "escapeFromHand"), hand.pos, hand.ro))
    return false;
  // This key may be absent, and the effect position then stays where it is. If present but
  // unreadable, it fails the whole read.
  const J* bloodJson = Member(json, "bloodEffectPos");
  if (bloodJson && !Placement(bloodJson, blood.pos, blood.ro)) return false;
  // The arrays: element-wise up to the shorter of the template's and the file's.
  const J* escapesJson = Member(json, "escapeTargets");
  const J* pointsJson = Member(json, "caughtPoints");
  const J* speedsJson = Member(json, "caughtAnimaSpeeds");
  const J* namesJson = Member(json, "caughtAnimaName");
  if (!escapesJson || !IsArray(*escapesJson) || !pointsJson || !IsArray(*pointsJson) || !speedsJson ||
      !IsArray(*speedsJson) || !namesJson || !IsArray(*namesJson))
    return false;
  // With three targets here and five in the file, three are read and the rest ignored; with two in
  // the file, the third target keeps its place. The vectors never grow or shrink, and the other
  // three arrays follow the same rule.
  std::vector<Placed> escapes(std::min(escapeTargets.size(), Count(*escapesJson)));
  for (size_t i = 0; i < escapes.size(); ++i)
    if (!Placement(At(*escapesJson, i), escapes[i].pos, escapes[i].ro)) return false;
  std::vector<Placed> points(std::min(caughtPoints.size(), Count(*pointsJson)));
  for (size_t i = 0; i < points.size(); ++i)
    if (!Placement(At(*pointsJson, i), points[i].pos, points[i].ro)) return false;
  std::vector<float> speeds(std::min(caughtAnimaSpeeds.size(), Count(*speedsJson)));
  for (size_t i = 0; i < speeds.size(); ++i) {
    const auto s = Float(At(*speedsJson, i));
    if (!s) return false;
    speeds[i] = *s;
  }
  std::vector<std::string> names(std::min(caughtAnimaName.size(), Count(*namesJson)));
  for (size_t i = 0; i < names.size(); ++i) {
    const auto n = StringAt(At(*namesJson, i));
    if (!n) return false;
    names[i] = *n;
  }
  // The escape checkpoint is optional in the file. It is read last because it works on
  // caughtqteData directly instead of on a local, and it is then put under this action's transform
  // if it has another parent.
  if (const J* ex = Member(json, "exQte")) {
    if (!DeserializeQTETrigger(*ex, caughtqteData)) return false;
    if (QTETrigger* t = caughtqteData.get(); t && t->CachedTransform()->Parent() != CachedTransform())
      t->CachedTransform()->SetParent(CachedTransform(), true);
  }
  const auto place = [](engine::Transform* t, const Placed& p) {
    if (!t) return;
    t->SetPosition(p.pos);
    t->SetRotation(p.ro);
  };
  isDown = *down;
  attackParam = *param;
  attackDelay = *delay;
  distanceFromFirstmoveToActiveGorun = *distance;
  if (MonsterPerfomance* g = monster.get()) place(g->GetTransform(), giant);
  place(TransformOf(firstMoveTarget.get()), first);
  place(TransformOf(escapeFromHand.get()), hand);
  for (size_t i = 0; i < escapes.size(); ++i) place(TransformOf(escapeTargets[i].get()), escapes[i]);
  for (size_t i = 0; i < points.size(); ++i) place(caughtPoints[i].get(), points[i]);
  // The parsed vectors are never longer than their targets, so the copy stays in bounds; elements
  // past the file's count keep their values.
  std::copy(speeds.begin(), speeds.end(), caughtAnimaSpeeds.begin());
  std::copy(names.begin(), names.end(), caughtAnimaName.begin());
  if (bloodJson) place(bloodEffectPos.get(), blood);
  return true;
}

bool ParkourGorunCatch::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourGorunCatch.Deserialize_Object", this, json);
  // "base" is required and read first. If Read then fails, nothing here takes back what
  // DeserializeBase has already set.
  const engine::JsonValue* base = Member(json, "base");
  return base && DeserializeBase(*base) && Read(json);
}

bool ParkourGorunCatch::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourGorunCatch.Deserialize_Node", this);
  const engine::JsonNode* base = Member(json, "base");
  return base && DeserializeBase(*base) && Read(json);
}

// ---- play ----

int32_t ParkourGorunCatch::GrabIndex() {
  YARV_HOTFIX("ParkourGorunCatch.GrabIndex", this);
  // caughtType is one index into four parallel arrays, so it must fit all of them: with the value
  // 2, three escape targets but only two animation names give -1. Callers must check for -1 before
  // indexing.
  const auto i = static_cast<size_t>(caughtType);
  if (static_cast<int32_t>(caughtType) >= 0 && i < escapeTargets.size() && i < caughtPoints.size() &&
      i < caughtAnimaSpeeds.size() && i < caughtAnimaName.size())
    return static_cast<int32_t>(i);
  // Logged once per component, because CollisionDetection asks for the index on every call during
  // a miss.
  if (!m_grabLogged)
    LogUtils::LogError("ParkourGorunCatch \"" + Object()->Name() + "\": the grab " +
                       std::to_string(static_cast<int32_t>(caughtType)) + " is missing from its arrays");
  m_grabLogged = true;
  return -1;
}

void ParkourGorunCatch::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.Action", this, scene, runner);
  ParkourAction::Action(scene, runner);
  // The escape checkpoint gets its runner now but stays closed until the giant's "catchEnd" event
  // restarts it for a held runner.
  if (QTETrigger* escape = caughtqteData.get()) {
    escape->Action(this, runner);
    escape->Close();
  } else {
    LogUtils::LogError("ParkourGorunCatch \"" + Object()->Name() + "\" has no escape checkpoint (\"exQte\")");
  }
  // Failure is the starting value, so a first checkpoint that never reports a result leads to the
  // grab.
  firstResult = Result::QTE_Faild;
  ActorMoveTo(TransformOf(firstMoveTarget.get()), false);
  currentState = StateStep::SS_Gorun_Wait;
  // The flag keeps a second Action from adding the handler twice, which would handle each giant
  // event twice.
  if (MonsterPerfomance* giant = monster.get(); giant && !m_listening) {
    giant->AddTransmitHandlerEvent(MonsterPerfomance::TransmitHandler::Bind<&ParkourGorunCatch::HandlerMonsterEvent>(this));
    m_listening = true;
  }
  isGorunAction = false;
  isWaitLand = false;
}

// Moves the runner in the way moveType asks for. noShot matters only to flights, where it moves
// the runner on without shooting the ropes again. An unset target or another move type gives no
// order, so the runner's last one stands.
void ParkourGorunCatch::ActorMoveTo(engine::Transform* target, bool noShot) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.ActorMoveTo", this, target, noShot);
  ActorPerformance* runner = actor.get();
  if (!runner || !target) return;
  switch (moveType) {
    case PlayerMoveType::PMT_Fly:
      if (noShot) runner->Move(target->Position());
      else runner->ShootAndFlyTo(target->Position());
      break;
    case PlayerMoveType::PMT_Run: runner->RunTo(target->Position()); break;
    default: break;
  }
}

// Only runs are snapped to the ground; a flight would be pulled down from its path.
void ParkourGorunCatch::MoveCheck() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.MoveCheck", this);
  if (moveType == PlayerMoveType::PMT_Run) CheckRunOnEarth(true);
}

// Puts the runner's centre at the giant's hand plus an offset. The hand moves with the animation,
// so UpdateCall repeats this while the runner is held or being eaten.
void ParkourGorunCatch::CaughtPosition() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.CaughtPosition", this);
  ActorPerformance* runner = actor.get();
  MonsterPerfomance* giant = monster.get();
  engine::Transform* hand = giant ? giant->reachPostion.get() : nullptr;
  if (runner && hand) runner->SetCenter(hand->Position() + caughtActorOffset);
}

void ParkourGorunCatch::GorunAction(const std::string& animaName, engine::Vec3 caughtPoint, float animaSpeed) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.GorunAction", this, animaName, caughtPoint, animaSpeed);
  MonsterPerfomance* giant = monster.get();
  if (!giant) return;
  giant->PlayAnimation(animaName);
  if (moveType != PlayerMoveType::PMT_Fly)
    if (ActorPerformance* runner = actor.get()) {
      // Fits the grab to the time a running actor needs to reach the point: at speed 10 and
      // distance 5 the run takes half a second, and animation speed 2 plays one second of the clip
      // in it. At distance 0 the configured speed stays, which also covers an unset point, since
      // the caller then passes the runner's own centre.
      const float d = (caughtPoint - runner->Center()).Magnitude();
      if (d > 0) animaSpeed = runner->GetSpeed() / d;
    }
  giant->SetAnimationSpeed(animaSpeed);
}

void ParkourGorunCatch::CheckAndBeginGorunAction() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.CheckAndBeginGorunAction", this);
  ActorPerformance* runner = actor.get();
  engine::Transform* first = TransformOf(firstMoveTarget.get());
  if (isGorunAction || !runner || !first) return;
  // The grab starts only when strictly nearer than the set distance: with 8, it waits at 8 and
  // starts at 7.9. Written as a negated "less than", the test also waits on a distance that is not
  // a number.
  if (!((first->Position() - runner->Center()).Magnitude() < distanceFromFirstmoveToActiveGorun)) return;
  // Set before the index is checked, so the grab is tried once per Action even when its arrays are
  // too short.
  isGorunAction = true;
  const int32_t i = GrabIndex();
  if (i < 0) return;
  engine::Transform* point = caughtPoints[i].get();
  GorunAction(caughtAnimaName[i], point ? point->Position() : runner->Center(), caughtAnimaSpeeds[i]);
}

void ParkourGorunCatch::UpdateCall() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.UpdateCall", this);
  if (!isRun) return;
  switch (currentState) {
    case StateStep::SS_Gorun_Wait:
      MoveCheck();
      CheckAndBeginGorunAction();
      break;
    case StateStep::SS_Gorun_Hit:
    case StateStep::SS_Move_To_Final: MoveCheck(); break;
    case StateStep::SS_Gorun_Miss: {
      MoveCheck();
      const double now = Object()->GetEngine().Time().time;
      // Strikes once: entering the miss at second 20 with a delay of 1 sets the time to 21, the
      // first update after that attacks, and the addition moves the time to 100020, out of reach
      // for the stretch.
      if (attackParam != 0 && double(attackPlayTime) < now) {
        attackPlayTime += 99999;
        if (ActorPerformance* runner = actor.get()) runner->Attack(attackParam);
      }
      break;
    }
    case StateStep::SS_BeCaught:
    case StateStep::SS_Dead: CaughtPosition(); break;
    default: break;
  }
}

void ParkourGorunCatch::CollisionDetection(engine::Ray moveRay, float moveDistance) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.CollisionDetection", this, moveRay, moveDistance);
  if (!isRun) return;
  // A held runner is carried by the hand rather than by its own movement, so the escape checkpoint
  // is tested without the move ray.
  if (currentState == StateStep::SS_BeCaught) {
    if (QTETrigger* escape = caughtqteData.get()) escape->CollisionDetection();
  } else if (moveDistance > 0) {
    ParkourAction::CollisionDetection(moveRay, moveDistance);
  }
  // These tests are separate ifs that read currentState afresh, so one long ray can pass
  // firstMoveTarget and the escape target in the same call. Chained with else, the second hit
  // could be lost.
  if (currentState == StateStep::SS_Gorun_Wait) {
    if (engine::Collider* first = firstMoveTarget.get(); first && RayHits(first, moveRay, moveDistance)) {
      // Calls the base version by name: the override would only store the result again while
      // waiting. This is where the held result is finally passed on.
      ParkourAction::SetQuickTimeEventResult(firstResult);
      ChangeState(firstResult != Result::QTE_Faild ? StateStep::SS_Gorun_Miss : StateStep::SS_Gorun_Hit);
    }
  }
  if (currentState == StateStep::SS_Gorun_Miss) {
    const int32_t i = GrabIndex();
    if (engine::Collider* escape = i >= 0 ? escapeTargets[i].get() : nullptr; escape && RayHits(escape, moveRay, moveDistance))
      ChangeState(StateStep::SS_Move_To_Final);
  }
  if (currentState == StateStep::SS_Escape_From_Hand) {
    if (engine::Collider* hand = escapeFromHand.get(); hand && RayHits(hand, moveRay, moveDistance))
      ChangeState(StateStep::SS_Move_To_Final);
  }
}

// Both checkpoints report here, and the state tells which one is meant. The first result is only
// stored, because the runner must reach firstMoveTarget before it takes effect. A result in any
// other state is dropped.
void ParkourGorunCatch::SetQuickTimeEventResult(EQuickTimeEventResult result) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.SetQuickTimeEventResult", this, result);
  if (currentState == StateStep::SS_Gorun_Wait) {
    firstResult = result;
    if (QTETrigger* first = qteData.get()) first->Close();
  } else if (currentState == StateStep::SS_BeCaught) {
    ChangeState(result == Result::QTE_Faild ? StateStep::SS_Dead : StateStep::SS_Escape_From_Hand);
  }
}

// Runs the step that belongs to the pair of states, then stores the new state, so the helpers
// still see the old one. A pair without a branch only changes the state: from Gorun_Hit to
// Move_To_Final the runner gets no new move order.
void ParkourGorunCatch::ChangeState(StateStep nextStep) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.ChangeState", this, nextStep);
  using S = StateStep;
  const S from = currentState;
  if (from == S::SS_Gorun_Wait && nextStep == S::SS_Gorun_Hit) {
    SS_Gorun_Wait_To_Hit();
  } else if (from == S::SS_Gorun_Wait && nextStep == S::SS_Gorun_Miss) {
    SS_Gorun_Wait_To_Miss();
  } else if (from == S::SS_Gorun_Hit && nextStep == S::SS_BeCaught) {
    if (ActorPerformance* runner = actor.get()) runner->StopAndStruggle();
    // Puts the runner in the hand at once instead of leaving it in place until the next
    // UpdateCall.
    CaughtPosition();
  } else if ((from == S::SS_Gorun_Miss || from == S::SS_Escape_From_Hand) && nextStep == S::SS_Move_To_Final) {
    ToFinalPosition();
  } else if (from == S::SS_BeCaught && nextStep == S::SS_Dead) {
    ToDead();
  } else if (from == S::SS_BeCaught && nextStep == S::SS_Escape_From_Hand) {
    EscapeFromHand();
  }
  currentState = nextStep;
}

void ParkourGorunCatch::SS_Gorun_Wait_To_Hit() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.SS_Gorun_Wait_To_Hit", this);
  const int32_t i = GrabIndex();
  if (i >= 0) ActorMoveTo(caughtPoints[i].get(), false);
}

void ParkourGorunCatch::SS_Gorun_Wait_To_Miss() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.SS_Gorun_Wait_To_Miss", this);
  const int32_t i = GrabIndex();
  if (i >= 0) ActorMoveTo(TransformOf(escapeTargets[i].get()), true);
  // The strike is timed even when the grab index is bad and no move was ordered. UpdateCall
  // compares this with the same game clock.
  if (attackParam != 0) attackPlayTime = static_cast<float>(Object()->GetEngine().Time().time) + attackDelay;
}

void ParkourGorunCatch::ToFinalPosition() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.ToFinalPosition", this);
  ActorMoveTo(CachedTransform(), false);
}

// The point near the hand is only a waypoint: once the move ray hits it, CollisionDetection sends
// the runner on to this action's position.
void ParkourGorunCatch::EscapeFromHand() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.EscapeFromHand", this);
  engine::Transform* hand = TransformOf(escapeFromHand.get());
  if (ActorPerformance* runner = actor.get(); runner && hand) runner->StruggleToFly(hand->Position());
  ActorMoveTo(hand, false);
}

// The result is set to failed at once, but the fight step is requested only when the giant's
// "eatEnd" event arrives, so the eating animation can play out.
void ParkourGorunCatch::ToDead() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.ToDead", this);
  if (ParkourScene* scene = parkourScene.get()) scene->FightResult = FightResult::Faild;
  MonsterPerfomance* giant = monster.get();
  if (engine::Animator* a = giant ? giant->animator.get() : nullptr) a->SetTrigger("eat");
}

void ParkourGorunCatch::HandlerMonsterEvent(std::string param) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.HandlerMonsterEvent", this, param);
  if (param == "caught") {
    // Ignored outside Gorun_Hit, so a grab animation that reaches this event while the runner is
    // getting past does not catch it.
    if (currentState == StateStep::SS_Gorun_Hit) ChangeState(StateStep::SS_BeCaught);
  } else if (param == "catchEnd") {
    // The grab closed on nothing, so the runner goes on to the end position.
    if (currentState != StateStep::SS_BeCaught) {
      ChangeState(StateStep::SS_Move_To_Final);
      return;
    }
    QTETrigger* escape = caughtqteData.get();
    ActorPerformance* runner = actor.get();
    if (escape) escape->Restart();
    MonsterPerfomance* giant = monster.get();
    if (engine::Animator* a = giant ? giant->animator.get() : nullptr) a->SetBool("caught", true);
    if (escape && runner) {
      const engine::Vec3 at = runner->Center();
      // The escape checkpoint drops onto the held runner at even speed, landing as its time runs
      // out: with startDistance 6 and timeLimit 2 it starts 6 units above the runner's centre and
      // is 3 above it after one second.
      escape->CachedTransform()->SetPosition(at + engine::Vec3{0, 1, 0} * escape->startDistance);
      engine::DOMove(escape->CachedTransform(), at, escape->timeLimit)->SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    if (runner) runner->RetrieveRope();
  } else if (param == "eatEnd") {
    RequestFightStep(FightStep::AllEnd);
  }
}

void ParkourGorunCatch::HandlerEvent(const std::string& param) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.HandlerEvent", this, param);
  if (moveType != PlayerMoveType::PMT_Fly) return;
  if (param == "endland") {
    EndAction();
  } else if (param == "endattack") {
    engine::Transform* at = bloodEffectPos.get();
    // Both checks come before Instance, so no effect is asked of a manager that is not set up yet
    // or already gone.
    if (at && CommonEffectManager::Inited() && !CommonEffectManager::Destroyed())
      CommonEffectManager::Instance()->PlayEffect(bloodEffectPath, std::nullopt, nullptr, std::nullopt, std::nullopt,
                                                  nullptr, at->Position());
  }
}

void ParkourGorunCatch::OnArrived() {
  YARV_HOTFIX_VOID("ParkourGorunCatch.OnArrived", this);
  // A held runner never ends the action by reaching its volume.
  if (currentState == StateStep::SS_BeCaught || currentState == StateStep::SS_Dead) return;
  if (moveType != PlayerMoveType::PMT_Fly) {
    ParkourAction::OnArrived();
    return;
  }
  // A flight ends here only if CheckEnd allows it; otherwise the runner's "endland" event ends it
  // in HandlerEvent.
  if (isRun && CheckEnd()) EndAction();
}

// After cloning, moves the references from the original's objects to their copies; without this, a
// clone would move the original's giant and targets. A new reference field needs its own line
// here.
void ParkourGorunCatch::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ParkourGorunCatch.RemapReferences", this);
  ParkourAction::RemapReferences(map);
  Remap(bloodEffectPos, map);
  Remap(firstMoveTarget, map);
  for (auto& e : escapeTargets) Remap(e, map);
  Remap(escapeFromHand, map);
  for (auto& p : caughtPoints) Remap(p, map);
  Remap(monster, map);
  Remap(caughtqteData, map);
}

}  // namespace yarv
