// The end of a pass and the full-pack phases: joining the parts, unpacking, hashing.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/FileTool.h"
#include "assets/UpdateManager.h"
#include "assets/YarvZipTools.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/Global.h"

namespace yarv {

namespace {

void FullPackEvent(const std::string& name) { Global::LogEvent(name, "{}", false); }

}  // namespace

// Ends a download pass. Without a pack to unpack it goes straight to AllDownLoadFinish; otherwise
// it only prepares the join phase and returns, and ModuleUpdate carries the work on from there,
// frame by frame.
void UpdateManager::CompleteRun() {
  YARV_HOTFIX_VOID("UpdateManager.CompleteRun", this);
  m_downLoadState = EDownLoad::Finish;
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetDownLoadFullPackRewardActive(false);
  const std::string docs = AssetBundleManager::GetDocumentPath();
  const FileTool::MoveResult moved = FileTool::MoveFolder(AssetBundleManager::GetTempDocumentPath(), docs, false);
  if (moved != FileTool::MoveResult::Moved)
    LogUtils::LogError("UpdateManager", Format("Moving the fetched files failed: {0}", ResultName(moved)));
  if (!m_needUnZip) {
    AllDownLoadFinish();
    return;
  }
  // Cleared before the phases begin, so the CompleteRun that follows a later per-file pass ends in
  // AllDownLoadFinish instead of unpacking again, unless the flag has been set anew.
  m_needUnZip = false;
  std::vector<std::string> lines;
  std::string text, error;
  if (engine::Paths::ReadAllBytes(DocumentFile(kSplitInfoName), text, error, FileTool::kMaxSplitInfoBytes))
    lines = UpdateRecords::Lines(text);
  // The parts fetched are on disk and recorded: a kill from here on does not fetch them again.
  SaveJson();
  // A fresh object for each full-pack pass. The worker callbacks hold it by shared_ptr, so one
  // that reports late writes to the object of its own pass and never to a newer one. It has to
  // exist before m_update4combineThread is set, because ModuleUpdate dereferences it behind that
  // flag.
  m_phases = std::make_shared<FullPackPhases>();
  m_update4combineThread = true;
  // CheckZipFile answers true when the parts must be joined, not when the archive is good.
  if (!m_needCheckZipFile || !CheckZipFile(lines)) {
    // The archive is whole already: the parts are of no more use.
    DeletePackParts(lines);
    // Reports the same outcome a real join would, so ModuleUpdate starts the unpacking through its
    // one usual path. The result is stored before the flag, since the flag is what ModuleUpdate
    // tests first.
    m_phases->m_joinResult = static_cast<int32_t>(FileTool::JoinResult::Joined);
    m_phases->m_combineFinish.store(true, std::memory_order_release);
    return;
  }
  StartJoin();
}

// Returns false only if the archive exists and its MD5 equals the listed one. A missing "md5:"
// line, a missing archive, a different hash or a read error all give true, which leads to a join.
// Empty lines, as left by an unreadable split info, therefore also mean joining.
bool UpdateManager::CheckZipFile(const std::vector<std::string>& lines) {
  YARV_HOTFIX("UpdateManager.CheckZipFile", this);
  std::string expected;
  for (const std::string& line : lines)
    if (line.rfind(FileTool::kMd5Prefix, 0) == 0) {
      // Spaces around the hash are dropped: "md5: 12ab " gives "12ab". Only the first such line
      // counts.
      expected = UpdateRecords::Trim(std::string_view(line).substr(FileTool::kMd5Prefix.size()));
      break;
    }
  const std::string archive = DocumentFile(kFullPackName);
  if (expected.empty() || !engine::Paths::FileExists(archive)) return true;
  // An exception from hashing must not leave the update pass; it is logged and treated like a
  // mismatch.
  try {
    return FileTool::GetMD5HashFromFile(archive) != expected;
  } catch (const std::exception& e) {
    LogUtils::LogError("UpdateManager", e.what());
    return true;
  }
}

void UpdateManager::StartJoin() {
  YARV_HOTFIX_VOID("UpdateManager.StartJoin", this);
  SetCaption(0, "CheckFiles..", false);
  // The callback captures this copy and not the manager, so it touches no member of UpdateManager
  // from wherever it runs. The release store on the flag publishes the result written just before
  // it; swapping the two stores could let ModuleUpdate read an old result.
  std::shared_ptr<FullPackPhases> phases = m_phases;
  // The join checks the part names and the joined archive against the "md5:" line.
  FileTool::JoinFullPackAsync(AssetBundleManager::GetDocumentPath(), true, [phases](FileTool::JoinResult r) {
    phases->m_joinResult.store(static_cast<int32_t>(r), std::memory_order_relaxed);
    phases->m_combineFinish.store(true, std::memory_order_release);
  });
}

// Removes the parts named in the split info. If ReadSplitInfo refuses the text, nothing is
// deleted.
void UpdateManager::DeletePackParts(const std::vector<std::string>& lines) {
  YARV_HOTFIX_VOID("UpdateManager.DeletePackParts", this, lines);
  std::string text;
  // ReadSplitInfo takes one text, so the lines are put together again with their line ends.
  for (const std::string& line : lines) text += line + "\n";
  std::vector<std::string> names;
  std::string md5;
  if (!FileTool::ReadSplitInfo(text, names, md5)) return;
  for (const std::string& name : names) {
    // The error_code overload does not throw, so a part that is already gone or cannot be removed
    // does not stop the loop.
    std::error_code ec;
    std::filesystem::remove(DocumentFile(name), ec);
  }
}

// Called by ModuleUpdate for results other than Joined. A full disk ends in a box that quits;
// other failures fetch the parts again, at first silently and then after asking the player.
void UpdateManager::OnJoinFailed(int32_t result) {
  YARV_HOTFIX_VOID("UpdateManager.OnJoinFailed", this, result);
  if (result == static_cast<int32_t>(FileTool::JoinResult::DiskFull)) {
    // No room for the archive: fetching the parts again cannot help. The storage box, once, as
    // for unpacking; the parts stay, so the next start joins them without fetching.
    LogUtils::LogError("UpdateManager", "Joining the full pack failed: DiskFull");
    ShowOneButtonBox(std::string(kStorageFullText), [this] { Quit(); }, "Confirm");
    return;
  }
  LogUtils::LogError("UpdateManager",
                     Format("Joining the full pack failed: {0}; its parts are fetched again",
                            ResultName(static_cast<FileTool::JoinResult>(result))));
  auto refetch = [this] {
    // The parts' records go, so the selection hashes the copies and fetches what is wrong.
    m_saveFileInfos.RemoveContaining(kFullPackName);
    // With no download list there is nothing to select the parts from, so the update ends here.
    if (m_downLoadList.m_list.empty()) {
      AllDownLoadFinish();
      return;
    }
    // The progress counts restart from zero before GetDownLoadFiles selects the parts for the new
    // pass.
    m_totalLength = 0;
    m_curDownLoadLength = 0;
    m_isDownLoadFullPack = true;
    std::vector<CDownLoadFileInfo> files = GetDownLoadFiles(true);
    m_curNum = 0;
    m_filesNum = static_cast<int32_t>(files.size());
    m_queue.assign(files.begin(), files.end());
    // If the selection finds nothing to fetch, the state goes directly to DownLoaded rather than
    // waiting on an empty queue.
    m_downLoadState = m_queue.empty() ? EDownLoad::DownLoaded : EDownLoad::DownLoading;
  };
  // With a limit of 3, the first and second failure refetch at once and the third shows the box.
  // Continue sets the count back to 0, which allows the same number of tries again; a successful
  // join resets it too. The box keeps its own copy of refetch, because the local one is gone when
  // a button is pressed.
  if (++m_joinFailures >= Settings().m_maxFileFailures) {
    ShowBox(std::string(kDownloadFailedText),
            [this, refetch] {
              m_joinFailures = 0;
              refetch();
            },
            [this] { Quit(); }, "Continue", "Exit");
    return;
  }
  refetch();
}

void UpdateManager::StartUnzip() {
  YARV_HOTFIX_VOID("UpdateManager.StartUnzip", this);
  m_update4thread = true;
  m_oldZipValue = 0;
  FullPackEvent("zipbegin");
  std::shared_ptr<FullPackPhases> phases = m_phases;
  // An earlier worker is waited for before the thread object is handed out again: assigning over a
  // std::thread that is still joinable ends the process.
  if (m_unzipWorker.joinable()) m_unzipWorker.join();
  const std::string docs = AssetBundleManager::GetDocumentPath();
  YarvZipTools::UnzipFileAsync(
      docs + std::string(kFullPackName), docs, "",
      [phases] {
        // Progress is set to 1 before the finish flag, so the frame that sees the flag also draws
        // the complete unzip share of the bar.
        phases->m_curZipValue.store(1, std::memory_order_relaxed);
        phases->m_unzipFinish.store(true, std::memory_order_release);
      },
      nullptr, [phases](float v) { phases->m_curZipValue.store(v, std::memory_order_relaxed); },
      [phases](YarvZipTools::EUnzipError e) {
        // The reason is stored before the failure flag, so ModuleUpdate can choose the right
        // message once it has seen the flag.
        phases->m_unzipDiskFull.store(e == YarvZipTools::EUnzipError::DiskFull, std::memory_order_relaxed);
        phases->m_unzipFail.store(true, std::memory_order_release);
      },
      &m_unzipWorker);
}

// Polls the phases in the order join, unzip, hash check, and does the UI and state changes that
// the worker callbacks leave alone. A phase that ends can open the next block within the same
// call. The phases pointer may be empty before the first full pack, so it is used only behind the
// m_update4... and m_unzipCheckThread gates.
void UpdateManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("UpdateManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  const std::shared_ptr<FullPackPhases> phases = m_phases;
  if (m_update4combineThread && phases->m_combineFinish.load(std::memory_order_acquire)) {
    // The gate and the flag are both cleared before the result is handled, so one join is handled
    // once even if OnJoinFailed begins a new pass.
    m_update4combineThread = false;
    phases->m_combineFinish.store(false, std::memory_order_relaxed);
    const int32_t result = phases->m_joinResult.load(std::memory_order_relaxed);
    if (result == static_cast<int32_t>(FileTool::JoinResult::Joined)) {
      m_joinFailures = 0;
      StartUnzip();
    } else {
      OnJoinFailed(result);
    }
  }
  if (m_update4thread) {
    // The flags first: a value read after them includes what the worker wrote before finishing.
    const bool failed = phases->m_unzipFail.load(std::memory_order_acquire);
    // A failure wins: if both flags are up, the unpacking does not count as finished.
    const bool finished = !failed && phases->m_unzipFinish.load(std::memory_order_acquire);
    const float value = phases->m_curZipValue.load(std::memory_order_relaxed);
    // The bar only moves forward. Unpacking fills it from 0 to kRatio1, so a value of 0.5 puts it
    // at half of kRatio1; the hash check then continues from kRatio1 up to kRatio1 + kRatio2.
    if (value > m_oldZipValue) {
      m_oldZipValue = value;
      if (m_yarvUpdateUI) m_yarvUpdateUI->SetSlider_1(kRatio1 * value);
      SetCaption(0, "Unzipping:" + Format("{0:P}", value), false);
    }
    if (failed) {
      phases->m_unzipFail.store(false, std::memory_order_relaxed);
      m_update4thread = false;
      if (m_unzipWorker.joinable()) m_unzipWorker.join();
      const bool full = phases->m_unzipDiskFull.load(std::memory_order_relaxed);
      ShowOneButtonBox(std::string(full ? kStorageFullText : kUnzipFailedText), [this] { Quit(); }, "Confirm");
    } else if (finished) {
      FullPackEvent("zipend");
      m_update4thread = false;
      phases->m_unzipFinish.store(false, std::memory_order_relaxed);
      // The worker must be over before UnZipFinish removes the archive it was reading.
      if (m_unzipWorker.joinable()) m_unzipWorker.join();
      UnZipFinish();
      // These resets come before the check block below, which may run in this same call and start
      // the per-file pass through OnHashingFinished.
      m_isDownLoadFullPack = false;
      m_totalLength = 0;
      m_curDownLoadLength = 0;
    }
  }
  if (m_unzipCheckThread) {
    // The acquire load pairs with the release store made after m_hashes is filled. The map has no
    // lock of its own, so it may be touched on this side only once the flag has been seen.
    const bool finished = phases->m_unzipCheckFinish.load(std::memory_order_acquire);
    const float value = phases->m_curCheckValue.load(std::memory_order_relaxed);
    if (value > m_oldCheckValue) {
      m_oldCheckValue = value;
      if (m_yarvUpdateUI) m_yarvUpdateUI->SetSlider_1(kRatio2 * value + kRatio1);
      SetCaption(0, Format("Verifying game data:{0:P}", value), false);
    }
    if (finished) {
      m_unzipCheckThread = false;
      phases->m_unzipCheckFinish.store(false, std::memory_order_relaxed);
      OnHashingFinished();
    }
  }
}

// Records that the pack is unpacked, then starts hashing the files named in the unpacked download
// list. The saved hashes and the choice of files still to fetch follow in OnHashingFinished.
void UpdateManager::UnZipFinish() {
  YARV_HOTFIX_VOID("UpdateManager.UnZipFinish", this);
  // The saved list holds the full-pack record as soon as the flag is written: a kill while the
  // unpacked files are hashed resumes with single files (hashing the copies) instead of
  // fetching the pack again, and the archive, unpacked, goes at once.
  m_saveFileInfos.Clear();
  CDownLoadFileInfo pack;
  pack.m_fileName = std::string(kFullPackName);
  m_saveFileInfos.Set(pack.m_fileName, pack);
  if (FileTool::CreateFile(DocumentFile(kFullPackFlagName), "", true) != FileTool::kWritten)
    LogUtils::LogError("UpdateManager", "Cannot write fullPackFlag");
  SaveJson();
  {
    std::error_code ec;
    std::filesystem::remove(DocumentFile(kFullPackName), ec);
  }
  m_unpackedEntries.clear();
  m_unpackedPaths.clear();
  m_unzipCheckThread = true;
  m_oldCheckValue = 0;
  std::shared_ptr<FullPackPhases> phases = m_phases;
  // Marks the check as finished without any hashes. ModuleUpdate then still calls
  // OnHashingFinished, which finds both lists empty and goes on to select single files, so a
  // missing or unreadable list does not stall the update.
  auto skip = [&] {
    phases->m_unzipCheckFinish.store(true, std::memory_order_release);
  };
  const std::string listPath = DocumentFile(kDownLoadListName);
  if (!engine::Paths::FileExists(listPath)) return skip();
  std::string text, error;
  if (!engine::Paths::ReadAllBytes(listPath, text, error)) {
    LogUtils::LogError("读取yarvDownLoadList.txt出现了错误,跳过!_" + error);
    return skip();
  }
  if (UpdateRecords::Trim(text).empty()) return skip();
  auto list = engine::FromJson<CDownLoadList>(text, error);
  if (!list) {
    LogUtils::LogError("读取yarvDownLoadList.txt出现了错误,跳过!_" + error);
    return skip();
  }
  const std::string docs = AssetBundleManager::GetDocumentPath();
  for (CDownLoadFileInfo& e : list->m_list) {
    // Done before the check below, which refuses backslashes: "ui\main.ab" becomes "ui/main.ab"
    // and passes, while "..\x" becomes "../x" and is refused.
    std::replace(e.m_fileName.begin(), e.m_fileName.end(), '\\', '/');
    std::replace(e.m_savePath.begin(), e.m_savePath.end(), '\\', '/');
    if (!UpdateRecords::IsPlainRecord(e)) {
      LogUtils::LogError("UpdateManager", "Skipped the unpacked entry '" + e.m_fileName + "': not a plain relative path");
      continue;
    }
    // Only the last part of the name is used on disk, under the save path: "ui/main.ab" with save
    // path "res" becomes "res/main.ab" below docs.
    const size_t slash = e.m_fileName.find_last_of('/');
    const std::string last = slash == std::string::npos ? e.m_fileName : e.m_fileName.substr(slash + 1);
    // Both vectors grow together, so index i means the same file in each; OnHashingFinished
    // depends on that. The path is also the key under which its hash is looked up.
    m_unpackedPaths.push_back(docs + e.m_savePath + "/" + last);
    m_unpackedEntries.push_back(std::move(e));
  }
  if (m_unpackedPaths.empty()) return skip();
  // Not zero here, thanks to the return above. With 4 files, k = 3 reports 0.75.
  const float count = static_cast<float>(m_unpackedPaths.size());
  FileTool::CheckMd5Async(
      m_unpackedPaths,
      [phases](std::map<std::string, std::string> hashes) {
        phases->m_hashes = std::move(hashes);
        phases->m_unzipCheckFinish.store(true, std::memory_order_release);
      },
      [phases, count](int32_t k) { phases->m_curCheckValue.store(static_cast<float>(k) / count, std::memory_order_relaxed); },
      // Hashing goes on: the finish action follows with the hashes gathered so far.
      [](std::string errorText) { LogUtils::LogErrorFormat("[CheckZipMD5]Error:{0}", errorText); });
}

void UpdateManager::OnHashingFinished() {
  YARV_HOTFIX_VOID("UpdateManager.OnHashingFinished", this);
  // Moved out so the map is not copied; the worker has already published it through the finish
  // flag.
  const std::map<std::string, std::string> hashes = std::move(m_phases->m_hashes);
  for (size_t i = 0; i < m_unpackedPaths.size(); ++i) {
    const auto it = hashes.find(m_unpackedPaths[i]);
    // A file without a hash gets no saved record, so nothing claims that it is present.
    if (it == hashes.end()) continue;
    CDownLoadFileInfo info = m_unpackedEntries[i];
    // The record takes the hash of the bytes on disk in place of the one from the list, so it
    // describes the copy that is really there.
    info.m_md5 = it->second;
    // Copied first, because info, which owns the name, is moved in the same call.
    std::string name = info.m_fileName;
    m_saveFileInfos.Set(std::move(name), std::move(info));
  }
  m_unpackedEntries.clear();
  m_unpackedPaths.clear();
  std::error_code ec;
  std::filesystem::remove(DocumentFile(kFullPackName), ec);
  // The hashes are on disk before the per-file pass: a kill during it keeps them.
  SaveJson();
  std::vector<CDownLoadFileInfo> files = GetDownLoadFiles(false);
  if (files.empty()) {
    AllDownLoadFinish();
    return;
  }
  m_curNum = 0;
  m_filesNum = static_cast<int32_t>(files.size());
  m_queue.assign(files.begin(), files.end());
  m_downLoadState = EDownLoad::DownLoading;
}

// Waits for a running unpack to end, so the call can block. The join and hash callbacks are not
// waited for; they hold the phases object and not the manager.
void UpdateManager::Shutdown() {
  YARV_HOTFIX_VOID("UpdateManager.Shutdown", this);
  ++m_runId;
  if (m_curDownLoader) m_curDownLoader->Destroy();
  m_curDownLoader.reset();
  if (m_unzipWorker.joinable()) m_unzipWorker.join();
}

}  // namespace yarv
