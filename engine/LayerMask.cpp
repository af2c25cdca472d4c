/*
 * Holds a single process-wide table of 32 layer names, built on first use and guarded by its own
 * mutex. Lookups and renames reach it through Table() and lock it for the length of one call.
 */
#include "engine/LayerMask.h"

#include <array>
#include <mutex>

namespace engine {

namespace {

struct Names {
  std::mutex mutex;
  std::array<std::string, 32> byLayer{"Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI"};
};

Names& Table() {
  static Names names;
  return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots store empty strings, so without this test an empty name would match one of them,
  // at first slot 3.
  if (name.empty()) return -1;
  Names& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (int32_t i = 0; i < 32; ++i)
    if (t.byLayer[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer > 31) return {};
  Names& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.byLayer[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, which ToMask turns into 0. "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= static_cast<uint32_t>(ToMask(NameToLayer(n)));
  return static_cast<int32_t>(mask);
}

bool LayerMask::SetLayerName(int32_t layer, std::string name) {
  if (layer < 8 || layer > 31 || name.empty()) return false;
  Names& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.byLayer[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
