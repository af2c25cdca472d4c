/*
 * Passes leaderboard requests from the event bus to the game server and files the replies by kind.
 * A request enters at onGetRankData and leaves through the client; its reply arrives at
 * GetRankData, which stores the board and then notifies the bus. The giant ranking takes a
 * separate path through SessionSlots: a watch callback receives the record, a slot stores it, and
 * the same notification follows. StartNetwork sets up the three subscriptions these paths need,
 * and StopNetwork undoes them.
 */
#include "social/ClientRankingData.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "session/TextArgs.h"
#include "social/SocialClient.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(ClientRankingData);

namespace {
using BoardEvent = engine::Delegate<ClientRankingData::RankData>;

// Only the kind is sent, so listeners have to fetch the board themselves; callers therefore store
// the data before they call this.
void Announce(EnumCenter::RankType kind) {
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(EEventKey::OnGetRankDataResult, {Value(kind)});
}
}  // namespace

void ClientRankingData::Initialize() { YARV_HOTFIX_VOID("ClientRankingData.Initialize", this); }

void ClientRankingData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientRankingData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientRankingData", "StartNetwork: no game-server client");
    return;
  }
  // Avoids a double subscription on a repeated start. Since StopNetwork also clears the map, a
  // restart begins with no boards.
  if (m_client) StopNetwork();
  m_client = client;
  auto& slots = SessionSlots::Get();
  // The `this` pointer is also the key under which StopNetwork takes the watch off again; the
  // lambda captures it too, so the watch must not outlive this object.
  SessionSlots::Run(slots.WatchSuperGiantRank, "ClientSuperGiantChallengeData.OnGetSuperGiantRank", *client,
                    static_cast<const void*>(this), [this](std::shared_ptr<Object> record) {
                      // The cast yields null for a record of another type, and that null is passed
                      // on.
                      OnFinishGetSuperGiantRank(std::dynamic_pointer_cast<SuperGiantChallenge::GetGiantRank>(record));
                    });
  EventCenter::Instance()->Register(EEventKey::GetRankData,
                                    EventCenter::EventHandler::Bind<&ClientRankingData::onGetRankData>(this));
  SocialEvents(*client).OnGetRankData.Add(BoardEvent::Bind<&ClientRankingData::GetRankData>(this));
}

void ClientRankingData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientRankingData.StopNetwork", this);
  if (Client* client = m_client) {
    m_client = nullptr;
    auto& slots = SessionSlots::Get();
    SessionSlots::Run(slots.UnwatchSuperGiantRank, "ClientSuperGiantChallengeData.OnGetSuperGiantRank", *client,
                      static_cast<const void*>(this));
    // Without a bus only this step is skipped; the client event is still removed.
    if (EventCenter::Inited())
      EventCenter::Instance()->UnRegister(EEventKey::GetRankData,
                                          EventCenter::EventHandler::Bind<&ClientRankingData::onGetRankData>(this));
    SocialEvents(*client).OnGetRankData.Remove(BoardEvent::Bind<&ClientRankingData::GetRankData>(this));
  }
  // Outside the if, so the boards are dropped even when no client was set.
  m_RankDataByType.clear();
}

void ClientRankingData::onGetRankData(Values values) {
  YARV_HOTFIX_VOID("ClientRankingData.onGetRankData", this, values);
  // Values are read in order and the first bad one ends the request, so all three are set once the
  // loop is done. With two integers given, index 2 stays empty and the log names value 2. Further
  // values are ignored.
  std::optional<int32_t> read[3];
  for (size_t i = 0; i < 3; ++i) {
    if (i < values.size()) read[i] = ParseIntArg(values[i]);
    if (!read[i]) {
      LogUtils::LogError("ClientRankingData", "GetRankData: value " + std::to_string(i) +
                                                  " is missing or not an integer; nothing is sent");
      return;
    }
  }
  if (!m_client) {
    LogUtils::LogError("ClientRankingData", "GetRankData: the network is not started; nothing is sent");
    return;
  }
  (void)m_client->getRankData(*read[0], *read[1], *read[2]);
}

void ClientRankingData::GetRankData(RankData info) {
  YARV_HOTFIX_VOID("ClientRankingData.GetRankData", this, info);
  // A null reply changes no board and raises no notification.
  if (!info) return;
  const auto kind = static_cast<RankType>(info->type());
  m_RankDataByType[kind] = info;
  // The survival slot is run before the announcement, so it has been given the board by the time
  // listeners hear of it.
  if (kind == RankType::RT_SurvivalScore_ServerGroup || kind == RankType::RT_SurvivalScore_ServerGroupPrevious)
    SessionSlots::Run(SessionSlots::Get().SurvivalRankData, "ClientSurvivalTrainingData.UpdateByServerData", *info,
                      info->type());
  Announce(kind);
}

ClientRankingData::RankData ClientRankingData::GetRankDataByType(RankType type) const {
  YARV_HOTFIX("ClientRankingData.GetRankDataByType", this, type);
  // Uses find rather than the index operator, which would add an empty entry for an unknown kind.
  const auto it = m_RankDataByType.find(type);
  return it == m_RankDataByType.end() ? nullptr : it->second;
}

void ClientRankingData::GetSuperGiantRank() {
  YARV_HOTFIX_VOID("ClientRankingData.GetSuperGiantRank", this);
  if (!m_client) {
    LogUtils::LogError("ClientRankingData", "GetSuperGiantRank: the network is not started; nothing is sent");
    return;
  }
  (void)m_client->GetSuperGiantRank();
}

void ClientRankingData::OnFinishGetSuperGiantRank(std::shared_ptr<SuperGiantChallenge::GetGiantRank> info) {
  YARV_HOTFIX_VOID("ClientRankingData.OnFinishGetSuperGiantRank", this, info);
  // This ranking goes to the slot, not to m_RankDataByType, so GetRankDataByType does not return
  // it.
  SessionSlots::Run(SessionSlots::Get().StoreSuperGiantRank, "ClientSuperGiantChallengeData.GetGiantRank",
                    std::static_pointer_cast<Object>(std::move(info)));
  Announce(RankType::RT_BrennorGorun);
}

}  // namespace yarv
