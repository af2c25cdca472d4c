/*
 * Unpacks ZIP archives from a file or from memory into a folder, on the calling thread or on a new
 * worker. Both UnzipFile forms wrap their source in an Opener and hand it to Unpack, the one loop
 * that filters entries, works out their targets, writes them and reports progress. UnzipFileAsync
 * runs the same loop inside a thread body that turns results and exceptions into its two actions.
 * Failures after the initial argument check go through Fail, which logs, stores the cause and then
 * tells the callback.
 */
#include "assets/YarvZipTools.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/ThreadName.h"

namespace yarv {

namespace {

namespace fs = std::filesystem;

using EUnzipError = YarvZipTools::EUnzipError;

// Takes both the codes from creating folders and the one ExtractCurrent reports. A failure that
// left the code at 0 counts as Other.
EUnzipError CauseOf(int sysError) { return sysError == ENOSPC ? EUnzipError::DiskFull : EUnzipError::Other; }

// The folder, lexically normal, ending without a separator.
fs::path NormalFolder(const std::string& path) {
  fs::path p = fs::absolute(fs::path(path)).lexically_normal();
  // A trailing separator leaves an empty last element: "/data/out/" becomes "/data/out". A bare
  // root such as "/" is kept, as it has nothing to strip. TargetOf compares against this form.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// The target of an entry inside `root`, or an empty path when it would lie outside.
fs::path TargetOf(const fs::path& root, const std::string& name) {
  const fs::path rel(name);
  if (rel.has_root_path()) return {};
  fs::path target = (root / rel).lexically_normal();
  // With root "/data/out", "a/../b.txt" becomes "/data/out/b.txt" and passes, while "../x" becomes
  // "/data/x", whose relative path starts with ".." and is refused. A name that resolves to the
  // root itself gives "." and is refused too.
  const fs::path back = target.lexically_relative(root);
  if (back.empty() || back == "." || *back.begin() == "..") return {};
  // A folder entry named "a/" ends in a separator; this drops it so the target is "/data/out/a".
  if (!target.has_filename()) target = target.parent_path();
  return target;
}

// The cause is stored before OnFinished runs, so it is already set when the callback is told.
// Returning false lets callers leave with a single return statement.
bool Fail(YarvZipTools::UnzipCallback* cb, EUnzipError* cause, EUnzipError why, const std::string& error) {
  LogUtils::LogError(std::string(YarvZipTools::kLogPrefix) + error);
  if (cause) *cause = why;
  if (cb) cb->OnFinished(false);
  return false;
}

// Opens the archive into the reader; false with the error.
using Opener = std::function<bool(engine::ZipReader&, std::string& error)>;

// The closure holds references, so both strings must outlive it. Callers use it within one call to
// Unpack, while their own strings are alive.
Opener FileOpener(const std::string& path, const std::string& password) {
  return [&path, &password](engine::ZipReader& zip, std::string& error) { return zip.Open(path, error, password); };
}

// The unpacking loop; runs on whichever thread calls it. `hasArchive` false: there is none (an
// empty path or no bytes), which fails without a log.
bool Unpack(bool hasArchive, const Opener& open, const std::string& outputPath, YarvZipTools::UnzipCallback* cb,
            const std::function<void(float)>& onProgress, EUnzipError* cause) {
  if (cause) *cause = EUnzipError::None;
  if (!hasArchive || outputPath.empty()) {
    if (cause) *cause = EUnzipError::Other;
    if (cb) cb->OnFinished(false);
    return false;
  }
  std::error_code ec;
  fs::create_directories(outputPath, ec);
  if (ec) return Fail(cb, cause, CauseOf(ec.value()), "Cannot create " + outputPath + ": " + ec.message());
  const fs::path root = NormalFolder(outputPath);
  engine::ZipReader zip;
  std::string error;
  if (!open(zip, error)) return Fail(cb, cause, EUnzipError::Other, error);
  const uint64_t total = zip.EntryCount();
  uint64_t written = 0;
  engine::ZipEntry entry;
  while (zip.NextEntry(entry, error)) {
    if (entry.name.empty()) continue;
    // The filter sees an entry before its target is checked. A refused entry still counts in
    // `total`, so it lowers the last progress value.
    if (cb && !cb->OnPreUnzip(entry)) continue;
    const fs::path target = TargetOf(root, entry.name);
    if (target.empty()) {
      LogUtils::LogError(std::string(YarvZipTools::kLogPrefix) + "skipped " + entry.name +
                         ": it would land outside " + root.string());
      continue;
    }
    if (entry.isFolder) {
      fs::create_directories(target, ec);
      if (ec) return Fail(cb, cause, CauseOf(ec.value()), "Cannot create " + target.string() + ": " + ec.message());
      continue;
    }
    // An archive may list "a/b.txt" without an entry for "a/", so the parent folder is created
    // here; one that already exists is no error.
    fs::create_directories(target.parent_path(), ec);
    if (ec) return Fail(cb, cause, CauseOf(ec.value()), "Cannot create " + target.parent_path().string() + ": " + ec.message());
    // Starts at 0 for each entry, so a failure that sets no system code is not taken for a full
    // disk.
    int sysError = 0;
    if (!zip.ExtractCurrent(target.string(), error, &sysError)) return Fail(cb, cause, CauseOf(sysError), error);
    if (cb) cb->OnPostUnzip(entry);
    // Counted before the increment: four file entries report 0, 0.25, 0.5 and 0.75. Folders count
    // in `total` but not in `written`, so three files and one folder end at 0.5.
    if (onProgress) onProgress(total == 0 ? 0.0f : static_cast<float>(static_cast<double>(written) / static_cast<double>(total)));
    ++written;
  }
  // NextEntry returns false both at the end of the archive and on an error; the error text tells
  // the two apart.
  if (!error.empty()) return Fail(cb, cause, EUnzipError::Other, error);
  if (cb) cb->OnFinished(true);
  return true;
}

}  // namespace

bool YarvZipTools::UnzipCallback::OnPreUnzip(const engine::ZipEntry&) { return true; }
void YarvZipTools::UnzipCallback::OnPostUnzip(const engine::ZipEntry&) {}
void YarvZipTools::UnzipCallback::OnFinished(bool) {}

std::string_view YarvZipTools::EUnzipErrorName(EUnzipError e) {
  YARV_HOTFIX("YarvZipTools.EUnzipErrorName", e);
  switch (e) {
    case EUnzipError::None:
      return "None";
    case EUnzipError::DiskFull:
      return "DiskFull";
    case EUnzipError::Other:
      return "Other";
  }
  // Reached only by a number cast to the enum without being one of its values, such as 3.
  return "Unknown";
}

bool YarvZipTools::UnzipFile(const std::string& filePathName, const std::string& outputPath,
                             const std::string& password, UnzipCallback* unzipCallback,
                             const std::function<void(float)>& onProgressAction, EUnzipError* cause) {
  YARV_HOTFIX("YarvZipTools.UnzipFile", filePathName, outputPath, password);
  return Unpack(!filePathName.empty(), FileOpener(filePathName, password), outputPath, unzipCallback, onProgressAction,
                cause);
}

bool YarvZipTools::UnzipFile(const std::vector<uint8_t>& fileBytes, const std::string& outputPath,
                             const std::string& password, UnzipCallback* unzipCallback,
                             const std::function<void(float)>& onProgressAction, EUnzipError* cause) {
  YARV_HOTFIX("YarvZipTools.UnzipFile", outputPath, password);
  // Read where it lies: the reader's in-memory form makes the same checks as from a file.
  const Opener open = [&fileBytes, &password](engine::ZipReader& zip, std::string& error) {
    return zip.OpenMemory(fileBytes, "the archive in memory", error, password);
  };
  return Unpack(!fileBytes.empty(), open, outputPath, unzipCallback, onProgressAction, cause);
}

void YarvZipTools::UnzipFileAsync(std::string filePathName, std::string outputPath, std::string password,
                                  std::function<void()> finishAction, std::shared_ptr<UnzipCallback> unzipCallback,
                                  std::function<void(float)> onProgressAction,
                                  std::function<void(EUnzipError)> unzipFailCallback, std::thread* worker) {
  YARV_HOTFIX_VOID("YarvZipTools.UnzipFileAsync", filePathName, outputPath, password);
  // The body owns its strings and the callback, since the caller may be gone while the worker
  // runs. `unzipFailCallback` is copied, not moved, because the handler below still needs it when
  // the thread cannot start.
  auto body = [filePathName = std::move(filePathName), outputPath = std::move(outputPath),
               password = std::move(password), finishAction, unzipCallback = std::move(unzipCallback),
               onProgressAction = std::move(onProgressAction), unzipFailCallback] {
    EUnzipError cause = EUnzipError::Other;
    bool ok = false;
    try {
      ok = Unpack(!filePathName.empty(), FileOpener(filePathName, password), outputPath, unzipCallback.get(),
                  onProgressAction, &cause);
      // Inside the try on purpose: when this action throws, the result turns into a failure and
      // `unzipFailCallback` runs too, although the files are already unpacked.
      if (ok && finishAction) finishAction();
    } catch (const std::exception& e) {
      LogUtils::LogError(std::string(kLogPrefix) + e.what());
      ok = false;
      cause = EUnzipError::Other;
    } catch (...) {
      LogUtils::LogError(std::string(kLogPrefix) + "unknown error");
      ok = false;
      cause = EUnzipError::Other;
    }
    if (!ok && unzipFailCallback) {
      // An exception leaving a thread's function ends the whole process, so one thrown by the
      // failure action is logged and stopped here.
      try {
        unzipFailCallback(cause);
      } catch (...) {
        LogUtils::LogError(std::string(kLogPrefix) + "the failure action failed");
      }
    }
  };
  try {
    std::thread t(std::move(body));
    // Named before the hand-over or detach, while `t` still refers to the running thread.
    engine::NameThread(t, "unzip");
    // `worker` must not hold a joinable thread: assigning over one calls std::terminate.
    if (worker)
      *worker = std::move(t);
    else
      t.detach();
  } catch (const std::system_error& e) {
    LogUtils::LogError(std::string(kLogPrefix) + "cannot start the worker: " + e.what());
    if (unzipFailCallback) unzipFailCallback(EUnzipError::Other);
  }
}

}  // namespace yarv
