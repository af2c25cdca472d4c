/*
 * Builds the guild, guild war and guild dungeon records from parsed replies. Most constructors
 * copy fields one to one; the others also derive values, such as online members, summed card power
 * and chest flags, from what they have just copied. Chest flags go through ChestBit, which reads
 * one bit of a 32-bit state. The war reward record also needs two reward tables, whose row counts
 * decide how many flags it lists.
 */
#include "social/guild/GuildRecords.h"

#include <exception>
#include <string>
#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "tables/RunnerTables.h"

namespace yarv::Guild {

namespace pb = gorun::protobuf;

// Each record struct declared in GuildRecords.h has one line here, the nested GuildStar included.
YARV_REGISTER_TYPE(GetGuildList);
YARV_REGISTER_TYPE(FindGuildList);
YARV_REGISTER_TYPE(GetMyGuildInfo);
YARV_REGISTER_TYPE(GuildDonationRewardInfo);
YARV_REGISTER_TYPE(GuildWorkShopInfo);
YARV_REGISTER_TYPE(GetGuildWarInfo);
YARV_REGISTER_TYPE(GetGuildWarInfo::GuildStar);
YARV_REGISTER_TYPE(GetGuildWarPlayerInfo);
YARV_REGISTER_TYPE(FinishGuildWar);
YARV_REGISTER_TYPE(GetGuildWarRewardInfo);
YARV_REGISTER_TYPE(ReceiveGuildWarReward);
YARV_REGISTER_TYPE(GetGuildDungeonInfo);
YARV_REGISTER_TYPE(GetGuildDungeonRanks);
YARV_REGISTER_TYPE(GetGuildDungeonTypeInfo);

namespace {

// Serves message entries as well as plain strings and numbers, such as the kill list and the
// workshop's skill ids. The elements are copied, so a record stays valid after its reply is
// destroyed.
template <class T, class Repeated>
std::vector<T> ListOf(const Repeated& entries) {
  return std::vector<T>(entries.begin(), entries.end());
}

// The rows a reward table holds; 0, logged, when the table is gone or fails to load.
template <class Table>
size_t GuildRewardRowCount(std::string_view name) {
  try {
    // The table is fetched and counted inside the try block, so an exception from either step ends
    // up in the handler below. A table that is present but has no rows returns 0 here without a
    // log line.
    if (const Table* table = Table::Instance()) return table->LoadedRowCount();
    LogUtils::LogError("Guild", std::string("the reward table ") + std::string(name) +
                                    " is not available; the war rewards list none of its rows");
  } catch (const std::exception& e) {
    LogUtils::LogError("Guild", std::string("the reward table ") + std::string(name) + " could not be read: " + e.what());
  }
  // Reached after either failure. The caller's loop then runs zero times and the record is still
  // built, with an empty flag list for that table.
  return 0;
}

}  // namespace

bool ChestBit(uint32_t state, int32_t index) {
  YARV_HOTFIX("Guild.ChestBit", state, index);
  // The mask keeps the shift between 0 and 31, since shifting a 32-bit value by 32 or more is
  // undefined. The index is made unsigned first, so negative values wrap in a defined way. With
  // state 6 (binary 110), index 1 gives 6 >> 1 = 3, whose low bit is 1, so true; index 0 gives
  // false.
  return ((state >> (static_cast<uint32_t>(index) & 31u)) & 1u) != 0;
}

GetGuildList::GetGuildList(const pb::GSS2CGetGuildLists& reply)
    : Page(reply.page()), MaxPage(reply.maxpage()), ListInfo(ListOf<pb::GuildListInfo>(reply.guildlists())) {}

FindGuildList::FindGuildList(const pb::GSS2CFindGuildLists& reply)
    : ListInfo(ListOf<pb::GuildListInfo>(reply.guildlists())) {}

// MyInfo is not touched and stays null. Members is filled in the body because each entry has to be
// wrapped in its own shared object.
GetMyGuildInfo::GetMyGuildInfo(const pb::GSS2CGetGuildInfo& reply)
    : Name(reply.name()),
      Avatar(reply.avatar()),
      Uuid(reply.uuid()),
      Exp(reply.exp()),
      Level(reply.level()),
      Limitlevel(reply.limitlevel()),
      Verify(reply.verify()),
      Curmem(reply.curmem()),
      Maxmem(reply.maxmem()),
      Daycontributionaxmem(reply.daycontribution()),
      Announcement(reply.announcement()),
      Records(ListOf<pb::GSS2CGuildRecords>(reply.records())) {
  Members.reserve(static_cast<size_t>(reply.members_size()));
  for (const auto& member : reply.members()) {
    // Offtimes of 0, 1700 and 0 give an OnlineMem of 2. A member whose offtime the reply omits
    // also reads as 0 and is counted.
    if (member.offtime() == 0) ++OnlineMem;
    Members.push_back(std::make_shared<pb::GuildMemberInfo>(member));
  }
}

// The state has to be in mChestState before the body runs, because getChestState reads it from
// there. State 5 (binary 101) yields the flags true, false, true.
GuildDonationRewardInfo::GuildDonationRewardInfo(int32_t todaycontribution, int32_t donationtype, uint32_t cheststate)
    : DonationType(donationtype), TodayDonation(todaycontribution), mChestState(cheststate) {
  for (int32_t i = 0; i < 3; ++i) IsReceive.push_back(getChestState(i));
}

bool GuildDonationRewardInfo::getChestState(int32_t chestindex) const {
  YARV_HOTFIX("Guild.GuildDonationRewardInfo.getChestState", this, chestindex);
  return ChestBit(mChestState, chestindex);
}

// Takes the list by value and moves it, so the temporary passed by the reply constructor is not
// copied again.
GuildWorkShopInfo::GuildWorkShopInfo(std::vector<int32_t> skills, int32_t exp, int32_t level)
    : SkillsID(std::move(skills)), Exp(exp), Level(level) {}

GuildWorkShopInfo::GuildWorkShopInfo(const pb::GSS2CGetGuildWorkshopInfo& reply)
    : GuildWorkShopInfo(ListOf<int32_t>(reply.skillid()), reply.workshopexp(), reply.workshoplevel()) {}

// The reply constructor delegates here. The star summaries and IsHaveMy are not parameters and
// keep their defaults.
GetGuildWarInfo::GetGuildWarInfo(bool signUp, int32_t timeLeft, int32_t attackCount, int32_t stageIndex,
                                 std::vector<std::string> killList, WarSide myWarInfo, WarSide hostilityWarInfo,
                                 int32_t myTotalStar, int32_t attackCountTotal)
    : MyTotalStar(myTotalStar),
      SignUp(signUp),
      TimeLeft(timeLeft),
      AttackCount(attackCount),
      StateIndex(stageIndex),
      KillList(std::move(killList)),
      MyWarInfo(std::move(myWarInfo)),
      HostilityWarInfo(std::move(hostilityWarInfo)),
      AttackCountTotal(attackCountTotal) {}

namespace {
// Reading an unset protobuf submessage returns a default instance, so without the flag an absent
// side would look like a real one full of zeros. The null pointer keeps the two cases apart.
GetGuildWarInfo::WarSide SideOf(bool present, const pb::GuildWarInfo& side) {
  return present ? std::make_shared<pb::GuildWarInfo>(side) : nullptr;
}
}  // namespace

// time_left, attack_count and stage_index are neighbouring int32_t arguments, so a change in their
// order would compile and mix up the fields.
GetGuildWarInfo::GetGuildWarInfo(const pb::GSS2CGetGuildWarInfo& reply)
    : GetGuildWarInfo(reply.sign_up(), reply.time_left(), reply.attack_count(), reply.stage_index(),
                      ListOf<std::string>(reply.kill_list()), SideOf(reply.has_my_guild(), reply.my_guild()),
                      SideOf(reply.has_hostility_guild(), reply.hostility_guild()), reply.my_star(),
                      reply.attack_count_total()) {}

// CanAttackNum is the size of the battle record list, not a number the server sends separately.
GetGuildWarPlayerInfo::GetGuildWarPlayerInfo(const pb::GSS2CGetGuildWarPlayerInfo& reply)
    : PlayerUuid(reply.playeruuid()),
      DungeonId(reply.dungeon_id()),
      Result(static_cast<SysError>(reply.result())),
      CardInfos(ListOf<pb::CardBaseInfo>(reply.card_infos())),
      PlayerAvatar(reply.avatar()),
      PlayerLevel(reply.level()),
      PlayerName(reply.playername()),
      GuildName(reply.guild_name()),
      GuildWarBattleData(ListOf<pb::GuildWarBattleData>(reply.battle_datas())),
      CanAttackNum(reply.battle_datas_size()) {
  uint32_t power = 0;  // 32-bit addition that wraps instead of overflowing
  // Runs over the record's own CardInfos, which the initializer list has already filled; with no
  // cards the power is 0.
  for (const auto& card : CardInfos) power += static_cast<uint32_t>(card.battle_point());
  // A sum of 2147483648, one above the int32_t maximum, is stored as -2147483648.
  PlayerPower = static_cast<int32_t>(power);
}

FinishGuildWar::FinishGuildWar(const pb::GSS2CFinishGuildWar& reply)
    : BattleResult(reply.battle_result()),
      PlayerUuid(reply.playeruuid()),
      BattleStar(reply.battle_star()),
      DungeonId(reply.dungeon_id()),
      Rewards(ListOf<pb::RewardInfo>(reply.rewards())) {}

// The table rows, not the reply, set the length of each list. With guild state 5 and three guild
// rows, IsReceiveGuildReward becomes true, false, true. Since ChestBit wraps, row 32 would repeat
// the flag of row 0.
GetGuildWarRewardInfo::GetGuildWarRewardInfo(int32_t guildStar, uint32_t guildRewardState, int32_t personStar,
                                             uint32_t guildPersonState)
    : GuildStar(guildStar), PersonStar(personStar) {
  const size_t guildRows = GuildRewardRowCount<DataBase::gwguildReward>("gwguildReward");
  // getChestState reads the single member mChestState, so the guild state has to be in place
  // before this loop and must not be replaced until it ends.
  mChestState = guildRewardState;
  for (size_t i = 0; i < guildRows; ++i) IsReceiveGuildReward.push_back(getChestState(static_cast<int32_t>(i)));
  const size_t personRows = GuildRewardRowCount<DataBase::gwpersonreward>("gwpersonreward");
  // Overwrites the guild state, which is not kept anywhere else; from here on only
  // IsReceiveGuildReward remembers it.
  mChestState = guildPersonState;
  for (size_t i = 0; i < personRows; ++i) IsReceivePersonReward.push_back(getChestState(static_cast<int32_t>(i)));
}

bool GetGuildWarRewardInfo::getChestState(int32_t chestindex) const {
  YARV_HOTFIX("Guild.GetGuildWarRewardInfo.getChestState", this, chestindex);
  return ChestBit(mChestState, chestindex);
}

// A refused claim still produces a record; readers look at Result before using Rewards.
ReceiveGuildWarReward::ReceiveGuildWarReward(const pb::GSS2CReceiveGuildWarReward& reply)
    : Result(static_cast<SysError>(reply.result())),
      RewardIndex(reply.reward_index()),
      Type(reply.type()),
      Rewards(ListOf<pb::RewardInfo>(reply.rewards())) {}

GetGuildDungeonInfo::GetGuildDungeonInfo(const pb::GSS2CGetGuildDungeonInfo& info)
    : Phase(info.phase()),
      StartTimeRest(info.time_to_start()),
      EndTimeRest(info.time_to_end()),
      DungeonID(info.dungeon_id()),
      VitalityCost(info.vitality_cost()),
      ChallengeNum(info.challenge_num()),
      ChallengeMAXNum(info.challenge_max_num()),
      SelfRank(info.self_rank()),
      TotalHP(info.total_hp()),
      CurrentHP(info.current_hp()),
      SelfTotalDamage(info.self_total_damage()),
      DungeonRewards(ListOf<pb::RewardInfo>(info.dungeon_rewards())),
      ImageUrl(info.image_url()),
      ProgressRewards(ListOf<pb::GuildDungeonProgressReward>(info.progress_rewards())),
      CurrentType(info.current_type()),
      CurrentTypeName(info.current_type_name()) {}

// RanksRewards is filled from the reply's types field, whose entries group rank rewards by type.
GetGuildDungeonRanks::GetGuildDungeonRanks(const pb::GSS2CGetGuildDungeonRanks& info)
    : SelfRank(info.self_rank()),
      Ranks(ListOf<pb::GuildDungeonRankInfo>(info.ranks())),
      RanksRewards(ListOf<pb::GuildDungeonRankRewardsByType>(info.types())) {}

GetGuildDungeonTypeInfo::GetGuildDungeonTypeInfo(const pb::GSS2CGetGuildDungeonTypeInfo& info)
    : CurrentID(info.current_id()), NextID(info.next_id()), Types(ListOf<pb::GuildDungeonTypeInfo>(info.types())) {}

}  // namespace yarv::Guild
