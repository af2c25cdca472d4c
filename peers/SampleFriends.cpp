/*
 * Registers one handler per friend request on the peer, each of which builds its reply when the
 * request arrives. Most handlers answer with fixed people or echo the request's uuid and store
 * nothing, so later lists look the same whatever was added, removed or blocked. The charm handlers
 * are the exception: they share a bit mask per player, which a claim updates and the info reply
 * reports. Request bodies are decoded by one helper that strips the protocol id first.
 */
#include "peers/SampleFriends.h"

#include <string>

#include "net/ProtocolIds.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/ScriptedPeer.h"

namespace yarv::peer {

namespace {

namespace pb = gorun::protobuf;

// Fills one list entry; signature, area, level and battle_point are the same for everybody or
// follow from the name. Callers pass relation 1 for a friend and 0 for a stranger or applicant,
// and offline 0 for somebody who is online.
void SampleFriend(pb::FriendInfo* info, const std::string& uuid, const std::string& name, int32_t relation,
                  int32_t flowers, int32_t offline) {
  info->set_uuid(uuid);
  info->set_name(name);
  info->set_signature("Hello from " + name);
  info->set_area("S1");
  info->set_level(12);
  info->set_relation(relation);
  info->set_numofflower(flowers);
  info->set_offlinetime(offline);
  info->set_battle_point(3400);
}

// Decodes the proxied message as M. The first two bytes hold the protocol id and are skipped; data
// shorter than that yields a default message, and exactly two bytes parse as an empty one. The
// parse result is dropped, so handlers have to cope with unset fields.
template <class M>
M SampleFriendBody(const Received& r) {
  M m;
  if (r.proxyData.size() >= 2) (void)m.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2));
  return m;
}

// Registers a handler for operations whose reply is just the request's uuid and result 0. Request
// needs a uuid field, and Reply needs uuid and result.
template <class Request, class Reply>
void SampleFriendUuidAnswer(ScriptedPeer& peer, C2SProtocol request, S2CProtocol reply) {
  // The reply id is captured by value because the handler runs long after this function has
  // returned.
  peer.onProxy(static_cast<uint16_t>(request), [reply](ScriptedPeer& p, const Received& r) {
    Reply out;
    out.set_uuid(SampleFriendBody<Request>(r).uuid());
    out.set_result(0);
    p.sendProxy(static_cast<uint16_t>(reply), out);
  });
}

}  // namespace

// Call it once the object has its final address: the two charm handlers capture this, while the
// others capture nothing from the object.
void SampleFriends::Install(ScriptedPeer& peer) {
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetAllFriendInfo), [](ScriptedPeer& p, const Received&) {
    pb::GSS2CGetAllFriendInfo all;
    all.set_application_num(1);
    SampleFriend(all.add_lists(), "friend-ann", "Ann", 1, 0, 0);
    SampleFriend(all.add_lists(), "friend-bo", "Bo", 1, 0, 5400);
    SampleFriend(all.add_lists(), "stranger-cy", "Cy", 0, 2, 60);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetAllFriendInfo), all);
    pb::GSS2CHelpInfoFromOtherPlayer invite;
    // The sender has the uuid of the first friend in the list sent just before, so the client can
    // already match the invitation to a friend.
    invite.set_src_uuid("friend-ann");
    invite.set_src_name("Ann");
    invite.set_content(R"({"gametype":1,"gameId":2,"teamIndex":3})");
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_HelpInfoFromOtherPlayer), invite);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetFriendApplicationList), [](ScriptedPeer& p, const Received&) {
    pb::GSS2CGetFriendApplicationList list;
    SampleFriend(list.add_lists(), "applicant-di", "Di", 0, 0, 0);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendApplicationList), list);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetFriendRecommendList), [](ScriptedPeer& p, const Received&) {
    pb::GSS2CGetFriendRecommendList list;
    SampleFriend(list.add_lists(), "stranger-cy", "Cy", 0, 2, 60);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendRecommendList), list);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_FindFriendByKeyName), [](ScriptedPeer& p, const Received&) {
    pb::GSS2CFindFriendByKeyName list;
    SampleFriend(list.add_lists(), "stranger-cy", "Cy", 0, 2, 60);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_FindFriendByKeyName), list);
  });
  // These five operations change no stored list; a client that asks for all friends again gets the
  // same three entries.
  SampleFriendUuidAnswer<pb::GSC2SSendFlowers, pb::GSS2CSendFlowers>(peer, C2SProtocol::C2S_SendFlowers,
                                                                     S2CProtocol::S2C_SendFlowers);
  SampleFriendUuidAnswer<pb::GSC2SAddToFriendList, pb::GSS2CAddToFriendList>(peer, C2SProtocol::C2S_AddToFriendList,
                                                                             S2CProtocol::S2C_AddToFriendList);
  SampleFriendUuidAnswer<pb::GSC2SAddToBlackList, pb::GSS2CAddToBlackList>(peer, C2SProtocol::C2S_AddToBlackList,
                                                                           S2CProtocol::S2C_AddToBlackList);
  SampleFriendUuidAnswer<pb::GSC2SRemoveFromFriendList, pb::GSS2CRemoveFromFriendList>(
      peer, C2SProtocol::C2S_RemoveFromFriendList, S2CProtocol::S2C_RemoveFromFriendList);
  SampleFriendUuidAnswer<pb::GSC2SRemoveFromBlackList, pb::GSS2CRemoveFromBlackList>(
      peer, C2SProtocol::C2S_RemoveFromBlackList, S2CProtocol::S2C_RemoveFromBlackList);
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_ReceiveFlowers), [](ScriptedPeer& p, const Received& r) {
    pb::GSS2CReceiveFlowers out;
    out.set_uuid(SampleFriendBody<pb::GSC2SReceiveFlowers>(r).uuid());
    // Matches the two flowers that the lists show for this stranger; any other uuid gets 0.
    out.set_count(out.uuid() == "stranger-cy" ? 2 : 0);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveFlowers), out);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_ProcessFriendApplication), [](ScriptedPeer& p, const Received& r) {
    const auto request = SampleFriendBody<pb::GSC2SProcessFriendApplication>(r);
    pb::GSS2CProcessFriendApplication out;
    out.set_uuid(request.uuid());
    out.set_processtype(request.processtype());
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_ProcessFriendApplication), out);
  });
  // Charm: 120 points earned; reward 0 (5 gold) and reward 1 (a sample item) each claimed once.
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetCharmRewardInfo), [this](ScriptedPeer& p, const Received&) {
    pb::GSS2CGetCharmRewardInfo out;
    out.set_historycharm(kSampleCharm);
    // Looking up a new player's uuid creates an entry of 0, meaning nothing claimed. After both
    // rewards are claimed the value is 3.
    out.set_rewardstate(static_cast<int32_t>(m_charmRewardState[p.playerUuid()]));
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetCharmRewardInfo), out);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_ReceiveCharmReward), [this](ScriptedPeer& p, const Received& r) {
    const int32_t index = SampleFriendBody<pb::GSC2SReceiveCharmReward>(r).rewardindex();
    // A reference, so that setting the bit below changes the stored mask and the next info reply
    // shows it.
    uint32_t& claimed = m_charmRewardState[p.playerUuid()];
    pb::GSS2CReceiveCharmReward out;
    out.set_rewardindex(index);
    // Has to come before the bit test, since shifting by a negative or too large index is
    // undefined.
    if (index < 0 || index > 1) {
      out.set_result(static_cast<int32_t>(SysError::E_InvalidParam));
    } else if (claimed & (1u << index)) {
      out.set_result(static_cast<int32_t>(SysError::E_AlreadyReceived));
    } else {
      // Claiming reward 1 when reward 0 is already taken turns the mask from 1 into 1 | 2 = 3.
      claimed |= 1u << index;
      out.set_result(0);
      auto* reward = out.add_rewards();
      reward->set_type(index == 0 ? 1 : 10000001);
      reward->set_value(index == 0 ? 5 : 1);
    }
    // Refusals leave through here too, with the index and an error code but no rewards.
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveCharmReward), out);
  });
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_SendHelpInfoToOtherPlayer), [](ScriptedPeer& p, const Received&) {
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_SendHelpInfoToOtherPlayer), pb::GSS2CSendHelpInfoToOtherPlayer());
  });
}

}  // namespace yarv::peer
