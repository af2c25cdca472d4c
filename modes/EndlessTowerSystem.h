#pragma once
// The endless tower's protocol: its actions go to the game server as JSON inside the generic
// activity message (type 4, raised as DoActivityAction ["EndlessTower", text]); its replies come
// back as JSON in the activity reply, which the activity cache hands to DeserializeBase. The
// reader fills the tower graph of ClientEndlessTowerData and announces each reply on the bus.
//
// The reader checks every member's type before it reads it. A reply without "Action", with an
// action name outside the five, or with a member missing or of the wrong type is logged and
// dropped: the cache is left as it was and nothing is announced. Numbers are read as doubles and
// truncated toward zero; one outside the 32-bit range is a wrong member.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace yarv {

class EndlessTowerSystem {
 public:
  static constexpr std::string_view kTypeName = "EndlessTowerSystem";
  enum class ActionType : int32_t { info = 0, refresh = 1, attack = 2, wipe = 3, buybuff = 4 };

  // {"Action":action}.
  static void SendAction(const std::string& type, const std::string& action);
  // {"Action":action,"Param0":isWin,"Param1":index,"Param2":star}.
  static void SendAttackAction(const std::string& type, const std::string& action, bool isWin, const std::string& index,
                               int32_t star);
  // {"Action":action,"Param0":[g3,g6,g9]}: each group the [position, num] pairs of the cached
  // wipe record's choice list, null for an empty or absent list.
  static void SendWipeBuffAction(const std::string& type, const std::string& action);
  // The text the writers raise (exposed for the tests and the scripts).
  [[nodiscard]] static std::string AttackActionText(const std::string& action, bool isWin, const std::string& index,
                                                    int32_t star);
  [[nodiscard]] static std::string WipeBuffActionText(const std::string& action);

  // Reads one reply into the cache and announces it. True when it was stored and announced.
  static bool DeserializeBase(const nlohmann::ordered_json& jsonObj);
  // The same from the reply's text (a text that is no JSON object is logged and dropped).
  static bool DeserializeText(const std::string& text);
  // Raises the bus notification of an action (the raid ones in raid mode).
  static void SendNotifyLua(int32_t type);
};

}  // namespace yarv
