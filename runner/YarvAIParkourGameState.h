#pragma once
// Game-run state 10: the runner race. The race session stores the battle server's race record
// under "__AIPARKOUR_DUNGOENID" and switches here. The state has no fight session: one
// transition, Enter -> FightReady, the race start.
//
// Entering reads the record once (it also goes to ClinetAIParkourData.mBattleInfo, also when
// absent). Without one it registers nothing and idles. With one it loads the race map ("map{0:D3}"
// of the SceneID of dungeons row 9201001) with the runner camera offsets, and the models of both
// teams in group "FightModule", each card with a cards row listed in card order on its side's
// team (the local player's side by uuid). Once both are ready it requests FightReady: the race
// window "AIParkourFightUI", the two first runners (the local one followed by the camera, the
// opponent's at local z -10 with its AI driver), AIParkourCreatePlayerFinish, the window's
// InitPlayerInfo and the session's GameLoaded.
//
// A fall (ChangeActor) detaches the camera from a local runner and replaces the runner 1.9 s of
// unscaled time later with its side's next hero at the reborn point of the road (the walk over
// SearchRoadList; the first reborn point without one; the world origin without any), set off
// after 2 s; a side with no hero left ends the race: the opponent's out shows "You Win", whose
// confirmation sends the result; the local side's out sends it at once. The first arrival
// (AIParkourArriveEnd) decides, 1 s later. The result goes to the battle server once
// (AIParkourGameover); the game server's finish (OnEndParkour2D) after the end clears the race and
// opens "Parkour2DFightResult" [none, "AIParkour"]. Falls after the end are ignored. Leaving
// cancels pending replacements, closes every window and releases the runners' bundles.
//
// Every timer and callback a visit starts does nothing once that visit has ended.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/EventCenter.h"
#include "net/BattleGame.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

class AIParkourMapBuild;
class ParkerObject;

class YarvAIParkourGameState : public YarvBaseGameState<YarvGameRunState> {
 public:
  static constexpr std::string_view kTypeName = "YarvAIParkourGameState";
  static constexpr int32_t kRaceDungeon = 9201001;
  // Unscaled seconds from a fall to the replacement, and from an arrival to the end.
  static constexpr float kReplaceSeconds = 1.9f;
  static constexpr float kArrivalSeconds = 1.0f;
  static constexpr std::string_view kRaceUI = "AIParkourFightUI";
  static constexpr std::string_view kResultUI = "Parkour2DFightResult";
  static constexpr std::string_view kRunnerBase = "AIParkourBase";

  YarvAIParkourGameState();
  ~YarvAIParkourGameState() override;

  std::vector<std::string> m_loadedList;
  bool isActorPrefabReady = false;
  bool isSceneReady = false;
  std::string FightMapName;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> _BattleData;
  bool m_uiAccessed = false;
  bool isFightUILoad = false;
  uint32_t fightStartTime = 0;
  bool mfollowMe = true;
  engine::Ref<AIParkourMapBuild> parkourMapBuild;
  bool isArriveEnd = false;
  bool isParkourGameOver = false;

  void SetChangeFuntion() override;

  // The first unused model of a side, marked used; empty when every one has run.
  std::string GetNextActorPath(bool isAi);
  // The same; none (rather than an empty path) when every one has run.
  std::optional<std::string> NextActor(bool isAi);
  // A runner with the model `path` under "avatarRoot"; coordinates given as -1 keep the runner's
  // local coordinate. Null when no runner could be made. Engine-owned: a Ref keeps it safely.
  ParkerObject* CreateActorUseLocalPos(float x, float y, float z, const std::string& path, bool isCameraFollow, bool isAi);
  ParkerObject* CreateActorUseWorldPos(float x, float y, float z, const std::string& path, bool isCameraFollow, bool isAi);
  // The runners this visit made, in creation order.
  [[nodiscard]] const std::vector<engine::Ref<ParkerObject>>& Runners() const { return m_runners; }
  // The replacements made after falls in this visit.
  [[nodiscard]] int Replacements() const { return m_replacements; }
  // The replacements waiting for their 1.9 s.
  [[nodiscard]] int PendingReplacements() const { return static_cast<int>(m_pending.size()); }

 protected:
  void OnEnter(Machine* fsm) override;
  void OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;
  void OnDestroy(Machine* fsm) override;

 private:
  void RegisterEvent();
  void UnRegisterEvent();
  void LoadResources();
  void OnMapLoaded(const std::string& mapName);
  void FightReady();
  ParkerObject* CreateActor(const std::string& path, bool isCameraFollow, bool isAi);
  void ChangeActor(const Value& data);
  void ShowGameOverUI();
  void ClearFightResource();
  void CancelReplacements();

  void OnChangeActor(Values values);
  void ExitArenaMatchFight(Values values);
  void onGoToMainCity(Values values);
  void OnAIParkourGameover(Values values);
  void OnAIParkourArriveEnd(Values values);
  void ReciveServerResult(Values values);

  VisitToken m_visit;
  std::unique_ptr<ActorReadyPrfabe> m_actorReady;
  std::vector<engine::Ref<ParkerObject>> m_runners;
  int m_replacements = 0;
  // The data of the replacements waiting (the runners that fell), for their cancellation.
  std::vector<Value> m_pending;
  YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBack m_changeActor;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

}  // namespace yarv
