#pragma once
// The options of the sample runs' peers, one place for yarv_peer's connector and the benchmarks'
// in-process peers: what the connector answers and pushes for the runs, and its chat peer.

#include "peers/ScriptedPeer.h"

namespace yarv::peer {

// The connector of a login only: pings every 20 s, the sample pages, the bag's badges 0 and 5.
void SampleLoginOptions(PeerOptions& o);
// Everything the sample runs play besides the login: the player pushes, the tasks, the hub's
// open levels and parameters and every sample answer set. The survival entry and the chat
// address (sampleSurvival, pushChatAddress and the peers' ports) are the connector's caller's.
void SampleRunOptions(PeerOptions& o);
// The chat peer beside the connector `connector`: channels answered, its player, a welcome line
// after each chat login.
PeerOptions SampleChatOptions(const PeerOptions& connector);

}  // namespace yarv::peer
