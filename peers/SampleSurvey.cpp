/*
 * Plays the server for the search map, keeping who holds each stronghold, which event points are
 * open and which attack is under way. An attack takes two requests: an accepted start stores the
 * stronghold in mAttacking, and the finish must name the same one. A win rewrites the holder,
 * which later map, detail and attack requests then see. Ids from requests are range-checked before
 * they index the arrays.
 */
#include "peers/SampleSurvey.h"

#include <utility>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

constexpr int32_t kSurveyRefused = 1;  // E_Unknown's neighbour: a plain refusal

}  // namespace

// The body reads mPlayer because playerUuid has already been moved from. The uuid should not be
// empty: free strongholds have an empty holder and would then count as the player's own.
SampleSurvey::SampleSurvey(std::string playerUuid) : mPlayer(std::move(playerUuid)) {
  mStrongholds[1] = {mPlayer, "Hero", 2};
  mStrongholds[3] = {"rival-1", "Rival <One>", 1};
  mStrongholds[4] = {"rival-2", "Rival Two", 0};
  mOpenPoints[2] = true;
  mOpenPoints[5] = true;
}

bool SampleSurvey::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  // Must be tested before an id from a request indexes mStrongholds, whose valid entries are 1 to
  // 7.
  auto valid = [](int32_t s) { return s >= 1 && s <= kStrongholds; };
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetSearchInfo: {
      pb::GSS2CGetSearchInfo reply;
      reply.set_room(1);
      reply.add_unlock_fogs(1);
      for (int32_t s = 1; s <= kStrongholds; ++s) {
        auto* info = reply.add_strongholds();
        info->set_id(s);
        info->set_uuid(mStrongholds[s].holder);
        info->set_name(mStrongholds[s].name);
        // Giants are listed here for the player's strongholds only; a rival's show up in the
        // stronghold's detail reply.
        if (mStrongholds[s].holder == mPlayer)
          for (int32_t g = 0; g < mStrongholds[s].giants; ++g) info->add_card_infos()->set_pos(g);
      }
      for (int32_t p = 1; p <= kPoints; ++p) {
        auto* point = reply.add_event_points();
        point->set_id(p);
        point->set_event_id(100 + p);
        // State 0 means open and 1 closed, the reverse of the stored flag. At the start points 2
        // and 5, with events 102 and 105, are sent as 0.
        point->set_state(mOpenPoints[p] ? 0 : 1);
      }
      send(ReplyId(S2CProtocol::S2C_GetSearchInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetStrongholdInfo: {
      const auto req = ParseBody<pb::GSC2SGetStrongholdInfo>(body);
      pb::GSS2CGetStrongholdInfo reply;
      reply.set_stronghold_id(req.stronghold_id());
      if (!valid(req.stronghold_id())) {
        reply.set_result(kSurveyRefused);
      } else {
        // Read only after the range check. A free stronghold gives an empty uuid and name and no
        // giants, yet still lists its output.
        const Stronghold& s = mStrongholds[req.stronghold_id()];
        reply.set_is_occupied(s.holder.empty() ? 0 : 1);
        reply.set_occupied_uuid(s.holder);
        reply.set_occupied_name(s.name);
        for (int32_t g = 0; g < s.giants; ++g) reply.add_card_infos()->set_pos(g);
        AddReward(reply.mutable_output(), 2, 100);
      }
      send(ReplyId(S2CProtocol::S2C_GetStrongholdInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_StartAttackStronghold: {
      const auto req = ParseBody<pb::GSC2SStartAttackStronghold>(body);
      pb::GSS2CStartAttackStronghold reply;
      reply.set_stronghold_id(req.stronghold_id());
      // The range check must stay on the left, as it guards the array access on the right.
      if (!valid(req.stronghold_id()) || mStrongholds[req.stronghold_id()].holder == mPlayer) {
        reply.set_result(kSurveyRefused);
        // A refused start also cancels an earlier accepted one, so that attack can no longer be
        // finished.
        mAttacking = 0;
      } else {
        const Stronghold& s = mStrongholds[req.stronghold_id()];
        mAttacking = req.stronghold_id();
        reply.set_dungeon_id(kStrongholdDungeon);
        reply.set_is_occupied(s.holder.empty() ? 0 : 1);
        SampleFighter(reply.add_offensive_side(), 0, 1001, 1200);
        SampleFighter(reply.add_offensive_side(), 1, 1003, 1200);
        // One fighter per defending giant: stronghold 3 sends one, while 4 and the free ones send
        // none. Plunder depends on the holder instead, so 4 still offers it.
        for (int32_t g = 0; g < s.giants; ++g) SampleFighter(reply.add_defensive_side(), g, 1003, 900);
        if (!s.holder.empty()) AddReward(reply.mutable_plunder_rewards(), 2, 50);
      }
      send(ReplyId(S2CProtocol::S2C_StartAttackStronghold), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishAttackStronghold: {
      const auto req = ParseBody<pb::GSC2SFinishAttackStronghold>(body);
      pb::GSS2CFinishAttackStronghold reply;
      reply.set_stronghold_id(req.stronghold_id());
      const bool ours = mAttacking != 0 && req.stronghold_id() == mAttacking;
      const bool plausible = req.result() == 0 || req.result() == 1;
      // Cleared after the comparison above and whatever the outcome, so each start allows one
      // finish. Start 3, finish 3 with result 1 wins; sending that finish again gets 0 and no
      // rewards.
      mAttacking = 0;
      if (ours && plausible && req.result() == 1) {
        // No range check is needed here: the id equals mAttacking, which is set only from a
        // checked id.
        Stronghold& s = mStrongholds[req.stronghold_id()];
        // Replaces the whole record, so the former holder's giants are gone and the player holds
        // it with none placed. A new attack on it is then refused.
        s = {mPlayer, "Hero", 0};
        reply.set_resutl(1);
        AddReward(reply.mutable_rewards(), 2, 100);
        auto* cool = reply.add_cooldowncards();
        cool->set_cardid(1001);
        cool->set_timeleft(600);
      } else {
        reply.set_resutl(0);  // lost, or not a finish this server can accept
      }
      send(ReplyId(S2CProtocol::S2C_FinishAttackStronghold), reply);
      return true;
    }
    case C2SProtocol::C2S_SearchCompleteEventPoint: {
      const auto req = ParseBody<pb::GSC2SSearchCompleteEventPoint>(body);
      pb::GSS2CSearchCompleteEventPoint reply;
      reply.set_event_point_id(req.event_point_id());
      const int32_t p = req.event_point_id();
      // The range is tested before the array is read. A result other than 1 leaves the point open,
      // so it can be tried again.
      if (p >= 1 && p <= kPoints && mOpenPoints[p] && req.result() == 1) {
        // Closing the point makes its reward a single one; a repeated completion is refused.
        mOpenPoints[p] = false;
        AddReward(reply.mutable_rewards(), 2, 30);
      } else {
        reply.set_result(kSurveyRefused);
      }
      send(ReplyId(S2CProtocol::S2C_SearchCompleteEventPoint), reply);
      return true;
    }
    case C2SProtocol::C2S_GetSearchLogs: {
      pb::GSS2CGetSearchLogs reply;
      auto* log = reply.add_logs();
      log->set_type(0);
      log->set_stronghold_id(3);
      // Read from the current record, so the name changes once stronghold 3 is taken.
      log->set_dest_name(mStrongholds[3].name);
      send(ReplyId(S2CProtocol::S2C_GetSearchLogs), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
