#pragma once
// The ladder cache. A skeleton: it keeps the other player's team that the ladder shows.

#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"

namespace yarv {

class ClientLadderData : public Singleton<ClientLadderData> {
 public:
  static constexpr std::string_view kTypeName = "ClientLadderData";

  void Initialize() override;

  // The other player's team and its slots; shared with the local team store.
  std::shared_ptr<std::vector<std::shared_ptr<Card>>> UiOtherTeam = std::make_shared<std::vector<std::shared_ptr<Card>>>();
  std::shared_ptr<std::vector<Team::PosTeamInfo>> UiOtherTeamPos = std::make_shared<std::vector<Team::PosTeamInfo>>();
};

}  // namespace yarv
