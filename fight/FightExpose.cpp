// Script exposure of the fight module's enumerations, the seeded generator, the fight input
// records, the unit and its data source (actions: FightActionsExpose.cpp; states and the engine:
// FightStatesExpose.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightCore.h"
#include "fight/FightRandom.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"
#include "frame/GuideTriggerKey.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {


// Registers the named values from first to last, both included, as constants of one script class.
// The text from ToText becomes the script name, so a change there also changes what scripts must
// write. An enumerator outside the given range gets no constant, which means the bounds at the
// call have to grow with the enumeration.
template <class E>
void Enumeration(const char* name, int32_t first, int32_t last) {
  auto c = lua::Class<E>(name);
  // The last value must stay below the int32_t maximum, since ++v steps once past it before the
  // loop ends.
  for (int32_t v = first; v <= last; ++v) {
    const std::string text = EnumTraits<E>::ToText(static_cast<E>(v));
    // Text equal to the plain number marks a value without a name. If ToText gives "5" for 5, no
    // constant is made; any other text is registered with the number as its value.
    if (text != std::to_string(v)) c.Constant(text.c_str(), v);
  }
}

// The presence of the seed decides, not its value: a seed of 0 still goes to the seeding
// constructor, and only a missing seed leads to the default one.
std::shared_ptr<FightRandom> NewRandom(std::optional<int32_t> seed) {
  return seed ? std::make_shared<FightRandom>(*seed) : std::make_shared<FightRandom>();
}

// The factories here stand in for constructors, whose address C++ does not give. Each call makes a
// new object held by shared_ptr, so a script and C++ code can share ownership of it.
std::shared_ptr<ActorData> NewActorData() { return std::make_shared<ActorData>(); }
std::shared_ptr<GorunData> NewGorunData() { return std::make_shared<GorunData>(); }
std::shared_ptr<FightUnit> NewUnit() { return std::make_shared<FightUnit>(); }
// Bound below under the name of the member it calls, with the unit as the object the script calls
// on. The by-value shared_ptr keeps the core alive at least until the call returns.
void UnitSetCore(FightUnit& u, std::shared_ptr<FightCore> core) { u.ImplementNonSerializedAttribute(core); }
// The unit refers to its core weakly and does not keep it alive. The result is null when no core
// was set or the core is already gone; otherwise the returned pointer holds the core for as long
// as the caller keeps it.
std::shared_ptr<FightCore> UnitCore(FightUnit& u) { return u.core.lock(); }
std::shared_ptr<UnitDataSource> NewSource() { return std::make_shared<UnitDataSource>(); }
// Null data gives a default-made source, and the uuid is then dropped, so a caller who needs the
// owner in that case must set mPlayerUUID afterwards.
std::shared_ptr<UnitDataSource> NewSourceFromData(std::shared_ptr<ActorData> data, std::string uuid) {
  return data ? std::make_shared<UnitDataSource>(*data, std::move(uuid)) : std::make_shared<UnitDataSource>();
}
std::shared_ptr<UnitDataSource> NewSourceByIndex(int32_t index, std::string name) {
  return std::make_shared<UnitDataSource>(index, name);
}

// The strings are the names scripts use. Renaming a C++ member leaves the script name as it was,
// while changing a string breaks the scripts that use the old one.
const engine::lua::Registration kFightExposed([] {
  // Both bounds are tried: -1 to 2 covers the four values -1, 0, 1 and 2.
  Enumeration<FightResult>("FightModule.FightResult", -1, 2);
  Enumeration<FightPosition>("YarvGame.FightPosition", 0, 2);
  Enumeration<GorunBody>("YarvGame.GorunBody", 0, 5);
  // The range starts at -1, so 28 values are tried, against 27 if it began at 0.
  Enumeration<Attribute>("FightModule.Attribute", -1, 26);
  Enumeration<FightStateFlag>("FightModule.FightStateFlag", 0, 17);
  Enumeration<FightStateTriggerKey>("FightModule.FightStateTriggerKey", 0, 39);
  {
    // These constants are written by hand and not read through EnumTraits, so a renumbered
    // enumerator has to be changed here as well. The numbers run 0, 1, then 3 to 7; the value 2
    // gets no constant.
    auto g = lua::Class<GuideTriggerKey>("GuideTriggerKey");
    g.Constant("EntryMainCity", 0).Constant("EntryDungeon", 1).Constant("OpenUI", 3).Constant("ParkourQTE", 4);
    g.Constant("FightQTE", 5).Constant("FightDogeQTE", 6).Constant("FightBehead", 7);
  }

  // New accepts an optional seed through NewRandom, and SetSeed allows an existing generator to be
  // seeded later.
  lua::Class<FightRandom>("FightModule.FightRandom")
      .Static<&NewRandom>("New")
      .Method<&FightRandom::SetSeed>("SetSeed")
      .Method<&FightRandom::RandomRange>("RandomRange")
      .Method<&FightRandom::RandomInt10000>("RandomInt10000");

  // Fields are bound by member pointer, so access to life goes straight to the member and does not
  // pass through SetLife, which is bound beside it. The same holds for the skill fields and
  // SetSkillInfos.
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

  // SetLife and the two lookups are bound as methods, while bodys is also open as a field, so
  // scripts can reach the parts without going through a lookup.
  lua::Class<GorunData>("YarvGame.GorunData")
      .Static<&NewGorunData>("New")
      .Method<&GorunData::CheckIsDeadState>("CheckIsDeadState")
      .Method<&GorunData::GetDataByIndex>("GetDataByIndex")
      .Method<&GorunData::GetDataByBodyPart>("GetDataByBodyPart")
      .Method<&GorunData::SetLife>("SetLife")
      .Field<&GorunData::GorunGroupIndex>("GorunGroupIndex")
      .Field<&GorunData::GroupID>("GroupID")
      .Field<&GorunData::bodys>("bodys");

  // The common base of the actions registered here and in FightDataLoadExpose.cpp.
  // FightData::FixActions looks at Type before it casts to a derived action, so an action whose
  // Type does not match its real class is passed over there.
  lua::Class<Dungeon::Action>("Dungeon.Action").Field<&Dungeon::Action::Type>("Type");
  lua::Class<Dungeon::MonsterInfo>("Dungeon.MonsterInfo")
      .Field<&Dungeon::MonsterInfo::MonsterPosID>("MonsterPosID")
      .Field<&Dungeon::MonsterInfo::Monster>("Monster");
  // After FightData::FixActions the support action and the fight area point to the same actor
  // object, so a change to Round or PosIndex made through one is seen through the other.
  lua::Class<Dungeon::SupportActor>("Dungeon.SupportActor")
      .Field<&Dungeon::SupportActor::Round>("Round")
      .Field<&Dungeon::SupportActor::PosIndex>("PosIndex")
      .Field<&Dungeon::SupportActor::TargetActorData>("TargetActorData");
  // Script names differ from member names here: four fields lose the leading m, while
  // mSupportActors keeps it. That last list is the one FightData::FixActions appends to.
  lua::Class<Dungeon::DAFightArea>("Dungeon.DAFightArea")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DAFightArea::mAreaID>("AreaID")
      .Field<&Dungeon::DAFightArea::mMonsterAreaID>("MonsterAreaID")
      .Field<&Dungeon::DAFightArea::mMonsterInfos>("MonsterInfos")
      .Field<&Dungeon::DAFightArea::mSupportActors>("mSupportActors")
      .Field<&Dungeon::DAFightArea::mDeepClearFightArea>("DeepClearFightArea");
  // SupportActorInfo may be null; FightData::FixActions then skips the action.
  lua::Class<Dungeon::DASupport>("Dungeon.DASupport")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DASupport::SupportActorInfo>("SupportActorInfo");

  // The core is set through ImplementNonSerializedAttribute and read through the core property,
  // which has only the getter UnitCore and can yield null. Changes to isActionCompleted and
  // mPlayerUUID matter beyond the unit: FightCore::SetTeamBattleTurn reads them to choose the
  // current player, and it passes index to its check for living units.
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

  // The three ways to build a source have a script name each: New makes a default one,
  // FromActorData takes an actor and an owner, and FromIndex takes an index and a name.
  // FromActorData accepts null data and then behaves like New.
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

});

}  // namespace
}  // namespace yarv
