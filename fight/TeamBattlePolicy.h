#pragma once
// PROVISIONAL team-battle policy: the turn order, who plays a turn whose player is away, and when
// a client catches up from the battle server's snapshot. Nothing fixes these yet; every client
// must apply the same policy, so change it on all of them at once.
//
//   Turn order  the engine's own: a turn belongs to the owner of the first living hero that has
//               not acted (slot order); when no such hero is left the enemies' turn follows
//               (turn player empty). One battle-server round carries one turn.
//   Host        the turn's player while connected; the enemies' turn and the turn of a player
//               who is away go to the first connected player in seat order. A player's turn is
//               recorded under that player, the enemies' turn under its host: a client takes an
//               enemies' turn only from the seat it finds hosting it.
//   Catch-up    after a rejected or unreadable record, after a relogin, and when a record names a
//               round other than the one running: the client asks for the snapshot and rebuilds
//               its engine from it.
//
// Also here: what the team battle asks of the timeline above this folder (filled by fightview).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace yarv {

struct TeamBattlePolicy {
  // The seed both generators are reset to at the start of every round.
  static constexpr int32_t kRoundSeed = 100;
  // The host of a turn of `turnPlayer` (empty: the enemies'); empty when nobody is connected.
  static std::string HostOfTurn(const std::string& turnPlayer, const std::vector<std::string>& seats,
                                const std::set<std::string>& away);
};

struct TeamBattleSlots {
  // The timeline's task-id counter (an empty slot: 0).
  static std::function<int32_t()>& TimeLineTaskId();
  // Sets the timeline's task-id counter (an empty slot: nothing).
  static std::function<void(int32_t)>& SetTimeLineTaskId();
};

}  // namespace yarv
