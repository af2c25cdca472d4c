#pragma once
// The game-run machine's states, one per mode, on the mode-state base (states/modes/). The
// main-city state (states/modes/YarvMainCityGameState.h) serves the requests for a change of mode
// (FsmChangeGameRunState); each mode state below takes its input from the game-run machine's data
// slot on entering.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"
#include "states/modes/YarvArenaGameState.h"
#include "states/modes/YarvBaseGameState.h"
#include "states/modes/YarvDungeonGameState.h"
#include "states/modes/YarvGuideGameState.h"
#include "states/modes/YarvMainCityGameState.h"
#include "states/modes/YarvSuperGiantGameState.h"
#include "states/modes/YarvSurveyGameState.h"

namespace yarv {

using GameRunState = YarvBaseGameState<YarvGameRunState>;
using GameRunFsm = GameFramework::Fsm::IFsm<YarvGameRunState>;

// The least state of a mode whose state lives above states/ (GameRunStateSlots), used while
// that slot is empty: on entering it takes (and removes) its input slot, when it has one, and
// does nothing else. The machine keys its states by class: one class per id.
#define YARV_LEAST_MODE_STATE(Class, Id, Key)                           \
  class Class final : public GameRunState {                             \
   public:                                                              \
    static constexpr std::string_view kTypeName = #Class;               \
    static constexpr std::string_view kDataKey = Key;                   \
    Class() : GameRunState(EYarvGameStateType::Id) {}                   \
    void OnEnter(GameRunFsm* fsm) override;                             \
    /* The input taken on the last entry (null when there was none). */ \
    const Value& Input() const { return m_input; }                      \
                                                                        \
   private:                                                             \
    Value m_input;                                                      \
  }

YARV_LEAST_MODE_STATE(YarvLeastTeamBattleState, YarvTeamBattleGameState, YarvFsm::kTeamDungeonBattleData);
YARV_LEAST_MODE_STATE(YarvLeastAIParkourState, YarvAIParkourGameState, YarvFsm::kAIParkourDungeonId);
YARV_LEAST_MODE_STATE(YarvLeastSTBattleState, YarvSurvivalTrainGameState, "");
YARV_LEAST_MODE_STATE(YarvLeastSurvivalReadyState, YarvSurvivalTrainReadyState, "");

#undef YARV_LEAST_MODE_STATE

// The twelve states in id order 1 to 12, fresh objects: 7, 10, 11 and 12 from their filled
// GameRunStateSlots factories, else least states.
std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> MakeGameRunStates();

}  // namespace yarv
