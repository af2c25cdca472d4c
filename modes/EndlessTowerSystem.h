#pragma once
// The endless tower: its actions go to the game server inside the generic activity
// message. A skeleton: the actions are not sent yet.

#include <string>
#include <string_view>

namespace yarv {

class EndlessTowerSystem {
 public:
  static constexpr std::string_view kTypeName = "EndlessTowerSystem";
  // Sends a endless-tower activity action (not yet: nothing is sent).
  static void SendAction(const std::string& activity, const std::string& action);
};

}  // namespace yarv
