#include "modes/ClientSurveyData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSurveyData);

namespace {
[[maybe_unused]] const bool kSourcesFilled = [] {
  TeamLocalData::TeamSources().StrongholdGorunTeams = [] { return ClientSurveyData::Instance()->StrongholdGorunTeams; };
  return true;
}();
}  // namespace

void ClientSurveyData::Initialize() { YARV_HOTFIX_VOID("ClientSurveyData.Initialize", this); }

}  // namespace yarv
