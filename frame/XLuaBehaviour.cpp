/*
 * Ties an engine component's life cycle to hooks found in a script's table. OnCreate builds the
 * environment, runs the script and stores the hooks; the later engine callbacks call only what was
 * stored, and DisposeLua releases it. Without a host or its environment the hooks stay empty and
 * the callbacks do nothing.
 */
#include "frame/XLuaBehaviour.h"

#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"

namespace yarv {

YARV_REGISTER_TYPE(XLuaBehaviour);

namespace {
void CallIfAlive(const engine::lua::Function& f) {
  if (f.IsValid()) f.Call();
}
}  // namespace

void XLuaBehaviour::OnCreate() {
  GameMonoBehaviour::OnCreate();
  XLuaManager* host = XLuaManager::Instance();
  if (host && host->Env()) {
    m_scriptEnv = host->CreateTable();
    engine::lua::Table meta = host->CreateTable();
    meta.Set("__index", host->GlobalTable());
    m_scriptEnv.SetMetatable(meta);
    m_scriptEnv.Set("self", this);
    // Set before the script runs, so its top-level code can use them. An injection named self
    // would replace the component.
    for (const auto& injection : m_injections) m_scriptEnv.Set(injection.m_name, Value(injection.m_value));
    const std::string script = ScriptFileName();
    std::vector<Value> results = host->DoStringForPath(script, m_scriptEnv, script);
    // Only the first returned value counts; if it is no table, no hooks are stored.
    if (!results.empty()) m_luaTable = lua::AsTable(results.front());
    if (m_luaTable) {
      auto hook = [this](const char* name) {
        // A missing hook becomes an empty function, which CallIfAlive skips.
        return m_luaTable.TryGet<engine::lua::Function>(name).value_or(engine::lua::Function());
      };
      engine::lua::Function awake = hook("Awake");
      m_luaStart = hook("Start");
      m_luaUpdate = hook("Update");
      m_luaOnDestroy = hook("OnDestroy");
      m_luaEnable = hook("OnEnable");
      m_luaDisable = hook("OnDisable");
      // Runs after the other hooks were fetched, so members that Awake replaces in the table do
      // not change them.
      CallIfAlive(awake);
    }
  }
  if (host) host->AddBehaviour(this);
}

void XLuaBehaviour::OnStart() {
  // Moved out first, so the member is already empty while Start runs.
  engine::lua::Function start = std::move(m_luaStart);
  m_luaStart.Dispose();
  CallIfAlive(start);
}

void XLuaBehaviour::OnEnable() { CallIfAlive(m_luaEnable); }

void XLuaBehaviour::OnDisable() { CallIfAlive(m_luaDisable); }

void XLuaBehaviour::OnUpdate() { CallIfAlive(m_luaUpdate); }

void XLuaBehaviour::DisposeLua() {
  if (m_destroyed) return;
  // Set before the hook runs, so an OnDestroy that calls DisposeLua again returns at once.
  m_destroyed = true;
  CallIfAlive(m_luaOnDestroy);
  m_luaStart.Dispose();
  m_luaEnable.Dispose();
  m_luaDisable.Dispose();
  m_luaUpdate.Dispose();
  m_luaOnDestroy.Dispose();
  m_luaTable.Dispose();
  m_scriptEnv.Dispose();
  if (XLuaManager* host = XLuaManager::Current()) host->RemoveBehaviour(this);
}

void XLuaBehaviour::OnDestroyed() {
  DisposeLua();
  m_injections.clear();
}

}  // namespace yarv
