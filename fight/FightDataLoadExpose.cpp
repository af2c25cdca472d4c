// Script exposure of the fight data loaders and the dungeon actions they make.
#include <memory>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "fight/FightData.h"
#include "fight/ModeFightDataLoad.h"
#include "frame/LuaValue.h"
#include "net/messages/replies_b.pb.h"

namespace yarv {
namespace {

DungeonFightDataLoad* DungeonLoader() { return DungeonFightDataLoad::Instance(); }

// Takes the loader first so that it can be bound as a method, and takes pointers where the loader
// wants references. If the data or the row is null, the call returns with the data unchanged.
void FillDungeon(DungeonFightDataLoad& self, FightData* data, const std::shared_ptr<DataBase::dungeons_LocalDataTable>& row) {
  if (data && row) self.FillFightData(*data, *row);
}

// A mode loader's fill from scripts: nothing without the data or the record.
template <class Loader, class Record>
void FillMode(FightData* data, const std::shared_ptr<Record>& record) {
  // The loader's function is called on the class, so no loader object is needed. Each Loader and
  // Record pair used below makes its own function with the same null check.
  if (data && record) Loader::FillFightData(*data, *record);
}

// C++ gives no address for a constructor, so the bindings below use an instance of this template
// as New for the plain records.
template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

SurvivalTraining::SurvivalTrainingFightDataLoad* SurvivalLoader() {
  return SurvivalTraining::SurvivalTrainingFightDataLoad::Instance();
}

// A null card yields a null actor, so the caller has to check the result before using it.
std::shared_ptr<ActorData> ActorOfCard(const std::shared_ptr<Card>& card) {
  return card ? CardToActor::CreateActor(*card) : nullptr;
}

std::shared_ptr<Dungeon::DAMovie> NewMovie(std::string path) { return std::make_shared<Dungeon::DAMovie>(std::move(path)); }
std::shared_ptr<Dungeon::DAParkour> NewParkour(std::string path) {
  return std::make_shared<Dungeon::DAParkour>(std::move(path));
}
// The string is taken by value and moved on, which saves a second copy; the argument order here is
// also the order scripts pass to New.
std::shared_ptr<Dungeon::DATimeLineStage> NewStage(std::string battleType, bool isSpecStage) {
  return std::make_shared<Dungeon::DATimeLineStage>(std::move(battleType), isSpecStage);
}

// A namespace-scope object, so its constructor receives this lambda during static initialisation
// and no other code has to call it. Nothing refers to it by name, which matters when linking from
// a static library: an object file that nobody references can be left out, and its registrations
// with it.
const engine::lua::Registration kFightDataLoadExposed([] {
  lua::Class<Dungeon::DAMovie>("Dungeon.DAMovie")
      .Base<Dungeon::Action>()
      .Static<&NewMovie>("New")
      .Field<&Dungeon::DAMovie::MoviePath>("MoviePath");
  // The base type, with the Type field that tells actions apart, is registered in FightExpose.cpp.
  lua::Class<Dungeon::DAParkour>("Dungeon.DAParkour")
      .Base<Dungeon::Action>()
      .Static<&NewParkour>("New")
      .Field<&Dungeon::DAParkour::ParkourPath>("ParkourPath");
  lua::Class<Dungeon::DATimeLineStage>("Dungeon.DATimeLineStage")
      .Base<Dungeon::Action>()
      .Static<&NewStage>("New")
      .Field<&Dungeon::DATimeLineStage::BattleType>("BattleType")
      .Field<&Dungeon::DATimeLineStage::IsSpecStage>("IsSpecStage");
  // Only the base is given: this entry offers scripts neither a New nor fields of its own.
  lua::Class<Dungeon::DAStoryLineTrigger>("Dungeon.DAStoryLineTrigger").Base<Dungeon::Action>();

  lua::Class<CardToActor>("CardToActor").Static<&ActorOfCard>("CreateActor");
  // FillFightData is bound to FillDungeon and not to the member, so a null from a script is
  // stopped before it is dereferenced.
  lua::Class<DungeonFightDataLoad>("DungeonFightDataLoad")
      .Static<&DungeonLoader>("Instance")
      .Method<&DungeonFightDataLoad::ParseScriptFromDungeon>("ParseScriptFromDungeon")
      .Method<&FillDungeon>("FillFightData")
      .Field<&DungeonFightDataLoad::mServerDataIndex>("mServerDataIndex");

  lua::Class<Ladder::LadderAttackData>("Ladder.LadderAttackData")
      .Static<&Make<Ladder::LadderAttackData>>("New")
      .Field<&Ladder::LadderAttackData::IsRobot>("IsRobot")
      .Field<&Ladder::LadderAttackData::Cards>("Cards")
      .Field<&Ladder::LadderAttackData::Rank>("Rank")
      .Field<&Ladder::LadderAttackData::Result>("Result");
  lua::Class<Guild::StartGuildWar>("Guild.StartGuildWar")
      .Static<&Make<Guild::StartGuildWar>>("New")
      .Field<&Guild::StartGuildWar::PlayerUuid>("PlayerUuid")
      .Field<&Guild::StartGuildWar::DungeonId>("DungeonId")
      .Field<&Guild::StartGuildWar::Result>("Result");
  lua::Class<Survey::StartAttackStronghold>("Survey.StartAttackStronghold")
      .Static<&Make<Survey::StartAttackStronghold>>("New")
      .Field<&Survey::StartAttackStronghold::StrongholdId>("StrongholdId")
      .Field<&Survey::StartAttackStronghold::DungeonId>("DungeonId")
      .Field<&Survey::StartAttackStronghold::IsOccupied>("IsOccupied");
  // This entry has a New but no fields. The object is still needed, because FillMode does nothing
  // when the record is null.
  lua::Class<EndlessTower::EndlessTowerData>("EndlessTower.EndlessTowerData").Static<&Make<EndlessTower::EndlessTowerData>>("New");
  lua::Class<SuperGiantChallenge::SuperGiantChallengeData>("SuperGiantChallenge.SuperGiantChallengeData")
      .Static<&Make<SuperGiantChallenge::SuperGiantChallengeData>>("New");

  // ParseScriptFromDungeon works on the object from Instance, while ChangeGorunAttrByServerInfo is
  // bound as a static and takes no loader. Unlike the other loaders here, this entry binds no
  // FillFightData.
  lua::Class<SurvivalTraining::SurvivalTrainingFightDataLoad>("SurvivalTraining.SurvivalTrainingFightDataLoad")
      .Static<&SurvivalLoader>("Instance")
      .Method<&SurvivalTraining::SurvivalTrainingFightDataLoad::ParseScriptFromDungeon>("ParseScriptFromDungeon")
      .Static<&SurvivalTraining::SurvivalTrainingFightDataLoad::ChangeGorunAttrByServerInfo>(
          "ChangeGorunAttrByServerInfo")
      .Field<&SurvivalTraining::SurvivalTrainingFightDataLoad::mServerDataIndex>("mServerDataIndex");

  // From here on, each loader is paired with the record type its fill takes. Scripts call
  // FillFightData on the class with the data first and the record second.
  lua::Class<ArenaFightDataLoad>("ArenaFightDataLoad")
      .Static<&FillMode<ArenaFightDataLoad, Ladder::LadderAttackData>>("FillFightData");
  lua::Class<GuildFightDatatLoad>("GuildFightDatatLoad")
      .Static<&FillMode<GuildFightDatatLoad, Guild::StartGuildWar>>("FillFightData");
  lua::Class<SurveyFightDataLoad>("SurveyFightDataLoad")
      .Static<&FillMode<SurveyFightDataLoad, Survey::StartAttackStronghold>>("FillFightData");
  lua::Class<EndlessTowerFightDataLoad>("EndlessTowerFightDataLoad")
      .Static<&FillMode<EndlessTowerFightDataLoad, EndlessTower::EndlessTowerData>>("FillFightData");
  lua::Class<SuperGiantDataLoad>("SuperGiantDataLoad")
      .Static<&FillMode<SuperGiantDataLoad, SuperGiantChallenge::SuperGiantChallengeData>>("FillFightData");
});

}  // namespace
}  // namespace yarv
