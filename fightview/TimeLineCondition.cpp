/*
 * Ties a condition's life to its hooks and runs the forced exit. Creation calls Init and
 * destruction calls UnInit, both empty here and open to derived types, while the update watches
 * the node's elapsed time.
 */
#include "fightview/TimeLineCondition.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(TimeLineCondition);

void TimeLineCondition::OnCreate() {
  YARV_HOTFIX_VOID("TimeLineCondition.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Init();
}

void TimeLineCondition::OnDestroyed() {
  YARV_HOTFIX_VOID("TimeLineCondition.OnDestroyed", this);
  UnInit();
}

void TimeLineCondition::OnUpdate() {
  YARV_HOTFIX_VOID("TimeLineCondition.Update", this);
  TimeLineTask* node = timeLineNode.get();
  if (!node || conditionCheckType != TimeLineConditionType::ForceExit) return;
  // Nothing here records an earlier call, so with triggerTime 2 ForceExit is called on each update
  // that finds the elapsed time at 2 or more.
  if (node->ElapsedTime() >= triggerTime) ForceExit(node);
}

void TimeLineCondition::Init() { YARV_HOTFIX_VOID("TimeLineCondition.Init", this); }

void TimeLineCondition::UnInit() { YARV_HOTFIX_VOID("TimeLineCondition.UnInit", this); }

bool TimeLineCondition::Enterable(TimeLineTask* task) {
  YARV_HOTFIX("TimeLineCondition.Enterable", this, task);
  return true;
}

bool TimeLineCondition::ForceExit(TimeLineTask* task) {
  YARV_HOTFIX("TimeLineCondition.ForceExit", this, task);
  TimeLineTask* node = timeLineNode.get();
  if (!node) return false;
  node->Reset();
  return true;
}

}  // namespace yarv
