#include "engine/AssetBundle.h"

#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"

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

void LogError(const std::string& text) {
  if (Engine* e = Engine::TryCurrent()) e->Log().Error(text);
}

// ---- minizip over a buffer in memory ----

struct MemStream {
  std::shared_ptr<const std::string> bytes;
  uint64_t pos = 0;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void* /*filename*/, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return opaque;
}

uLong ZCALLBACK MemRead(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
  auto* s = static_cast<MemStream*>(stream);
  const uint64_t total = s->bytes->size();
  if (s->pos >= total) return 0;
  const uint64_t n = std::min<uint64_t>(size, total - s->pos);
  std::memcpy(buf, s->bytes->data() + s->pos, static_cast<size_t>(n));
  s->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemStream*>(stream)->pos; }

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<MemStream*>(stream);
  const uint64_t total = s->bytes->size();
  uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = total; break;
    default: return -1;
  }
  if (offset > total || base > total - offset) return -1;
  s->pos = base + offset;
  return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

// Reads the current entry whole, refusing more than `maxBytes`; false with `error`.
bool ReadCurrentEntry(unzFile zip, uint64_t declared, size_t maxBytes, std::string& out, std::string& error) {
  if (declared > maxBytes) {
    error = "an entry is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    error = "an entry cannot be opened (unsupported or corrupt)";
    return false;
  }
  std::string data;
  data.reserve(static_cast<size_t>(std::min<uint64_t>(declared, 1 << 20)));
  char buf[16384];
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(zip, buf, sizeof buf);
    if (n < 0) {
      error = "an entry is corrupt";
      ok = false;
      break;
    }
    if (n == 0) break;
    if (data.size() + static_cast<size_t>(n) > maxBytes) {
      error = "an entry is larger than " + std::to_string(maxBytes) + " bytes";
      ok = false;
      break;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  const int closed = unzCloseCurrentFile(zip);
  if (ok && closed == UNZ_CRCERROR) {
    error = "an entry fails its checksum";
    ok = false;
  }
  if (ok && data.size() != declared) {
    error = "an entry is shorter than its declared size";
    ok = false;
  }
  if (ok) out = std::move(data);
  return ok;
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

void PruneOpenBundles() {
  auto& list = OpenBundles();
  std::erase_if(list, [](const std::weak_ptr<AssetBundle>& w) {
    auto b = w.lock();
    return !b || b->isUnloaded();
  });
}

}  // namespace

struct AssetBundle::Impl {
  MemStream stream;
  unzFile zip = nullptr;
  std::unordered_map<std::string, unz64_file_pos> positions;
  std::unordered_map<std::string, uint64_t> sizes;
  ~Impl() {
    if (zip) unzClose(zip);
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

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
  std::string bytes, why;
  if (!Paths::ReadAllBytes(path, bytes, why, kMaxBundleFileBytes)) {
    const std::string text = "Cannot open the bundle " + path + ": " + why;
    LogError(text);
    if (error) *error = text;
    return nullptr;
  }
  return LoadFromMemory(std::move(bytes), error, path);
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
  impl.stream.bytes = std::make_shared<const std::string>(std::move(bytes));
  zlib_filefunc64_def io{};
  io.zopen64_file = MemOpen;
  io.zread_file = MemRead;
  io.zwrite_file = MemWrite;
  io.ztell64_file = MemTell;
  io.zseek64_file = MemSeek;
  io.zclose_file = MemClose;
  io.zerror_file = MemError;
  io.opaque = &impl.stream;
  impl.zip = unzOpen2_64("bundle", &io);
  if (!impl.zip) return fail("it is not a bundle (no ZIP archive)");

  // The central directory: every entry's position.
  int rc = unzGoToFirstFile(impl.zip);
  size_t count = 0;
  while (rc == UNZ_OK) {
    if (++count > 2 * kMaxBundleAssets + 1) return fail("it has too many entries");
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(impl.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return fail("its directory is corrupt");
    if (info.size_filename >= sizeof name) return fail("an entry name is too long");
    unz64_file_pos pos{};
    if (unzGetFilePos64(impl.zip, &pos) != UNZ_OK) return fail("its directory is corrupt");
    std::string entry(name, info.size_filename);
    if (!impl.positions.emplace(entry, pos).second) return fail("the entry '" + entry + "' appears twice");
    impl.sizes[entry] = info.uncompressed_size;
    rc = unzGoToNextFile(impl.zip);
  }
  if (rc != UNZ_END_OF_LIST_OF_FILE) return fail("its directory is corrupt");

  // The index.
  auto idx = impl.positions.find(std::string(kBundleIndexEntry));
  if (idx == impl.positions.end()) return fail("it has no index (not a bundle)");
  std::string indexText, why;
  if (unzGoToFilePos64(impl.zip, &idx->second) != UNZ_OK ||
      !ReadCurrentEntry(impl.zip, impl.sizes[idx->first], kMaxBundleIndexBytes, indexText, why))
    return fail("its index cannot be read: " + (why.empty() ? std::string("corrupt directory") : why));
  JsonValue index;
  if (!ParseJson(indexText, index, why)) return fail("its index is not JSON");
  if (!index.is_object()) return fail("its index is not a JSON object");
  auto format = index.find("format");
  if (format == index.end() || !format->is_number_integer() || format->get<int64_t>() != kBundleFormat)
    return fail("its index has an unknown format (expected " + std::to_string(kBundleFormat) + ")");
  if (auto n = index.find("name"); n != index.end()) {
    if (!n->is_string()) return fail("its index 'name' is not a text");
    b->SetName(n->get<std::string>());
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
    Entry e{name->get<std::string>(), type->get<std::string>(), entry->get<std::string>()};
    b->m_byName[Lower(e.name)].push_back(b->m_entries.size());
    b->m_entries.push_back(std::move(e));
  }
  if (!b->m_mainAsset.empty() && !b->Contains(b->m_mainAsset))
    return fail("its main asset '" + b->m_mainAsset + "' is not in it");
  b->m_loaded.resize(b->m_entries.size());
  b->m_broken.resize(b->m_entries.size());
  b->m_source = source;
  if (b->Name().empty()) b->SetName(source);
  PruneOpenBundles();
  OpenBundles().push_back(b);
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
  const auto& pos = m_impl->positions.at(e.entry);
  unz64_file_pos p = pos;
  if (unzGoToFilePos64(m_impl->zip, &p) != UNZ_OK) {
    why = "its entry cannot be found";
  } else if (ReadCurrentEntry(m_impl->zip, m_impl->sizes[e.entry], kMaxBundleEntryBytes, payload, why)) {
    auto asset = AssetTypes::Read(e.type, AssetSource{e.name, payload}, why);
    if (asset) {
      m_loaded[index] = asset;
      return asset;
    }
  }
  m_broken[index] = true;
  LogError("Cannot read the asset '" + e.name + "' (" + e.type + ") of the bundle " + Name() + ": " + why);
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
  if (m_impl->zip) {
    unzClose(m_impl->zip);
    m_impl->zip = nullptr;
  }
  m_impl->stream.bytes.reset();
  MarkDestroyed();
  PruneOpenBundles();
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
  PruneOpenBundles();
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
  PruneOpenBundles();
  for (auto& w : OpenBundles()) {
    if (auto b = w.lock())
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
