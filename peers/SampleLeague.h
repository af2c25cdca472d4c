#pragma once
// The connector peer's side of the runner league, as a server of the sample league: season 3 at
// score 1200 (combo 2) with the abilities (1, 1) and (2, 1), one race band (a win pays 100 of type
// 1, a loss 20) and one season band; an upgrade raises the ability's level by one (a new ability
// starts at 2); a match is answered with the battle server set by SetBattleServer; a cancel and
// the season reward (500 of type 1) succeed. Finish() settles a race and makes the race result the
// game server pushes (209): a win adds 30 to the score and 1 to the combo, a loss takes 20 off
// the score (not below 0) and ends the combo; the band's rewards of that outcome.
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
  // Settles a race: the race result the game server pushes after it (from the start: won, score
  // 1230, combo 3, 100 of type 1; lost, score 1180, combo 0, 20 of type 1). Later league
  // information carries the new score and combo.
  gorun::protobuf::GSS2CFinishParkourMatch Finish(bool won);

 private:
  std::map<int32_t, int32_t> mLevels{{1, 1}, {2, 1}};
  int32_t mScore = 1200;
  int32_t mCombo = 2;
  std::string mHost = "127.0.0.1";
  int32_t mPort = 0;
};

}  // namespace yarv::peer
