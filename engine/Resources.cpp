#include "engine/Resources.h"

#include <sys/stat.h>

#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/Paths.h"

namespace engine {

namespace {

struct Opened {
  std::string path;
  int64_t size = -1;
  int64_t mtime = 0;
  std::shared_ptr<AssetBundle> bundle;
  bool missingLogged = false;
};

Opened& Current() {
  static Opened o;
  return o;
}

bool Stat(const std::string& path, int64_t& size, int64_t& mtime) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  size = static_cast<int64_t>(st.st_size);
  mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

namespace {
std::shared_ptr<Asset> LoadFrom(std::string_view path, const std::type_info* type, bool quiet);
}  // namespace

std::shared_ptr<Asset> Resources::Load(std::string_view path, const std::type_info* type) {
  return LoadFrom(path, type, false);
}

std::shared_ptr<Asset> Resources::TryLoad(std::string_view path, const std::type_info* type) {
  return LoadFrom(path, type, true);
}

namespace {
std::shared_ptr<Asset> LoadFrom(std::string_view path, const std::type_info* type, bool quiet) {
  Engine& engine = Engine::Current();
  const std::string file = Paths::Combine(engine.App().dataPath, Resources::kFileName);
  Opened& o = Current();
  int64_t size = -1, mtime = 0;
  if (!Stat(file, size, mtime)) {
    const bool logged = o.path == file && o.missingLogged;
    if (!quiet && !logged) engine.Log().Error("No built-in resources at " + file);
    o = Opened{file, -1, 0, nullptr, logged || !quiet};
    return nullptr;
  }
  if (o.path != file || o.size != size || o.mtime != mtime || !o.bundle || o.bundle->isUnloaded()) {
    o = Opened{file, size, mtime, AssetBundle::LoadFromFile(file), false};
  }
  if (!o.bundle) return nullptr;
  return o.bundle->LoadAsset(path, type);
}
}  // namespace

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (asset) asset->Destroy();
}

void Resources::Reset() { Current() = Opened{}; }

}  // namespace engine
