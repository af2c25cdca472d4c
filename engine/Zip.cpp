#include "engine/Zip.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/Paths.h"

namespace engine {

namespace {

constexpr size_t kChunk = 16384;
constexpr size_t kCryptHeader = 12;

using Sink = std::function<bool(const char*, size_t, std::string&)>;

// The archive file as the library reads it: through one cached window of the file. The stdio
// functions the library uses by default drop their buffer at each of its many seeks, and it
// parses some directory fields a few bytes at a time, so that a hostile directory cost tens of
// thousands of system calls. Seeking past the end is allowed and reads nothing, as with stdio.
struct WindowedFile {
  static constexpr size_t kWindow = 65536;
  int fd = -1;
  uint64_t size = 0;
  uint64_t pos = 0;
  uint64_t windowStart = 0;
  size_t windowBytes = 0;
  bool failed = false;
  std::unique_ptr<unsigned char[]> window = std::make_unique_for_overwrite<unsigned char[]>(kWindow);
};

voidpf ZCALLBACK WindowOpen(voidpf, const void* filename, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  const int fd = ::open(static_cast<const char*>(filename), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) {
    ::close(fd);
    return nullptr;
  }
  auto* f = new WindowedFile;
  f->fd = fd;
  f->size = static_cast<uint64_t>(st.st_size);
  return f;
}

// The library reads most directory fields a byte at a time, so the functions below run tens of
// thousands of times on a hostile directory: a coverage build leaves those that only serve bytes
// from the window uninstrumented (YARV_ZIP_PLAIN); the refill, which decides about the file,
// stays instrumented.
#if defined(__clang__)
#define YARV_ZIP_PLAIN __attribute__((no_sanitize("coverage")))
#else
#define YARV_ZIP_PLAIN
#endif

// The position a seek of the library's reader asks for, from the current one and the size;
// false for an unknown origin or one past the largest offset.
YARV_ZIP_PLAIN inline bool SeekTarget(uint64_t pos, uint64_t size, ZPOS64_T offset, int origin, uint64_t& out) {
  uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = size; break;
    default: return false;
  }
  constexpr uint64_t kMaxOffset = static_cast<uint64_t>(INT64_MAX);
  if (offset > kMaxOffset || base > kMaxOffset - offset) return false;
  out = base + offset;
  return true;
}

// Reads the window at the file position; false at the end of the file or on a read error.
__attribute__((noinline)) bool WindowRefill(WindowedFile& f) {
  for (;;) {
    const ssize_t n = ::pread(f.fd, f.window.get(), WindowedFile::kWindow, static_cast<off_t>(f.pos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      f.failed = n < 0;
      return false;
    }
    f.windowStart = f.pos;
    f.windowBytes = static_cast<size_t>(n);
    return true;
  }
}

YARV_ZIP_PLAIN uLong ZCALLBACK WindowRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<WindowedFile*>(stream);
  auto* out = static_cast<unsigned char*>(buf);
  uLong done = 0;
  while (done < size && f->pos < f->size) {
    if (f->pos < f->windowStart || f->pos - f->windowStart >= f->windowBytes) {
      if (!WindowRefill(*f)) break;
    }
    const size_t at = static_cast<size_t>(f->pos - f->windowStart);
    const size_t take = static_cast<size_t>(std::min<uint64_t>(size - done, f->windowBytes - at));
    std::memcpy(out + done, f->window.get() + at, take);
    done += static_cast<uLong>(take);
    f->pos += take;
  }
  return done;
}

uLong ZCALLBACK WindowWrite(voidpf, voidpf, const void*, uLong) { return 0; }

YARV_ZIP_PLAIN ZPOS64_T ZCALLBACK WindowTell(voidpf, voidpf stream) { return static_cast<WindowedFile*>(stream)->pos; }

YARV_ZIP_PLAIN long ZCALLBACK WindowSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<WindowedFile*>(stream);
  return SeekTarget(f->pos, f->size, offset, origin, f->pos) ? 0 : -1;
}

int ZCALLBACK WindowClose(voidpf, voidpf stream) {
  auto* f = static_cast<WindowedFile*>(stream);
  const int rc = ::close(f->fd);
  delete f;
  return rc;
}

YARV_ZIP_PLAIN int ZCALLBACK WindowError(voidpf, voidpf stream) { return static_cast<WindowedFile*>(stream)->failed ? 1 : 0; }

// An archive held in memory: the bytes the reader was given, read through a cursor. Left
// uninstrumented like the window's reads (they hold no decision about the archive).
struct MemoryArchive {
  const unsigned char* data = nullptr;
  uint64_t size = 0;
};
struct MemoryCursor {
  const MemoryArchive* archive = nullptr;
  uint64_t pos = 0;
};

YARV_ZIP_PLAIN voidpf ZCALLBACK MemoryOpen(voidpf opaque, const void*, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return new MemoryCursor{static_cast<const MemoryArchive*>(opaque), 0};
}

YARV_ZIP_PLAIN uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* c = static_cast<MemoryCursor*>(stream);
  if (c->pos >= c->archive->size) return 0;
  const uint64_t take = std::min<uint64_t>(size, c->archive->size - c->pos);
  std::memcpy(buf, c->archive->data + c->pos, static_cast<size_t>(take));
  c->pos += take;
  return static_cast<uLong>(take);
}

YARV_ZIP_PLAIN ZPOS64_T ZCALLBACK MemoryTell(voidpf, voidpf stream) { return static_cast<MemoryCursor*>(stream)->pos; }

YARV_ZIP_PLAIN long ZCALLBACK MemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* c = static_cast<MemoryCursor*>(stream);
  return SeekTarget(c->pos, c->archive->size, offset, origin, c->pos) ? 0 : -1;
}

YARV_ZIP_PLAIN int ZCALLBACK MemoryClose(voidpf, voidpf stream) {
  delete static_cast<MemoryCursor*>(stream);
  return 0;
}

YARV_ZIP_PLAIN int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

// The classic ZIP stream cipher (the library is built without decryption).
class ZipCrypto {
 public:
  explicit ZipCrypto(const std::string& password) : m_table(get_crc_table()) {
    for (unsigned char c : password) Mix(c);
  }
  unsigned char Decrypt(unsigned char c) {
    const uint32_t t = (m_keys[2] & 0xffffu) | 2u;
    const auto plain = static_cast<unsigned char>(c ^ static_cast<unsigned char>((t * (t ^ 1u)) >> 8));
    Mix(plain);
    return plain;
  }

 private:
  uint32_t Crc(uint32_t crc, unsigned char b) const { return static_cast<uint32_t>(m_table[(crc ^ b) & 0xffu]) ^ (crc >> 8); }
  void Mix(unsigned char c) {
    m_keys[0] = Crc(m_keys[0], c);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xffu)) * 134775813u + 1u;
    m_keys[2] = Crc(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
  }
  const z_crc_t* m_table;
  uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// One raw-deflate inflater per thread, reset for each entry: an entry inflated in one call
// needs neither a fresh state nor a window.
struct OneShotInflater {
  z_stream stream{};
  bool ready = false;
  ~OneShotInflater() {
    if (ready) inflateEnd(&stream);
  }
  z_stream* Get() {
    if (ready) return inflateReset(&stream) == Z_OK ? &stream : nullptr;
    stream = z_stream{};
    ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    return ready ? &stream : nullptr;
  }
};

}  // namespace

struct ZipReader::Impl {
  unzFile zip = nullptr;
  std::string path;
  MemoryArchive memory;  // the bytes of an archive opened in memory (the library keeps a pointer)
  std::string password;
  uint64_t entries = 0;
  bool started = false;
  bool positioned = false;  // an entry is current
  ZipEntry current;
  uint32_t crc = 0;
  uint32_t flag = 0;
  uint32_t dosDate = 0;
  uint32_t method = 0;
  uint64_t packedSize = 0;

  ~Impl() {
    if (zip) unzClose(zip);
  }

  std::string Where() const { return "The entry " + current.name + " of " + path; }

  // Reads the current entry's directory record into `current` (and `entry`).
  bool ReadInfo(ZipEntry& entry, std::string& error) {
    unz_file_info64 info{};
    // Most names fit the first buffer, so the directory entry is read once; a longer name (its
    // length is a 16-bit field, so the buffer is bounded) is read again into one that fits.
    char shortName[256];
    if (unzGetCurrentFileInfo64(zip, &info, shortName, sizeof shortName, nullptr, 0, nullptr, 0) != UNZ_OK) {
      error = "The directory of " + path + " is corrupt";
      return false;
    }
    ZipEntry e;
    if (info.size_filename <= sizeof shortName) {
      e.name.assign(shortName, static_cast<size_t>(info.size_filename));
    } else {
      std::vector<char> name(static_cast<size_t>(info.size_filename) + 1, '\0');
      if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
          UNZ_OK) {
        error = "The directory of " + path + " is corrupt";
        return false;
      }
      e.name.assign(name.data(), static_cast<size_t>(info.size_filename));
    }
    e.size = info.uncompressed_size;
    e.isFolder = !e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\');
    e.encrypted = (info.flag & 1) != 0;
    current = e;
    crc = static_cast<uint32_t>(info.crc);
    flag = static_cast<uint32_t>(info.flag);
    dosDate = static_cast<uint32_t>(info.dosDate);
    method = static_cast<uint32_t>(info.compression_method);
    packedSize = info.compressed_size;
    positioned = true;
    entry = std::move(e);
    return true;
  }

  // The current entry of an archive in memory read in one go, without the library's buffers:
  // a plain entry stored or deflated whose directory record and local header agree as the
  // library checks them. False, with `out` untouched, for anything else or any failure; the
  // streamed read then decides (and words the error).
  bool ReadWhole(std::string& out) {
    if (!memory.data || !positioned || current.encrypted || (method != 0 && method != Z_DEFLATED)) return false;
    unz64_file_pos at{};
    if (unzGetFilePos64(zip, &at) != UNZ_OK) return false;
    constexpr uint64_t kCentral = 46, kLocal = 30, kWide = 0xffffffffu;
    const unsigned char* base = memory.data;
    const uint64_t size = memory.size, dir = at.pos_in_zip_directory;
    if (dir > size || size - dir < kCentral || Le32(base + dir) != 0x02014b50) return false;
    const unsigned char* c = base + dir;
    const uint64_t packed = Le32(c + 20), plain = Le32(c + 24), local = Le32(c + 42);
    if (packed == kWide || plain == kWide || local == kWide) return false;  // sizes in a zip64 field
    if (Le16(c + 10) != method || Le32(c + 16) != crc || packed != packedSize || plain != current.size ||
        Le16(c + 28) != current.name.size())
      return false;
    if (local > size || size - local < kLocal || Le32(base + local) != 0x04034b50) return false;
    const unsigned char* h = base + local;
    if (Le16(h + 8) != method || Le16(h + 26) != current.name.size()) return false;
    if (!(flag & 8u) && (Le32(h + 14) != crc || Le32(h + 18) != packed || Le32(h + 22) != plain)) return false;
    const uint64_t start = local + kLocal + Le16(h + 26) + Le16(h + 28);
    if (start > size || size - start < packed) return false;
    // The declared size is allocated up front, so only for a small entry that its bytes could
    // fill (deflate expands at most about 1032 to 1); a larger one streams, growing as it reads.
    constexpr uint64_t kWholeReadBytes = uint64_t{4} << 20;
    if (plain > kWholeReadBytes || (method == 0 ? packed != plain : plain > packed * 1032 + 64)) return false;
    std::string data;
    data.resize(static_cast<size_t>(plain));
    auto* to = reinterpret_cast<unsigned char*>(data.data());
    if (method == 0) {
      if (plain) std::memcpy(to, base + start, static_cast<size_t>(plain));
    } else {
      static thread_local OneShotInflater inflater;
      z_stream* z = inflater.Get();
      if (!z) return false;
      z->next_in = const_cast<unsigned char*>(base + start);
      z->avail_in = static_cast<uInt>(packed);
      unsigned char spare = 0;  // an empty entry still gives the inflater somewhere to write
      z->next_out = plain ? to : &spare;
      z->avail_out = plain ? static_cast<uInt>(plain) : 0;
      if (inflate(z, Z_FINISH) != Z_STREAM_END || z->avail_out != 0) return false;
    }
    if (static_cast<uint32_t>(crc32(0, to, static_cast<uInt>(plain))) != crc) return false;
    out = std::move(data);
    return true;
  }

  // Runs the current entry's bytes through `sink` in chunks, checking them against the
  // declared size and the checksum.
  bool Stream(size_t maxBytes, const Sink& sink, std::string& error) {
    if (!positioned) {
      error = "No current entry in " + path;
      return false;
    }
    if (current.size > maxBytes) {
      error = "The entry " + current.name + " of " + path + " is larger than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    if (current.encrypted && password.empty()) {
      error = Where() + " is encrypted and no password was given";
      return false;
    }
    if (current.encrypted) return StreamEncrypted(sink, error);
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
      error = Where() + " cannot be opened (unsupported or corrupt)";
      return false;
    }
    const std::string badBytes = " is corrupt";
    char buf[kChunk];
    uint64_t total = 0;
    bool ok = true;
    for (;;) {
      const int n = unzReadCurrentFile(zip, buf, sizeof buf);
      if (n < 0) {
        error = Where() + (n == UNZ_ERRNO ? " cannot be read" : badBytes);
        ok = false;
        break;
      }
      if (n == 0) break;
      total += static_cast<uint64_t>(n);
      if (total > current.size) {
        error = Where() + " holds more bytes than its declared size";
        ok = false;
        break;
      }
      if (!sink(buf, static_cast<size_t>(n), error)) {
        ok = false;
        break;
      }
    }
    const int closed = unzCloseCurrentFile(zip);
    if (ok && closed == UNZ_CRCERROR) {
      error = Where() + " fails its checksum";
      ok = false;
    }
    if (ok && total != current.size) {
      error = Where() + " is shorter than its declared size";
      ok = false;
    }
    return ok;
  }

  // An encrypted entry: its raw bytes are decrypted here, then inflated or copied, counted
  // and checked against the checksum.
  bool StreamEncrypted(const Sink& sink, std::string& error) {
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) {
      error = Where() + " cannot be opened (corrupt)";
      return false;
    }
    if (method != 0 && method != Z_DEFLATED) {
      unzCloseCurrentFile(zip);
      error = Where() + " uses an unsupported compression method";
      return false;
    }
    z_stream inflater{};
    const bool deflated = method == Z_DEFLATED;
    if (deflated && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) {
      unzCloseCurrentFile(zip);
      error = Where() + " cannot be inflated";
      return false;
    }
    ZipCrypto crypto(password);
    unsigned char in[kChunk];
    unsigned char out[kChunk];
    size_t headerSeen = 0;
    uint64_t total = 0;
    uint32_t crc32Value = static_cast<uint32_t>(crc32(0, nullptr, 0));
    bool ended = !deflated;
    bool ok = true;
    // Hands decrypted bytes on; for a deflated entry through the inflater.
    auto emit = [&](const unsigned char* p, size_t n) -> bool {
      auto deliver = [&](const unsigned char* q, size_t m) -> bool {
        total += m;
        if (total > current.size) {
          error = Where() + " holds more bytes than its declared size";
          return false;
        }
        crc32Value = static_cast<uint32_t>(crc32(crc32Value, q, static_cast<uInt>(m)));
        return sink(reinterpret_cast<const char*>(q), m, error);
      };
      if (!deflated) return deliver(p, n);
      inflater.next_in = const_cast<unsigned char*>(p);
      inflater.avail_in = static_cast<uInt>(n);
      while (inflater.avail_in > 0 && !ended) {
        inflater.next_out = out;
        inflater.avail_out = sizeof out;
        const int rc = inflate(&inflater, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
          error = Where() + " is corrupt or the password is wrong";
          return false;
        }
        const size_t produced = sizeof out - inflater.avail_out;
        if (produced > 0 && !deliver(out, produced)) return false;
        if (rc == Z_STREAM_END) ended = true;
      }
      return true;
    };
    for (;;) {
      const int n = unzReadCurrentFile(zip, in, sizeof in);
      if (n < 0) {
        error = Where() + (n == UNZ_ERRNO ? " cannot be read" : " is corrupt");
        ok = false;
        break;
      }
      if (n == 0) break;
      size_t at = 0;
      for (int i = 0; i < n; ++i) in[i] = crypto.Decrypt(in[i]);
      if (headerSeen < kCryptHeader) {
        const size_t take = std::min(kCryptHeader - headerSeen, static_cast<size_t>(n));
        headerSeen += take;
        at = take;
        if (headerSeen == kCryptHeader) {
          // The header's last byte repeats the checksum's (or, with a trailing descriptor,
          // the time's) high byte.
          const unsigned check = (flag & 8u) ? (dosDate >> 8) & 0xffu : crc >> 24;
          if (in[take - 1] != check) {
            error = Where() + ": the password is wrong";
            ok = false;
            break;
          }
        }
      }
      if (at < static_cast<size_t>(n) && !emit(in + at, static_cast<size_t>(n) - at)) {
        ok = false;
        break;
      }
    }
    if (deflated) inflateEnd(&inflater);
    unzCloseCurrentFile(zip);
    if (ok && headerSeen < kCryptHeader) {
      error = Where() + " is too short for an encrypted entry";
      ok = false;
    }
    if (ok && !ended) {
      error = Where() + " is corrupt or the password is wrong";
      ok = false;
    }
    if (ok && total != current.size) {
      error = Where() + " is shorter than its declared size";
      ok = false;
    }
    if (ok && crc32Value != crc) {
      error = Where() + " fails its checksum (corrupt, or the password is wrong)";
      ok = false;
    }
    return ok;
  }
};

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;

bool ZipReader::Open(const std::string& path, std::string& error, std::string password) {
  Close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "No such archive: " + path;
    return false;
  }
  zlib_filefunc64_def io{};
  io.zopen64_file = WindowOpen;
  io.zread_file = WindowRead;
  io.zwrite_file = WindowWrite;
  io.ztell64_file = WindowTell;
  io.zseek64_file = WindowSeek;
  io.zclose_file = WindowClose;
  io.zerror_file = WindowError;
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  return OpenWith(std::move(impl), &io, error, std::move(password));
}

bool ZipReader::OpenMemory(std::span<const uint8_t> bytes, std::string name, std::string& error, std::string password) {
  Close();
  auto impl = std::make_unique<Impl>();
  impl->path = std::move(name);
  impl->memory = {bytes.data(), bytes.size()};
  zlib_filefunc64_def io{};
  io.zopen64_file = MemoryOpen;
  io.zread_file = MemoryRead;
  io.zwrite_file = WindowWrite;
  io.ztell64_file = MemoryTell;
  io.zseek64_file = MemorySeek;
  io.zclose_file = MemoryClose;
  io.zerror_file = MemoryError;
  io.opaque = &impl->memory;
  return OpenWith(std::move(impl), &io, error, std::move(password));
}

bool ZipReader::OpenWith(std::unique_ptr<Impl> impl, void* io, std::string& error, std::string password) {
  unzFile zip = unzOpen2_64(impl->path.c_str(), static_cast<zlib_filefunc64_def*>(io));
  if (!zip) {
    error = impl->path + " is not a ZIP archive, or its directory is corrupt";
    return false;
  }
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
    unzClose(zip);
    error = "The directory of " + impl->path + " is corrupt";
    return false;
  }
  impl->zip = zip;
  impl->password = std::move(password);
  impl->entries = global.number_entry;
  m_impl = std::move(impl);
  return true;
}

bool ZipReader::IsOpen() const { return m_impl != nullptr; }

void ZipReader::Close() { m_impl.reset(); }

uint64_t ZipReader::EntryCount() const { return m_impl ? m_impl->entries : 0; }

bool ZipReader::NextEntry(ZipEntry& entry, std::string& error) {
  error.clear();
  if (!m_impl) {
    error = "No archive is open";
    return false;
  }
  Impl& z = *m_impl;
  const int rc = z.started ? (z.positioned ? unzGoToNextFile(z.zip) : UNZ_END_OF_LIST_OF_FILE) : unzGoToFirstFile(z.zip);
  z.started = true;
  z.positioned = false;
  if (rc == UNZ_END_OF_LIST_OF_FILE) return false;
  if (rc != UNZ_OK) {
    error = "The directory of " + z.path + " is corrupt";
    return false;
  }
  return z.ReadInfo(entry, error);
}

bool ZipReader::ListEntries(std::vector<Listed>& out, std::string& error, size_t maxEntries) {
  out.clear();
  auto slow = [&]() {
    out.clear();
    ZipEntry entry;
    while (NextEntry(entry, error)) {
      if (out.size() >= maxEntries) {
        error = "The directory of " + m_impl->path + " has too many entries";
        return false;
      }
      Listed l{std::move(entry.name), {}};
      if (!CurrentPosition(l.position)) {
        error = "The directory of " + m_impl->path + " is corrupt";
        return false;
      }
      out.push_back(std::move(l));
    }
    m_impl->positioned = false;
    return error.empty();
  };
  ZipEntry first;
  if (m_impl) m_impl->started = false;  // from the first entry, wherever a walk stood
  if (!NextEntry(first, error)) return error.empty();
  ZipEntryPosition at;
  const MemoryArchive& mem = m_impl->memory;
  const uint64_t count = EntryCount();
  // The directory read straight from memory: the library's walk for an archive that starts at
  // its first byte (checked on the first entry), with a count the end record states exactly.
  if (!mem.data || count == 0xffff || count > maxEntries || !CurrentPosition(at) || at.index != 0) {
    m_impl->started = false;
    return slow();
  }
  constexpr uint64_t kHeader = 46;
  constexpr uint32_t kSignature = 0x02014b50;
  uint64_t pos = at.directoryOffset;
  out.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    if (pos > mem.size || mem.size - pos < kHeader || Le32(mem.data + pos) != kSignature) break;
    const unsigned char* h = mem.data + pos;
    const uint64_t nameLen = Le16(h + 28), extraLen = Le16(h + 30), commentLen = Le16(h + 32);
    if (mem.size - pos - kHeader < nameLen + extraLen + commentLen) break;
    out.push_back({std::string(reinterpret_cast<const char*>(h + kHeader), static_cast<size_t>(nameLen)), {pos, i}});
    pos += kHeader + nameLen + extraLen + commentLen;
  }
  if (out.empty() || out.size() != count || out.front().name != first.name) {
    // Not what the library reads there: let it walk.
    m_impl->started = false;
    return slow();
  }
  m_impl->started = true;
  m_impl->positioned = false;
  return true;
}

bool ZipReader::CurrentPosition(ZipEntryPosition& out) const {
  if (!m_impl || !m_impl->positioned) return false;
  unz64_file_pos pos{};
  if (unzGetFilePos64(m_impl->zip, &pos) != UNZ_OK) return false;
  out = {pos.pos_in_zip_directory, pos.num_of_file};
  return true;
}

bool ZipReader::SeekEntry(const ZipEntryPosition& pos, ZipEntry& entry, std::string& error) {
  error.clear();
  if (!m_impl) {
    error = "No archive is open";
    return false;
  }
  Impl& z = *m_impl;
  unz64_file_pos at{pos.directoryOffset, pos.index};
  z.started = true;
  z.positioned = false;
  if (unzGoToFilePos64(z.zip, &at) != UNZ_OK) {
    error = "No entry at that place in the directory of " + z.path;
    return false;
  }
  return z.ReadInfo(entry, error);
}

bool ZipReader::ReadCurrent(std::string& out, std::string& error, size_t maxBytes) {
  if (!m_impl) {
    error = "No archive is open";
    return false;
  }
  if (m_impl->positioned && m_impl->current.size <= maxBytes && m_impl->ReadWhole(out)) return true;
  std::string data;
  // The declared size is the archive's word, checked only as the bytes arrive: at most a few
  // chunks are reserved for it up front, the rest grows with what is read.
  constexpr uint64_t kReserveCap = 4 * kChunk;
  if (m_impl->positioned) data.reserve(static_cast<size_t>(std::min<uint64_t>({m_impl->current.size, maxBytes, kReserveCap})));
  const bool ok = m_impl->Stream(
      maxBytes,
      [&data](const char* p, size_t n, std::string&) {
        data.append(p, n);
        return true;
      },
      error);
  if (ok) out = std::move(data);
  return ok;
}

bool ZipReader::ExtractCurrent(const std::string& path, std::string& error, int* sysError) {
  int fileErrno = 0;
  if (!m_impl) {
    error = "No archive is open";
    return false;
  }
  if (!m_impl->positioned) {
    error = "No current entry in " + m_impl->path;
    return false;
  }
  Paths::AtomicFile file;
  if (!file.Open(path, error, false)) {
    if (sysError) *sysError = file.SysError();
    return false;
  }
  bool ok = m_impl->Stream(
      SIZE_MAX,
      [&file, &fileErrno](const char* p, size_t n, std::string& err) {
        if (file.Write(std::string_view(p, n), err)) return true;
        fileErrno = file.SysError();
        return false;
      },
      error);
  if (ok && !file.Commit(error)) {
    fileErrno = file.SysError();
    ok = false;
  }
  if (!ok) file.Abort();
  if (sysError) *sysError = fileErrno;
  return ok;
}

}  // namespace engine
