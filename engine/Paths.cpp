#include "engine/Paths.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine::Paths {

namespace fs = std::filesystem;

namespace {
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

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
  if (ec && !fs::is_directory(path)) {
    error = "Cannot create the folder " + path + ": " + ec.message();
    return false;
  }
  return true;
}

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
  if (!S_ISREG(st.st_mode)) {
    error = "File not found: " + path;
    ::close(fd);
    return false;
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "File too large: " + path;
    ::close(fd);
    return false;
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("Cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (data.size() + static_cast<size_t>(n) > maxBytes) {
      error = "File too large: " + path;
      ::close(fd);
      return false;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

bool WriteAllBytesAtomic(const std::string& path, std::string_view data, std::string& error, bool flush) {
  const fs::path target(path);
  if (target.has_parent_path() && !CreateDirectories(target.parent_path().string(), error)) return false;
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("Cannot write", tmp);
    return false;
  }
  if (!WriteFully(fd, data) || (flush && ::fsync(fd) != 0)) {
    error = ErrnoText("Cannot write", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = ErrnoText("Cannot write", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = ErrnoText("Cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (!flush) return true;
  // Make the rename itself durable.
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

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
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

namespace {
// The same file still at `path`: a sweep has not removed the folder since `fd` was opened.
bool StillAt(int fd, const std::string& path) {
  struct stat held {}, now {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}
}  // namespace

OwnedFolder MakeOwnedTemporaryFolder(std::string_view prefix) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string path = MakeTemporaryFolder(prefix);
    if (path.empty()) return {};
    const std::string lock = Combine(path, kOwnerLock);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) continue;  // swept away before the lock file was made
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock)) return {path, fd};
    // A sweep locked it first and removes (or removed) the folder: another name.
    ::close(fd);
  }
  return {};
}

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
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    const std::string folder = it->path().string();
    const std::string lock = Combine(folder, kOwnerLock);
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // Held while the lock is ours: an owner that is alive holds it, and one that is making the
    // folder finds it taken and makes another.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock) && DeleteRecursively(folder)) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace engine::Paths
