// Script exposure of the actor, camera and flow nodes of the timeline and the battle controllers.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "fightview/ActorTasks.h"
#include "fightview/CameraTasks.h"
#include "fightview/HeroBattleController.h"
#include "fightview/MonsterPerfomance.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {
// Returns a shared pointer by value, so the receiver holds its own share in the object's lifetime.
std::shared_ptr<BattleQTE> HeroQte(HeroBattleController& c) { return c.qte; }

// Lets the lifeTime() accessor appear to scripts under the name moveLifeTime.
float MoveLifeTime(ActorMoveTask& t) { return t.lifeTime(); }
// exInfo is stored as an engine::Ref; this getter and the setter below unwrap and rewrap it so
// that the binding deals in plain MonsterEx pointers.
MonsterEx* GiantExInfo(GiantBattleController& g) { return g.exInfo.get(); }
void SetGiantExInfo(GiantBattleController& g, MonsterEx* ex) { g.exInfo = engine::Ref<MonsterEx>(ex); }

// Bases that are registered in this lambda come ahead of the classes naming them:
// ActorAnimationTask before ActorMoveTask, and that before HeroFlyTask and CameraMoveTask. Put a
// new node after its base to keep that order.
const engine::lua::Registration kNodesExposed([] {
  using Move = ActorMoveTask;
  // Each pair ties a script name to an enumerator. A new enumerator has no name in scripts until
  // it gets a pair here, and the compiler does not point out a forgotten one.
  lua::Enumeration<Move::MoveType>("ActorMoveTask.MoveType", {{"BySpeed", Move::MoveType::BySpeed},
                                                        {"ByTime", Move::MoveType::ByTime},
                                                        {"FixedTime", Move::MoveType::FixedTime}});
  // "Stright" is the key scripts use, spelled like the enumerator. Correcting the string alone
  // would break scripts that refer to it.
  lua::Enumeration<Move::PathWalkType>("ActorMoveTask.PathWalkType",
                                  {{"Curve", Move::PathWalkType::Curve}, {"Stright", Move::PathWalkType::Stright}});
  lua::Enumeration<Move::DirectionType>("ActorMoveTask.DirectionType",
                                   {{"None", Move::DirectionType::None},
                                    {"FollowPath_2D", Move::DirectionType::FollowPath_2D},
                                    {"FollowPath_3D", Move::DirectionType::FollowPath_3D},
                                    {"Follow_Rotate", Move::DirectionType::Follow_Rotate}});
  using View = CameraMoveTask::ViewType;
  // The dotted name places the enumeration under its owning class, although it is registered
  // separately from CameraMoveTask and ahead of it.
  lua::Enumeration<View>("CameraMoveTask.ViewType", {{"AutoView", View::AutoView},
                                                {"FollowOtherPath", View::FollowOtherPath},
                                                {"FollowRotate", View::FollowRotate},
                                                {"Foucus_Position", View::Foucus_Position},
                                                {"Foucus_Direction", View::Foucus_Direction},
                                                {"Foucus_Transform", View::Foucus_Transform}});

  // ActorAttatchTask and ActorMoveTask name this class as their base, so the animation fields are
  // listed once here and not repeated for them.
  yarv::lua::Class<ActorAnimationTask>("ActorAnimationTask")
      .Base<TimeLineTask>()
      .Field<&ActorAnimationTask::actorIndex>("actorIndex")
      .Field<&ActorAnimationTask::animatorName>("animatorName")
      .Field<&ActorAnimationTask::playAnimationRepeat>("playAnimationRepeat")
      .Field<&ActorAnimationTask::doCrossFade>("doCrossFade")
      .Field<&ActorAnimationTask::crossFadeTime>("crossFadeTime")
      .Field<&ActorAnimationTask::freeze>("freeze")
      .Field<&ActorAnimationTask::freezeNormalizedTime>("freezeNormalizedTime")
      .Field<&ActorAnimationTask::playSpeed>("playSpeed")
      .Method<&ActorAnimationTask::UpdateAnimator>("UpdateAnimator")
      .Method<&ActorAnimationTask::PlayAnimationWithTime>("PlayAnimationWithTime");
  // Binds no members of its own; the registration gives scripts the type and its link to
  // ActorAnimationTask.
  yarv::lua::Class<ActorAttatchTask>("ActorAttatchTask").Base<ActorAnimationTask>();
  // useBuildTransparent has a getter and a setter, while approximateLength and moveLifeTime have
  // only getters and so cannot be assigned through this binding. The remaining values are bound as
  // data members, so a script write goes directly into the field and runs no setter.
  yarv::lua::Class<ActorMoveTask>("ActorMoveTask")
      .Base<ActorAnimationTask>()
      .Field<&Move::moveType>("moveType")
      .Field<&Move::moveSpeed>("moveSpeed")
      .Field<&Move::moveTime>("moveTime")
      .Field<&Move::pathWalkType>("pathWalkType")
      .Field<&Move::UseActorCurPosOverrideNode0>("UseActorCurPosOverrideNode0")
      .Field<&Move::directionType>("directionType")
      .Field<&Move::outOfControlTime>("outOfControlTime")
      .Field<&Move::buildingHideTime>("buildingHideTime")
      .Property<&Move::useBuildTransparent, &Move::set_useBuildTransparent>("useBuildTransparent")
      .Property<&Move::approximateLength>("approximateLength")
      .Property<&MoveLifeTime>("moveLifeTime")
      .Method<&Move::CaculateLength>("CaculateLength")
      .Method<&Move::CaculateRelativeAnimationCurve>("CaculateRelativeAnimationCurve")
      .Method<&Move::ApplyToAnimationCurve>("ApplyToAnimationCurve")
      .Method<&Move::InitNoControlCurveInfo>("InitNoControlCurveInfo");
  // Its chain of bases is ActorMoveTask, ActorAnimationTask, TimeLineTask; a member bound for one
  // of those needs no second entry here.
  yarv::lua::Class<HeroFlyTask>("HeroFlyTask").Base<ActorMoveTask>();
  // applyList is bound as data and Apply as a method, so scripts can change the list and trigger
  // its use as two separate steps.
  yarv::lua::Class<ActorInfoSettingTask>("ActorInfoSettingTask")
      .Base<TimeLineTask>()
      .Field<&ActorInfoSettingTask::setBlooded>("setBlooded")
      .Field<&ActorInfoSettingTask::applyList>("applyList")
      .Method<&ActorInfoSettingTask::Apply>("Apply");
  yarv::lua::Class<ActorScaleTask>("ActorScaleTask").Base<TimeLineTask>().Field<&ActorScaleTask::scale>("scale");
  // Extends the actor's move, so path, speed and timing come from the ActorMoveTask binding and
  // only the view and focus members are added. viewType takes the CameraMoveTask.ViewType values
  // registered above.
  yarv::lua::Class<CameraMoveTask>("CameraMoveTask")
      .Base<ActorMoveTask>()
      .Field<&CameraMoveTask::viewType>("viewType")
      .Field<&CameraMoveTask::focusTargetTrans>("focusTargetTrans")
      .Field<&CameraMoveTask::focusSubType>("focusSubType")
      .Field<&CameraMoveTask::focusTarget>("focusTarget")
      .Field<&CameraMoveTask::needSetFieldOfView>("needSetFieldOfView")
      .Field<&CameraMoveTask::cameraView>("cameraView")
      .Method<&CameraMoveTask::ReInitFocus>("ReInitFocus");
  // Derives from TimeLineTask directly, so its cameraView is a different member from the one in
  // CameraMoveTask, even though scripts use the same name for both.
  yarv::lua::Class<CameraViewTask>("CameraViewTask")
      .Base<TimeLineTask>()
      .Field<&CameraViewTask::targetCameraIndex>("targetCameraIndex")
      .Field<&CameraViewTask::cameraView>("cameraView");
  // The base is TimeLineTask and not CameraViewTask, which is why targetCameraIndex is bound again
  // and cameraView is absent. A member added to CameraViewTask does not appear here by itself.
  yarv::lua::Class<CameraViewTaskEx>("CameraViewTaskEx")
      .Base<TimeLineTask>()
      .Field<&CameraViewTaskEx::targetCameraIndex>("targetCameraIndex")
      .Field<&CameraViewTaskEx::restorePreFieldOfView>("restorePreFieldOfView")
      .Method<&CameraViewTaskEx::EvaluateValue>("EvaluateValue");
  yarv::lua::Class<ShakeCameraTask>("ShakeCameraTask")
      .Base<TimeLineTask>()
      .Field<&ShakeCameraTask::shakeAmount>("shakeAmount")
      .Field<&ShakeCameraTask::smoothAmount>("smoothAmount");
  yarv::lua::Class<TimeScaleTask>("TimeScaleTask")
      .Base<TimeLineTask>()
      .Field<&TimeScaleTask::globalTimeScale>("globalTimeScale");
  // Exposes a single action and no settings beyond those of its base.
  yarv::lua::Class<Vibrate>("Vibrate").Base<TimeLineTask>().Method<&Vibrate::DoVibrate>("DoVibrate");
  // Lua names are case-sensitive and the keys copy the C++ capitals, so this one is TargetCGName
  // while OpenUITask has targetUIName.
  yarv::lua::Class<CGTask>("CGTask").Base<TimeLineTask>().Field<&CGTask::TargetCGName>("TargetCGName");
  yarv::lua::Class<FlashScreenEffectTask>("FlashScreenEffectTask")
      .Base<TimeLineTask>()
      .Field<&FlashScreenEffectTask::FlashScreenState>("FlashScreenState");
  yarv::lua::Class<OpenUITask>("OpenUITask").Base<TimeLineTask>().Field<&OpenUITask::targetUIName>("targetUIName");

  // Unlike the nodes above, the controllers name no base, so scripts reach only the members listed
  // here. qte can be read but not replaced, while targetGiantBattleController goes through its
  // accessors in both directions.
  yarv::lua::Class<HeroBattleController>("HeroBattleController")
      .Field<&HeroBattleController::jetEffectLoadPath>("jetEffectLoadPath")
      .Field<&HeroBattleController::qteStarted>("qteStarted")
      .Field<&HeroBattleController::IsHit>("IsHit")
      .Field<&HeroBattleController::jetEffectID>("jetEffectID")
      .Field<&HeroBattleController::performtype>("performtype")
      .Field<&HeroBattleController::carrer>("carrer")
      .Property<&HeroQte>("qte")
      .Property<&HeroBattleController::targetGiantBattleController,
                &HeroBattleController::set_targetGiantBattleController>("targetGiantBattleController")
      .Method<&HeroBattleController::PlayJetEffect>("PlayJetEffect")
      .Method<&HeroBattleController::StopJetEffect>("StopJetEffect")
      .Method<&HeroBattleController::LayerJetEffect>("LayerJetEffect");
  // exInfo uses the helper pair above, so scripts assign a MonsterEx directly and never handle the
  // reference wrapper.
  yarv::lua::Class<GiantBattleController>("GiantBattleController")
      .Method<&GiantBattleController::HandlerEvent>("HandlerEvent")
      .Property<&GiantExInfo, &SetGiantExInfo>("exInfo");
  // A script calling HandlerEvent reaches the same listeners as a real animation event. Adding and
  // removing listeners is not bound, so through this class scripts can raise events but not
  // subscribe to them.
  yarv::lua::Class<MonsterPerfomance>("MonsterPerfomance")
      .Method<&MonsterPerfomance::PlayAnimation>("PlayAnimation")
      .Method<&MonsterPerfomance::SetAnimationSpeed>("SetAnimationSpeed")
      .Method<&MonsterPerfomance::ChangeAnimationParam>("ChangeAnimationParam")
      .Method<&MonsterPerfomance::HandlerEvent>("HandlerEvent");
});

}  // namespace
}  // namespace yarv
