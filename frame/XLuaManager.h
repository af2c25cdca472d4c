#pragma once
// The Lua host: the client's one script environment.
//
// Start-up (Initialize, run by the singleton's creation): the environment, the signed loader of
// the scripts (from the bundle "luascripts", each entry read and verified when it is first
// required, or loose files in development mode), the hot-fix script of the persistent data
// folder, then the boot script "LuaInit" and its "Init". The classes scripts reach under "yarv"
// get their tables on first use (engine/lua/LuaClass.h). Every
// script is signed (frame/XLuaSignature.h); without a usable key no script loads. The interpreter's
// own file and C-library searchers are gone, and dofile/loadfile read through the same check;
// `load` takes text only and the standard library reaches nothing outside the interpreter
// (engine/lua/LuaEnv.h).
//
// The hot fix is all or nothing: it runs, with its "EnableHotFix", in a transaction
// (engine::lua::Transaction) under its file's name. A hot-fix file that fails its check or
// raises is reported (with the file's name and, for an error, the line) and undone whole: the
// globals and modules it set, the event-bus subscriptions it made and the hot-fix slots it bound
// or cleared are put back as they were; start-up goes on.
//
// Each frame the host moves the script components created and disposed since the last pass
// into and out of its live set and, once per second of game time, runs the environment's
// maintenance step. At shutdown (the last module) it disposes the components, lets the hot fix
// undo itself ("DisableHotFix") and disposes the environment.
//
// Script errors reach the caller of the operation that ran the script as engine::lua::Error,
// with the chunk's name in the message.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Routine.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Singleton.h"
#include "frame/XLuaPublicKey.h"
#include "frame/XLuaScriptBundle.h"

namespace yarv {

class XLuaBehaviour;

namespace detail {
// The load watch of a table module (LoaderWatch "LuaLoad_" + name); End gives milliseconds.
void BeginLuaLoadWatch(const std::string& name);
double EndLuaLoadWatch(const std::string& name);
// The first result of a call as T: taken as it is, numbers converted; an error otherwise.
[[noreturn]] void ThrowBadResult(const std::string& what, const Value& v, const std::string& type);
}  // namespace detail

class XLuaManager : public SingletonComponent<XLuaManager> {
 public:
  static constexpr std::string_view kTypeName = "XLuaManager";

  using LuaEnv = engine::lua::Env;
  using LuaTable = engine::lua::Table;
  using LuaFunction = engine::lua::Function;

  static constexpr std::string_view LUA_PATH = "/Editor/luascripts/";
  static constexpr std::string_view LUA_MAIN_FILENAME = "LuaInit";
  static constexpr std::string_view LUA_MAIN_INIT_FUNCNAME = "Init";
  static constexpr std::string_view ABNAME = "luascripts";
  static constexpr std::string_view LUACONFIGPATH = "luasettings/";
  static constexpr float GC_INTERVAL = 1.0f;
  static constexpr std::string_view HOTFIX_FILE = "GameData/Lua/hotfix.bytes";
  static constexpr double SLOW_LOAD_MS = 200;
  // Rows per chunk of the streaming table reader.
  static constexpr int SETTINGS_CHUNK_ROWS = 20;

  // --- class-wide ---
  static inline std::string m_luaFilesPath;
  static inline bool m_usePersistentPath = false;
  static inline float m_lastGcTime = 0;
  // The key every script must be signed for (the build's key unless changed before creation).
  static std::string PUBLIC_KEY;

  // What a key given on the command line did.
  enum class CommandLineKey {
    Applied,   // the build has no key: the given one is used
    Replaced,  // a test build (XLuaBuildKeyOverridable): the given key replaces the build's
    Refused,   // the build has a key of its own: PUBLIC_KEY is unchanged
  };
  static std::string_view CommandLineKeyName(CommandLineKey r);
  // Makes `key` the one every script must be signed for, as the command line asks: only where the
  // build has no key, or where it lets the command line replace it (frame/XLuaPublicKey.h). The
  // build's settings are parameters so that tests can give those of another build.
  [[nodiscard]] static CommandLineKey UseCommandLineKey(const std::string& key,
                                                        std::string_view buildKey = XLuaBuildPublicKey(),
                                                        bool overridable = XLuaBuildKeyOverridable());
  // The value m_useBundle takes at creation (false: development mode, loose files).
  static inline bool UseBundleOnCreate = true;
  // How the host opens its bundle (the asset-bundle manager unless replaced).
  static XLuaBundleOpener BundleOpener;

  XLuaManager() = default;
  ~XLuaManager() override;

  // The host while it exists (never creates one).
  static XLuaManager* Current();

  // --- module contract ---
  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return 12000; }
  bool EnableUpdate() const override { return true; }
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override { DeInit(); }

  void Initialize() override;
  void InitLogic();
  void DeInit();

  // --- the environment ---
  LuaEnv* Env() const { return m_luaenv.get(); }
  LuaTable GlobalTable() const;
  LuaTable Require(const std::string& name);
  // Runs the boot script (LUA_MAIN_FILENAME) as require would, but found through the signed
  // loader only: package.preload and package.loaded are not consulted. Throws Error when the
  // script is missing, unsigned or fails.
  void RequireBootScript();
  LuaTable DoFile(const std::string& path);
  // Runs a text chunk in the global environment under the chunk name "chunk" (a binary chunk is
  // refused with Error), or in `env` under `chunkName`.
  std::vector<Value> DoString(std::string_view chunk);
  std::vector<Value> DoString(std::string_view chunk, const LuaTable& env, std::string_view chunkName);
  // The verified content of a script by name.
  std::optional<std::string> LoadLuaFile(const std::string& name);
  // Runs the verified script `path` (text or bytecode) in `env`.
  std::vector<Value> DoStringForPath(const std::string& path, const LuaTable& env, const std::string& chunkName);
  LuaTable CreateTable();
  LuaTable CreateTable(Values array);
  // A list (entries 1, 2, ...) or a dictionary.
  template <class C>
  LuaTable CreateTable(const C& container);

  LuaTable GetLuaTable(const std::string& name, bool findInPath);
  template <class T>
  std::optional<T> Get(const std::string& key, bool findInPath);

  std::vector<Value> CallGlobalFunc(const std::string& funcName, bool findInPath, Values args = {});
  template <class T>
  std::optional<T> CallGlobalFunc(const std::string& funcName, bool findInPath, Values args = {});
  std::vector<Value> CallTableFunc(const std::string& tableName, const std::string& funcName, bool findInPath,
                                   Values args = {});
  template <class T>
  std::optional<T> CallTableFunc(const std::string& tableName, const std::string& funcName, bool findInPath,
                                 Values args = {});
  template <class T>
  std::optional<T> CallTableFunc(const LuaTable& table, const std::string& funcName, Values args = {});

  void GC();
  void ClearAllCacheLuaFunction();
  void StartMapping();
  void StopMapping() {}
  void DoMapping() {}
  void TestCall() {}

  // --- table loading ---
  // The module "luasettings/" + name as a dictionary; null when it returns no table. Errors of
  // the script host (a missing module, a bad signature, a script error, a conversion) reach the
  // caller. Without a usable key (m_hasScriptKey) nothing is tried and the dictionary is empty.
  // A Lua table does not keep the order its source lists its entries in, so the
  // dictionaries are ordered by key (std::map) unless the caller asks for another map.
  template <class K, class V, class Map = std::map<K, V>>
  std::shared_ptr<Map> LoadLuaConfigFromLua(const std::string& name);
  LuaTable LoadLuaConfig(const std::string& filePath);
  template <class K, class V, class Map = std::map<K, V>>
  std::shared_ptr<Map> LoadLuaConfigFromFile(const std::string& filePath);
  template <class T>
  std::shared_ptr<std::vector<T>> LoadLuaConfigFromFile(const std::string& filePath);
  LuaTable LoadLuaConfigFromStr(const std::string& str);
  template <class K, class V, class Map = std::map<K, V>>
  std::shared_ptr<Map> LoadLuaConfigFromString(const std::string& str);
  template <class T>
  std::shared_ptr<std::vector<T>> LoadLuaConfigFromString(const std::string& str);
  // A routine (for the caller to run) that hands the module on in chunks of 20 rows, one chunk
  // per frame, then calls finishedCallback.
  engine::Routine LoadLuaSettings(std::string name, std::function<void(const std::string&)> callback,
                                  std::function<void()> finishedCallback);

  // The asset name of a script name ("ui.LoginUI" -> "ui_LoginUI.bytes").
  static std::string ScriptAssetName(std::string_view scriptName);
  // The loose file of a script name below a base folder.
  static std::string LooseScriptPath(std::string_view baseFolder, std::string_view scriptName);

  // --- script components ---
  void AddBehaviour(XLuaBehaviour* b);
  void RemoveBehaviour(XLuaBehaviour* b);
  size_t LiveBehaviourCount() const { return m_xluaBehaviourSet.size(); }
  bool IsLive(const XLuaBehaviour* b) const;

  // --- state (fields as the host keeps them) ---
  bool m_useBundle = true;
  bool m_init = false;
  std::unique_ptr<LuaEnv> m_luaenv;
  std::unique_ptr<IXLuaScriptBundle> m_assetBundle;
  std::unordered_map<std::string, LuaFunction> m_globalFuncDic;
  LuaFunction m_initFunc;
  LuaFunction m_require;
  LuaFunction m_dofile;
  LuaFunction m_loadfile;
  engine::lua::Loader m_signatureLoader;
  engine::lua::Loader m_signature4CustomLoader;
  std::vector<engine::Ref<XLuaBehaviour>> m_xluaBehaviourSet;
  std::vector<engine::Ref<XLuaBehaviour>> m_wait4AddList;
  std::vector<engine::Ref<XLuaBehaviour>> m_wait4RemoveList;
  LuaFunction m_enableHotFix;
  LuaFunction m_disableHotFix;
  // The scripts' key is usable (set at creation). Without one the host tries no script: no boot
  // script, no hot fix, no Startup, no table module.
  bool m_hasScriptKey = false;

 protected:
  void OnDestroyed() override;

 private:
  std::optional<std::string> XLuaCustomLoader(std::string& filepath);
  void CheckHotFix();
  void ApplyPending();
  // Closes the environment without running scripts (and unbinds its hot-fix functions).
  void CloseEnv();
  template <class T>
  static std::optional<T> ResultAs(const std::vector<Value>& results, const std::string& what);

  int m_priority = 0;
};

// ---- templates ----

template <class C>
XLuaManager::LuaTable XLuaManager::CreateTable(const C& container) {
  if (!m_luaenv) return {};
  lua_State* L = m_luaenv->State();
  engine::lua::detail::StackGuard guard(L);
  engine::lua::Convert<C>::Push(L, container);
  return LuaTable::FromStack(L, -1);
}

template <class T>
std::optional<T> XLuaManager::Get(const std::string& key, bool findInPath) {
  std::optional<T> v;
  if (m_luaenv) {
    LuaTable g = GlobalTable();
    v = findInPath ? g.TryGetInPath<T>(key) : g.TryGet<T>(key);
  }
  if (!v) LogUtils::LogErrorFormat("#XLua#[Get] not find_[{0}]_Type_{1}", key, TypeRegistry::FullNameOf<T>());
  return v;
}

template <class T>
std::optional<T> XLuaManager::ResultAs(const std::vector<Value>& results, const std::string& what) {
  if (results.empty() || results.front().IsNone()) return std::nullopt;
  if (auto v = ValueCast<T>(results.front())) return v;
  detail::ThrowBadResult(what, results.front(), TypeRegistry::FullNameOf<T>());
}

template <class T>
std::optional<T> XLuaManager::CallGlobalFunc(const std::string& funcName, bool findInPath, Values args) {
  return ResultAs<T>(CallGlobalFunc(funcName, findInPath, args), funcName);
}

template <class T>
std::optional<T> XLuaManager::CallTableFunc(const std::string& tableName, const std::string& funcName, bool findInPath,
                                            Values args) {
  return ResultAs<T>(CallTableFunc(tableName, funcName, findInPath, args), tableName + "." + funcName);
}

template <class T>
std::optional<T> XLuaManager::CallTableFunc(const LuaTable& table, const std::string& funcName, Values args) {
  if (!table) return std::nullopt;
  auto fn = table.TryGet<LuaFunction>(funcName);
  if (!fn) {
    LogUtils::LogError("#XLua# not find_" + funcName + "_func");
    return std::nullopt;
  }
  std::vector<Value> all;
  all.reserve(args.size() + 1);
  all.push_back(Value::Boxed(table));
  all.insert(all.end(), args.begin(), args.end());
  return ResultAs<T>(fn->CallArray<Value, Value>(Values(all.data(), all.size())), funcName);
}

template <class K, class V, class Map>
std::shared_ptr<Map> XLuaManager::LoadLuaConfigFromLua(const std::string& name) {
  // Without a usable key no module can load, as the start-up said once: none is tried.
  if (!m_hasScriptKey) return std::make_shared<Map>();
  const std::string watch = Format("LuaLoad_{0}", name);
  detail::BeginLuaLoadWatch(watch);
  const std::string path = std::string(LUACONFIGPATH) + name;
  LuaTable table = Require(path);
  if (!table) return nullptr;
  std::shared_ptr<Map> out;
  try {
    out = std::make_shared<Map>(table.Cast<Map>());
  } catch (const engine::lua::ConversionError& e) {
    throw engine::lua::ConversionError(path + ": " + e.what());
  }
  const double ms = detail::EndLuaLoadWatch(watch);
  if (ms > SLOW_LOAD_MS) LogUtils::LogWarningFormat("LoadLuaConfigFromLua_{0}_用时{1}", path, ms);
  return out;
}

template <class K, class V, class Map>
std::shared_ptr<Map> XLuaManager::LoadLuaConfigFromFile(const std::string& filePath) {
  LuaTable table = LoadLuaConfig(filePath);
  if (!table) return nullptr;
  return std::make_shared<Map>(table.Cast<Map>());
}

template <class T>
std::shared_ptr<std::vector<T>> XLuaManager::LoadLuaConfigFromFile(const std::string& filePath) {
  LuaTable table = LoadLuaConfig(filePath);
  if (!table) return nullptr;
  return std::make_shared<std::vector<T>>(table.Cast<std::vector<T>>());
}

template <class K, class V, class Map>
std::shared_ptr<Map> XLuaManager::LoadLuaConfigFromString(const std::string& str) {
  LuaTable table = LoadLuaConfigFromStr(str);
  if (!table) return nullptr;
  return std::make_shared<Map>(table.Cast<Map>());
}

template <class T>
std::shared_ptr<std::vector<T>> XLuaManager::LoadLuaConfigFromString(const std::string& str) {
  LuaTable table = LoadLuaConfigFromStr(str);
  if (!table) return nullptr;
  return std::make_shared<std::vector<T>>(table.Cast<std::vector<T>>());
}

}  // namespace yarv
