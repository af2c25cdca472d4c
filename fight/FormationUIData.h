#pragma once
// The argument record of the formation panel "FormationUI": the cards offered, the team being
// chosen, the bus key (with its values) sent when a team is confirmed, and the enemies shown
// beside it. One is made per opening; it carries no behaviour. The class-wide locked team of a
// dungeon with a fixed team feeds the local team store's FixedDungeonTeam.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "frame/EEventKey.h"
#include "heroes/Card.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

struct FormationUIData : Object {
  static constexpr std::string_view kTypeName = "FormationUIData";
  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  // Whether a chosen team (its cards and positions) may be used.
  using CheckFunction = std::function<bool(const CardList& teamCards, const PosList& teamPos)>;

  CardList sourceData;
  TeamType teamType = TeamType::DungeonTeam;
  EEventKey callbackKey = EEventKey::RequireStartDungeon;
  std::vector<Value> callbackParam;
  CheckFunction checkTeamFunction;
  std::vector<std::shared_ptr<Dungeon::MonsterInfo>> MonsterInfos;
  bool LockTeam = false;
  std::string DungeonStates;

  // The fixed team of a dungeon with a fixed team and its positions; shared with the local team
  // store, replaced by the chapter service when it opens the panel for such a dungeon.
  static std::shared_ptr<CardList>& LockTeamCards();
  static std::shared_ptr<PosList>& PosTeamInfo();
};

}  // namespace yarv
