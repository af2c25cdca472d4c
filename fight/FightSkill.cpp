/*
 * Turns a skill's select type, zone and maximum into the ordered list of units it hits.
 * TryGetRealTargets checks the cast data, lets flags on the caster replace the select type, has
 * Candidates build the list, filters it by zone, cuts it to the maximum and last lets a taunt
 * replace it. Order matters throughout, because the cut keeps the front of the list. The shuffles
 * draw from the engine's own random source, so adding, dropping or moving a draw changes what
 * later draws return.
 */
#include "fight/FightSkill.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"
#include "tables/SkillTables.h"

namespace yarv {
namespace {

using Type = FightSkill::SelectType;

constexpr std::string_view kSkillTypeName = "FightSkill";
// These state numbers go to TargetStateFirst, one for each of the StateDisable, StateBleed and
// StateStun select types.
constexpr int32_t kDisableState = 20401;
constexpr int32_t kBleedState = 20701;
constexpr int32_t kStunState = 20101;

// r mod n for a draw (never negative, whatever the draw).
size_t DrawSlot(int32_t r, size_t n) {
  // n becomes signed first, since a negative r mixed with a size_t would wrap to a huge number.
  // For r = -3 and n = 2 the steps are -1, then 1, then 1. n must not be 0; the callers here pass
  // 2 or more.
  const int64_t m = static_cast<int64_t>(n);
  return static_cast<size_t>(((static_cast<int64_t>(r) % m) + m) % m);
}

// The living heroes of the front-most occupied slot pair, lower slot first; with `draw`, a pair
// of two puts its first back at a drawn place.
FightUnitList FrontMostPair(FightCore& core, bool draw) {
  FightUnitList out;
  // The slot pairs are 0 and 1, 2 and 3, 4 and 5. The loop stops at the first pair that yields a
  // unit; if none does, the list is empty.
  for (int32_t low : {0, 2, 4}) {
    if (auto u = core.GetPlayerUnitByPosIndex(low)) out.push_back(std::move(u));
    if (auto u = core.GetPlayerUnitByPosIndex(low + 1)) out.push_back(std::move(u));
    // A unit alone in its pair costs no draw.
    if (draw && out.size() == 2) {
      std::shared_ptr<FightUnit> first = std::move(out.front());
      out.erase(out.begin());
      // Place 0 restores the order and place 1 swaps the two: a draw of 7 gives place 1, so the
      // higher slot comes first.
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(DrawSlot(core.Rand()->RandomInt10000(), 2)), std::move(first));
    }
    if (!out.empty()) break;
  }
  return out;
}

// Candidates calls this only for the six player position types, so the default stands for
// PlayerBehind and PlayerBehindExceptSelf.
std::vector<int32_t> PairOf(Type type) {
  switch (type) {
    case Type::PlayerFront:
    case Type::PlayerFrontExceptSelf:
      return {0, 1};
    case Type::PlayerMid:
    case Type::PlayerMidExceptSelf:
      return {2, 3};
    default:
      return {4, 5};
  }
}

// Builds the ordered candidates for one select type, without regard to zone or maximum, which the
// caller applies afterwards. Source and target are dereferenced without a test, so DataCheck must
// have passed.
FightUnitList Candidates(FightCore& core, const std::shared_ptr<FightUnit>& source, const std::shared_ptr<FightUnit>& target,
                         int32_t selectType) {
  const auto some = [&core](const FightUnitFilterRule& f) { return core.GetSomeUnitsByFilter(f); };
  const auto shuffled = [&core](const FightUnitList& l) { return FightSkill::RandomTargetList(core, l); };
  switch (static_cast<Type>(selectType)) {
    // The chosen target leads and its team follows in filter order, unshuffled. A maximum of 1
    // therefore hits the target alone, and a maximum of 3 adds the next two units.
    case Type::OneTarget: {
      FightUnitList out{target};
      for (auto& u : some(IntendedTargetIndexFileterSameTeam(target->index)))
        if (u->index != target->index) out.push_back(std::move(u));
      return out;
    }
    case Type::SameGroup:
      return shuffled(some(IntendedIndexFileterGroup(target->index)));
    case Type::Self:
      return {source};
    case Type::TeamExceptSelf:
      // The caster is taken out before the shuffle, so it costs no draw.
      return shuffled(FightSkill::ListRemoveUnit(core, some(IntendedTargetIndexFileterSameTeam(source->index)), source->index));
    case Type::EnemyExceptTarget:
    case Type::RandomExceptSlef:
      return shuffled(FightSkill::ListRemoveUnit(core, some(IntendedTargetIndexFileterSameTeam(target->index)), target->index));
    case Type::GorunAttackDefault:
      return FrontMostPair(core, true);
    case Type::Random:
      return shuffled(some(WhoLived()));
    case Type::RandomMT:
      return shuffled(some(TypeFilter(3)));
    case Type::RandomDps:
      return shuffled(some(TypeFilter(1)));
    case Type::RandomSup:
      return shuffled(some(TypeFilter(2)));
    case Type::RandomHead:
    case Type::RandomLeftArm:
    case Type::RandomRightArm:
    case Type::RandomLeftLeg:
    case Type::RandomRightLeg:
      // The body part is the distance from RandomHead, which itself gives 0. The five select types
      // must stay consecutive and in the order of the body part numbers.
      return shuffled(some(BodyPartFilter(selectType - static_cast<int32_t>(Type::RandomHead))));
    case Type::RandomArm:
      return shuffled(some(MutileBodyPartFilter({static_cast<int32_t>(GorunBody::RightArm), static_cast<int32_t>(GorunBody::LeftArm)})));
    case Type::RandomLeg:
      return shuffled(some(MutileBodyPartFilter({static_cast<int32_t>(GorunBody::LeftLeg), static_cast<int32_t>(GorunBody::RightLeg)})));
    case Type::PlayerFront:
    case Type::PlayerMid:
    case Type::PlayerBehind: {
      const std::vector<int32_t> pair = PairOf(static_cast<Type>(selectType));
      FightUnitList out = some(PlayerPositionFilter(pair));
      FightSkill::RandomTargetListByPosition(core, out, pair);
      return out;
    }
    // The life-sorted lists are returned as the filter orders them; a shuffle would undo the
    // sorting that the cut relies on.
    case Type::HpLow:
      return some(IntendedTargetIndexFileterSameTeamAndSortByLife(target->index));
    case Type::HpPercentLow:
      return some(IntendedTargetIndexFileterSameTeamAndSortByLifePercent(target->index));
    case Type::PlayerFrontExceptSelf:
    case Type::PlayerMidExceptSelf:
    case Type::PlayerBehindExceptSelf: {
      const std::vector<int32_t> pair = PairOf(static_cast<Type>(selectType));
      // The caster leaves before the reordering, so a pair that included it has one unit left and
      // needs no draw.
      FightUnitList out = FightSkill::ListRemoveUnit(core, some(PlayerPositionFilter(pair)), source->index);
      FightSkill::RandomTargetListByPosition(core, out, pair);
      return out;
    }
    case Type::OnlyFront:
      return FrontMostPair(core, false);
    // Holders of the state only come first; the rest of the target's team stays behind them. With
    // one holder and a maximum of 2, a unit without the state is hit as well.
    case Type::StateDisable:
      return FightSkill::TargetStateFirst(core, some(IntendedTargetIndexFileterSameTeam(target->index)), kDisableState);
    case Type::StateBleed:
      return FightSkill::TargetStateFirst(core, some(IntendedTargetIndexFileterSameTeam(target->index)), kBleedState);
    case Type::StateStun:
      return FightSkill::TargetStateFirst(core, some(IntendedTargetIndexFileterSameTeam(target->index)), kStunState);
    case Type::PlayerFrontandBehind: {
      // Every living hero, the front pair first, then again with the back pair first: a hero is
      // kept at its first place only, so no unit is hit twice.
      FightUnitList out = some(PlayerPositionFilter({0, 1}));
      for (auto& u : some(PlayerPositionFilter({4, 5})))
        if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(std::move(u));
      return out;
    }
    // A select type without a case falls back to the chosen target alone.
    default:
      return {target};
  }
}

// Keeps the order of the units that remain. Null entries are dropped too, and are tested before
// the predicate dereferences them.
template <class Pred>
void RemoveWhere(FightUnitList& list, Pred pred) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const std::shared_ptr<FightUnit>& u) { return !u || pred(*u); }),
             list.end());
}

}  // namespace

YARV_REGISTER_TYPE(DataForCastSkill);
YARV_REGISTER_TYPE(FightSkill);

FightUnitList FightSkill::GetRealTargets(const DataForCastSkill& data, int32_t inSelectType, int32_t selectZone, int32_t maxTarget) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.GetRealTargets", this, &data, inSelectType, selectZone, maxTarget);
  return TryGetRealTargets(data, inSelectType, selectZone, maxTarget);
}

// Invalid cast data gives an empty list, after DataCheck has logged what is null.
FightUnitList FightSkill::TryGetRealTargets(const DataForCastSkill& data, int32_t selectType, int32_t selectZone, int32_t maxTarget) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.TryGetRealTargets", &data, selectType, selectZone, maxTarget);
  if (!DataCheck(data)) return {};
  FightCore& core = *data.core;
  const FightUnit& source = *data.source;
  const FightUnit& target = *data.target;

  int32_t type = selectType;
  // The three tests are not exclusive and the last match wins: AttackTiny beats AttackRight, which
  // beats Chaos. A caster with both Chaos and AttackTiny selects by HpPercentLow.
  if (core.IsHaveFlag(source.index, FightStateFlag::Chaos)) type = static_cast<int32_t>(Type::Random);
  if (core.IsHaveFlag(source.index, FightStateFlag::AttackRight)) type = static_cast<int32_t>(Type::PlayerBehind);
  if (core.IsHaveFlag(source.index, FightStateFlag::AttackTiny)) type = static_cast<int32_t>(Type::HpPercentLow);

  FightUnitList list = Candidates(core, data.source, data.target, type);

  // Zone 1 keeps the caster's team, 2 keeps units outside it and 3 keeps the target's group; any
  // other value filters nothing.
  switch (selectZone) {
    case 1:
      RemoveWhere(list, [&](const FightUnit& u) { return !core.IsSameTeam(source.index, u.index); });
      break;
    case 2:
      RemoveWhere(list, [&](const FightUnit& u) { return core.IsSameTeam(source.index, u.index); });
      // A hidden unit is passed over only when a single target is wanted. With A hidden and B
      // visible, B is hit; with both hidden, the saved first unit A returns, so the skill still
      // has a target. With a larger maximum, hidden units are hit like the others.
      if (maxTarget == 1 && list.size() > 1) {
        std::shared_ptr<FightUnit> first = list.front();
        RemoveWhere(list, [&](const FightUnit& u) { return core.IsHaveFlag(u.index, FightStateFlag::Hide); });
        if (list.empty()) list.push_back(std::move(first));
      }
      break;
    case 3:
      RemoveWhere(list, [&](const FightUnit& u) { return !core.IsSameGroup(target.index, u.index); });
      break;
    default:
      break;
  }

  // Has to come before the cast below: -1 as a size_t is the largest value there is, so the list
  // would not be cut at all.
  if (maxTarget < 0) {
    LogUtils::LogErrorFormat("FightSkill maxTarget {0} of skill {1} is below 0", maxTarget, data.SkillID);
    maxTarget = 0;
  }
  if (list.size() > static_cast<size_t>(maxTarget)) list.resize(static_cast<size_t>(maxTarget));

  // Runs after the zone filter and the cut, so a taunt overrides both, even when they left the
  // list empty.
  if (core.IsHaveFlag(source.index, FightStateFlag::Taunt)) {
    std::shared_ptr<FightUnit> taunter = core.GetUnit(source.TauntTargetIndex);
    if (taunter && core.IsLived(taunter->index)) {
      // The row stays empty when the table is not loaded or lacks the skill; the error is then
      // logged and the selected list stands.
      DataBase::skills::Row row;
      if (auto* skills = DataBase::skills::Instance(); skills && skills->m_cachedDataTable) {
        const auto it = skills->m_cachedDataTable->find(data.SkillID);
        if (it != skills->m_cachedDataTable->end()) row = it->second;
      }
      if (!row) {
        LogUtils::LogErrorFormat("FightSkill taunt: no skills row {0}", data.SkillID);
      } else if (row->TargetGroup == 2) {
        // Only skills whose TargetGroup is 2 are redirected. The taunter becomes the single
        // target, whatever the maximum was.
        list.assign(1, std::move(taunter));
      }
    }
  }
  return list;
}

// Shuffles by inserting each unit at a drawn place among those already taken. The first needs no
// draw, so n units cost n - 1 draws. For A, B, C with draws 4 and 5, B goes to place 0 (4 mod 2)
// and C to place 2 (5 mod 3), giving B, A, C.
FightUnitList FightSkill::RandomTargetList(FightCore& core, const FightUnitList& inlist) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.RandomTargetList", &core, inlist);
  FightUnitList out;
  out.reserve(inlist.size());
  for (const auto& u : inlist) {
    if (out.empty()) {
      out.push_back(u);
      continue;
    }
    const size_t at = DrawSlot(core.Rand()->RandomInt10000(), out.size() + 1);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), u);
  }
  return out;
}

// Reorders the caller's list in place and returns a reference to that same list. Only the first
// two entries are considered; unless both stand in the given positions, nothing moves and no draw
// is made.
FightUnitList& FightSkill::RandomTargetListByPosition(FightCore& core, FightUnitList& inlist, const std::vector<int32_t>& position) {
  YARV_HOTFIX_AS(FightUnitList&, "FightSkill.RandomTargetListByPosition", &core, &inlist, position);
  const auto listed = [&position](const std::shared_ptr<FightUnit>& u) {
    return u && std::find(position.begin(), position.end(), u->PosIndex) != position.end();
  };
  if (inlist.size() >= 2 && listed(inlist[0]) && listed(inlist[1])) {
    std::shared_ptr<FightUnit> first = std::move(inlist.front());
    inlist.erase(inlist.begin());
    inlist.insert(inlist.begin() + static_cast<std::ptrdiff_t>(DrawSlot(core.Rand()->RandomInt10000(), 2)), std::move(first));
  }
  return inlist;
}

// Splits the list in two and joins it again, keeping the order within each half. A null entry
// counts as not having the state.
FightUnitList FightSkill::TargetStateFirst(FightCore& core, const FightUnitList& inlist, int32_t stateID) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.TargetStateFirst", &core, inlist, stateID);
  FightUnitList with, without;
  for (const auto& u : inlist) (u && core.IsHaveState(u->index, stateID) ? with : without).push_back(u);
  with.insert(with.end(), without.begin(), without.end());
  return with;
}

// Works on a copy, so the caller's list is unchanged. The unit is matched by pointer and only its
// first occurrence goes; an index unknown to the engine returns the copy as it is.
FightUnitList FightSkill::ListRemoveUnit(FightCore& core, const FightUnitList& inList, int32_t index) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.ListRemoveUnit", &core, inList, index);
  FightUnitList out = inList;
  if (auto unit = core.GetUnit(index)) {
    auto it = std::find(out.begin(), out.end(), unit);
    if (it != out.end()) out.erase(it);
  }
  return out;
}

// Appends without looking for duplicates, so a unit already in the list appears twice. An unknown
// index adds nothing.
FightUnitList FightSkill::ListAddUnit(FightCore& core, const FightUnitList& inList, int32_t index) {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.ListAddUnit", &core, inList, index);
  FightUnitList out = inList;
  if (auto unit = core.GetUnit(index)) out.push_back(std::move(unit));
  return out;
}

FightUnitList FightSkill::CreatFightUnitList() {
  YARV_HOTFIX_AS(FightUnitList, "FightSkill.CreatFightUnitList");
  return {};
}

// Stops at the first null member, so a call logs at most one error even when several are null.
bool FightSkill::DataCheck(const DataForCastSkill& data) {
  YARV_HOTFIX("FightSkill.DataCheck", &data);
  if (!data.core) {
    LogUtils::LogErrorFormat("{0} param core is null", kSkillTypeName);
    return false;
  }
  if (!data.source) {
    LogUtils::LogErrorFormat("{0} param caster is null", kSkillTypeName);
    return false;
  }
  if (!data.target) {
    LogUtils::LogErrorFormat("{0} param target is null", kSkillTypeName);
    return false;
  }
  return true;
}

bool FightSkill::CastSkill(const DataForCastSkill& data) {
  YARV_HOTFIX("FightSkill.CastSkill", this, &data);
  // Called for its log alone; the return value is false whether the data is valid or not.
  DataCheck(data);
  return false;
}

// No list stays no list, which callers can tell from an empty one. A null unit becomes a null
// entry, so result i still belongs to unit i.
std::optional<std::vector<PerformanceUnitPtr>> FightSkill::convertFightUnitList(const std::optional<FightUnitList>& indata) {
  YARV_HOTFIX_AS(std::optional<std::vector<PerformanceUnitPtr>>, "FightSkill.convertFightUnitList", indata);
  if (!indata) return std::nullopt;
  std::vector<PerformanceUnitPtr> out;
  out.reserve(indata->size());
  for (const auto& u : *indata) out.push_back(u ? u->CreatePerformanceInfo() : nullptr);
  return out;
}

}  // namespace yarv
