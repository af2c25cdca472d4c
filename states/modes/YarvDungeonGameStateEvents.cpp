// The dungeon state's step table, its event handlers and its leave.
#include "states/modes/YarvDungeonGameState.h"

#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "session/SystemConfig.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonGameStateHelpers.h"
#include "states/modes/DungeonStateSlots.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

using namespace dungeon_state;

// Maps pairs of fight steps to the methods that do their work, then handles the events that push
// the run along and takes the visit apart. Handlers mostly record a flag or request a step, and
// the work follows when the table's entry for that pair runs. ClearFightResource ends one fight
// session and is called after a fight, at the end of the run, on exit and on leave, so it must
// tolerate finding nothing left. OnLeave ends the visit token first, then removes handlers, closes
// panels and gives back fight data and bundles.
void YarvDungeonGameState::SetChangeFuntion() {
  YarvBaseGameState::SetChangeFuntion();
  using S = FightStep;
  // Turns a member function pointer into the plain callable the table takes. It captures this, so
  // the entries are valid only as long as this state object.
  auto on = [this](void (YarvDungeonGameState::*fn)()) { return [this, fn] { (this->*fn)(); }; };
  using D = YarvDungeonGameState;
  AddChangeStep(S::Enter, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::Enter, S::ParkourReady, on(&D::EnterToParkourReady));
  // A first fight, or one after a timeline stage, goes through ReadyToFightReady, which puts a
  // loading panel in front for the tutorial. Fights after a runner stretch, a movie or another
  // fight call FightReady directly.
  AddChangeStep(S::Enter, S::FightReady, on(&D::ReadyToFightReady));
  AddChangeStep(S::Enter, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::ParkourReady, S::Parkouring, on(&D::ParkourStart));
  AddChangeStep(S::Parkouring, S::ParkourEnd, on(&D::ParkourEnd));
  AddChangeStep(S::ParkourEnd, S::FightReady, on(&D::ParkourEndToFightReady));
  AddChangeStep(S::ParkourEnd, S::AllEnd, on(&D::ToAllEnd));
  // A stretch cut short skips ParkourEnd, so this entry has its own method to collect the scene's
  // result before ending the run.
  AddChangeStep(S::Parkouring, S::AllEnd, on(&D::ParkouToAllEnd));
  AddChangeStep(S::ParkourEnd, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::FightReady, S::FightPrepare, on(&D::FightPrepare));
  AddChangeStep(S::FightPrepare, S::Fighting, on(&D::FightStart));
  AddChangeStep(S::Fighting, S::FightEnd, on(&D::FightEnd));
  AddChangeStep(S::FightEnd, S::ParkourReady, on(&D::FightEndToParkourReady));
  AddChangeStep(S::FightEnd, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::FightEnd, S::FightReady, on(&D::FightEndToNextFightReady));
  AddChangeStep(S::FightEnd, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::MovieReady, S::Movie, on(&D::ToMovie));
  AddChangeStep(S::Movie, S::MovieEnd, on(&D::ToMovieEnd));
  AddChangeStep(S::Enter, S::MovieReady, on(&D::ToMovieReady));
  AddChangeStep(S::ParkourEnd, S::MovieReady, on(&D::ToMovieReady));
  AddChangeStep(S::FightEnd, S::MovieReady, on(&D::ToMovieReady));
  AddChangeStep(S::MovieEnd, S::ParkourReady, on(&D::ParkourReady));
  AddChangeStep(S::MovieEnd, S::FightReady, on(&D::FightReady));
  AddChangeStep(S::MovieEnd, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::MovieEnd, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::TimeLineStageReady, S::TimeLineStage, on(&D::TimeLineStage));
  AddChangeStep(S::TimeLineStage, S::TimeLineStageEnd, on(&D::TimeLineStageEnd));
  AddChangeStep(S::TimeLineStageEnd, S::FightReady, on(&D::ReadyToFightReady));
  AddChangeStep(S::TimeLineStageEnd, S::ParkourReady, on(&D::EnterToParkourReady));
  AddChangeStep(S::TimeLineStageEnd, S::MovieReady, on(&D::ToMovieReady));
  AddChangeStep(S::TimeLineStageEnd, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::TimeLineStageEnd, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::TimeLineStageReady, S::AllEnd, on(&D::ToAllEnd));
  // Lets a playing stage end the run directly; SkipZeroStage requests AllEnd while a stage plays.
  AddChangeStep(S::TimeLineStage, S::AllEnd, on(&D::ToAllEnd));
}

void YarvDungeonGameState::HandlerSceneEnter(Values values) {
  if (values.empty()) return;
  // A first value that is not a string leaves the previous SceneName in place.
  if (auto name = values[0].Get<std::string>()) SceneName = *name;
}

void YarvDungeonGameState::OnPlayStoryline(Values /*values*/) {
  // The walk does not start while this flag is set; OnStorylineEnd clears it. The map music is
  // only stopped here, and the end of the storyline does not restart it.
  m_isPlayingStory = true;
  StopMusic();
}

void YarvDungeonGameState::OnStorylineEnd(Values /*values*/) {
  m_isPlayingStory = false;
  EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value("OnNoticeStorylineEnd")});
}

void YarvDungeonGameState::OnReciveExitFromUI(Values /*values*/) {
  // The session is closed as a fight before ClearFightResource, which drops the pointer to it.
  if (m_fightcontroller) m_fightcontroller->FightClose();
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close("FightUI");
    ui->Close("FightNotifyUI");
  }
  ClearFightResource();
  LogUtils::Log("退出!!!!!!");
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

void YarvDungeonGameState::OnReciveReplayFromUI(Values /*values*/) {}

void YarvDungeonGameState::OnChangeStep(Values values) { ChangeStep(std::move(values)); }

void YarvDungeonGameState::OnFightFromUI(Values /*values*/) { ChangeStep(FightStep::Fighting); }

void YarvDungeonGameState::PlayDungeonBGM(Values /*values*/) { PlayMapMusic(); }

void YarvDungeonGameState::OnNoticeResourceLoaded(Values /*values*/) {
  // Announces the map at once, but the loading panel is closed a frame later through the visit's
  // guard, so leaving in between cancels that second part.
  if (!SceneName.empty()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnEnterBattleMap, {Value(SceneName)});
  if (Scheduler* scheduler = LiveInstance<Scheduler>())
    scheduler->WaitNextFrame(m_visit.Guard([] {
      EventCenter* bus = EventCenter::Instance();
      bus->SendNotify(EEventKey::OnCloseLoadingUI);
      bus->SendNotify(EEventKey::GuideWaitForNotification, {Value("DungeonNoticeResourceLoaded")});
    }));
}

void YarvDungeonGameState::ClearFightResource() {
  if (Message* message = LiveInstance<Message>()) message->FlashScreen(false);
  // The tutorial closes "FightUI" at once; other dungeons keep it for two more seconds. If the
  // visit ends within that time the guarded call does nothing, and CloseAll in OnLeave takes the
  // panel down.
  if (IsTutorial()) {
    if (UIManager* ui = LiveInstance<UIManager>()) ui->Close("FightUI");
  } else if (auto* timers = LiveInstance<YarvGame::TimeInvokeManager>()) {
    timers->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(m_visit.Guard([] {
                             if (UIManager* ui = LiveInstance<UIManager>()) ui->Close("FightUI");
                           })),
                           2.0f);
  }
  // The presentation outlives the session (its object stays in the scene): it must not keep
  // pointing at the client that goes with the session.
  if (FightPerformance* performance = m_fightPerformance.get()) performance->fightClient = nullptr;
  if (m_fightcontroller) {
    // The session moves into a local before Close, so anything Close triggers already finds
    // m_fightcontroller null and cannot close it a second time. The local keeps the object alive
    // until Close returns.
    const std::shared_ptr<DungeonFight> session = std::move(m_fightcontroller);
    m_fightcontroller.reset();
    session->Close();
  }
  m_fightPerformance = {};
  if (SceneCamera* camera = SceneCamera::sceneCamera()) {
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, false);
    camera->ClearAllExCamera();
  }
  CallSlot(DungeonStateSlots::Get().ClearCurDetail, "ClearCurDetail");
}

void YarvDungeonGameState::RemoveEvents() {
  // During shutdown the bus may already be gone, and then only the stored list is cleared.
  if (!EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    for (const Handler& h : m_handlers) bus->UnRegister(h.key, h.handler);
  }
  m_handlers.clear();
}

void YarvDungeonGameState::DestroyFightData() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  // Needs both a live object and a running engine; otherwise only the reference is dropped. A
  // second call finds an empty reference and does nothing, which lets ToAllEnd and OnLeave both
  // call it.
  if (FightData* data = m_fightData.get(); data && engine) engine->Destroy(data->Object());
  m_fightData = {};
}

void YarvDungeonGameState::OnLeave(Machine* fsm, bool isShutdown) {
  // Whatever this visit started and has not run yet stays dead from here on.
  m_visit.End();
  YarvBaseGameState::OnLeave(fsm, isShutdown);
  m_waitStoryline = false;
  m_actorReady.reset();
  curPlayingStage = nullptr;
  // A visit that never had a dungeon stops here. Clearing the flag next makes the teardown below
  // run once per visit.
  if (!m_hasDungeon) return;
  m_hasDungeon = false;
  ClearFightResource();
  m_isActorPrefabReady = false;
  m_isSceneReady = false;
  m_parkourModlePath.clear();
  m_parkourScene = {};
  // On shutdown no loading panel is requested, since no other state follows that it would cover.
  if (!isShutdown)
    if (UIManager* ui = LiveInstance<UIManager>())
      ui->GetAsync(std::string(kLoadingUI), [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->ExitBattleScene();
  // Handlers go before CloseAll and the exit notification, so events sent from there on no longer
  // reach this state.
  RemoveEvents();
  if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  // The step goes back to Enter because the walk starts from that step on the next visit.
  SetCurrentStep(FightStep::Enter);
  m_heroesModel.clear();
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnExitBattleMap);
  // A visit left before its end still owns its fight data: it goes with the visit.
  DestroyFightData();
  if (auto* loader = LiveInstance<YarvGame::ResourceLoadManager>())
    for (const std::string& bundle : m_loadedList) loader->UnloadBundle(bundle);
  m_loadedList.clear();
}

}  // namespace yarv
