/*
 * Holds the enable flag and road-builder reference of the runner race's AI component; Type reports
 * AI_1, and Init and OnUpdate carry no behaviour here, so the component acts by its presence on
 * the runner's object.
 */
#include "runner/ParkourAI.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ParkourAI_1);

bool AIBase::Enable() const {
  YARV_HOTFIX("AIBase.Enable", this);
  return m_enable;
}

void AIBase::SetEnable(bool enable) {
  YARV_HOTFIX_VOID("AIBase.SetEnable", this, enable);
  m_enable = enable;
}

EAiType ParkourAI_1::Type() const {
  YARV_HOTFIX_AS(EAiType, "ParkourAI_1.Type", this);
  return EAiType::AI_1;
}

void ParkourAI_1::Init() { YARV_HOTFIX_VOID("ParkourAI_1.Init", this); }

void ParkourAI_1::SetInfo(AIParkourMapBuild* build) {
  YARV_HOTFIX_VOID("ParkourAI_1.SetInfo", this);
  parkourMapBuild = build;
}

void ParkourAI_1::OnUpdate() { YARV_HOTFIX_VOID("ParkourAI_1.OnUpdate", this); }

}  // namespace yarv
