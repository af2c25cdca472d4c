#pragma once
// The friend share of the game-server client: the events its reply rows (131 to 144, 146) raise
// over the friend model, kept per client (Client::Extension), and the counted waits of the
// requests that the friend service answers itself. The rows are registered when the program
// loads; the requests (getFriendList ... getAllFriendInfo) are Client's own methods, with their
// bodies in FriendClient.cpp.
//
// A handler decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. Models are built and events raised only while someone is subscribed; every subscriber
// of one list reply gets the same list object. Results are passed on as received (0: success).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "session/Reward.h"
#include "social/friends/Friend.h"

namespace yarv {

struct FriendClientEvents {
  using FriendPtr = std::shared_ptr<social::Friend>;
  using List = social::FriendInfoListPtr;

  using PGetFriendList = engine::Delegate<List>;
  using PGetFriendRecommendList = engine::Delegate<List>;
  using PFindFriendByKeyName = engine::Delegate<List>;
  using PGetFriendApplicationList = engine::Delegate<List>;
  using PGetFriendBlackList = engine::Delegate<List>;
  using PSendFlowers = engine::Delegate<const std::string&, int32_t>;
  using PReceiveFlowers = engine::Delegate<const std::string&, int32_t, int32_t>;
  using PAddToFriendList = engine::Delegate<const std::string&, int32_t>;
  using PAddToBlackList = engine::Delegate<const std::string&, int32_t>;
  using PRemoveFromFriendList = engine::Delegate<const std::string&, int32_t>;
  using PRemoveFromBlackList = engine::Delegate<const std::string&, int32_t>;
  using PProcessFriendApplication = engine::Delegate<const std::string&, int32_t, int32_t>;
  using PGetCharmRewardInfo = engine::Delegate<int32_t, int32_t>;
  using PReceiveCharmReward = engine::Delegate<int32_t, int32_t, const std::vector<Reward>&>;
  using PGetAllFriendInfo = engine::Delegate<FriendPtr>;

  // The list replies: one record per element of `lists`, in order (empty without elements).
  engine::Event<List> OnGetFriendList;
  engine::Event<List> OnGetFriendRecommendList;
  engine::Event<List> OnFindFriendByKeyName;
  engine::Event<List> OnGetFriendApplicationList;
  engine::Event<List> OnGetFriendBlackList;
  // uuid, result.
  engine::Event<const std::string&, int32_t> OnSendFlowers;
  // uuid, count, result.
  engine::Event<const std::string&, int32_t, int32_t> OnReceiveFlowers;
  engine::Event<const std::string&, int32_t> OnAddToFriendList;
  engine::Event<const std::string&, int32_t> OnAddToBlackList;
  engine::Event<const std::string&, int32_t> OnRemoveFromFriendList;
  engine::Event<const std::string&, int32_t> OnRemoveFromBlackList;
  // uuid, processtype, result (not the message's field order).
  engine::Event<const std::string&, int32_t, int32_t> OnProcessFriendApplication;
  // historycharm, rewardstate: handed on unread.
  engine::Event<int32_t, int32_t> OnGetCharmRewardInfo;
  // rewardindex, result, the rewards in reply order.
  engine::Event<int32_t, int32_t, const std::vector<Reward>&> OnReceiveCharmReward;
  // A new Friend from the whole reply.
  engine::Event<FriendPtr> OnGetAllFriendInfo;

  // One answer per recommendation or search request, oldest first. Declared after the events
  // they sit on, so that they leave them first when the client goes.
  CountedOnce<List> RecommendWait{OnGetFriendRecommendList};
  CountedOnce<List> SearchWait{OnFindFriendByKeyName};
  // Over the client's own invitation-send reply (192); made on first use.
  std::unique_ptr<CountedOnce<int32_t>> InviteSendWait;
};

// The events of a client.
inline FriendClientEvents& FriendEvents(Client& client) { return client.Extension<FriendClientEvents>(); }

// One answer per invitation sent.
inline CountedOnce<int32_t>& FriendInviteSendWait(Client& client) {
  auto& events = FriendEvents(client);
  if (!events.InviteSendWait) events.InviteSendWait = std::make_unique<CountedOnce<int32_t>>(client.OnSendHelperToAnotherPlayer);
  return *events.InviteSendWait;
}

}  // namespace yarv
