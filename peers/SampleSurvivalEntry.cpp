/*
 * Turns each survival entry request it knows into one reply, sent before Answer returns true. Two
 * counters carry over between requests: mFloor, where a value below 1 means no run, and mCount,
 * the challenges left. A start moves mFloor from 0 to 1, and a reset or an exit moves it back.
 * SetSurvivalServer has to be called before a start is answered, or the reply carries port 0.
 */
#include "peers/SampleSurvivalEntry.h"

#include <utility>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

void SampleSurvivalEntry::SetSurvivalServer(std::string host, int32_t port) {
  mHost = std::move(host);
  mPort = port;
}

bool SampleSurvivalEntry::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  // Both base info requests share this builder and differ only in the reply id. It reads the
  // members when called, so an earlier start or reset shows in the next reply.
  auto baseInfo = [this] {
    pb::GSS2CGetSurvivalBaseInfo info;
    info.set_floor(mFloor);
    info.set_seasonstartlevel(kSeasonStartLevel);
    info.set_count(mCount);
    info.set_max_count(kChallenges);
    info.set_seasonhiscore(120);
    info.set_curseasonstarttime(kSeasonStart);
    info.set_seasondurationtime(kSeasonDuration);
    return info;
  };
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetSurvivalBaseInfoAtArenaUI:
      send(static_cast<uint16_t>(S2CProtocol::S2C_GetSurvivalBaseInfoAtArenaUI), baseInfo());
      return true;
    case C2SProtocol::C2S_GetSurvivalBaseInfo:
      send(static_cast<uint16_t>(S2CProtocol::S2C_GetSurvivalBaseInfo), baseInfo());
      return true;
    case C2SProtocol::C2S_StartSurvival: {
      pb::GSC2SStartSurvival request;
      request.ParseFromArray(body.data(), static_cast<int>(body.size()));
      // The team is stored before the start is judged, so a refused start replaces the last team
      // as well.
      mLastTeam.assign(request.indexs().begin(), request.indexs().end());
      pb::GSS2CStartSurvival reply;
      // Only a new run needs a challenge. With mFloor at 1, a repeated start gets the address
      // again and leaves mCount alone, even at 0. Three runs, each ended by a reset or exit, bring
      // mCount from 3 to 0, and the fourth start is refused.
      if (mFloor < 1 && mCount < 1) {
        reply.set_result(kResetTimesLimit);
      } else {
        if (mFloor < 1) {
          --mCount;
          mFloor = 1;
        }
        reply.set_ip(mHost);
        reply.set_port(mPort);
      }
      send(static_cast<uint16_t>(S2CProtocol::S2C_StartSurvival), reply);
      return true;
    }
    case C2SProtocol::C2S_ResetSurvival: {
      // The challenge taken by the start is not given back.
      mFloor = 0;
      pb::GSS2CResetSurvival reply;
      send(static_cast<uint16_t>(S2CProtocol::S2C_ResetSurvival), reply);
      return true;
    }
    case C2SProtocol::C2S_ExitSurvival: {
      mFloor = 0;
      pb::GSS2CExitSurvival reply;
      send(static_cast<uint16_t>(S2CProtocol::S2C_ExitSurvival), reply);
      return true;
    }
    case C2SProtocol::C2S_GetSurvivalRankRewardInfo: {
      pb::GSS2CGetSurvivalRankRewardInfo reply;
      // Two level zones; ranks 1, 2 to 3 and 4 to 10 of each, the first two with a shard too.
      for (int32_t z = 0; z < 2; ++z) {
        auto* group = reply.add_rankrewardgroups();
        group->add_groupinfos(1 + 30 * z);
        group->add_groupinfos(30 + 30 * z);
        // First and last rank of each step; a single rank is written as the pair 1, 1.
        const int32_t ranks[][2] = {{1, 1}, {2, 3}, {4, 10}};
        for (int32_t i = 0; i < 3; ++i) {
          auto* step = group->add_rankrewards();
          step->add_keys(ranks[i][0]);
          step->add_keys(ranks[i][1]);
          auto* reward = step->add_rewards();
          reward->set_type(1002);
          // Drops by 100 per rank step and rises by 50 in the second zone: 300, 200, 100, then
          // 350, 250, 150.
          reward->set_value(300 - 100 * i + 50 * z);
          if (i < 2) {
            auto* shard = step->add_rewards();
            shard->set_type(51001);
            shard->set_value(1);
          }
        }
      }
      send(static_cast<uint16_t>(S2CProtocol::S2C_GetSurvivalRankRewardInfo), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
