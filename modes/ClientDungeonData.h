#pragma once
// The cache of the player's dungeon progress.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ClientDungeonData : public Singleton<ClientDungeonData> {
 public:
  static constexpr std::string_view kTypeName = "ClientDungeonData";

  void Initialize() override;
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();
};

}  // namespace yarv
