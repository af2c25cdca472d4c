// Script exposure of the effect, damage and QTE nodes and the QTE conditions (the fight's QTE
// layer: BattleUIExpose.cpp).
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "fightview/EffectTasks.h"
#include "fightview/QTETasks.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The strings here are the names scripts depend on, including unusual spellings such as
// "EffecType" and "retriveRope". They can stay fixed while the C++ members behind them are
// renamed.
const engine::lua::Registration kQTEExposed([] {
  using Effect = PlayEffectTask;
  lua::Enumeration<Effect::EffecType>("PlayEffectTask.EffecType", {{"ParticleEffect", Effect::EffecType::ParticleEffect},
                                                               {"ParticleEffect_UI", Effect::EffecType::ParticleEffect_UI},
                                                               {"SoundEffect", Effect::EffecType::SoundEffect},
                                                               {"Rope", Effect::EffecType::Rope}});
  // These values are for followType, which is bound below as a plain field, so assigning one
  // writes the member without running a setter.
  lua::Enumeration<Effect::FollowType>(
      "PlayEffectTask.FollowType",
      {{"None", Effect::FollowType::None},
       {"FollowRelativeTarget_Move", Effect::FollowType::FollowRelativeTarget_Move},
       {"FollowRelativeTarget_MoveSpecial", Effect::FollowType::FollowRelativeTarget_MoveSpecial},
       {"FollowRelativeTarget_Move_Rotate", Effect::FollowType::FollowRelativeTarget_Move_Rotate}});
  lua::Enumeration<PopUpDamageTask::PopupType>("PopUpDamageTask.PopupType", {{"Pop_All", PopUpDamageTask::PopupType::Pop_All},
                                                                        {"Pop_One", PopUpDamageTask::PopupType::Pop_One}});
  // The two values select the comparison in QteData::Check: Equals passes when the grade is the
  // wanted one, NotEquals when it is any other.
  lua::Enumeration<QTEResaultConditionMulti::CheckType>(
      "QTEResaultConditionMulti.CheckType",
      {{"Equals", QTEResaultConditionMulti::CheckType::Equals}, {"NotEquals", QTEResaultConditionMulti::CheckType::NotEquals}});

  // effectObject has a getter only, so scripts can use the object but not swap it through this
  // binding.
  yarv::lua::Class<PlayEffectTask>("PlayEffectTask")
      .Base<TimeLineTask>()
      .Field<&Effect::effectLoadPath>("effectLoadPath")
      .Field<&Effect::effecType>("effecType")
      .Field<&Effect::followType>("followType")
      .Field<&Effect::playSoundLoop>("playSoundLoop")
      .Field<&Effect::ropeShootSpeed>("ropeShootSpeed")
      .Field<&Effect::retriveRope>("retriveRope")
      .Field<&Effect::ropeRetriveTime>("ropeRetriveTime")
      .Field<&Effect::stopEffectByStageLife>("stopEffectByStageLife")
      .Field<&Effect::m_playerID>("m_playerID")
      .Property<&Effect::effectObject>("effectObject")
      .Method<&Effect::PreLoadAsset>("PreLoadAsset")
      .Method<&Effect::StopPlay>("StopPlay")
      .Method<&Effect::ApplyRotationToEffectObject>("ApplyRotationToEffectObject");
  yarv::lua::Class<ShatterTask>("ShatterTask")
      .Base<TimeLineTask>()
      .Field<&ShatterTask::shatterRange>("shatterRange")
      .Field<&ShatterTask::shatterRebuildTime>("shatterRebuildTime")
      .Field<&ShatterTask::cutPlanes>("cutPlanes")
      .Field<&ShatterTask::hited>("hited")
      .Method<&ShatterTask::SetPos>("SetPos");
  // The leading underscores belong to the script names. ImplementAOETask and ImplementAOETask2 are
  // bound as two separate methods, so a script has to pick one by its exact name.
  yarv::lua::Class<AOETask>("AOETask")
      .Base<TimeLineTask>()
      .Field<&AOETask::targetCameraIndex>("targetCameraIndex")
      .Field<&AOETask::AOEExcuteActorIndex>("AOEExcuteActorIndex")
      .Field<&AOETask::EndStageLoadPath>("EndStageLoadPath")
      .Field<&AOETask::_ImplementAOETaskState>("_ImplementAOETaskState")
      .Field<&AOETask::_InitState>("_InitState")
      .Method<&AOETask::InitActorStagePath>("InitActorStagePath")
      .Method<&AOETask::ImplementAOETask2>("ImplementAOETask2")
      .Method<&AOETask::ImplementAOETask>("ImplementAOETask")
      .Method<&AOETask::PlayerEndStage>("PlayerEndStage");
  // popType takes the PopUpDamageTask.PopupType values registered above.
  yarv::lua::Class<PopUpDamageTask>("PopUpDamageTask")
      .Base<TimeLineTask>()
      .Field<&PopUpDamageTask::popType>("popType")
      .Field<&PopUpDamageTask::multiStep>("multiStep");
  // Makes the type and its base known to scripts without adding members.
  yarv::lua::Class<ExecuteTask>("ExecuteTask").Base<TimeLineTask>();
  // clickCount counts only for the QTE_Time_Limit_Click type; Enter sends 1 for the others. After
  // changing qteType a script should call InitQTETrigger, because grade windows that are already
  // filled are otherwise kept from the earlier type. Clearing isPlaying makes Exit skip its stop
  // notice.
  yarv::lua::Class<QTETask>("QTETask")
      .Base<TimeLineTask>()
      .Field<&QTETask::qteType>("qteType")
      .Field<&QTETask::qteHappenType>("qteHappenType")
      .Field<&QTETask::baseAngle>("baseAngle")
      .Field<&QTETask::effectedByTimeScale>("effectedByTimeScale")
      .Field<&QTETask::clickCount>("clickCount")
      .Field<&QTETask::isPlaying>("isPlaying")
      .Method<&QTETask::InitQTETrigger>("InitQTETrigger");
  // The wanted grade is compared on each Enterable call, so a script's change takes effect at the
  // next check.
  yarv::lua::Class<QTEResaultCondition>("QTEResaultCondition")
      .Base<TimeLineCondition>()
      .Field<&QTEResaultCondition::enterQteResault>("enterQteResault");
  // Its list of requirements is not bound, so through this class scripts cannot edit which grades
  // it asks for.
  yarv::lua::Class<QTEResaultConditionMulti>("QTEResaultConditionMulti").Base<TimeLineCondition>();

});

}  // namespace
}  // namespace yarv
