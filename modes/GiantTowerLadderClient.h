#pragma once
// The giant-challenge, endless-tower team and ladder share of the game-server client: the events
// its reply rows raise over the mode models, kept per client (Client::Extension), and the
// services' waits on them. The rows are registered when the program loads; the requests are
// Client's own methods (net/ClientRequests.inc, bodies in GiantTowerLadderClient.cpp).
//
// A handler decodes the whole message first (a malformed body is logged and dropped and raises
// nothing), then builds the model, whether or not anyone listens, and raises its event only
// while someone is subscribed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "fight/ModeFightRecords.h"
#include "modes/LadderModels.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/records.pb.h"

namespace gorun::protobuf {
class GSS2CGetEndlessTeam;
class GSS2CSetEndlessTeam;
}  // namespace gorun::protobuf

namespace yarv {

struct GiantTowerLadderEvents {
  using GiantInfoPtr = std::shared_ptr<SuperGiantChallenge::GiantInfo>;
  using StartPtr = std::shared_ptr<SuperGiantChallenge::StartGiantInfo>;
  using FinishPtr = std::shared_ptr<SuperGiantChallenge::FinishGiantInfo>;
  using RewardPtr = std::shared_ptr<SuperGiantChallenge::GetGiantReward>;
  using RankPtr = std::shared_ptr<SuperGiantChallenge::GetGiantRank>;
  using Records = std::shared_ptr<std::vector<gorun::protobuf::LadderRecord>>;
  using Members = std::shared_ptr<std::vector<gorun::protobuf::LadderMemInfo>>;

  // Giant challenge (215, 216, 217, 219, 220).
  engine::Event<GiantInfoPtr> OnGetSuperGiantInfo;
  engine::Event<StartPtr> OnStartSuperGiant;
  engine::Event<FinishPtr> OnFinishSuperGiant;
  engine::Event<RewardPtr> OnGetSuperGiantRewards;
  engine::Event<RankPtr> OnGetSuperGiantRank;
  // Endless-tower team (250, 251), as parsed.
  engine::Event<const gorun::protobuf::GSS2CGetEndlessTeam&> OnGetEndlessTeam;
  engine::Event<const gorun::protobuf::GSS2CSetEndlessTeam&> OnSetEndlessTeam;
  // Ladder (74 to 78, 224): result and model where the reply has a result.
  engine::Event<int32_t, std::shared_ptr<Ladder::LaddereInfoData>> OnGetLadderInfo;
  engine::Event<std::shared_ptr<Ladder::LadderRankData>> OnGetLadderRank;
  engine::Event<Records> OnGetLadderRecord;
  engine::Event<int32_t, std::shared_ptr<Ladder::LadderAttackData>> OnLadderAttack;
  engine::Event<int32_t, std::shared_ptr<Ladder::LadderFinishData>> OnLadderFinish;
  engine::Event<Members> OnGetLadderChallengeLis;

  // The services' waits, one handler per outstanding request, oldest first. Declared after the
  // events they sit on, so that they leave them first when the client goes.
  CountedOnce<GiantInfoPtr> GiantInfoWait{OnGetSuperGiantInfo};
  CountedOnce<StartPtr> GiantStartWait{OnStartSuperGiant};
  CountedOnce<FinishPtr> GiantFinishWait{OnFinishSuperGiant};
  CountedOnce<RewardPtr> GiantRewardWait{OnGetSuperGiantRewards};
  CountedOnce<RankPtr> GiantRankWait{OnGetSuperGiantRank};
  CountedOnce<const gorun::protobuf::GSS2CGetEndlessTeam&> EndlessTeamWait{OnGetEndlessTeam};
  CountedOnce<const gorun::protobuf::GSS2CSetEndlessTeam&> SetEndlessTeamWait{OnSetEndlessTeam};
  CountedOnce<int32_t, std::shared_ptr<Ladder::LaddereInfoData>> LadderInfoWait{OnGetLadderInfo};
  CountedOnce<std::shared_ptr<Ladder::LadderRankData>> LadderRankWait{OnGetLadderRank};
  CountedOnce<Records> LadderRecordWait{OnGetLadderRecord};
  CountedOnce<int32_t, std::shared_ptr<Ladder::LadderAttackData>> LadderAttackWait{OnLadderAttack};
  CountedOnce<int32_t, std::shared_ptr<Ladder::LadderFinishData>> LadderFinishWait{OnLadderFinish};
  CountedOnce<Members> LadderChallengeListWait{OnGetLadderChallengeLis};
};

// The events of a client.
inline GiantTowerLadderEvents& GiantTowerLadder(Client& client) { return client.Extension<GiantTowerLadderEvents>(); }

}  // namespace yarv
