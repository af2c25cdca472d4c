#include "panels/hub/AnnouncementManager.h"

#include <string>
#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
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
    LogUtils::LogError("AnnouncementManager", "No web-center address: no announcements");
    DataGet = true;
    return;
  }
  // The configured address ends with its "/" (as the update and analytics addresses expect);
  // the format adds its own.
  std::string_view base = *url;
  if (base.back() == '/') base.remove_suffix(1);
  m_request = engine::WebRequest::Get(Format(kUrlFormat, std::string(base), gameId, svid));
  m_request->Send();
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
