/*
 * Answers the parkour requests from a score, a combo count and a level per repair type, with fixed
 * values for the rest. Answer sends one reply for each id it knows and returns false for others.
 * Finish settles a race by changing score and combo, which the next info request then reports.
 */
#include "peers/SampleLeague.h"

#include <algorithm>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

// The race band's rewards (of type 1) and the score a race moves.
constexpr int32_t kWinReward = 100;
constexpr int32_t kLossReward = 20;
constexpr int32_t kWinScore = 30;
constexpr int32_t kLossScore = 20;

}  // namespace

bool SampleLeague::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetParkourInfo: {
      pb::GSS2CGetParkourInfo reply;
      reply.set_parkour_season(3);
      reply.set_parkour_score(mScore);
      reply.set_combo(mCombo);
      reply.set_parkour_rank(5);
      reply.set_reward_num(1);
      reply.set_reward_max_num(3);
      reply.set_curseason_timeleft(86400);
      for (const auto& [type, level] : mLevels) {
        auto* r = reply.add_repairs();
        r->set_key(type);
        r->set_value(level);
      }
      auto* band = reply.add_singlebattlerewards();
      band->set_startscore(0);
      band->set_endscore(1500);
      // The same constants pay out in Finish, so the rewards listed here match those a race gives.
      AddReward(band->mutable_winrewards(), 1, kWinReward);
      AddReward(band->mutable_failrewards(), 1, kLossReward);
      auto* season = reply.add_seasonrewards();
      season->set_startscore(1);
      season->set_endscore(10);
      AddReward(season->mutable_winrewards(), 1, 5000);
      send(ReplyId(S2CProtocol::S2C_GetParkourInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_UpgradeParkour: {
      const auto request = ParseBody<pb::GSC2SUpgradeParkour>(body);
      // A type not seen before enters at level 1 and is raised at once, so its first upgrade
      // answers 2; one at 3 answers 4.
      const auto it = mLevels.try_emplace(request.type(), 1).first;
      ++it->second;
      pb::GSS2CUpgradeParkour reply;
      reply.set_result(0);
      reply.set_type(request.type());
      reply.set_level(it->second);
      send(ReplyId(S2CProtocol::S2C_UpgradeParkour), reply);
      return true;
    }
    case C2SProtocol::C2S_ParkourMatch: {
      pb::GSS2CParkourMatch reply;
      reply.set_result(0);
      reply.set_ip_address(mHost);
      reply.set_port(mPort);
      send(ReplyId(S2CProtocol::S2C_ParkourMatch), reply);
      return true;
    }
    case C2SProtocol::C2S_CancelParkourMatch: {
      pb::GSS2CCancelParkourMatch reply;
      reply.set_result(0);
      send(ReplyId(S2CProtocol::S2C_CancelParkourMatch), reply);
      return true;
    }
    case C2SProtocol::C2S_GetParkourSeasonReward: {
      pb::GSS2CGetParkourSeasonReward reply;
      reply.set_result(0);
      // Nothing records the claim, so each request gets the same 500.
      AddReward(reply.mutable_rewards(), 1, 500);
      send(ReplyId(S2CProtocol::S2C_GetParkourSeasonReward), reply);
      return true;
    }
    default: return false;
  }
}

// Changes the state on each call, so call it once per race; the message is returned for the caller
// to send. A loss cannot take the score below zero: 50 becomes 30, but 15 becomes 0. It also
// resets the combo, while a win adds 30 and extends it by one.
pb::GSS2CFinishParkourMatch SampleLeague::Finish(bool won) {
  mScore = won ? mScore + kWinScore : std::max(0, mScore - kLossScore);
  mCombo = won ? mCombo + 1 : 0;
  pb::GSS2CFinishParkourMatch m;
  m.set_battle_result(won ? 1 : 0);
  m.set_parkour_score(mScore);
  m.set_combo(mCombo);
  AddReward(m.mutable_rewards(), 1, won ? kWinReward : kLossReward);
  return m;
}

}  // namespace yarv::peer
