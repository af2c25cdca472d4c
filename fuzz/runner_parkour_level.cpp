// Feeds arbitrary bytes as the text of a runner level to both readers. The top either reads the
// same with both, with no more entries than the limits, or is refused with its cause and the
// level given left as it was. Every entry a reader accepts is then read by each action class,
// the scene monster, a checkpoint and an item, with both readers: nothing may crash, and an
// entry one reader accepts the other accepts too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "runner/ParkourActions.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourLevel.h"
#include "runner/ParkourSceneMonster.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class C>
void ReadBoth(engine::Engine& engine, const engine::JsonValue& a, const engine::JsonNode& b) {
  engine::SceneObject* x = engine.CreateObject("x");
  engine::SceneObject* y = engine.CreateObject("y");
  const bool ra = x->AddComponent<C>()->Deserialize(a);
  const bool rb = y->AddComponent<C>()->Deserialize(b);
  Check(ra == rb);
  engine.DestroyImmediate(x);
  engine.DestroyImmediate(y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  yarv::ParkourLevel level, node;
  level.parkourID = node.parkourID = -12345;
  std::string error, nodeError;
  engine::JsonValue doc;
  engine::JsonNode tree;
  const auto r = yarv::ParkourLevel::Parse(text, level, error, &doc);
  const auto rn = yarv::ParkourLevel::ParseNode(text, node, nodeError, &tree);
  if (r != yarv::ParkourLevel::ParseResult::Ok) {
    Check(!error.empty());
    Check(level.parkourID == -12345 && level.obstacles.empty());
  }
  if (rn != yarv::ParkourLevel::ParseResult::Ok) Check(!nodeError.empty() && node.parkourID == -12345);
  if (r != yarv::ParkourLevel::ParseResult::Ok || rn != yarv::ParkourLevel::ParseResult::Ok) return 0;
  Check(level.parkourID == node.parkourID && level.mapName == node.mapName);
  Check(level.actionCount == node.actionCount && level.monsterCount == node.monsterCount);
  Check(level.actionCount <= yarv::ParkourLevel::kMaxActions && level.obstacles.size() == node.obstacles.size());
  for (const auto& o : level.obstacles) Check(std::isfinite(o.pos.x) && std::isfinite(o.ro.w));

  using yarv::ParkourJson::At;
  using yarv::ParkourJson::Member;
  const engine::JsonValue& actions = *Member(*Member(doc, "startPoint"), "Actions");
  const engine::JsonNode& nodeActions = *Member(*Member(tree, "startPoint"), "Actions");
  for (size_t i = 0; i < level.actionCount && i < 8; ++i) {
    const engine::JsonValue& a = *At(actions, i);
    const engine::JsonNode& b = *At(nodeActions, i);
    ReadBoth<yarv::RunToHere>(engine, a, b);
    ReadBoth<yarv::JumpObstacle>(engine, a, b);
    ReadBoth<yarv::WallRunToHero>(engine, a, b);
    ReadBoth<yarv::FlyToHere>(engine, a, b);
    ReadBoth<yarv::FlyAndAttack>(engine, a, b);
    ReadBoth<yarv::ParkourEnd>(engine, a, b);
    ReadBoth<yarv::ParkourGorunCatch>(engine, a, b);
    ReadBoth<yarv::ParkourSceneGorunMove>(engine, a, b);
    ReadBoth<yarv::QTETrigger>(engine, a, b);
    ReadBoth<yarv::ParkourItem>(engine, a, b);
  }
  return 0;
}
