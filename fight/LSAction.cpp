/*
 * Gives lock-step actions their stored values and their effect on the receiving client. The base
 * keeps two averages and a player uuid behind accessors, and its ProcessAction has no effect
 * beyond the hotfix hook, so an action acts only through an override. The quick-time result does
 * so by raising a fight event that carries the action itself.
 */
#include "fight/LSAction.h"

#include <utility>

#include "core/HotFix.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TYPE(LSAction);
YARV_REGISTER_TYPE(QTEOperationResultLSAction);

void LSAction::ProcessAction() { YARV_HOTFIX_VOID("LSAction.ProcessAction", this); }

int32_t LSAction::NetworkAverage() const {
  YARV_HOTFIX("LSAction.NetworkAverage", this);
  return m_networkAverage;
}

void LSAction::SetNetworkAverage(int32_t v) {
  YARV_HOTFIX_VOID("LSAction.SetNetworkAverage", this, v);
  m_networkAverage = v;
}

int32_t LSAction::RuntimeAverage() const {
  YARV_HOTFIX("LSAction.RuntimeAverage", this);
  return m_runtimeAverage;
}

void LSAction::SetRuntimeAverage(int32_t v) {
  YARV_HOTFIX_VOID("LSAction.SetRuntimeAverage", this, v);
  m_runtimeAverage = v;
}

const std::string& LSAction::PlayerUUID() const {
  YARV_HOTFIX_AS(const std::string&, "LSAction.PlayerUUID", this);
  return m_playerUUID;
}

void LSAction::SetPlayerUUID(std::string v) {
  YARV_HOTFIX_VOID("LSAction.SetPlayerUUID", this, v);
  m_playerUUID = std::move(v);
}

QTEOperationResultLSAction::QTEOperationResultLSAction(int32_t qteTagID, PerformanceType result)
    : mQTETagID(qteTagID), mResultPerformanceType(result) {}

void QTEOperationResultLSAction::ProcessAction() {
  YARV_HOTFIX_VOID("QTEOperationResultLSAction.ProcessAction", this);
  // lock() gives null when no shared_ptr owns the action, where shared_from_this() would throw. In
  // that case listeners get a bare pointer, which they must not keep past the action's life.
  auto shared = std::static_pointer_cast<QTEOperationResultLSAction>(weak_from_this().lock());
  EventCenter::Instance()->SendNotify(EEventKey::Fight_LSQTEOperationResultActionProcess,
                                      {shared ? Value(shared) : Value::Pointer(this)});
}

}  // namespace yarv
