#pragma once
// The shortcuts of Global that return the managers of higher subsystems, created when missing.
// Scripts see them under Global's name; lower code calls the manager's own Instance().

#include <memory>
#include <string_view>

#include "modes/DungeonStarCondition.h"

namespace yarv {

class FightRandom;
class ActorManager;
class SceneCamera;
namespace YarvGame {
class SystemConfig;
class UIManager;
}  // namespace YarvGame
using YarvGame::UIManager;

class GlobalAccessors {
 public:
  static constexpr std::string_view kTypeName = "Global";

  static UIManager* uiManager();
  static YarvGame::SystemConfig* systemConfig();
  // Global.mFightRandom: the presentation's fight generator (FightGlobals, fight/).
  static std::shared_ptr<FightRandom>& mFightRandom();
  static ActorManager* actorManager();
  // The scene camera of the running scene; null when there is none (never created here).
  static SceneCamera* sceneCamera();
  // Global.conditions: the star conditions of the fight being played (DungeonExtendInfo, modes/);
  // null until a fight mode first fills it.
  static std::shared_ptr<Dungeon::StarConditionList>& conditions();
};

}  // namespace yarv
