/*
 * Takes a survival run from the game server's replies to a working connection and back down again.
 * A start reply stores an address; Step, run once per frame, then waits for the player record,
 * builds the link, logs in and pumps incoming messages. The request and reply handlers share
 * m_status and mLink with it and change them directly, so the next Step acts on what it finds
 * there. Exit and reset replies must log out while the client still exists, because StopNetwork
 * drops it. A link dropped from inside its own dispatch is parked in mRetired until that dispatch
 * has returned.
 */
#include "survival/SurvivalTrainingManager.h"

#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/YarvFsm.h"
#include "heroes/TeamLocalData.h"
#include "net/STClient.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalLink.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {

YARV_REGISTER_TYPE(SurvivalTrainingManager);

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::STClient;

namespace {
// Runs during static initialization and fills two session slots, so code that holds only
// SessionSlots can stop the connection or ask for base info. The lambdas look the manager up on
// each call and do nothing while there is none.
[[maybe_unused]] const bool kSurvivalTrainingManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.SurvivalStopNetwork = [] {
    if (auto* m = SurvivalTrainingManager::Instance()) m->StopNetwork();
  };
  slots.SurvivalRequireBaseInfo = [](bool open) {
    if (auto* m = SurvivalTrainingManager::Instance()) m->OnRequirSurvivalBaseInfo(open ? 1 : 0);
  };
  return true;
}();

void NotifyBus(EEventKey key, Values values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}
void NotifyBus(EEventKey key, std::initializer_list<Value> values) {
  const std::vector<Value> list(values);
  NotifyBus(key, Values(list));
}

ClientSurvivalTrainingData* TrainingCache() { return ClientSurvivalTrainingData::Instance(); }

void CloseTrainingWindow(std::string_view name) {
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(name));
}

// A player record the server has sent (the cache holds an empty one before).
std::shared_ptr<Player> PlayerRecord() {
  // A missing or still empty record gives null, which keeps Step from building a link or logging
  // in without a UUID.
  auto* players = ClientPlayerData::Inited() ? ClientPlayerData::Instance() : nullptr;
  auto player = players ? players->PlayerData() : nullptr;
  return player && !player->UUID.empty() ? player : nullptr;
}

}  // namespace

SurvivalTrainingManager::SurvivalTrainingManager() = default;

SurvivalTrainingManager::~SurvivalTrainingManager() {
  // Takes this object's handlers off the link and the bus, which would otherwise keep pointing at
  // a destroyed manager.
  if (mLink) DropClient();
  mRetired.clear();
}

std::function<void(UIBase*)>& SurvivalTrainingManager::MainWindowMoveToFirstNode() {
  // A function-local static is created on the first call, so the slot can be filled from another
  // file's static initializer whatever the order. The two slots below work the same way.
  static std::function<void(UIBase*)> slot;
  return slot;
}

std::function<void(UIBase*, int32_t, int32_t)>& SurvivalTrainingManager::ChoiceSetShowInfo() {
  static std::function<void(UIBase*, int32_t, int32_t)> slot;
  return slot;
}

std::function<void(UIBase*, const std::vector<pb::S_RewardInfo>&, int32_t)>& SurvivalTrainingManager::GetCardsSetShowList() {
  static std::function<void(UIBase*, const std::vector<pb::S_RewardInfo>&, int32_t)> slot;
  return slot;
}

void SurvivalTrainingManager::Initialize() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.Initialize", this);
  m_EnableUpdate = true;
  m_status = Status::Disconnected;
  // Both handlers are bound once and kept, so that CreateClient registers and DropClient
  // unregisters the same ones.
  mOnRelics = EventCenter::EventHandler::Bind<&SurvivalTrainingManager::OnCheckRelicsWaitShow>(this);
  mOnBuffs = EventCenter::EventHandler::Bind<&SurvivalTrainingManager::OnRefrenshGetBuffs>(this);
}

SurvivalTrainingManager::Status SurvivalTrainingManager::CurrentState() const {
  YARV_HOTFIX("SurvivalTrainingManager.CurrentState", this);
  return m_status;
}

STClient* SurvivalTrainingManager::Client() const {
  YARV_HOTFIX("SurvivalTrainingManager.Client", this);
  return mLink ? mLink->client.get() : nullptr;
}

bool SurvivalTrainingManager::InGameState(int32_t state) const {
  YARV_HOTFIX("SurvivalTrainingManager.InGameState", this, state);
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm && fsm->CurrentState() &&
         fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(static_cast<EYarvGameStateType>(state));
}

void SurvivalTrainingManager::ErrorToast(int32_t result) const {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.ErrorToast", this, result);
  if (auto* box = Message::Instance()) box->sendNotice(ToText(static_cast<SysError>(result)));
}

void SurvivalTrainingManager::HideSurvivalWait() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.HideSurvivalWait", this);
  // Hides only a window noted as belonging to this manager, and only once. A call made when
  // nothing is awaited leaves a wait window shown by other code alone.
  if (!std::exchange(mSurvivalWaitShown, false)) return;
  WaitConnectMgr::WaitConnectMgr::HidePop();
}

bool SurvivalTrainingManager::GetSTClientInfo(const std::string& ip, int32_t port) {
  YARV_HOTFIX("SurvivalTrainingManager.GetSTClientInfo", this, ip, port);
  // Checked before anything changes, so a bad address leaves the existing link and state as they
  // were. Ports 1 and 65535 pass, 0 and 65536 do not.
  if (ip.empty() || port < 1 || port > 65535) {
    LogUtils::LogError("SurvivalTrainingManager",
                       "the start reply's address '" + ip + ":" + std::to_string(port) + "' is not usable; no connect");
    return false;
  }
  // A client left from an earlier start (the link dropped before its login) goes first.
  if (mLink) {
    DropClient();
    IsLogined = false;
  }
  ST_IP = ip;
  ST_PORT = port;
  // Nothing connects yet: the next Step that finds a player record creates the client from the two
  // stored values.
  m_status = Status::WaitingPlayerInfo;
  return true;
}

void SurvivalTrainingManager::CreateClient() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.CreateClient", this);
  // Building the link already subscribes the pushes, so their handlers are in place before the
  // connect below starts.
  mLink = std::make_unique<Link>(ST_IP, ST_PORT, this);
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::SurvivalTrainWaitShowRelics, mOnRelics);
    bus->Register(EEventKey::CheckAndRefreshBuffTips, mOnBuffs);
  }
  if (!mLink->client->start()) LogUtils::LogWarning("SurvivalTrainingManager: the first connect could not start; retrying");
}

void SurvivalTrainingManager::DropClient() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.DropClient", this);
  if (!mLink) return;
  // The handlers go before the close, so that nothing the close may raise reaches this manager.
  mLink->Unsubscribe(this);
  if (EventCenter* bus = EventCenter::Inited() ? EventCenter::Instance() : nullptr) {
    bus->UnRegister(EEventKey::SurvivalTrainWaitShowRelics, mOnRelics);
    bus->UnRegister(EEventKey::CheckAndRefreshBuffTips, mOnBuffs);
  }
  mLink->client->close();
  // Inside client->update() the client is still on the call stack, so its link is moved aside
  // instead of freed, and ModuleUpdate frees it after Step has returned. Either way mLink is null
  // from here on.
  if (mDispatching > 0)
    mRetired.push_back(std::move(mLink));
  else
    mLink.reset();
}

void SurvivalTrainingManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  // A login handled in frame 100 stores 100. This check has already run in that frame, so the key
  // goes out in frame 101, and only once because the value is cleared first.
  if (mCloseLoadingAfterFrame && engine::Engine::Current().Time().frameCount > *mCloseLoadingAfterFrame) {
    mCloseLoadingAfterFrame.reset();
    NotifyBus(EEventKey::OnCloseLoadingUI);
  }
  Step();
  if (mDispatching == 0) mRetired.clear();
}

void SurvivalTrainingManager::Step() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.Step", this);
  STClient* client = Client();
  switch (m_status) {
    case Status::Disconnected:
      return;
    case Status::WaitingPlayerInfo:
      if (!PlayerRecord()) return;
      if (mLink) DropClient();
      CreateClient();
      m_status = Status::Connecting;
      return;
    case Status::Connecting:
      if (!client) {
        m_status = Status::Disconnected;
        return;
      }
      if (!client->isOffline()) {
        m_status = Status::Connected;
        return;
      }
      // Time counts only while offline with no connect in flight. With frames of 0.5 s, six add up
      // to exactly 3.0 and do not fire; the seventh makes 3.5, resets the sum and reconnects.
      if (client->isConnecting()) return;
      mReconnectingTime += engine::Engine::Current().Time().unscaledDeltaTime;
      if (mReconnectingTime > kReconnectSeconds) {
        mReconnectingTime = 0;
        client->close();
        client->reconnect();
      }
      return;
    case Status::Connected: {
      if (!client || client->isOffline()) {
        m_status = Status::Disconnected;
        return;
      }
      auto player = PlayerRecord();
      if (!player) return;
      m_status = client->loginST(player->UUID, player->ServerId) ? Status::Logining : Status::Disconnected;
      return;
    }
    case Status::Logining:
    case Status::Logined:
      if (!client || client->isOffline()) {
        // What was awaited went with the connection: its wait window too.
        m_status = Status::Connecting;
        // The link is kept, because the reconnect uses the same client and its pushes stay
        // subscribed. Only the one-shot handlers go: left in place, an old one would take the
        // first reply to a request sent after the new login.
        if (mLink) mLink->CancelWaits();
        isWaitReceiveMove = false;
        sendcount = 0;
        HideSurvivalWait();
        return;
      }
      ++mDispatching;
      client->update();
      --mDispatching;
      return;
  }
}

void SurvivalTrainingManager::StopNetwork() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.StopNetwork", this);
  LogUtils::LogWarning("SurvivalManager StopNetwork!!!");
  isWaitReceiveMove = false;
  // Set even without a link, which also calls off a start that is still waiting for the player
  // record. The cache is cleared only when there was a link to drop.
  m_status = Status::Disconnected;
  HideSurvivalWait();
  if (!mLink) return;
  DropClient();
  if (auto* cache = ClientSurvivalTrainingData::Inited() ? TrainingCache() : nullptr) cache->ClearData();
  IsLogined = false;
}

// --- the game-server side ---

void SurvivalTrainingManager::OnRequirSurvivalBaseInfo(int32_t needOpenUI) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSurvivalBaseInfo", this, needOpenUI);
  if (needOpenUI == 1)
    NotifyBus(EEventKey::GetSurvivalBaseInfo);
  else
    NotifyBus(EEventKey::GetSurvivalBaseInfo, {Value(int32_t{0})});
}

void SurvivalTrainingManager::StoreBaseInfo(const pb::GSS2CGetSurvivalBaseInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.StoreBaseInfo", this);
  if (auto* teams = TeamLocalData::Instance()) teams->OnTeamChange();
  auto* cache = TrainingCache();
  cache->CurChanllengeCount = info.count();
  cache->CurChanllengeCountMax = info.max_count();
  cache->Score = info.score();
  cache->HighScore = info.seasonhiscore();
  cache->EnterLevel = info.seasonstartlevel();
  cache->Floor = info.floor();
  cache->SetSeasonTime(info.curseasonstarttime(), info.seasondurationtime());
}

void SurvivalTrainingManager::OnGetSuvivalBaseInfo(const pb::GSS2CGetSurvivalBaseInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetSuvivalBaseInfo", this);
  StoreBaseInfo(info);
}

void SurvivalTrainingManager::OnGetSuvivalBaseInfoAndOpen(const pb::GSS2CGetSurvivalBaseInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetSuvivalBaseInfoAndOpen", this);
  StoreBaseInfo(info);
  auto* cache = TrainingCache();
  // Floor 0 with count 0 shows the message and opens nothing. Floor 0 with count 2 leads to the
  // ready page, and floor 3 with count 0 still opens the main window.
  if (cache->Floor < 1 && cache->CurChanllengeCount < 1) {
    if (auto* box = Message::Instance())
      box->Show(std::string(Message::kDefaultTitle), "No chanllenge number", [this](bool) {
        // Asked when the box is answered, since the game state may have changed while it was open.
        if (InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainReadyState)))
          NotifyBus(EEventKey::DungeonExitFromUI);
      });
    return;
  }
  if (InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainReadyState))) {
    if (auto* ui = UIManager::Instance()) {
      ui->CloseAll();
      ui->GetAsync(cache->Floor < 1 ? "SurvivalTrainingReadyPageUI" : "SurvivalTrainingMainUI", [](UIBase*) {});
    }
    return;
  }
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurvivalTrainReadyState);
}

void SurvivalTrainingManager::OnGetSuvivalBaseInfoAtArenaUI(const pb::GSS2CGetSurvivalBaseInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetSuvivalBaseInfoAtArenaUI", this);
  auto* cache = TrainingCache();
  // Only the two counts are taken; the floor, scores and season times in the cache keep their
  // values.
  cache->CurChanllengeCount = info.count();
  cache->CurChanllengeCountMax = info.max_count();
  NotifyBus(EEventKey::GetSurvivalBaseInfoAtArenaUIResult);
}

void SurvivalTrainingManager::OnRequirSurvivalStart() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSurvivalStart", this);
  NotifyBus(EEventKey::StartSurvival);
}

void SurvivalTrainingManager::OnReceiveSurvivalStart(const pb::GSS2CStartSurvival& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveSurvivalStart", this);
  // The address is looked at only for result 0. On success the loading panel stays open until the
  // frame after the login.
  if (msg.result() == 0 && GetSTClientInfo(msg.ip(), msg.port())) return;
  // A refused start (or an address that cannot be used) leaves no loading panel behind.
  NotifyBus(EEventKey::OnCloseLoadingUI);
  if (msg.result() == kSurvivalResetTimesLimit)
    if (auto* box = Message::Instance()) box->sendNotice(UIComponents::GetDescription(kResetLimitText));
}

void SurvivalTrainingManager::OnRequirSurvivalExit() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSurvivalExit", this);
  NotifyBus(EEventKey::ExitSurvival, {Value(TrainingCache()->CurFloor)});
}

void SurvivalTrainingManager::OnExit(int32_t result) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnExit", this, result);
  if (result != 0) {
    ErrorToast(result);
    return;
  }
  // The logout goes first, as StopNetwork drops the client that sends it. Without a client the
  // window is closed all the same.
  if (STClient* client = Client()) {
    client->loginoutST();
    StopNetwork();
  }
  CloseTrainingWindow("SurvivalTrainingMainUI");
}

void SurvivalTrainingManager::OnRequirSurvivalReset() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSurvivalReset", this);
  NotifyBus(EEventKey::ResetSurvival);
}

void SurvivalTrainingManager::OnReset(int32_t result) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReset", this, result);
  if (result == 0) {
    if (STClient* client = Client()) client->loginoutST();
    onSTReset();
    return;
  }
  NotifyBus(EEventKey::OnCloseLoadingUI);
  if (result == kSurvivalResetTimesLimit)
    if (auto* box = Message::Instance()) box->sendNotice(UIComponents::GetDescription(kResetLimitText));
}

void SurvivalTrainingManager::onSTReset() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.onSTReset", this);
  // Base info is asked for last, with the value that opens the mode, so its reply is stored after
  // the old run's connection and data are gone.
  StopNetwork();
  CloseTrainingWindow("SurvivalTrainingMainUI");
  OnRequirSurvivalBaseInfo(1);
}

}  // namespace yarv

