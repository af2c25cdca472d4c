#pragma once
// The connector peer's side of the search map: seven strongholds (1 held by the player with two
// giants placed, 3 held by "rival-1" with one defender, 4 held by "rival-2" undefended, the
// others free; a stronghold's detail lists its holder's giants), event points 1 to 21 of which
// 2 and 5 are open, and the attack, finish and
// event-point completion as the server checks them: a finish is accepted only for the
// stronghold of the last accepted attack start and with a result of 0 or 1, and an undefended
// held stronghold is won without a fight only when the finish reports 1 for it; a completion
// only for an open point with result 1. A refused finish comes back with resutl 0 and no
// rewards; an accepted win passes the stronghold to the player, gives supplies and cool-downs.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleSurvey {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  explicit SampleSurvey(std::string playerUuid = "player-1");
  // Answers a search-map request (its id and the message bytes behind the id); false for an id
  // it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kStrongholds = 7;
  static constexpr int32_t kStrongholdDungeon = 1501;  // the fight of every stronghold attack
  static constexpr int32_t kPoints = 3 * kStrongholds;

 private:
  struct Stronghold {
    std::string holder;  // uuid, empty: free
    std::string name;
    int32_t giants = 0;     // placed (the player's) or defending (a rival's)
  };
  std::string mPlayer;
  std::array<Stronghold, kStrongholds + 1> mStrongholds{};  // by id, 0 unused
  std::array<bool, kPoints + 1> mOpenPoints{};              // by id, 0 unused
  int32_t mAttacking = 0;  // stronghold of the last accepted start, 0: none
};

}  // namespace yarv::peer
