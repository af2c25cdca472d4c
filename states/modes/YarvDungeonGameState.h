#pragma once
// Game-run state 2: one story dungeon from entry to result. The entry reads Global.curDungeonID,
// fills the "fightData" object from that dungeons row, loads the map "map{0:D3}" and the
// fighters' models of the group "FightModule"; once both are in (and no storyline plays) the walk
// (ToNext) takes the actions off the front of the list one by one and requests the step chain of
// each through the fight-step machine: movie, runner stretch, timeline stage, fight area. The end
// of the run (AllEnd) reports the result on the event bus and opens the result panel; leaving
// (DungeonExitFromUI) switches the machine to the main city.
//
// Each frame: the queued step first, then the walk (while at Enter), the fight session's pump
// (FightPrepare, Fighting), the runner stretch (Parkouring) and the timeline.
//
// Callbacks a visit starts (scene load, panel loads, timers, the storyline wait) do nothing once
// that visit is over. Without a usable dungeon id the state logs and stays idle until it is left.
// A fight or runner stretch that ends neither won nor lost ends the run as a loss. Leaving
// destroys the visit's "fightData" object and gives back every bundle the visit loaded, once.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "fight/ActorData.h"
#include "fight/DungeonModel.h"
#include "fight/FightData.h"
#include "fight/FightServe.h"
#include "fight/FightTypes.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightStage.h"
#include "frame/EventCenter.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "states/modes/ParkourStretch.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"
#include "tables/DungeonTables.h"

namespace yarv {

class ActorTimeLineStage;

class YarvDungeonGameState final : public YarvBaseGameState<YarvGameRunState> {
 public:
  static constexpr std::string_view kTypeName = "YarvDungeonGameState";
  static constexpr std::string_view kFightModule = "FightModule";
  static constexpr std::string_view kLoadingUI = "DownLoadingWaitUI";
  static constexpr int32_t kLoadingKind = 6;
  static constexpr int32_t kTutorialDungeonId = 1;
  static constexpr std::string_view kParkourBase = "ParkourBase";
  // The origin of a special timeline stage, far from the map.
  static constexpr float kSpecStageX = -4000;
  static constexpr float kSpecStageFarClip = 4000;
  static constexpr std::string_view BATTLE_AREA_LOAD_PATH = "maps/BattleArea";

  YarvDungeonGameState() : YarvBaseGameState(EYarvGameStateType::YarvDungeonGameState) {}

  // --- the visit's data ---
  std::vector<std::string> m_loadedList;
  int32_t m_curPlayBgmId = -9;
  bool m_isActorPrefabReady = false;
  bool m_isSceneReady = false;
  bool m_isPlayingStory = false;
  engine::Ref<ParkourSceneBase> m_parkourScene;
  engine::Ref<FightStage> m_fightStage;
  std::shared_ptr<DungeonFight> m_fightcontroller;
  engine::Ref<FightPerformance> m_fightPerformance;
  // Every presentation of this visit, destroyed when the visit is left: a pending result
  // window of a left visit must not open later.
  std::vector<engine::Ref<FightPerformance>> m_visitPerformances;
  engine::Ref<FightData> m_fightData;
  std::shared_ptr<Dungeon::Action> m_currentDungeonAction;
  std::vector<engine::Ref<engine::SceneObject>> m_heroesModel;
  bool m_uiAccessed = false;
  FightResult m_dungeonResult = FightResult::Win;
  std::shared_ptr<Dungeon::Dungeon> mCurrentDungeon;
  std::string m_timeLineStageBattleType;
  bool m_isSpecStage = false;
  int32_t m_maxRound = 100;
  int32_t m_victoryRound = -1;
  int32_t m_alivePlayerCount = -1;
  std::shared_ptr<DataBase::dungeons_LocalDataTable> m_dungeonsLocalDataTable;
  float m_fieldOfViewBeforeStageStart = 60;
  // The stage now playing, one for the process (null when none; valid while it plays).
  static inline ActorTimeLineStage* curPlayingStage = nullptr;
  bool m_existFightStep = false;
  std::string m_parkourModlePath;
  std::set<int32_t> _skills;
  std::optional<std::string> FightMusicID;
  float _oldSceneCameraOrigClippingPlanesFar = 1000;
  bool oldFog = false;

  // Loads of the fighters' models; tests replace the loader (null: the resource loader's).
  static inline std::function<std::unique_ptr<ActorReadyPrfabe>()> MakeActorLoader;
  // The visit has a dungeon to play (false: idle until the state is left).
  bool HasDungeon() const { return m_hasDungeon; }
  // The storyline-trigger wait of this visit is pending.
  bool WaitingForStoryline() const { return m_waitStoryline; }

  // --- event handlers (values as the bus hands them) ---
  void HandlerSceneEnter(Values values);
  void OnMoveEnd(Values values);
  void OnPlayStoryline(Values values);
  void OnStorylineEnd(Values values);
  void OnReciveExitFromUI(Values values);
  void OnReciveReplayFromUI(Values values);
  void OnNewDungeonMethod(Values values);
  void OnNoticeResourceLoaded(Values values);
  void OnFightFromUI(Values values);
  // [0 or 1]: the run's result (other values keep it), then the result event.
  void ShowResult(Values values);
  // [0 or 1]: a loss ends the fight, a win walks on.
  void ShowEXResult(Values values);
  void PlayDungeonBGM(Values values);
  // Only while a timeline stage plays: ends the run at once.
  void SkipZeroStage(Values values);
  void HandlerActorPrefabAllReady(const std::string& group);

  // Takes the next action off the list and requests its steps (see the action types).
  void ToNext();
  // Hides the message cover, closes "FightUI", ends the session, drops the presentation and the
  // extra cameras, clears the dungeon cache's detail.
  void ClearFightResource();

  // --- step callbacks ---
  void PlayMapMusic();
  void ParkourReady();
  void CreateParkourPlayer();
  void ParkourStart();
  void ParkourEnd();
  void ParkouToAllEnd();
  void ToMovieReady();
  void ToMovie();
  void ToMovieEnd();
  void TimeLineStageReady();
  void TimeLineStage();
  void TimeLineStageEnd();
  void ReadyToFightReady();
  void FightReady();
  void FightPrepare();
  void FightStart();
  void FightEnd();
  void ToAllEnd();
  void EnterToParkourReady() { ParkourReady(); }
  void ParkourEndToFightReady() { FightReady(); }
  void FightEndToNextFightReady() { FightReady(); }
  void FightEndToParkourReady() { ParkourReady(); }

  void SetChangeFuntion() override;

 protected:
  void OnEnter(Machine* fsm) override;
  void OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;

 private:
  struct Handler {
    EEventKey key;
    EventCenter::EventHandler handler;
  };
  // FightEvent_ChangeStepEvent [FightStep].
  void OnChangeStep(Values values);
  bool IsTutorial() const;
  void ReadyResource();
  void OnSceneLoaded(const std::string& sceneName);
  void StopMusic();
  void OpenPanel(const std::string& name, std::vector<Value> args = {});
  void OpenLoadingPanel(std::function<void()> onOpen = {});
  void RemoveEvents();
  void DestroyFightData();
  // The result of a fight or stretch as the run takes it: a win, or else a loss.
  void WalkOnOrEnd();
  int32_t GameType() const;
  void SendVictory(int32_t starBits);
  void SendResultTips(const char* outcome);

  VisitToken m_visit;
  std::vector<Handler> m_handlers;
  std::unique_ptr<ActorReadyPrfabe> m_actorReady;
  bool m_hasDungeon = false;
  bool m_waitStoryline = false;
};

}  // namespace yarv
