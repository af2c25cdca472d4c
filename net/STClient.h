#pragma once
// The survival-training server's link. Packets out are ClientBase::pack(id, body, serial 0); no
// cipher. Packets in are [STS2CProtocol id][one byte not read][message], as the link's dictionary
// decoder hands them over; nothing in them is verified before dispatch.
//
// The link keeps no model of the run and no record of outstanding requests: every request
// returns whether its packet went to the socket, and every server message is raised on the event
// of its id (see STClientReplies.inc) to whoever is subscribed at that moment. A message nobody
// is subscribed to is dropped and never replayed. An S2C_Ping is answered with exactly one
// C2S_Ping and raises nothing; S2C_Logout is parsed and dropped.
//
// Bad input: a packet shorter than two bytes, or one whose body does not parse, is logged and
// dropped; the pump goes on with the next packet. Ids 34 and above are ignored without a trace.
//
// What it does not protect: the login carries only the player's uuid and server id, and nothing
// on the link is enciphered, signed or checked, so anyone on the path can read, forge or replay
// packets. That is the protocol the survival server speaks.
//
// Like every client it is built in two steps: construct it with the address the game server
// handed out, then start() fills the dispatch table and connects. Main thread only, except
// what NetClient runs on its socket thread.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "net/ClientBase.h"
#include "net/ProtocolIds.h"
#include "net/messages/replies_b.pb.h"

namespace yarv::SurvivalTraining {

class STClient : public ClientBase {
 public:
  static constexpr std::string_view kTypeName = "STClient";
  static constexpr size_t MessageOffset = 2;

  STClient(std::string hostname, int32_t hostport);

  void initProtocols() override;
  // Byte 0 is the id; a packet under two bytes is logged and dropped, an id without a handler
  // ignored.
  void InvokeProto(std::span<const uint8_t> packet) override;
  // False when `data` is null, the packet cannot be built or the socket refuses it (not
  // connected, too long); true once the packet is queued on the socket.
  [[nodiscard]] bool SendDataToServer(STC2SProtocol protocol, const std::vector<uint8_t>* data);

  // The requests: true once the packet is queued on the socket, false when not connected or when
  // the message could not be built (its error goes to standard output). Nothing is retried.
  bool ping();
  bool loginST(const std::string& uuid, int32_t serverID);
  bool loginoutST();
  bool GetPlayerData();
  bool GetCardsData();
  bool GetBagData();
  bool SendUseItem(int32_t index, int32_t count);
  bool SendDelItem(int32_t index);
  bool SendEquipItem(int32_t pos, int32_t index);
  // `indexs` null is a failed build (false).
  bool SendSetTeam(const std::vector<int32_t>* indexs);
  bool SendMove(int32_t gridID);
  bool SendSelectEvent(int32_t gridID, int32_t selectEventID);
  // The event id is taken and not sent.
  bool SendEnterNextFloor(int32_t gridID, int32_t eventID);
  bool SendBattleStart(int32_t gridID, const std::vector<int32_t>* indexs);
  bool SendBattleFinish(int32_t battleResult, int32_t gridID, int32_t dungeonID,
                        const std::vector<gorun::protobuf::S_CardInfoForBattle>* aCards,
                        const std::vector<gorun::protobuf::S_CardInfoForBattle>* bCards);
  bool SendGetChestReward(int32_t gridID);
  bool SendCloseShop(int32_t gridID);
  bool SendCardOpInfo(int32_t opType, const std::vector<int32_t>* indexs);
  bool SendCommitChoiceRewardInfo(const std::vector<gorun::protobuf::S_RewardInfo>* rewards);
  bool SendEnterEvent(int32_t gridID);

  // The login result code, unchanged.
  using POnSTLogin = engine::Delegate<int32_t>;
  engine::Event<int32_t> OnSTLogin;
#define YARV_ST_REPLY(id, handler, event, delegate, message)  \
  using delegate = engine::Delegate<const gorun::protobuf::message&>; \
  engine::Event<const gorun::protobuf::message&> event;
#include "net/STClientReplies.inc"
#undef YARV_ST_REPLY

  // Packets handed to a handler since construction, by id (the pings included).
  [[nodiscard]] const std::map<int32_t, int64_t>& DispatchedPackets() const { return mDispatched; }

 private:
  template <class M>
  bool sendMessage(STC2SProtocol protocol, const M& message, std::string_view what);

  void onPing(std::span<const uint8_t> packet);
  void onLoginSTServer(std::span<const uint8_t> packet);
  void onLogOutSTServer(std::span<const uint8_t> packet);
#define YARV_ST_REPLY(id, handler, event, delegate, message) void handler(std::span<const uint8_t> packet);
#include "net/STClientReplies.inc"
#undef YARV_ST_REPLY

  std::map<int32_t, ProtocolHandler> mProtocols;
  std::map<int32_t, int64_t> mDispatched;
};

}  // namespace yarv::SurvivalTraining
