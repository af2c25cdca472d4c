/*
 * Sends chat, team and guild requests to the chat server and turns its replies into events.
 * InvokeProto passes an incoming packet to dispatch, which finds the handler that initProtocols
 * registered for its id. The handler decodes the message after MessageOffset and raises the event;
 * a reply that fails to decode is dropped without one. An incoming ping is answered at once with a
 * ping of our own.
 */
#include "net/ChatClient.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/ProtobufHelper.h"
#include "net/messages/session.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

ChatClient::ChatClient(std::string hostname, int32_t hostport) : PlainClient(std::move(hostname), hostport) {}

void ChatClient::initProtocols() {
  YARV_HOTFIX_VOID("ChatClient.initProtocols", this);
  ClientBase::initProtocols();
  using P = ChatS2CProtocol;
  // Handler names differ from the ids in places: S2C_Login goes to onLoginChat and S2C_Chat to
  // onGetChat.
  fillProtocols<P>({
      {P::S2C_Ping, &ChatClient::onPing},
      {P::S2C_Login, &ChatClient::onLoginChat},
      {P::S2C_Chat, &ChatClient::onGetChat},
      {P::S2C_JoinTeam, &ChatClient::onChatJoinTeam},
      {P::S2C_ExitTeam, &ChatClient::onChatExitTeam},
      {P::S2C_JoinGuild, &ChatClient::onChatJoinGuild},
      {P::S2C_ExitGuild, &ChatClient::onChatExitGuild},
  });
}

void ChatClient::InvokeProto(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.InvokeProto", this, packet);
  dispatch(packet);
}

bool ChatClient::SendDataToServer(ChatC2SProtocol protocol, const std::vector<uint8_t>* data) {
  YARV_HOTFIX("ChatClient.SendDataToServer", this, protocol);
  return sendPacket(protocol, data);
}

// Serves as the answer in onPing. Calling it does not renew mPingTime; onPing does that when a
// ping comes in.
bool ChatClient::ping() {
  YARV_HOTFIX("ChatClient.ping", this);
  return sendMessage(ChatC2SProtocol::C2S_Ping, pb::ChatC2SPing());
}

// Four strings in a row, with the uuid before the name for the player and the guild alike. A swap
// compiles, so keep to this order.
bool ChatClient::loginChat(const std::string& uuid, const std::string& name, const std::string& guildUuid,
                           const std::string& guildName, int32_t serverID) {
  YARV_HOTFIX("ChatClient.loginChat", this, uuid, name, guildUuid, guildName, serverID);
  pb::ChatC2SLogin m;
  m.set_uuid(uuid);
  m.set_name(name);
  m.set_guild_uuid(guildUuid);
  m.set_guild_name(guildName);
  m.set_serverid(serverID);
  return sendMessage(ChatC2SProtocol::C2S_Login, m);
}

bool ChatClient::sendChat(int32_t chennel, const std::vector<uint8_t>& content, const std::vector<uint8_t>& extraData,
                          const std::string& dest_uuid) {
  YARV_HOTFIX("ChatClient.sendChat", this, chennel, content, extraData, dest_uuid);
  pb::ChatC2SChat m;
  m.set_channel(chennel);
  // Content and extra data are opaque bytes, copied by range so that zero bytes survive. onGetChat
  // hands them back as byte vectors in the same way.
  m.set_content(std::string(content.begin(), content.end()));
  m.set_extra_data(std::string(extraData.begin(), extraData.end()));
  m.set_dest_uuid(dest_uuid);
  return sendMessage(ChatC2SProtocol::C2S_Chat, m);
}

bool ChatClient::chatJoinTeam(int32_t teamID) {
  YARV_HOTFIX("ChatClient.chatJoinTeam", this, teamID);
  pb::ChatC2SJoinTeam m;
  m.set_team_id(teamID);
  return sendMessage(ChatC2SProtocol::C2S_JoinTeam, m);
}

bool ChatClient::chatExitTeam() {
  YARV_HOTFIX("ChatClient.chatExitTeam", this);
  return sendMessage(ChatC2SProtocol::C2S_ExitTeam, pb::ChatC2SExitTeam());
}

// Name first, then id, the reverse of loginChat's order; both are strings, so the compiler does
// not notice a swap.
bool ChatClient::chatJoinGuild(const std::string& guildName, const std::string& guildID) {
  YARV_HOTFIX("ChatClient.chatJoinGuild", this, guildName, guildID);
  pb::ChatC2SJoinGuild m;
  m.set_guild_name(guildName);
  m.set_guild_uuid(guildID);
  return sendMessage(ChatC2SProtocol::C2S_JoinGuild, m);
}

bool ChatClient::chatExitGuild() {
  YARV_HOTFIX("ChatClient.chatExitGuild", this);
  return sendMessage(ChatC2SProtocol::C2S_ExitGuild, pb::ChatC2SExitGuild());
}

void ChatClient::onPing(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onPing", this, packet);
  // Taken before the answer is sent, so the time is renewed even if sending fails; the packet's
  // content is not read.
  mPingTime = Now();
  // A ping read before the link dropped has no link to answer on: the reconnect follows.
  if (!ping() && mClient->Connected()) LogUtils::LogError("ChatClient.onPing: the ping answer was not sent");
}

void ChatClient::onLoginChat(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onLoginChat", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CLogin>(packet, MessageOffset);
  // The result code is passed on as it is; judging it is left to the listener.
  if (m) OnChatLogin.Invoke(m->result());
}

void ChatClient::onGetChat(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onGetChat", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CChat>(packet, MessageOffset);
  if (!m) return;
  // Extra data comes third and the content last, both byte vectors, with type, display style and
  // channel between them as plain numbers, so a mix-up would compile. The copies are needed
  // because the decoded message ends with this call.
  OnGetChat.Invoke(std::string(m->src_uuid()), std::string(m->src_name()),
                   std::vector<uint8_t>(m->extra_data().begin(), m->extra_data().end()), m->type(),
                   m->display_style(), m->channel(), std::vector<uint8_t>(m->content().begin(), m->content().end()));
}

void ChatClient::onChatJoinTeam(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onChatJoinTeam", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CJoinTeam>(packet, MessageOffset);
  if (m) OnChatJoinTeam.Invoke(m->result());
}

void ChatClient::onChatExitTeam(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onChatExitTeam", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CExitTeam>(packet, MessageOffset);
  if (m) OnChatExitTeam.Invoke(m->result());
}

void ChatClient::onChatJoinGuild(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onChatJoinGuild", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CJoinGuild>(packet, MessageOffset);
  // Like the other join and exit replies, this gives the listener a result and no id, so the
  // listener has to remember what it asked for.
  if (m) OnChatJoinGuild.Invoke(m->result());
}

void ChatClient::onChatExitGuild(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("ChatClient.onChatExitGuild", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::ChatS2CExitGuild>(packet, MessageOffset);
  if (m) OnChatExitGuild.Invoke(m->result());
}

}  // namespace yarv
