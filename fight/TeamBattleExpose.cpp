// Script exposure of the team-battle session.
#include <memory>

#include "fight/TeamBattleFightServe.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The constructor already creates the fight client, but the battle manager learns of the session
// only in Open.
std::shared_ptr<TeamBattleFightServe> NewTeamBattle() { return std::make_shared<TeamBattleFightServe>(); }

const engine::lua::Registration kTeamBattleExposed([] {
  // TurnPlayer gives an empty string when no living player still has to act, which the session
  // treats as the enemies' turn.
  lua::Class<TeamBattleFightServe>("TeamBattleFightServe")
      .Base<FightServe>()
      .Static<&NewTeamBattle>("New")
      .Field<&TeamBattleFightServe::mLocalPlayerUUID>("mLocalPlayerUUID")
      .Field<&TeamBattleFightServe::mBattleRound>("mBattleRound")
      .Method<&TeamBattleFightServe::OnBattleRoundStart>("OnBattleRoundStart")
      .Method<&TeamBattleFightServe::TurnPlayer>("TurnPlayer")
      .Method<&TeamBattleFightServe::IsHosting>("IsHosting");
});

}  // namespace
}  // namespace yarv
