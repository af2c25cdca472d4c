#pragma once
// The memory watch, created at start-up under the boot object. Once per frame it reads the
// allocated memory and the managed heap; when the allocated memory rises above 70 % of its
// limit, and again above the limit itself, it frees (flushes the bundles waiting for release,
// unloads unreferenced assets, collects the script and managed heaps), at most once per 5 s of
// game time. A crossing whose free fell inside that interval stays pending and frees once the
// interval has passed, while the memory is still above that level. Heap pressure only logs.

#include <cstdint>
#include <string_view>

#include "engine/Gui.h"
#include "frame/Singleton.h"

namespace yarv {

class MemoryManager : public SingletonComponent<MemoryManager> {
 public:
  static constexpr std::string_view kTypeName = "MemoryManager";
  // Named without the leading underscores of the original constant: such names are reserved.
  static constexpr float INTERVAL = 5.0f;

  // Settings and state offered to the scripts (reset with the other class-wide state).
  static inline bool s_allowDynamicLoad = true;
  static inline int32_t s_MaxMemoryUse = 600;     // MB
  static inline int32_t s_MaxHeapMemoryUse = 50;  // MB
  static inline float m_interval = 0;             // game seconds since the last free
  static inline bool s_isFreeMemory = false;
  static inline bool s_isFreeMemory2 = false;
  static inline bool s_isFreeHeapMemory = false;
  static inline bool s_isFreeHeapMemory2 = false;

  bool m_showGUI = false;
  engine::GuiStyle m_style;
  engine::Color m_color{1, 0, 0, 1};

  void Initialize() override;

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // The free step; unless forced nothing happens within INTERVAL of the last free. True when
  // it freed.
  static bool FreeMemory(bool force);
  // Flushes the bundles waiting for release.
  static void FreeResources();
  static void FreeHeapMemory();
  static float ByteToM(int64_t count);
  static float ByteToM(uint32_t count);

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  // Crossings whose free is still owed (the interval had not passed at the crossing).
  static inline bool s_pendingFree = false;
  static inline bool s_pendingFree2 = false;

  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
