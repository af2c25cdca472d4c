#pragma once
// The runner league's share of the game-server client: the events its reply rows raise over the
// league models, kept per client (Client::Extension), and the league service's waits on them. The
// rows are registered when the program loads; the requests are Client's own methods
// (net/ClientRequests.inc, bodies in RunnerLeagueClient.cpp).
//
// A handler decodes the whole message first (a malformed body is logged and dropped and raises
// nothing), then builds the model, whether or not anyone listens, and raises its event only
// while someone is subscribed. The race result (209) is pushed: its row also stores the result
// in ClientParkour2DData and announces OnEndParkour2D.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/records.pb.h"
#include "runner/Parkour2D.h"

namespace yarv {

struct RunnerLeagueEvents {
  using InfoPtr = std::shared_ptr<ClientCore::Parkour2D::ParkourInfo>;
  using MatchPtr = std::shared_ptr<ClientCore::Parkour2D::ParkourMatchInfo>;
  using FinishPtr = std::shared_ptr<ClientCore::Parkour2D::MyFinishParkour2DInfo>;
  using RewardList = std::shared_ptr<std::vector<gorun::protobuf::RewardInfo>>;

  engine::Event<InfoPtr> OnGetParkour2DInfo;                        // 206
  engine::Event<int32_t, int32_t, int32_t> OnUpgradeParkour2D;      // 207: result, type, level
  engine::Event<int32_t, MatchPtr> OnParkour2DMatch;                // 208: result, address
  engine::Event<int32_t> OnCancelParkour2DMatch;                    // 212: result
  engine::Event<int32_t, RewardList> OnGetParkourSeasonReward;      // 210: result, rewards as received
  engine::Event<FinishPtr> OnFinishParkour2D;                       // 209 (pushed)

  // The league service's waits, one handler per outstanding request, oldest first.
  CountedOnce<InfoPtr> InfoWait{OnGetParkour2DInfo};
  CountedOnce<int32_t, int32_t, int32_t> UpgradeWait{OnUpgradeParkour2D};
  CountedOnce<int32_t, MatchPtr> MatchWait{OnParkour2DMatch};
  CountedOnce<int32_t> CancelWait{OnCancelParkour2DMatch};
  CountedOnce<int32_t, RewardList> SeasonRewardWait{OnGetParkourSeasonReward};
};

// The events of a client.
inline RunnerLeagueEvents& RunnerLeague(Client& client) { return client.Extension<RunnerLeagueEvents>(); }

}  // namespace yarv
