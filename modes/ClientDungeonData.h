#pragma once
// The cache of the player's dungeon progress.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientDungeonData : public Singleton<ClientDungeonData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientDungeonData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Requests the normal dungeon groups (not yet).
  void UpdateAllInfo() override;
  void FixedUpdate() override;
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();
};

}  // namespace yarv
