#include "assets/UpdateManager.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"

namespace yarv {

YARV_REGISTER_TYPE(UpdateManager);

void UpdateManager::Initialize() { YARV_HOTFIX_VOID("UpdateManager.Initialize", this); }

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
  if (m_updateUI) return true;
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
  m_updateUI = obj;
  return true;
}

void UpdateManager::SetPartActive(std::string_view path, bool active) {
  YARV_HOTFIX_VOID("UpdateManager.SetPartActive", this, path, active);
  if (!m_updateUI) return;
  if (engine::Transform* part = m_updateUI->GetTransform()->Find(path)) part->Object()->SetActive(active);
}

void UpdateManager::OpenUpdateUI() {
  YARV_HOTFIX_VOID("UpdateManager.OpenUpdateUI", this);
  if (!EnsureWindow()) return;
  m_updateUI->SetActive(true);
}

void UpdateManager::ShowLowMemoryMsg(std::function<void()> action) {
  YARV_HOTFIX_VOID("UpdateManager.ShowLowMemoryMsg", this, action);
  OpenUpdateUI();
  SetPartActive("Window/LowMemoryMsg", true);
  m_lowMemoryAction = std::move(action);
  m_lowMemoryMsgText = std::string(kLowMemoryText);
  m_lowMemoryMsgShown = true;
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
  SetPartActive("Window/StartupFailedMsg", true);
  m_startupFailedText = std::string(kStartupFailedText);
  m_startupFailedShown = true;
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
  SetPartActive("Window/LowMemoryMsg", false);
  // Taken out first, so a second confirm (or one from inside the action) runs nothing.
  std::function<void()> action = std::move(m_lowMemoryAction);
  m_lowMemoryAction = nullptr;
  if (action) action();
}

void UpdateManager::CheckAppVersion(std::function<void()> callback) {
  YARV_HOTFIX_VOID("UpdateManager.CheckAppVersion", this, callback);
  // The version check with the web center is not built yet: the running build counts as the
  // newest one.
  if (callback) callback();
}

void UpdateManager::StartDownLoadRes(std::function<void()> callback, int32_t downLoadPos) {
  YARV_HOTFIX_VOID("UpdateManager.StartDownLoadRes", this, callback, downLoadPos);
  m_downLoadPos = downLoadPos;
  // The resource list and the download are not built yet: there is nothing new to fetch.
  if (callback) callback();
}

int32_t UpdateManager::LastDownLoadPos() const {
  YARV_HOTFIX("UpdateManager.LastDownLoadPos", this);
  return m_downLoadPos;
}

void UpdateManager::DownLoadingRes() {
  YARV_HOTFIX_VOID("UpdateManager.DownLoadingRes", this);
  // No download ever runs yet (see StartDownLoadRes), so there is no step to take.
}

void UpdateManager::ShowDownloadingRoot() {
  YARV_HOTFIX_VOID("UpdateManager.ShowDownloadingRoot", this);
  if (!EnsureWindow()) return;
  m_updateUI->SetActive(true);
  SetPartActive("Window/Progress", false);
  SetPartActive("Window/Finished", true);
  SetPartActive("EventSystem", false);
}

void UpdateManager::CloseDownloadingRoot() {
  YARV_HOTFIX_VOID("UpdateManager.CloseDownloadingRoot", this);
  engine::SceneObject* obj = m_updateUI.get();
  if (!obj) return;
  obj->SetActive(false);
  engine::Engine::Current().Destroy(obj);
  m_updateUI = nullptr;
}

engine::SceneObject* UpdateManager::UpdateUIRoot() {
  YARV_HOTFIX("UpdateManager.UpdateUIRoot", this);
  return m_updateUI.get();
}

}  // namespace yarv
