#include "app/PeerLogin.h"

#include <chrono>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "core/Text.h"
#include "frame/Device.h"
#include "frame/Global.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "net/ProtocolIds.h"
#include "net/SessionCipher.h"
#include "net/messages/session.pb.h"

namespace yarv {

namespace {

namespace pb = gorun::protobuf;

// "S2C_Login (GSS2CLogin)", or the bare id when the table does not name it.
template <ProtocolEnum E>
std::string Describe(int32_t id) {
  const ProtocolEntry* entry = ProtocolIds::Find(static_cast<E>(id));
  if (!entry) return Format("unknown id {0}", id);
  std::string text(entry->name);
  if (!entry->message.empty()) {
    std::string_view cls = entry->message;
    if (const auto dot = cls.rfind('.'); dot != std::string_view::npos) cls.remove_prefix(dot + 1);
    text += " (" + std::string(cls) + ")";
  }
  return text;
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The game-logic message a proxy body carries, as "S2C_Login (GSS2CLogin), 4 bytes".
template <ProtocolEnum E>
std::string DescribeProxy(std::span<const uint8_t> body) {
  pb::CS2CProxy proxy;  // CC2SProxy has the same layout
  if (!proxy.ParseFromArray(body.data(), static_cast<int>(body.size()))) return "undecodable proxy";
  const auto id = ProxyData::ReadId(Bytes(proxy.data()));
  if (!id) return "proxy without a message id";
  return Format("{0}, {1} bytes", Describe<E>(*id), static_cast<uint64_t>(proxy.data().size() - ProxyData::BodyOffset));
}

std::string DescribeSent(std::span<const uint8_t> packet, const std::string& session) {
  const int32_t pid = packet[0];
  std::string text = Format("sent {0}, {1} bytes", Describe<CC2SProtocol>(pid), static_cast<uint64_t>(packet.size()));
  if (pid == static_cast<int32_t>(CC2SProtocol::CC2S_Proxy)) {
    std::vector<uint8_t> plain(packet.begin(), packet.end());
    if (SessionCipher(session).encode(plain, SessionCipher::EncodeOffset)) {
      if (const auto header = PacketHeader::Read(plain)) text += ": " + DescribeProxy<C2SProtocol>(header->body);
    }
  }
  return text;
}

std::string DescribeReceived(std::span<const uint8_t> packet) {
  const int32_t pid = packet.empty() ? -1 : packet[0];
  std::string text =
      Format("received {0}, {1} bytes", Describe<CS2CProtocol>(pid), static_cast<uint64_t>(packet.size()));
  const auto header = PacketHeader::Read(packet);
  if (!header) return text + " (malformed header)";
  if (pid == static_cast<int32_t>(CS2CProtocol::CS2C_Proxy)) {
    text += ": " + DescribeProxy<S2CProtocol>(header->body);
  } else if (pid == static_cast<int32_t>(CS2CProtocol::CS2C_ReqSubPackage)) {
    pb::ReqSubPackage piece;
    if (piece.ParseFromArray(header->body.data(), static_cast<int>(header->body.size())))
      text += Format(": piece {0} of packet {1}{2}", piece.cur_num(), piece.sub_id(), piece.end() ? ", the last" : "");
  }
  return text;
}

}  // namespace

bool RunPeerLogin(engine::Engine& engine, const std::string& host, uint16_t port,
                  const std::function<void(const std::string&)>& print, int maxFrames) {
  print(Format("peer: connecting to {0}:{1}", host, static_cast<int32_t>(port)));
  Client client(host, port);

  // Packets the handlers send while the pump dispatches are printed after the packet that
  // caused them (OnRecvProtocol is raised once its packet was handled).
  bool pumping = false;
  std::vector<std::string> sentWhilePumping;
  client.OnSendProtocol.Add(engine::Delegate<int32_t, std::span<const uint8_t>>::Lambda(
      [&](int32_t, std::span<const uint8_t> packet) {
        std::string line = "peer: " + DescribeSent(packet, client.SessionID());
        if (pumping) sentWhilePumping.push_back(std::move(line));
        else print(line);
      }));
  client.OnRecvProtocol.Add(engine::Delegate<int32_t, std::span<const uint8_t>>::Lambda(
      [&](int32_t, std::span<const uint8_t> packet) {
        print("peer: " + DescribeReceived(packet));
        for (const auto& line : sentWhilePumping) print(line);
        sentWhilePumping.clear();
      }));
  std::optional<int32_t> connectorResult;
  client.OnLoginToConnector.Add(engine::Delegate<int32_t, std::string, std::string>::Lambda(
      [&](int32_t result, std::string, std::string) { connectorResult = result; }));
  struct GameLogin {
    bool ok, created, forbidden;
  };
  std::optional<GameLogin> gameLogin;
  client.OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda(
      [&](bool ok, bool created, bool forbidden) { gameLogin = GameLogin{ok, created, forbidden}; }));

  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  int frames = 0;
  // Pumps and steps frames until `done` holds; false (printed) on a dead link or the time-out.
  auto waitFor = [&](const char* what, const std::function<bool()>& done) {
    for (;;) {
      pumping = true;
      client.update();
      pumping = false;
      for (const auto& line : sentWhilePumping) print(line);
      sentWhilePumping.clear();
      if (done()) return true;
      if (client.isOffline() && !client.isConnecting()) {
        print(Format("peer: failed: the link is down while waiting for {0}", what));
        return false;
      }
      if (frames >= maxFrames) {
        print(Format("peer: failed: timed out after {0} frames waiting for {1}", frames, what));
        return false;
      }
      const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(interval);
      engine.Step(static_cast<float>(interval.count()));
      ++frames;
      std::this_thread::sleep_until(next);
    }
  };
  auto finish = [&](bool ok) {
    client.close();
    print(Format("peer: disconnected after {0} frames", frames));
    return ok;
  };

  if (!client.start()) {
    print("peer: failed: the connection could not be started");
    return false;
  }
  if (!waitFor("the connector's ping", [&] { return client.isOk(); })) return finish(false);
  print("peer: connected; the connector pinged and the ping was answered");

  const std::string identifyCode = Global::IdentifyCode.empty() ? "local-peer-login" : Global::IdentifyCode;
  if (!client.login(identifyCode, Global::GetChannel(), 1, Device::getDeviceDescription())) {
    print("peer: failed: the connector login was not sent");
    return finish(false);
  }
  print("peer: connector login sent");
  if (!waitFor("the connector login reply", [&] { return connectorResult.has_value(); })) return finish(false);
  if (*connectorResult != static_cast<int32_t>(ClientCore::LoginResult::LR_Ok)) {
    print(Format("peer: failed: the connector refused the login (result {0})", *connectorResult));
    return finish(false);
  }
  print("peer: logged in to the connector");
  if (!waitFor("the game login reply", [&] { return gameLogin.has_value(); })) return finish(false);
  if (!gameLogin->ok) {
    print(gameLogin->forbidden ? "peer: failed: the game server forbids this login"
                               : "peer: failed: the game server refused the login");
    return finish(false);
  }
  print(Format("peer: logged in to the game server ({0})", gameLogin->created ? "role exists" : "no role yet"));
  return finish(true);
}

}  // namespace yarv
