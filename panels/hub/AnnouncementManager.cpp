#include "panels/hub/AnnouncementManager.h"

#include <exception>
#include <string>
#include <utility>
#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/CoroutineTool.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

YARV_REGISTER_TYPE(AnnouncementManager);

namespace {
bool& WarnedOfFailure() {
  static bool warned = [] {
    RegisterStaticReset([] { WarnedOfFailure() = false; });
    return false;
  }();
  return warned;
}
}  // namespace

void AnnouncementManager::Initialize() { YARV_HOTFIX_VOID("AnnouncementManager.Initialize", this); }

bool AnnouncementManager::EnableUpdate() const {
  YARV_HOTFIX("AnnouncementManager.EnableUpdate", this);
  return true;
}

void AnnouncementManager::GetAnnouncementData(int32_t gameId, int32_t svid) {
  YARV_HOTFIX_VOID("AnnouncementManager.GetAnnouncementData", this, gameId, svid);
  if (m_request) m_request->Dispose();
  m_request.reset();
  DataGet = false;
  const auto& url = LocalConfigManager::LocalCfgData().WebCenterUrl;
  if (!url || url->empty()) {
    // A configuration that names no web center (the sample data's) has no announcements to
    // wait for: a note, not a fault.
    engine::Engine::Current().Log().Info("#AnnouncementManager# no web-center address configured: no announcements");
    DataGet = true;
    return;
  }
  m_request = engine::WebRequest::Get(AnnouncementUrl(*url, gameId, svid));
  m_request->Send();
}

std::string AnnouncementManager::AnnouncementUrl(const std::string& webCenterUrl, int32_t gameId, int32_t svid) {
  YARV_HOTFIX("AnnouncementManager.AnnouncementUrl", webCenterUrl, gameId, svid);
  // The configured address ends with its "/" (as the update and analytics addresses expect);
  // the format adds its own.
  std::string_view base = webCenterUrl;
  if (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return Format(kUrlFormat, std::string(base), gameId, svid);
}

std::shared_ptr<CAnnouncementData> AnnouncementManager::Parse(std::string_view body, std::string& error) {
  YARV_HOTFIX_AS(std::shared_ptr<CAnnouncementData>, "AnnouncementManager.Parse", std::string(body));
  auto data = engine::FromJson<CAnnouncementData>(body, error);
  if (!data) return nullptr;
  return std::make_shared<CAnnouncementData>(std::move(*data));
}

void AnnouncementManager::GetAnnouncementData(int32_t gameId, int32_t svid, Callback callback) {
  YARV_HOTFIX_VOID("AnnouncementManager.GetAnnouncementData_Callback", this, gameId, svid);
  const auto& url = LocalConfigManager::LocalCfgData().WebCenterUrl;
  if (!url || url->empty()) {
    LogUtils::LogError("AnnouncementManager", "No web-center address: no announcements");
    return;
  }
  CoroutineTool::Instance()->StartWWW(CallbackRequest(AnnouncementUrl(*url, gameId, svid), std::move(callback)));
}

// The routine's steps carry no hot-fix check of their own: the method that starts it does.
engine::Routine AnnouncementManager::CallbackRequest(std::string url, Callback callback) {
  auto request = engine::WebRequest::Get(url);
  co_yield request->Send();
  if (!request->error().empty()) {
    LogUtils::LogError("AnnouncementManager", "GetAnnouncement_Error:" + request->error());
    co_return;
  }
  std::string error;
  auto data = Parse(request->text(), error);
  if (!data) {
    LogUtils::LogError("AnnouncementManager", "公告解析出错:" + error);
    co_return;
  }
  ServerAnnouncementData = data;
  if (!callback) co_return;
  try {
    callback(data);
  } catch (const std::exception& e) {
    LogUtils::LogError("AnnouncementManager", std::string("announcement callback: ") + e.what());
  }
}

void AnnouncementManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AnnouncementManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (!m_request || !m_request->isDone()) return;
  std::shared_ptr<engine::WebRequest> request = std::move(m_request);
  m_request.reset();
  if (!request->error().empty()) {
    // A refused request (no web center answers, as in a local run) costs only the announcements:
    // said once per run, as a warning.
    if (!WarnedOfFailure()) {
      WarnedOfFailure() = true;
      engine::Engine::Current().Log().Warning("#AnnouncementManager# no announcements: " + request->error() + "_" +
                                              request->url());
    }
  } else {
    m_text = request->text();
    // An empty body (a web center with nothing to announce) is no error.
    if (!m_text.empty()) {
      std::string error;
      if (auto data = Parse(m_text, error)) AnnouncementData = std::move(data);
      else LogUtils::LogError("AnnouncementManager", "公告解析出错:" + error);
    }
  }
  DataGet = true;
}

void AnnouncementManager::Shutdown() {
  YARV_HOTFIX_VOID("AnnouncementManager.Shutdown", this);
  if (m_request) m_request->Dispose();
  m_request.reset();
}

const std::string& AnnouncementManager::AnnouncementText() const {
  YARV_HOTFIX_AS(const std::string&, "AnnouncementManager.AnnouncementText", this);
  return m_text;
}

bool AnnouncementManager::IsRequesting() const {
  YARV_HOTFIX("AnnouncementManager.IsRequesting", this);
  return m_request != nullptr;
}

}  // namespace yarv
