#pragma once
// Adapters shared by the social folders' script bindings: the game-module and session hooks
// that every social cache has, bound under their own names. Included by Expose files only.

#include <cstdint>

#include "frame/LuaValue.h"
#include "session/ClientDataBase.h"

namespace yarv::social::expose {

template <class T>
int32_t PriorityOf(T& m) {
  return m.Priority();
}
template <class T>
int32_t ShutDownPriorityOf(T& m) {
  return m.ShutDownPriority();
}
template <class T>
bool EnableUpdateOf(T& m) {
  return m.EnableUpdate();
}
template <class T>
void ModuleUpdateOf(T& m, float elapse, float realElapse) {
  m.ModuleUpdate(elapse, realElapse);
}
template <class T>
void ModuleLateUpdateOf(T& m, float elapse, float realElapse) {
  m.ModuleLateUpdate(elapse, realElapse);
}
template <class T>
void ModuleFixedUpdateOf(T& m, float elapse, float realElapse) {
  m.ModuleFixedUpdate(elapse, realElapse);
}
template <class T>
void InitializeOf(T& m) {
  m.Initialize();
}
template <class T>
void ShutdownOf(T& m) {
  m.Shutdown();
}
template <class T>
void StartNetworkOf(T& m) {
  m.StartNetwork();
}
template <class T>
void StopNetworkOf(T& m) {
  m.StopNetwork();
}
template <class T>
void UpdateAllInfoOf(T& m) {
  m.UpdateAllInfo();
}
template <class T>
T* InstanceOf() {
  return T::Instance();
}

// The singleton's Instance and the module contract (Initialize, Priority, ShutDownPriority,
// EnableUpdate, ModuleUpdate, ModuleLateUpdate, ModuleFixedUpdate, Shutdown) and the session hooks
// (StartNetwork, StopNetwork, UpdateAllInfo) of a cache.
template <class T>
engine::lua::ClassBuilder<T>& CacheMembers(engine::lua::ClassBuilder<T>& c) {
  return c.template Static<&InstanceOf<T>>("Instance")
      .template Method<&InitializeOf<T>>("Initialize")
      .template Method<&PriorityOf<T>>("Priority")
      .template Method<&ShutDownPriorityOf<T>>("ShutDownPriority")
      .template Method<&EnableUpdateOf<T>>("EnableUpdate")
      .template Method<&ModuleUpdateOf<T>>("ModuleUpdate")
      .template Method<&ModuleLateUpdateOf<T>>("ModuleLateUpdate")
      .template Method<&ModuleFixedUpdateOf<T>>("ModuleFixedUpdate")
      .template Method<&ShutdownOf<T>>("Shutdown")
      .template Method<&StartNetworkOf<T>>("StartNetwork")
      .template Method<&StopNetworkOf<T>>("StopNetwork")
      .template Method<&UpdateAllInfoOf<T>>("UpdateAllInfo");
}

}  // namespace yarv::social::expose
