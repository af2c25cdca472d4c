#pragma once
// File operations of the updater: whole-file writes that tell a full disk apart, MD5 of files
// and texts, moving folder trees, splitting a file into parts with a split-information file and
// joining them again, listing files, and hashing many files on a worker thread.
//
// Split parts of a file P: "P@_1.split", "P@_2.split", ... in P's folder, each kblen x 1024
// bytes of P in order (the last holds the rest; an empty P has none). The split information
// "P_splitInfo.split" lists the part file names, one a line, then "md5:" and P's MD5 (32
// lower-case hexadecimal digits). Readers accept LF and CR LF.
//
// Nothing here throws but the two hash calls, as their contracts say; every other failure is a
// result and a logged error. A full disk is recognised by the platform's error code (ENOSPC,
// EDQUOT) and reported through the full-disk slot; a folder that cannot be written at all
// (EROFS, EACCES, ENOTDIR) through the storage slot.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace yarv {

class FileTool {
 public:
  static constexpr std::string_view kTypeName = "FileTool";
  static constexpr std::string_view kFullPackName = "fullPack.zip";
  static constexpr std::string_view kSplitInfoSuffix = "_splitInfo.split";
  static constexpr std::string_view kPartInfix = "@_";
  static constexpr std::string_view kPartSuffix = ".split";
  static constexpr std::string_view kMd5Prefix = "md5:";
  // Split information longer than this is not read.
  static constexpr size_t kMaxSplitInfoBytes = size_t{1} << 20;

  // CreateFile results.
  static constexpr int32_t kWritten = 0;
  static constexpr int32_t kDiskFull = 1;
  static constexpr int32_t kIoError = 2;
  // The folder cannot be written at all (read-only, no permission, a file in a folder's place):
  // logged and reported through the storage slot.
  static constexpr int32_t kStorageUnusable = 3;

  enum class MoveResult { Moved, SourceMissing, CreateDestFailed, MoveFailed };

  enum class JoinResult { Joined, BadSplitInfo, MissingPart, WriteFailed, DiskFull, Md5Mismatch };

  // Where a full disk is reported (the updater fills it); may be called from a worker thread.
  // An empty slot logs once and does nothing.
  static void SetFullDiskNotice(std::function<void()> notice);

  // Where a write to a folder that cannot be written is reported, with the path (the updater
  // fills it); may be called from a worker thread. An empty slot does nothing.
  static void SetStorageUnusableNotice(std::function<void(const std::string&)> notice);
  static void NoticeStorageUnusable(const std::string& path);
  // The errno of a failed write says that the storage cannot be written at all (EROFS, EACCES,
  // EPERM, ENOTDIR), not that one file failed.
  static bool IsStorageUnusable(int sysError);

  // Writes the whole file, replacing it atomically and durably (engine::Paths::AtomicFile):
  // kWritten, kDiskFull (logged, the full-disk slot called), kStorageUnusable (logged, the
  // storage slot called) or kIoError (logged). With `overwrite` an empty folder at the path goes
  // first; a folder that is not empty is not removed and the write fails with kIoError.
  [[nodiscard]] static int32_t CreateFile(const std::string& filePath, std::string_view array, bool overwrite);
  // Creates the folder that would hold `filePath` when missing (an empty path does nothing);
  // false (logged) when it cannot be created.
  static bool CreateDirectory(const std::string& filePath);
  // The file's MD5, or "" when it does not exist. Throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:<cause>" when it exists but cannot be read.
  static std::string GetMD5HashFromFile(const std::string& fileName);
  // The MD5 of the text's bytes. Throws std::runtime_error "GetMD5HashFromStr() fail,error:<cause>"
  // when the digest fails.
  static std::string GetMD5HashFromStr(std::string_view str);
  // Moves every file of the source tree to the same place under `destPath`, replacing what is
  // there, then removes the source tree. `delOldDestPath` has no effect. A failure stops the
  // move (logged): files moved so far stay moved, the rest stay in the source.
  static MoveResult MoveFolder(const std::string& sourcePath, const std::string& destPath, bool delOldDestPath);
  // Writes the parts and the split information of `fileIn`, replacing those of an earlier split
  // (and with `deletSrcFile` deletes the source). False (logged) for a missing source, a
  // `kblen` below 1 or a failed write.
  static bool FileSplit(const std::string& fileIn, int32_t kblen, bool deletSrcFile);
  // Appends the full path ("/" separators) of every file under `path`: a folder's files first,
  // then its sub-folders depth-first. Without a filter (null) every file, with one the files
  // whose lower-cased path contains a lower-cased item (an empty filter lists nothing).
  static void GetAllFilePath(const std::string& path, std::vector<std::string>& list,
                             const std::vector<std::string>* filter);
  // Joins the parts in order into the file they were split from (the first path without its
  // "@_<k>.split"); with `delet` the parts are deleted once all are joined. A missing part fails
  // before anything is written; a failed write removes the partial target. An empty list is
  // true and writes nothing.
  static bool FileCombine(const std::vector<std::string>& filesList, bool delet);
  // The same into `target`.
  static JoinResult FileCombineTo(const std::vector<std::string>& filesList, bool delet, const std::string& target);
  // FileCombine on a new worker thread; `finishAction` runs there with the result.
  static void FileCombineAsync(std::vector<std::string> filesList, bool delet, std::function<void(bool)> finishAction);

  // The part names and the MD5 of a split-information text. False (logged) when a line is not
  // a plain file name (empty lines aside: no '/' or '\', no "..", not the information's own or
  // the joined file's name) or there is no "md5:" line of 32 lower-case hexadecimal digits.
  [[nodiscard]] static bool ReadSplitInfo(std::string_view text, std::vector<std::string>& partNames,
                                          std::string& md5);
  // Joins the parts a split-information text names, all in `folder`, into folder/"fullPack.zip"
  // and checks it against the "md5:" line (a wrong one is deleted). With `delet` the parts are
  // deleted once the joined file is right.
  static JoinResult JoinSplitParts(const std::string& folder, std::string_view splitInfo, bool delet);
  // JoinSplitParts with the split information folder/"fullPack.zip_splitInfo.split".
  static JoinResult JoinFullPack(const std::string& folder, bool delet);
  // JoinFullPack on a new worker thread; `finishAction` runs there with the result.
  static void JoinFullPackAsync(std::string folder, bool delet, std::function<void(JoinResult)> finishAction);

  // On a new worker thread hashes the files in order: after the k-th (from 1) `action(k)`; a
  // missing file is left out of the map. When hashing fails, `failAction` gets the error text
  // and then `finishAction` the hashes gathered so far; otherwise `finishAction` gets them all.
  // Every call happens on the worker thread.
  static void CheckMd5Async(std::vector<std::string> list,
                            std::function<void(std::map<std::string, std::string>)> finishAction,
                            std::function<void(int32_t)> action, std::function<void(std::string)> failAction);
};

// The results' names (for logs and tests).
std::string_view ResultName(FileTool::MoveResult r);
std::string_view ResultName(FileTool::JoinResult r);

}  // namespace yarv
