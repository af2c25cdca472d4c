// Script exposure of the name tables and the feature-opening table.
#include "tables/NameTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

const engine::lua::Registration kNameTablesExposed([] {
  ExposeTableClass<Namefirst>();
  ExposeRow<Namefirst_LocalDataTable>("DataBase.Namefirst.LocalDataTable");
  ExposeTableClass<Namelast>();
  ExposeRow<Namelast_LocalDataTable>("DataBase.Namelast.LocalDataTable");
  ExposeTableClass<newfunction>();
  ExposeRow<newfunction_LocalDataTable>("DataBase.newfunction.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase
