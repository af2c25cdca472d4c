#pragma once
// The creation and loads of the table framework: creating a table and converting its module
// into rows. Only the files that instantiate tables include this (tables/*TablesLoad*.cpp, one
// line per table):
//
//   YARV_DATA_TABLE_INSTANCE(brennorgorun)
//
// Every other file sees the declarations in tables/DataTable.h and links to those instances, so
// a table's creation and the conversion of its rows are compiled once, not in every file that
// looks a row up.

#include <map>
#include <memory>
#include <string>

#include "tables/DataTable.h"

namespace yarv::DataBase {

template <class T, class Map, TableLoad Load, TableRelease Release>
T* DataTable<T, Map, Load, Release>::Instance() {
  return Singleton<T>::Instance();
}

template <class T, class Map, TableLoad Load, TableRelease Release>
std::shared_ptr<Map> DataTable<T, Map, Load, Release>::LoadRows() {
  static const std::string slot = detail::Slot<T>("LoadRows");
  YARV_HOTFIX_AS(std::shared_ptr<Map>, slot.c_str(), Self());
  XLuaManager* host = XLuaManager::Instance();
  if (!host) throw MissingTableError("the Lua host is gone");
  const std::string name(detail::ModuleNameOf<T>());
  m_loadFailed = false;
  try {
    return host->LoadLuaConfigFromLua<KeyType, ValueType, Map>(name);
  } catch (const engine::lua::ConversionError&) {
    // A row that does not convert: load the module row by row, logging each bad row.
    return LoadRowByRow(*host, name);
  } catch (const std::exception& e) {
    LoadFailed(name, e);
    return m_cachedDataTable;
  }
}

template <class T, class Map, TableLoad Load, TableRelease Release>
std::shared_ptr<Map> DataTable<T, Map, Load, Release>::LoadRowByRow(XLuaManager& host, const std::string& name) {
  static const std::string slot = detail::Slot<T>("LoadRowByRow");
  YARV_HOTFIX_AS(std::shared_ptr<Map>, slot.c_str(), Self(), name);
  const std::string& table = TypeRegistry::Ensure<T>().shortName;
  auto out = std::make_shared<Map>();
  std::map<KeyType, engine::lua::Table> raw;
  try {
    raw = host.Require(std::string(XLuaManager::LUACONFIGPATH) + name).template Cast<std::map<KeyType, engine::lua::Table>>();
  } catch (const engine::lua::ConversionError& e) {
    LogUtils::LogError("DataBase", Format("table {0}: {1}", table, e.what()));
    return out;
  }
  for (auto& [key, rowTable] : raw) {
    try {
      out->insert_or_assign(key, rowTable.template Cast<ValueType>());
    } catch (const engine::lua::ConversionError& e) {
      LogUtils::LogError("DataBase", Format("table {0}: row [{1}] {2}", table, key, e.what()));
    }
  }
  return out;
}

template <class T, class Map, TableLoad Load, TableRelease Release>
engine::Routine DataTable<T, Map, Load, Release>::LoadLua() {
  m_cachedDataTable = LoadRows();
  m_loadFinish = true;
  co_yield engine::Wait();
}

}  // namespace yarv::DataBase

// The one instance of a table's framework class, with its loads.
#define YARV_DATA_TABLE_INSTANCE(T) \
  template class ::yarv::DataBase::DataTable<T, T::MapType, T::kLoad, T::kRelease>;
