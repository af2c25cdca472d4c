#pragma once
// Name tables and the feature-opening table. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"

namespace yarv::DataBase {

struct Namefirst_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Namefirst_LocalDataTable, ID),
      ENGINE_LUA_FIELD(Namefirst_LocalDataTable, Name));
};

class Namefirst : public DataTable<Namefirst, std::map<int32_t, std::shared_ptr<Namefirst_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Namefirst";
  static constexpr std::string_view LuaScriptName = "Namefirst";
  using LocalDataTable = Namefirst_LocalDataTable;
  using Row = std::shared_ptr<Namefirst_LocalDataTable>;
};

struct Namelast_LocalDataTable : Object {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Namelast_LocalDataTable, ID),
      ENGINE_LUA_FIELD(Namelast_LocalDataTable, Name));
};

class Namelast : public DataTable<Namelast, std::map<int32_t, std::shared_ptr<Namelast_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Namelast";
  static constexpr std::string_view LuaScriptName = "Namelast";
  using LocalDataTable = Namelast_LocalDataTable;
  using Row = std::shared_ptr<Namelast_LocalDataTable>;
};

struct newfunction_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t Type = 0;
  int32_t Pause = 0;
  std::string Route;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(newfunction_LocalDataTable, Index),
      ENGINE_LUA_FIELD(newfunction_LocalDataTable, Type),
      ENGINE_LUA_FIELD(newfunction_LocalDataTable, Pause),
      ENGINE_LUA_FIELD(newfunction_LocalDataTable, Route));
};

class newfunction : public DataTable<newfunction, std::map<int32_t, std::shared_ptr<newfunction_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.newfunction";
  static constexpr std::string_view LuaScriptName = "newfunction";
  using LocalDataTable = newfunction_LocalDataTable;
  using Row = std::shared_ptr<newfunction_LocalDataTable>;
  // The row of a key, or null with the error "key error <key>".
  Row GetData(int32_t key) {
    YARV_HOTFIX("newfunction.GetData", this, key);
    return GetOrNullLogged(key);
  }
};

}  // namespace yarv::DataBase
