#pragma once
// A game-run state that holds some requested changes of state until it is left: while it is
// current, the mode switch (YarvMainCityGameState::GameRunStateChangeState) keeps a change the
// state holds instead of making it, and makes the last one kept right after a change that left
// the state (unless the state then current is that one). The survival battle holds the survival
// ready state this way: a base-info answer that arrives during the battle must not bring the
// ready state in under the running fight.

#include "frame/Fsm.h"

namespace yarv {

class GameRunChangeHold {
 public:
  virtual ~GameRunChangeHold() = default;
  // True when a change to `to` requested now waits until this state is left.
  [[nodiscard]] virtual bool HoldsChangeTo(const GameFramework::Fsm::FsmEnum& to) const = 0;
};

}  // namespace yarv
