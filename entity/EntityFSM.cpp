/*
 * Decides which entity states may run side by side and ends those that may not. A table gives each
 * state a row of states it conflicts with, and a reversed copy answers which running states a
 * newcomer displaces. TryPushState asks the table for permission and refuses on conflict, whereas
 * EnterState asks nothing: it first ends the displaced states, then adds the new one. All endings
 * go through EndAt, which takes the state out of the list before its exit runs.
 */
#include "entity/EntityFSM.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "core/LogUtils.h"

namespace yarv::Game::FSM {

namespace {

// A named function rather than a lambda, because OnUpdate compares its address to learn whether
// the machine still uses this comparison.
bool EntityStateEquals(EntityState a, EntityState b) { return a == b; }

bool Lists(const StateTransitionMap::StateSet& set, EntityState state) {
  return std::find(set.begin(), set.end(), state) != set.end();
}

// Call this only from inside a catch block: the bare throw rethrows the exception being handled,
// and without one the program terminates.
void LogCaught(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string(where) + ": " + e.what());
  } catch (...) {
    LogUtils::LogError(std::string(where) + ": unknown exception");
  }
}

}  // namespace

std::string_view EntityStateName(EntityState state) {
  switch (state) {
    case EntityState::Silence: return "Silence";
    case EntityState::Patrol: return "Patrol";
    case EntityState::Controllable: return "Controllable";
    case EntityState::Battle: return "Battle";
    case EntityState::Stun: return "Stun";
    case EntityState::Imprison: return "Imprison";
    case EntityState::Idle: return "Idle";
    case EntityState::Alive: return "Alive";
    case EntityState::Move: return "Move";
    case EntityState::CastSkill: return "CastSkill";
    case EntityState::Jump: return "Jump";
    case EntityState::AirHike: return "AirHike";
    case EntityState::Drop: return "Drop";
    case EntityState::OutOfControl: return "OutOfControl";
    case EntityState::Dead: return "Dead";
  }
  // Reached only by a value outside the listed states, such as a bad cast from an integer.
  return "?";
}

// ---- StateTransitionMap ----

StateTransitionMap::StateTransitionMap() {
  using S = EntityState;
  // A row names the newcomers that conflict with the state while it runs. Through the reversed
  // map, entering one of them ends the state: Jump's row lists AirHike, so entering AirHike ends a
  // running Jump. Stun and Patrol list themselves, so entering either again ends the old one
  // first.
  const auto row = [this](S state, std::initializer_list<S> excludes) { m_mutexMap.Add(state, StateSet(excludes)); };
  row(S::Imprison, {S::Idle, S::Patrol, S::Dead});
  row(S::Stun, {S::Patrol, S::Idle, S::Dead, S::Stun});
  row(S::Dead, {S::Imprison, S::Stun, S::Idle, S::Patrol, S::Silence, S::Battle, S::Controllable, S::OutOfControl,
                S::CastSkill, S::Move, S::Jump, S::Alive, S::AirHike, S::Drop});
  row(S::Idle, {S::Battle, S::Patrol, S::Dead});
  row(S::Patrol, {S::Battle, S::Idle, S::Dead, S::Patrol});
  row(S::Silence, {S::Dead});
  row(S::Battle, {S::Idle, S::Patrol, S::Dead});
  row(S::Controllable, {S::OutOfControl, S::Dead});
  row(S::OutOfControl, {S::Controllable, S::CastSkill, S::Move, S::Jump, S::Dead});
  row(S::CastSkill, {S::Dead});
  row(S::Move, {S::OutOfControl, S::Drop, S::Dead});
  row(S::Jump, {S::Move, S::AirHike, S::Drop, S::Dead});
  row(S::Alive, {S::Dead});
  row(S::AirHike, {S::Drop, S::Dead});
  row(S::Drop, {S::Dead});
  // Must follow the last row, since the reversed map is built from the rows present at this
  // moment.
  GenRelativeMutexMap();
}

void StateTransitionMap::GenRelativeMutexMap() {
  m_relativeMutexMap.Clear();
  for (int32_t i = 0; i < m_mutexMap.Count(); ++i) {
    const auto& pair = m_mutexMap.GetElement(i);
    const EntityState key = pair.Key;
    const StateSet excludes = pair.Value;
    // Turns each entry around: Imprison's row of Idle, Patrol and Dead adds Imprison to the
    // reversed rows of those three. Each set is copied, extended and stored back, and the Lists
    // test keeps a key from entering it twice.
    for (EntityState x : excludes) {
      const int32_t at = m_relativeMutexMap.IndexOfKey(x);
      StateSet set = at >= 0 ? m_relativeMutexMap[x] : StateSet();
      if (!Lists(set, key)) set.push_back(key);
      m_relativeMutexMap.Set(x, set);
    }
  }
}

// Null means the state has no row. The pointer leads into the map itself, so it must not be kept
// across a change of the map.
const StateTransitionMap::StateSet* StateTransitionMap::MutexRow(EntityState state) const {
  return m_mutexMap.IndexOfKey(state) >= 0 ? &m_mutexMap[state] : nullptr;
}

const StateTransitionMap::StateSet* StateTransitionMap::RelativeMutexRow(EntityState state) const {
  return m_relativeMutexMap.IndexOfKey(state) >= 0 ? &m_relativeMutexMap[state] : nullptr;
}

// A pair not listed is free to go. A listed pair passes only if the target has the higher enum
// value, so the numeric order of EntityState acts as a priority. A state that lists itself is
// refused, since its value is not higher than itself: Stun cannot follow Stun here.
bool StateTransitionMap::CanTransToState(EntityState fromState, EntityState toState) const {
  const StateSet* row = MutexRow(fromState);
  if (!row || !Lists(*row, toState)) return true;
  return static_cast<int32_t>(toState) > static_cast<int32_t>(fromState);
}

// One refusing state is enough to block the target. Empty slots are skipped, and an empty list
// allows everything.
bool StateTransitionMap::CanTransToState(EntityState targetState, const RunningStates& existsState) const {
  for (const auto& e : existsState)
    if (e && !CanTransToState(e->Id(), targetState)) return false;
  return true;
}

// Returns a copy the caller may change freely, or null when no row lists the target.
StateTransitionMap::StateList StateTransitionMap::GetRelativeMutexStates(EntityState targetState) const {
  const StateSet* set = RelativeMutexRow(targetState);
  return set ? std::make_shared<std::vector<EntityState>>(*set) : nullptr;
}

StateTransitionMap::StateList StateTransitionMap::GetMutexStates(EntityState targetState) const {
  const StateSet* set = MutexRow(targetState);
  return set ? std::make_shared<std::vector<EntityState>>(*set) : nullptr;
}

StateTransitionMap::StateList StateTransitionMap::GetMutexStates(EntityState targetState,
                                                                 const RunningStates& existsState) const {
  auto list = std::make_shared<std::vector<EntityState>>();
  // Asks in the opposite direction to the CanTransToState overload for running states: here the
  // target is the starting state and each running one the goal. The result is never null, and an
  // id that runs twice appears twice.
  for (const auto& e : existsState)
    if (e && !CanTransToState(targetState, e->Id())) list->push_back(e->Id());
  return list;
}

// ---- EntityFSM ----

EntityFSM::EntityFSM(Entity* host, EntityState id) : Base(id, &EntityStateEquals) {
  // During construction this virtual call reaches EntityFSM's own version, not an override, so a
  // derived class must set up its own links in its constructor.
  ResetEntity(host);
  // The first machine built creates the table, and later ones share it.
  if (!ms_transControll) ms_transControll = std::make_unique<StateTransitionMap>();
}

void EntityFSM::ResetEntity(Entity* host) { m_host = host; }

bool EntityFSM::OnUpdate(float /*deltaTime*/) {
  // The cached flag was computed with plain equality, so it holds only while that comparison is in
  // use. With another one the list has to be searched.
  if (CustomCompare() != &EntityStateEquals) return !ContainsStateID(EntityState::Dead);
  return !m_holdsDead;
}

// Rebuilds the flag that spares OnUpdate a search each frame. It is only as fresh as the last
// call, so this must run after a change to the list or to a child's id.
void EntityFSM::OnSubStatesChanged() {
  m_holdsDead = false;
  for (const StatePtr& s : m_subStates)
    if (s && s->Id() == EntityState::Dead) m_holdsDead = true;
}

void EntityFSM::FixState(EntityState state) {
  m_id = state;
  // The parent's flag depends on its children's ids, so a state that becomes Dead in place has to
  // make the parent recount. Without an EntityFSM parent there is nothing to refresh.
  if (auto* holder = dynamic_cast<EntityFSM*>(parentState)) holder->OnSubStatesChanged();
}

bool EntityFSM::CanPushState(EntityState targetState) const {
  if (!ms_transControll) return true;
  return ms_transControll->CanTransToState(targetState, m_subStates);
}

// Running states are left untouched on refusal. The base class applies the predicate only after
// the table has agreed.
bool EntityFSM::TryPushState(const StatePtr& state, const Predicate& predicate) {
  if (!state || !CanPushState(state->Id())) return false;
  return Base::TryPushState(state, predicate);
}

bool EntityFSM::EnterState(const StatePtr& state) {
  if (!state) return false;
  // Conflicting states finish their exits before the new one is added, so their cleanup cannot
  // undo what the newcomer sets up on entering.
  PopRelativedMutexState(state->Id());
  return AddState(state);
}

bool EntityFSM::EnterState(StatePtr&& state) {
  if (!state) return false;
  // The id is read before the move, which may leave state empty.
  PopRelativedMutexState(state->Id());
  return AddState(std::move(state));
}

void EntityFSM::PopRelativedMutexState(EntityState tag) {
  if (!ms_transControll) return;
  const StateTransitionMap::StateSet* ends = ms_transControll->RelativeMutexRow(tag);
  if (ends) EndStates(*ends);
}

void EntityFSM::EndAt(size_t index) {
  // Outside a pass the slot's reference moves here; inside one the pass keeps the state alive.
  StatePtr held = InPass() ? nullptr : std::move(m_subStates[index]);
  // The raw pointer is taken before the removal, because afterwards the index may refer to another
  // state or to none.
  State* state = held ? held.get() : m_subStates[index].get();
  // Removal comes before Exit, so code run by the exit that ends the same id again does not find
  // this state and exit it twice.
  RemoveStateAt(static_cast<int>(index));
  try {
    state->Exit();
  } catch (...) {
    // An exception stops here, so one failing exit does not keep the callers' loops from ending
    // the remaining states.
    LogCaught("EntityFSM.EndState");
  }
}

void EntityFSM::EndState(EntityState endStateID) {
  // Ends every state with the id, last added first. An exit may itself remove states and shorten
  // the list, so the index is checked again before each access.
  for (size_t i = m_subStates.size(); i-- > 0;)
    if (i < m_subStates.size() && m_subStates[i] && m_subStates[i]->Id() == endStateID) EndAt(i);
}

void EntityFSM::EndState(const State* tagState) {
  if (!tagState) return;
  // Only addresses are compared and tagState is not dereferenced, so the loop can go on after the
  // state has been released.
  for (size_t i = m_subStates.size(); i-- > 0;)
    if (i < m_subStates.size() && m_subStates[i].get() == tagState) EndAt(i);
}

void EntityFSM::EndStates(std::span<const EntityState> endStateIDs) {
  if (endStateIDs.empty()) return;
  for (size_t i = m_subStates.size(); i-- > 0;) {
    if (i >= m_subStates.size() || !m_subStates[i]) continue;
    // The id is copied out first, since EndAt may release the state. One backward sweep serves all
    // the ids, so states end in reverse list order, whatever the order of endStateIDs.
    const EntityState id = m_subStates[i]->Id();
    if (std::find(endStateIDs.begin(), endStateIDs.end(), id) != endStateIDs.end()) EndAt(i);
  }
}

}  // namespace yarv::Game::FSM
