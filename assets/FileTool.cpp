/*
 * Implements the updater's file work on std::filesystem and C streams: atomic writes, MD5, folder
 * moves, and splitting and joining files. Failures are turned into result codes or false plus a
 * log line, and an out-of-space errno also goes to a shared notice slot. Splitting and joining
 * mirror each other: FileSplit writes numbered parts and a text naming them with an MD5,
 * ReadSplitInfo parses that text, and Join concatenates the parts while hashing, so JoinSplitParts
 * can compare digests before it deletes anything. The async methods run the synchronous ones on
 * detached threads, where their callbacks also run. The notice slots are the only mutable state
 * shared between calls, and one mutex guards them.
 */
#include "assets/FileTool.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Hash.h"
#include "engine/Paths.h"
#include "engine/ThreadName.h"

namespace yarv {

namespace fs = std::filesystem;

namespace {

// Copies go in larger blocks than the format's 1024 bytes: the bytes are the same, the calls fewer.
constexpr size_t kCopyBlock = size_t{1} << 20;
// Unit of FileSplit's kblen argument. Changing it moves the part boundaries of new splits; joining
// does not depend on it, since Join reads each part to its end.
constexpr size_t kFormatBlock = 1024;

// Guards both notice slots and the logged flag. Like them it is a function-local static, so it is
// constructed on first use and can be used by static initialisers in any translation unit.
std::mutex& NoticeMutex() {
  static std::mutex m;
  return m;
}
std::function<void()>& NoticeSlot() {
  static std::function<void()> slot;
  return slot;
}
bool& NoticeLogged() {
  static bool logged = false;
  return logged;
}
std::function<void(const std::string&)>& UnusableSlot() {
  static std::function<void(const std::string&)> slot;
  return slot;
}
// The value itself carries nothing: initialising it registers the reset, which puts the slots and
// the flag back to their starting state under the lock.
const bool kNoticeReset = [] {
  RegisterStaticReset([] {
    std::lock_guard lock(NoticeMutex());
    NoticeSlot() = nullptr;
    NoticeLogged() = false;
    UnusableSlot() = nullptr;
  });
  return true;
}();

// Copies the callback under the lock and runs it after the lock is released. A callback may
// therefore call SetFullDiskNotice itself; run under the non-recursive mutex, that would deadlock.
// The flag limits the missing-callback error to one log line until the next static reset.
void NoticeFullDisk() {
  std::function<void()> notice;
  {
    std::lock_guard lock(NoticeMutex());
    notice = NoticeSlot();
    if (!notice && !NoticeLogged()) {
      NoticeLogged() = true;
      LogUtils::LogError("FileTool", "A full disk is not reported: no full-disk notice is set");
    }
  }
  if (notice) notice();
}

// EDQUOT counts as full too: a used-up quota stops writes just as a full device does.
bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT; }

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// Closes on every early return but drops the result of fclose. Files being written go through
// CloseFile on the normal path, so that a late write error is still seen.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Closes the file; errno of a failed close (0 when it closed well).
int CloseFile(File& f) {
  // Ownership is released first, so the deleter cannot close the same stream a second time. An
  // already empty handle counts as closed well.
  std::FILE* raw = f.release();
  if (!raw) return 0;
  // Clearing errno keeps an older error from being reported for this close. If fclose fails
  // without setting errno, EIO stands in, so a failure never comes back as 0.
  errno = 0;
  return std::fclose(raw) == 0 ? 0 : (errno ? errno : EIO);
}

// Removes `path` when it is a regular file (never a device or a folder).
void RemovePartial(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the path itself and not at what a link points to, so a link is left
  // alone as well.
  if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// Upper-case digits are refused because JoinSplitParts compares the digests as plain strings.
bool IsHex32(std::string_view s) {
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Joins `parts` into `target`; `md5`, when given, receives the joined bytes' digest.
FileTool::JoinResult Join(const std::vector<std::string>& parts, const std::string& target, std::string* md5) {
  // The copy buffer: the largest part's size, at most kCopyBlock (small parts need no megabyte).
  size_t largest = 1;
  // All parts are checked before the target is opened, because opening with "wb" already empties
  // an existing target.
  for (const auto& p : parts) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
      LogUtils::LogErrorFormat("FileCombine: the part {0} is missing", p);
      return FileTool::JoinResult::MissingPart;
    }
    const auto bytes = fs::file_size(p, ec);
    largest = ec ? kCopyBlock : std::max(largest, static_cast<size_t>(std::min<uintmax_t>(bytes, kCopyBlock)));
  }
  File out(std::fopen(target.c_str(), "wb"));
  if (!out) {
    // errno is saved at once, since the logging calls below may change it.
    const int err = errno;
    LogUtils::LogErrorFormat("FileCombine: cannot create {0}: {1}", target, std::strerror(err));
    if (IsDiskFull(err)) NoticeFullDisk();
    return IsDiskFull(err) ? FileTool::JoinResult::DiskFull : FileTool::JoinResult::WriteFailed;
  }
  std::vector<char> buf(largest);
  engine::Md5 digest;
  int err = 0;
  std::string failed;
  for (const auto& p : parts) {
    File in(std::fopen(p.c_str(), "rb"));
    if (!in) {
      err = errno ? errno : EIO;
      failed = p;
      break;
    }
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), in.get())) > 0) {
      if (md5) digest.Update(std::string_view(buf.data(), n));
      // A short write ends only the inner loop. The error check after it ends the outer one, so no
      // later part is appended behind a gap.
      if (std::fwrite(buf.data(), 1, n, out.get()) != n) {
        err = errno ? errno : EIO;
        failed = target;
        break;
      }
    }
    // fread returns 0 both at the end of the file and on a read error; only ferror tells them
    // apart. Without this check a half-read part would pass as complete.
    if (!err && std::ferror(in.get())) {
      err = errno ? errno : EIO;
      failed = p;
    }
    if (err) break;
  }
  // Buffered bytes may reach the disk only here or in the close below, so a full disk can first
  // show up after every fwrite has succeeded.
  if (!err && std::fflush(out.get()) != 0) {
    err = errno ? errno : EIO;
    failed = target;
  }
  // The close runs whether or not an error is already known, but its own error is kept only when
  // there was none before, so the log names the first cause.
  if (const int closeErr = CloseFile(out); !err && closeErr) {
    err = closeErr;
    failed = target;
  }
  if (err) {
    LogUtils::LogErrorFormat("FileCombine: {0}: {1}", failed, std::strerror(err));
    // The target is closed by now and holds only part of the data. The parts themselves have not
    // been touched, so the join can be repeated after space is freed.
    RemovePartial(target);
    if (IsDiskFull(err)) NoticeFullDisk();
    return IsDiskFull(err) ? FileTool::JoinResult::DiskFull : FileTool::JoinResult::WriteFailed;
  }
  if (md5) *md5 = digest.Final();
  return FileTool::JoinResult::Joined;
}

void DeleteParts(const std::vector<std::string>& parts) {
  for (const auto& p : parts) {
    std::error_code ec;
    fs::remove(p, ec);
  }
}

// Moves one entry, replacing whatever stands at the destination, a whole folder included. It tries
// a rename first and falls back to copying when the rename fails for whatever reason.
bool MoveOne(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  // The status is that of the entry itself, so a link at the destination is replaced and its
  // target stays as it is.
  const auto st = fs::symlink_status(to, ec);
  if (fs::exists(st)) {
    if (fs::is_directory(st))
      fs::remove_all(to, ec);
    else
      fs::remove(to, ec);
    if (ec) {
      error = "cannot replace " + to.string() + ": " + ec.message();
      return false;
    }
  }
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Another file system: copy, then delete.
  std::error_code copyEc;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, copyEc);
  if (copyEc) {
    error = "cannot move " + from.string() + " to " + to.string() + ": " + copyEc.message();
    return false;
  }
  // A failed delete after a good copy is not an error here: MoveFolder removes the whole source
  // tree at the end and reports what it cannot remove.
  fs::remove(from, copyEc);
  return true;
}

// Merges one folder level into the destination: files first, then each sub-folder by recursion.
// Entries that exist only in the destination stay. The first failure ends the whole recursion,
// with the text in `error`.
bool MoveTree(const fs::path& source, const fs::path& dest, std::string& error) {
  std::error_code ec;
  const auto dst = fs::symlink_status(dest, ec);
  if (fs::exists(dst) && !fs::is_directory(dst)) fs::remove(dest, ec);
  // create_directories also returns false when the folder already exists, for instance because
  // another process has just made it, so the last test decides by the outcome.
  if (!fs::is_directory(dest, ec) && !fs::create_directories(dest, ec) && !fs::is_directory(dest)) {
    error = "创建目标目录失败：" + ec.message();
    return false;
  }
  // The entries are collected before any is moved: whether a running directory_iterator notices
  // entries that are renamed away is unspecified.
  std::vector<fs::path> files, folders;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    // A link to a folder is not a directory by this status. It lands among the files and is moved
    // as one entry, without descending into it.
    const auto st = it->symlink_status(ec);
    if (ec) break;
    (fs::is_directory(st) ? folders : files).push_back(it->path());
  }
  if (ec) {
    error = "cannot list " + source.string() + ": " + ec.message();
    return false;
  }
  for (const auto& f : files)
    if (!MoveOne(f, dest / f.filename(), error)) return false;
  for (const auto& d : folders)
    if (!MoveTree(d, dest / d.filename(), error)) return false;
  return true;
}

// Lists a folder's own files before going into its sub-folders. Folders that cannot be read are
// passed over without a log line, so a short list does not prove that nothing else is there. Links
// to folders are listed like files and not followed, which also rules out endless recursion.
void ListFiles(const fs::path& folder, std::vector<std::string>& list, const std::vector<std::string>* filter) {
  std::error_code ec;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(st)) {
      folders.push_back(it->path());
      continue;
    }
    const std::string full = Slashes(it->path().string());
    if (!filter) {
      list.push_back(full);
      continue;
    }
    const std::string lower = Lower(full);
    // The match covers the whole path, not just the file name: an item "Audio" accepts
    // "/data/audio/x.bin". With an empty filter any_of is false, so nothing is listed.
    if (std::any_of(filter->begin(), filter->end(),
                    [&](const std::string& item) { return lower.find(Lower(item)) != std::string::npos; }))
      list.push_back(full);
  }
  for (const auto& d : folders) ListFiles(d, list, filter);
}

}  // namespace

std::string_view ResultName(FileTool::MoveResult r) {
  using MoveResult = FileTool::MoveResult;
  switch (r) {
    case MoveResult::Moved: return "Moved";
    case MoveResult::SourceMissing: return "SourceMissing";
    case MoveResult::CreateDestFailed: return "CreateDestFailed";
    case MoveResult::MoveFailed: return "MoveFailed";
  }
  return "?";
}

std::string_view ResultName(FileTool::JoinResult r) {
  using JoinResult = FileTool::JoinResult;
  switch (r) {
    case JoinResult::Joined: return "Joined";
    case JoinResult::BadSplitInfo: return "BadSplitInfo";
    case JoinResult::MissingPart: return "MissingPart";
    case JoinResult::WriteFailed: return "WriteFailed";
    case JoinResult::DiskFull: return "DiskFull";
    case JoinResult::Md5Mismatch: return "Md5Mismatch";
  }
  return "?";
}

// Replaces the earlier callback; an empty function clears the slot.
void FileTool::SetFullDiskNotice(std::function<void()> notice) {
  YARV_HOTFIX_VOID("FileTool.SetFullDiskNotice", notice);
  std::lock_guard lock(NoticeMutex());
  NoticeSlot() = std::move(notice);
}

int32_t FileTool::CreateFile(const std::string& filePath, std::string_view array, bool overwrite) {
  YARV_HOTFIX("FileTool.CreateFile", filePath, array, overwrite);
  // The file is replaced whole (a temporary file of its own, flushed, renamed, the folder
  // flushed): a reader or a power loss sees the old file or the new one. `overwrite` also
  // removes an empty folder in the way; a file needs no removal, the rename replaces it.
  if (overwrite) {
    std::error_code ec;
    const auto st = fs::symlink_status(filePath, ec);
    // Looking up a path that does not exist may set the error code. It is cleared so that a plain
    // new file is not taken for a failed removal below.
    ec.clear();
    if (fs::is_directory(st)) fs::remove(filePath, ec);  // only when it is empty
    if (ec) {
      LogUtils::LogErrorFormat("CreateFile_filePath:{0}_Error_{1}", filePath, ec.message());
      return kIoError;
    }
  }
  std::string error;
  engine::Paths::AtomicFile file;
  // The steps short-circuit, so the error text and SysError belong to the first one that failed.
  if (file.Open(filePath, error, false) && file.Write(array, error) && file.Commit(error)) return kWritten;
  const int err = file.SysError();
  if (IsDiskFull(err)) {
    LogUtils::LogErrorFormat("CreateFile_Error_DiskFull_:{0}", error);
    NoticeFullDisk();
    return kDiskFull;
  }
  LogUtils::LogErrorFormat("CreateFile_filePath:{0}_Error_{1}", filePath, error);
  if (IsStorageUnusable(err)) {
    NoticeStorageUnusable(filePath);
    return kStorageUnusable;
  }
  return kIoError;
}

bool FileTool::IsStorageUnusable(int sysError) {
  YARV_HOTFIX("FileTool.IsStorageUnusable", sysError);
  return sysError == EROFS || sysError == EACCES || sysError == EPERM || sysError == ENOTDIR;
}

void FileTool::SetStorageUnusableNotice(std::function<void(const std::string&)> notice) {
  YARV_HOTFIX_VOID("FileTool.SetStorageUnusableNotice", notice);
  std::lock_guard lock(NoticeMutex());
  UnusableSlot() = std::move(notice);
}

// Uses the same copy-then-call order as NoticeFullDisk, so the callback is free to change the
// slot. It does not log; CreateFile has already done so when it calls this.
void FileTool::NoticeStorageUnusable(const std::string& path) {
  YARV_HOTFIX_VOID("FileTool.NoticeStorageUnusable", path);
  std::function<void(const std::string&)> notice;
  {
    std::lock_guard lock(NoticeMutex());
    notice = UnusableSlot();
  }
  if (notice) notice(path);
}

bool FileTool::CreateDirectory(const std::string& filePath) {
  YARV_HOTFIX("FileTool.CreateDirectory", filePath);
  if (filePath.empty()) return true;
  // Only the parent is created: "a/b/c.txt" gives "a/b". With a trailing slash, "a/b/" also gives
  // "a/b", so the named folder itself is made. A bare file name has no parent and needs nothing.
  const fs::path folder = fs::path(filePath).parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  // Judged by whether the folder is there now, not by what create_directories returned, so a
  // folder made meanwhile by another thread counts as success.
  if (fs::is_directory(folder, ec)) return true;
  LogUtils::LogErrorFormat("CreateDirectory: cannot create {0}", folder.string());
  return false;
}

std::string FileTool::GetMD5HashFromFile(const std::string& fileName) {
  YARV_HOTFIX("FileTool.GetMD5HashFromFile", fileName);
  std::error_code ec;
  // Looks at the entry itself, so a link whose target is gone counts as existing and goes on to
  // the hashing instead of giving "".
  if (!fs::exists(fs::symlink_status(fileName, ec))) return "";
  std::string out, error;
  if (!engine::Md5OfFile(fileName, out, error)) throw std::runtime_error("GetMD5HashFromFile() fail,error:" + error);
  return out;
}

std::string FileTool::GetMD5HashFromStr(std::string_view str) {
  YARV_HOTFIX("FileTool.GetMD5HashFromStr", str);
  std::string out = engine::Md5Of(str);
  if (out.empty()) throw std::runtime_error("GetMD5HashFromStr() fail,error:the digest failed");
  return out;
}

FileTool::MoveResult FileTool::MoveFolder(const std::string& sourcePath, const std::string& destPath,
                                          bool delOldDestPath) {
  YARV_HOTFIX("FileTool.MoveFolder", sourcePath, destPath, delOldDestPath);
  std::error_code ec;
  if (!fs::is_directory(sourcePath, ec)) {
    LogUtils::LogErrorFormat("MoveFolder: {0} {1}", "源目录不存在！", sourcePath);
    return MoveResult::SourceMissing;
  }
  // A destination inside the source would move the tree into itself.
  const fs::path src = fs::weakly_canonical(sourcePath, ec);
  const fs::path dst = fs::weakly_canonical(destPath, ec);
  // For a source /a/b, the destination /a/b/c gives "c" and /a/b itself gives ".", and both are
  // refused. /a/bc gives "../bc" and is allowed, where a plain prefix comparison would have
  // refused it.
  const auto rel = dst.lexically_relative(src);
  if (!ec && !rel.empty() && *rel.begin() != "..") {
    LogUtils::LogErrorFormat("MoveFolder: {0} lies inside {1}", destPath, sourcePath);
    return MoveResult::CreateDestFailed;
  }
  std::string error;
  if (!fs::is_directory(destPath, ec)) {
    fs::create_directories(destPath, ec);
    if (!fs::is_directory(destPath, ec)) {
      LogUtils::LogErrorFormat("MoveFolder: 创建目标目录失败：{0}", ec ? ec.message() : destPath);
      return MoveResult::CreateDestFailed;
    }
  }
  if (!MoveTree(sourcePath, destPath, error)) {
    LogUtils::LogErrorFormat("MoveFolder: {0}", error);
    return MoveResult::MoveFailed;
  }
  // MoveTree moves files but leaves the emptied source folders behind; they go here. If this fails
  // the result is MoveFailed, although every file is already at the destination.
  fs::remove_all(sourcePath, ec);
  if (ec) {
    LogUtils::LogErrorFormat("MoveFolder: cannot remove {0}: {1}", sourcePath, ec.message());
    return MoveResult::MoveFailed;
  }
  return MoveResult::Moved;
}

// Reads the source once, front to back, writing the parts and feeding the digest in the same pass.
// The part names are gathered in `info`, which is written last through CreateFile.
bool FileTool::FileSplit(const std::string& fileIn, int32_t kblen, bool deletSrcFile) {
  YARV_HOTFIX("FileTool.FileSplit", fileIn, kblen, deletSrcFile);
  std::error_code ec;
  if (fileIn.empty() || !fs::is_regular_file(fileIn, ec)) {
    LogUtils::LogError("文件分割路径有误~");
    return false;
  }
  if (kblen < 1) {
    LogUtils::LogErrorFormat("FileSplit: {0} blocks per part", kblen);
    return false;
  }
  const fs::path source(fileIn);
  const fs::path folder = source.has_parent_path() ? source.parent_path() : fs::path(".");
  const std::string name = source.filename().string();
  {
    std::vector<std::string> old;
    GetAllFilePath(folder.string(), old, nullptr);
    // Earlier parts have to go because a new split may have fewer: after three parts and now two,
    // the old "@_3" file would remain. The comparison is done in lower case on both sides.
    const std::string mark = Lower(name + std::string(kPartInfix));
    for (const auto& p : old)
      if (Lower(p).find(mark) != std::string::npos) fs::remove(p, ec);
  }
  File in(std::fopen(fileIn.c_str(), "rb"));
  if (!in) {
    LogUtils::LogErrorFormat("FileSplit: cannot read {0}: {1}", fileIn, std::strerror(errno));
    return false;
  }
  // The cast comes before the product: a kblen of 3000000 times 1024 would not fit in 32 bits.
  const size_t partBytes = static_cast<size_t>(kblen) * kFormatBlock;
  std::vector<char> buf(std::min(partBytes, kCopyBlock));
  std::string info;
  engine::Md5 digest;
  int index = 0;
  int err = 0;
  std::string failed;
  bool end = false;
  // Each turn writes at most one part. A 5000-byte source with kblen 2 gives parts of 2048, 2048
  // and 904 bytes.
  while (!end && !err) {
    File part;
    std::string partPath;
    size_t written = 0;
    while (written < partBytes) {
      // Never asks for more than the current part still needs, so no bytes of the next part have
      // to be carried over.
      const size_t n = std::fread(buf.data(), 1, std::min(buf.size(), partBytes - written), in.get());
      if (n == 0) {
        end = true;
        if (std::ferror(in.get())) {
          err = errno ? errno : EIO;
          failed = fileIn;
        }
        break;
      }
      // The part is opened only once there are bytes for it. A 4096-byte source with kblen 2 takes
      // a third turn that reads nothing, and this keeps it from leaving an empty third part.
      if (!part) {
        const std::string partName = name + std::string(kPartInfix) + std::to_string(++index) + std::string(kPartSuffix);
        partPath = (folder / partName).string();
        part.reset(std::fopen(partPath.c_str(), "wb"));
        if (!part) {
          err = errno ? errno : EIO;
          failed = partPath;
          break;
        }
        info += partName + "\n";
      }
      // The digest runs over the source bytes across all parts, so it equals the MD5 of the joined
      // file.
      digest.Update(std::string_view(buf.data(), n));
      if (std::fwrite(buf.data(), 1, n, part.get()) != n) {
        err = errno ? errno : EIO;
        failed = partPath;
        break;
      }
      written += n;
    }
    if (part) {
      const bool flushed = std::fflush(part.get()) == 0;
      const int flushErr = flushed ? 0 : (errno ? errno : EIO);
      // The close runs even when the flush failed, so the handle is not leaked; the flush error
      // takes precedence in the report.
      const int closeErr = CloseFile(part);
      if (!err && (flushErr || closeErr)) {
        err = flushErr ? flushErr : closeErr;
        failed = partPath;
      }
    }
  }
  // The source is closed before it may be deleted, since some platforms refuse to delete an open
  // file.
  in.reset();
  if (err) {
    LogUtils::LogErrorFormat("FileSplit: {0}: {1}", failed, std::strerror(err));
    if (IsDiskFull(err)) NoticeFullDisk();
    return false;
  }
  info += std::string(kMd5Prefix) + digest.Final() + "\n";
  if (deletSrcFile) fs::remove(fileIn, ec);
  const std::string infoPath = fileIn + std::string(kSplitInfoSuffix);
  fs::remove(infoPath, ec);
  return CreateFile(infoPath, info, true) == kWritten;
}

void FileTool::GetAllFilePath(const std::string& path, std::vector<std::string>& list,
                              const std::vector<std::string>* filter) {
  YARV_HOTFIX_VOID("FileTool.GetAllFilePath", path, &list, filter);
  if (path.empty()) return;
  ListFiles(path, list, filter);
}

bool FileTool::FileCombine(const std::vector<std::string>& filesList, bool delet) {
  YARV_HOTFIX("FileTool.FileCombine", filesList, delet);
  if (filesList.empty()) return true;
  std::string target = filesList.front();
  const size_t dot = target.rfind('.');
  if (dot != std::string::npos) {
    target.resize(dot);
    if (const size_t at = target.rfind(kPartInfix); at != std::string::npos) target.resize(at);
  }
  return FileCombineTo(filesList, delet, target) == JoinResult::Joined;
}

FileTool::JoinResult FileTool::FileCombineTo(const std::vector<std::string>& filesList, bool delet,
                                             const std::string& target) {
  YARV_HOTFIX("FileTool.FileCombineTo", filesList, delet, target);
  if (filesList.empty()) return JoinResult::Joined;
  // Join opens the target with "wb", which would empty that part before it could be read.
  if (std::find(filesList.begin(), filesList.end(), target) != filesList.end()) {
    LogUtils::LogErrorFormat("FileCombine: the target {0} is one of the parts", target);
    return JoinResult::BadSplitInfo;
  }
  const JoinResult r = Join(filesList, target, nullptr);
  if (r == JoinResult::Joined && delet) DeleteParts(filesList);
  return r;
}

void FileTool::FileCombineAsync(std::vector<std::string> filesList, bool delet, std::function<void(bool)> finishAction) {
  YARV_HOTFIX_VOID("FileTool.FileCombineAsync", filesList, delet, finishAction);
  // Arguments are moved into the closure because the detached thread outlives this call. Whatever
  // the callback captures must stay valid until it has run.
  std::thread worker([filesList = std::move(filesList), delet, finishAction = std::move(finishAction)] {
    const bool ok = FileCombine(filesList, delet);
    if (finishAction) finishAction(ok);
  });
  // Naming comes before detach: afterwards the std::thread object no longer refers to the running
  // thread.
  engine::NameThread(worker, "file-combine");
  worker.detach();
}

bool FileTool::ReadSplitInfo(std::string_view text, std::vector<std::string>& partNames, std::string& md5) {
  YARV_HOTFIX("FileTool.ReadSplitInfo", text, &partNames, &md5);
  const std::string infoName = std::string(kFullPackName) + std::string(kSplitInfoSuffix);
  std::vector<std::string> names;
  std::string hash;
  bool haveHash = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // For a last line without a line feed this lands one past the text's size, and the loop
    // condition then ends the loop.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.starts_with(kMd5Prefix)) {
      // The first "md5:" line counts; later ones are skipped without being compared.
      if (!haveHash) {
        hash = std::string(line.substr(kMd5Prefix.size()));
        haveHash = true;
      }
      continue;
    }
    // The length 3 is given explicitly so that the NUL character is part of the set; a plain C
    // string would stop before it. These names are appended to a folder, so separators and ".."
    // would lead out of it, and the two reserved names would make the target or the information
    // file one of its own parts.
    const bool plain = line.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
                       line.find("..") == std::string_view::npos && line != "." && line != kFullPackName &&
                       line != infoName;
    if (!plain) {
      LogUtils::LogErrorFormat("Split information: '{0}' is not a plain part name", std::string(line));
      return false;
    }
    names.emplace_back(line);
  }
  // An empty name list passes as long as the digest is there: FileSplit writes just that for an
  // empty source, and Join then creates an empty file.
  if (!haveHash || !IsHex32(hash)) {
    LogUtils::LogError("Split information: no md5 line of 32 lower-case hexadecimal digits");
    return false;
  }
  // The outputs are assigned only after every check has passed, so on false the caller's values
  // are unchanged.
  partNames = std::move(names);
  md5 = std::move(hash);
  return true;
}

FileTool::JoinResult FileTool::JoinSplitParts(const std::string& folder, std::string_view splitInfo, bool delet) {
  YARV_HOTFIX("FileTool.JoinSplitParts", folder, splitInfo, delet);
  std::vector<std::string> names;
  std::string expected;
  if (!ReadSplitInfo(splitInfo, names, expected)) return JoinResult::BadSplitInfo;
  std::vector<std::string> parts;
  parts.reserve(names.size());
  for (const auto& n : names) parts.push_back(engine::Paths::Combine(folder, n));
  const std::string target = engine::Paths::Combine(folder, kFullPackName);
  std::string md5;
  // Hashing happens while the bytes are copied, which saves reading the joined file a second time.
  const JoinResult r = Join(parts, target, &md5);
  if (r != JoinResult::Joined) return r;
  if (md5 != expected) {
    LogUtils::LogErrorFormat("{0}: MD5 {1}, the split information says {2}", target, md5, expected);
    RemovePartial(target);
    return JoinResult::Md5Mismatch;
  }
  // Deleting comes after the digest check, so on a mismatch the parts are still there.
  if (delet) DeleteParts(parts);
  return JoinResult::Joined;
}

FileTool::JoinResult FileTool::JoinFullPack(const std::string& folder, bool delet) {
  YARV_HOTFIX("FileTool.JoinFullPack", folder, delet);
  const std::string infoPath = engine::Paths::Combine(folder, std::string(kFullPackName) + std::string(kSplitInfoSuffix));
  std::string text, error;
  // Any read failure, including a text over the size limit, gives BadSplitInfo; the log line
  // carries the actual cause.
  if (!engine::Paths::ReadAllBytes(infoPath, text, error, kMaxSplitInfoBytes)) {
    LogUtils::LogErrorFormat("JoinFullPack: {0}", error);
    return JoinResult::BadSplitInfo;
  }
  return JoinSplitParts(folder, text, delet);
}

void FileTool::JoinFullPackAsync(std::string folder, bool delet, std::function<void(JoinResult)> finishAction) {
  YARV_HOTFIX_VOID("FileTool.JoinFullPackAsync", folder, delet, finishAction);
  std::thread worker([folder = std::move(folder), delet, finishAction = std::move(finishAction)] {
    const JoinResult r = JoinFullPack(folder, delet);
    if (finishAction) finishAction(r);
  });
  engine::NameThread(worker, "pack-join");
  worker.detach();
}

// Hashes one file after another on a single thread and stops at the first that cannot be read. A
// path listed twice is hashed and counted twice but has one entry in the map.
void FileTool::CheckMd5Async(std::vector<std::string> list,
                             std::function<void(std::map<std::string, std::string>)> finishAction,
                             std::function<void(int32_t)> action, std::function<void(std::string)> failAction) {
  YARV_HOTFIX_VOID("FileTool.CheckMd5Async", list, finishAction, action, failAction);
  std::thread worker([list = std::move(list), finishAction = std::move(finishAction), action = std::move(action),
               failAction = std::move(failAction)] {
    std::map<std::string, std::string> hashes;
    int32_t k = 0;
    for (const auto& path : list) {
      // GetMD5HashFromFile throws for an unreadable file, and an exception leaving a thread's
      // function would end the process through std::terminate.
      try {
        std::string hash = GetMD5HashFromFile(path);
        if (!hash.empty()) hashes[path] = std::move(hash);
      } catch (const std::exception& e) {
        if (failAction) failAction(e.what());
        break;
      }
      // Missing files are counted too, so progress reaches the list's size: with three files and
      // the second missing, the calls are 1, 2 and 3 while the map holds two hashes. The file that
      // fails gets no call.
      if (action) action(++k);
    }
    if (finishAction) finishAction(std::move(hashes));
  });
  engine::NameThread(worker, "md5-check");
  worker.detach();
}

}  // namespace yarv
