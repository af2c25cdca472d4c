#pragma once
// The sample team battle: three headless clients in this process (players "p1", "p2" and "p3",
// each with its own battle-server session, team-battle session and engine under its own fight
// id) against a battle room at HOST:PORT (`yarv_peer --battle-room`). The fight data is the
// sample dungeon row 1103's (its fixed team against the giants of its first fight area), the
// heroes owned in seat order; each turn is played by its host and replayed on the other two.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time (at most `maxFrames`, and `seconds` of real time for the
// links) until every client has a result. `print` gets one line per turn (its round, host and
// the clients that replayed it with equal engines) and the result. True when the three reached
// the same result and every replayed engine equalled its host's.
bool RunSampleTeamBattle(engine::Engine& engine, const std::string& host, uint16_t port,
                         const std::function<void(const std::string&)>& print, int maxFrames, double seconds);

}  // namespace yarv
