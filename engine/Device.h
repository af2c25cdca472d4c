#pragma once
// Device, application and screen information of the platform, settable by tests, and the
// screen resolution and render quality as state. Each engine owns one (Engine::Dev()).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"

namespace engine {

// Network reachability as the platform reports it.
enum class Reachability : int32_t { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

struct DeviceInfo {
  int32_t memoryMB = 4096;
  std::string uniqueId = "0000000000000000";
  std::string model = "Headless";
  std::string osDescription = "Linux";
  std::string cpuType = "x86_64";
  std::string gpuVendor = "None";
  std::string gpuVersion = "None";
  int32_t gpuMemoryMB = 0;
};

struct AppInfo {
  std::string version = "1.0.0";
  int32_t platformId = 11;  // Android
  std::string platformName = "Android";
  Reachability reachability = Reachability::ViaLocalArea;
};

struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  bool fullScreen = true;
};

class Display {
 public:
  Display() = default;
  Display(int32_t width, int32_t height) { SetNative(width, height); }

  int32_t Width() const { return m_current.width; }
  int32_t Height() const { return m_current.height; }
  float dpi = 320.0f;
  Resolution CurrentResolution() const { return m_current; }

  // The device's own resolution (tests set it; it resets the current one).
  void SetNative(int32_t width, int32_t height) { m_current = {width, height, true}; }
  // Sets the render resolution; every call is recorded.
  void SetResolution(int32_t width, int32_t height, bool fullScreen) {
    m_current = {width, height, fullScreen};
    m_calls.push_back(m_current);
  }
  const std::vector<Resolution>& ResolutionCalls() const { return m_calls; }

 private:
  Resolution m_current{1334, 750, true};
  std::vector<Resolution> m_calls;
};

enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };

struct QualitySettings {
  int32_t antiAliasing = 0;      // 0, 2, 4 or 8 samples
  int32_t shadowResolution = 0;  // 0 (low) .. 3 (very high)
  ShadowQuality shadows = ShadowQuality::HardOnly;
  float shadowDistance = 40.0f;
};

// Scene-wide settings as kept state: fog is recorded, not drawn, and a request to unload the
// assets nothing holds is counted, not carried out.
struct SceneSettings {
  bool fog = false;
  void UnloadUnusedAssets() { ++m_unloadUnusedAssets; }
  int32_t UnloadUnusedAssetsCount() const { return m_unloadUnusedAssets; }

 private:
  int32_t m_unloadUnusedAssets = 0;
};

struct Device {
  DeviceInfo info;
  AppInfo app;
  Display display;
  QualitySettings quality;
  SceneSettings scene;
  JavaBridge java;
  CrashAgent crashAgent;
};

}  // namespace engine
