#pragma once
// The base of every game-run mode state: a state of the game-run machine with an inner machine
// of fight steps.
//
// Anyone may request a step (FightEvent_ChangeStepEvent with one boxed FightStep, or
// ChangeStep(to)); requests queue first in, first out. RealChangeStep, called by the mode at the
// start of its per-frame update, applies at most one: the oldest request is taken off the queue
// and matched against the transition table, first an entry whose From is the current step, then
// one whose From is AnyState, each search in insertion order. An unmatched request is dropped.
// A matched entry makes the requested step current and then runs its callback, so a step the
// callback requests applies on a later frame. A matched entry without callback logs
// "{0} to {1} do error" with both step names and keeps the step.
//
// A mode that uses the machine registers ChangeStep(Values) on entering, calls SetChangeFuntion
// (which rebuilds the table) and sets the step to Enter; on leaving it runs this base's OnLeave
// (which releases the fight preloads and empties the request queue, so a request left over from
// one visit never acts on the next), unregisters and sets the step back to Enter.
//
// T only tags the instantiation: every instantiation is a state of the game-run machine, and the
// step enumeration is one type for all of them, so one boxed request reaches any mode.
// Callbacks that throw are logged; the step they set stays.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogUtils.h"
#include "core/Value.h"
#include "frame/EventCenter.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"

namespace yarv {

enum class FightStep : int32_t {
  AnyState = -1,
  Enter = 0,
  ParkourReady = 1,
  Parkouring = 2,
  ParkourEnd = 3,
  FightReady = 4,
  FightPrepare = 5,
  Fighting = 6,
  FightEnd = 7,
  MovieReady = 8,
  Movie = 9,
  MovieEnd = 10,
  TimeLineStageReady = 11,
  TimeLineStage = 12,
  TimeLineStageEnd = 13,
  AllEnd = 14,
};

// The enumeration's name; the decimal number for a value without one.
std::string FightStepName(FightStep step);
std::optional<FightStep> ParseFightStep(std::string_view text);

template <>
struct EnumTraits<FightStep> {
  static constexpr bool kHasNames = true;
  static std::string ToText(FightStep step) { return FightStepName(step); }
  static std::optional<FightStep> Parse(std::string_view text) { return ParseFightStep(text); }
};

// Gives back what the fight preloader holds, when it exists.
void ReleasePreloads();

// Asks the current mode state for `step` (FightEvent_ChangeStepEvent with the boxed step).
void RequestFightStep(FightStep step);

// The loading panel's ("DownLoadingWaitUI") arguments: the kind second of three.
inline std::vector<Value> LoadingArgs(int32_t kind) { return {Value(), Value(kind), Value()}; }

namespace detail {
void LogMissingStepCallback(FightStep from, FightStep to);
void LogStepCallbackFailure(FightStep to);
}  // namespace detail

template <class T>
class YarvBaseGameState : public GameFramework::Fsm::FsmState<YarvGameRunState> {
 public:
  using FightStep = yarv::FightStep;
  using Machine = GameFramework::Fsm::IFsm<YarvGameRunState>;

  // One transition: from a step (AnyState: any) to a requested step, with the work done on
  // entering it.
  class CChangeStep {
   public:
    CChangeStep(FightStep from, FightStep to, std::function<void()> inCallBack)
        : From(from), To(to), CallBack(std::move(inCallBack)) {
      LogUtils::Assert(static_cast<bool>(CallBack), "FightModule CChangeStep inCallBack == null");
    }
    void Do() {
      LogUtils::Assert(static_cast<bool>(CallBack), "FightModule CChangeStep callBack == null when Do");
      if (CallBack) CallBack();
    }

    FightStep From;
    FightStep To;
    std::function<void()> CallBack;
  };

  explicit YarvBaseGameState(GameFramework::Fsm::FsmEnum id) : FsmState<YarvGameRunState>(id) {}

  // The name of the scene the state entered (set when NotifySceneEnter arrives while the state
  // is current; empty before).
  std::string SceneName;

  // Replaces the table by an empty one; a mode appends its entries after calling this.
  virtual void SetChangeFuntion() { m_changeStepFuntions = std::make_unique<std::vector<CChangeStep>>(); }

  // FightEvent_ChangeStepEvent [FightStep]: queues the step. Anything else is logged and dropped.
  void ChangeStep(Values values) {
    const std::optional<FightStep> to = values.empty() ? std::nullopt : values[0].Get<FightStep>();
    if (!to) {
      LogUtils::LogError("FightModule ChangeStep needs one FightStep");
      return;
    }
    ChangeStep(*to);
  }
  void ChangeStep(FightStep to) { m_stepQueue.push_back(to); }

  // Applies at most one queued request (see the header comment).
  void RealChangeStep() {
    if (m_stepQueue.empty()) return;
    const FightStep to = m_stepQueue.front();
    m_stepQueue.pop_front();
    if (!m_changeStepFuntions) return;
    CChangeStep* match = nullptr;
    for (CChangeStep& c : *m_changeStepFuntions)
      if (c.From == m_currentStep && c.To == to) {
        match = &c;
        break;
      }
    if (!match)
      for (CChangeStep& c : *m_changeStepFuntions)
        if (c.From == FightStep::AnyState && c.To == to) {
          match = &c;
          break;
        }
    if (!match) return;
    if (!match->CallBack) {
      detail::LogMissingStepCallback(m_currentStep, to);
      return;
    }
    m_currentStep = to;
    // A copy: the callback may rebuild the table.
    CChangeStep step = *match;
    try {
      step.Do();
    } catch (...) {
      detail::LogStepCallbackFailure(to);
    }
  }

  // Drops every queued request (every leave does it through OnLeave).
  void ClearChangeStep() { m_stepQueue.clear(); }

  FightStep CurrentStep() const { return m_currentStep; }
  // The table; null until SetChangeFuntion has run.
  const std::vector<CChangeStep>* ChangeStepFuntions() const { return m_changeStepFuntions.get(); }
  size_t QueuedStepCount() const { return m_stepQueue.size(); }

 protected:
  void OnEnter(Machine* fsm) override {
    FsmState<YarvGameRunState>::OnEnter(fsm);
    m_sceneEnter = EventCenter::EventHandler::Bind<&YarvBaseGameState::OnSceneEnter>(this);
    EventCenter::Instance()->Register(EEventKey::NotifySceneEnter, m_sceneEnter);
  }

  void OnLeave(Machine* fsm, bool isShutdown) override {
    if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::NotifySceneEnter, m_sceneEnter);
    ReleasePreloads();
    ClearChangeStep();
    FsmState<YarvGameRunState>::OnLeave(fsm, isShutdown);
  }

  // Appends a transition to the table.
  void AddChangeStep(FightStep from, FightStep to, std::function<void()> callBack) {
    if (!m_changeStepFuntions) m_changeStepFuntions = std::make_unique<std::vector<CChangeStep>>();
    m_changeStepFuntions->emplace_back(from, to, std::move(callBack));
  }
  void SetCurrentStep(FightStep step) { m_currentStep = step; }

  std::unique_ptr<std::vector<CChangeStep>> m_changeStepFuntions;
  FightStep m_currentStep = FightStep::Enter;
  std::deque<FightStep> m_stepQueue;

 private:
  // NotifySceneEnter [scene name].
  void OnSceneEnter(Values values) {
    if (values.empty()) return;
    if (auto name = values[0].Get<std::string>()) SceneName = *name;
  }

  EventCenter::EventHandler m_sceneEnter;
};

}  // namespace yarv
