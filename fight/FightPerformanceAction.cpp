/*
 * Supplies the behaviour behind the action classes: the base defaults, the flattening of an action
 * tree into a play list, and a readable Chinese description for each class. The three mark methods
 * of every concrete class come from one macro, so the table of its uses decides which classes are
 * recorded and which are lifted out of their parent. FlattenPerformanceAction relies on the root
 * mark and edits the childActions that AddChilcAction filled, so whatever reads the children
 * afterwards sees only those left behind. The descriptions serve debug output and tolerate missing
 * units.
 */
#include "fight/FightPerformanceAction.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightUnit.h"

namespace yarv {
namespace {

// Lets the descriptions below take a null unit reference: it gives an empty name, so the text has
// a gap instead of a null being dereferenced.
std::string NameOf(const PerformanceUnitPtr& u) { return u ? u->unitName : std::string(); }

}  // namespace

YARV_REGISTER_TYPE(FightPerformanceUnit);
YARV_REGISTER_TYPE(FightPerformanceAction);

bool FightPerformanceAction::IsRootAction() const {
  YARV_HOTFIX("FightPerformanceAction.IsRootAction", this);
  return false;
}

// Placeholder text, seen only for a class that does not override GetDesc; the classes declared
// with YARV_FPA_MEMBERS all do.
std::string FightPerformanceAction::GetDesc() const {
  YARV_HOTFIX("FightPerformanceAction.GetDesc", this);
  return "返回详细的描述信息,描述这个做了什么,数值如何变化等";
}

bool FightPerformanceAction::IsSerializable() const {
  YARV_HOTFIX("FightPerformanceAction.IsSerializable", this);
  return true;
}

bool FightPerformanceAction::ReadFlag() const {
  YARV_HOTFIX("FightPerformanceAction.ReadFlag", this);
  return m_readFlag;
}

void FightPerformanceAction::SetReadFlag(bool v) {
  YARV_HOTFIX_VOID("FightPerformanceAction.SetReadFlag", this, v);
  m_readFlag = v;
}

// Appends without testing for null, which is why the loops over childActions test each child. The
// order of the calls is the order in which root children are later flattened.
void FightPerformanceAction::AddChilcAction(std::shared_ptr<FightPerformanceAction> action) {
  YARV_HOTFIX_VOID("FightPerformanceAction.AddChilcAction", this, action);
  childActions.push_back(std::move(action));
}

// Edits through the returned reference change this action, and the reference must not outlive it.
std::vector<std::shared_ptr<FightPerformanceAction>>& FightPerformanceAction::GetChildAction() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<FightPerformanceAction>>&, "FightPerformanceAction.GetChildAction", this);
  return childActions;
}

void FightPerformanceAction::PrintDebugInfo() const {
  YARV_HOTFIX_VOID("FightPerformanceAction.PrintDebugInfo", this);
  if (!s_enableDebug) return;
  LogUtils::Log(Format("<color=red>{0}</color>", GetDesc()));
  // One level only: grandchildren are not logged. After FlattenPerformanceAction the root children
  // are gone from this list, so they no longer appear here either.
  for (const auto& child : childActions)
    if (child) LogUtils::Log(Format("<color=red>{0}</color>", child->GetDesc()));
}

// Depth first, and it changes its input. With A holding [n1, R1, n2, R3], where R1 holds R2 and
// the R's are root actions, the result is [A, R1, R2, R3] and A keeps [n1, n2]. A second call on A
// then returns just [A]. A null action gives an empty list.
std::vector<PerformanceActionPtr> FlattenPerformanceAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_AS(std::vector<PerformanceActionPtr>, "FightPerformanceAction.FlattenPerformanceAction", action);
  std::vector<PerformanceActionPtr> out;
  if (!action) return out;
  out.push_back(action);
  // A reference, not a copy: the erase below must take effect on the action itself, or the same
  // root child would be found again on each pass and the loop would not end.
  auto& children = action->childActions;
  for (;;) {
    // The search starts from the front on each pass because erase invalidates iterators. Only
    // direct children are examined, so a root action beneath a non-root child stays where it is.
    // Null children are skipped and left in the list.
    auto it = std::find_if(children.begin(), children.end(), [](const PerformanceActionPtr& c) { return c && c->IsRootAction(); });
    if (it == children.end()) break;
    // Copy the pointer before erasing: the list may hold the last reference to the child, and the
    // iterator is no longer valid after the erase.
    PerformanceActionPtr root = *it;
    children.erase(it);
    // The child's whole flattening goes in before the next sibling is looked for, so everything a
    // root child caused plays ahead of that sibling.
    auto nested = FlattenPerformanceAction(root);
    out.insert(out.end(), nested.begin(), nested.end());
  }
  return out;
}

// The per-class boilerplate: the name, the root and serializable marks, each behind its check.
#define YARV_FPA_DEFINE(Name, Serializable, Root)                       \
  YARV_REGISTER_TYPE(Name);                                             \
  std::string Name::GetActionType() const {                             \
    YARV_HOTFIX(#Name ".GetActionType", this);                          \
    return #Name;                                                       \
  }                                                                     \
  bool Name::IsRootAction() const {                                     \
    YARV_HOTFIX(#Name ".IsRootAction", this);                           \
    return Root;                                                        \
  }                                                                     \
  bool Name::IsSerializable() const {                                   \
    YARV_HOTFIX(#Name ".IsSerializable", this);                         \
    return Serializable;                                                \
  }

// The second argument answers IsSerializable and the third IsRootAction; both are plain bools, so
// swapped values still compile. FPASupportHero (true, false) is marked for the record but stays
// with its parent, while FPACastSkill (true, true) is also lifted out. GetActionType turns the
// first argument into a string, so renaming a class also changes the name the presentation
// dispatches on.
YARV_FPA_DEFINE(FPANewFight, false, false)
YARV_FPA_DEFINE(FPAFightResult, false, false)
YARV_FPA_DEFINE(FPANewRound, false, false)
YARV_FPA_DEFINE(FPANewPlayerRound, false, false)
YARV_FPA_DEFINE(FPANewAnemyRound, false, false)
YARV_FPA_DEFINE(FPASupportHero, true, false)
YARV_FPA_DEFINE(FPAPlayerEnter, true, false)
YARV_FPA_DEFINE(FPAGorunEnter, true, true)
YARV_FPA_DEFINE(FPAActorLeave, true, true)
YARV_FPA_DEFINE(FPAActorRevive, true, true)
YARV_FPA_DEFINE(FPAActorTurn, true, false)
YARV_FPA_DEFINE(FPACastSkill, true, true)
YARV_FPA_DEFINE(FPAChangeAttribute, true, false)
YARV_FPA_DEFINE(FPAActionState, true, false)
YARV_FPA_DEFINE(FPAPowerSkillActionState, true, false)
YARV_FPA_DEFINE(FPAAddState, true, false)
YARV_FPA_DEFINE(FPARemoveState, true, false)
YARV_FPA_DEFINE(FPAStateLifeCounterChange, true, false)
YARV_FPA_DEFINE(FPAStateSpecialAdd, true, false)
YARV_FPA_DEFINE(FPAStateStarRatingAdd, true, false)

#undef YARV_FPA_DEFINE

std::string FPANewFight::GetDesc() const {
  YARV_HOTFIX("FPANewFight.GetDesc", this);
  return Format("编号[{0}]的战斗开始,创建双方角色", fightUniqueID);
}

std::string FPAFightResult::GetDesc() const {
  YARV_HOTFIX("FPAFightResult.GetDesc", this);
  return Format("编号[{0}]的战斗结果: {1}", fightUniqueID, fightResult);
}

std::string FPANewRound::GetDesc() const {
  YARV_HOTFIX("FPANewRound.GetDesc", this);
  return Format("回合 {0} 开始:", round);
}

std::string FPANewPlayerRound::GetDesc() const {
  YARV_HOTFIX("FPANewPlayerRound.GetDesc", this);
  // An absent id prints as empty parentheses.
  return Format("玩家 ({0}) 回合:", mTargetPlayerUUID.value_or(""));
}

std::string FPANewAnemyRound::GetDesc() const {
  YARV_HOTFIX("FPANewAnemyRound.GetDesc", this);
  return "敌人回合";
}

std::string FPASupportHero::GetDesc() const {
  YARV_HOTFIX("FPASupportHero.GetDesc", this);
  return Format("角色支援 :{0}", cardID);
}

std::string FPAPlayerEnter::GetDesc() const {
  YARV_HOTFIX("FPAPlayerEnter.GetDesc", this);
  // The unit here is a full FightUnit rather than the light reference NameOf is written for, so
  // the null test is spelled out.
  return Format("创建角色:{0}", actionUnit ? actionUnit->unitName : std::string());
}

std::string FPAGorunEnter::GetDesc() const {
  YARV_HOTFIX("FPAGorunEnter.GetDesc", this);
  return Format("创建巨人:{0}", gorundata ? gorundata->GroupID : 0);
}

std::string FPAActorLeave::GetDesc() const {
  YARV_HOTFIX("FPAActorLeave.GetDesc", this);
  return Format("角色下场:{0}", NameOf(actionUnit));
}

std::string FPAActorRevive::GetDesc() const {
  YARV_HOTFIX("FPAActorRevive.GetDesc", this);
  return Format("角色复活:{0},生命:{1}", NameOf(actionUnit), life);
}

std::string FPAActorTurn::GetDesc() const {
  YARV_HOTFIX("FPAActorTurn.GetDesc", this);
  return Format("轮到角色行动:{0}", NameOf(actionUnit));
}

// Three forms by target count: none prints a fixed "no target" text, one prints the bare name, and
// several are joined with commas. A null target counts as a target but prints an empty name.
std::string FPACastSkill::GetDesc() const {
  YARV_HOTFIX("FPACastSkill.GetDesc", this);
  if (targets.empty()) return Format("{0},对{1}释放技能:{2} lv.{3}", NameOf(actionUnit), "[没有目标]", skillID, skillLevel);
  std::string names;
  if (targets.size() == 1) {
    names = NameOf(targets[0]);
  } else {
    // Each name but the last is followed by a comma and the last by a space, so A, B and C give
    // "A,B,C ".
    for (size_t i = 0; i < targets.size(); ++i)
      names += Format(i + 1 < targets.size() ? "{0}," : "{0} ", NameOf(targets[i]));
  }
  return Format("{0}对{1}释放技能:{2} lv.{3}", NameOf(actionUnit), names, skillID, skillLevel);
}

std::string FPAChangeAttribute::GetDesc() const {
  YARV_HOTFIX("FPAChangeAttribute.GetDesc", this);
  LogUtils::Assert(target != nullptr);
  // Must come before the branches below, which all read target->unitName.
  if (!target) return "FPAChangeAttribute error, target is null";
  // Life is worded as damage or healing, the other attributes as a signed change. The value is new
  // minus old, so -30 reads as damage of -30 and 30 as healing; a change of 0 takes the damage
  // wording.
  if (attribute == Attribute::Life) {
    return Format(value < 1 ? "{0} 受到伤害 <color=yellow>{1}</color> isCritical:{2}"
                            : "{0} 受到治疗 <color=yellow>{1}</color> isCritical:{2}",
                  target->unitName, value, isCritical);
  }
  // to_string already writes the minus sign, so only positive values need one added: 5 becomes
  // "+5", -5 stays "-5" and 0 stays "0".
  const std::string shown = value > 0 ? "+" + std::to_string(value) : std::to_string(value);
  return Format("{0} 的 {1} 被改变 <color=yellow>{2}</color> ", target->unitName, attribute, shown);
}

std::string FPAActionState::GetDesc() const {
  YARV_HOTFIX("FPAActionState.GetDesc", this);
  return isActionCompleted ? "行动完毕:行动结束" : "行动完毕:还可以继续行动";
}

std::string FPAPowerSkillActionState::GetDesc() const {
  YARV_HOTFIX("FPAPowerSkillActionState.GetDesc", this);
  return isCompleted ? "行动完毕:行动结束" : "行动完毕:还可以继续行动";
}

std::string FPAAddState::GetDesc() const {
  YARV_HOTFIX("FPAAddState.GetDesc", this);
  // Without a target the state ids are left out and an error text is returned, since the normal
  // text starts with the target's name.
  if (!target) return "Error:没有目标,怎么添加状态";
  return Format("{0}被添加状态:{1},uniqueID:{2}", target->unitName, stateID, stateUniqueID);
}

std::string FPARemoveState::GetDesc() const {
  YARV_HOTFIX("FPARemoveState.GetDesc", this);
  if (!target) return "Error:没有目标,怎么清除状态";
  return Format("{0}被清除,状态ID:{1},uniqueID:{2}", target->unitName, stateID, stateUniqueID);
}

std::string FPAStateLifeCounterChange::GetDesc() const {
  YARV_HOTFIX("FPAStateLifeCounterChange.GetDesc", this);
  // This action carries no target, so the state is identified by its two ids alone.
  return Format("状态ID:{0},UniqueID={1}的状态:计数修改为{2}", stateID, stateUniqueID, lifeConter);
}

std::string FPAStateSpecialAdd::GetDesc() const {
  YARV_HOTFIX("FPAStateSpecialAdd.GetDesc", this);
  return Format("状态ID:{0},UniqueID={1}的状态:增加特效{2}", stateID, stateUniqueID, flag);
}

std::string FPAStateStarRatingAdd::GetDesc() const {
  YARV_HOTFIX("FPAStateStarRatingAdd.GetDesc", this);
  return "星星评定";
}

}  // namespace yarv
