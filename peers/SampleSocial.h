#pragma once
// The connector peer's side of mail and rankings: a mailbox of five sample mails (a system mail
// with two gold rewards and a diamond reward, a read one with its reward taken, a player's mail
// without rewards, an unread notice, and a read mail whose reward the server always refuses
// with code 2, a full bag), with delete, reward, read and send answered as a server keeps them:
// a reward is given once (result 0), a second time refused with code 1; a
// mail is deleted only when it is removable (read without rewards, or received), else refused
// with code 1; an unknown uuid is refused with code 1. Every ranking request is answered with a
// board of two entries of the asked kind and page (the survival boards in level zones: 16, the
// current season, in one zone of levels 1 to 30, 17, the previous one, in two: 1 to 30 and 31
// to 60).
//
// A fresh login (not a relogin) starts the mailbox anew.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/messages/records.pb.h"

namespace yarv::peer {

class SampleSocial {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  SampleSocial();
  // Answers a mail or ranking request (its id and the message bytes behind the id); false for
  // an id it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  // The sample mails' creation times, seconds since 1970 (2026-12-01 and the days after).
  static constexpr int32_t kFirstCreateTime = 1796083200;
  // The result of every reward request for the mail "mail-5".
  static constexpr int32_t kBagFull = 2;

 private:
  gorun::protobuf::MailInfo* Find(const std::string& uuid);
  std::vector<gorun::protobuf::MailInfo> mMails;
};

}  // namespace yarv::peer
