/*
 * Names the outcomes of game-logic replies as int32 codes and declares the conversions between a
 * code and its text. SysErrorName is the plain lookup, ToText adds a decimal fallback for codes
 * without a name, and ParseSysError accepts both forms, so text from ToText can be read back. The
 * EnumTraits specialization forwards to these free functions, which lets code written against the
 * trait handle the enum without knowing it.
 */
#pragma once
// The outcome codes of the game-logic replies (an int32 field, as a rule `result`): 0 is
// success, every other value a failure, also one that has no name here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

// The numbers are the wire values, so renumbering an entry changes the meaning of a received
// reply. The fixed int32_t base makes a cast from a received int32 valid even for a number that
// has no enumerator, such as 500. The spelling of a name matters as well: it is the text that
// scripts and ParseSysError use.
enum class SysError : int32_t {
  // Failures are not all positive: a check written as "greater than 0" would let this one pass as
  // success, so compare with E_Ok.
  E_Unknown = -1,
  E_Ok = 0,
  E_NoEnoughGold = 1,
  E_NoEnoughGems = 2,
  E_NoEnoughVitality = 3,
  E_NoEnoughVigor = 4,
  E_NoEnoughHonours = 5,
  E_NoEnoughRaidTicket = 6,
  E_NoEnoughGorunDust = 7,
  E_NoEnoughArenaPoint = 8,
  E_NoEnoughArenaCoin = 9,
  E_NoEnoughChallengeCoin = 10,
  E_NoEnoughGuildContribution = 11,
  E_NoEnoughGoldCardDrawTicket = 12,
  E_NoEnoughGemsCardDrawTicket = 13,
  E_NoEnoughGoldGorunDrawTicket = 14,
  E_NoEnoughGemsGorunDrawTicket = 15,
  E_NoEnoughMaterial = 16,
  E_NoEnoughChallengeNum = 17,
  E_NoEnoughFragment = 18,
  E_NoEnoughLevel = 19,
  E_NoEnoughVipLevel = 20,
  E_NoEnoughGuildLevel = 21,
  E_NoEnoughRefreshCount = 22,
  E_NoEnoughStar = 23,
  E_NoEnoughNum = 24,
  E_NoEnoughResource = 25,
  E_MaxLevel = 26,
  E_MaxNum = 27,
  E_NotOpen = 28,
  E_Used = 29,
  E_AllUsed = 30,
  E_AllCleared = 31,
  E_Cooldown = 32,
  E_CardTypeError = 33,
  E_Cannot = 34,
  E_Repeated = 35,
  E_DBError = 36,
  E_InvalidParam = 37,
  E_InvalidTeam = 38,
  E_InvalidGame = 39,
  E_InvalidCard = 40,
  E_InvalidCardNum = 41,
  E_InvalidItem = 42,
  E_InvalidScale = 43,
  E_InvalidTarget = 44,
  E_InvalidIndex = 45,
  E_InvalidSkill = 46,
  E_InvalidTeamMember = 47,
  E_InvalidCode = 48,
  E_InvalidPlayer = 49,
  E_NotMaster = 50,
  E_Already = 51,
  E_AlreadyHasCard = 52,
  E_AlreadyRefreshed = 53,
  E_AlreadyJoinedTeam = 54,
  E_AlreadyJoinedGame = 55,
  E_AlreadyInQueue = 56,
  E_ForbiddenTime = 57,
  E_NotRobot = 58,
  E_Soldout = 59,
  E_Exceeded = 60,
  E_OwnedOnlyOne = 61,
  E_Equiped = 62,
  E_NotEquiped = 63,
  E_NotReset = 64,
  E_NotAllReady = 65,
  E_HasGuild = 66,
  E_GuildNotExist = 67,
  E_AtGuildJoinList = 68,
  E_GuildMaxJoin = 69,
  E_NoPermission = 70,
  E_NotAtGuildJoinList = 71,
  E_NoGuild = 72,
  E_TargetNoExist = 73,
  E_DonationAlready = 74,
  E_AlreadyReceived = 75,
  E_NoEnoughExpForUpgrade = 76,
  E_GuildSkillUnlock = 77,
  E_GuildSkillMax = 78,
  E_AlreadySendFlower = 79,
  E_AlreadyFriend = 80,
  E_AddFriendFailure = 81,
  E_AtFriendApplicationList = 82,
  E_FullApplicationList = 83,
  E_NotAtApplicationList = 84,
  E_AlreadyReceive = 85,
  E_NoEnoughGuildMem = 86,
  E_NoAtSignUp = 87,
  E_AlreadySignUp = 88,
  E_NotGuildWarMem = 89,
  E_Lock = 90,
  E_AlreadUnlock = 91,
  E_PreStrongholdLock = 92,
  E_CardAtStronghold = 93,
  E_NotOccupiedStronghold = 94,
  E_StrongholdNoProduct = 95,
  E_NoEnoughtCardInOccupied = 96,
  E_NoEnoughTeamPlayer = 97,
  E_HasPlayerNoReady = 98,
  E_NoRewards = 99,
  E_BeingAttacked = 100,
  E_IngGuildWarNoDissolve = 101,
  E_NotFinishPreCondition = 102,
  E_SurvivalIncoming = 103,
  E_PlayerClientLimit = 104,
  E_SurvivalDataIllegal = 105,
  E_SurvivalEventAlready = 106,
  E_SurvivalCardDead = 107,
  E_SurvivalResetTimesLimit = 108,
  E_NoEnoughQuality = 109,
  E_InProgress = 110,
  E_NotExist = 111,
  E_InvalidGuild = 112,
  E_InvalidType = 113,
  E_NotFinished = 114,
  E_InPreparePhase = 115,
  E_InvalidDungeon = 116,
  E_InvalidBattle = 117,
};

inline constexpr int32_t kSysErrorFirst = -1;
// Inclusive, and to be raised together with the last enumerator: the loop that exposes the codes
// to scripts stops here, so a new code 118 would otherwise stay out of its reach. With the first
// bound of -1 the range holds 119 values.
inline constexpr int32_t kSysErrorLast = 117;

// The code's name; empty for a value outside -1 .. 117.
std::string_view SysErrorName(SysError code);
// The name, or the decimal number for a value without a name.
std::string ToText(SysError code);
// The exact name of a code, or a decimal integer in the 32-bit range taken as that value.
std::optional<SysError> ParseSysError(std::string_view text);

// Kept beside the enum because a specialization has to be declared before the first use that would
// instantiate the general template.
template <>
struct EnumTraits<SysError> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(SysError code) { return SysErrorName(code); }
  // The yarv:: qualifier is needed: inside this struct a bare ToText finds this member first, and
  // the function would call itself without end.
  static std::string ToText(SysError code) { return yarv::ToText(code); }
  static std::optional<SysError> Parse(std::string_view text) { return ParseSysError(text); }
};

}  // namespace yarv
