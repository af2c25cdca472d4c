/*
 * Carries a task through one life: Awake gives it an ID and a wait, the wait steps count that
 * down, Enter decides whether it may run, Execute adds up scaled time until the lifetime is
 * reached, and Reset makes it ready for another Awake. The IDs come from one counter shared by the
 * tasks. The wait and run steps without an explicit delta take their time from a clock that is
 * picked on first use and dropped by Reset.
 */
#include "fightview/TimeLineTask.h"

#include <algorithm>

#include "core/HotFix.h"
#include "fightview/TimeLineCondition.h"
#include "frame/CommonGlobal.h"
#include "frame/Singleton.h"

namespace yarv {

YARV_REGISTER_TYPE(TimeLineTask);

namespace {
// next is the ID that the coming id() call hands out: at 5, id() returns 5 and leaves 6, which
// _idValue() then reads without taking it.
struct IdCounter {
  int32_t next = 0;
};
IdCounter& Counter() { return detail::ResettableState<IdCounter>(); }
}  // namespace

// _watch is not copied, because it may point at a clock inside the source task. The ID and intied
// are copied, so a copy of a task that has run Awake keeps that ID until a Reset lets Awake run
// again.
TimeLineTask::TimeLineTask(const TimeLineTask& other)
    : GameMonoBehaviour(other),
      startTime(other.startTime),
      playTime(other.playTime),
      timeScale(other.timeScale),
      timeLineType(other.timeLineType),
      loop(other.loop),
      conditionCheckType(other.conditionCheckType),
      enterableConditions(other.enterableConditions),
      preWaitTime(other.preWaitTime),
      intied(other.intied),
      m_ID(other.m_ID),
      m_lastState(other.m_lastState),
      _taskState(other._taskState),
      m_target(other.m_target),
      m_runtimeWaitTime(other.m_runtimeWaitTime),
      m_executeDeltaTime(other.m_executeDeltaTime),
      m_elapsedTime(other.m_elapsedTime),
      m_isActive(other.m_isActive),
      m_entered(other.m_entered),
      m_forcedWatch(other.m_forcedWatch) {
  if (m_forcedWatch) _watch = m_forcedWatch.get();
}

int32_t TimeLineTask::id() {
  YARV_HOTFIX("TimeLineTask.id");
  return Counter().next++;
}

int32_t TimeLineTask::_idValue() {
  YARV_HOTFIX("TimeLineTask._idValue");
  return Counter().next;
}

void TimeLineTask::set_idValue(int32_t value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_idValue", value);
  Counter().next = value;
}

int32_t TimeLineTask::ID() const {
  YARV_HOTFIX("TimeLineTask.ID", this);
  return m_ID;
}

void TimeLineTask::set_ID(int32_t value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_ID", this, value);
  m_ID = value;
}

TaskState TimeLineTask::taskState() const {
  YARV_HOTFIX("TimeLineTask.taskState", this);
  return _taskState;
}

void TimeLineTask::set_taskState(TaskState value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_taskState", this, value);
  // A repeated value must not reach m_lastState. A second DoPause(true) would otherwise record
  // Pause as the state to return to, and the task could not be continued.
  if (value == _taskState) return;
  m_lastState = _taskState;
  _taskState = value;
}

TaskState TimeLineTask::lastState() const {
  YARV_HOTFIX("TimeLineTask.lastState", this);
  return m_lastState;
}

const engine::AnyRef& TimeLineTask::Target() const {
  YARV_HOTFIX_AS(const engine::AnyRef&, "TimeLineTask.Target", this);
  return m_target;
}

void TimeLineTask::set_Target(const engine::AnyRef& value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_Target", this, value);
  m_target = value;
}

float TimeLineTask::runtimeWaitTime() const {
  YARV_HOTFIX("TimeLineTask.runtimeWaitTime", this);
  return m_runtimeWaitTime;
}

float TimeLineTask::ExecuteDeltaTime() const {
  YARV_HOTFIX("TimeLineTask.ExecuteDeltaTime", this);
  return m_executeDeltaTime;
}

void TimeLineTask::set_ExecuteDeltaTime(float value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_ExecuteDeltaTime", this, value);
  m_executeDeltaTime = value;
}

float TimeLineTask::ElapsedTime() const {
  YARV_HOTFIX("TimeLineTask.ElapsedTime", this);
  return m_elapsedTime;
}

void TimeLineTask::set_ElapsedTime(float value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_ElapsedTime", this, value);
  m_elapsedTime = value;
}

bool TimeLineTask::entered() const {
  YARV_HOTFIX("TimeLineTask.entered", this);
  return m_entered;
}

// The run mode is looked at only while no clock is set, so a later change of mode has no effect
// until the clock is dropped. Assigning a fresh clock clears what an earlier run left in the
// member.
MathLib::ObsoluteTimeWatch* TimeLineTask::m_watch() {
  YARV_HOTFIX_AS(MathLib::ObsoluteTimeWatch*, "TimeLineTask.m_watch", this);
  if (!_watch) {
    if (CommonGlobal::GlobalVariable::isRuntimeMode()) {
      m_fixedWatch = MathLib::ObsoluteTimeWatch{};
      _watch = &m_fixedWatch;
    } else {
      m_deltaWatch = MathLib::DeltaTimeWatch{};
      _watch = &m_deltaWatch;
    }
  }
  return _watch;
}

bool TimeLineTask::isActive() {
  YARV_HOTFIX("TimeLineTask.isActive", this);
  return m_isActive && Object() && Object()->ActiveInHierarchy();
}

void TimeLineTask::set_isActive(bool value) {
  YARV_HOTFIX_VOID("TimeLineTask.set_isActive", this, value);
  m_isActive = value;
}

void TimeLineTask::OnCreate() {
  YARV_HOTFIX_VOID("TimeLineTask.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Awake();
}

void TimeLineTask::OnDestroyed() {
  YARV_HOTFIX_VOID("TimeLineTask.OnDestroyed", this);
  OnDestroy();
}

void TimeLineTask::Awake() {
  YARV_HOTFIX_VOID("TimeLineTask.Awake", this);
  // OnCreate and DoAwake both lead here, so without this guard a created task would take a second
  // ID and restart its wait when it is scheduled.
  if (intied) return;
  m_ID = id();
  m_runtimeWaitTime = startTime;
  set_taskState(TaskState::Waiting);
  intied = true;
}

float TimeLineTask::lifeTime() {
  YARV_HOTFIX("TimeLineTask.lifeTime", this);
  return std::max(0.0f, playTime);
}

void TimeLineTask::OnDestroy() { YARV_HOTFIX_VOID("TimeLineTask.OnDestroy", this); }

void TimeLineTask::DoAwake() {
  YARV_HOTFIX_VOID("TimeLineTask.DoAwake", this);
  Awake();
}

bool TimeLineTask::DoWait() {
  YARV_HOTFIX("TimeLineTask.DoWait", this);
  // The wait may end below 0. With a startTime of 0.05 and steps of 0.033, the first call leaves
  // 0.017 and returns true; the second leaves -0.016 and returns false.
  if (_taskState != TaskState::Pause) m_runtimeWaitTime -= m_watch()->DeltaTime();
  return m_runtimeWaitTime > 0;
}

bool TimeLineTask::InternalDoWait(std::optional<float> deltaTime) {
  YARV_HOTFIX("TimeLineTask.InternalDoWait", this, deltaTime);
  if (_taskState == TaskState::Pause) return m_runtimeWaitTime > 0;
  // The optional is tested, not its value, so an explicit step of 0 is used as given and does not
  // fall back to the clock.
  m_runtimeWaitTime -= deltaTime ? *deltaTime : m_watch()->DeltaTime();
  return m_runtimeWaitTime > 0;
}

bool TimeLineTask::Enter() {
  YARV_HOTFIX("TimeLineTask.Enter", this);
  set_taskState(TaskState::Running);
  m_watch()->StartWatch();
  m_elapsedTime = 0;
  // The state is already Running here, so conditions that look at the task see it as running, not
  // waiting.
  bool ok = EnterConditionCheck() && isActive();
  if (!ok) set_taskState(TaskState::End);
  m_entered = true;
  return ok;
}

TaskState TimeLineTask::Execute(std::optional<float> deltaTime) {
  YARV_HOTFIX("TimeLineTask.Execute", this, deltaTime);
  if (_taskState == TaskState::Pause || _taskState == TaskState::End) {
    m_watch()->StartWatch();
    return _taskState;
  }
  float step = deltaTime ? *deltaTime : m_watch()->DeltaTime();
  // With a step of 0.033 and a timeScale of 2 the task advances 0.066, so a playTime of 3 is
  // reached at the 46th step.
  step *= timeScale;
  m_executeDeltaTime = step;
  m_elapsedTime += step;
  // Elapsed time already includes this step when InternalExecute runs. Its return value replaces a
  // state set from inside it, so an override that pauses the task must also return Pause. The
  // lifetime test comes last and wins over both results.
  set_taskState(InternalExecute(step));
  set_taskState(LateExecute());
  if (m_elapsedTime >= lifeTime()) set_taskState(TaskState::End);
  return _taskState;
}

TaskState TimeLineTask::LateExecute() {
  YARV_HOTFIX("TimeLineTask.LateExecute", this);
  return _taskState;
}

void TimeLineTask::DoPause(bool doPause) {
  YARV_HOTFIX_VOID("TimeLineTask.DoPause", this, doPause);
  if (doPause) {
    // Pausing a waiting task keeps Waiting in m_lastState, and continuing goes back to it.
    // Continuing a task that is not paused changes nothing.
    set_taskState(TaskState::Pause);
  } else if (_taskState == TaskState::Pause) {
    set_taskState(m_lastState);
  }
}

void TimeLineTask::Exit() {
  YARV_HOTFIX_VOID("TimeLineTask.Exit", this);
  Reset();
}

void TimeLineTask::Stop() {
  YARV_HOTFIX_VOID("TimeLineTask.Stop", this);
  Exit();
}

void TimeLineTask::EnterRefused() {
  YARV_HOTFIX_VOID("TimeLineTask.EnterRefused", this);
  Reset();
}

void TimeLineTask::Reset() {
  YARV_HOTFIX_VOID("TimeLineTask.Reset", this);
  set_taskState(TaskState::End);
  intied = false;
  m_elapsedTime = 0;
  // Cleared together with m_forcedWatch, since the raw pointer may refer to the clock released on
  // the next line.
  _watch = nullptr;
  m_forcedWatch.reset();
  m_isActive = true;
  m_entered = false;
}

void TimeLineTask::ForceSetWatch(const std::shared_ptr<MathLib::ObsoluteTimeWatch>& watch) {
  YARV_HOTFIX_VOID("TimeLineTask.ForceSetWatch", this, watch);
  // The shared pointer keeps the clock alive for as long as the raw _watch points at it.
  m_forcedWatch = watch;
  _watch = watch.get();
}

bool TimeLineTask::EnterConditionCheck() {
  YARV_HOTFIX("TimeLineTask.EnterConditionCheck", this);
  auto& list = enterableConditions;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c; }), list.end());
  if (list.empty()) return true;
  // Copies: a condition may change the list it was asked from.
  auto ask = [this](engine::TemplateRef<TimeLineCondition> c) { return c && c->Enterable(this); };
  // For one condition that holds and one that does not, And refuses, Or passes, Not refuses and
  // Nor passes: Not needs all of them to fail, Nor at least one.
  switch (conditionCheckType) {
    case TimeLineConditionCheckType::And:
      // Walked by index with the size read on each turn, because iterators would not survive a
      // change of the list.
      for (size_t i = 0; i < list.size(); ++i)
        if (!ask(list[i])) return false;
      return true;
    case TimeLineConditionCheckType::Or:
      for (size_t i = 0; i < list.size(); ++i)
        if (ask(list[i])) return true;
      return false;
    case TimeLineConditionCheckType::Not:
      for (size_t i = 0; i < list.size(); ++i)
        if (ask(list[i])) return false;
      return true;
    case TimeLineConditionCheckType::Nor:
      for (size_t i = 0; i < list.size(); ++i)
        if (!ask(list[i])) return true;
      return false;
  }
  // Reached only with a value outside the four enumerators, which lets the task enter.
  return true;
}

}  // namespace yarv
