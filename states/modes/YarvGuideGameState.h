#pragma once
// Game-run state 5, the first-run guide, entered instead of the main city while the player's
// role is not created: it plays the opening movie "OP" and then asks whether to play the
// tutorial dungeon. Yes sets Global::curDungeonID to 1 and switches to the dungeon; no switches
// to the main city and opens the role-naming panel. An answer given after the visit is over
// does nothing.

#include <string_view>

#include "core/Value.h"
#include "frame/EventCenter.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

class YarvGuideGameState final : public YarvBaseGameState<YarvGameRunState> {
 public:
  static constexpr std::string_view kTypeName = "YarvGuideGameState";
  static constexpr std::string_view kMovie = "OP";
  static constexpr std::string_view kQuestionTitle = "NOTICE ";
  static constexpr std::string_view kQuestionText =
      "We've prepared a Tutorial Dungeon for you to learn, would you like to join this virtual scene？";
  static constexpr std::string_view kCreatePlayerNameUI = "CreatePlayerNameUI";
  static constexpr int32_t kTutorialDungeonId = 1;

  YarvGuideGameState() : YarvBaseGameState(EYarvGameStateType::YarvGuideGameState) {}

  // CSE_MovieEnd [movie name]: after "OP", the tutorial question; other movies are ignored.
  void OnMoveEnd(Values values);

  // False while the opening movie plays, true once the player has answered.
  bool isPlayingCG = false;

 protected:
  void OnEnter(Machine* fsm) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;

 private:
  void OnAnswer(bool yes);

  VisitToken m_visit;
  EventCenter::EventHandler m_movieEnd;
};

}  // namespace yarv
