#pragma once
// The service that turns the result panel's exits into mode-exit events: EEventKey_Go_To_Main_City
// into EEventKey_DungeonExitFromUI and EEventKey_OnArenaMatchGoToMainCity into
// EEventKey_OnExitArenaMatchFight, both sent without values.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class FightResultService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FightResultService";

  void registerEvent() override;
  void unregisterEvent() override;

  // Both ignore their values.
  void gotoMainCity(Values values);
  void onArenaMatchGoToMainCity(Values values);
};

}  // namespace yarv::YarvGame
