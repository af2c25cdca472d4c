#pragma once
// The fifth state of the main machine and the owner of the game-run machine: builds that machine
// on every entry, in the mode left under "__CHANGE2GAMERUN_DATA" or the main city, and destroys
// it on leaving.

#include <string_view>

#include "frame/Fsm.h"
#include "frame/YarvFsm.h"

namespace yarv {

class YarvGameRunState final : public GameEntryState {
 public:
  static constexpr std::string_view kTypeName = "YarvGameRunState";
  YarvGameRunState() : GameEntryState(EYarvStateType::YarvGameRunState) {}
  void OnEnter(GameEntryFsm* fsm) override;
  void OnLeave(GameEntryFsm* fsm, bool isShutdown) override;
};

}  // namespace yarv
