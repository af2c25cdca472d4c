#pragma once
// The cache of the player's guild. A start-up skeleton: its session hooks subscribe to nothing yet;
// it holds the guild-dungeon fight under way.

#include <memory>
#include <string_view>

#include "core/HotFix.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientGuildData : public Singleton<ClientGuildData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientGuildData";

  void Initialize() override;
  void StopNetwork() override;
  void StartNetwork() override {
    YARV_HOTFIX_VOID("ClientGuildData.StartNetwork", this);
    StartNetWork();
  }
  void StartNetWork();

  // The last guild-dungeon start reply (its battle uuid); null before the first. Written by the
  // chapter service, read by its finish report.
  std::shared_ptr<Guild::GetGuildDungeonStartInfo> GuildDungeonStartInfo;
};

}  // namespace yarv
