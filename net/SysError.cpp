/*
 * Converts server result codes to their names and back through one table indexed by the code's
 * distance from kSysErrorFirst. ToText falls back to digits for a code without a name, and
 * ParseSysError accepts both names and numbers.
 */
#include "net/SysError.h"

#include <charconv>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"

namespace yarv {

namespace {
// The order must match the SysError values, without gaps: the entry at index n names the code
// kSysErrorFirst + n. A new code needs its name at the same position.
constexpr std::string_view kNames[] = {
    "E_Unknown",
    "E_Ok",
    "E_NoEnoughGold",
    "E_NoEnoughGems",
    "E_NoEnoughVitality",
    "E_NoEnoughVigor",
    "E_NoEnoughHonours",
    "E_NoEnoughRaidTicket",
    "E_NoEnoughGorunDust",
    "E_NoEnoughArenaPoint",
    "E_NoEnoughArenaCoin",
    "E_NoEnoughChallengeCoin",
    "E_NoEnoughGuildContribution",
    "E_NoEnoughGoldCardDrawTicket",
    "E_NoEnoughGemsCardDrawTicket",
    "E_NoEnoughGoldGorunDrawTicket",
    "E_NoEnoughGemsGorunDrawTicket",
    "E_NoEnoughMaterial",
    "E_NoEnoughChallengeNum",
    "E_NoEnoughFragment",
    "E_NoEnoughLevel",
    "E_NoEnoughVipLevel",
    "E_NoEnoughGuildLevel",
    "E_NoEnoughRefreshCount",
    "E_NoEnoughStar",
    "E_NoEnoughNum",
    "E_NoEnoughResource",
    "E_MaxLevel",
    "E_MaxNum",
    "E_NotOpen",
    "E_Used",
    "E_AllUsed",
    "E_AllCleared",
    "E_Cooldown",
    "E_CardTypeError",
    "E_Cannot",
    "E_Repeated",
    "E_DBError",
    "E_InvalidParam",
    "E_InvalidTeam",
    "E_InvalidGame",
    "E_InvalidCard",
    "E_InvalidCardNum",
    "E_InvalidItem",
    "E_InvalidScale",
    "E_InvalidTarget",
    "E_InvalidIndex",
    "E_InvalidSkill",
    "E_InvalidTeamMember",
    "E_InvalidCode",
    "E_InvalidPlayer",
    "E_NotMaster",
    "E_Already",
    "E_AlreadyHasCard",
    "E_AlreadyRefreshed",
    "E_AlreadyJoinedTeam",
    "E_AlreadyJoinedGame",
    "E_AlreadyInQueue",
    "E_ForbiddenTime",
    "E_NotRobot",
    "E_Soldout",
    "E_Exceeded",
    "E_OwnedOnlyOne",
    "E_Equiped",
    "E_NotEquiped",
    "E_NotReset",
    "E_NotAllReady",
    "E_HasGuild",
    "E_GuildNotExist",
    "E_AtGuildJoinList",
    "E_GuildMaxJoin",
    "E_NoPermission",
    "E_NotAtGuildJoinList",
    "E_NoGuild",
    "E_TargetNoExist",
    "E_DonationAlready",
    "E_AlreadyReceived",
    "E_NoEnoughExpForUpgrade",
    "E_GuildSkillUnlock",
    "E_GuildSkillMax",
    "E_AlreadySendFlower",
    "E_AlreadyFriend",
    "E_AddFriendFailure",
    "E_AtFriendApplicationList",
    "E_FullApplicationList",
    "E_NotAtApplicationList",
    "E_AlreadyReceive",
    "E_NoEnoughGuildMem",
    "E_NoAtSignUp",
    "E_AlreadySignUp",
    "E_NotGuildWarMem",
    "E_Lock",
    "E_AlreadUnlock",
    "E_PreStrongholdLock",
    "E_CardAtStronghold",
    "E_NotOccupiedStronghold",
    "E_StrongholdNoProduct",
    "E_NoEnoughtCardInOccupied",
    "E_NoEnoughTeamPlayer",
    "E_HasPlayerNoReady",
    "E_NoRewards",
    "E_BeingAttacked",
    "E_IngGuildWarNoDissolve",
    "E_NotFinishPreCondition",
    "E_SurvivalIncoming",
    "E_PlayerClientLimit",
    "E_SurvivalDataIllegal",
    "E_SurvivalEventAlready",
    "E_SurvivalCardDead",
    "E_SurvivalResetTimesLimit",
    "E_NoEnoughQuality",
    "E_InProgress",
    "E_NotExist",
    "E_InvalidGuild",
    "E_InvalidType",
    "E_NotFinished",
    "E_InPreparePhase",
    "E_InvalidDungeon",
    "E_InvalidBattle",
};
// This catches a missing or extra name when the range changes, but not two names that trade
// places.
static_assert(std::size(kNames) == kSysErrorLast - kSysErrorFirst + 1);
}  // namespace

std::string_view SysErrorName(SysError code) {
  YARV_HOTFIX_AS(std::string_view, "SysError.SysErrorName", code);
  const int32_t v = static_cast<int32_t>(code);
  // Checked before indexing, since a code received as a number may lie outside the table. The
  // empty view is what ToText takes as "no name"; other results point at string literals and stay
  // valid for the whole run.
  if (v < kSysErrorFirst || v > kSysErrorLast) return {};
  return kNames[v - kSysErrorFirst];
}

std::string ToText(SysError code) {
  YARV_HOTFIX_AS(std::string, "SysError.ToText", code);
  const std::string_view name = SysErrorName(code);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<int32_t>(code));
}

// Names are tried first, by an exact, case-sensitive comparison over the whole table, and only
// then is the text read as a number. The cost is linear in the number of codes.
std::optional<SysError> ParseSysError(std::string_view text) {
  YARV_HOTFIX_AS(std::optional<SysError>, "SysError.ParseSysError", text);
  for (int32_t v = kSysErrorFirst; v <= kSysErrorLast; ++v) {
    if (kNames[v - kSysErrorFirst] == text) return static_cast<SysError>(v);
  }
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = InvariantFromChars(text.data(), end, v);
  // The whole text must be a number that fits 32 bits: "12x" stops before the end and is refused.
  // The range of known codes is not checked, so a number without a name still comes back as a
  // SysError, which SysErrorName answers with an empty view.
  if (!text.empty() && ec == std::errc() && ptr == end) return static_cast<SysError>(v);
  return std::nullopt;
}

}  // namespace yarv
