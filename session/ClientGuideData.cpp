/*
 * Keeps one float for its callers, 0 until the first set; a new value is stored as it comes,
 * without a check or a limit.
 */
#include "session/ClientGuideData.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv::ClientData {

YARV_REGISTER_TYPE(ClientGuideData);

void ClientGuideData::Initialize() { YARV_HOTFIX_VOID("ClientGuideData.Initialize", this); }

float ClientGuideData::QTEWaitTime() const {
  YARV_HOTFIX("ClientGuideData.QTEWaitTime", this);
  return m_qteWaitTime;
}

void ClientGuideData::SetQTEWaitTime(float value) {
  YARV_HOTFIX_VOID("ClientGuideData.SetQTEWaitTime", this, value);
  m_qteWaitTime = value;
}

}  // namespace yarv::ClientData
