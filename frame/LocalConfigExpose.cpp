// Script exposure of the local configuration: the record read from "LocalConfig.json" and
// whether the read is over.
#include <optional>
#include <string>

#include "frame/LocalConfigManager.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The record is a static object, so a shared_ptr built directly from its address would try to
// delete it at the end; StaticShare makes the pointer instead.
std::shared_ptr<LocalConfigData> CfgData() { return engine::lua::StaticShare(LocalConfigManager::LocalCfgData()); }
// Returns a copy, with an absent address kept apart from an empty one.
std::optional<std::string> CfgWebCenterUrl(const LocalConfigData& d) { return d.WebCenterUrl; }
std::optional<std::string> CfgAuthMethod(const LocalConfigData& d) { return d.AuthMethod; }

const engine::lua::Registration kLocalConfigExposed([] {
  // CaFile, SystemRoots and AllowPlainHttp are not registered, so this class does not show them to
  // scripts.
  lua::Class<LocalConfigData>("LocalConfigData")
      .Field<&LocalConfigData::GameID>("GameID")
      .Property<&CfgWebCenterUrl>("WebCenterUrl")
      .Field<&LocalConfigData::UseSDK>("UseSDK")
      .Field<&LocalConfigData::UseHolvenko>("UseHolvenko")
      .Property<&CfgAuthMethod>("AuthMethod");
  // Init is a property, so scripts read it as a value to learn when the record is filled.
  lua::Class<LocalConfigManager>("LocalConfigManager")
      .Static<&LocalConfigManager::PraseLocalCfg>("PraseLocalCfg")
      .StaticProperty<&CfgData>("LocalCfgData")
      .StaticProperty<&LocalConfigManager::Init>("Init");
});

}  // namespace
}  // namespace yarv
