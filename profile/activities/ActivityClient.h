#pragma once
// The activity share of the game-server client kept per client (Client::Extension): the counted
// wait for the list. The requests (getActivityList, getActivityInfo, doActivityAction) and the
// reply events (OnGetActivityList, OnDoActivityAction, OnChangeActRedDots, OnChangeActState) are
// Client's own (net/ClientRequests.inc, net/ClientReplies.inc); the request bodies are in
// ActivityClient.cpp.

#include <memory>

#include "net/Client.h"
#include "net/CountedOnce.h"

namespace yarv {

struct ActivityClientWaits {
  // One answer per list request.
  std::unique_ptr<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>> ListWait;
};

inline CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>& ActivityListWait(Client& client) {
  auto& waits = client.Extension<ActivityClientWaits>();
  if (!waits.ListWait)
    waits.ListWait = std::make_unique<CountedOnce<const gorun::protobuf::GSS2CGetActivityList&>>(client.OnGetActivityList);
  return *waits.ListWait;
}

}  // namespace yarv
