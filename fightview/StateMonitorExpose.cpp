// Script exposure of the fight's state monitor panel.
#include "fightview/FightMonitoreEdirotInfo.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The registration object is built from this lambda, which declares the class to scripts. The
// quoted strings are the names given to scripts, so a renamed C++ member needs its old string kept
// for existing scripts to work.
const engine::lua::Registration kStateMonitorExposed([] {
  lua::Class<FightMonitoreEdirotInfo>("FightMonitoreEdirotInfo")
      .Field<&FightMonitoreEdirotInfo::testStateID>("testStateID")
      .Field<&FightMonitoreEdirotInfo::targetUnitIndex>("targetUnitIndex")
      .Field<&FightMonitoreEdirotInfo::buffColor>("buffColor")
      .Method<&FightMonitoreEdirotInfo::OnAddState>("OnAddState")
      .Method<&FightMonitoreEdirotInfo::OnSimulationStateEffect>("OnSimulationStateEffect")
      .Method<&FightMonitoreEdirotInfo::OnOff>("OnOff");
});

}  // namespace
}  // namespace yarv
