/*
 * Runs the first-run sequence as a chain of callbacks: entry registers for the movie-end event and
 * starts the movie, the matching end event opens a yes/no box, and the answer sends a game-run
 * change over the event centre. The change itself is made by the main city state's handler for
 * FsmChangeGameRunState. Between OnEnter and OnLeave, m_visit guards the answer callback, which
 * captures this.
 */
#include "states/modes/YarvGuideGameState.h"

#include <optional>
#include <string>

#include "assets/AudioManager.h"
#include "assets/MovieManager.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvGuideGameState);

namespace {
void SwitchGameRun(EYarvGameStateType to) { EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(to)}); }
}  // namespace

void YarvGuideGameState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
  m_visit.Begin();
  if (auto* audio = LiveInstance<YarvGame::AudioManager>())
    audio->StopTargetSoundType(YarvGame::AudioManager::PlaySoundType::Music);
  isPlayingCG = false;
  m_movieEnd = EventCenter::EventHandler::Bind<&YarvGuideGameState::OnMoveEnd>(this);
  // Registered before PlayMovie, so an end event sent from within that call would still arrive.
  EventCenter::Instance()->Register(EEventKey::CSE_MovieEnd, m_movieEnd);
  Global::LogEvent("CGbegin", "{}", false);
  if (auto* movies = LiveInstance<YarvGame::MovieManager>()) movies->PlayMovie(std::string(kMovie));
}

void YarvGuideGameState::OnMoveEnd(Values values) {
  if (values.empty() || values[0].Get<std::string>() != std::optional<std::string>(kMovie)) return;
  Global::LogEvent("ZerostageMessage", "{}", false);
  Message* box = LiveInstance<Message>();
  if (!box) return;
  box->ShowYesAndNo(std::string(kQuestionTitle), std::string(kQuestionText),
                    m_visit.Guard([this](bool yes) { OnAnswer(yes); }), true);
}

void YarvGuideGameState::OnAnswer(bool yes) {
  isPlayingCG = true;
  if (yes) {
    // The id is in place before the switch is sent, so code run by the switch already sees it.
    Global::curDungeonID = kTutorialDungeonId;
    Global::LogEvent("ZerostageEnter", "{}", false);
    SwitchGameRun(EYarvGameStateType::YarvDungeonGameState);
    return;
  }
  Global::LogEvent("ZerostageSkip", "{}", false);
  SwitchGameRun(EYarvGameStateType::YarvMainCityGameState);
  // Requested after the switch: if the switch is carried out inside SendNotify, the CloseAll in
  // OnLeave has already run and cannot close this panel.
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(kCreatePlayerNameUI), [](UIBase*) {});
}

void YarvGuideGameState::OnLeave(Machine* fsm, bool isShutdown) {
  if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::CSE_MovieEnd, m_movieEnd);
  m_visit.End();
  if (!isShutdown)
    if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  YarvBaseGameState::OnLeave(fsm, isShutdown);
}

}  // namespace yarv
