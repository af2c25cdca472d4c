// Script exposure of the endless tower: the tower graph, its cache (the raid flow is the
// scripts'), the tower's JSON actions and reader, and the tower team's client events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/EndlessTowerSystem.h"
#include "modes/GiantTowerLadderClient.h"
#include "modes/ModeCacheExpose.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"

namespace yarv::tower_expose {
namespace {

using namespace EndlessTower;

// The cache under its short name as well: a table whose Instance answers the same cache.
struct EndlessTowerCacheShortName {};

// The binding takes a function as a template argument and a constructor has no address, so this
// and NewWipeBuff wrap the constructors. Both give shared ownership, so the object lives as long
// as any holder on either side keeps it.
std::shared_ptr<EndlessTowerData> NewData() { return std::make_shared<EndlessTowerData>(); }
std::shared_ptr<WipeBuff> NewWipeBuff(int32_t type, int32_t num) { return std::make_shared<WipeBuff>(type, num); }

// The event belongs to the ladder object found through the client, not to Client itself. It is
// returned by reference so that a handler is added to that object's own event; handlers receive
// the reply as const and cannot change it through that reference.
engine::Event<const gorun::protobuf::GSS2CGetEndlessTeam&>& GetTeamEvent(Client& c) {
  return GiantTowerLadder(c).OnGetEndlessTeam;
}
engine::Event<const gorun::protobuf::GSS2CSetEndlessTeam&>& SetTeamEvent(Client& c) {
  return GiantTowerLadder(c).OnSetEndlessTeam;
}

// A namespace-scope object whose constructor takes the lambda, so no function has to be called by
// name to expose the tower. This works only if the unit is linked in: a linker may drop it from a
// static library, because nothing refers to it. The quoted names are what scripts use, so a C++
// member can be renamed freely while its string stays the same.
const engine::lua::Registration kEndlessTowerExposed([] {
  lua::Enumeration<EndlessTowerBuffType>("EndlessTower.EndlessTowerBuffType",
                                         {{"Life", EndlessTowerBuffType::Life},
                                          {"Attack", EndlessTowerBuffType::Attack},
                                          {"Defense", EndlessTowerBuffType::Defense},
                                          {"Crit", EndlessTowerBuffType::Crit}});
  lua::Class<Buff>("EndlessTower.Buff").Field<&Buff::BuffPos>("BuffPos").Field<&Buff::BuffId>("BuffId");
  lua::Class<EndlessTowerBuff>("EndlessTower.EndlessTowerBuff")
      .Field<&EndlessTowerBuff::BuffType>("BuffType")
      .Field<&EndlessTowerBuff::Addition>("Addition");
  // C++ nesting becomes a dotted path in the script name, here and for Log and LevelInfo below;
  // the path is part of what scripts depend on.
  lua::Class<EndlessTowerInfo::CurLevelInfo>("EndlessTower.EndlessTowerInfo.CurLevelInfo")
      .Field<&EndlessTowerInfo::CurLevelInfo::Level>("Level")
      .Field<&EndlessTowerInfo::CurLevelInfo::Stage>("Stage")
      .Field<&EndlessTowerInfo::CurLevelInfo::BattleId>("BattleId")
      .Property<&EndlessTowerInfo::CurLevelInfo::Rewards>("Rewards");
  lua::Class<EndlessTowerInfo::Log>("EndlessTower.EndlessTowerInfo.Log")
      .Field<&EndlessTowerInfo::Log::Level>("Level")
      .Field<&EndlessTowerInfo::Log::LevelType>("LevelType")
      .Field<&EndlessTowerInfo::Log::Star>("Star")
      .Property<&EndlessTowerInfo::Log::Buffs>("Buffs");
  lua::Class<EndlessTowerInfo>("EndlessTower.EndlessTowerInfo")
      .Field<&EndlessTowerInfo::Status>("Status")
      .Field<&EndlessTowerInfo::CurLevel>("CurLevel")
      .Field<&EndlessTowerInfo::RefreshCount>("RefreshCount")
      .Field<&EndlessTowerInfo::CurStar>("CurStar")
      .Field<&EndlessTowerInfo::MaxLevel>("MaxLevel")
      .Field<&EndlessTowerInfo::MaxStar>("MaxStar")
      .Field<&EndlessTowerInfo::TotalBuffs>("TotalBuffs")
      .Field<&EndlessTowerInfo::Buffs>("Buffs")
      .Field<&EndlessTowerInfo::CurLevelData>("CurLevelData")
      .Field<&EndlessTowerInfo::LogList>("LogList");
  // CurStar, TotalBuffs and Buffs carry the same names as in EndlessTowerInfo, so script code can
  // read them from either object in the same way. Renaming one here alone would break that.
  lua::Class<EndlessTowerAttack>("EndlessTower.EndlessTowerAttack")
      .Field<&EndlessTowerAttack::IsWin>("IsWin")
      .Field<&EndlessTowerAttack::Star>("Star")
      .Field<&EndlessTowerAttack::Index>("Index")
      .Field<&EndlessTowerAttack::CurStar>("CurStar")
      .Field<&EndlessTowerAttack::TotalBuffs>("TotalBuffs")
      .Field<&EndlessTowerAttack::Buffs>("Buffs");
  lua::Class<EndlessTowerRaid::LevelInfo>("EndlessTower.EndlessTowerRaid.LevelInfo")
      .Field<&EndlessTowerRaid::LevelInfo::Level>("Level")
      .Field<&EndlessTowerRaid::LevelInfo::Stage>("Stage")
      .Property<&EndlessTowerRaid::LevelInfo::Rewards>("Rewards")
      .Field<&EndlessTowerRaid::LevelInfo::BuffPos>("BuffPos")
      .Property<&EndlessTowerRaid::LevelInfo::Buffs>("Buffs");
  lua::Class<EndlessTowerRaid>("EndlessTower.EndlessTowerRaid")
      .Field<&EndlessTowerRaid::DataCount>("DataCount")
      .Field<&EndlessTowerRaid::MaxLevel>("MaxLevel")
      .Field<&EndlessTowerRaid::LevelData>("LevelData");
  // New takes the type first and then the number. Both are int32, so swapped arguments are not
  // caught by their types.
  lua::Class<WipeBuff>("EndlessTower.WipeBuff")
      .Static<&NewWipeBuff>("New")
      .Field<&WipeBuff::type>("type")
      .Field<&WipeBuff::num>("num")
      .Method<&WipeBuff::Serialize>("Serialize");
  // Lua names are case-sensitive, so scripts must use spellings such as Buffs3choose and starnum
  // exactly. The same holds for EndlessTowerBUffs below, where a tidied spelling would no longer
  // find the member.
  lua::Class<EndlessTowerWipe>("EndlessTower.EndlessTowerWipe")
      .Property<&EndlessTowerWipe::Rewards>("Rewards")
      .Field<&EndlessTowerWipe::Buffs3>("Buffs3")
      .Field<&EndlessTowerWipe::Buffs6>("Buffs6")
      .Field<&EndlessTowerWipe::Buffs9>("Buffs9")
      .Field<&EndlessTowerWipe::Buffs3choose>("Buffs3choose")
      .Field<&EndlessTowerWipe::Buffs6choose>("Buffs6choose")
      .Field<&EndlessTowerWipe::Buffs9choose>("Buffs9choose")
      .Field<&EndlessTowerWipe::starnum>("starnum");
  // The tower objects exposed above come together here as one object. New gives scripts an
  // instance of their own, apart from the one the cache exposes as AllEndlessTowerData.
  lua::Class<EndlessTowerData>("EndlessTower.EndlessTowerData")
      .Static<&NewData>("New")
      .Field<&EndlessTowerData::EndlessTowerInfoData>("EndlessTowerInfoData")
      .Field<&EndlessTowerData::EndlessTowerAttackData>("EndlessTowerAttackData")
      .Field<&EndlessTowerData::EndlessTowerRaidDatas>("EndlessTowerRaidDatas")
      .Property<&EndlessTowerData::EndlessTowerBUffs>("EndlessTowerBUffs")
      .Field<&EndlessTowerData::WipeDatas>("WipeDatas");

  // Kept in a variable because ModuleMembers takes the class as an argument; the tower's own
  // members are then chained onto what that call returns.
  auto cache = lua::Class<ClientEndlessTowerData>("ClientData.ClientEndlessTowerData");
  mode_expose::ModuleMembers(cache)
      .Field<&ClientEndlessTowerData::IsRaidEndlessTower>("IsRaidEndlessTower")
      .Field<&ClientEndlessTowerData::AllEndlessTowerData>("AllEndlessTowerData")
      .Field<&ClientEndlessTowerData::RaidEndlessTowerLogs>("RaidEndlessTowerLogs")
      .Method<&ClientEndlessTowerData::GetCanRaidToLevel>("GetCanRaidToLevel")
      .Method<&ClientEndlessTowerData::SetEndlessTowerBuyBuffs>("SetEndlessTowerBuyBuffs")
      .Method<&ClientEndlessTowerData::RemoveAtRaidListInfo>("RemoveAtRaidListInfo");
  // The empty tag struct gives the short name a C++ type of its own, since the cache's type is
  // already bound under the long name. Only Instance is bound here: fields and methods are reached
  // through the object it returns, not through this table.
  lua::Class<EndlessTowerCacheShortName>("ClientEndlessTowerData")
      .Static<&mode_expose::CacheInstance<ClientEndlessTowerData>>("Instance");

  // The members are lower case in C++ and in scripts alike, so a script writes ActionType.buybuff
  // and not ActionType.BuyBuff.
  lua::Enumeration<EndlessTowerSystem::ActionType>("EndlessTowerSystem.ActionType",
                                                   {{"info", EndlessTowerSystem::ActionType::info},
                                                    {"refresh", EndlessTowerSystem::ActionType::refresh},
                                                    {"attack", EndlessTowerSystem::ActionType::attack},
                                                    {"wipe", EndlessTowerSystem::ActionType::wipe},
                                                    {"buybuff", EndlessTowerSystem::ActionType::buybuff}});
  // Everything here is static and no New is bound, so scripts call these with a dot, as in
  // EndlessTowerSystem.SendAction. In Lua a colon call would pass the table itself as an extra
  // first argument and shift the others.
  lua::Class<EndlessTowerSystem>("EndlessTowerSystem")
      .Static<&EndlessTowerSystem::SendAction>("SendAction")
      .Static<&EndlessTowerSystem::SendAttackAction>("SendAttackAction")
      .Static<&EndlessTowerSystem::SendWipeBuffAction>("SendWipeBuffAction")
      .Static<&EndlessTowerSystem::AttackActionText>("AttackActionText")
      .Static<&EndlessTowerSystem::WipeBuffActionText>("WipeBuffActionText")
      .Static<&EndlessTowerSystem::DeserializeText>("DeserializeText")
      .Static<&EndlessTowerSystem::SendNotifyLua>("SendNotifyLua");

  // Scripts see both events on Client although the ladder object holds them. The getters look that
  // object up from the client they are given, so a handler belongs to that client's ladder and not
  // to a global event.
  lua::Class<Client>("Client").Event<&GetTeamEvent>("OnGetEndlessTeam").Event<&SetTeamEvent>("OnSetEndlessTeam");
});

}  // namespace
}  // namespace yarv::tower_expose
