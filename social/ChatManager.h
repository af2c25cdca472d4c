#pragma once
// The chat manager: the connection to the chat server, a game module stepped every frame.
//
// The game server hands out the chat server's address (OnChatServerInfoGot, subscribed from
// StartNetwork to StopNetwork); once the player record exists the manager makes a ChatClient
// for it, logs in with the player's and guild's identity (the chat server's login carries no
// credential), pings once and joins the guild channel after each login, and reconnects after
// more than Global::ReConnectTime of unscaled time gathered offline. It sends what the bus asks
// for (EEventKey::SendChatInfo) and files every line that arrives in ClientChatData, announcing
// it (OnGetChatInfo, OnHorseMsg in the main city, the dots and OnCheckRedDotActive for other
// players' lines).
//
// A new address closes the current client at once and drops its subscriptions. A refused login
// shows its notice once, closes the link and leaves the manager Disconnected until the next
// address. A client closed while it dispatches (a refusal arriving through its own pump) is kept
// until the pump has returned. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "frame/Singleton.h"
#include "net/ChatClient.h"

namespace yarv {

class Client;

class ChatManager : public Singleton<ChatManager> {
 public:
  static constexpr std::string_view kTypeName = "ChatManager";
  static constexpr std::string_view kTeamWindow = "TeamBattleMainUI";
  static constexpr std::string_view kNotLoggedIn = "Please wait a while until the chat server login!";
  static constexpr std::string_view kNoTeam = "No Team";
  // Larger extra blocks are read as absent.
  static constexpr size_t kMaxExtraBytes = 16 * 1024;

  enum class Status : int32_t {
    Disconnected = 0,
    WaitingPlayerInfo = 1,
    Connecting = 2,
    Connected = 3,
    Logining = 4,
    Logined = 5,
  };
  // The chat server's login result.
  enum class ChatError : int32_t { Unkown = 0, OK = 1, CoolDown = 2, Forbidden = 3 };
  // "Unkown", "OK", "CoolDown", "Forbidden", or the decimal digits of another value.
  static std::string ChatErrorName(int32_t result);

  // The extra block of a chat line: the UTF-8 bytes of a JSON object.
  struct Extra {
    std::string curTime;
    std::string targetName;
    int32_t avatar = 0;
    int32_t viplevel = 0;
  };
  // Reads an extra block defensively: empty, oversized, malformed or non-object bytes read as
  // absent (all defaults); a member of the wrong type keeps its default. "avatar" and
  // "viplevel" take integers, numbers rounded half to even, or integer texts, within int32.
  [[nodiscard]] static Extra ReadExtra(std::span<const uint8_t> bytes);
  // {"curTime", "targetName", "avatar", "viplevel"} in that order; invalid UTF-8 in the texts is
  // written as replacement characters.
  [[nodiscard]] static std::vector<uint8_t> WriteExtra(const std::string& curTime, const std::string& targetName,
                                                       const std::string& avatar, int32_t viplevel);
  // "dd-MM hh:mm:ss": the hour on the 12-hour clock (01 to 12) without a mark, as other clients
  // read it.
  [[nodiscard]] static std::string ChatTime(int64_t unixSeconds);

  ChatManager() = default;
  // Closes the chat client. The bus registration and the game client's subscription are
  // StopNetwork's to remove (GameUpdate stops the network before it drops its client).
  ~ChatManager() override;

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  // Subscribes to the current game-server client's chat address and registers sendChatInfo.
  void StartNetwork();
  // Removes both, closes and drops the chat client, Disconnected.
  void StopNetwork();

  [[nodiscard]] Status CurrentState() const;
  // The current chat-server client, or null; valid until the next address, a stop or a refused
  // login.
  ChatClient* Client();
  // Replaces the client (the old one is closed); the manager does not subscribe to one set
  // here and stays in its state.
  void SetClient(std::unique_ptr<ChatClient> client);
  // Through the chat-server client; false when there is none or the send failed.
  bool chatJoinGuild(const std::string& guildName, const std::string& guildID);
  bool chatExitGuild();
  // The team channel: the room's index as the team id; false when there is no chat-server
  // client or the send failed.
  bool chatJoinTeam(int32_t teamIndex);
  bool chatExitTeam();

  // The game server's chat address: kept in the player cache, WaitingPlayerInfo. An empty host
  // or a port outside 1 to 65535 is logged and changes nothing.
  void onChatServerInfoGot(std::string ip, int32_t port);
  // The bus request: [game id, server id, channel, sender uuid, sender name, target uuid, target
  // name, content, avatar, VIP level], each read through its text form.
  void sendChatInfo(Values values);
  // One line taken in (also the local copy of a sent whisper).
  void onChatGot(std::string fromUUID, std::string fromName, std::vector<uint8_t> extraData, int32_t type,
                 int32_t displayType, int32_t channel, std::vector<uint8_t> content);
  void onChatLogin(int32_t result);
  void onJoinTeam(int32_t result);
  void onExitTeam(int32_t result);
  void onJoinGuild(int32_t result);
  void onExitGuild(int32_t result);

  float m_reconnectingTime = 0;

 private:
  void Step();
  void CreateClient();
  void DropClient();

  Status m_status = Status::Disconnected;
  std::unique_ptr<ChatClient> m_client;
  bool m_subscribed = false;  // the six handlers are on m_client
  // Clients closed while one of them dispatched; freed after the pump returns.
  std::vector<std::unique_ptr<ChatClient>> m_retired;
  int m_dispatching = 0;
  yarv::Client* m_gameClient = nullptr;  // the game-server client subscribed to
  bool m_registered = false;             // sendChatInfo is on the bus
  bool m_EnableUpdate = false;
};

}  // namespace yarv
