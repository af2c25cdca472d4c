/*
 * Links the event bus to the friend cache and the game client. Request keys have their arguments
 * checked and go to the cache, except recommendations and searches, which are sent through the
 * client and answered by a counted wait; result keys are raised again under the CS2LE keys.
 * Invitations take their own path: bytes from the client are decoded and raised on the bus, where
 * showInvite picks them up, asks the player and leaves the answer to AcceptInvite. teamIndex
 * carries the chosen team between these two, and unregisterEvent must undo both the key table and
 * the invitation subscription.
 */
#include "social/friends/FriendService.h"

#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "frame/EncodingDefine.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ServiceArgs.h"
#include "social/friends/ClientFriendData.h"
#include "social/friends/FriendClient.h"
#include "social/friends/HelperInvite.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kFriendServiceName = "FriendService";

// Without a living event bus the notice is dropped silently, so callers need no check of their
// own.
void RaiseFriendKey(EEventKey key, Values args) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, args);
}

// May be null; each caller tests the result before using it.
ClientFriendData* FriendCache() { return ClientFriendData::Instance(); }

// The text of element `i`, or none (logged) when the array is shorter.
std::optional<std::string> FriendTextAt(Values args, size_t i, std::string_view who) {
  // An array of one element has index 0 only, so asking for i = 1 ends here. The caller's name
  // goes into the log to show which request was short.
  if (i >= args.size()) {
    LogUtils::LogError(std::string(kFriendServiceName),
                       std::string(who) + ": argument " + std::to_string(i) + " is missing; nothing is sent");
    return std::nullopt;
  }
  return ToText(args[i]);
}

// Also false while there is no state machine or it has no current state yet.
bool FriendInMainCity() {
  const auto& fsm = YarvFsm::GameRunFsm();
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
}

// A list result of the service's own: a one-element array holding the list.
void RaiseFriendList(EEventKey key, const social::FriendInfoListPtr& list) {
  // The list travels as one value, so a listener finds the whole list in element 0 and not one
  // record per element.
  const Value one[] = {Value(list)};
  RaiseFriendKey(key, Values(one, 1));
}

using FriendServiceInviteEvent = engine::Delegate<const std::string&, const std::string&, const std::vector<uint8_t>&>;

// Registration and removal both walk this table, so a row added here is covered by both. The last
// row listens to a key that this service raises itself in onHelperInfoFromAnotherPlayer; that is
// how a decoded invitation reaches showInvite.
constexpr KeyRow<FriendService> kFriendServiceKeys[] = {
    {EEventKey::L2CSE_GetAllFriendInfo, &KeyHandler<&FriendService::OnL2CSEGetAllFriendInfo>},
    {EEventKey::CS2CSE_GetAllFriendInfoResult, &KeyHandler<&FriendService::OnCS2CSEGetAllFriendInfoResult>},
    {EEventKey::L2CSE_GetFriendRecommendList, &KeyHandler<&FriendService::OnL2CSEGetFriendRecommendList>},
    {EEventKey::L2CSE_FindFriendByKeyName, &KeyHandler<&FriendService::OnL2CSEFindFriendByKeyName>},
    {EEventKey::L2CSE_GetFriendApplicationList, &KeyHandler<&FriendService::OnL2CSEGetFriendApplicationList>},
    {EEventKey::CS2CSE_GetFriendApplicationListResult, &KeyHandler<&FriendService::OnCS2CSEGetFriendApplicationListResult>},
    {EEventKey::L2CSE_SendFlowers, &KeyHandler<&FriendService::OnL2CSESendFlowers>},
    {EEventKey::CS2CSE_SendFlowersResult, &KeyHandler<&FriendService::OnCS2CSESendFlowersResult>},
    {EEventKey::L2CSE_ReceiveFlowers, &KeyHandler<&FriendService::OnL2CSEReceiveFlowers>},
    {EEventKey::CS2CSE_ReceiveFlowersResult, &KeyHandler<&FriendService::OnCS2CSEReceiveFlowersResult>},
    {EEventKey::L2CSE_AddToFriendList, &KeyHandler<&FriendService::OnL2CSEAddToFriendList>},
    {EEventKey::CS2CSE_AddToFriendListResult, &KeyHandler<&FriendService::OnCS2CSEAddToFriendListResult>},
    {EEventKey::L2CSE_AddToBlackList, &KeyHandler<&FriendService::OnL2CSEAddToBlackList>},
    {EEventKey::CS2CSE_AddToBlackListResult, &KeyHandler<&FriendService::OnCS2CSEAddToBlackListResult>},
    {EEventKey::L2CSE_RemoveFromFriendList, &KeyHandler<&FriendService::OnL2CSERemoveFromFriendList>},
    {EEventKey::CS2CSE_RemoveFromFriendListResult, &KeyHandler<&FriendService::OnCS2CSERemoveFromFriendListResult>},
    {EEventKey::L2CSE_RemoveFromBlackList, &KeyHandler<&FriendService::OnL2CSERemoveFromBlackList>},
    {EEventKey::CS2CSE_RemoveFromBlackListResult, &KeyHandler<&FriendService::OnCS2CSERemoveFromBlackListResult>},
    {EEventKey::L2CSE_ProcessFriendApplication, &KeyHandler<&FriendService::OnL2CSEProcessFriendApplication>},
    {EEventKey::CS2CSE_ProcessFriendApplicationResult, &KeyHandler<&FriendService::OnCS2CSEProcessFriendApplicationResult>},
    {EEventKey::SendHelperInfoToAnotherPlayer, &KeyHandler<&FriendService::sendHelperInfoToAnotherPlayer>},
    {EEventKey::StartGetHelperInfo, &KeyHandler<&FriendService::startGetHelperInfo>},
    {EEventKey::OnHelperInfoFromAnotherPlayer, &KeyHandler<&FriendService::showInvite>},
};
// Fails the build when a row is added or lost without this number being changed on purpose.
static_assert(std::size(kFriendServiceKeys) == 23);

}  // namespace

// Binds the table to this instance. The invitation subscription on the client is not made here; it
// waits for the StartGetHelperInfo key.
void FriendService::registerEvent() {
  YARV_HOTFIX_VOID("FriendService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kFriendServiceKeys, this);
}

void FriendService::unregisterEvent() {
  YARV_HOTFIX_VOID("FriendService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kFriendServiceKeys, this);
  // The standing invitation subscription leaves with the service (the client may outlive it).
  if (Client* client = SessionClient(); client && client == mInviteClient)
    client->OnHelperInfoFroemAnotherPlayer.Remove(
        FriendServiceInviteEvent::Bind<&FriendService::onHelperInfoFromAnotherPlayer>(this));
  // The stored pointer is only compared with the session's client and not dereferenced, so a
  // client that has since been replaced is left untouched. It is cleared in either case.
  mInviteClient = nullptr;
}

// The index from the last invitation that showInvite read completely, whether or not the player
// accepted it.
int32_t FriendService::TeamIndex() const {
  YARV_HOTFIX("FriendService.TeamIndex", this);
  return teamIndex;
}

// --- requests ---

void FriendService::OnL2CSEGetAllFriendInfo(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEGetAllFriendInfo", this, args);
  if (auto* cache = FriendCache()) cache->GetAllFriendInfo();
}

void FriendService::OnL2CSEGetFriendRecommendList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEGetFriendRecommendList", this, args);
  Client* client = GameClient(kFriendServiceName);
  // The wait is added only after a send that returned true. Waits are answered oldest first, so
  // one left over from a failed send would take the reply to the next request.
  if (!client || !client->getFriendRecommendList()) return;
  // The callback captures nothing, so it does not depend on this service still existing when the
  // reply comes.
  FriendEvents(*client).RecommendWait.once(
      [](social::FriendInfoListPtr list) { RaiseFriendList(EEventKey::CS2LE_GetFriendRecommendListResult, list); });
}

void FriendService::OnL2CSEFindFriendByKeyName(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEFindFriendByKeyName", this, args);
  const auto key = FriendTextAt(args, 0, "OnL2CSEFindFriendByKeyName");
  // A missing key leaves the client null, so the single test below covers both a missing argument
  // and a missing client, and nothing is sent.
  Client* client = key ? GameClient(kFriendServiceName) : nullptr;
  if (!client || !client->findFriendByKeyName(*key)) return;
  FriendEvents(*client).SearchWait.once(
      [](social::FriendInfoListPtr list) { RaiseFriendList(EEventKey::CS2LE_FindFriendByKeyNameResult, list); });
}

void FriendService::OnL2CSEGetFriendApplicationList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEGetFriendApplicationList", this, args);
  if (auto* cache = FriendCache()) cache->GetFriendApplicationList();
}

void FriendService::OnL2CSESendFlowers(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSESendFlowers", this, args);
  const auto uuid = FriendTextAt(args, 0, "OnL2CSESendFlowers");
  // The count is read only once the uuid is there, so an empty array logs argument 0 alone and not
  // a second error for argument 1.
  const auto count = uuid ? IntAt(args, 1, "FriendService.OnL2CSESendFlowers") : std::nullopt;
  if (count && FriendCache()) FriendCache()->SendFlowers(*uuid, *count);
}

void FriendService::OnL2CSEReceiveFlowers(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEReceiveFlowers", this, args);
  // The test on uuid asks whether the argument exists, not whether it has text: an empty string is
  // still handed to the cache. The friend-list and blacklist requests below work the same way.
  if (auto uuid = FriendTextAt(args, 0, "OnL2CSEReceiveFlowers"); uuid && FriendCache()) FriendCache()->ReceiveFlowers(*uuid);
}

void FriendService::OnL2CSEAddToFriendList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEAddToFriendList", this, args);
  if (auto uuid = FriendTextAt(args, 0, "OnL2CSEAddToFriendList"); uuid && FriendCache()) FriendCache()->AddToFriendList(*uuid);
}

void FriendService::OnL2CSEAddToBlackList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEAddToBlackList", this, args);
  if (auto uuid = FriendTextAt(args, 0, "OnL2CSEAddToBlackList"); uuid && FriendCache()) FriendCache()->AddToBlackList(*uuid);
}

void FriendService::OnL2CSERemoveFromFriendList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSERemoveFromFriendList", this, args);
  if (auto uuid = FriendTextAt(args, 0, "OnL2CSERemoveFromFriendList"); uuid && FriendCache())
    FriendCache()->RemoveFromFriendList(*uuid);
}

void FriendService::OnL2CSERemoveFromBlackList(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSERemoveFromBlackList", this, args);
  if (auto uuid = FriendTextAt(args, 0, "OnL2CSERemoveFromBlackList"); uuid && FriendCache())
    FriendCache()->RemoveFromBlackList(*uuid);
}

void FriendService::OnL2CSEProcessFriendApplication(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnL2CSEProcessFriendApplication", this, args);
  const auto uuid = FriendTextAt(args, 0, "OnL2CSEProcessFriendApplication");
  // The decision type is the second element and is passed to the cache uninterpreted.
  const auto type = uuid ? IntAt(args, 1, "FriendService.OnL2CSEProcessFriendApplication") : std::nullopt;
  if (type && FriendCache()) FriendCache()->ProcessFriendApplication(*uuid, *type);
}

// --- relays ---

void FriendService::OnCS2CSEGetAllFriendInfoResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEGetAllFriendInfoResult", this, args);
  // Raised with no arguments, whatever came in; the other relays pass theirs on unchanged.
  RaiseFriendKey(EEventKey::CS2LE_GetAllFriendInfoResult, {});
}

void FriendService::OnCS2CSEGetFriendApplicationListResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEGetFriendApplicationListResult", this, args);
  // The array is forwarded unread, so its order and content are settled between whoever raised the
  // incoming key and whoever listens to the outgoing one.
  RaiseFriendKey(EEventKey::CS2LE_GetFriendApplicationListResult, args);
}

void FriendService::OnCS2CSESendFlowersResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSESendFlowersResult", this, args);
  // Failures are relayed like successes, since no result is examined here; the listener has to do
  // that.
  RaiseFriendKey(EEventKey::CS2LE_SendFlowersResult, args);
}

void FriendService::OnCS2CSEReceiveFlowersResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEReceiveFlowersResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_ReceiveFlowersResult, args);
}

void FriendService::OnCS2CSEAddToFriendListResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEAddToFriendListResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_AddToFriendListResult, args);
}

void FriendService::OnCS2CSEAddToBlackListResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEAddToBlackListResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_AddToBlackListResult, args);
}

void FriendService::OnCS2CSERemoveFromFriendListResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSERemoveFromFriendListResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_RemoveFromFriendListResult, args);
}

void FriendService::OnCS2CSERemoveFromBlackListResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSERemoveFromBlackListResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_RemoveFromBlackListResult, args);
}

void FriendService::OnCS2CSEProcessFriendApplicationResult(Values args) {
  YARV_HOTFIX_VOID("FriendService.OnCS2CSEProcessFriendApplicationResult", this, args);
  RaiseFriendKey(EEventKey::CS2LE_ProcessFriendApplicationResult, args);
}

// --- team invitations ---

void FriendService::sendHelperInfoToAnotherPlayer(Values args) {
  YARV_HOTFIX_VOID("FriendService.sendHelperInfoToAnotherPlayer", this, args);
  constexpr std::string_view who = "FriendService.sendHelperInfoToAnotherPlayer";
  const auto uuid = FriendTextAt(args, 0, "sendHelperInfoToAnotherPlayer");
  if (!uuid) return;
  // Each read depends on the one before, so the first missing number stops the chain and a test of
  // index alone proves that all three are present.
  const auto gametype = IntAt(args, 1, who);
  const auto gameId = gametype ? IntAt(args, 2, who) : std::nullopt;
  const auto index = gameId ? IntAt(args, 3, who) : std::nullopt;
  if (!index) return;
  Client* client = GameClient(kFriendServiceName);
  if (!client) return;
  const std::string text = social::HelperInviteText({*gametype, *gameId, *index});
  // Without an encoding instance the characters of the text are used as bytes directly: "ab"
  // becomes 0x61, 0x62.
  const std::vector<uint8_t> content =
      EncodingDefine::Instance() ? EncodingDefine::Instance()->GetBytes(text) : std::vector<uint8_t>(text.begin(), text.end());
  // Returning here also skips the wait below, which keeps the number of waits equal to the number
  // of invitations sent.
  if (!client->sendHelpToAnotherPlayer(*uuid, content)) {
    LogUtils::LogError(std::string(kFriendServiceName), "the invitation could not be sent");
    return;
  }
  // Only a nonzero result is shown to the player; a delivered invitation stays silent.
  FriendInviteSendWait(*client).once([](int32_t result) {
    if (result != 0) ErrorNotice(result);
  });
}

void FriendService::startGetHelperInfo(Values args) {
  YARV_HOTFIX_VOID("FriendService.startGetHelperInfo", this, args);
  Client* client = GameClient(kFriendServiceName);
  if (!client) return;
  // One standing subscription per client, however often the login announces itself.
  const auto handler = FriendServiceInviteEvent::Bind<&FriendService::onHelperInfoFromAnotherPlayer>(this);
  // Removing first makes the call repeatable: after a second StartGetHelperInfo the event still
  // holds one handler. With Add alone, one invitation would be raised twice.
  client->OnHelperInfoFroemAnotherPlayer.Remove(handler);
  client->OnHelperInfoFroemAnotherPlayer.Add(handler);
  // Remembered so that unregisterEvent can tell whether the session's client is the one subscribed
  // to here.
  mInviteClient = client;
}

void FriendService::onHelperInfoFromAnotherPlayer(const std::string& uuid, const std::string& name,
                                                  const std::vector<uint8_t>& data) {
  YARV_HOTFIX_VOID("FriendService.onHelperInfoFromAnotherPlayer", this, uuid, name, data);
  social::HelperInvite invite;
  std::string error;
  // The content was written by another player's client, so it is decoded before anything goes on
  // the bus; a body that does not decode is logged with the sender's uuid and dropped.
  if (!social::DecodeHelperInvite(data, invite, error)) {
    LogUtils::LogError(std::string(kFriendServiceName), "an invitation from " + uuid + " is dropped: " + error);
    return;
  }
  // showInvite reads this array by position: uuid 0, name 1, gametype 2, gameId 3, team index 4. A
  // change of order must be made in both places. The outgoing invitation has no name, so its
  // gametype sits at 1, not 2.
  const Value values[] = {Value(uuid), Value(name), Value(invite.gametype), Value(invite.gameId), Value(invite.teamIndex)};
  RaiseFriendKey(EEventKey::OnHelperInfoFromAnotherPlayer, Values(values, 5));
}

void FriendService::showInvite(Values args) {
  YARV_HOTFIX_VOID("FriendService.showInvite", this, args);
  // Outside the main city the invitation is dropped without a log line and is not kept for later.
  if (!FriendInMainCity()) return;
  constexpr std::string_view who = "FriendService.showInvite";
  const auto name = FriendTextAt(args, 1, "showInvite");
  const auto gametype = name ? IntAt(args, 2, who) : std::nullopt;
  const auto gameId = gametype ? IntAt(args, 3, who) : std::nullopt;
  const auto index = gameId ? IntAt(args, 4, who) : std::nullopt;
  if (!index) return;
  // Stored in a member because the answer arrives later through a callback that passes only yes or
  // no.
  teamIndex = *index;
  // The slot is asked about this gametype and gameId; when the answer is false the player sees no
  // box.
  if (!SessionSlots::Run<bool>(SessionSlots::Get().TeamGameOpen, "ClientTeamDungeonData.CheckGameOpen", *gametype, *gameId))
    return;
  auto* box = LiveInstance<Message>();
  if (!box) {
    LogUtils::LogError(std::string(kFriendServiceName), "no message boxes; the invitation is not shown");
    return;
  }
  // The name was chosen by another player and the box text may contain markup, so it is escaped
  // first; otherwise tags in a name could change how the message looks.
  box->ShowYesAndNo("Invite", Format("{0} invite you join his team, do you want to access?", EscapeRichText(*name)),
                    [this](bool yes) { AcceptInvite(yes); }, false);
}

void FriendService::AcceptInvite(bool yes) {
  YARV_HOTFIX_VOID("FriendService.AcceptInvite", this, yes);
  // Declining ends here: no window changes, and this method sends nothing back to the inviter.
  if (!yes) return;
  auto* ui = LiveInstance<UIManager>();
  if (!ui) {
    LogUtils::LogError(std::string(kFriendServiceName), "no window manager; the team is not joined");
    return;
  }
  // Open training windows are dealt with before the team window is looked up or loaded. The first
  // case only asks for a step back over the bus, while the second closes all but the main window
  // directly.
  if (ui->IsWinOpen("SurvivalTrainingMainUI")) RaiseFriendKey(EEventKey::BackUI, {});
  if (ui->IsWinOpen("SurTrainingSearchEventUI")) ui->CloseAllButMain();
  // Shared by the two ways below. It captures the service and reads teamIndex when it runs, not
  // when it is created.
  const auto join = [this] {
    const Value one[] = {Value(teamIndex)};
    RaiseFriendKey(EEventKey::JoinTeam, Values(one, 1));
  };
  // With the team window already open the join key is raised at once, and no load is started.
  if (ui->IsWinOpen("MultipleTeamUI")) {
    join();
    return;
  }
  // Otherwise JoinTeam has to wait until the window has loaded, so that the window exists when the
  // key is raised. If loading yields no panel, the key is not raised and the team is not joined.
  ui->GetAsync("MultipleTeamUI", [join](UIBase* panel) {
    if (panel) join();
  });
}

}  // namespace yarv::YarvGame
