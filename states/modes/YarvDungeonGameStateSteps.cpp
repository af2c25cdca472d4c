// The dungeon state's work on each fight step, the script results and the end of the run.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/MovieManager.h"
#include "assets/ResourceLoadManager.h"
#include "containers/EnumCenter.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorPerformance.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/BattleArea.h"
#include "fightview/SceneCamera.h"
#include "frame/CommonGlobal.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "session/SetupService.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonGameStateHelpers.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightReadyPerformance.h"
#include "states/modes/YarvDungeonGameState.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

using namespace dungeon_state;

namespace {

using NoData = YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData;

// `task` after `seconds` of unscaled time through the timed-call service.
template <class F>
void InvokeLater(float seconds, F task) {
  // Without the timer service the task is dropped, not run at once. Callers wrap the task in the
  // visit's guard themselves, because this helper knows nothing of visits.
  if (auto* timers = LiveInstance<YarvGame::TimeInvokeManager>()) timers->RegInvokeEvent(NoData::Lambda(std::move(task)), seconds);
}

void FlashMessageCover(bool on) {
  if (Message* message = LiveInstance<Message>()) message->FlashScreen(on);
}

void HideBlackBackground() {
  UIManager* ui = LiveInstance<UIManager>();
  // The background object is held by reference and may be gone, so both the manager and the object
  // are tested.
  if (engine::SceneObject* bg = ui ? ui->m_blackBG.get() : nullptr) bg->SetActive(false);
}

void Send(EEventKey key, std::vector<Value> values = {}) { EventCenter::Instance()->SendNotify(key, values); }

void GuideWait(const char* text) { Send(EEventKey::GuideWaitForNotification, {Value(text)}); }

void SetLayerTree(engine::Transform* t, int32_t layer) {
  // Covers the object and everything below it at the time of the call; children attached later
  // keep their own layer. A null transform ends the branch.
  if (!t) return;
  t->Object()->SetLayer(layer);
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerTree(t->Child(i), layer);
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string FightEndTypeName(EnumCenter::FightEndType type) {
  return std::string(EnumTraits<EnumCenter::FightEndType>::Name(type));
}

// [0 or 1] as a result; none for anything else.
std::optional<FightResult> ScriptResult(const Values& values) {
  if (values.empty()) return std::nullopt;
  const std::optional<int32_t> v = ValueCast<int32_t>(values[0]);
  // Comparing an empty optional with a number gives false, so a value that cannot be cast falls
  // through to nullopt just as 2 or -1 does.
  if (v == 0) return FightResult::Faild;
  if (v == 1) return FightResult::Win;
  return std::nullopt;
}

DataBase::cards::Row BossCard(int32_t id) {
  // A failing table lookup is logged and becomes null, the same answer as a missing table, so
  // callers need just one null test.
  try {
    DataBase::cards* cards = DataBase::cards::Instance();
    return cards ? cards->GetData(id) : nullptr;
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string("cards: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void YarvDungeonGameState::OpenPanel(const std::string& name, std::vector<Value> args) {
  // The open callback is empty, so it needs no visit guard; a caller that must act once the panel
  // is up uses GetAsync itself.
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(name, [](UIBase*) {}, true, false, std::move(args));
}

void YarvDungeonGameState::OpenLoadingPanel(std::function<void()> onOpen) {
  UIManager* ui = LiveInstance<UIManager>();
  if (!ui) return;
  ui->GetAsync(
      std::string(kLoadingUI),
      m_visit.Guard([onOpen = std::move(onOpen)](UIBase* panel) {
        if (panel && onOpen) onOpen();
      }),
      true, false, LoadingArgs(kLoadingKind));
}

void YarvDungeonGameState::StopMusic() {
  // Only -1 skips the call. The id is left as it was after stopping, so a second call passes the
  // same id again.
  if (m_curPlayBgmId == -1) return;
  if (auto* audio = LiveInstance<YarvGame::AudioManager>()) audio->StopAudio(m_curPlayBgmId);
}

void YarvDungeonGameState::PlayMapMusic() {
  // A missing id and one that is not a number both give nullopt, and then whatever is playing now
  // goes on.
  const std::optional<int32_t> music = FightMusicID ? ParseInt(*FightMusicID) : std::nullopt;
  if (!music) return;
  // The audio id arrives through the callback. Until then m_curPlayBgmId still names the earlier
  // sound, and that is what StopMusic would stop.
  UIComponents::PlayMusic(*music, m_visit.Guard([this](int32_t audioId) { m_curPlayBgmId = audioId; }));
}

// Shared by ParkourEnd and FightEnd, which set m_dungeonResult first. A win takes the next action
// from the list; anything else ends the run, so the remaining actions are not played.
void YarvDungeonGameState::WalkOnOrEnd() {
  if (m_dungeonResult == FightResult::Win) {
    ToNext();
    return;
  }
  // Neither won nor lost (both sides fell, or no decision): the run is lost.
  if (m_dungeonResult != FightResult::Faild) {
    LogUtils::LogErrorFormat("YarvDungeonGameState: the run ends as a loss after {0}", FightResultName(m_dungeonResult));
    // Rewriting the result here means ToAllEnd, and the slot for random dungeons it calls, see a
    // plain loss and not an undecided value.
    m_dungeonResult = FightResult::Faild;
  }
  ChangeStep(FightStep::AllEnd);
}

// --- runner stretch ---

void YarvDungeonGameState::ParkourReady() {
  PlayMapMusic();
  if (UIManager* ui = LiveInstance<UIManager>()) (void)ui->Get("QuickTimeEventUI", true);
  OpenPanel("ParkourUI");
  // The player is set up before the level is built, so it is created even when the check below
  // finds no runner level.
  CreateParkourPlayer();
  // The cast gives null for an absent action as well as for one of another type, so the one test
  // below covers both.
  auto parkour = std::dynamic_pointer_cast<Dungeon::DAParkour>(m_currentDungeonAction);
  engine::SceneObject* buildObject = engine::Engine::Current().Find("ParkourMapBuild");
  auto* build = buildObject ? buildObject->GetComponent<ParkourMapBuildBase>() : nullptr;
  if (!parkour || !build) {
    LogUtils::LogError("YarvDungeonGameState: no runner level to build");
    return;
  }
  build->LoadParkourMapRunTime(parkour->ParkourPath);
}

void YarvDungeonGameState::CreateParkourPlayer() {
  if (!ActorManager::Inited() || ActorManager::Destroyed()) return;
  ActorManager* actors = ActorManager::Instance();
  std::string baseBundle;
  std::string modelBundle;
  // CreateActor fills in the bundle name. Each name is recorded in m_loadedList, even when no
  // object came back, so that OnLeave gives the bundle back.
  engine::SceneObject* base = actors->CreateActor(std::string(kParkourBase), baseBundle);
  if (!baseBundle.empty()) m_loadedList.push_back(baseBundle);
  engine::SceneObject* model = actors->CreateActor(m_parkourModlePath, modelBundle);
  if (!modelBundle.empty()) m_loadedList.push_back(modelBundle);
  engine::Engine& engine = engine::Engine::Current();
  ActorPerformance* performance = base ? base->GetComponent<ActorPerformance>() : nullptr;
  if (base && model) {
    // The runner gets a copy of the model, and the loaded object is then destroyed, so just one
    // model stays in the scene. The copy has to be made first.
    if (performance) performance->SetActor(engine.Instantiate(*model));
    engine.Destroy(model);
  }
  if (!base) return;
  // The layer is set after SetActor, so parts attached to the base by then get it too.
  SetLayerTree(base->GetTransform(), CommonGlobal::UnitySetting::Layer_Character);
  engine::SceneObject* startPoint = engine.Find("StartPoint");
  if (startPoint) base->GetTransform()->SetParent(startPoint->GetTransform(), false);
  // Zero local position puts the runner exactly on the start point when there is one; without it
  // the position is relative to whatever parent the base already has.
  base->GetTransform()->SetLocalPosition(engine::Vec3{0, 0, 0});
  if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->FollowParkour(base->GetTransform());
  if (auto* scene = startPoint ? startPoint->GetComponent<ParkourSceneBase>() : nullptr) {
    m_parkourScene = engine::Ref<ParkourSceneBase>(scene);
    // Holds the stretch until the start effect in ParkourStart is over. The scene is also kept in
    // m_parkourScene, from which ParkourEnd later reads the result.
    scene->isStart = false;
    scene->actor = performance;
  }
}

void YarvDungeonGameState::ParkourStart() {
  PlayMapMusic();
  // The runner stretch uses a shadow distance of 50; ParkourEnd and FightStart set 200 again.
  YarvGame::SetupService::SetShadowDistance(50);
  FlashMessageCover(false);
  SceneCamera* camera = SceneCamera::sceneCamera();
  if (camera) camera->ForceFollowParkourActor();
  Send(EEventKey::OnCloseLoadingUI);
  // Runs once the camera's fade is done: plays the start effect over the panel and sets the runner
  // going when that effect finishes. It is guarded, so a visit left during the fade starts
  // nothing.
  auto curtain = m_visit.Guard([this] {
    UIManager* ui = LiveInstance<UIManager>();
    UIBase* panel = ui ? ui->Get("ParkourUI", false) : nullptr;
    // The lambda holds a reference and not a raw pointer, because the scene may be destroyed while
    // the effect plays; get() then gives null and nothing is started.
    const engine::Ref<ParkourSceneBase> scene = m_parkourScene;
    auto start = [scene] {
      if (ParkourSceneBase* s = scene.get()) s->isStart = true;
    };
    // The effect is placed at the panel's position, so without the panel the runner starts right
    // away.
    if (!panel) {
      start();
      return;
    }
    // The finish callback needs an id that PlayEffect returns only after the callback has been
    // handed over. The shared integer bridges that: it is -1 at first, and the callback reads the
    // real id later. If the callback ran before the id was written, it would skip StopEffect and
    // still start the runner.
    auto effectId = std::make_shared<int>(-1);
    *effectId = CommonEffectManager::Instance()->PlayEffect(
        "ui/UIEffect/UI_Start", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
        panel->Object()->GetTransform()->Position(), true, engine::Delegate<>::Lambda(m_visit.Guard([effectId, start] {
          if (*effectId >= 0)
            if (auto* effects = LiveInstance<CommonEffectManager>()) effects->StopEffect(*effectId);
          start();
        })));
    // An effect that could not be spawned never finishes: the runner starts without it.
    if (*effectId < 0) start();
    CallSlot(DungeonStateSlots::Get().ClearParkourUI, "ClearParkourUI", panel);
  });
  // Without a scene camera there is no fade whose end would call the curtain.
  if (camera)
    camera->FlashScreen(2, curtain);
  else
    curtain();
  GuideWait("DungeonNoticeParkourStart");
}

void YarvDungeonGameState::ParkourEnd() {
  YarvGame::SetupService::SetShadowDistance(200);
  StopMusic();
  // The cover hides the picture while the stretch is taken down; the next stretch or fight lifts
  // it again.
  FlashMessageCover(true);
  if (ParkourSceneBase* scene = m_parkourScene.get()) {
    scene->isStart = false;
    scene->OnParkourEnd();
    // Read after OnParkourEnd, so a result that this call still settles is the one the run takes.
    m_dungeonResult = scene->FightResult;
  } else {
    LogUtils::LogError("YarvDungeonGameState: the runner stretch ended without its scene");
    m_dungeonResult = FightResult::Faild;
  }
  if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->EndFollowParkour();
  // One second of unscaled time passes before the walk goes on, so a slowed or paused game clock
  // does not stretch the wait. The guard cancels it if the visit is left meanwhile.
  if (Scheduler* scheduler = LiveInstance<Scheduler>()) scheduler->WaitTimeUnscale(1, m_visit.Guard([this] { WalkOnOrEnd(); }));
}

// The table runs this when AllEnd is requested in the middle of a stretch. The machine is already
// going to AllEnd, so it calls ToAllEnd itself instead of requesting the step, and there is
// neither OnParkourEnd nor a pause. A vanished scene counts as a loss.
void YarvDungeonGameState::ParkouToAllEnd() {
  if (ParkourSceneBase* scene = m_parkourScene.get()) {
    scene->isStart = false;
    m_dungeonResult = scene->FightResult;
  } else {
    m_dungeonResult = FightResult::Faild;
  }
  ToAllEnd();
}

// --- movie ---

void YarvDungeonGameState::ToMovieReady() {
  // Both black layers, the interface's and the camera's, would cover the movie, so they are
  // removed first. Music stops here and starts again in ToMovieEnd.
  HideBlackBackground();
  if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->SetScreenToBlack(false);
  StopMusic();
  LogUtils::Log("ToMovieReady");
  ChangeStep(FightStep::Movie);
}

void YarvDungeonGameState::ToMovie() {
  HideBlackBackground();
  auto movie = std::dynamic_pointer_cast<Dungeon::DAMovie>(m_currentDungeonAction);
  if (!movie) {
    LogUtils::LogError("YarvDungeonGameState: the movie step has no movie action");
    return;
  }
  if (auto* movies = LiveInstance<YarvGame::MovieManager>()) movies->PlayMovie(movie->MoviePath);
}

void YarvDungeonGameState::OnMoveEnd(Values /*values*/) {
  // The step test ignores an end event that arrives outside the movie step, including a repeated
  // one once the step has moved on. Without it such an event would request MovieEnd a second time.
  if (CurrentStep() == FightStep::Movie) ChangeStep(FightStep::MovieEnd);
}

void YarvDungeonGameState::ToMovieEnd() {
  LogUtils::Log("PlayMovie End");
  PlayMapMusic();
  // The next step is requested before the fade starts, so the fade does not hold up the walk.
  ToNext();
  if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->FlashScreen(1, {});
}

// --- timeline stage ---

void YarvDungeonGameState::TimeLineStageReady() {
  PlayMapMusic();
  auto stage = std::dynamic_pointer_cast<Dungeon::DATimeLineStage>(m_currentDungeonAction);
  // The stage's data is copied out of the action here because TimeLineStage and TimeLineStageEnd
  // work from these members. An action of another type leaves the name empty, and TimeLineStage
  // then goes straight to its end.
  m_timeLineStageBattleType = stage ? stage->BattleType : std::string();
  m_isSpecStage = stage && stage->IsSpecStage;
  ChangeStep(FightStep::TimeLineStage);
  // The conditional mixes a member with a temporary string, so it yields a copy, and binding it to
  // this reference keeps that copy alive to the end of the method.
  const std::string& boss = m_dungeonsLocalDataTable ? m_dungeonsLocalDataTable->BossForShow : std::string();
  if (!boss.empty()) {
    const std::optional<int32_t> cardId = ParseInt(boss);
    // Text that is no number and an id without a cards row both end as null, and are logged the
    // same way.
    const auto card = cardId ? BossCard(*cardId) : nullptr;
    if (card)
      InvokeLater(0.5f, m_visit.Guard([this, card] { OpenPanel("ShowBossUI", {Value(card)}); }));
    else
      LogUtils::LogError("YarvDungeonGameState: no cards row for BossForShow \"" + boss + "\"");
  }
  // The skip panel belongs to the tutorial dungeon alone; SkipZeroStage does the skipping, and
  // TimeLineStageEnd or ToAllEnd closes the panel.
  if (m_dungeonsLocalDataTable && m_dungeonsLocalDataTable->ID == kTutorialDungeonId) OpenPanel("SkipZeroStage");
}

void YarvDungeonGameState::TimeLineStage() {
  // Without a stage name there is nothing to play, so the step ends at once and the walk goes on.
  if (m_timeLineStageBattleType.empty()) {
    ChangeStep(FightStep::TimeLineStageEnd);
    return;
  }
  engine::SceneObject* areaObject = nullptr;
  if (auto* loader = LiveInstance<YarvGame::ResourceLoadManager>()) {
    const engine::AnyRef loaded =
        loader->LoadResource(Lower(std::string(BATTLE_AREA_LOAD_PATH) + "/" + SceneName), SceneName, true, "");
    areaObject = loaded.As<engine::SceneObject>().get();
  }
  SceneCamera* camera = SceneCamera::sceneCamera();
  if (camera) camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, false);
  // The list starts with the generated camera actor, if there is one, and is shared so that it can
  // outlive this call.
  auto participants = std::make_shared<ActorTimeLineStage::ActorList>();
  if (Game::Creature* cameraActor = ActorTimeLineStage::AutoGenCamera())
    participants->push_back(engine::Ref<Game::Creature>(cameraActor));
  std::string bossModel;
  if (m_dungeonsLocalDataTable && !m_dungeonsLocalDataTable->BossForShow.empty()) {
    const std::optional<int32_t> cardId = ParseInt(m_dungeonsLocalDataTable->BossForShow);
    // The boss model is optional: an unusable id or a missing row leaves the path empty, and the
    // stage is still played.
    if (const auto card = cardId ? BossCard(*cardId) : nullptr) bossModel = "actors/" + card->ModelPath;
  }
  if (IsTutorial() && m_timeLineStageBattleType == "Story03") Global::LogEvent("ZerostagetoCreate", "{}", false);
  // Two ways to place the stage: an ordinary one gets the map's battle area and no origin, a
  // special one gets an origin far from the map and no battle area.
  std::optional<engine::Vec3> origin;
  BattleAreaInfo* areaInfo = areaObject ? areaObject->GetComponent<BattleAreaInfo>() : nullptr;
  if (m_isSpecStage) {
    // The special stage is seen only through the scene camera; without one it is passed over.
    if (!camera || !camera->mCamera.get()) {
      LogUtils::LogError("YarvDungeonGameState: a special stage without a scene camera is passed over");
      ChangeStep(FightStep::TimeLineStageEnd);
      return;
    }
    // Far plane and fog are saved before they are changed, and TimeLineStageEnd puts them back.
    // The order matters: saving after the change would keep the special stage's own values.
    _oldSceneCameraOrigClippingPlanesFar = camera->mCamera->farClipPlane;
    camera->mCamera->farClipPlane = kSpecStageFarClip;
    engine::SceneSettings& scene = engine::Engine::Current().Dev().scene;
    oldFog = scene.fog;
    scene.fog = false;
    areaInfo = nullptr;
    origin = engine::Vec3{kSpecStageX, 0, 0};
  }
  // Takes two callbacks, one for when the stage is there and one for when it is over. Both are
  // guarded, so a visit left during loading or playing requests no further step.
  ActorTimeLineStage::GoToWrappedPlayStage(
      m_timeLineStageBattleType, SceneName, areaInfo, origin, engine::Quat{}, participants, bossModel,
      m_visit.Guard([this](ActorTimeLineStage* stage) {
        curPlayingStage = stage;
        SceneCamera* cam = SceneCamera::sceneCamera();
        // The field of view is remembered only now, just before playback, since the stage may
        // change it; the end callback restores it.
        if (cam && cam->mCamera.get()) m_fieldOfViewBeforeStageStart = cam->mCamera->fieldOfView;
        if (stage) {
          // With anchors, playback begins at one of them picked at random; without any it begins
          // at 0.1. Testing for empty first also keeps the draw from indexing an empty list.
          const std::vector<float>& anchors = stage->playStartTimeAnchor;
          const float at = anchors.empty()
                               ? 0.1f
                               : anchors[engine::Random::Shared().Range(0, static_cast<int32_t>(anchors.size()))];
          stage->PlayBackToTime(at);
        }
        // Sent even when no stage came, so that the loading panel does not stay up.
        Send(EEventKey::OnCloseLoadingUI);
      }),
      m_visit.Guard([this](ActorTimeLineStage* /*stage*/) {
        // Cleared before the step request, because SkipZeroStage takes a non-null pointer to mean
        // that a stage is still playing.
        curPlayingStage = nullptr;
        SceneCamera* cam = SceneCamera::sceneCamera();
        if (cam && cam->mCamera.get()) cam->mCamera->fieldOfView = m_fieldOfViewBeforeStageStart;
        ChangeStep(FightStep::TimeLineStageEnd);
      }));
}

void YarvDungeonGameState::TimeLineStageEnd() {
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close("ShowBossUI");
    ui->Close("SkipZeroStage");
  }
  // The next timeline action fills the name in again from its own data.
  m_timeLineStageBattleType.clear();
  SceneCamera* camera = SceneCamera::sceneCamera();
  // Undoes the special stage's changes to the scene camera and fog. TimeLineStage passes a special
  // stage over when there is no camera, and the same camera test here then skips the restore.
  if (m_isSpecStage && camera && camera->mCamera.get()) {
    camera->FlashScreen(1, {});
    camera->mCamera->farClipPlane = _oldSceneCameraOrigClippingPlanesFar;
    engine::Engine::Current().Dev().scene.fog = oldFog;
  }
  ToNext();
}

// --- fight ---

void YarvDungeonGameState::ReadyToFightReady() {
  // Outside the tutorial the fight is set up directly. The tutorial first brings up the loading
  // panel, then lifts the message cover and waits one frame, so the setup in FightReady happens
  // behind the panel.
  if (!IsTutorial()) {
    FightReady();
    return;
  }
  OpenLoadingPanel([this] {
    FlashMessageCover(false);
    if (Scheduler* scheduler = LiveInstance<Scheduler>())
      scheduler->WaitNextFrame(m_visit.Guard([this] {
        Global::LogEvent("ZerostageBegin", "{}", false);
        FightReady();
      }));
  });
}

// Builds a fresh session and its presentation for the current area. The session is opened first
// because the presentation is created with its client, and the fight data goes in only once the
// presentation exists.
void YarvDungeonGameState::FightReady() {
  auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(m_currentDungeonAction);
  if (!area) {
    LogUtils::LogError("YarvDungeonGameState: the fight step has no fight area");
    return;
  }
  m_fightcontroller = std::make_shared<DungeonFight>();
  m_fightcontroller->Open();
  // Set before the presentation is created, so code reached from there reads the id of the new
  // area and not the previous one.
  Global::curDungeonFightAreaID = area->mAreaID;
  FightPerformance* performance = FightReadyPerformance::Create(m_fightcontroller->fightClient.get(), area->mAreaID);
  m_fightPerformance = engine::Ref<FightPerformance>(performance);
  m_visitPerformances.push_back(m_fightPerformance);
  // A failed presentation leaves an empty stage reference; the camera code below tests for it and
  // goes on without a stage camera.
  m_fightStage = performance ? performance->fightStage : engine::Ref<FightStage>();
  // With no fight data the session gets an empty hero list. The round limits and the player count
  // come from members that hold for the whole run, so successive fights share them.
  m_fightcontroller->OnGetFightData(m_fightData ? m_fightData->heroes : std::vector<std::shared_ptr<ActorData>>{}, area,
                                    std::nullopt, m_maxRound, m_victoryRound, m_alivePlayerCount);
  if (SceneCamera* camera = SceneCamera::sceneCamera()) {
    // Extra cameras from an earlier fight or stage go first, then this stage's camera is added.
    // Following the runner ends too, since a stretch may have come just before.
    camera->ClearAllExCamera();
    if (FightStage* stage = m_fightStage.get())
      camera->SetExCamera(stage->stageCamera.get(), SceneCamera::ECameraSequence::Third, false);
    camera->EndFollowParkour();
  }
  ChangeStep(FightStep::FightPrepare);
}

void YarvDungeonGameState::FightPrepare() {
  Scheduler* scheduler = LiveInstance<Scheduler>();
  if (!scheduler) return;
  // The session is prepared after 0.4 seconds and the cover lifted after 0.5, so preparation
  // begins about a tenth of a second before the picture shows. The session is tested again inside
  // the callback because ClearFightResource may have dropped it in the meantime.
  scheduler->WaitTime(0.4f, m_visit.Guard([this] {
    if (m_fightcontroller) m_fightcontroller->FightPrepare();
  }));
  scheduler->WaitTime(0.5f, m_visit.Guard([] { FlashMessageCover(false); }));
}

void YarvDungeonGameState::FightStart() {
  YarvGame::SetupService::SetShadowDistance(200);
  if (m_fightcontroller) m_fightcontroller->FightStartFighting();
}

void YarvDungeonGameState::FightEnd() {
  // The result must be read before ClearFightResource, which closes and drops the session. With no
  // session left the fight counts as lost.
  m_dungeonResult = m_fightcontroller ? m_fightcontroller->GetFightResult() : FightResult::Faild;
  ClearFightResource();
  if (IsTutorial()) {
    if (UIManager* ui = LiveInstance<UIManager>()) ui->Close("FightNotifyUI");
    // Covers the change from the tutorial fight to whatever the walk requests next. No callback is
    // passed, so the walk does not wait for the panel.
    OpenLoadingPanel();
    Global::LogEvent("ZerostageEnd", "{}", false);
  }
  WalkOnOrEnd();
}

// --- end of the run ---

void YarvDungeonGameState::SendVictory(int32_t starBits) {
  Send(EEventKey::Fight_Result_Victory, {Value(Global::curDungeonID), Value(starBits), Value(false)});
}

void YarvDungeonGameState::SendResultTips(const char* outcome) {
  const int32_t gameType = GameType();
  for (EEventKey key : {EEventKey::Renzhi_ShowRenzhiTips, EEventKey::JianZhu_ShowJianZhuTips, EEventKey::MaChe_ShowMaCheTips})
    Send(key, {Value(outcome), Value(gameType)});
}

// Reports the outcome and then drops the fight. The tutorial only closes its skip panel and shows
// no result. A random dungeon hands result and stars to its own slot. Other dungeons choose
// between tips, a result panel and a plain event by game type and by whether the run had a fight
// step.
void YarvDungeonGameState::ToAllEnd() {
  if (IsTutorial()) {
    if (UIManager* ui = LiveInstance<UIManager>()) ui->Close("SkipZeroStage");
  } else {
    const auto& slots = DungeonStateSlots::Get();
    // Anything but a win ends the run as a loss.
    const bool won = m_dungeonResult == FightResult::Win;
    // Only a win is recorded as a finished dungeon.
    if (won) DungeonFightRecord::Instance()->SignFinishDungeon();
    // With the slot unset the rating is 0, and the result is still reported.
    const int32_t starBits = CallSlotOr(slots.SaveFightStarRating, "SaveFightStarRating", int32_t{0});
    // The slot takes over the whole report for a random dungeon, so none of the panels or result
    // events below are used for it.
    if (CallSlotOr(slots.IsRandomDungeon, "IsRandomDungeon", false)) {
      CallSlot(slots.FinishRandomDungeon, "FinishRandomDungeon", m_dungeonResult, starBits);
    } else {
      const int32_t gameType = GameType();
      const bool guild = m_dungeonsLocalDataTable &&
                         m_dungeonsLocalDataTable->Type == static_cast<int32_t>(Dungeon::Type::T_GuildDungeon);
      const EnumCenter::FightEndType fightType =
          CallSlotOr(slots.DungeonFightType, "DungeonFightType", EnumCenter::FightEndType::Dungeon);
      const Dungeon::Type activityType = CallSlotOr(slots.ActivityDungeonType, "ActivityDungeonType", Dungeon::Type::T_Normal);
      const std::string resultPanel = activityType == Dungeon::Type::T_Activity ? "DailyActivityFightResultUI" : "AccountUI";
      // The first argument is deliberately an empty value to keep the fight type's name in second
      // place.
      const std::vector<Value> panelArgs{Value(), Value(FightEndTypeName(fightType))};
      auto open = [this, panelArgs](const std::string& panel, std::function<void()> onOpen) {
        if (UIManager* manager = LiveInstance<UIManager>())
          manager->GetAsync(
              panel,
              m_visit.Guard([onOpen = std::move(onOpen)](UIBase* opened) {
                if (opened) onOpen();
              }),
              true, false, panelArgs);
      };
      auto loseAndNotice = [] {
        Send(EEventKey::Fight_Result_Lose);
        GuideWait("DungeonNoticeFinishDungeon");
      };
      auto winAndNotice = [this, starBits] {
        // The star bits are captured by value: the panel may open after the fight data below has
        // been destroyed.
        SendVictory(starBits);
        GuideWait("DungeonNoticeFinishDungeon");
      };
      if (!won) {
        // For a non-zero game type without a fight step the tips come first, and the losing panel
        // follows two seconds later so that they can be seen.
        if (gameType != 0 && !m_existFightStep) {
          SendResultTips("lose");
          InvokeLater(2.0f, m_visit.Guard([open, loseAndNotice] { open("AccountLoseUI", loseAndNotice); }));
        } else if (gameType != 0) {
          SendResultTips("lose");
          open("AccountLoseUI", [] { Send(EEventKey::Fight_Result_Lose); });
        } else if (m_existFightStep) {
          // With a fight step and game type 0 no panel is opened from here; the event alone
          // carries the loss, with a separate key for guild dungeons.
          Send(guild ? EEventKey::GuildDungeonFight_Result_Lose : EEventKey::Fight_Result_Lose);
        } else {
          open("AccountLoseUI", loseAndNotice);
        }
      } else {
        // The win mirrors the loss here: tips first, the panel two seconds later, and the victory
        // event only once that panel is open.
        if (gameType != 0 && !m_existFightStep) {
          SendResultTips("win");
          InvokeLater(2.0f, m_visit.Guard([open, resultPanel, winAndNotice] { open(resultPanel, winAndNotice); }));
        } else if (gameType != 0) {
          SendResultTips("win");
        } else if (m_existFightStep) {
          Send(guild ? EEventKey::GuildDungeonFight_Result_Victory : EEventKey::Fight_Result_Victory,
               {Value(Global::curDungeonID), Value(starBits), Value(false)});
        } else {
          open(resultPanel, winAndNotice);
        }
      }
    }
  }
  // Comes after the report, since the slots above are called while the session still exists.
  // OnLeave repeats both calls and then finds nothing left to end or destroy.
  ClearFightResource();
  DestroyFightData();
}

// --- script results ---

void YarvDungeonGameState::ShowResult(Values values) {
  // A value other than 0 or 1 keeps the result the run already has, so an empty event reports the
  // current one again. The step does not change here.
  if (const std::optional<FightResult> result = ScriptResult(values)) m_dungeonResult = *result;
  if (m_dungeonResult == FightResult::Faild)
    Send(EEventKey::Fight_Result_Lose);
  else if (m_dungeonResult == FightResult::Win)
    SendVictory(CallSlotOr(DungeonStateSlots::Get().SaveFightStarRating, "SaveFightStarRating", int32_t{0}));
}

// Unlike ShowResult this moves the run itself: a loss requests the end of the fight, a win takes
// the next action. Any other result does neither.
void YarvDungeonGameState::ShowEXResult(Values values) {
  if (const std::optional<FightResult> result = ScriptResult(values)) m_dungeonResult = *result;
  if (m_dungeonResult == FightResult::Faild) {
    ChangeStep(FightStep::FightEnd);
    if (m_fightcontroller) {
      // FightEnd takes its result from the session and not from m_dungeonResult, so the loss has
      // to be written there as well.
      m_fightcontroller->SetFightResult(FightResult::Faild);
      m_fightcontroller->FightClose();
    }
  } else if (m_dungeonResult == FightResult::Win) {
    ToNext();
  }
}

void YarvDungeonGameState::SkipZeroStage(Values /*values*/) {
  // A local copy, because the shared pointer is cleared before Exit is called on the stage.
  ActorTimeLineStage* stage = curPlayingStage;
  if (!stage) return;
  // With the list empty, a later call of ToNext finds no action left to play.
  if (m_fightData && m_fightData->dungeonActions) m_fightData->dungeonActions->clear();
  ChangeStep(FightStep::AllEnd);
  OpenPanel("CreatePlayerNameUI");
  curPlayingStage = nullptr;
  stage->Exit();
}

}  // namespace yarv
