#pragma once
// The configuration-table framework. A table is a class named after its table that derives from
// DataTable<Table, Map, Load, Release>: a singleton game module whose rows (m_cachedDataTable)
// come from the Lua module "luasettings/" + the table's module name, loaded through the Lua host
// when the table is first needed.
//
//   class brennorgorun : public DataTable<brennorgorun, std::map<int32_t,
//                                          std::shared_ptr<brennorgorun::LocalDataTable>>> {
//    public:
//     static constexpr std::string_view kTypeName = "DataBase.brennorgorun";
//     static constexpr std::string_view LuaScriptName = "brennorgorun";
//     struct LocalDataTable { int32_t ID = 0; ... static constexpr auto kLuaFields = ...; };
//     std::shared_ptr<LocalDataTable> GetData(int32_t key) {
//       YARV_HOTFIX("brennorgorun.GetData", this, key);
//       return GetThrowing(key);
//     }
//   };
//
// Load kinds: OnCreation (the first Instance loads the module) and Stepped (a routine on the
// shared routine host loads it in its first step; a lookup before that loads it at once and
// stops the routine). Release kinds: Clears (shutdown empties the rows) and Keeps. A module that
// returns no table leaves the table without rows (m_cachedDataTable null): every lookup then
// raises MissingTableError. A module that fails to load (missing, refused by the signature check,
// raising) is logged once and marks the table failed (m_loadFailed): it answers with no rows and
// is not loaded again until InitData runs again (a reload); the first Instance gets the table.
// A missing script host reaches the caller of the first Instance as MissingTableError.
// Rows are kept in ascending key order (std::map, numbers by value, texts byte by byte): a Lua
// table does not keep the order its source lists the rows in, and the readers that walk a table
// (indexes, the first matching row) need one order on every machine.
// Row classes derive from yarv::Object so that rows also travel as boxed values (a hot-fixed
// lookup's result, event arguments).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <map>
#include <set>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Routine.h"
#include "frame/CoroutineTool.h"
#include "frame/LuaValue.h"
#include "frame/Singleton.h"
#include "frame/XLuaManager.h"

namespace yarv::DataBase {

// A loadable table.
class IDataBase {
 public:
  static constexpr std::string_view kTypeName = "DataBase.IDataBase";
  static constexpr bool kIsInterface = true;
  virtual ~IDataBase() = default;
  virtual void InitData() = 0;
  virtual void ReleaseData() = 0;
  // The table's life for the scripts (its singleton's).
  virtual const std::shared_ptr<engine::LifeToken>& LuaLifeToken() const = 0;
};

// A lookup of a key that the table does not hold.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A lookup in a table that holds no rows at all (its module returned no table).
class MissingTableError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class TableLoad { OnCreation, Stepped };
enum class TableRelease { Clears, Keeps };

namespace detail {
// "Table.Method", the hot-fix slot of a table's method.
template <class T>
std::string Slot(std::string_view method) {
  return TypeRegistry::Ensure<T>().shortName + "." + std::string(method);
}

template <class T>
constexpr std::string_view ModuleNameOf() {
  if constexpr (requires { T::LuaScriptName; }) {
    return T::LuaScriptName;
  } else {
    return T::LUA_SCRIPT_NAME;
  }
}
}  // namespace detail

template <class T, class Map, TableLoad Load = TableLoad::OnCreation, TableRelease Release = TableRelease::Clears>
class DataTable : public Singleton<T>, public IDataBase {
 public:
  using MapType = Map;
  using KeyType = typename Map::key_type;
  using ValueType = typename Map::mapped_type;
  static constexpr TableLoad kLoad = Load;
  static constexpr TableRelease kRelease = Release;

  // The table, created (and so loaded) when missing. Defined with the loads: only the table's
  // family instantiates its creation.
  static T* Instance();

  const std::shared_ptr<engine::LifeToken>& LuaLifeToken() const override { return engine::ScriptLife::LuaLifeToken(); }

  // All rows; null when the module returned no table.
  std::shared_ptr<Map> m_cachedDataTable = std::make_shared<Map>();
  // Stepped tables: the stepped load has stored its rows.
  bool m_loadFinish = false;
  // The last load of the module failed: the table holds no rows.
  bool m_loadFailed = false;

  void Initialize() override {
    static const std::string slot = detail::Slot<T>("Initialize");
    YARV_HOTFIX_VOID(slot.c_str(), Self());
    InitData();
  }

  void InitData() override {
    static const std::string slot = detail::Slot<T>("InitData");
    YARV_HOTFIX_VOID(slot.c_str(), Self());
    if constexpr (Load == TableLoad::Stepped) {
      m_loadFinish = false;
      if (CoroutineTool* tool = CoroutineTool::Instance()) m_loadRoutine = tool->StartWWW(LoadLua());
    } else {
      m_cachedDataTable = LoadRows();
    }
  }

  void ReleaseData() override {
    static const std::string slot = detail::Slot<T>("ReleaseData");
    YARV_HOTFIX_VOID(slot.c_str(), Self());
    if constexpr (Release == TableRelease::Clears) Rows().clear();
  }

  // The number of rows held now (0 before a load and after a release); a plain accessor.
  size_t LoadedRowCount() const { return m_cachedDataTable ? m_cachedDataTable->size() : 0; }

  // --- module contract ---
  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const final { return m_enableUpdate; }
  const bool* EnableUpdateFlag() const override { return &m_enableUpdate; }
  void SetEnableUpdate(bool v) { m_enableUpdate = v; }
  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override {
    static const std::string slot = detail::Slot<T>("Shutdown");
    YARV_HOTFIX_VOID(slot.c_str(), Self());
    ReleaseData();
  }

 protected:
  DataTable() = default;

  // --- lookups, one per kind ---
  // Throwing: the key's value, or KeyNotFoundError.
  ValueType GetThrowing(const KeyType& key) {
    static const std::string slot = detail::Slot<T>("GetThrowing");
    YARV_HOTFIX_AS(ValueType, slot.c_str(), Self(), key);
    const Map& rows = Rows();
    auto it = rows.find(key);
    if (it == rows.end())
      throw KeyNotFoundError(Format("The given key '{0}' was not present in the dictionary.", key));
    return it->second;
  }
  // Null-returning: the key's value, or a null one.
  ValueType GetOrNull(const KeyType& key) {
    static const std::string slot = detail::Slot<T>("GetOrNull");
    YARV_HOTFIX_AS(ValueType, slot.c_str(), Self(), key);
    const Map& rows = Rows();
    auto it = rows.find(key);
    return it == rows.end() ? ValueType{} : it->second;
  }
  // Null-returning with the error log "key error " + key.
  ValueType GetOrNullLogged(const KeyType& key) {
    static const std::string slot = detail::Slot<T>("GetOrNullLogged");
    YARV_HOTFIX_AS(ValueType, slot.c_str(), Self(), key);
    const Map& rows = Rows();
    auto it = rows.find(key);
    if (it != rows.end()) return it->second;
    LogUtils::LogError("key error " + ToText(ToValue(key)));
    return ValueType{};
  }
  // Null-returning, logged once: the key's value, or a null one; the first miss of each key (and
  // a table that holds no rows at all) is logged once, so a lookup made every frame neither
  // raises nor floods the log.
  ValueType GetOrNullLoggedOnce(const KeyType& key) {
    static const std::string slot = detail::Slot<T>("GetOrNullLoggedOnce");
    YARV_HOTFIX_AS(ValueType, slot.c_str(), Self(), key);
    const std::string& table = TypeRegistry::Ensure<T>().shortName;
    if (!m_cachedDataTable) {
      if (!m_missLoggedNoRows)
        LogUtils::LogError(Format("table {0} holds no rows: its lookups answer none", table));
      m_missLoggedNoRows = true;
      return ValueType{};
    }
    auto it = m_cachedDataTable->find(key);
    if (it != m_cachedDataTable->end()) return it->second;
    // The keys come from outside (replies, scripts): past kMissedKeysLogged distinct ones, the
    // misses are no longer kept nor logged one by one, and the log says so once.
    if (m_missedKeys.size() < kMissedKeysLogged) {
      if (m_missedKeys.insert(key).second)
        LogUtils::LogError(Format("table {0} has no row {1}", table, ToText(ToValue(key))));
    } else if (!m_missLoggedOverflow && !m_missedKeys.count(key)) {
      m_missLoggedOverflow = true;
      LogUtils::LogError(Format("table {0} has no row {1}, and more than {2} keys missed: further misses are not logged",
                                table, ToText(ToValue(key)), static_cast<int>(kMissedKeysLogged)));
    }
    return ValueType{};
  }
  // The entry of a key (a row or an inner map) where it is, or null.
  const ValueType* Find(const KeyType& key) {
    static const std::string slot = detail::Slot<T>("Find");
    YARV_HOTFIX_AS(const ValueType*, slot.c_str(), Self(), key);
    const Map& rows = Rows();
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
  }
  // Stepped tables: the rows, loaded now when the stepped load has not stored them yet.
  void EnsureLoaded() {
    static const std::string slot = detail::Slot<T>("EnsureLoaded");
    YARV_HOTFIX_VOID(slot.c_str(), Self());
    if (m_loadFinish) return;
    if (m_loadRoutine) {
      if (CoroutineTool* tool = CoroutineTool::Instance()) tool->StopWWW(m_loadRoutine);
      m_loadRoutine = {};
    }
    m_cachedDataTable = LoadRows();
    m_loadFinish = true;
  }

  // A load of the module that failed: logged, and the table marked failed with no rows.
  void LoadFailed(std::string_view module, const std::exception& e) {
    static const std::string slot = detail::Slot<T>("LoadFailed");
    YARV_HOTFIX_VOID(slot.c_str(), Self(), std::string(module));
    LogUtils::LogError("DataBase", Format("table {0}: module \"{1}\" failed: {2}", TypeRegistry::Ensure<T>().shortName,
                                          module, e.what()));
    m_cachedDataTable = std::make_shared<Map>();
    m_loadFailed = true;
  }

  // The rows; MissingTableError when the table holds none. (An accessor: no hot-fix slot, which
  // could not hand out a reference.)
  Map& Rows() {
    if (!m_cachedDataTable)
      throw MissingTableError("Object reference not set to an instance of an object: table " +
                              TypeRegistry::Ensure<T>().shortName + " holds no rows");
    return *m_cachedDataTable;
  }

 private:
  T* Self() { return static_cast<T*>(this); }

  // The loads, defined in tables/DataTableLoad.h and instantiated once per table beside its
  // family (tables/*TablesLoad.cpp): converting a module into rows is the heavy part of a table.
  std::shared_ptr<Map> LoadRows();
  // The rows that convert; every other row is logged with the table, its key and the field.
  std::shared_ptr<Map> LoadRowByRow(XLuaManager& host, const std::string& name);
  // The stepped load: the rows in the first step, then one frame, then the end.
  engine::Routine LoadLua();

  engine::Routine m_loadRoutine;
  // GetOrNullLoggedOnce: the keys whose miss was logged (at most kMissedKeysLogged), whether
  // a miss past them was, and whether a table without rows was.
  static constexpr size_t kMissedKeysLogged = 256;
  std::set<KeyType> m_missedKeys;
  bool m_missLoggedOverflow = false;
  bool m_missLoggedNoRows = false;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

// Exposes a table class to scripts as yarv.<its full name> with Instance(); the table's own
// lookups are added to the returned registration.
template <class T>
engine::lua::ClassBuilder<T> ExposeTable() {
  return lua::Class<T>(TypeRegistry::FullNameOf<T>()).template Static<&T::Instance>("Instance");
}

// Exposes a row class to scripts with every column of its field list.
template <class Row>
engine::lua::ClassBuilder<Row> ExposeRow(std::string name) {
  return lua::Class<Row>(std::move(name)).template Fields<Row::kLuaFields>();
}

}  // namespace yarv::DataBase
