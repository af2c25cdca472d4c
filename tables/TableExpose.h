#pragma once
// The script registration of a table class for the tables' exposure files: the table's name
// with Instance(), the loadable-table and game-module members it shares with every table, and
// its module name (under the name of the table's own constant) and its rows; the table's own lookups are added to the returned registration.

#include <memory>
#include <string>

#include "frame/GameModule.h"
#include "tables/DataTable.h"

namespace yarv::DataBase {

namespace detail {
template <class T>
std::string ScriptModuleName() {
  return std::string(ModuleNameOf<T>());
}
// All rows, as the table holds them; nil when the module returned no table.
template <class T>
std::shared_ptr<typename T::MapType> CachedRows(T& table) {
  return table.m_cachedDataTable;
}
}  // namespace detail

template <class T>
engine::lua::ClassBuilder<T> ExposeTableClass() {
  auto b = ExposeTable<T>();
  b.template Base<IDataBase>().template Base<IGameModule>();
  constexpr const char* name = requires { T::LuaScriptName; } ? "LuaScriptName" : "__LUA_SCRIPT_NAME";
  b.template StaticProperty<&detail::ScriptModuleName<T>>(name);
  b.template Property<&detail::CachedRows<T>>("m_cachedDataTable");
  return b;
}

}  // namespace yarv::DataBase
