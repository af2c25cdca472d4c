// Script exposure of the guild cache.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "frame/LuaValue.h"
#include "social/SocialExpose.h"
#include "social/guild/ClientGuildData.h"

namespace yarv {
namespace {

using Pages = std::map<int32_t, std::shared_ptr<Guild::GetGuildList>>;

// The stored guild-list pages by page number; nil before the first page.
std::optional<Pages> GuildListInfoDicOf(const ClientGuildData& cache) {
  // Nil stands only for a missing dictionary. After ClearGuildListData there is one without pages,
  // and the result is an empty map.
  if (!cache.GuildListInfoDic) return std::nullopt;
  const auto& dict = *cache.GuildListInfoDic;
  // The map sorts by page number, so the stored order is lost: pages stored as 3, 1, 2 come out as
  // 1, 2, 3. It is built anew on each call, so adding or dropping entries in it leaves the cache
  // alone, while the page records in it are the cache's own.
  Pages out;
  for (int32_t i = 0; i < dict.Count(); ++i) {
    int32_t page = 0;
    // TryGetKey turns the position into the page number, which is then the key in both containers.
    if (dict.TryGetKey(i, page)) out[page] = dict[page];
  }
  return out;
}

// A copy of the first listed guild with that uuid; nil when none.
std::optional<gorun::protobuf::GuildListInfo> GuildListPageDataOf(ClientGuildData& cache, const std::string& uuid) {
  const auto* entry = cache.GetGuildListPageData(uuid);
  if (!entry) return std::nullopt;
  // Copied because the pointer lasts only as long as its page stays stored. Changes to the copy do
  // not reach the cache; SetJoinGuildState is the way to set the join flag.
  return *entry;
}

// Lets a script pass the result as a plain integer. The call runs the same steps as a network
// reply, including the removal of the applicant and the notification.
void AgreeJoinGuildOf(ClientGuildData& c, int32_t result, const std::string& uuid) {
  c.AgreeJoinGuild(static_cast<SysError>(result), uuid);
}

const engine::lua::Registration kGuildCacheExposed([] {
  // Gives scripts the UUID of the record behind the GuildDungeonStartInfo field bound below.
  lua::Class<Guild::GetGuildDungeonStartInfo>("Guild.GetGuildDungeonStartInfo")
      .Field<&Guild::GetGuildDungeonStartInfo::UUID>("UUID");

  auto cache = lua::Class<ClientGuildData>("ClientGuildData");
  // AgreeJoinGuild, GetGuildListPageData and GuildListInfoDic go through the functions above,
  // which convert between script and cache types; the other entries listed here bind the cache's
  // members directly. Scripts depend on the quoted names, so those must stay when a C++ member is
  // renamed.
  social::expose::CacheMembers(cache)
      .Method<&ClientGuildData::StartNetWork>("StartNetWork")
      .Method<&AgreeJoinGuildOf>("AgreeJoinGuild")
      .Method<&ClientGuildData::HavePageGuildListData>("HavePageGuildListData")
      .Method<&ClientGuildData::ClearGuildListData>("ClearGuildListData")
      .Method<&ClientGuildData::GetCurGuildListPageNum>("GetCurGuildListPageNum")
      .Method<&ClientGuildData::GetGuildListMaxPageNum>("GetGuildListMaxPageNum")
      .Method<&ClientGuildData::GetGuildListPageList>("GetGuildListPageList")
      .Method<&GuildListPageDataOf>("GetGuildListPageData")
      .Method<&ClientGuildData::SetJoinGuildState>("SetJoinGuildState")
      .Method<&ClientGuildData::SetGetGuildListInfo>("SetGetGuildListInfo")
      .Method<&ClientGuildData::SetFindGuildListInfo>("SetFindGuildListInfo")
      .Method<&ClientGuildData::RemoveAtMyGuildInfoMember>("RemoveAtMyGuildInfoMember")
      .Method<&ClientGuildData::RemoveAtGuildApplyForJoinMembers>("RemoveAtGuildApplyForJoinMembers")
      .Method<&ClientGuildData::SetGuildWarRewardInfo>("SetGuildWarRewardInfo")
      .Property<&GuildListInfoDicOf>("GuildListInfoDic")
      .Field<&ClientGuildData::GetGuildListInfo>("GetGuildListInfo")
      .Field<&ClientGuildData::FindGuildListInfo>("FindGuildListInfo")
      .Field<&ClientGuildData::MyGuildInfo>("MyGuildInfo")
      .Field<&ClientGuildData::GuildApplyForJoinMembers>("GuildApplyForJoinMembers")
      .Field<&ClientGuildData::RewardInfo>("RewardInfo")
      .Field<&ClientGuildData::GuildSkillInfo>("GuildSkillInfo")
      .Field<&ClientGuildData::GuildWarData>("GuildWarData")
      .Field<&ClientGuildData::GuildWarPlayerInfo>("GuildWarPlayerInfo")
      .Field<&ClientGuildData::StartGuildWarData>("StartGuildWarData")
      .Field<&ClientGuildData::FinishGuildWarData>("FinishGuildWarData")
      .Field<&ClientGuildData::ReceiveGuildWarRewardData>("ReceiveGuildWarRewardData")
      .Field<&ClientGuildData::GuildFightLogs>("GuildFightLogs")
      .Field<&ClientGuildData::GuildWarRewardInfo>("GuildWarRewardInfo")
      .Field<&ClientGuildData::GuildDungeonData>("GuildDungeonData")
      .Field<&ClientGuildData::GuildDungeonRanks>("GuildDungeonRanks")
      .Field<&ClientGuildData::GuildDungeonStartInfo>("GuildDungeonStartInfo")
      .Field<&ClientGuildData::GuildDungeonTypeData>("GuildDungeonTypeData");
});

}  // namespace
}  // namespace yarv
