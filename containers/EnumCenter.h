/*
 * Declares the shared enumerations and gives each one conversion to and from text. EnumCenter
 * pairs every enumeration with an overload of Members, whose table is defined in the source file.
 * The two templates in detail search such a table by value or by name, and the EnumTraits
 * specialisations only choose the table and pass it on. Going out, a value becomes its member
 * name, or its decimal number when it has no name. Coming in, text is tried as a name first and
 * then as a number, so a number outside the table is accepted as an unnamed value. Nothing here is
 * mutable.
 */
#pragma once
// Enumerations shared by many features. Their numbers travel in requests, replies, preference
// keys and script calls, so they are part of the contract (gaps and negative values included).
// Each has its member names for text forms and parsing (EnumTraits).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/InvariantNumber.h"
#include "core/Value.h"

namespace yarv {

namespace detail {
// One row of a name table. It is an aggregate of two plain values, which lets the tables be
// written as constexpr arrays of brace pairs.
template <class E>
struct EnumCenterMember {
  // A view that owns nothing. The tables fill it from string literals, so a name taken from a row
  // remains valid after the span is gone.
  std::string_view name;
  E value;
};
// The first member with the value (its name), or empty.
template <class E>
std::string_view EnumCenterName(std::span<const EnumCenterMember<E>> members, E value) {
  // A linear scan; the longest table has 33 rows. If two enumerators ever shared a value, the
  // earlier row would decide the name, while both names would still parse.
  for (const auto& m : members)
    if (m.value == value) return m.name;
  // An empty view marks a value without a row. It cannot be confused with a real name, because no
  // row in the tables has empty text.
  return {};
}
// The exact member name, or a decimal integer taken as that value.
template <class E>
std::optional<E> ParseEnumCenterName(std::span<const EnumCenterMember<E>> members, std::string_view text) {
  // Names go first. No member name begins with a digit or a sign, so a number in text form can
  // never be taken for a name. The comparison regards case and does not trim, so " Login" with a
  // leading space is not the name Login.
  for (const auto& m : members)
    if (m.name == text) return m.value;
  // The number is read at the width of the enumerations' underlying type, int32_t, so the cast
  // below loses nothing.
  int32_t v = 0;
  const char* end = text.data() + text.size();
  // The reader reports where it stopped and whether it failed, and both are needed for the check
  // that follows.
  const auto [ptr, ec] = InvariantFromCharsSigned(text.data(), end, v);
  // Requiring ptr to reach the end makes the whole text count: if reading "12x" stops at the x,
  // the result is empty and not 12.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  // The number is not checked against the table. For CodingType the text "7" gives a value that no
  // enumerator has, which is well defined because the underlying type is fixed. Callers that need
  // a known member must check that Name is not empty.
  return static_cast<E>(v);
}
}  // namespace detail

// Serves as a scope only, with no data and no instance needed. The enumerations are scoped, so
// names such as Invalid and EndlessTower can recur in several of them with different numbers, and
// no value turns into an integer without a cast.
struct EnumCenter {
  // The default value LoopListType{} is 0, which is LevelRanking and not Invalid. Code that wants
  // "no list" has to set Invalid itself.
  enum class LoopListType : int32_t {
    Invalid = -1,
    LevelRanking = 0,
    GuildRanking = 1,
    ArenaRanking = 2,
    EndlessTowerRanking = 3,
    CurServeGuild = 4,
    CreateGuildUIGetGuildList = 5,
    GuildUIUnionMembers = 6,
    GuildUIMainMembers = 7,
    GuildApplyForJoinList = 8,
    GuildWarFightLog = 9,
    GuildPlayerReward = 10,
    GuildReward = 11,
    GuildRankReward = 12,
    MyWarInfo = 13,
    HostilityWarInfo = 14,
    PropsGetList = 15,
    GetArenaOneRewardInfo = 16,
    GetArenaTwoRewardInfo = 17,
    GetArenaLogInfo = 18,
    EndlessTowerRaid = 19,
    FriendRecommendList = 20,
    GuildBattleAttackRecords = 21,
    EndlessTowerModel = 22,
    SearchOccupiedTimeRank = 23,
    SearchOccupiedRewardRank = 24,
    ParkourRanking = 25,
    SuperGiantRanking = 26,
    GrowthPlanList = 27,
    GuildWarRank = 28,
    GuildWarMemberRank = 29,
    GuildDungeonRank = 30,
    SurvivalRank = 31,
  };
  static std::span<const detail::EnumCenterMember<LoopListType>> Members(LoopListType);
  // Neither member is 0, so a default-initialised value is unnamed: it equals neither Invalid nor
  // UTF8.
  enum class CodingType : int32_t {
    Invalid = -1,
    UTF8 = 1,
  };
  static std::span<const detail::EnumCenterMember<CodingType>> Members(CodingType);
  // Here 0 is the empty choice, RT_None. RT_TYPE_NUM is one past the last rank, so a new rank
  // takes 18 and the marker moves to 19; the ranks already numbered stay put.
  enum class RankType : int32_t {
    RT_None = 0,
    RT_Level = 1,
    RT_BattlePoint = 2,
    RT_DungeonStars = 3,
    RT_DungeonProgress = 4,
    RT_ArenaRank = 5,
    RT_RoleCardsNum = 6,
    RT_GorunCardsNum = 7,
    RT_RoleCardsTotalStars = 8,
    RT_BrennorGorun = 9,
    RT_Parkour = 10,
    RT_GuildLevel = 11,
    RT_GuildWar = 12,
    RT_EndlessTower = 13,
    RT_SurvivalScore = 14,
    RT_SurvivalScorePrevious = 15,
    RT_SurvivalScore_ServerGroup = 16,
    RT_SurvivalScore_ServerGroupPrevious = 17,
    RT_TYPE_NUM = 18,
  };
  static std::span<const detail::EnumCenterMember<RankType>> Members(RankType);
  // Because Invalid is -1, a bounds check on the number has to look at both ends before using it
  // as an index; Name and Info are 0 and 1.
  enum class CharacterLimitType : int32_t {
    Invalid = -1,
    Name = 0,
    Info = 1,
  };
  static std::span<const detail::EnumCenterMember<CharacterLimitType>> Members(CharacterLimitType);
  // ETT_Count is 4 and includes the unknown entry, so an array of that size has a slot for each
  // value from 0 to 3, with three real teams among them.
  enum class GorunTeamType : int32_t {
    ETT_Unknow = 0,
    ETT_Arena = 1,
    ETT_Homeland = 2,
    ETT_Search = 3,
    ETT_Count = 4,
  };
  static std::span<const detail::EnumCenterMember<GorunTeamType>> Members(GorunTeamType);
  // The values 5 to 19 are unassigned. Such a number can still arrive by a cast or by parsing: 10
  // has an empty name, and its text form is "10".
  enum class ActivityType : int32_t {
    Unknow = 0,
    MsgHandlers = 1,
    CommReward = 2,
    Task = 3,
    EndlessTower = 4,
    // The sequence restarts at 20. The explicit number is what keeps this and the later members in
    // place when something is added above.
    SignIn = 20,
    Act_Funds = 21,
    Act_AccRecharge = 22,
    Act_LoginEveryday = 23,
    Act_Exchange = 24,
    Act_ConsumeRetDaily = 25,
    Act_RecruitChallange = 26,
    Act_SDKShare = 27,
    Act_RewardDraaw = 28,
    Act_FirstCharge = 29,
    Act_DailyRechargeRewards = 30,
    Act_TigerDrawRewards = 31,
    Act_LifeTimeRewards = 32,
    Act_MonthCard = 33,
    Act_TimeLimitGift = 34,
    Act_MailRewardEveryDay = 35,
    Act_DirectlyBuyGifts = 36,
    Act_TimeLimitRank = 37,
    Act_RewardCDKey = 38,
    Act_RechargeExtraReward = 39,
    Act_RandomDungeon = 40,
    Act_ConsumeRewards = 41,
    // One past the highest value, not the number of members: 27 members precede it. An array of
    // this size indexed by value covers them all but leaves slots 5 to 19 without a member.
    Count = 42,
  };
  static std::span<const detail::EnumCenterMember<ActivityType>> Members(ActivityType);
  // Zero is Dungeon, a real kind of ending, so there is no value that says "not set". An absent
  // value needs an optional or a flag beside it.
  enum class FightEndType : int32_t {
    Dungeon = 0,
    Guild = 1,
    EndlessTower = 2,
    SuperGiant = 3,
    ActiviDungeon = 4,
    AIParkour = 5,
    TeamBattle = 6,
    GuildDungeon = 7,
  };
  static std::span<const detail::EnumCenterMember<FightEndType>> Members(FightEndType);
  // Numbered independently of BuyNumType below: 3 is T_GuildWarNum here and BNT_BuyGoldNum there.
  // Casting from one to the other picks an unrelated entry.
  enum class BuyType : int32_t {
    T_GoldNum = 0,
    T_VitalityNum = 1,
    T_ArenaNum = 2,
    T_GuildWarNum = 3,
    T_EndlessNum = 4,
    T_ParkourNum = 5,
    T_ExpPoolNum = 6,
    T_ActivityDungeon_1 = 7,
    T_ActivityDungeon_2 = 8,
    T_ActivityDungeon_3 = 9,
    T_ActivityDungeon_4 = 10,
    T_ActivityDungeon_5 = 11,
    T_RandomChallenge = 12,
    T_BrennorGorunChallengeNum = 13,
    T_RefreshShopTimes = 14,
    T_BuyEliteDungeonChallengeNum = 15,
    T_TeamGameChallengeNum = 16,
    T_GuildDungeonChallengeNum = 17,
    T_Count = 18,
  };
  static std::span<const detail::EnumCenterMember<BuyType>> Members(BuyType);
  // Free uses and purchases have separate members, such as BNT_EndlessNum, 8, and
  // BNT_EndlessBuyNum, 9. Two members differ only by a final digit, BNT_BrennorGorunChallengeNum
  // at 22 and BNT_BrennorGorunChallengeNum1 at 25, and are easily mixed up.
  enum class BuyNumType : int32_t {
    BNT_FreeCardDrawNum = 0,
    BNT_FreeGorunDrawNum = 1,
    BNT_FreeEquipDrawNum = 2,
    BNT_BuyGoldNum = 3,
    BNT_BuyVitalityNum = 4,
    BNT_ArenaPoint = 5,
    BNT_BuyArenaPoint = 6,
    BNT_DungeonRefreshNum = 7,
    BNT_EndlessNum = 8,
    BNT_EndlessBuyNum = 9,
    BNT_GuildWarNum = 10,
    BNT_BuyGuildWarNum = 11,
    BNT_ParkourNum = 12,
    BNT_BuyParkourNum = 13,
    BTN_ExpPoolNum = 14,
    BNT_ActivityDungeon_1 = 15,
    BNT_ActivityDungeon_2 = 16,
    BNT_ActivityDungeon_3 = 17,
    BNT_ActivityDungeon_4 = 18,
    BNT_ActivityDungeon_5 = 19,
    BNT_RandomChallenge = 20,
    BNT_BuyRandomChallenge = 21,
    BNT_BrennorGorunChallengeNum = 22,
    BNT_RefreshShopTimes = 23,
    BNT_BuyEliteDungeonChallengeNum = 24,
    BNT_BrennorGorunChallengeNum1 = 25,
    BNT_TeamGameChanllengeNum = 26,
    BNT_BuyTeamGameChanllengeNum = 27,
    BNT__Count = 28,
  };
  static std::span<const detail::EnumCenterMember<BuyNumType>> Members(BuyNumType);
  // Zero is Default, so a zero-initialised value has a name. There is no count member, so a loop
  // over all values should use the span from Members and not a fixed upper bound.
  enum class LoadScenesType : int32_t {
    Default = 0,
    Login = 1,
    MainCity = 2,
    EndlessTower = 3,
    Guild = 4,
    Arena = 5,
    Dungeon = 6,
    Survey = 7,
    TeamBattle = 8,
    SurvivalTraining = 9,
    SurvivalTrainingReady = 10,
    DownLoading = 11,
  };
  static std::span<const detail::EnumCenterMember<LoadScenesType>> Members(LoadScenesType);
  // Opposite directions differ only in the lowest bit: Left 0 and Right 1, Up 2 and Down 3.
  // Invalid, -1, lies outside this pattern.
  enum class FingerSlidingDirType : int32_t {
    Invalid = -1,
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
  };
  static std::span<const detail::EnumCenterMember<FingerSlidingDirType>> Members(FingerSlidingDirType);
  // The event points follow two other items, so point n has the value n + 1: EventPoint1 is 2 and
  // EventPoint7 is 8. Arithmetic from a point number has to add that offset.
  enum class SurveyAvatarItemType : int32_t {
    Avatar = 0,
    Fog = 1,
    EventPoint1 = 2,
    EventPoint2 = 3,
    EventPoint3 = 4,
    EventPoint4 = 5,
    EventPoint5 = 6,
    EventPoint6 = 7,
    EventPoint7 = 8,
  };
  static std::span<const detail::EnumCenterMember<SurveyAvatarItemType>> Members(SurveyAvatarItemType);
  // The numbers run from 0 to 2 with no marker for "none"; a default value is X.
  enum class DoMoveType : int32_t {
    X = 0,
    Y = 1,
    Z = 2,
  };
  static std::span<const detail::EnumCenterMember<DoMoveType>> Members(DoMoveType);
  // A default value is CARD. The marker for no reward kind is -1 and must be assigned explicitly.
  enum class RewardType : int32_t {
    INVALID = -1,
    CARD = 0,
    ITEM = 1,
  };
  static std::span<const detail::EnumCenterMember<RewardType>> Members(RewardType);
  // Shares its numbers with RewardType, -1, 0 and 1, but as a scoped enumeration it cannot be
  // compared with it or assigned from it without a cast.
  enum class SurveyAttackType : int32_t {
    INVALID = -1,
    Stronghold = 0,
    EventPoint = 1,
  };
  static std::span<const detail::EnumCenterMember<SurveyAttackType>> Members(SurveyAttackType);
  enum class LadderFightType : int32_t {
    Challenge = 0,
    Sweep = 1,
  };
  static std::span<const detail::EnumCenterMember<LadderFightType>> Members(LadderFightType);
  // Numbered from 0 to 3 without a count member, so a new sound can take 4 without moving an
  // existing number.
  enum class ClickAudioType : int32_t {
    ClikSound_Normal = 0,
    ClikSound_Battle = 1,
    ClikSound_Page = 2,
    ClikSound_Challange = 3,
  };
  static std::span<const detail::EnumCenterMember<ClickAudioType>> Members(ClickAudioType);
  // The only member carries 100, so MoneyRateType{} is 0 and not DefaultRate. Code that wants the
  // default rate must name it.
  enum class MoneyRateType : int32_t {
    DefaultRate = 100,
  };
  static std::span<const detail::EnumCenterMember<MoneyRateType>> Members(MoneyRateType);
};

// The pattern that the specialisations below repeat for their own enumeration. Name, ToText and
// Parse are static and keep no state, and all three reach the same table, so the directions agree.
template <>
struct EnumTraits<EnumCenter::LoopListType> {
  static constexpr bool kHasNames = true;
  // The value serves twice: its type selects the overload of Members, and its number is then
  // searched for. The returned view refers to a literal, so it may be kept.
  static std::string_view Name(EnumCenter::LoopListType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::LoopListType v) {
    const auto n = Name(v);
    // Falling back to the number keeps an unnamed value from being lost: 99 becomes "99", which
    // Parse reads back as 99. The result is an owning string in both cases.
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::LoopListType> Parse(std::string_view text) {
    // There is no value yet, so an empty-brace one is made just to select the table. Its number,
    // 0, has no effect on the result.
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::LoopListType{}), text);
  }
};
// Here the fallback is reached by the default value itself: ToText of 0 gives "0", while 1 gives
// "UTF8".
template <>
struct EnumTraits<EnumCenter::CodingType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::CodingType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::CodingType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::CodingType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::CodingType{}), text);
  }
};
// Parse accepts the marker too, as "RT_TYPE_NUM" or as "18", so a successful result is not yet
// proof of a real rank.
template <>
struct EnumTraits<EnumCenter::RankType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::RankType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::RankType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::RankType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::RankType{}), text);
  }
};
// Parse takes both forms of one member: "Info" and "1" give the same value, but ToText writes only
// "Info".
template <>
struct EnumTraits<EnumCenter::CharacterLimitType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::CharacterLimitType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::CharacterLimitType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::CharacterLimitType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::CharacterLimitType{}), text);
  }
};
// An empty result from Parse means unreadable text, which differs from a result holding
// ETT_Unknow, read from "ETT_Unknow" or "0".
template <>
struct EnumTraits<EnumCenter::GorunTeamType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::GorunTeamType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::GorunTeamType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::GorunTeamType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::GorunTeamType{}), text);
  }
};
// The gap in the numbers shows up here: "SignIn" and "20" both parse to SignIn, while "5" parses
// to a value whose Name is empty.
template <>
struct EnumTraits<EnumCenter::ActivityType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::ActivityType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::ActivityType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::ActivityType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::ActivityType{}), text);
  }
};
// Name of 8 is empty, as the last member is 7; ToText of it gives "8".
template <>
struct EnumTraits<EnumCenter::FightEndType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::FightEndType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::FightEndType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::FightEndType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::FightEndType{}), text);
  }
};
// Text from this type carries the T_ prefix, so "T_GoldNum" is not readable through BuyNumType,
// although the bare number "0" is accepted by both with different meanings.
template <>
struct EnumTraits<EnumCenter::BuyType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::BuyType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::BuyType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::BuyType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::BuyType{}), text);
  }
};
// ToText of 14 gives "BTN_ExpPoolNum", exactly as the table spells it, and Parse takes that same
// string back to 14.
template <>
struct EnumTraits<EnumCenter::BuyNumType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::BuyNumType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::BuyNumType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::BuyNumType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::BuyNumType{}), text);
  }
};
// "Default" parses to 0, the same number as a default-initialised value; failure is still
// distinct, because it is an empty optional.
template <>
struct EnumTraits<EnumCenter::LoadScenesType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::LoadScenesType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::LoadScenesType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::LoadScenesType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::LoadScenesType{}), text);
  }
};
// ToText of -1 gives "Invalid" and not "-1", since the marker has a row of its own.
template <>
struct EnumTraits<EnumCenter::FingerSlidingDirType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::FingerSlidingDirType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::FingerSlidingDirType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::FingerSlidingDirType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::FingerSlidingDirType{}), text);
  }
};
// ToText of 4 gives "EventPoint3". The digit in the text is not the number of the value, so
// "EventPoint3" and "3" parse to different items.
template <>
struct EnumTraits<EnumCenter::SurveyAvatarItemType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::SurveyAvatarItemType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::SurveyAvatarItemType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::SurveyAvatarItemType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::SurveyAvatarItemType{}), text);
  }
};
// "Z" and "2" parse to the same value; a number such as "3" is accepted too, but has no name.
template <>
struct EnumTraits<EnumCenter::DoMoveType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::DoMoveType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::DoMoveType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::DoMoveType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::DoMoveType{}), text);
  }
};
// A parsed "INVALID" is a filled optional holding -1, so a caller has to test for that value as
// well as for an empty result.
template <>
struct EnumTraits<EnumCenter::RewardType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::RewardType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::RewardType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::RewardType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::RewardType{}), text);
  }
};
// "EventPoint" is a complete name here, with value 1; the numbered names of SurveyAvatarItemType
// do not match it.
template <>
struct EnumTraits<EnumCenter::SurveyAttackType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::SurveyAttackType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::SurveyAttackType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::SurveyAttackType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::SurveyAttackType{}), text);
  }
};
// ToText gives "Challenge" for 0 and "Sweep" for 1; any other number is written in digits.
template <>
struct EnumTraits<EnumCenter::LadderFightType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::LadderFightType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::LadderFightType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::LadderFightType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::LadderFightType{}), text);
  }
};
// Name of 2 is "ClikSound_Page"; the shorter text "Page" matches no row, because prefixes are not
// stripped.
template <>
struct EnumTraits<EnumCenter::ClickAudioType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::ClickAudioType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::ClickAudioType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::ClickAudioType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::ClickAudioType{}), text);
  }
};
// Numbers are not limited to the one member: "150" parses to a value of 150 with no name, and
// ToText writes it as "150" again. "DefaultRate" and "100" give the same value.
template <>
struct EnumTraits<EnumCenter::MoneyRateType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EnumCenter::MoneyRateType v) { return detail::EnumCenterName(EnumCenter::Members(v), v); }
  static std::string ToText(EnumCenter::MoneyRateType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  static std::optional<EnumCenter::MoneyRateType> Parse(std::string_view text) {
    return detail::ParseEnumCenterName(EnumCenter::Members(EnumCenter::MoneyRateType{}), text);
  }
};

}  // namespace yarv
