#pragma once
// The activity share of the game-server client: the event of the activity reply (88), kept per
// client (Client::Extension). The request is Client::doActivityAction (net/ClientRequests.inc,
// body in ActivityClient.cpp). A reply whose body does not decode is logged and dropped.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "net/Client.h"

namespace yarv {

struct ActivityClientEvents {
  // act_type and the reply's text (its act_data bytes as they came).
  engine::Event<int32_t, const std::string&> OnDoActivityAction;
};

inline ActivityClientEvents& ActivityEvents(Client& client) { return client.Extension<ActivityClientEvents>(); }

}  // namespace yarv
