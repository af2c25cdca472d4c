#pragma once
// Built-in resources: assets shipped with the application and loaded by path. They live in one
// bundle file, "resources" in the application's data folder, whose assets are named by their
// path ("UpdateImages/story"); the packer names them so when it packs a resources folder.
// Paths are looked up ignoring case; a path loads the same object again while the file stays
// the same.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Asset.h"

namespace engine {

class Resources {
 public:
  static constexpr std::string_view kFileName = "resources";

  // The first asset at that path whose exact type is `type` (any when null), or null.
  static std::shared_ptr<Asset> Load(std::string_view path, const std::type_info* type = nullptr);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(path, &typeid(T)));
  }
  // The same without the error of a missing resources file (for lookups that have other
  // sources, such as shaders by name).
  static std::shared_ptr<Asset> TryLoad(std::string_view path, const std::type_info* type = nullptr);
  // Destroys one asset (its handles read null).
  static void UnloadAsset(const std::shared_ptr<Asset>& asset);
  // Forgets the opened resources file (the next load opens it again).
  static void Reset();
};

}  // namespace engine
