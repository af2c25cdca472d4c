/*
 * Opens asset bundles, which are ZIP archives with a JSON index, from a file, from memory or
 * through a polled request, and hands out the assets and scenes inside them. Build turns the bytes
 * into a BundleArchive, Finish copies its index into the bundle and joins it to the open list, and
 * LoadEntry then reads single entries on demand. Two process-wide caches shorten repeated work:
 * one keeps whole archives by path and file identity, the other keeps parsed prototypes by archive
 * and entry. An archive must be in the first cache before its assets can enter the second.
 * Asynchronous calls register a poll with the engine and finish in a later frame.
 */
#include "engine/AssetBundle.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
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
  // tolower is undefined for negative values other than EOF, so each char passes through unsigned
  // char first. The conversion is bytewise.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The frame an operation starts in: the current one inside a frame, the last one between
// frames, so that "a later frame" is the next Step either way.
int64_t StartFrame(const Engine& e) { return e.InFrame() ? e.Time().frameCount : e.Time().frameCount - 1; }

// The one listener of the process, made at first use, so it is ready whatever order static objects
// are initialised in.
AssetBundle::ReadFailureListener& FailureListener() {
  static AssetBundle::ReadFailureListener listener;
  return listener;
}

// An empty std::function tests false, so nothing happens while no listener is set.
void TellReadFailure(const std::string& path, const std::string& why) {
  if (const auto& listener = FailureListener()) listener(path, why);
}

// Without a current engine the text is logged nowhere; callers therefore also hand it back through
// their error argument.
void LogError(const std::string& text) {
  if (Engine* e = Engine::TryCurrent()) e->Log().Error(text);
}

// ---- timing of reads ----

struct TimingState {
  int defaultFrames = 1;
  // Frames by exact path string; a path not listed here takes defaultFrames.
  std::unordered_map<std::string, int> perPath;
};
TimingState& Timing() {
  static TimingState s;
  return s;
}

// ---- open bundles (for scene loads) ----

std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
  // Weak, so that being listed does not keep a bundle alive. Entries can therefore be expired or
  // unloaded, and each walk over the list has to check for both.
  static std::vector<std::weak_ptr<AssetBundle>> list;
  return list;
}

// The open list's size after its last pruning.
size_t& OpenBundlesAfterPrune() {
  static size_t size = 0;
  return size;
}

// Removes entries whose bundle is freed and those whose bundle is unloaded but still held by
// someone, then records the size that AddOpenBundle measures growth against.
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
  // With nothing pruned yet the first pruning comes at 16 entries; after one that left 10 the next
  // comes at 2 * 10 + 16 = 36. The constant keeps short lists from being pruned at every opening.
  if (OpenBundles().size() >= 2 * OpenBundlesAfterPrune() + 16) PruneOpenBundles();
  OpenBundles().push_back(b);
}

// The index read straight into its entries (engine/JsonScanner.h); false declines, and the
// generic read then decides. An empty name or main asset stands for none, as in the generic read.
class IndexReader : public JsonScanner {
 public:
  explicit IndexReader(std::string_view text) : JsonScanner(text, 256) {}

  // Can return false with the outputs partly filled, so the caller clears them before its generic
  // read.
  bool Run(std::string& name, std::string& mainAsset, std::vector<AssetBundle::Entry>& entries) {
    bool formatOk = false, hasAssets = false;
    if (!Members([&](std::string_view key) {
          if (key == "format") {
            JsonValue v;
            if (!Number(v)) return false;
            // A wrong format does not stop the scan; it is remembered and makes the final result
            // false.
            formatOk = v.is_number_integer() && v.get<int64_t>() == kBundleFormat;
            return true;
          }
          if (key == "name") return StringValue(name);
          if (key == "mainAsset") {
            // An explicit null means no main asset, and also undoes a value read from an earlier
            // key of the same name.
            if (Word("null")) {
              mainAsset.clear();
              return true;
            }
            return StringValue(mainAsset);
          }
          if (key == "assets") {
            hasAssets = true;
            // Should the key appear again, the later list replaces the earlier one instead of
            // being added to it.
            entries.clear();
            return Elements([&](size_t i) {
              // Declining here leaves the refusal, and its message, to the generic read.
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
                    // Unknown keys are still parsed, since the scanner has to get past their value
                    // to reach the next key.
                    JsonValue ignored;
                    return Value(ignored, 0);
                  }))
                return false;
              // The name must have text, while type and entry only need to be present: an empty
              // type passes here and is judged when the asset is read.
              if (e.name.empty() || !hasType || !hasEntry) return false;
              entries.push_back(std::move(e));
              return true;
            });
          }
          JsonValue ignored;
          return Value(ignored, 0);
        }))
      return false;
    // AtEnd refuses text that follows the index object.
    return formatOk && hasAssets && AtEnd();
  }
};

}  // namespace

// One opened archive with its decoded index. Bundles share it as const once Build has filled it,
// so nothing but the kept flag may change afterwards; the readers' pointers and the cache's byte
// counts rely on that.
struct BundleArchive {
  std::string bytes;  // the archive; the readers point into it
  // Entry name, exactly as in the ZIP directory, to its position; unlike asset names these are
  // matched with case.
  std::unordered_map<std::string, ZipEntryPosition> positions;
  std::string name;  // the index's, empty for none
  std::string mainAsset;
  std::vector<AssetBundle::Entry> entries;
  // Set once the archive is kept across its bundles' unloads (KeptArchives): only then are its
  // assets kept (KeptAssets), since only then can another bundle open the same archive.
  mutable std::atomic<bool> kept{false};
};

// What a bundle needs to read its entries. Members are destroyed in reverse order, so the ZIP
// reader goes while the bytes it points into still exist.
struct AssetBundle::Impl {
  std::shared_ptr<const BundleArchive> archive;  // before the reader, which points into it
  ZipReader zip;

  // On an archive read before.
  bool Open(std::shared_ptr<const BundleArchive> read, const std::string& source, std::string& why) {
    // The archive is stored before the reader opens on it, so that this object owns the memory for
    // as long as the reader uses it.
    archive = std::move(read);
    const auto* data = reinterpret_cast<const uint8_t*>(archive->bytes.data());
    if (zip.OpenMemory({data, archive->bytes.size()}, source, why)) return true;
    // Replaces the ZIP reader's own text with one that makes sense to somebody opening a bundle.
    why = "it is not a bundle (no ZIP archive)";
    return false;
  }

  // Reads the directory and the index of `bytes`; false with `why`.
  bool Build(std::string bytes, const std::string& source, std::string& why);

  // The entry's bytes, refusing more than `maxBytes`; false with `error`.
  bool Read(const std::string& entry, size_t maxBytes, std::string& out, std::string& error) {
    auto it = archive->positions.find(entry);
    ZipEntry found;
    if (it == archive->positions.end() || !zip.SeekEntry(it->second, found, error)) {
      // A failed seek may have given its own reason, which is kept; a name missing from the
      // directory has none yet.
      if (error.empty()) error = "its entry cannot be found";
      return false;
    }
    return zip.ReadCurrent(out, error, maxBytes);
  }
};

namespace {

// A file as stat tells it apart: a file replaced (another inode) or written (another size or
// time) is another file.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  // All five parts must agree. The change time also catches a rewrite whose modification time was
  // set back afterwards.
  bool operator==(const FileIdentity& o) const {
    const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified) &&
           same(changed, o.changed);
  }
};

// Nothing is returned for a path that is missing or is not a regular file, and such a file is
// never kept. stat follows symbolic links, so a link pointed at another file gives another
// identity.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The archives of the bundle files opened lately, kept across their bundles' unloads: a bundle
// that loads again (a scene's at every return to it) is neither read nor indexed again while its
// file is the same. Bounded by the archives' buffers, the least recently opened dropped first.
// A file written in the last kSettledSeconds is not kept: its time may not yet tell a rewrite
// of the same size apart.
class KeptArchives {
 public:
  // A limit on the sum of all kept buffers, and so also on a single one.
  static constexpr size_t kMaxBytes = 512 * 1024;
  static constexpr time_t kSettledSeconds = 2;

  // Returns the archive kept for this path if the file is still the same, and moves it to the
  // front. A path has at most one entry, so a changed identity drops that entry and ends the
  // search.
  std::shared_ptr<const BundleArchive> Find(const std::string& path, const FileIdentity& id) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->path == path) {
        if (!(it->id == id)) {
          Drop(it);
          return nullptr;
        }
        // splice relinks the node without copying it, so the iterator stays valid for the return
        // below.
        m_entries.splice(m_entries.begin(), m_entries, it);
        return it->archive;
      }
    return nullptr;
  }

  void Keep(const std::string& path, const FileIdentity& id, std::shared_ptr<const BundleArchive> archive) {
    // The capacity is counted rather than the size, because it is the memory the string really
    // holds.
    const size_t size = archive->bytes.capacity();
    // A file modified at second 1000 is refused until the clock reads 1002: at 1001, 1000 > 999
    // holds, at 1002, 1000 > 1000 does not.
    if (size > kMaxBytes || id.modified.tv_sec > std::time(nullptr) - kSettledSeconds) return;
    std::lock_guard<std::mutex> lock(m_lock);
    // An older archive of the same path goes first, which keeps one entry per path and the byte
    // sum right.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->path == path) {
        Drop(it);
        break;
      }
    // Relaxed order is enough: the flag only tells LoadEntry whether caching is worthwhile, and no
    // other data is published through it.
    archive->kept.store(true, std::memory_order_relaxed);
    m_entries.push_front(Entry{path, id, std::move(archive)});
    // The new entry is at the front and fits the limit alone, so dropping from the back stops
    // before reaching it.
    m_bytes += size;
    while (m_bytes > kMaxBytes) Drop(std::prev(m_entries.end()));
  }

  // Open bundles hold their archives themselves and go on reading from them.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
    m_bytes = 0;
  }

  void CountRead() {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_reads;
  }
  size_t Reads() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reads;
  }

 private:
  struct Entry {
    std::string path;
    FileIdentity id;
    std::shared_ptr<const BundleArchive> archive;
  };
  // Call with m_lock held. The capacity is subtracted before the erase, which may free the
  // archive; it equals the amount Keep added because a shared archive is const.
  void Drop(std::list<Entry>::iterator it) {
    m_bytes -= it->archive->bytes.capacity();
    m_entries.erase(it);
  }
  std::mutex m_lock;
  std::list<Entry> m_entries;  // the most recently opened first
  size_t m_bytes = 0;
  size_t m_reads = 0;  // bundle files read
};

KeptArchives& Kept() {
  static KeptArchives kept;
  return kept;
}

// The assets read lately from kept archives, as prototypes: a bundle that opens the same archive
// again (a panel's or a sprite's bundle loaded and released at each use) hands out a copy of the
// entry's asset (Asset::Clone) instead of reading and parsing the entry again. A prototype is
// never handed out itself, so what a holder does to its asset (destroys it, changes it) leaves
// the next copy as read. Keyed by the archive, held weakly so that an archive gone (its file
// changed, or dropped) never matches, and the entry; bounded by the entries' payload bytes, the
// least recently used dropped first.
class KeptAssets {
 public:
  // Room for eight payloads of the largest size accepted: 8 * 32 KiB = 256 KiB. Payload bytes
  // stand in for the size of the parsed assets.
  static constexpr size_t kMaxBytes = 256 * 1024;
  static constexpr size_t kMaxEntryBytes = 32 * 1024;

  // A copy of the asset kept for this archive's entry, or null.
  std::shared_ptr<Asset> Copy(const std::shared_ptr<const BundleArchive>& archive, size_t entry) {
    // This reference keeps the prototype alive after the lock is released, so Clone can run
    // unlocked even if another thread drops the item meanwhile.
    std::shared_ptr<const Asset> prototype;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      const auto found = m_index.find(Key{archive.get(), entry});
      if (found == m_index.end()) return nullptr;
      const auto it = found->second;
      if (it->archive.lock() != archive) {  // another archive at a freed one's address
        Drop(it);
        return nullptr;
      }
      m_items.splice(m_items.begin(), m_items, it);
      prototype = it->prototype;
    }
    return prototype->Clone();
  }

  // Keeps a copy of `asset`, read from `bytes` of the archive's entry.
  void Keep(const std::shared_ptr<const BundleArchive>& archive, size_t entry, size_t bytes, const Asset& asset) {
    // Large payloads are left out so that one asset cannot push out many small ones.
    if (bytes > kMaxEntryBytes) return;
    // Cloned before the lock is taken, to hold it only for the bookkeeping.
    std::shared_ptr<const Asset> prototype = asset.Clone();
    std::lock_guard<std::mutex> lock(m_lock);
    // An item already kept under this key is removed first, otherwise the emplace below would
    // leave the index pointing at the old one.
    if (const auto found = m_index.find(Key{archive.get(), entry}); found != m_index.end()) Drop(found->second);
    m_items.push_front(Item{Key{archive.get(), entry}, archive, bytes, std::move(prototype)});
    // The index stores list iterators, which stay valid while other items are moved, added or
    // erased.
    m_index.emplace(m_items.front().key, m_items.begin());
    m_bytes += bytes;
    while (m_bytes > kMaxBytes) Drop(std::prev(m_items.end()));
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_index.clear();
    m_items.clear();
    m_bytes = 0;
  }

 private:
  // The pointer serves only as an address to compare and hash; it is never followed, as the
  // archive may be gone.
  struct Key {
    const BundleArchive* archive;
    size_t entry;
    bool operator==(const Key& o) const { return archive == o.archive && entry == o.entry; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<const void*>{}(k.archive) * 31 + k.entry; }
  };
  struct Item {
    Key key;
    // Weak, so that a prototype does not hold a whole archive in memory once its bundles and
    // KeptArchives have let go of it.
    std::weak_ptr<const BundleArchive> archive;
    size_t bytes;
    std::shared_ptr<const Asset> prototype;
  };
  // Call with m_lock held. The index entry goes before the item, because the key is read from the
  // item.
  void Drop(std::list<Item>::iterator it) {
    m_bytes -= it->bytes;
    m_index.erase(it->key);
    m_items.erase(it);
  }
  std::mutex m_lock;
  std::list<Item> m_items;  // the most recently used first
  std::unordered_map<Key, std::list<Item>::iterator, KeyHash> m_index;
  size_t m_bytes = 0;
};

// Counts entries read from archives, failed attempts included; copies made from prototypes do not
// count.
std::atomic<size_t> g_entryReads{0};

KeptAssets& KeptAssetCopies() {
  static KeptAssets kept;
  return kept;
}

}  // namespace

// ---- BundleReadRequest ----

struct BundleReadAccess {
  // One step of a request; true means it is finished. It waits the set number of frames and then
  // does the whole read within a single call. Started at frame 10 with 4 frames, it reports
  // progress 0.5 at frame 12 and opens the file at frame 14.
  static bool Poll(const std::shared_ptr<BundleReadRequest>& r, int64_t frame) {
    if (r->isDone()) return true;
    // Tested before the wait and the read, so a request disposed early never opens its file.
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
    // Completed only after the bundle or the error is in place, so that a request seen as done has
    // its result.
    r->Complete();
    return true;
  }
};

// Lets go of the request's own reference only. A bundle already taken from the request stays open,
// and a pending read ends with an error at its next poll.
void BundleReadRequest::Dispose() {
  m_disposed = true;
  m_bundle.reset();
}

// At least one frame, so a request made while an engine runs never completes in the frame it
// started; Poll also divides by this number.
void BundleReadTiming::SetDefaultFrames(int frames) { Timing().defaultFrames = std::max(frames, 1); }
void BundleReadTiming::SetFrames(const std::string& path, int frames) { Timing().perPath[path] = std::max(frames, 1); }
// Looked up by the path PathFromUrl yields, so SetFrames needs that form and not the URL.
int BundleReadTiming::FramesFor(const std::string& path) {
  auto& t = Timing();
  auto it = t.perPath.find(path);
  return it == t.perPath.end() ? t.defaultFrames : it->second;
}
void BundleReadTiming::Reset() { Timing() = TimingState{}; }

// ---- AssetBundle ----

AssetBundle::AssetBundle() : m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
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
  // Taken before the read, to be compared with a second look after it; a file replaced in between
  // must not be kept under the wrong identity.
  const std::optional<FileIdentity> before = IdentityOf(path);
  if (before)
    if (auto archive = Kept().Find(path, *before)) {
      std::shared_ptr<AssetBundle> b(new AssetBundle());
      std::string why;
      // Should the kept archive fail to open, the code falls through to an ordinary read of the
      // file.
      if (b->m_impl->Open(std::move(archive), path, why)) {
        b->Finish(path);
        return b;
      }
    }
  // Counted before the read, so failed attempts are included and openings served from a kept
  // archive are not.
  Kept().CountRead();
  std::string bytes, why;
  if (!Paths::ReadAllBytes(path, bytes, why, kMaxBundleFileBytes)) {
    const std::string text = "Cannot open the bundle " + path + ": " + why;
    LogError(text);
    if (error) *error = text;
    // The listener hears only of files that exist but cannot be read; a missing file is just
    // logged and returned as an error.
    if (Paths::FileExists(path)) TellReadFailure(path, text);
    return nullptr;
  }
  std::string failure;
  auto bundle = LoadFromMemory(std::move(bytes), &failure, path);
  // LoadFromMemory has already logged the failure, so only the listener still has to be told.
  if (!bundle) TellReadFailure(path, failure);
  // On success this empties the caller's error text.
  if (error) *error = failure;
  // Kept only when the file stayed the same through the read.
  if (bundle && before)
    if (const std::optional<FileIdentity> after = IdentityOf(path); after && *after == *before)
      Kept().Keep(path, *before, bundle->m_impl->archive);
  return bundle;
}

size_t AssetBundle::FileReads() { return Kept().Reads(); }

size_t AssetBundle::EntryReads() { return g_entryReads.load(std::memory_order_relaxed); }

// Clears both caches: afterwards files are read again, and so are entries, even for bundles that
// are still open.
void AssetBundle::ForgetKeptFiles() {
  Kept().Clear();
  KeptAssetCopies().Clear();
}

// The source is a label here: it appears in messages and names the bundle when the index gives no
// name.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string* error, const std::string& source) {
  std::shared_ptr<AssetBundle> b(new AssetBundle());
  std::string why;
  if (!b->m_impl->Build(std::move(bytes), source, why)) {
    const std::string text = "Cannot open the bundle " + source + ": " + why;
    LogError(text);
    if (error) *error = text;
    return nullptr;
  }
  b->Finish(source);
  return b;
}

// Second half of every opening, for fresh and kept archives alike. The bundle must already be
// owned by a shared_ptr, as shared_from_this is used at the end.
void AssetBundle::Finish(const std::string& source) {
  const BundleArchive& a = *m_impl->archive;
  if (!a.name.empty()) SetName(a.name);
  m_mainAsset = a.mainAsset;
  // Copied, so names and scene paths can still be listed after Unload has released the archive.
  m_entries = a.entries;
  m_byName.reserve(m_entries.size());
  // Names differing only in case share one key, with indexes in listed order: "Icon" at 0 and
  // "icon" at 3 give "icon" -> [0, 3].
  for (size_t i = 0; i < m_entries.size(); ++i) m_byName[Lower(m_entries[i].name)].push_back(i);
  // m_loaded and m_broken run parallel to m_entries; the same index is used in all three.
  m_loaded.resize(m_entries.size());
  m_broken.resize(m_entries.size());
  m_source = source;
  if (Name().empty()) SetName(source);
  AddOpenBundle(std::static_pointer_cast<AssetBundle>(shared_from_this()));
}

// Checks the whole directory and index before the bundle is handed out, so that later loads can
// rely on each index entry having a position. The asset payloads themselves are not read here.
bool AssetBundle::Impl::Build(std::string bytes, const std::string& source, std::string& why) {
  if (bytes.size() > kMaxBundleFileBytes) {
    why = "the file is too large";
    return false;
  }
  auto fail = [&](const std::string& text) {
    why = text;
    return false;
  };
  auto built = std::make_shared<BundleArchive>();
  BundleArchive& a = *built;
  // The bytes reach their final place before Open, since the reader keeps pointing into them and
  // they must not move afterwards.
  a.bytes = std::move(bytes);
  if (!Open(built, source, why)) return false;

  // The central directory: every entry's position.
  std::vector<ZipReader::Listed> listed;
  if (!zip.ListEntries(listed, why, 2 * kMaxBundleAssets + 1))
    return fail(why.find("too many") != std::string::npos ? "it has too many entries" : "its directory is corrupt");
  a.positions.reserve(listed.size());
  for (auto& l : listed) {
    // The name may have been moved into the map, so the message for a duplicate takes it from the
    // entry already there.
    auto [it, fresh] = a.positions.try_emplace(std::move(l.name), l.position);
    if (!fresh) return fail("the entry '" + it->first + "' appears twice");
  }

  // The index.
  auto idx = a.positions.find(std::string(kBundleIndexEntry));
  if (idx == a.positions.end()) return fail("it has no index (not a bundle)");
  std::string indexText;
  if (!Read(idx->first, kMaxBundleIndexBytes, indexText, why)) return fail("its index cannot be read: " + why);
  std::vector<Entry>& entries = a.entries;
  if (IndexReader(indexText).Run(a.name, a.mainAsset, entries)) {
    // The direct reader knows only the index text, so its entries are compared with the ZIP
    // directory here; the generic read below does the same as it goes.
    for (size_t i = 0; i < entries.size(); ++i)
      if (!a.positions.count(entries[i].entry))
        return fail("its index entry " + std::to_string(i) + " names the missing entry '" + entries[i].entry + "'");
  } else {
    // The generic read decides what the direct one declined, and names the fault.
    a.name.clear();
    // Leftovers of the declined read must go, or its entries would be listed twice.
    a.mainAsset.clear();
    entries.clear();
    JsonValue index;
    if (!ParseJson(indexText, index, why)) return fail("its index is not JSON");
    if (!index.is_object()) return fail("its index is not a JSON object");
    auto format = index.find("format");
    // The type is tested before the value is fetched, so a format written as text or as a fraction
    // is refused with this message.
    if (format == index.end() || !format->is_number_integer() || format->get<int64_t>() != kBundleFormat)
      return fail("its index has an unknown format (expected " + std::to_string(kBundleFormat) + ")");
    if (auto n = index.find("name"); n != index.end()) {
      if (!n->is_string()) return fail("its index 'name' is not a text");
      a.name = n->get<std::string>();
    }
    if (auto m = index.find("mainAsset"); m != index.end() && !m->is_null()) {
      if (!m->is_string()) return fail("its index 'mainAsset' is not a text");
      a.mainAsset = m->get<std::string>();
    }
    auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array()) return fail("its index has no 'assets' list");
    if (assets->size() > kMaxBundleAssets) return fail("its index lists too many assets");
    for (size_t i = 0; i < assets->size(); ++i) {
      const JsonValue& e = (*assets)[i];
      const std::string where = "its index entry " + std::to_string(i);
      if (!e.is_object()) return fail(where + " is not an object");
      auto name = e.find("name"), type = e.find("type"), entry = e.find("entry");
      if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
        return fail(where + " has no name");
      if (type == e.end() || !type->is_string()) return fail(where + " has no type");
      if (entry == e.end() || !entry->is_string()) return fail(where + " names no entry");
      if (!a.positions.count(entry->get<std::string>()))
        return fail(where + " names the missing entry '" + entry->get<std::string>() + "'");
      entries.push_back(Entry{name->get<std::string>(), type->get<std::string>(), entry->get<std::string>()});
    }
  }
  // Compared without case, as LoadAsset does, so "Main" finds "main". With an empty asset list
  // none_of is true, and naming a main asset then fails.
  if (!a.mainAsset.empty()) {
    const std::string main = Lower(a.mainAsset);
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return Lower(e.name) == main; }))
      return fail("its main asset '" + a.mainAsset + "' is not in it");
  }
  return true;
}

std::shared_ptr<BundleReadRequest> AssetBundle::ReadFromUrlAsync(const std::string& url) {
  auto r = std::make_shared<BundleReadRequest>();
  r->m_url = url;
  r->m_path = PathFromUrl(url);
  r->m_frames = BundleReadTiming::FramesFor(r->m_path);
  Engine* e = Engine::TryCurrent();
  // Without an engine nothing would ever poll the request, so it completes at once with an error.
  if (!e) {
    r->m_error = "No engine runs the read of " + url;
    r->Complete();
    return r;
  }
  r->m_startFrame = StartFrame(*e);
  // The poll shares ownership of the request, so the read goes on even if the caller drops it.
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

// Answers from the name map, which Unload leaves in place, and does not tell whether the asset can
// be read.
bool AssetBundle::Contains(std::string_view name) const { return m_byName.count(Lower(name)) > 0; }

// With no type, or with Asset itself, every entry matches without being read. Any other type loads
// and caches the entry, so a typed search reads each candidate it passes.
bool AssetBundle::Matches(size_t index, const std::type_info* type) {
  if (!type || *type == typeid(Asset)) return true;
  // The type is decided by the entry's asset; read it to compare exactly.
  auto asset = LoadEntry(index);
  if (!asset) return false;
  // typeid of a polymorphic reference gives the object's real class, so a class derived from the
  // wanted one does not match.
  const Asset& loaded = *asset;
  return typeid(loaded) == *type;
}

// Tries the cheapest source first: the asset this bundle already handed out, then a clone of a
// kept prototype, then reading and parsing the entry. Repeated loads thus share one object until
// it is destroyed.
std::shared_ptr<Asset> AssetBundle::LoadEntry(size_t index) {
  // An asset that was destroyed is not handed out again; the code below makes a fresh one in its
  // slot.
  if (auto& cached = m_loaded[index]; cached && !cached->IsDestroyed()) return cached;
  // A failed entry is not tried again, so its error is logged once. The unloaded test must come
  // before the archive is used, because Unload resets that pointer.
  if (m_broken[index] || isUnloaded()) return nullptr;
  const Entry& e = m_entries[index];
  const std::shared_ptr<const BundleArchive>& archive = m_impl->archive;
  const bool kept = archive->kept.load(std::memory_order_relaxed);
  if (kept)
    if (auto copy = KeptAssetCopies().Copy(archive, index)) {
      m_loaded[index] = copy;
      return copy;
    }
  std::string payload, why;
  g_entryReads.fetch_add(1, std::memory_order_relaxed);
  if (m_impl->Read(e.entry, kMaxBundleEntryBytes, payload, why)) {
    auto asset = AssetTypes::Read(e.type, AssetSource{e.name, payload}, why);
    if (asset) {
      // The prototype is cloned before the caller gets the asset, so it holds the content as read.
      if (kept) KeptAssetCopies().Keep(archive, index, payload.size(), *asset);
      m_loaded[index] = asset;
      return asset;
    }
  }
  m_broken[index] = true;
  const std::string text = "Cannot read the asset '" + e.name + "' (" + e.type + ") of the bundle " + Name() + ": " + why;
  LogError(text);
  // Bundles made from memory may carry a label instead of a path, so the listener is told only
  // when the source is an existing file.
  if (!m_source.empty() && Paths::FileExists(m_source)) TellReadFailure(m_source, text);
  return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const std::type_info* type) {
  if (isUnloaded()) return nullptr;
  auto it = m_byName.find(Lower(name));
  if (it == m_byName.end()) return nullptr;
  // The first match in index order decides. Without a type that is simply the first entry of the
  // name, and null comes back if it cannot be read.
  for (size_t index : it->second)
    if (Matches(index, type)) return LoadEntry(index);
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAssetsNamed(std::string_view name, const std::type_info* type) {
  std::vector<std::shared_ptr<Asset>> out;
  if (isUnloaded()) return out;
  auto it = m_byName.find(Lower(name));
  if (it == m_byName.end()) return out;
  // Unlike LoadAsset, this goes through all entries of the name and skips those that cannot be
  // read.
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

// Loaded without a type, so the first entry of that name is returned whatever its class.
std::shared_ptr<Asset> AssetBundle::mainAsset() {
  if (m_mainAsset.empty()) return nullptr;
  return LoadAsset(m_mainAsset);
}

// The pending load keeps the bundle object alive but not open: if Unload comes first, the request
// still completes, with no asset.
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
      // Called inside frame 7, start is 7 and the load runs in frame 8. Between frames, with the
      // counter already at 8, start is again 7 and the next step does it.
      if (e->Time().frameCount <= start) return false;
      finish();
      return true;
    });
  } else {
    // With no engine to poll, the load happens now and the request is returned already complete.
    finish();
  }
  return r;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const std::type_info* type) {
  auto r = std::make_shared<AssetBundleRequest>();
  auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
  // The type pointer can be held across frames because type_info objects last as long as the
  // program.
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

// With true, the assets this bundle loaded are destroyed and Refs to them read null; with false,
// holders keep them alive and usable. A second call does nothing, so the choice made first stands.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (isUnloaded()) return;
  if (unloadAllLoadedObjects)
    for (auto& a : m_loaded)
      if (a) a->Destroy();
  // The slots are emptied but their number stays, so indexes remain valid.
  m_loaded.assign(m_loaded.size(), nullptr);
  // The reader is closed before the archive is released, as it points into those bytes.
  m_impl->zip.Close();
  m_impl->archive.reset();  // freed unless kept
  MarkDestroyed();
}

// Destroys the assets that open bundles hold alone and returns how many. Their bundles stay open,
// and a later load makes the asset again.
size_t AssetBundle::UnloadUnusedAssets() {
  PruneOpenBundles();
  size_t dropped = 0;
  for (auto& w : OpenBundles()) {
    auto b = w.lock();
    if (!b) continue;
    // A use count of 1 means the bundle's own slot is the last holder. Destroy comes before the
    // reset, while the pointer is still there to call it on.
    for (auto& a : b->m_loaded)
      if (a && a.use_count() == 1) {
        a->Destroy();
        a.reset();
        ++dropped;
      }
  }
  return dropped;
}

// The name is compared with case, unlike asset names; of several open bundles with one name, the
// one opened first is returned.
std::shared_ptr<AssetBundle> AssetBundle::FindOpen(std::string_view bundleName) {
  for (auto& w : OpenBundles())
    if (auto b = w.lock(); b && !b->isUnloaded() && b->bundleName() == bundleName) return b;
  return nullptr;
}

// Pruned first, so the size counts only bundles that are alive and not unloaded.
size_t AssetBundle::OpenCount() {
  PruneOpenBundles();
  return OpenBundles().size();
}

// ---- scenes ----

std::shared_ptr<SceneLoadOperation> AssetBundle::LoadSceneAsync(const std::string& sceneName, bool additive) {
  Engine& engine = Engine::Current();
  std::shared_ptr<SceneAsset> scene;
  // The scene is looked up and loaded right away; only building its objects waits for a later
  // frame. The first open bundle that has it wins.
  for (auto& w : OpenBundles()) {
    if (auto b = w.lock(); b && !b->isUnloaded())
      if ((scene = b->LoadAsset<SceneAsset>(sceneName))) break;
  }
  // Only an additive load fails here. A single load goes on without a bundle scene, as the engine
  // may know the name itself.
  if (!scene && additive) {
    engine.Log().Error("Scene '" + sceneName + "' couldn't be loaded: no open bundle holds it");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->m_scene = sceneName;
  op->m_additive = additive;
  const int64_t start = StartFrame(engine);
  Engine* e = &engine;
  // The poll holds the scene asset, so its trees stay readable even if the bundle is unloaded
  // during the wait.
  e->AddPoll([e, op, scene, start] {
    if (e->Time().frameCount <= start) {
      op->SetProgress(0.9f);
      return false;
    }
    if (scene && op->additive()) {
      for (const auto& root : scene->roots) InstantiateNode(*e, *root, nullptr, root->name);
      e->NotifySceneLoaded(op->sceneName(), LoadSceneMode::Additive);
    } else if (scene) {
      // Registered first, because LoadScene finds the scene by name. The registered function
      // shares the scene asset, so it can build the trees again without the bundle.
      e->RegisterScene(op->sceneName(), [scene](Engine& en) {
        for (const auto& root : scene->roots) InstantiateNode(en, *root, nullptr, root->name);
      });
      e->LoadScene(op->sceneName());
    } else {
      e->LoadScene(op->sceneName());
    }
    // Reached from all three branches, after the engine has been given the load.
    op->Complete();
    return true;
  });
  return op;
}

}  // namespace engine
