#include "profile/GuideManager.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/LuaValue.h"
#include "frame/GuideCachePram.h"
#include "frame/XLuaManager.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(GuideManager);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.GuideOnLogout = [] {
    if (auto* m = GuideManager::Instance()) m->OnLogout();
  };
  slots.GuideOnReciveData = [](const std::string& data) {
    if (auto* m = GuideManager::Instance()) m->OnReciveData(data);
  };
  GuideTriggerSlot::Trigger() = [](GuideTriggerKey key, Values args) {
    if (auto* m = GuideManager::Instance()) m->Trigger(key, args);
  };
  GuideCacheSlot::SetCachePram() = [](const std::string& key, bool value) {
    if (auto* m = GuideManager::Instance()) m->SetCachePram(key, value);
  };
  return true;
}();
}  // namespace

void GuideManager::Initialize() { YARV_HOTFIX_VOID("GuideManager.Initialize", this); }

bool GuideManager::EnableUpdate() const {
  YARV_HOTFIX("GuideManager.EnableUpdate", this);
  return true;
}

void GuideManager::OnLogout() {
  YARV_HOTFIX_VOID("GuideManager.OnLogout", this);
  m_dataLoaded = false;
}

void GuideManager::OnReciveData(const std::string& data) {
  YARV_HOTFIX_VOID("GuideManager.OnReciveData", this, data);
  if (data.empty()) return;
  m_data.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = data.find(',', start);
    m_data.push_back(data.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  m_dataLoaded = true;
}

void GuideManager::Trigger(GuideTriggerKey key, Values args) {
  YARV_HOTFIX_VOID("GuideManager.Trigger", this, key, args);
  if (!m_triggerLooked) {
    XLuaManager* host = XLuaManager::Current();
    if (!host) return;
    m_triggerLooked = true;
    m_triggerFun = host->Get<engine::lua::Function>("GuideMgr.Trigger", true).value_or(engine::lua::Function());
  }
  if (!m_triggerFun) return;
  try {
    m_triggerFun.Call(Value(key), args);
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("Trigger: ") + e.what());
  }
}

void GuideManager::SetCachePram(const std::string& key, bool value) {
  YARV_HOTFIX_VOID("GuideManager.SetCachePram", this, key, value);
  if (!m_cacheLooked) {
    XLuaManager* host = XLuaManager::Current();
    if (!host) return;
    m_cacheLooked = true;
    m_cacheTable = host->Get<engine::lua::Table>("guidedatacache", true).value_or(engine::lua::Table());
  }
  if (!m_cacheTable) return;
  try {
    m_cacheTable.Set(key, value);
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("SetCachePram: ") + e.what());
  }
}

}  // namespace yarv
