#pragma once
// An engine component driven by a script file. At creation the component gets its own script
// environment (reads fall through to the globals, writes stay in it) holding "self" and one
// variable per injection; its script runs there, and the table it returns gives the optional
// hooks "Awake" (called at once), "Start" (once), "OnEnable", "OnDisable", "Update" and
// "OnDestroy" (called by DisposeLua, once). The host keeps every live component.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/lua/Lua.h"
#include "frame/GameModule.h"

namespace yarv {

// An engine object bound into a component's script environment under a name.
struct Injection {
  std::string m_name;
  engine::Ref<engine::EngineObject> m_value;
};

class XLuaBehaviour : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "XLuaBehaviour";

  XLuaBehaviour() = default;
  explicit XLuaBehaviour(std::string scriptFileName, std::vector<Injection> injections = {})
      : m_injections(std::move(injections)), m_scriptFileName(std::move(scriptFileName)) {}

  virtual std::string ScriptFileName() const { return m_scriptFileName; }
  virtual void SetScriptFileName(std::string name) { m_scriptFileName = std::move(name); }
  // Ends the script side (only the first call acts): "OnDestroy", then the hooks and tables are
  // dropped and the host takes the component out of its live set at its next pass.
  virtual void DisposeLua();

  // The script table's member `key` as T; nothing without a script table.
  template <class T>
  void GetFunc(const std::string& key, std::optional<T>& value) const {
    if (!m_luaTable) {
      value.reset();
      return;
    }
    value = m_luaTable.TryGet<T>(key);
  }

  bool m_destroyed = false;
  std::vector<Injection> m_injections;
  engine::lua::Function m_luaStart;
  engine::lua::Function m_luaEnable;
  engine::lua::Function m_luaDisable;
  engine::lua::Function m_luaUpdate;
  engine::lua::Function m_luaOnDestroy;
  engine::lua::Table m_scriptEnv;
  engine::lua::Table m_luaTable;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  std::string m_scriptFileName;
};

}  // namespace yarv
