/*
 * Turns mask and UI enumerators into text, and mask text back into enumerators, through two
 * constant tables indexed by the enumerator's number. Both directions for masks read the same
 * table, so they cannot drift apart.
 */
#include "ui/UINameType.h"

#include "core/HotFix.h"

namespace yarv {

namespace {
// Row i names the enumerator of value i, so a row inserted in the middle would rename those after
// it.
constexpr std::string_view kMaskNames[] = {
    "SendSignInInfo",  "EndlessTowerInfo",       "GetSearchInfo",           "GetGuildListInfo",
    "GetMyGuildInfo",  "RequireMailList",        "L2CSE_GetAllFriendInfo", "GetBuyCommoditiesNumInfo",
    "SuperGiant",      "GetGoRunInfo",           "GetRoleInfo",
};
}  // namespace

std::string_view MaskNameTypeName(MaskNameType mask) {
  if (mask == MaskNameType::Invalid) return "Invalid";
  const auto i = static_cast<int32_t>(mask);
  if (i < 0 || i >= static_cast<int32_t>(std::size(kMaskNames))) return {};
  return kMaskNames[i];
}

// Matches whole names, case included: "GetGoRunInfo" gives 9, while a number written by
// MaskNameTypeText, such as "11", gives nullopt.
std::optional<MaskNameType> ParseMaskNameType(std::string_view name) {
  if (name == "Invalid") return MaskNameType::Invalid;
  for (size_t i = 0; i < std::size(kMaskNames); ++i)
    if (kMaskNames[i] == name) return static_cast<MaskNameType>(i);
  return std::nullopt;
}

}  // namespace yarv

namespace yarv {

namespace {
constexpr std::string_view kUINames[] = {"SignInUI", "EndlessTowerUI", "SurveyUI", "GuildCreateUI",
                                         "GuildUI",  "MailUI",         "FriendUI", "GemsToSellUI",
                                         "SuperGiant", "GoRun",        "Role"};
}  // namespace

std::string MaskNameTypeText(MaskNameType mask) {
  YARV_HOTFIX_AS(std::string, "MaskNameType.ToString", mask);
  const std::string_view name = MaskNameTypeName(mask);
  // No row is empty, so an empty name can only mean a value outside the table.
  return name.empty() ? std::to_string(static_cast<int32_t>(mask)) : std::string(name);
}

std::string UINameTypeText(UINameType type) {
  YARV_HOTFIX_AS(std::string, "UINameType.ToString", type);
  if (type == UINameType::Invalid) return "Invalid";
  const auto i = static_cast<int32_t>(type);
  // Value 4 gives "GuildUI"; 11, one past the last row, gives "11".
  if (i < 0 || i >= static_cast<int32_t>(std::size(kUINames))) return std::to_string(i);
  return std::string(kUINames[i]);
}

}  // namespace yarv
