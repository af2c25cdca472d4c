#pragma once
// The connector side of the fault soak: once the client has logged in, cycles through the peer's
// faults (delay, wrong serial, truncated packet, stale ping, sub-packages with and without a
// missing piece, then garbage, oversized frame and drop, each ridden out with a reconnect, and
// every third cycle no pings until the client gives the link up), with a burst of replies around
// each. Replies count as confirmed once the client has answered a ping sent after them on the
// same connection, as doubtful when the connection went down first. Prints, when `seconds` have
// passed:
//
//   soak-peer: connections N faults F name=count ...
//   soak-peer: confirmed ID=COUNT ...
//   soak-peer: doubtful ID=COUNT ...
//
// then keeps answering for `holdSeconds` so that the client can log out. `withheldReply` (the
// soak's own test, -1 for none) is a planted fault: the replies of that message id are counted
// as sent but never go out, so the soak must find them lost.

#include <cstdint>
#include <functional>

#include "peers/ScriptedPeer.h"

namespace yarv::peer {

// `stop` (SIGTERM or SIGINT) ends the fault cycle early: the tallies are printed at once, of what
// was settled so far, and the hold ends.
int RunSoak(ScriptedPeer& peer, double seconds, double holdSeconds, const std::function<bool()>& stop,
            int32_t withheldReply = -1);

// The connector of the soak's tour mode: `peer` answers the tour as tools/tour's connector does
// (every sample on, large replies already split in small sub-packages) while this drives the
// faults the tour rides out without losing an outcome: replies held back for a while, a packet
// numbered out of turn, a truncated one, a stale ping and a sub-package missing a piece, in turn,
// and the relogins after the tour's own link drop met by a garbage frame, an oversized frame and a
// closed link before the last one is answered (the client refuses requests while its link is down
// and resends none, so only that reconnect is sure to carry no request). Every proxied reply the
// peer sent counts, settled by ping round trips as in RunSoak. When `seconds` have passed or
// `stop` holds, prints the same three tally lines as RunSoak (the fault names those above) and
// returns. `withheldReply` as in RunSoak.
int RunTourSoak(ScriptedPeer& peer, double seconds, const std::function<bool()>& stop, int32_t withheldReply = -1);

// The connector of the soak's many-clients mode: `peer` (with manyConnections) answers every
// client that connects, each on its own connection, without faults. Every 10 s prints
//
//   soak-peer: at T s: open N confirmed ID=COUNT ...
//
// and when `seconds` have passed or `stop` holds, the same three tally lines as RunSoak (no
// faults), the replies of connections still open counted as doubtful, then one line a player
// (each login's own, by the uuid its connections logged in as; "(none)" for connections that
// logged in as nobody):
//
//   soak-peer: player UUID confirmed ID=COUNT ... doubtful ID=COUNT ...
//
// `withheldReply` as in RunSoak (the peer's withholdFor may keep it to one player).
int RunManyClients(ScriptedPeer& peer, double seconds, const std::function<bool()>& stop, int32_t withheldReply = -1);

}  // namespace yarv::peer
