/*
 * Ties the lifetime of the game-run machine to one state of the main machine. Entry creates the
 * machine with this object as its owner, publishes it through YarvFsm and only then starts a mode
 * in it. Leaving destroys it and clears the published pointer, unless the program is shutting
 * down.
 */
#include "states/YarvGameRunState.h"

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "fightview/FightPerformance.h"
#include "frame/FsmComponent.h"
#include "states/YarvGameStates.h"

namespace yarv {

using GameFramework::Fsm::FsmComponent;
using GameFramework::Fsm::FsmEnum;

YARV_REGISTER_TYPE(YarvGameRunState);

void YarvGameRunState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  FsmComponent* fsmComponent = FsmComponent::Instance();
  const auto states = MakeGameRunStates();
  fsmComponent->CreateFsm<YarvGameRunState>(this, states);
  YarvFsm::SetGameRunFsm(fsmComponent->GetFsm<YarvGameRunState>());
  // A fight's battle area is named after the scene of the current mode state.
  FightPerformanceSlots::CurrentSceneName() = [] {
    // Looked up again on each call, so the name follows mode changes and is empty while no machine
    // or mode state is current.
    const auto& machine = YarvFsm::GameRunFsm();
    const auto* state = machine ? dynamic_cast<const GameRunState*>(machine->CurrentState()) : nullptr;
    return state ? state->SceneName : std::string();
  };
  const auto& gameRun = YarvFsm::GameRunFsm();
  if (!gameRun) {
    LogUtils::LogError("YarvGameRunState: the game-run state machine could not be built.");
    return;
  }
  FsmEnum start;
  // The final argument removes the data as it is read, so a later entry without a request does not
  // reuse an old mode.
  if (fsm->HasData(YarvFsm::kChange2GameRunData))
    start = FsmEnum::FromValue(YarvFsm::GetData<GameEntry>(fsm, YarvFsm::kChange2GameRunData, true));
  if (start)
    gameRun->Start(start);
  else
    gameRun->Start<YarvMainCityGameState>();
}

void YarvGameRunState::OnLeave(GameEntryFsm* fsm, bool isShutdown) {
  if (!isShutdown) {
    // The Inited test keeps Instance from being called on an absent component; the published
    // pointer is cleared either way.
    if (FsmComponent::Inited()) FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
    YarvFsm::SetGameRunFsm(nullptr);
  }
  GameEntryState::OnLeave(fsm, isShutdown);
}

}  // namespace yarv
