// Script exposure of the fight session, its per-mode sessions and clients, the fight data and the
// fight-result service.
#include <memory>

#include "fight/FightClient.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightResultService.h"
#include "fight/FightServe.h"
#include "fight/FightUnit.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// Scripts see the state as the plain number of the scoped enum, the same numbers that the class
// entry registers as `prepare`, `fighting` and `end`. A script that finds `_State` equal to 2 has
// found a session at `end`.
int32_t StateOf(FightServe& s) { return static_cast<int32_t>(s._State); }
// The cast has no range check. The enum's underlying type is int32_t, so a number such as 7 is
// held as it is and equals none of the three named states. Writing here changes the field alone:
// setting 2 stops Update, but runs none of FightClose's steps, so the engine stays registered and
// the panel stays open.
void SetStateOf(FightServe& s, int32_t v) { s._State = static_cast<FightServe::FightState>(v); }

// The factory behind the `New` of each session type. S needs a public default constructor. As
// every session's constructor ends with its CreateClient, the object that reaches the script
// already has its client.
template <class S>
std::shared_ptr<S> NewSession() {
  // A shared pointer lets the script and C++ hold the same session; it lives until the last of
  // them lets go.
  return std::make_shared<S>();
}

// Registers a per-mode session as FightServe plus its own factory. Nothing else needs registering
// for the modes: the base entry holds pointers to FightServe's virtual methods, and a call through
// such a pointer runs the override of the object at hand. `Update` on a SuperGiantFightServe
// therefore runs that class's Update.
template <class S>
void Session(const char* name) {
  // The word `template` is needed before Base and Static because the type of the chain depends on
  // S; without it the `<` would be parsed as a comparison.
  lua::Class<S>(name).template Base<FightServe>().template Static<&NewSession<S>>("New");
}

// The same factory for clients. A client made here belongs to no session until it is assigned to a
// session's `fightClient`.
template <class C>
std::shared_ptr<C> NewClient() {
  return std::make_shared<C>();
}

// This object exists for the effect of its constructor, which takes the lambda during static
// initialisation; nothing refers to it by name afterwards. Inside, the base classes are described
// before the classes that name them in Base.
const engine::lua::Registration kFightSessionExposed([] {
  // The three constants are written as literals and have to be kept equal to FightState by hand.
  // `FightResult` goes through the accessors, so it reads StillFight without an engine and a write
  // is then dropped. A virtual method added to FightServe needs its own line here before scripts
  // can call it.
  lua::Class<FightServe>("FightServe")
      .Static<&NewSession<FightServe>>("New")
      .Constant("prepare", 0)
      .Constant("fighting", 1)
      .Constant("end", 2)
      .Field<&FightServe::heroes>("heroes")
      .Field<&FightServe::dungeonMonsterData>("dungeonMonsterData")
      .Field<&FightServe::fightClient>("fightClient")
      .Field<&FightServe::core>("core")
      .Field<&FightServe::selectTargetIndex>("selectTargetIndex")
      .Field<&FightServe::_EnemyCanFight>("_EnemyCanFight")
      .Field<&FightServe::isLoadData>("isLoadData")
      .Field<&FightServe::isPerformance>("isPerformance")
      .Property<&StateOf, &SetStateOf>("_State")
      .Field<&FightServe::currentRound>("currentRound")
      .Field<&FightServe::autoFightRound>("autoFightRound")
      .Field<&FightServe::firstEnemyAttack>("firstEnemyAttack")
      .Property<&FightServe::GetFightResult, &FightServe::SetFightResult>("FightResult")
      .Method<&FightServe::Open>("Open")
      .Method<&FightServe::Close>("Close")
      .Method<&FightServe::CreateClient>("CreateClient")
      .Method<&FightServe::AddBuff>("AddBuff")
      .Method<&FightServe::Update>("Update")
      .Method<&FightServe::OnEndFight>("OnEndFight")
      .Method<&FightServe::KeppHpOrPowerToNextFight>("KeppHpOrPowerToNextFight")
      .Method<&FightServe::SendEndEvent>("SendEndEvent")
      .Method<&FightServe::NoticeStagePerformanceFinish>("NoticeStagePerformanceFinish")
      .Method<&FightServe::OnGetFightData>("OnGetFightData")
      .Method<&FightServe::FightPrepare>("FightPrepare")
      .Method<&FightServe::FightStartFighting>("FightStartFighting")
      .Method<&FightServe::FightClose>("FightClose")
      .Method<&FightServe::OnOneActionEnd>("OnOneActionEnd")
      .Method<&FightServe::OnNewRound>("OnNewRound")
      .Method<&FightServe::ComboCheck>("ComboCheck")
      .Method<&FightServe::IsExecuteState>("IsExecuteState")
      .Method<&FightServe::SetAutoFightOneRound>("SetAutoFightOneRound")
      .Method<&FightServe::IsAutoFight>("IsAutoFight")
      .Method<&FightServe::AutoFight>("AutoFight")
      .Method<&FightServe::OneAutoFight>("OneAutoFight")
      .Method<&FightServe::OneEnemyAutoFight>("OneEnemyAutoFight")
      .Method<&FightServe::AutoSelectTargetCastSkill>("AutoSelectTargetCastSkill")
      .Method<&FightServe::PlayerAutoSelectTarget>("PlayerAutoSelectTarget")
      .Method<&FightServe::EnemyAtuoSelectTarget>("EnemyAtuoSelectTarget")
      .Method<&FightServe::OnUICastSkill>("OnUICastSkill")
      .Method<&FightServe::OnUIAttackTarget>("OnUIAttackTarget")
      .Method<&FightServe::OnUISelectTarget>("OnUISelectTarget")
      .Method<&FightServe::OnUIExecuteTarget>("OnUIExecuteTarget")
      .Method<&FightServe::OnImplementHeroReFormationFromUI>("OnImplementHeroReFormationFromUI")
      .Method<&FightServe::OnImplementSupportHeroFromUI>("OnImplementSupportHeroFromUI")
      .Method<&FightServe::OnUINormalAttack>("OnUINormalAttack")
      .Method<&FightServe::OnTryExecute>("OnTryExecute")
      .Method<&FightServe::OnFightQTEResult>("OnFightQTEResult");
  Session<DungeonFight>("DungeonFight");
  Session<ArenaFightServe>("ArenaFightServe");
  Session<GuildFightServe>("GuildFightServe");
  Session<SurveyFightServe>("SurveyFightServe");
  Session<SurvivalTrainingFightServe>("SurvivalTrainingFightServe");
  Session<EndlessTowerFightServe>("EndlessTowerFightServe");
  Session<SuperGiantFightServe>("SuperGiantFightServe");
  Session<AIParkourFightServe>("AIParkourFightServe");

  // The client has its own `selectTargetIndex`, separate from the session's field of the same
  // name; assigning one does not change the other.
  lua::Class<FightClient>("FightClient")
      .Static<&NewClient<FightClient>>("New")
      .Field<&FightClient::selectTargetIndex>("selectTargetIndex")
      .Field<&FightClient::selectGorunGroup>("selectGorunGroup")
      .Field<&FightClient::mHadNormalAttackGiant>("mHadNormalAttackGiant")
      .Field<&FightClient::mIsNormalAttackTriggerExecute>("mIsNormalAttackTriggerExecute")
      .Field<&FightClient::IsSupportHeroHintStatus>("IsSupportHeroHintStatus")
      .Field<&FightClient::mHostRoundPlayerUUID>("mHostRoundPlayerUUID")
      .Method<&FightClient::Open>("Open")
      .Method<&FightClient::Close>("Close")
      .Method<&FightClient::FightPrepare>("FightPrepare")
      .Method<&FightClient::FightStartFighting>("FightStartFighting")
      .Method<&FightClient::Execute>("Execute")
      .Method<&FightClient::ClearData>("ClearData")
      .Method<&FightClient::PlayMusic>("PlayMusic")
      .Method<&FightClient::OnReciveAction>("OnReciveAction")
      .Method<&FightClient::OnReciveParseAction>("OnReciveParseAction")
      .Method<&FightClient::OnOneActionEnd>("OnOneActionEnd")
      .Method<&FightClient::OnOneStageComingCurtain>("OnOneStageComingCurtain")
      .Method<&FightClient::OnPlayAnimationOK>("OnPlayAnimationOK")
      .Method<&FightClient::ResetHeroAction>("ResetHeroAction")
      .Method<&FightClient::SetTargetIndex>("SetTargetIndex")
      .Method<&FightClient::CheckHasOperationAuthority>("CheckHasOperationAuthority");
  lua::Class<DungeonFightClient>("DungeonFightClient").Base<FightClient>().Static<&NewClient<DungeonFightClient>>("New");
  lua::Class<SuperGiantFightClient>("SuperGiantFightClient").Base<FightClient>().Static<&NewClient<SuperGiantFightClient>>("New");
  // SysnData is registered for this client type alone, while the rest of its script surface comes
  // from the FightClient entry.
  lua::Class<SurveyFightClient>("SurveyFightClient")
      .Base<FightClient>()
      .Static<&NewClient<SurveyFightClient>>("New")
      .Method<&SurveyFightClient::SysnData>("SysnData");

  // No `New` is registered, so scripts work on FightData objects that C++ hands them. The map name
  // goes through its getter and setter; the other data members are bound directly.
  lua::Class<FightData>("FightData")
      .Field<&FightData::heroes>("heroes")
      .Field<&FightData::monsters>("monsters")
      .Field<&FightData::dungeonActions>("dungeonActions")
      .Property<&FightData::FightMapName, &FightData::SetFightMapName>("FightMapName")
      .Field<&FightData::mPlayerUUIDDict>("mPlayerUUIDDict")
      .Method<&FightData::FixActions>("FixActions");

  // The script name carries the namespace as a dotted prefix, so scripts look the class up as
  // `YarvGame.FightResultService`.
  lua::Class<YarvGame::FightResultService>("YarvGame.FightResultService")
      .Method<&YarvGame::FightResultService::registerEvent>("registerEvent")
      .Method<&YarvGame::FightResultService::unregisterEvent>("unregisterEvent");
});

}  // namespace
}  // namespace yarv
