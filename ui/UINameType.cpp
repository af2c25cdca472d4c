#include "ui/UINameType.h"

#include "core/HotFix.h"

namespace yarv {

namespace {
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

std::optional<MaskNameType> ParseMaskNameType(std::string_view name) {
  if (name == "Invalid") return MaskNameType::Invalid;
  for (size_t i = 0; i < std::size(kMaskNames); ++i)
    if (kMaskNames[i] == name) return static_cast<MaskNameType>(i);
  return std::nullopt;
}

}  // namespace yarv
