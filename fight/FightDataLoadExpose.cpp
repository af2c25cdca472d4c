// Script exposure of the fight data loaders and the dungeon actions they make.
#include <memory>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "fight/FightData.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

DungeonFightDataLoad* DungeonLoader() { return DungeonFightDataLoad::Instance(); }

void FillDungeon(DungeonFightDataLoad& self, FightData* data, const std::shared_ptr<DataBase::dungeons_LocalDataTable>& row) {
  if (data && row) self.FillFightData(*data, *row);
}

std::shared_ptr<ActorData> ActorOfCard(const std::shared_ptr<Card>& card) {
  return card ? CardToActor::CreateActor(*card) : nullptr;
}

[[maybe_unused]] const bool kExposed = [] {
  lua::Class<Dungeon::DAMovie>("Dungeon.DAMovie").Base<Dungeon::Action>().Field<&Dungeon::DAMovie::MoviePath>("MoviePath");
  lua::Class<Dungeon::DAParkour>("Dungeon.DAParkour")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DAParkour::ParkourPath>("ParkourPath");
  lua::Class<Dungeon::DATimeLineStage>("Dungeon.DATimeLineStage")
      .Base<Dungeon::Action>()
      .Field<&Dungeon::DATimeLineStage::BattleType>("BattleType")
      .Field<&Dungeon::DATimeLineStage::IsSpecStage>("IsSpecStage");
  lua::Class<Dungeon::DAStoryLineTrigger>("Dungeon.DAStoryLineTrigger").Base<Dungeon::Action>();

  lua::Class<CardToActor>("CardToActor").Static<&ActorOfCard>("CreateActor");
  lua::Class<DungeonFightDataLoad>("DungeonFightDataLoad")
      .Static<&DungeonLoader>("Instance")
      .Method<&DungeonFightDataLoad::ParseScriptFromDungeon>("ParseScriptFromDungeon")
      .Method<&FillDungeon>("FillFightData")
      .Field<&DungeonFightDataLoad::mServerDataIndex>("mServerDataIndex");
  return true;
}();

}  // namespace
}  // namespace yarv
