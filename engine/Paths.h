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
// Replaces the file with `data` so that a reader sees the old or the new content, never a part:
// writes "<path>.tmp", flushes it to disk and renames it over the file. The folder is created
// when missing. `flush` false skips the flushes to disk (a file in a folder that goes with the
// process): readers still see the old or the new content, but a power loss may lose both.
bool WriteAllBytesAtomic(const std::string& path, std::string_view data, std::string& error, bool flush = true);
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
