// Script exposure of the formation panel's argument record.
#include <cstdint>

#include "fight/FormationUIData.h"
#include "frame/LuaValue.h"
#include "heroes/TeamLocalData.h"

namespace yarv {
namespace {

int32_t TeamTypeOf(const FormationUIData& d) { return static_cast<int32_t>(d.teamType); }
int32_t CallbackKeyOf(const FormationUIData& d) { return static_cast<int32_t>(d.callbackKey); }
Values CallbackParamOf(const FormationUIData& d) { return d.callbackParam; }
int32_t SourceCount(const FormationUIData& d) { return static_cast<int32_t>(d.sourceData.size()); }
int32_t MonsterCount(const FormationUIData& d) { return static_cast<int32_t>(d.MonsterInfos.size()); }
// The record's check on the current team of its type; true without a check.
bool TeamAccepted(const FormationUIData& d) {
  if (!d.checkTeamFunction) return true;
  auto* teams = TeamLocalData::Inited() ? TeamLocalData::Instance() : nullptr;
  const auto cards = teams ? teams->GetTeam(d.teamType) : nullptr;
  const auto pos = teams ? teams->GetPos(d.teamType) : nullptr;
  return d.checkTeamFunction(cards ? *cards : FormationUIData::CardList{}, pos ? *pos : FormationUIData::PosList{});
}

// The panel script reads the record and, on confirming, sends callbackKey with callbackParam
// (once teamAccepted, the record's check on the arranged team, holds).
const engine::lua::Registration kFormationUIDataExposed([] {
  lua::Class<FormationUIData>("FormationUIData")
      .Property<&TeamTypeOf>("teamType")
      .Property<&CallbackKeyOf>("callbackKey")
      .Property<&CallbackParamOf>("callbackParam")
      .Property<&SourceCount>("sourceCount")
      .Property<&MonsterCount>("monsterCount")
      .Property<&TeamAccepted>("teamAccepted")
      .Field<&FormationUIData::LockTeam>("LockTeam")
      .Field<&FormationUIData::DungeonStates>("DungeonStates");
});

}  // namespace
}  // namespace yarv
