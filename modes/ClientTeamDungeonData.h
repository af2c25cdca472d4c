#pragma once
// The cache of the team dungeons. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientTeamDungeonData : public Singleton<ClientTeamDungeonData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientTeamDungeonData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
};

}  // namespace yarv
