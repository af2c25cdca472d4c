// Script exposure of the duel ladder's and the knockout tournament's records and enumerations.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/Raveruvor.h"

namespace yarv {
namespace {

using RV = Raveruvor;

// The constant has internal linkage and nothing else here refers to it: its only work is to hand
// the lambda with this file's bindings to the Registration constructor. Scripts see the quoted
// names, so a C++ type can be renamed without touching them as long as its string stays the same.
const engine::lua::Registration kRaveruvorExposed([] {
  lua::Class<RV>("Raveruvor");
  {
    using enum RV::enumChallengeState;
    // Each enumeration sits in braces of its own because using enum brings the enumerators in as
    // bare names; the closing brace drops them before the next group arrives. Every row pairs a
    // string with its value, so the order of rows does not affect the numbers, but a new
    // enumerator needs a row here before it appears under this name.
    lua::Enumeration<RV::enumChallengeState>("Raveruvor.enumChallengeState", {
        {"CS_Lose", CS_Lose}, {"CS_Win", CS_Win}, {"CS_Un", CS_Un}
    });
  }
  {
    using enum RV::enumRewardState;
    lua::Enumeration<RV::enumRewardState>("Raveruvor.enumRewardState", {
        {"RS_UNGET", RS_UNGET}, {"RS_GET", RS_GET}, {"RS_GETTED", RS_GETTED}
    });
  }
  {
    using enum RV::enumRaveruvorErr;
    // The strings repeat the enumerators letter for letter, as in Err_FightingNumNotEnouth and
    // Err_AlreadGetted. Respelling one only in C++ is invisible to scripts, while respelling the
    // string changes the name they have to use.
    lua::Enumeration<RV::enumRaveruvorErr>("Raveruvor.enumRaveruvorErr", {
        {"Err_Unknow", Err_Unknow}, {"Err_OK", Err_OK}, {"Err_LevelLimit", Err_LevelLimit},
        {"Err_RushTimeNotEnought", Err_RushTimeNotEnought}, {"Err_HostileUUIDErr", Err_HostileUUIDErr},
        {"Err_FightingNumNotEnouth", Err_FightingNumNotEnouth}, {"Err_AlreadyFighting", Err_AlreadyFighting},
        {"Err_CardNotExist", Err_CardNotExist}, {"Err_CardNotInTeam", Err_CardNotInTeam},
        {"Err_ScoreRewardNotExist", Err_ScoreRewardNotExist}, {"Err_ScoreNotEnough", Err_ScoreNotEnough},
        {"Err_AlreadGetted", Err_AlreadGetted}, {"Err_GroupIDErr", Err_GroupIDErr},
        {"Err_GroupIDNotOpen", Err_GroupIDNotOpen}, {"Err_GuessingTypeErr", Err_GuessingTypeErr},
        {"Err_AlreadyBet", Err_AlreadyBet}, {"Err_BetPlayerIsNotExist", Err_BetPlayerIsNotExist},
        {"Err_BetPeriodErr", Err_BetPeriodErr}, {"Err_KnockoutMatchPlayerNotBet", Err_KnockoutMatchPlayerNotBet},
        {"Err_BetRewardNotEnough", Err_BetRewardNotEnough},
        {"Err_NotEnouthActorInEmbattle", Err_NotEnouthActorInEmbattle}
    });
  }
  {
    using enum RV::RaveruvorPeriod;
    // These enumerators carry no prefix, so a plain name such as Unknow would be the first to
    // clash if the using enum were moved out of its block.
    lua::Enumeration<RV::RaveruvorPeriod>("Raveruvor.RaveruvorPeriod", {
        {"Unknow", Unknow}, {"SixteenToEightPrepare", SixteenToEightPrepare},
        {"SixteenToEigthCombat", SixteenToEigthCombat}, {"EightToFourPrepare", EightToFourPrepare},
        {"EightToFourCombat", EightToFourCombat}, {"FourToTwoPrepare", FourToTwoPrepare},
        {"FourToTwoCombat", FourToTwoCombat}, {"TwoToOnePrepare", TwoToOnePrepare},
        {"TwoToOneCombat", TwoToOneCombat}
    });
  }
  {
    using enum RV::enumKnockmatchRewardType;
    lua::Enumeration<RV::enumKnockmatchRewardType>("Raveruvor.enumKnockmatchRewardType", {
        {"KRT_Unknow", KRT_Unknow}, {"KRT_Sixteen", KRT_Sixteen}, {"KRT_Eight", KRT_Eight}, {"KRT_Four", KRT_Four},
        {"KRT_Two", KRT_Two}, {"KRT_One", KRT_One}
    });
  }
  // From here on the columns come from each record's own kLuaFields, passed as a template argument
  // and therefore a compile-time constant. A column added to that list is bound without an edit
  // here.
  lua::Class<RV::TeamMemBaseInfo>("Raveruvor.TeamMemBaseInfo").Fields<RV::TeamMemBaseInfo::kLuaFields>();
  lua::Class<RV::RaveruvorInfo>("Raveruvor.RaveruvorInfo").Fields<RV::RaveruvorInfo::kLuaFields>();
  lua::Class<RV::RaveruvorChallengeTeamInfo>("Raveruvor.RaveruvorChallengeTeamInfo")
      .Fields<RV::RaveruvorChallengeTeamInfo::kLuaFields>();
  lua::Class<RV::MsgFinishFighting>("Raveruvor.MsgFinishFighting").Fields<RV::MsgFinishFighting::kLuaFields>();
  lua::Class<RV::MsgRaveruvorRewardInfo>("Raveruvor.MsgRaveruvorRewardInfo")
      .Fields<RV::MsgRaveruvorRewardInfo::kLuaFields>();
  lua::Class<RV::RaveruvorRank>("Raveruvor.RaveruvorRank").Fields<RV::RaveruvorRank::kLuaFields>();
  // IsPlayer is bound through its own member pointer beside the columns, so changes to kLuaFields
  // neither add nor remove this line's binding.
  lua::Class<RV::MsgKnockmatchBaseInfo>("Raveruvor.MsgKnockmatchBaseInfo")
      .Fields<RV::MsgKnockmatchBaseInfo::kLuaFields>()
      .Property<&RV::MsgKnockmatchBaseInfo::IsPlayer>("IsPlayer");
  lua::Class<RV::KnockmatchPlayerInfo>("Raveruvor.KnockmatchPlayerInfo")
      .Fields<RV::KnockmatchPlayerInfo::kLuaFields>();
  lua::Class<RV::KnockMatchPlayerInfos>("Raveruvor.KnockMatchPlayerInfos")
      .Fields<RV::KnockMatchPlayerInfos::kLuaFields>();
  lua::Class<RV::KnockoutMatchLotteryLog>("Raveruvor.KnockoutMatchLotteryLog")
      .Fields<RV::KnockoutMatchLotteryLog::kLuaFields>();
  lua::Class<RV::GuessingConfig>("Raveruvor.GuessingConfig").Fields<RV::GuessingConfig::kLuaFields>();
});

}  // namespace
}  // namespace yarv
