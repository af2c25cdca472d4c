#pragma once
// The entry point of scenario chapters for the storylines. No chapter player exists yet:
// starting a chapter logs an error and ends it at once.

#include <cstdint>
#include <functional>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ACGManager : public Singleton<ACGManager> {
 public:
  static constexpr std::string_view kTypeName = "ACGManager";
  static constexpr std::string_view ACGRootPath = "settings/ACGSetting";
  static constexpr std::string_view luaScriptFileName = "luascripts/acgmanager";

  // Plays chapter `chapterID`; `endCall` runs exactly once when it is over. Now: logs
  // "临时处理!!!!" and calls `endCall` (when given) within the call.
  void StartChapter(int32_t chapterID, const std::function<void()>& endCall);

  void Initialize() override {}
  void Shutdown() override {}
  int Priority() const override { return m_Priority; }
  void SetPriority(int v) { m_Priority = v; }
  int ShutDownPriority() const override { return m_ShutDownPriority; }
  void SetShutDownPriority(int v) { m_ShutDownPriority = v; }
  bool EnableUpdate() const override { return m_EnableUpdate; }
  void SetEnableUpdate(bool v) { m_EnableUpdate = v; }
  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}

 private:
  int m_Priority = 0;
  int m_ShutDownPriority = 0;
  bool m_EnableUpdate = false;
};

}  // namespace yarv
