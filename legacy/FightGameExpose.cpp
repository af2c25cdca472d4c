// Script exposure of the multi-player rooms' records: their columns, the room's fighter
// operations, the texts of a game and a room, and the PvP points read through their guard.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/FightGame.h"

namespace yarv {
namespace {

using FG = FightGame;

// A namespace-scope object whose constructor receives the lambda during static initialization; no
// function here calls it by name.
const engine::lua::Registration kFightGameExposed([] {
  lua::Class<FG>("FightGame");
  {
    using enum FG::QueuingStatus;
    // The enclosing block keeps the unqualified enumerator names from the using declaration out of
    // the rest of the lambda.
    lua::Enumeration<FG::QueuingStatus>("FightGame.QueuingStatus", {
        {"QS_Start", QS_Start}, {"QS_Finished", QS_Finished}, {"QS_Failed", QS_Failed}
    });
  }
  lua::Class<FG::CardInfo>("FightGame.CardInfo").Fields<FG::CardInfo::kLuaFields>();
  lua::Class<FG::FighterInfo>("FightGame.FighterInfo").Fields<FG::FighterInfo::kLuaFields>();
  // Fighters and FightersByUUID are also exposed as plain fields; changes that must reach both
  // belong in addFighter and removeFighter.
  lua::Class<FG::TeamInfo>("FightGame.TeamInfo")
      .Fields<FG::TeamInfo::kLuaFields>()
      .Method<&FG::TeamInfo::addFighter>("addFighter")
      .Method<&FG::TeamInfo::removeFighter>("removeFighter")
      .Method<&FG::TeamInfo::ToString>("ToString");
  // The columns leave out mPvPPoint, so the property is the way to it: a script that writes -3
  // reads back 0. Rewards is not among the columns either.
  lua::Class<FG::GameInfo>("FightGame.GameInfo")
      .Fields<FG::GameInfo::kLuaFields>()
      .Property<&FG::GameInfo::PvPPoint, &FG::GameInfo::SetPvPPoint>("PvPPoint")
      .Method<&FG::GameInfo::ToString>("ToString");
  lua::Class<FG::OpenTime>("FightGame.OpenTime").Fields<FG::OpenTime::kLuaFields>();
  lua::Class<FG::PersonInfo>("FightGame.PersonInfo").Fields<FG::PersonInfo::kLuaFields>();
  lua::Class<FG::RankInfo>("FightGame.RankInfo").Fields<FG::RankInfo::kLuaFields>();
  lua::Class<FG::PlayerRecord>("FightGame.PlayerRecord").Fields<FG::PlayerRecord::kLuaFields>();
  // Like GameInfo, this record has a Rewards member that its column list omits.
  lua::Class<FG::GameResult>("FightGame.GameResult").Fields<FG::GameResult::kLuaFields>();
});

}  // namespace
}  // namespace yarv
