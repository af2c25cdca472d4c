/*
 * Carries calls between the C++ game and the tutorial's Lua scripts. Frame updates, triggers,
 * saved progress and logout go outwards: Look fetches the script function by its path on first use
 * and keeps it in a member, and exceptions from the call are logged here. The cache accessors work
 * likewise on one Lua table, which LookCache finds and keeps. In the other direction, the scripts
 * hand over text that is sent through the game client or logged as an event. Shutdown empties the
 * kept handles, after which a further use would look them up again.
 */
#include "profile/GuideManager.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/GuideCachePram.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(GuideManager);

namespace {

constexpr const char* kUpdate = "GuideMgr.Update";
constexpr const char* kTrigger = "GuideMgr.Trigger";
constexpr const char* kReciveData = "GuideMgr.ReciveData";
constexpr const char* kOnLogout = "GuideMgr.OnLogout";
constexpr const char* kCacheTable = "guidedatacache";

// Filled during static initialization, these slots let session and frame code call the tutorial.
// Each one asks for the instance at call time and drops the call when there is none.
[[maybe_unused]] const bool kGuideSlotsFilled = [] {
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

// Logs the missing client itself, with `who` naming the calling method, so callers only have to
// test for null.
Client* GameClient(const char* who) {
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError("GuideManager", std::string(who) + ": no game-server client; nothing is sent");
  return client;
}

}  // namespace

void GuideManager::Initialize() { YARV_HOTFIX_VOID("GuideManager.Initialize", this); }

bool GuideManager::EnableUpdate() const {
  // The answer does not depend on isLoad, so updates are not held back until progress has arrived.
  YARV_HOTFIX("GuideManager.EnableUpdate", this);
  return true;
}

bool GuideManager::Look(engine::lua::Function& fn, const char* path) {
  YARV_HOTFIX("GuideManager.Look", this, std::string(path));
  // `fn` is one of the member handles, so after the first success later calls return here without
  // searching the Lua globals again.
  if (fn) return true;
  XLuaManager* host = XLuaManager::Current();
  // Without a script host nothing is logged or remembered, because whether the scripts define the
  // path is not known yet.
  if (!host) return false;
  if (auto found = host->GlobalTable().TryGetInPath<engine::lua::Function>(path); found && *found) {
    fn = std::move(*found);
    // Forgetting the earlier miss allows a new log line should the path be missing again after
    // Shutdown has emptied the handle.
    m_missingLogged.erase(path);
    return true;
  }
  // insert reports whether the path is new to the set. A missing Update function, looked up on 60
  // frames in a row, is therefore logged once.
  if (m_missingLogged.insert(path).second)
    LogUtils::LogError("GuideManager", std::string("the tutorial scripts define no ") + path);
  return false;
}

bool GuideManager::LookCache() {
  YARV_HOTFIX("GuideManager.LookCache", this);
  // Follows the same steps as Look, for the table. Its name shares the set of logged misses with
  // the function paths, so the two kinds of name must stay distinct.
  if (m_cacheTable) return true;
  XLuaManager* host = XLuaManager::Current();
  if (!host) return false;
  if (auto found = host->GlobalTable().TryGet<engine::lua::Table>(std::string(kCacheTable)); found && *found) {
    m_cacheTable = std::move(*found);
    m_missingLogged.erase(kCacheTable);
    return true;
  }
  if (m_missingLogged.insert(kCacheTable).second)
    LogUtils::LogError("GuideManager", std::string("the tutorial scripts define no table ") + kCacheTable);
  return false;
}

template <class... A>
void GuideManager::CallScript(engine::lua::Function& fn, const char* path, const A&... args) {
  if (!Look(fn, path)) return;
  // An exception ends here, so a failing script does not break the caller's frame or trigger. The
  // handle is kept, and the next call runs the same function again.
  try {
    fn.Call(args...);
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string(path) + ": " + e.what());
  }
}

void GuideManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("GuideManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  CallScript(m_updateFun, kUpdate, elapseSeconds, realElapseSeconds);
}

void GuideManager::Shutdown() {
  YARV_HOTFIX_VOID("GuideManager.Shutdown", this);
  m_updateFun = engine::lua::Function();
  m_triggerFun = engine::lua::Function();
  m_reciveDataFun = engine::lua::Function();
  m_logoutFun = engine::lua::Function();
  m_cacheTable = engine::lua::Table();
  isLoad = false;
}

void GuideManager::OnLogout() {
  YARV_HOTFIX_VOID("GuideManager.OnLogout", this);
  // Cleared before the script call, so the flag drops even when the scripts define no logout
  // function.
  isLoad = false;
  CallScript(m_logoutFun, kOnLogout);
}

void GuideManager::OnReciveData(const std::string& data) {
  YARV_HOTFIX_VOID("GuideManager.OnReciveData", this, data);
  // The lookup comes before the test for empty text, so a missing script function is logged even
  // if no progress was received.
  const bool found = Look(m_reciveDataFun, kReciveData);
  if (data.empty()) return;
  m_data.clear();
  size_t start = 0;
  // Each round takes the text up to the next comma, and the last round takes the rest. "3,,7"
  // gives "3", "" and "7"; "5," gives "5" and ""; a text without commas gives one part.
  for (;;) {
    const size_t comma = data.find(',', start);
    m_data.push_back(data.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // By now the parts are stored, so ReceivedData returns them even when the scripts have no
  // function to take them.
  if (!found) return;
  try {
    // The number of arguments is known only at run time, three parts making three arguments, so
    // the fixed argument pack of CallScript does not fit here.
    m_reciveDataFun.CallArray<Value, std::string>(std::span<const std::string>(m_data));
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string(kReciveData) + ": " + e.what());
  }
}

void GuideManager::Trigger(GuideTriggerKey key, Values args) {
  YARV_HOTFIX_VOID("GuideManager.Trigger", this, key, args);
  CallScript(m_triggerFun, kTrigger, Value(key), args);
}

bool GuideManager::GetCachePram(const std::string& key, bool& value) {
  YARV_HOTFIX("GuideManager.GetCachePram_bool", this, key);
  if (!LookCache()) return false;
  try {
    // `value` is written only when an entry was read. An exception from the lookup is logged and
    // then reported as false, just like a missing entry, so a caller's default survives both.
    if (auto v = m_cacheTable.TryGet<bool>(key)) {
      value = *v;
      return true;
    }
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("GetCachePram: ") + e.what());
  }
  return false;
}

bool GuideManager::GetCachePram(const std::string& key, int32_t& value) {
  YARV_HOTFIX("GuideManager.GetCachePram_int", this, key);
  if (!LookCache()) return false;
  try {
    if (auto v = m_cacheTable.TryGet<int32_t>(key)) {
      value = *v;
      return true;
    }
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("GetCachePram: ") + e.what());
  }
  return false;
}

void GuideManager::SetCachePram(const std::string& key, bool value) {
  YARV_HOTFIX_VOID("GuideManager.SetCachePram_bool", this, key, value);
  // Without the table the write is dropped, not queued; the caller is not told, and LookCache logs
  // the absence only the first time.
  if (!LookCache()) return;
  try {
    m_cacheTable.Set(key, value);
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("SetCachePram: ") + e.what());
  }
}

void GuideManager::SetCachePram(const std::string& key, int32_t value) {
  YARV_HOTFIX_VOID("GuideManager.SetCachePram_int", this, key, value);
  if (!LookCache()) return;
  try {
    m_cacheTable.Set(key, value);
  } catch (const std::exception& e) {
    LogUtils::LogError("GuideManager", std::string("SetCachePram: ") + e.what());
  }
}

void GuideManager::SaveDataToServer(const std::string& data) {
  YARV_HOTFIX_VOID("GuideManager.SaveDataToServer", this, data);
  // Unlike the two methods below, this one lets an empty text through to the client.
  if (Client* client = GameClient("SaveDataToServer")) client->setGuide(data);
}

void GuideManager::SentGuideStepToServer(const std::string& data) {
  YARV_HOTFIX_VOID("GuideManager.SentGuideStepToServer", this, data);
  if (data.empty()) {
    LogUtils::LogError("SentGuideStepToServer  data is null");
    return;
  }
  if (Client* client = GameClient("SentGuideStepToServer")) client->SendGuideStepToServer(data);
}

void GuideManager::LogEventToServer(const std::string& data) {
  YARV_HOTFIX_VOID("GuideManager.LogEventToServer", this, data);
  if (data.empty()) {
    LogUtils::LogError("LogEventToServer  data is null");
    return;
  }
  Global::LogEvent(data, "{}", false);
}

}  // namespace yarv
