// Script exposure of the game-module contract and of the coroutine tool: polled calls,
// per-object callbacks and routines started on the tool's host.
#include <functional>
#include <optional>
#include <utility>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/CoroutineTool.h"
#include "frame/FunctionModuleManager.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The instance is looked up at each call and not captured at registration, which runs during
// static initialization, before the tool need exist.
CoroutineTool* ToolInstance() { return CoroutineTool::Instance(); }
FunctionModuleManager* FunctionModulesInstance() { return FunctionModuleManager::Instance(); }

// The engine object a script names (a scene object, a transform or any component); null for
// nil or a destroyed object.
const engine::EngineObject* ToolObjectOf(const Value& v) {
  // A value of some other kind, such as a number, leaves `r` empty and so gives null as well. The
  // object is returned as named: a transform is not turned into its scene object.
  auto r = v.Get<engine::AnyRef>();
  return r ? r->get() : nullptr;
}
// The callback is kept under the instance id of exactly the object named, so one added with a
// transform has to be stopped with that transform, not with its scene object.
void ToolStartUpdate(CoroutineTool& tool, const Value& trans, std::function<void(float)> call) {
  tool.StartUpdate(ToolObjectOf(trans), std::move(call));
}
// Stop while the object still exists: once destroyed it arrives here as null, with no id left to
// find the callback by.
void ToolStopUpdate(CoroutineTool& tool, const Value& trans) { tool.StopUpdate(ToolObjectOf(trans)); }

// What a script hands a routine to wait for: nil waits for the next frame, a routine until it
// has ended, a number for that many seconds of scaled game time.
engine::Wait ToolWaitOf(const Value& v) {
  if (auto r = v.Get<engine::Routine*>()) return engine::Wait(**r);
  // A Lua number is narrowed to float here; 0.5 waits half a second of scaled time.
  if (auto n = v.AsNumber()) return engine::WaitForSeconds{static_cast<float>(*n)};
  // Whatever is neither a routine nor a number ends up here, not only nil.
  return engine::Wait();
}
// The routine returned has already been handed to the host, unlike that of ToolCoBody. With
// `toYield` 2 the callback runs after two seconds of scaled time.
engine::Routine ToolYieldAndCallback(CoroutineTool& tool, const Value& toYield, std::function<void()> callback) {
  return tool.YieldAndCallback(ToolWaitOf(toYield), std::move(callback));
}
engine::Routine ToolCoBody(const Value& toYield, std::function<void()> callback) {
  return CoroutineTool::CoBody(ToolWaitOf(toYield), std::move(callback));
}
// StartWWW takes its routine by value, so the script's own object is copied, not moved from, and
// can still be given to ToolStopWWW later.
engine::Routine ToolStartWWW(CoroutineTool& tool, const engine::Routine& call) { return tool.StartWWW(call); }
void ToolStopWWW(CoroutineTool& tool, const engine::Routine& call) { tool.StopWWW(call); }

// An absent argument counts as 0: with only `elapse` 0.02 given, the tool gets (0.02, 0). The late
// and fixed wrappers below do the same.
void ToolModuleUpdate(CoroutineTool& tool, std::optional<float> elapse, std::optional<float> realElapse) {
  tool.ModuleUpdate(elapse.value_or(0), realElapse.value_or(0));
}
void ToolModuleLateUpdate(CoroutineTool& tool, std::optional<float> elapse, std::optional<float> realElapse) {
  tool.ModuleLateUpdate(elapse.value_or(0), realElapse.value_or(0));
}
void ToolModuleFixedUpdate(CoroutineTool& tool, std::optional<float> elapse, std::optional<float> realElapse) {
  tool.ModuleFixedUpdate(elapse.value_or(0), realElapse.value_or(0));
}

bool RoutineFinished(const engine::Routine& r) { return r.IsFinished(); }
bool RoutineRunning(const engine::Routine& r) { return r.IsRunning(); }

// These three take plain floats, so both times are required here, unlike in the tool's own
// wrappers above.
void ModuleUpdateOf(IGameModule& m, float elapse, float realElapse) { m.ModuleUpdate(elapse, realElapse); }
void ModuleLateUpdateOf(IGameModule& m, float elapse, float realElapse) { m.ModuleLateUpdate(elapse, realElapse); }
void ModuleFixedUpdateOf(IGameModule& m, float elapse, float realElapse) { m.ModuleFixedUpdate(elapse, realElapse); }

// Constructed during static initialization. No other code names this object, so its object file
// has to be linked in for the classes to reach the scripts.
const engine::lua::Registration kCoroutineToolExposed([] {
  // The three properties have getters only. The two module classes below bind the same names again
  // with setters, which makes them writable there.
  lua::Class<IGameModule>("IGameModule")
      .Property<&IGameModule::Priority>("Priority")
      .Property<&IGameModule::ShutDownPriority>("ShutDownPriority")
      .Property<&IGameModule::EnableUpdate>("EnableUpdate")
      .Method<&ModuleUpdateOf>("ModuleUpdate")
      .Method<&ModuleLateUpdateOf>("ModuleLateUpdate")
      .Method<&ModuleFixedUpdateOf>("ModuleFixedUpdate")
      .Method<&IGameModule::Shutdown>("Shutdown");

  // No update methods are bound here, so those of the base entry apply, with both times required.
  lua::Class<FunctionModuleManager>("FunctionModuleManager")
      .Base<IGameModule>()
      .Static<&FunctionModulesInstance>("Instance")
      .Property<&FunctionModuleManager::Priority, &FunctionModuleManager::SetPriority>("Priority")
      .Property<&FunctionModuleManager::ShutDownPriority, &FunctionModuleManager::SetShutDownPriority>(
          "ShutDownPriority")
      .Property<&FunctionModuleManager::EnableUpdate, &FunctionModuleManager::SetEnableUpdate>("EnableUpdate");

  // A script can only query a routine through this class; starting and stopping go through
  // StartWWW and StopWWW on the tool.
  lua::Class<engine::Routine>("CoroutineTool.Routine")
      .Property<&RoutineFinished>("IsFinished")
      .Property<&RoutineRunning>("IsRunning");

  // CoBody is static and its routine does nothing until passed to StartWWW. The update methods are
  // bound again so that their times become optional.
  lua::Class<CoroutineTool>("CoroutineTool")
      .Base<IGameModule>()
      .Static<&ToolInstance>("Instance")
      .Static<&ToolCoBody>("CoBody")
      .Property<&CoroutineTool::Priority, &CoroutineTool::SetPriority>("Priority")
      .Property<&CoroutineTool::ShutDownPriority, &CoroutineTool::SetShutDownPriority>("ShutDownPriority")
      .Property<&CoroutineTool::EnableUpdate, &CoroutineTool::SetEnableUpdate>("EnableUpdate")
      .Method<&CoroutineTool::Initialize>("Initialize")
      .Method<&CoroutineTool::Shutdown>("Shutdown")
      .Method<&ToolModuleUpdate>("ModuleUpdate")
      .Method<&ToolModuleLateUpdate>("ModuleLateUpdate")
      .Method<&ToolModuleFixedUpdate>("ModuleFixedUpdate")
      .Method<&CoroutineTool::StartCoroutine>("StartCoroutine")
      .Method<&ToolStartUpdate>("StartUpdate")
      .Method<&ToolStopUpdate>("StopUpdate")
      .Method<&ToolStartWWW>("StartWWW")
      .Method<&ToolStopWWW>("StopWWW")
      .Method<&ToolYieldAndCallback>("YieldAndCallback");
});

}  // namespace
}  // namespace yarv
