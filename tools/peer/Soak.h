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

#include "net/peer/ScriptedPeer.h"

namespace yarv::peer {

int RunSoak(ScriptedPeer& peer, double seconds, double holdSeconds, int32_t withheldReply = -1);

}  // namespace yarv::peer
