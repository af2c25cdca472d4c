#pragma once
// The input side of one fight: one client per session, made by the session's CreateClient. It
// hands the session's performance actions to the presentation that a higher folder binds into
// `fightPerformance`, reports back when they have been played, and answers the authority question
// of the panel's commands.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "fight/FightPerformanceAction.h"

namespace yarv {

namespace BattleGame {
class TeamDungeonBattleData;
}
class FightServe;
class FightClient;
class FightUnit;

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
};

// The client's automatic-fighting helper, made once by FightPrepare.
class FightClientAutoFightManager : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightClient.AutoFightManager";
  explicit FightClientAutoFightManager(FightClient* owner) : client(owner) {}
  FightClient* client;  // the owning client; outlives this object
};

class FightClient : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightClient";

  virtual ~FightClient() = default;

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
