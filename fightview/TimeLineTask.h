#pragma once
// The timeline's task: a component that waits `startTime`, enters (its conditions permitting),
// runs for `lifeTime` in clock steps and ends. Schedulers (the controller, stages) drive it:
//
//   DoAwake once before the first wait; DoWait or InternalDoWait once per frame while waiting;
//   Enter once when the wait has run out; Execute once per frame while running; Exit once it
//   has ended; DoPause at any time.
//
// Time: one clock step is 0.033 s times the engine's time scale while the game runs (the
// frame's scaled delta outside it), times the task's own `timeScale` when executing; a paused
// engine (time scale 0) steps 0. Every state change goes through set_taskState, which keeps
// the state before it in m_lastState; a pause returns to that state when continued.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "containers/MathLib.h"
#include "engine/Object.h"
#include "engine/TemplateRef.h"
#include "frame/GameModule.h"

namespace yarv {

enum class TaskState : int32_t { Idle = 0, Waiting = 1, Running = 2, Pause = 3, End = 4 };

// Bit flags; a task's own `timeLineType` holds one of them.
enum class TimeLineType : int32_t { World = 1, Stage = 2, Actor = 4, Others = 8 };

enum class TimeLineConditionCheckType : int32_t { And = 0, Or = 1, Not = 2, Nor = 3 };

class TimeLineCondition;

class TimeLineTask : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "TimeLineTask";
  // Declared for the authoring tool; nothing at run time reads it.
  static constexpr std::string_view EnterConditionNode = "EnterConditionNode";

  TimeLineTask() = default;
  // A copy (an instantiated template) gets its own clock; a forced one is shared.
  TimeLineTask(const TimeLineTask& other);
  ~TimeLineTask() override = default;

  // ---- the id counter (kept by team battles with each round) ----
  // The next id, then counts on.
  static int32_t id();
  static int32_t _idValue();
  static void set_idValue(int32_t value);

  // ---- properties ----
  int32_t ID() const;
  void set_ID(int32_t value);
  TaskState taskState() const;
  // Nothing when the value is the current state; else the current state goes to m_lastState.
  void set_taskState(TaskState value);
  TaskState lastState() const;
  const engine::AnyRef& Target() const;
  void set_Target(const engine::AnyRef& value);
  float runtimeWaitTime() const;
  float ExecuteDeltaTime() const;
  void set_ExecuteDeltaTime(float value);
  float ElapsedTime() const;
  void set_ElapsedTime(float value);
  bool entered() const;
  // The task's clock, made on first use: the fixed-step clock while the game runs, the
  // frame-delta clock outside it. Valid until Reset or ForceSetWatch.
  MathLib::ObsoluteTimeWatch* m_watch();
  // m_isActive and the task's object active in the hierarchy.
  bool isActive();
  void set_isActive(bool value);

  // ---- the operations node types override ----
  // The creation step: on the first run (and the first after Reset) a new ID, the wait set to
  // startTime and state Waiting; afterwards nothing.
  virtual void Awake();
  // The larger of 0 and playTime.
  virtual float lifeTime();
  virtual void OnDestroy();
  virtual void DoAwake();
  // One clock step off the wait (none while paused); true while some wait is left.
  virtual bool DoWait();
  // The same with an explicit step; while paused only tells whether some wait is left.
  virtual bool InternalDoWait(std::optional<float> deltaTime = std::nullopt);
  // State Running; false (state End) when the conditions refuse it or the task is inactive.
  virtual bool Enter();
  // One step (the given one or a clock step, times timeScale); returns the new state, End once
  // ElapsedTime reaches lifeTime. Paused or ended: only restarts the clock.
  virtual TaskState Execute(std::optional<float> deltaTime = std::nullopt);
  virtual TaskState InternalExecute(float deltaTime) = 0;
  virtual TaskState LateExecute();
  // true: state Pause (kept state in m_lastState); false: back to the state before the pause.
  virtual void DoPause(bool doPause);
  virtual void Exit();
  // Ends the task for a stop (TimeLineController::StopAllTasks): the clean-up of Exit without
  // anything that tells a waiter the task ended. Exit unless a node type says otherwise.
  virtual void Stop();
  // Called by the controller when Enter refused the task, which then leaves it: Reset unless a
  // node type has more to end.
  virtual void EnterRefused();
  // State End, ready for a new creation step; the wait is left as it is.
  virtual void Reset();

  // Replaces the clock (null: a default one is made at the next step).
  void ForceSetWatch(const std::shared_ptr<MathLib::ObsoluteTimeWatch>& watch);
  // The enter conditions combined by conditionCheckType; null entries are dropped first, and a
  // missing or empty list passes.
  bool EnterConditionCheck();

  // ---- authored fields ----
  float startTime = 0;
  float playTime = 3;
  float timeScale = 1;
  TimeLineType timeLineType = TimeLineType::World;
  bool loop = false;
  TimeLineConditionCheckType conditionCheckType = TimeLineConditionCheckType::And;
  std::vector<engine::TemplateRef<TimeLineCondition>> enterableConditions;
  float preWaitTime = 0;  // read by stage seeking only

  // ---- run-time fields ----
  bool intied = false;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

  int32_t m_ID = 0;
  TaskState m_lastState = TaskState::Idle;
  TaskState _taskState = TaskState::Idle;
  engine::AnyRef m_target;
  float m_runtimeWaitTime = 0;
  float m_executeDeltaTime = 0;
  float m_elapsedTime = 0;
  bool m_isActive = true;
  bool m_entered = false;

 private:
  // The clocks live in the task, so making one allocates nothing.
  MathLib::ObsoluteTimeWatch* _watch = nullptr;
  MathLib::ObsoluteTimeWatch m_fixedWatch;
  MathLib::DeltaTimeWatch m_deltaWatch;
  std::shared_ptr<MathLib::ObsoluteTimeWatch> m_forcedWatch;
};

}  // namespace yarv
