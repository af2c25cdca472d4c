#include "social/ClientRankingData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRankingData);

void ClientRankingData::Initialize() { YARV_HOTFIX_VOID("ClientRankingData.Initialize", this); }

void ClientRankingData::StartNetwork() { YARV_HOTFIX_VOID("ClientRankingData.StartNetwork", this); }

void ClientRankingData::StopNetwork() { YARV_HOTFIX_VOID("ClientRankingData.StopNetwork", this); }

}  // namespace yarv
