/*
 * Hands the QTE grades of a skill performance to a caller's callbacks, driven by calls and not by
 * module ticks. ListenNewCombat closes the previous collection through ClearOldCombatData, then
 * loads the one shared listener with the new callbacks. Grades arrive through the listener, whose
 * wrapper passes them on and may ask for the final report.
 */
#include "fightview/CombatDataDispatcher.h"

#include <utility>

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(CombatDataDispatcher);

void CombatDataDispatcher::Initialize() { YARV_HOTFIX_VOID("CombatDataDispatcher.Initialize", this); }

int CombatDataDispatcher::Priority() const {
  YARV_HOTFIX("CombatDataDispatcher.Priority", this);
  return 0;
}

int CombatDataDispatcher::ShutDownPriority() const {
  YARV_HOTFIX("CombatDataDispatcher.ShutDownPriority", this);
  return 0;
}

bool CombatDataDispatcher::EnableUpdate() const {
  YARV_HOTFIX("CombatDataDispatcher.EnableUpdate", this);
  return false;
}

void CombatDataDispatcher::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CombatDataDispatcher.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void CombatDataDispatcher::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CombatDataDispatcher.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void CombatDataDispatcher::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CombatDataDispatcher.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void CombatDataDispatcher::Shutdown() { YARV_HOTFIX_VOID("CombatDataDispatcher.Shutdown", this); }

void CombatDataDispatcher::ListenNewCombat(int32_t skillID, Listener::TriggeredCallBack triggeredCallBack,
                                           Listener::FinalCallBack finalCallBack, bool notifyInstant) {
  YARV_HOTFIX_VOID("CombatDataDispatcher.ListenNewCombat", this, skillID, triggeredCallBack, finalCallBack,
                   notifyInstant);
  // Comes first because the old collection reports through the callbacks that Set replaces below.
  ClearOldCombatData();
  m_notifyInstant = notifyInstant;
  m_triggerCount = 0;
  if (!m_qteListener) m_qteListener = std::make_unique<Listener>();
  m_qteListener->Set(
      [this, triggered = std::move(triggeredCallBack)](int32_t index, PerformanceType grade) {
        if (triggered) triggered(index, grade);
        m_triggerCount -= 1;
        // The count starts at 0, so the first grade takes it to -1 and, with m_notifyInstant, asks
        // for the final report right after that grade's own callback.
        if (m_triggerCount < 1 && m_notifyInstant && m_qteListener) m_qteListener->CallFinal();
      },
      std::move(finalCallBack));
}

void CombatDataDispatcher::ClearOldCombatData() {
  YARV_HOTFIX_VOID("CombatDataDispatcher.ClearOldCombatData", this);
  if (!m_qteListener) return;
  try {
    m_qteListener->CallFinal();
  } catch (...) {
    // Cleared on failure too, so the failed collection's data does not remain for the next listen.
    m_qteListener->ClearData();
    throw;
  }
  m_qteListener->ClearData();
}

int32_t CombatDataDispatcher::GetTriggerCountFromSkill(int32_t skillID) {
  YARV_HOTFIX("CombatDataDispatcher.GetTriggerCountFromSkill", this, skillID);
  return 0;
}

std::shared_ptr<void> CombatDataDispatcher::GetSkillQTEMotions(int32_t skillID) {
  YARV_HOTFIX_AS(std::shared_ptr<void>, "CombatDataDispatcher.GetSkillQTEMotions", this, skillID);
  return nullptr;
}

CombatDataDispatcher::Listener* CombatDataDispatcher::qteListener() const {
  YARV_HOTFIX_AS(Listener*, "CombatDataDispatcher.qteListener", this);
  return m_qteListener.get();
}

}  // namespace yarv
