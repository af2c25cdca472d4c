#pragma once
// Asset bundles on disk. A bundle is one ZIP file: the entry "index.json",
//
//   {"format": 1, "name": "ui/loading", "mainAsset": null,
//    "assets": [{"name": "Hello", "type": "TextAsset", "entry": "a/0"}, ...]}
//
// and one entry per asset holding its payload (engine/Asset.h). Asset names are looked up
// ignoring case; several assets may share a name when their types differ. The manifest bundle
// (by convention the file "StreamingAssets") holds one AssetBundleManifest asset named
// "AssetBundleManifest". Bundle files are written by engine/AssetPacker.h.
//
// Opening reads the file and its index (a broken or truncated file, or one that is not a
// bundle, is refused with a readable error); assets are read when first loaded and then handed
// out again as the same object. What opening a file learnt (its bytes, directory and index) is
// kept across the bundle's unload for the files opened lately (512 KB of them at most, the least
// recently opened dropped first): the same file opened again, as `stat` tells it (device, inode,
// size, modification and change times), is not read again. A file written in the last 2 s is
// not kept, nor one that changed while it was read. The assets read from a kept file are kept
// too (256 KB of entries at most, each of at most 32 KB, the least recently used dropped first):
// a bundle of the same file hands out a copy of one (its own object, as read) instead of reading
// the entry again. Unload(true) destroys every asset loaded from the bundle (their handles read
// null; objects instantiated from them live on); Unload(false) leaves them to their holders.
// Either way the bundle can load nothing more.
//
// The asynchronous operations complete on the main thread in a later frame (polled by the
// engine), so a test sees the same frame every run: a bundle read through a file address takes
// BundleReadTiming frames (1 unless set), its progress rising each frame; asset and scene
// requests complete in the next frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"
#include "engine/Object.h"

namespace engine {

class AssetBundle;
struct BundleArchive;  // what opening a bundle's bytes learnt (AssetBundle.cpp)

inline constexpr std::string_view kBundleIndexEntry = "index.json";
inline constexpr int kBundleFormat = 1;
// Limits of what a bundle file may hold.
inline constexpr size_t kMaxBundleFileBytes = size_t{1} << 30;
inline constexpr size_t kMaxBundleEntryBytes = size_t{256} << 20;
inline constexpr size_t kMaxBundleIndexBytes = size_t{16} << 20;
inline constexpr size_t kMaxBundleAssets = 100000;

// A read of a bundle file through a file address ("file:///path", "file://path" or a path).
class BundleReadRequest final : public AsyncOperation {
 public:
  const std::string& url() const { return m_url; }
  // Empty while pending and after a success.
  const std::string& error() const { return m_error; }
  // The bundle, once done without error (null after Dispose).
  const std::shared_ptr<AssetBundle>& assetBundle() const { return m_bundle; }
  // Drops the bundle and stops a pending read (it then completes with an error).
  void Dispose();
  bool isDisposed() const { return m_disposed; }

 private:
  friend class AssetBundle;
  friend struct BundleReadAccess;
  std::string m_url;
  std::string m_path;
  std::string m_error;
  std::shared_ptr<AssetBundle> m_bundle;
  int64_t m_startFrame = 0;
  int m_frames = 1;
  bool m_disposed = false;
};

// How many frames a bundle read takes (tests choose; the default is 1).
class BundleReadTiming {
 public:
  static void SetDefaultFrames(int frames);
  // For the file at `path` (as the read resolves it from its address).
  static void SetFrames(const std::string& path, int frames);
  static int FramesFor(const std::string& path);
  static void Reset();
};

// An asynchronous asset load from a bundle.
class AssetBundleRequest final : public AsyncOperation {
 public:
  // The asset (the first of allAssets), or null.
  std::shared_ptr<Asset> asset() const { return m_assets.empty() ? nullptr : m_assets.front(); }
  const std::vector<std::shared_ptr<Asset>>& allAssets() const { return m_assets; }

 private:
  friend class AssetBundle;
  std::vector<std::shared_ptr<Asset>> m_assets;
};

// An asynchronous scene load.
class SceneLoadOperation final : public AsyncOperation {
 public:
  const std::string& sceneName() const { return m_scene; }
  bool additive() const { return m_additive; }

 private:
  friend class AssetBundle;
  std::string m_scene;
  bool m_additive = false;
};

class AssetBundle final : public EngineObject {
 public:
  struct Entry {
    std::string name;
    std::string type;
    std::string entry;
  };

  ~AssetBundle() override;
  AssetBundle(const AssetBundle&) = delete;

  // Called when a bundle file that exists cannot be opened (unreadable, not a bundle) or an asset
  // of an opened file cannot be read: the file's path and the cause. One listener (empty: none);
  // it runs on the thread that read, inside the failing call, and must not open bundles.
  using ReadFailureListener = std::function<void(const std::string& path, const std::string& why)>;
  static void SetReadFailureListener(ReadFailureListener listener);

  // Opens a bundle file; null (with `error`, and an error in the running engine's log) when it
  // is missing, unreadable or not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);
  // Opens a bundle held in memory (`source` names it in errors).
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string* error = nullptr,
                                                     const std::string& source = "memory");
  // Starts reading a bundle file in the running engine (see BundleReadTiming).
  static std::shared_ptr<BundleReadRequest> ReadFromUrlAsync(const std::string& url);
  // The file path of a file address: "file://" is dropped and a run of leading slashes becomes
  // one; anything else is taken as a path.
  static std::string PathFromUrl(std::string_view url);

  // Starts loading a scene: one kept in an open bundle, else one registered with the engine
  // (single loads only). Null (with a logged error) when there is none to load additively.
  // The built scene is announced through Engine::SceneLoaded before the operation completes.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName, bool additive);

  const std::string& bundleName() const { return Name(); }
  const std::vector<Entry>& Entries() const { return m_entries; }
  std::vector<std::string> GetAllAssetNames() const;
  // The names of the scenes it holds.
  std::vector<std::string> GetAllScenePaths() const;
  bool Contains(std::string_view name) const;
  bool isUnloaded() const { return IsDestroyed(); }

  // The first asset of that name (ignoring case) whose exact type is `type` (any type when
  // null); null when there is none, the bundle is unloaded or the asset cannot be read (logged).
  std::shared_ptr<Asset> LoadAsset(std::string_view name, const std::type_info* type = nullptr);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    return std::static_pointer_cast<T>(LoadAsset(name, &typeid(T)));
  }
  // Every asset of that name (ignoring case) and exact type (any type when null), in index
  // order; reads only the assets of that name. Unreadable ones are left out.
  std::vector<std::shared_ptr<Asset>> LoadAssetsNamed(std::string_view name, const std::type_info* type = nullptr);
  // Every asset (of that exact type when given), in index order; unreadable ones are left out.
  std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::type_info* type = nullptr);
  // The asset the index names as main, or null.
  std::shared_ptr<Asset> mainAsset();

  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string name, const std::type_info* type = nullptr);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const std::type_info* type = nullptr);

  void Unload(bool unloadAllLoadedObjects);

  // Open bundles (for diagnostics and tests).
  static size_t OpenCount();
  // Bundle files read from disk so far (for diagnostics and tests).
  static size_t FileReads();
  // Assets read from their entries so far, not copied from what was kept (for diagnostics and
  // tests).
  static size_t EntryReads();
  // Drops what is kept of the files opened lately and of their assets.
  static void ForgetKeptFiles();
  // The open bundle of that name, or null.
  static std::shared_ptr<AssetBundle> FindOpen(std::string_view bundleName);
  // Drops the loaded assets of every open bundle that nothing outside the bundle holds (they
  // load again on demand); the number dropped.
  static size_t UnloadUnusedAssets();

 private:
  struct Impl;
  AssetBundle();
  // The members from the opened archive; the bundle joins the open ones.
  void Finish(const std::string& source);
  std::shared_ptr<Asset> LoadEntry(size_t index);
  bool Matches(size_t index, const std::type_info* type);

  std::unique_ptr<Impl> m_impl;
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::vector<size_t>> m_byName;  // lower-case name -> entries
  std::vector<std::shared_ptr<Asset>> m_loaded;  // by entry index
  std::vector<bool> m_broken;                    // entries that failed to read (logged once)
  std::string m_mainAsset;
  std::string m_source;
};

}  // namespace engine
