/*
 * Fetches the manager once, keeps it, and supplies the check that logs an error whenever a call
 * finds no manager.
 */
#include "frame/FsmComponent.h"

namespace yarv::GameFramework::Fsm {

YARV_REGISTER_TYPE(FsmComponent);

void FsmComponent::Initialize() {
  m_fsmManager = IGameModuleExtention::GetModule<IFsmManager>();
  if (!m_fsmManager) LogUtils::LogError("FSM manager is invalid.");
}

bool FsmComponent::Has() const {
  if (m_fsmManager) return true;
  LogUtils::LogError("FSM manager is invalid.");
  return false;
}

}  // namespace yarv::GameFramework::Fsm
