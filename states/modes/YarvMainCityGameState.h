#pragma once
// Game-run state 1, the hub and the default start state. It hosts the game-run mode switch for
// the whole machine (registered when the machine is built, removed when it is destroyed), sets
// the hub up once per visit (on entry, or on the first frame at which the player's data is
// there: pools destroyed, the "MainCity" scene, the cached hub panels reopened, the loading
// panel closed) and serves the step-resource download, which is pumped every frame of a visit
// until its completion callback runs (also in a later visit).
//
// Order of the set-up: timeline stopped, music faded out, the loading panel (only when already
// loaded) shown, the pools "[Effect]" and "[PrefabPool]" destroyed and unused assets unloaded,
// the random-dungeon flag cleared, the scene loaded. Once the scene has loaded: the activation
// event (when m_firstInMainCity is set), the scene's music, "MainUI" (opened when not cached,
// the loading panel closed once it is open), the cached panels reopened (the loading panel
// closed right after them when "MainUI" was cached), the level-up panel, the panels queued for
// reopening, the survival result, the tutorial trigger EntryMainCity and GetActivityList.
// Callbacks of a visit (scene, panel loads) do nothing once it is left.
//
// Leaving stops the timeline and the activity timers; unless the machine shuts down, it opens
// the loading panel and, once that is open, records the open panels as the cache of "MainCity".

#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "frame/EventCenter.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

class YarvMainCityGameState final : public YarvBaseGameState<YarvGameRunState> {
 public:
  static constexpr std::string_view kTypeName = "YarvMainCityGameState";
  // The hub scene (the name is also the key of its panel cache).
  static constexpr std::string_view kMapName = "MainCity";
  static constexpr std::string_view kMainUI = "MainUI";
  static constexpr std::string_view kLoadingUI = "DownLoadingWaitUI";
  static constexpr std::string_view kLevelUpUI = "LevelUpgradeUI";
  static constexpr std::string_view kSurvivalEventUI = "SurTrainingSearchEventUI";
  static constexpr std::string_view kSurvivalResultUI = "SurTrainingMapResultUI";
  static constexpr std::string_view kEffectPool = "[Effect]";
  static constexpr std::string_view kPrefabPool = "[PrefabPool]";
  // The loading panel's second argument on the hub set-up and on leaving.
  static constexpr int32_t kLoadingEnterKind = 2;
  static constexpr int32_t kLoadingLeaveKind = 6;

  // When set, the next hub scene load sends "activation (lv1)" and clears it; only scripts set
  // it.
  static inline bool m_firstInMainCity = false;

  YarvMainCityGameState() : YarvBaseGameState(EYarvGameStateType::YarvMainCityGameState) {}

  // FsmChangeGameRunState [EYarvGameStateType]: changes the machine to that state; a switch to
  // the current state does nothing; a value that is no enumeration reaches the machine, which
  // logs "State enum is invalid.". A change the current state holds (GameRunChangeHold.h) is
  // kept and made right after the next change that leaves that state.
  void GameRunStateChangeState(Values values);
  // SendStepDownloadReward: the step-download reward request to the game server.
  void SendStepDownloadReward(Values values);
  // DownloadStepResourceInMainCity [position]: starts the step download of that position.
  void DownloadStepResource(Values values);
  // The hub set-up (see the file comment).
  void OnEnterMainCity();

  // The hub has been set up in this visit.
  bool Initialized() const { return m_init; }
  // A step download is running and pumped each frame of a visit.
  bool NeedUpdate() const { return *m_needUpdate; }

 protected:
  void OnInit(Machine* fsm) override;
  void OnDestroy(Machine* fsm) override;
  void OnEnter(Machine* fsm) override;
  void OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;

 private:
  void OnMainCitySceneLoaded(const std::string& sceneName);

  Machine* m_fsm = nullptr;
  bool m_init = false;
  // Shared with the running download's completion callback, which holds it weakly.
  std::shared_ptr<bool> m_needUpdate = std::make_shared<bool>(false);
  VisitToken m_visit;
  EventCenter::EventHandler m_changeState;
  // A change a state held, made once that state is left (empty: none).
  GameFramework::Fsm::FsmEnum m_heldChange;
  EventCenter::EventHandler m_sendReward;
  EventCenter::EventHandler m_downloadStep;
};

}  // namespace yarv
