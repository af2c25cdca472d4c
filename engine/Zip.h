#pragma once
// A ZIP archive on disk or in memory, read entry by entry: walk the entries in directory order, read the
// current one into memory or stream it to a file. Entries may be encrypted with the classic
// ZIP password scheme. Every failure is a false result with a text; nothing is thrown.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ZipEntry {
  std::string name;   // as stored, folders ending with '/'
  uint64_t size = 0;  // declared uncompressed size
  bool isFolder = false;
  bool encrypted = false;
};

// Where an entry stands in its archive's directory, to come back to it without a walk.
struct ZipEntryPosition {
  uint64_t directoryOffset = 0;
  uint64_t index = 0;
};

class ZipReader {
 public:
  static constexpr size_t kMaxReadBytes = size_t{256} << 20;

  ZipReader();
  ~ZipReader();
  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens an archive (closing one already open); the password serves its encrypted entries.
  bool Open(const std::string& path, std::string& error, std::string password = {});
  // Opens an archive held in memory, with the same checks as one on disk; `name` stands for
  // the archive in error texts. The bytes must stay unchanged while the archive is open.
  bool OpenMemory(std::span<const uint8_t> bytes, std::string name, std::string& error, std::string password = {});
  bool IsOpen() const;
  void Close();
  // Entries in the central directory; 0 when closed.
  uint64_t EntryCount() const;

  // Moves to the first entry on the first call, to the following one after; false at the end
  // (error empty) or on a corrupt directory (error set).
  bool NextEntry(ZipEntry& entry, std::string& error);
  // Every entry's name and position, in directory order, as a walk with NextEntry and
  // CurrentPosition gives them (an archive in memory is read without stepping the library
  // through each entry). Leaves no entry current; false with `error` on a corrupt directory.
  struct Listed {
    std::string name;
    ZipEntryPosition position;
  };
  bool ListEntries(std::vector<Listed>& out, std::string& error, size_t maxEntries);
  // The current entry's position; false when no entry is current.
  bool CurrentPosition(ZipEntryPosition& out) const;
  // Makes the entry at `pos` (from CurrentPosition of this archive) current, as NextEntry
  // would; NextEntry then goes on from it. False with `error` when nothing is there.
  bool SeekEntry(const ZipEntryPosition& pos, ZipEntry& entry, std::string& error);

  // The current entry's bytes; refuses an entry declared or found larger than maxBytes, and
  // one whose bytes do not match its declared size or checksum. `out` is set only on success.
  bool ReadCurrent(std::string& out, std::string& error, size_t maxBytes = kMaxReadBytes);
  // Streams the current entry into a file through a Paths::AtomicFile (a temporary file of its
  // own beside it, flushed to disk and renamed over `path` on success); on failure the temporary
  // file is removed and `path` is left as it was.
  // `sysError`, when given, receives the errno of a failed file operation (0 when the failure
  // was the archive's).
  bool ExtractCurrent(const std::string& path, std::string& error, int* sysError = nullptr);

 private:
  struct Impl;
  // Opens through the library's file functions `io` (a zlib_filefunc64_def).
  bool OpenWith(std::unique_ptr<Impl> impl, void* io, std::string& error, std::string password);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
