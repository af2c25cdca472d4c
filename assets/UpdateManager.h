#pragma once
// The start-up hot update: the update window (the built-in template "DownLoadingUIRoot", whose
// child "YarvUpdateUI" carries the window component and whose child "EventSystem" is its input),
// the low-memory warning box, the version check and the resource download.
//
// Everything runs on the main thread but the three full-pack workers (joining the parts,
// unpacking, hashing), which only write the atomics of one FullPackPhases and publish what they
// wrote with its finish flags; ModuleUpdate polls them each frame. The web-center replies and
// the resource files are vouched for only by the transport (certificates checked on https) and
// the list's MD5s.

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/UpdateRecords.h"
#include "assets/YarvDownLoader.h"
#include "assets/YarvUpdateUI.h"
#include "engine/WebRequest.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

// Settings of the hot update (tests and builds may change them before a run).
struct UpdateSettings {
  // The web center used when the local configuration names none.
  std::string m_defaultWebCenterUrl = "http://127.0.0.1:9/";
  // Schemes of a store address that may be opened (lower case, without ':').
  std::vector<std::string> m_storeSchemes = {"http", "https", "market"};
  // Seconds of unscaled time before the n-th retry of a failed request (the last one repeats).
  std::vector<float> m_retryDelays = {1, 2, 4, 8, 16, 30};
  // Failures of one file in a row before the player is asked whether to go on.
  int32_t m_maxFileFailures = 3;
  // Seconds a web-center request may take.
  double m_requestTimeout = 30;
};

// What the full-pack workers write; shared with them, so a worker that outlives its run writes
// into its own copy only. Each finish flag is stored with release after everything it publishes.
struct FullPackPhases {
  std::atomic<bool> m_combineFinish{false};
  std::atomic<int32_t> m_joinResult{0};  // FileTool::JoinResult
  std::atomic<float> m_curZipValue{0};
  std::atomic<bool> m_unzipFinish{false};
  std::atomic<bool> m_unzipFail{false};
  std::atomic<bool> m_unzipDiskFull{false};
  std::atomic<float> m_curCheckValue{0};
  std::atomic<bool> m_unzipCheckFinish{false};
  // Written by the hashing worker before m_unzipCheckFinish.
  std::map<std::string, std::string> m_hashes;
};

class UpdateManager : public Singleton<UpdateManager> {
 public:
  // StorageFailed: a write found the persistent folder unusable; the run stops (the box quits).
  enum class EDownLoad : int32_t {
    None = 0,
    DownLoading = 1,
    DownLoaded = 2,
    Finish = 3,
    WaitingChoice = 4,
    DiskFull = 5,
    StorageFailed = 6
  };

  static constexpr int64_t kToMBLength = 1048576;
  static constexpr float kRatio1 = 0.9f;
  static constexpr float kRatio2 = 0.1f;
  static constexpr std::string_view kForceUpdateText =
      "There's a new version of the game. Please go to corresponding store to download and update.";
  static constexpr std::string_view kNormalUpdateText =
      "There's an update available, please dowload and update. We suggest you download with a strong WiFi connection.";
  static constexpr std::string_view kUpdateNetTipText =
      "You are not connected to wifi. Do you want to use 4G network to continue downloading?";
  static constexpr std::string_view kDiskFullText =
      "The system storage is only {0} MB, we need {1} MB to download the update package.";
  static constexpr std::string_view kWaitUnzipText =
      "Download succeed. Waiting for setup. The rewards will be claimed when you enter game.";
  static constexpr std::string_view kStorageFullText =
      "Your phone storage is full. Please clear phone storage space first. The download progress will be saved.";
  static constexpr std::string_view kUnzipFailedText =
      "The game data could not be set up. Please restart the game to try again.";
  static constexpr std::string_view kStorageUnusableText =
      "The game cannot save its data: the storage is read-only or cannot be written. Please check the storage and "
      "restart the game.";
  static constexpr std::string_view kDownloadFailedText =
      "The download keeps failing. Please check your network connection and try again.";
  static constexpr std::string_view kAppUrl = "{0}api/update/app/?gid={1}&cid={2}&platid={3}&ver={4}&pn={5}&r={6}";
  static constexpr std::string_view kResUrl = "{0}api/update/res/?gid={1}&cid={2}&platid={3}&ver={4}&pn={5}&r={6}";
  static constexpr std::string_view kFileListName = "fileList.cfg";
  static constexpr std::string_view kFullPackFlagName = "fullPackFlag";
  static constexpr std::string_view kStepVersionName = "stepResourceVersion.cfg";
  static constexpr std::string_view kFullPackName = "fullPack.zip";
  static constexpr std::string_view kSplitInfoName = "fullPack.zip_splitInfo.split";
  static constexpr std::string_view kDownLoadListName = "yarvDownLoadList.txt";
  static constexpr std::string_view kDownloadWatch = "StartDownloadYarvRes";

  static UpdateSettings& Settings();

  static constexpr std::string_view kTypeName = "UpdateManager";
  static constexpr std::string_view kUpdateUIName = "DownLoadingUIRoot";
  static constexpr std::string_view kStartupFailedText =
      "The game cannot start: its configuration could not be read. Please reinstall the game or contact support.";
  static constexpr std::string_view kLowMemoryText =
      "Dear player, your device has less than 2G RAM (Including 2G) and lower configuration. It is very likely to "
      "have crash and lag problems when you play the game. Thank you for your understanding.";

  ~UpdateManager() override;
  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;

  static constexpr std::string_view kUpdateUIChild = "YarvUpdateUI";
  static constexpr std::string_view kEventSystemChild = "EventSystem";
  static constexpr std::string_view kQuitText = "Quit";

  // Instantiates the update window when there is none, else shows it again; takes the window
  // component from the child "YarvUpdateUI" (adding one there when it has none).
  void OpenUpdateUI();
  // Opens the update window with the low-memory warning, a one-button box; `action` runs when
  // the player confirms.
  void ShowLowMemoryMsg(std::function<void()> action);
  bool LowMemoryMsgShown() const;
  // The text of the warning box while it is shown (empty otherwise).
  const std::string& LowMemoryMsgText() const;
  // What the warning box's confirm button calls: hides the box and runs the stored action once.
  void ConfirmLowMemoryMsg();
  // Opens the update window with the start-up failure box, a one-button box: the start-up
  // cannot go on (`reason` is not shown). Its button quits the application.
  void ShowStartupFailedMsg(const std::string& reason);
  bool StartupFailedMsgShown() const;
  const std::string& StartupFailedMsgText() const;
  // What the failure box's button calls.
  void ConfirmStartupFailedMsg();
  // Asks the web center whether this build is still accepted; runs `callback` when it is, else
  // shows the store box (whose button opens the store address and quits). A failed request or
  // a reply that is not an application record is sent again after a back-off.
  void CheckAppVersion(std::function<void()> callback);
  // One resource run for stage `downLoadPos` (0 at start-up); `callback` runs once when done.
  void StartDownLoadRes(std::function<void()> callback, int32_t downLoadPos);
  int32_t LastDownLoadPos() const;
  // One step of the download loop; the owner calls it every frame while a run may be active.
  void DownLoadingRes();
  // Advances the full-pack phases.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;
  // A write failed for lack of space (main thread only; a call from another thread is ignored).
  void NoticeFullDisk();
  // A write found the persistent folder unusable (read-only, not writable, not a folder): the
  // run stops with the storage box, whose one button quits, instead of fetching again (main
  // thread only; a call from another thread is ignored). Once per run.
  void NoticeStorageUnusable(const std::string& path);
  // Forgets a file under the documents folder (`name` relative to it) that was found damaged:
  // its record goes from the saved map and from "fileList.cfg", so the next run fetches it.
  void ForgetFile(const std::string& name);
  // The stored stage; creates the file holding "0" when missing.
  int32_t GetStepResourceVersion();
  // Raises the stored stage to `stepVersion`; false when it is already there or higher.
  bool CheckStepVersion(int32_t stepVersion);
  // The entries of the current list to fetch in a full-pack pass or a per-file pass.
  std::vector<CDownLoadFileInfo> GetDownLoadFiles(bool fullPack);
  // True when the archive must be joined: the "md5:" line is missing or the documents folder's
  // "fullPack.zip" does not match it.
  bool CheckZipFile(const std::vector<std::string>& lines);
  // Writes the saved map to "fileList.cfg".
  void SaveJson();
  // Shows the window in its finished look with its input switched off (instantiating it when
  // missing).
  void ShowDownloadingRoot();
  // Hides and destroys the window when there is one.
  void CloseDownloadingRoot();
  // The window, null when there is none.
  engine::SceneObject* UpdateUIRoot();
  // The window component, null when there is none.
  YarvUpdateUI* UpdateUI();

  // The web-center base address in use (ends with '/').
  std::string WebCenterUrl();
  // The two request addresses with fresh random numbers.
  std::string AppCheckUrl();
  std::string ResListUrl();

  // The Part's state, public for scripts and tests.
  std::deque<CDownLoadFileInfo> m_queue;
  int32_t m_maxCount = 0;
  std::string m_downLoadUrl;
  std::shared_ptr<YarvDownLoader::YarvDownLoader> m_curDownLoader;
  std::optional<CDownLoadFileInfo> m_curCDownLoadFileInfo;
  EDownLoad m_downLoadState = EDownLoad::None;
  bool m_permitUse4G = false;
  bool m_showFullDiskMsg = false;
  int32_t m_curNum = 0;
  int32_t m_filesNum = 0;
  CDownLoadList m_downLoadList;
  SavedFileMap m_saveFileInfos;
  int64_t m_totalLength = 0;
  int64_t m_curDownLoadLength = 0;
  bool m_needUnZip = false;
  bool m_needCheckZipFile = true;
  std::function<void()> m_downLoadCallBack;
  int32_t m_downLoadPos = -1;  // the stage of the current run; -1 before the first
  bool m_isDownLoadFullPack = false;
  int32_t m_sendEventPoint = 10;
  bool m_update4combineThread = false;
  bool m_update4thread = false;
  float m_oldZipValue = 0;
  bool m_unzipCheckThread = false;
  float m_oldCheckValue = 0;
  std::shared_ptr<FullPackPhases> m_phases = std::make_shared<FullPackPhases>();

 private:
  bool EnsureWindow();
  // A one-button or two-button box of the window; without a window the box cannot be answered
  // and is logged.
  // Opens the update window for a box and records its text; false (logged) when there is no
  // window to show it in.
  [[nodiscard]] bool OpenBoxWindow(const std::string& content);
  void ShowBox(std::string content, std::function<void()> ok, std::function<void()> cancel, std::string okText,
               std::string cancelText);
  void ShowOneButtonBox(std::string content, std::function<void()> action, std::string text);
  void Quit();
  // Runs `action` after the back-off of the `failures`-th failure, on unscaled time.
  void RetryLater(int32_t failures, std::function<void()> action);
  using ReplyHandler = void (UpdateManager::*)(const std::shared_ptr<engine::WebRequest>&);
  // Sends a GET with the request time-out and hands its reply to onReply on a later frame.
  void SendQuery(const std::string& url, ReplyHandler onReply);
  void SendCheckAppVersion();
  void OnAppVersionReply(const std::shared_ptr<engine::WebRequest>& req);
  void SendResList();
  void OnResListReply(const std::shared_ptr<engine::WebRequest>& req);
  void ReadSavedList(bool& full);
  void SpaceCheckAndStart(std::vector<CDownLoadFileInfo> list);
  void Download(std::vector<CDownLoadFileInfo> list);
  void StartDownLoad();
  void NoNeedDownLoad();
  void StartNextFile();
  void OnFileSucceeded();
  void OnFileFailed();
  void ShowProgress();
  void CompleteRun();
  void StartJoin();
  void OnJoinFailed(int32_t result);
  // Deletes the parts named by the split information (lines of it) from the documents folder.
  void DeletePackParts(const std::vector<std::string>& lines);
  void StartUnzip();
  void UnZipFinish();
  void OnHashingFinished();
  void AllDownLoadFinish();
  bool IsMobileData();
  void SetCaption(int32_t line, const std::string& text, bool autoDot);
  std::string DocumentFile(std::string_view name);

  std::function<void()> m_appCheckCallback;
  std::vector<CDownLoadFileInfo> m_unpackedEntries;  // hashed after unpacking, with m_unpackedPaths
  std::vector<std::string> m_unpackedPaths;
  double m_nextFileAt = 0;  // unscaled time before which no file starts (back-off)
  std::thread::id m_mainThread;
  std::thread m_unzipWorker;
  int32_t m_appCheckFailures = 0;
  int32_t m_resListFailures = 0;
  int32_t m_joinFailures = 0;
  std::unordered_map<std::string, int32_t> m_fileFailures;
  uint64_t m_runId = 0;  // a newer run or a shutdown drops the replies of older requests
  std::string m_lastBoxText;

  engine::Ref<engine::SceneObject> m_downLoadingUIRoot;
  engine::Ref<YarvUpdateUI> m_yarvUpdateUI;
  bool m_missingUILogged = false;
  std::function<void()> m_lowMemoryAction;
  bool m_lowMemoryMsgShown = false;
  bool m_lowMemoryBoxOpen = false;  // the window's box shows the warning
  std::string m_lowMemoryMsgText;
  bool m_startupFailedShown = false;
  std::string m_startupFailedText;

 public:
  // The text of the last box the manager showed (for logs and tests).
  const std::string& LastBoxText() const;
};

}  // namespace yarv
