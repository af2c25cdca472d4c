#pragma once
// The connector peer's side of the giant challenge, the endless tower and the ladder, as a
// server of the sample data: the challenge giant of dungeon 1301 (four bars of 10000, two
// attempts, three damage rewards, a ranking of the player first and two rivals sent out of rank
// order), each start with a fresh seed and a finish accepted only with
// the seed of the last start; the tower (activity type 4, JSON in the activity message) standing
// at level 3 whose fight is dungeon 1401, its log and buffs, the attack answered and the level
// advanced on a win, a refresh back to level 1 (the log kept), a wipe of one buff per tier, an
// empty tower team (the client's first hero then takes slot 0); the ladder's standing, ranking, record and opponents (a
// robot of monster groups 91 and 92 at rank 12, a player at rank 3), the attack and the finish.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleModes {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers a mode request (its id and the message bytes behind the id); false for an id it does
  // not answer (or an activity of another type).
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kGiantDungeon = 1301;
  static constexpr int32_t kTowerDungeon = 1401;
  static constexpr int32_t kRobotRank = 12;

 private:
  int32_t mStarts = 0;
  int32_t mSeed = 0;         // of the last giant start; 0: none
  int32_t mGiantTimes = 2;   // attempts left
  int32_t mTotalDamage = 0;
  int32_t mTowerLevel = 3;
  int32_t mTowerTop = 3;  // the highest level reached: the log covers the levels below it
  int32_t mTowerStar = 6;
  int32_t mLadderStars = 4;
  int32_t mAttackedRank = 0;  // of the last ladder attack; 0: none
};

}  // namespace yarv::peer
