/*
 * Starts a team battle round by making the first living unit in teamPlayer order that has not yet
 * acted the current player.
 */
#include "core/HotFix.h"
#include "fight/FightCore.h"
#include "fight/FightUnit.h"

namespace yarv {

void FightCore::SetTeamBattleTurn(int32_t round) {
  YARV_HOTFIX_VOID("FightCore.SetTeamBattleTurn", this, round);
  m_round = round;
  // Cleared before the search, so a round with nobody left to act keeps no player from earlier.
  m_hasCurPlayer = false;
  m_curPlayerUUID.clear();
  for (const auto& u : teamPlayer) {
    if (!u || !IsLived(u->index) || u->isActionCompleted) continue;
    m_hasCurPlayer = true;
    m_curPlayerUUID = u->mPlayerUUID;
    return;
  }
}

}  // namespace yarv
