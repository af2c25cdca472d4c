// Script exposure of Global's shortcuts to the managers of higher layers, on the same script
// class as its fields (frame/GlobalExpose.cpp).
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fight/FightRandom.h"
#include "fightview/ActorManager.h"
#include "fightview/SceneCamera.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "modes/DungeonStarCondition.h"
#include "session/SystemConfig.h"
#include "startup/GlobalAccessors.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

std::shared_ptr<FightRandom> ScriptFightRandom() { return GlobalAccessors::mFightRandom(); }
void SetScriptFightRandom(std::shared_ptr<FightRandom> r) {
  if (r) GlobalAccessors::mFightRandom() = std::move(r);
}

// The star conditions of the fight being played, as the live conditions; nil before a fight
// mode fills them.
// Each condition shares the list that holds it.
std::optional<std::vector<std::shared_ptr<Dungeon::StarCondition>>> GlobalConditions() {
  const auto& list = GlobalAccessors::conditions();
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<Dungeon::StarCondition>> out;
  out.reserve(list->size());
  for (auto& c : *list) out.emplace_back(list, &c);
  return out;
}

const engine::lua::Registration kGlobalAccessorsExposed([] {
  lua::Class<Global>("Global")
      .StaticProperty<&ScriptFightRandom, &SetScriptFightRandom>("mFightRandom")
      .StaticProperty<&GlobalAccessors::uiManager>("uiManager")
      .StaticProperty<&GlobalAccessors::systemConfig>("systemConfig")
      .StaticProperty<&GlobalAccessors::actorManager>("actorManager")
      .StaticProperty<&GlobalAccessors::sceneCamera>("sceneCamera")
      .StaticProperty<&GlobalConditions>("conditions");
});

}  // namespace
}  // namespace yarv
