#pragma once
// The actor timeline stage: a whole performance. The stage object's component holds actor
// slots (a pose relative to the stage, the define tags that pick the slot's actor, an optional
// model to load), child tasks that play in parallel or one after another, and three callbacks
// (start, approach of the end, end). A stage is chosen from the catalogue (StageUsageSetting) by
// battle type and map, taken from the pool "TimeLineStage", placed, given its actors and added
// to TimeLineController, which steps it once per frame; the stage steps its children. On Exit it
// exits its children, puts its actors back, runs its end callbacks and returns to its pool. A
// stop (Stop) does the same clean-up and runs no end callback; a stage whose Enter is refused is
// logged and ends as a stage that cannot load: cleaned up, its end callback run once with null.
// A player that must undo what it set up for the play on a stop as well gives the stage a stop
// notice (stopCall), told in place of the end callbacks.
//
// Child lists: the authored lists (actorParallelActions, actorSequenceActions) are copied into
// the play's own lists when a play first needs them; a play's changes (null entries dropped,
// children removed by seeking, a switched-to stage added) stay in the play's lists, so a stage
// played again from its pool starts from its authored children.
//
// Exit may be reached again on a stage that has exited (a seek past the end, then its
// scheduler; a switched-to stage ending its parent from inside a step): a repeated Exit does
// nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/Dictionary.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateRef.h"
#include "fightview/BattleArea.h"
#include "fightview/StageUsageSetting.h"
#include "fightview/TimeLineFields.h"
#include "fightview/TimeLineTask.h"
#include "entity/Entity.h"

namespace yarv {

// Named anchor points of an actor's body; anchors are found by child path, not by this.
enum class ActorBodyAnchor : int32_t {
  Head = 0, Neck = 1, Body = 2, Tail = 3, Eye = 4, Weapon_Left = 5, Weapon_Right = 6, UpperArm_Left = 7,
  Forearm_Left = 8, Hand_Left = 9, Finger_Left = 10, Calf_left = 11, Foot_Left = 12, Gas_Left = 13,
  UpperArm_Right = 14, Forearm_Right = 15, Hand_Right = 16, Finger_Right = 17, Calf_Right = 18, Foot_Right = 19,
  Gas_Right = 20, Gorun_Head = 21, Gorun_Neck = 22, Gorun_Body = 23, Gorun_Tail = 24, Gorun_Eye = 25,
  Gorun_UpperArm_Left = 26, Gorun_Forearm_Left = 27, Gorun_Hand_Left = 28, Gorun_Finger_Left = 29,
  Gorun_Calf_left = 30, Gorun_Foot_Left = 31, Gorun_UpperArm_Right = 32, Gorun_Forearm_Right = 33,
  Gorun_Hand_Right = 34, Gorun_Finger_Right = 35, Gorun_Calf_Right = 36, Gorun_Foot_Right = 37
};

class ActorTimeLineStage : public TimeLineTask {
 public:
  static constexpr std::string_view kTypeName = "ActorTimeLineStage";
  // Where the catalogue is read from.
  static constexpr std::string_view kSettingPath = "settings/StageUsageSetting";
  static constexpr std::string_view _STAGEPOOLNAME = "TimeLineStage";
  static constexpr std::string_view _CREATEACTORPOOLNAME = "CreateActor";
  static constexpr int32_t ms_invalid = 100;
  // Seeking steps the stage in steps of this length.
  static constexpr float kSeekStep = 0.033f;

  using UsableStages = Container::Dictionary<std::string, StageUsage>;
  using Actor = engine::Ref<Game::Creature>;
  using ActorList = std::vector<Actor>;
  using TaskList = std::vector<engine::Ref<TimeLineTask>>;
  // Receives the stage, or null when no play could start. Called on the main thread.
  using StageCallback = std::function<void(ActorTimeLineStage*)>;
  using AreaApply = std::function<void(const std::vector<BattleStage>&)>;

  // An authored slot definition (pose in stage space), or a saved world pose.
  struct ActorCacheInfo {
    static constexpr std::string_view kTypeName = "ActorCacheInfo";
    engine::Vec3 position;
    engine::Quat rotation;
    std::vector<std::string> creatureDefines;
    bool actorLoadIfNoExists = true;
    std::string actorLoadPath;
    engine::Ref<engine::Transform> originParent;  // kept by the attach node

    ActorCacheInfo& SetInfo(engine::Vec3 pos, engine::Quat rot);
    // Sets the actor's world position and rotation; nothing for no actor.
    void ApplyToActor(Game::Creature* actor) const;

    // {"position": [x, y, z], "rotation": [x, y, z, w], "creatureDefines": [...],
    // "actorLoadIfNoExists": b, "actorLoadPath": text}; members may be left out.
    static bool FromJson(const engine::JsonValue& j, ActorCacheInfo& out, std::string& error);
    static engine::JsonValue ToJson(const ActorCacheInfo& info);
    // An entry unlike `current` in every member, in the form above.
    static engine::JsonValue TemplateSample(const ActorCacheInfo& current);
  };

  ActorTimeLineStage();

  // ---- the catalogue ----
  // The catalogue, read on the first access (a failed read is logged once); null when it cannot
  // be read. The read's bundle reference is kept.
  static std::shared_ptr<StageUsageSetting> stageUsageSetting();
  // The catalogue's stages that serve the usage type on the map ("ALL": any map), by stage name
  // in catalogue order; a name listed twice holds the later record at the earlier place. Null
  // without a catalogue.
  static std::shared_ptr<UsableStages> GetUsableStageInfos(const std::string& usageType, const std::string& mapName);

  // ---- starting a play (static) ----
  // Loads a stage for the battle type and map, places it (on a matching battle-area anchor when
  // `areaInfo` is given), arranges the actors into its slots and plays it. `end` receives null
  // when nothing could be played.
  static void WrappedPlayStage(const std::string& battleType, const std::string& mapName, BattleAreaInfo* areaInfo,
                               engine::Vec3 originPos, engine::Quat originRot, std::shared_ptr<ActorList> actors,
                               StageCallback start, StageCallback comingCurtain, StageCallback end);
  // The same for the dungeon's timeline steps: no arrangement, the coming-curtain callback kept,
  // slot 1 loaded from `modelPath` when one is given (for this play only: the authored slot is
  // given back at its end), and without an origin the stage's own position as loaded.
  static void GoToWrappedPlayStage(const std::string& battleType, const std::string& mapName, BattleAreaInfo* areaInfo,
                                   std::optional<engine::Vec3> originPos, engine::Quat originRot,
                                   std::shared_ptr<ActorList> actors, const std::string& modelPath,
                                   StageCallback start, StageCallback end);
  // Picks a usable stage without repeating the last pick for the battle type and loads it from
  // the pool "TimeLineStage" with its authored pose; `loaded` gets its stage, or null. A template
  // that fails the template check (fightview/StageTemplateCheck.h) is logged, never built, and
  // answers null. An empty battle type answers null at once without a log.
  static void LoadTargetStage(const std::string& battleType, const std::string& mapName, StageCallback loaded);
  // Fills the slots from the actors (taking them from the list) and hands the stage to the
  // controller; `end`, when given, becomes curtainCall. False for no stage.
  static bool PlayStage(ActorTimeLineStage* stage, std::shared_ptr<ActorList> actors, StageCallback end);
  // Orders actors by the slots' define tags: each slot takes the unused actor carrying most of
  // its tags (the first on a tie; none carrying no tag). False when the stage or the list is
  // missing, the stage has no slot definitions, or a call is already running (logged).
  static bool ArrangeActorToStage(ActorTimeLineStage* stage, const ActorList* actors, ActorList& arranged);
  // Removes and returns the first actor carrying any of the tags; null when none does.
  static Actor PopTagByDefine(ActorList* actors, const std::vector<std::string>* defines);
  // The scene camera as an actor with the define tag "Camera"; null without a scene camera.
  static Game::Creature* AutoGenCamera();
  // A uniform index in [0, count) from the fight random, not the last one for the same battle
  // type while there is another.
  static int32_t GetRandomStageIndex(const std::string& battleType, int32_t count);
  static void ClearRandomStageIndex();
  static const std::string& LastLoadStagebattleType();
  static int32_t LastLoadStageIndex();

  // ---- on an instance ----
  // Collects the battle stages of the areas holding the point whose names match this stage's
  // usage and calls `apply` with them; false when nothing matches or an argument is missing.
  bool TryApplySceneBattleAreaInfo(engine::Vec3 triggerPos, BattleAreaInfo* areaInfo, const AreaApply& apply);
  // Seeks forward to `time` of the stage's own elapsed time in steps of 0.033 s; at or beyond the
  // life time the stage exits.
  void PlayBackToTime(float time);
  // The slot's actor or null; with `replace` a placeholder in the slot is swapped for a loaded
  // actor. Valid while the actor's object lives.
  Game::Creature* GetActorByIndex(int32_t slot, bool replace);
  void AddActorsToStage(const ActorList& actors);
  // Loads (or, as a placeholder, fakes) the slot's actor; null when the slot allows none.
  Game::Creature* TryCreateActor(int32_t slot, bool fake);
  void AwakeTasks(const TaskList& tasks);
  void AwakeOneTasks(TimeLineTask* task, std::shared_ptr<ActorList> actors);
  void ExitTasks(const TaskList& tasks);
  void DoPauseAndClearNotYetStarted(bool pause, const std::vector<TimeLineTask*>& exceptions);
  static bool CheckInList(const TaskList* list, const TimeLineTask* task);
  void LoopAllNode(const std::function<void(TimeLineTask*)>& fn);
  float CaculateStageLifeTime(bool force);
  void ExtendLifeTime(float seconds);
  void InvokeComingCurtainCall();
  void CacheData();
  void InitActorPos();
  void ResetActors();
  void CheckTask(float deltaTime);
  void TickTask(float deltaTime);
  void EnterCheck(TimeLineTask* task, float deltaTime, bool& entered);
  void WrappedEnterCheck(TimeLineTask* task, float deltaTime);
  void RemoveTaskByExpiredTime(float time, TaskList& tasks);
  engine::Vec3 StagePosToWorldPos(engine::Vec3 pos);
  engine::Vec3 WorldPosToStagePos(engine::Vec3 pos);
  engine::Quat StageRotateToWorldRotate(engine::Quat rot);
  engine::Quat WorldRotateToStageRotate(engine::Quat rot);

  // ---- task overrides ----
  float lifeTime() override;
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  TaskState LateExecute() override;
  void DoPause(bool doPause) override;
  void Exit() override;
  void Stop() override;
  void EnterRefused() override;

  // ---- properties ----
  engine::Vec3 Center();
  engine::Quat Rotation();
  engine::Vec3 RotationEuler();
  // The slot list; nested stages share their parent's list object.
  ActorList& actors();
  void set_actors(const ActorList& list);
  const std::shared_ptr<ActorList>& actors_runtime();
  // The play's child lists (copied from the authored ones on first use in a play).
  TaskList& parallelTasks();
  TaskList& sequenceTasks();
  const TaskList& runningTasks() const { return m_runningActorActions; }
  const TaskList& completedTasks() const { return m_completedActorActions; }
  // Whether the play has exited and not started again.
  bool exited() const { return m_exited; }

  static constexpr auto JsonFields() {
    return std::tuple_cat(
        TimeLineTaskJsonFields(),
        std::make_tuple(engine::JsonField("autoDestroy", &ActorTimeLineStage::autoDestroy),
                        engine::JsonField("enterDefaultState", &ActorTimeLineStage::enterDefaultState),
                        engine::JsonField("actorParallelActions", &ActorTimeLineStage::actorParallelActions),
                        engine::JsonField("actorSequenceActions", &ActorTimeLineStage::actorSequenceActions),
                        engine::JsonField("playStartTimeAnchor", &ActorTimeLineStage::playStartTimeAnchor),
                        engine::JsonField("stageUsage", &ActorTimeLineStage::stageUsage),
                        engine::JsonField("actorEnterCacheInfos", &ActorTimeLineStage::actorEnterCacheInfos)));
  }

  // ---- authored fields ----
  bool autoDestroy = true;
  bool enterDefaultState = false;
  std::vector<engine::TemplateRef<TimeLineTask>> actorParallelActions;
  std::vector<engine::TemplateRef<TimeLineTask>> actorSequenceActions;
  std::vector<float> playStartTimeAnchor;
  StageUsage stageUsage;
  std::vector<ActorCacheInfo> actorEnterCacheInfos;

  // ---- run-time fields ----
  StageCallback prologue;
  StageCallback comingCurtainCall;
  StageCallback curtainCall;
  // The stop notice: told once, with the stage, when a play is stopped (Stop) instead of ending;
  // neither end callback runs then. A play that ends, or whose Enter is refused (its end callback
  // gets null), drops it untold. Set it before the play starts; the next play starts without one.
  StageCallback stopCall;
  std::shared_ptr<ActorList> _SceneActors;

 protected:
  void OnCreate() override;

 private:
  void BuildRunLists();
  // Whether `stage` is this stage or one of the stages playing it.
  bool IsThisOrParent(const ActorTimeLineStage* stage) const;

  std::shared_ptr<ActorList> m_actorsRuntime;
  TaskList m_parallel, m_sequence;
  bool m_runListsBuilt = false;
  TaskList m_runningActorActions;
  TaskList m_completedActorActions;
  std::map<const Game::Creature*, std::pair<Actor, ActorCacheInfo>> m_cachedInfos;
  std::optional<float> _lifeTime;
  ActorList m_createdActors;
  engine::Ref<ActorTimeLineStage> m_parentStage;
  bool m_exited = false;
  bool m_stopping = false;  // an Exit for a stop: children stop too, no callback runs
  bool m_inLifeTime = false;
  // The authored load of slot 1 while a play loads its own model there; given back at the end.
  std::optional<std::pair<bool, std::string>> m_authoredSlotLoad;
  TaskList m_walk;  // reused by walks that call into children
};

}  // namespace yarv
