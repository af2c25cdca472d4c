#pragma once
// The level of a scripted runner stretch as the runner reads it from its text asset: the start
// point, the actions in playing order, the scene camera's placement and the loose obstacles.
// One JSON object:
//
//   {"parkourID": 1, "mapName": "map001",
//    "startPoint": {"pos": [x, y, z], "ro": [x, y, z, w],
//                   "Actions": [{"type": "YarvGame.RunToHere",
//                                "base": {"name": "a1", "tran": {"pos": [...], "ro": [...]}, ...}}, ...],
//                   "Monsters": [...]},
//    "sceneCamera": {"pos": [x, y, z], "ro": [x, y, z, w]},
//    "obstacles": {"obstacles": [{"name": "Rock (1)", "tran": {"pos": [...], "ro": [...]}}, ...]}}
//
// Every key shown is required, except that a camera without its placement is not placed and an
// obstacle entry without a name or placement (or beyond kMaxObstacles) is left out and counted;
// numbers may also be written as decimal texts. An action's destination is the position of its
// "tran". Other keys (checkpoints, items, monsters) are accepted and not read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace yarv {

struct ParkourLevelAction {
  std::string type;  // the action's class name, e.g. "YarvGame.RunToHere"
  std::string name;  // the action object's name
  engine::Vec3 pos;  // its destination
  engine::Quat ro;
};

// A loose obstacle: the template whose name its name contains, placed in world space.
struct ParkourLevelObstacle {
  std::string name;
  engine::Vec3 pos;
  engine::Quat ro;
};

struct ParkourLevel {
  static constexpr std::string_view kRunToHere = "YarvGame.RunToHere";
  static constexpr std::string_view kJumpObstacle = "YarvGame.JumpObstacle";
  static constexpr std::string_view kWallRunToHero = "YarvGame.WallRunToHero";
  static constexpr std::string_view kFlyToHere = "YarvGame.FlyToHere";
  static constexpr std::string_view kFlyAndAttack = "YarvGame.FlyAndAttack";
  static constexpr std::string_view kParkourEnd = "YarvGame.ParkourEnd";
  // Actions beyond this count make the text no level.
  static constexpr size_t kMaxActions = 1000;
  static constexpr size_t kMaxObstacles = 1000;

  enum class ParseResult : int32_t { Ok = 0, NotJson = 1, BadShape = 2, TooManyActions = 3 };

  int32_t parkourID = 0;
  std::string mapName;
  engine::Vec3 startPos;
  engine::Quat startRo;
  std::vector<ParkourLevelAction> actions;
  bool hasCamera = false;
  engine::Vec3 cameraPos;
  engine::Quat cameraRo;
  std::vector<ParkourLevelObstacle> obstacles;
  // Obstacle entries left out: no name, no placement, or too many.
  size_t skippedObstacles = 0;

  // Reads `text` into `out`. On anything but Ok, `out` is left as it was and `error` says what
  // was wrong (the key path for a bad shape).
  [[nodiscard]] static ParseResult Parse(std::string_view text, ParkourLevel& out, std::string& error);
  [[nodiscard]] static std::string ParseResultName(ParseResult r);
  // The runner plays this action class: one of the five moves or the closing action.
  [[nodiscard]] static bool IsKnownType(std::string_view type);
};

}  // namespace yarv
