/*
 * Decides which fight units a query returns and in what order. A view hands a filter and its two
 * unit lists to CollectAndSort, which puts the units through IsMatchCondition and then orders the
 * matches with ComparisonUnitForSort. Match tests ask the view passed in about team, life and
 * group, so their answer follows that view's units. The stun test is the exception and goes to the
 * unit's own engine. Comparisons get no view, so they can use only the two units and the filter's
 * own parameters.
 */
#include "fight/FightUnitFilter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"

namespace yarv {
namespace {

// The unit holds its engine weakly, so the lock may fail; a unit whose engine is gone counts as
// not stunned.
bool Stunned(const FightUnit& unit) {
  // The unit's own engine answers, whichever view runs the filter.
  const auto core = unit.core.lock();
  return core && core->IsHaveFlag(unit.index, FightStateFlag::Stun);
}

// Only the yes-or-no answer counts: two full bars, or two that are not full, compare 0. This
// splits the list into two blocks and keeps collection order inside them, without ranking by
// amount of power.
int32_t FullPowerFirst(const FightUnit& left, const FightUnit& right) {
  const bool l = left.IsPowerEnoughCastSkill();
  const bool r = right.IsPowerEnoughCastSkill();
  if (l && !r) return -1;
  if (!l && r) return 1;
  return 0;
}

// The mirror of FullPowerFirst: the unit with the flag goes behind, and two heads or two other
// parts compare 0.
int32_t HeadLast(const FightUnit& left, const FightUnit& right) {
  const bool l = left.bodyPart == GorunBody::HeadAndNeck;
  const bool r = right.bodyPart == GorunBody::HeadAndNeck;
  if (!l && r) return -1;
  if (l && !r) return 1;
  return 0;
}

bool Listed(const std::vector<int32_t>& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Returns a narrower view of the same characters, so the caller's text must outlive the result.
// The casts to unsigned char are needed because std::isspace is undefined for negative values
// other than EOF. Blank text ends up empty.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A decimal integer (surrounding white space and a leading '+' allowed), or 0.
int32_t IntOrZero(std::string_view text) {
  text = Trimmed(text);
  int32_t out = 0;
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), out);
  // The end check demands that the whole text was read: "12" gives 12, but "12x" stops early and
  // gives 0. A failed conversion also gives 0, so callers cannot tell it from a real zero.
  return ec == std::errc() && end == text.data() + text.size() ? out : 0;
}

// A number in the invariant form, or 0.
double NumberOrZero(std::string_view text) {
  text = Trimmed(text);
  double out = 0;
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() ? out : 0;
}

// An integer parameter (any integer storage that fits 32 bits); none for other kinds.
std::optional<int32_t> IntegerParam(const Value& v) {
  const auto& s = v.storage();
  if (std::holds_alternative<int32_t>(s) || std::holds_alternative<int64_t>(s) || std::holds_alternative<uint32_t>(s) ||
      std::holds_alternative<uint64_t>(s))
    return ValueCast<int32_t>(v);
  return std::nullopt;
}

// Converting before dividing keeps the fraction: 250 of 1000 is 0.25, where integer division would
// give 0. With a maxLife of 0 the result is infinite or NaN, and NaN fails both the below and the
// above test of UnitTypeAndTagFilter.
double LifeShare(const FightUnit& u) { return static_cast<double>(u.life) / static_cast<double>(u.maxLife); }

}  // namespace

YARV_REGISTER_TYPE(FightUnitFilterRule);

// ---- the view ----

FightUnitList FightCalculateInterface::GetSomeUnitsByFilter(const FightUnitFilterRule& filter) {
  YARV_HOTFIX_AS(FightUnitList, "FightCalculateInterface.GetSomeUnitsByFilter_New", this, &filter);
  FightUnitList out;
  // The two-argument overload is virtual, so the concrete view chooses the units; this one only
  // supplies a fresh list. Callers that query often can pass their own list and reuse its storage.
  GetSomeUnitsByFilter(filter, out);
  return out;
}

void FightCalculateInterface::CollectAndSort(const FightCalculateInterface& view, const FightUnitFilterRule& filter,
                                             const FightUnitList& heroes, const FightUnitList& enemies, FightUnitList& out) {
  YARV_HOTFIX_VOID("FightCalculateInterface.CollectAndSort", &view, &filter, &heroes, &enemies, &out);
  // Clearing comes before the teams are read, so `out` must not be the same list as `heroes` or
  // `enemies`.
  out.clear();
  for (const FightUnitList* team : {&heroes, &enemies})
    for (const auto& u : *team)
      if (u && filter.IsMatchCondition(view, *u)) out.push_back(u);
  // With SpeedFastest, speeds 5, 9, 5, 7 become 9, 5, 5, 7, then the second 5 stays put, then 7
  // passes both fives and stops at 9: 9, 7, 5, 5.
  for (size_t i = 1; i < out.size(); ++i) {
    std::shared_ptr<FightUnit> unit = std::move(out[i]);
    size_t j = i;
    // The strict test against 0 is what keeps ties stable; accepting 0 would reverse equal units.
    // The unit being placed is held outside the list, so the slots still to be compared are never
    // the emptied one.
    while (j > 0 && filter.ComparisonUnitForSort(*unit, *out[j - 1]) < 0) {
      out[j] = std::move(out[j - 1]);
      --j;
    }
    out[j] = std::move(unit);
  }
}

// ---- the rule base ----

int32_t FightUnitFilterRule::ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const {
  YARV_HOTFIX("FightUnitFilterRule.ComparisonUnitForSort", this, &left, &right);
  // A filter without its own order ends up here: the sort makes one comparison per later unit and
  // moves nothing, leaving heroes before enemies.
  return 0;
}

// ---- the family ----

// One-expression members.
#define YARV_MATCH(Name, ...)                                                                     \
  bool Name::IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const { \
    YARV_HOTFIX(#Name ".IsMatchCondition", this, &core, &unit);                                   \
    return __VA_ARGS__;                                                                           \
  }
// The expressions passed in use the names `left` and `right` and the filter's fields directly, so
// renaming these parameters breaks the uses below. YARV_MATCH ties its expressions to `core` and
// `unit` in the same way.
#define YARV_ORDER(Name, ...)                                                                  \
  int32_t Name::ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const { \
    YARV_HOTFIX(#Name ".ComparisonUnitForSort", this, &left, &right);                         \
    return __VA_ARGS__;                                                                        \
  }

// Enemy here means simply not a player unit. Living is the view's answer rather than a test of
// unit.life, which is why LifeIsZeroButLived can match. Where a filter reads the config row, the
// null test must stay in front of the access.
YARV_MATCH(WhoLived, core.IsLived(unit.index))
YARV_MATCH(PlayerIncludedDead, core.IsPlayerUnit(unit.index))
YARV_MATCH(PlayerLived, core.IsPlayerUnit(unit.index) && core.IsLived(unit.index))
YARV_MATCH(PlayerDied, core.IsPlayerUnit(unit.index) && !core.IsLived(unit.index))
YARV_MATCH(LifeIsZeroButLived, unit.life < 1 && core.IsLived(unit.index))
YARV_MATCH(PlayerActionComplete, core.IsPlayerUnit(unit.index) && unit.isActionCompleted)
YARV_MATCH(PlayerCanAction, core.IsPlayerUnit(unit.index) && core.IsLiveAndNotYetAction(unit.index) && !Stunned(unit))
YARV_MATCH(EnemyIncludedDead, !core.IsPlayerUnit(unit.index))
YARV_MATCH(EnemyLived, !core.IsPlayerUnit(unit.index) && core.IsLived(unit.index))
YARV_MATCH(EnemyDied, !core.IsPlayerUnit(unit.index) && !core.IsLived(unit.index))
YARV_MATCH(EnemyHeadPartLived, !core.IsPlayerUnit(unit.index) && core.IsLived(unit.index) && unit.bodyPart == GorunBody::HeadAndNeck)
YARV_MATCH(PlayerCanActionSortByPower, core.IsPlayerUnit(unit.index) && core.IsLiveAndNotYetAction(unit.index) && !Stunned(unit))
YARV_ORDER(PlayerCanActionSortByPower, FullPowerFirst(left, right))
YARV_MATCH(EnemyCanActionSortByPower, !core.IsPlayerUnit(unit.index) && core.IsLiveAndNotYetAction(unit.index) && !Stunned(unit))
YARV_ORDER(EnemyCanActionSortByPower, FullPowerFirst(left, right))
YARV_MATCH(SpeedFastest, core.IsLiveAndNotYetAction(unit.index) && !Stunned(unit))
YARV_ORDER(SpeedFastest, left.speed > right.speed ? -1 : (left.speed < right.speed ? 1 : 0))
YARV_MATCH(TypeFilter, core.IsLived(unit.index) && unit.config && unit.config->Type == m_unitType)
YARV_MATCH(SubTypeFilter, core.IsLived(unit.index) && unit.config && unit.config->SubType == unitSubType)
YARV_MATCH(StatureFilter, core.IsLived(unit.index) && unit.config && unit.config->Stature == unitStature)
YARV_MATCH(BodyPartFilter, core.IsLived(unit.index) && unit.config && unit.config->BodyParts == bodyPart)
YARV_MATCH(MutileBodyPartFilter, core.IsLived(unit.index) && unit.config && Listed(bodyParts, unit.config->BodyParts))
YARV_MATCH(PlayerPositionFilter, core.IsPlayerUnit(unit.index) && core.IsLived(unit.index))

int32_t PlayerPositionFilter::ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const {
  YARV_HOTFIX("PlayerPositionFilter.ComparisonUnitForSort", this, &left, &right);
  // Only membership in the list matters, not the place within it: with 3, 1 listed, units
  // collected from slots 1, 2, 3 come out as 1, 3, 2. An empty list leaves the collection order.
  const bool l = Listed(playerPosition, left.PosIndex);
  const bool r = Listed(playerPosition, right.PosIndex);
  if (l && !r) return -1;
  if (!l && r) return 1;
  return 0;
}

// These three test equality alone, so an index that no unit carries gives an empty result.
YARV_MATCH(IntendedTargetIndex, unit.index == targetIndex)
YARV_MATCH(IntendedTargetIndexFileterSameRow, unit.index == targetIndex)
YARV_MATCH(IntendedTargetIndexFileterSameColumn, unit.index == targetIndex)
YARV_MATCH(IntendedTargetIndexFileterSameTeam, core.IsLived(unit.index) && core.IsSameTeam(targetIndex, unit.index))
YARV_MATCH(IntendedTargetIndexFileterSameTeamAndSortByLife, core.IsLived(unit.index) && core.IsSameTeam(targetIndex, unit.index))
YARV_ORDER(IntendedTargetIndexFileterSameTeamAndSortByLife, left.life < right.life ? -1 : (left.life > right.life ? 1 : 0))
YARV_MATCH(IntendedTargetIndexFileterSameTeamAndSortByLifePercent, core.IsLived(unit.index) && core.IsSameTeam(targetIndex, unit.index))

int32_t IntendedTargetIndexFileterSameTeamAndSortByLifePercent::ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const {
  YARV_HOTFIX("IntendedTargetIndexFileterSameTeamAndSortByLifePercent.ComparisonUnitForSort", this, &left, &right);
  // Shares as fractions over a positive denominator; a maximum of 0 or less is share 0/1.
  const int64_t ln = left.maxLife > 0 ? left.life : 0, ld = left.maxLife > 0 ? left.maxLife : 1;
  const int64_t rn = right.maxLife > 0 ? right.life : 0, rd = right.maxLife > 0 ? right.maxLife : 1;
  // Both denominators are positive, so multiplying across keeps the direction of the comparison.
  // For 30/100 against 1/2, a is 60 and b is 100, so the left unit comes first. Integers avoid
  // rounding, and 64 bits are needed because 100000 * 100000 already exceeds 32.
  const int64_t a = ln * rd, b = rn * ld;
  return a < b ? -1 : (a > b ? 1 : 0);
}

YARV_MATCH(IntendedTargetIndexFileterDead, !core.IsLived(unit.index) && core.IsSameTeam(targetIndex, unit.index))
YARV_MATCH(IntendedIndexFileterGroup, core.IsLived(unit.index) && core.IsSameGroup(targetIndex, unit.index))
YARV_ORDER(IntendedIndexFileterGroup, HeadLast(left, right))
YARV_MATCH(IntendedGroupIndexFileterGroup, core.IsLived(unit.index) && unit.groupIndex == targetGroupIndex)
YARV_ORDER(IntendedGroupIndexFileterGroup, HeadLast(left, right))

bool UnitTypeAndTagFilter::IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const {
  YARV_HOTFIX("UnitTypeAndTagFilter.IsMatchCondition", this, &core, &unit);
  const bool hero = core.IsPlayerUnit(unit.index);
  // Team and life are tested before the kind and its parameter, so a badly set up filter logs only
  // for units that pass both, once per such unit.
  if (m_filterTeam == 1 && !hero) return false;
  if (m_filterTeam == 2 && hero) return false;
  const bool lived = core.IsLived(unit.index);
  if (m_checkUnitLived == 1 && !lived) return false;
  if (m_checkUnitLived == 2 && lived) return false;
  // Checking the kind first gives an unknown kind its own error even when the parameter is missing
  // too, and lets the second switch treat its default as 103.
  switch (m_filterType) {
    case 0:
    case 1:
    case 101:
    case 102:
    case 103:
      break;
    default:
      LogUtils::LogError("筛选条件出错");
      return false;
  }
  if (!m_filterParam || m_filterParam->empty()) {
    LogUtils::LogErrorFormat("UnitTypeAndTagFilter kind {0} has no parameter", m_filterType);
    return false;
  }
  const Value& p = m_filterParam->front();
  switch (m_filterType) {
    case 0: {
      const auto v = IntegerParam(p);
      return v && unit.config && unit.config->Type == *v;
    }
    case 1:
      // Unlike kind 0, this accepts text: "12" matches Type 12, while unreadable text becomes 0
      // and so matches Type 0.
      return unit.config && unit.config->Type == IntOrZero(ToText(p));
    case 101:
      return unit.config && unit.config->Tag == ToText(p);
    case 102:
      // The parameter counts ten-thousandths: "3000" is 0.3, so 250 life of 1000 matches and 300
      // of 1000 does not. Kind 103 is strict as well, so a share exactly on the limit matches
      // neither.
      return LifeShare(unit) < NumberOrZero(ToText(p)) / 10000.0;
    default:  // 103
      return LifeShare(unit) > NumberOrZero(ToText(p)) / 10000.0;
  }
}


#undef YARV_MATCH
#undef YARV_ORDER

}  // namespace yarv
