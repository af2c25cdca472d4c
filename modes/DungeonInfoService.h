#pragma once
// The service that enters the dungeon state when a script sends EEventKey::CSE_GOTO_DUNGEON.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class DungeonInfoService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.DungeonInfoService";

  void registerEvent() override;
  void unregisterEvent() override;
  // Ignores its values and switches the game-run machine to the dungeon state.
  void gotoDungron(Values values);
};

}  // namespace yarv::YarvGame
