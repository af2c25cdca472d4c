#pragma once
// The cache of what the game server has told the player about guilds: the guild-list pages, the
// last search, the player's guild and its applicants, donations and workshop, the guild war and
// the guild dungeon. It holds the records the guild service hands over (shared with every
// reader); a new reply replaces a reference and never updates an old record. Every property is
// stored before the guild service raises its result key. Nothing clears itself: the contents
// survive a network stop and a relogin; ClearGuildListData resets the pages alone.
//
// Its own network work is the standing subscription to the agree-join reply, from StartNetWork to
// StopNetwork. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "core/HotFix.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/ClientDataBase.h"
#include "social/guild/GuildRecords.h"

namespace yarv {

class Client;

class ClientGuildData : public Singleton<ClientGuildData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientGuildData";
  using GuildListPages = Container::Dictionary<int32_t, std::shared_ptr<Guild::GetGuildList>>;
  using JoinMembers = std::vector<gorun::protobuf::GuildJoinMemberInfo>;
  using FightLogs = std::vector<gorun::protobuf::GuildWarFightLog>;

  void Initialize() override;
  // Takes the agree-join subscription off while the session's client is still there (the
  // singleton's destruction path); nothing is left to do in the destructor.
  void Shutdown() override;
  void StopNetwork() override;
  void StartNetwork() override {
    YARV_HOTFIX_VOID("ClientGuildData.StartNetwork", this);
    StartNetWork();
  }
  // Subscribes AgreeJoinGuild to the current game-server client (a subscription still held on
  // a client is taken off first, so there is never more than one).
  void StartNetWork();

  // The reply to accepting or refusing an applicant: removes the first applicant with `uuid`,
  // raises OnAgreeJoinGuildResult, clears the guild dot when no applicant is left, then shows
  // the error of a failed result.
  void AgreeJoinGuild(SysError result, const std::string& uuid);

  // Guild-list pages. Stored first and last follow the insertion order of the page numbers.
  [[nodiscard]] bool HavePageGuildListData(int32_t page);
  // Replaces the pages by an empty dictionary (the hub does so before it asks for page 1 again).
  void ClearGuildListData();
  // The Page of the page stored last; 0 with none.
  [[nodiscard]] int32_t GetCurGuildListPageNum();
  // The MaxPage of the page stored first; 0 with none.
  [[nodiscard]] int32_t GetGuildListMaxPageNum();
  // The stored page record; null when not stored.
  [[nodiscard]] std::shared_ptr<Guild::GetGuildList> GetGuildListPageList(int32_t page);
  // The first entry with that uuid over the pages in key order; null when none (the pointer
  // stays valid until the page is replaced or the pages are cleared).
  [[nodiscard]] gorun::protobuf::GuildListInfo* GetGuildListPageData(const std::string& uuid);
  // Sets the join flag of that first entry; true when an entry was found.
  bool SetJoinGuildState(const std::string& uuid, bool enable);
  // The join flag of entry `index` of GetGuildListInfo / FindGuildListInfo; out of range: nothing.
  void SetGetGuildListInfo(int32_t index, bool enable);
  void SetFindGuildListInfo(int32_t index, bool enable);

  // Removes the first member of MyGuildInfo with that uuid; nothing when none.
  void RemoveAtMyGuildInfoMember(const std::string& uuid);
  // Removes applicant `index`; out of range: nothing.
  void RemoveAtGuildApplyForJoinMembers(int32_t index);
  // Type 1: the guild reward flag `index`; type 0: the personal one; otherwise, or out of range,
  // nothing.
  void SetGuildWarRewardInfo(int32_t index, int32_t type, bool enable);

  // The properties; all null until their first reply.
  std::shared_ptr<GuildListPages> GuildListInfoDic;
  std::shared_ptr<Guild::GetGuildList> GetGuildListInfo;  // chosen by a panel script
  std::shared_ptr<Guild::FindGuildList> FindGuildListInfo;
  std::shared_ptr<Guild::GetMyGuildInfo> MyGuildInfo;
  std::shared_ptr<JoinMembers> GuildApplyForJoinMembers;
  std::shared_ptr<Guild::GuildDonationRewardInfo> RewardInfo;
  std::shared_ptr<Guild::GuildWorkShopInfo> GuildSkillInfo;
  std::shared_ptr<Guild::GetGuildWarInfo> GuildWarData;
  std::shared_ptr<Guild::GetGuildWarPlayerInfo> GuildWarPlayerInfo;
  std::shared_ptr<Guild::StartGuildWar> StartGuildWarData;
  std::shared_ptr<Guild::FinishGuildWar> FinishGuildWarData;
  std::shared_ptr<Guild::ReceiveGuildWarReward> ReceiveGuildWarRewardData;
  std::shared_ptr<FightLogs> GuildFightLogs;  // newest first
  std::shared_ptr<Guild::GetGuildWarRewardInfo> GuildWarRewardInfo;
  std::shared_ptr<Guild::GetGuildDungeonInfo> GuildDungeonData;
  std::shared_ptr<Guild::GetGuildDungeonRanks> GuildDungeonRanks;
  // The guild-dungeon fight under way; written and read by the chapter service.
  std::shared_ptr<Guild::GetGuildDungeonStartInfo> GuildDungeonStartInfo;
  std::shared_ptr<Guild::GetGuildDungeonTypeInfo> GuildDungeonTypeData;

 private:
  void Unsubscribe();
  Client* m_agreeJoinClient = nullptr;  // the client the agree-join handler is on, or null
};

}  // namespace yarv
