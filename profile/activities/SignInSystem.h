#pragma once
// The sign-in codec: the sign-in calendar's requests and replies inside the generic activity
// message, under the activity type "SignIn" (20). Requests go out as EEventKey::DoActivityAction
// ["SignIn", text]; the hub hands every reply of act_type 20 to DeserializeBase, which stores
// the calendar and the last claim's answer in ClientSignInData and notifies the scripts.
//
// A claim the server refused keeps the stored records and the sign-in red dot, and still raises
// its notification. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ActJson.h"

namespace yarv {

class SignInSystem {
 public:
  static constexpr std::string_view kTypeName = "SignInSystem";
  // The action words.
  enum class ActionType : int32_t { info = 0, signin = 1, acc = 2, vip = 3 };

  // {"Action":action}.
  [[nodiscard]] static std::string ActionText(const std::string& action);
  // {"Action":action,"Param0":param}.
  [[nodiscard]] static std::string ParameActionText(const std::string& action, int32_t param);
  // Raise DoActivityAction [type, the text above]; the callers pass "SignIn" as type.
  static void SendAction(const std::string& type, const std::string& action);
  static void SendParameAction(const std::string& type, const std::string& action, int32_t param);

  // What DeserializeBase did with a reply.
  enum class ReplyResult { Handled, Refused, NoAction, UnknownAction, Malformed };
  // info: a new calendar (TotalSignNum, RepairDay computed); signin, acc, vip with "Result" 0:
  // a new claim answer (acc also marks its steps taken); then the notification. A reply without
  // "Action", or with a number beyond the 32-bit range, is logged and dropped; an unknown word
  // is ignored.
  static ReplyResult DeserializeBase(const ActJson& json);
  // info 558; signin 560 and acc 559, each after the sign-in red dot goes off when `claimed`;
  // vip 561; nothing for other values.
  static void SendNotifyLua(int32_t type, bool claimed = true);
};

}  // namespace yarv
