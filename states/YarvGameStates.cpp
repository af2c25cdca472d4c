/*
 * Builds the list of mode states that YarvGameRunState hands to its machine, and defines the entry
 * step of the least states. For four of the modes a factory slot is asked first and a least state
 * stands in when it gives nothing. The slots are read on each build, so a factory filled later
 * counts from the next build.
 */
#include "states/YarvGameStates.h"

#include "core/TypeRegistry.h"
#include "states/GameRunStateSlots.h"

namespace yarv {

// The old input is cleared before the slot is looked at, so an entry without data leaves Input()
// null instead of showing the previous entry's value.
#define YARV_LEAST_MODE_STATE_ENTER(Class)                               \
  void Class::OnEnter(GameRunFsm* fsm) {                                 \
    GameRunState::OnEnter(fsm);                                          \
    m_input = Value();                                                   \
    if (!kDataKey.empty() && fsm->HasData(kDataKey))                     \
      m_input = YarvFsm::GetData<YarvGameRunState>(fsm, kDataKey, true); \
  }                                                                      \
  YARV_REGISTER_TYPE(Class)

YARV_LEAST_MODE_STATE_ENTER(YarvLeastTeamBattleState);
YARV_LEAST_MODE_STATE_ENTER(YarvLeastAIParkourState);
YARV_LEAST_MODE_STATE_ENTER(YarvLeastSTBattleState);
YARV_LEAST_MODE_STATE_ENTER(YarvLeastSurvivalReadyState);

#undef YARV_LEAST_MODE_STATE_ENTER

namespace {

template <class Least>
GameRunStateSlots::StatePtr Slotted(EYarvGameStateType id) {
  // An empty factory and a factory that returns null both fall through to the least state, so the
  // list never receives a null entry from here.
  if (const auto& make = GameRunStateSlots::Get().For(id))
    if (GameRunStateSlots::StatePtr state = make()) return state;
  return std::make_shared<Least>();
}

}  // namespace

std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> MakeGameRunStates() {
  using E = EYarvGameStateType;
  // Position follows id: the seventh entry is the team battle, id 7. Replacements from a slot keep
  // the same place.
  return {std::make_shared<YarvMainCityGameState>(),
          std::make_shared<YarvDungeonGameState>(),
          std::make_shared<YarvArenaGameState>(),
          std::make_shared<YarvGuildGameState>(),
          std::make_shared<YarvGuideGameState>(),
          std::make_shared<YarvSurveyGameState>(),
          Slotted<YarvLeastTeamBattleState>(E::YarvTeamBattleGameState),
          std::make_shared<YarvEndlessTowerGameState>(),
          std::make_shared<YarvSuperGiantGameState>(),
          Slotted<YarvLeastAIParkourState>(E::YarvAIParkourGameState),
          Slotted<YarvLeastSTBattleState>(E::YarvSurvivalTrainGameState),
          Slotted<YarvLeastSurvivalReadyState>(E::YarvSurvivalTrainReadyState)};
}

}  // namespace yarv
