// Script exposure of the guild records: their numbers, texts, flags and id lists under the
// records' own names, and their lists of reply entries as lists of message objects.
#include <memory>

#include "frame/LuaValue.h"
#include "social/guild/GuildRecords.h"

namespace yarv {
namespace {

// Gives scripts a constructor without arguments for any record type. It needs T to be default
// constructible; the constructors that take a reply are not offered to scripts.
template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

// In each entry the member pointer selects the C++ field and the string is the name scripts use.
// Renaming a member leaves scripts working as long as the string stays the same.
const engine::lua::Registration kExposed([] {
  using namespace Guild;
  // A record made with New has Page and MaxPage at 0 and an empty ListInfo.
  lua::Class<GetGuildList>("Guild.GetGuildList")
      .Static<&Make<GetGuildList>>("New")
      .Field<&GetGuildList::Page>("Page")
      .Field<&GetGuildList::MaxPage>("MaxPage")
      .Field<&GetGuildList::ListInfo>("ListInfo");
  // Has no page numbers, unlike GetGuildList, though its entries are of the same message type.
  lua::Class<FindGuildList>("Guild.FindGuildList")
      .Static<&Make<FindGuildList>>("New")
      .Field<&FindGuildList::ListInfo>("ListInfo");
  // MyInfo is null in a record made with New and in one just built from a reply, so a script has
  // to allow for nil until it is stored. OnlineMem is a stored count: changing Members or a
  // member's offtime later does not update it.
  lua::Class<GetMyGuildInfo>("Guild.GetMyGuildInfo")
      .Static<&Make<GetMyGuildInfo>>("New")
      .Field<&GetMyGuildInfo::Name>("Name")
      .Field<&GetMyGuildInfo::Avatar>("Avatar")
      .Field<&GetMyGuildInfo::Uuid>("Uuid")
      .Field<&GetMyGuildInfo::Exp>("Exp")
      .Field<&GetMyGuildInfo::Level>("Level")
      .Field<&GetMyGuildInfo::Limitlevel>("Limitlevel")
      .Field<&GetMyGuildInfo::Verify>("Verify")
      .Field<&GetMyGuildInfo::Curmem>("Curmem")
      .Field<&GetMyGuildInfo::Maxmem>("Maxmem")
      .Field<&GetMyGuildInfo::OnlineMem>("OnlineMem")
      .Field<&GetMyGuildInfo::Daycontributionaxmem>("Daycontributionaxmem")
      .Field<&GetMyGuildInfo::Announcement>("Announcement")
      .Field<&GetMyGuildInfo::Members>("Members")
      .Field<&GetMyGuildInfo::MyInfo>("MyInfo")
      .Field<&GetMyGuildInfo::Records>("Records");
  // The chest bits themselves have no field here; getChestState is the way to them. Assigning
  // IsReceive does not change what getChestState answers, and on a record from New the state is 0,
  // so no chest reads as received. With state 5, chests 0 and 2 are received and chest 1 is not.
  lua::Class<GuildDonationRewardInfo>("Guild.GuildDonationRewardInfo")
      .Static<&Make<GuildDonationRewardInfo>>("New")
      .Method<&GuildDonationRewardInfo::getChestState>("getChestState")
      .Field<&GuildDonationRewardInfo::DonationType>("DonationType")
      .Field<&GuildDonationRewardInfo::TodayDonation>("TodayDonation")
      .Field<&GuildDonationRewardInfo::IsReceive>("IsReceive");
  // New reaches the default constructor only, so a script that wants a filled workshop record
  // assigns the three fields afterwards.
  lua::Class<GuildWorkShopInfo>("Guild.GuildWorkShopInfo")
      .Static<&Make<GuildWorkShopInfo>>("New")
      .Field<&GuildWorkShopInfo::SkillsID>("SkillsID")
      .Field<&GuildWorkShopInfo::Exp>("Exp")
      .Field<&GuildWorkShopInfo::Level>("Level");
  // The nested type is registered under its own dotted name, so a script can create one and assign
  // it to MyGuildStarInfo or EnemyGuildStarInfo. Its four numbers start at 0.
  lua::Class<GetGuildWarInfo::GuildStar>("Guild.GetGuildWarInfo.GuildStar")
      .Static<&Make<GetGuildWarInfo::GuildStar>>("New")
      .Field<&GetGuildWarInfo::GuildStar::CurStar>("CurStar")
      .Field<&GetGuildWarInfo::GuildStar::MaxStar>("MaxStar")
      .Field<&GetGuildWarInfo::GuildStar::CurPeopleNum>("CurPeopleNum")
      .Field<&GetGuildWarInfo::GuildStar::MaxPeopleNum>("MaxPeopleNum");
  // Four fields here are shared pointers that can be null: both star summaries after any
  // construction, and either war side when the reply left it out. IsHaveMy is false until
  // something outside the constructors sets it. StateIndex carries the reply's stage_index.
  lua::Class<GetGuildWarInfo>("Guild.GetGuildWarInfo")
      .Static<&Make<GetGuildWarInfo>>("New")
      .Field<&GetGuildWarInfo::MyTotalStar>("MyTotalStar")
      .Field<&GetGuildWarInfo::SignUp>("SignUp")
      .Field<&GetGuildWarInfo::TimeLeft>("TimeLeft")
      .Field<&GetGuildWarInfo::AttackCount>("AttackCount")
      .Field<&GetGuildWarInfo::StateIndex>("StateIndex")
      .Field<&GetGuildWarInfo::MyWarInfo>("MyWarInfo")
      .Field<&GetGuildWarInfo::HostilityWarInfo>("HostilityWarInfo")
      .Field<&GetGuildWarInfo::KillList>("KillList")
      .Field<&GetGuildWarInfo::MyGuildStarInfo>("MyGuildStarInfo")
      .Field<&GetGuildWarInfo::EnemyGuildStarInfo>("EnemyGuildStarInfo")
      .Field<&GetGuildWarInfo::IsHaveMy>("IsHaveMy")
      .Field<&GetGuildWarInfo::AttackCountTotal>("AttackCountTotal");
  // PlayerPower and CanAttackNum are plain numbers taken when the reply was read. Two cards with
  // battle points 100 and 250 give a PlayerPower of 350, and it stays 350 if a script then edits
  // CardInfos.
  lua::Class<GetGuildWarPlayerInfo>("Guild.GetGuildWarPlayerInfo")
      .Static<&Make<GetGuildWarPlayerInfo>>("New")
      .Field<&GetGuildWarPlayerInfo::PlayerUuid>("PlayerUuid")
      .Field<&GetGuildWarPlayerInfo::DungeonId>("DungeonId")
      .Field<&GetGuildWarPlayerInfo::Result>("Result")
      .Field<&GetGuildWarPlayerInfo::PlayerPower>("PlayerPower")
      .Field<&GetGuildWarPlayerInfo::PlayerAvatar>("PlayerAvatar")
      .Field<&GetGuildWarPlayerInfo::PlayerLevel>("PlayerLevel")
      .Field<&GetGuildWarPlayerInfo::PlayerName>("PlayerName")
      .Field<&GetGuildWarPlayerInfo::GuildName>("GuildName")
      .Field<&GetGuildWarPlayerInfo::CanAttackNum>("CanAttackNum")
      .Field<&GetGuildWarPlayerInfo::CardInfos>("CardInfos")
      .Field<&GetGuildWarPlayerInfo::GuildWarBattleData>("GuildWarBattleData");
  // BattleResult is a plain int32_t, not a SysError like the Result fields of the player and
  // reward records.
  lua::Class<FinishGuildWar>("Guild.FinishGuildWar")
      .Static<&Make<FinishGuildWar>>("New")
      .Field<&FinishGuildWar::BattleResult>("BattleResult")
      .Field<&FinishGuildWar::PlayerUuid>("PlayerUuid")
      .Field<&FinishGuildWar::BattleStar>("BattleStar")
      .Field<&FinishGuildWar::DungeonId>("DungeonId")
      .Field<&FinishGuildWar::Rewards>("Rewards");
  // For guild rewards read IsReceiveGuildReward, not getChestState. With guild state 1, personal
  // state 2 and rows in both tables, the first guild flag is true while getChestState(0) is false,
  // because it looks at the personal state.
  lua::Class<GetGuildWarRewardInfo>("Guild.GetGuildWarRewardInfo")
      .Static<&Make<GetGuildWarRewardInfo>>("New")
      .Method<&GetGuildWarRewardInfo::getChestState>("getChestState")
      .Field<&GetGuildWarRewardInfo::GuildStar>("GuildStar")
      .Field<&GetGuildWarRewardInfo::PersonStar>("PersonStar")
      .Field<&GetGuildWarRewardInfo::IsReceiveGuildReward>("IsReceiveGuildReward")
      .Field<&GetGuildWarRewardInfo::IsReceivePersonReward>("IsReceivePersonReward");
  // Result is E_Ok in a record from New, so a script cannot tell an untouched record from a
  // successful claim by that field alone.
  lua::Class<ReceiveGuildWarReward>("Guild.ReceiveGuildWarReward")
      .Static<&Make<ReceiveGuildWarReward>>("New")
      .Field<&ReceiveGuildWarReward::Result>("Result")
      .Field<&ReceiveGuildWarReward::RewardIndex>("RewardIndex")
      .Field<&ReceiveGuildWarReward::Type>("Type")
      .Field<&ReceiveGuildWarReward::Rewards>("Rewards");
  // StartTimeRest and EndTimeRest are the values from the moment of the reply; the record does not
  // count them down. The two HP fields and SelfTotalDamage may exceed 2147483647, which the
  // int32_t fields beside them cannot hold.
  lua::Class<GetGuildDungeonInfo>("Guild.GetGuildDungeonInfo")
      .Static<&Make<GetGuildDungeonInfo>>("New")
      .Field<&GetGuildDungeonInfo::Phase>("Phase")
      .Field<&GetGuildDungeonInfo::StartTimeRest>("StartTimeRest")
      .Field<&GetGuildDungeonInfo::EndTimeRest>("EndTimeRest")
      .Field<&GetGuildDungeonInfo::DungeonID>("DungeonID")
      .Field<&GetGuildDungeonInfo::VitalityCost>("VitalityCost")
      .Field<&GetGuildDungeonInfo::ChallengeNum>("ChallengeNum")
      .Field<&GetGuildDungeonInfo::ChallengeMAXNum>("ChallengeMAXNum")
      .Field<&GetGuildDungeonInfo::SelfRank>("SelfRank")
      .Field<&GetGuildDungeonInfo::TotalHP>("TotalHP")
      .Field<&GetGuildDungeonInfo::CurrentHP>("CurrentHP")
      .Field<&GetGuildDungeonInfo::SelfTotalDamage>("SelfTotalDamage")
      .Field<&GetGuildDungeonInfo::ImageUrl>("ImageUrl")
      .Field<&GetGuildDungeonInfo::CurrentType>("CurrentType")
      .Field<&GetGuildDungeonInfo::CurrentTypeName>("CurrentTypeName")
      .Field<&GetGuildDungeonInfo::DungeonRewards>("DungeonRewards")
      .Field<&GetGuildDungeonInfo::ProgressRewards>("ProgressRewards");
  // SelfRank comes from its own reply field and is not looked up in Ranks.
  lua::Class<GetGuildDungeonRanks>("Guild.GetGuildDungeonRanks")
      .Static<&Make<GetGuildDungeonRanks>>("New")
      .Field<&GetGuildDungeonRanks::SelfRank>("SelfRank")
      .Field<&GetGuildDungeonRanks::Ranks>("Ranks")
      .Field<&GetGuildDungeonRanks::RanksRewards>("RanksRewards");
  // CurrentID and NextID are copied without checking that Types holds a matching entry.
  lua::Class<GetGuildDungeonTypeInfo>("Guild.GetGuildDungeonTypeInfo")
      .Static<&Make<GetGuildDungeonTypeInfo>>("New")
      .Field<&GetGuildDungeonTypeInfo::CurrentID>("CurrentID")
      .Field<&GetGuildDungeonTypeInfo::NextID>("NextID")
      .Field<&GetGuildDungeonTypeInfo::Types>("Types");
  // The war start record itself is registered with the fight's records; its two sides are here.
  lua::Class<StartGuildWar>("Guild.StartGuildWar")
      .Field<&StartGuildWar::DefensiveSide>("DefensiveSide")
      .Field<&StartGuildWar::OffensiveSide>("OffensiveSide");
});

}  // namespace
}  // namespace yarv
