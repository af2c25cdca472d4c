#pragma once
// The input side of one fight: one client per session, made by the session's CreateClient. It
// hands the session's performance actions to the presentation that a higher folder binds into
// `fightPerformance`, reports back when they have been played, and answers the authority question
// of the panel's commands.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "fight/FightAutoFight.h"
#include "fight/FightPerformanceAction.h"
#include "frame/EEventKey.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace yarv {

namespace BattleGame {
class TeamDungeonBattleData;
}
class FightServe;
class FightClient;
class FightUnit;
class FightCalculateInterface;
class GorunData;

// What the fight presentation does for a client; the presentation (above this folder) implements
// it and binds itself into FightClient::fightPerformance. It must unbind itself before it goes.
class FightClientPresentation {
 public:
  virtual ~FightClientPresentation() = default;
  virtual void OnFightPrepare() = 0;
  // One flattened action, in arrival order.
  virtual void OnReciveAction(const PerformanceActionPtr& action) = 0;
  virtual void OnFightClose() = 0;
  virtual void ClearData() = 0;
  // A team-battle round applied to the engine (SurveyFightClient::SysnData).
  virtual void SysnData(const std::vector<std::shared_ptr<FightUnit>>& playerUnits,
                        const std::vector<std::shared_ptr<FightUnit>>& enemyUnits,
                        const std::map<int32_t, std::shared_ptr<GorunData>>& groups, const std::vector<int32_t>& deadList,
                        int32_t round) = 0;
  // A team-battle round's performance is dropped: every running timeline task stops.
  virtual void StopAllTasks() {}

  // --- UI requests and callbacks ---
  // The fight-calculation view over the presentation's copies of both teams: by default the
  // presentation itself when it implements one, else null (the client then finds no units).
  virtual FightCalculateInterface* CalculateView();
  // Swaps the heroes of two slots once the session accepted the move; true when they moved
  // (the default moves nothing).
  virtual bool ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex);
  // Skips the death performance of that unit.
  virtual void AddTargetIndexToJumpDeadAnimation(int32_t targetIndex);
  // Whether a giant battle controller of that group is shown (default: none is).
  [[nodiscard]] virtual bool HasGiantOfGroup(int32_t group) const;
  // The index of the group's unit that a pick lands on first, or -1 (the default).
  virtual int32_t AutoSelectPart(int32_t groupIndex);
  // Switches the scene camera's roll-around control on or off.
  virtual void SetCameraRollAround(bool enabled);
  // Shows again every building hidden for a stage.
  virtual void ShowHiddenBuildings();
  // Moves the scene camera to the fight stage's camera over `seconds`, then calls `done` (may be
  // empty). The default moves nothing and never calls `done`.
  virtual void MoveCameraToStage(float seconds, std::function<void()> done);
  // Makes the group's giant the active monster (-1: none) and the stage camera the third extra
  // camera; with `lockCamera` also stores the stage's view offset and locks the camera on it.
  virtual void FocusGiant(int32_t group, bool lockCamera);
  // Switches the highlight of the group's giant.
  virtual void SetGiantHighlight(int32_t group, bool on);
  // The camera that screen taps are cast from, or null (the default).
  virtual engine::Camera* ClickScreenCamera();
  // The giant group whose body the collider belongs to, or -1 (the default).
  [[nodiscard]] virtual int32_t GiantGroupOfCollider(const engine::Collider& collider) const;
};

class FightClient : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightClient";

  virtual ~FightClient();

  // The session that prepared this client (set by FightServe::FightPrepare); it owns the client,
  // so the pointer stays valid while the client is in use.
  FightServe* fightServer = nullptr;
  // The bound presentation, or null headless (nothing is shown then).
  FightClientPresentation* fightPerformance = nullptr;
  engine::AnyRef fightStage;
  int32_t selectTargetIndex = -1;
  int32_t selectGorunGroup = -1;
  bool mHadNormalAttackGiant = false;
  bool mIsNormalAttackTriggerExecute = false;
  bool IsSupportHeroHintStatus = false;
  std::shared_ptr<FightClientAutoFightManager> AutoFightManager;
  // The player whose round this client hosts (team battle); empty for none.
  std::string mHostRoundPlayerUUID;

  // Clears Global._IsFightingState and _IsExecuteState and empties the state mirror.
  virtual void Open();
  // Tells the presentation that the fight closed.
  virtual void Close();
  // Makes the auto-fight manager once, then the presentation's OnFightPrepare.
  virtual void FightPrepare();
  // Sets Global._IsFightingState.
  virtual void FightStartFighting();
  // The client's own per-frame work; nothing in the base.
  virtual void Execute();
  virtual void ClearData();
  // Sends EEventKey_PlayDungeonBGM without values.
  virtual void PlayMusic();

  // --- UI requests and callbacks ---
  // The panel's requests (and the auto-fight manager's, answered as if tapped). Each reads its
  // payload by type; a short or mistyped payload does nothing, and an index naming no unit of
  // the engine is refused. Registered by Open, removed by Close.
  void OnUIAttackTarget(Values values);
  void OnUINormalAttack(Values values);
  void OnClickOtherGorun(Values values);
  void OnUICastSkillEvent(Values values);
  void OnChangeAuthFightState(Values values);
  void OnChangeSpeedUpState(Values values);
  void OnUIExcute(Values values);
  void OnUIClickSelectTarget(Values values);
  void OnUIClickScreen(Values values);
  void OnHerosReFormantion(Values values);
  void OnChoiceSupportTarget(Values values);
  void OnFightEnterExecuteState(Values values);
  void OnNoticeJumpDeadAnimation(Values values);
  void OnQTEPerformance(Values values);
  // Releases the hero's power skill; refused (false) for a stunned hero with the notice
  // "This soldier is STUN !", without authority, in the execute state, after a normal attack on
  // the giant and for another player's unit. True when the session accepted it.
  bool OnUICastSkill(int32_t heroIndex);
  // The three camera callbacks: back at the stage after a stage performance, the engine entered
  // the execute state, and waiting for input. Each first makes sure of a living target.
  void BackToStage();
  void OnEnterExecuteState(int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger);
  void OnWaitInput();
  // Picks the group's first unit as the target and locks the group's giant.
  void LockGiantAndResetSelect(int32_t groupId);
  // The execute finisher by this hero on the target; true when the session accepted it.
  bool ProcessGoExecuteGiantCommand(int32_t heroIndex);
  void ForceToSetAuthFightStateAtReadytoFight();
  // The current player id passed on to the auto-fight manager.
  void SetCurrentConsolePlayerUUID(const std::string& uuid);
  // The remembered target if it lives, else the session's automatic pick (made the target);
  // null when no enemy lives.
  std::shared_ptr<FightUnit> EnsureLivingTarget();
  // The living units of a group, from the presentation's copies.
  std::vector<std::shared_ptr<FightUnit>> GetLivingUnitsOfGroup(int32_t group);
  // Sets the auto-fight manager's state: `value` with the operation authority, else
  // FST_TeammateRound.
  void SetAuthFightState(FightClientAutoFightManager::FightStateType value);
  // The moments that start the handlers: an action handed to the presentation, and the end of
  // playing what was handed over (called by OnReciveParseAction and OnOneActionEnd).
  void NoteHandedAction(const FightPerformanceAction& action);
  void OnActionsPlayed(const std::string& lastActionType);
  std::string mCurrentConsolePlayerUUID;
  // Set when a player turn's action is handed over; cleared by BackToStage.
  bool mPlayerRoundBegan = false;
  // Set when a stage performance (FPACastSkill) is handed over; cleared when the handed-over
  // actions have been played.
  bool mStagePerformanceHanded = false;

 private:
  // Open registers these handlers on the event bus, Close removes them.
  void RegisterHandlers();
  void UnRegisterHandlers();
  std::vector<std::pair<EEventKey, engine::Delegate<Values>>> m_handlers;
  // Camera callbacks hold it weakly: none runs once the client is gone.
  std::shared_ptr<bool> m_callbackToken = std::make_shared<bool>(true);

 public:

  // Flattens the action (root children hoisted) and passes each entry to OnReciveParseAction.
  void OnReciveAction(const PerformanceActionPtr& action);
  // Hands one entry to the presentation.
  virtual void OnReciveParseAction(const PerformanceActionPtr& action);

  // The handed-over actions have been played (type name of the last one): tells the session,
  // while Global._IsFightingState is set; ignored otherwise.
  void OnOneActionEnd(const std::string& actionType);
  // A stage performance has been played: the session runs the next queued next-step command.
  void OnOneStageComingCurtain();
  // Clears that hero's wait-for-animation flag.
  void OnPlayAnimationOK(int32_t index);
  // Forgets which heroes wait for an animation.
  void ResetHeroAction();
  // Marks a hero as waiting for its animation.
  void SetHeroWaitAnimation(int32_t index);
  [[nodiscard]] bool IsHeroWaitAnimation(int32_t index) const;
  // Stores the pick when the session accepts it; true when it did.
  bool SetTargetIndex(int32_t enemyIndex);
  // True while fighting, when the engine's current player is set and is the local player or the
  // player whose round this client hosts.
  [[nodiscard]] bool CheckHasOperationAuthority() const;

  // --- team battle ---
  // What EEventKey_TeamDungeonSetPlayerStateInBattle tells of a teammate.
  static constexpr int32_t kPlayerAttaching = 0;
  static constexpr int32_t kPlayerDisconnected = 1;
  static constexpr int32_t kPlayerConnected = 2;
  static constexpr int32_t kPlayerAttachOver = -1;
  // The local player of a team battle (the presentation's console player); empty outside one.
  std::string mCurrentPlayerUUID;
  void SetCurrentPlayer(const std::string& uuid);
  // Announces every teammate of the game other than the current player
  // (EEventKey_TeamDungeonAttachPlayerInfoInBattle [seat, uuid, name, avatar, level, cards] and
  // the state attaching), then the state attaching over for the current player.
  void AttachTeamBattlePlayers(const BattleGame::TeamDungeonBattleData& game);
  // EEventKey_TeamDungeonSetPlayerStateInBattle [uuid, state]; a state other than the four is
  // logged and not sent.
  void SetTeamBattlePlayerState(const std::string& uuid, int32_t state);

 private:
  std::set<int32_t> m_waitAnimation;
};

// The client of dungeon fights: announces EEventKey_Battle_Start [Global.curDungeonID] when the
// fight starts.
class DungeonFightClient : public FightClient {
 public:
  static constexpr std::string_view kTypeName = "DungeonFightClient";
  void FightStartFighting() override;
};

// The client of the giant challenge.
class SuperGiantFightClient : public FightClient {
 public:
  static constexpr std::string_view kTypeName = "SuperGiantFightClient";
};

// The client of the runner race's fight session (nothing creates it; it serves the scripts).
// While open it plays the race's scene effect on EEventKey_SuperGiantPlayEff; it plays no music.
class AIParkourFightClient : public FightClient {
 public:
  static constexpr std::string_view kTypeName = "AIParkourFightClient";
  ~AIParkourFightClient() override;
  void Open() override;
  void Close() override;
  void PlayMusic() override;
  // Plays "effects/CJ_Map000_04" at (363, 86, 870) turned (0, -90, 0); the values are ignored.
  void OnPlayEff(Values values);

 private:
  bool m_listening = false;
};

// The client of the search-map stronghold fights.
class SurveyFightClient : public FightClient {
 public:
  static constexpr std::string_view kTypeName = "SurveyFightClient";
  // Forwards a received round's units, groups, dead and round to the presentation.
  void SysnData(const std::vector<std::shared_ptr<FightUnit>>& playerUnits, const std::vector<std::shared_ptr<FightUnit>>& enemyUnits,
                const std::map<int32_t, std::shared_ptr<GorunData>>& groups, const std::vector<int32_t>& deadList,
                int32_t round);
};

}  // namespace yarv
