#pragma once
// A login against a local connector peer: connects the game-server client, waits for the
// connector's ping (which the client answers), logs in to the connector and the game server,
// prints every step and every packet exchanged, and disconnects. The engine is stepped one frame
// at a time in real time while waiting; the client is pumped before each frame.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// False, with the reason printed, when the link fails, a login is refused or `maxFrames` frames
// pass first. The identify code, the session id and the device description are never printed.
bool RunPeerLogin(engine::Engine& engine, const std::string& host, uint16_t port,
                  const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
