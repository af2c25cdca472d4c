#pragma once
// The team-dungeon share of the game-server client: the events its reply rows raise over the
// room model, kept per client (Client::Extension), and the service's waits on them. The rows
// are registered when the program loads; the requests are Client's own methods
// (net/ClientRequests.inc, bodies in TeamDungeonClient.cpp).
//
// A handler decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. Models are built and events raised only while someone is subscribed. The start
// reply's battle-server address is not read; the join and ready replies' extra fields neither.
// The invitation replies (192, 193) are Client's own rows (net/ClientReplies.inc).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "modes/MultipleTeam.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace yarv {

struct TeamDungeonClientEvents {
  using Teams = std::vector<std::shared_ptr<ClientCore::MultipleTeam>>;
  using Cards = std::vector<gorun::protobuf::PosTeamForBattle>;

  // Game id, the rooms in reply order (short form), reward times, maximum times.
  engine::Event<int32_t, const Teams&, int32_t, int32_t> OnGetDungeonTeams;
  // Result, room index.
  engine::Event<int32_t, int32_t> OnCreatATeam;
  engine::Event<int32_t> OnSetTeamConditions;
  engine::Event<int32_t> OnJoinTeam;
  // Result, reason.
  engine::Event<int32_t, int32_t> OnExitTeam;
  engine::Event<int32_t> OnDissolveTeam;
  engine::Event<int32_t> OnSetTeamCards;
  engine::Event<int32_t> OnSetReadyState;
  // The room in the full form.
  engine::Event<std::shared_ptr<ClientCore::MultipleTeam>> OnGetTeamInfo;
  // Result, the cards of the shared fight as received.
  engine::Event<int32_t, const Cards&> OnStartTeamGame;
  // Battle result, game id, the rewards in reply order.
  engine::Event<int32_t, int32_t, const std::vector<Reward>&> OnFinishTeamGame;
  engine::Event<int32_t> OnKickOutTeamPlayer;

  // The service's waits, one handler per outstanding request, oldest first. Declared after the
  // events they sit on, so that they leave them first when the client goes.
  CountedOnce<int32_t, const Teams&, int32_t, int32_t> GetTeamsWait{OnGetDungeonTeams};
  CountedOnce<int32_t, int32_t> CreateWait{OnCreatATeam};
  CountedOnce<int32_t> ConditionsWait{OnSetTeamConditions};
  CountedOnce<int32_t> JoinWait{OnJoinTeam};
  CountedOnce<int32_t> DissolveWait{OnDissolveTeam};
  CountedOnce<int32_t> CardsWait{OnSetTeamCards};
  CountedOnce<int32_t> ReadyWait{OnSetReadyState};
  CountedOnce<int32_t> KickWait{OnKickOutTeamPlayer};
  CountedOnce<int32_t, int32_t, const std::vector<Reward>&> FinishWait{OnFinishTeamGame};
};

// The events of a client.
inline TeamDungeonClientEvents& TeamDungeonEvents(Client& client) { return client.Extension<TeamDungeonClientEvents>(); }

}  // namespace yarv
