/*
 * Turns the values of six fight enumerations into names. Each public function widens its enum
 * value to 64 bits and passes it, with a table and that table's lowest value, to one shared lookup
 * with a bounds check. The header's traits build text conversion and parsing on these functions,
 * so a table's strings are also the words Parse accepts. Entries must therefore follow the enum's
 * numbers without gaps.
 */
#include "fight/FightTypes.h"

#include <array>

namespace yarv {
namespace {

// `first` is the enum value held by slot 0. The returned view points at a string literal, so
// callers may keep it.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int64_t v, int64_t first) {
  // Attribute 2 with first -1 gives slot 3, "Intellect"; 27 gives slot 28, past the 28 entries, so
  // the result is empty.
  const int64_t i = v - first;
  return i >= 0 && i < static_cast<int64_t>(N) ? names[static_cast<size_t>(i)] : std::string_view{};
}

constexpr std::array<std::string_view, 4> kResults = {"Faild", "Draw", "Win", "StillFight"};
constexpr std::array<std::string_view, 3> kPositions = {"FrontRow", "MiddleRow", "BackRow"};
constexpr std::array<std::string_view, 6> kBodies = {"HeadAndNeck", "LeftArm", "RightArm",
                                                     "LeftLeg",     "RightLeg", "BodyCount"};
// Slot 0 holds the value -1, so each name sits one slot after its enum number: ExecuteLimit, 23,
// is slot 24.
constexpr std::array<std::string_view, 28> kAttributes = {
    "Unknown",          "Strength",       "Agility",         "Intellect",      "Attack",
    "Life",             "MaxLife",        "Defense",         "Power",          "IncreaseDamage",
    "ReduceDamage",     "Will",           "Concentration",   "Critical",       "AntiCriticalRate",
    "CriticalDamage",   "HealingRate",    "Physique",        "Speed",          "MaxPower",
    "SkillIncreaseDamage", "SkillReduceDamage", "FeedbackDamage", "LifeResponse", "ExecuteLimit",
    "PowerPool",        "MaxHurt",        "Count"};
constexpr std::array<std::string_view, 18> kFlags = {
    "None",   "No_Attack",  "No_Skill", "Taunt",       "Chaos",      "Stun",
    "Expose", "Resistance_Debuff", "Hide", "Feared",   "Disappear",  "Invincible",
    "Hurted", "AttackRight", "AttackTiny", "Blood",    "Resistance_Debuff01", "Count"};
// Parse in the header tries only -1 to 63; a key numbered 64 or above would print its name but not
// parse back.
constexpr std::array<std::string_view, 40> kKeys = {
    "FightReady",         "FightReadyAfter",     "WhenAdd",
    "DoAction_Before",    "DoAction_After",      "Attack_Before",
    "Attack_After",       "OnAttack_Perfect",    "OnAttack_Critical",
    "CastSkill_Before",   "CastSkill_After",     "OnSkillHitMe_Before",
    "OnSkillHitMe_After", "StateEnd_Before",     "OnDead_Before",
    "OnDead_After",       "OnPerfect",           "Execute_Before",
    "Execute_After",      "OnRoundEnd",          "OnAddFlag",
    "OnHeroDead",         "OnGorunDead",         "OnExecuteHappen",
    "DoParry",            "BeParryed",           "OnHeroCastSkill",
    "OnGorunCastSkill",   "BeAttack_Perfect",    "BeAttack_Critical",
    "OnPlayerRoundStart", "OnUnitAfterHurt",     "OnSourceUnitBeforeCalculateDamage",
    "OnTargetUnitBeforeCalculateDamage", "OnSourceUnitAfterCalculateDamage",
    "OnTargetUnitAfterCalculateDamage",  "SettleExtraBleed", "OnEnemyRoundStart",
    "MaxHurtTrigger",     "Refresh"};

}  // namespace

// The -1 must match the enum's lowest value, Faild; with 0 every result would take its neighbour's
// name.
std::string_view FightResultName(FightResult v) { return NameAt(kResults, static_cast<int64_t>(v), -1); }
std::string_view FightPositionName(FightPosition v) { return NameAt(kPositions, static_cast<int64_t>(v), 0); }
std::string_view GorunBodyName(GorunBody v) { return NameAt(kBodies, static_cast<int64_t>(v), 0); }
std::string_view AttributeName(Attribute v) { return NameAt(kAttributes, static_cast<int64_t>(v), -1); }
std::string_view FightStateFlagName(FightStateFlag v) { return NameAt(kFlags, static_cast<int64_t>(v), 0); }
std::string_view FightStateTriggerKeyName(FightStateTriggerKey v) {
  return NameAt(kKeys, static_cast<int64_t>(v), 0);
}

}  // namespace yarv
