// Script exposure of the curve players, the arc layout and the shake.
#include "frame/LuaValue.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/animation/StarAndAnimatorTweens.h"

namespace yarv::YarvGame::UI {
namespace {

// Scripts reach these members by the quoted names, not the C++ ones, so a renamed member must keep
// its string here or scripts break.
const engine::lua::Registration kAnimationExposed([] {
  lua::Class<NewColorCurve>("YarvGame.UI.NewColorCurve")
      .Method<&NewColorCurve::Init>("Init")
      .Method<&NewColorCurve::Play>("Play")
      .Field<&NewColorCurve::JustAlpha>("JustAlpha")
      .Field<&NewColorCurve::IgnorAlpha>("IgnorAlpha");
  // Both fields are read on every update. speed multiplies the whole elapsed time, so doubling it
  // 0.4 s after Play jumps the curve time from 0.4 to 0.8.
  lua::Class<NewScaleCurve>("YarvGame.UI.NewScaleCurve")
      .Method<&NewScaleCurve::Init>("Init")
      .Method<&NewScaleCurve::Play>("Play")
      .Field<&NewScaleCurve::loop>("loop")
      .Field<&NewScaleCurve::speed>("speed");
  lua::Class<NewPositionCurve>("YarvGame.UI.NewPositionCurve")
      .Method<&NewPositionCurve::Init>("Init")
      .Method<&NewPositionCurve::Play>("Play")
      .Field<&NewPositionCurve::ChangeX>("ChangeX")
      .Field<&NewPositionCurve::ChangeY>("ChangeY");
  lua::Class<NewEulerAngleCurve>("YarvGame.UI.NewEulerAngleCurve")
      .Method<&NewEulerAngleCurve::Init>("Init")
      .Method<&NewEulerAngleCurve::Play>("Play");
  // ItemPerAngle and Radius are read only inside StartEffect, so set them before the call;
  // changing them later moves nothing until it is called again.
  lua::Class<NewCurveGroup>("YarvGame.UI.NewCurveGroup")
      .Method<&NewCurveGroup::Init>("Init")
      .Method<&NewCurveGroup::StartEffect>("StartEffect")
      .Field<&NewCurveGroup::ItemPerAngle>("ItemPerAngle")
      .Field<&NewCurveGroup::Radius>("Radius");
  // StartPlayShakePosTween is overloaded, and the cast picks the version taking only a callback;
  // duration, strength and vibrato then come from the component's own fields.
  lua::Class<NewDoShakePosition>("YarvGame.UI.NewDoShakePosition")
      .Method<&NewDoShakePosition::Init>("Init")
      .Method<static_cast<void (NewDoShakePosition::*)(NewDoShakePosition::CallBackShakePos)>(
          &NewDoShakePosition::StartPlayShakePosTween)>("StartPlayShakePosTween");
  lua::Class<NewArenaStarScaleTween>("YarvGame.UI.NewArenaStarScaleTween")
      .Method<&NewArenaStarScaleTween::Init>("Init")
      .Method<&NewArenaStarScaleTween::InitData>("InitData");
  lua::Class<NewPlayAnimatorTween>("YarvGame.UI.NewPlayAnimatorTween")
      .Method<&NewPlayAnimatorTween::PlayAnimator>("PlayAnimator");
  // Registered without the YarvGame.UI prefix. Instance is a static, from which a script gets the
  // object it calls DoMove and DoScale on.
  lua::Class<UITweenController>("UITweenController")
      .Static<&UITweenController::Instance>("Instance")
      .Method<&UITweenController::DoMove>("DoMove")
      .Method<&UITweenController::DoScale>("DoScale");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
