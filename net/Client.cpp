/*
 * Runs the game session over the connector: packs and numbers outgoing packets, checks the serials
 * of incoming ones and hands replies to their handlers. InvokeProto picks a connector handler by
 * the packet's first byte; onProxy unwraps the logic message and looks its id up among the
 * client's and features' rows, then the scripts'. Requests to the logic server need the session id
 * that onLoginToConnector stores, since it keys the cipher. Serial counters, session id and
 * half-built sub-package are shared state: reconnect clears all but the session id, ResetSession
 * clears that too.
 */
#include "net/Client.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/StaticReset.h"
#include "net/ScriptReplies.h"
#include "net/SessionCipher.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/session.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {
std::map<int32_t, Client::FeatureReply>& FeatureReplies() {
  static std::map<int32_t, Client::FeatureReply> rows;
  return rows;
}
// Ids for which a second, different feature row was refused (rows register before any log is
// up); the next client made logs them once.
std::vector<int32_t>& RefusedFeatureReplies() {
  static std::vector<int32_t> ids;
  return ids;
}
// Rows that scripts entered at run time, by id (a later row replaces an earlier one).
std::map<int32_t, Client::FeatureReply>& ScriptReplies() {
  static std::map<int32_t, Client::FeatureReply> rows;
  return rows;
}
// Each live client's copy of the script rows, looked up after its own table; present from its
// initProtocols on. Plain function pointers: a row replaced while its handler runs leaves the
// running call intact. Main thread only. Never destroyed: a client held by a static object
// leaves it during the program's exit, after the function-local statics are gone.
std::map<const Client*, std::map<int32_t, Client::FeatureReply>>& LiveScriptTables() {
  static auto* tables = new std::map<const Client*, std::map<int32_t, Client::FeatureReply>>;
  return *tables;
}
// Whether the client's own table handles `id` (the text protocol and the declared replies).
bool IsClientReplyId(int32_t id) {
  // This function has to name the same ids that initProtocols binds to Client's own methods. If
  // one is missing, a script may register it and be told it succeeded, yet its handler never runs,
  // because onProxy looks in mProtocols first.
  if (id == static_cast<int32_t>(S2CProtocol::S2C_TextProtocol)) return true;
// Each row of ClientReplies.inc expands to one comparison here and to one binding in
// initProtocols; the #undef lets the same macro be defined differently there.
#define YARV_CLIENT_REPLY(Id, Handler, EventName, ...) \
  if (id == static_cast<int32_t>(S2CProtocol::Id)) return true;
#include "net/ClientReplies.inc"
#undef YARV_CLIENT_REPLY
  return false;
}
// The lambda runs during static initialisation and books the reset; the bool exists only to make
// that happen. The reset empties the registry, while tables already copied into live clients stay
// until their next initProtocols.
[[maybe_unused]] const bool kClientScriptRepliesReset = [] {
  RegisterStaticReset([] { ScriptReplies().clear(); });
  return true;
}();
}  // namespace

Client::Client(std::string hostname, int32_t hostport) : ClientBase(std::move(hostname), hostport) {}

Client::~Client() {
  MarkGoneForScripts();
  // The map is keyed by address, so a row left behind would pass to a client later built at the
  // same address.
  LiveScriptTables().erase(this);
  // No socket completion runs once this returns.
  mClient->shutdown();
}

// Builds the reply tables and can run again on the same client, since it empties them first.
// Precedence is set by the order: the client's own rows, then feature rows for ids still free,
// then script rows for what remains. The session id is left alone.
void Client::initProtocols() {
  YARV_HOTFIX_VOID("Client.initProtocols", this);
  ClientBase::initProtocols();
  // Subscribes once however often this runs; a second subscription could count each sent packet
  // twice in onSent.
  if (!mOnSentDelegate) {
    mOnSentDelegate = engine::Delegate<>::Bind<&Client::onSent>(this);
    mClient->OnSent.Add(mOnSentDelegate);
  }
  mProtocols.clear();
  mCProtocols.clear();
  mSerials.reset();
  mReLoginSerialOpen = false;
  auto bind = [this](void (Client::*h)(std::span<const uint8_t>)) {
    return [this, h](std::span<const uint8_t> bytes) { (this->*h)(bytes); };
  };
  // mCProtocols is keyed by the connector packet's first byte, mProtocols by the id inside the
  // proxied message; the same number can stand in both without conflict.
  mCProtocols[static_cast<int32_t>(CS2CProtocol::CS2C_Ping)] = bind(&Client::onPing);
  mCProtocols[static_cast<int32_t>(CS2CProtocol::CS2C_Login)] = bind(&Client::onLoginToConnector);
  mCProtocols[static_cast<int32_t>(CS2CProtocol::CS2C_ReLogin)] = bind(&Client::onReLogin);
  mCProtocols[static_cast<int32_t>(CS2CProtocol::CS2C_Proxy)] = bind(&Client::onProxy);
  mCProtocols[static_cast<int32_t>(CS2CProtocol::CS2C_ReqSubPackage)] = bind(&Client::onReqSubPackage);
  mProtocols[static_cast<int32_t>(S2CProtocol::S2C_TextProtocol)] = bind(&Client::onTextProtocol);
#define YARV_CLIENT_REPLY(Id, Handler, EventName, ...) \
  mProtocols[static_cast<int32_t>(S2CProtocol::Id)] = bind(&Client::Handler);
#include "net/ClientReplies.inc"
#undef YARV_CLIENT_REPLY
  for (const int32_t id : std::exchange(RefusedFeatureReplies(), {}))
    LogUtils::LogErrorFormat("Reply {0} has a feature handler already: a second one was refused", id);
  for (const auto& [id, handler] : FeatureReplies()) {
    // A reply id belongs to one feature: the client's own row stays.
    if (mProtocols.count(id) != 0) {
      LogUtils::LogErrorFormat("Reply {0} is handled by the client itself: the feature handler is refused", id);
      continue;
    }
    mProtocols[id] = [this, h = handler](std::span<const uint8_t> bytes) { h(*this, bytes); };
  }
  auto& scripts = LiveScriptTables()[this];
  scripts.clear();
  for (const auto& [id, handler] : ScriptReplies()) {
    // RegisterScriptReply checked the id when the script registered it, but a feature may have
    // taken it since; the feature wins.
    if (mProtocols.count(id) == 0) scripts[id] = handler;
  }
}

// Seen by clients whose initProtocols runs afterwards; live tables are not changed, unlike for
// script rows. The first handler of an id stays: registering A, A again and then B keeps A, and
// only B is noted as refused. A null handler is ignored.
void Client::RegisterFeatureReply(S2CProtocol id, FeatureReply handler) {
  YARV_HOTFIX_VOID("Client.RegisterFeatureReply", static_cast<int32_t>(id));
  if (!handler) return;
  const auto [row, added] = FeatureReplies().emplace(static_cast<int32_t>(id), handler);
  if (!added && row->second != handler) RefusedFeatureReplies().push_back(static_cast<int32_t>(id));
}

// Adds or replaces a script row in the registry and in live clients at once. On refusal it logs,
// returns false and leaves the existing rows as they were.
bool RegisterScriptReply(int32_t id, Client::FeatureReply handler) {
  YARV_HOTFIX("Client.RegisterScriptReply", id);
  if (id < 0 || id > std::numeric_limits<uint16_t>::max()) {
    LogUtils::LogErrorFormat("Reply {0}: a reply id is 0 to 65535; the script's handler is refused", id);
    return false;
  }
  if (!handler) {
    LogUtils::LogErrorFormat("Reply {0}: no handler to register", id);
    return false;
  }
  if (IsClientReplyId(id) || FeatureReplies().count(id) != 0) {
    LogUtils::LogErrorFormat("Reply {0} is handled by the client already: the script's handler is refused", id);
    return false;
  }
  ScriptReplies()[id] = handler;
  // Clients already running have their own copies, which initProtocols made, so they are updated
  // here too.
  for (auto& [client, table] : LiveScriptTables()) table[id] = handler;
  return true;
}

void Client::update() {
  YARV_HOTFIX_VOID("Client.update", this);
  mClient->flushSent();
  // The count is taken and zeroed before the loop: with 3 sends finished, the event is raised
  // three times, and sends completed meanwhile wait for the next update instead of lengthening
  // this loop.
  for (uint32_t n = std::exchange(mSentCount, 0u); n > 0; --n) OnSendProtocolSuccess.Invoke();
  ClientBase::update();
}

// Checks and routes one connector packet. A handler runs only if the id is known, the packet is
// long enough to hold a serial and the serial is accepted; OnRecvProtocol is raised for any
// non-empty packet, also for refused and unknown ones.
void Client::InvokeProto(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("Client.InvokeProto", this, packet);
  if (packet.empty()) return;
  const uint8_t pid = packet[0];
  auto it = mCProtocols.find(pid);
  if (it != mCProtocols.end()) {
    const auto serial = PacketHeader::ReadSerial(packet);
    if (!serial) {
      LogUtils::LogErrorFormat("Connector packet {0} of {1} bytes is too short", pid, static_cast<uint64_t>(packet.size()));
    } else {
      bool accepted;
      // Adds through uint32_t because signed overflow is undefined: 2147483647 goes to -2147483648
      // instead.
      const auto next = [](int32_t s) { return static_cast<int32_t>(static_cast<uint32_t>(s) + 1u); };
      // Applies until the first accepted packet after a relogin. If the relogin packet had serial
      // 7, the counter was left at 7, so 7 goes the normal way below, while 8 is taken here and
      // moves the counter to 9.
      if (mReLoginSerialOpen && *serial == next(mSerials.mServerProtocolSerial)) {
        // The connector numbered its relogin packet after all.
        mSerials.mServerProtocolSerial = next(*serial);
        accepted = true;
      } else {
        accepted = mSerials.AcceptServerSerial(*serial);
      }
      if (accepted) {
        mReLoginSerialOpen = false;
        if (pid == static_cast<uint8_t>(CS2CProtocol::CS2C_ReLogin)) {
          // Either numbering of the relogin packet is taken: the serial stays open for one packet.
          mSerials.mServerProtocolSerial = *serial;
          mReLoginSerialOpen = true;
        }
        // Runs after the serial state is written, so that a handler or listener that calls
        // reconnect finds its reset kept.
        it->second(packet);
      }
    }
  }
  OnRecvProtocol.Invoke(static_cast<int32_t>(pid), packet);
}

// Drops what belonged to the old link before the base starts the new one: serial counts, the ping
// confirmation and sub-package pieces. The session id stays, as the cipher still needs it after a
// relogin.
bool Client::reconnect() {
  YARV_HOTFIX("Client.reconnect", this);
  mRealConnected = false;
  mSerials.reset();
  mReLoginSerialOpen = false;
  mSubCach = SubCach();  // pieces of the old connection never complete on the new one
  return ClientBase::reconnect();
}

// Forgets the session as well, so sendDataToLogic refuses until onLoginToConnector stores a new
// id. The link itself is not touched.
void Client::ResetSession() {
  YARV_HOTFIX_VOID("Client.ResetSession", this);
  mRealConnected = false;
  mSerials.reset();
  mReLoginSerialOpen = false;
  mSessionID.clear();
  mSubCach = SubCach();
}

// Counts per reply id, raised in onProxy just before a handler runs. The reference follows later
// changes, so copy it to compare two moments; reconnect and ResetSession do not zero it.
const Client::ReplyCounts& Client::DispatchedReplies() {
  YARV_HOTFIX_AS(const ReplyCounts&, "Client.DispatchedReplies", this);
  return mDispatched;
}

bool Client::isOk() {
  YARV_HOTFIX("Client.isOk", this);
  return mRealConnected;
}

// Carries login and relogin. It uses pack instead of pack_encode, as before the login reply there
// is no session id to key the cipher. The serial is taken only after the body is serialized, so a
// message that fails there leaves no gap in the numbering.
bool Client::sendConnectorMessage(CC2SProtocol pid, const google::protobuf::MessageLite& message) {
  YARV_HOTFIX("Client.sendConnectorMessage", this, pid);
  std::vector<uint8_t> body;
  if (!ProtobufHelper::Serialize(message, body)) return false;
  const auto packet = pack(static_cast<uint8_t>(pid), body, mSerials.TakeClientSerial());
  if (packet.empty()) return false;
  sendDataToConnector(packet);
  return true;
}

bool Client::login(const std::string& identifyCode, const std::string& channel, int32_t serverID,
                   const std::string& devDescription) {
  YARV_HOTFIX("Client.login", this, identifyCode, channel, serverID, devDescription);
  if (identifyCode.empty()) return false;
  try {
    pb::CC2SLogin message;
    message.set_channel(channel);
    message.set_identifycode(identifyCode);
    message.set_devicedesc(devDescription);
    message.set_server_id(serverID);
    return sendConnectorMessage(CC2SProtocol::CC2S_Login, message);
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

// The given id goes only into the message. mSessionID, which keys the cipher, is not set from it,
// so it must still hold the value from the login: reconnect keeps it, ResetSession does not.
bool Client::relogin(const std::string& sessionID, int32_t serverID, const std::string& devDescription) {
  YARV_HOTFIX("Client.relogin", this, sessionID, serverID, devDescription);
  if (sessionID.empty()) return false;
  try {
    pb::CC2SReLogin message;
    message.set_session(sessionID);
    message.set_devicedesc(devDescription);
    message.set_server_id(serverID);
    return sendConnectorMessage(CC2SProtocol::CC2S_ReLogin, message);
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

bool Client::selectRole(const std::string& name) {
  YARV_HOTFIX("Client.selectRole", this, name);
  if (name.empty()) return false;
  pb::GSC2SSelectRole message;
  message.set_name(name);
  return sendDataToLogic(C2SProtocol::C2S_SelectRole, message);
}

bool Client::create(const std::string& rolename, int32_t cardType) {
  YARV_HOTFIX("Client.create", this, rolename, cardType);
  if (rolename.empty()) return false;
  pb::GSC2SCreate message;
  message.set_name(rolename);
  return sendDataToLogic(C2SProtocol::C2S_Create, message);
}

bool Client::getChatServerInfo() {
  YARV_HOTFIX("Client.getChatServerInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_Chat, pb::GSC2SChat());
}

void Client::setPingTimeForQuickReconnect(double deltaTime) {
  YARV_HOTFIX_VOID("Client.setPingTimeForQuickReconnect", this, deltaTime);
  // Moves the time that onPing normally sets: a deltaTime of 3 puts it 7 before Now(), 10 puts it
  // at Now(), and larger values put it ahead. The next connector ping overwrites it.
  mPingTime = Now() + (deltaTime - 10);
}

void Client::registerTextProtocol(const std::string& name, TextProtocolHandler callback) {
  YARV_HOTFIX_VOID("Client.registerTextProtocol", this, name);
  mTextProtocols.registerTextProtocol(name, std::move(callback));
}

void Client::unregisterTextProtocol(const std::string& name) {
  YARV_HOTFIX_VOID("Client.unregisterTextProtocol", this, name);
  mTextProtocols.unregisterTextProtocol(name);
}

bool Client::sendTextProtocol(const TextProtocol& data) {
  YARV_HOTFIX("Client.sendTextProtocol", this);
  const auto content = data.content();
  if (!content) return false;
  pb::GSC2STextProtocol message;
  message.set_content(std::string(content->begin(), content->end()));
  return sendDataToLogic(C2SProtocol::C2S_TextProtocol, message);
}

void Client::onTextProtocol(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onTextProtocol", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CTextProtocol>(message, ProxyData::BodyOffset);
  if (!reply) return;
  const auto& c = reply->content();
  mTextProtocols.onTextProtocol(std::span(reinterpret_cast<const uint8_t*>(c.data()), c.size()));
}

void Client::onPing(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("Client.onPing", this, packet);
  // The time and the answer come before the packet is checked, so even a malformed ping is
  // answered; only a decoded one sets mRealConnected. The answer takes a client serial like any
  // other packet.
  mPingTime = Now();
  const auto answer = pack(static_cast<uint8_t>(CC2SProtocol::CC2S_Ping), {}, mSerials.TakeClientSerial());
  // A ping read before the link dropped has no link to answer on: the reconnect follows.
  if (!sendDataToConnector(answer) && mClient->Connected())
    LogUtils::LogError("Client.onPing: the ping answer was not sent");
  const auto header = PacketHeader::Read(packet);
  if (!header) {
    LogUtils::LogError("Client.onPing: a malformed connector ping");
    return;
  }
  if (!ProtobufHelper::DeSerialize<pb::CS2CPing>(header->body)) return;
  mRealConnected = true;
}

void Client::onLoginToConnector(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("Client.onLoginToConnector", this, packet);
  const auto header = PacketHeader::Read(packet);
  if (!header) {
    LogUtils::LogError("Client.onLoginToConnector: a malformed connector login reply");
    return;
  }
  auto reply = ProtobufHelper::DeSerialize<pb::CS2CLogin>(header->body);
  if (!reply) return;
  // Stored before the event, so a listener can send logic requests right away. It is stored
  // whatever the result; an empty id keeps sendDataToLogic refusing.
  mSessionID = reply->session();
  OnLoginToConnector.Invoke(reply->result(), std::string(reply->account()), std::string(reply->session()));
}

// The relogin's work is in InvokeProto, which sets the serial before calling this. The table entry
// is still needed: packets without one skip the serial handling altogether.
void Client::onReLogin(std::span<const uint8_t> packet) { YARV_HOTFIX_VOID("Client.onReLogin", this, packet); }

// Counts and delivers the logic message inside a connector packet. An id found in neither table is
// dropped silently and not counted.
void Client::onProxy(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("Client.onProxy", this, packet);
  const auto header = PacketHeader::Read(packet);
  if (!header) {
    LogUtils::LogError("Client.onProxy: a malformed connector proxy");
    return;
  }
  auto proxy = ProtobufHelper::DeSerialize<pb::CS2CProxy>(header->body);
  if (!proxy) return;
  // The proxied message is read in place: the decoded proxy holds its bytes until the return.
  const std::string& bytes = proxy->data();
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const auto id = ProxyData::ReadId(data);
  if (!id) return;
  auto it = mProtocols.find(*id);
  if (it == mProtocols.end()) {
    auto table = LiveScriptTables().find(this);
    if (table == LiveScriptTables().end()) return;
    auto script = table->second.find(*id);
    if (script == table->second.end()) return;
    const FeatureReply handler = script->second;
    ++mDispatched[*id];
    handler(*this, data);
    return;
  }
  ++mDispatched[*id];
  it->second(data);
}

void Client::onReqSubPackage(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("Client.onReqSubPackage", this, packet);
  const auto header = PacketHeader::Read(packet);
  if (!header) {
    LogUtils::LogError("Client.onReqSubPackage: a malformed sub-package");
    return;
  }
  auto piece = ProtobufHelper::DeSerialize<pb::ReqSubPackage>(header->body);
  if (!piece) return;
  const auto& d = piece->data();
  const bool taken = mSubCach.extend(piece->sub_id(), piece->cur_num(),
                                     std::span(reinterpret_cast<const uint8_t*>(d.data()), d.size()));
  if (!piece->end()) return;
  // Both tests are needed: the end piece itself may be refused, or it may fit while an earlier one
  // is missing.
  if (!taken || !mSubCach.isComplete()) {
    LogUtils::LogErrorFormat("subpackage err , packet {0} ended without all its pieces and is dropped", piece->sub_id());
    return;
  }
  const auto inner = mSubCach.getRecvCach();
  if (inner.empty()) return;
  // The pieces passed the serial check in InvokeProto; the assembled packet goes to its handler
  // directly, with no check of its own and no OnRecvProtocol event.
  auto it = mCProtocols.find(inner[0]);
  if (it != mCProtocols.end()) it->second(inner);
}

// Only counts; update raises the event, so listeners run from update and not from inside the
// socket's callback.
void Client::onSent() {
  YARV_HOTFIX_VOID("Client.onSent", this);
  ++mSentCount;
}

bool Client::sendDataToLogic(C2SProtocol protocol, std::span<const uint8_t> data) {
  YARV_HOTFIX("Client.sendDataToLogic_Raw", this, protocol, data);
  try {
    const auto proxy = ProxyData::Build(static_cast<uint16_t>(protocol), data);
    return sendDataToLogic(std::span<const uint8_t>(proxy));
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

bool Client::sendDataToLogic(std::span<const uint8_t> proxyData) {
  YARV_HOTFIX("Client.sendDataToLogic", this, proxyData);
  if (proxyData.empty()) return false;
  try {
    // Checked before a serial is taken, so a request made too early uses no number and the next
    // packet still follows in sequence.
    if (mSessionID.empty()) {
      LogUtils::LogError("sendDataToLogic: no session yet, the request cannot be enciphered");
      return false;
    }
    pb::CC2SProxy proxy;
    proxy.set_data(std::string(proxyData.begin(), proxyData.end()));
    std::vector<uint8_t> body;
    if (!ProtobufHelper::Serialize(proxy, body)) return false;
    const auto packet = pack_encode(static_cast<uint8_t>(CC2SProtocol::CC2S_Proxy), body, mSerials.TakeClientSerial());
    if (packet.empty()) return false;
    return sendDataToConnector(packet);
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

std::vector<uint8_t> Client::pack_encode(uint8_t pid, std::span<const uint8_t> data, int32_t serialid) {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "Client.pack_encode", this, pid, data, serialid);
  return SessionCipher(mSessionID).pack_encode(pid, data, serialid);
}

bool Client::encode(std::span<uint8_t> data, size_t offset) {
  YARV_HOTFIX("Client.encode", this, data, offset);
  return SessionCipher(mSessionID).encode(data, offset);
}

uint32_t Client::hashData(std::span<const uint8_t> data, size_t offset) {
  YARV_HOTFIX("Client.hashData", data, offset);
  return ClientBase::hashData(data, offset);
}

bool Client::sendDataToConnector(std::span<const uint8_t> protocol) {
  YARV_HOTFIX("Client.sendDataToConnector", this, protocol);
  if (protocol.empty()) return false;
  try {
    // Raised before the send, so listeners also see packets whose sending then fails. If a
    // listener throws a standard exception, the packet is not sent and the result is false.
    OnSendProtocol.Invoke(static_cast<int32_t>(protocol[0]), protocol);
    return mClient->sendData(protocol);
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    return false;
  }
}

// Takes the packet by value because its serial is rewritten: it is stamped with the counter's
// present value and only then is TakeClientSerial called. A packet into which no serial can be
// written returns false without spending one.
bool Client::resendDataToConnector(std::vector<uint8_t> protocol) {
  YARV_HOTFIX("Client.resendDataToConnector", this, protocol);
  if (!PacketHeader::WriteSerial(protocol, mSerials.mClientProtocolSerial)) return false;
  mSerials.TakeClientSerial();
  return sendDataToConnector(protocol);
}

// --- session replies ---

void Client::onLogin(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onLogin", this, message);
  // The replies decoded below share this shape: the message starts at BodyOffset, behind the id,
  // and a reply that does not decode raises no event.
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CLogin>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // One code becomes two flags: 1 sets the first, 2 sets the last, and any other value leaves both
  // false.
  OnLogin.Invoke(reply->result() == 1, reply->created(), reply->result() == 2);
}

void Client::onSelectRole(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onSelectRole", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSelectRole>(message, ProxyData::BodyOffset);
  if (!reply) return;
  std::vector<std::string> names(reply->accounts().begin(), reply->accounts().end());
  OnSelectRole.Invoke(names);
}

void Client::onCreate(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onCreate", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CCreate>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnCreate.Invoke(static_cast<int32_t>(reply->result()));
}

void Client::onChat(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onChat", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CChat>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnChatServerInfoGot.Invoke(std::string(reply->chat_hostname()), reply->chat_hostport());
}

void Client::onSystemTimestamp(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onSystemTimestamp", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSystemTimestamp>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnSystemTimestamp.Invoke(*reply);
}

void Client::onDayChanged(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onDayChanged", this, message);
  // The reply id alone is the signal, so the body is not decoded.
  OnDayChanged.Invoke();
}

void Client::onSystemParasInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onSystemParasInfo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSystemParasInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // One slot per entry, each value at its key; a key outside the array is skipped.
  const int32_t count = reply->infos_size();
  // With entries of keys 0, 2 and 5 the array has three slots: 0 and 2 are filled, slot 1 stays 0
  // and key 5 is skipped. A repeated key keeps its last value.
  std::vector<int32_t> para(static_cast<size_t>(count), 0);
  for (const pb::ParasInfo& info : reply->infos()) {
    if (info.key() < 0 || info.key() >= count) {
      LogUtils::LogErrorFormat("Client.onSystemParasInfo: parameter key {0} is outside 0 to {1}; skipped", info.key(),
                               count - 1);
      continue;
    }
    para[static_cast<size_t>(info.key())] = info.value();
  }
  OnSystemParasInfo.Invoke(para);
}

void Client::onKick(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onKick", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CKick>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnKick.Invoke(static_cast<KickReason>(reply->reason()));
}

void Client::onGetSystemOnOffInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetSystemOnOffInfo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSystemOnOffInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetSystemOnOffInfo.Invoke(std::vector<pb::SOnOffInfo>(reply->sysinfos().begin(), reply->sysinfos().end()));
}

void Client::onGetPlayer(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetPlayer", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetPlayer>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // Null when the reply has no player info. Otherwise the pointer leads into reply and is dead
  // after this call, so listeners must copy what they keep.
  OnGetPlayer.Invoke(reply->result(), reply->has_info() ? &reply->info() : nullptr);
}

void Client::onNotifyJoinGuild(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onNotifyJoinGuild", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyJoinGuild>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnNotifyJoinGuild.Invoke(std::string(reply->name()), std::string(reply->uuid()));
}

void Client::onNotifyExitGuild(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onNotifyExitGuild", this, message);
  OnNotifyExitGuild.Invoke();
}

// Decodes the same message type as GetSurvivalBaseInfo; the reply id decides which of the two
// events is raised, so each set of listeners hears only its own reply.
void Client::GetSurvivalBaseInfoAtArenaUI(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.GetSurvivalBaseInfoAtArenaUI", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetSurvivalBaseInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetSurvivalTrainBaseInfoAtArenaUI.Invoke(*reply);
}

void Client::GetSurvivalBaseInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.GetSurvivalBaseInfo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetSurvivalBaseInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetSurvivalTrainBaseInfo.Invoke(*reply);
}

void Client::StartSurvival(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.StartSurvival", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CStartSurvival>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnStartSurvival.Invoke(*reply);
}

void Client::ResetSurvival(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.ResetSurvival", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CResetSurvival>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnResetSurvivalTrain.Invoke(reply->result());
}

void Client::ExitSurvival(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.ExitSurvival", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CExitSurvival>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnExitSurvivalTrain.Invoke(reply->result());
}

void Client::onGetMultiExpInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetMultiExpInfo", this, message);
  // Here and in onGetQTEPerfectInfo the body is the info record itself, without a reply message
  // around it.
  auto reply = ProtobufHelper::DeSerialize<pb::MultiExpInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetMultiExpInfo.Invoke(*reply);
}

void Client::onGetQTEPerfectInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetQTEPerfectInfo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::QTEPerfectInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetQTEPerfectInfo.Invoke(*reply);
}

void Client::onGetSurvivalRankRewardInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetSurvivalRankRewardInfo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetSurvivalRankRewardInfo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetSurvivalRankRewardInfo.Invoke(*reply);
}

}  // namespace yarv
