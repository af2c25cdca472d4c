/*
 * Declares a client for the chat server, with requests as methods and replies as events. A
 * request's return value concerns only the sending; whether the server agreed comes later through
 * the matching event. Replies find their handlers once initProtocols has filled the table.
 */
#pragma once
// The chat-server client: no connector, no cipher, serial 0 on every packet. Incoming packets are
// [reply id][one byte not read][reply message].

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "net/PlainClient.h"
#include "net/ProtocolIds.h"

namespace yarv {

// PlainClient takes the class itself as a parameter so that its reply table can hold ChatClient's
// member functions, and the enum of the request ids it sends.
class ChatClient : public PlainClient<ChatClient, ChatC2SProtocol> {
 public:
  static constexpr std::string_view kTypeName = "ChatClient";

  ChatClient(std::string hostname, int32_t hostport);

  void initProtocols() override;
  void InvokeProto(std::span<const uint8_t> packet) override;
  bool SendDataToServer(ChatC2SProtocol protocol, const std::vector<uint8_t>* data);

  bool ping();
  bool loginChat(const std::string& uuid, const std::string& name, const std::string& guildUuid,
                 const std::string& guildName, int32_t serverID);
  bool sendChat(int32_t chennel, const std::vector<uint8_t>& content, const std::vector<uint8_t>& extraData,
                const std::string& dest_uuid);
  bool chatJoinTeam(int32_t teamID);
  bool chatExitTeam();
  bool chatJoinGuild(const std::string& guildName, const std::string& guildID);
  bool chatExitGuild();

  // Handlers receive the whole packet and find the message at MessageOffset, except onPing, which
  // reads nothing from it.
  void onPing(std::span<const uint8_t> packet);
  void onLoginChat(std::span<const uint8_t> packet);
  void onGetChat(std::span<const uint8_t> packet);
  void onChatJoinTeam(std::span<const uint8_t> packet);
  void onChatExitTeam(std::span<const uint8_t> packet);
  void onChatJoinGuild(std::span<const uint8_t> packet);
  void onChatExitGuild(std::span<const uint8_t> packet);

  // Carries the server's result code, as do the four join and exit events below.
  engine::Event<int32_t> OnChatLogin;
  // src_uuid, src_name, extra_data, type, display_style, channel, content
  engine::Event<std::string, std::string, std::vector<uint8_t>, int32_t, int32_t, int32_t, std::vector<uint8_t>> OnGetChat;
  engine::Event<int32_t> OnChatJoinTeam;
  engine::Event<int32_t> OnChatExitTeam;
  engine::Event<int32_t> OnChatJoinGuild;
  engine::Event<int32_t> OnChatExitGuild;
};

}  // namespace yarv
