/*
 * Gathers fields from the current engine's device record into one JSON object and returns it as
 * text, read afresh at each call, so a changed resolution or network state shows up in the next
 * one.
 */
#include "frame/Device.h"

#include "engine/Engine.h"
#include "engine/Json.h"

namespace yarv {

std::string Device::getDeviceDescription() {
  auto& dev = engine::Engine::Current().Dev();
  engine::JsonValue j = engine::JsonValue::object();
  j["DeviceId"] = dev.info.uniqueId;
  j["PlatformId"] = dev.app.platformId;
  j["Platform"] = dev.app.platformName;
  // Written as the enum's number, so renumbering the enum changes what the receiver reads.
  j["Network"] = static_cast<int32_t>(dev.app.reachability);
  j["ClientVersion"] = dev.app.version;
  j["SystemSoftware"] = dev.info.osDescription;
  j["SystemHardware"] = dev.info.model;
  j["ScreenWidth"] = dev.display.CurrentResolution().width;
  j["ScreenHeight"] = dev.display.CurrentResolution().height;
  j["Density"] = dev.display.dpi;
  j["CpuHardware"] = dev.info.cpuType;
  j["Memory"] = dev.info.memoryMB;
  j["GLRender"] = dev.info.gpuVendor;
  j["GLVersion"] = dev.info.gpuVersion;
  j["GraphicsMemory"] = dev.info.gpuMemoryMB;
  return j.dump();
}

}  // namespace yarv
