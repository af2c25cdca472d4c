/*
 * Sends the mail and ranking requests to the game server and turns the server's replies into the
 * events of SocialClientEvents. A request method fills a protobuf message and hands it to
 * sendDataToLogic under its C2S id; its return value covers the sending alone. The answer arrives
 * later at the free function registered for the matching S2C id, which decodes it and raises the
 * event on the client it is given. Nothing is kept here between a request and its reply.
 */
#include "social/SocialClient.h"

#include "core/HotFix.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getMailList() {
  YARV_HOTFIX("Client.getMailList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetMailList, pb::GSC2SGetMailList());
}

bool Client::removeMail(const std::string& mailUUID) {
  YARV_HOTFIX("Client.removeMail", this, mailUUID);
  pb::GSC2SRemoveMail request;
  request.set_mail_uuid(mailUUID);
  return sendDataToLogic(C2SProtocol::C2S_RemoveMail, request);
}

bool Client::getRewardByMail(const std::string& mailUUID) {
  YARV_HOTFIX("Client.getRewardByMail", this, mailUUID);
  pb::GSC2SGetRewardByMail request;
  request.set_mail_uuid(mailUUID);
  return sendDataToLogic(C2SProtocol::C2S_GetRewardByMail, request);
}

bool Client::sendMail(const std::string& recverName, const std::string& title, const std::string& content) {
  YARV_HOTFIX("Client.sendMail", this, recverName, title, content);
  // The texts are UTF-8 already; their bytes go out unchanged.
  pb::GSC2SSendMail request;
  request.set_to_name(recverName);
  request.set_title(title);
  request.set_content(content);
  return sendDataToLogic(C2SProtocol::C2S_SendMail, request);
}

bool Client::readMail(const std::string& mailUUID) {
  YARV_HOTFIX("Client.readMail", this, mailUUID);
  pb::GSC2SReadMail request;
  request.set_mail_uuid(mailUUID);
  return sendDataToLogic(C2SProtocol::C2S_ReadMail, request);
}

// Takes its arguments as type, num, page, while the message is filled as type, page, num; all
// three are int32_t, so the compiler won't notice a swapped pair.
bool Client::getRankData(int32_t type, int32_t num, int32_t page) {
  YARV_HOTFIX("Client.getRankData", this, type, num, page);
  pb::GSC2SGetRankData request;
  request.set_type(type);
  request.set_page(page);
  request.set_num(num);
  return sendDataToLogic(C2SProtocol::C2S_GetRankData, request);
}

namespace {

void onGetMailList(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetMailList>(message);
  auto& event = SocialEvents(client).OnGetMailList;
  if (!reply || event.Empty()) return;
  auto mails = std::make_shared<SocialClientEvents::MailList>();
  mails->reserve(static_cast<size_t>(reply->mails_size()));
  uint32_t unread = 0;
  for (const auto& info : reply->mails()) {
    // Counted while the models are built: entries with status 0, 2 and 0 give unread 2 and a list
    // of three mails.
    if (info.status() == 0) ++unread;
    mails->push_back(std::make_shared<Mail>(info));
  }
  event.Invoke(unread, mails);
}

// Shared body of the replies that carry a result and a mail uuid. M must have result() and
// mail_uuid(); a failed result is raised like a successful one, so subscribers have to check it.
template <class M>
void ResultAndUuid(std::span<const uint8_t> message, engine::Event<int32_t, const std::string&>& event) {
  auto reply = ReadReply<M>(message);
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->mail_uuid());
}

void onRemoveMail(Client& client, std::span<const uint8_t> message) {
  ResultAndUuid<pb::GSS2CRemoveMail>(message, SocialEvents(client).OnRemoveMail);
}

void onGetRewardByMail(Client& client, std::span<const uint8_t> message) {
  ResultAndUuid<pb::GSS2CGetRewardByMail>(message, SocialEvents(client).OnGetRewardByMail);
}

void onReadMail(Client& client, std::span<const uint8_t> message) {
  ResultAndUuid<pb::GSS2CReadMail>(message, SocialEvents(client).OnReadMail);
}

void onSendMail(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSendMail>(message);
  auto& event = SocialEvents(client).OnSendMail;
  if (!reply || event.Empty()) return;
  // Only the code is passed on, so a subscriber can't tell from the event which sent mail it
  // answers.
  event.Invoke(static_cast<int32_t>(reply->ret_code()));
}

void onGetRankData(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetRankData>(message);
  auto& event = SocialEvents(client).OnGetRankData;
  if (!reply || event.Empty()) return;
  // Moves the parsed reply into the shared object, which spares a copy of the whole board; reply
  // must not be read after this.
  event.Invoke(std::make_shared<pb::GSS2CGetRankData>(std::move(*reply)));
}

// The initializer runs for its side effect, during static initialization, so the handlers are in
// place before main starts. A new reply handler needs its own row here, or its S2C id never leads
// to it.
[[maybe_unused]] const bool kSocialClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetMailList, &onGetMailList);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RemoveMail, &onRemoveMail);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetRewardByMail, &onGetRewardByMail);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SendMail, &onSendMail);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReadMail, &onReadMail);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetRankData, &onGetRankData);
  return true;
}();

}  // namespace

}  // namespace yarv
