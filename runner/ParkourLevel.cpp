#include "runner/ParkourLevel.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "engine/Json.h"

namespace yarv {

namespace {

using engine::JsonValue;

// A JSON number or a decimal text ("." as separator); none for anything else or a non-finite
// value.
std::optional<double> Number(const JsonValue& v) {
  double d = 0;
  if (v.is_number()) {
    d = v.get<double>();
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    const char* end = s.data() + s.size();
    const auto [p, ec] = InvariantFromChars(s.data(), end, d);
    if (ec != std::errc() || p != end) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

const JsonValue* Member(const JsonValue& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// An array of exactly n numbers, as floats in range.
bool Floats(const JsonValue* v, size_t n, float* out) {
  if (!v || !v->is_array() || v->size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    const auto d = Number((*v)[i]);
    if (!d || std::fabs(*d) > 3.0e38) return false;
    out[i] = static_cast<float>(*d);
  }
  return true;
}

bool Place(const JsonValue& obj, engine::Vec3& pos, engine::Quat& ro) {
  float p[3], r[4];
  if (!Floats(Member(obj, "pos"), 3, p) || !Floats(Member(obj, "ro"), 4, r)) return false;
  pos = {p[0], p[1], p[2]};
  ro = {r[0], r[1], r[2], r[3]};
  return true;
}

bool Text(const JsonValue* v, std::string& out) {
  if (!v || !v->is_string()) return false;
  out = v->get<std::string>();
  return true;
}

}  // namespace

ParkourLevel::ParseResult ParkourLevel::Parse(std::string_view text, ParkourLevel& out, std::string& error) {
  YARV_HOTFIX("ParkourLevel.Parse", text, out, error);
  JsonValue root;
  if (!engine::ParseJson(text, root, error)) return ParseResult::NotJson;
  auto bad = [&error](std::string what) {
    error = std::move(what);
    return ParseResult::BadShape;
  };
  if (!root.is_object()) return bad("the level is not a JSON object");
  for (const char* key : {"parkourID", "mapName", "startPoint", "sceneCamera", "obstacles"})
    if (!Member(root, key)) return bad(std::string("missing \"") + key + "\"");

  ParkourLevel level;
  const auto id = Number(*Member(root, "parkourID"));
  if (!id || *id != std::trunc(*id) || std::fabs(*id) > 2147483647.0) return bad("\"parkourID\" is not an integer");
  level.parkourID = static_cast<int32_t>(*id);
  if (!Text(Member(root, "mapName"), level.mapName)) return bad("\"mapName\" is not a text");
  if (!Member(root, "sceneCamera")->is_object()) return bad("\"sceneCamera\" is not an object");
  if (!Member(root, "obstacles")->is_object()) return bad("\"obstacles\" is not an object");

  const JsonValue& start = *Member(root, "startPoint");
  if (!start.is_object() || !Place(start, level.startPos, level.startRo)) return bad("\"startPoint\" needs \"pos\" and \"ro\"");
  const JsonValue* actions = Member(start, "Actions");
  const JsonValue* monsters = Member(start, "Monsters");
  if (!actions || !actions->is_array()) return bad("\"startPoint.Actions\" is not an array");
  if (!monsters || !monsters->is_array()) return bad("\"startPoint.Monsters\" is not an array");
  if (actions->size() > kMaxActions) {
    error = "the level has " + std::to_string(actions->size()) + " actions, more than " + std::to_string(kMaxActions);
    return ParseResult::TooManyActions;
  }
  level.actions.reserve(actions->size());
  for (size_t i = 0; i < actions->size(); ++i) {
    const JsonValue& a = (*actions)[i];
    const std::string at = "\"startPoint.Actions[" + std::to_string(i) + "]";
    ParkourLevelAction action;
    if (!Text(Member(a, "type"), action.type)) return bad(at + ".type\" is not a text");
    const JsonValue* base = Member(a, "base");
    if (!base || !base->is_object()) return bad(at + ".base\" is not an object");
    if (!Text(Member(*base, "name"), action.name)) return bad(at + ".base.name\" is not a text");
    const JsonValue* tran = Member(*base, "tran");
    if (!tran || !Place(*tran, action.pos, action.ro)) return bad(at + ".base.tran\" needs \"pos\" and \"ro\"");
    level.actions.push_back(std::move(action));
  }
  level.hasCamera = Place(*Member(root, "sceneCamera"), level.cameraPos, level.cameraRo);
  if (const JsonValue* list = Member(*Member(root, "obstacles"), "obstacles"); list && list->is_array()) {
    for (const JsonValue& entry : *list) {
      ParkourLevelObstacle obstacle;
      const JsonValue* tran = Member(entry, "tran");
      if (level.obstacles.size() >= kMaxObstacles || !Text(Member(entry, "name"), obstacle.name) || !tran ||
          !Place(*tran, obstacle.pos, obstacle.ro)) {
        ++level.skippedObstacles;
        continue;
      }
      level.obstacles.push_back(std::move(obstacle));
    }
  }
  out = std::move(level);
  return ParseResult::Ok;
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

bool ParkourLevel::IsKnownType(std::string_view type) {
  YARV_HOTFIX("ParkourLevel.IsKnownType", type);
  for (std::string_view t : {kRunToHere, kJumpObstacle, kWallRunToHero, kFlyToHere, kFlyAndAttack, kParkourEnd})
    if (type == t) return true;
  return false;
}

}  // namespace yarv
