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
    return table ? table->GetData(id) : nullptr;
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string(Table::LuaScriptName) + ": " + e.what());
    return nullptr;
  }
}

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
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

bool YarvDungeonGameState::IsTutorial() const { return Global::curDungeonID == kTutorialDungeonId; }

int32_t YarvDungeonGameState::GameType() const { return m_dungeonsLocalDataTable ? m_dungeonsLocalDataTable->GameType : 0; }

void YarvDungeonGameState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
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
  m_dungeonsLocalDataTable = id > 0 ? TableRow<DataBase::dungeons>(id) : nullptr;
  m_hasDungeon = m_dungeonsLocalDataTable != nullptr;
  if (!m_hasDungeon) {
    LogUtils::LogErrorFormat("YarvDungeonGameState: no dungeons row for Global.curDungeonID {0}", id);
    return;
  }

  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->EnterBattleScene();

  EventCenter* bus = EventCenter::Instance();
  using H = EventCenter::EventHandler;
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
  engine.KeepAcrossScenes(dataObject);

  const DataBase::dungeons_LocalDataTable& row = *m_dungeonsLocalDataTable;
  try {
    DungeonFightDataLoad::Instance()->FillFightData(*m_fightData, row);
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvDungeonGameState", std::string("the fight data of the dungeon: ") + e.what());
  }
  mCurrentDungeon = std::make_shared<Dungeon::Dungeon>(id, row.Type, row.GameType, row.GroupID, row.Name, row.Description,
                                                       row.VitalityNeed, Format("map{0:D3}", row.SceneID));
  m_maxRound = row.TimeLimitation;
  m_victoryRound = row.VictoryRound;
  m_alivePlayerCount = row.SurvivalNumber;

  const std::vector<Value> guideArgs{Value(id)};
  GuideTriggerSlot::Fire(GuideTriggerKey::EntryDungeon, guideArgs);

  CallSlot(DungeonStateSlots::Get().InitDungeonStarCondition, "InitDungeonStarCondition");
  DungeonFightRecord::Instance()->InitData();

  ReadyResource();
}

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
  m_actorReady->group = std::string(kFightModule);
  m_actorReady->HandlerActorPrefabAllReady.Add(ActorReadyPrfabe::PHandlerActorPrefabAllReady::Lambda(
      m_visit.Guard([this](const std::string& group) { HandlerActorPrefabAllReady(group); })));

  _skills.clear();
  std::vector<std::string> models;
  auto addModel = [&models](const std::string& name) {
    if (!name.empty() && std::find(models.begin(), models.end(), name) == models.end()) models.push_back(name);
  };
  if (m_fightData) {
    for (const auto& hero : m_fightData->heroes) {
      if (!hero) continue;
      const auto card = TableRow<DataBase::cards>(hero->ID);
      if (!card) continue;
      addModel(card->ModelPath);
      if (m_parkourModlePath.empty()) m_parkourModlePath = card->ModelPath;
      _skills.insert(card->AttackSkill);
      _skills.insert(card->PowerSkill);
    }
    for (const auto& monster : m_fightData->monsters) {
      if (!monster) continue;
      if (const auto card = TableRow<DataBase::cards>(monster->GroupID)) addModel(card->ModelPath);
    }
  }
  addModel(std::string(kParkourBase));
  for (const std::string& name : models)
    m_loadedList.push_back(AssetBundles::Utility::FixAssetBundleName(name, AssetBundles::ResourcePathDefine::actors));
  m_actorReady->AddResource(models);
}

void YarvDungeonGameState::OnSceneLoaded(const std::string& sceneName) {
  if (std::optional<std::string> music = SceneMusic(sceneName)) FightMusicID = std::move(music);
  m_isSceneReady = true;
  if (auto* effects = LiveInstance<CommonEffectManager>())
    effects->PlayEffect("effects/CJ_suduhandao_01", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                        engine::Vec3{kSpecStageX, 0, 0});
  if (auto* preloads = LiveInstance<PreloadManager>()) preloads->Preload(std::vector<int32_t>(_skills.begin(), _skills.end()));
  _skills.clear();
}

void YarvDungeonGameState::HandlerActorPrefabAllReady(const std::string& group) {
  if (group == kFightModule) m_isActorPrefabReady = true;
}

void YarvDungeonGameState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  if (!m_hasDungeon) return;
  RealChangeStep();
  const FightStep step = CurrentStep();
  if (step == FightStep::Enter && m_isSceneReady && m_isActorPrefabReady) {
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
  if (timeline) timeline->Update();
}

void YarvDungeonGameState::ToNext() {
  while (true) {
    if (!m_fightData || !m_fightData->dungeonActions || m_fightData->dungeonActions->empty()) {
      ChangeStep(FightStep::AllEnd);
      return;
    }
    auto& actions = *m_fightData->dungeonActions;
    m_currentDungeonAction = actions.front();
    actions.erase(actions.begin());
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
      case Dungeon::ActionType::AT_Support:
        continue;
      case Dungeon::ActionType::AT_StoryLineTrigger: {
        EventCenter* bus = EventCenter::Instance();
        bus->SendNotify(EEventKey::OnCloseLoadingUI);
        bus->SendNotify(EEventKey::GameState_OnEnterBattleMap, {Value(SceneName)});
        m_waitStoryline = true;
        CoroutineTool::Instance()->StartCoroutine(m_visit.Guard([this] {
                                                    m_waitStoryline = false;
                                                    ToNext();
                                                  }),
                                                  [] {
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

void YarvDungeonGameState::OnNewDungeonMethod(Values /*values*/) {
  if (!m_dungeonsLocalDataTable) return;
  const auto& slots = DungeonStateSlots::Get();
  const EnumCenter::FightEndType fightType =
      CallSlotOr(slots.DungeonFightType, "DungeonFightType", EnumCenter::FightEndType::Dungeon);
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
  if (row->Type == 1)
    OpenPanel("GuideMonsterShow", {Value(), Value(row->Route)});
  else if (row->Type == 0)
    OpenPanel("NewDungeonMethodUI", {Value(), Value(*featureId)});
}

}  // namespace yarv
