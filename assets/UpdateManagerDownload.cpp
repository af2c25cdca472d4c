// The version check, the resource list, the selection and the per-file download loop.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <exception>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/FileTool.h"
#include "assets/GameInitSettingManager.h"
#include "assets/UpdateManager.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"
#include "frame/KvModule.h"
#include "frame/LoaderWatch.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

namespace {

bool IsHttpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string Enc(const std::string& s) { return engine::WebRequest::EncodeFormComponent(s); }

void Event(const std::string& name) { Global::LogEvent(name, "{}", false); }

// The MD5 of a local copy; "" when it cannot be read (logged).
std::string HashOf(const std::string& path) {
  // A read error becomes an empty hash instead of leaving the selection by an exception. An empty
  // hash differs from a non-empty MD5 of the list, so such a copy counts as not matching and its
  // file is fetched.
  try {
    return FileTool::GetMD5HashFromFile(path);
  } catch (const std::exception& e) {
    LogUtils::LogError("UpdateManager", e.what());
    return {};
  }
}

// Each upper bound belongs to the next band: 4.9 gives "1-5min" and exactly 5 gives "5-10min". The
// tests rely on running in rising order.
std::string Band(double minutes) {
  if (minutes < 1) return "<1min";
  if (minutes < 5) return "1-5min";
  if (minutes < 10) return "5-10min";
  if (minutes < 20) return "10-20min";
  if (minutes < 40) return "20-40min";
  if (minutes < 60) return "40-60min";
  if (minutes < 120) return "60-120min";
  return ">120min";
}

}  // namespace

UpdateSettings& UpdateManager::Settings() {
  YARV_HOTFIX_AS(UpdateSettings&, "UpdateManager.Settings");
  // Built on the first call and shared by all callers through the reference. The delays, the
  // time-out and the schemes are read when they are needed, so a change applies from the next use
  // on.
  static UpdateSettings settings;
  return settings;
}

const std::string& UpdateManager::LastBoxText() const {
  YARV_HOTFIX_AS(const std::string&, "UpdateManager.LastBoxText", this);
  return m_lastBoxText;
}

std::string UpdateManager::DocumentFile(std::string_view name) {
  YARV_HOTFIX("UpdateManager.DocumentFile", this, std::string(name));
  return AssetBundleManager::GetDocumentPath() + std::string(name);
}

void UpdateManager::Quit() {
  YARV_HOTFIX_VOID("UpdateManager.Quit", this);
  // RetryLater and SendQuery keep the id they started with, and their continuations do nothing
  // once it differs.
  ++m_runId;  // nothing that was pending goes on
  engine::Engine::Current().App().Quit();
}

bool UpdateManager::IsMobileData() {
  YARV_HOTFIX("UpdateManager.IsMobileData", this);
  return engine::Engine::Current().Dev().app.reachability == engine::Reachability::ViaCarrier;
}

void UpdateManager::SetCaption(int32_t line, const std::string& text, bool autoDot) {
  YARV_HOTFIX_VOID("UpdateManager.SetCaption", this, line, text, autoDot);
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetText(line, text, autoDot);
}

bool UpdateManager::OpenBoxWindow(const std::string& content) {
  YARV_HOTFIX("UpdateManager.OpenBoxWindow", this, content);
  OpenUpdateUI();
  m_lastBoxText = content;
  // The box about to be set replaces a low-memory warning. With the flag down, ConfirmLowMemoryMsg
  // no longer clicks the centre button, which would now answer a different box.
  m_lowMemoryBoxOpen = false;
  if (!m_yarvUpdateUI) {
    LogUtils::LogError("UpdateManager", "No update window for the box: " + content);
    return false;
  }
  return true;
}

void UpdateManager::ShowBox(std::string content, std::function<void()> ok, std::function<void()> cancel,
                            std::string okText, std::string cancelText) {
  YARV_HOTFIX_VOID("UpdateManager.ShowBox", this, content);
  if (!OpenBoxWindow(content)) return;
  YarvUpdateUI::CMessageBoxInfo info;
  info.m_content = std::move(content);
  info.m_actionOk = std::move(ok);
  info.m_actionCancel = std::move(cancel);
  info.m_textOk = std::move(okText);
  info.m_textCancel = std::move(cancelText);
  // 0 selects the layout with an ok and a cancel button; ShowOneButtonBox uses 1 for the single
  // centre button.
  info.m_showType = 0;
  m_yarvUpdateUI->SetMessageBoxCallBack(std::move(info));
}

void UpdateManager::ShowOneButtonBox(std::string content, std::function<void()> action, std::string text) {
  YARV_HOTFIX_VOID("UpdateManager.ShowOneButtonBox", this, content, text);
  if (!OpenBoxWindow(content)) return;
  YarvUpdateUI::CMessageBoxInfo info;
  info.m_content = std::move(content);
  info.m_actionCenter = std::move(action);
  info.m_textCenter = std::move(text);
  info.m_showType = 1;
  m_yarvUpdateUI->SetMessageBoxCallBack(std::move(info));
}

void UpdateManager::RetryLater(int32_t failures, std::function<void()> action) {
  YARV_HOTFIX_VOID("UpdateManager.RetryLater", this, failures);
  const auto& delays = Settings().m_retryDelays;
  // `failures` counts from 1 and picks the delay at index failures - 1. With the default list the
  // first failure waits 1 second, the third 4 seconds, and the sixth and later ones 30. The test
  // for an empty list also keeps std::clamp from getting an upper bound of -1, below its lower
  // bound, which is undefined.
  const float delay =
      delays.empty() ? 1.0f : delays[static_cast<size_t>(std::clamp<int32_t>(failures - 1, 0, static_cast<int32_t>(delays.size()) - 1))];
  // Unscaled time goes on while the game's time scale is changed or zero, so a paused game still
  // retries.
  const double due = engine::Engine::Current().Time().unscaledTime + delay;
  const uint64_t run = m_runId;
  CoroutineTool::Instance()->StartCoroutine(
      [this, run, action = std::move(action)] {
        if (run == m_runId && action) action();
      },
      [due] { return engine::Engine::Current().Time().unscaledTime >= due; });
}

std::string UpdateManager::WebCenterUrl() {
  YARV_HOTFIX("UpdateManager.WebCenterUrl", this);
  const auto& configured = LocalConfigManager::LocalCfgData().WebCenterUrl;
  // A configured address that is missing, empty or without an http prefix falls back to the
  // default. The request templates put "api/" directly behind the result, so the value has to end
  // with '/'.
  if (configured && !configured->empty() && IsHttpAddress(*configured)) return *configured;
  return Settings().m_defaultWebCenterUrl;
}

std::string UpdateManager::AppCheckUrl() {
  YARV_HOTFIX("UpdateManager.AppCheckUrl", this);
  auto& app = engine::Engine::Current();
  std::string pn = app.App().packageName;
  // A build whose initial settings mark it as a full pack asks under its package name with ".full"
  // added, so the web center can tell the two kinds apart. ResListUrl does the same.
  if (GameInitSettingManager::m_initSetting && GameInitSettingManager::m_initSetting->m_fullPack) pn += ".full";
  // Channel, version and package name are free text and are encoded for the query string. The last
  // argument is drawn anew on each call, and since SendCheckAppVersion builds the address per
  // attempt, a retry gets a new number as well.
  return Format(kAppUrl, WebCenterUrl(), LocalConfigManager::LocalCfgData().GameID, Enc(Global::GetChannel()),
                app.Dev().app.platformId, Enc(app.Dev().app.version), Enc(pn), engine::Random::Shared().Range(0, 10000));
}

std::string UpdateManager::ResListUrl() {
  YARV_HOTFIX("UpdateManager.ResListUrl", this);
  auto& app = engine::Engine::Current();
  std::string pn = app.App().packageName;
  if (GameInitSettingManager::m_initSetting && GameInitSettingManager::m_initSetting->m_fullPack) pn += ".full";
  return Format(kResUrl, WebCenterUrl(), LocalConfigManager::LocalCfgData().GameID, Enc(Global::GetChannel()),
                app.Dev().app.platformId, Enc(app.Dev().app.version), Enc(pn), engine::Random::Shared().Range(0, 10000));
}

// ---- Algorithm 1: the application check ----

void UpdateManager::CheckAppVersion(std::function<void()> callback) {
  YARV_HOTFIX_VOID("UpdateManager.CheckAppVersion", this, callback);
  // Kept in a member because the answer may need several requests; each retry ends in
  // OnAppVersionReply, which finds the callback here.
  m_appCheckCallback = std::move(callback);
  m_appCheckFailures = 0;
  SendCheckAppVersion();
}

void UpdateManager::SendCheckAppVersion() {
  YARV_HOTFIX_VOID("UpdateManager.SendCheckAppVersion", this);
  Event("beginCheckAppVersion");
  SendQuery(AppCheckUrl(), &UpdateManager::OnAppVersionReply);
}

void UpdateManager::SendQuery(const std::string& url, ReplyHandler onReply) {
  YARV_HOTFIX_VOID("UpdateManager.SendQuery", this, url);
  auto req = engine::WebRequest::Get(url);
  req->SetTimeout(Settings().m_requestTimeout);
  req->Send();
  const uint64_t run = m_runId;
  // The reply of an older run (a newer run or a shutdown came since) is dropped.
  CoroutineTool::Instance()->StartCoroutine(
      [this, req, run, onReply] {
        // Both lambdas hold the request by shared pointer, so it lives until its reply is handled,
        // however many frames that takes. The handler is a member pointer, which lets the version
        // check and the resource list share this one path.
        if (run == m_runId) (this->*onReply)(req);
      },
      [req] { return req->isDone(); });
}

void UpdateManager::OnAppVersionReply(const std::shared_ptr<engine::WebRequest>& req) {
  YARV_HOTFIX_VOID("UpdateManager.OnAppVersionReply", this);
  Event("endCheckAppVersion");
  std::string error = req->error();
  AppUpdateInfo info;
  if (error.empty()) {
    // The parser writes its message into `error`, and the else branch puts a prefix before it. A
    // transport error and an unreadable reply thus both leave a non-empty `error` and take the
    // same retry below.
    if (auto read = engine::FromJson<AppUpdateInfo>(req->text(), error))
      info = *read;
    else
      error = "the reply is not an application record: " + error;
  }
  if (!error.empty()) {
    LogUtils::LogErrorFormat("下载文件{0}时发生了错误{1}", req->url(), error);
    RetryLater(++m_appCheckFailures, [this] { SendCheckAppVersion(); });
    return;
  }
  m_appCheckFailures = 0;
  // A reply that asks for an update but names no address is treated as acceptance, since the store
  // box would have nothing to open. The callback is copied before the call, so it may start
  // another check that replaces the member while it runs.
  if (!info.m_needUpdate || info.m_updateUrl.empty()) {
    if (auto cb = m_appCheckCallback) cb();
    return;
  }
  OpenUpdateUI();
  ShowOneButtonBox(std::string(kForceUpdateText), [this, url = info.m_updateUrl] {
    const size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& allowed = Settings().m_storeSchemes;
    if (!scheme.empty() && std::find(allowed.begin(), allowed.end(), scheme) != allowed.end())
      engine::Engine::Current().App().OpenURL(url);
    else
      LogUtils::LogError("UpdateManager", "The store address '" + url + "' has a scheme that is not allowed; not opened");
    // The application quits whether or not the address was opened, as this build is no longer
    // accepted.
    Quit();
  }, "Ok");
}

// ---- Algorithms 2 and 3: the resource list ----

void UpdateManager::StartDownLoadRes(std::function<void()> callback, int32_t downLoadPos) {
  YARV_HOTFIX_VOID("UpdateManager.StartDownLoadRes", this, callback, downLoadPos);
  m_downLoadPos = downLoadPos;
  m_downLoadCallBack = std::move(callback);
  OpenUpdateUI();
  if (m_yarvUpdateUI) {
    // The look of the window follows the stage the caller asked for, before the stored stage can
    // raise it below.
    m_yarvUpdateUI->m_showType = downLoadPos > 0 ? 1 : 0;
    m_yarvUpdateUI->ShowDownLoadUI();
  }
  const int32_t stored = GetStepResourceVersion();
  // The run never goes below the stored stage: a call with 0 while the file holds 3 selects
  // entries up to stage 3. GetDownLoadFiles compares each entry with this value, so it has to be
  // settled before the list is requested.
  if (stored > m_downLoadPos) m_downLoadPos = stored;
  // The totals are cleared once per run, not per request. GetDownLoadFiles adds to them, and it
  // runs only after a reply was accepted, so failed list requests leave them at zero.
  m_totalLength = 0;
  m_curDownLoadLength = 0;
  m_resListFailures = 0;
  m_fileFailures.clear();
  m_nextFileAt = 0;
  SendResList();
}

void UpdateManager::SendResList() {
  YARV_HOTFIX_VOID("UpdateManager.SendResList", this);
  Event("getdownloadlistbegin");
  SendQuery(ResListUrl(), &UpdateManager::OnResListReply);
}

void UpdateManager::ReadSavedList(bool& full) {
  YARV_HOTFIX_VOID("UpdateManager.ReadSavedList", this, full);
  const std::string path = DocumentFile(kFileListName);
  if (!engine::Paths::FileExists(path)) {
    full = true;
    return;
  }
  std::string text, error;
  if (!engine::Paths::ReadAllBytes(path, text, error)) {
    m_saveFileInfos.Clear();
    LogUtils::LogError("读取fileList.cfg出现了错误,跳过!_" + error);
    full = true;
    return;
  }
  // A file holding only white space is treated as having no records, without the error log that a
  // parse failure gets.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    m_saveFileInfos.Clear();
    full = true;
    return;
  }
  // Parsed into a local map first, so a half-read file never ends up in m_saveFileInfos.
  SavedFileMap read;
  if (!read.FromJson(text, error)) {
    m_saveFileInfos.Clear();
    LogUtils::LogError("读取fileList.cfg出现了错误,跳过!_" + error);
    full = true;
    return;
  }
  m_saveFileInfos = std::move(read);
  // Saved records without an entry for "fullPack.zip" still call for the full-pack pass; with that
  // entry the caller goes on to the per-file pass unless the flag file is missing.
  full = !m_saveFileInfos.ContainsKey(std::string(kFullPackName));
}

void UpdateManager::OnResListReply(const std::shared_ptr<engine::WebRequest>& req) {
  YARV_HOTFIX_VOID("UpdateManager.OnResListReply", this);
  Event("getdownloadlistdone");
  std::string error = req->error();
  CDownLoadList list;
  if (error.empty()) {
    if (auto read = engine::FromJson<CDownLoadList>(req->text(), error))
      list = std::move(*read);
    else
      error = "the reply is not a resource list: " + error;
  }
  // An empty list passes without a usable base address, because no file address will be built from
  // it.
  if (error.empty() && !list.m_list.empty() && !IsHttpAddress(list.m_baseURL))
    error = "the resource list's base address '" + list.m_baseURL + "' is not an http or https address";
  // A list that came over https does not send its files in the clear, unless the operator's
  // packaged configuration allows it.
  if (error.empty() && !list.m_list.empty() && req->url().rfind("https://", 0) == 0 &&
      list.m_baseURL.rfind("http://", 0) == 0 && !LocalConfigManager::LocalCfgData().AllowPlainHttp)
    error = "the resource list came over https but its base address '" + list.m_baseURL +
            "' is plain http (the packaged LocalConfig.json does not set AllowPlainHttp)";
  // Transport errors, unreadable replies and refused base addresses all end here and ask again
  // after the back-off. The list in use is not touched until a reply has passed every check.
  if (!error.empty()) {
    LogUtils::LogErrorFormat("下载文件{0}时发生了错误{1}", req->url(), error);
    RetryLater(++m_resListFailures, [this] { SendResList(); });
    return;
  }
  m_resListFailures = 0;
  bool full = false;
  ReadSavedList(full);
  // The order of these decisions counts. The saved records give a first answer, a missing flag
  // file forces the full-pack pass, and further down a build that already ships as a full pack
  // overrides both and takes the per-file pass.
  if (!engine::Paths::FileExists(DocumentFile(kFullPackFlagName))) full = true;
  m_downLoadList = std::move(list);
  m_downLoadUrl = m_downLoadList.m_baseURL;
  if (GameInitSettingManager::m_initSetting && GameInitSettingManager::m_initSetting->m_fullPack) full = false;
  m_isDownLoadFullPack = full;
  // Needs the saved records, the new list and the stage in place. It also adds to the length
  // totals and may set m_needUnZip, so it is more than a query and is called once per accepted
  // reply.
  std::vector<CDownLoadFileInfo> files = GetDownLoadFiles(full);
  m_filesNum = static_cast<int32_t>(files.size());
  m_curNum = 0;
  const std::string splitInfo = DocumentFile(kSplitInfoName);
  // The archive and its split information are present but the flag file is not, so the archive is
  // still to be unpacked. When CheckZipFile says that no join is needed, the download is skipped
  // and the run goes straight to its finishing phases. Otherwise the normal selection goes on.
  if (engine::Paths::FileExists(DocumentFile(kFullPackName)) && !engine::Paths::FileExists(DocumentFile(kFullPackFlagName)) &&
      engine::Paths::FileExists(splitInfo)) {
    m_needUnZip = true;
    std::string text;
    std::vector<std::string> lines;
    if (engine::Paths::ReadAllBytes(splitInfo, text, error, FileTool::kMaxSplitInfoBytes)) lines = UpdateRecords::Lines(text);
    if (!CheckZipFile(lines)) {
      m_needCheckZipFile = false;
      NoNeedDownLoad();
      return;
    }
  }
  if (m_filesNum == 0) {
    NoNeedDownLoad();
    return;
  }
  if (!m_yarvUpdateUI) {
    LogUtils::LogError("UpdateManager", "No update window for the start box; the download starts");
    SpaceCheckAndStart(std::move(files));
    return;
  }
  // The lambda owns its copy of the selection, because the player may press the button many frames
  // after this method has returned. Each call hands a fresh copy on.
  m_yarvUpdateUI->SetStartCallBack([this, files = std::move(files)] { SpaceCheckAndStart(files); },
                                   std::string(kNormalUpdateText));
}

void UpdateManager::NoNeedDownLoad() {
  YARV_HOTFIX_VOID("UpdateManager.NoNeedDownLoad", this);
  if (m_needUnZip && m_yarvUpdateUI) m_yarvUpdateUI->SetStartDownloadUI();
  // No transfer is started. With an empty queue and no loader, the next DownLoadingRes sees this
  // state and calls CompleteRun, the same way a finished download ends.
  m_downLoadState = EDownLoad::DownLoaded;
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetMiniGame(false);
}

// ---- Algorithm 4: the selection ----

std::vector<CDownLoadFileInfo> UpdateManager::GetDownLoadFiles(bool fullPack) {
  YARV_HOTFIX_AS(std::vector<CDownLoadFileInfo>, "UpdateManager.GetDownLoadFiles", this, fullPack);
  const std::string temp = AssetBundleManager::GetTempDocumentPath();
  const std::string docs = AssetBundleManager::GetDocumentPath();
  // An empty temporary folder (the usual case) holds no finished file: no look-up per entry.
  std::error_code ec;
  // is_empty returns false on an error, so `ec` has to be tested after it. A missing or unreadable
  // folder then counts as holding nothing.
  const bool tempHasFiles = !std::filesystem::is_empty(temp, ec) && !ec;
  std::vector<CDownLoadFileInfo> result;
  const bool forceAll = m_downLoadList.m_forceMd5;
  for (const CDownLoadFileInfo& e : m_downLoadList.m_list) {
    const bool isPack = e.m_fileName.find(kFullPackName) != std::string::npos;
    // One pass handles either the pack entries or the others. Names only need to contain
    // "fullPack.zip", so the parts of a split archive belong to the pack pass too.
    if (isPack != fullPack) continue;
    // Set before the stage and path checks, so a pack entry that is skipped further down still
    // requests the unpacking.
    if (isPack) m_needUnZip = true;
    if (e.m_downLoadPos > m_downLoadPos) continue;
    if (!UpdateRecords::IsPlainRecord(e)) {
      LogUtils::LogError("UpdateManager", "Skipped the resource '" + e.m_fileName + "': not a plain relative path");
      continue;
    }
    if (tempHasFiles) {
      const std::string t = temp + e.m_fileName;
      if (engine::Paths::FileExists(t) && HashOf(t) == e.m_md5) {
        // A finished pack part counts as both done and wanted, so the bar resumes where it stood:
        // with parts of 100 and 300 bytes and the first one present, progress starts at 25%. Other
        // finished files enter neither sum.
        if (isPack) {
          m_curDownLoadLength += e.m_size;
          m_totalLength += e.m_size;
        }
        continue;
      }
    }
    const std::string d = docs + e.m_fileName;
    if (engine::Paths::FileExists(d)) {
      const CDownLoadFileInfo* saved = m_saveFileInfos.Find(e.m_fileName);
      // A saved MD5 stands for a copy only while the copy has the recorded size: a copy cut
      // short or grown since is hashed (and fetched when it differs).
      bool hash = forceAll || e.m_forceMd5 || !saved || saved->m_version != e.m_version;
      if (!hash) {
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(d, sizeError);
        // The error is tested first, because file_size returns a huge value when it fails. A size
        // that cannot be read leads to hashing.
        hash = sizeError || static_cast<int64_t>(size) != saved->m_size;
      }
      const std::string md5 = hash ? HashOf(d) : saved->m_md5;
      if (md5 == e.m_md5) {
        // A copy that was hashed and matches gets the list's current record, so a later run with
        // the same version and size can skip the hashing.
        if (hash) m_saveFileInfos.Set(e.m_fileName, e);
        continue;
      }
    }
    // Reached by entries with no local copy and by those whose copy does not match. Their sizes
    // make up the total that the space check and the progress bar use.
    result.push_back(e);
    m_totalLength += e.m_size;
  }
  return result;
}

// ---- Algorithm 5: the space check and the start ----

void UpdateManager::SpaceCheckAndStart(std::vector<CDownLoadFileInfo> list) {
  YARV_HOTFIX_VOID("UpdateManager.SpaceCheckAndStart", this);
  // Rounded up: a part of a megabyte still needs room.
  int64_t need = (m_totalLength + kToMBLength - 1) / kToMBLength;
  // The full pack needs room beyond the download itself, so the need is multiplied by 2.5: 4 MB
  // become 10. The cast back drops a fraction, so 3 MB become 7.
  if (m_isDownLoadFullPack) need = static_cast<int64_t>(static_cast<float>(need) * 2.5f);
  const int32_t free = KvModule::infoGetFreeDiskSpace();
  if (free >= need) {
    Event("downloadbegin");
    LoaderWatch::Begin(std::string(kDownloadWatch));
    Download(std::move(list));
    return;
  }
  // Ok goes on without measuring again; a write that later fails for lack of space is reported
  // through NoticeFullDisk. The lambda copies the list because it outlives this call.
  ShowBox(Format(kDiskFullText, free, need), [this, list] { Download(list); }, [this] { Quit(); }, "Ok", "Cancel");
}

void UpdateManager::Download(std::vector<CDownLoadFileInfo> list) {
  YARV_HOTFIX_VOID("UpdateManager.Download", this);
  // Replaces whatever an earlier run left in the queue instead of adding to it, so the queue
  // matches the m_filesNum counted for this selection.
  m_queue.assign(list.begin(), list.end());
  SaveJson();
  if (IsMobileData()) {
    ShowBox(std::string(kUpdateNetTipText),
            [this] {
              m_permitUse4G = true;
              StartDownLoad();
            },
            [this] { Quit(); }, "Ok", "Cancel");
    return;
  }
  StartDownLoad();
}

void UpdateManager::StartDownLoad() {
  YARV_HOTFIX_VOID("UpdateManager.StartDownLoad", this);
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetStartDownloadUI();
  // From here on DownLoadingRes takes files from the queue, and NoticeFullDisk reacts, since it
  // ignores notices in other states.
  m_downLoadState = EDownLoad::DownLoading;
}

// ---- Algorithm 6: the download loop ----

void UpdateManager::DownLoadingRes() {
  YARV_HOTFIX_VOID("UpdateManager.DownLoadingRes", this);
  // Only DownLoading and DownLoaded go on. In the waiting and failure states no new file starts
  // and the progress is not redrawn, while a transfer already under way still reports through its
  // callbacks.
  switch (m_downLoadState) {
    case EDownLoad::None:
    case EDownLoad::Finish:
    case EDownLoad::WaitingChoice:
    case EDownLoad::DiskFull:
    case EDownLoad::StorageFailed:
      return;
    default:
      break;
  }
  // m_maxCount is the number of running transfers, so one file is fetched at a time. m_nextFileAt
  // holds back the whole queue after a failure, not just the file that failed.
  if (m_maxCount < 1 && !m_queue.empty() && engine::Engine::Current().Time().unscaledTime >= m_nextFileAt) {
    if (!m_permitUse4G && IsMobileData()) {
      // The device can move to mobile data in the middle of a run. The state changes before the
      // box opens, so the following frames return at the switch instead of opening the box again.
      m_downLoadState = EDownLoad::WaitingChoice;
      ShowBox(std::string(kUpdateNetTipText),
              [this] {
                m_permitUse4G = true;
                m_downLoadState = EDownLoad::DownLoading;
              },
              [this] { Quit(); }, "Ok", "Cancel");
      return;
    }
    StartNextFile();
  }
  if (m_curDownLoader) {
    ShowProgress();
  } else if (m_yarvUpdateUI) {
    m_yarvUpdateUI->SetSlider_2(0);
    SetCaption(1, "", false);
  }
  // The loader test keeps the run from ending while a transfer is still attached. CompleteRun is
  // reached from here both after the last file and after NoNeedDownLoad.
  if (m_queue.empty() && m_downLoadState == EDownLoad::DownLoaded && !m_curDownLoader) CompleteRun();
}

void UpdateManager::StartNextFile() {
  YARV_HOTFIX_VOID("UpdateManager.StartNextFile", this);
  // Moved out before pop_front destroys the element.
  CDownLoadFileInfo info = std::move(m_queue.front());
  m_queue.pop_front();
  // The base address is joined without a separator, so it must end with '/'. A base "B/", version
  // 12 and name "a/b" give "B/12/a/b".
  const std::string url = Format("{0}{1}/{2}", m_downLoadUrl, info.m_version, info.m_fileName);
  auto loader = std::make_shared<YarvDownLoader::YarvDownLoader>(url, AssetBundleManager::GetTempDocumentPath() + info.m_savePath + "/",
                                                 info.m_md5);
  loader->SetMaxLength(info.m_size);
  m_curDownLoader = loader;
  // Moved only after the address, the target folder, the MD5 and the size have been read from
  // `info`. The current loader, this record and the count must all be set before StartDownload,
  // because its callbacks use them.
  m_curCDownLoadFileInfo = std::move(info);
  ++m_maxCount;
  // The callbacks hold only a weak pointer; a shared one kept inside the loader would make it own
  // itself and never be freed. Comparing with m_curDownLoader also drops a late callback from a
  // loader that has been replaced or reset.
  const std::weak_ptr<YarvDownLoader::YarvDownLoader> weak = loader;
  loader->StartDownload(
      [this, weak] {
        if (m_curDownLoader && m_curDownLoader == weak.lock()) OnFileSucceeded();
      },
      [this, weak] {
        if (m_curDownLoader && m_curDownLoader == weak.lock()) OnFileFailed();
      });
}

void UpdateManager::OnFileSucceeded() {
  YARV_HOTFIX_VOID("UpdateManager.OnFileSucceeded", this);
  m_maxCount = std::max(0, m_maxCount - 1);
  ++m_curNum;
  // The length has to be read before the loader is destroyed. It moves the file's bytes from the
  // running part of the progress into the finished part.
  m_curDownLoadLength += m_curDownLoader->GetCurrentLength();
  m_curDownLoader->Destroy();
  m_curDownLoader.reset();
  if (m_curCDownLoadFileInfo) {
    // The count means failures in a row, so a success forgets it. The record then goes into the
    // saved map, which AllDownLoadFinish writes to disk at the end of the run.
    m_fileFailures.erase(m_curCDownLoadFileInfo->m_fileName);
    m_saveFileInfos.Set(m_curCDownLoadFileInfo->m_fileName, *m_curCDownLoadFileInfo);
  }
  m_curCDownLoadFileInfo.reset();
  if (m_yarvUpdateUI) {
    m_yarvUpdateUI->SetSlider_2(0);
    SetCaption(1, "", false);
  }
  // A file that failed goes back into the queue without raising m_curNum, so the two counts meet
  // only when each selected file has succeeded.
  if (m_queue.empty() && m_curNum == m_filesNum && m_downLoadState == EDownLoad::DownLoading)
    m_downLoadState = EDownLoad::DownLoaded;
}

void UpdateManager::OnFileFailed() {
  YARV_HOTFIX_VOID("UpdateManager.OnFileFailed", this);
  m_maxCount = std::max(0, m_maxCount - 1);
  m_curDownLoader->Destroy();
  m_curDownLoader.reset();
  if (!m_curCDownLoadFileInfo) return;
  // Copied before the record is moved into the queue, which may leave the source string empty; the
  // name is still needed for the count and the box.
  const std::string name = m_curCDownLoadFileInfo->m_fileName;
  // Goes to the end, so the other waiting files get their turn before this one is tried again.
  m_queue.push_back(std::move(*m_curCDownLoadFileInfo));
  m_curCDownLoadFileInfo.reset();
  // The map creates a missing count as 0, so the first failure gives 1. The delay below follows
  // the same rule as in RetryLater.
  const int32_t failures = ++m_fileFailures[name];
  const auto& delays = Settings().m_retryDelays;
  const float delay =
      delays.empty() ? 1.0f : delays[static_cast<size_t>(std::clamp<int32_t>(failures - 1, 0, static_cast<int32_t>(delays.size()) - 1))];
  m_nextFileAt = engine::Engine::Current().Time().unscaledTime + delay;
  // With the default limit of 3, the first two failures only wait 1 and 2 seconds and the third
  // asks the player. The state test keeps this box from covering a full-disk or storage box that
  // is already open.
  if (failures >= Settings().m_maxFileFailures && m_downLoadState == EDownLoad::DownLoading) {
    m_downLoadState = EDownLoad::WaitingChoice;
    ShowBox(std::string(kDownloadFailedText),
            [this, name] {
              // Continue gives the file a fresh count and lifts the back-off, so the queue moves
              // on at the next DownLoadingRes.
              m_fileFailures.erase(name);
              m_nextFileAt = 0;
              m_downLoadState = EDownLoad::DownLoading;
            },
            [this] { Quit(); }, "Continue", "Exit");
  }
}

void UpdateManager::ShowProgress() {
  YARV_HOTFIX_VOID("UpdateManager.ShowProgress", this);
  if (!m_yarvUpdateUI) return;
  m_yarvUpdateUI->SetSlider_2(m_curDownLoader->GetProcess());
  if (m_curCDownLoadFileInfo) SetCaption(1, Format("DownLoading:{0}", m_curCDownLoadFileInfo->m_fileName), false);
  // Finished files plus the part of the current one. With 3 MB finished, 1 MB of the current file
  // loaded and 8 MB in total, the fraction is 0.5 and the caption reads "4.00/8.00MB  50.0%".
  const float done = static_cast<float>(m_curDownLoadLength + m_curDownLoader->GetCurrentLength()) / static_cast<float>(kToMBLength);
  const float total = static_cast<float>(m_totalLength) / static_cast<float>(kToMBLength);
  // A total of zero counts as complete, which avoids a division by zero and shows the waiting
  // text.
  const float fraction = total > 0 ? done / total : 1.0f;
  m_yarvUpdateUI->SetSlider_1(fraction);
  if (m_isDownLoadFullPack) m_yarvUpdateUI->ShowDownLoadFullPackReward(fraction);
  if (fraction < 1)
    SetCaption(0, Format("{0:N2}/{1:N2}MB  {2:f1}%", done, total, fraction * 100), false);
  else
    SetCaption(0, std::string(kWaitUnzipText), true);
  // One event per call for each tenth of a full-pack download. A jump from 5% to 35% sends 10, 20
  // and 30 on three successive calls. The elapsed time is turned into minutes, so 390000 ms give
  // 6.5 and the band "5-10min"; without a watch the event goes out without a band.
  if (m_isDownLoadFullPack && fraction * 100 >= static_cast<float>(m_sendEventPoint)) {
    if (auto watch = LoaderWatch::GetWatch(std::string(kDownloadWatch)))
      Event(Format("download{0}_{1}", m_sendEventPoint, Band(watch->ElapsedMilliseconds() / 60000.0)));
    else
      Event(Format("download{0}", m_sendEventPoint));
    m_sendEventPoint += 10;
  }
}

// ---- Algorithm 7: a full disk ----

void UpdateManager::NoticeFullDisk() {
  YARV_HOTFIX_VOID("UpdateManager.NoticeFullDisk", this);
  if (std::this_thread::get_id() != m_mainThread) return;
  if (m_downLoadState != EDownLoad::DownLoading) return;
  // Leaving DownLoading stops DownLoadingRes from starting more files that would fail the same
  // way. Continue restores the state, and the flag keeps one box from being opened over another.
  m_downLoadState = EDownLoad::DiskFull;
  if (m_showFullDiskMsg) return;
  m_showFullDiskMsg = true;
  ShowBox(std::string(kStorageFullText),
          [this] {
            m_downLoadState = EDownLoad::DownLoading;
            m_showFullDiskMsg = false;
          },
          [this] { Quit(); }, "Continue", "Exit");
}

void UpdateManager::NoticeStorageUnusable(const std::string& path) {
  YARV_HOTFIX_VOID("UpdateManager.NoticeStorageUnusable", this, path);
  if (std::this_thread::get_id() != m_mainThread) return;
  // Several writes can fail for the same reason; the state set by the first one makes the rest
  // return, so there is one log entry and one box.
  if (m_downLoadState == EDownLoad::StorageFailed) return;
  LogUtils::LogError("UpdateManager", "The persistent folder cannot be written (" + path + "): the update stops");
  m_downLoadState = EDownLoad::StorageFailed;
  ++m_runId;  // no retry that was pending goes on
  m_queue.clear();
  ShowOneButtonBox(std::string(kStorageUnusableText), [this] { Quit(); }, "Exit");
}

// ---- Algorithms 10 and 11: saving, the end of a run, the stages ----

void UpdateManager::SaveJson() {
  YARV_HOTFIX_VOID("UpdateManager.SaveJson", this);
  const std::string text = m_saveFileInfos.ToJson();
  // Without any text to write, the file already on disk is left as it is.
  if (text.empty()) return;
  std::string error;
  int sysError = 0;
  if (engine::Paths::WriteAllBytesAtomic(DocumentFile(kFileListName), text, error, true, &sysError)) return;
  LogUtils::LogError("保存文件出错:" + error);
  // The system error tells a folder that cannot be written from other failures. Only the former
  // stops the run; the others are just logged, and the records stay in memory.
  if (FileTool::IsStorageUnusable(sysError)) NoticeStorageUnusable(DocumentFile(kFileListName));
}

void UpdateManager::ForgetFile(const std::string& name) {
  YARV_HOTFIX_VOID("UpdateManager.ForgetFile", this, name);
  m_saveFileInfos.Remove(name);
  const std::string path = DocumentFile(kFileListName);
  std::string text, error;
  if (!engine::Paths::FileExists(path) || !engine::Paths::ReadAllBytes(path, text, error)) return;
  // The disk copy is read, changed and written on its own, so records of the running update that
  // have not been saved yet do not slip into the file. When the name is not in it, nothing is
  // written.
  SavedFileMap saved;
  if (!saved.FromJson(text, error) || !saved.Remove(name)) return;
  if (!engine::Paths::WriteAllBytesAtomic(path, saved.ToJson(), error)) LogUtils::LogError("保存文件出错:" + error);
}

void UpdateManager::AllDownLoadFinish() {
  YARV_HOTFIX_VOID("UpdateManager.AllDownLoadFinish", this);
  LoaderWatch::End(std::string(kDownloadWatch));
  SaveJson();
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetDownLoadFinishUI();
  if (m_downLoadingUIRoot)
    if (engine::Transform* input = m_downLoadingUIRoot->GetTransform()->Find(kEventSystemChild))
      input->Object()->SetActive(false);
  // The callback is taken out and the list cleared before the call, because the callback may start
  // the next run. Clearing the members afterwards would wipe what that run had just stored.
  std::function<void()> cb = std::move(m_downLoadCallBack);
  m_downLoadCallBack = nullptr;
  m_downLoadList = CDownLoadList{};
  if (cb) cb();
}

int32_t UpdateManager::GetStepResourceVersion() {
  YARV_HOTFIX("UpdateManager.GetStepResourceVersion", this);
  const std::string path = DocumentFile(kStepVersionName);
  std::string text, error;
  if (!engine::Paths::FileExists(path)) {
    if (!engine::Paths::WriteAllBytesAtomic(path, "0", error)) LogUtils::LogError("UpdateManager", error);
    return 0;
  }
  if (!engine::Paths::ReadAllBytes(path, text, error, 4096)) {
    LogUtils::LogError("UpdateManager", error);
    return 0;
  }
  // Only the first line counts; without a line break, find returns npos and substr takes the whole
  // text.
  const std::string line = UpdateRecords::Trim(text.substr(0, text.find('\n')));
  int32_t value = 0;
  const auto [p, ec] = InvariantFromChars(line.data(), line.data() + line.size(), value);
  // The number must fill the whole trimmed line: "12" gives 12, while "3x" stops at the 'x' and
  // gives 0. An empty line or a value too large for int32_t also gives 0, the lowest start-up
  // stage.
  if (ec != std::errc{} || p != line.data() + line.size()) return 0;
  return value;
}

bool UpdateManager::CheckStepVersion(int32_t stepVersion) {
  YARV_HOTFIX("UpdateManager.CheckStepVersion", this, stepVersion);
  // The stored stage only rises: with 2 stored, a call with 2 or 1 returns false and writes
  // nothing, while 3 replaces it. The look-up creates the file with "0" when it is missing.
  if (GetStepResourceVersion() >= stepVersion) return false;
  std::string error;
  if (!engine::Paths::WriteAllBytesAtomic(DocumentFile(kStepVersionName), std::to_string(stepVersion), error))
    LogUtils::LogError("UpdateManager", error);
  return true;
}

}  // namespace yarv
