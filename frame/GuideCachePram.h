#pragma once
// The slot through which code below the tutorial bridge stores a flag in the tutorial scripts'
// data (GuideManager.SetCachePram). profile/GuideManager.cpp fills it when the program loads;
// an empty slot logs once and does nothing.

#include <functional>
#include <string>

namespace yarv {

struct GuideCacheSlot {
  static std::function<void(const std::string& key, bool value)>& SetCachePram();
  // Stores the flag through the slot.
  static void Set(const std::string& key, bool value);
};

}  // namespace yarv
