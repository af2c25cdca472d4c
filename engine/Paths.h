#pragma once
// Files and folders of the platform: the application folders below a root, whole-file reads
// and atomic whole-file writes.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Paths {

// Folder names of the application folders below a root.
inline constexpr std::string_view kDataFolder = "data";
inline constexpr std::string_view kPersistentFolder = "persistent";
inline constexpr std::string_view kStreamingFolder = "streaming";
inline constexpr std::string_view kTemporaryFolder = "temp";

// Files larger than this are not read whole.
inline constexpr size_t kMaxReadBytes = size_t{1} << 30;

// `a` and `b` joined by one '/'.
std::string Combine(std::string_view a, std::string_view b);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; false (with `error`) when that fails.
bool CreateDirectories(const std::string& path, std::string& error);
// The whole file; false (with `error`, `out` left as it was) when it is missing, unreadable or
// larger than maxBytes.
bool ReadAllBytes(const std::string& path, std::string& out, std::string& error, size_t maxBytes = kMaxReadBytes);
// A file written beside its target and then put in its place, so that a reader sees the old or
// the new content, never a part. Open makes "<path>.tmp.<pid>.<n>" (pid and a counter: a name no
// other writer uses, in this process or another, so two writers of one path never clash);
// Write appends; Commit flushes the file to disk, renames it
// over the target and flushes the folder, so that a power loss leaves the old or the new file,
// then removes what killed writers of the same target left ("<path>.tmp.<pid>.<n>" of a process
// that is gone, and the older "<path>.tmp").
// A writer dropped (or aborted) before Commit removes its file. A target that is a character
// device (/dev/null, /dev/full) is written in place: there is nothing to replace.
//
//   AtomicFile f;
//   if (!f.Open(path, error) || !f.Write(bytes, error) || !f.Commit(error)) ... f.SysError() ...
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False (with `error` and SysError) when the file cannot be made. `makeFolder` creates the
  // target's folder when it is missing.
  [[nodiscard]] bool Open(const std::string& path, std::string& error, bool makeFolder = true);
  // False (with `error` and SysError) when the bytes cannot all be written.
  [[nodiscard]] bool Write(std::string_view data, std::string& error);
  // Puts the file in place; false (with `error` and SysError; the target as it was, the file
  // removed) when that fails. `flush` false skips the flushes to disk (a file in a folder that
  // goes with the process): readers still see the old or the new content, but a power loss may
  // lose both.
  [[nodiscard]] bool Commit(std::string& error, bool flush = true);
  // Closes and removes the file; the target stays as it was.
  void Abort();
  // The errno of the last failure (0 while none).
  int SysError() const { return m_errno; }
  // The file being written; empty when none is open (or the target is written in place).
  const std::string& TemporaryPath() const { return m_tmp; }

 private:
  bool Fail(const std::string& what, const std::string& path, std::string& error);
  std::string m_path;
  std::string m_tmp;
  int m_fd = -1;
  int m_errno = 0;
  bool m_inPlace = false;
};

// Replaces the file with `data` through an AtomicFile. `sysError`, when given, receives the
// errno of a failure (0 on success).
bool WriteAllBytesAtomic(const std::string& path, std::string_view data, std::string& error, bool flush = true,
                         int* sysError = nullptr);
// The one process that uses a folder: takes an exclusive lock (flock) on the file `kFolderLock`
// in it, held through the returned descriptor until it is closed or the process ends however it
// ends. -1 (with `error` naming the folder) when another process holds the lock or the file
// cannot be made. The descriptor is close-on-exec: a child holds no lock.
inline constexpr std::string_view kFolderLock = ".lock";
[[nodiscard]] int LockFolder(const std::string& folder, std::string& error);
// Checks that `folder` is a folder this process can write: creates, writes, renames and deletes
// a probe file in it. False (with `error` naming the folder and the cause) otherwise.
[[nodiscard]] bool ProbeWritableFolder(const std::string& folder, std::string& error);
// Deletes a file or a folder with its contents; true when nothing is left.
bool DeleteRecursively(const std::string& path);
// A new, empty folder below the system's temporary folder.
std::string MakeTemporaryFolder(std::string_view prefix);

// A temporary folder whose owner proves itself alive: the folder holds the file `kOwnerLock`,
// which the owner keeps locked (flock) through `lockFd` until it closes it; the lock goes with
// the process however it ends, so a later process tells an abandoned folder from a live one.
inline constexpr std::string_view kOwnerLock = ".owner-lock";
struct OwnedFolder {
  std::string path;  // empty when none could be made
  int lockFd = -1;   // closed by ReleaseOwnedFolder (close-on-exec: a child holds no lock)
};
// A new folder prefix + "XXXXXX" below the system's temporary folder, its lock taken. Retries
// with another name when a sweep of another process took the new folder first.
OwnedFolder MakeOwnedTemporaryFolder(std::string_view prefix);
// Closes the folder's lock (the folder stays; delete it first when it goes).
void ReleaseOwnedFolder(OwnedFolder& folder);
// Deletes each folder prefix* of the system's temporary folder whose lock file no process holds
// (a folder without a lock file is left: it is no owned folder, or one being made); returns how
// many it deleted.
int RemoveAbandonedTemporaryFolders(std::string_view prefix);

}  // namespace engine::Paths
