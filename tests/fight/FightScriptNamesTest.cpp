// The fight rules' names that scripts reach, checked against the bridge's registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

using ::testing::IsEmpty;

// Uses plain TEST with no fixture, so the check relies on no fight, session or client being set up
// here. The names are bare strings that the compiler can't tie to the C++ members: renaming a
// member or its binding still builds, and this test is where the mismatch shows.
TEST(FightScriptNamesTest, ActionsUnitsAndSkillsAreBound) {
  // Spelling and case count, so getHurt and isExecuted stay lower case beside Agility and
  // UniqueID. Keep the comma after each entry: C++ joins adjacent literals, so dropping the first
  // one would leave the single name "FightModule.FPACastSkillFightModule.FPAGorunEnter".
  const std::vector<std::string> names = {
      "FightModule.FPACastSkill", "FightModule.FPAGorunEnter",
      // the unit
      "FightModule.FightUnit.Agility", "FightModule.FightUnit.AntiCriticalRate",
      "FightModule.FightUnit.Concentration", "FightModule.FightUnit.Critical",
      "FightModule.FightUnit.CriticalDamage", "FightModule.FightUnit.ExecuteLimit",
      "FightModule.FightUnit.FeedbackDamage", "FightModule.FightUnit.HealingRate",
      "FightModule.FightUnit.IncreaseDamage", "FightModule.FightUnit.Intellect",
      "FightModule.FightUnit.LifeResponse", "FightModule.FightUnit.Physique",
      "FightModule.FightUnit.ReduceDamage", "FightModule.FightUnit.SkillIncreaseDamage",
      "FightModule.FightUnit.SkillReduceDamage", "FightModule.FightUnit.Spirituality",
      "FightModule.FightUnit.Strength", "FightModule.FightUnit.TauntTargetIndex", "FightModule.FightUnit.Will",
      "FightModule.FightUnit.getHurt", "FightModule.FightUnit.totalGetHeal", "FightModule.FightUnit.totalGetHurt",
      "FightModule.FightUnit.GetAttribute", "FightModule.FightUnit.UniqueID", "FightModule.FightUnit.isExecuted",
      // skills
      "FightModule.DataForCastSkill.QTEeffect", "FightModule.FightSkillManager.RegisterSkillCall",
      // unit filters
      "FightModule.FightCalculateInterface", "FightModule.FightCalculateInterface.GetOneUnitByFilter",
      "FightModule.FightCalculateInterface.GetSomeUnitsByFilter",
      "FightModule.FightCalculateInterface.IsLiveAndNotYetAction", "FightModule.FightCalculateInterface.IsLived",
      "FightModule.FightCalculateInterface.IsPlayerUnit", "FightModule.FightCalculateInterface.IsSameColumn",
      "FightModule.FightCalculateInterface.IsSameGroup", "FightModule.FightCalculateInterface.IsSameRow",
      "FightModule.FightCalculateInterface.IsSameTeam"};
  // The matcher wants an empty list, so a failure prints the names left over rather than a bare
  // false, and one run reports them together.
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

// Kept apart from the units and skills so that a failure in one group doesn't hide the other.
TEST(FightScriptNamesTest, StatesAndTheirTriggerKeysAreBound) {
  // CChangeAttribute and changeAttribute are two separate entries, not a duplicate. The trigger
  // keys don't all come in pairs: Attack has both _Before and _After, while Execute and StateEnd
  // are listed with _Before alone.
  const std::vector<std::string> names = {
      "FightModule.FightState", "FightModule.FightState.CChangeAttribute", "FightModule.FightStateManager",
      "FightModule.FightState.NotifyStateEffect", "FightModule.FightState.changeAttribute",
      "FightModule.FightStateTriggerKey.StateEnd_Before", "FightModule.FightStateTriggerKey.Attack_After",
      "FightModule.FightStateTriggerKey.Attack_Before", "FightModule.FightStateTriggerKey.BeAttack_Critical",
      "FightModule.FightStateTriggerKey.BeAttack_Perfect", "FightModule.FightStateTriggerKey.BeParryed",
      "FightModule.FightStateTriggerKey.DoParry", "FightModule.FightStateTriggerKey.Execute_Before",
      "FightModule.FightStateTriggerKey.OnAttack_Critical", "FightModule.FightStateTriggerKey.OnAttack_Perfect",
      "FightModule.FightStateTriggerKey.OnSkillHitMe_After", "FightModule.FightStateTriggerKey.OnSkillHitMe_Before",
      "FightModule.FightStateTriggerKey.Refresh", "FightModule.FightStateTriggerKey.SettleExtraBleed"};
  // Covers just the names listed above, so a key that scripts newly use has to be added by hand.
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
