// Script exposure of the race runner: its state, speed, moves, effects and animation events.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Animation.h"
#include "engine/Rigidbody.h"
#include "frame/LuaValue.h"
#include "runner/ParkerObject.h"

namespace yarv {
namespace {

// Runs the setting-off routine on the runner's object under the name "StartRun".
void RunnerStartRun(ParkerObject& p, float waitTime, bool showBegin) { p.RunStartRun(waitTime, showBegin); }
// The race AI's requests take their values as one table ({"left"}).
void RunnerOnAIJump(ParkerObject& p, const std::vector<Value>& values) { p.OnAIJump(Values(values)); }
// Only stores the move. The runner makes it when its current jump or side-move clip reports its
// end, and only if it is the AI's.
void RunnerDoubleJump(ParkerObject& p, const std::vector<Value>& values) { p.DoubleJump(Values(values)); }
// The snapped value comes back as the second result.
std::tuple<bool, float> RunnerCheckXPostion(float target, float range, float value) {
  // CheckXPostion writes through a reference, which here is this function's own copy, so the
  // caller's number changes only if it takes the second result. With target 10 and range 0.5, a
  // value of 9.7 gives (true, 10), and a value of 9 gives (false, 9).
  const bool snapped = ParkerObject::CheckXPostion(target, range, value);
  return {snapped, value};
}

// The quoted names are what scripts use, so a C++ member can be renamed freely while its string
// has to stay. StartRun, OnAIJump, DoubleJump and CheckXPostion are bound to the wrappers above;
// the other methods are bound directly.
const engine::lua::Registration kParkerExposed([] {
  // Animator and Rigidbody are named without members, so the runner's animator and selfRigidBody
  // fields have a class to refer to.
  lua::Class<engine::Animator>("Animator");
  lua::Class<engine::Rigidbody>("Rigidbody");
  // Fields go round the methods that look after them: setting speed here does not save oldSpeed as
  // ChangeSpeed does, and editing parkourState starts no animation or timer. HasState, AddState
  // and RemoveState are not exposed, so a script has to keep to their rules itself, above all that
  // one removal takes out one entry. HandlerEvent is the same entry the animation clips use, so a
  // script can end a jump by passing a clip's event name. The bus handlers are left out too; a
  // script reaches them by sending the event.
  lua::Class<ParkerObject>("ParkerObject")
      .Event<&ParkerObject::transmitHandlerEvent>("transmitHandlerEvent")
      .Field<&ParkerObject::speed>("speed")
      .Field<&ParkerObject::oldSpeed>("oldSpeed")
      .Field<&ParkerObject::direction>("direction")
      .Field<&ParkerObject::animator>("animator")
      .Field<&ParkerObject::dropSpeed>("dropSpeed")
      .Field<&ParkerObject::turnSpeed>("turnSpeed")
      .Field<&ParkerObject::cannotTrigger>("cannotTrigger")
      .Field<&ParkerObject::cannotTriggerTime>("cannotTriggerTime")
      .Field<&ParkerObject::cannotTriggerTimeUsed>("cannotTriggerTimeUsed")
      .Field<&ParkerObject::parkourState>("parkourState")
      .Field<&ParkerObject::isAi>("isAi")
      .Field<&ParkerObject::die>("die")
      .Field<&ParkerObject::mProbability>("mProbability")
      .Field<&ParkerObject::selfRigidBody>("selfRigidBody")
      .Field<&ParkerObject::isRegEvent>("isRegEvent")
      .Field<&ParkerObject::doubleJump>("doubleJump")
      .Field<&ParkerObject::propFromAI>("propFromAI")
      .Field<&ParkerObject::propFromAIlist>("propFromAIlist")
      .Property<&ParkerObject::Center, &ParkerObject::SetCenter>("Center")
      .Method<&ParkerObject::SetActor>("SetActor")
      .Method<&ParkerObject::SetCannotTrigger>("SetCannotTrigger")
      .Method<&ParkerObject::EnterReadyState>("EnterReadyState")
      .Method<&ParkerObject::ExitReadyState>("ExitReadyState")
      .Method<&RunnerStartRun>("StartRun")
      .Method<&ParkerObject::UnInit>("UnInit")
      .Method<&ParkerObject::UnInitService>("UnInitService")
      .Method<&ParkerObject::EnterJumpState>("EnterJumpState")
      .Method<&ParkerObject::ExitJumpState>("ExitJumpState")
      .Method<&ParkerObject::CanOperat>("CanOperat")
      .Method<&RunnerOnAIJump>("OnAIJump")
      .Method<&RunnerDoubleJump>("DoubleJump")
      .Static<&RunnerCheckXPostion>("CheckXPostion")
      .Method<&ParkerObject::ChangeSpeed>("ChangeSpeed")
      .Method<&ParkerObject::RestoreSpeed>("RestoreSpeed")
      .Method<&ParkerObject::EnterVertigoState>("EnterVertigoState")
      .Method<&ParkerObject::EnterDropState>("EnterDropState")
      .Method<&ParkerObject::EnterSlowState>("EnterSlowState")
      .Method<&ParkerObject::ExitSlowState>("ExitSlowState")
      .Method<&ParkerObject::EnterBlindnessState>("EnterBlindnessState")
      .Method<&ParkerObject::ExitBlindnessState>("ExitBlindnessState")
      .Method<&ParkerObject::RemoveProtectionCover>("RemoveProtectionCover")
      .Method<&ParkerObject::TimeInvokeUnRegister>("TimeInvokeUnRegister")
      .Method<&ParkerObject::PlayChainGunShoot>("PlayChainGunShoot")
      .Method<&ParkerObject::PlayFlashBoomShoot>("PlayFlashBoomShoot")
      .Method<&ParkerObject::ShowFlashBoom1>("ShowFlashBoom1")
      .Method<&ParkerObject::ShowFlashBoom2>("ShowFlashBoom2")
      .Method<&ParkerObject::EnterChainGunState>("EnterChainGunState")
      .Method<&ParkerObject::ExitChainGunState>("ExitChainGunState")
      .Method<&ParkerObject::EnterShootState>("EnterShootState")
      .Method<&ParkerObject::ExitShootState>("ExitShootState")
      .Method<&ParkerObject::ChangeAnimationParam>("ChangeAnimationParam")
      .Method<&ParkerObject::ActiveAnimationTrigger>("ActiveAnimationTrigger")
      .Method<&ParkerObject::HandlerEvent>("HandlerEvent")
      .Method<&ParkerObject::PlayClipSound>("PlayClipSound")
      .Method<&ParkerObject::ClearPlayClipSoundState>("ClearPlayClipSoundState");
});

}  // namespace
}  // namespace yarv
