#include "engine/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <utility>

#include "engine/Engine.h"
#include "engine/JsonScanner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Zip.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The frame an operation starts in: the current one inside a frame, the last one between
// frames, so that "a later frame" is the next Step either way.
int64_t StartFrame(const Engine& e) { return e.InFrame() ? e.Time().frameCount : e.Time().frameCount - 1; }

AssetBundle::ReadFailureListener& FailureListener() {
  static AssetBundle::ReadFailureListener listener;
  return listener;
}

void TellReadFailure(const std::string& path, const std::string& why) {
  if (const auto& listener = FailureListener()) listener(path, why);
}

void LogError(const std::string& text) {
  if (Engine* e = Engine::TryCurrent()) e->Log().Error(text);
}

// ---- timing of reads ----

struct TimingState {
  int defaultFrames = 1;
  std::unordered_map<std::string, int> perPath;
};
TimingState& Timing() {
  static TimingState s;
  return s;
}

// ---- open bundles (for scene loads) ----

std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
  static std::vector<std::weak_ptr<AssetBundle>> list;
  return list;
}

// The open list's size after its last pruning.
size_t& OpenBundlesAfterPrune() {
  static size_t size = 0;
  return size;
}

void PruneOpenBundles() {
  auto& list = OpenBundles();
  std::erase_if(list, [](const std::weak_ptr<AssetBundle>& w) {
    auto b = w.lock();
    return !b || b->isUnloaded();
  });
  OpenBundlesAfterPrune() = list.size();
}

// Before a bundle joins the list: pruned once it doubled since the last pruning, so that the
// unloaded and freed entries cost each opening a constant share (the readers skip them).
void AddOpenBundle(const std::shared_ptr<AssetBundle>& b) {
  if (OpenBundles().size() >= 2 * OpenBundlesAfterPrune() + 16) PruneOpenBundles();
  OpenBundles().push_back(b);
}

// The index read straight into its entries (engine/JsonScanner.h); false declines, and the
// generic read then decides. An empty name or main asset stands for none, as in the generic read.
class IndexReader : public JsonScanner {
 public:
  explicit IndexReader(std::string_view text) : JsonScanner(text, 256) {}

  bool Run(std::string& name, std::string& mainAsset, std::vector<AssetBundle::Entry>& entries) {
    bool formatOk = false, hasAssets = false;
    if (!Members([&](std::string_view key) {
          if (key == "format") {
            JsonValue v;
            if (!Number(v)) return false;
            formatOk = v.is_number_integer() && v.get<int64_t>() == kBundleFormat;
            return true;
          }
          if (key == "name") return StringValue(name);
          if (key == "mainAsset") {
            if (Word("null")) {
              mainAsset.clear();
              return true;
            }
            return StringValue(mainAsset);
          }
          if (key == "assets") {
            hasAssets = true;
            entries.clear();
            return Elements([&](size_t i) {
              if (i >= kMaxBundleAssets) return false;
              AssetBundle::Entry e;
              bool hasType = false, hasEntry = false;
              if (!Members([&](std::string_view k) {
                    if (k == "name") return StringValue(e.name);
                    if (k == "type") {
                      hasType = true;
                      return StringValue(e.type);
                    }
                    if (k == "entry") {
                      hasEntry = true;
                      return StringValue(e.entry);
                    }
                    JsonValue ignored;
                    return Value(ignored, 0);
                  }))
                return false;
              if (e.name.empty() || !hasType || !hasEntry) return false;
              entries.push_back(std::move(e));
              return true;
            });
          }
          JsonValue ignored;
          return Value(ignored, 0);
        }))
      return false;
    return formatOk && hasAssets && AtEnd();
  }
};

}  // namespace

struct AssetBundle::Impl {
  std::string bytes;  // the archive; the reader points into it
  ZipReader zip;
  std::unordered_map<std::string, ZipEntryPosition> positions;

  // The entry's bytes, refusing more than `maxBytes`; false with `error`.
  bool Read(const std::string& entry, size_t maxBytes, std::string& out, std::string& error) {
    auto it = positions.find(entry);
    ZipEntry found;
    if (it == positions.end() || !zip.SeekEntry(it->second, found, error)) {
      if (error.empty()) error = "its entry cannot be found";
      return false;
    }
    return zip.ReadCurrent(out, error, maxBytes);
  }
};

// ---- BundleReadRequest ----

struct BundleReadAccess {
  static bool Poll(const std::shared_ptr<BundleReadRequest>& r, int64_t frame) {
    if (r->isDone()) return true;
    if (r->m_disposed) {
      r->m_error = "The read was disposed";
      r->Complete();
      return true;
    }
    const int64_t elapsed = frame - r->m_startFrame;
    if (elapsed < r->m_frames) {
      r->SetProgress(static_cast<float>(elapsed) / static_cast<float>(r->m_frames));
      return false;
    }
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(r->m_path, &error);
    if (bundle) {
      r->m_bundle = std::move(bundle);
    } else {
      r->m_error = error.empty() ? "Cannot read " + r->m_url : error;
    }
    r->Complete();
    return true;
  }
};

void BundleReadRequest::Dispose() {
  m_disposed = true;
  m_bundle.reset();
}

void BundleReadTiming::SetDefaultFrames(int frames) { Timing().defaultFrames = std::max(frames, 1); }
void BundleReadTiming::SetFrames(const std::string& path, int frames) { Timing().perPath[path] = std::max(frames, 1); }
int BundleReadTiming::FramesFor(const std::string& path) {
  auto& t = Timing();
  auto it = t.perPath.find(path);
  return it == t.perPath.end() ? t.defaultFrames : it->second;
}
void BundleReadTiming::Reset() { Timing() = TimingState{}; }

// ---- AssetBundle ----

AssetBundle::AssetBundle() : m_impl(std::make_unique<Impl>()) {}

AssetBundle::~AssetBundle() = default;

std::string AssetBundle::PathFromUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (url.size() >= kScheme.size() && Lower(url.substr(0, kScheme.size())) == kScheme) {
    url.remove_prefix(kScheme.size());
    if (!url.empty() && url.front() == '/') {
      while (url.size() > 1 && url[1] == '/') url.remove_prefix(1);
    }
  }
  return std::string(url);
}

void AssetBundle::SetReadFailureListener(ReadFailureListener listener) { FailureListener() = std::move(listener); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
  std::string bytes, why;
  if (!Paths::ReadAllBytes(path, bytes, why, kMaxBundleFileBytes)) {
    const std::string text = "Cannot open the bundle " + path + ": " + why;
    LogError(text);
    if (error) *error = text;
    if (Paths::FileExists(path)) TellReadFailure(path, text);
    return nullptr;
  }
  std::string failure;
  auto bundle = LoadFromMemory(std::move(bytes), &failure, path);
  if (!bundle) TellReadFailure(path, failure);
  if (error) *error = failure;
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string* error, const std::string& source) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
    const std::string text = "Cannot open the bundle " + source + ": " + why;
    LogError(text);
    if (error) *error = text;
    return nullptr;
  };
  if (bytes.size() > kMaxBundleFileBytes) return fail("the file is too large");
  std::shared_ptr<AssetBundle> b(new AssetBundle());
  Impl& impl = *b->m_impl;
  impl.bytes = std::move(bytes);
  std::string why;
  const auto* data = reinterpret_cast<const uint8_t*>(impl.bytes.data());
  if (!impl.zip.OpenMemory({data, impl.bytes.size()}, source, why)) return fail("it is not a bundle (no ZIP archive)");

  // The central directory: every entry's position.
  std::vector<ZipReader::Listed> listed;
  if (!impl.zip.ListEntries(listed, why, 2 * kMaxBundleAssets + 1))
    return fail(why.find("too many") != std::string::npos ? "it has too many entries" : "its directory is corrupt");
  impl.positions.reserve(listed.size());
  for (auto& l : listed) {
    auto [it, fresh] = impl.positions.try_emplace(std::move(l.name), l.position);
    if (!fresh) return fail("the entry '" + it->first + "' appears twice");
  }

  // The index.
  auto idx = impl.positions.find(std::string(kBundleIndexEntry));
  if (idx == impl.positions.end()) return fail("it has no index (not a bundle)");
  std::string indexText;
  if (!impl.Read(idx->first, kMaxBundleIndexBytes, indexText, why)) return fail("its index cannot be read: " + why);
  std::string indexName;
  std::vector<Entry> entries;
  if (IndexReader(indexText).Run(indexName, b->m_mainAsset, entries)) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (!impl.positions.count(entries[i].entry))
        return fail("its index entry " + std::to_string(i) + " names the missing entry '" + entries[i].entry + "'");
  } else {
    // The generic read decides what the direct one declined, and names the fault.
    indexName.clear();
    b->m_mainAsset.clear();
    entries.clear();
    JsonValue index;
    if (!ParseJson(indexText, index, why)) return fail("its index is not JSON");
    if (!index.is_object()) return fail("its index is not a JSON object");
    auto format = index.find("format");
    if (format == index.end() || !format->is_number_integer() || format->get<int64_t>() != kBundleFormat)
      return fail("its index has an unknown format (expected " + std::to_string(kBundleFormat) + ")");
    if (auto n = index.find("name"); n != index.end()) {
      if (!n->is_string()) return fail("its index 'name' is not a text");
      indexName = n->get<std::string>();
    }
    if (auto m = index.find("mainAsset"); m != index.end() && !m->is_null()) {
      if (!m->is_string()) return fail("its index 'mainAsset' is not a text");
      b->m_mainAsset = m->get<std::string>();
    }
    auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array()) return fail("its index has no 'assets' list");
    if (assets->size() > kMaxBundleAssets) return fail("its index lists too many assets");
    for (size_t i = 0; i < assets->size(); ++i) {
      const JsonValue& a = (*assets)[i];
      const std::string where = "its index entry " + std::to_string(i);
      if (!a.is_object()) return fail(where + " is not an object");
      auto name = a.find("name"), type = a.find("type"), entry = a.find("entry");
      if (name == a.end() || !name->is_string() || name->get<std::string>().empty())
        return fail(where + " has no name");
      if (type == a.end() || !type->is_string()) return fail(where + " has no type");
      if (entry == a.end() || !entry->is_string()) return fail(where + " names no entry");
      if (!impl.positions.count(entry->get<std::string>()))
        return fail(where + " names the missing entry '" + entry->get<std::string>() + "'");
      entries.push_back(Entry{name->get<std::string>(), type->get<std::string>(), entry->get<std::string>()});
    }
  }
  if (!indexName.empty()) b->SetName(std::move(indexName));
  b->m_entries.reserve(entries.size());
  for (auto& e : entries) {
    b->m_byName[Lower(e.name)].push_back(b->m_entries.size());
    b->m_entries.push_back(std::move(e));
  }
  if (!b->m_mainAsset.empty() && !b->Contains(b->m_mainAsset))
    return fail("its main asset '" + b->m_mainAsset + "' is not in it");
  b->m_loaded.resize(b->m_entries.size());
  b->m_broken.resize(b->m_entries.size());
  b->m_source = source;
  if (b->Name().empty()) b->SetName(source);
  AddOpenBundle(b);
  return b;
}

std::shared_ptr<BundleReadRequest> AssetBundle::ReadFromUrlAsync(const std::string& url) {
  auto r = std::make_shared<BundleReadRequest>();
  r->m_url = url;
  r->m_path = PathFromUrl(url);
  r->m_frames = BundleReadTiming::FramesFor(r->m_path);
  Engine* e = Engine::TryCurrent();
  if (!e) {
    r->m_error = "No engine runs the read of " + url;
    r->Complete();
    return r;
  }
  r->m_startFrame = StartFrame(*e);
  e->AddPoll([r, e] { return BundleReadAccess::Poll(r, e->Time().frameCount); });
  return r;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  out.reserve(m_entries.size());
  for (const auto& e : m_entries) out.push_back(e.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const auto& e : m_entries)
    if (e.type == SceneAsset::kTag) out.push_back(e.name);
  return out;
}

bool AssetBundle::Contains(std::string_view name) const { return m_byName.count(Lower(name)) > 0; }

bool AssetBundle::Matches(size_t index, const std::type_info* type) {
  if (!type || *type == typeid(Asset)) return true;
  // The type is decided by the entry's asset; read it to compare exactly.
  auto asset = LoadEntry(index);
  if (!asset) return false;
  const Asset& loaded = *asset;
  return typeid(loaded) == *type;
}

std::shared_ptr<Asset> AssetBundle::LoadEntry(size_t index) {
  if (auto& cached = m_loaded[index]; cached && !cached->IsDestroyed()) return cached;
  if (m_broken[index] || isUnloaded()) return nullptr;
  const Entry& e = m_entries[index];
  std::string payload, why;
  if (m_impl->Read(e.entry, kMaxBundleEntryBytes, payload, why)) {
    auto asset = AssetTypes::Read(e.type, AssetSource{e.name, payload}, why);
    if (asset) {
      m_loaded[index] = asset;
      return asset;
    }
  }
  m_broken[index] = true;
  const std::string text = "Cannot read the asset '" + e.name + "' (" + e.type + ") of the bundle " + Name() + ": " + why;
  LogError(text);
  if (!m_source.empty() && Paths::FileExists(m_source)) TellReadFailure(m_source, text);
  return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const std::type_info* type) {
  if (isUnloaded()) return nullptr;
  auto it = m_byName.find(Lower(name));
  if (it == m_byName.end()) return nullptr;
  for (size_t index : it->second)
    if (Matches(index, type)) return LoadEntry(index);
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAssetsNamed(std::string_view name, const std::type_info* type) {
  std::vector<std::shared_ptr<Asset>> out;
  if (isUnloaded()) return out;
  auto it = m_byName.find(Lower(name));
  if (it == m_byName.end()) return out;
  for (size_t index : it->second)
    if (Matches(index, type))
      if (auto a = LoadEntry(index)) out.push_back(std::move(a));
  return out;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(const std::type_info* type) {
  std::vector<std::shared_ptr<Asset>> out;
  if (isUnloaded()) return out;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (Matches(i, type))
      if (auto a = LoadEntry(i)) out.push_back(std::move(a));
  return out;
}

std::shared_ptr<Asset> AssetBundle::mainAsset() {
  if (m_mainAsset.empty()) return nullptr;
  return LoadAsset(m_mainAsset);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name, const std::type_info* type) {
  auto r = std::make_shared<AssetBundleRequest>();
  auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
  auto finish = [r, self, name = std::move(name), type] {
    if (auto a = self->LoadAsset(name, type)) r->m_assets.push_back(std::move(a));
    r->Complete();
  };
  if (Engine* e = Engine::TryCurrent()) {
    const int64_t start = StartFrame(*e);
    e->AddPoll([e, start, finish] {
      if (e->Time().frameCount <= start) return false;
      finish();
      return true;
    });
  } else {
    finish();
  }
  return r;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const std::type_info* type) {
  auto r = std::make_shared<AssetBundleRequest>();
  auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
  auto finish = [r, self, type] {
    r->m_assets = self->LoadAllAssets(type);
    r->Complete();
  };
  if (Engine* e = Engine::TryCurrent()) {
    const int64_t start = StartFrame(*e);
    e->AddPoll([e, start, finish] {
      if (e->Time().frameCount <= start) return false;
      finish();
      return true;
    });
  } else {
    finish();
  }
  return r;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (isUnloaded()) return;
  if (unloadAllLoadedObjects)
    for (auto& a : m_loaded)
      if (a) a->Destroy();
  m_loaded.assign(m_loaded.size(), nullptr);
  m_impl->zip.Close();
  m_impl->positions.clear();
  std::string().swap(m_impl->bytes);
  MarkDestroyed();
}

size_t AssetBundle::UnloadUnusedAssets() {
  PruneOpenBundles();
  size_t dropped = 0;
  for (auto& w : OpenBundles()) {
    auto b = w.lock();
    if (!b) continue;
    for (auto& a : b->m_loaded)
      if (a && a.use_count() == 1) {
        a->Destroy();
        a.reset();
        ++dropped;
      }
  }
  return dropped;
}

std::shared_ptr<AssetBundle> AssetBundle::FindOpen(std::string_view bundleName) {
  for (auto& w : OpenBundles())
    if (auto b = w.lock(); b && !b->isUnloaded() && b->bundleName() == bundleName) return b;
  return nullptr;
}

size_t AssetBundle::OpenCount() {
  PruneOpenBundles();
  return OpenBundles().size();
}

// ---- scenes ----

std::shared_ptr<SceneLoadOperation> AssetBundle::LoadSceneAsync(const std::string& sceneName, bool additive) {
  Engine& engine = Engine::Current();
  std::shared_ptr<SceneAsset> scene;
  for (auto& w : OpenBundles()) {
    if (auto b = w.lock(); b && !b->isUnloaded())
      if ((scene = b->LoadAsset<SceneAsset>(sceneName))) break;
  }
  if (!scene && additive) {
    engine.Log().Error("Scene '" + sceneName + "' couldn't be loaded: no open bundle holds it");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->m_scene = sceneName;
  op->m_additive = additive;
  const int64_t start = StartFrame(engine);
  Engine* e = &engine;
  e->AddPoll([e, op, scene, start] {
    if (e->Time().frameCount <= start) {
      op->SetProgress(0.9f);
      return false;
    }
    if (scene && op->additive()) {
      for (const auto& root : scene->roots) InstantiateNode(*e, *root, nullptr, root->name);
      e->NotifySceneLoaded(op->sceneName(), LoadSceneMode::Additive);
    } else if (scene) {
      e->RegisterScene(op->sceneName(), [scene](Engine& en) {
        for (const auto& root : scene->roots) InstantiateNode(en, *root, nullptr, root->name);
      });
      e->LoadScene(op->sceneName());
    } else {
      e->LoadScene(op->sceneName());
    }
    op->Complete();
    return true;
  });
  return op;
}

}  // namespace engine
