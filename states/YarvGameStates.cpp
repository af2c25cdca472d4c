#include "states/YarvGameStates.h"

#include "core/TypeRegistry.h"

namespace yarv {

#define YARV_MODE_STATE_ENTER(Class)                                     \
  void Class::OnEnter(GameRunFsm* fsm) {                                 \
    GameRunState::OnEnter(fsm);                                          \
    m_input = Value();                                                   \
    if (!kDataKey.empty() && fsm->HasData(kDataKey))                     \
      m_input = YarvFsm::GetData<YarvGameRunState>(fsm, kDataKey, true); \
  }                                                                      \
  YARV_REGISTER_TYPE(Class)

YARV_MODE_STATE_ENTER(YarvTeamBattleGameState);
YARV_MODE_STATE_ENTER(YarvAIParkourGameState);
YARV_MODE_STATE_ENTER(YarvSTBattleGameState);
YARV_MODE_STATE_ENTER(YarvSurvivalTrainReadyState);

#undef YARV_MODE_STATE_ENTER

std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> MakeGameRunStates() {
  return {std::make_shared<YarvMainCityGameState>(),     std::make_shared<YarvDungeonGameState>(),
          std::make_shared<YarvArenaGameState>(),        std::make_shared<YarvGuildGameState>(),
          std::make_shared<YarvGuideGameState>(),        std::make_shared<YarvSurveyGameState>(),
          std::make_shared<YarvTeamBattleGameState>(),   std::make_shared<YarvEndlessTowerGameState>(),
          std::make_shared<YarvSuperGiantGameState>(),   std::make_shared<YarvAIParkourGameState>(),
          std::make_shared<YarvSTBattleGameState>(),     std::make_shared<YarvSurvivalTrainReadyState>()};
}

}  // namespace yarv
