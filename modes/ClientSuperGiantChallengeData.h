#pragma once
// The giant challenge's cache: the last reply of each kind, null until the first. Each reply
// replaces the former value. The values outlive a logout; another account's login clears them.

#include <memory>
#include <string_view>

#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"

namespace yarv {

class ClientSuperGiantChallengeData : public Singleton<ClientSuperGiantChallengeData> {
 public:
  static constexpr std::string_view kTypeName = "ClientData.ClientSuperGiantChallengeData";

  void Initialize() override;
  // Drops every reply (another account logged in).
  void ClearDataOfAccount();

  std::shared_ptr<SuperGiantChallenge::GiantInfo> GiantInfo;
  std::shared_ptr<SuperGiantChallenge::FinishGiantInfo> FinishGiantInfo;
  std::shared_ptr<SuperGiantChallenge::GetGiantRank> GetGiantRank;
  std::shared_ptr<SuperGiantChallenge::GetGiantReward> GetGiantReward;
  std::shared_ptr<SuperGiantChallenge::StartGiantInfo> StartGiantInfo;
};

}  // namespace yarv
