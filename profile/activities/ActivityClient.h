#pragma once
// The activity share of the game-server client, kept per client (Client::Extension): the events
// of the activity replies and the counted wait for the list. The action request is
// Client::doActivityAction (net/ClientRequests.inc, body in ActivityClient.cpp); the list and
// information requests are the functions below. A reply whose body does not decode is logged
// and dropped (nothing is raised).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/records.pb.h"

namespace gorun::protobuf {
class GSS2CGetActivityList;  // replies_a.pb.h
}

namespace yarv {

struct ActivityClientEvents {
  // 88: act_type and the reply's text (its act_data bytes as they came).
  engine::Event<int32_t, const std::string&> OnDoActivityAction;
  // 86: the list as received. 87 is ignored: nothing is raised for it.
  engine::Event<const gorun::protobuf::GSS2CGetActivityList&> OnGetActivityList;
  // 248: one server red dot; 249: one status change.
  engine::Event<const gorun::protobuf::ActivityRedDot&> OnChangeActRedDots;
  engine::Event<const gorun::protobuf::ActivityStatusChange&> OnChangeActState;
  // One answer per list request.
  std::unique_ptr<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>> ListWait;
};

inline ActivityClientEvents& ActivityEvents(Client& client) { return client.Extension<ActivityClientEvents>(); }

inline CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>& ActivityListWait(Client& client) {
  auto& events = ActivityEvents(client);
  if (!events.ListWait)
    events.ListWait = std::make_unique<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>>(events.OnGetActivityList);
  return *events.ListWait;
}

namespace ActivityRequests {
// 67, no fields. True when the request was queued.
[[nodiscard]] bool getActivityList(Client& client);
// 68 is never sent: true, nothing queued.
[[nodiscard]] bool getActivityInfo(Client& client, int32_t actID);
}  // namespace ActivityRequests

}  // namespace yarv
