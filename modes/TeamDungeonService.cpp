/*
 * Carries the team room's traffic between the event bus and the session's Client. A key handler
 * reads its arguments, sends one request and, where the answer has a wait, leaves a callback there
 * that shows an error or updates the cache and notifies the bus. Server pushes take another way:
 * OpenWindow subscribes an on... method to the client's event and CloseWindow takes it off, with a
 * count and a client pointer per window as their shared state. The finish of a fight spans both
 * halves, since finishTeamGame stores a snapshot that onFinishTeamGame sends out with the answer.
 */
#include "modes/TeamDungeonService.h"

#include <algorithm>
#include <optional>
#include <string>

#include "containers/InterHelper.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/BattleManager.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/DungeonExtendInfo.h"
#include "modes/TeamDungeonClient.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kTeamServiceName = "TeamDungeonService";

// Without a bus the notice is dropped silently. The vector is taken by value so that its storage
// outlives the SendNotify call that reads it through pointer and size.
void SendTeamNotify(EEventKey key, std::vector<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, Values(values.data(), values.size()));
}

ClientTeamDungeonData* TeamCache() { return ClientTeamDungeonData::Instance(); }

// While the team battle session runs.
bool InBattle() { return BattleManager::Inited() && BattleManager::Instance()->BattleStartState; }

// The chat side is reached through a session slot, and its outcome is ignored: a failed channel
// join does not undo the room join.
void JoinChannel(int32_t index) {
  (void)SessionSlots::Run<bool>(SessionSlots::Get().ChatJoinTeam, "ChatManager.chatJoinTeam", index);
}

void ExitChannel() { (void)SessionSlots::Run<bool>(SessionSlots::Get().ChatExitTeam, "ChatManager.chatExitTeam"); }

// The whole answer handling for dissolve, cards, ready and kick: 0 means success and stays silent,
// every other number goes to ErrorNotice.
void ToastOnError(int32_t result) {
  if (result != 0) ErrorNotice(result);
}

// A listening window: the subscription exists while at least one start is open.
template <auto Method, class... A>
void OpenWindow(TeamDungeonService* s, int32_t& count, Client*& on, engine::Event<A...> TeamDungeonClientEvents::*member) {
  // Counted before the client is looked up, so a start without a client still balances its end.
  // Example: the first start finds no client (count 1, on null), the second finds one (count 2,
  // subscribed), and two ends bring the count to 0 and unsubscribe.
  ++count;
  // A set pointer means the method is already subscribed; adding it again would handle one push
  // twice.
  if (on) return;
  Client* client = SessionClient();
  if (!client) return;
  (TeamDungeonEvents(*client).*member).Add(engine::Delegate<A...>::template Bind<Method>(s));
  on = client;
}

// Takes back one start, or every open start when all is true, and unsubscribes once the count
// reaches 0. Method and member must be the pair given to OpenWindow, because Remove gets a freshly
// bound delegate that has to match the added one.
template <auto Method, class... A>
void CloseWindow(TeamDungeonService* s, int32_t& count, Client*& on, engine::Event<A...> TeamDungeonClientEvents::*member,
                 bool all) {
  // An end without a start is ignored, which keeps the count from going below 0.
  if (count == 0) return;
  // With count 2, a single end leaves 1 and the next line returns with the subscription kept; with
  // all set the count drops straight to 0.
  count = all ? 0 : count - 1;
  if (count > 0 || !on) return;
  // A client that went took its events along.
  if (SessionClient() == on) (TeamDungeonEvents(*on).*member).Remove(engine::Delegate<A...>::template Bind<Method>(s));
  // Cleared even when the client has changed, so that the next start subscribes on the current
  // one.
  on = nullptr;
}

// The one table serves both registerEvent and unregisterEvent, so a row added here is also removed
// at stop.
constexpr KeyRow<TeamDungeonService> kTeamKeys[] = {
    {EEventKey::GetDungeonTeams, &KeyHandler<&TeamDungeonService::getDungeonTeams>},
    {EEventKey::CreateAteam, &KeyHandler<&TeamDungeonService::createATeam>},
    {EEventKey::SetTeamConditions, &KeyHandler<&TeamDungeonService::setTeamConditions>},
    {EEventKey::JoinTeam, &KeyHandler<&TeamDungeonService::joinTeam>},
    {EEventKey::ExitTeam, &KeyHandler<&TeamDungeonService::exitTeam>},
    {EEventKey::StartListenExiteTeam, &KeyHandler<&TeamDungeonService::startListenExitTeam>},
    {EEventKey::EndListenExitTeam, &KeyHandler<&TeamDungeonService::endListenExitTeam>},
    {EEventKey::DissolveTeam, &KeyHandler<&TeamDungeonService::dissolveTeam>},
    {EEventKey::SetTeamCards, &KeyHandler<&TeamDungeonService::setTeamCards>},
    {EEventKey::SetReadyState, &KeyHandler<&TeamDungeonService::setReadyState>},
    {EEventKey::KickOutTeamPlayer, &KeyHandler<&TeamDungeonService::kickOutTeamPlayer>},
    {EEventKey::TeamGameExchange, &KeyHandler<&TeamDungeonService::teamGameExchange>},
    {EEventKey::GetTeamInfo, &KeyHandler<&TeamDungeonService::getTeamInfo>},
    {EEventKey::StartGetTeamInfo, &KeyHandler<&TeamDungeonService::startGetTeamInfo>},
    {EEventKey::EndGetTeamInfo, &KeyHandler<&TeamDungeonService::endGetTeamInfo>},
    {EEventKey::StartTeamGame, &KeyHandler<&TeamDungeonService::startTeamGame>},
    {EEventKey::StartListenStartTeamGame, &KeyHandler<&TeamDungeonService::startListenStartTeamGame>},
    {EEventKey::EndListenStartGame, &KeyHandler<&TeamDungeonService::endListenStartGame>},
    {EEventKey::FinishTeamGame, &KeyHandler<&TeamDungeonService::finishTeamGame>},
};

using E = TeamDungeonClientEvents;

}  // namespace

void TeamDungeonService::registerEvent() {
  YARV_HOTFIX_VOID("TeamDungeonService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kTeamKeys, this);
}

void TeamDungeonService::unregisterEvent() {
  YARV_HOTFIX_VOID("TeamDungeonService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kTeamKeys, this);
  // Runs whatever the number of open starts, because the subscriptions are bound to this object
  // and must not outlast its service time.
  closeWindows();
  // Answers still outstanding would reach a stopped service.
  if (Client* client = SessionClient()) {
    // The callbacks on JoinWait and FinishWait hold a raw this; the others touch only the cache,
    // the bus or the error notice. A handler that starts to use a further wait needs its cancel in
    // this list.
    auto& events = TeamDungeonEvents(*client);
    events.GetTeamsWait.cancel();
    events.CreateWait.cancel();
    events.ConditionsWait.cancel();
    events.JoinWait.cancel();
    events.DissolveWait.cancel();
    events.CardsWait.cancel();
    events.ReadyWait.cancel();
    events.KickWait.cancel();
    events.FinishWait.cancel();
  }
}

// Passes all as true for each window, so panels that never sent their end do not keep a
// subscription alive. Calling it with no window open does nothing, since CloseWindow returns at
// count 0.
void TeamDungeonService::closeWindows() {
  YARV_HOTFIX_VOID("TeamDungeonService.closeWindows", this);
  CloseWindow<&TeamDungeonService::onExitTeam>(this, mExitWindows, mExitClient, &E::OnExitTeam, true);
  CloseWindow<&TeamDungeonService::onGetTeamInfo>(this, mInfoWindows, mInfoClient, &E::OnGetTeamInfo, true);
  CloseWindow<&TeamDungeonService::onStartTeamGame>(this, mStartWindows, mStartClient, &E::OnStartTeamGame, true);
}

// Entry i belongs to entry i of the dungeon's TeamCards as they stood when the finish was sent; -1
// marks a card the local player did not bring.
const std::vector<int32_t>& TeamDungeonService::OldExps() const {
  YARV_HOTFIX_AS(const std::vector<int32_t>&, "TeamDungeonService.OldExps", this);
  return mOldExps;
}

// Runs parallel to OldExps, with the same indexes and the same -1 entries.
const std::vector<int32_t>& TeamDungeonService::OldLevels() const {
  YARV_HOTFIX_AS(const std::vector<int32_t>&, "TeamDungeonService.OldLevels", this);
  return mOldLevels;
}

// --- the room list, creating, conditions, joining ---

void TeamDungeonService::getDungeonTeams(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.getDungeonTeams", this, values);
  const auto game = IntAt(values, 0, "TeamDungeonService.getDungeonTeams");
  if (!game || InBattle()) return;
  Client* client = GameClient(kTeamServiceName);
  if (!client || !client->getDungeonTeams(*game)) return;
  TeamDungeonEvents(*client).GetTeamsWait.once(
      [](int32_t, const TeamDungeonClientEvents::Teams& teams, int32_t rewardTimes, int32_t maxTimes) {
        // Checked again because a battle can begin between the request and its answer; the late
        // list is then dropped without a notice.
        if (InBattle()) return;
        // Stored before the notice, so a listener that reads the cache on OnGetDungeonTeams finds
        // the new list.
        TeamCache()->CurTeams = teams;
        SendTeamNotify(EEventKey::OnGetDungeonTeams, {Value(rewardTimes), Value(maxTimes)});
      });
}

void TeamDungeonService::createATeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.createATeam", this, values);
  constexpr std::string_view who = "TeamDungeonService.createATeam";
  const auto game = IntAt(values, 0, who);
  // Each argument is read only when the one before it parsed, so a value in permission proves that
  // all four are present. Example: for {5, "x", 9, 1} game is 5, low fails, high and permission
  // stay empty, client becomes null and nothing is sent.
  const auto low = game ? IntAt(values, 1, who) : std::nullopt;
  const auto high = low ? IntAt(values, 2, who) : std::nullopt;
  const auto permission = high ? IntAt(values, 3, who) : std::nullopt;
  Client* client = permission ? GameClient(kTeamServiceName) : nullptr;
  if (!client || !client->creatATeam(*game, *low, *high, *permission)) return;
  TeamDungeonEvents(*client).CreateWait.once([](int32_t result, int32_t index) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    // The index goes into the cache before the chat join and the notice, so OnCreateATeam needs no
    // values: listeners can read CurTeamIndex.
    TeamCache()->CurTeamIndex = index;
    JoinChannel(index);
    SendTeamNotify(EEventKey::OnCreateATeam);
  });
}

void TeamDungeonService::setTeamConditions(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.setTeamConditions", this, values);
  constexpr std::string_view who = "TeamDungeonService.setTeamConditions";
  const auto game = IntAt(values, 0, who);
  // Same chain as in createATeam: the first argument that fails leaves the later ones empty and
  // stops the request.
  const auto low = game ? IntAt(values, 1, who) : std::nullopt;
  const auto high = low ? IntAt(values, 2, who) : std::nullopt;
  const auto permission = high ? IntAt(values, 3, who) : std::nullopt;
  Client* client = permission ? GameClient(kTeamServiceName) : nullptr;
  if (!client || !client->setTeamConditions(*game, *low, *high, *permission)) return;
  // Nothing is cached on success; the notice only says that the server accepted the conditions.
  TeamDungeonEvents(*client).ConditionsWait.once([](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    SendTeamNotify(EEventKey::OnSetTeamConditionsResult);
  });
}

void TeamDungeonService::joinTeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.joinTeam", this, values);
  const auto index = IntAt(values, 0, "TeamDungeonService.joinTeam");
  Client* client = index ? GameClient(kTeamServiceName) : nullptr;
  if (!client) return;
  // The answer brings only a result, so the room index is kept here for the callback's
  // JoinChannel. It is set before the send and keeps the new value even when the send or the join
  // fails.
  mJoinIndex = *index;
  // The game type is not an argument of the key; it comes from the cache and has to be set there
  // beforehand.
  if (!client->joinTeam(*index, TeamCache()->CurGameType)) return;
  TeamDungeonEvents(*client).JoinWait.once([this](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    JoinChannel(mJoinIndex);
  });
}

// --- in the room ---

void TeamDungeonService::exitTeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.exitTeam", this, values);
  // No wait is set, because the outcome arrives as the OnExitTeam push. The caller needs an open
  // exit window to have the chat channel left and OnExiteTeam sent.
  if (Client* client = GameClient(kTeamServiceName)) (void)client->exitTeam();
}

void TeamDungeonService::startListenExitTeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.startListenExitTeam", this, values);
  OpenWindow<&TeamDungeonService::onExitTeam>(this, mExitWindows, mExitClient, &E::OnExitTeam);
}

void TeamDungeonService::endListenExitTeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.endListenExitTeam", this, values);
  CloseWindow<&TeamDungeonService::onExitTeam>(this, mExitWindows, mExitClient, &E::OnExitTeam, false);
}

void TeamDungeonService::onExitTeam(int32_t result, int32_t reason) {
  YARV_HOTFIX_VOID("TeamDungeonService.onExitTeam", this, result, reason);
  // A refused exit stops here: the chat channel stays joined and no OnExiteTeam goes out.
  if (result != 0) {
    ErrorNotice(result);
    return;
  }
  ExitChannel();
  SendTeamNotify(EEventKey::OnExiteTeam, {Value(reason)});
}

void TeamDungeonService::dissolveTeam(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.dissolveTeam", this, values);
  Client* client = GameClient(kTeamServiceName);
  if (!client || !client->dissolveTeam()) return;
  // The announcement comes from the cache.
  TeamDungeonEvents(*client).DissolveWait.once(&ToastOnError);
}

void TeamDungeonService::setTeamCards(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.setTeamCards", this, values);
  std::vector<std::string> cards;
  // At most two cards are taken and a none value is skipped without leaving a gap: {none, "b"}
  // sends the list {"b"}. With no usable value the empty list is still sent.
  for (size_t i = 0; i < std::min<size_t>(values.size(), 2); ++i)
    if (!values[i].IsNone()) cards.push_back(ToText(values[i]));
  Client* client = GameClient(kTeamServiceName);
  if (!client || !client->setTeamCards(cards)) return;
  TeamDungeonEvents(*client).CardsWait.once(&ToastOnError);
}

void TeamDungeonService::setReadyState(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.setReadyState", this, values);
  const auto state = IntAt(values, 0, "TeamDungeonService.setReadyState");
  Client* client = state ? GameClient(kTeamServiceName) : nullptr;
  if (!client || !client->setReadyState(*state)) return;
  TeamDungeonEvents(*client).ReadyWait.once(&ToastOnError);
}

void TeamDungeonService::kickOutTeamPlayer(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.kickOutTeamPlayer", this, values);
  // The player id is text, so IntAt does not fit and the check for a missing argument is made by
  // hand.
  if (values.empty() || values[0].IsNone()) {
    LogUtils::LogError("TeamDungeonService.kickOutTeamPlayer", "argument 0 is missing; nothing is sent");
    return;
  }
  Client* client = GameClient(kTeamServiceName);
  if (!client || !client->kickoutTeamPlayer(ToText(values[0]))) return;
  TeamDungeonEvents(*client).KickWait.once(&ToastOnError);
}

void TeamDungeonService::teamGameExchange(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.teamGameExchange", this, values);
  std::string source, target;
  if (!InternalModule::InterHelper::GetParamValues(values, source, target)) return;
  // Both texts must parse as whole numbers; if either fails, the handler returns before a client
  // is looked up.
  const auto from = Number<int32_t>(Value(source));
  const auto to = Number<int32_t>(Value(target));
  if (!from || !to) return;
  if (Client* client = GameClient(kTeamServiceName)) (void)client->TeamGameExchange(*from, *to);
}

void TeamDungeonService::getTeamInfo(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.getTeamInfo", this, values);
  if (InBattle()) return;
  // The answer comes through the OnGetTeamInfo event to onGetTeamInfo, not through a wait, so an
  // info window has to be open to receive it.
  if (Client* client = GameClient(kTeamServiceName)) (void)client->getTeamInfo();
}

void TeamDungeonService::startGetTeamInfo(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.startGetTeamInfo", this, values);
  OpenWindow<&TeamDungeonService::onGetTeamInfo>(this, mInfoWindows, mInfoClient, &E::OnGetTeamInfo);
}

void TeamDungeonService::endGetTeamInfo(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.endGetTeamInfo", this, values);
  CloseWindow<&TeamDungeonService::onGetTeamInfo>(this, mInfoWindows, mInfoClient, &E::OnGetTeamInfo, false);
}

void TeamDungeonService::onGetTeamInfo(std::shared_ptr<ClientCore::MultipleTeam> team) {
  YARV_HOTFIX_VOID("TeamDungeonService.onGetTeamInfo", this, team);
  // Room pushes can arrive during the fight. Dropping them keeps them from replacing the cached
  // room that YarvTeamBattleGameState reads to find out who owns which hero.
  if (InBattle()) return;
  TeamCache()->SetCurTeamInfo(std::move(team));
  SendTeamNotify(EEventKey::OnGetTeamInfo);
}

// --- the shared fight ---

void TeamDungeonService::startTeamGame(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.startTeamGame", this, values);
  if (Client* client = GameClient(kTeamServiceName)) (void)client->startTeamGame();
}

void TeamDungeonService::startListenStartTeamGame(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.startListenStartTeamGame", this, values);
  OpenWindow<&TeamDungeonService::onStartTeamGame>(this, mStartWindows, mStartClient, &E::OnStartTeamGame);
}

void TeamDungeonService::endListenStartGame(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.endListenStartGame", this, values);
  CloseWindow<&TeamDungeonService::onStartTeamGame>(this, mStartWindows, mStartClient, &E::OnStartTeamGame, false);
}

void TeamDungeonService::onStartTeamGame(int32_t result, const std::vector<pb::PosTeamForBattle>& cards) {
  YARV_HOTFIX_VOID("TeamDungeonService.onStartTeamGame", this, result, cards);
  // On an error the room panel stays open and the game state does not change.
  if (result != 0) {
    ErrorNotice(result);
    return;
  }
  SendTeamNotify(EEventKey::CloseTeamBattleMain);
  // The data must be in place before the state change, because the battle state picks it up under
  // this key. The boxed type has to be the one YarvTeamBattleGameState::TakeRecord asks for,
  // otherwise it rejects the record.
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kTeamDungeonBattleData, Value::Boxed(cards));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvTeamBattleGameState);
}

// Stores what the player and the cards had before the rewards, then reports the result. The battle
// state posts this key with {1, 0} for a win and {0, 0} otherwise.
void TeamDungeonService::finishTeamGame(Values values) {
  YARV_HOTFIX_VOID("TeamDungeonService.finishTeamGame", this, values);
  const auto battleResult = IntAt(values, 0, "TeamDungeonService.finishTeamGame");
  const auto stars = battleResult ? IntAt(values, 1, "TeamDungeonService.finishTeamGame") : std::nullopt;
  if (!stars) return;
  auto* cache = TeamCache();
  const auto& room = cache->CurTeamInfo();
  // Leaves before the snapshot is cleared, so the previous one stays intact when there is no room
  // to report for.
  if (!room) {
    LogUtils::LogError(kTeamServiceName, "no current room; the team battle's result is not reported");
    return;
  }
  mOldExps.clear();
  mOldLevels.clear();
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  const std::string self = players ? players->PlayerUUID() : std::string();
  // Stays null when the local player is not among the members; every card then counts as not
  // brought.
  std::shared_ptr<ClientCore::MultipleTeam::TeamPlayer> me;
  for (const auto& m : room->Players())
    if (m && m->UUID() == self) {
      me = m;
      break;
    }
  for (const auto& card : *ClientDungeonData::Instance()->TeamCards()) {
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // end of this pass.
    const auto& selected = me ? me->lisSelectCards() : std::nullopt;
    const bool fought =
        card && selected && std::find(selected->begin(), selected->end(), card->UUID) != selected->end();
    // A value is pushed for each card, null ones too, to keep the indexes aligned with TeamCards.
    // Example: of three cards only the second was chosen, with experience 120 and level 5, which
    // gives {-1, 120, -1} here and {-1, 5, -1} for the levels.
    mOldExps.push_back(fought ? card->Experience : -1);
    mOldLevels.push_back(fought ? card->Level : -1);
  }
  const auto player = players ? players->PlayerData() : nullptr;
  mOldPlayerExp = player ? player->Experience : 0;
  mOldPlayerLevel = player ? player->Level : 0;
  // Kept in a member because the answer does not bring the stars back.
  starNum = *stars;
  Client* client = GameClient(kTeamServiceName);
  // When the send fails the snapshot stays filled, but no SC_FinishTeamBattle follows.
  if (!client || !client->SendTeamBattleResult(room->GameId(), *battleResult)) return;
  TeamDungeonEvents(*client).FinishWait.once(
      [this](int32_t result, int32_t gameId, const std::vector<Reward>& rewards) { onFinishTeamGame(result, gameId, rewards); });
}

void TeamDungeonService::onFinishTeamGame(int32_t battleResult, int32_t gameId, const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("TeamDungeonService.onFinishTeamGame", this, battleResult, gameId, rewards);
  auto* dungeons = ClientDungeonData::Instance();
  // The merged rewards are built aside and moved in whole, replacing those of the last fight.
  // Rewards and star conditions are both set before the notice, so its listeners can read them.
  std::vector<ClientDungeonData::DungeonReward> merged;
  for (const auto& r : UIComponents::RewardMerger(rewards)) merged.emplace_back(r, false);
  dungeons->CurRewards = std::move(merged);
  dungeons->DungeonStarConditionData = DungeonExtendInfo::conditions;
  // The lists go out as copies: the next finish clears the service's own.
  SendTeamNotify(EEventKey::SC_FinishTeamBattle,
       {Value(battleResult == 1), Value(starNum), Value::Boxed(mOldExps), Value(mOldPlayerExp),
        Value::Boxed(mOldLevels), Value(mOldPlayerLevel), Value(TeamCache()->GetCurDungeonID())});
}

}  // namespace yarv::YarvGame
