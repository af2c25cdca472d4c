#pragma once
// The top of a runner level's text, read by either JSON reader before anything is built: the
// level id, the map name, the scene player's placement, the sizes of its "Actions" and
// "Monsters", the scene camera's placement and the loose obstacles. One JSON object:
//
//   {"parkourID": 1, "mapName": "map001",
//    "startPoint": {"pos": [x, y, z], "ro": [x, y, z, w], "Actions": [...], "Monsters": [...]},
//    "sceneCamera": {"pos": [x, y, z], "ro": [x, y, z, w]},
//    "obstacles": {"obstacles": [{"name": "Rock (1)", "tran": {"pos": [...], "ro": [...]}}, ...]}}
//
// Every key shown is required, except that a camera without its placement is not placed and an
// obstacle entry without a name or placement (or beyond kMaxObstacles) is left out and counted.
// Numbers may also be written as decimal texts (runner/ParkourJson.h). The entries of "Actions"
// and "Monsters" are read by their classes when the level is built (ParkourScene).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Math.h"

namespace yarv {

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
  // Entries beyond these counts make the text no level.
  static constexpr size_t kMaxActions = 1000;
  static constexpr size_t kMaxMonsters = 1000;
  static constexpr size_t kMaxObstacles = 1000;

  enum class ParseResult : int32_t { Ok = 0, NotJson = 1, BadShape = 2, TooManyActions = 3 };

  int32_t parkourID = 0;
  std::string mapName;
  engine::Vec3 startPos;
  engine::Quat startRo;
  size_t actionCount = 0;
  size_t monsterCount = 0;
  bool hasCamera = false;
  engine::Vec3 cameraPos;
  engine::Quat cameraRo;
  std::vector<ParkourLevelObstacle> obstacles;
  // Obstacle entries left out: no name, no placement, or too many.
  size_t skippedObstacles = 0;

  // Reads the top of a parsed document into `out`. On anything but Ok, `out` is left as it was
  // and `error` says what was wrong (the key path for a bad shape).
  template <class J>
  [[nodiscard]] static ParseResult Read(const J& root, ParkourLevel& out, std::string& error);
  // The object-model reader over `text`; the document goes to `doc` when given and Ok.
  [[nodiscard]] static ParseResult Parse(std::string_view text, ParkourLevel& out, std::string& error,
                                         engine::JsonValue* doc = nullptr);
  // The node-tree reader over `text`, the same rules.
  [[nodiscard]] static ParseResult ParseNode(std::string_view text, ParkourLevel& out, std::string& error,
                                             engine::JsonNode* doc = nullptr);
  [[nodiscard]] static std::string ParseResultName(ParseResult r);
};

}  // namespace yarv
