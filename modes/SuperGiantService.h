#pragma once
// The service of the giant boss challenge: the panels' requests on the bus become the five
// requests, the replies go to ClientSuperGiantChallengeData and are announced; a started fight
// is handed to the challenge state (9) and its end is reported, after which the result panel
// opens.
//
// Numbers are read through their text (service_args::IntAt): a value that does not parse fails
// the handler before anything is sent. A reply is awaited through a counted wait of the client
// (one answer per request sent); a request that could not be sent awaits nothing.

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "fight/ModeFightRecords.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class SuperGiantService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SuperGiantService";
  static constexpr std::string_view kResultPanel = "Parkour2DFightResult";
  // The reward kind of a claim: the damage-step rewards.
  static constexpr int32_t kDamageReward = 1;

  void registerEvent() override;
  void unregisterEvent() override;

  void GetSuperGiantInfo(Values values);
  void StartSuperGiant(Values values);
  void FinishSuperGiant(Values values);  // does nothing
  void GetSuperGiantReward(Values values);
  void GetSuperGiantRank(Values values);
  // [1 won, 0 lost]: reports the fight with the fight record and the start reply's seed. Without
  // a start reply nothing is sent (logged).
  void OnEndSuperGiantFight(Values values);

  void OnFinishGetSuperGiantInfo(std::shared_ptr<SuperGiantChallenge::GiantInfo> info);
  void OnFinishGetSuperGiantRank(std::shared_ptr<SuperGiantChallenge::GetGiantRank> rank);
  void OnFinishGetSuperGiantReward(std::shared_ptr<SuperGiantChallenge::GetGiantReward> reward);
  void OnStartSuperGiant(std::shared_ptr<SuperGiantChallenge::StartGiantInfo> start);
  void OnFinishSuperGiant(std::shared_ptr<SuperGiantChallenge::FinishGiantInfo> finish);

  // The win flag of the fight being finished.
  int32_t mWin = 0;
};

}  // namespace yarv::YarvGame
