#pragma once
// Base of the server clients: the packet layout that every client sends (and that the game
// server's connector answers in):
//
//   offset 0  1 byte   pid, the message id within the server's id family
//          1  4 bytes  serial number, signed, little-endian
//          5  4 bytes  checksum of bytes 9 to the end as built, unsigned, little-endian
//          9  4 bytes  body length n, signed, little-endian
//         13  n bytes  body

//
// A client is built in two steps: construct it, then call start(), which fills the dispatch
// tables (initProtocols) and then connects. Nothing is dispatched before start().
//
// PingTime is read from a monotonic source: the engine's unscaled time (which tests step), or
// the steady clock when no engine runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "net/NetClient.h"

namespace yarv {

class ClientBase {
 public:
  static constexpr std::string_view kTypeName = "ClientBase";
  static constexpr double OFF_LINE_SECOND = 60;
  using ProtocolHandler = std::function<void(std::span<const uint8_t>)>;

  ClientBase(std::string hostname, int32_t hostport);
  virtual ~ClientBase();
  ClientBase(const ClientBase&) = delete;
  ClientBase& operator=(const ClientBase&) = delete;

  // Scripts' references to this client read as destroyed from its destruction on.
  const std::shared_ptr<engine::LifeToken>& LuaLifeToken() const { return mLuaLifeToken; }

  // initProtocols, then the first connection attempt.
  bool start();

  virtual void initProtocols();
  virtual void InvokeProto(std::span<const uint8_t> packet);
  // Passes every queued packet to InvokeProto, those arriving meanwhile included. A handler that
  // fails is logged and its packet dropped; the pump goes on.
  virtual void update();
  virtual void close();
  virtual bool isOffline();
  virtual bool isConnecting();
  virtual bool isLongPing();
  virtual bool reconnect();
  virtual bool reconnectToOther(std::string hostname, int32_t hostport);

  // Seconds on the monotonic clock of the last server ping.
  double PingTime() const { return mPingTime; }
  void SetPingTime(double t) { mPingTime = t; }
  // The monotonic clock PingTime is read on.
  static double Now();
  NetClient& Link() { return *mClient; }
  static constexpr size_t PacketHeaderSize = 13;
  static constexpr size_t ChecksumOffset = 9;

  // One-at-a-time hash (32-bit unsigned) of the bytes from `offset` to the end; 0 when there
  // are none.
  static uint32_t hashData(std::span<const uint8_t> data, size_t offset);
  // The packet [pid][serial][checksum][body length][body]. Empty when the body is too long for
  // its 32-bit length (logged); the link refuses an empty packet.
  static std::vector<uint8_t> pack(uint8_t pid, std::span<const uint8_t> body, int32_t serial);

 protected:
  std::unique_ptr<NetClient> mClient;
  double mPingTime = 0;
  void MarkGoneForScripts() { mLuaLifeToken->alive = false; }

 private:
  std::shared_ptr<engine::LifeToken> mLuaLifeToken = std::make_shared<engine::LifeToken>();
};

}  // namespace yarv
