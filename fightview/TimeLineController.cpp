#include "fightview/TimeLineController.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(TimeLineController);

void TimeLineController::Initialize() { YARV_HOTFIX_VOID("TimeLineController.Initialize", this); }

int TimeLineController::Priority() const {
  YARV_HOTFIX("TimeLineController.Priority", this);
  return 0;
}

int TimeLineController::ShutDownPriority() const {
  YARV_HOTFIX("TimeLineController.ShutDownPriority", this);
  return 0;
}

bool TimeLineController::EnableUpdate() const {
  YARV_HOTFIX("TimeLineController.EnableUpdate", this);
  return false;
}

void TimeLineController::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeLineController.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void TimeLineController::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeLineController.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void TimeLineController::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeLineController.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void TimeLineController::Shutdown() {
  YARV_HOTFIX_VOID("TimeLineController.Shutdown", this);
  m_tasks.Clear();
  m_runningTasks.Clear();
}

void TimeLineController::AddTask(const TaskPtr& task) {
  YARV_HOTFIX_VOID("TimeLineController.AddTask", this, task);
  if (!task) return;
  m_tasks.Add(task->ID(), task);
}

bool TimeLineController::RunTask(const TaskPtr& task) {
  YARV_HOTFIX("TimeLineController.RunTask", this, task);
  if (!task) return false;
  const int32_t id = task->ID();
  if (m_runningTasks.ContainsKey(id)) return false;
  TaskPtr waiting;
  if (m_tasks.TryGetValue(id, waiting) && waiting == task) m_tasks.Remove(id);
  m_runningTasks.Add(id, task);
  return true;
}

void TimeLineController::PauseTask(const TaskPtr& task) {
  YARV_HOTFIX_VOID("TimeLineController.PauseTask", this, task);
  if (task) task->DoPause(true);
}

void TimeLineController::ContinueTask(const TaskPtr& task) {
  YARV_HOTFIX_VOID("TimeLineController.ContinueTask", this, task);
  if (task) task->DoPause(false);
}

void TimeLineController::PauseAllTasks() {
  YARV_HOTFIX_VOID("TimeLineController.PauseAllTasks", this);
  // The pair a pass yields is refilled by any nested pass: take the task out first.
  for (const auto& entry : m_tasks) {
    const TaskPtr task = entry.Value;
    PauseTask(task);
  }
  for (const auto& entry : m_runningTasks) {
    const TaskPtr task = entry.Value;
    PauseTask(task);
  }
}

void TimeLineController::ContinueAllTasks() {
  YARV_HOTFIX_VOID("TimeLineController.ContinueAllTasks", this);
  for (const auto& entry : m_tasks) {
    const TaskPtr task = entry.Value;
    ContinueTask(task);
  }
  for (const auto& entry : m_runningTasks) {
    const TaskPtr task = entry.Value;
    ContinueTask(task);
  }
}

int32_t TimeLineController::TaskCount() const {
  YARV_HOTFIX("TimeLineController.TaskCount", this);
  return m_tasks.Count();
}

int32_t TimeLineController::RunningTaskCount() const {
  YARV_HOTFIX("TimeLineController.RunningTaskCount", this);
  return m_runningTasks.Count();
}

}  // namespace yarv
