#pragma once
// The battle peer's side of the runner race (battle mode): the login is answered as the peer's
// options say; a loading request gets the race (game type 2, game id kGameId) with both players'
// data, the opponent's first (abilities (1, 2) for the local player, (6, 2) for the opponent; each
// racer with the heroes 1001 and 1003); a
// loaded report gets the loaded notice and the game start (frame 0); a game over gets the server's
// game over of the race (withheld with ScriptedPeer::withholdReplies(8)) and, the first time in a
// race, ends the race: the local player's result from the client's list goes to `over` (what the
// battle server tells the game server); an exit gets the exit notice of its type.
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
  // A race's end: the player's uuid and result (1 won, 0 lost) as the client reported it.
  using Over = std::function<void(const std::string& uuid, int32_t result)>;
  static constexpr int32_t kGameType = 2;
  static constexpr int32_t kGameId = 77;

  // Answers a race packet (its pid and body); false for a pid it does not answer. A game over
  // whose list has no result for the local player (or does not parse) ends nothing.
  bool Answer(uint8_t pid, const std::vector<uint8_t>& body, const Send& send, const Over& over = {});
  void SetPlayers(std::string local, std::string opponent) {
    mLocal = std::move(local);
    mOpponent = std::move(opponent);
  }

 private:
  std::string mLocal = "player-1";
  std::string mOpponent = "player-2";
  bool mEnded = false;  // this race's end was told; a loading starts the next race
};

}  // namespace yarv::peer
