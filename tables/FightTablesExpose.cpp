// Script exposure of the fight state, stage and guild position tables.
#include "tables/FightTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kFightTablesExposed = [] {
  ExposeTable<states>().Method<&states::GetData>("GetData").Method<&states::IsDeBuff>("IsDeBuff");
  ExposeRow<states_LocalDataTable>("DataBase.states.LocalDataTable");
  ExposeTable<buffer>();
  ExposeRow<buffer_LocalDataTable>("DataBase.buffer.LocalDataTable");
  ExposeTable<outbattlestate>().Method<&outbattlestate::GetData>("GetData");
  ExposeRow<outbattlestate_LocalDataTable>("DataBase.outbattlestate.LocalDataTable");
  ExposeTable<ArenaState>().Method<&ArenaState::GetData>("GetData");
  ExposeRow<ArenaState_LocalDataTable>("DataBase.ArenaState.LocalDataTable");
  ExposeTable<dungeonstate>().Method<&dungeonstate::GetData>("GetData");
  ExposeRow<dungeonstate_LocalDataTable>("DataBase.dungeonstate.LocalDataTable");
  ExposeTable<aoestagedefine>().Method<&aoestagedefine::GetData>("GetData");
  ExposeRow<aoestagedefine_LocalDataTable>("DataBase.aoestagedefine.LocalDataTable");
  ExposeTable<HumanBattleStageDefine>();
  ExposeRow<HumanBattleStageDefine_LocalDataTable>("DataBase.HumanBattleStageDefine.LocalDataTable");
  ExposeTable<GorunBattleStageDefine>();
  ExposeRow<GorunBattleStageDefine_LocalDataTable>("DataBase.GorunBattleStageDefine.LocalDataTable");
  ExposeTable<position>();
  ExposeRow<position_LocalDataTable>("DataBase.position.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
