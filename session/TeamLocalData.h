#pragma once
// The local store of teams and formations. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class TeamLocalData : public Singleton<TeamLocalData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "TeamLocalData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Rebuilds the survival-training prepare team from the stored team (own record stored).
  void OnLogin();
  // Drops the survival-training prepare team.
  void OnLogout();
};

}  // namespace yarv
