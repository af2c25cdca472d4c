/*
 * Runs the client's one Lua environment from start-up to shutdown. Initialize builds it, installs
 * the loader that checks signatures, applies the hot fix and then runs the boot script, so boot
 * code already sees what the hot fix changed. Later calls look up tables and functions by name,
 * and global functions are cached after the first find. Script components wait in two lists until
 * ApplyPending merges them into the live set. DeInit disposes the components and the held
 * functions while the environment is still open, and closes it last.
 */
#include "frame/XLuaManager.h"

#include <algorithm>
#include <cctype>

#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaHotFix.h"
#include "frame/XLuaBehaviour.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaSignature.h"

namespace yarv {

YARV_REGISTER_TYPE(XLuaManager);

std::string XLuaManager::PUBLIC_KEY(XLuaBuildPublicKey());
XLuaBundleOpener XLuaManager::BundleOpener = &OpenXLuaAssetBundle;

namespace {

// The hot-fix file loader, created on first use and kept.
engine::lua::Loader& HotFixFileLoader() {
  static engine::lua::Loader loader;
  return loader;
}

// What Current answers: set when Initialize builds the environment, cleared when that host is
// destroyed or the statics are reset.
engine::Ref<XLuaManager>& CurrentHost() {
  static engine::Ref<XLuaManager> host;
  return host;
}

// The constant exists to run this lambda during static initialisation. The reset puts the
// class-wide values back to their initial ones, so a later run in the same process does not
// inherit a key, path or opener; a new static member needs its line here too.
[[maybe_unused]] const bool kStaticsReset = [] {
  RegisterStaticReset([] {
    XLuaManager::m_luaFilesPath.clear();
    XLuaManager::m_usePersistentPath = false;
    // A stale time would hold back maintenance if the clock starts again: with 500 kept and a new
    // time of 2, the difference of -498 never exceeds the interval until the clock has caught up.
    XLuaManager::m_lastGcTime = 0;
    XLuaManager::PUBLIC_KEY = std::string(XLuaBuildPublicKey());
    XLuaManager::UseBundleOnCreate = true;
    XLuaManager::BundleOpener = &OpenXLuaAssetBundle;
    HotFixFileLoader() = nullptr;
    CurrentHost() = nullptr;
  });
  return true;
}();

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative for
  // bytes above 127, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // An empty search text would match at every position and the loop would not end sensibly.
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    // Goes on behind the inserted text, so a replacement that contains the searched text is not
    // replaced again.
    pos += to.size();
  }
}

// A missing file is an ordinary answer and is not logged; a file that exists but cannot be read
// is. The caller gets nullopt in both cases.
std::optional<std::string> ReadFile(const std::string& path) {
  if (!engine::Paths::FileExists(path)) return std::nullopt;
  std::string bytes, error;
  if (!engine::Paths::ReadAllBytes(path, bytes, error)) {
    LogUtils::LogError("XLua", error);
    return std::nullopt;
  }
  return bytes;
}

std::string PersistentPath() { return engine::Engine::Current().App().persistentDataPath; }

template <class F>
void RemoveRefs(std::vector<engine::Ref<XLuaBehaviour>>& list, F&& pred) {
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

}  // namespace

// Reached from ResultAs when the first result holds a value that does not cast to the wanted type.
// A missing or empty result does not come here but gives nullopt.
void detail::ThrowBadResult(const std::string& what, const Value& v, const std::string& type) {
  throw engine::lua::ConversionError("#XLua# the result of " + what + " (" + ToText(v) + ") is not a " + type);
}

XLuaManager::~XLuaManager() { CloseEnv(); }

XLuaManager* XLuaManager::Current() { return CurrentHost().get(); }

void XLuaManager::OnDestroyed() {
  CloseEnv();
  // Only the host that is still registered clears the entry; if another has taken its place, that
  // one stays current.
  if (CurrentHost().Raw() == this) CurrentHost() = nullptr;
}

// DeInit, OnDestroyed and the destructor all end here, and the null test makes the later calls do
// nothing. Hot-fix bindings and cached functions go first, while the environment they belong to
// still exists.
void XLuaManager::CloseEnv() {
  if (!m_luaenv) return;
  hotfix::ClearLua(m_luaenv->Owner());
  m_globalFuncDic.clear();
  m_luaenv->Dispose();
  m_luaenv.reset();
}

// ---- start-up ----

void XLuaManager::Initialize() {
  // A failed start-up may be retried (the singleton calls Initialize again): the environment,
  // its loaders, the bundle and the hot fix are set up once; the boot script is tried again.
  if (!m_luaenv) {
    auto& app = engine::Engine::Current().App();
    // Set before any script runs, so that code called from the hot fix or the boot script finds
    // the host through Current.
    CurrentHost() = this;
    m_useBundle = UseBundleOnCreate;
    m_luaFilesPath = app.dataPath + std::string(LUA_PATH);
    m_luaenv = std::make_unique<LuaEnv>();
    YarvXLuaGenConfig::Expose(*m_luaenv);
    // dofile and loadfile: signed files of the client's own folders only.
    m_luaenv->SetFileLoader(
        XLuaSignedFileLoader(PUBLIC_KEY, {app.dataPath, app.persistentDataPath, app.streamingAssetsPath}));
    LuaTable g = m_luaenv->Global();
    // Taken before any script runs, so a script that reassigns these globals does not change what
    // Require and DoFile call. A missing global becomes an empty function, which both test for.
    m_require = g.TryGet<LuaFunction>("require").value_or(LuaFunction());
    m_dofile = g.TryGet<LuaFunction>("dofile").value_or(LuaFunction());
    m_loadfile = g.TryGet<LuaFunction>("loadfile").value_or(LuaFunction());

    // The lambda captures this, so the loader must not be called once the host is gone; the
    // destructor closes the environment that uses it.
    XLuaSignatureLoader checked(PUBLIC_KEY, [this](std::string& name) { return XLuaCustomLoader(name); });
    // Asked before `checked` is moved from below.
    m_hasScriptKey = checked.HasKey();
    if (PUBLIC_KEY.empty()) {
      LogUtils::LogError("XLua", "no script can be loaded: this client has no script key; give one with "
                                 "--lua-public-key FILE, or build with -DYARV_LUA_PUBLIC_KEY=KEY");
    } else if (!m_hasScriptKey) {
      LogUtils::LogError("XLua", "no script can be loaded: " + checked.KeyError());
    }
    // Kept by the host as well, because RequireBootScript and LoadLuaFile call it directly and not
    // through require.
    m_signature4CustomLoader = std::move(checked);
    m_luaenv->AddLoader(m_signature4CustomLoader);

    // Opened before the hot fix runs, since a hot fix may require modules and these come from the
    // bundle in bundle mode.
    if (BundleOpener) m_assetBundle = BundleOpener(std::string(ABNAME));
    CheckHotFix();
  }
  // Without a usable key every script would fail alike, as the line above said once: none is
  // tried, so the start-up goes on with an environment that holds no script.
  if (!m_hasScriptKey) return;
  RequireBootScript();
  // Get logs a missing Init, and the start-up still counts as done. If the boot script or Init
  // throws, m_init stays false and the next Initialize starts again at the boot script.
  if (auto init = Get<LuaFunction>(std::string(LUA_MAIN_INIT_FUNCNAME), false)) {
    m_initFunc = *init;
    m_initFunc.Call();
  }
  m_init = true;
}

void XLuaManager::InitLogic() {
  // Startup is a global that the scripts define, so this belongs after Initialize. Without a key
  // it cannot exist, and the test spares an error line.
  if (m_hasScriptKey) CallGlobalFunc("Startup", false);
}

void XLuaManager::CheckHotFix() {
  if (PUBLIC_KEY.empty() || !m_hasScriptKey) return;
  auto& fileLoader = HotFixFileLoader();
  if (!fileLoader) {
    fileLoader = [](std::string& name) -> std::optional<std::string> {
      // The persistent folder is asked for at each load and not captured, so the kept loader
      // depends on no host. The caller's name becomes the full path.
      name = engine::Paths::Combine(PersistentPath(), name);
      return ReadFile(name);
    };
  }
  m_signatureLoader = XLuaSignatureLoader(PUBLIC_KEY, fileLoader);
  // Without a hot-fix file the start-up goes on here without a log line.
  if (!engine::Paths::FileExists(engine::Paths::Combine(PersistentPath(), HOTFIX_FILE))) return;
  LogUtils::Log("XLua", "HotFix Start");
  // Declared outside the try so that the catch can roll it back. It stays empty until the checked
  // bytes are there, so a failure before that has nothing to undo.
  std::optional<engine::lua::Transaction> transaction;
  try {
    std::string name(HOTFIX_FILE);
    if (std::optional<std::string> bytes = m_signatureLoader(name)) {
      // All or nothing: everything the script and its EnableHotFix change is undone on failure.
      transaction.emplace(*m_luaenv);
      m_luaenv->DoString<Value>(*bytes, HOTFIX_FILE, nullptr, engine::lua::ChunkMode::TextOrBinary);
      LuaTable g = GlobalTable();
      m_enableHotFix = g.TryGet<LuaFunction>("EnableHotFix").value_or(LuaFunction());
      m_disableHotFix = g.TryGet<LuaFunction>("DisableHotFix").value_or(LuaFunction());
      if (m_enableHotFix) m_enableHotFix.Call();
      transaction->Commit();
    }
  } catch (const std::exception& e) {
    // A broken hot fix is left out whole; scripting goes on.
    LogUtils::LogError("XLua", std::string("HotFix failed and is not applied: ") + e.what());
    // Both handles are given up with the failed fix; otherwise DeInit would call DisableHotFix for
    // changes that were never kept.
    m_enableHotFix.Dispose();
    m_disableHotFix.Dispose();
    if (transaction) {
      for (const std::string& failure : transaction->Rollback())
        LogUtils::LogError("XLua", "HotFix could not be undone whole: " + failure);
    }
  }
  LogUtils::Log("XLua", "HotFix End");
}

std::string_view XLuaManager::CommandLineKeyName(CommandLineKey r) {
  switch (r) {
    case CommandLineKey::Applied: return "Applied";
    case CommandLineKey::Replaced: return "Replaced";
    case CommandLineKey::Refused: return "Refused";
  }
  // Stands after the switch and not in a default case, so compilers can still warn when a new
  // enumerator has no case.
  return "?";
}

XLuaManager::CommandLineKey XLuaManager::UseCommandLineKey(const std::string& key, std::string_view buildKey,
                                                           bool overridable) {
  // With an empty build key the answer is Applied, whatever `overridable` says. With build key "A"
  // it is Replaced if `overridable` is true, otherwise Refused. Call this before Initialize, which
  // hands PUBLIC_KEY to the loaders.
  if (!buildKey.empty() && !overridable) return CommandLineKey::Refused;
  PUBLIC_KEY = key;
  return buildKey.empty() ? CommandLineKey::Applied : CommandLineKey::Replaced;
}

// ---- the loaders ----

std::string XLuaManager::ScriptAssetName(std::string_view scriptName) {
  std::string s(scriptName);
  // Has to come before the dots are turned, or ".lua" would no longer be found; it is removed
  // wherever it stands. "ui/Login.lua" becomes "ui/Login" and then "ui_Login.bytes". The names
  // "a.b", "a/b" and "a_b" share one asset, "a_b.bytes".
  ReplaceAll(s, ".lua", "");
  std::replace(s.begin(), s.end(), '.', '/');
  std::replace(s.begin(), s.end(), '/', '_');
  std::replace(s.begin(), s.end(), '\\', '_');
  return s + ".bytes";
}

std::string XLuaManager::LooseScriptPath(std::string_view baseFolder, std::string_view scriptName) {
  std::string name(scriptName);
  // Only a ".lua" at the end is cut, in any letter case, and before the dots become slashes. With
  // base "/data", "ui.LoginUI.LUA" becomes "ui.LoginUI", then "ui/LoginUI", and the result is
  // "/data/ui/LoginUI.lua".
  if (name.size() >= 4 && Lower(name.substr(name.size() - 4)) == ".lua") name = name.substr(0, name.rfind('.'));
  std::replace(name.begin(), name.end(), '.', '/');
  std::string base(baseFolder);
  if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
  return base + name + ".lua";
}

// Supplies the raw bytes to the signature loader that wraps it, so nothing returned here has been
// checked yet. The name is left as it was given.
std::optional<std::string> XLuaManager::XLuaCustomLoader(std::string& filepath) {
  if (!m_useBundle) {
    const std::string base = m_usePersistentPath ? PersistentPath() : m_luaFilesPath;
    return ReadFile(LooseScriptPath(base, filepath));
  }
  const std::string assetName = ScriptAssetName(filepath);
  if (!m_assetBundle) {
    LogUtils::LogError("XLua", "Script AssetBundle null!");
    return std::nullopt;
  }
  // A script's entry is read when it is first asked for: the text asset whose lower-cased
  // "{name}.bytes" is the asset name (the last such asset).
  constexpr size_t kExt = std::string_view(".bytes").size();
  // The lookup wants the name without its ending: "ui_LoginUI.bytes" asks for "ui_LoginUI". An
  // empty script name gives just ".bytes" and skips this lookup.
  if (assetName.size() > kExt) {
    if (auto bytes = m_assetBundle->FindTextAsset(std::string_view(assetName).substr(0, assetName.size() - kExt)))
      return bytes;
  }
  // Second try, under the full asset name including ".bytes".
  if (m_assetBundle->Contains(assetName)) return m_assetBundle->LoadTextAsset(assetName);
  return std::nullopt;
}

// ---- calls into the environment ----

XLuaManager::LuaTable XLuaManager::GlobalTable() const { return m_luaenv ? m_luaenv->Global() : LuaTable(); }

XLuaManager::LuaTable XLuaManager::Require(const std::string& name) {
  if (!m_luaenv || !m_require) return {};
  std::vector<Value> r;
  try {
    r = m_require.CallMulti<Value>(name);
  } catch (const engine::lua::Error& e) {
    if (m_hasScriptKey) throw;
    // Without a key every script fails alike, as the start-up said once: no trace for each.
    const std::string_view what(e.what());
    // When the message has no trace, find gives npos and substr keeps the whole text.
    throw engine::lua::Error(std::string(what.substr(0, what.find("\nstack traceback:"))));
  }
  return r.empty() ? LuaTable() : lua::AsTable(r.front());
}

void XLuaManager::RequireBootScript() {
  const std::string module(LUA_MAIN_FILENAME);
  // The loader may rewrite `name`, so `module` keeps the original for the error text and for
  // package.loaded.
  std::string name = module;
  std::optional<std::string> bytes = m_signature4CustomLoader ? m_signature4CustomLoader(name) : std::nullopt;
  if (!bytes) throw engine::lua::Error("module '" + module + "' not found: no signed script of that name");
  // The leading "@" tells Lua that the chunk name is a file name, which is how error messages then
  // show it.
  LuaFunction chunk = m_luaenv->Load(*bytes, "@" + name, nullptr, engine::lua::ChunkMode::TextOrBinary);
  std::vector<Value> r = chunk.CallMulti<Value>(module, name);
  // As require does: later requires of the name answer its result.
  if (auto loaded = GlobalTable().TryGetInPath<LuaTable>("package.loaded")) {
    // A script that returns nothing is entered as true, as Lua's own require does; without an
    // entry a later require would run the boot script a second time.
    if (!r.empty() && !r.front().IsNone()) {
      loaded->Set(module, r.front());
    } else {
      loaded->Set(module, true);
    }
  }
}

XLuaManager::LuaTable XLuaManager::DoFile(const std::string& path) {
  if (!m_luaenv || !m_dofile) return {};
  std::vector<Value> r = m_dofile.CallMulti<Value>(path);
  return r.empty() ? LuaTable() : lua::AsTable(r.front());
}

std::vector<Value> XLuaManager::DoString(std::string_view chunk) {
  if (!m_luaenv) return {};
  return m_luaenv->DoString<Value>(chunk, "chunk");
}

std::vector<Value> XLuaManager::DoString(std::string_view chunk, const LuaTable& env, std::string_view chunkName) {
  if (!m_luaenv) return {};
  return m_luaenv->DoString<Value>(chunk, chunkName, &env);
}

std::optional<std::string> XLuaManager::LoadLuaFile(const std::string& name) {
  if (!m_signature4CustomLoader) return std::nullopt;
  // A copy, because the loader takes the name by reference and may change it.
  std::string resolved = name;
  return m_signature4CustomLoader(resolved);
}

std::vector<Value> XLuaManager::DoStringForPath(const std::string& path, const LuaTable& env,
                                                const std::string& chunkName) {
  std::optional<std::string> bytes = LoadLuaFile(path);
  // A script that was not found gives the same empty list as one that returns nothing.
  if (!bytes || !m_luaenv) return {};
  // Verified bytes: they may be compiled.
  return m_luaenv->DoString<Value>(*bytes, chunkName, &env, engine::lua::ChunkMode::TextOrBinary);
}

XLuaManager::LuaTable XLuaManager::CreateTable() { return m_luaenv ? m_luaenv->NewTable() : LuaTable(); }

// The explicit template argument is needed: a plain CreateTable(array) would prefer this overload
// and call itself without end.
XLuaManager::LuaTable XLuaManager::CreateTable(Values array) { return CreateTable<Values>(array); }

XLuaManager::LuaTable XLuaManager::GetLuaTable(const std::string& name, bool findInPath) {
  std::optional<LuaTable> t;
  if (m_luaenv) {
    LuaTable g = GlobalTable();
    // In path mode the name is followed through nested tables, as with "package.loaded"; otherwise
    // it is one key of the global table.
    t = findInPath ? g.TryGetInPath<LuaTable>(name) : g.TryGet<LuaTable>(name);
  }
  if (!t || !*t) {
    LogUtils::LogError("#XLua# not find_[" + name + "]_luaTable");
    return {};
  }
  return *t;
}

std::vector<Value> XLuaManager::CallGlobalFunc(const std::string& funcName, bool findInPath, Values args) {
  LuaFunction fn;
  // The cache is keyed by name alone, so findInPath matters only until the first find. A global
  // that a script redefines later is not seen until the cache is cleared.
  if (auto it = m_globalFuncDic.find(funcName); it != m_globalFuncDic.end()) {
    fn = it->second;
  } else {
    std::optional<LuaFunction> found;
    if (m_luaenv) {
      LuaTable g = GlobalTable();
      found = findInPath ? g.TryGetInPath<LuaFunction>(funcName) : g.TryGet<LuaFunction>(funcName);
    }
    // A failed lookup is not cached, so a function defined later is found by the next call.
    if (!found || !*found) {
      LogUtils::LogError("#XLua# not find_" + funcName + "_func");
      return {};
    }
    fn = *found;
    m_globalFuncDic.emplace(funcName, fn);
  }
  return fn.CallArray<Value, Value>(args);
}

std::vector<Value> XLuaManager::CallTableFunc(const std::string& tableName, const std::string& funcName,
                                              bool findInPath, Values args) {
  LuaTable table = GetLuaTable(tableName, findInPath);
  if (!table) return {};
  auto fn = table.TryGet<LuaFunction>(funcName);
  if (!fn) {
    LogUtils::LogErrorFormat("#XLua# not find_[{0}__{1}]_TableFunc", tableName, funcName);
    return {};
  }
  std::vector<Value> all;
  all.reserve(args.size() + 1);
  // The table goes first, as with Lua's colon call: table "Shop", function "Open" and argument 5
  // run Shop.Open(Shop, 5).
  all.push_back(Value::Boxed(table));
  all.insert(all.end(), args.begin(), args.end());
  return fn->CallArray<Value, Value>(Values(all.data(), all.size()));
}

void XLuaManager::GC() {
  if (!m_luaenv) return;
  // The cached functions are let go first, so that the collection can free those which nothing
  // else holds.
  ClearAllCacheLuaFunction();
  m_luaenv->FullGc();
}

void XLuaManager::ClearAllCacheLuaFunction() {
  for (auto& [name, fn] : m_globalFuncDic) fn.Dispose();
  m_globalFuncDic.clear();
}

namespace {
engine::Routine OneFrame() { co_yield engine::Wait(); }
}  // namespace

// The routine yields once and ends, without other work.
void XLuaManager::StartMapping() { engine::Engine::Current().Routines().Start(this, OneFrame()); }

// ---- per frame and shutdown ----

void XLuaManager::AddBehaviour(XLuaBehaviour* b) {
  // Only queued: IsLive stays false until the next ApplyPending, and the live set does not change
  // under code that is walking it.
  if (b) m_wait4AddList.emplace_back(b);
}

void XLuaManager::RemoveBehaviour(XLuaBehaviour* b) {
  if (b) m_wait4RemoveList.emplace_back(b);
}

bool XLuaManager::IsLive(const XLuaBehaviour* b) const {
  return std::any_of(m_xluaBehaviourSet.begin(), m_xluaBehaviourSet.end(),
                     [b](const engine::Ref<XLuaBehaviour>& r) { return r.Raw() == b; });
}

void XLuaManager::ApplyPending() {
  // Additions come before removals, so a component created and disposed between two passes ends up
  // outside the set; the other order would leave it in. IsLive keeps a component queued twice from
  // being entered twice.
  for (auto& r : m_wait4AddList)
    if (!IsLive(r.Raw())) m_xluaBehaviourSet.push_back(r);
  m_wait4AddList.clear();
  for (auto& r : m_wait4RemoveList) {
    XLuaBehaviour* raw = r.Raw();
    RemoveRefs(m_xluaBehaviourSet, [raw](const engine::Ref<XLuaBehaviour>& x) { return x.Raw() == raw; });
  }
  m_wait4RemoveList.clear();
}

void XLuaManager::ModuleUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  // Runs even without an environment, so the waiting lists do not grow.
  ApplyPending();
  if (!m_luaenv) return;
  const float now = static_cast<float>(engine::Engine::Current().Time().time);
  // The gap must exceed the interval: after a step at 10.0, a frame at 11.0 does nothing and one
  // at 11.02 runs the next.
  if (now - m_lastGcTime > GC_INTERVAL) {
    // Noted before the step, so one that throws is tried again after the interval and not in every
    // frame.
    m_lastGcTime = now;
    try {
      m_luaenv->Tick();
    } catch (const std::exception& e) {
      LogUtils::LogException(e);
    }
  }
}

void XLuaManager::DeInit() {
  // Brings in components still waiting to be added, so that they are disposed too.
  ApplyPending();
  // The loop walks a copy, since DisposeLua may run code that changes the set.
  const std::vector<engine::Ref<XLuaBehaviour>> live = m_xluaBehaviourSet;
  for (const auto& r : live)
    if (XLuaBehaviour* b = r.get()) b->DisposeLua();
  m_xluaBehaviourSet.clear();
  m_enableHotFix.Dispose();
  m_loadfile.Dispose();
  m_require.Dispose();
  m_dofile.Dispose();
  m_initFunc.Dispose();
  if (m_disableHotFix) {
    // Moved out and the member emptied before the call, so DisableHotFix is not called again by a
    // later DeInit. It needs the environment, which is closed only at the end.
    LuaFunction disable = std::move(m_disableHotFix);
    m_disableHotFix.Dispose();
    disable.Call();
  }
  m_signatureLoader = nullptr;
  ClearAllCacheLuaFunction();
  CloseEnv();
}

}  // namespace yarv
