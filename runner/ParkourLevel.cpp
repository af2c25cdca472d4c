/*
 * Checks and reads the head of a runner level from either kind of JSON document. Parse and
 * ParseNode turn the text into a document and hand it to the shared Read, which fills a local
 * level and moves it to the caller once the required parts have passed. The document is handed
 * over only after that, so a refused text leaves both the caller's level and document alone.
 */
#include "runner/ParkourLevel.h"

#include <algorithm>
#include <utility>

#include "core/HotFix.h"
#include "runner/ParkourJson.h"

namespace yarv {

using namespace ParkourJson;

template <class J>
ParkourLevel::ParseResult ParkourLevel::Read(const J& root, ParkourLevel& out, std::string& error) {
  auto bad = [&error](std::string what) {
    error = std::move(what);
    return ParseResult::BadShape;
  };
  if (!IsObject(root)) return bad("the level is not a JSON object");
  // Testing the five keys for presence first is what lets the lines below dereference the camera
  // and obstacles pointers without a null check.
  for (const char* key : {"parkourID", "mapName", "startPoint", "sceneCamera", "obstacles"})
    if (!Member(root, key)) return bad(std::string("missing \"") + key + "\"");

  ParkourLevel level;
  const auto id = Int(Member(root, "parkourID"));
  if (!id) return bad("\"parkourID\" is not an integer");
  level.parkourID = *id;
  const auto map = StringAt(Member(root, "mapName"));
  if (!map) return bad("\"mapName\" is not a text");
  level.mapName = *map;
  const J* camera = Member(root, "sceneCamera");
  const J* obstacles = Member(root, "obstacles");
  if (!IsObject(*camera)) return bad("\"sceneCamera\" is not an object");
  if (!IsObject(*obstacles)) return bad("\"obstacles\" is not an object");

  const J* start = Member(root, "startPoint");
  if (!Placement(start, level.startPos, level.startRo)) return bad("\"startPoint\" needs \"pos\" and \"ro\"");
  const J* actions = Member(*start, "Actions");
  const J* monsters = Member(*start, "Monsters");
  if (!actions || !IsArray(*actions)) return bad("\"startPoint.Actions\" is not an array");
  if (!monsters || !IsArray(*monsters)) return bad("\"startPoint.Monsters\" is not an array");
  level.actionCount = Count(*actions);
  level.monsterCount = Count(*monsters);
  // Exactly 1000 entries in a list still pass and 1001 do not. Only the counts are looked at here,
  // not the entries. The message gives one limit for both lists, as the two constants are equal.
  if (level.actionCount > kMaxActions || level.monsterCount > kMaxMonsters) {
    error = "the level has " + std::to_string(level.actionCount) + " actions and " +
            std::to_string(level.monsterCount) + " monsters, more than " + std::to_string(kMaxActions);
    return ParseResult::TooManyActions;
  }
  // A failed placement is no error. The position may already be written when the rotation fails,
  // so cameraPos means something only while hasCamera is true.
  level.hasCamera = Placement(camera, level.cameraPos, level.cameraRo);
  // Without an inner array the level simply has no loose obstacles.
  if (const J* list = Member(*obstacles, "obstacles"); list && IsArray(*list)) {
    for (size_t i = 0; i < Count(*list); ++i) {
      const J& entry = *At(*list, i);
      ParkourLevelObstacle obstacle;
      const auto name = StringAt(Member(entry, "name"));
      // The limit applies to the entries kept, not to the place in the list: of 1003 entries with
      // 3 malformed ones, the 1000 good ones are kept and skippedObstacles is 3.
      if (level.obstacles.size() >= kMaxObstacles || !name ||
          !Placement(Member(entry, "tran"), obstacle.pos, obstacle.ro)) {
        ++level.skippedObstacles;
        continue;
      }
      obstacle.name = *name;
      level.obstacles.push_back(std::move(obstacle));
    }
  }
  out = std::move(level);
  return ParseResult::Ok;
}

// Read is defined in this source file, so other sources can link only to the two instantiations
// named here; a further document type needs its own line.
template ParkourLevel::ParseResult ParkourLevel::Read<engine::JsonValue>(const engine::JsonValue&, ParkourLevel&,
                                                                         std::string&);
template ParkourLevel::ParseResult ParkourLevel::Read<engine::JsonNode>(const engine::JsonNode&, ParkourLevel&,
                                                                        std::string&);

ParkourLevel::ParseResult ParkourLevel::Parse(std::string_view text, ParkourLevel& out, std::string& error,
                                              engine::JsonValue* doc) {
  YARV_HOTFIX("ParkourLevel.Parse", text, out, error, doc);
  engine::JsonValue root;
  if (!engine::ParseJson(text, root, error)) return ParseResult::NotJson;
  const ParseResult r = Read(root, out, error);
  // Moved last, because Read works on references into root.
  if (r == ParseResult::Ok && doc) *doc = std::move(root);
  return r;
}

ParkourLevel::ParseResult ParkourLevel::ParseNode(std::string_view text, ParkourLevel& out, std::string& error,
                                                  engine::JsonNode* doc) {
  YARV_HOTFIX("ParkourLevel.ParseNode", text, out, error, doc);
  engine::JsonNode root;
  if (!engine::JsonNode::Parse(text, root, error)) return ParseResult::NotJson;
  const ParseResult r = Read(root, out, error);
  if (r == ParseResult::Ok && doc) *doc = std::move(root);
  return r;
}

std::string ParkourLevel::ParseResultName(ParseResult r) {
  YARV_HOTFIX("ParkourLevel.ParseResultName", r);
  switch (r) {
    case ParseResult::Ok: return "Ok";
    case ParseResult::NotJson: return "NotJson";
    case ParseResult::BadShape: return "BadShape";
    case ParseResult::TooManyActions: return "TooManyActions";
  }
  return "Unknown";
}

}  // namespace yarv
