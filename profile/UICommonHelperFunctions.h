#pragma once
// The feature jumps: the kind of a task condition (Task::TaskSingleType) to the screen where the
// player advances it. A jump checks the feature's open level against the player's level, then
// opens the feature's panel by name, asks the feature's data first (RequestCommonProtocolManater),
// or explains with one toast why it cannot go. It also answers, without jumping, whether a kind's
// feature is open; that check has a table of its own, which differs from the jump's for some kinds.
//
// Callers: the task panel's go button, UIComponents::JumpToUIByEnum (through JumpToUISlot, filled
// here when the program loads), the recruit-challenge cache and the scripts. Main thread only.
// Refusals are toasts and nothing else; a kind no row lists does nothing.

#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "session/Task.h"

namespace yarv {

class UICommonHelperFunctions : public Singleton<UICommonHelperFunctions> {
 public:
  static constexpr std::string_view kTypeName = "UICommonHelperFunctions";
  // Description texts of the refusals; the not-open text is followed by the needed level.
  static constexpr int32_t kCannotJumpText = 3;
  static constexpr int32_t kNotOpenText = 4;
  static constexpr int32_t kNoGuildText = 174;
  static constexpr int32_t kNoTeamEquipText = 179;
  static constexpr int32_t kNoSpeEquipText = 182;
  static constexpr int32_t kNoGorunText = 495;
  static constexpr std::string_view kNoCardText = "No Card!";

  void Initialize() override;
  void Shutdown() override;

  // Nothing for an absent task or one without conditions; the jump of the first condition's kind
  // when the task allows jumping; otherwise the toast of description 3.
  void TaskUIJumpToTargetUI(const std::shared_ptr<Task>& _task);
  // The jump of one kind: a row with an open-level key below the player's level shows one toast
  // (description 4 and the level) and does nothing else; a kind without a row does nothing.
  void RealJumpFunc(Task::TaskSingleType _jumptype);
  // Whether the feature of a kind is open at the player's level (no player: level 0).
  // `needLevel` receives the kind's open level: 0 for a kind without a key (every kind outside
  // 6 to 76) and for a key with no level configured, which counts as open.
  [[nodiscard]] bool CheckOpenLevelByTaskType(Task::TaskSingleType type, int32_t& needLevel);

 private:
  // The row's action, once its level check has passed.
  void JumpAction(Task::TaskSingleType type);
  void OpenRolePanel();
  void OpenEquipPanel(int32_t tab);
  void OpenGorunPanel();
};

}  // namespace yarv
