/*
 * Runs one visit to a dungeon: loads its map and actors, then plays its actions (fights, parkour,
 * movies, timeline stages, storylines) in list order. OnEnter reads the dungeon's row, fills the
 * fight data and registers the handlers, and ReadyResource starts the loads. Once both are in,
 * OnUpdate calls ToNext, which takes the next action and queues its step; the table from
 * SetChangeFuntion decides which callback that step runs. Delayed work is wrapped by m_visit, so
 * that what one visit leaves pending does not act on the next. OnLeave ends the visit and gives
 * back what it took.
 */
#include "states/modes/YarvDungeonGameState.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "assets/AssetBundleUtility.h"
#include "assets/AudioManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "frame/CoroutineTool.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "session/LevelManager.h"
#include "session/SystemConfig.h"
#include "session/TimeInvokeManager.h"
#include "states/PreloadManager.h"
#include "states/modes/DungeonGameStateHelpers.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/story/StorylineManager.h"
#include "tables/HeroTables.h"
#include "tables/NameTables.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvDungeonGameState);

using namespace dungeon_state;

namespace {

// The scene's music from its maps row, as text, when the row's entry reads as an integer.
std::optional<std::string> SceneMusic(const std::string& sceneName) {
  try {
    DataBase::maps* table = DataBase::maps::Instance();
    if (!table || !table->m_cachedDataTable) return std::nullopt;
    const std::optional<std::string> music = table->GetMapMusicByMapName(sceneName);
    // The entry is read as an integer and written back as text, so anything that is not a number
    // counts as no music, just like a missing table or entry.
    if (!music || !GameSoundHelper::ReadInt(*music)) return std::nullopt;
    return std::to_string(*GameSoundHelper::ReadInt(*music));
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string("maps: ") + e.what());
    return std::nullopt;
  }
}

// A table that cannot be read (no script, a broken one) answers no row, logged.
template <class Table>
typename Table::Row TableRow(int32_t id) {
  try {
    Table* table = Table::Instance();
    // A missing table and a failed read both come back as null, so callers have a single check to
    // make.
    return table ? table->GetData(id) : nullptr;
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string(Table::LuaScriptName) + ": " + e.what());
    return nullptr;
  }
}

// Empty parts are left out: "3;;12;" gives "3" and "12", and a text of separators alone gives an
// empty list.
std::vector<std::string> SplitDropEmpty(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == sep) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no separator behind it, so the loop has not stored it yet.
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

bool YarvDungeonGameState::IsTutorial() const { return Global::curDungeonID == kTutorialDungeonId; }

// The answer is 0 while no row is loaded, which a caller cannot tell from a row whose GameType is
// 0.
int32_t YarvDungeonGameState::GameType() const { return m_dungeonsLocalDataTable ? m_dungeonsLocalDataTable->GameType : 0; }

void YarvDungeonGameState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
  // The visit is opened and the fields of the last one are reset before the early return below, so
  // a visit without a dungeon does not show old data either.
  m_visit.Begin();
  m_existFightStep = false;
  m_uiAccessed = false;
  m_waitStoryline = false;
  m_dungeonResult = FightResult::Win;
  m_currentDungeonAction.reset();
  mCurrentDungeon.reset();
  m_dungeonsLocalDataTable.reset();
  FightMusicID.reset();
  SetCurrentStep(FightStep::Enter);

  // Without a dungeon there is nothing to load or walk: the state waits to be switched away.
  const int32_t id = Global::curDungeonID;
  // Ids of 0 or less skip the table lookup and count as no dungeon.
  m_dungeonsLocalDataTable = id > 0 ? TableRow<DataBase::dungeons>(id) : nullptr;
  // This flag gates OnUpdate and most of OnLeave. A visit that stops below has registered no
  // handlers and created no objects, so there is nothing for them to run or undo.
  m_hasDungeon = m_dungeonsLocalDataTable != nullptr;
  if (!m_hasDungeon) {
    LogUtils::LogErrorFormat("YarvDungeonGameState: no dungeons row for Global.curDungeonID {0}", id);
    return;
  }

  // Paired with ExitBattleScene in OnLeave.
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->EnterBattleScene();

  EventCenter* bus = EventCenter::Instance();
  using H = EventCenter::EventHandler;
  // RemoveEvents walks this same list, so a handler added here is also unregistered on leaving.
  m_handlers = {
      {EEventKey::NotifySceneEnter, H::Bind<&YarvDungeonGameState::HandlerSceneEnter>(this)},
      {EEventKey::FightEvent_ChangeStepEvent, H::Bind<&YarvDungeonGameState::OnChangeStep>(this)},
      {EEventKey::CSE_MovieEnd, H::Bind<&YarvDungeonGameState::OnMoveEnd>(this)},
      {EEventKey::Storyline_PlayStart, H::Bind<&YarvDungeonGameState::OnPlayStoryline>(this)},
      {EEventKey::Storyline_PlayEnd, H::Bind<&YarvDungeonGameState::OnStorylineEnd>(this)},
      {EEventKey::DungeonExitFromUI, H::Bind<&YarvDungeonGameState::OnReciveExitFromUI>(this)},
      {EEventKey::CSE_FromUI_Replay, H::Bind<&YarvDungeonGameState::OnReciveReplayFromUI>(this)},
      {EEventKey::NewDungeonMethod, H::Bind<&YarvDungeonGameState::OnNewDungeonMethod>(this)},
      {EEventKey::Fight_NoticeResourceLoaded, H::Bind<&YarvDungeonGameState::OnNoticeResourceLoaded>(this)},
      {EEventKey::FightFromUI, H::Bind<&YarvDungeonGameState::OnFightFromUI>(this)},
      {EEventKey::ShowResult, H::Bind<&YarvDungeonGameState::ShowResult>(this)},
      {EEventKey::ShowEXResult, H::Bind<&YarvDungeonGameState::ShowEXResult>(this)},
      {EEventKey::PlayDungeonBGM, H::Bind<&YarvDungeonGameState::PlayDungeonBGM>(this)},
      {EEventKey::SkipZeroStage, H::Bind<&YarvDungeonGameState::SkipZeroStage>(this)},
  };
  for (const Handler& h : m_handlers) bus->Register(h.key, h.handler);
  SetChangeFuntion();
  SetCurrentStep(FightStep::Enter);

  engine::Engine& engine = engine::Engine::Current();
  engine::SceneObject* dataObject = engine.CreateObject(std::string(FightData::kObjectName));
  m_fightData = engine::Ref<FightData>(dataObject->AddComponent<FightData>());
  // The map is loaded in Single mode, which replaces the current scene; the fight data must
  // outlive that. In return it has to be destroyed by hand, which DestroyFightData does.
  engine.KeepAcrossScenes(dataObject);

  const DataBase::dungeons_LocalDataTable& row = *m_dungeonsLocalDataTable;
  // A failure here is logged and the visit goes on with what was filled. If no actions were filled
  // in, ToNext finds nothing to play and queues AllEnd.
  try {
    DungeonFightDataLoad::Instance()->FillFightData(*m_fightData, row);
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string("the fight data of the dungeon: ") + e.what());
  }
  // The scene number is padded to three digits: SceneID 7 gives "map007".
  mCurrentDungeon = std::make_shared<Dungeon::Dungeon>(id, row.Type, row.GameType, row.GroupID, row.Name, row.Description,
                                                       row.VitalityNeed, Format("map{0:D3}", row.SceneID));
  m_maxRound = row.TimeLimitation;
  m_victoryRound = row.VictoryRound;
  m_alivePlayerCount = row.SurvivalNumber;

  const std::vector<Value> guideArgs{Value(id)};
  GuideTriggerSlot::Fire(GuideTriggerKey::EntryDungeon, guideArgs);

  CallSlot(DungeonStateSlots::Get().InitDungeonStarCondition, "InitDungeonStarCondition");
  DungeonFightRecord::Instance()->InitData();

  // Must come last: it reads mCurrentDungeon for the map and m_fightData for the models, both set
  // above.
  ReadyResource();
}

// Starts two independent loads, the map and the actor prefabs. Each sets its own ready flag when
// it arrives, in whichever order, and OnUpdate waits for both.
void YarvDungeonGameState::ReadyResource() {
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close("DungeonInfoUI");
    ui->GetAsync(std::string(kLoadingUI), [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
  }
  if (mCurrentDungeon)
    if (auto* levels = LiveInstance<YarvGame::LevelManager>())
      (void)levels->LoadMap(mCurrentDungeon->SceneUrl(), engine::LoadSceneMode::Single,
                            m_visit.Guard([this](const std::string& sceneName) { OnSceneLoaded(sceneName); }));

  m_actorReady = MakeActorLoader ? MakeActorLoader() : std::make_unique<ActorReadyPrfabe>();
  // Group and handler are set before AddResource, so that an answer finds its listener and carries
  // the group name that HandlerActorPrefabAllReady compares.
  m_actorReady->group = std::string(kFightModule);
  m_actorReady->HandlerActorPrefabAllReady.Add(ActorReadyPrfabe::PHandlerActorPrefabAllReady::Lambda(
      m_visit.Guard([this](const std::string& group) { HandlerActorPrefabAllReady(group); })));

  // The skill ids gathered below are handed to the preloader by OnSceneLoaded, which then empties
  // the collection.
  _skills.clear();
  std::vector<std::string> models;
  // Keeps the order of first appearance and drops empty names and repeats, so two monsters with
  // the same model request it once.
  auto addModel = [&models](const std::string& name) {
    if (!name.empty() && std::find(models.begin(), models.end(), name) == models.end()) models.push_back(name);
  };
  if (m_fightData) {
    for (const auto& hero : m_fightData->heroes) {
      if (!hero) continue;
      const auto card = TableRow<DataBase::cards>(hero->ID);
      if (!card) continue;
      addModel(card->ModelPath);
      // Holds the model of the first hero whose card names one; later heroes leave it alone.
      // OnLeave clears it, or the next visit would keep this visit's model.
      if (m_parkourModlePath.empty()) m_parkourModlePath = card->ModelPath;
      _skills.insert(card->AttackSkill);
      _skills.insert(card->PowerSkill);
    }
    for (const auto& monster : m_fightData->monsters) {
      if (!monster) continue;
      // A monster's card is found by its GroupID, where a hero's is found by ID. Monsters add
      // models only; the skills to preload come from the heroes.
      if (const auto card = TableRow<DataBase::cards>(monster->GroupID)) addModel(card->ModelPath);
    }
  }
  // Requested for every dungeon, whether or not its actions include a parkour.
  addModel(std::string(kParkourBase));
  for (const std::string& name : models)
    m_loadedList.push_back(AssetBundles::Utility::FixAssetBundleName(name, AssetBundles::ResourcePathDefine::actors));
  m_actorReady->AddResource(models);
}

void YarvDungeonGameState::OnSceneLoaded(const std::string& sceneName) {
  // Without a usable maps entry FightMusicID keeps the value it had.
  if (std::optional<std::string> music = SceneMusic(sceneName)) FightMusicID = std::move(music);
  // The flag speaks for the map alone: the skill preload started below may still be running when
  // OnUpdate goes on to the first action.
  m_isSceneReady = true;
  if (auto* effects = LiveInstance<CommonEffectManager>())
    effects->PlayEffect("effects/CJ_suduhandao_01", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                        engine::Vec3{kSpecStageX, 0, 0});
  if (auto* preloads = LiveInstance<PreloadManager>()) preloads->Preload(std::vector<int32_t>(_skills.begin(), _skills.end()));
  _skills.clear();
}

void YarvDungeonGameState::HandlerActorPrefabAllReady(const std::string& group) {
  // Other group names are ignored; only the one set in ReadyResource marks the actors as ready.
  if (group == kFightModule) m_isActorPrefabReady = true;
}

void YarvDungeonGameState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  if (!m_hasDungeon) return;
  // At most one queued step is applied per frame. The step is read after that, so the checks below
  // already see the new one.
  RealChangeStep();
  const FightStep step = CurrentStep();
  // The first action is taken here. ToNext only queues its step, and the next update applies it
  // before coming back to this check; by then the step has left Enter, so a second action is not
  // taken by mistake.
  if (step == FightStep::Enter && m_isSceneReady && m_isActorPrefabReady) {
    // Enter can last many frames, for instance while a storyline plays, so the flag keeps the
    // panel from being opened again in each of them.
    if (!m_uiAccessed) {
      OpenPanel("DialogUI");
      m_uiAccessed = true;
    }
    // A storyline-trigger wait walks on by itself once the storyline is over.
    if (!m_isPlayingStory && !m_waitStoryline) ToNext();
  }
  TimeLineController* timeline = LiveInstance<TimeLineController>();
  if (step == FightStep::FightPrepare || step == FightStep::Fighting) {
    if (m_fightcontroller) {
      m_fightcontroller->Update();
    } else {
      if (timeline) timeline->Update();
      return;
    }
  }
  if (CurrentStep() == FightStep::Parkouring && m_parkourScene) m_parkourScene->OnFixedUpdate();
  // The timeline advances last, after the fight or the parkour scene has had its update, and it
  // does so in any step.
  if (timeline) timeline->Update();
}

// Takes actions off the front of the list until one of them queues a step or starts a storyline
// wait. With the list Support, Parkour, the first call passes over Support and queues
// ParkourReady; the second finds the list empty and queues AllEnd.
void YarvDungeonGameState::ToNext() {
  while (true) {
    // Missing fight data is treated like a finished list. This is also what ends the loop, since
    // each turn removes one action.
    if (!m_fightData || !m_fightData->dungeonActions || m_fightData->dungeonActions->empty()) {
      ChangeStep(FightStep::AllEnd);
      return;
    }
    auto& actions = *m_fightData->dungeonActions;
    // Stored in the member before the erase, which drops the list's own entry.
    m_currentDungeonAction = actions.front();
    actions.erase(actions.begin());
    // A null entry becomes AT_Unknown and falls to the default branch, where it is logged and
    // passed over.
    const Dungeon::ActionType type = m_currentDungeonAction ? m_currentDungeonAction->Type : Dungeon::ActionType::AT_Unknown;
    switch (type) {
      case Dungeon::ActionType::AT_Movie:
        ChangeStep(FightStep::MovieReady);
        return;
      case Dungeon::ActionType::AT_Parkour:
        ChangeStep(FightStep::ParkourReady);
        return;
      case Dungeon::ActionType::AT_Monster:
        // A monster action carries no fight area to play.
        LogUtils::LogError("error dungeon action type: a monster action has no fight area");
        continue;
      case Dungeon::ActionType::AT_FightArea:
        m_existFightStep = true;
        ChangeStep(FightStep::FightReady);
        return;
      case Dungeon::ActionType::AT_TimeLineStage:
        ChangeStep(FightStep::TimeLineStageReady);
        return;
      // A support action has no step of its own, so the walk goes straight on without logging.
      case Dungeon::ActionType::AT_Support:
        continue;
      // A storyline trigger queues no step: the machine stays where it is until the storyline is
      // over, and the coroutine below then takes the next action.
      case Dungeon::ActionType::AT_StoryLineTrigger: {
        EventCenter* bus = EventCenter::Instance();
        bus->SendNotify(EEventKey::OnCloseLoadingUI);
        bus->SendNotify(EEventKey::GameState_OnEnterBattleMap, {Value(SceneName)});
        // Set before the wait begins. In Enter, OnUpdate would otherwise call ToNext again on the
        // next frame and take the following action too early.
        m_waitStoryline = true;
        CoroutineTool::Instance()->StartCoroutine(m_visit.Guard([this] {
                                                    // Cleared before ToNext runs, because the next
                                                    // action may be another storyline trigger, which
                                                    // sets it again.
                                                    m_waitStoryline = false;
                                                    ToNext();
                                                  }),
                                                  [] {
                                                    // A destroyed manager counts as finished, so the
                                                    // wait cannot hang on it.
                                                    return StorylineManager::Destroyed() ||
                                                           !StorylineManager::Instance()->IsPlaying();
                                                  });
        return;
      }
      case Dungeon::ActionType::AT_AIParkour:
      default:
        LogUtils::LogError("error dungeon action type");
        continue;
    }
  }
}

void YarvDungeonGameState::SetChangeFuntion() {
  // The base call swaps in an empty table, so entering again does not pile up a second set of
  // entries. No entry below starts from AnyState: a request works only from the steps listed for
  // it and is dropped otherwise.
  YarvBaseGameState::SetChangeFuntion();
  using S = FightStep;
  // Wraps a member function into a callback on this object, which keeps each transition to one
  // line.
  auto on = [this](void (YarvDungeonGameState::*fn)()) { return [this, fn] { (this->*fn)(); }; };
  using D = YarvDungeonGameState;
  AddChangeStep(S::Enter, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::Enter, S::ParkourReady, on(&D::EnterToParkourReady));
  AddChangeStep(S::Enter, S::FightReady, on(&D::ReadyToFightReady));
  AddChangeStep(S::Enter, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::ParkourReady, S::Parkouring, on(&D::ParkourStart));
  AddChangeStep(S::Parkouring, S::ParkourEnd, on(&D::ParkourEnd));
  // The same target can need different work depending on the step before it. FightReady runs
  // ReadyToFightReady from Enter, ParkourEndToFightReady here, FightEndToNextFightReady after a
  // fight and FightReady after a movie.
  AddChangeStep(S::ParkourEnd, S::FightReady, on(&D::ParkourEndToFightReady));
  AddChangeStep(S::ParkourEnd, S::AllEnd, on(&D::ToAllEnd));
  // Ends the dungeon in the middle of a parkour without passing through ParkourEnd, hence a
  // callback of its own in place of ToAllEnd.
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
  // Lets one timeline stage follow another directly.
  AddChangeStep(S::TimeLineStageEnd, S::TimeLineStageReady, on(&D::TimeLineStageReady));
  AddChangeStep(S::TimeLineStageEnd, S::AllEnd, on(&D::ToAllEnd));
  // This entry and the next allow the dungeon to end while a stage is still getting ready or
  // playing, without waiting for TimeLineStageEnd.
  AddChangeStep(S::TimeLineStageReady, S::AllEnd, on(&D::ToAllEnd));
  AddChangeStep(S::TimeLineStage, S::AllEnd, on(&D::ToAllEnd));
}

void YarvDungeonGameState::HandlerSceneEnter(Values values) {
  if (values.empty()) return;
  // A notification without a text leaves the name as it was. GameState_OnEnterBattleMap later
  // passes this name on.
  if (auto name = values[0].Get<std::string>()) SceneName = *name;
}

void YarvDungeonGameState::OnPlayStoryline(Values /*values*/) {
  // While this is set, OnUpdate stays in Enter and does not take the first action.
  m_isPlayingStory = true;
  StopMusic();
}

void YarvDungeonGameState::OnStorylineEnd(Values /*values*/) {
  m_isPlayingStory = false;
  EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value("OnNoticeStorylineEnd")});
}

void YarvDungeonGameState::OnReciveExitFromUI(Values /*values*/) {
  // The session is told first, while it still exists; ClearFightResource below closes and drops
  // it.
  if (m_fightcontroller) m_fightcontroller->FightClose();
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close("FightUI");
    ui->Close("FightNotifyUI");
  }
  // OnLeave calls this again after the state change. By then m_fightcontroller is empty, so the
  // session is not closed twice.
  ClearFightResource();
  LogUtils::Log("退出!!!!!!");
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

void YarvDungeonGameState::OnReciveReplayFromUI(Values /*values*/) {}

void YarvDungeonGameState::OnChangeStep(Values values) { ChangeStep(std::move(values)); }

// Only FightPrepare has an entry leading to Fighting, so a request that comes up in another step
// is dropped.
void YarvDungeonGameState::OnFightFromUI(Values /*values*/) { ChangeStep(FightStep::Fighting); }

void YarvDungeonGameState::PlayDungeonBGM(Values /*values*/) { PlayMapMusic(); }

void YarvDungeonGameState::OnNoticeResourceLoaded(Values /*values*/) {
  if (!SceneName.empty()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnEnterBattleMap, {Value(SceneName)});
  // The loading panel is closed one frame after the battle map was announced. If the visit ends in
  // between, the guard drops the call.
  if (Scheduler* scheduler = LiveInstance<Scheduler>())
    scheduler->WaitNextFrame(m_visit.Guard([] {
      EventCenter* bus = EventCenter::Instance();
      bus->SendNotify(EEventKey::OnCloseLoadingUI);
      bus->SendNotify(EEventKey::GuideWaitForNotification, {Value("DungeonNoticeResourceLoaded")});
    }));
}

// Shows the feature that a dungeon opens, as given by NewFunction: either "feature" or
// "feature;route".
void YarvDungeonGameState::OnNewDungeonMethod(Values /*values*/) {
  if (!m_dungeonsLocalDataTable) return;
  const auto& slots = DungeonStateSlots::Get();
  const EnumCenter::FightEndType fightType =
      CallSlotOr(slots.DungeonFightType, "DungeonFightType", EnumCenter::FightEndType::Dungeon);
  // For these two types, a dungeon that was already passed shows nothing. No answer about it
  // counts as not passed, so the panel still opens.
  if (fightType == EnumCenter::FightEndType::ActiviDungeon || fightType == EnumCenter::FightEndType::Dungeon) {
    const std::optional<bool> passed = CallSlotOr(slots.DungeonPassed, "DungeonPassed", std::optional<bool>(),
                                                Global::curDungeonID, fightType == EnumCenter::FightEndType::ActiviDungeon);
    if (passed.value_or(false)) return;
  }
  const std::vector<std::string> parts = SplitDropEmpty(m_dungeonsLocalDataTable->NewFunction, ';');
  if (parts.empty()) return;
  const std::optional<int32_t> featureId = ParseInt(parts[0]);
  if (!featureId) {
    LogUtils::LogError("YarvDungeonGameState: bad NewFunction \"" + m_dungeonsLocalDataTable->NewFunction + "\"");
    return;
  }
  // With "12;3" the panel gets feature 12 and the Route of newfunction row 3. With "12" alone, row
  // 12 itself decides below which panel opens.
  if (parts.size() >= 2) {
    const std::optional<int32_t> routeId = ParseInt(parts[1]);
    const auto row = routeId ? TableRow<DataBase::newfunction>(*routeId) : nullptr;
    if (!row) {
      LogUtils::LogError("YarvDungeonGameState: no newfunction row for \"" + parts[1] + "\"");
      return;
    }
    OpenPanel("NewDungeonMethodUI", {Value(), Value(*featureId), Value(row->Route)});
    return;
  }
  const auto row = TableRow<DataBase::newfunction>(*featureId);
  if (!row) {
    LogUtils::LogErrorFormat("YarvDungeonGameState: no newfunction row {0}", *featureId);
    return;
  }
  // Type 1 shows the monster panel with the row's Route, type 0 the method panel with the feature
  // id; other types open nothing.
  if (row->Type == 1)
    OpenPanel("GuideMonsterShow", {Value(), Value(row->Route)});
  else if (row->Type == 0)
    OpenPanel("NewDungeonMethodUI", {Value(), Value(*featureId)});
}

void YarvDungeonGameState::ClearFightResource() {
  if (Message* message = LiveInstance<Message>()) message->FlashScreen(false);
  // The tutorial closes the panel at once, other dungeons 2 seconds later. If the visit ends
  // before that, the guard drops the delayed call and CloseAll in OnLeave closes the panel.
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
    // The member is emptied before Close, so code that Close calls back into finds no session here
    // instead of one that is half closed. The local pointer keeps the session alive until then.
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
  // At shutdown the bus can be gone before this state; the list is emptied in either case.
  if (!EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    for (const Handler& h : m_handlers) bus->UnRegister(h.key, h.handler);
  }
  m_handlers.clear();
}

// The object was kept across scenes, so it does not disappear with the map and is destroyed here,
// provided both it and the engine still exist.
void YarvDungeonGameState::DestroyFightData() {
  engine::Engine* engine = engine::Engine::TryCurrent();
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
  // Without a dungeon, OnEnter returned before it registered handlers or started loads, so the
  // rest has nothing to undo.
  if (!m_hasDungeon) return;
  m_hasDungeon = false;
  ClearFightResource();
  // OnEnter does not reset the two ready flags. Left set, they would let the next visit start its
  // first action before its own map and actors have arrived.
  m_isActorPrefabReady = false;
  m_isSceneReady = false;
  m_parkourModlePath.clear();
  m_parkourScene = {};
  if (!isShutdown)
    if (UIManager* ui = LiveInstance<UIManager>())
      ui->GetAsync(std::string(kLoadingUI), [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->ExitBattleScene();
  // Handlers go before the panels close, so an event raised by a closing panel no longer reaches
  // this state.
  RemoveEvents();
  if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  SetCurrentStep(FightStep::Enter);
  m_heroesModel.clear();
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnExitBattleMap);
  // A visit left before its end still owns its fight data: it goes with the visit.
  DestroyFightData();
  // Presentation objects stay in the scene after their session ends, so the visit destroys them
  // here; entries that no longer point to one are passed over.
  if (engine::Engine* engine = engine::Engine::TryCurrent())
    for (const auto& performance : m_visitPerformances)
      if (FightPerformance* p = performance.get()) engine->Destroy(p->Object());
  m_visitPerformances.clear();
  // The bundles go last, after the objects that may use their models. The names are those recorded
  // in ReadyResource, already in the form the loader expects.
  if (auto* loader = LiveInstance<YarvGame::ResourceLoadManager>())
    for (const std::string& bundle : m_loadedList) loader->UnloadBundle(bundle);
  m_loadedList.clear();
}

}  // namespace yarv
