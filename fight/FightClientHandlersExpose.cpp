// Script exposure of the fight client's requests, camera callbacks and auto-fight manager.
#include "fight/FightAutoFight.h"
#include "fight/FightClient.h"
#include "fight/FightUnit.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The registration hangs on constructing this namespace-scope object, so no call to it appears in
// the code. The names in quotes are what scripts look up; renaming one breaks the scripts that use
// it, even though the C++ still compiles.
const engine::lua::Registration kFightClientHandlersRegistered([] {
  // Fields are exposed beside their setters. _FightStateType has no setter here, so a script that
  // writes it bypasses the authority check in FightClient::SetAuthFightState.
  lua::Class<FightClientAutoFightManager>("FightClient.AutoFightManager")
      .Field<&FightClientAutoFightManager::_IsExecuteState>("_IsExecuteState")
      .Field<&FightClientAutoFightManager::_ExecuteTriggerHeroIndex>("_ExecuteTriggerHeroIndex")
      .Field<&FightClientAutoFightManager::_CurrentConsolePlayerUUID>("_CurrentConsolePlayerUUID")
      .Field<&FightClientAutoFightManager::_FightStateType>("_FightStateType")
      .Method<&FightClientAutoFightManager::set_IsExecuteState>("set_IsExecuteState")
      .Method<&FightClientAutoFightManager::set_ExecuteTriggerHeroIndex>("set_ExecuteTriggerHeroIndex")
      .Method<&FightClientAutoFightManager::set_CurrentConsolePlayerUUID>("set_CurrentConsolePlayerUUID")
      .Method<&FightClientAutoFightManager::Execute>("Execute")
      .Method<&FightClientAutoFightManager::AuthImplementExecute>("AuthImplementExecute")
      .Method<&FightClientAutoFightManager::AuthImplementReadyToFightState>("AuthImplementReadyToFightState");

  // The exposed methods take plain arguments; the handlers that take an event payload are left
  // out. Scripts call OnUICastSkill and get its bool, for example. The camera methods return
  // before their completion callback is known to have run.
  lua::Class<FightClient>("FightClient")
      .Field<&FightClient::AutoFightManager>("AutoFightManager")
      .Field<&FightClient::mCurrentConsolePlayerUUID>("mCurrentConsolePlayerUUID")
      .Method<&FightClient::OnUICastSkill>("OnUICastSkill")
      .Method<&FightClient::BackToStage>("BackToStage")
      .Method<&FightClient::OnEnterExecuteState>("OnEnterExecuteState")
      .Method<&FightClient::OnWaitInput>("OnWaitInput")
      .Method<&FightClient::LockGiantAndResetSelect>("LockGiantAndResetSelect")
      .Method<&FightClient::ProcessGoExecuteGiantCommand>("ProcessGoExecuteGiantCommand")
      .Method<&FightClient::ForceToSetAuthFightStateAtReadytoFight>("ForceToSetAuthFightStateAtReadytoFight")
      .Method<&FightClient::SetCurrentConsolePlayerUUID>("SetCurrentConsolePlayerUUID")
      .Method<&FightClient::EnsureLivingTarget>("EnsureLivingTarget")
      .Method<&FightClient::GetLivingUnitsOfGroup>("GetLivingUnitsOfGroup");
});

}  // namespace
}  // namespace yarv
