// Script exposure of the dungeon cache: its stores, teams, queries, the per-group entry points,
// the chapter star rewards, the activity dungeons and its two nested records.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "modes/ClientDungeonData.h"
#include "net/messages/records.pb.h"

namespace yarv {
namespace {

using DungeonCacheT = ClientDungeonData;
using CachePos = Team::PosTeamInfo;
using CacheMetaList = DungeonCacheT::MetaDataList;

// Scripts reach the cache through this pointer, bound below as the static Instance. The adapters
// that follow take the cache as their first parameter, so that Method and Property can bind them
// like members.
DungeonCacheT* DungeonCache() { return DungeonCacheT::Instance(); }

// Lists of records the bridge hands out as objects come back from scripts as those objects.
std::shared_ptr<DungeonCacheT::PosList> PosListOf(const std::vector<std::shared_ptr<CachePos>>& in) {
  // Builds a fresh list of record copies and never returns null: an empty input gives an empty
  // list. Null entries are dropped, which moves the later ones up, so [a, null, b] comes out as
  // [a, b] with b at index 1.
  auto out = std::make_shared<DungeonCacheT::PosList>();
  for (const auto& p : in)
    if (p) out->push_back(*p);
  return out;
}

// The read side returns the cache's own shared list, while the write side goes through
// SetTeamCards, so an assignment from a script runs the cache's method and not a plain store.
const std::shared_ptr<DungeonCacheT::CardList>& CacheTeamCards(const DungeonCacheT& c) { return c.TeamCards(); }
void SetCacheTeamCards(DungeonCacheT& c, const DungeonCacheT::CardList& cards) { c.SetTeamCards(cards); }
std::shared_ptr<DungeonCacheT::CardList> ELTeamCards(DungeonCacheT& c) { return c.GetELTeamCards(); }
// The list comes as a shared pointer and is moved on, so a null reaches the cache's setter as
// null. SetCacheTeamCards takes a reference and has no way to pass one.
void SetELTeamCards(DungeonCacheT& c, std::shared_ptr<DungeonCacheT::CardList> cards) {
  c.SetELTeamCards(std::move(cards));
}
// Reading calls GetPosTeam, but the write below replaces the PosTeam pointer directly. Whoever
// still holds the previous list keeps the old records and does not see the new ones. PosELTeam
// follows the same pattern.
const std::shared_ptr<DungeonCacheT::PosList>& PosTeam(DungeonCacheT& c) { return c.GetPosTeam(); }
void SetPosTeam(DungeonCacheT& c, const std::vector<std::shared_ptr<CachePos>>& in) { c.PosTeam = PosListOf(in); }
const std::shared_ptr<DungeonCacheT::PosList>& PosELTeam(DungeonCacheT& c) { return c.GetPosELTeam(); }
void SetPosELTeam(DungeonCacheT& c, const std::vector<std::shared_ptr<CachePos>>& in) { c.PosELTeam = PosListOf(in); }
const std::shared_ptr<DungeonCacheT::PosList>& GorunTeamPos(DungeonCacheT& c) { return c.SortedGorunTeamPos(); }
// Stores the records in the order the script gave them. The read side asks SortedGorunTeamPos and
// not this field, so a script should not count on getting back the order it wrote.
void SetGorunTeamPos(DungeonCacheT& c, const std::vector<std::shared_ptr<CachePos>>& in) {
  c.GorunTeamPos = PosListOf(in);
}
const std::shared_ptr<DungeonCacheT::CardList>& GorunTeam(const DungeonCacheT& c) { return c.GorunTeam; }
// The reverse of the position lists: here the read takes the field as it is and the write goes
// through the cache's method. A null list is passed on as null.
void SetGorunTeam(DungeonCacheT& c, std::shared_ptr<DungeonCacheT::CardList> cards) {
  c.SetGorunTeam(std::move(cards));
}

const std::vector<DungeonCacheT::DungeonReward>& CurRewards(const DungeonCacheT& c) { return c.CurRewards; }
// Replaces the rewards with copies of the script's records. The old content goes first, so an
// empty input leaves the list empty, and null entries are skipped.
void SetCurRewards(DungeonCacheT& c, const std::vector<std::shared_ptr<DungeonCacheT::DungeonReward>>& in) {
  c.CurRewards.clear();
  for (const auto& r : in)
    if (r) c.CurRewards.push_back(*r);
}
const std::shared_ptr<Dungeon::StarConditionList>& StarConditions(const DungeonCacheT& c) {
  return c.DungeonStarConditionData;
}
// Keeps "no conditions" apart from "an empty list of conditions": nil from a script clears the
// pointer, while an empty table stores a list without entries. Readers of DungeonStarConditionData
// therefore have to expect null.
void SetStarConditions(DungeonCacheT& c,
                       const std::optional<std::vector<std::shared_ptr<Dungeon::StarCondition>>>& in) {
  if (!in) {
    c.DungeonStarConditionData = nullptr;
    return;
  }
  // The new list is filled aside and put in place at the end, so a holder of the previous list is
  // not affected by the change.
  auto out = std::make_shared<Dungeon::StarConditionList>();
  for (const auto& s : *in)
    if (s) out->push_back(*s);
  c.DungeonStarConditionData = std::move(out);
}
const DungeonCacheT::ChallengeNums& ChallengeNums(const DungeonCacheT& c) { return c.CurPropDungeonChallengeNumInfo; }
// Each message is copied into a shared record of its own that is const from then on. To change a
// number, a script assigns a new list instead of editing a stored record.
void SetChallengeNums(DungeonCacheT& c, const std::vector<gorun::protobuf::DungeonChallengeNumInfo>& in) {
  c.CurPropDungeonChallengeNumInfo.clear();
  for (const auto& m : in)
    c.CurPropDungeonChallengeNumInfo.push_back(std::make_shared<const gorun::protobuf::DungeonChallengeNumInfo>(m));
}

// GetDungeons(type, group) or GetDungeons(group).
std::shared_ptr<CacheMetaList> CacheGetDungeons(DungeonCacheT& c, int32_t first, std::optional<int32_t> groupID) {
  // The meaning of the first argument depends on the count: GetDungeons(3) asks for group 3,
  // whereas GetDungeons(1, 3) asks for group 3 of type 1. An explicit nil as second argument
  // counts as the short form.
  return groupID ? c.GetDungeons(first, *groupID) : c.GetDungeons(first);
}
// The cache answers with a plain pointer, so the script gets a copy that it can keep for as long
// as it likes. Changes to the copy do not reach the cache, and a missing entry comes back as null.
std::shared_ptr<DungeonCacheT::DungeonStarReward> CacheGetStarReward(DungeonCacheT& c, int32_t type, int32_t groupID) {
  const auto* r = c.GetStarReward(type, groupID);
  return r ? std::make_shared<DungeonCacheT::DungeonStarReward>(*r) : nullptr;
}
// The map is copied but its values are shared pointers, so adding or removing entries stays with
// the script while the BoxReward records are the same objects the cache holds. A missing group
// gives no value, which differs from an empty map.
std::optional<std::map<int32_t, std::shared_ptr<Dungeon::BoxReward>>> CacheGetBoxRewards(DungeonCacheT& c, int32_t type,
                                                                                         int32_t groupID) {
  const auto* r = c.GetBoxRewards(type, groupID);
  if (!r) return std::nullopt;
  return *r;
}
// A nil list answers 0 here, because the static function needs a real list to look through.
int32_t LastCanSweepId(const std::optional<CacheMetaList>& list) {
  return list ? DungeonCacheT::GetLastCanSweepId(*list) : 0;
}

// DungeonReward() or DungeonReward(reward, first).
std::shared_ptr<DungeonCacheT::DungeonReward> NewCacheReward(std::shared_ptr<Reward> reward,
                                                             std::optional<bool> first) {
  // Without a reward the second argument is ignored and a default record results, so New(nil,
  // true) equals New(). With a reward and no flag, the record is marked as not first.
  if (!reward) return std::make_shared<DungeonCacheT::DungeonReward>();
  return std::make_shared<DungeonCacheT::DungeonReward>(*reward, first.value_or(false));
}
// The record keeps its own copy, so later changes to the script's reward object do not show in it.
void SetRewardOf(DungeonCacheT::DungeonReward& r, const Reward& reward) { r.mReward = reward; }

// The object registers by being constructed at load and has internal linkage, so no other code can
// refer to it. A link from a static library keeps it only if something pulls in this object file.
const engine::lua::Registration kDungeonCacheExposed([] {
  // The two nested records are registered under dotted names beside the cache. This one has a New
  // for scripts; the star reward below has none and is handed out by GetStarReward.
  lua::Class<DungeonCacheT::DungeonReward>("ClientDungeonData.DungeonReward")
      .Static<&NewCacheReward>("New")
      .Field<&DungeonCacheT::DungeonReward::mIsFirst>("mIsFirst")
      .Property<&DungeonCacheT::DungeonReward::mReward, &SetRewardOf>("mReward");
  lua::Class<DungeonCacheT::DungeonStarReward>("ClientDungeonData.DungeonStarReward")
      .Field<&DungeonCacheT::DungeonStarReward::mCurStar>("mCurStar")
      .Field<&DungeonCacheT::DungeonStarReward::mDungeonType>("mDungeonType")
      .Field<&DungeonCacheT::DungeonStarReward::mGroupID>("mGroupID")
      .Field<&DungeonCacheT::DungeonStarReward::mMaxStar>("mMaxStar")
      .Field<&DungeonCacheT::DungeonStarReward::mRewards>("mRewards");

  // Field binds a member as it is, while Property and the free functions step in where a type
  // needs converting, a null needs handling or a cache method has to run. The strings are what
  // scripts call by, odd spellings included, so a renamed C++ member must keep its string.
  lua::Class<DungeonCacheT>("ClientDungeonData")
      .Static<&DungeonCache>("Instance")
      // Life cycle and network.
      .Method<&DungeonCacheT::StartNetwork>("StartNetwork")
      .Method<&DungeonCacheT::StopNetwork>("StopNetwork")
      .Method<&DungeonCacheT::UpdateAllInfo>("UpdateAllInfo")
      .Method<&DungeonCacheT::ClearDataOnLogout>("ClearDataOnLogout")
      .Event<&DungeonCacheT::OnAllDataUpdated>("OnAllDataUpdated")
      // Teams.
      .Property<&CacheTeamCards, &SetCacheTeamCards>("TeamCards")
      .Property<&ELTeamCards, &SetELTeamCards>("ELTeamCards")
      .Property<&PosTeam, &SetPosTeam>("PosTeam")
      .Property<&PosELTeam, &SetPosELTeam>("PosELTeam")
      .Property<&GorunTeam, &SetGorunTeam>("GorunTeam")
      .Property<&GorunTeamPos, &SetGorunTeamPos>("GorunTeamPos")
      .Field<&DungeonCacheT::GorunTeamCardList>("GorunTeamCardList")
      .Method<&DungeonCacheT::ExchangeTeamCard>("ExchangeTeamCard")
      .Method<&DungeonCacheT::ChangeTeamCard>("ChangeTeamCard")
      .Method<&DungeonCacheT::RefreshTeamCard>("RefreshTeamCard")
      .Method<&DungeonCacheT::isGorunInTeam>("isGorunInTeam")
      .Method<&DungeonCacheT::GetGorunTeamPos>("GetGorunTeamPos")
      // Current dungeon, panel state and the last fight.
      .Field<&DungeonCacheT::CurAttackDungeonType>("CurAttackDungeonType")
      .Field<&DungeonCacheT::CurDungeonID>("CurDungeonID")
      .Field<&DungeonCacheT::CurStarConditions>("CurStarConditions")
      .Property<&CurRewards, &SetCurRewards>("CurRewards")
      .Field<&DungeonCacheT::CurDetail>("CurDetail")
      .Property<&ChallengeNums, &SetChallengeNums>("CurPropDungeonChallengeNumInfo")
      .Field<&DungeonCacheT::OpenDetail>("OpenDetail")
      .Field<&DungeonCacheT::OpenCurrent>("OpenCurrent")
      .Field<&DungeonCacheT::DungeonAtLast>("DungeonAtLast")
      .Field<&DungeonCacheT::DungeonAotoChangeNewChapter>("DungeonAotoChangeNewChapter")
      .Field<&DungeonCacheT::FirstFinishDungeon>("FirstFinishDungeon")
      .Field<&DungeonCacheT::DungeonFightType>("DungeonFightType")
      .Property<&StarConditions, &SetStarConditions>("DungeonStarConditionData")
      .Field<&DungeonCacheT::DungeonStarNum>("DungeonStarNum")
      // Group and dungeon lists.
      .Field<&DungeonCacheT::AllDungeonGroups>("AllDungeonGroups")
      .Field<&DungeonCacheT::AllDungeons>("AllDungeons")
      .Field<&DungeonCacheT::DungeonGroups>("DungeonGroups")
      .Field<&DungeonCacheT::CurDungeons>("CurDungeons")
      .Method<&DungeonCacheT::GetAllDungeonGroups>("GetAllDungeonGroups")
      .Method<&DungeonCacheT::GetDungeonData>("GetDungeonData")
      // The per-group store.
      .Method<&DungeonCacheT::OnGetDungeonGroups>("OnGetDungeonGroups")
      .Method<&DungeonCacheT::UpdateDungeonGroup>("UpdateDungeonGroup")
      .Method<&DungeonCacheT::OnGetDungeonsByGroupID>("OnGetDungeonsByGroupID")
      .Method<&DungeonCacheT::OnGetDungeonStarRewardInfo>("OnGetDungeonStarRewardInfo")
      .Method<&DungeonCacheT::OnGetDungeonBoxRewardInfo>("OnGetDungeonBoxRewardInfo")
      .Method<&DungeonCacheT::IsAllDataUpdated>("IsAllDataUpdated")
      .Method<&CacheGetDungeons>("GetDungeons")
      .Method<&DungeonCacheT::GetDungeonState>("GetDungeonState")
      .Method<&DungeonCacheT::hasAttackDungeons>("hasAttackDungeons")
      .Method<&CacheGetStarReward>("GetStarReward")
      .Method<&CacheGetBoxRewards>("GetBoxRewards")
      .Method<&DungeonCacheT::FinishDungeon>("FinishDungeon")
      // Chapter star rewards.
      .Method<&DungeonCacheT::IsAlreadyGetDungeonRewardsInfo>("IsAlreadyGetDungeonRewardsInfo")
      .Method<&DungeonCacheT::SetDungeonRewardsInfo>("SetDungeonRewardsInfo")
      .Method<&DungeonCacheT::GetChapterRewardInfoByTypeAndID>("GetChapterRewardInfoByTypeAndID")
      .Method<&DungeonCacheT::UpdateRewardGetState>("UpdateRewardGetState")
      .Static<&DungeonCacheT::GetStarNumByBit>("GetStarNumByBit")
      // Activity dungeons.
      .Field<&DungeonCacheT::ActivityDungeonDic>("ActivityDungeonDic")
      .Field<&DungeonCacheT::ActivityDungeonType>("ActivityDungeonType")
      .Field<&DungeonCacheT::ActivityDungeonId>("ActivityDungeonId")
      .Field<&DungeonCacheT::CurActivityDungeons>("CurActivityDungeons")
      .Method<&DungeonCacheT::GetActivityDungeonList>("GetActivityDungeonList")
      .Method<&DungeonCacheT::GetActivityDungeonData>("GetActivityDungeonData")
      .Static<&LastCanSweepId>("GetLastCanSweepId")
      .Method<&DungeonCacheT::RefreshActivityDungeonWinData>("RefreshActivityDungeonWinData")
      .Method<&DungeonCacheT::RefreshActivityDungeonRewardData>("RefreshActivityDungeonRewardData")
      .Method<&DungeonCacheT::CheckActivityDungeonRedDot>("CheckActivityDungeonRedDot")
      .Method<&DungeonCacheT::IsOpenDungeonAotoFight>("IsOpenDungeonAotoFight");
});

}  // namespace
}  // namespace yarv
