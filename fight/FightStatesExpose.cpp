// Script exposure of the states, their registry and mirror, the engine's state operations,
// lookups and commands, and the engine registry.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightStateManager.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// Publishes the fight types to script: one static registration binds each class name and its
// members, and the small functions before it adapt the members whose C++ form does not suit a
// direct binding. Those adapters turn live containers into copies, value records into shared
// objects and back, and an enum into a number. Singletons are reached through a static Instance,
// while a FightCore is either constructed by script or looked up through the core manager. The
// string names are what scripts use, so renaming a C++ member must leave its string alone unless
// the scripts change as well.
template <class T>
std::shared_ptr<T> MakeState() {
  // Default construction only: for a FightState the ids stay 0, the flags stay empty, and nothing
  // is entered in FightStateManager. A state that should live in a fight comes from CreateState
  // instead.
  return std::make_shared<T>();
}

int32_t StateLife(FightState& s) { return s.LifeCounter(); }
// Goes through the notifying setter, so a plain assignment to LifeCounter in script can also queue
// an engine action. ForceToSetLifeCounter stays bound separately for a silent write.
void SetStateLife(FightState& s, int32_t v) { s.SetLifeCounter(v); }
// Gives script a snapshot of the attribute's queue. The vector is new but the records in it are
// the state's own shared objects, so changing a record's m_value changes the stored addition,
// while adding to or removing from the result leaves the queue as it was.
std::optional<std::vector<std::shared_ptr<FightState::CChangeAttribute>>> ChangeAttributes(FightState& s, Attribute a) {
  const auto* q = s.GetChangeAttributes(a);
  // Keeps "no queue for this attribute" apart from "a queue that is now empty": the first gives no
  // value, the second an empty vector.
  if (!q) return std::nullopt;
  return std::vector<std::shared_ptr<FightState::CChangeAttribute>>(q->begin(), q->end());
}

FightStateManager* StateManager() { return FightStateManager::Instance(); }
int32_t Couter(FightStateManager& m) { return m._StateCouter(); }
// Sets the last id used, not the next one: after a write of 10, CreateStateUniqueID returns 11.
// Setting it back to a lower value makes ids come round again, and states are looked up and
// removed by those ids.
void SetCouter(FightStateManager& m, int32_t v) { m.Set_StateCouter(v); }
// Returns the list by value, so script can walk it while a Trigger or CreateState changes the
// registry's own list. The copy holds the same FightState objects, and edits to a state therefore
// reach the fight; edits to the list do not.
std::optional<FightStateList> States(FightStateManager& m, int32_t fight, int32_t unit) {
  // Asking is not free of effects: for a known fight, GetStates inserts an empty list for a unit
  // it has not seen. The result is then an empty list, and the missing value below is left for an
  // unknown fight.
  if (auto* l = m.GetStates(fight, unit)) return *l;
  return std::nullopt;
}
using ScriptRecords = std::map<int32_t, std::vector<std::shared_ptr<FightStateTeamDungeonRecord>>>;
// Wraps each value record in its own shared object, the form in which script can hold it after
// this call returns. The records are detached from the live states, so later changes on either
// side do not show on the other.
ScriptRecords RecordData(FightStateManager& m, int32_t fight) {
  ScriptRecords out;
  // The map returned by value lives until the loop ends, because the range expression is that
  // temporary itself. That makes it sound to take its records by reference and move out of them.
  for (auto& [unit, list] : m.GetDungeonRecordData(fight)) {
    // The entry is made before the records are looked at, so a unit whose list is empty still
    // appears. With two records for unit 3 and none for unit 5, the result is 3 with two objects
    // and 5 with an empty list.
    auto& records = out[unit];
    // Moving hands over the stateFlags storage instead of copying it; the source record is not
    // read again.
    for (auto& r : list) records.push_back(std::make_shared<FightStateTeamDungeonRecord>(std::move(r)));
  }
  return out;
}
// The reverse of RecordData: script's shared records are copied into plain values, so the registry
// is given data that script can no longer alter through its own references.
void RefreshRecords(FightStateManager& m, int32_t fight, const ScriptRecords& records) {
  StateRecordMap in;
  for (const auto& [unit, list] : records) {
    // As in the other direction, the unit's key is kept even when no record follows, so an empty
    // list reaches the refresh as an empty list and not as an absent unit.
    auto& out = in[unit];
    // Null entries are skipped because each record is dereferenced for the copy. A list of record,
    // null, record arrives as two records in their original order.
    for (const auto& r : list)
      if (r) out.push_back(*r);
  }
  m.RefreshTeamDungeonRoundFightStateData(fight, in);
}
FightStateManagerClient* Mirror() { return FightStateManagerClient::Instance(); }
FightCoreManager* CoreManager() { return FightCoreManager::Instance(); }
DungeonFightRecord* Record() { return DungeonFightRecord::Instance(); }

// Builds a core from the seed and gives script shared ownership. Nothing here registers it;
// FightCoreManager has its own Register for that.
std::shared_ptr<FightCore> NewCore(int32_t seed) { return std::make_shared<FightCore>(seed); }
// Draws through the same Rand() accessor that is bound as the Rand property, so script can roll
// without handling the generator object.
int32_t CoreRandom10000(FightCore& c) { return c.Rand()->RandomInt10000(); }
// Script compares the command type as a number, so the numeric values of the enum are part of what
// scripts depend on; reordering its members would change their meaning without any error here.
int32_t CommandType(FightCore::NextCommand& c) { return static_cast<int32_t>(c.CommandType()); }

// The constant exists for its constructor, which receives the binding function. Everything in this
// unit has internal linkage, so no other unit can name it; if it is ever linked from a static
// library, the linker must be told to keep it or the bindings vanish silently.
const engine::lua::Registration kFightStatesExposed([] {
  // The one nested type that script may build itself, to fill in and pass to
  // AddChangeAttributeRecord. RemoveChangeAttribute later finds it by m_id, so the id has to be
  // set for the addition to be taken back.
  lua::Class<FightState::CChangeAttribute>("FightModule.FightState.CChangeAttribute")
      .Static<&MakeState<FightState::CChangeAttribute>>("New")
      .Field<&FightState::CChangeAttribute::m_id>("m_id")
      .Field<&FightState::CChangeAttribute::m_value>("m_value");

  // The life counter is a property so that writes run its setter, and m_changeAttributes is
  // reachable only through the methods. By contrast LuaModule, m_luaInited and m_stateFlags are
  // bound as bare fields: going through them skips SetLuaModule's check for an empty table, and
  // AddFlag's resistance test and announcement. The field changeAttribute is a separate map from
  // the one behind GetChangeAttributes.
  lua::Class<FightState>("FightModule.FightState")
      .Static<&MakeState<FightState>>("New")
      .Property<&StateLife, &SetStateLife>("LifeCounter")
      .Method<&FightState::ForceToSetLifeCounter>("ForceToSetLifeCounter")
      .Method<&FightState::SetLuaModule>("SetLuaModule")
      .Method<&FightState::Dispose>("Dispose")
      .Method<&FightState::AddFlag>("AddFlag")
      .Method<&FightState::IsHaveStateFlag>("IsHaveStateFlag")
      .Method<&FightState::NotifyStateFlagsChange>("NotifyStateFlagsChange")
      .Method<&FightState::NotifyBeKilled>("NotifyBeKilled")
      .Method<&FightState::NotifyStateEffect>("NotifyStateEffect")
      .Method<&FightState::AddChangeAttribute>("AddChangeAttribute")
      .Method<&FightState::AddChangeAttributeRecord>("AddChangeAttributeRecord")
      .Method<&FightState::RemoveChangeAttribute>("RemoveChangeAttribute")
      .Method<&ChangeAttributes>("GetChangeAttributes")
      .Method<&FightState::GetTotalChangeAttribute>("GetTotalChangeAttribute")
      .Field<&FightState::LuaModule>("LuaModule")
      .Field<&FightState::m_luaInited>("m_luaInited")
      .Field<&FightState::FightUniqueID>("FightUniqueID")
      .Field<&FightState::FightUnitIndex>("FightUnitIndex")
      .Field<&FightState::StateUniqueID>("StateUniqueID")
      .Field<&FightState::StateID>("StateID")
      .Field<&FightState::isStateClient>("isStateClient")
      .Field<&FightState::ScriptName>("ScriptName")
      .Field<&FightState::IsDisplayOnUI>("IsDisplayOnUI")
      .Field<&FightState::SrcIndex>("SrcIndex")
      .Field<&FightState::ExData1>("ExData1")
      .Field<&FightState::ExData2>("ExData2")
      .Field<&FightState::ExData3>("ExData3")
      .Field<&FightState::ExData4>("ExData4")
      .Field<&FightState::m_stateFlags>("m_stateFlags")
      .Field<&FightState::changeAttribute>("changeAttribute");

  // No New is bound, so script obtains records from GetDungeonRecordData and hands them back to
  // RefreshTeamDungeonRoundFightStateData.
  lua::Class<FightStateTeamDungeonRecord>("FightModule.FightStateTeamDungeonRecord")
      .Field<&FightStateTeamDungeonRecord::FightUnitIndex>("FightUnitIndex")
      .Field<&FightStateTeamDungeonRecord::StateUniqueID>("StateUniqueID")
      .Field<&FightStateTeamDungeonRecord::StateID>("StateID")
      .Field<&FightStateTeamDungeonRecord::LifeCounter>("LifeCounter")
      .Field<&FightStateTeamDungeonRecord::ExData1>("ExData1")
      .Field<&FightStateTeamDungeonRecord::ExData2>("ExData2")
      .Field<&FightStateTeamDungeonRecord::ExData3>("ExData3")
      .Field<&FightStateTeamDungeonRecord::ExData4>("ExData4")
      .Field<&FightStateTeamDungeonRecord::stateFlags>("stateFlags");

  // GetStates and the two record methods go through the adapters above; the other methods bind
  // directly. Whole-registry operations such as ClearAll and SetFightStates are not offered, so
  // script works one fight at a time and names it by id.
  lua::Class<FightStateManager>("FightModule.FightStateManager")
      .Static<&StateManager>("Instance")
      .Property<&Couter, &SetCouter>("_StateCouter")
      .Method<&FightStateManager::CreateStateUniqueID>("CreateStateUniqueID")
      .Method<&States>("GetStates")
      .Method<&FightStateManager::IsHaveFlag>("IsHaveFlag")
      .Method<&FightStateManager::GetStateCount>("GetStateCount")
      .Method<&FightStateManager::GetStatesByUniqueID>("GetStatesByUniqueID")
      .Method<&FightStateManager::GetFirstStates>("GetFirstStates")
      .Method<&FightStateManager::GetBuffAttribute>("GetBuffAttribute")
      .Method<&FightStateManager::CreateState>("CreateState")
      .Method<&FightStateManager::TriggerOne>("TriggerOne")
      .Method<&FightStateManager::Trigger>("Trigger")
      .Method<&FightStateManager::RemoveOneTypeState>("RemoveOneTypeState")
      .Method<&FightStateManager::Clear>("Clear")
      .Method<&RecordData>("GetDungeonRecordData")
      .Method<&RefreshRecords>("RefreshTeamDungeonRoundFightStateData");

  // Creating and mirroring are two steps: CreateFightStateByScriptName only builds the state, and
  // AddState enters it. The unique id must be filled in between, since it is the key for lookup
  // and removal and a second state with the same id is not taken.
  lua::Class<FightStateManagerClient>("FightModule.FightStateManagerClient")
      .Static<&Mirror>("Instance")
      .Method<&FightStateManagerClient::Clear>("Clear")
      .Method<&FightStateManagerClient::CreateFightStateByScriptName>("CreateFightStateByScriptName")
      .Method<&FightStateManagerClient::AddState>("AddState")
      .Method<&FightStateManagerClient::GetStateByUniqueID>("GetStateByUniqueID")
      .Method<&FightStateManagerClient::RemoveState>("RemoveState")
      .Method<&FightStateManagerClient::IsHaveState>("IsHaveState")
      .Method<&FightStateManagerClient::GetStateByUnitIndex>("GetStateByUnitIndex")
      .Method<&FightStateManagerClient::GetCastSkillCountdown>("GetCastSkillCountdown");

  // CommandType has a getter only. Script makes commands through the two static creators and can
  // pass them to FightCore's EnqueueNextCommand.
  lua::Class<FightCore::NextCommand>("FightModule.FightCore.NextCommand")
      .Static<&FightCore::NextCommand::CreateNormalAttack>("CreateNormalAttack")
      .Static<&FightCore::NextCommand::CreateExecute>("CreateExecute")
      .Property<&CommandType>("CommandType")
      .Method<&FightCore::NextCommand::ExecuteCommand>("ExecuteCommand");

  // Properties with one accessor, such as Round, Rand and FightUniqueID, can be read but not
  // assigned; FightResult, IsExecuteState and curMorale also name a setter, so writes go through
  // the core's own code. Unusual spellings such as ForceCheckROund and AnemyRoundFightAction are
  // the literal script names and have to stay exact. IsHaveFlag and RemoveOneTypeState exist here
  // and on FightStateManager, as separate entry points.
  lua::Class<FightCore>("FightModule.FightCore")
      .Static<&NewCore>("New")
      .Method<&FightCore::ResetFightRandom>("ResetFightRandom")
      .Method<&FightCore::RandomRange>("RandomRange")
      .Method<&CoreRandom10000>("RandomInt10000")
      .Property<&FightCore::Rand>("Rand")
      .Property<&FightCore::FightUniqueID>("FightUniqueID")
      .Property<&FightCore::Round>("Round")
      .Property<&FightCore::GetFightResult, &FightCore::SetFightResult>("FightResult")
      .Property<&FightCore::IsExecuteState, &FightCore::SetIsExecuteState>("IsExecuteState")
      .Property<&FightCore::_TeamPlayer>("_TeamPlayer")
      .Property<&FightCore::_TeamEnemy>("_TeamEnemy")
      .Field<&FightCore::teamPlayer>("teamPlayer")
      .Field<&FightCore::teamEnemy>("teamEnemy")
      .Field<&FightCore::teamPlayerDataSource>("teamPlayerDataSource")
      .Field<&FightCore::teamEnemyDataSource>("teamEnemyDataSource")
      .Field<&FightCore::deadList>("deadList")
      .Field<&FightCore::groupIndex>("groupIndex")
      .Method<&FightCore::DequeuePerformanceAction>("DequeuePerformanceAction")
      .Method<&FightCore::EnqueuePerformanceAction>("EnqueuePerformanceAction")
      .Method<&FightCore::BeginParentAction>("BeginParentAction")
      .Method<&FightCore::EndParentAction>("EndParentAction")
      .Method<&FightCore::GetUnit>("GetUnit")
      .Method<&FightCore::GetPlayerUnitByPosIndex>("GetPlayerUnitByPosIndex")
      .Method<&FightCore::GetEnemyUnitByPosIndex>("GetEnemyUnitByPosIndex")
      .Method<&FightCore::IsPlayerUnit>("IsPlayerUnit")
      .Method<&FightCore::IsLived>("IsLived")
      .Method<&FightCore::IsLiveAndNotYetAction>("IsLiveAndNotYetAction")
      .Method<&FightCore::IsSameTeam>("IsSameTeam")
      .Method<&FightCore::IsSameGroup>("IsSameGroup")
      .Method<&FightCore::IsSameRow>("IsSameRow")
      .Method<&FightCore::IsSameColumn>("IsSameColumn")
      .Method<&FightCore::AddState>("AddState")
      .Method<&FightCore::StateLifeChange>("StateLifeChange")
      .Method<&FightCore::StateSpecialAdd>("StateSpecialAdd")
      .Method<&FightCore::NotifyStateRemove>("NotifyStateRemove")
      .Method<&FightCore::TriggerStateWithParams>("TriggerStateWithParams")
      .Method<&FightCore::StateTrigger>("StateTrigger")
      .Method<&FightCore::IsHaveFlag>("IsHaveFlag")
      .Method<&FightCore::IsHaveState>("IsHaveState")
      .Method<&FightCore::RemoveOneTypeState>("RemoveOneTypeState")
      .Method<&FightCore::EnqueueNextCommand>("EnqueueNextCommand")
      .Method<&FightCore::NoticeStagePerformanceFinish>("NoticeStagePerformanceFinish")
      .Method<&FightCore::ClearFightData>("ClearFightData")
      .Method<&FightCore::InitByData>("InitByData")
      .Method<&FightCore::CreatePlayerTeam>("CreatePlayerTeam")
      .Method<&FightCore::CreateEnemyTeam>("CreateEnemyTeam")
      .Method<&FightCore::AddPlayerMember>("AddPlayerMember")
      .Method<&FightCore::AddEnemyMember>("AddEnemyMember")
      .Method<&FightCore::AddGorun>("AddGorun")
      .Method<&FightCore::ReleaseSummonCheckPosIndex>("ReleaseSummonCheckPosIndex")
      .Method<&FightCore::CreateFightUnit>("CreateFightUnit")
      .Method<&FightCore::UpdateFightUnitAttribute>("UpdateFightUnitAttribute")
      .Method<&FightCore::GetExtraBuff>("GetExtraBuff")
      .Method<&FightCore::Revive>("Revive")
      .Method<&FightCore::CheckOnActionEnd>("CheckOnActionEnd")
      .Method<&FightCore::CheckRound>("CheckRound")
      .Method<&FightCore::ForceCheckROund>("ForceCheckROund")
      .Method<&FightCore::CheckNewPlayerRound>("CheckNewPlayerRound")
      .Method<&FightCore::AnemyRoundFightAction>("AnemyRoundFightAction")
      .Method<&FightCore::CheckCurrentPlayerCanConsoleUnitAtIndex>("CheckCurrentPlayerCanConsoleUnitAtIndex")
      .Method<&FightCore::SetUnitActionState>("SetUnitActionState")
      .Method<&FightCore::CanCastSkill>("CanCastSkill")
      .Method<&FightCore::CastNormalAttack>("CastNormalAttack")
      .Method<&FightCore::CastNormalSkill>("CastNormalSkill")
      .Method<&FightCore::HandleCastNormalSkill>("HandleCastNormalSkill")
      .Method<&FightCore::HandleCastPassiveSkill>("HandleCastPassiveSkill")
      .Method<&FightCore::CastComboSkill>("CastComboSkill")
      .Method<&FightCore::CastCastNormalSkillNoNeedCheckAction>("CastCastNormalSkillNoNeedCheckAction")
      .Method<&FightCore::ChangeAttribute>("ChangeAttribute")
      .Method<&FightCore::CalculateDamage>("CalculateDamage")
      .Method<&FightCore::CalculateHeal>("CalculateHeal")
      .Method<&FightCore::IsAttackCritical>("IsAttackCritical")
      .Method<&FightCore::IsHealthCritical>("IsHealthCritical")
      .Method<&FightCore::IsParry>("IsParry")
      .Method<&FightCore::ChangeCombo>("ChangeCombo")
      .Method<&FightCore::GetTeamCombo>("GetTeamCombo")
      .Property<&FightCore::curMorale, &FightCore::SetcurMorale>("curMorale")
      .Method<&FightCore::OnQteResult>("OnQteResult")
      .Method<&FightCore::GotoNormalAttack>("GotoNormalAttack")
      .Method<&FightCore::EnterExecuteState>("EnterExecuteState")
      .Method<&FightCore::ImplementExecute>("ImplementExecute")
      .Method<&FightCore::ImplementHeroReFormation>("ImplementHeroReFormation")
      .Method<&FightCore::SetCurRoundHeroSupportData>("SetCurRoundHeroSupportData")
      .Method<&FightCore::KeepHpToNextFight>("KeepHpToNextFight")
      .Method<&FightCore::KeepPowerToNextFight>("KeepPowerToNextFight")
      .Field<&FightCore::mMoraleLimit>("mMoraleLimit")
      .Field<&FightCore::mExecuteCost>("mExecuteCost");

  // Bound without the FightModule prefix that the other classes here carry, so script must look it
  // up by the bare name.
  lua::Class<DungeonFightRecord>("DungeonFightRecord")
      .Static<&Record>("Instance")
      .Method<&DungeonFightRecord::InitData>("InitData")
      .Method<&DungeonFightRecord::SetStarCondition>("SetStarCondition")
      .Method<&DungeonFightRecord::SignFinishDungeon>("SignFinishDungeon")
      .Method<&DungeonFightRecord::AddParkourQTEResult>("AddParkourQTEResult")
      .Method<&DungeonFightRecord::SignCompleteParkour>("SignCompleteParkour")
      .Method<&DungeonFightRecord::GetTargetQTEPerformanceNumInParkour>("GetTargetQTEPerformanceNumInParkour")
      .Method<&DungeonFightRecord::GetTargetQTEPerformanceNumInBattle>("GetTargetQTEPerformanceNumInBattle")
      .Method<&DungeonFightRecord::AllQTEResultsNotBelowTargetTypeParkour>("AllQTEResultsNotBelowTargetTypeParkour")
      .Method<&DungeonFightRecord::AllQTEResultsNotBelowTargetTypeBattle>("AllQTEResultsNotBelowTargetTypeBattle")
      .Method<&DungeonFightRecord::OnlyTargetTypeGoIntoBattle>("OnlyTargetTypeGoIntoBattle")
      .Method<&DungeonFightRecord::AllCharacterLifeRamainNotLess>("AllCharacterLifeRamainNotLess")
      .Method<&DungeonFightRecord::GetTeamPlayerTotalDamage>("GetTeamPlayerTotalDamage")
      .Field<&DungeonFightRecord::FinishDungeon>("FinishDungeon")
      .Field<&DungeonFightRecord::IsSelfHeroDead>("IsSelfHeroDead")
      .Field<&DungeonFightRecord::IsActiveSkill>("IsActiveSkill")
      .Field<&DungeonFightRecord::IsInstantKill>("IsInstantKill")
      .Field<&DungeonFightRecord::CompleteParkour>("CompleteParkour")
      .Field<&DungeonFightRecord::NoDkillDamage>("NoDkillDamage")
      .Field<&DungeonFightRecord::MultiKill>("MultiKill")
      .Field<&DungeonFightRecord::SkillLimit>("SkillLimit")
      .Field<&DungeonFightRecord::FightRoundNum>("FightRoundNum")
      .Field<&DungeonFightRecord::TeamPlayers>("TeamPlayers")
      .Field<&DungeonFightRecord::TeamEnemy>("TeamEnemy");

  // Maps fights to their cores for script. State code that has only a FightUniqueID gets from it
  // to the engine through GetCore.
  lua::Class<FightCoreManager>("FightModule.FightCoreManager")
      .Static<&CoreManager>("Instance")
      .Method<&FightCoreManager::Register>("Register")
      .Method<&FightCoreManager::UnRegister>("UnRegister")
      .Method<&FightCoreManager::GetCore>("GetCore");
});

}  // namespace
}  // namespace yarv
