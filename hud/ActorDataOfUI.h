#pragma once
// The HUD's read-only view of one fight unit. Every property is read from the live unit (and its
// `cards` row, looked up by ID at each read), so a panel always shows the current values and
// never changes the fight. The view is valid as long as its unit exists; the row-based
// properties answer 0 (or "") for a unit without a `cards` row.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"

namespace yarv {

class ActorDataOfUI : public Object {
 public:
  static constexpr std::string_view kTypeName = "ActorDataOfUI";
  // The script name of the state whose life counter is the cast countdown.
  static constexpr std::string_view kCastCountdownScript = "LoopCounterCastskill";

  explicit ActorDataOfUI(std::shared_ptr<FightUnit> unit) : unit(std::move(unit)) {}

  int32_t ID() const;
  int32_t Index() const;
  // The unit's groupIndex (not its groupID).
  int32_t GroupID() const;
  std::string unitName() const;
  int32_t UniqueID() const;
  int32_t Life() const;
  // With the buffs of the unit's fight applied.
  int32_t MaxLife() const;
  int32_t Power() const;
  int32_t MaxPower() const;
  GorunBody BodyPart() const;
  int32_t PowerPool() const;
  int32_t PowerSkill() const;
  // The unit's own list (absent when the unit has none).
  const IdList& PassiveSkill() const;
  int32_t Level() const;
  int32_t PosIndex() const;
  int32_t CardType() const;
  int32_t SubType() const;
  int32_t Star() const;
  std::string GorunName() const;
  bool IsPowerEnoughCastSkill() const;
  bool IsPowerSkillCanCast() const;
  // The row has a RageSkill other than -1 and the player side's combo counter is above 99.
  bool IsComboPowerEnoughCastSkill() const;
  bool IsActionCompleted() const;
  // The life counter of the unit's first client-side state named kCastCountdownScript; 0 for none.
  int32_t CastSkillCountDown() const;
  // True when `id` is in the unit's passive-skill list.
  bool IsPassive(int32_t id) const;

  std::shared_ptr<FightUnit> unit;
};

}  // namespace yarv
