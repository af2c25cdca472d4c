// Script exposure of the dungeon model, the packed and value forms of the dungeon actions, the
// battle set-up record and the animation clip events.
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "fight/ActorData.h"
#include "fight/AnimationClipEventInfo.h"
#include "fight/BattleData.h"
#include "fight/DungeonModel.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

std::shared_ptr<Dungeon::Dungeon> NewDungeon() { return std::make_shared<Dungeon::Dungeon>(); }
std::shared_ptr<Dungeon::Dungeon> NewTestDungeon(bool isForClientTest) {
  return std::make_shared<Dungeon::Dungeon>(isForClientTest);
}
int32_t DungeonType(const Dungeon::Dungeon& d) { return static_cast<int32_t>(d.DungeonType); }
int32_t DungeonGameType(const Dungeon::Dungeon& d) { return static_cast<int32_t>(d.DungeonGameType); }

std::shared_ptr<Dungeon::DAMonster> NewMonsterAction() { return std::make_shared<Dungeon::DAMonster>(); }
std::shared_ptr<Dungeon::DAAIParkour> NewAIParkour(std::string path) {
  return std::make_shared<Dungeon::DAAIParkour>(std::move(path));
}
std::string EventName(const AnimationClipEventInfo& e) { return e.mAnimationClipName; }
int32_t EventType(const AnimationClipEventInfo& e) { return static_cast<int32_t>(e.mAnimationClipEventType); }
float EventTime(const AnimationClipEventInfo& e) { return e.mAnimationClipEventTime; }
std::shared_ptr<AnimationClipEventInfo> NewEvent() { return std::make_shared<AnimationClipEventInfo>(); }

// The JSON forms as text for the scripts: the events written under a property name, and the
// events read back from an array text into a list of `count` slots.
std::string EventsToJson(std::vector<std::shared_ptr<AnimationClipEventInfo>> infos, std::string propertyName) {
  engine::JsonValue writer = engine::JsonValue::object();
  AnimationClipEventInfo::WriteEventInfoToJson(&infos, propertyName, writer);
  return writer.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace);
}
std::vector<std::shared_ptr<AnimationClipEventInfo>> EventsFromJson(std::string text, int32_t count) {
  std::vector<std::shared_ptr<AnimationClipEventInfo>> infos(count > 0 ? static_cast<size_t>(count) : 0);
  engine::JsonValue j;
  std::string error;
  if (engine::ParseJson(text, j, error)) AnimationClipEventInfo::LoadEventInfoFromJsonData(&infos, j);
  return infos;
}

const engine::lua::Registration kDungeonModelExposed([] {
  lua::Class<Dungeon::Dungeon>("Dungeon")
      .Static<&NewDungeon>("New")
      .Static<&NewTestDungeon>("NewForClientTest")
      .Static<&Dungeon::Dungeon::GetTypeNameString>("GetTypeNameString")
      .Field<&Dungeon::Dungeon::ID>("ID")
      .Property<&DungeonType>("DungeonType")
      .Property<&DungeonGameType>("DungeonGameType")
      .Field<&Dungeon::Dungeon::GroupID>("GroupID")
      .Field<&Dungeon::Dungeon::Name>("Name")
      .Field<&Dungeon::Dungeon::Description>("Description")
      .Field<&Dungeon::Dungeon::RewardID>("RewardID")
      .Field<&Dungeon::Dungeon::MonsterRewardID>("MonsterRewardID")
      .Field<&Dungeon::Dungeon::ExpRewardID>("ExpRewardID")
      .Field<&Dungeon::Dungeon::Experience>("Experience")
      .Field<&Dungeon::Dungeon::CardExperience>("CardExperience")
      .Field<&Dungeon::Dungeon::Gold>("Gold")
      .Field<&Dungeon::Dungeon::Honours>("Honours")
      .Field<&Dungeon::Dungeon::PvPSeasonPoint>("PvPSeasonPoint")
      .Field<&Dungeon::Dungeon::ChallengeNum>("ChallengeNum")
      .Field<&Dungeon::Dungeon::PreDungeonID>("PreDungeonID")
      .Field<&Dungeon::Dungeon::LevelLimitation>("LevelLimitation")
      .Field<&Dungeon::Dungeon::TimeLimitation>("TimeLimitation")
      .Field<&Dungeon::Dungeon::VitalityNeed>("VitalityNeed")
      .Field<&Dungeon::Dungeon::DungeonIcon>("DungeonIcon")
      .Property<&Dungeon::Dungeon::SceneUrl>("SceneUrl")
      .Property<&Dungeon::Dungeon::MapName>("MapName")
      .Property<&Dungeon::Dungeon::DungeonIconPosition>("DungeonIconPosition");

  lua::Class<Dungeon::DAAIParkour>("Dungeon.DAAIParkour")
      .Base<Dungeon::Action>()
      .Static<&NewAIParkour>("New")
      .Field<&Dungeon::DAAIParkour::ParkourPath>("ParkourPath");
  lua::Class<Dungeon::DAMonster>("Dungeon.DAMonster")
      .Base<Dungeon::Action>()
      .Static<&NewMonsterAction>("New")
      .Field<&Dungeon::DAMonster::mGroupID>("GroupID")
      .Field<&Dungeon::DAMonster::mMonsters>("Monsters");

  lua::Class<ClientCore::BattleData>("ClientCore.BattleData")
      .Property<&ClientCore::BattleData::UUID>("UUID")
      .Property<&ClientCore::BattleData::Team, &ClientCore::BattleData::SetTeam>("Team")
      .Property<&ClientCore::BattleData::Actions>("Actions")
      .Property<&ClientCore::BattleData::Monsters>("Monsters");

  lua::Class<AnimationClipEventInfo>("YarvGame.AnimationClipEventInfo")
      .Static<&NewEvent>("New")
      .Static<&EventsToJson>("WriteEventInfoToJson")
      .Static<&EventsFromJson>("LoadEventInfoFromJsonData")
      .Property<&EventName>("mAnimationClipName")
      .Property<&EventType>("mAnimationClipEventType")
      .Property<&EventTime>("mAnimationClipEventTime");
});

}  // namespace
}  // namespace yarv
