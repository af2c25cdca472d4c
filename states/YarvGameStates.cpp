#include "states/YarvGameStates.h"

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"

namespace yarv {

void YarvMainCityGameState::OnInit(GameRunFsm* fsm) {
  GameRunState::OnInit(fsm);
  m_fsm = fsm;
  m_handler = EventCenter::EventHandler::Bind<&YarvMainCityGameState::OnChangeGameRunState>(this);
  EventCenter::Instance()->Register(EEventKey::FsmChangeGameRunState, m_handler);
}

void YarvMainCityGameState::OnDestroy(GameRunFsm* fsm) {
  // The machine is rebuilt on every visit: a handler left behind would outlive this state.
  if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::FsmChangeGameRunState, m_handler);
  m_fsm = nullptr;
  GameRunState::OnDestroy(fsm);
}

void YarvMainCityGameState::OnChangeGameRunState(Values values) {
  if (values.empty()) {
    LogUtils::LogError("Error userData");
    return;
  }
  const GameFramework::Fsm::FsmEnum id = GameFramework::Fsm::FsmEnum::FromValue(values[0]);
  if (!m_fsm || !id) {
    LogUtils::LogErrorFormat("FsmChangeGameRunState needs a game-run state id, not '{0}'.", values[0]);
    return;
  }
  ChangeState(m_fsm, id);
}

#define YARV_MODE_STATE_ENTER(Class)                                     \
  void Class::OnEnter(GameRunFsm* fsm) {                                 \
    GameRunState::OnEnter(fsm);                                          \
    m_input = Value();                                                   \
    if (!kDataKey.empty() && fsm->HasData(kDataKey))                     \
      m_input = YarvFsm::GetData<YarvGameRunState>(fsm, kDataKey, true); \
  }                                                                      \
  YARV_REGISTER_TYPE(Class)

YARV_MODE_STATE_ENTER(YarvDungeonGameState);
YARV_MODE_STATE_ENTER(YarvArenaGameState);
YARV_MODE_STATE_ENTER(YarvGuildGameState);
YARV_MODE_STATE_ENTER(YarvGuideGameState);
YARV_MODE_STATE_ENTER(YarvSurveyGameState);
YARV_MODE_STATE_ENTER(YarvTeamBattleGameState);
YARV_MODE_STATE_ENTER(YarvEndlessTowerGameState);
YARV_MODE_STATE_ENTER(YarvSuperGiantGameState);
YARV_MODE_STATE_ENTER(YarvAIParkourGameState);
YARV_MODE_STATE_ENTER(YarvSTBattleGameState);
YARV_MODE_STATE_ENTER(YarvSurvivalTrainReadyState);

#undef YARV_MODE_STATE_ENTER

YARV_REGISTER_TYPE(YarvMainCityGameState);

std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> MakeGameRunStates() {
  return {std::make_shared<YarvMainCityGameState>(),     std::make_shared<YarvDungeonGameState>(),
          std::make_shared<YarvArenaGameState>(),        std::make_shared<YarvGuildGameState>(),
          std::make_shared<YarvGuideGameState>(),        std::make_shared<YarvSurveyGameState>(),
          std::make_shared<YarvTeamBattleGameState>(),   std::make_shared<YarvEndlessTowerGameState>(),
          std::make_shared<YarvSuperGiantGameState>(),   std::make_shared<YarvAIParkourGameState>(),
          std::make_shared<YarvSTBattleGameState>(),     std::make_shared<YarvSurvivalTrainReadyState>()};
}

}  // namespace yarv
