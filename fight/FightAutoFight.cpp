/*
 * Turns the manager's stored state into requests on the event bus. The state is read when a queued
 * decision runs, not when Execute is called, so changes made in between count. An execute finisher
 * takes precedence over a normal turn, and both look up units through the presentation's
 * calculation view. Nothing here changes the fight directly: the outcome depends on the handlers
 * of the requests sent.
 */
#include "fight/FightAutoFight.h"

#include <memory>

#include "core/HotFix.h"
#include "fight/FightClient.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"

namespace yarv {

void FightClientAutoFightManager::set_IsExecuteState(bool value) {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.set_IsExecuteState", this, value);
  _IsExecuteState = value;
}

void FightClientAutoFightManager::set_ExecuteTriggerHeroIndex(int32_t value) {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.set_ExecuteTriggerHeroIndex", this, value);
  _ExecuteTriggerHeroIndex = value;
}

void FightClientAutoFightManager::set_CurrentConsolePlayerUUID(const std::string& value) {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.set_CurrentConsolePlayerUUID", this, value);
  _CurrentConsolePlayerUUID = value;
}

FightClientPresentation* FightClientAutoFightManager::Presentation() const {
  YARV_HOTFIX("FightClient.AutoFightManager.Presentation", this);
  return client ? client->fightPerformance : nullptr;
}

void FightClientAutoFightManager::Execute() {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.Execute", this);
  // The callback captures a raw this, so the flag must be tested before any member is used. It is
  // held weakly on purpose: a shared copy would keep the flag alive and the test would never see
  // the manager's end.
  std::weak_ptr<bool> alive = m_alive;
  Scheduler::Instance()->WaitNextFrame([this, alive] {
    if (!alive.expired()) Decide();
  });
}

void FightClientAutoFightManager::Decide() {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.Decide", this);
  if (!Global::_CurFightAutoFightState) return;
  // While the execute flag is set, _FightStateType is not consulted. Without it, only
  // FST_ReadyToFight leads to a request.
  if (_IsExecuteState) {
    AuthImplementExecute(_ExecuteTriggerHeroIndex);
  } else if (_FightStateType == FightStateType::FST_ReadyToFight) {
    AuthImplementReadyToFightState();
  }
}

void FightClientAutoFightManager::AuthImplementExecute(int32_t heroIndex) {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.AuthImplementExecute", this, heroIndex);
  FightClientPresentation* presentation = Presentation();
  FightCalculateInterface* view = presentation ? presentation->CalculateView() : nullptr;
  if (view) {
    const FightUnitList heroes = view->GetSomeUnitsByFilter(PlayerIncludedDead());
    for (const auto& unit : heroes) {
      // One attack request is sent and the method returns, so the finisher waits for a later
      // decision. If heroes 1 and 2 have acted and 3 has not, this decision attacks; the finisher
      // comes once no living hero is left to act.
      if (view->IsLiveAndNotYetAction(unit->index)) {
        EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickAttackTarget);
        return;
      }
    }
    // Only the local parameter is replaced; _ExecuteTriggerHeroIndex keeps its value. If no hero
    // lives, the given index is sent unchanged, as it is without a view.
    if (!view->IsLived(heroIndex)) {
      for (const auto& unit : heroes) {
        if (view->IsLived(unit->index)) {
          heroIndex = unit->index;
          break;
        }
      }
    }
  }
  EventCenter::Instance()->SendNotify(EEventKey::NotifyUINormalAttackEvent, {Value(heroIndex)});
}

void FightClientAutoFightManager::AuthImplementReadyToFightState() {
  YARV_HOTFIX_VOID("FightClient.AutoFightManager.AuthImplementReadyToFightState", this);
  if (_CurrentConsolePlayerUUID.empty()) return;
  FightClientPresentation* presentation = Presentation();
  FightCalculateInterface* view = presentation ? presentation->CalculateView() : nullptr;
  // Both values go out as 0 when there is no view or no living enemy.
  int32_t targetIndex = 0;
  int32_t targetGroup = 0;
  std::shared_ptr<FightUnit> caster;
  if (view) {
    if (auto enemy = view->GetOneUnitByFilter(EnemyLived())) {
      targetIndex = enemy->index;
      targetGroup = enemy->groupIndex;
    }
    for (const auto& unit : view->GetSomeUnitsByFilter(PlayerIncludedDead())) {
      // The filter also returns dead units, so life is checked separately here.
      if (unit->mPlayerUUID == _CurrentConsolePlayerUUID && unit->IsPowerSkillCanCast() && view->IsLived(unit->index)) {
        caster = unit;
        break;
      }
    }
  }
  auto* bus = EventCenter::Instance();
  // The payload is group first, then unit index. The pick is sent before the cast or attack that
  // is to use it.
  bus->SendNotify(EEventKey::CSE_FromUI_ClickOtherGorun, {Value(targetGroup), Value(targetIndex)});
  if (caster) {
    // The check that follows rereads _FightStateType, so it relies on the handlers having run by
    // the time SendNotify returns.
    bus->SendNotify(EEventKey::NotifyUICastSkillEvent, {Value(caster->index)});
    // A release the client refused (no target for the skill, a stun) leaves the state as it was:
    // attack instead, or the fight would wait for a tap that never comes.
    if (_FightStateType != FightStateType::FST_ReadyToFight) return;
  }
  bus->SendNotify(EEventKey::CSE_FromUI_ClickAttackTarget);
}

}  // namespace yarv
