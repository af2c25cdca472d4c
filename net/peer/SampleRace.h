#pragma once
// The battle peer's side of the runner race (battle mode): the login is answered as the peer's
// options say; a loading request gets the race (game type 2, game id kGameId) with both players'
// data, the opponent's first (abilities (1, 2) for the local player, (6, 2) for the opponent; each
// racer with the heroes 1001 and 1003); a
// loaded report gets the loaded notice and the game start (frame 0); a game over gets the server's
// game over of the race (withheld with ScriptedPeer::withholdReplies(8)); an exit gets the exit
// notice of its type.
//
// Peer thread only: the peer calls Answer for each packet of the race.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleRace {
 public:
  using Send = std::function<void(uint8_t id, const google::protobuf::MessageLite& reply)>;
  static constexpr int32_t kGameType = 2;
  static constexpr int32_t kGameId = 77;

  // Answers a race packet (its pid and body); false for a pid it does not answer.
  bool Answer(uint8_t pid, const std::vector<uint8_t>& body, const Send& send);
  void SetPlayers(std::string local, std::string opponent) {
    mLocal = std::move(local);
    mOpponent = std::move(opponent);
  }

 private:
  std::string mLocal = "player-1";
  std::string mOpponent = "player-2";
};

}  // namespace yarv::peer
