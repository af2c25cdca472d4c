#pragma once
// The windows that open only once their server data has arrived, and the wait masks that cover
// the screen meanwhile (same numbers).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yarv {

enum class UINameType : int32_t {
  Invalid = -1,
  SignInUI = 0,
  EndlessTowerUI = 1,
  SurveyUI = 2,
  GuildCreateUI = 3,
  GuildUI = 4,
  MailUI = 5,
  FriendUI = 6,
  GemsToSellUI = 7,
  SuperGiant = 8,
  GoRun = 9,
  Role = 10,
};

enum class MaskNameType : int32_t {
  Invalid = -1,
  SendSignInInfo = 0,
  EndlessTowerInfo = 1,
  GetSearchInfo = 2,
  GetGuildListInfo = 3,
  GetMyGuildInfo = 4,
  RequireMailList = 5,
  L2CSE_GetAllFriendInfo = 6,
  GetBuyCommoditiesNumInfo = 7,
  SuperGiant = 8,
  GetGoRunInfo = 9,
  GetRoleInfo = 10,
};

// The member's name; empty for a number without one.
std::string_view MaskNameTypeName(MaskNameType mask);
// The member of an exact name; empty otherwise.
std::optional<MaskNameType> ParseMaskNameType(std::string_view name);

}  // namespace yarv

namespace yarv {
// The member's name, or the decimal digits of a number without one.
std::string MaskNameTypeText(MaskNameType mask);
// The member's name ("SignInUI"), or the decimal digits of a number without one.
std::string UINameTypeText(UINameType type);
}  // namespace yarv
