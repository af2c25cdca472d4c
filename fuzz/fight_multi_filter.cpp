// Feeds arbitrary text to the engine's multi-filter query as its rules text ("kind:param" items
// separated by '|'). Whatever the text, the query answers a list of the engine's own units in
// collection order (heroes, then enemies, each at most once), and a text that fails to parse
// answers an empty list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "fight/FightCore.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::shared_ptr<yarv::FightCore> MakeCore() {
  auto core = std::make_shared<yarv::FightCore>(100);
  yarv::FightStateManager::Instance()->CreateStateDict(0);
  const auto add = [&](yarv::FightUnitList& team, int32_t index, int32_t slot, int32_t type, const char* tag, int32_t life) {
    auto u = std::make_shared<yarv::FightUnit>();
    u->index = index;
    u->PosIndex = slot;
    u->life = life;
    u->maxLife = index == 3 ? 0 : 100;
    u->core = core;
    auto row = std::make_shared<yarv::DataBase::cards_LocalDataTable>();
    row->Type = type;
    row->Tag = tag;
    u->config = row;
    team.push_back(u);
  };
  add(core->teamPlayer, 1, 0, 3, "boss", 40);
  add(core->teamPlayer, 2, 1, 1, "", 90);
  add(core->teamPlayer, 3, 2, 2, "a", 0);
  core->teamPlayer.push_back(nullptr);
  add(core->teamEnemy, 10, 0, 3, "boss", 10);
  add(core->teamEnemy, 11, 1, 0, "x", 100);
  core->deadList.push_back(2);
  return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  static const std::shared_ptr<yarv::FightCore> core = MakeCore();
  engine.Log().Clear();
  const std::string rules(reinterpret_cast<const char*>(data), size);
  const int32_t team = size > 0 ? data[0] % 4 : 0;
  const int32_t lived = size > 1 ? data[1] % 4 : 0;

  yarv::FightUnitList all;
  for (const auto& u : core->teamPlayer)
    if (u) all.push_back(u);
  for (const auto& u : core->teamEnemy)
    if (u) all.push_back(u);

  const yarv::FightUnitList found = core->GetSomeUnitsByMultiFilter(team, lived, rules);
  // A subsequence of the collection order.
  auto at = all.begin();
  for (const auto& u : found) {
    at = std::find(at, all.end(), u);
    Check(at != all.end());
    ++at;
  }
  yarv::FightUnitList reused{all.front()};
  Check(core->GetSomeUnitsByMultiFilter(team, lived, rules, reused) == found);
  return 0;
}
