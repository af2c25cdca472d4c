// Script exposure of the dungeon events of the game-server client: a script subscribes with
// client.OnGetDungeonGroups:Add(f) after calling the matching request.
#include "frame/LuaValue.h"
#include "modes/DungeonClient.h"

namespace yarv {
namespace {

// Turns a pointer to a data member of DungeonClientEvents into a function that takes a Client,
// because the events sit in the object DungeonEvents(client) returns. The auto& result matters: a
// script's Add has to reach that event itself, not a copy of it.
template <auto M>
auto& DungeonEvent(Client& client) {
  return DungeonEvents(client).*M;
}

using E = DungeonClientEvents;

// Registration runs from this constant's initializer. Each quoted string is the name scripts
// subscribe by, so changing one breaks those scripts, while a renamed C++ member only needs its
// pointer updated here.
const engine::lua::Registration kDungeonClientExposed([] {
  lua::Class<Client>("Client")
      .Event<&DungeonEvent<&E::OnGetDungeonGroups>>("OnGetDungeonGroups")
      .Event<&DungeonEvent<&E::OnGetDungeonsByGroupID>>("OnGetDungeonsByGroupID")
      .Event<&DungeonEvent<&E::OnGetDungeonInfo>>("OnGetDungeonInfo")
      .Event<&DungeonEvent<&E::OnGetPropDungeonInfo>>("OnGetPropDungeonInfo")
      .Event<&DungeonEvent<&E::OnStartDungeon>>("OnStartDungeon")
      .Event<&DungeonEvent<&E::OnFinishDungeon>>("OnFinishDungeon")
      .Event<&DungeonEvent<&E::OnGetDungeonStarRewardInfo>>("OnGetDungeonStarRewardInfo")
      .Event<&DungeonEvent<&E::OnGetDungeonStarReward>>("OnGetDungeonStarReward")
      .Event<&DungeonEvent<&E::OnGetDungeonFirstRewards>>("OnGetDungeonFirstRewards")
      .Event<&DungeonEvent<&E::OnGetDungeonRefreshInfo>>("OnGetDungeonRefreshInfo")
      .Event<&DungeonEvent<&E::OnRefreshDungeon>>("OnRefreshDungeon")
      .Event<&DungeonEvent<&E::OnStartGuildDungeon>>("OnStartGuildDungeon")
      .Event<&DungeonEvent<&E::OnFinishGuildDungeon>>("OnFinishGuildDungeon");
});

}  // namespace
}  // namespace yarv
