#pragma once
// Game-run state 12: the survival-training hub. The survival manager switches here when the
// mode's base information arrives; a survival battle returns here. It has no steps (an empty
// transition table) and never enters battle mode.
//
// Entering hides the window manager's background effect, registers its handlers and opens the
// page that fits the run: "SurvivalTrainingReadyPageUI" below floor 1, else
// "SurvivalTrainingMainUI" while the survival connection is up, else it asks the survival
// manager for a start (StartSurvival). A pending run end then closes "SurTrainingSearchEventUI"
// and "SurvivalTrainingMainUI" and opens "SurTrainingMapResultUI". It opens "DownLoadingWaitUI"
// (kind 10) and loads "map203"; once there it plays the map's music and posts
// Fight_NoticeResourceLoaded, which it answers on the next frame with OnCloseLoadingUI. No
// models load here (the ready scene places its own).
//
// Handlers: NotifySceneEnter, FightEvent_ChangeStepEvent (dropped: no transitions),
// OnExitArenaMatchFight (to the main city), DungeonExitFromUI (closes "SurvivalTrainingTeamUI"
// and "SurvivalTrainingReadyPageUI", then to the main city), Fight_NoticeResourceLoaded. Leaving
// closes every window and opens "DownLoadingWaitUI" (kind 10); it neither stops the timeline nor
// posts the battle-map exit. Callbacks of a visit do nothing once it has ended.

#include <string>
#include <string_view>

#include "frame/EventCenter.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

class YarvSurvivalTrainReadyState : public YarvBaseGameState<YarvSurvivalTrainReadyState> {
 public:
  static constexpr std::string_view kTypeName = "YarvSurvivalTrainReadyState";
  static constexpr std::string_view kMapPath = "map203";  // __MAPPATH
  static constexpr int32_t kLoadingKind = 10;

  YarvSurvivalTrainReadyState();
  ~YarvSurvivalTrainReadyState() override;

  bool isActorPrefabReady = false;
  bool isSceneReady = false;

  void SetChangeFuntion() override;

 protected:
  void OnEnter(Machine* fsm) override;
  void OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;
  void OnDestroy(Machine* fsm) override;

 private:
  void OpenPage();
  void ReadyResource();
  void OnMapLoaded(const std::string& mapName);
  void OnExitToMainCity(Values values);
  void OnExitArenaMatchFight(Values values);
  void OnNoticeResourceLoaded(Values values);

  VisitToken m_visit;
  EventCenter::EventHandler m_changeStep, m_exitArena, m_exit, m_resourceLoaded;
};

}  // namespace yarv
