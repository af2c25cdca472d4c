#pragma once
// The tutorial driver, created at start-up under the boot object; it has per-frame work.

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

  void Initialize() override;
  bool EnableUpdate() const override;
  // Marks the tutorial data as not loaded (the tutorial script's logout comes with its issue).
  void OnLogout();
  // The server's tutorial save text, split at ","; an empty text is passed over.
  void OnReciveData(const std::string& data);
  // The parts of the last text received, and whether tutorial data is loaded.
  const std::vector<std::string>& ReceivedData() const { return m_data; }
  bool DataLoaded() const { return m_dataLoaded; }
  // Passes the key and the arguments to the tutorial scripts' "GuideMgr.Trigger" (looked up
  // once; missing, the host logs it and nothing runs). A script error is logged.
  void Trigger(GuideTriggerKey key, Values args);
  // Stores `value` under `key` in the tutorial scripts' table "guidedatacache" (looked up once;
  // missing, nothing is stored). A script error is logged.
  void SetCachePram(const std::string& key, bool value);

 private:
  std::vector<std::string> m_data;
  bool m_dataLoaded = false;
  engine::lua::Function m_triggerFun;
  bool m_triggerLooked = false;
  engine::lua::Table m_cacheTable;
  bool m_cacheLooked = false;
};

}  // namespace yarv
