#pragma once
// The formation share of the game-server client: the events its reply rows raise, kept per
// client (Client::Extension). The rows are registered when the program loads; the requests
// (getFormationTeam, setFormationTeam) are Client's own methods.

#include "engine/Event.h"
#include "net/Client.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"

namespace yarv {

struct FormationClientEvents {
  // A formation of one server kind (ServerDungeonTeamType).
  engine::Event<const gorun::protobuf::GSS2CGetFormationTeam&> OnGetFormationTeam;
  // The answer to a formation change.
  engine::Event<const gorun::protobuf::GSS2CSetFormationTeam&> OnSetFormationTeam;
};

// The events of a client.
inline FormationClientEvents& FormationEvents(Client& client) { return client.Extension<FormationClientEvents>(); }

}  // namespace yarv
