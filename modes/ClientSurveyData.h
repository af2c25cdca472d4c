#pragma once
// The survey cache. A skeleton: it keeps the stronghold giant teams.

#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

class ClientSurveyData : public Singleton<ClientSurveyData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurveyData";

  void Initialize() override;

  std::vector<StrongholdGorunTeam> StrongholdGorunTeams;
};

}  // namespace yarv
