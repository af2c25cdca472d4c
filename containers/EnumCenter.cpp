/*
 * Supplies the tables that tie the text of an enumerator name to its value, one table for each
 * enumeration in EnumCenter. The overloads of Members differ only in parameter type, and the
 * argument's value is never read, so a caller may pass any value of the enumeration. The result is
 * a view of a constant array with static storage, so it stays valid for the whole run and needs no
 * lock. The lookup templates in the header walk these views front to back, by value or by name. A
 * new enumerator needs a row here too: without one its text form is its number and its name does
 * not parse.
 */
#include "containers/EnumCenter.h"

namespace yarv {

// The return type must reach LoopListType through EnumCenter, because class scope begins only
// after the qualified name EnumCenter::Members. The parameter and the body come after it and can
// use the short name.
std::span<const detail::EnumCenterMember<EnumCenter::LoopListType>> EnumCenter::Members(LoopListType) {
  using E = LoopListType;
  // Values run from -1 to 31 without a gap, so a row's index is its value plus one: GuildReward is
  // 11 and sits at index 12. The table is meant for searching, and indexing it by value would land
  // one row early.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Invalid", E::Invalid},
      {"LevelRanking", E::LevelRanking},
      {"GuildRanking", E::GuildRanking},
      {"ArenaRanking", E::ArenaRanking},
      {"EndlessTowerRanking", E::EndlessTowerRanking},
      {"CurServeGuild", E::CurServeGuild},
      {"CreateGuildUIGetGuildList", E::CreateGuildUIGetGuildList},
      {"GuildUIUnionMembers", E::GuildUIUnionMembers},
      {"GuildUIMainMembers", E::GuildUIMainMembers},
      {"GuildApplyForJoinList", E::GuildApplyForJoinList},
      {"GuildWarFightLog", E::GuildWarFightLog},
      {"GuildPlayerReward", E::GuildPlayerReward},
      {"GuildReward", E::GuildReward},
      {"GuildRankReward", E::GuildRankReward},
      {"MyWarInfo", E::MyWarInfo},
      {"HostilityWarInfo", E::HostilityWarInfo},
      {"PropsGetList", E::PropsGetList},
      {"GetArenaOneRewardInfo", E::GetArenaOneRewardInfo},
      {"GetArenaTwoRewardInfo", E::GetArenaTwoRewardInfo},
      {"GetArenaLogInfo", E::GetArenaLogInfo},
      {"EndlessTowerRaid", E::EndlessTowerRaid},
      {"FriendRecommendList", E::FriendRecommendList},
      {"GuildBattleAttackRecords", E::GuildBattleAttackRecords},
      {"EndlessTowerModel", E::EndlessTowerModel},
      {"SearchOccupiedTimeRank", E::SearchOccupiedTimeRank},
      {"SearchOccupiedRewardRank", E::SearchOccupiedRewardRank},
      {"ParkourRanking", E::ParkourRanking},
      {"SuperGiantRanking", E::SuperGiantRanking},
      {"GrowthPlanList", E::GrowthPlanList},
      {"GuildWarRank", E::GuildWarRank},
      {"GuildWarMemberRank", E::GuildWarMemberRank},
      {"GuildDungeonRank", E::GuildDungeonRank},
      {"SurvivalRank", E::SurvivalRank},
  };
  // The array converts to a span that takes its length from the array type, 33 rows here. Adding a
  // row changes the length with no count to update elsewhere.
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::CodingType>> EnumCenter::Members(CodingType) {
  using E = CodingType;
  // Value 0 has no row, since the two members are -1 and 1. A zero-initialised CodingType
  // therefore has an empty name and the text form "0".
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Invalid", E::Invalid},
      {"UTF8", E::UTF8},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::RankType>> EnumCenter::Members(RankType) {
  using E = RankType;
  // RT_TYPE_NUM has a row like the ranks before it, so the text "RT_TYPE_NUM" parses to 18. A loop
  // over this view that wants only ranks has to leave out that last row, and RT_None as well.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"RT_None", E::RT_None},
      {"RT_Level", E::RT_Level},
      {"RT_BattlePoint", E::RT_BattlePoint},
      {"RT_DungeonStars", E::RT_DungeonStars},
      {"RT_DungeonProgress", E::RT_DungeonProgress},
      {"RT_ArenaRank", E::RT_ArenaRank},
      {"RT_RoleCardsNum", E::RT_RoleCardsNum},
      {"RT_GorunCardsNum", E::RT_GorunCardsNum},
      {"RT_RoleCardsTotalStars", E::RT_RoleCardsTotalStars},
      {"RT_BrennorGorun", E::RT_BrennorGorun},
      {"RT_Parkour", E::RT_Parkour},
      {"RT_GuildLevel", E::RT_GuildLevel},
      {"RT_GuildWar", E::RT_GuildWar},
      {"RT_EndlessTower", E::RT_EndlessTower},
      {"RT_SurvivalScore", E::RT_SurvivalScore},
      {"RT_SurvivalScorePrevious", E::RT_SurvivalScorePrevious},
      {"RT_SurvivalScore_ServerGroup", E::RT_SurvivalScore_ServerGroup},
      {"RT_SurvivalScore_ServerGroupPrevious", E::RT_SurvivalScore_ServerGroupPrevious},
      {"RT_TYPE_NUM", E::RT_TYPE_NUM},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::CharacterLimitType>> EnumCenter::Members(CharacterLimitType) {
  using E = CharacterLimitType;
  // The text "Name" in the second row is an enumerator of this type and has nothing to do with the
  // Name function of EnumTraits.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Invalid", E::Invalid},
      {"Name", E::Name},
      {"Info", E::Info},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::GorunTeamType>> EnumCenter::Members(GorunTeamType) {
  using E = GorunTeamType;
  // Matching is exact, so the strings must keep the enumerators' spelling: "ETT_Unknow" parses to
  // 0, while "ETT_Unknown" matches no row and is not a number, so it yields nothing.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"ETT_Unknow", E::ETT_Unknow},
      {"ETT_Arena", E::ETT_Arena},
      {"ETT_Homeland", E::ETT_Homeland},
      {"ETT_Search", E::ETT_Search},
      {"ETT_Count", E::ETT_Count},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::ActivityType>> EnumCenter::Members(ActivityType) {
  using E = ActivityType;
  // The rows follow the values but not their distances: after EndlessTower, 4, at index 4 comes
  // SignIn, 20, at index 5. The table has 28 rows although Count is 42, so neither number can
  // stand in for the other.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Unknow", E::Unknow},
      {"MsgHandlers", E::MsgHandlers},
      {"CommReward", E::CommReward},
      {"Task", E::Task},
      {"EndlessTower", E::EndlessTower},
      {"SignIn", E::SignIn},
      {"Act_Funds", E::Act_Funds},
      {"Act_AccRecharge", E::Act_AccRecharge},
      {"Act_LoginEveryday", E::Act_LoginEveryday},
      {"Act_Exchange", E::Act_Exchange},
      {"Act_ConsumeRetDaily", E::Act_ConsumeRetDaily},
      {"Act_RecruitChallange", E::Act_RecruitChallange},
      {"Act_SDKShare", E::Act_SDKShare},
      {"Act_RewardDraaw", E::Act_RewardDraaw},
      {"Act_FirstCharge", E::Act_FirstCharge},
      {"Act_DailyRechargeRewards", E::Act_DailyRechargeRewards},
      {"Act_TigerDrawRewards", E::Act_TigerDrawRewards},
      {"Act_LifeTimeRewards", E::Act_LifeTimeRewards},
      {"Act_MonthCard", E::Act_MonthCard},
      {"Act_TimeLimitGift", E::Act_TimeLimitGift},
      {"Act_MailRewardEveryDay", E::Act_MailRewardEveryDay},
      {"Act_DirectlyBuyGifts", E::Act_DirectlyBuyGifts},
      {"Act_TimeLimitRank", E::Act_TimeLimitRank},
      {"Act_RewardCDKey", E::Act_RewardCDKey},
      {"Act_RechargeExtraReward", E::Act_RechargeExtraReward},
      {"Act_RandomDungeon", E::Act_RandomDungeon},
      {"Act_ConsumeRewards", E::Act_ConsumeRewards},
      {"Count", E::Count},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::FightEndType>> EnumCenter::Members(FightEndType) {
  using E = FightEndType;
  // There is no marker row for an invalid value or a count; each of the eight rows is an ordinary
  // member, with index equal to value from 0 to 7.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Dungeon", E::Dungeon},
      {"Guild", E::Guild},
      {"EndlessTower", E::EndlessTower},
      {"SuperGiant", E::SuperGiant},
      {"ActiviDungeon", E::ActiviDungeon},
      {"AIParkour", E::AIParkour},
      {"TeamBattle", E::TeamBattle},
      {"GuildDungeon", E::GuildDungeon},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::BuyType>> EnumCenter::Members(BuyType) {
  using E = BuyType;
  // Index equals value here, from T_GoldNum at 0 to T_Count at 18. T_Count is listed as well, so
  // it has a name and can be parsed like a real kind.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"T_GoldNum", E::T_GoldNum},
      {"T_VitalityNum", E::T_VitalityNum},
      {"T_ArenaNum", E::T_ArenaNum},
      {"T_GuildWarNum", E::T_GuildWarNum},
      {"T_EndlessNum", E::T_EndlessNum},
      {"T_ParkourNum", E::T_ParkourNum},
      {"T_ExpPoolNum", E::T_ExpPoolNum},
      {"T_ActivityDungeon_1", E::T_ActivityDungeon_1},
      {"T_ActivityDungeon_2", E::T_ActivityDungeon_2},
      {"T_ActivityDungeon_3", E::T_ActivityDungeon_3},
      {"T_ActivityDungeon_4", E::T_ActivityDungeon_4},
      {"T_ActivityDungeon_5", E::T_ActivityDungeon_5},
      {"T_RandomChallenge", E::T_RandomChallenge},
      {"T_BrennorGorunChallengeNum", E::T_BrennorGorunChallengeNum},
      {"T_RefreshShopTimes", E::T_RefreshShopTimes},
      {"T_BuyEliteDungeonChallengeNum", E::T_BuyEliteDungeonChallengeNum},
      {"T_TeamGameChallengeNum", E::T_TeamGameChallengeNum},
      {"T_GuildDungeonChallengeNum", E::T_GuildDungeonChallengeNum},
      {"T_Count", E::T_Count},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::BuyNumType>> EnumCenter::Members(BuyNumType) {
  using E = BuyNumType;
  // The prefixes are part of the text and are not uniform: the row for 14 begins with BTN_, and
  // the last row has two underscores in BNT__Count. Text stored or sent under these names must
  // match them letter for letter.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"BNT_FreeCardDrawNum", E::BNT_FreeCardDrawNum},
      {"BNT_FreeGorunDrawNum", E::BNT_FreeGorunDrawNum},
      {"BNT_FreeEquipDrawNum", E::BNT_FreeEquipDrawNum},
      {"BNT_BuyGoldNum", E::BNT_BuyGoldNum},
      {"BNT_BuyVitalityNum", E::BNT_BuyVitalityNum},
      {"BNT_ArenaPoint", E::BNT_ArenaPoint},
      {"BNT_BuyArenaPoint", E::BNT_BuyArenaPoint},
      {"BNT_DungeonRefreshNum", E::BNT_DungeonRefreshNum},
      {"BNT_EndlessNum", E::BNT_EndlessNum},
      {"BNT_EndlessBuyNum", E::BNT_EndlessBuyNum},
      {"BNT_GuildWarNum", E::BNT_GuildWarNum},
      {"BNT_BuyGuildWarNum", E::BNT_BuyGuildWarNum},
      {"BNT_ParkourNum", E::BNT_ParkourNum},
      {"BNT_BuyParkourNum", E::BNT_BuyParkourNum},
      {"BTN_ExpPoolNum", E::BTN_ExpPoolNum},
      {"BNT_ActivityDungeon_1", E::BNT_ActivityDungeon_1},
      {"BNT_ActivityDungeon_2", E::BNT_ActivityDungeon_2},
      {"BNT_ActivityDungeon_3", E::BNT_ActivityDungeon_3},
      {"BNT_ActivityDungeon_4", E::BNT_ActivityDungeon_4},
      {"BNT_ActivityDungeon_5", E::BNT_ActivityDungeon_5},
      {"BNT_RandomChallenge", E::BNT_RandomChallenge},
      {"BNT_BuyRandomChallenge", E::BNT_BuyRandomChallenge},
      {"BNT_BrennorGorunChallengeNum", E::BNT_BrennorGorunChallengeNum},
      {"BNT_RefreshShopTimes", E::BNT_RefreshShopTimes},
      {"BNT_BuyEliteDungeonChallengeNum", E::BNT_BuyEliteDungeonChallengeNum},
      {"BNT_BrennorGorunChallengeNum1", E::BNT_BrennorGorunChallengeNum1},
      {"BNT_TeamGameChanllengeNum", E::BNT_TeamGameChanllengeNum},
      {"BNT_BuyTeamGameChanllengeNum", E::BNT_BuyTeamGameChanllengeNum},
      {"BNT__Count", E::BNT__Count},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::LoadScenesType>> EnumCenter::Members(LoadScenesType) {
  using E = LoadScenesType;
  // Several names here, such as "EndlessTower", "Guild" and "Dungeon", also occur in FightEndType
  // with other numbers. The same text gives 3 here for EndlessTower and 2 there, so text must be
  // parsed with the type it was written for.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Default", E::Default},
      {"Login", E::Login},
      {"MainCity", E::MainCity},
      {"EndlessTower", E::EndlessTower},
      {"Guild", E::Guild},
      {"Arena", E::Arena},
      {"Dungeon", E::Dungeon},
      {"Survey", E::Survey},
      {"TeamBattle", E::TeamBattle},
      {"SurvivalTraining", E::SurvivalTraining},
      {"SurvivalTrainingReady", E::SurvivalTrainingReady},
      {"DownLoading", E::DownLoading},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::FingerSlidingDirType>> EnumCenter::Members(FingerSlidingDirType) {
  using E = FingerSlidingDirType;
  // Invalid comes first with -1, which shifts the directions by one: Down is 3 and sits at index
  // 4.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Invalid", E::Invalid},
      {"Left", E::Left},
      {"Right", E::Right},
      {"Up", E::Up},
      {"Down", E::Down},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::SurveyAvatarItemType>> EnumCenter::Members(SurveyAvatarItemType) {
  using E = SurveyAvatarItemType;
  // Index equals value, and the digit in an EventPoint name is one less than its value:
  // "EventPoint3" parses to 4.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Avatar", E::Avatar},
      {"Fog", E::Fog},
      {"EventPoint1", E::EventPoint1},
      {"EventPoint2", E::EventPoint2},
      {"EventPoint3", E::EventPoint3},
      {"EventPoint4", E::EventPoint4},
      {"EventPoint5", E::EventPoint5},
      {"EventPoint6", E::EventPoint6},
      {"EventPoint7", E::EventPoint7},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::DoMoveType>> EnumCenter::Members(DoMoveType) {
  using E = DoMoveType;
  // One-letter names are matched like the others, with regard to case: "X" gives 0, while "x"
  // matches nothing.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"X", E::X},
      {"Y", E::Y},
      {"Z", E::Z},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::RewardType>> EnumCenter::Members(RewardType) {
  using E = RewardType;
  // The marker is spelled in capitals in this type. "INVALID" parses to -1, but "Invalid", the
  // spelling used by LoopListType and others, is not found here.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"INVALID", E::INVALID},
      {"CARD", E::CARD},
      {"ITEM", E::ITEM},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::SurveyAttackType>> EnumCenter::Members(SurveyAttackType) {
  using E = SurveyAttackType;
  // The marker is in capitals and the other two names are in mixed case, so folding the case of
  // input before parsing would break some of the matches.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"INVALID", E::INVALID},
      {"Stronghold", E::Stronghold},
      {"EventPoint", E::EventPoint},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::LadderFightType>> EnumCenter::Members(LadderFightType) {
  using E = LadderFightType;
  // Both values are real choices and 0 is Challenge, so a zero-initialised LadderFightType already
  // means Challenge and not "unset".
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"Challenge", E::Challenge},
      {"Sweep", E::Sweep},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::ClickAudioType>> EnumCenter::Members(ClickAudioType) {
  using E = ClickAudioType;
  // The prefix is "ClikSound_" in the enumerators and in the text alike. Changing the string alone
  // would still compile, but previously written names would stop parsing.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"ClikSound_Normal", E::ClikSound_Normal},
      {"ClikSound_Battle", E::ClikSound_Battle},
      {"ClikSound_Page", E::ClikSound_Page},
      {"ClikSound_Challange", E::ClikSound_Challange},
  };
  return kMembers;
}

std::span<const detail::EnumCenterMember<EnumCenter::MoneyRateType>> EnumCenter::Members(MoneyRateType) {
  using E = MoneyRateType;
  // A table of one row. The value 0 is not in it, yet the parser may still use a zero value as the
  // argument of Members, since only the type selects this overload.
  static constexpr detail::EnumCenterMember<E> kMembers[] = {
      {"DefaultRate", E::DefaultRate},
  };
  return kMembers;
}

}  // namespace yarv
