#pragma once
// The activity share of the game-server client, kept per client (Client::Extension): the event
// of the activity reply (88) and the counted wait for the activity list (86). The requests are
// Client::getActivityList, getActivityInfo and doActivityAction (net/ClientRequests.inc, bodies
// in ActivityClient.cpp). A reply whose body does not decode is logged and dropped.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/CountedOnce.h"

namespace yarv {

struct ActivityClientEvents {
  // act_type and the reply's text (its act_data bytes as they came).
  engine::Event<int32_t, const std::string&> OnDoActivityAction;
  // One answer per list request (Client::OnGetActivityList).
  std::unique_ptr<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>> ListWait;
};

inline ActivityClientEvents& ActivityEvents(Client& client) { return client.Extension<ActivityClientEvents>(); }

inline CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>& ActivityListWait(Client& client) {
  auto& wait = ActivityEvents(client).ListWait;
  if (!wait) wait = std::make_unique<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>>(client.OnGetActivityList);
  return *wait;
}

}  // namespace yarv
