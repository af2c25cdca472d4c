#pragma once
// The connector peer's side of the runner league, as a server of the sample league: season 3 at
// score 1200 with the abilities (1, 1) and (2, 1), one race band and one season band; an upgrade
// raises the ability's level by one (a new ability starts at 2); a match is answered with the
// battle server set by SetBattleServer; a cancel and the season reward (500 of type 1) succeed.
// The race result (209) is pushed by the caller with Finish().
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/messages/replies_a.pb.h"

namespace yarv::peer {

class SampleLeague {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers a league request (its id and the message bytes behind the id); false for an id it
  // does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);
  void SetBattleServer(std::string host, int32_t port) {
    mHost = std::move(host);
    mPort = port;
  }
  // The race result the game server pushes after a race: won, score 1230, combo 3, 80 of type 1.
  static gorun::protobuf::GSS2CFinishParkourMatch Finish();

 private:
  std::map<int32_t, int32_t> mLevels{{1, 1}, {2, 1}};
  std::string mHost = "127.0.0.1";
  int32_t mPort = 0;
};

}  // namespace yarv::peer
