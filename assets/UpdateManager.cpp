/*
 * Creates, shows and tears down the update window and puts the low-memory and start-up failure
 * boxes in it. Initialize records the calling thread and registers the storage notices. Showing a
 * box goes through OpenUpdateUI and EnsureWindow, then hands a text and a button action to the
 * window component, while the text and a shown flag stay in members that the Confirm methods test.
 * The window root and its component are separate references: a root without the named child can
 * still be shown, so the component is tested before it is used.
 */
#include "assets/UpdateManager.h"

#include <thread>
#include <utility>

#include "assets/FileTool.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace yarv {

YARV_REGISTER_TYPE(UpdateManager);

UpdateManager::~UpdateManager() {
  // The worker must be joined before its member is destroyed, since destroying a joinable
  // std::thread ends the program. This waits for a worker that is still running.
  if (m_unzipWorker.joinable()) m_unzipWorker.join();
}

void UpdateManager::Initialize() {
  YARV_HOTFIX_VOID("UpdateManager.Initialize", this);
  // Initialize must run on the main thread: the notices below and the Notice methods compare their
  // caller's thread with this id.
  m_mainThread = std::this_thread::get_id();
  // The file tools report a full disk here; only a write on the main thread (a download) asks
  // the player, the join on its worker reports through its result.
  FileTool::SetFullDiskNotice([mainThread = m_mainThread] {
    // The thread test comes first and uses the captured copy, so a worker returns before it
    // touches the singleton.
    if (std::this_thread::get_id() != mainThread || !UpdateManager::Inited()) return;
    UpdateManager::Instance()->NoticeFullDisk();
  });
  FileTool::SetStorageUnusableNotice([mainThread = m_mainThread](const std::string& path) {
    if (std::this_thread::get_id() != mainThread || !UpdateManager::Inited()) return;
    UpdateManager::Instance()->NoticeStorageUnusable(path);
  });
}

int UpdateManager::Priority() const {
  YARV_HOTFIX("UpdateManager.Priority", this);
  return 0;
}

int UpdateManager::ShutDownPriority() const {
  YARV_HOTFIX("UpdateManager.ShutDownPriority", this);
  return 0;
}

bool UpdateManager::EnableUpdate() const {
  YARV_HOTFIX("UpdateManager.EnableUpdate", this);
  return true;
}

bool UpdateManager::EnsureWindow() {
  YARV_HOTFIX("UpdateManager.EnsureWindow", this);
  // With no root, a remembered component can only belong to an earlier window. The per-window
  // flags start again with it, so a missing child is logged once for the new window too.
  if (!m_downLoadingUIRoot) {
    m_yarvUpdateUI = nullptr;
    m_missingUILogged = false;
    m_lowMemoryBoxOpen = false;
    auto tpl = engine::Resources::Load<engine::ObjectTemplate>(kUpdateUIName);
    if (!tpl) {
      LogUtils::LogError("UpdateManager", Format("No built-in template {0}", kUpdateUIName));
      return false;
    }
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    if (!obj) {
      LogUtils::LogError("UpdateManager", Format("Cannot instantiate {0}", kUpdateUIName));
      return false;
    }
    obj->SetName(std::string(kUpdateUIName));
    engine::Engine::Current().KeepAcrossScenes(obj);
    m_downLoadingUIRoot = obj;
  }
  if (!m_yarvUpdateUI) {
    engine::Transform* child = m_downLoadingUIRoot->GetTransform()->Find(kUpdateUIChild);
    if (!child) {
      if (!std::exchange(m_missingUILogged, true))
        LogUtils::LogError("UpdateManager", Format("{0} has no child {1}", kUpdateUIName, kUpdateUIChild));
      // True although there is no component: the root can be shown, and the child is looked up
      // again on the next call.
      return true;
    }
    YarvUpdateUI* ui = child->Object()->GetComponent<YarvUpdateUI>();
    if (!ui) ui = child->Object()->AddComponent<YarvUpdateUI>();
    ui->Init();
    m_yarvUpdateUI = ui;
  }
  return true;
}

void UpdateManager::OpenUpdateUI() {
  YARV_HOTFIX_VOID("UpdateManager.OpenUpdateUI", this);
  if (!EnsureWindow()) return;
  m_downLoadingUIRoot->SetActive(true);
}

void UpdateManager::ShowLowMemoryMsg(std::function<void()> action) {
  YARV_HOTFIX_VOID("UpdateManager.ShowLowMemoryMsg", this, action);
  OpenUpdateUI();
  // Action, text and flag are stored even when no component can draw the box, so
  // ConfirmLowMemoryMsg still runs the action in that case.
  m_lowMemoryAction = std::move(action);
  m_lowMemoryMsgText = std::string(kLowMemoryText);
  m_lowMemoryMsgShown = true;
  if (!m_yarvUpdateUI) return;
  YarvUpdateUI::CMessageBoxInfo info;
  info.m_content = m_lowMemoryMsgText;
  info.m_actionCenter = [this] { ConfirmLowMemoryMsg(); };
  info.m_showType = 1;
  m_yarvUpdateUI->SetMessageBoxCallBack(std::move(info));
  m_lowMemoryBoxOpen = true;
}

bool UpdateManager::LowMemoryMsgShown() const {
  YARV_HOTFIX("UpdateManager.LowMemoryMsgShown", this);
  return m_lowMemoryMsgShown;
}

const std::string& UpdateManager::LowMemoryMsgText() const {
  YARV_HOTFIX_AS(const std::string&, "UpdateManager.LowMemoryMsgText", this);
  return m_lowMemoryMsgText;
}

void UpdateManager::ShowStartupFailedMsg(const std::string& reason) {
  YARV_HOTFIX_VOID("UpdateManager.ShowStartupFailedMsg", this, reason);
  OpenUpdateUI();
  m_startupFailedText = std::string(kStartupFailedText);
  m_startupFailedShown = true;
  if (!m_yarvUpdateUI) return;
  YarvUpdateUI::CMessageBoxInfo info;
  info.m_content = m_startupFailedText;
  info.m_actionCenter = [this] { ConfirmStartupFailedMsg(); };
  info.m_textCenter = std::string(kQuitText);
  info.m_showType = 1;
  m_yarvUpdateUI->SetMessageBoxCallBack(std::move(info));
  m_lowMemoryBoxOpen = false;  // this box took the warning's place
}

bool UpdateManager::StartupFailedMsgShown() const {
  YARV_HOTFIX("UpdateManager.StartupFailedMsgShown", this);
  return m_startupFailedShown;
}

const std::string& UpdateManager::StartupFailedMsgText() const {
  YARV_HOTFIX_AS(const std::string&, "UpdateManager.StartupFailedMsgText", this);
  return m_startupFailedText;
}

void UpdateManager::ConfirmStartupFailedMsg() {
  YARV_HOTFIX_VOID("UpdateManager.ConfirmStartupFailedMsg", this);
  if (!m_startupFailedShown) return;
  engine::Engine::Current().App().Quit();
}

void UpdateManager::ConfirmLowMemoryMsg() {
  YARV_HOTFIX_VOID("UpdateManager.ConfirmLowMemoryMsg", this);
  if (!m_lowMemoryMsgShown) return;
  m_lowMemoryMsgShown = false;
  m_lowMemoryMsgText.clear();
  // Confirmed in code while the box still shows the warning: the box's own click closes it
  // (its handler then finds the warning confirmed and does nothing more).
  if (std::exchange(m_lowMemoryBoxOpen, false) && m_yarvUpdateUI && m_yarvUpdateUI->m_btnCenter)
    m_yarvUpdateUI->m_btnCenter->onClick.Invoke();
  // Taken out first, so a second confirm (or one from inside the action) runs nothing.
  std::function<void()> action = std::move(m_lowMemoryAction);
  // A moved-from std::function is left in an unspecified state; the assignment makes it surely
  // empty. The action runs last, so it may itself open a new warning.
  m_lowMemoryAction = nullptr;
  if (action) action();
}

int32_t UpdateManager::LastDownLoadPos() const {
  YARV_HOTFIX("UpdateManager.LastDownLoadPos", this);
  return m_downLoadPos;
}

void UpdateManager::ShowDownloadingRoot() {
  YARV_HOTFIX_VOID("UpdateManager.ShowDownloadingRoot", this);
  if (!EnsureWindow()) return;
  if (m_yarvUpdateUI) m_yarvUpdateUI->SetDownLoadFinishUI();
  // The child is found by name and may be missing; the window is then shown with its input as it
  // is.
  if (engine::Transform* input = m_downLoadingUIRoot->GetTransform()->Find(kEventSystemChild))
    input->Object()->SetActive(false);
  if (!m_downLoadingUIRoot->ActiveSelf()) m_downLoadingUIRoot->SetActive(true);
}

void UpdateManager::CloseDownloadingRoot() {
  YARV_HOTFIX_VOID("UpdateManager.CloseDownloadingRoot", this);
  engine::SceneObject* obj = m_downLoadingUIRoot.get();
  // Both fields are reset even when the root is already gone, so a later confirm cannot click a
  // button of the old window.
  m_yarvUpdateUI = nullptr;
  m_lowMemoryBoxOpen = false;
  if (!obj) return;
  obj->SetActive(false);
  engine::Engine::Current().Destroy(obj);
  m_downLoadingUIRoot = nullptr;
}

engine::SceneObject* UpdateManager::UpdateUIRoot() {
  YARV_HOTFIX("UpdateManager.UpdateUIRoot", this);
  return m_downLoadingUIRoot.get();
}

YarvUpdateUI* UpdateManager::UpdateUI() {
  YARV_HOTFIX("UpdateManager.UpdateUI", this);
  return m_yarvUpdateUI.get();
}

}  // namespace yarv
