#pragma once
// The sign-in activity: its actions go to the game server inside the generic activity
// message. A skeleton: the actions are not sent yet.

#include <string>
#include <string_view>

namespace yarv {

class SignInSystem {
 public:
  static constexpr std::string_view kTypeName = "SignInSystem";
  // Sends a sign-in activity action (not yet: nothing is sent).
  static void SendAction(const std::string& activity, const std::string& action);
};

}  // namespace yarv
