// Script exposure of the name tables and the feature-opening table.
#include "tables/NameTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kNameTablesExposed = [] {
  ExposeTable<Namefirst>();
  ExposeRow<Namefirst_LocalDataTable>("DataBase.Namefirst.LocalDataTable");
  ExposeTable<Namelast>();
  ExposeRow<Namelast_LocalDataTable>("DataBase.Namelast.LocalDataTable");
  ExposeTable<newfunction>();
  ExposeRow<newfunction_LocalDataTable>("DataBase.newfunction.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
