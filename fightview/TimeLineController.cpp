/*
 * Schedules timeline tasks through two collections keyed by task id: m_tasks holds those waiting
 * to enter, m_runningTasks those that have entered. AddTask puts a task in the first, Update moves
 * it to the second once its wait is over and it agrees to enter, and later passes execute it until
 * it ends and exits. Task callbacks may call back into the controller, so stops requested during a
 * pass or another stop are queued and applied by ApplyPendingStops when the walk is over.
 */
#include "fightview/TimeLineController.h"

#include <utility>

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(TimeLineController);

namespace {
// Sets a flag for the length of a scope, also when it is left by an exception.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  // Clears the flag instead of restoring its earlier value, so two scopes on the same flag must
  // not nest.
  ~FlagScope() { m_flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
};

// Each entry's task, first to last, read afresh at every position so that the walk stays valid
// when a task's callback adds entries.
template <class F>
void WalkInOrder(const Container::Dictionary<int32_t, TimeLineController::TaskRef>& tasks, F&& f) {
  for (int32_t i = 0; i < tasks.Count(); ++i) {
    TimeLineController::TaskRef task;
    if (!tasks.TryGetElement(i, task)) break;
    f(task.get());
  }
}
}  // namespace

void TimeLineController::Initialize() { YARV_HOTFIX_VOID("TimeLineController.Initialize", this); }

int TimeLineController::Priority() const {
  YARV_HOTFIX("TimeLineController.Priority", this);
  return 0;
}

int TimeLineController::ShutDownPriority() const {
  YARV_HOTFIX("TimeLineController.ShutDownPriority", this);
  return 0;
}

// The work is done by Update(); the three Module update hooks do nothing here.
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
  StopAllTasks();
}

void TimeLineController::Update() {
  YARV_HOTFIX_VOID("TimeLineController.Update", this);
  if (!_tickTask) _tickTask = [this](const int32_t& id, TaskRef& task) { return TickTask(id, task); };
  if (!_checkTask) _checkTask = [this](const int32_t& id, TaskRef& task) { return CheckTask(id, task); };
  {
    FlagScope pass(m_inPass);
    // Running tasks go before waiting ones, so a task that enters in this pass is first executed
    // in the next. A looping task that ends here is back in m_tasks in time to be checked in the
    // same pass.
    if (m_runningTasks.Count() > 0) m_runningTasks.RemoveAll(_tickTask);
    if (m_tasks.Count() > 0) m_tasks.RemoveAll(_checkTask);
  }
  // Must come after the scope has cleared m_inPass. With the flag still set, StopAllTasks would
  // only mark itself pending again and the loop in ApplyPendingStops would not end.
  ApplyPendingStops();
}

// The result tells RemoveAll whether to drop the waiting entry: false while the task still waits,
// true once it has entered, been refused or turned out null.
bool TimeLineController::CheckTask(const int32_t& id, TaskRef& entry) {
  YARV_HOTFIX("TimeLineController.CheckTask", this, id, entry);
  // The entry refers into the collection being walked, which a task's callback may grow.
  TaskRef task = entry;
  TimeLineTask* t = task.get();
  if (!t) return true;
  if (t->DoWait()) return false;
  t->DoAwake();
  if (t->Enter()) {
    // The reference is tested again because Enter runs task code, after which the task may be
    // gone.
    if (task) m_runningTasks.Add(t->ID(), task);
  } else if (task) {
    t->EnterRefused();
  }
  return true;
}

bool TimeLineController::TickTask(const int32_t& id, TaskRef& entry) {
  YARV_HOTFIX("TimeLineController.TickTask", this, id, entry);
  TaskRef task = entry;
  TimeLineTask* t = task.get();
  if (!t) return true;
  // A task already at End is not executed again but goes straight to Exit; otherwise Execute runs
  // once per pass and the entry stays until it returns End.
  if (t->taskState() != TaskState::End && t->Execute() != TaskState::End) return false;
  t->Exit();
  // A looping task returns to the waiting collection, so it goes through DoWait and Enter again.
  // The true below removes only its running entry.
  if (task && t->loop) {
    t->DoAwake();
    AddTask(t);
  }
  return true;
}

void TimeLineController::AddTask(TimeLineTask* task) {
  YARV_HOTFIX_VOID("TimeLineController.AddTask", this, task);
  if (!task) return;
  task->DoAwake();
  m_tasks.Add(task->ID(), TaskRef(task));
}

void TimeLineController::AddTasks(std::span<TimeLineTask* const> tasks) {
  YARV_HOTFIX_VOID("TimeLineController.AddTasks", this, std::vector<TimeLineTask*>(tasks.begin(), tasks.end()));
  for (TimeLineTask* task : tasks) AddTask(task);
}

void TimeLineController::PauseTask(TimeLineTask* task) {
  YARV_HOTFIX_VOID("TimeLineController.PauseTask", this, task);
  if (task) task->DoPause(true);
}

void TimeLineController::ContinueTask(TimeLineTask* task) {
  YARV_HOTFIX_VOID("TimeLineController.ContinueTask", this, task);
  if (task) task->DoPause(false);
}

void TimeLineController::PauseAllTasks() {
  YARV_HOTFIX_VOID("TimeLineController.PauseAllTasks", this);
  WalkInOrder(m_tasks, [this](TimeLineTask* t) { PauseTask(t); });
  WalkInOrder(m_runningTasks, [this](TimeLineTask* t) { PauseTask(t); });
}

void TimeLineController::ContinueAllTasks() {
  YARV_HOTFIX_VOID("TimeLineController.ContinueAllTasks", this);
  WalkInOrder(m_tasks, [this](TimeLineTask* t) { ContinueTask(t); });
  WalkInOrder(m_runningTasks, [this](TimeLineTask* t) { ContinueTask(t); });
}

// Acts on running tasks only; a task still waiting gives false and keeps its entry. During a pass
// or another stop, true means the stop is queued, not that Exit has run.
bool TimeLineController::StopTargetTask(TimeLineTask* task) {
  YARV_HOTFIX("TimeLineController.StopTargetTask", this, task);
  if (!task) return false;
  if (m_inPass || m_stopping) {
    const bool running = IsRunning(task);
    if (running) m_pendingStops.emplace_back(task);
    return running;
  }
  if (!IsRunning(task)) return false;
  StopRunning(task);
  ApplyPendingStops();
  return true;
}

void TimeLineController::StopRunning(TimeLineTask* task) {
  YARV_HOTFIX_VOID("TimeLineController.StopRunning", this, task);
  FlagScope stopping(m_stopping);
  m_runningTasks.RemoveAll([task](const int32_t&, TaskRef& entry) {
    // Compares the raw pointer without calling the task, and passes over null entries, which
    // TickTask drops on the next pass.
    if (entry.Raw() != task || entry.IsNull()) return false;
    task->Exit();
    return true;
  });
}

namespace {
uint64_t g_timelineStopAllCount = 0;
}  // namespace

uint64_t TimeLineController::StopAllCount() {
  YARV_HOTFIX("TimeLineController.StopAllCount");
  return g_timelineStopAllCount;
}

void TimeLineController::StopAllTasks() {
  YARV_HOTFIX_VOID("TimeLineController.StopAllTasks", this);
  ++g_timelineStopAllCount;
  if (m_inPass || m_stopping) {
    m_stopAllPending = true;
    return;
  }
  {
    // While this is set, a stop requested from a task's Stop is queued, so the collections are not
    // cleared in the middle of the walks.
    FlagScope stopping(m_stopping);
    WalkInOrder(m_tasks, [](TimeLineTask* t) {
      if (t) t->Stop();
    });
    WalkInOrder(m_runningTasks, [](TimeLineTask* t) {
      if (t) t->Stop();
    });
    m_tasks.Clear();
    m_runningTasks.Clear();
    // The queued single stops have lost their targets with the cleared collections. A stop-all
    // requested meanwhile stays marked and is handled below.
    m_pendingStops.clear();
  }
  ApplyPendingStops();
}

void TimeLineController::ApplyPendingStops() {
  YARV_HOTFIX_VOID("TimeLineController.ApplyPendingStops", this);
  // Loops because an Exit or Stop run here may queue more. A pending stop-all goes first and
  // discards the single stops, which it covers.
  while (m_stopAllPending || !m_pendingStops.empty()) {
    if (std::exchange(m_stopAllPending, false)) {
      m_pendingStops.clear();
      StopAllTasks();
      continue;
    }
    std::vector<TaskRef> targets;
    // Takes the queue away before walking it, so that stops queued by a task's Exit go into a
    // fresh list and cannot disturb this walk.
    targets.swap(m_pendingStops);
    for (const TaskRef& t : targets)
      if (TimeLineTask* task = t.get()) StopRunning(task);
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

bool TimeLineController::IsWaiting(const TimeLineTask* task) const {
  YARV_HOTFIX("TimeLineController.IsWaiting", this, task);
  bool found = false;
  // Compares pointers entry by entry instead of looking up the id. The null test matters, since an
  // entry whose task is gone also yields null and would match.
  if (task) WalkInOrder(m_tasks, [&](TimeLineTask* t) { found = found || t == task; });
  return found;
}

bool TimeLineController::IsRunning(const TimeLineTask* task) const {
  YARV_HOTFIX("TimeLineController.IsRunning", this, task);
  bool found = false;
  if (task) WalkInOrder(m_runningTasks, [&](TimeLineTask* t) { found = found || t == task; });
  return found;
}

}  // namespace yarv
