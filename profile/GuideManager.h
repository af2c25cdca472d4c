#pragma once
// The tutorial bridge, created at start-up under the boot object: it calls the tutorial scripts
// every frame ("GuideMgr.Update"), passes them triggers ("GuideMgr.Trigger"), the progress saved
// on the server ("GuideMgr.ReciveData") and the logout ("GuideMgr.OnLogout"), keeps the shared
// table "guidedatacache", and offers the scripts their ways back to the server.
//
// A script function or table the scripts do not define is not kept: it is looked up again on
// the next use, and its absence is logged once per name. A script error is logged and the
// caller (the frame, a trigger) goes on.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/lua/Lua.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Singleton.h"

namespace yarv {

class GuideManager : public SingletonComponent<GuideManager> {
 public:
  static constexpr std::string_view kTypeName = "GuideManager";

  int32_t curId = -1;  // not otherwise used
  bool isLoad = false;

  void Initialize() override;
  bool EnableUpdate() const override;
  // "GuideMgr.Update" with both times.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Releases the script functions held.
  void Shutdown() override;
  // isLoad false, then "GuideMgr.OnLogout".
  void OnLogout();
  // The server's tutorial save text split at "," (empty parts kept), each part a separate
  // argument of "GuideMgr.ReciveData"; an empty text calls nothing.
  void OnReciveData(const std::string& data);
  // The parts of the last non-empty text received.
  const std::vector<std::string>& ReceivedData() const { return m_data; }
  // "GuideMgr.Trigger" with the key and the argument array as one value.
  void Trigger(GuideTriggerKey key, Values args);
  // One entry of "guidedatacache": false (value untouched) when the table or the entry of that
  // type is missing.
  bool GetCachePram(const std::string& key, bool& value);
  bool GetCachePram(const std::string& key, int32_t& value);
  void SetCachePram(const std::string& key, bool value);
  void SetCachePram(const std::string& key, int32_t value);

  // For the scripts: the saved progress (request 180), a tutorial step (234; an empty text is
  // logged and not sent) and an analytics event named `data` (an empty name is logged).
  void SaveDataToServer(const std::string& data);
  void SentGuideStepToServer(const std::string& data);
  void LogEventToServer(const std::string& data);

 private:
  // The function at `path`, kept once found; false (logged once per path) while missing.
  bool Look(engine::lua::Function& fn, const char* path);
  bool LookCache();
  template <class... A>
  void CallScript(engine::lua::Function& fn, const char* path, const A&... args);

  std::vector<std::string> m_data;
  engine::lua::Function m_updateFun;
  engine::lua::Function m_triggerFun;
  engine::lua::Function m_reciveDataFun;
  engine::lua::Function m_logoutFun;
  engine::lua::Table m_cacheTable;
  std::set<std::string> m_missingLogged;
};

}  // namespace yarv
