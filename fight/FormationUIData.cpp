/*
 * Keeps the fixed dungeon team in two shared lists and, during static initialization, registers
 * them as the team store's source for FixedDungeonTeam. The lists are function-local statics, so
 * they exist as soon as they are first asked for.
 */
#include "fight/FormationUIData.h"

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

namespace {
[[maybe_unused]] const bool kSourcesFilled = [] {
  auto& sources = TeamLocalData::TeamSources();
  // Calling the accessor on demand, instead of capturing the list, lets the store see a list that
  // was replaced later, including by the reset below.
  sources.cards[TeamType::FixedDungeonTeam] = [] { return FormationUIData::LockTeamCards(); };
  sources.pos[TeamType::FixedDungeonTeam] = [] { return FormationUIData::PosTeamInfo(); };
  RegisterStaticReset([] {
    FormationUIData::LockTeamCards() = std::make_shared<std::vector<std::shared_ptr<Card>>>();
    FormationUIData::PosTeamInfo() = std::make_shared<std::vector<Team::PosTeamInfo>>();
  });
  return true;
}();
}  // namespace

std::shared_ptr<FormationUIData::CardList>& FormationUIData::LockTeamCards() {
  static auto list = std::make_shared<std::vector<std::shared_ptr<Card>>>();
  YARV_HOTFIX_AS(decltype(list)&, "FormationUIData.LockTeamCards");
  return list;
}

std::shared_ptr<FormationUIData::PosList>& FormationUIData::PosTeamInfo() {
  static auto list = std::make_shared<std::vector<Team::PosTeamInfo>>();
  YARV_HOTFIX_AS(decltype(list)&, "FormationUIData.PosTeamInfo");
  return list;
}

}  // namespace yarv
