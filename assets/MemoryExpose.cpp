// Script exposure of the memory watch: its limits, flags and free steps, and the overlay switch
// and colour of the instance.
#include <cstdint>

#include "assets/MemoryManager.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

MemoryManager* Instance() { return MemoryManager::Instance(); }
// StaticProperty takes accessor functions, so the class-wide fields are wrapped in plain getters
// and setters.
bool GetAllowDynamicLoad() { return MemoryManager::s_allowDynamicLoad; }
void SetAllowDynamicLoad(bool v) { MemoryManager::s_allowDynamicLoad = v; }
int32_t GetMaxMemoryUse() { return MemoryManager::s_MaxMemoryUse; }
// A new limit counts from the next OnUpdate, which works out its levels afresh: 1000 moves the
// first level to 700 MB.
void SetMaxMemoryUse(int32_t v) { MemoryManager::s_MaxMemoryUse = v; }
int32_t GetMaxHeapMemoryUse() { return MemoryManager::s_MaxHeapMemoryUse; }
void SetMaxHeapMemoryUse(int32_t v) { MemoryManager::s_MaxHeapMemoryUse = v; }
// The four pressure flags get no setter, since OnUpdate uses them to tell a new crossing from an
// old one.
bool IsFreeMemory() { return MemoryManager::s_isFreeMemory; }
bool IsFreeMemory2() { return MemoryManager::s_isFreeMemory2; }
bool IsFreeHeapMemory() { return MemoryManager::s_isFreeHeapMemory; }
bool IsFreeHeapMemory2() { return MemoryManager::s_isFreeHeapMemory2; }
// Read-only as well; a script restarts the interval by a FreeMemory call that returns true.
float Interval() { return MemoryManager::m_interval; }
bool FreeMemory(bool force) { return MemoryManager::FreeMemory(force); }
// ByteToM is overloaded, so its bare address would be ambiguous as a template argument; this
// wrapper picks the int64_t version.
float ByteToM(int64_t count) { return MemoryManager::ByteToM(count); }

// m_showGUI starts false and OnGui draws nothing until it is set. A changed m_color shows at the
// next GUI pass.
const engine::lua::Registration kMemoryExposed([] {
  yarv::lua::Class<MemoryManager>("MemoryManager")
      .Static<&Instance>("Instance")
      .StaticProperty<&GetAllowDynamicLoad, &SetAllowDynamicLoad>("s_allowDynamicLoad")
      .StaticProperty<&GetMaxMemoryUse, &SetMaxMemoryUse>("s_MaxMemoryUse")
      .StaticProperty<&GetMaxHeapMemoryUse, &SetMaxHeapMemoryUse>("s_MaxHeapMemoryUse")
      .StaticProperty<&IsFreeMemory>("s_isFreeMemory")
      .StaticProperty<&IsFreeMemory2>("s_isFreeMemory2")
      .StaticProperty<&IsFreeHeapMemory>("s_isFreeHeapMemory")
      .StaticProperty<&IsFreeHeapMemory2>("s_isFreeHeapMemory2")
      .StaticProperty<&Interval>("m_interval")
      .Static<&FreeMemory>("FreeMemory")
      .Static<&MemoryManager::FreeResources>("FreeResources")
      .Static<&MemoryManager::FreeHeapMemory>("FreeHeapMemory")
      .Static<&ByteToM>("ByteToM")
      .Field<&MemoryManager::m_showGUI>("m_showGUI")
      .Field<&MemoryManager::m_color>("m_color");
});

}  // namespace
}  // namespace yarv
