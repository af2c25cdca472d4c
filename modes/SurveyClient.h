#pragma once
// The search-map share of the game-server client: the events its fourteen reply rows raise over
// the survey models, kept per client (Client::Extension), and the survey service's waits on
// them. The rows are registered when the program loads; the requests are Client's own methods
// (net/ClientRequests.inc, bodies in SurveyClient.cpp).
//
// A handler decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. Models are built and events raised only while someone is subscribed, so a reply
// nobody waits for leaves the survey cache (its cool-down map too) as it was. Result codes
// travel in the events as the server sent them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "fight/ModeFightRecords.h"
#include "modes/Survey.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/records.pb.h"

namespace yarv {

struct SurveyClientEvents {
  using RewardInfos = std::vector<gorun::protobuf::RewardInfo>;
  using CoolDownCards = std::vector<gorun::protobuf::AttackCoolDownCard>;
  using Logs = std::vector<gorun::protobuf::SearchLog>;
  using Teams = std::vector<gorun::protobuf::StrongholdGorunTeam>;

  engine::Event<std::shared_ptr<Survey::GetSearchInfo>> OnGetSearchInfo;
  // result, stronghold id.
  engine::Event<int32_t, int32_t> OnGetUnlockStrongholdo;
  engine::Event<int32_t, std::shared_ptr<Survey::GetStrongholdInfo>> OnGetStrongholdInfo;
  engine::Event<int32_t, int32_t> OnSetStrongholdGorunTeam;
  // result, stronghold id, rewards.
  engine::Event<int32_t, int32_t, const RewardInfos&> OnReceiveStronghold;
  engine::Event<int32_t, std::shared_ptr<Survey::StartAttackStronghold>> OnStartAttackStronghold;
  // The reply's resutl field, stronghold id, rewards, cool-down records.
  engine::Event<int32_t, int32_t, const RewardInfos&, const CoolDownCards&> OnFinishAttackStronghold;
  engine::Event<const Logs&> OnGetSearchLogs;
  engine::Event<const Teams&> OnGetSearchAllStrongholdGorunTeam;
  // result, fog id.
  engine::Event<int32_t, int32_t> OnGetUnlockSearchFog;
  // result, buff id, event point id, rewards.
  engine::Event<int32_t, int32_t, int32_t, const RewardInfos&> OnSearchCompleteEventPoint;
  engine::Event<std::shared_ptr<Survey::GetOccupiedTimeInfo>> OnGetSearchGetOccupiedTimeInfos;
  // result, reward id, rewards.
  engine::Event<int32_t, int32_t, const RewardInfos&> OnGetSearchGetOccupiedTimeReward;
  // result, event point id.
  engine::Event<int32_t, int32_t> OnSearchUnlockEventPoint;

  // The survey service's waits, one handler per outstanding request, oldest first. Declared
  // after the events they sit on, so that they leave them first when the client goes.
  CountedOnce<std::shared_ptr<Survey::GetSearchInfo>> GetSearchInfoWait{OnGetSearchInfo};
  CountedOnce<int32_t, int32_t> UnlockStrongholdWait{OnGetUnlockStrongholdo};
  CountedOnce<int32_t, std::shared_ptr<Survey::GetStrongholdInfo>> GetStrongholdInfoWait{OnGetStrongholdInfo};
  CountedOnce<int32_t, int32_t, const RewardInfos&> ReceiveStrongholdWait{OnReceiveStronghold};
  CountedOnce<int32_t, std::shared_ptr<Survey::StartAttackStronghold>> StartAttackStrongholdWait{OnStartAttackStronghold};
  CountedOnce<int32_t, int32_t, const RewardInfos&, const CoolDownCards&> FinishAttackStrongholdWait{
      OnFinishAttackStronghold};
  CountedOnce<const Logs&> GetSearchLogsWait{OnGetSearchLogs};
  CountedOnce<const Teams&> GetSearchAllStrongholdGorunTeamWait{OnGetSearchAllStrongholdGorunTeam};
  CountedOnce<int32_t, int32_t> UnlockSearchFogWait{OnGetUnlockSearchFog};
  CountedOnce<int32_t, int32_t, int32_t, const RewardInfos&> SearchCompleteEventPointWait{OnSearchCompleteEventPoint};
  CountedOnce<std::shared_ptr<Survey::GetOccupiedTimeInfo>> SearchGetOccupiedTimeInfosWait{
      OnGetSearchGetOccupiedTimeInfos};
  CountedOnce<int32_t, int32_t, const RewardInfos&> SearchGetOccupiedTimeRewardWait{OnGetSearchGetOccupiedTimeReward};
  CountedOnce<int32_t, int32_t> SearchUnlockEventPointWait{OnSearchUnlockEventPoint};

  // Forgets every outstanding wait (the service stops).
  void CancelWaits();
};

// The events of a client.
inline SurveyClientEvents& SurveyEvents(Client& client) { return client.Extension<SurveyClientEvents>(); }

}  // namespace yarv
