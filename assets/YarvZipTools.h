#pragma once
// Unpacking a ZIP archive into a folder, at once or on a worker thread with progress.
//
// Entries whose target would lie outside the output folder (absolute names, ".." segments) are
// skipped. Every failure is a false result (and OnFinished(false)); the asynchronous form turns
// every failure, also one escaping from a callback, into its failure action.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Zip.h"

namespace yarv {

class YarvZipTools {
 public:
  static constexpr std::string_view kTypeName = "YarvZipTools";
  static constexpr std::string_view kLogPrefix = "[ZipUtility.UnzipFile]: ";

  // Watches or filters an unpacking. Its operations run on the thread that unpacks (the worker
  // thread of UnzipFileAsync), so they carry no hot-fix check and must only touch values that
  // are safe to set from that thread.
  class UnzipCallback {
   public:
    virtual ~UnzipCallback() = default;
    // True: unpack this entry.
    virtual bool OnPreUnzip(const engine::ZipEntry& entry);
    // After an entry's file is written.
    virtual void OnPostUnzip(const engine::ZipEntry& entry);
    // Once at the end.
    virtual void OnFinished(bool result);
  };

  // Why an unpacking failed.
  enum class EUnzipError : int32_t {
    None = 0,
    DiskFull = 1,  // a write failed for lack of space (the platform's ENOSPC)
    Other = 2,
  };
  static std::string_view EUnzipErrorName(EUnzipError e);

  // Unpacks the archive file into `outputPath` (created when missing). With a progress action it
  // receives, after each file entry, the number of file entries written before it divided by
  // the archive's entry count (so it never reaches 1 by itself). False (logged) on an empty
  // path, an unreadable archive or a failed write; files already written stay. `cause`, when
  // given, tells why.
  [[nodiscard]] static bool UnzipFile(const std::string& filePathName, const std::string& outputPath,
                                      const std::string& password, UnzipCallback* unzipCallback,
                                      const std::function<void(float)>& onProgressAction,
                                      EUnzipError* cause = nullptr);
  // The same for an archive held in memory (empty bytes give false).
  [[nodiscard]] static bool UnzipFile(const std::vector<uint8_t>& fileBytes, const std::string& outputPath,
                                      const std::string& password, UnzipCallback* unzipCallback,
                                      const std::function<void(float)>& onProgressAction,
                                      EUnzipError* cause = nullptr);

  // Runs UnzipFile on a new worker thread: `finishAction` when it succeeds, `unzipFailCallback`
  // with the cause when it fails or an error escapes. Every action and the callback's
  // operations run on the worker thread. With `worker` the thread is handed over, for the caller
  // to join (it ends right after the action it calls); without, it is detached. When it cannot
  // be started, `unzipFailCallback` runs on the calling thread and `worker` stays empty.
  static void UnzipFileAsync(std::string filePathName, std::string outputPath, std::string password,
                             std::function<void()> finishAction, std::shared_ptr<UnzipCallback> unzipCallback,
                             std::function<void(float)> onProgressAction,
                             std::function<void(EUnzipError)> unzipFailCallback, std::thread* worker = nullptr);
};

}  // namespace yarv
