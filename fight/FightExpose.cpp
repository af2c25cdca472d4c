// Script exposure of the fight module: its enumerations, the seeded generator, the input records,
// the unit and its data source, the performance actions, the states and their registry, the
// presentation's mirror, the engine's state operations and lookups, and the engine registry.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRandom.h"
#include "fight/FightStateManager.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"
#include "frame/GuideTriggerKey.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

template <class E>
void Enumeration(const char* name, int32_t first, int32_t last) {
  auto c = lua::Class<E>(name);
  for (int32_t v = first; v <= last; ++v) {
    const std::string text = EnumTraits<E>::ToText(static_cast<E>(v));
    if (text != std::to_string(v)) c.Constant(text.c_str(), v);
  }
}

std::shared_ptr<FightRandom> NewRandom(std::optional<int32_t> seed) {
  return seed ? std::make_shared<FightRandom>(*seed) : std::make_shared<FightRandom>();
}

std::shared_ptr<ActorData> NewActorData() { return std::make_shared<ActorData>(); }
std::shared_ptr<GorunData> NewGorunData() { return std::make_shared<GorunData>(); }
std::shared_ptr<FightUnit> NewUnit() { return std::make_shared<FightUnit>(); }
void UnitSetCore(FightUnit& u, std::shared_ptr<FightCore> core) { u.ImplementNonSerializedAttribute(core); }
std::shared_ptr<FightCore> UnitCore(FightUnit& u) { return u.core.lock(); }
std::shared_ptr<UnitDataSource> NewSource() { return std::make_shared<UnitDataSource>(); }
std::shared_ptr<UnitDataSource> NewSourceFromData(std::shared_ptr<ActorData> data, std::string uuid) {
  return data ? std::make_shared<UnitDataSource>(*data, std::move(uuid)) : std::make_shared<UnitDataSource>();
}
std::shared_ptr<UnitDataSource> NewSourceByIndex(int32_t index, std::string name) {
  return std::make_shared<UnitDataSource>(index, name);
}

bool GetReadFlag(FightPerformanceAction& a) { return a.ReadFlag(); }
void SetReadFlag(FightPerformanceAction& a, bool v) { a.SetReadFlag(v); }
std::vector<PerformanceActionPtr> Children(FightPerformanceAction& a) { return a.childActions; }
bool DebugFlag() { return FightPerformanceAction::s_enableDebug; }
void SetDebugFlag(bool v) { FightPerformanceAction::s_enableDebug = v; }

template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

int32_t StateLife(FightState& s) { return s.LifeCounter(); }
void SetStateLife(FightState& s, int32_t v) { s.SetLifeCounter(v); }
std::optional<std::vector<std::shared_ptr<FightState::CChangeAttribute>>> ChangeAttributes(FightState& s, Attribute a) {
  const auto* q = s.GetChangeAttributes(a);
  if (!q) return std::nullopt;
  return std::vector<std::shared_ptr<FightState::CChangeAttribute>>(q->begin(), q->end());
}

FightStateManager* StateManager() { return FightStateManager::Instance(); }
int32_t Couter(FightStateManager& m) { return m._StateCouter(); }
void SetCouter(FightStateManager& m, int32_t v) { m.Set_StateCouter(v); }
std::optional<FightStateList> States(FightStateManager& m, int32_t fight, int32_t unit) {
  if (auto* l = m.GetStates(fight, unit)) return *l;
  return std::nullopt;
}
using ScriptRecords = std::map<int32_t, std::vector<std::shared_ptr<FightStateTeamDungeonRecord>>>;
ScriptRecords RecordData(FightStateManager& m, int32_t fight) {
  ScriptRecords out;
  for (auto& [unit, list] : m.GetDungeonRecordData(fight)) {
    auto& records = out[unit];
    for (auto& r : list) records.push_back(std::make_shared<FightStateTeamDungeonRecord>(std::move(r)));
  }
  return out;
}
void RefreshRecords(FightStateManager& m, int32_t fight, const ScriptRecords& records) {
  StateRecordMap in;
  for (const auto& [unit, list] : records) {
    auto& out = in[unit];
    for (const auto& r : list)
      if (r) out.push_back(*r);
  }
  m.RefreshTeamDungeonRoundFightStateData(fight, in);
}
FightStateManagerClient* Mirror() { return FightStateManagerClient::Instance(); }
FightCoreManager* CoreManager() { return FightCoreManager::Instance(); }

std::shared_ptr<FightCore> NewCore(int32_t seed) { return std::make_shared<FightCore>(seed); }
int32_t CoreRandom10000(FightCore& c) { return c.Rand()->RandomInt10000(); }
int32_t CommandType(FightCore::NextCommand& c) { return static_cast<int32_t>(c.CommandType()); }

[[maybe_unused]] const bool kExposed = [] {
  Enumeration<FightResult>("FightModule.FightResult", -1, 2);
  Enumeration<FightPosition>("YarvGame.FightPosition", 0, 2);
  Enumeration<GorunBody>("YarvGame.GorunBody", 0, 5);
  Enumeration<Attribute>("FightModule.Attribute", -1, 26);
  Enumeration<FightStateFlag>("FightModule.FightStateFlag", 0, 17);
  Enumeration<FightStateTriggerKey>("FightModule.FightStateTriggerKey", 0, 39);
  {
    auto g = lua::Class<GuideTriggerKey>("GuideTriggerKey");
    g.Constant("EntryMainCity", 0).Constant("EntryDungeon", 1).Constant("OpenUI", 3).Constant("ParkourQTE", 4);
    g.Constant("FightQTE", 5).Constant("FightDogeQTE", 6).Constant("FightBehead", 7);
  }

  lua::Class<FightRandom>("FightModule.FightRandom")
      .Static<&NewRandom>("New")
      .Method<&FightRandom::SetSeed>("SetSeed")
      .Method<&FightRandom::RandomRange>("RandomRange")
      .Method<&FightRandom::RandomInt10000>("RandomInt10000");

  lua::Class<ActorData>("YarvGame.ActorData")
      .Static<&NewActorData>("New")
      .Method<&ActorData::SetLife>("SetLife")
      .Method<&ActorData::SetSkillInfos>("SetSkillInfos")
      .Field<&ActorData::ID>("ID")
      .Field<&ActorData::serverIndex>("serverIndex")
      .Field<&ActorData::life>("life")
      .Field<&ActorData::maxLife>("maxLife")
      .Field<&ActorData::attack>("attack")
      .Field<&ActorData::defence>("defence")
      .Field<&ActorData::speed>("speed")
      .Field<&ActorData::power>("power")
      .Field<&ActorData::maxPower>("maxPower")
      .Field<&ActorData::level>("level")
      .Field<&ActorData::normalAttack>("normalAttack")
      .Field<&ActorData::powerSkill>("powerSkill")
      .Field<&ActorData::passiveSkill>("passiveSkill")
      .Field<&ActorData::itemSpecEquips>("itemSpecEquips")
      .Field<&ActorData::SpecEquipSkills>("SpecEquipSkills")
      .Field<&ActorData::Spirituality>("Spirituality")
      .Field<&ActorData::Strength>("Strength")
      .Field<&ActorData::Agility>("Agility")
      .Field<&ActorData::Intellect>("Intellect")
      .Field<&ActorData::IncreaseDamage>("IncreaseDamage")
      .Field<&ActorData::ReduceDamage>("ReduceDamage")
      .Field<&ActorData::Will>("Will")
      .Field<&ActorData::Concentration>("Concentration")
      .Field<&ActorData::Critical>("Critical")
      .Field<&ActorData::AntiCriticalRate>("AntiCriticalRate")
      .Field<&ActorData::CriticalDamage>("CriticalDamage")
      .Field<&ActorData::HealingRate>("HealingRate")
      .Field<&ActorData::Physique>("Physique")
      .Field<&ActorData::SkillIncreaseDamage>("SkillIncreaseDamage")
      .Field<&ActorData::SkillReduceDamage>("SkillReduceDamage")
      .Field<&ActorData::FeedbackDamage>("FeedbackDamage")
      .Field<&ActorData::LifeResponse>("LifeResponse")
      .Field<&ActorData::ExecuteLimit>("ExecuteLimit")
      .Field<&ActorData::isAction>("isAction")
      .Field<&ActorData::pos>("pos")
      .Field<&ActorData::bodyPart>("bodyPart")
      .Field<&ActorData::unitName>("unitName")
      .Field<&ActorData::UniqueID>("UniqueID");

  lua::Class<GorunData>("YarvGame.GorunData")
      .Static<&NewGorunData>("New")
      .Method<&GorunData::CheckIsDeadState>("CheckIsDeadState")
      .Method<&GorunData::GetDataByIndex>("GetDataByIndex")
      .Field<&GorunData::GorunGroupIndex>("GorunGroupIndex")
      .Field<&GorunData::GroupID>("GroupID")
      .Field<&GorunData::bodys>("bodys");

  lua::Class<Dungeon::Action>("Dungeon.Action").Field<&Dungeon::Action::Type>("Type");
  lua::Class<Dungeon::MonsterInfo>("Dungeon.MonsterInfo")
      .Field<&Dungeon::MonsterInfo::MonsterPosID>("MonsterPosID")
      .Field<&Dungeon::MonsterInfo::Monster>("Monster");
  lua::Class<Dungeon::SupportActor>("Dungeon.SupportActor")
      .Field<&Dungeon::SupportActor::Round>("Round")
      .Field<&Dungeon::SupportActor::PosIndex>("PosIndex")
      .Field<&Dungeon::SupportActor::TargetActorData>("TargetActorData");
  lua::Class<Dungeon::DAFightArea>("Dungeon.DAFightArea")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DAFightArea::mAreaID>("AreaID")
      .Field<&Dungeon::DAFightArea::mMonsterAreaID>("MonsterAreaID")
      .Field<&Dungeon::DAFightArea::mMonsterInfos>("MonsterInfos")
      .Field<&Dungeon::DAFightArea::mSupportActors>("mSupportActors")
      .Field<&Dungeon::DAFightArea::mDeepClearFightArea>("DeepClearFightArea");
  lua::Class<Dungeon::DASupport>("Dungeon.DASupport")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DASupport::SupportActorInfo>("SupportActorInfo");

  lua::Class<FightUnit>("FightModule.FightUnit")
      .Static<&NewUnit>("New")
      .Method<&UnitSetCore>("ImplementNonSerializedAttribute")
      .Method<&FightUnit::Clone>("Clone")
      .Method<&FightUnit::IsPowerEnoughCastSkill>("IsPowerEnoughCastSkill")
      .Method<&FightUnit::IsPowerSkillCanCast>("IsPowerSkillCanCast")
      .Method<&FightUnit::CreatePerformanceInfo>("CreatePerformanceInfo")
      .Method<&FightUnit::GetBuffedAttribute>("GetBuffedAttribute")
      .Method<&FightUnit::GetAttribute>("GetAttribute")
      .Field<&FightUnit::mPlayerUUID>("mPlayerUUID")
      .Property<&UnitCore>("core")
      .Field<&FightUnit::config>("config")
      .Field<&FightUnit::ID>("ID")
      .Field<&FightUnit::index>("index")
      .Field<&FightUnit::pos>("pos")
      .Field<&FightUnit::unitName>("unitName")
      .Field<&FightUnit::UniqueID>("UniqueID")
      .Field<&FightUnit::maxPower>("maxPower")
      .Field<&FightUnit::powerPool>("powerPool")
      .Field<&FightUnit::groupID>("groupID")
      .Field<&FightUnit::groupIndex>("groupIndex")
      .Field<&FightUnit::bodyPart>("bodyPart")
      .Field<&FightUnit::level>("level")
      .Field<&FightUnit::PosIndex>("PosIndex")
      .Field<&FightUnit::life>("life")
      .Field<&FightUnit::power>("power")
      .Field<&FightUnit::maxLife>("maxLife")
      .Field<&FightUnit::attack>("attack")
      .Field<&FightUnit::defence>("defence")
      .Field<&FightUnit::speed>("speed")
      .Field<&FightUnit::Spirituality>("Spirituality")
      .Field<&FightUnit::Strength>("Strength")
      .Field<&FightUnit::Agility>("Agility")
      .Field<&FightUnit::Intellect>("Intellect")
      .Field<&FightUnit::IncreaseDamage>("IncreaseDamage")
      .Field<&FightUnit::ReduceDamage>("ReduceDamage")
      .Field<&FightUnit::SkillIncreaseDamage>("SkillIncreaseDamage")
      .Field<&FightUnit::SkillReduceDamage>("SkillReduceDamage")
      .Field<&FightUnit::FeedbackDamage>("FeedbackDamage")
      .Field<&FightUnit::LifeResponse>("LifeResponse")
      .Field<&FightUnit::ExecuteLimit>("ExecuteLimit")
      .Field<&FightUnit::Will>("Will")
      .Field<&FightUnit::Concentration>("Concentration")
      .Field<&FightUnit::Critical>("Critical")
      .Field<&FightUnit::AntiCriticalRate>("AntiCriticalRate")
      .Field<&FightUnit::CriticalDamage>("CriticalDamage")
      .Field<&FightUnit::HealingRate>("HealingRate")
      .Field<&FightUnit::Physique>("Physique")
      .Field<&FightUnit::normalAttack>("normalAttack")
      .Field<&FightUnit::powerSkill>("powerSkill")
      .Field<&FightUnit::passiveSkill>("passiveSkill")
      .Field<&FightUnit::itemSpecEquips>("itemSpecEquips")
      .Field<&FightUnit::SpecEquipSkills>("SpecEquipSkills")
      .Field<&FightUnit::TauntTargetIndex>("TauntTargetIndex")
      .Field<&FightUnit::isActionCompleted>("isActionCompleted")
      .Field<&FightUnit::isPowerSkillActionCompleted>("isPowerSkillActionCompleted")
      .Field<&FightUnit::getHurt>("getHurt")
      .Field<&FightUnit::totalDamage>("totalDamage")
      .Field<&FightUnit::totalGetHurt>("totalGetHurt")
      .Field<&FightUnit::totalGetHeal>("totalGetHeal")
      .Field<&FightUnit::isExecuted>("isExecuted");

  lua::Class<UnitDataSource>("FightModule.UnitDataSource")
      .Static<&NewSource>("New")
      .Static<&NewSourceFromData>("FromActorData")
      .Static<&NewSourceByIndex>("FromIndex")
      .Method<&UnitDataSource::Init>("Init")
      .Field<&UnitDataSource::mPlayerUUID>("mPlayerUUID")
      .Field<&UnitDataSource::cardID>("cardID")
      .Field<&UnitDataSource::serverIndex>("serverIndex")
      .Field<&UnitDataSource::life>("life")
      .Field<&UnitDataSource::maxLife>("maxLife")
      .Field<&UnitDataSource::attack>("attack")
      .Field<&UnitDataSource::defence>("defence")
      .Field<&UnitDataSource::speed>("speed")
      .Field<&UnitDataSource::power>("power")
      .Field<&UnitDataSource::maxPower>("maxPower")
      .Field<&UnitDataSource::skillID>("skillID")
      .Field<&UnitDataSource::position>("position")
      .Field<&UnitDataSource::level>("level")
      .Field<&UnitDataSource::Spirituality>("Spirituality")
      .Field<&UnitDataSource::Strength>("Strength")
      .Field<&UnitDataSource::Agility>("Agility")
      .Field<&UnitDataSource::Intellect>("Intellect")
      .Field<&UnitDataSource::IncreaseDamage>("IncreaseDamage")
      .Field<&UnitDataSource::ReduceDamage>("ReduceDamage")
      .Field<&UnitDataSource::Will>("Will")
      .Field<&UnitDataSource::Concentration>("Concentration")
      .Field<&UnitDataSource::Critical>("Critical")
      .Field<&UnitDataSource::AntiCriticalRate>("AntiCriticalRate")
      .Field<&UnitDataSource::CriticalDamage>("CriticalDamage")
      .Field<&UnitDataSource::HealingRate>("HealingRate")
      .Field<&UnitDataSource::Physique>("Physique")
      .Field<&UnitDataSource::SkillIncreaseDamage>("SkillIncreaseDamage")
      .Field<&UnitDataSource::SkillReduceDamage>("SkillReduceDamage")
      .Field<&UnitDataSource::FeedbackDamage>("FeedbackDamage")
      .Field<&UnitDataSource::LifeResponse>("LifeResponse")
      .Field<&UnitDataSource::ExecuteLimit>("ExecuteLimit")
      .Field<&UnitDataSource::normalAttack>("normalAttack")
      .Field<&UnitDataSource::powerSkill>("powerSkill")
      .Field<&UnitDataSource::passiveSkill>("passiveSkill")
      .Field<&UnitDataSource::itemSpecEquips>("itemSpecEquips")
      .Field<&UnitDataSource::SpecEquipSkills>("SpecEquipSkills");

  lua::Class<FightPerformanceUnit>("FightModule.FightPerformanceUnit")
      .Static<&Make<FightPerformanceUnit>>("New")
      .Field<&FightPerformanceUnit::mPlayerUUID>("mPlayerUUID")
      .Field<&FightPerformanceUnit::index>("index")
      .Field<&FightPerformanceUnit::unitName>("unitName");

  lua::Class<FightPerformanceAction>("FightModule.FightPerformanceAction")
      .StaticProperty<&DebugFlag, &SetDebugFlag>("__ENABLE_DEBUG")
      .Method<&FightPerformanceAction::GetActionType>("GetActionType")
      .Method<&FightPerformanceAction::IsRootAction>("IsRootAction")
      .Method<&FightPerformanceAction::GetDesc>("GetDesc")
      .Method<&FightPerformanceAction::AddChilcAction>("AddChilcAction")
      .Method<&Children>("GetChildAction")
      .Method<&FightPerformanceAction::PrintDebugInfo>("PrintDebugInfo")
      .Property<&GetReadFlag, &SetReadFlag>("ReadFlag")
      .Property<&Children>("childActions");

#define YARV_FPA_CLASS(Name) lua::Class<Name>("FightModule." #Name).Base<FightPerformanceAction>().Static<&Make<Name>>("New")
  YARV_FPA_CLASS(FPANewFight)
      .Field<&FPANewFight::fightUniqueID>("fightUniqueID")
      .Field<&FPANewFight::player>("player")
      .Field<&FPANewFight::enemy>("enemy")
      .Field<&FPANewFight::mFightArea>("mFightArea")
      .Field<&FPANewFight::MaxRound>("MaxRound");
  YARV_FPA_CLASS(FPAFightResult)
      .Field<&FPAFightResult::fightUniqueID>("fightUniqueID")
      .Field<&FPAFightResult::fightResult>("fightResult");
  YARV_FPA_CLASS(FPANewRound).Field<&FPANewRound::round>("round").Field<&FPANewRound::MaxRound>("MaxRound");
  YARV_FPA_CLASS(FPANewPlayerRound)
      .Field<&FPANewPlayerRound::mLastPlayerUUID>("mLastPlayerUUID")
      .Field<&FPANewPlayerRound::mTargetPlayerUUID>("mTargetPlayerUUID");
  YARV_FPA_CLASS(FPANewAnemyRound);
  YARV_FPA_CLASS(FPASupportHero)
      .Field<&FPASupportHero::cardID>("cardID")
      .Field<&FPASupportHero::cardLife>("cardLife")
      .Field<&FPASupportHero::cardMaxLife>("cardMaxLife")
      .Field<&FPASupportHero::cardPower>("cardPower")
      .Field<&FPASupportHero::cardLevel>("cardLevel");
  YARV_FPA_CLASS(FPAPlayerEnter)
      .Field<&FPAPlayerEnter::posIndex>("posIndex")
      .Field<&FPAPlayerEnter::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPAGorunEnter)
      .Field<&FPAGorunEnter::posIndex>("posIndex")
      .Field<&FPAGorunEnter::gorundata>("gorundata")
      .Field<&FPAGorunEnter::bodys>("bodys")
      .Field<&FPAGorunEnter::m_isSummon>("m_isSummon");
  YARV_FPA_CLASS(FPAActorLeave).Field<&FPAActorLeave::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPAActorRevive)
      .Field<&FPAActorRevive::actionUnit>("actionUnit")
      .Field<&FPAActorRevive::life>("life")
      .Field<&FPAActorRevive::power>("power")
      .Field<&FPAActorRevive::isActionCompleted>("isActionCompleted");
  YARV_FPA_CLASS(FPAActorTurn).Field<&FPAActorTurn::actionUnit>("actionUnit");
  YARV_FPA_CLASS(FPACastSkill)
      .Field<&FPACastSkill::actionUnit>("actionUnit")
      .Field<&FPACastSkill::targets>("targets")
      .Field<&FPACastSkill::skillID>("skillID")
      .Field<&FPACastSkill::skillLevel>("skillLevel");
  YARV_FPA_CLASS(FPAChangeAttribute)
      .Field<&FPAChangeAttribute::target>("target")
      .Field<&FPAChangeAttribute::attribute>("attribute")
      .Field<&FPAChangeAttribute::showValue>("showValue")
      .Field<&FPAChangeAttribute::value>("value")
      .Field<&FPAChangeAttribute::isCritical>("isCritical")
      .Field<&FPAChangeAttribute::m_isParry>("m_isParry")
      .Field<&FPAChangeAttribute::isPersisit>("isPersisit")
      .Field<&FPAChangeAttribute::curValue>("curValue");
  YARV_FPA_CLASS(FPAActionState)
      .Field<&FPAActionState::actionUnit>("actionUnit")
      .Field<&FPAActionState::isActionCompleted>("isActionCompleted");
  YARV_FPA_CLASS(FPAPowerSkillActionState)
      .Field<&FPAPowerSkillActionState::actionUnit>("actionUnit")
      .Field<&FPAPowerSkillActionState::isCompleted>("isCompleted");
  YARV_FPA_CLASS(FPAAddState)
      .Field<&FPAAddState::target>("target")
      .Field<&FPAAddState::stateID>("stateID")
      .Field<&FPAAddState::stateUniqueID>("stateUniqueID");
  YARV_FPA_CLASS(FPARemoveState)
      .Field<&FPARemoveState::target>("target")
      .Field<&FPARemoveState::stateID>("stateID")
      .Field<&FPARemoveState::stateUniqueID>("stateUniqueID");
  YARV_FPA_CLASS(FPAStateLifeCounterChange)
      .Field<&FPAStateLifeCounterChange::stateID>("stateID")
      .Field<&FPAStateLifeCounterChange::stateUniqueID>("stateUniqueID")
      .Field<&FPAStateLifeCounterChange::lifeConter>("lifeConter");
  YARV_FPA_CLASS(FPAStateSpecialAdd)
      .Field<&FPAStateSpecialAdd::stateID>("stateID")
      .Field<&FPAStateSpecialAdd::stateUniqueID>("stateUniqueID")
      .Field<&FPAStateSpecialAdd::flag>("flag");
  YARV_FPA_CLASS(FPAStateStarRatingAdd)
      .Field<&FPAStateStarRatingAdd::stateID>("stateID")
      .Field<&FPAStateStarRatingAdd::stateUniqueID>("stateUniqueID");
#undef YARV_FPA_CLASS

  lua::Class<FightState::CChangeAttribute>("FightModule.FightState.CChangeAttribute")
      .Static<&Make<FightState::CChangeAttribute>>("New")
      .Field<&FightState::CChangeAttribute::m_id>("m_id")
      .Field<&FightState::CChangeAttribute::m_value>("m_value");

  lua::Class<FightState>("FightModule.FightState")
      .Static<&Make<FightState>>("New")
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

  lua::Class<FightCore::NextCommand>("FightModule.FightCore.NextCommand")
      .Static<&FightCore::NextCommand::CreateNormalAttack>("CreateNormalAttack")
      .Static<&FightCore::NextCommand::CreateExecute>("CreateExecute")
      .Property<&CommandType>("CommandType")
      .Method<&FightCore::NextCommand::ExecuteCommand>("ExecuteCommand");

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
      .Method<&FightCore::ClearFightData>("ClearFightData");

  lua::Class<FightCoreManager>("FightModule.FightCoreManager")
      .Static<&CoreManager>("Instance")
      .Method<&FightCoreManager::Register>("Register")
      .Method<&FightCoreManager::UnRegister>("UnRegister")
      .Method<&FightCoreManager::GetCore>("GetCore");
  return true;
}();

}  // namespace
}  // namespace yarv
