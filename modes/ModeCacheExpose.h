#pragma once
// The game-module members that the mode caches give scripts (their order numbers, their update
// switch and the module operations, which do nothing for a cache). Included by the exposure
// files of the mode caches only.

#include <cstdint>

#include "frame/LuaValue.h"

namespace yarv::mode_expose {

template <class T>
int32_t ModulePriority(const T& m) {
  return m.Priority();
}
template <class T>
int32_t ModuleShutDownPriority(const T& m) {
  return m.ShutDownPriority();
}
template <class T>
bool ModuleEnableUpdate(const T& m) {
  return m.EnableUpdate();
}
template <class T>
void ModuleInitialize(T& m) {
  m.Initialize();
}
template <class T>
void ModuleUpdate(T& m, float elapseSeconds, float realElapseSeconds) {
  m.ModuleUpdate(elapseSeconds, realElapseSeconds);
}
template <class T>
void ModuleLateUpdate(T& m, float elapseSeconds, float realElapseSeconds) {
  m.ModuleLateUpdate(elapseSeconds, realElapseSeconds);
}
template <class T>
void ModuleFixedUpdate(T& m, float elapseSeconds, float realElapseSeconds) {
  m.ModuleFixedUpdate(elapseSeconds, realElapseSeconds);
}
template <class T>
void ModuleShutdown(T& m) {
  m.Shutdown();
}
template <class T>
T* CacheInstance() {
  return T::Instance();
}

// The singleton's Instance, the module's order numbers and its update switch (read-only) and the
// module operations.
template <class T>
engine::lua::ClassBuilder<T>& ModuleMembers(engine::lua::ClassBuilder<T>& c) {
  c.template Static<&CacheInstance<T>>("Instance")
      .template Property<&ModulePriority<T>>("Priority")
      .template Property<&ModuleShutDownPriority<T>>("ShutDownPriority")
      .template Property<&ModuleEnableUpdate<T>>("EnableUpdate")
      .template Method<&ModuleInitialize<T>>("Initialize")
      .template Method<&ModuleUpdate<T>>("ModuleUpdate")
      .template Method<&ModuleLateUpdate<T>>("ModuleLateUpdate")
      .template Method<&ModuleFixedUpdate<T>>("ModuleFixedUpdate")
      .template Method<&ModuleShutdown<T>>("Shutdown");
  return c;
}

}  // namespace yarv::mode_expose
