/*
 * Connects the search map's panels to the game server. A notification from the event center
 * reaches a handler, which reads its arguments, sends a request through the client and, if that
 * succeeds, queues a one-shot wait for the answer. The answer updates ClientSurveyData first and
 * then goes out as a result notification, so listeners find the new data in the cache. Attacks
 * take several steps: starting one records its kind in SurveyAttackType and enters the fight
 * state, and the end of the fight comes back as FinishAttackStronghold, which branches on that
 * kind. Stopping the service cancels the waits still queued.
 */
#include "modes/SurveyService.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/ServiceArgs.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientSurveyData.h"
#include "modes/SurveyClient.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/ServerTimeManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;
using FPT = FightPerformance::FightPerformanceType;

constexpr std::string_view kName = "SurveyService";
constexpr const char* kResultUI = "SurveyFightResultUI";

// Without an event center the notification is dropped silently, so callers need no test of their
// own.
void Send(EEventKey key, std::vector<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

ClientSurveyData* Cache() { return ClientSurveyData::Instance(); }

// A code of 0 means success and shows nothing. The answer to a finished stronghold attack must not
// be passed here, because its 1 means a win.
void Notice(int32_t result) {
  if (result != 0) ErrorNotice(result);
}

// Takes the list by value so that the caller decides: onFinishAttackStronghold passes a copy
// because the cache keeps its list, while onSearchCompleteEventPoint moves a list it no longer
// needs.
Value RewardsValue(std::vector<Reward> rewards) { return Value::Boxed(std::move(rewards)); }

// Gives an empty string when the player data is not there yet. Callers must treat that as unknown
// and not compare it with ids from the server.
std::string PlayerUuid() {
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->UUID : std::string();
}

void CheckRedDot(RedDotType type) {
  if (auto* checks = RedDotCheckManager::Instance()) checks->OnCheckRedDotByType(type);
}

// One table serves both registering and unregistering, so the two cannot drift apart. The service
// also sends two of these keys to itself, FinishAttackStronghold and SearchCompleteEventPoint, to
// pass from one step of an attack to the next.
constexpr KeyRow<SurveyService> kKeys[] = {
    {EEventKey::GetSearchInfo, &KeyHandler<&SurveyService::onGetSearchInfo>},
    {EEventKey::UnlockStronghold, &KeyHandler<&SurveyService::onUnlockStronghold>},
    {EEventKey::GetStrongholdInfo, &KeyHandler<&SurveyService::onGetStrongholdInfo>},
    {EEventKey::ReceiveStronghold, &KeyHandler<&SurveyService::onReceiveStronghold>},
    {EEventKey::StartAttackStronghold, &KeyHandler<&SurveyService::onStartAttackStronghold>},
    {EEventKey::FinishAttackStronghold, &KeyHandler<&SurveyService::onFinishAttackStronghold>},
    {EEventKey::GetSearchLogs, &KeyHandler<&SurveyService::onGetSearchLogs>},
    {EEventKey::GetSearchAllStrongholdGorunTeam, &KeyHandler<&SurveyService::onGetSearchAllStrongholdGorunTeam>},
    {EEventKey::UnlockSurveyFog, &KeyHandler<&SurveyService::onUnlockSurveyFog>},
    {EEventKey::SearchGetOccupiedTimeInfos, &KeyHandler<&SurveyService::onSearchGetOccupiedTimeInfos>},
    {EEventKey::SearchGetOccupiedTimeReward, &KeyHandler<&SurveyService::onSearchGetOccupiedTimeReward>},
    {EEventKey::SearchCompleteEventPoint, &KeyHandler<&SurveyService::onSearchCompleteEventPoint>},
    {EEventKey::SearchUnlockEventPoint, &KeyHandler<&SurveyService::onSearchUnlockEventPoint>},
    {EEventKey::StartAttackStronghoEventPoint, &KeyHandler<&SurveyService::onStartAttackStronghoEventPoint>},
};

// The record is stored on the state machine before the state changes, so that the survey state
// finds it as soon as it is entered.
void EnterFight(const std::shared_ptr<Survey::StartAttackStronghold>& record) {
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kStartAttackStrongData, Value(record));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurveyGameState);
}

}  // namespace

void SurveyService::registerEvent() {
  YARV_HOTFIX_VOID("SurveyService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void SurveyService::unregisterEvent() {
  YARV_HOTFIX_VOID("SurveyService.unregisterEvent", this);
  BaseService::unregisterEvent();
  // The keys go before the waits are cancelled, so no notification can start a new request behind
  // the cleanup.
  UnregisterKeys(kKeys, this);
  // Answers still outstanding would reach a stopped service.
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  // The update object or its client may already be gone when the service stops, so both are
  // tested. The cancel also matters for lifetime: the wait for stronghold details captures this.
  if (Client* client = update ? update->GetClient() : nullptr) SurveyEvents(*client).CancelWaits();
  // A cancelled wait never runs its decrement. With two detail requests outstanding the count
  // would stay at 2 after a restart.
  m_loadStrongholdCount = 0;
}

// --- plain answers ---

void SurveyService::onGetSearchInfo(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onGetSearchInfo", this, values);
  Client* client = GameClient(kName);
  // The wait is queued only after a successful send. Waits are served oldest first, so one left
  // behind by a failed request would take the answer meant for the next. The other handlers keep
  // the same order.
  if (!client || !client->getSearchInfo()) return;
  SurveyEvents(*client).GetSearchInfoWait.once([](std::shared_ptr<Survey::GetSearchInfo> info) {
    // Stored before the notification and the red-dot checks, so whatever they trigger can already
    // read the new search information.
    Cache()->SearchInfoData = std::move(info);
    Send(EEventKey::OnGetSearchInfoResult);
    CheckRedDot(RedDotType::WCDT_SearchEventPoint);
    CheckRedDot(RedDotType::WCDT_SearchGorunTeam);
  });
}

void SurveyService::onUnlockStronghold(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onUnlockStronghold", this, values);
  // A missing or unreadable argument gives no id; the client then stays null and the handler
  // returns without sending. The handlers below that take arguments work the same way.
  const auto id = IntAt(values, 0, "SurveyService.onUnlockStronghold");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getUnlockStrongholdo(*id)) return;
  // The notification goes out for a refusal too and carries only the stronghold id; the code
  // itself is shown through Notice.
  SurveyEvents(*client).UnlockStrongholdWait.once([](int32_t result, int32_t strongholdId) {
    Send(EEventKey::OnUnlockStrongholdResult, {Value(strongholdId)});
    Notice(result);
  });
}

void SurveyService::onGetStrongholdInfo(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onGetStrongholdInfo", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onGetStrongholdInfo");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getStrongholdInfo(*id)) return;
  // Counts detail requests still waiting for an answer. It rises only after a successful send, so
  // each increment is matched by the decrement in the wait or by the reset on stopping.
  ++m_loadStrongholdCount;
  SurveyEvents(*client).GetStrongholdInfoWait.once([this](int32_t result, std::shared_ptr<Survey::GetStrongholdInfo> info) {
    --m_loadStrongholdCount;
    // A refusal keeps the detail already stored.
    if (result == 0 && info) {
      auto* cache = Cache();
      cache->StrongholdInfoData = info;
      auto& all = cache->AllStrongholdInfoData();
      // Keeps one entry per stronghold, with the newest at the end: with 3, 5 and 7 stored, fresh
      // details for 5 leave 3, 7, 5. Null entries are skipped by the test and stay. The list and
      // StrongholdInfoData share the same object.
      std::erase_if(all, [&](const auto& kept) { return kept && kept->StrongholdId == info->StrongholdId; });
      all.push_back(info);
    }
    // Sent after a refusal as well and without arguments, so listeners read the cache, which then
    // still holds the earlier detail.
    Send(EEventKey::OnGetStrongholdInfoResult);
    Notice(result);
  });
}

void SurveyService::onReceiveStronghold(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onReceiveStronghold", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onReceiveStronghold");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->receiveStronghold(*id)) return;
  SurveyEvents(*client).ReceiveStrongholdWait.once(
      [](int32_t result, int32_t, const SurveyClientEvents::RewardInfos& rewards) {
        // Copied, because the list belongs to the event and ends with the call. Here the result
        // code travels in the notification, so a listener can tell a refusal from a success.
        Cache()->ReceiveStrongholds = rewards;
        Send(EEventKey::OnReceiveStrongholdResult, {Value(result)});
        Notice(result);
      });
}

void SurveyService::onGetSearchAllStrongholdGorunTeam(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onGetSearchAllStrongholdGorunTeam", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getSearchAllStrongholdGorunTeam()) return;
  // Converts the wire messages to the cache's own team type and replaces the whole list. A team
  // without entries is kept as an empty one, so positions in the cache match positions in the
  // reply.
  SurveyEvents(*client).GetSearchAllStrongholdGorunTeamWait.once([](const SurveyClientEvents::Teams& teams) {
    std::vector<StrongholdGorunTeam> kept;
    kept.reserve(teams.size());
    for (const auto& team : teams) {
      // The reference is used only within this pass, before the next emplace_back.
      StrongholdGorunTeam& t = kept.emplace_back();
      for (const auto& entry : team.infos()) t.infos.emplace_back(entry.pos(), entry.index());
    }
    Cache()->StrongholdGorunTeams = std::move(kept);
    Send(EEventKey::OnGetSearchAllStrongholdGorunTeamResult);
  });
}

void SurveyService::onUnlockSurveyFog(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onUnlockSurveyFog", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onUnlockSurveyFog");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getSearchUnlockFog(*id)) return;
  // As with strongholds, the panel is told which fog was asked for whatever the result, and a
  // refusal shows its notice afterwards.
  SurveyEvents(*client).UnlockSearchFogWait.once([](int32_t result, int32_t fogId) {
    Send(EEventKey::OnUnlockSurveyFogResult, {Value(fogId)});
    Notice(result);
  });
}

void SurveyService::onSearchUnlockEventPoint(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onSearchUnlockEventPoint", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onSearchUnlockEventPoint");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getSearchUnlockEventPoint(*id)) return;
  SurveyEvents(*client).SearchUnlockEventPointWait.once([](int32_t result, int32_t eventPointId) {
    Send(EEventKey::OnSearchUnlockEventPointResult, {Value(eventPointId)});
    Notice(result);
  });
}

// --- stronghold attack ---

void SurveyService::onStartAttackStronghold(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onStartAttackStronghold", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onStartAttackStronghold");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->startAttackStronghold(*id)) return;
  SurveyEvents(*client).StartAttackStrongholdWait.once(
      [](int32_t result, std::shared_ptr<Survey::StartAttackStronghold> info) {
        auto* cache = Cache();
        // Must be set before the fight or the immediate win below, because
        // onFinishAttackStronghold chooses its branch by it.
        cache->SurveyAttackType = EnumCenter::SurveyAttackType::Stronghold;
        cache->StartAttackStrongholdData = info;
        if (result != 0) {
          ErrorNotice(result);
          return;
        }
        if (!info) return;
        cache->id = info->StrongholdId;
        // An unoccupied stronghold is fought for even when the reply lists no defenders, and an
        // occupied one with defenders is fought for too. Only an occupied one with an empty
        // defensive side skips the fight: it sends FinishAttackStronghold with its id and 1, which
        // comes back to onFinishAttackStronghold below as if a fight had been won.
        if (!info->IsOccupied || !info->DefensiveSide.empty()) {
          EnterFight(info);
          return;
        }
        // Held, nobody defending: won without a fight (the server decides whether it stands).
        Send(EEventKey::FinishAttackStronghold, {Value(info->StrongholdId), Value(int32_t{1})});
      });
}

void SurveyService::onFinishAttackStronghold(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onFinishAttackStronghold", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onFinishAttackStronghold");
  const auto parsed = id ? IntAt(values, 1, "SurveyService.onFinishAttackStronghold") : std::nullopt;
  if (!parsed) return;
  // Negative results count as a loss: -1 becomes 0. Only exactly 1 is a win; a 2 would be sent on
  // as 2 but treated as not won.
  const int32_t r = std::max(*parsed, 0);
  auto* cache = Cache();
  cache->IsWinAttackEventPoint = r == 1;
  // The notification does not say what was attacked, so the kind recorded at the start decides. If
  // none was recorded, nothing is sent.
  switch (cache->SurveyAttackType) {
    case EnumCenter::SurveyAttackType::Stronghold: {
      Client* client = GameClient(kName);
      if (!client || !client->finishAttackStronghold(*id, r)) return;
      SurveyEvents(*client).FinishAttackStrongholdWait.once(
          [](int32_t result, int32_t strongholdId, const SurveyClientEvents::RewardInfos& rewards,
             const SurveyClientEvents::CoolDownCards& coolDownCards) {
            auto* survey = Cache();
            survey->FinishAttackStrongholdRewards = UIComponents::ChangeRewardInfoToReward(rewards);
            LogUtils::Log("FinishAttackStronghold------------------rewards.Count = " + std::to_string(rewards.size()));
            LogUtils::Log("FinishAttackStronghold------------------ClientSurveyData.Instance.FinishAttackStrongholdRewards = " +
                          std::to_string(survey->FinishAttackStrongholdRewards.size()));
            // FillCoolDowns takes a protobuf repeated field while the event delivers a vector, so
            // the records are copied into one.
            google::protobuf::RepeatedPtrField<pb::AttackCoolDownCard> cards(coolDownCards.begin(), coolDownCards.end());
            Survey::FillCoolDowns(survey->AttackCoolDownCards, cards);
            // The server's verdict, not the r sent with the request, decides what the player is
            // shown. It is no error code, hence no Notice in this handler.
            const bool won = result == 1;
            // After a real fight the game is still in the survey state and the battle-over flow
            // presents the result. After a win without a fight that state was never entered, so
            // the result window is opened directly. It gets the same values without the leading
            // fight type.
            if (UIComponents::IsGameState(EYarvGameStateType::YarvSurveyGameState)) {
              Send(EEventKey::BattleOverData, {Value(FPT::FPT_SurveyAttackStronghold), Value(), Value(strongholdId),
                                               Value(won), RewardsValue(survey->FinishAttackStrongholdRewards)});
            } else if (auto* windows = UIManager::Instance()) {
              windows->GetAsync(kResultUI, {}, true, false,
                                {Value(), Value(strongholdId), Value(won),
                                 RewardsValue(survey->FinishAttackStrongholdRewards)});
            }
            // Asks for the survey team again after a win and a loss alike; the return value is not
            // needed.
            if (auto* teams = LiveInstance<TeamLocalData>()) (void)teams->GetServerData(TeamType::SurveyTeam);
          });
      return;
    }
    case EnumCenter::SurveyAttackType::EventPoint:
      // A win is first reported to the server through SearchCompleteEventPoint, and the result
      // appears when that answer arrives. A loss sends the server nothing and goes straight to
      // BattleOverData with no rewards.
      if (r == 1)
        Send(EEventKey::SearchCompleteEventPoint, {Value(*id), Value(int32_t{1})});
      else
        Send(EEventKey::BattleOverData, {Value(FPT::FPT_SurveyAttackEventPoint), Value(), Value(*id), Value(false),
                                         RewardsValue({})});
      return;
    default:
      return;
  }
}

// --- event points ---

void SurveyService::onSearchCompleteEventPoint(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onSearchCompleteEventPoint", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onSearchCompleteEventPoint");
  // Both the event point id and the result are required; the result is read only if the id was
  // found.
  const auto result = id ? IntAt(values, 1, "SurveyService.onSearchCompleteEventPoint") : std::nullopt;
  Client* client = result ? GameClient(kName) : nullptr;
  if (!client || !client->getSearchCompleteEventPoint(*id, *result)) return;
  SurveyEvents(*client).SearchCompleteEventPointWait.once(
      [](int32_t code, int32_t buffId, int32_t eventPointId, const SurveyClientEvents::RewardInfos& infos) {
        std::vector<Reward> rewards = UIComponents::ChangeRewardInfoToReward(infos);
        auto* cache = Cache();
        // Read when the answer arrives, not when the request was sent, so it must still describe
        // this event point by then.
        switch (cache->FinishEventPointType) {
          // Won is passed as a constant true because onFinishAttackStronghold does not send this
          // request for a lost fight.
          case Survey::FinishEventType::Fight:
            Send(EEventKey::BattleOverData, {Value(FPT::FPT_SurveyAttackEventPoint), Value(), Value(eventPointId),
                                             Value(true), RewardsValue(std::move(rewards))});
            break;
          case Survey::FinishEventType::Buff:
            // Without search information there is no buff list to extend. The buff is logged as
            // not kept, but the panel is still notified below.
            if (!cache->SearchInfoData) {
              LogUtils::LogError(kName, "buff " + std::to_string(buffId) + " of event point " +
                                            std::to_string(eventPointId) + " completed without search information; not kept");
            } else {
              auto& buffs = cache->SearchInfoData->SearchBuff;
              // Adds the buff only if its id is not listed yet: completing a second event point
              // that grants buff 4 leaves a single entry for 4.
              if (std::none_of(buffs.begin(), buffs.end(), [&](const auto& b) { return b.buff_id() == buffId; }))
                buffs.emplace_back().set_buff_id(buffId);
            }
            Send(EEventKey::OnSearchCompleteEventPointResult,
                 {Value(buffId), Value(eventPointId), RewardsValue(std::move(rewards)), Value("Buff")});
            break;
          case Survey::FinishEventType::Reward:
            Send(EEventKey::OnSearchCompleteEventPointResult,
                 {Value(buffId), Value(eventPointId), RewardsValue(std::move(rewards)), Value("Reward")});
            break;
          // For any other kind the rewards are not announced; only the result code is handled
          // below.
          default:
            break;
        }
        Notice(code);
      });
}

void SurveyService::onStartAttackStronghoEventPoint(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onStartAttackStronghoEventPoint", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onStartAttackStronghoEventPoint");
  const auto dungeon = id ? IntAt(values, 1, "SurveyService.onStartAttackStronghoEventPoint") : std::nullopt;
  if (!dungeon) return;
  // Set before entering the fight so that its end takes the event point branch. Unlike a
  // stronghold attack, no request goes out here: the server first hears of the fight if it is won.
  Cache()->SurveyAttackType = EnumCenter::SurveyAttackType::EventPoint;
  // The event point's id takes the place of the stronghold id. Both sides are empty, the occupied
  // flag is 0 and there is no reward list.
  EnterFight(Survey::MakeStartAttackStronghold(*id, *dungeon, {}, {}, 0, nullptr));
}

// --- logs ---

std::string SurveyService::BuildSearchLogText(const std::vector<pb::SearchLog>& logs) {
  // Called from a lambda that captures nothing, so it has to stay static. Each attack or receive
  // log becomes one line ending in a line break, the last one included; an empty list gives an
  // empty string.
  YARV_HOTFIX("SurveyService.BuildSearchLogText", logs);
  ServerTimeManager* clock = LiveInstance<ServerTimeManager>();
  std::string text;
  for (size_t i = 0; i < logs.size(); ++i) {
    const pb::SearchLog& log = logs[i];
    const auto type = static_cast<Survey::EnumSearchLogType>(log.type());
    if (type != Survey::EnumSearchLogType::ESLT_Attack && type != Survey::EnumSearchLogType::ESLT_Receive) continue;
    std::string rewards;
    // A log without rewards gets no heading either, so its line ends right after the full stop.
    // Two rewards A and B of an attack read 损失xA,xB, with a comma only between entries.
    if (!log.rewards().empty()) {
      rewards = type == Survey::EnumSearchLogType::ESLT_Receive ? "获得物资" : "损失";
      for (int k = 0; k < log.rewards_size(); ++k) {
        if (k > 0) rewards += ",";
        rewards += "x" + UIComponents::GetReward(log.rewards(k).type(), log.rewards(k).value()).ToString();
      }
    }
    const std::string number = std::to_string(i + 1);
    // Without a server clock the time is left blank and the line is still written.
    const std::string time = clock ? clock->ConvertUinxToTimeFormat(static_cast<uint32_t>(log.time())) : std::string();
    // The name arrives from the server and is placed in rich text, so it is escaped to keep markup
    // characters in it from being read as formatting.
    const std::string name = EscapeRichText(log.dest_name());
    const std::string stronghold = std::to_string(log.stronghold_id());
    // The two sentences put the parties the other way round: a receive log says that you took the
    // named player's stronghold, an attack log that the named player took yours.
    if (type == Survey::EnumSearchLogType::ESLT_Receive)
      text += number + ".经过不懈战斗你在" + time + "占领了" + name + "的据点" + stronghold + "." + rewards + "\r\n";
    else
      text += number + "." + name + "在" + time + "占领了你的据点" + stronghold + "." + rewards + "\r\n";
  }
  return text;
}

void SurveyService::onGetSearchLogs(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onGetSearchLogs", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getSearchLogs()) return;
  SurveyEvents(*client).GetSearchLogsWait.once([](const SurveyClientEvents::Logs& logs) {
    // The raw logs are copied into the cache for scripts, while the notification carries the
    // finished text.
    Cache()->SearchLogs = logs;
    Send(EEventKey::OnGetSearchLogsResult, {Value(BuildSearchLogText(logs))});
  });
}

// --- occupied time ---

void SurveyService::onSearchGetOccupiedTimeInfos(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onSearchGetOccupiedTimeInfos", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getSearchGetOccupiedTimeInfos()) return;
  SurveyEvents(*client).SearchGetOccupiedTimeInfosWait.once([](std::shared_ptr<Survey::GetOccupiedTimeInfo> timeInfos) {
    if (timeInfos) {
      auto& list = timeInfos->PointOccupiedTimeInfos;
      const std::string me = PlayerUuid();
      // The test for an empty id keeps an unknown player from being matched with an entry that has
      // no uuid.
      auto own = std::find_if(list.begin(), list.end(), [&](const auto& e) { return !me.empty() && e.uuid() == me; });
      if (own != list.end()) {
        // Copied before the erase, which invalidates the iterator. If the player has no entry,
        // FirstOccupiedTimeInfo stays as the model was built.
        timeInfos->FirstOccupiedTimeInfo = *own;
        list.erase(own);
      }
      // Longest time first, with ties in the server's order. From A 30, the player 50, B 90 and C
      // 30, the player's entry is taken out and B, A, C remain.
      std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
    }
    Cache()->GetSurveyOccupiedTimeInfo = std::move(timeInfos);
    Send(EEventKey::OnSearchGetOccupiedTimeInfosResult);
  });
}

void SurveyService::onSearchGetOccupiedTimeReward(Values values) {
  YARV_HOTFIX_VOID("SurveyService.onSearchGetOccupiedTimeReward", this, values);
  const auto id = IntAt(values, 0, "SurveyService.onSearchGetOccupiedTimeReward");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getSearchGetOccupiedTimeReward(*id)) return;
  SurveyEvents(*client).SearchGetOccupiedTimeRewardWait.once(
      [](int32_t result, int32_t rewardId, const SurveyClientEvents::RewardInfos& infos) {
        std::vector<Reward> rewards = UIComponents::ChangeRewardInfoToReward(infos);
        // A refusal shows its notice and stops here, so the panel gets no result notification and
        // the red dot stays as it was.
        if (result != 0) {
          ErrorNotice(result);
          return;
        }
        Send(EEventKey::OnSearchGetOccupiedTimeRewardResult, {Value(rewardId), RewardsValue(std::move(rewards))});
        if (auto* dots = LiveInstance<ClientRedDotData>()) dots->onNewNotifyRedDot(RedDotType::WCDT_Search, false);
      });
}

}  // namespace yarv::YarvGame
