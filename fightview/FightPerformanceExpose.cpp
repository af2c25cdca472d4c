// Script exposure of the fight performance, the fight stage and its slot and stage-copy
// components. Enumerations travel as their numbers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "fightview/FightMoveCache.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightStage.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// Binds the native fight classes to script names and adapts the members that cannot be bound as
// they are. Plain fields and methods are registered by member pointer; small free functions step
// in where a reference wrapper must become a raw pointer, an enumeration a number, or a filled
// list a return value. FightPerformance is registered under the same name in several blocks, so
// all of them have to be read to know what scripts can reach. The wrappers keep no state of their
// own.
FightStage* StageOf(FightPerformance& p) { return p.fightStage.get(); }
// Replaces the whole reference. Methods such as HideAllCharacter and MoveCameraToStage check for a
// null stage, so the fight copes with having none.
void SetStageOf(FightPerformance& p, FightStage* stage) { p.fightStage = engine::Ref<FightStage>(stage); }
// The cast makes the numbers part of the contract with scripts: renumbering FightResult changes
// what they compare against.
int32_t FightResultOf(FightPerformance& p) { return static_cast<int32_t>(p._FightResult); }
int32_t ResultTypeOf(FightPerformance& p) { return static_cast<int32_t>(p._ResultFightPerformanceType); }
engine::Component* MainActorOf(FightPerformance& p) { return p.mainActor(); }
void SetMainActorOf(FightPerformance& p, engine::Component* c) { p.set_mainActor(c); }
// Scripts get the length only, not the queued actions. The unsigned size is narrowed to a signed
// 32-bit number: three waiting actions read as 3, an empty queue as 0.
int32_t ActionsWaiting(FightPerformance& p) { return static_cast<int32_t>(p.actionQueue.size()); }
engine::Transform* StageCameraOf(FightStage& s) { return s.stageCamera.get(); }
// The creation calls that fill a list answer it to scripts instead.
std::vector<engine::Ref<engine::SceneObject>> InitHeroInfoOf(FightPerformance& p, int32_t fightAreaId,
                                                             std::vector<std::shared_ptr<FightUnit>> herosInfo) {
  // The list starts empty on each call, so the answer holds just what this call of InitHeroInfo
  // put in.
  std::vector<engine::Ref<engine::SceneObject>> list;
  p.InitHeroInfo(fightAreaId, herosInfo, list);
  return list;
}
std::vector<engine::Ref<engine::SceneObject>> InitGiantInfoOf(FightPerformance& p,
                                                              std::shared_ptr<Dungeon::DAFightArea> fightArea) {
  std::vector<engine::Ref<engine::SceneObject>> list;
  p.InitGiantInfo(fightArea, list);
  return list;
}
std::vector<engine::Ref<Game::Creature>> GenerateActorsOf(FightPerformance& p,
                                                          std::vector<engine::Ref<Game::Creature>> actors) {
  // actors is this function's own copy and serves as input and output: GenerateActors works on it
  // and the result is returned, while the vector the caller passed stays as it was. A script
  // therefore has to use the return value.
  p.GenerateActors(actors);
  return actors;
}
// Read at each access rather than stored, so a replaced instance is seen at once; the answer can
// be null.
FightMoveCache* InstanceOfMoveCache() { return FightMoveCache::instance.get(); }
// The callback is moved on, so this wrapper keeps nothing. The cache reaches the script as the
// callback's argument, not as a return value.
void FightMoveCacheCreate(std::function<void(FightMoveCache*)> inited) { FightMoveCache::Create(std::move(inited)); }
std::vector<engine::Vec3> MovePathOf(FightMoveCache& c) {
  // The path sits behind a pointer that may be null. Scripts then get an empty list, so a missing
  // path and one without points look alike. Otherwise they get a copy, and changing it does not
  // alter the native path.
  return c.heroRandomMovePath ? *c.heroRandomMovePath : std::vector<engine::Vec3>{};
}
engine::Collider* MoveZoneOf(FightMoveCache& c) { return c.m_MoveBoundsBoxCollider.get(); }
int32_t SizeTypeOf(int32_t sizeType) { return static_cast<int32_t>(FightPerformance::GetSizeType(sizeType)); }
// The vector returned is a new one at each read, but its shared pointers lead to the same units.
// Changing a unit's life through it changes the fight, while adding or removing entries touches
// only the copy. The enemy list below works alike.
std::vector<std::shared_ptr<FightUnit>> TeamPlayerOf(FightPerformance& p) { return p._TeamPlayer(); }
std::vector<std::shared_ptr<FightUnit>> TeamEnemyOf(FightPerformance& p) { return p._TeamEnemy(); }

// The lambda captures nothing and names only functions and members, so no fight has to exist for
// the registration. The object is not used by name afterwards; it is there for its constructor.
const engine::lua::Registration kFightPerformanceExposed([] {
  // Each line ties a member to a string, and scripts know only the string. A renamed C++ member is
  // caught by the compiler, whereas a changed string shows up only when a script runs. A property
  // given one function has a getter only, as _FightResult does; fightStage and mainActor name a
  // setter too.
  lua::Class<FightPerformance>("FightPerformance")
      .Property<&StageOf, &SetStageOf>("fightStage")
      .Property<&MainActorOf, &SetMainActorOf>("mainActor")
      .Property<&FightResultOf>("_FightResult")
      .Property<&ResultTypeOf>("_ResultFightPerformanceType")
      .Property<&ActionsWaiting>("actionQueueCount")
      .Field<&FightPerformance::idBGM>("idBGM")
      .Field<&FightPerformance::fightUniqueID>("fightUniqueID")
      .Field<&FightPerformance::sceneName>("sceneName")
      .Field<&FightPerformance::mCurrentConsolePlayerUUID>("mCurrentConsolePlayerUUID")
      .Field<&FightPerformance::_MaxRound>("_MaxRound")
      .Field<&FightPerformance::_IsPlayingStory>("_IsPlayingStory")
      .Field<&FightPerformance::_ShowFinishUI>("_ShowFinishUI")
      .Field<&FightPerformance::isPlayAnimation>("isPlayAnimation")
      .Field<&FightPerformance::isReciveNewActionExceptCreate>("isReciveNewActionExceptCreate")
      .Field<&FightPerformance::mLastFightPerformanceActionType>("mLastFightPerformanceActionType")
      .Field<&FightPerformance::m_newRound>("m_newRound")
      .Field<&FightPerformance::isSpecStage>("isSpecStage")
      .Field<&FightPerformance::qteResultCount>("qteResultCount")
      .Field<&FightPerformance::playedEffecId>("playedEffecId")
      .Method<&FightPerformance::OnFightPrepare>("OnFightPrepare")
      .Method<&FightPerformance::OnFightClose>("OnFightClose")
      .Method<&FightPerformance::ClearData>("ClearData")
      .Method<&FightPerformance::ReadyToFight>("ReadyToFight")
      .Method<&FightPerformance::PlayBGMusic>("PlayBGMusic")
      .Method<&FightPerformance::ImplementFinishFight>("ImplementFinishFight")
      .Method<&FightPerformance::GotoDungeonSettlementUI>("GotoDungeonSettlementUI")
      .Method<&FightPerformance::GotoEndlessTowerSettlementUI>("GotoEndlessTowerSettlementUI")
      .Method<&FightPerformance::GotoArenaSettlementUI>("GotoArenaSettlementUI")
      .Method<&FightPerformance::GotoSurveyAttackStrongholdSettlementUI>("GotoSurveyAttackStrongholdSettlementUI")
      .Method<&FightPerformance::GotoSurveyAttackEventPointSettlementUI>("GotoSurveyAttackEventPointSettlementUI")
      .Method<&FightPerformance::GotoGuildBattleSettlementUI>("GotoGuildBattleSettlementUI")
      .Method<&FightPerformance::OnPlayEnd>("OnPlayEnd")
      .Method<&FightPerformance::CloseEXUI>("CloseEXUI")
      .Method<&FightPerformance::ReCaculateActorBehaviour>("ReCaculateActorBehaviour")
      .Method<&FightPerformance::NotifyUIFighterUpdateFightState>("NotifyUIFighterUpdateFightState")
      .Method<&FightPerformance::IsPlayerUnit>("IsPlayerUnit")
      .Method<&FightPerformance::IsSameTeam>("IsSameTeam")
      .Method<&FightPerformance::IsLived>("IsLived")
      .Method<&FightPerformance::IsLiveAndNotYetAction>("IsLiveAndNotYetAction")
      .Method<&FightPerformance::IsSameGroup>("IsSameGroup")
      .Method<&FightPerformance::IsSameColumn>("IsSameColumn")
      .Method<&FightPerformance::IsSameRow>("IsSameRow")
      .Method<&FightPerformance::FightUnitDead>("FightUnitDead")
      .Method<&FightPerformance::PlayHumanDeadStage>("PlayHumanDeadStage")
      .Method<&FightPerformance::PlayGiantDeadStage>("PlayGiantDeadStage")
      .Method<&FightPerformance::OnDeadSmoke>("OnDeadSmoke")
      .Method<&FightPerformance::OnDeadEnd>("OnDeadEnd")
      .Method<&FightPerformance::ReviveHero>("ReviveHero")
      .Method<&FightPerformance::ReviveOneGiant>("ReviveOneGiant")
      .Method<&FightPerformance::ImplementHeroReFormation>("ImplementHeroReFormation")
      .Method<&FightPerformance::HideAllCharacter>("HideAllCharacter")
      .Method<&FightPerformance::ShowAllCharacter>("ShowAllCharacter")
      .Method<&FightPerformance::GetTargetGiant>("GetTargetGiant")
      .Method<&FightPerformance::SetBrokenEffect>("SetBrokenEffect")
      .Method<&FightPerformance::ClearBrokenEffect>("ClearBrokenEffect")
      .Method<&FightPerformance::AddBrokenPartEffect>("AddBrokenPartEffect")
      .Method<&FightPerformance::GetBrokenEffectPath>("GetBrokenEffectPath")
      .Method<&FightPerformance::IsHaveSmokeEffectGorun>("IsHaveSmokeEffectGorun");
  // stageCamera has a getter only, while SeeGiantOffset is bound as a field: it is the same value
  // that FocusGiant writes when it locks a giant.
  lua::Class<FightStage>("FightStage")
      .Property<&StageCameraOf>("stageCamera")
      .Field<&FightStage::SeeGiantOffset>("SeeGiantOffset")
      .Field<&FightStage::isRegEvent>("isRegEvent")
      .Method<&FightStage::ReadyToFight>("ReadyToFight")
      .Method<&FightStage::VictoryStatus>("VictoryStatus")
      .Method<&FightStage::ActorStun>("ActorStun")
      .Method<&FightStage::ActorReadyToFight>("ActorReadyToFight")
      .Method<&FightStage::HideAllHero>("HideAllHero")
      .Method<&FightStage::ShowAllHero>("ShowAllHero")
      .Method<&FightStage::GetActorGameObject>("GetActorGameObject")
      .Method<&FightStage::ImplementHeroDeadStatus>("ImplementHeroDeadStatus")
      .Method<&FightStage::ImplementHeroReFormation>("ImplementHeroReFormation")
      .Method<&FightStage::Clear>("Clear");
  // SetActor, PlayActor and ChangeParam are also names in FightStageAnimationReceive below. The
  // class in the member pointer decides which one runs, so a line copied between the two blocks
  // needs that class changed as well.
  lua::Class<FightStageActor>("FightStageActor")
      .Field<&FightStageActor::effectOffset>("effectOffset")
      .Field<&FightStageActor::playedStunEffecId>("playedStunEffecId")
      .Method<&FightStageActor::SetActor>("SetActor")
      .Method<&FightStageActor::PlayActor>("PlayActor")
      .Method<&FightStageActor::ChangeParam>("ChangeParam")
      .Method<&FightStageActor::HandlerEvent>("HandlerEvent")
      .Method<&FightStageActor::PlayVictoryStatus>("PlayVictoryStatus")
      .Method<&FightStageActor::PlayStun>("PlayStun")
      .Method<&FightStageActor::PlayReadyToFight>("PlayReadyToFight")
      .Method<&FightStageActor::OnDeadStatus>("OnDeadStatus");
  lua::Class<FightStageAnimationReceive>("FightStageAnimationReceive")
      .Method<&FightStageAnimationReceive::SetComponent>("SetComponent")
      .Method<&FightStageAnimationReceive::ReSetComponent>("ReSetComponent")
      .Method<&FightStageAnimationReceive::SetActor>("SetActor")
      .Method<&FightStageAnimationReceive::PlayStageAnimation>("PlayStageAnimation")
      .Method<&FightStageAnimationReceive::PlayActor>("PlayActor")
      .Method<&FightStageAnimationReceive::ChangeParam>("ChangeParam");
  // InitHeroInfo, InitGiantInfo and GenerateActors are bound to the wrappers above, so they return
  // their list to scripts, unlike the C++ calls of the same names. GetSizeType is registered as
  // static and needs no FightPerformance.
  lua::Class<FightPerformance>("FightPerformance")
      .Property<&TeamPlayerOf>("_TeamPlayer")
      .Property<&TeamEnemyOf>("_TeamEnemy")
      .Method<&InitHeroInfoOf>("InitHeroInfo")
      .Method<&InitGiantInfoOf>("InitGiantInfo")
      .Method<&FightPerformance::CreateNewHero>("CreateNewHero")
      .Method<&FightPerformance::CreateNewGiant>("CreateNewGiant")
      .Method<&FightPerformance::RemoveHeroModels>("RemoveHeroModels")
      .Method<&GenerateActorsOf>("GenerateActors")
      .Method<&FightPerformance::WrappedPushPlayerPatrolState>("WrappedPushPlayerPatrolState")
      .Method<&FightPerformance::WrappedPushGorunPatrolState>("WrappedPushGorunPatrolState")
      .Method<&FightPerformance::PlayerPushPatrolState>("PlayerPushPatrolState")
      .Method<&FightPerformance::GorunPushPatrolState>("GorunPushPatrolState")
      .Static<&SizeTypeOf>("GetSizeType")
      .Method<&FightPerformance::GetPlayerUUIDByUnitIndex>("GetPlayerUUIDByUnitIndex")
      .Method<&FightPerformance::GetIndexByCreature>("GetIndexByCreature")
      .Method<&FightPerformance::isPlayRoundEnd>("isPlayRoundEnd");
  // Create and instance belong to the class, so a script can use them before it holds a cache; the
  // path, the zone and isReady need an object.
  lua::Class<FightMoveCache>("FightMoveCache")
      .Static<&FightMoveCacheCreate>("Create")
      .Property<&MovePathOf>("heroRandomMovePath")
      .Property<&MoveZoneOf>("m_MoveBoundsBoxCollider")
      .StaticProperty<&InstanceOfMoveCache>("instance")
      .Field<&FightMoveCache::isReady>("isReady");
});



// The grade handlers take their event arrays; scripts pass the values themselves.
void ClientQTEChangeServerOf(FightPerformance& p, int32_t grade, int32_t kind) {
  // The order is fixed, grade first and kind second: grade 2 with kind 1 becomes {2, 1}. The array
  // lives on the stack for this call only, so the handler must not keep a pointer into it.
  const Value values[] = {Value(grade), Value(kind)};
  p.ClientQTEChangeServer(values);
}
// The handler takes an argument list too, but an empty one, so scripts call it without parameters.
void BeheadOf(FightPerformance& p) { p.ClientQTEChangeServer_Behead({}); }
// Returned by value: appending to the result leaves the fight's own list unchanged.
std::vector<int32_t> JumpDeadAnimationOf(FightPerformance& p) { return p.jumpDeadAnimation; }
GiantBattleController* LockedGiantOf(FightPerformance& p) { return p.currentLockGiant.get(); }

const engine::lua::Registration kSkillQteExposed([] {
  // The two grade handlers keep their native names but lead to the wrappers above, so a change of
  // the native argument layout has to be made in the wrappers, not here. currentLockGiant has no
  // setter; LockGiant is exposed beside it.
  lua::Class<FightPerformance>("FightPerformance")
      .Property<&JumpDeadAnimationOf>("jumpDeadAnimation")
      .Property<&LockedGiantOf>("currentLockGiant")
      .Method<&ClientQTEChangeServerOf>("ClientQTEChangeServer")
      .Method<&FightPerformance::DealSkillQteResult>("DealSkillQteResult")
      .Method<&BeheadOf>("ClientQTEChangeServer_Behead")
      .Method<&FightPerformance::AddTargetIndexToJumpDeadAnimation>("AddTargetIndexToJumpDeadAnimation")
      .Method<&FightPerformance::LockGiant>("LockGiant")
      .Method<&FightPerformance::ClearAllBrokenEffect>("ClearAllBrokenEffect");
});

}  // namespace
}  // namespace yarv

// Skill stages.
namespace yarv {
namespace {

const engine::lua::Registration kSkillStagesExposed([] {
  // These members are bound without wrappers, so a change of a C++ signature changes the script
  // call directly. GetTargetGiant, isSpecStage and m_newRound are registered in the first block
  // too; keep both places in step when one of them is renamed.
  lua::Class<FightPerformance>("FightPerformance")
      .Method<&FightPerformance::CastSkillAction>("CastSkillAction")
      .Method<&FightPerformance::HumanCastSkill>("HumanCastSkill")
      .Method<&FightPerformance::GiantCastSkill>("GiantCastSkill")
      .Method<&FightPerformance::GetTargetByIndex>("GetTargetByIndex")
      .Method<&FightPerformance::GetTargetGiant>("GetTargetGiant")
      .Method<&FightPerformance::WrappedGetSkillInfo>("WrappedGetSkillInfo")
      .Method<&FightPerformance::AutoSelectPart>("AutoSelectPart")
      .Method<&FightPerformance::GotoSpecStageSetting>("GotoSpecStageSetting")
      .Method<&FightPerformance::ExistSpecStageSetting>("ExistSpecStageSetting")
      .Method<&FightPerformance::StopCameraCtrl>("StopCameraCtrl")
      .Method<&FightPerformance::StartCameraCtrl>("StartCameraCtrl")
      .Method<&FightPerformance::StagePlayBackCtrl>("StagePlayBackCtrl")
      .Method<&FightPerformance::OnTauntStateAdd>("OnTauntStateAdd")
      .Method<&FightPerformance::OnTauntStateRemove>("OnTauntStateRemove")
      .Field<&FightPerformance::isSpecStage>("isSpecStage")
      .Field<&FightPerformance::m_newRound>("m_newRound");
});

}  // namespace
}  // namespace yarv
