/*
 * Turns profile events from the bus into game-server requests, and the answers into result events.
 * The request handlers share one path: read the argument if one is needed, find the client, send,
 * and after a successful send set a one-shot wait on that client. The wait's callback updates
 * cached data where that applies and raises the result event. Callbacks capture nothing and look
 * up the caches afresh when the answer arrives. PlayerLevelUp sends no request of its own; it
 * drives the tutorial, the level-up window and a resource download event. unregisterEvent removes
 * the bindings and cancels the waits.
 */
#include "profile/PlayerService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/UpdateManager.h"
#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ServiceArgs.h"
#include "net/SysError.h"
#include "profile/GuideManager.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/ProfileClient.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "PlayerService";
constexpr std::string_view kLevelUpgradeUI = "LevelUpgradeUI";

Client* GameClient() {
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError(kName, "no game-server client; nothing is sent");
  return client;
}

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// The shared pointer keeps the player alive while a caller works on it, even if the cache takes
// another meanwhile. Null means that there is no cache or that it holds no player.
std::shared_ptr<Player> LocalPlayer() {
  ClientPlayerData* cache = LiveInstance<ClientPlayerData>();
  return cache ? cache->PlayerData() : nullptr;
}

// The first argument's text, or none (logged).
std::optional<std::string> TextAt(Values values, std::string_view who) {
  // Only a missing argument counts as none; an empty text is a value and is passed on to the
  // request.
  if (values.empty()) {
    LogUtils::LogError(std::string(who), "argument 0 is missing; nothing is sent");
    return std::nullopt;
  }
  return ToText(values[0]);
}

// Register and UnRegister both build their delegate here, from the same method and object, so that
// the removal matches what was added.
template <auto Method>
EventCenter::EventHandler Handler(PlayerService* s) {
  return EventCenter::EventHandler::Bind<Method>(s);
}

}  // namespace

void PlayerService::registerEvent() {
  YARV_HOTFIX_VOID("PlayerService.registerEvent", this);
  BaseService::registerEvent();
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  // Each key registered here needs its counterpart in unregisterEvent, or the bus would keep a
  // delegate bound to a stopped service.
  bus->Register(EEventKey::ModifyPlayerName, Handler<&PlayerService::ModifyPlayerName>(this));
  bus->Register(EEventKey::ModifySignature, Handler<&PlayerService::ModifySignature>(this));
  bus->Register(EEventKey::GetPlayerInfo, Handler<&PlayerService::GetPlayerInfo>(this));
  bus->Register(EEventKey::PlayerLevelUp, Handler<&PlayerService::PlayerLevelUp>(this));
  bus->Register(EEventKey::PlayerVipLevelUp, Handler<&PlayerService::PlayerVipLevelUp>(this));
  bus->Register(EEventKey::CS_GetTimingVitalityInfo, Handler<&PlayerService::GetTimingVitalityInfo>(this));
  bus->Register(EEventKey::CS_GetTimingVitality, Handler<&PlayerService::GetTimingVitality>(this));
  bus->Register(EEventKey::CS_ChangeAvatar, Handler<&PlayerService::ChangeAvatar>(this));
}

void PlayerService::unregisterEvent() {
  YARV_HOTFIX_VOID("PlayerService.unregisterEvent", this);
  BaseService::unregisterEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->UnRegister(EEventKey::ModifyPlayerName, Handler<&PlayerService::ModifyPlayerName>(this));
    bus->UnRegister(EEventKey::ModifySignature, Handler<&PlayerService::ModifySignature>(this));
    bus->UnRegister(EEventKey::GetPlayerInfo, Handler<&PlayerService::GetPlayerInfo>(this));
    bus->UnRegister(EEventKey::PlayerLevelUp, Handler<&PlayerService::PlayerLevelUp>(this));
    bus->UnRegister(EEventKey::PlayerVipLevelUp, Handler<&PlayerService::PlayerVipLevelUp>(this));
    bus->UnRegister(EEventKey::CS_GetTimingVitalityInfo, Handler<&PlayerService::GetTimingVitalityInfo>(this));
    bus->UnRegister(EEventKey::CS_GetTimingVitality, Handler<&PlayerService::GetTimingVitality>(this));
    bus->UnRegister(EEventKey::CS_ChangeAvatar, Handler<&PlayerService::ChangeAvatar>(this));
  }
  // Answers still outstanding would reach a stopped service.
  GameUpdate* update = GameUpdate::Instance();
  // This stands outside the bus test, so the waits are cancelled even when the event bus is
  // already gone. A request handler that gains a new wait needs its cancel here too.
  if (Client* client = update ? update->GetClient() : nullptr) {
    auto& events = ProfileEvents(*client);
    events.SetAvatarWait.cancel();
    events.TimingVitalityInfoWait.cancel();
    events.TimingVitalityWait.cancel();
    events.ModifyPlayerNameWait.cancel();
    events.ModifySignatureWait.cancel();
    GetPlayerWait(*client).cancel();
  }
}

void PlayerService::ModifyPlayerName(Values values) {
  YARV_HOTFIX_VOID("PlayerService.ModifyPlayerName", this, values);
  const auto name = TextAt(values, "PlayerService.ModifyPlayerName");
  // A missing argument yields a null client without asking GameClient, so one test covers both
  // failures and only the first is logged.
  Client* client = name ? GameClient() : nullptr;
  if (!client) return;
  // The wait is set only once the request is out. Set before a failed send, it would stay pending
  // and could take the answer to a later request.
  if (!client->modifyPlayerName(*name)) {
    LogUtils::LogError(kName, "the rename request could not be sent");
    return;
  }
  ProfileEvents(*client).ModifyPlayerNameWait.once([](int32_t result, const std::string& newName) {
    const auto player = LocalPlayer();
    // Holds the name that applies after the answer. If a change from "Fox" to "Owl" is refused,
    // the event carries "Fox", or an empty text without a cached player; if accepted, the cache is
    // updated first and the event carries "Owl". Listeners get the event both ways and can simply
    // show what it brings.
    std::string inForce = newName;
    if (result != 0) {
      inForce = player ? player->Name : std::string();
      ErrorNotice(result);
    } else if (player) {
      player->Name = newName;
    }
    Send(EEventKey::OnModifyPlayerNameResult, {Value(inForce)});
  });
}

void PlayerService::ModifySignature(Values values) {
  YARV_HOTFIX_VOID("PlayerService.ModifySignature", this, values);
  const auto text = TextAt(values, "PlayerService.ModifySignature");
  Client* client = text ? GameClient() : nullptr;
  if (!client) return;
  // UTF-8, as the reply and the profile record decode it.
  if (!client->modifySignature(std::vector<uint8_t>(text->begin(), text->end()))) {
    LogUtils::LogError(kName, "the signature request could not be sent");
    return;
  }
  ProfileEvents(*client).ModifySignatureWait.once([](int32_t result, const std::vector<uint8_t>& bytes) {
    // The bytes carry no terminator, so the view is given their length explicitly.
    std::string decoded = ByteReader::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const auto player = LocalPlayer();
    if (result != 0) {
      // The signature may be absent even when the player is there, so both are tested before it is
      // read; either absence gives an empty text.
      decoded = player && player->Signature ? *player->Signature : std::string();
      ErrorNotice(result);
    } else if (player) {
      player->Signature = decoded;
    }
    Send(EEventKey::OnModifySignatureResult, {Value(decoded)});
  });
}

void PlayerService::GetPlayerInfo(Values values) {
  YARV_HOTFIX_VOID("PlayerService.GetPlayerInfo", this, values);
  const auto uuid = TextAt(values, "PlayerService.GetPlayerInfo");
  Client* client = uuid ? GameClient() : nullptr;
  if (!client) return;
  if (!client->getPlayer(*uuid)) {
    LogUtils::LogError(kName, "the profile look-up could not be sent");
    return;
  }
  GetPlayerWait(*client).once([](int32_t result, const pb::PlayerInfo* info) {
    // The reply record is turned into a separate Player, so the local player in the cache is not
    // touched. Without a record the pointer is null, and because the success flag looks at the
    // result code alone, listeners have to test the pointer as well.
    std::shared_ptr<Player> player = info ? std::make_shared<Player>(*info) : nullptr;
    Send(EEventKey::OnGetPlayerInfoResult, {Value(player), Value(result == 0), Value(result)});
  });
}

void PlayerService::PlayerLevelUp(Values values) {
  YARV_HOTFIX_VOID("PlayerService.PlayerLevelUp", this, values);
  const auto player = LocalPlayer();
  if (!player) {
    LogUtils::LogError(kName, "PlayerLevelUp: no local player");
    return;
  }
  // The level comes from the cached player, not from the event's values, so the cache must hold
  // the new level before PlayerLevelUp is raised.
  const int32_t level = player->Level;
  const Value trigger[] = {Value(level)};
  // The tutorial is told in whatever state the game is; only the window and the download below
  // depend on the main city.
  if (GuideManager* guide = LiveInstance<GuideManager>()) guide->Trigger(GuideTriggerKey::LevelUp, trigger);
  const auto& fsm = YarvFsm::GameRunFsm();
  // With no state machine or no current state, the player counts as being outside the main city.
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  const bool inMainCity =
      state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
  // A null `ui` stands for two cases, outside the main city and no UI manager. Both leave a flag
  // in the player cache instead of opening the window.
  UIManager* ui = inMainCity ? LiveInstance<UIManager>() : nullptr;
  if (!ui) {
    if (ClientPlayerData* cache = LiveInstance<ClientPlayerData>()) cache->NeedLevelUpTips = true;
    return;
  }
  // The window is requested asynchronously with an empty callback, and the download check below
  // does not wait for it.
  ui->GetAsync(std::string(kLevelUpgradeUI), [](UIBase*) {}, true, false);
  // Reached only in the main city. A level equal to the threshold passes, one below it stops here.
  if (level < Global::__DOWNLOADSTEP1_LV) return;
  UpdateManager* updater = LiveInstance<UpdateManager>();
  if (updater && updater->CheckStepVersion(1)) Send(EEventKey::DownloadStepResourceInMainCity, {Value(1)});
}

void PlayerService::PlayerVipLevelUp(Values values) { YARV_HOTFIX_VOID("PlayerService.PlayerVipLevelUp", this, values); }

void PlayerService::GetTimingVitalityInfo(Values values) {
  YARV_HOTFIX_VOID("PlayerService.GetTimingVitalityInfo", this, values);
  Client* client = GameClient();
  if (!client) return;
  if (!client->GetTimingVitalityInfo()) {
    LogUtils::LogError(kName, "the timed-vitality list request could not be sent");
    return;
  }
  ProfileEvents(*client).TimingVitalityInfoWait.once([](std::shared_ptr<TimingVitality::TimingVitalityInfo> info) {
    // Stored before the event goes out, because the event carries no values and a listener that
    // reads the cache must find the new list there.
    if (ClientPlayerData* cache = LiveInstance<ClientPlayerData>()) cache->TimingVitalityInfo = info;
    Send(EEventKey::SC_GetTimingVitalityInfo);
    // This only ever turns the badge off. One claimable window among three leaves the badge as it
    // is; with none claimable, or an empty list, it is cleared.
    bool claimable = false;
    for (const auto& w : info->mTimingVitalityInfoList)
      claimable = claimable || w.State == TimingVitality::TimingVitalityInfo::TimingVitalityInfoList::kClaimable;
    if (claimable) return;
    if (ClientRedDotData* dots = LiveInstance<ClientRedDotData>()) dots->onNewNotifyRedDot(RedDotType::WCDT_TimingVitality, false);
  });
}

void PlayerService::GetTimingVitality(Values values) {
  YARV_HOTFIX_VOID("PlayerService.GetTimingVitality", this, values);
  Client* client = GameClient();
  if (!client) return;
  if (!client->GetTimingVitality()) {
    LogUtils::LogError(kName, "the timed-vitality claim could not be sent");
    return;
  }
  // The claim's answer goes straight to listeners as code and value. The cached list is left alone
  // here; the answer to GetTimingVitalityInfo is what replaces it.
  ProfileEvents(*client).TimingVitalityWait.once([](int32_t result, int32_t value) {
    Send(EEventKey::SC_GetTimingVitality, {Value(static_cast<SysError>(result)), Value(value)});
  });
}

void PlayerService::ChangeAvatar(Values values) {
  YARV_HOTFIX_VOID("PlayerService.ChangeAvatar", this, values);
  const auto avatar = IntAt(values, 0, "PlayerService.ChangeAvatar");
  // The test asks whether a number was read, not what it is, so avatar 0 is still sent.
  Client* client = avatar ? GameClient() : nullptr;
  if (!client) return;
  if (!client->ChangeAvatar(*avatar)) {
    LogUtils::LogError(kName, "the avatar change could not be sent");
    return;
  }
  // Only the result code is passed on; the cached player is not changed here, whatever the
  // outcome.
  ProfileEvents(*client).SetAvatarWait.once(
      [](int32_t result) { Send(EEventKey::SC_ChangeAvatar, {Value(static_cast<SysError>(result))}); });
}

}  // namespace yarv::YarvGame
