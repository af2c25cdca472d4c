#pragma once
// The friend record that the friend cache (social/) hands to the folders beside it: what the
// team room reads of a friend when it offers invitations.

#include <string>
#include <string_view>

namespace yarv::Friend {

struct FriendInfo {
  static constexpr std::string_view kTypeName = "Friend.FriendInfo";
  std::string uuid;
  bool IsOnline = false;
};

}  // namespace yarv::Friend
