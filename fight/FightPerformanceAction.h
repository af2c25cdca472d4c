#pragma once
// Performance actions: the engine's report of everything that must be shown. The engine queues
// them in the order things happen; the client flattens each one (FlattenPerformanceAction) and
// the presentation dispatches on GetActionType, which is the class's exact name. Class names,
// field names and field order are part of the round-record format: never rename or reorder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/FightTypes.h"

namespace yarv {

class FightUnit;

// The light reference to a unit that most actions carry.
class FightPerformanceUnit : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightPerformanceUnit";
  static constexpr bool kSerializable = true;
  std::optional<std::string> mPlayerUUID;  // the engine leaves it absent
  int32_t index = 0;
  std::string unitName;
};

using PerformanceUnitPtr = std::shared_ptr<FightPerformanceUnit>;

class FightPerformanceAction : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightPerformanceAction";
  // Turns PrintDebugInfo on (scripts: __ENABLE_DEBUG); nothing in the client sets it.
  static inline bool s_enableDebug = false;

  // The class's own name ("FPACastSkill").
  virtual std::string GetActionType() const = 0;
  // True: when among another action's children, the client plays it as an action of its own,
  // right after its parent.
  virtual bool IsRootAction() const;
  virtual std::string GetDesc() const;
  // Whether the class is marked for the round record.
  virtual bool IsSerializable() const;

  bool ReadFlag() const;
  void SetReadFlag(bool v);
  void AddChilcAction(std::shared_ptr<FightPerformanceAction> action);
  // The list itself, not a copy.
  std::vector<std::shared_ptr<FightPerformanceAction>>& GetChildAction();
  // With s_enableDebug only: logs this action's description and its direct children's.
  void PrintDebugInfo() const;

  std::vector<std::shared_ptr<FightPerformanceAction>> childActions;

 private:
  bool m_readFlag = false;
};

using PerformanceActionPtr = std::shared_ptr<FightPerformanceAction>;

// The client's flattening: [action, then for each root child in child order (taken out of the
// children) that child's own flattening]. Non-root children stay with their parent.
std::vector<PerformanceActionPtr> FlattenPerformanceAction(const PerformanceActionPtr& action);

#define YARV_FPA_MEMBERS(Name)                                   \
 public:                                                         \
  static constexpr std::string_view kTypeName = "FightModule." #Name; \
  std::string GetActionType() const override;                    \
  bool IsRootAction() const override;                            \
  bool IsSerializable() const override;                          \
  std::string GetDesc() const override

class FPANewFight : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPANewFight);
  int32_t fightUniqueID = 0;
  std::vector<std::shared_ptr<FightUnit>> player;  // team order; empty slots null
  std::vector<std::shared_ptr<FightUnit>> enemy;
  std::shared_ptr<Dungeon::DAFightArea> mFightArea;
  int32_t MaxRound = 0;
};

class FPAFightResult : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAFightResult);
  int32_t fightUniqueID = 0;
  int32_t fightResult = 0;
};

class FPANewRound : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPANewRound);
  int32_t round = 0;
  int32_t MaxRound = 0;
};

class FPANewPlayerRound : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPANewPlayerRound);
  std::optional<std::string> mLastPlayerUUID;  // the engine leaves it absent
  std::optional<std::string> mTargetPlayerUUID;
};

class FPANewAnemyRound : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPANewAnemyRound);
};

class FPASupportHero : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPASupportHero);
  int32_t cardID = -1;
  int32_t cardLife = 0;
  int32_t cardMaxLife = 0;
  int32_t cardPower = 0;
  int32_t cardLevel = 1;
};

class FPAPlayerEnter : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAPlayerEnter);
  int32_t posIndex = 0;
  std::shared_ptr<FightUnit> actionUnit;
};

class FPAGorunEnter : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAGorunEnter);
  int32_t posIndex = 0;
  std::shared_ptr<GorunData> gorundata;
  std::vector<std::shared_ptr<FightUnit>> bodys;
  bool m_isSummon = false;
};

class FPAActorLeave : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAActorLeave);
  PerformanceUnitPtr actionUnit;
};

class FPAActorRevive : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAActorRevive);
  PerformanceUnitPtr actionUnit;
  int32_t life = 0;
  int32_t power = 0;
  bool isActionCompleted = false;
};

class FPAActorTurn : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAActorTurn);
  PerformanceUnitPtr actionUnit;
};

class FPACastSkill : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPACastSkill);
  PerformanceUnitPtr actionUnit;
  std::vector<PerformanceUnitPtr> targets;
  int32_t skillID = 0;
  int32_t skillLevel = 0;
};

class FPAChangeAttribute : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAChangeAttribute);
  PerformanceUnitPtr target;
  Attribute attribute = Attribute::Unknown;
  int32_t showValue = 0;
  int32_t value = 0;  // new minus old
  bool isCritical = false;
  bool m_isParry = false;
  bool isPersisit = false;
  int32_t curValue = 0;
};

class FPAActionState : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAActionState);
  PerformanceUnitPtr actionUnit;
  bool isActionCompleted = false;
};

class FPAPowerSkillActionState : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAPowerSkillActionState);
  PerformanceUnitPtr actionUnit;
  bool isCompleted = false;
};

class FPAAddState : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAAddState);
  PerformanceUnitPtr target;
  int32_t stateID = 0;
  int32_t stateUniqueID = 0;
};

class FPARemoveState : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPARemoveState);
  PerformanceUnitPtr target;
  int32_t stateID = 0;
  int32_t stateUniqueID = 0;
};

class FPAStateLifeCounterChange : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAStateLifeCounterChange);
  int32_t stateID = 0;
  int32_t stateUniqueID = 0;
  int32_t lifeConter = 0;
};

class FPAStateSpecialAdd : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAStateSpecialAdd);
  int32_t stateID = 0;
  int32_t stateUniqueID = 0;
  FightStateFlag flag = FightStateFlag::None;
};

class FPAStateStarRatingAdd : public FightPerformanceAction {
  YARV_FPA_MEMBERS(FPAStateStarRatingAdd);
  int32_t stateID = 0;
  int32_t stateUniqueID = 0;
};

#undef YARV_FPA_MEMBERS

}  // namespace yarv
