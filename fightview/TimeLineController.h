#pragma once
// The timeline's scheduler of root tasks: the tasks registered and waiting, and those running,
// each kept in insertion order under its id. Pausing and continuing walk both.

#include <cstdint>
#include <memory>
#include <string_view>

#include "containers/Dictionary.h"
#include "core/Value.h"
#include "frame/Singleton.h"

namespace yarv {

// A task the controller schedules.
class ITimeLineTask : public Object {
 public:
  virtual int32_t ID() const = 0;
  // true pauses the task; false resumes a paused one.
  virtual void DoPause(bool pause) = 0;
};

class TimeLineController : public Singleton<TimeLineController> {
 public:
  static constexpr std::string_view kTypeName = "TimeLineController";
  using TaskPtr = std::shared_ptr<ITimeLineTask>;

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  // The game-run states step the controller themselves, never the module loop.
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Drops every task.
  void Shutdown() override;

  // Registers a waiting task under its id; a null task or an id already waiting changes nothing.
  void AddTask(const TaskPtr& task);
  // The task has entered: it leaves the waiting tasks and runs under its id. False for a null
  // task or an id already running.
  bool RunTask(const TaskPtr& task);
  // Pauses or resumes one task; a null task is ignored.
  void PauseTask(const TaskPtr& task);
  void ContinueTask(const TaskPtr& task);
  // Every waiting task, then every running task, each in insertion order. An error raised by a
  // task ends the walk and propagates; the collections stay as they are.
  void PauseAllTasks();
  void ContinueAllTasks();

  int32_t TaskCount() const;
  int32_t RunningTaskCount() const;

 private:
  Container::Dictionary<int32_t, TaskPtr> m_tasks;
  Container::Dictionary<int32_t, TaskPtr> m_runningTasks;
};

}  // namespace yarv
