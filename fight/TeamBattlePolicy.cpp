/*
 * Picks which connected player hosts a team-battle turn, and holds the two function slots through
 * which the fight code reads and sets the timeline's task-id counter.
 */
#include "fight/TeamBattlePolicy.h"

#include <algorithm>

#include "core/HotFix.h"

namespace yarv {

std::string TeamBattlePolicy::HostOfTurn(const std::string& turnPlayer, const std::vector<std::string>& seats,
                                         const std::set<std::string>& away) {
  YARV_HOTFIX_AS(std::string, "TeamBattlePolicy.HostOfTurn", turnPlayer, &seats, &away);
  const bool seated = std::find(seats.begin(), seats.end(), turnPlayer) != seats.end();
  // With seats A, B, C and A away, A's turn falls through to the loop and goes to B.
  if (!turnPlayer.empty() && seated && !away.contains(turnPlayer)) return turnPlayer;
  for (const auto& seat : seats)
    if (!away.contains(seat)) return seat;
  return {};
}

// Filled once at start-up by the timeline; kept across resets.
std::function<int32_t()>& TeamBattleSlots::TimeLineTaskId() {
  static std::function<int32_t()> slot;
  return slot;
}

std::function<void(int32_t)>& TeamBattleSlots::SetTimeLineTaskId() {
  static std::function<void(int32_t)> slot;
  return slot;
}

}  // namespace yarv
