#pragma once
// The timeline's scheduler of root tasks (whole stages, in practice): the tasks waiting, and
// those running, each kept in insertion order under its ID. The game-run states step it once per
// frame (Update); the module loop never does.
//
// Update: first the running pass (Execute each task; an ended one is exited and, when it loops,
// queued again with a new ID), then the waiting pass (one wait step each; a task whose wait has
// run out enters and joins the running tasks, or leaves through EnterRefused when it cannot
// enter). Each pass walks its collection from the newest entry to the oldest; entries added to
// the collection being walked are not visited in that pass, so a task that enters is first
// executed in the next frame. Tasks are held by engine handle: a destroyed task reads as null
// and its pass drops it.
// Stopping tasks from inside a pass (a task's callback) waits for the end of that Update.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "engine/Object.h"
#include "fightview/TimeLineTask.h"
#include "frame/Singleton.h"

namespace yarv {

class TimeLineController : public Singleton<TimeLineController> {
 public:
  static constexpr std::string_view kTypeName = "TimeLineController";
  using TaskRef = engine::Ref<TimeLineTask>;
  using TaskPredicate = std::function<bool(const int32_t&, TaskRef&)>;

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  // The game-run states step the controller themselves, never the module loop.
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // StopAllTasks.
  void Shutdown() override;

  // One frame of the timeline (see the file comment).
  void Update();

  // DoAwake on the task, then it waits under its ID; a null task, or an ID already waiting,
  // leaves the waiting tasks as they are.
  void AddTask(TimeLineTask* task);
  void AddTasks(std::span<TimeLineTask* const> tasks);
  // Pauses or resumes one task; a null task is ignored.
  void PauseTask(TimeLineTask* task);
  void ContinueTask(TimeLineTask* task);
  // Every waiting task, then every running task, each in insertion order. An error raised by a
  // task ends the walk and propagates; the collections stay as they are.
  void PauseAllTasks();
  void ContinueAllTasks();
  // Exits the task and removes every running entry that holds it; waiting entries stay. True
  // when the task was running (inside Update it is stopped at the end of the Update).
  bool StopTargetTask(TimeLineTask* task);
  // Stops (TimeLineTask::Stop: exit without end callbacks) every waiting task, then every
  // running one, each in insertion order, and empties both collections (inside Update: at the
  // end of the Update).
  void StopAllTasks();
  // How many StopAllTasks calls have been made in this process, by every controller: work that
  // started before a stop compares it to tell whether one came meanwhile.
  [[nodiscard]] static uint64_t StopAllCount();

  // The pass predicates: true when the entry leaves the collection being walked.
  bool CheckTask(const int32_t& id, TaskRef& task);
  bool TickTask(const int32_t& id, TaskRef& task);

  int32_t TaskCount() const;
  int32_t RunningTaskCount() const;
  [[nodiscard]] bool IsWaiting(const TimeLineTask* task) const;
  [[nodiscard]] bool IsRunning(const TimeLineTask* task) const;

 private:
  void ApplyPendingStops();
  void StopRunning(TimeLineTask* task);

  Container::Dictionary<int32_t, TaskRef> m_tasks;
  Container::Dictionary<int32_t, TaskRef> m_runningTasks;
  TaskPredicate _tickTask;
  TaskPredicate _checkTask;

  bool m_inPass = false;
  bool m_stopping = false;
  bool m_stopAllPending = false;
  std::vector<TaskRef> m_pendingStops;
  std::vector<TaskRef> m_walk;  // reused by the walks that call into tasks
};

}  // namespace yarv
