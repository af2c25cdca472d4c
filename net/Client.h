#pragma once
// The game-server client behind the connector: numbers its packets, checks the connector's
// numbering, answers pings, logs in and back in, reassembles sub-packages, unwraps proxied
// replies and dispatches them by message id; every game-logic request leaves through
// sendDataToLogic (proxy, checksum, cipher keyed by the session id).
//
// The cipher only obfuscates: the key (the session id) travels in clear in the login reply, and
// the login and relogin packets are plain. The identify code, the session id and the device
// description are never written to the log.
//
// Reply handlers and their events are declared from ClientReplies.inc, feature requests from
// ClientRequests.inc. Handlers decode and raise; a malformed message logs and is dropped.
//
//     Client client(host, port);
//     client.start();                 // tables, then connect
//     each frame: client.update();

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Event.h"
#include "frame/ServerInfo.h"
#include "net/ClientBase.h"
#include "net/Packet.h"
#include "net/ProtobufHelper.h"
#include "net/ProtocolIds.h"
#include "net/SendServerRecord.h"
#include "net/SubCach.h"
#include "net/TextProtocol.h"
#include "net/WireBytes.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"

namespace gorun::protobuf {
class GSS2CClaimGuildDungeonProgressReward;  // replies_a.pb.h, included where the row is handled
}

namespace yarv {

namespace ClientCore {
enum class LoginResult : int32_t { LR_Failed = 0, LR_Ok = 1, LR_Forbidden = 2, LR_Close = 3, LR_LowVersion = 5 };
}

enum class KickReason : int32_t { KR_Forbidden = 0, KR_KickByOtherUser = 1 };

class Client : public ClientBase {
 public:
  static constexpr std::string_view kTypeName = "Client";

  enum class DeviceType : int32_t {
    DT_Unknown = 0, DT_IOS = 1, DT_Android = 2, DT_WebPlayer = 3, DT_Windows = 4, DT_MacOS = 5,
    DT_Linux = 6, DT_Chrome = 7, DT_Flash = 8, DT_PS3 = 9, DT_XBOX360 = 10,
  };
  enum class ConfigType : int32_t { CT_Item = 0, CT_Card = 1, CT_Dungeon = 2, CT_DungeonGroup = 3, CT_Skill = 4 };

  Client(std::string hostname, int32_t hostport);
  ~Client() override;

  void initProtocols() override;
  void InvokeProto(std::span<const uint8_t> packet) override;
  // Raises OnSendProtocolSuccess for the sends completed since the last pump, then pumps.
  void update() override;
  bool reconnect() override;
  // Forgets what connections and logins left behind: the serials of a new connection, no session
  // id, no sub-package in assembly, not logged in. The dispatch tables, the handlers bound to the
  // events and the link stay as they are; nothing is sent.
  void ResetSession();

  bool isOk();
  bool login(const std::string& identifyCode, const std::string& channel, int32_t serverID,
             const std::string& devDescription);
  bool relogin(const std::string& sessionID, int32_t serverID, const std::string& devDescription);
  bool selectRole(const std::string& name);
  bool create(const std::string& rolename, int32_t cardType);
  bool getChatServerInfo();
  void setPingTimeForQuickReconnect(double deltaTime);

  // Text messages.
  void registerTextProtocol(const std::string& name, TextProtocolHandler callback);
  void unregisterTextProtocol(const std::string& name);
  bool sendTextProtocol(const TextProtocol& data);
  void onTextProtocol(std::span<const uint8_t> message);

  // Connector handlers (the whole packet).
  void onPing(std::span<const uint8_t> packet);
  void onLoginToConnector(std::span<const uint8_t> packet);
  void onReLogin(std::span<const uint8_t> packet);
  void onProxy(std::span<const uint8_t> packet);
  void onReqSubPackage(std::span<const uint8_t> packet);
  void onSent();

  // The request path.
  template <class T>
    requires std::is_base_of_v<google::protobuf::MessageLite, T>
  bool sendDataToLogic(C2SProtocol protocol, const T& message);
  bool sendDataToLogic(C2SProtocol protocol, std::span<const uint8_t> data);
  bool sendDataToLogic(std::span<const uint8_t> proxyData);
  std::vector<uint8_t> pack_encode(uint8_t pid, std::span<const uint8_t> data, int32_t serialid);
  bool encode(std::span<uint8_t> data, size_t offset);
  static uint32_t hashData(std::span<const uint8_t> data, size_t offset);
  bool sendDataToConnector(std::span<const uint8_t> protocol);
  bool resendDataToConnector(std::vector<uint8_t> protocol);

  // Proxied replies handed to their handlers since construction, by message id.
  using ReplyCounts = std::map<int32_t, uint64_t>;
  const ReplyCounts& DispatchedReplies();

  const std::string& SessionID() const { return mSessionID; }
  int32_t ClientSerial() const { return mSerials.mClientProtocolSerial; }
  int32_t ServerSerial() const { return mSerials.mServerProtocolSerial; }

  // Session events.
  engine::Event<int32_t, std::span<const uint8_t>> OnSendProtocol;
  engine::Event<> OnSendProtocolSuccess;
  engine::Event<int32_t, std::span<const uint8_t>> OnRecvProtocol;
  engine::Event<int32_t, std::string, std::string> OnLoginToConnector;

#define YARV_CLIENT_REPLY(Id, Handler, EventName, ...) \
  void Handler(std::span<const uint8_t> message);      \
  engine::Event<__VA_ARGS__> EventName;
#include "net/ClientReplies.inc"
#undef YARV_CLIENT_REPLY

#define YARV_CLIENT_REQUEST(Method, ...) bool Method(__VA_ARGS__);
#include "net/ClientRequests.inc"
#undef YARV_CLIENT_REQUEST

  // Reply rows of the folders above, whose events carry their own models: registered while the
  // program loads (before any client exists); initProtocols adds them after the table's rows.
  // A reply id belongs to one handler: a second, different row for an id, or a row for an id
  // the table handles, is refused and logged as an error by the next client made.
  using FeatureReply = void (*)(Client& client, std::span<const uint8_t> message);
  static void RegisterFeatureReply(S2CProtocol id, FeatureReply handler);
  // State that a folder above keeps per client (its events): created on first use, destroyed
  // with the client. Main thread only.
  template <class T>
  T& Extension() {
    static const char key = 0;
    auto& slot = mExtensions[&key];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  bool sendConnectorMessage(CC2SProtocol pid, const google::protobuf::MessageLite& message);
  void dispatchConnector(std::span<const uint8_t> packet);

  ProtocolSerials mSerials;
  std::string mSessionID;
  bool mRealConnected = false;
  // A connector relogin packet was accepted without moving the expected serial: the packet after
  // it may carry the next serial or the one after it.
  bool mReLoginSerialOpen = false;
  SubCach mSubCach;
  std::map<int32_t, ProtocolHandler> mProtocols;
  std::map<int32_t, ProtocolHandler> mCProtocols;
  TextProtocolHandlers mTextProtocols;
  ReplyCounts mDispatched;
  uint32_t mSentCount = 0;  // completed sends that OnSendProtocolSuccess has not announced yet
  engine::Delegate<> mOnSentDelegate;
  std::map<const void*, std::shared_ptr<void>> mExtensions;
};

template <class T>
  requires std::is_base_of_v<google::protobuf::MessageLite, T>
bool Client::sendDataToLogic(C2SProtocol protocol, const T& message) {
  YARV_HOTFIX("Client.sendDataToLogic_Message", this, protocol);
  try {
    std::vector<uint8_t> proxy(ProxyData::BodyOffset);
    wire::WriteU16(proxy.data(), static_cast<uint16_t>(protocol));
    if (!ProtobufHelper::Serialize(message, proxy)) return false;
    return sendDataToLogic(std::span<const uint8_t>(proxy));
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

}  // namespace yarv
