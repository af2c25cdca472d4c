#pragma once
// The cache of the player's guild. A start-up skeleton: its session hooks subscribe to nothing yet;
// it holds the guild-dungeon fight under way and the loaded pages of the guild list.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "core/HotFix.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"
#include "social/guild/GuildRecords.h"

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

  using GuildListPages = Container::Dictionary<int32_t, std::shared_ptr<Guild::GetGuildList>>;
  // The loaded pages of the guild list by page number, in the order they arrived; null until
  // the first page or the first clear.
  std::shared_ptr<GuildListPages> GuildListInfoDic;
  // Replaces the pages by an empty dictionary (the hub does so before guild creation asks for
  // page 1 again).
  void ClearGuildListData();
};

}  // namespace yarv
