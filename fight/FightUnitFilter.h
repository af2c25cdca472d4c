#pragma once
// Unit filters: small rule objects that say whether a fight unit belongs in a query's result and
// which of two units comes first, and the view they run on (FightCalculateInterface), which the
// engine implements over its own units and the presentation over its copies. Both views collect
// and sort with CollectAndSort, so one filter answers alike on either side.
//
// Filters keep the parameters they were made with and change nothing afterwards. Every order is a
// strict weak ordering over the units it is given.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"

namespace yarv {

using FightUnitList = std::vector<std::shared_ptr<FightUnit>>;

class FightUnitFilterRule;

class FightCalculateInterface {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightCalculateInterface";
  virtual ~FightCalculateInterface() = default;

  // The first unit of GetSomeUnitsByFilter, or null.
  virtual std::shared_ptr<FightUnit> GetOneUnitByFilter(const FightUnitFilterRule& filter) = 0;
  // Empties `sortList`, fills it with the ordered result and returns it (its capacity is kept, so
  // a warm list takes no allocation).
  virtual FightUnitList& GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) = 0;
  // The ordered result in a new list.
  FightUnitList GetSomeUnitsByFilter(const FightUnitFilterRule& filter);
  virtual bool IsPlayerUnit(int32_t index) const = 0;
  virtual bool IsSameTeam(int32_t aIndex, int32_t bIndex) const = 0;
  virtual bool IsLived(int32_t index) const = 0;
  virtual bool IsLiveAndNotYetAction(int32_t index) const = 0;
  virtual bool IsSameGroup(int32_t index, int32_t otherIndex) const = 0;
  virtual bool IsSameColumn(int32_t index, int32_t otherIndex) const = 0;
  virtual bool IsSameRow(int32_t index, int32_t otherIndex) const = 0;

  // The collect-then-sort of both views: the matching present units of `heroes`, then of
  // `enemies`, in list order, into `out` (emptied first); then a stable insertion sort that moves
  // each unit left past every earlier unit it compares below. Units that compare 0 keep the
  // collection order. Allocates only when `out` must grow.
  static void CollectAndSort(const FightCalculateInterface& view, const FightUnitFilterRule& filter, const FightUnitList& heroes,
                             const FightUnitList& enemies, FightUnitList& out);
};

class FightUnitFilterRule : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightUnitFilterRule";

  // Negative when `left` must come before `right`; 0 or positive leaves them as collected.
  virtual int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const;
  // Whether the unit belongs in the result.
  virtual bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const = 0;
};

// The filters without parameters.
#define YARV_FIGHT_FILTER(Name)                                                                        \
  class Name : public FightUnitFilterRule {                                                            \
   public:                                                                                             \
    static constexpr std::string_view kTypeName = "FightModule." #Name;                                \
    bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override; \
  }

YARV_FIGHT_FILTER(WhoLived);
YARV_FIGHT_FILTER(PlayerIncludedDead);
YARV_FIGHT_FILTER(PlayerLived);
YARV_FIGHT_FILTER(PlayerDied);
// Units below 1 life that are still living (the dying).
YARV_FIGHT_FILTER(LifeIsZeroButLived);
YARV_FIGHT_FILTER(PlayerActionComplete);
// Living heroes that have not acted and are not stunned (asked of the unit's own engine).
YARV_FIGHT_FILTER(PlayerCanAction);
YARV_FIGHT_FILTER(EnemyIncludedDead);
YARV_FIGHT_FILTER(EnemyLived);
YARV_FIGHT_FILTER(EnemyDied);
YARV_FIGHT_FILTER(EnemyHeadPartLived);

#undef YARV_FIGHT_FILTER

// As PlayerCanAction; units with a full power bar first.
class PlayerCanActionSortByPower : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.PlayerCanActionSortByPower";
  int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
};

// Living non-heroes that have not acted and are not stunned; full power bars first.
class EnemyCanActionSortByPower : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.EnemyCanActionSortByPower";
  int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
};

// Living units of either team that have not acted and are not stunned; higher speed first.
class SpeedFastest : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.SpeedFastest";
  int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
};

// Living units whose cards row has Type m_unitType (a unit without a row never matches).
class TypeFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.TypeFilter";
  explicit TypeFilter(int32_t intype) : m_unitType(intype) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const int32_t m_unitType;
};

class SubTypeFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.SubTypeFilter";
  explicit SubTypeFilter(int32_t intype) : unitSubType(intype) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const int32_t unitSubType;
};

class StatureFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.StatureFilter";
  explicit StatureFilter(int32_t intype) : unitStature(intype) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const int32_t unitStature;
};

// Living units whose cards row has BodyParts `bodyPart`.
class BodyPartFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.BodyPartFilter";
  explicit BodyPartFilter(int32_t inBodyPart) : bodyPart(inBodyPart) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const int32_t bodyPart;
};

// Living units whose cards row has one of the listed BodyParts values.
class MutileBodyPartFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.MutileBodyPartFilter";
  explicit MutileBodyPartFilter(std::vector<int32_t> intype) : bodyParts(std::move(intype)) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const std::vector<int32_t> bodyParts;
};

// Living heroes, those whose slot is listed first.
class PlayerPositionFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.PlayerPositionFilter";
  explicit PlayerPositionFilter(std::vector<int32_t> intype) : playerPosition(std::move(intype)) {}
  int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const std::vector<int32_t> playerPosition;
};

// The filters of one target index.
#define YARV_FIGHT_INDEX_FILTER(Name, Sorted)                                                         \
  class Name : public FightUnitFilterRule {                                                            \
   public:                                                                                             \
    static constexpr std::string_view kTypeName = "FightModule." #Name;                                \
    explicit Name(int32_t index) : targetIndex(index) {}                                               \
    bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override; \
    Sorted const int32_t targetIndex;                                                                  \
  }
#define YARV_FIGHT_SORTED int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;

// The unit `targetIndex`, living or not (the row and column variants compare nothing more).
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndex, );
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterSameRow, );
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterSameColumn, );
// Living units on the team of the unit `targetIndex`, that unit included.
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterSameTeam, );
// ... lower life first.
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterSameTeamAndSortByLife, YARV_FIGHT_SORTED);
// ... lower share of life in maximum life first (a maximum of 0 or less counts as share 0; exact
// shares, compared by 64-bit cross-multiplication).
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterSameTeamAndSortByLifePercent, YARV_FIGHT_SORTED);
// Units on the team of the unit `targetIndex` that are not living.
YARV_FIGHT_INDEX_FILTER(IntendedTargetIndexFileterDead, );
// Living units in the group of the unit `targetIndex`; head-and-neck parts last.
YARV_FIGHT_INDEX_FILTER(IntendedIndexFileterGroup, YARV_FIGHT_SORTED);

#undef YARV_FIGHT_INDEX_FILTER
#undef YARV_FIGHT_SORTED

// Living units whose groupIndex is `targetGroupIndex`; head-and-neck parts last.
class IntendedGroupIndexFileterGroup : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.IntendedGroupIndexFileterGroup";
  explicit IntendedGroupIndexFileterGroup(int32_t groupIndex) : targetGroupIndex(groupIndex) {}
  int32_t ComparisonUnitForSort(const FightUnit& left, const FightUnit& right) const override;
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;
  const int32_t targetGroupIndex;
};

// A team choice (1 heroes, 2 the others, else both), a life choice (1 living, 2 not living, else
// both) and one kind test on the first parameter:
//   0   cards Type equals the parameter, which must be an integer (text never matches);
//   1   the parameter's text read as a decimal integer (unreadable: 0) equals cards Type;
//   101 cards Tag equals the parameter's text;
//   102 life / maxLife below the parameter's text read as a number (unreadable: 0) / 10000;
//   103 the same, above.
// Another kind logs "筛选条件出错"; a missing parameter array or element logs an error. Neither
// matches.
class UnitTypeAndTagFilter : public FightUnitFilterRule {
 public:
  static constexpr std::string_view kTypeName = "FightModule.UnitTypeAndTagFilter";
  UnitTypeAndTagFilter(int32_t filterType, int32_t filterTeam, int32_t checkUnitLived, std::optional<std::vector<Value>> filterParam)
      : m_filterType(filterType), m_filterTeam(filterTeam), m_checkUnitLived(checkUnitLived), m_filterParam(std::move(filterParam)) {}
  bool IsMatchCondition(const FightCalculateInterface& core, const FightUnit& unit) const override;

  const int32_t m_filterType;
  const int32_t m_filterTeam;
  const int32_t m_checkUnitLived;
  const std::optional<std::vector<Value>> m_filterParam;
};

}  // namespace yarv
