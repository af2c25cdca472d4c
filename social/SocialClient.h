#pragma once
// The mail and ranking share of the game-server client: the events its reply rows raise over
// the mail model and the board replies, kept per client (Client::Extension). The rows are
// registered when the program loads; the requests (getMailList, removeMail, getRewardByMail,
// sendMail, readMail, getRankData) are Client's own methods, with their bodies in
// SocialClient.cpp.
//
// A handler decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. Models are built and events raised only while someone is subscribed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/messages/replies_b.pb.h"
#include "social/Mail.h"

namespace yarv {

struct SocialClientEvents {
  using MailList = std::vector<std::shared_ptr<Mail>>;
  using RankData = std::shared_ptr<gorun::protobuf::GSS2CGetRankData>;

  // The number of entries whose status is 0, and one new mail per entry in reply order (the
  // list object the mail cache keeps).
  engine::Event<uint32_t, std::shared_ptr<MailList>> OnGetMailList;
  // result, mail uuid.
  engine::Event<int32_t, const std::string&> OnRemoveMail;
  engine::Event<int32_t, const std::string&> OnGetRewardByMail;
  // ret_code (ret_msg is not read).
  engine::Event<int32_t> OnSendMail;
  engine::Event<int32_t, const std::string&> OnReadMail;
  // The board reply as parsed (shared with every reader of the ranking cache).
  engine::Event<RankData> OnGetRankData;
};

// The events of a client.
inline SocialClientEvents& SocialEvents(Client& client) { return client.Extension<SocialClientEvents>(); }

}  // namespace yarv
