#pragma once
// The entity state machine of every scene actor, and the one table of mutually exclusive entity
// states that decides which states may run together.
//
// An actor's root machine (id Alive) holds the actor's concurrent states; every entity state is
// itself an EntityFSM, and a bare one is a marker state whose only effect is its id in the
// table. Admission (TryPushState) refuses a state X while some running state E lists X in its
// row and X is not greater than E; forced entry (EnterState) first ends every running state
// whose row lists X, newest first, then adds X whatever the table says. Ending a state empties
// its slot and then calls its Exit. The root answers false in the pass in which it first holds
// a Dead sub-state, so from the next frame on nothing of it runs.
//
// Nothing here throws into its caller: an exception from a state's Enter or Exit during these
// operations is logged (the operation answers false or goes on with the next state).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "entity/FSM.h"

namespace yarv::Game {
class Entity;  // the actor component that carries the machine (entity/Entity.h)
}

namespace yarv::Game::FSM {

enum class EntityState : int32_t {
  Silence = -7,
  Patrol = -6,
  Controllable = -5,
  Battle = -4,
  Stun = -3,
  Imprison = -2,
  Idle = -1,
  Alive = 0,
  Move = 100,
  CastSkill = 105,
  Jump = 110,
  AirHike = 111,
  Drop = 121,
  OutOfControl = 1000,
  Dead = 10000,
};

// The enumeration's name; "?" for a value it does not have.
std::string_view EntityStateName(EntityState state);

class StateTransitionMap {
 public:
  using StateSet = std::vector<EntityState>;  // distinct values in insertion order
  using StateList = std::shared_ptr<std::vector<EntityState>>;
  using RunningStates = std::vector<std::shared_ptr<Common::FSM::FSMState<EntityState, float>>>;

  // Builds the literal table, then its inverse.
  StateTransitionMap();
  void GenRelativeMutexMap();

  // True when `fromState` has no row, its row does not list `toState`, or `toState` is greater.
  [[nodiscard]] bool CanTransToState(EntityState fromState, EntityState toState) const;
  // True unless some running state (empty slots skipped) refuses `targetState`.
  [[nodiscard]] bool CanTransToState(EntityState targetState, const RunningStates& existsState) const;
  // New lists; null when the state has no entry.
  [[nodiscard]] StateList GetRelativeMutexStates(EntityState targetState) const;
  [[nodiscard]] StateList GetMutexStates(EntityState targetState) const;
  // The running states that `targetState` may not go to.
  [[nodiscard]] StateList GetMutexStates(EntityState targetState, const RunningStates& existsState) const;

  // The row of a running state; null when it has none. Valid as long as the map.
  const StateSet* MutexRow(EntityState state) const;
  // The states whose rows list `state`, in row order; null when none does.
  const StateSet* RelativeMutexRow(EntityState state) const;

 private:
  Container::Dictionary<EntityState, StateSet> m_mutexMap;
  Container::Dictionary<EntityState, StateSet> m_relativeMutexMap;
};

class EntityFSM : public Common::FSM::FSM<EntityState, float> {
 public:
  using Base = Common::FSM::FSM<EntityState, float>;

  // `host` is not owned: the actor outlives its machines.
  EntityFSM(Entity* host, EntityState id);

  // The process's one table, built by the first machine.
  static const StateTransitionMap* TransControll() { return ms_transControll.get(); }

  // Whether the running sub-states admit `targetState`.
  [[nodiscard]] bool CanPushState(EntityState targetState) const;
  // False for no state or one the running states refuse; otherwise the base push.
  bool TryPushState(const StatePtr& state, const Predicate& predicate = {}) override;
  // Ends the running states whose rows list the state's id, then adds it. False only when the
  // state's own Enter refuses it (the conflicting states are ended even then).
  bool EnterState(const StatePtr& state);
  bool EnterState(StatePtr&& state);
  void PopRelativedMutexState(EntityState tag);
  // End every running sub-state with that id / that very object / any of those ids, newest first.
  void EndState(EntityState endStateID);
  void EndState(const State* tagState);
  void EndStates(std::span<const EntityState> endStateIDs);
  virtual void ResetEntity(Entity* host);
  // Replaces this machine's own id (the machine that holds it recounts its Dead states).
  void FixState(EntityState state);
  Entity* Host() const { return m_host; }

  // The newest running sub-state that is a T; null when none is.
  template <class T>
  std::shared_ptr<T> TryGetState() const {
    for (auto it = m_subStates.rbegin(); it != m_subStates.rend(); ++it)
      if (auto typed = std::dynamic_pointer_cast<T>(*it)) return typed;
    return nullptr;
  }

 protected:
  bool OnUpdate(float deltaTime) override;
  void OnSubStatesChanged() override;
  Entity* m_host = nullptr;

 private:
  // Empties slot `index`, then exits its state (an exception is logged).
  void EndAt(size_t index);
  // Whether a running sub-state has the id Dead, recounted whenever the list or a held state's
  // id changes, so that a pass reads no sub-state for it.
  bool m_holdsDead = false;

  static inline std::unique_ptr<StateTransitionMap> ms_transControll;
};

}  // namespace yarv::Game::FSM
