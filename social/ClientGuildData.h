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
#include "net/messages/records.pb.h"
#include "session/ClientDataBase.h"

namespace yarv {

namespace Guild {
// One page of the guild list, as its list reply gave it.
struct GetGuildList : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildList";
  int32_t Page = 0;
  int32_t MaxPage = 0;
  std::vector<gorun::protobuf::GuildListInfo> ListInfo;
};
}  // namespace Guild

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
