#pragma once
// A small engine fixture for the filter and target tests: heroes and enemies placed by hand, the
// dead list, state flags and states answered through the engine's hot-fix slots, and a counting
// generator bound over FightRandom.RandomInt10000 that answers scripted draws (then
// `fallback`). Use one board at a time: a board's slots replace those of the one made before it,
// and its destruction clears them.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "fight/FightCore.h"
#include "tables/HeroTables.h"

namespace yarv::testing {

class FightBoard {
 public:
  FightBoard() : core(std::make_shared<FightCore>(100)) {
    hotfix::Bind("FightCore.IsHaveFlag", [this](Values a) -> Value {
      const auto it = flags.find(ValueCast<int32_t>(a[1]).value_or(-1));
      return it != flags.end() && it->second.count(ValueCast<FightStateFlag>(a[2]).value_or(FightStateFlag::None)) > 0;
    });
    hotfix::Bind("FightCore.IsHaveState", [this](Values a) -> Value {
      const auto it = states.find(ValueCast<int32_t>(a[1]).value_or(-1));
      return it != states.end() && it->second.count(ValueCast<int32_t>(a[2]).value_or(0)) > 0;
    });
    hotfix::Bind("FightRandom.RandomInt10000", [this](Values) -> Value {
      ++draws;
      if (script.empty()) return fallback;
      const int32_t r = script.front();
      script.pop_front();
      return r;
    });
  }
  ~FightBoard() {
    hotfix::Clear("FightCore.IsHaveFlag");
    hotfix::Clear("FightCore.IsHaveState");
    hotfix::Clear("FightRandom.RandomInt10000");
  }
  FightBoard(const FightBoard&) = delete;
  FightBoard& operator=(const FightBoard&) = delete;

  static DataBase::cards::Row Card(int32_t type, int32_t bodyParts = 0, std::string tag = "") {
    auto row = std::make_shared<DataBase::cards_LocalDataTable>();
    row->Type = type;
    row->BodyParts = bodyParts;
    row->Tag = std::move(tag);
    return row;
  }

  FightUnit& Hero(int32_t index, int32_t slot, int32_t life = 100, int32_t maxLife = 100) {
    return Add(core->teamPlayer, index, slot, -1, life, maxLife);
  }
  FightUnit& Enemy(int32_t index, int32_t slot, int32_t group = 1, GorunBody part = GorunBody::HeadAndNeck, int32_t life = 100,
                   int32_t maxLife = 100) {
    FightUnit& u = Add(core->teamEnemy, index, slot, group, life, maxLife);
    u.bodyPart = part;
    return u;
  }
  void Kill(int32_t index) { core->deadList.push_back(index); }

  static std::vector<int32_t> Indices(const FightUnitList& list) {
    std::vector<int32_t> out;
    for (const auto& u : list) out.push_back(u ? u->index : -999);
    return out;
  }

  std::shared_ptr<FightCore> core;
  std::map<int32_t, std::set<FightStateFlag>> flags;
  std::map<int32_t, std::set<int32_t>> states;
  std::deque<int32_t> script;  // the draws to answer, in order
  int32_t fallback = 0;        // answered once the script has run out
  int draws = 0;

 private:
  FightUnit& Add(FightUnitList& team, int32_t index, int32_t slot, int32_t group, int32_t life, int32_t maxLife) {
    auto u = std::make_shared<FightUnit>();
    u->index = index;
    u->PosIndex = slot;
    u->groupIndex = group;
    u->life = life;
    u->maxLife = maxLife;
    u->core = core;
    u->config = Card(0);
    team.push_back(u);
    return *u;
  }
};

}  // namespace yarv::testing
