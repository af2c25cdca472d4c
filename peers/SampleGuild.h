#pragma once
// The connector peer's side of guilds, guild war and guild dungeon overviews: every guild
// request is answered as a server of two sample guilds keeps them ("guild-1" "Forge Guild",
// level 3, and "guild-2" "Anvil Hall", each with two members, "member-2" offline since 1500 and
// "member-3" online, and with the player once the player is in it). Pages report two pages; a
// search lists the guilds whose name holds the key (all for an empty key); an unknown guild or
// member is refused with result 1. The player starts in no guild: creating or joining puts the
// player in the guild and pushes the join notice (120), refused with E_HasGuild while the player
// is in one; leaving or dissolving takes the player out and pushes the exit notice (121),
// refused with E_NoGuild outside a guild. A donation chest is received once (resutl 0), a second time refused with 1; the war
// player has three cards of 1200, 800 and 0 battle points and two battle records; the war
// start puts each given card index N, as card "card-N", at its position on the offensive side
// against one defender (card 1003). The
// dungeon overview's hit points lie above 32 bits. The dungeon fight's start and finish are
// SampleDungeons' (peers/SampleDungeons.h).
//
// A fresh login (not a relogin) starts the guild anew. Peer thread only: the peer calls Answer
// for each proxied request.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleGuild {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers a guild request (its id and the message bytes behind the id); false for an id it
  // does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);
  // The player's uuid in its guild's member list and the war's own side ("player-1" by default).
  void SetPlayer(std::string uuid) { mPlayer = std::move(uuid); }

  static constexpr int64_t kDungeonTotalHp = 5000000000;
  static constexpr int64_t kDungeonCurrentHp = 3000000001;

 private:
  // The members a guild lists: its two, and the player when the player is in it.
  int32_t MemberCount(const std::string& uuid) const;

  std::string mPlayer = "player-1";
  std::string mMyGuild;      // the player's guild, empty when none
  uint32_t mChestState = 1;  // chest 0 received
  int32_t mTodayContribution = 20;
};

}  // namespace yarv::peer
