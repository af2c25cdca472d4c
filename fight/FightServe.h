#pragma once
// The controller of one fight: owns the engine and one client and is the only place where the two
// meet. A mode state makes one session per fight and, in this order: Open, OnGetFightData,
// FightPrepare, FightStartFighting, Update once per frame while its fight step is FightPrepare or
// Fighting, then FightClose (directly or through the end of the fight) and Close.
//
// Time and order of Update (each stop ends the frame's step):
//   nothing while the state is `end` or no engine is built; every queued action is handed to the
//   client in this frame, in queue order, and the step stops; the client's Execute; nothing more
//   until the client reported (OnOneActionEnd) that it played them; a decided result ends the
//   fight; a new engine round resets the round flags; when no player unit can act (and no combo or
//   execute is pending) the rest of the round is played automatically, one attempt per frame.
//   So the last actions of a fight, the result included, are played before OnEndFight.
//
// Closing: FightClose is idempotent; after it (and before an engine exists) the panel commands
// and the QTE result are refused. A session destroyed without FightClose still takes its engine
// out of the registry, so the next session's engine registers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/FightClient.h"
#include "fight/FightTypes.h"

namespace yarv {

class FightCore;
class FightUnit;

// What the session asks of the folders above it, filled by them at start-up. An empty slot logs
// once and does as noted.
struct FightSessionSlots {
  // Base and timeline time scales back to 1 (empty: the engine's time scale back to 1).
  static std::function<void()>& SetDefaultToTimeScale();
  // The boxed fight step of this number for FightEvent_ChangeStepEvent (empty: the number).
  static std::function<Value(int32_t step)>& FightStep();
};

class FightServe : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightServe";

  enum class FightState : int32_t { prepare = 0, fighting = 1, end = 2 };
  // The fight step that SendEndEvent requests.
  static constexpr int32_t kFightEndStep = 7;

  // Initial values, then CreateClient: the session has its client at once.
  FightServe();
  ~FightServe() override;
  FightServe(const FightServe&) = delete;
  FightServe& operator=(const FightServe&) = delete;

  std::vector<std::shared_ptr<ActorData>> heroes;
  std::shared_ptr<Dungeon::DAFightArea> dungeonMonsterData;
  std::shared_ptr<FightClient> fightClient;
  std::shared_ptr<FightCore> core;
  int32_t selectTargetIndex = -1;
  bool _EnemyCanFight = true;
  bool isLoadData = false;
  bool isPerformance = false;
  FightState _State = FightState::end;
  int32_t currentRound = 0;
  int32_t autoFightRound = 0;
  bool firstEnemyAttack = true;
  // The fight id of the engines this session builds: 0, unless sessions live side by side in
  // one process (each then registers and keys its states under its own id).
  int32_t mFightUniqueID = 0;

  // The engine's result; StillFight without an engine. Setting it without an engine does nothing.
  FightResult GetFightResult() const;
  void SetFightResult(FightResult v);

  // The virtual operations, in slot order.
  virtual void Open();
  virtual void Close();
  virtual void CreateClient();
  virtual void AddBuff();
  virtual void Update();
  virtual void OnEndFight();
  virtual void KeppHpOrPowerToNextFight();
  virtual void SendEndEvent();
  virtual void NoticeStagePerformanceFinish();

  // Builds and registers the engine (seed: the UTC seconds 0 to 59 of the engine's wall clock).
  void OnGetFightData(const std::vector<std::shared_ptr<ActorData>>& inHeroes, const std::shared_ptr<Dungeon::DAFightArea>& data,
                      const std::optional<std::map<int32_t, std::string>>& playersuuid, int32_t maxRound, int32_t victoryRound,
                      int32_t alivePlayerCount);
  void FightPrepare();
  void FightStartFighting();
  // Ends the session: time scales reset, state `end`, "FightUI" closed 2 s of unscaled time later
  // unless a session has built another engine meanwhile (that fight's panel stays), engine
  // unregistered. A second call does nothing.
  void FightClose();
  [[nodiscard]] bool IsClosed() const;
  // The client played what it was handed: engine CheckOnActionEnd and ForceCheckROund.
  void OnOneActionEnd();

  void OnNewRound();
  // False in the base.
  virtual bool ComboCheck();
  // The engine's execute-state flag (false without an engine).
  bool IsExecuteState();
  void SetAutoFightOneRound();
  // True while the engine round is the one played automatically.
  bool IsAutoFight();
  void AutoFight();
  // Power skill when it has one and a full bar, else the normal attack; the cast's result.
  bool OneAutoFight(const std::shared_ptr<FightUnit>& unit);
  // The normal attack with an automatic target; true whatever happened.
  bool OneEnemyAutoFight(const std::shared_ptr<FightUnit>& unit);
  // The cast's result; false without a target or (for a skill other than a normal attack) without
  // any real target, the latter with the toast "No targets available.".
  bool AutoSelectTargetCastSkill(const std::shared_ptr<FightUnit>& unit, int32_t skillID);
  // An enemy for a player unit, or null; the choice is not stored.
  std::shared_ptr<FightUnit> PlayerAutoSelectTarget();
  // The first living player unit, or null.
  std::shared_ptr<FightUnit> EnemyAtuoSelectTarget();

  // Panel commands: true when the engine accepted the action; false while the round plays
  // automatically, without an engine and after FightClose.
  bool OnUICastSkill(int32_t heroIndex, int32_t selectGorunGroup);
  bool OnUIAttackTarget();
  bool OnUISelectTarget(int32_t enemyIndex);
  bool OnUIExecuteTarget(int32_t heroIndex, int32_t enemyIndex, bool isNormalAttackTrigger);
  bool OnImplementHeroReFormationFromUI(int32_t oriIndex, int32_t desIndex);
  bool OnImplementSupportHeroFromUI(int32_t targetPos);
  void OnUINormalAttack(int32_t heroIndex);
  void OnTryExecute();
  // Good, Great and Perfect add 5, 10 and 25 to the player side's combo; false when refused or
  // for a grade that adds nothing.
  bool OnFightQTEResult(int32_t type);

 protected:
  struct DeferClient {};
  // For subclasses: initial values without CreateClient; their own constructor calls it.
  explicit FightServe(DeferClient);

 private:
  [[nodiscard]] bool CanCommand() const;
  void UnregisterCore();
  bool m_closed = false;
};

// The per-mode sessions. Each makes its own client and requests FightEnd at the end; the other
// overrides each declares do what the base does.
class DungeonFight : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "DungeonFight";
  DungeonFight();
  void CreateClient() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

class ArenaFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "ArenaFightServe";
  ArenaFightServe();
  void CreateClient() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

class GuildFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "GuildFightServe";
  GuildFightServe();
  void CreateClient() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

class SurveyFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "SurveyFightServe";
  SurveyFightServe();
  void CreateClient() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

// The survival battle plays its fights with a dungeon client. At the end it writes the fighters'
// remaining life into the fight record (DungeonFightRecord) before the base ends the fight: a
// hero keeps its share of the buffed maximum, carried to its unbuffed maximum (CarriedLife); an
// enemy its life as it is. A recorded unit without a counterpart in the engine keeps its life.
class SurvivalTrainingFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingFightServe";
  SurvivalTrainingFightServe();
  void CreateClient() override;
  void OnEndFight() override;
  void SendEndEvent() override;

  // life / buffedMaxLife x maxLife in single precision, truncated toward zero; 0 when the buffed
  // maximum is 0 or less or the product is not finite, clamped to the 32-bit range.
  [[nodiscard]] static int32_t CarriedLife(int32_t life, int32_t buffedMaxLife, int32_t maxLife);
};

class EndlessTowerFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "EndlessTowerFightServe";
  EndlessTowerFightServe();
  void Open() override;
  void Close() override;
  void CreateClient() override;
  void SendEndEvent() override;
};

class SuperGiantFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "SuperGiantFightServe";
  SuperGiantFightServe();
  void Open() override;
  void Close() override;
  void CreateClient() override;
  void Update() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

class AIParkourFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "AIParkourFightServe";
  AIParkourFightServe();
  void Open() override;
  void Close() override;
  void CreateClient() override;
  void Update() override;
  void OnEndFight() override;
  void SendEndEvent() override;
};

}  // namespace yarv
