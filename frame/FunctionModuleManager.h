/*
 * Does no work in any pass or lifecycle hook and holds only its two priorities and the update
 * flag.
 */
#pragma once
// An empty game module, the home of the client's function modules.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class FunctionModuleManager : public Singleton<FunctionModuleManager> {
 public:
  static constexpr std::string_view kTypeName = "FunctionModuleManager";

  int Priority() const override { return m_priority; }
  // The module loop reads the priority when it inserts the module, so a later change does not move
  // it in the list.
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const final { return m_enableUpdate; }
  // The loop reads the flag through this address in place of calling EnableUpdate, so both must
  // give the same answer.
  const bool* EnableUpdateFlag() const override { return &m_enableUpdate; }
  void SetEnableUpdate(bool v) { m_enableUpdate = v; }

  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override {}

  void Initialize() override {}

 private:
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
