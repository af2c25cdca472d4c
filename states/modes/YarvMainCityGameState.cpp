/*
 * Drives the hub through a deferred set-up: OnEnter or OnUpdate starts it once player data exists,
 * OnEnterMainCity clears the old scene's resources and requests the map, and the scene callback
 * opens the panels. Separately, it carries out the game-run changes that other states request over
 * the event centre, keeping one postponed change in m_heldChange. Step downloads run across visits
 * through the shared flag m_needUpdate. m_init limits the set-up to once per visit, and m_visit
 * guards the callbacks that belong to a visit.
 */
#include "states/modes/YarvMainCityGameState.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/UpdateManager.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/SpawnPool.h"
#include "fightview/TimeLineController.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/LevelManager.h"
#include "states/modes/GameRunChangeHold.h"
#include "states/modes/MainCitySlots.h"
#include "tables/DungeonTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvMainCityGameState);

namespace {

// The constant exists only so that its initialiser runs at static initialisation and registers the
// reset; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool kResetFirstIn = [] {
  RegisterStaticReset([] { YarvMainCityGameState::m_firstInMainCity = false; });
  return true;
}();

// The ClientPlayerData object can exist before its data does, so both are tested before the set-up
// may start.
bool PlayerDataArrived() {
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  return players && players->PlayerData() != nullptr;
}

void CloseLoadingUI() { EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI); }

void DestroyPool(std::string_view name) {
  engine::PoolManager* pools = engine::PoolManager::Instance();
  if (engine::SpawnPool* pool = pools ? pools->Get(name) : nullptr)
    engine::Engine::Current().Destroy(pool->Object());
}

// The scene's music from its maps row, when the row's entry reads as an integer.
std::optional<int32_t> SceneMusic(const std::string& sceneName) {
  // A std::exception from the table lookup is logged and treated as "no music", so it cannot stop
  // the panel set-up that follows in OnMainCitySceneLoaded.
  try {
    DataBase::maps* table = DataBase::maps::Instance();
    if (!table || !table->m_cachedDataTable) return std::nullopt;
    const std::optional<std::string> music = table->GetMapMusicByMapName(sceneName);
    return music ? GameSoundHelper::ReadInt(*music) : std::nullopt;
  } catch (const std::exception& e) {
    LogUtils::LogError("YarvMainCityGameState", std::string("maps: ") + e.what());
    return std::nullopt;
  }
}

void SendStepDownloadRewardRequest() {
  GameUpdate* update = LiveInstance<GameUpdate>();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("YarvMainCityGameState", "SendStepDownloadReward: no game-server client");
    return;
  }
  if (!client->SendStepDownloadReward_C2S())
    LogUtils::LogError("YarvMainCityGameState", "SendStepDownloadReward: the request was not sent");
}

}  // namespace

void YarvMainCityGameState::OnInit(Machine* fsm) {
  YarvBaseGameState::OnInit(fsm);
  // Kept because event handlers receive only the event's values, while GameRunStateChangeState
  // needs the machine.
  m_fsm = fsm;
  m_changeState = EventCenter::EventHandler::Bind<&YarvMainCityGameState::GameRunStateChangeState>(this);
  EventCenter::Instance()->Register(EEventKey::FsmChangeGameRunState, m_changeState);
}

void YarvMainCityGameState::OnDestroy(Machine* fsm) {
  // The machine is rebuilt on every game-run entry: a handler left behind would outlive this
  // state and answer every later switch a second time.
  if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::FsmChangeGameRunState, m_changeState);
  m_fsm = nullptr;
  m_visit.End();
  YarvBaseGameState::OnDestroy(fsm);
}

// Makes one change and sometimes a second. Suppose state A holds changes to B: a request for B is
// only stored. A later request for C moves the machine to C, and the stored change then takes it
// on to B at once, unless C holds B too.
void YarvMainCityGameState::GameRunStateChangeState(Values values) {
  if (values.empty()) {
    LogUtils::LogError("Error userData");
    return;
  }
  if (!m_fsm) return;
  const GameFramework::Fsm::FsmEnum id = GameFramework::Fsm::FsmEnum::FromValue(values[0]);
  const auto* current = m_fsm->CurrentState();
  // Returns before m_heldChange is touched, so a pending change survives a request for the current
  // state.
  if (id && current && current->EnumType() == id) return;
  if (const auto* hold = dynamic_cast<const GameRunChangeHold*>(current); id && hold && hold->HoldsChangeTo(id)) {
    LogUtils::LogFormat("the change to {0} waits until {1} is left", id.ToString(), current->EnumType().ToString());
    // There is room for one held change: a later one that is held replaces it.
    m_heldChange = id;
    return;
  }
  ChangeState(m_fsm, id);
  // The state that held a change has been left: the change is made now.
  const GameFramework::Fsm::FsmEnum held = std::exchange(m_heldChange, GameFramework::Fsm::FsmEnum());
  // The machine is read again because the change runs other states' code, and OnDestroy sets m_fsm
  // to null.
  const auto* now = m_fsm ? m_fsm->CurrentState() : nullptr;
  // m_heldChange was emptied by the exchange above, so each way out decides its fate: it is
  // dropped once the machine already is in that state, and put back if the same state object is
  // still current.
  if (!held || !now || now->EnumType() == held || now == current) {
    if (held && now == current) m_heldChange = held;  // the change failed: still held
    return;
  }
  // The state just entered may hold the same change; it then waits for that state to be left as
  // well.
  if (const auto* hold = dynamic_cast<const GameRunChangeHold*>(now); hold && hold->HoldsChangeTo(held)) {
    m_heldChange = held;
    return;
  }
  ChangeState(m_fsm, held);
}

void YarvMainCityGameState::SendStepDownloadReward(Values /*values*/) { SendStepDownloadRewardRequest(); }

void YarvMainCityGameState::DownloadStepResource(Values values) {
  // A first value that does not convert to int32_t is handled like an empty list: no download
  // starts and m_needUpdate stays as it was.
  const std::optional<int32_t> position = values.empty() ? std::nullopt : ValueCast<int32_t>(values[0]);
  if (!position) {
    LogUtils::LogError("Error params~");
    return;
  }
  Global::LogEvent("subdownloadbegin", "{}", false);
  UpdateManager* updates = LiveInstance<UpdateManager>();
  if (!updates) return;
  *m_needUpdate = true;
  // The download outlives the visit and may outlive this state: the callback holds the flag
  // weakly and nothing else of the state.
  updates->StartDownLoadRes(
      [flag = std::weak_ptr<bool>(m_needUpdate)] {
        // lock() fails once the state is destroyed; the steps below still run, as they use nothing
        // of the state.
        if (const std::shared_ptr<bool> needUpdate = flag.lock()) *needUpdate = false;
        if (UpdateManager* running = LiveInstance<UpdateManager>()) running->CloseDownloadingRoot();
        // The free function is called rather than the member SendStepDownloadReward, because the
        // state may no longer exist here.
        SendStepDownloadRewardRequest();
        Global::LogEvent("subdownloadend", "{}", false);
      },
      *position);
}

void YarvMainCityGameState::OnEnter(Machine* fsm) {
  // These two handlers live only from OnEnter to OnLeave, whereas m_changeState stays registered
  // from OnInit to OnDestroy, so that changes are also answered while another state is current.
  m_sendReward = EventCenter::EventHandler::Bind<&YarvMainCityGameState::SendStepDownloadReward>(this);
  m_downloadStep = EventCenter::EventHandler::Bind<&YarvMainCityGameState::DownloadStepResource>(this);
  EventCenter* bus = EventCenter::Instance();
  bus->Register(EEventKey::SendStepDownloadReward, m_sendReward);
  bus->Register(EEventKey::DownloadStepResourceInMainCity, m_downloadStep);
  YarvBaseGameState::OnEnter(fsm);
  m_visit.Begin();
  // Must come before the check below: OnEnterMainCity sets m_init to true, and clearing it
  // afterwards would make OnUpdate run the set-up again.
  m_init = false;
  if (PlayerDataArrived()) OnEnterMainCity();
}

void YarvMainCityGameState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  // Covers player data that arrives after OnEnter; m_init stops the set-up from repeating on later
  // frames.
  if (!m_init && PlayerDataArrived()) OnEnterMainCity();
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->Update();
  if (*m_needUpdate)
    if (UpdateManager* updates = LiveInstance<UpdateManager>()) updates->DownLoadingRes();
}

void YarvMainCityGameState::OnLeave(Machine* fsm, bool isShutdown) {
  if (!EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::SendStepDownloadReward, m_sendReward);
    bus->UnRegister(EEventKey::DownloadStepResourceInMainCity, m_downloadStep);
  }
  YarvBaseGameState::OnLeave(fsm, isShutdown);
  m_init = false;
  m_visit.End();
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  // The slot is a function that may be unset, so it is tested before the call.
  if (const auto& stop = MainCitySlots::Get().StopAllActivityTimer) stop();
  if (isShutdown) return;
  UIManager* ui = LiveInstance<UIManager>();
  if (!ui) return;
  // Runs after the leave, by design: the panels open under the loading panel become the hub's
  // cache for its next set-up.
  ui->GetAsync(
      std::string(kLoadingUI),
      [](UIBase* panel) {
        // A null panel leaves the hub's cache as it was.
        if (!panel) return;
        if (UIManager* manager = LiveInstance<UIManager>()) manager->SetCacheUI(std::string(kMapName));
      },
      true, false, LoadingArgs(kLoadingLeaveKind));
}

void YarvMainCityGameState::OnEnterMainCity() {
  // Set before the work starts, because the scene may finish loading in a later frame and OnUpdate
  // would otherwise restart the set-up until then. It also means that a return for want of a
  // LevelManager is not retried during this visit.
  m_init = true;
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  if (auto* audio = LiveInstance<YarvGame::AudioManager>()) audio->FadeOutAll(YarvGame::AudioManager::PlaySoundType::Music);
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync(std::string(kLoadingUI), [](UIBase*) {}, false, false, LoadingArgs(kLoadingEnterKind));
  DestroyPool(kEffectPool);
  DestroyPool(kPrefabPool);
  engine::AssetBundle::UnloadUnusedAssets();
  if (const auto& clear = MainCitySlots::Get().ClearRandomDungeon) clear();
  YarvGame::LevelManager* levels = LiveInstance<YarvGame::LevelManager>();
  if (!levels) return;
  (void)levels->LoadMap(std::string(kMapName), engine::LoadSceneMode::Single,
                        m_visit.Guard([this](const std::string& sceneName) { OnMainCitySceneLoaded(sceneName); }));
}

void YarvMainCityGameState::OnMainCitySceneLoaded(const std::string& sceneName) {
  if (m_firstInMainCity) {
    Global::LogEvent("activation (lv1)", "{}", true);
    m_firstInMainCity = false;
  }
  // Without a readable music entry nothing is played, and the music faded out in OnEnterMainCity
  // is not replaced.
  if (const std::optional<int32_t> music = SceneMusic(sceneName)) UIComponents::PlayMusic(*music, {});
  UIManager* ui = LiveInstance<UIManager>();
  if (!ui) return;
  const std::string key(kMapName);
  // Asked before ReopenCachedUI, which may change what counts as cached. The answer picks the one
  // path that closes the loading panel: the load callback when false, the direct call after
  // reopening when true.
  const bool mainCached = ui->IsCached(key, std::string(kMainUI));
  if (!mainCached)
    ui->GetAsync(std::string(kMainUI), m_visit.Guard([](UIBase* panel) {
      if (panel) CloseLoadingUI();
    }));
  ui->ReopenCachedUI(key);
  if (mainCached) CloseLoadingUI();
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  if (players && players->NeedLevelUpTips)
    ui->GetAsync(std::string(kLevelUpUI), m_visit.Guard([](UIBase* panel) {
      // The guide check waits for the level-up panel to exist, and is not sent if the load yields
      // null.
      if (panel) EventCenter::Instance()->SendNotify(EEventKey::GuideCheck);
    }));
  ui->OpenCachedUI();
  // An unset slot counts as "nothing to show"; the test before the call keeps an empty function
  // from being invoked.
  if (const auto& finished = MainCitySlots::Get().SurvivalFinishToShow; finished && finished()) {
    ui->Close(std::string(kSurvivalEventUI));
    ui->GetAsync(std::string(kSurvivalResultUI), [](UIBase*) {});
  }
  // Sent last, after the panels above have been requested or reopened, though asynchronous ones
  // may still be loading.
  GuideTriggerSlot::Fire(GuideTriggerKey::EntryMainCity);
  EventCenter::Instance()->SendNotify(EEventKey::GetActivityList);
}

}  // namespace yarv
