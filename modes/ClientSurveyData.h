#pragma once
// The survey cache. So far it keeps the stronghold giant teams and the last search information,
// and answers the stronghold questions of the search badges.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "frame/Singleton.h"
#include "heroes/TeamLocalData.h"
#include "modes/Survey.h"

namespace yarv {

class ClientSurveyData : public Singleton<ClientSurveyData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurveyData";

  void Initialize() override;

  // The giants the player has placed over the strongholds the player holds; 0 without search
  // information.
  [[nodiscard]] int32_t GetAllGorunCountInStrongholds();
  // The giants placed in a stronghold of the player; 6 for a stronghold that is not the
  // player's (or unknown, or without search information).
  [[nodiscard]] int32_t GetCurStrongholdGoRunNum(int32_t id);
  // A stronghold of the player has an open event point (state 0) among its three: ids
  // 3 id - 2 to 3 id.
  [[nodiscard]] bool CheckStrongholdEventPoint(int32_t id);

  std::vector<StrongholdGorunTeam> StrongholdGorunTeams;
  // The last search information; none until the first reply.
  std::shared_ptr<Survey::GetSearchInfo> SearchInfoData;
  // What the current attack is aimed at; the stronghold fight's loader reads it.
  EnumCenter::SurveyAttackType SurveyAttackType = EnumCenter::SurveyAttackType::Stronghold;

 private:
  // The first stronghold with the id when the player holds it, else null.
  const gorun::protobuf::StrongholdInfo* OwnStronghold(int32_t id);
};

}  // namespace yarv
