// Script exposure of the loadable-table contract and of the table registry with its key joining.
#include <map>
#include <string>

#include "core/Value.h"
#include "engine/lua/LuaConvert.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"
#include "tables/DataBaseManager.h"

namespace yarv::DataBase {
namespace {

DataBaseManager* ManagerInstance() { return DataBaseManager::Instance(); }

// KeyCombine is overloaded, so its address alone would be ambiguous to the binding; this wrapper
// picks the Values form and accepts any number of script arguments.
std::string KeyCombine(engine::lua::Rest<Value> keys) { return DataBaseManager::KeyCombine(Values(keys.values)); }

// The registry in name order.
std::map<std::string, IDataBase*> DataCache(const DataBaseManager& m) {
  // A sorted copy, because the unordered registry has no fixed order to walk. Adding to the copy
  // registers nothing, but its pointers are the real tables, so ReleaseData called on one empties
  // that table if its release kind clears.
  return std::map<std::string, IDataBase*>(m.m_dataCache.begin(), m.m_dataCache.end());
}

// IDataBase is exposed as well, so that the entries read from m_dataCache offer InitData and
// ReleaseData whatever their concrete table class.
const engine::lua::Registration kDataBaseManagerExposed([] {
  lua::Class<IDataBase>("DataBase.IDataBase")
      .Method<&IDataBase::InitData>("InitData")
      .Method<&IDataBase::ReleaseData>("ReleaseData");
  lua::Class<DataBaseManager>("DataBase.DataBaseManager")
      .Base<IGameModule>()
      .Static<&ManagerInstance>("Instance")
      .Static<&KeyCombine>("KeyCombine")
      .Method<&DataBaseManager::Initialize>("Initialize")
      .Method<&DataBaseManager::Shutdown>("Shutdown")
      .Property<&DataCache>("m_dataCache")
      .Property<&DataBaseManager::Priority, &DataBaseManager::SetPriority>("Priority")
      .Property<&DataBaseManager::ShutDownPriority, &DataBaseManager::SetShutDownPriority>("ShutDownPriority")
      .Property<&DataBaseManager::EnableUpdate, &DataBaseManager::SetEnableUpdate>("EnableUpdate");
});

}  // namespace
}  // namespace yarv::DataBase
