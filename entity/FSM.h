#pragma once
// The hierarchical state machine: a machine is itself a state and runs any number of sub-states
// side by side. Instantiated as FSM<EntityState, float> for the entity machines.
//
// One pass (`FSM::Update`): the machine's own step (OnUpdate), then every sub-state by index,
// re-reading the count before each step, so that a state appended during the pass is updated in
// it. A sub-state whose Update answers false has its slot emptied and is then exited, before the
// next one updates. Empty slots are removed once, at the end of the pass, keeping the order of
// the others. The machine's own false answer still lets the sub-states run once in that pass;
// from the next pass on nothing runs. An exception during a pass is logged, the rest of that
// pass is skipped and the list is not compacted; the pass answers the updating flag as it then
// stands. A pass allocates nothing (but the first time it ends a state).
//
// States are shared objects. A state removed during a pass stays alive until the pass ends, so
// a state may end itself (or others) from inside its own Update.

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/LogUtils.h"
#include "core/Value.h"

namespace yarv::Common::FSM {

template <class DT>
class IState {
 public:
  virtual ~IState() = default;
  virtual void Init(const Value& param) = 0;
  virtual bool Enter() = 0;
  virtual bool Update(DT deltaTime) = 0;
  virtual void Exit() = 0;
  virtual void Reset() = 0;
  virtual void Destroy() = 0;
};

template <class ID, class DT>
class FSMState : public IState<DT> {
 public:
  explicit FSMState(ID id) : m_id(id) {}
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  ID Id() const { return m_id; }
  bool IsUpdating() const { return m_updating; }
  // The machine that holds this state; null while it is not held. Not owning: a machine clears
  // it when it exits the state or is destroyed itself.
  FSMState* parentState = nullptr;

  void Init(const Value& param) override { OnInit(param); }
  // True when the state agreed to run; the answer is also the updating flag.
  bool Enter() override {
    m_updating = OnEnter();
    return m_updating;
  }
  bool Update(DT deltaTime) override { return OnUpdate(deltaTime); }
  void Exit() override { OnExit(); }
  void Reset() override { OnReset(); }
  void Destroy() override { OnDestroy(); }

 protected:
  virtual void OnInit(const Value& param) = 0;
  virtual bool OnEnter() = 0;
  virtual bool OnUpdate(DT deltaTime) = 0;
  virtual void OnExit() = 0;
  virtual void OnReset() = 0;
  virtual void OnDestroy() = 0;

  ID m_id;
  bool m_updating = true;
};

template <class ID, class DT>
class FSM : public FSMState<ID, DT> {
 public:
  using State = FSMState<ID, DT>;
  using StatePtr = std::shared_ptr<State>;
  // The identifier comparison: one per instantiation, shared by all its machines.
  using IdCompare = bool (*)(ID, ID);
  // Decides whether a state may be added; called before the state's Enter.
  using Predicate = std::function<bool(const StatePtr&)>;

  // `idCompareFunc`, when given, becomes the comparison of every machine of this instantiation.
  explicit FSM(ID id, IdCompare idCompareFunc = nullptr) : State(id) {
    if (idCompareFunc) ms_customCompare = idCompareFunc;
  }
  ~FSM() override {
    for (const StatePtr& s : m_subStates)
      if (s && s->parentState == this) s->parentState = nullptr;
  }

  static IdCompare CustomCompare() { return ms_customCompare; }

  bool Update(DT deltaTime) override {
    if (!this->m_updating) return false;
    try {
      this->m_updating = State::Update(deltaTime);
    } catch (...) {
      LogPassFailure();
      return this->m_updating;
    }
    if (!m_subStates.empty()) UpdateSubStates(deltaTime);
    return this->m_updating;
  }

  // Adds a running sub-state. False (the list unchanged) for no state, a rejecting predicate
  // (Enter is not called) or a state whose Enter refuses. A predicate or Enter that throws is
  // logged and counts as a refusal.
  bool AddState(const StatePtr& state, const Predicate& predicate = {}) { return Add(state, predicate); }
  // The same; the list takes over the reference when the state is added (a refused one stays
  // with the caller).
  bool AddState(StatePtr&& state, const Predicate& predicate = {}) { return Add(std::move(state), predicate); }
  // The admission point that subclasses put their checks in front of.
  virtual bool TryPushState(const StatePtr& state, const Predicate& predicate = {}) {
    return AddState(state, predicate);
  }

  // Empties the slot (kept until the end of the current or next pass). Does not call Exit.
  void RemoveStateAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_subStates.size()) return;
    if (m_passDepth > 0 && m_subStates[index]) m_retired.push_back(std::move(m_subStates[index]));
    m_subStates[index] = nullptr;
    m_sweep = true;
    OnSubStatesChanged();
  }

  [[nodiscard]] bool ContainsStateID(ID id) const { return ContainsStateID(id, m_subStates); }
  [[nodiscard]] static bool ContainsStateID(ID id, const std::vector<StatePtr>& list) {
    for (const StatePtr& s : list)
      if (s && ms_customCompare(s->Id(), id)) return true;
    return false;
  }
  // Without `checkAll`: true when some running state has one of `ids`. With it: true once every
  // distinct identifier of `ids` is held by some running state. An empty `ids` gives false.
  [[nodiscard]] bool ContainsAnyStateID(std::span<const ID> ids, bool checkAll) const {
    return ContainsAnyStateID(ids, m_subStates, checkAll);
  }
  [[nodiscard]] static bool ContainsAnyStateID(std::span<const ID> ids, const std::vector<StatePtr>& list,
                                               bool checkAll) {
    if (ids.empty() || list.empty()) return false;
    std::vector<ID> pending;
    for (ID id : ids)
      if (std::find(pending.begin(), pending.end(), id) == pending.end()) pending.push_back(id);
    for (const StatePtr& s : list) {
      if (!s) continue;
      for (ID id : ids) {
        if (!ms_customCompare(s->Id(), id)) continue;
        std::erase(pending, id);
        if (!checkAll || pending.empty()) return true;
        break;
      }
    }
    return false;
  }

  // The running sub-states in the order added; empty slots are null.
  const std::vector<StatePtr>& SubStates() const { return m_subStates; }
  const Value& ParamData() const { return m_paramData; }

 protected:
  void OnInit(const Value& param) override { m_paramData = param; }
  bool OnEnter() override {
    this->m_updating = true;
    return true;
  }
  bool OnUpdate(DT) override { return true; }
  void OnExit() override {
    this->Reset();
    this->m_updating = false;
    this->parentState = nullptr;
  }
  void OnReset() override {}
  // After a state was added to the list or its slot emptied (not when empty slots are dropped).
  virtual void OnSubStatesChanged() {}
  // True while a pass of this machine runs (its emptied slots' states are kept until it ends).
  bool InPass() const { return m_passDepth > 0; }
  void OnDestroy() override {
    // A copy: a state's Destroy may touch this list.
    std::vector<StatePtr> states = std::move(m_subStates);
    m_subStates.clear();
    OnSubStatesChanged();
    for (const StatePtr& s : states)
      if (s) s->Destroy();
    // Destroyed from inside a pass: the state being updated must outlive it.
    if (m_passDepth > 0)
      for (StatePtr& s : states)
        if (s) m_retired.push_back(std::move(s));
  }
  std::vector<StatePtr> m_subStates;
  Value m_paramData;
  bool m_sweep = false;

 private:
  template <class P>
  bool Add(P&& state, const Predicate& predicate) {
    if (!state) return false;
    try {
      if (predicate && !predicate(state)) return false;
      state->parentState = this;
      if (!state->Enter()) return false;
    } catch (...) {
      LogPassFailure();
      return false;
    }
    m_subStates.push_back(std::forward<P>(state));
    OnSubStatesChanged();
    return true;
  }
  // The walk over the sub-states, compaction included (kept out of Update, whose own step is
  // all that most states run).
  [[gnu::noinline]] void UpdateSubStates(DT deltaTime) {
    ++m_passDepth;
    try {
      for (size_t i = 0; i < m_subStates.size(); ++i) {
        State* s = m_subStates[i].get();
        if (!s) continue;
        if (!s->Update(deltaTime)) {
          RemoveStateAt(static_cast<int>(i));
          s->Exit();
        }
      }
      if (m_sweep) {
        std::erase(m_subStates, nullptr);
        m_sweep = false;
      }
    } catch (...) {
      LogPassFailure();
    }
    if (--m_passDepth == 0 && !m_retired.empty()) m_retired.clear();
  }
  // Logs the exception in flight.
  static void LogPassFailure() {
    try {
      throw;
    } catch (const std::exception& e) {
      LogUtils::LogError(std::string(e.what()));
    } catch (...) {
      LogUtils::LogError("unknown exception in a state machine pass");
    }
  }

  static bool DefaultCompare(ID a, ID b) { return a == b; }
  static inline IdCompare ms_customCompare = &DefaultCompare;

  int m_passDepth = 0;
  // States whose slots were emptied during a pass, kept alive until it ends.
  std::vector<StatePtr> m_retired;
};

}  // namespace yarv::Common::FSM
