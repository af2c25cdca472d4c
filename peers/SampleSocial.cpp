/*
 * Plays the server for mail and ranking requests. The constructor fills the mailbox, and Answer
 * then serves it: reading and reward requests move a mail's status forward, and that status
 * decides whether Removable lets it be deleted. Find links the uuid in a request to the stored
 * mail, so changes show up in the next mail list. Rankings use no stored state and are built anew
 * for each request.
 */
#include "peers/SampleSocial.h"

#include <algorithm>
#include <ctime>

#include "net/ProtocolIds.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

// The status moves only from unread towards received. A reward may be taken from an unread mail,
// which then skips the read state.
constexpr int32_t kUnread = 0, kRead = 1, kReceived = 2;
constexpr int32_t kSocialRefused = 1;

// Builds one mail addressed to the sample player. The creation time is fixed by the caller, while
// the expiry is counted from the moment of the call.
pb::MailInfo SampleMail(const std::string& uuid, int32_t type, int32_t status, int32_t created, int32_t days,
                        const std::string& title, const std::string& content, const std::string& sender) {
  pb::MailInfo m;
  m.set_uuid(uuid);
  m.set_type(type);
  m.set_status(status);
  m.set_create_time(created);
  // Valid for `days` whole days from now (the server's clock is the peer's).
  m.set_valid_time(static_cast<int32_t>(std::time(nullptr)) + days * 86400 + 3600);
  m.set_title(title);
  m.set_content(content);
  m.set_sender(sender);
  m.set_recver("Hero");
  return m;
}

// A mail with rewards must have them taken first. From the start mail-2 and mail-3 can go, mail-4
// once it is read and mail-1 once its reward is taken; mail-5 stays, since its reward is never
// granted.
bool Removable(const pb::MailInfo& m) {
  return m.status() == kReceived || (m.status() != kUnread && m.rewards_size() == 0);
}

}  // namespace

SampleSocial::SampleSocial() {
  constexpr int32_t day = 86400;
  // Rewards of type 1 are entered twice, 300 and 200, around one of type 2, giving a mail whose
  // list repeats a type.
  auto gift = SampleMail("mail-1", 1, kUnread, kFirstCreateTime + 2 * day, 7, "Welcome gift",
                         "<color=#FFD700>Thank you</color> for playing: here is a start.", "System");
  AddReward(gift.mutable_rewards(), 1, 300);
  AddReward(gift.mutable_rewards(), 2, 20);
  AddReward(gift.mutable_rewards(), 1, 200);
  auto taken = SampleMail("mail-2", 1, kReceived, kFirstCreateTime, 3, "Sign-in reward", "Your sign-in gold.", "System");
  AddReward(taken.mutable_rewards(), 1, 100);
  auto letter = SampleMail("mail-3", 0, kRead, kFirstCreateTime + day, 5, "Hello",
                           "See you in the <b>guild</b> tonight.", "Friend");
  auto notice = SampleMail("mail-4", 1, kUnread, kFirstCreateTime + 3 * day, 1, "Maintenance",
                           "The server rests on Sunday at 04:00.", "System");
  auto full = SampleMail("mail-5", 1, kRead, kFirstCreateTime - day, 2, "Arena prize", "Make room in your bag for it.",
                         "System");
  AddReward(full.mutable_rewards(), 3, 5);
  AddReward(full.mutable_rewards(), 1, 50);
  mMails = {gift, taken, letter, notice, full};
}

// Returns a pointer into mMails, or null for an unknown uuid. It must not be used after the vector
// is changed, as erasing shifts the elements.
pb::MailInfo* SampleSocial::Find(const std::string& uuid) {
  auto it = std::find_if(mMails.begin(), mMails.end(), [&](const pb::MailInfo& m) { return m.uuid() == uuid; });
  return it == mMails.end() ? nullptr : &*it;
}

bool SampleSocial::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetMailList: {
      pb::GSS2CGetMailList reply;
      for (const auto& m : mMails) *reply.add_mails() = m;
      send(ReplyId(S2CProtocol::S2C_GetMailList), reply);
      return true;
    }
    case C2SProtocol::C2S_RemoveMail: {
      const auto req = ParseBody<pb::GSC2SRemoveMail>(body);
      pb::GSS2CRemoveMail reply;
      reply.set_mail_uuid(req.mail_uuid());
      const pb::MailInfo* m = Find(req.mail_uuid());
      reply.set_result(m && Removable(*m) ? 0 : kSocialRefused);
      // The predicate compares with the uuid in the request, not with m: remove_if moves elements
      // while it runs, so the mail m points at may change midway.
      if (reply.result() == 0)
        mMails.erase(std::remove_if(mMails.begin(), mMails.end(),
                                    [&](const pb::MailInfo& x) { return x.uuid() == req.mail_uuid(); }),
                     mMails.end());
      send(ReplyId(S2CProtocol::S2C_RemoveMail), reply);
      return true;
    }
    case C2SProtocol::C2S_GetRewardByMail: {
      const auto req = ParseBody<pb::GSC2SGetRewardByMail>(body);
      pb::GSS2CGetRewardByMail reply;
      reply.set_mail_uuid(req.mail_uuid());
      pb::MailInfo* m = Find(req.mail_uuid());
      // The null test leads, so the other conditions read only an existing mail. Being unread is
      // no obstacle, but a mail without rewards is refused.
      const bool ok = m && m->status() != kReceived && m->rewards_size() > 0 && m->uuid() != "mail-5";
      // The full-bag code goes to mail-5 whatever its status; other failures, an unknown uuid
      // among them, get the plain refusal.
      reply.set_result(ok ? 0 : (m && m->uuid() == "mail-5" ? kBagFull : kSocialRefused));
      if (ok) m->set_status(kReceived);
      send(ReplyId(S2CProtocol::S2C_GetRewardByMail), reply);
      return true;
    }
    case C2SProtocol::C2S_ReadMail: {
      const auto req = ParseBody<pb::GSC2SReadMail>(body);
      pb::GSS2CReadMail reply;
      reply.set_mail_uuid(req.mail_uuid());
      pb::MailInfo* m = Find(req.mail_uuid());
      reply.set_result(m ? 0 : kSocialRefused);
      // Only an unread mail changes. Setting a received one back to read would let its reward be
      // taken a second time.
      if (m && m->status() == kUnread) m->set_status(kRead);
      send(ReplyId(S2CProtocol::S2C_ReadMail), reply);
      return true;
    }
    case C2SProtocol::C2S_SendMail: {
      // Accepted without parsing the body, and nothing is added to the mailbox.
      pb::GSS2CSendMail reply;
      reply.set_ret_code(0);
      send(ReplyId(S2CProtocol::S2C_SendMail), reply);
      return true;
    }
    case C2SProtocol::C2S_GetRankData: {
      const auto req = ParseBody<pb::GSC2SGetRankData>(body);
      pb::GSS2CGetRankData reply;
      reply.set_type(req.type());
      // Page and count are only echoed; the entries below do not depend on them.
      reply.set_page(req.page());
      reply.set_num(req.num());
      reply.set_result(0);
      // Writes one entry with a single value. The level falls with the rank: rank 1 gets level 19,
      // rank 2 level 18.
      const auto fill = [&](pb::RankInfo* r, int32_t rank, const char* name, int32_t value) {
        r->set_uuid(std::string("rank-") + name);
        r->set_name(name);
        r->set_level(20 - rank);
        r->set_rank(rank);
        r->add_values(value);
      };
      if (req.type() == 16 || req.type() == 17) {
        // The current season has one level zone, the previous one two; values[1] ends in the
        // player's server (12001: "_S1").
        const int32_t zones = req.type() == 17 ? 2 : 1;
        for (int32_t z = 0; z < zones; ++z) {
          auto* group = reply.add_rankgroupinfos();
          // Zone z covers levels 1 + 30z to 30 + 30z, so z = 1 gives 31 to 60. Its scores are 100
          // lower than those of zone 0: 800 and 600 against 900 and 700.
          group->add_groupinfos(1 + 30 * z);
          group->add_groupinfos(30 + 30 * z);
          fill(group->add_rankinfos(), 1, z == 0 ? "Hero" : "Elder", 900 - 100 * z);
          fill(group->add_rankinfos(), 2, z == 0 ? "Rival" : "Sage", 700 - 100 * z);
          // Runs after both fill calls, so the score stays at values[0] and the server number
          // lands at values[1].
          for (auto& r : *group->mutable_rankinfos()) r.add_values(12001);
        }
      } else {
        fill(reply.add_rankinfos(), 1, "Hero", 900);
        fill(reply.add_rankinfos(), 2, "Rival", 700);
      }
      send(ReplyId(S2CProtocol::S2C_GetRankData), reply);
      return true;
    }
    default: return false;
  }
}

}  // namespace yarv::peer
