// Script exposure of a runner stretch's actions: the action base, the movement actions and the
// giant catch (whose grades and steps QuickTimeExpose.cpp also binds). The shared C++ bases of
// the movements and flights are registered so that their members reach every action.
#include <cstdint>
#include <optional>
#include <string>

#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "fightview/ActorPerformance.h"
#include "frame/LuaValue.h"
#include "runner/ParkourAction.h"
#include "runner/ParkourActions.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/ParkourScene.h"
#include "runner/QTETrigger.h"

namespace yarv {
namespace {

// An indent of -1 gives one line, and non-ASCII text is kept as UTF-8. With the replace handler,
// invalid UTF-8 in a name becomes a replacement character, where the default handler would throw.
std::string ActionText(const engine::JsonValue& j) { return j.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace); }
// Parsing runs without exceptions and reports bad text as a discarded value. The optional keeps
// that apart from a valid JSON null: "{" is logged and yields nothing, while "null" is returned as
// a value. `who` only prefixes the log line.
std::optional<engine::JsonValue> ActionParsed(const std::string& text, const char* who) {
  engine::JsonValue j = engine::JsonValue::parse(text, nullptr, false);
  if (j.is_discarded()) {
    LogUtils::LogError(std::string(who) + ": the text is no JSON");
    return std::nullopt;
  }
  return j;
}

// Scripts exchange JSON as text. The call is virtual, so the text includes the concrete class's
// own keys.
std::string ActionSerialize(ParkourAction& a) { return ActionText(a.Serialize()); }
// Bad text returns false before the action is touched. A malformed entry also returns false, but
// may already have changed the base values.
bool ActionDeserialize(ParkourAction& a, const std::string& text) {
  const auto j = ActionParsed(text, "ParkourAction.Deserialize");
  return j && a.Deserialize(*j);
}
std::string ActionSerializeBase(ParkourAction& a) { return ActionText(a.SerializeBase()); }
// Expects the inner object with "name" and "tran", not a whole entry with "type" and "base".
bool ActionDeserializeBase(ParkourAction& a, const std::string& text) {
  const auto j = ActionParsed(text, "ParkourAction.DeserializeBase");
  return j && a.DeserializeBase(*j);
}
// A null trigger is accepted and gives an object whose "haveQte" is "0".
std::string ActionSerializeQTETrigger(QTETrigger* trigger) { return ActionText(ParkourAction::SerializeQTETrigger(trigger)); }
// Reads a checkpoint object into the action's own checkpoint (qteData).
bool ActionDeserializeQTETrigger(ParkourAction& a, const std::string& text) {
  // True does not prove that a checkpoint was read: {"haveQte": "0"} succeeds and changes nothing.
  // A trigger that has to be created ends up in qteData, which is passed by reference.
  const auto j = ActionParsed(text, "ParkourAction.DeserializeQTETrigger");
  return j && a.DeserializeQTETrigger(*j, a.qteData);
}
// The move ray as its origin and direction.
void ActionCollisionDetection(ParkourAction& a, engine::Vec3 origin, engine::Vec3 direction, float moveDistance) {
  // The direction need not have unit length, because the hit test normalises it; moveDistance
  // alone sets the reach.
  a.CollisionDetection(engine::Ray{origin, direction}, moveDistance);
}

// Each base is registered ahead of the classes that name it in Base; keep that order when adding
// an action.
const engine::lua::Registration kParkourActionExposed([] {
  // The wrapper functions stand where a member cannot be bound as it is: Deserialize is
  // overloaded, DeserializeBase is a template, and the others trade in JSON values or a ray.
  // Methods bound here dispatch virtually, so Action or UpdateCall called through this entry runs
  // the subclass's override. That is why the classes below do not bind these names again.
  lua::Class<ParkourAction>("ParkourAction")
      .Field<&ParkourAction::qteData>("qteData")
      .Field<&ParkourAction::actor>("actor")
      .Field<&ParkourAction::parkourScene>("parkourScene")
      .Field<&ParkourAction::qteResult>("qteResult")
      .Field<&ParkourAction::isRun>("isRun")
      .Field<&ParkourAction::isArrived>("isArrived")
      .Field<&ParkourAction::startPoint>("startPoint")
      .Field<&ParkourAction::sphereCollider>("sphereCollider")
      .Field<&ParkourAction::isActorEnter>("isActorEnter")
      .Method<&ActionSerialize>("Serialize")
      .Method<&ActionDeserialize>("Deserialize")
      .Method<&ActionSerializeBase>("SerializeBase")
      .Method<&ActionDeserializeBase>("DeserializeBase")
      .Static<&ActionSerializeQTETrigger>("SerializeQTETrigger")
      .Method<&ActionDeserializeQTETrigger>("DeserializeQTETrigger")
      .Method<&ParkourAction::Action>("Action")
      .Method<&ParkourAction::SetQuickTimeEventResult>("SetQuickTimeEventResult")
      .Method<&ParkourAction::HandlerEvent>("HandlerEvent")
      .Method<&ParkourAction::UpdateCall>("UpdateCall")
      .Method<&ActionCollisionDetection>("CollisionDetection")
      .Method<&ParkourAction::OnArrived>("OnArrived")
      .Method<&ParkourAction::LoadItemPrefab>("LoadItemPrefab")
      .Method<&ParkourAction::IsRun>("IsRun")
      .Method<&ParkourAction::RegisterCallBack>("RegisterCallBack")
      .Method<&ParkourAction::EndAction>("EndAction");
  lua::Class<ParkourMovement>("ParkourMovement")
      .Base<ParkourAction>()
      .Method<&ParkourMovement::CheckRunOnEarth>("CheckRunOnEarth");
  // CheckEnd is no plain query: on arrival it can start the landing, set isWaitLand and retrieve
  // the rope. Calling it from a script therefore moves the flight on.
  lua::Class<ParkourFlight>("ParkourFlight")
      .Base<ParkourMovement>()
      .Field<&ParkourFlight::isDown>("isDown")
      .Field<&ParkourFlight::isWaitLand>("isWaitLand")
      .Method<&ParkourFlight::CheckEnd>("CheckEnd");
  lua::Class<RunToHere>("RunToHere").Base<ParkourMovement>();
  // isJumped is the latch for one run: while it is true, neither a checkpoint result nor the
  // obstacle box starts a jump. Action clears it.
  lua::Class<JumpObstacle>("JumpObstacle")
      .Base<ParkourMovement>()
      .Field<&JumpObstacle::obstacle>("obstacle")
      .Field<&JumpObstacle::jumpHighestPoint>("jumpHighestPoint")
      .Field<&JumpObstacle::jumpEndPoint>("jumpEndPoint")
      .Field<&JumpObstacle::isJumped>("isJumped");
  // Only Left and Right lead to a wall correction; with another value the runner's place is not
  // adjusted during the run.
  lua::Class<WallRunToHero>("WallRunToHero").Base<ParkourMovement>().Field<&WallRunToHero::wallSide>("wallSide");
  lua::Class<FlyToHere>("FlyToHere").Base<ParkourFlight>();
  // secondBeginTime has a meaning only once isSecondStep is true. It is in unscaled engine
  // seconds, and the attack falls due when attackDelay has passed since then. An attackParam of 0
  // means that no attack is made.
  lua::Class<FlyAndAttack>("FlyAndAttack")
      .Base<ParkourFlight>()
      .Field<&FlyAndAttack::firstMoveTarget>("firstMoveTarget")
      .Field<&FlyAndAttack::attackDelay>("attackDelay")
      .Field<&FlyAndAttack::bloodEffectPos>("bloodEffectPos")
      .Field<&FlyAndAttack::attackParam>("attackParam")
      .Field<&FlyAndAttack::bloodEffectPath>("bloodEffectPath")
      .Field<&FlyAndAttack::isSecondStep>("isSecondStep")
      .Field<&FlyAndAttack::secondBeginTime>("secondBeginTime")
      .Field<&FlyAndAttack::isAttacked>("isAttacked")
      .Field<&FlyAndAttack::attackSpeed>("attackSpeed");
  // Has no members of its own to bind; its different ending lies in the overrides of UpdateCall
  // and Deserialize.
  lua::Class<ParkourEnd>("ParkourEnd").Base<ParkourMovement>();
  // isDown, isWaitLand and CheckEnd come from the ParkourFlight entry and are not repeated here.
  lua::Class<ParkourGorunCatch>("ParkourGorunCatch")
      .Base<ParkourFlight>()
      .Field<&ParkourGorunCatch::attackPlayTime>("attackPlayTime")
      .Field<&ParkourGorunCatch::bloodEffectPos>("bloodEffectPos")
      .Field<&ParkourGorunCatch::firstMoveTarget>("firstMoveTarget")
      .Field<&ParkourGorunCatch::escapeTargets>("escapeTargets")
      .Field<&ParkourGorunCatch::escapeFromHand>("escapeFromHand")
      .Field<&ParkourGorunCatch::caughtPoints>("caughtPoints")
      .Field<&ParkourGorunCatch::caughtAnimaSpeeds>("caughtAnimaSpeeds")
      .Field<&ParkourGorunCatch::caughtAnimaName>("caughtAnimaName")
      .Field<&ParkourGorunCatch::monster>("monster")
      .Field<&ParkourGorunCatch::caughtqteData>("caughtqteData")
      .Field<&ParkourGorunCatch::caughtActorOffset>("caughtActorOffset")
      .Method<&ParkourGorunCatch::ActorMoveTo>("ActorMoveTo")
      .Method<&ParkourGorunCatch::MoveCheck>("MoveCheck")
      .Method<&ParkourGorunCatch::CheckAndBeginGorunAction>("CheckAndBeginGorunAction")
      .Method<&ParkourGorunCatch::GorunAction>("GorunAction")
      .Method<&ParkourGorunCatch::CaughtPosition>("CaughtPosition")
      .Method<&ParkourGorunCatch::SS_Gorun_Wait_To_Hit>("SS_Gorun_Wait_To_Hit")
      .Method<&ParkourGorunCatch::SS_Gorun_Wait_To_Miss>("SS_Gorun_Wait_To_Miss")
      .Method<&ParkourGorunCatch::ToFinalPosition>("ToFinalPosition")
      .Method<&ParkourGorunCatch::EscapeFromHand>("EscapeFromHand")
      .Method<&ParkourGorunCatch::ToDead>("ToDead");
});

}  // namespace
}  // namespace yarv
