#pragma once
// The game-run states that live with their modes, above states/: one factory per state id,
// filled by the mode's folder when the program loads (runner/, survival/, modes/). The machine
// is built by MakeGameRunStates (states/YarvGameStates.h), which takes a filled factory's state
// and otherwise the least state of that id (it only takes its input).

#include <functional>
#include <memory>

#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"

namespace yarv {

struct GameRunStateSlots {
  using StatePtr = std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>;
  using Factory = std::function<StatePtr()>;

  // The factory of state `id` (1 to 12); an empty function is the least state. Another id
  // answers a slot that MakeGameRunStates never reads.
  Factory& For(EYarvGameStateType id);

  static GameRunStateSlots& Get();

 private:
  Factory m_factories[13];
};

}  // namespace yarv
