/*
 * Passes a tutorial flag to the one replaceable function held here.
 */
#include "frame/GuideCachePram.h"

#include "core/LogUtils.h"

namespace yarv {

std::function<void(const std::string&, bool)>& GuideCacheSlot::SetCachePram() {
  // Constructed on first use, so code filling it during static initialisation finds it ready.
  static std::function<void(const std::string&, bool)> slot;
  return slot;
}

void GuideCacheSlot::Set(const std::string& key, bool value) {
  if (auto& slot = SetCachePram()) {
    slot(key, value);
    return;
  }
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogUtils::LogError("GuideCacheSlot.SetCachePram is not set");
  }
}

}  // namespace yarv
