#pragma once
// The shape every fight mode of one entry record shares (ladder, guild war, stronghold attack,
// endless tower, giant challenge): a mode gives its data key, record type, loader, map, session,
// round limit, loading kinds and end event; the rest is here.
//
// Entering reads the record once under the mode's key (the slot is removed). Without a record,
// or with a value of another type, the state loads and registers nothing: its step is FightEnd
// and its AllEnd request reaches no listener, so it idles until the machine is switched away.
// With one it fills the "fightData" object (kept across scene loads), registers its handlers,
// rebuilds its six transitions and starts the map and the models loading side by side; each frame
// it applies one step request, then, once both are ready, opens "DialogUI" and walks to the first
// fight area. A mode's fight runs FightReady (new session, presentation and stage), FightPrepare,
// Fighting (only on FightFromUI), FightEnd; a won fight goes on to the next fight area, anything
// else ends the visit with AllEnd and the mode's end event. The session is pumped while the step
// is FightPrepare or Fighting, the timeline every frame.
//
// Handlers, in registration order: NotifySceneEnter (the base's), FightEvent_ChangeStepEvent,
// OnExitArenaMatchFight, DungeonExitFromUI (unless the mode registers it on entry, before the
// others, and removes it last on leaving), Fight_NoticeResourceLoaded (OnCloseLoadingUI one frame
// later), FightFromUI. Every callback a visit starts (map, models, timers, the next-frame post)
// does nothing once that visit has ended; leaving empties the step queue and destroys a
// "fightData" object that AllEnd has not. A fight end detaches the presentation from the
// session's client before the session is dropped (the presentation stays in the scene).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "fight/ActorData.h"
#include "fight/FightData.h"
#include "fight/FightServe.h"
#include "fight/FightTypes.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "states/modes/VisitToken.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

class YarvFightModeGameState : public YarvBaseGameState<YarvGameRunState> {
 public:
  static constexpr std::string_view kLoadingUI = "DownLoadingWaitUI";
  static constexpr std::string_view kDialogUI = "DialogUI";
  static constexpr std::string_view kFightUI = "FightUI";
  static constexpr std::string_view kFightNotifyUI = "FightNotifyUI";
  static constexpr std::string_view kSceneEffect = "effects/CJ_suduhandao_01";
  static constexpr std::string_view kActorGroup = "FightModule";
  // Unscaled seconds after which the fight panels close.
  static constexpr float kPanelCloseDelay = 2.0f;

  YarvFightModeGameState(EYarvGameStateType id, FightResult initialResult);
  ~YarvFightModeGameState() override;

  bool isActorPrefabReady = false;
  bool isSceneReady = false;
  engine::Ref<FightStage> fightStage;
  // The current fight's session; null when no fight runs.
  std::shared_ptr<FightServe> newFightcontroller;
  engine::Ref<FightPerformance> fightPerformance;
  engine::Ref<FightData> fightData;
  std::shared_ptr<Dungeon::Action> currentDungeonAction;
  FightResult MatchResult;
  bool m_uiAccessed = false;

  // The record was read on the last entry.
  [[nodiscard]] bool HasRecord() const { return m_hasRecord; }
  // The model paths asked for on the last entry.
  [[nodiscard]] const std::set<std::string>& ModelPaths() const { return m_modelPaths; }

  // DungeonExitFromUI: closes a running session, the fight panels, ends the fight and switches to
  // the main city.
  virtual void onGoToMainCity(Values values);
  // OnExitArenaMatchFight: the switch to the main city.
  void ExitArenaMatchFight(Values values);
  // Fight_NoticeResourceLoaded: OnCloseLoadingUI on the next frame.
  virtual void OnNoticeResourceLoaded(Values values);
  // FightFromUI: requests Fighting.
  void OnFightFromUI(Values values);

  void SetChangeFuntion() override;

 protected:
  void OnEnter(Machine* fsm) override;
  void OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Machine* fsm, bool isShutdown) override;
  void OnDestroy(Machine* fsm) override;

  // --- what each mode gives ---
  virtual std::string_view DataKey() const = 0;
  // Keeps the record when `record` holds the mode's type; false otherwise.
  virtual bool TakeRecord(const Value& record) = 0;
  virtual void FillFightData(FightData& data) = 0;
  virtual int32_t LoadingEnterKind() const = 0;
  virtual int32_t LoadingLeaveKind() const = 0;
  // The battle map; the fight data's map by default.
  virtual std::string BattleMapName() const;
  virtual std::shared_ptr<FightServe> CreateSession() = 0;
  // The round limit handed to the fight engine.
  virtual int32_t RoundLimit() = 0;
  // Posts the mode's end event.
  virtual void PostEndEvent() = 0;
  // True for a mode that registers its exit handler on entry, before the others.
  virtual bool ExitHandlerFirst() const { return false; }
  // After the record has been read, before the fight data is filled.
  virtual void OnRecordTaken() {}
  // The actor-readiness tracker of a visit.
  virtual std::unique_ptr<ActorReadyPrfabe> MakeActorReady();
  // The entry record: the mode's key read once from the machine by default.
  virtual Value ReadEntryRecord(Machine* fsm);
  // False for a mode without the OnExitArenaMatchFight handler.
  virtual bool ListensExitArenaMatch() const { return true; }
  // The star conditions parsed on entry (DungeonExtendInfo.InitDungeonStarCondition by default).
  virtual void InitStarConditions();
  // In FightReady, after the session and stage are made, before the engine is built.
  virtual void PrepareFightArea(Dungeon::DAFightArea& /*area*/) {}
  // The player-uuid map handed to the engine (none by default).
  virtual std::optional<std::map<int32_t, std::string>> FightPlayerUuids() const { return std::nullopt; }

  // --- the shape's steps ---
  void ReadyResource();
  void ToNext();
  void FightReady();
  virtual void FightEnd();
  // Schedules the panels' close, posts the end event, destroys the fight data (the ladder's form).
  virtual void ToAllEnd();
  // True the first time in a visit: a visit reports its end once (a give-up pressed again, then
  // the AllEnd step).
  bool TakeAllEnd();

  // Closes "FightUI" and "FightNotifyUI" now, or after kPanelCloseDelay within this visit.
  void CloseFightPanels();
  void CloseFightPanelsLater();
  void DestroyFightData();
  // Detaches the presentation from the session's client and forgets it; `destroy` also destroys
  // its scene object.
  void ReleasePresentation(bool destroy);
  // The TimeLimitation of a dungeon's row; none (logged by the table) without one.
  static std::optional<int32_t> DungeonRoundLimit(int32_t dungeonId);
  // The star count of the last rating (empty slot: 0, logged once).
  static int32_t DungeonStarNum();
  // Runs DungeonExtendInfo.SaveFightStarRating when filled.
  static void SaveFightStarRating();
  void SwitchToMainCity();
  // The form of Fight_NoticeResourceLoaded with the storyline map entry: GameState_OnEnterBattleMap
  // [SceneName] when a scene was entered and the current dungeon detail has no star yet; then, on
  // the next frame, OnCloseLoadingUI and GuideWaitForNotification ["DungeonNoticeResourceLoaded"].
  void NoticeResourceLoadedWithMapEntry();
  // `out` := the record of type R that `v` holds; false (out kept) for anything else.
  template <class R>
  static bool TakeTyped(const Value& v, std::shared_ptr<R>& out) {
    const std::optional<std::shared_ptr<R>> typed = v.Get<std::shared_ptr<R>>();
    if (!typed || !*typed) return false;
    out = *typed;
    return true;
  }

  Machine* m_fsm = nullptr;
  VisitToken m_visit;

 private:
  void RegisterEvent();
  void UnRegisterEvent();
  void OnMapLoaded(const std::string& mapName);
  void HandlerActorPrefabAllReady(const std::string& group);

  bool m_hasRecord = false;
  bool m_allEnded = false;  // this visit has reported its end
  bool m_exitRegistered = false;
  std::set<std::string> m_modelPaths;
  std::unique_ptr<ActorReadyPrfabe> m_actorReady;
  EventCenter::EventHandler m_changeStep;
  EventCenter::EventHandler m_exitArena;
  EventCenter::EventHandler m_goToMainCity;
  EventCenter::EventHandler m_resourceLoaded;
  EventCenter::EventHandler m_fightFromUI;
};

}  // namespace yarv
