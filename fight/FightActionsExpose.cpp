// Script exposure of the performance actions and the performance unit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

bool GetReadFlag(FightPerformanceAction& a) { return a.ReadFlag(); }
void SetReadFlag(FightPerformanceAction& a, bool v) { a.SetReadFlag(v); }
std::vector<PerformanceActionPtr> Children(FightPerformanceAction& a) { return a.childActions; }
bool DebugFlag() { return FightPerformanceAction::s_enableDebug; }
void SetDebugFlag(bool v) { FightPerformanceAction::s_enableDebug = v; }

template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

const engine::lua::Registration kFightActionsExposed([] {
  lua::Class<FightPerformanceUnit>("FightModule.FightPerformanceUnit")
      .Static<&Make<FightPerformanceUnit>>("New")
      .Field<&FightPerformanceUnit::mPlayerUUID>("mPlayerUUID")
      .Field<&FightPerformanceUnit::index>("index")
      .Field<&FightPerformanceUnit::unitName>("unitName");

  lua::Class<FightPerformanceAction>("FightModule.FightPerformanceAction")
      .StaticProperty<&DebugFlag, &SetDebugFlag>("__ENABLE_DEBUG")
      .Method<&FightPerformanceAction::GetActionType>("GetActionType")
      .Method<&FightPerformanceAction::IsRootAction>("IsRootAction")
      .Method<&FightPerformanceAction::GetDesc>("GetDesc")
      .Method<&FightPerformanceAction::AddChilcAction>("AddChilcAction")
      .Method<&Children>("GetChildAction")
      .Method<&FightPerformanceAction::PrintDebugInfo>("PrintDebugInfo")
      .Property<&GetReadFlag, &SetReadFlag>("ReadFlag")
      .Property<&Children>("childActions");

#define YARV_FPA_CLASS(Name) lua::Class<Name>("FightModule." #Name).Base<FightPerformanceAction>().Static<&Make<Name>>("New")
  YARV_FPA_CLASS(FPANewFight)
      .Field<&FPANewFight::fightUniqueID>("fightUniqueID")
      .Field<&FPANewFight::player>("player")
      .Field<&FPANewFight::enemy>("enemy")
      .Field<&FPANewFight::mFightArea>("mFightArea")
      .Field<&FPANewFight::MaxRound>("MaxRound");
  YARV_FPA_CLASS(FPAFightResult)
      .Field<&FPAFightResult::fightUniqueID>("fightUniqueID")
      .Field<&FPAFightResult::fightResult>("fightResult");
  YARV_FPA_CLASS(FPANewRound).Field<&FPANewRound::round>("round").Field<&FPANewRound::MaxRound>("MaxRound");
  YARV_FPA_CLASS(FPANewPlayerRound)
      .Field<&FPANewPlayerRound::mLastPlayerUUID>("mLastPlayerUUID")
      .Field<&FPANewPlayerRound::mTargetPlayerUUID>("mTargetPlayerUUID");
  YARV_FPA_CLASS(FPANewAnemyRound);
  YARV_FPA_CLASS(FPASupportHero)
      .Field<&FPASupportHero::cardID>("cardID")
      .Field<&FPASupportHero::cardLife>("cardLife")
      .Field<&FPASupportHero::cardMaxLife>("cardMaxLife")
      .Field<&FPASupportHero::cardPower>("cardPower")
      .Field<&FPASupportHero::cardLevel>("cardLevel");
  YARV_FPA_CLASS(FPAPlayerEnter)
      .Field<&FPAPlayerEnter::posIndex>("posIndex")
      .Field<&FPAPlayerEnter::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPAGorunEnter)
      .Field<&FPAGorunEnter::posIndex>("posIndex")
      .Field<&FPAGorunEnter::gorundata>("gorundata")
      .Field<&FPAGorunEnter::bodys>("bodys")
      .Field<&FPAGorunEnter::m_isSummon>("m_isSummon");
  YARV_FPA_CLASS(FPAActorLeave).Field<&FPAActorLeave::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPAActorRevive)
      .Field<&FPAActorRevive::actionUnit>("actionUnit")
      .Field<&FPAActorRevive::life>("life")
      .Field<&FPAActorRevive::power>("power")
      .Field<&FPAActorRevive::isActionCompleted>("isActionCompleted");
  YARV_FPA_CLASS(FPAActorTurn).Field<&FPAActorTurn::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPACastSkill)
      .Field<&FPACastSkill::actionUnit>("actionUnit")
      .Field<&FPACastSkill::targets>("targets")
      .Field<&FPACastSkill::skillID>("skillID")
      .Field<&FPACastSkill::skillLevel>("skillLevel");
  YARV_FPA_CLASS(FPAChangeAttribute)
      .Field<&FPAChangeAttribute::target>("target")
      .Field<&FPAChangeAttribute::attribute>("attribute")
      .Field<&FPAChangeAttribute::showValue>("showValue")
      .Field<&FPAChangeAttribute::value>("value")
      .Field<&FPAChangeAttribute::isCritical>("isCritical")
      .Field<&FPAChangeAttribute::m_isParry>("m_isParry")
      .Field<&FPAChangeAttribute::isPersisit>("isPersisit")
      .Field<&FPAChangeAttribute::curValue>("curValue");
  YARV_FPA_CLASS(FPAActionState)
      .Field<&FPAActionState::actionUnit>("actionUnit")
      .Field<&FPAActionState::isActionCompleted>("isActionCompleted");
  YARV_FPA_CLASS(FPAPowerSkillActionState)
      .Field<&FPAPowerSkillActionState::actionUnit>("actionUnit")
      .Field<&FPAPowerSkillActionState::isCompleted>("isCompleted");
  YARV_FPA_CLASS(FPAAddState)
      .Field<&FPAAddState::target>("target")
      .Field<&FPAAddState::stateID>("stateID")
      .Field<&FPAAddState::stateUniqueID>("stateUniqueID");
  YARV_FPA_CLASS(FPARemoveState)
      .Field<&FPARemoveState::target>("target")
      .Field<&FPARemoveState::stateID>("stateID")
      .Field<&FPARemoveState::stateUniqueID>("stateUniqueID");
  YARV_FPA_CLASS(FPAStateLifeCounterChange)
      .Field<&FPAStateLifeCounterChange::stateID>("stateID")
      .Field<&FPAStateLifeCounterChange::stateUniqueID>("stateUniqueID")
      .Field<&FPAStateLifeCounterChange::lifeConter>("lifeConter");
  YARV_FPA_CLASS(FPAStateSpecialAdd)
      .Field<&FPAStateSpecialAdd::stateID>("stateID")
      .Field<&FPAStateSpecialAdd::stateUniqueID>("stateUniqueID")
      .Field<&FPAStateSpecialAdd::flag>("flag");
  YARV_FPA_CLASS(FPAStateStarRatingAdd)
      .Field<&FPAStateStarRatingAdd::stateID>("stateID")
      .Field<&FPAStateStarRatingAdd::stateUniqueID>("stateUniqueID");
#undef YARV_FPA_CLASS

});

}  // namespace
}  // namespace yarv
