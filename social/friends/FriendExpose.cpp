// Script exposure of the friend model, the friend cache, the friend service and the friend
// events of the game-server client.
#include <memory>

#include <google/protobuf/message.h>

#include "core/LogUtils.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "session/ProfileClient.h"
#include "social/SocialExpose.h"
#include "social/friends/ClientFriendData.h"
#include "social/friends/Friend.h"
#include "social/friends/FriendClient.h"
#include "social/friends/FriendService.h"

namespace yarv {
namespace {

using social::Friend;
using YarvGame::FriendService;

// The one list of the fifteen friend events, expanded twice: once into accessor functions and once
// into script bindings. A new event is added here and needs a member of the same name with On in
// front in FriendClientEvents. The counted waits are not in the list, so scripts do not see them.
#define YARV_FRIEND_EVENTS(X)                                                                        \
  X(GetFriendList) X(GetFriendRecommendList) X(FindFriendByKeyName) X(GetFriendApplicationList)      \
  X(GetFriendBlackList) X(SendFlowers) X(ReceiveFlowers) X(AddToFriendList) X(AddToBlackList)        \
  X(RemoveFromFriendList) X(RemoveFromBlackList) X(ProcessFriendApplication) X(GetCharmRewardInfo)   \
  X(ReceiveCharmReward) X(GetAllFriendInfo)

// Events live in the client's extension, not in Client itself, so the binding needs a function
// that leads from one to the other. For SendFlowers this yields FriendSendFlowersEvent(Client&),
// which returns FriendEvents(client).OnSendFlowers. The auto& keeps the exact event type and
// returns the event itself, not a copy.
#define YARV_FRIEND_EVENT_OF(Name) \
  auto& Friend##Name##Event(Client& client) { return FriendEvents(client).On##Name; }
// No semicolon follows, because every expansion is a complete function definition.
YARV_FRIEND_EVENTS(YARV_FRIEND_EVENT_OF)
#undef YARV_FRIEND_EVENT_OF

// The name and signature answers, which the friend panel follows beside the player service.
auto& ModifyPlayerNameEvent(Client& client) { return ProfileEvents(client).OnModifyPlayerName; }
auto& ModifyPlayerSignatureEvent(Client& client) { return ProfileEvents(client).OnModifyPlayerSignature; }

// client:sendDataToLogic(protocolId, message): the send under every request method.
bool SendDataToLogicOf(Client& client, int32_t protocol, const std::shared_ptr<google::protobuf::Message>& message) {
  // The send below dereferences the pointer, so a missing message is logged and reported as false,
  // the same value a script gets for a send that returned false.
  if (!message) {
    LogUtils::LogError("Client.sendDataToLogic: no message");
    return false;
  }
  // The number is cast without being matched to the message, so the script must pass the
  // C2SProtocol value that belongs to the message type it built.
  return client.sendDataToLogic(static_cast<C2SProtocol>(protocol), *message);
}

// This constant matters only for its constructor, which receives the binding lambda. The strings
// in it are the names scripts use, so renaming one breaks each script that refers to it, while the
// C++ side still compiles.
const engine::lua::Registration kFriendExposed([] {
  // All three properties have a getter only: scripts can read the counts and the vector but cannot
  // replace them.
  lua::Class<Friend>("Friend")
      .Property<&Friend::ApplicationNum>("ApplicationNum")
      .Property<&Friend::SendFlowerNum>("SendFlowerNum")
      .Property<&Friend::FriendInfos>("FriendInfos");
  // Pairs each script name with its C++ enumerator, so the numbers stay defined in one place, the
  // enum.
  lua::Enumeration<Friend::RelationType>("Friend.RelationType", {{"RT_Stranger", Friend::RelationType::RT_Stranger},
                                                                  {"RT_Good", Friend::RelationType::RT_Good},
                                                                  {"RT_Black", Friend::RelationType::RT_Black}});
  // A second template argument is the setter. Only uuid, Relation, NumofFlower and Sendflower have
  // one; the other properties are read-only. A script that sets one of these writes to the shared
  // C++ record, so other holders of that record see the change too.
  lua::Class<Friend::FriendInfo>("Friend.FriendInfo")
      .Property<&Friend::FriendInfo::uuid, &Friend::FriendInfo::Setuuid>("uuid")
      .Property<&Friend::FriendInfo::Name>("Name")
      .Property<&Friend::FriendInfo::Signature>("Signature")
      .Property<&Friend::FriendInfo::Area>("Area")
      .Property<&Friend::FriendInfo::Level>("Level")
      .Property<&Friend::FriendInfo::VipLevel>("VipLevel")
      .Property<&Friend::FriendInfo::Avatar>("Avatar")
      .Property<&Friend::FriendInfo::Relation, &Friend::FriendInfo::SetRelation>("Relation")
      .Property<&Friend::FriendInfo::NumofFlower, &Friend::FriendInfo::SetNumofFlower>("NumofFlower")
      .Property<&Friend::FriendInfo::Sendflower, &Friend::FriendInfo::SetSendflower>("Sendflower")
      .Property<&Friend::FriendInfo::IsOnline>("IsOnline")
      .Property<&Friend::FriendInfo::FC>("FC")
      .Property<&Friend::FriendInfo::GuildName>("GuildName")
      .Property<&Friend::FriendInfo::OfflineTime>("OfflineTime");
  // Items is a public data member without accessors, so it is bound as a field and not as a
  // property.
  lua::Class<Friend::FriendInfoList>("Friend.FriendInfoList").Field<&Friend::FriendInfoList::Items>("Items");

  // Held in a variable because CacheMembers takes the class binding first, and the friend-specific
  // members are then chained onto what it returns.
  auto cache = lua::Class<ClientFriendData>("ClientFriendData");
  social::expose::CacheMembers(cache)
      .Event<&ClientFriendData::NetworkStopped>("NetworkStopped")
      .Method<&ClientFriendData::ClearDataOnLogout>("ClearDataOnLogout")
      .Property<&ClientFriendData::ApplicationNum>("ApplicationNum")
      .Property<&ClientFriendData::SendFlowerNum>("SendFlowerNum")
      .Method<&ClientFriendData::GetAllFriendInfo>("GetAllFriendInfo")
      .Method<&ClientFriendData::SendFlowers>("SendFlowers")
      .Method<&ClientFriendData::ReceiveFlowers>("ReceiveFlowers")
      .Method<&ClientFriendData::AddToFriendList>("AddToFriendList")
      .Method<&ClientFriendData::AddToBlackList>("AddToBlackList")
      .Method<&ClientFriendData::RemoveFromFriendList>("RemoveFromFriendList")
      .Method<&ClientFriendData::RemoveFromBlackList>("RemoveFromBlackList")
      .Method<&ClientFriendData::ProcessFriendApplication>("ProcessFriendApplication")
      .Method<&ClientFriendData::GetFriendApplicationList>("GetFriendApplicationList")
      .Method<&ClientFriendData::IsGoodFriendByUUID>("IsGoodFriendByUUID")
      .Method<&ClientFriendData::IsBlackListFriend>("IsBlackListFriend")
      .Method<&ClientFriendData::GetFriendInfoByUUID>("GetFriendInfoByUUID")
      .Method<&ClientFriendData::GetFriendInfoListByRelationType>("GetFriendInfoListByRelationType")
      .Method<&ClientFriendData::GetFriendInfoListByRelationID>("GetFriendInfoListByRelationID")
      .Method<&ClientFriendData::GetStrangerFriendInfoList>("GetStrangerFriendInfoList")
      .Method<&ClientFriendData::GetGoodFriendInfoList>("GetGoodFriendInfoList")
      .Method<&ClientFriendData::GetBlackFriendInfoList>("GetBlackFriendInfoList")
      .Method<&ClientFriendData::GetGoodFriendNum>("GetGoodFriendNum")
      .Method<&ClientFriendData::GetBlacklistNum>("GetBlacklistNum")
      .Method<&ClientFriendData::GetSendFlowerNum>("GetSendFlowerNum")
      .Method<&ClientFriendData::GetReceiveFlowerNum>("GetReceiveFlowerNum")
      .Method<&ClientFriendData::GetAllFriendList>("GetAllFriendList")
      .Property<&ClientFriendData::CurApplicationFriendInfoList>("CurApplicationFriendInfoList");

  // The service's handlers are reached through their event-bus keys.
  lua::Class<FriendService>("YarvGame.FriendService")
      .Method<&FriendService::registerEvent>("registerEvent")
      .Method<&FriendService::unregisterEvent>("unregisterEvent")
      .Method<&FriendService::AcceptInvite>("AcceptInvite")
      .Property<&FriendService::TeamIndex>("TeamIndex");

  // The name matters: the macro below expands to statements that begin with client, so renaming
  // this variable breaks them.
  auto client = lua::Class<Client>("Client");
// For SendFlowers this becomes client.Event<&FriendSendFlowersEvent>("OnSendFlowers"); the two
// adjacent literals are joined by the compiler. The semicolon is part of the macro, which is why
// the expansion below has none.
#define YARV_FRIEND_EVENT_BIND(Name) client.Event<&Friend##Name##Event>("On" #Name);
  YARV_FRIEND_EVENTS(YARV_FRIEND_EVENT_BIND)
#undef YARV_FRIEND_EVENT_BIND
  client.Event<&ModifyPlayerNameEvent>("OnModifyPlayerName")
      .Event<&ModifyPlayerSignatureEvent>("OnModifyPlayerSignature")
      .Method<&SendDataToLogicOf>("sendDataToLogic");
});

}  // namespace
}  // namespace yarv
