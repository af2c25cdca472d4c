#pragma once
// The connector peer's side of the team-dungeon rooms, with scripted members: the room list of
// a game (one room of two scripted members, index kListedRoom), creating a room (index
// kCreatedRoom, the player its captain at seat 1), joining a listed room, the conditions, the
// cards, the hero suggestions, the ready state, kicking, exchanging seats, leaving and
// dissolving, and the start and finish of the shared fight. A room the player is in holds the
// player (bringing the sample heroes hero-1, hero-2, hero-4 and hero-6, none chosen) and the
// scripted members "member-2" (seat 2) and "member-3" (seat 3), both ready with their two cards
// chosen; after every change the peer pushes the room info to the player, as the server does to
// every member. The room info names the battle server of SetBattleRoom (none: an empty address
// and port 0). A choice names only cards of the player's own (else SysError 1); a suggestion
// names a card of another member, which it marks (b_set) or clears, and has no reply. The
// start is accepted only from the captain with every member ready (else SysError 1 goes to the
// asker), and the start push carries every member's selected cards, seat by seat, with their
// battle attributes (life, attack, defence and two skills of each hero). The finish
// answers the game and result it was given, with two rewards of one type. In a joined room
// member-2 leads: once the player is ready it starts the fight, and the start is pushed. The
// player leaves the room when its connection closes (PlayerLeft).
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleTeamRooms {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  SampleTeamRooms();
  // The player the rooms seat (the peer's login options).
  void SetPlayer(const std::string& uuid, const std::string& name);
  // The battle server the room info names (port 0: none).
  void SetBattleRoom(const std::string& host, int32_t port);
  // With `on`, the start push's heroes strike for half their attack (at least 1), so that
  // the shared fight lasts more battle rounds than the room has seats.
  void SetLongFight(bool on) { mLongFight = on; }

  // The player's connection closed (its session ended): the player is in no room from now on,
  // so the next session may create or join one.
  void PlayerLeft();

  // Answers a room request (its id and the message bytes behind the id); false for an id it
  // does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kListedRoom = 7;
  static constexpr int32_t kCreatedRoom = 12;
  static constexpr int32_t kSampleGame = 1;

 private:
  struct Card {
    int32_t id = 0;
    int32_t level = 0;
    std::string uuid;
  };
  struct Member {
    std::string uuid;
    std::string name;
    int32_t seat = 0;
    int32_t state = 0;
    bool present = false;
    std::vector<Card> owned;         // the heroes the member brings
    std::vector<std::string> cards;  // selected card uuids
    std::vector<std::pair<std::string, std::string>> suggested;  // (card uuid, suggester uuid)
  };
  const Card* ownedCard(const Member& m, const std::string& uuid) const;
  void pushInfo(const Send& send) const;
  void pushStart(const Send& send) const;
  void resetRoom(int32_t index, bool captain);

  bool mLongFight = false;
  bool mInRoom = false;
  bool mCaptain = false;  // the player leads the room (else member-2 does)
  int32_t mIndex = 0;
  int32_t mGame = kSampleGame;
  int32_t mLow = 1;
  int32_t mHigh = 100;
  int32_t mPermission = 0;
  std::string mBattleHost;
  int32_t mBattlePort = 0;
  Member mMembers[3];  // the player, member-2, member-3
};

}  // namespace yarv::peer
