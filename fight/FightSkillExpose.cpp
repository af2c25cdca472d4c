// Script exposure of the unit filters and the views they run on, the engine's filter queries and
// cast check, target resolution, the skill-script bridge and the chance checks.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fight/FightCore.h"
#include "fight/FightSingletons.h"
#include "fight/FightSkill.h"
#include "fight/FightSkillManager.h"
#include "fight/FightUnitFilter.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// Builds the object behind most of the New functions below. The arguments arrive by value and are
// moved into the constructor, so a list is not copied a second time, and the result is shared
// between the script and the engine.
template <class T, class... A>
std::shared_ptr<T> Make(A... args) {
  return std::make_shared<T>(std::move(args)...);
}

// Scripts get each result in a new list.
FightUnitList SomeUnits(FightCalculateInterface& view, const FightUnitFilterRule& filter) { return view.GetSomeUnitsByFilter(filter); }
// A free function taking the engine as its first parameter, so it can be bound as a method; the
// return type by value is what makes the script's list its own.
FightUnitList MultiUnits(FightCore& core, int32_t team, int32_t lived, const std::string& rules) {
  return core.GetSomeUnitsByMultiFilter(team, lived, rules);
}
// The list comes in by value, so the in-place reordering touches this copy and scripts must use
// the returned list. With A and B both in the position and a draw of 7, 7 mod 2 is 1 and A goes
// back behind B: B, A.
FightUnitList ByPosition(FightCore& core, FightUnitList list, const std::vector<int32_t>& position) {
  return FightSkill::RandomTargetListByPosition(core, list, position);
}
// Hands out a raw pointer, so a script that keeps it owns nothing and depends on the singleton
// staying alive.
FightSkillManager* SkillManager() { return FightSkillManager::Instance(); }

// For filters built without arguments. Naming FightUnitFilterRule as the base gives the filter its
// sorting and matching methods, so New is all that has to be added here.
template <class F>
void Filter(const char* name) {
  lua::Class<F>(name).template Base<FightUnitFilterRule>().template Static<&Make<F>>("New");
}
// For filters built from one argument. The type must be spelled out at the call because it cannot
// be deduced from the name, and it fixes what New accepts from the script.
template <class F, class A>
void Filter(const char* name) {
  lua::Class<F>(name).template Base<FightUnitFilterRule>().template Static<&Make<F, A>>("New");
}

// Nothing else in the file refers to this object; constructing it hands the lambda to the
// registration. Scripts know the quoted names, so a C++ member can be renamed freely while its
// string must stay.
const engine::lua::Registration kFightSkillExposed([] {
  lua::Class<FightCalculateInterface>("FightModule.FightCalculateInterface")
      .Method<&FightCalculateInterface::GetOneUnitByFilter>("GetOneUnitByFilter")
      .Method<&SomeUnits>("GetSomeUnitsByFilter")
      .Method<&FightCalculateInterface::IsPlayerUnit>("IsPlayerUnit")
      .Method<&FightCalculateInterface::IsSameTeam>("IsSameTeam")
      .Method<&FightCalculateInterface::IsLived>("IsLived")
      .Method<&FightCalculateInterface::IsLiveAndNotYetAction>("IsLiveAndNotYetAction")
      .Method<&FightCalculateInterface::IsSameGroup>("IsSameGroup")
      .Method<&FightCalculateInterface::IsSameColumn>("IsSameColumn")
      .Method<&FightCalculateInterface::IsSameRow>("IsSameRow");
  // Inherits the queries registered above, so a filter query also works on the engine itself.
  lua::Class<FightCore>("FightModule.FightCore")
      .Base<FightCalculateInterface>()
      .Method<&MultiUnits>("GetSomeUnitsByMultiFilter")
      .Method<&FightCore::CanCastSkill>("CanCastSkill");

  // No New is given here: scripts create one of the concrete filters below and reach these two
  // methods through the base.
  lua::Class<FightUnitFilterRule>("FightModule.FightUnitFilterRule")
      .Method<&FightUnitFilterRule::ComparisonUnitForSort>("ComparisonUnitForSort")
      .Method<&FightUnitFilterRule::IsMatchCondition>("IsMatchCondition");
  Filter<WhoLived>("FightModule.WhoLived");
  Filter<PlayerIncludedDead>("FightModule.PlayerIncludedDead");
  Filter<PlayerLived>("FightModule.PlayerLived");
  Filter<PlayerDied>("FightModule.PlayerDied");
  Filter<LifeIsZeroButLived>("FightModule.LifeIsZeroButLived");
  Filter<PlayerActionComplete>("FightModule.PlayerActionComplete");
  Filter<PlayerCanAction>("FightModule.PlayerCanAction");
  Filter<PlayerCanActionSortByPower>("FightModule.PlayerCanActionSortByPower");
  Filter<SpeedFastest>("FightModule.SpeedFastest");
  Filter<EnemyIncludedDead>("FightModule.EnemyIncludedDead");
  Filter<EnemyLived>("FightModule.EnemyLived");
  Filter<EnemyDied>("FightModule.EnemyDied");
  Filter<EnemyHeadPartLived>("FightModule.EnemyHeadPartLived");
  Filter<EnemyCanActionSortByPower>("FightModule.EnemyCanActionSortByPower");
  // From here on New takes one value, an integer or, for the two vector filters, a list of
  // integers. The type given here must fit the filter's constructor, or the file does not compile.
  Filter<TypeFilter, int32_t>("FightModule.TypeFilter");
  Filter<SubTypeFilter, int32_t>("FightModule.SubTypeFilter");
  Filter<StatureFilter, int32_t>("FightModule.StatureFilter");
  Filter<BodyPartFilter, int32_t>("FightModule.BodyPartFilter");
  Filter<MutileBodyPartFilter, std::vector<int32_t>>("FightModule.MutileBodyPartFilter");
  Filter<PlayerPositionFilter, std::vector<int32_t>>("FightModule.PlayerPositionFilter");
  Filter<IntendedTargetIndex, int32_t>("FightModule.IntendedTargetIndex");
  Filter<IntendedTargetIndexFileterSameRow, int32_t>("FightModule.IntendedTargetIndexFileterSameRow");
  Filter<IntendedTargetIndexFileterSameColumn, int32_t>("FightModule.IntendedTargetIndexFileterSameColumn");
  Filter<IntendedTargetIndexFileterSameTeam, int32_t>("FightModule.IntendedTargetIndexFileterSameTeam");
  Filter<IntendedTargetIndexFileterSameTeamAndSortByLife, int32_t>("FightModule.IntendedTargetIndexFileterSameTeamAndSortByLife");
  Filter<IntendedTargetIndexFileterSameTeamAndSortByLifePercent, int32_t>(
      "FightModule.IntendedTargetIndexFileterSameTeamAndSortByLifePercent");
  Filter<IntendedTargetIndexFileterDead, int32_t>("FightModule.IntendedTargetIndexFileterDead");
  Filter<IntendedIndexFileterGroup, int32_t>("FightModule.IntendedIndexFileterGroup");
  Filter<IntendedGroupIndexFileterGroup, int32_t>("FightModule.IntendedGroupIndexFileterGroup");
  // Registered by hand because its constructor takes four arguments, which neither helper covers.
  // The last is optional, so the filter can be built without a list.
  lua::Class<UnitTypeAndTagFilter>("FightModule.UnitTypeAndTagFilter")
      .Base<FightUnitFilterRule>()
      .Static<&Make<UnitTypeAndTagFilter, int32_t, int32_t, int32_t, std::optional<std::vector<Value>>>>("New");

  {
    // The numbers are written out again rather than taken from FightSkillType, and nothing
    // compares the two. A new or changed kind must be entered in both places.
    auto kinds = lua::Class<FightSkillType>("FightModule.FightSkillType");
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, int32_t>>{
             {"NormalAttack", 0}, {"PassiveSkill", 1}, {"NormalSkill", 2}, {"ComboSkill", 3}, {"ExcuteSkill", 4}, {"AOESkill", 5}})
      kinds.Constant(name, v);
    // The same double entry holds for SelectType. Scripts read the constants by name, so the
    // spellings must stay as they are, RandomExceptSlef included. A type without an entry still
    // works as a plain number, since target resolution takes an integer.
    auto types = lua::Class<FightSkill::SelectType>("FightModule.FightSkill.SelectType");
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, int32_t>>{
      {"OneTarget", 0},
      {"SameGroup", 1},
      {"Self", 2},
      {"TeamExceptSelf", 3},
      {"EnemyExceptTarget", 4},
      {"RandomExceptSlef", 5},
      {"GorunAttackDefault", 6},
      {"Random", 10},
      {"RandomMT", 11},
      {"RandomDps", 12},
      {"RandomSup", 13},
      {"RandomHead", 14},
      {"RandomLeftArm", 15},
      {"RandomRightArm", 16},
      {"RandomLeftLeg", 17},
      {"RandomRightLeg", 18},
      {"RandomArm", 19},
      {"RandomLeg", 20},
      {"PlayerFront", 21},
      {"PlayerMid", 22},
      {"PlayerBehind", 23},
      {"HpLow", 24},
      {"HpPercentLow", 25},
      {"PlayerFrontExceptSelf", 26},
      {"PlayerMidExceptSelf", 27},
      {"PlayerBehindExceptSelf", 28},
      {"OnlyFront", 30},
      {"StateDisable", 31},
      {"StateBleed", 32},
      {"StateStun", 33},
      {"PlayerFrontandBehind", 34},
         })
      types.Constant(name, v);
  }

  // New gives a record with zero numbers and no engine, caster or target. The script must fill
  // those three before resolving targets, otherwise DataCheck logs an error and the result is
  // empty. The record shares ownership of them, so they live at least as long as it does.
  lua::Class<DataForCastSkill>("FightModule.DataForCastSkill")
      .Static<&Make<DataForCastSkill>>("New")
      .Field<&DataForCastSkill::core>("core")
      .Field<&DataForCastSkill::source>("source")
      .Field<&DataForCastSkill::target>("target")
      .Field<&DataForCastSkill::normalAttackCountOfRound>("normalAttackCountOfRound")
      .Field<&DataForCastSkill::SkillID>("SkillID")
      .Field<&DataForCastSkill::QTEeffect>("QTEeffect")
      .Field<&DataForCastSkill::mIsNormalAttackTrigger>("mIsNormalAttackTrigger");

  // GetRealTargets and CastSkill need an object and are virtual, so a derived skill's override is
  // the one that runs. The static functions need no skill object, and those that draw random
  // numbers or look up units take the engine as their first argument.
  lua::Class<FightSkill>("FightModule.FightSkill")
      .Static<&Make<FightSkill>>("New")
      .Method<&FightSkill::GetRealTargets>("GetRealTargets")
      .Method<&FightSkill::CastSkill>("CastSkill")
      .Static<&FightSkill::TryGetRealTargets>("TryGetRealTargets")
      .Static<&FightSkill::RandomTargetList>("RandomTargetList")
      .Static<&ByPosition>("RandomTargetListByPosition")
      .Static<&FightSkill::TargetStateFirst>("TargetStateFirst")
      .Static<&FightSkill::ListRemoveUnit>("ListRemoveUnit")
      .Static<&FightSkill::ListAddUnit>("ListAddUnit")
      .Static<&FightSkill::CreatFightUnitList>("CreatFightUnitList")
      .Static<&FightSkill::DataCheck>("DataCheck")
      .Static<&FightSkill::convertFightUnitList>("convertFightUnitList");

  // There is no New, so scripts get the manager through Instance. Binding and unbinding are not
  // exposed, which leaves them to the engine. A script that calls CastSkill here goes through C++
  // and back into the script function fightskillmanager.CastSkill.
  lua::Class<FightSkillManager>("FightModule.FightSkillManager")
      .Static<&SkillManager>("Instance")
      .Method<&FightSkillManager::RegisterSkillCall>("RegisterSkillCall")
      .Method<&FightSkillManager::CastSkill>("CastSkill")
      .Method<&FightSkillManager::OnQteResult>("OnQteResult");

  // This name has no FightModule prefix, unlike the other classes here, and scripts must use it
  // that way.
  lua::Class<FightCalculateUtility>("FightCalculateUtility")
      .Static<&FightCalculateUtility::IsAttackCritical>("IsAttackCritical")
      .Static<&FightCalculateUtility::IsHealthCritical>("IsHealthCritical")
      .Static<&FightCalculateUtility::IsParry>("IsParry");
});

}  // namespace
}  // namespace yarv
