/*
 * Wraps POSIX and std::filesystem calls for joining paths, reading files whole, replacing files
 * atomically and owning folders through locks. AtomicFile writes to a temporary neighbour and
 * renames it over the target in Commit; until then the target keeps its old content, except for a
 * character device, which is written directly. Locks are flock locks tied to an open descriptor,
 * so they last as long as that descriptor and vanish with the process. The makers and the sweeper
 * of temporary folders rely on the same lock file to stay out of each other's way.
 */
#include "engine/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace engine::Paths {

namespace fs = std::filesystem;

namespace {
// Reads errno, so callers build the message before close(), which may overwrite it.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// One write may take less than it was given, so the loop continues from `done`. On false, errno
// still holds the reason for the caller.
bool WriteFully(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

// Joins with exactly one slash at the seam: "a/" and "/b" give "a/b", and "/" with "b" gives "/b".
// An empty side returns the other unchanged, and a leading slash in `b` does not make the result
// start at the root.
std::string Combine(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  while (!out.empty() && out.back() == '/') out.pop_back();
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  out += '/';
  out += b;
  return out;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // An error does not matter if the folder is there after all, for instance because another
  // process made it meanwhile.
  if (ec && !fs::is_directory(path)) {
    error = "Cannot create the folder " + path + ": " + ec.message();
    return false;
  }
  return true;
}

// `out` is assigned at the very end, so a failed read leaves the caller's string as it was.
bool ReadAllBytes(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
  // Opened first and checked through the descriptor: one look-up of the path instead of two. Not
  // blocking, so that a pipe found at the path is refused as not a file instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG)
      error = "File not found: " + path;
    else
      error = ErrnoText("Cannot open", path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = ErrnoText("Cannot read", path);
    ::close(fd);
    return false;
  }
  // A folder opens for reading without an error, so it is turned away here, with the same message
  // as a missing file.
  if (!S_ISREG(st.st_mode)) {
    error = "File not found: " + path;
    ::close(fd);
    return false;
  }
  // Refuses an oversized file before any buffer is allocated; the loop checks again because the
  // file may grow while it is read.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "File too large: " + path;
    ::close(fd);
    return false;
  }
  // Read straight into the string, sized as the file was and one byte more, which finds the end:
  // a file read at the size it had holds no more than its bytes. A file that grew meanwhile
  // still reads whole, up to maxBytes.
  const size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;  // one byte past the limit tells
  std::string data(std::min(room, static_cast<size_t>(st.st_size) + 1), '\0');
  size_t got = 0;
  for (;;) {
    // A file of 100 bytes gets a buffer of 101: one read fills 100, the next asks for 1 byte and
    // gets 0, the end. If it grew, the full buffer becomes 4096 bytes and doubles from there,
    // capped at `room`. A file that reports size 0 but has content is read the same way, starting
    // with one byte.
    if (got == data.size()) data.resize(std::min(room, std::max<size_t>(got * 2, 4096)));
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("Cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > maxBytes) {
      error = "File too large: " + path;
      ::close(fd);
      return false;
    }
  }
  data.resize(got);
  ::close(fd);
  out = std::move(data);
  return true;
}

namespace {
// The temporary files that writers of `path` left when they were killed: "<path>.tmp.<pid>.<n>"
// of a process that is gone, and "<path>.tmp" of the older single name.
void RemoveDeadWritersFiles(const std::string& path) {
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    bool dead = name.size() == prefix.size();
    // For a target "a.txt", the name "a.txt.tmp.1234.7" leaves "1234.7": the number must end
    // exactly at the dot, so names of another shape, such as "a.txt.tmp.bak", are kept. Signal 0
    // sends nothing and just tests the pid. ESRCH is required because kill also fails with EPERM
    // for a living process of another user. Our own pid is excluded, as another thread may be
    // writing the same target.
    if (!dead && name[prefix.size()] == '.') {
      const std::string rest = name.substr(prefix.size() + 1);
      const size_t dot = rest.find('.');
      char* endp = nullptr;
      const long pid = std::strtol(rest.c_str(), &endp, 10);
      dead = dot != std::string::npos && endp == rest.c_str() + dot && pid > 0 && pid != ::getpid() &&
             ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }
    std::error_code removeError;
    if (dead && it->is_regular_file(removeError)) fs::remove(it->path(), removeError);
  }
}
}  // namespace

// Leaving scope without a Commit discards the temporary file; after a successful Commit nothing is
// left for Abort to do.
AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Fail(const std::string& what, const std::string& path, std::string& error) {
  // Captured before the string work below can change errno. EIO stands in when errno is 0, so a
  // failure does not report code 0.
  m_errno = errno ? errno : EIO;
  error = what + " " + path + ": " + std::strerror(m_errno);
  Abort();
  return false;
}

// Reopening first discards a write still in progress. Data reaches `path` itself at Commit, unless
// it is a character device.
bool AtomicFile::Open(const std::string& path, std::string& error, bool makeFolder) {
  Abort();
  m_errno = 0;
  m_path = path;
  struct stat st {};
  // A device such as /dev/null has to be written in place: the rename in Commit would put a
  // regular file where the device node was.
  if (::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
    m_inPlace = true;
    m_fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (m_fd < 0) return Fail("Cannot write", path, error);
    return true;
  }
  const fs::path target(path);
  if (makeFolder && target.has_parent_path()) {
    std::error_code ec;
    const fs::path folder = target.parent_path();
    fs::create_directories(folder, ec);
    if (ec && !fs::is_directory(folder)) {
      m_errno = ec.value();
      error = "Cannot create the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  // Unique across processes (the pid) and within one (the counter).
  static std::atomic<uint64_t> counter{0};
  // Placed beside the target, because rename replaces atomically only within one file system.
  m_tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1) + 1);
  m_fd = ::open(m_tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (m_fd < 0) {
    // O_EXCL also fails when the name is taken. Emptying m_tmp first keeps the Abort inside Fail
    // from deleting a file this object did not create.
    const std::string tmp = std::exchange(m_tmp, std::string());
    return Fail("Cannot write", tmp, error);
  }
  return true;
}

// May be called repeatedly to append. A failed write aborts the whole file, so later calls end in
// the EBADF branch.
bool AtomicFile::Write(std::string_view data, std::string& error) {
  if (m_fd < 0) {
    m_errno = EBADF;
    error = "No file is open for " + m_path;
    return false;
  }
  if (!WriteFully(m_fd, data)) return Fail("Cannot write", m_inPlace ? m_path : m_tmp, error);
  return true;
}

bool AtomicFile::Commit(std::string& error, bool flush) {
  if (m_fd < 0) {
    m_errno = EBADF;
    error = "No file is open for " + m_path;
    return false;
  }
  const std::string written = m_inPlace ? m_path : m_tmp;
  // The data is flushed before the rename gives it the final name; in the other order, a crash
  // could leave the new name on incomplete content.
  if (flush && !m_inPlace && ::fsync(m_fd) != 0) return Fail("Cannot write", written, error);
  // Given up before close, so that Abort after a failed close does not close the same number
  // again, which another thread may have been handed by then.
  const int fd = std::exchange(m_fd, -1);
  if (::close(fd) != 0) return Fail("Cannot write", written, error);
  if (m_inPlace) {
    m_inPlace = false;
    return true;
  }
  // m_tmp is still set here, so a failed rename removes the temporary file and leaves the old
  // target in place.
  if (::rename(m_tmp.c_str(), m_path.c_str()) != 0) return Fail("Cannot replace", m_path, error);
  m_tmp.clear();
  RemoveDeadWritersFiles(m_path);
  if (!flush) return true;
  // Make the rename itself durable.
  const fs::path target(m_path);
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // Failing to open or flush the folder is not an error: the file has already been replaced.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Can be called in any state and repeatedly, since each step resets what it released. It leaves
// m_errno alone, so the cause of a failure outlives the cleanup, and restores errno for callers
// still reading it.
void AtomicFile::Abort() {
  const int saved = errno;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_tmp.empty()) ::unlink(m_tmp.c_str());
  m_tmp.clear();
  m_inPlace = false;
  errno = saved;
}

// The first failing step skips the rest, and the destructor cleans up. `sysError` is optional and
// gets 0 on success.
bool WriteAllBytesAtomic(const std::string& path, std::string_view data, std::string& error, bool flush,
                         int* sysError) {
  AtomicFile file;
  const bool ok = file.Open(path, error) && file.Write(data, error) && file.Commit(error, flush);
  if (sysError) *sysError = ok ? 0 : file.SysError();
  return ok;
}

// The returned descriptor is the lock: the caller keeps it open while using the folder, and
// closing it releases the folder. A lock file left by a dead process does not block, because the
// lock counts, not the file's existence.
int LockFolder(const std::string& folder, std::string& error) {
  const std::string lock = Combine(folder, kFolderLock);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot lock the folder " + folder + ": " + std::strerror(errno);
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "the folder " + folder + " is in use by another process (it holds " + lock + ")"
                               : "cannot lock the folder " + folder + ": " + std::strerror(err);
    return -1;
  }
  return fd;
}

// Writes and deletes a real file, since permission bits alone would not reveal a read-only mount
// or a full disk. No flush is asked for, as the probe need not survive a crash.
bool ProbeWritableFolder(const std::string& folder, std::string& error) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    error = "the folder " + folder + " cannot be used: " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "the folder " + folder + " cannot be used: it is not a folder";
    return false;
  }
  const std::string probe = Combine(folder, ".write-probe");
  std::string why;
  if (!WriteAllBytesAtomic(probe, "probe", why, false)) {
    error = "the folder " + folder + " cannot be written: " + why;
    return false;
  }
  if (::unlink(probe.c_str()) != 0) {
    error = "the folder " + folder + " cannot be written: " + ErrnoText("Cannot delete", probe);
    return false;
  }
  return true;
}

// Judged by whether the path is gone, so one that was not there to begin with counts as deleted.
bool DeleteRecursively(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !fs::exists(path, ec);
}

std::string MakeTemporaryFolder(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp creates the folder and writes the chosen name over the X's in `pattern`, which is why
  // the string must be mutable.
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

namespace {
// The same file still at `path`: a sweep has not removed the folder since `fd` was opened.
bool StillAt(int fd, const std::string& path) {
  // Compares device and inode, because a deleted file stays open through `fd`: a lock on it would
  // succeed yet protect nothing at the path.
  struct stat held {}, now {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}
}  // namespace

// The caller keeps lockFd open for as long as it uses the folder, or a sweep may remove it. After
// four lost races the result is empty.
OwnedFolder MakeOwnedTemporaryFolder(std::string_view prefix) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string path = MakeTemporaryFolder(prefix);
    if (path.empty()) return {};
    const std::string lock = Combine(path, kOwnerLock);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) continue;  // swept away before the lock file was made
    // StillAt comes after the lock, since a sweep could have locked, deleted and let go between
    // the open and the flock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock)) return {path, fd};
    // A sweep locked it first and removes (or removed) the folder: another name.
    ::close(fd);
  }
  return {};
}

// Gives up the lock but leaves the folder on disk, where a later sweep of its prefix can remove
// it. A second call does nothing.
void ReleaseOwnedFolder(OwnedFolder& folder) {
  if (folder.lockFd >= 0) ::close(folder.lockFd);
  folder.lockFd = -1;
}

int RemoveAbandonedTemporaryFolders(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  int removed = 0;
  fs::directory_iterator it(base, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code typeError;
    // is_directory follows links, so a symlink to a folder needs its own test to be skipped.
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    const std::string folder = it->path().string();
    const std::string lock = Combine(folder, kOwnerLock);
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Without a lock file the folder is left alone: it may belong to something else, or its maker
    // may not have got that far yet.
    if (fd < 0) continue;
    // Held while the lock is ours: an owner that is alive holds it, and one that is making the
    // folder finds it taken and makes another.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock) && DeleteRecursively(folder)) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace engine::Paths
