/*
 * Passes the ids set on the component either into the fight core or straight to event listeners.
 * OnAddState changes the fight itself and schedules a hero refresh, while OnSimulationStateEffect
 * only sends the effect event and leaves the core untouched. The handlers share nothing but the
 * authored fields, so they can run in any order.
 */
#include "fightview/FightMonitoreEdirotInfo.h"

#include <memory>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "fight/FightCore.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"

namespace yarv {

YARV_REGISTER_TYPE(FightMonitoreEdirotInfo);

namespace {
[[maybe_unused]] const bool kFightMonitoreEdirotInfoRegistered = [] {
  engine::RegisterTemplateFields<FightMonitoreEdirotInfo>(std::string(FightMonitoreEdirotInfo::kTypeName));
  return true;
}();
}  // namespace

void FightMonitoreEdirotInfo::OnAddState() {
  YARV_HOTFIX_VOID("FightMonitoreEdirotInfo.OnAddState", this);
  const std::shared_ptr<FightCore> core = FightCoreManager::Instance()->GetCore(0);
  if (!core) {
    LogUtils::LogError("FightMonitoreEdirotInfo.OnAddState: no fight is registered under id 0");
    return;
  }
  core->AddState(targetUnitIndex, testStateID, -1);
  // The state is already added here; without a scheduler only the delayed refresh is skipped.
  if (!Scheduler::Inited()) return;
  // The callback captures nothing, so it does not depend on this component still existing when it
  // runs.
  Scheduler::Instance()->WaitTime(kRefreshDelay, [] {
    if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_UpdateHerosInfo);
  });
}

void FightMonitoreEdirotInfo::OnSimulationStateEffect() {
  YARV_HOTFIX_VOID("FightMonitoreEdirotInfo.OnSimulationStateEffect", this);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_State_Effect,
                                      {Value(targetUnitIndex), Value(testStateID), Value(buffColor)});
}

void FightMonitoreEdirotInfo::OnOff() {
  YARV_HOTFIX_VOID("FightMonitoreEdirotInfo.OnOff", this);
  engine::Transform* panel = mainPanel.get();
  if (!panel) return;
  engine::SceneObject* object = panel->Object();
  object->SetActive(!object->ActiveSelf());
}

}  // namespace yarv
