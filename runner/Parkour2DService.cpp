/*
 * Carries runner-league requests from the event bus to the game server and publishes the answers
 * on the bus. A request handler calls the client and, if that returns true, leaves a callback on
 * the league's matching wait. The callback runs the method that updates the cached data where
 * needed and sends the result key. Three more keys start the race and open or close its panels.
 * The callbacks hold a raw pointer to this service, so unregisterEvent cancels the waits as well
 * as the keys.
 */
#include "runner/Parkour2DService.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ServiceArgs.h"
#include "net/BattleGame.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/ClientParkour2DData.h"
#include "runner/RunnerLeagueClient.h"
#include "session/SetupService.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "Parkour2DService";
constexpr float kRaceShadowDistance = 50;

// Without an event centre the notice is dropped, so the result methods need no check of their own.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

void Toast(int32_t result) {
  if (auto* message = Message::Instance()) message->sendNotice(result);
}

ClientParkour2DData* Cache() { return ClientParkour2DData::Instance(); }

// Both registerEvent and unregisterEvent walk this table, so a row added here is bound and
// released together.
constexpr KeyRow<Parkour2DService> kKeys[] = {
    {EEventKey::GetParkour2DInfo, &KeyHandler<&Parkour2DService::onGetParkour2DInfo>},
    {EEventKey::UpgradeParkour2D, &KeyHandler<&Parkour2DService::onUpgradeParkour2D>},
    {EEventKey::Parkour2DMatch, &KeyHandler<&Parkour2DService::onParkour2DMatch>},
    {EEventKey::CancelParkour2DMatch, &KeyHandler<&Parkour2DService::onCancelParkour2DMatch>},
    {EEventKey::GetParkourSeasonReward, &KeyHandler<&Parkour2DService::onGetParkourSeasonReward>},
    {EEventKey::OnStartParkour2D, &KeyHandler<&Parkour2DService::onStartParkour2D>},
    {EEventKey::OnOpenParkour2DLoginUI, &KeyHandler<&Parkour2DService::onOpenParkour2DLoginUI>},
    {EEventKey::OnCloseParkour2DLoginUI, &KeyHandler<&Parkour2DService::onCloseParkour2DLoginUI>},
};

}  // namespace

void Parkour2DService::registerEvent() {
  YARV_HOTFIX_VOID("Parkour2DService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void Parkour2DService::unregisterEvent() {
  YARV_HOTFIX_VOID("Parkour2DService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  if (Client* client = SessionClient()) {
    auto& events = RunnerLeague(*client);
    // A callback left on a wait could run on a service that is no longer registered. These are the
    // five waits the request handlers use; a new request with its own wait needs a cancel here
    // too.
    events.InfoWait.cancel();
    events.UpgradeWait.cancel();
    events.MatchWait.cancel();
    events.CancelWait.cancel();
    events.SeasonRewardWait.cancel();
  }
}

void Parkour2DService::onGetParkour2DInfo(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onGetParkour2DInfo", this, values);
  Client* client = GameClient(kName);
  // The callback is added only after the request was accepted, so a refused one leaves nothing
  // behind to catch a later reply. In that case no result key is sent either, and the requester
  // hears nothing. The other request handlers follow the same pattern.
  if (!client || !client->getParkour2DInfo()) return;
  RunnerLeague(*client).InfoWait.once([this](auto info) { GetParkour2DInfo(std::move(info)); });
}

void Parkour2DService::onUpgradeParkour2D(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onUpgradeParkour2D", this, values);
  const auto type = IntAt(values, 0, "Parkour2DService.onUpgradeParkour2D");
  // Without an integer at index 0 the client stays null, so the single test below covers a bad
  // argument, no client and a refused request.
  Client* client = type ? GameClient(kName) : nullptr;
  if (!client || !client->upgradeParkour2D(*type)) return;
  RunnerLeague(*client).UpgradeWait.once([this](int32_t result, int32_t t, int32_t level) { UpgradeParkour2D(result, t, level); });
}

void Parkour2DService::onParkour2DMatch(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onParkour2DMatch", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->parkour2DMatch()) return;
  RunnerLeague(*client).MatchWait.once([this](int32_t result, auto info) { Parkour2DMatch(result, std::move(info)); });
}

void Parkour2DService::onCancelParkour2DMatch(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onCancelParkour2DMatch", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->cancelParkourMatch()) return;
  RunnerLeague(*client).CancelWait.once([this](int32_t result) { CancelParkour2DMatch(result); });
}

void Parkour2DService::onGetParkourSeasonReward(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onGetParkourSeasonReward", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getParkourSeasonReward()) return;
  RunnerLeague(*client).SeasonRewardWait.once(
      [this](int32_t result, auto rewards) { GetParkourSeasonReward(result, std::move(rewards)); });
}

void Parkour2DService::onStartParkour2D(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onStartParkour2D", this, values);
  auto* race = AIParkourBattleManager::Instance();
  // The shadow distance changes only if the race really started; with no manager or a refused
  // start the setting is left alone.
  if (race && race->StartFromMatch("Parkour2DService")) SetupService::SetShadowDistance(kRaceShadowDistance);
}

void Parkour2DService::onOpenParkour2DLoginUI(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onOpenParkour2DLoginUI", this, values);
  Value data;
  // Only a value of exactly this pointer type is passed on. Otherwise data stays empty and the
  // loading panel still opens.
  if (!values.empty() && values[0].Is<std::shared_ptr<BattleGame::ParkourPlayerBattleData>>()) data = values[0];
  // The battle data is the second value, after an empty one, so a panel reading it must look at
  // index 1.
  if (auto* ui = UIManager::Instance()) ui->GetAsync("Parkour2DLoadingUI", [](UIBase*) {}, true, false, {Value(), data});
}

void Parkour2DService::onCloseParkour2DLoginUI(Values values) {
  YARV_HOTFIX_VOID("Parkour2DService.onCloseParkour2DLoginUI", this, values);
  if (auto* ui = UIManager::Instance()) {
    // The match panel is closed as well, although the opening handler opens only the loading
    // panel.
    ui->Close("Parkour2DMatchUI");
    ui->Close("Parkour2DLoadingUI");
  }
}

void Parkour2DService::GetParkour2DInfo(std::shared_ptr<ClientCore::Parkour2D::ParkourInfo> info) {
  YARV_HOTFIX_VOID("Parkour2DService.GetParkour2DInfo", this);
  // Stored before the notice goes out: the notice carries no values, so listeners have to read the
  // new info from the cache.
  Cache()->ParkourData = std::move(info);
  Send(EEventKey::OnGetParkour2DInfoResult);
}

void Parkour2DService::UpgradeParkour2D(int32_t result, int32_t type, int32_t level) {
  YARV_HOTFIX_VOID("Parkour2DService.UpgradeParkour2D", this, result, type, level);
  // A failed upgrade leaves the cached levels alone, but the result key at the end is still sent.
  if (result != 0) {
    Toast(result);
  } else if (const auto& info = Cache()->ParkourData) {
    auto& skills = info->Skills();
    bool found = false;
    for (auto& skill : skills)
      if (skill.Type() == type) {
        // Skills() gave a reference, so this edits the cached list in place. With (1, 2) and (3,
        // 1) cached, an upgrade to (3, 2) changes the second entry, while (4, 1) is appended as a
        // new one.
        skill.SetValue(level);
        found = true;
        break;
      }
    if (!found) skills.emplace_back(type, level);
    // The in-place edit bypassed SetSkills, so the prop levels are stale until this call. It must
    // come before the notice below, or listeners could read old levels.
    info->CreateRealSkill();
  } else {
    LogUtils::LogError(kName, "an upgrade came before any league info; nothing is changed");
  }
  Send(EEventKey::OnUpgradeParkour2DResult, {Value(result), Value(type), Value(level)});
}

void Parkour2DService::Parkour2DMatch(int32_t result, std::shared_ptr<ClientCore::Parkour2D::ParkourMatchInfo> info) {
  YARV_HOTFIX_VOID("Parkour2DService.Parkour2DMatch", this, result);
  // Replaced whatever the result is, so a failed match also overwrites the address kept from an
  // earlier one. Listeners should check the result sent with the key before using it.
  Cache()->ParkourMatchData = std::move(info);
  Send(EEventKey::OnParkour2DMatchResult, {Value(result)});
  if (result != 0) Toast(result);
}

void Parkour2DService::CancelParkour2DMatch(int32_t result) {
  YARV_HOTFIX_VOID("Parkour2DService.CancelParkour2DMatch", this, result);
  // The cached match data is not touched here, so an address from an earlier match stays after a
  // cancel.
  Send(EEventKey::OnCancelParkour2DMatchResult, {Value(result)});
  if (result != 0) Toast(result);
}

void Parkour2DService::GetParkourSeasonReward(int32_t result, std::shared_ptr<std::vector<pb::RewardInfo>> rewards) {
  YARV_HOTFIX_VOID("Parkour2DService.GetParkourSeasonReward", this, result);
  // A null list becomes an empty one, so listeners find a reward list at index 1 even when the
  // request failed.
  std::vector<Reward> list = rewards ? UIComponents::ChangeRewardInfoToReward(*rewards) : std::vector<Reward>{};
  Send(EEventKey::OnGetParkourSeasonRewardResult, {Value(result), Value::Boxed(std::move(list))});
  if (result != 0) Toast(result);
}

}  // namespace yarv::YarvGame
