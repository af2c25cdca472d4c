// Script exposure of the fight state, stage and guild position tables.
#include "tables/FightTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// Hands the Lua layer one function that registers the fight tables, each table class followed by
// its row type. The Registration constant is built during static initialisation, so nothing has to
// call into this code by name. A C++ method gets a script name here only when it is chained with
// Method.
const engine::lua::Registration kFightTablesExposed([] {
  ExposeTableClass<states>().Method<&states::GetData>("GetData").Method<&states::IsDeBuff>("IsDeBuff");
  ExposeRow<states_LocalDataTable>("DataBase.states.LocalDataTable");
  ExposeTableClass<buffer>();
  ExposeRow<buffer_LocalDataTable>("DataBase.buffer.LocalDataTable");
  // GetDataOrNone is not chained, so the lookup that scripts get by name here is the one that
  // throws on an absent key.
  ExposeTableClass<outbattlestate>().Method<&outbattlestate::GetData>("GetData");
  ExposeRow<outbattlestate_LocalDataTable>("DataBase.outbattlestate.LocalDataTable");
  ExposeTableClass<ArenaState>().Method<&ArenaState::GetData>("GetData");
  ExposeRow<ArenaState_LocalDataTable>("DataBase.ArenaState.LocalDataTable");
  ExposeTableClass<dungeonstate>().Method<&dungeonstate::GetData>("GetData");
  ExposeRow<dungeonstate_LocalDataTable>("DataBase.dungeonstate.LocalDataTable");
  // This GetData yields the whole inner map of a stage, not a single row as in the tables above.
  ExposeTableClass<aoestagedefine>().Method<&aoestagedefine::GetData>("GetData");
  ExposeRow<aoestagedefine_LocalDataTable>("DataBase.aoestagedefine.LocalDataTable");
  ExposeTableClass<HumanBattleStageDefine>();
  ExposeRow<HumanBattleStageDefine_LocalDataTable>("DataBase.HumanBattleStageDefine.LocalDataTable");
  ExposeTableClass<GorunBattleStageDefine>();
  ExposeRow<GorunBattleStageDefine_LocalDataTable>("DataBase.GorunBattleStageDefine.LocalDataTable");
  ExposeTableClass<position>();
  ExposeRow<position_LocalDataTable>("DataBase.position.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase
