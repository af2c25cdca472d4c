/*
 * Watches allocated memory and the managed heap and frees memory when the allocated part crosses
 * its levels. OnUpdate compares the counters with the limits, sets the pressure flags and calls
 * FreeMemory, which is held back by the shared m_interval clock. A refused free stays owed in the
 * pending flags and is tried again in later frames. OnGui is independent of this path and just
 * draws the counters.
 */
#include "assets/MemoryManager.h"

#include <cstdio>
#include <string>

#include "assets/AssetBundleManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "frame/XLuaManager.h"

namespace yarv {

YARV_REGISTER_TYPE(MemoryManager);

namespace {

// The two pending flags are private and out of reach here; Initialize clears them instead.
[[maybe_unused]] const bool g_memoryManagerResetRegistered = [] {
  RegisterStaticReset([] {
    MemoryManager::s_allowDynamicLoad = true;
    MemoryManager::s_MaxMemoryUse = 600;
    MemoryManager::s_MaxHeapMemoryUse = 50;
    MemoryManager::m_interval = 0;
    MemoryManager::s_isFreeMemory = false;
    MemoryManager::s_isFreeMemory2 = false;
    MemoryManager::s_isFreeHeapMemory = false;
    MemoryManager::s_isFreeHeapMemory2 = false;
  });
  return true;
}();

// Megabytes in fixed-point form with two decimals, invariant.
std::string Mb(float mb) {
  // 48 bytes hold any finite float: up to 39 integer digits, a sign, the point, two decimals and
  // the terminator make 44.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(mb));
  return buf;
}

}  // namespace

void MemoryManager::Initialize() {
  YARV_HOTFIX_VOID("MemoryManager.Initialize", this);
  m_style = engine::GuiStyle{};
  m_style.fontSize = 40;
  m_style.color = m_color;
  s_pendingFree = false;
  s_pendingFree2 = false;
}

int MemoryManager::Priority() const {
  YARV_HOTFIX("MemoryManager.Priority", this);
  return m_priority;
}
void MemoryManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("MemoryManager.SetPriority", this, value);
  m_priority = value;
}
int MemoryManager::ShutDownPriority() const {
  YARV_HOTFIX("MemoryManager.ShutDownPriority", this);
  return m_shutDownPriority;
}
void MemoryManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("MemoryManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool MemoryManager::EnableUpdate() const {
  YARV_HOTFIX("MemoryManager.EnableUpdate", this);
  return m_enableUpdate;
}
void MemoryManager::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("MemoryManager.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
// This hook, the next two and Shutdown add no work of their own; the watch runs in OnUpdate.
void MemoryManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MemoryManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void MemoryManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MemoryManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void MemoryManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MemoryManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void MemoryManager::Shutdown() { YARV_HOTFIX_VOID("MemoryManager.Shutdown", this); }

float MemoryManager::ByteToM(int64_t count) {
  YARV_HOTFIX("MemoryManager.ByteToM", count);
  // Divided as double and narrowed last, so large byte counts lose no digits before the division:
  // 629145600 gives 600.
  return static_cast<float>(static_cast<double>(count) / (1024.0 * 1024.0));
}

float MemoryManager::ByteToM(uint32_t count) {
  YARV_HOTFIX("MemoryManager.ByteToM_UInt", count);
  return static_cast<float>(static_cast<double>(count) / (1024.0 * 1024.0));
}

void MemoryManager::OnUpdate() {
  YARV_HOTFIX_VOID("MemoryManager.OnUpdate", this);
  auto& eng = engine::Engine::Current();
  m_interval += eng.Time().deltaTime;
  const engine::MemoryCounters& mem = eng.Memory();

  const float allocated = ByteToM(mem.totalAllocated);
  // With the default limit of 600 MB the first level is 420 MB and the second is 600 MB.
  if (allocated > static_cast<float>(s_MaxMemoryUse) * 0.7f) {
    // The flag marks the crossing, so staying above the level does not ask for another free.
    if (!s_isFreeMemory) {
      s_isFreeMemory = true;
      s_pendingFree = true;
    }
    if (s_pendingFree && FreeMemory(false)) s_pendingFree = false;
    if (allocated > static_cast<float>(s_MaxMemoryUse)) {
      bool alarm = false;
      if (!s_isFreeMemory2) {
        s_isFreeMemory2 = true;
        s_pendingFree2 = true;
        alarm = true;
      }
      // When one frame jumps from 400 to 650 MB, the free above may just have reset m_interval.
      // This call then returns false, and the second free follows once more than 5 s have passed.
      if (s_pendingFree2 && FreeMemory(false)) s_pendingFree2 = false;
      // Logged once per crossing and after the attempt to free, with the counters asked for again.
      if (alarm) LogUtils::LogError("总内存超标告警 ！当前总内存使用量： " + Mb(ByteToM(eng.Memory().totalAllocated)) + "M");
    } else {
      // Between the two levels only the upper one is rearmed, so the next rise above the limit
      // alarms again.
      s_isFreeMemory2 = false;
      s_pendingFree2 = false;
    }
  } else {
    s_isFreeMemory = false;
    s_isFreeMemory2 = false;
    s_pendingFree = false;
    s_pendingFree2 = false;
  }

  const float heap = ByteToM(mem.monoUsed);
  if (heap > static_cast<float>(s_MaxHeapMemoryUse) * 0.7f) {
    // No free is started for the heap; by default the flags change at 35 MB and 50 MB.
    s_isFreeHeapMemory = true;
    if (heap > static_cast<float>(s_MaxHeapMemoryUse)) {
      if (!s_isFreeHeapMemory2) {
        s_isFreeHeapMemory2 = true;
        LogUtils::LogError("堆内存超标告警 ！当前堆内存使用量： " + Mb(heap) + "M");
      }
    } else {
      s_isFreeHeapMemory2 = false;
    }
  } else {
    s_isFreeHeapMemory = false;
    s_isFreeHeapMemory2 = false;
  }
}

bool MemoryManager::FreeMemory(bool force) {
  YARV_HOTFIX("MemoryManager.FreeMemory", force);
  // The test is strict, so exactly 5 s is still too early. A forced call skips it but also
  // restarts the interval below, which delays a pending free.
  if (!force && !(m_interval > INTERVAL)) return false;
  FreeResources();
  engine::AssetBundle::UnloadUnusedAssets();
  if (XLuaManager::Inited() && !XLuaManager::Destroyed()) XLuaManager::Instance()->GC();
  engine::Engine::Current().CollectGarbage();
  m_interval = 0;
  return true;
}

void MemoryManager::FreeResources() {
  YARV_HOTFIX_VOID("MemoryManager.FreeResources");
  if (AssetBundleManager::Inited() && !AssetBundleManager::Destroyed())
    AssetBundleManager::GetInstance()->UnloadZeroRefBuddles();
}

void MemoryManager::FreeHeapMemory() { YARV_HOTFIX_VOID("MemoryManager.FreeHeapMemory"); }

void MemoryManager::OnGui() {
  YARV_HOTFIX_VOID("MemoryManager.OnGui", this);
  if (!m_showGUI) return;
  auto& eng = engine::Engine::Current();
  auto& gui = eng.GuiPass();
  const engine::MemoryCounters& mem = eng.Memory();
  // A copy takes the current colour, since m_style still holds the one from Initialize.
  engine::GuiStyle style = m_style;
  style.color = m_color;
  // Font size 40 gives rows of 50, so the five lines start at 0 to 200 and the button sits at 250.
  const float lineHeight = static_cast<float>(style.fontSize) + 10.0f;
  const std::pair<const char*, int64_t> lines[] = {
      {"Reserved：", mem.totalReserved},
      {"Allocated：", mem.totalAllocated},
      {"MonoUsed：", mem.monoUsed},
      {"MonoHeap：", mem.monoHeap},
      {"UnusedReserved：", mem.totalReserved - mem.totalAllocated},
  };
  float y = 0;
  for (const auto& [caption, bytes] : lines) {
    gui.Label({0, y, 600, lineHeight}, std::string(caption) + Mb(ByteToM(bytes)) + "M", style);
    y += lineHeight;
  }
  // This button bypasses FreeMemory: it neither flushes bundles nor collects the script heap, and
  // m_interval runs on.
  if (gui.Button({0, y, 200, lineHeight}, "GC")) {
    engine::AssetBundle::UnloadUnusedAssets();
    eng.CollectGarbage();
  }
}

}  // namespace yarv
