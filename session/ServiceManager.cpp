#include "session/ServiceManager.h"

#include <exception>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(ServiceManager);

std::vector<ServiceManager::ServiceEntry>& ServiceManager::ServiceTable() {
  static std::vector<ServiceEntry> table;
  return table;
}

void ServiceManager::Initialize() {
  YARV_HOTFIX_VOID("ServiceManager.Initialize", this);
  RegisterServices();
}

void ServiceManager::RegisterServices() {
  YARV_HOTFIX_VOID("ServiceManager.RegisterServices", this);
  const std::vector<ServiceEntry>& table = ServiceTable();
  if (table.empty()) LogUtils::LogError("ServiceManager", "no service table: no service is created");
  for (const ServiceEntry& entry : table) {
    // A service that fails to construct or start ends the registration there: the services
    // before it stay running and listed (so that shutdown stops them), the later ones are not
    // created, and the registry itself is kept.
    try {
      regist(entry.make());
    } catch (const std::exception& e) {
      LogUtils::LogError("ServiceManager", "service " + entry.name + " failed to start: " + e.what());
      return;
    }
  }
}

void ServiceManager::regist(std::shared_ptr<BaseService> service) {
  YARV_HOTFIX_VOID("ServiceManager.regist", this, service);
  if (!service) return;
  service->InitService();
  mServiceList.push_back(std::move(service));
}

void ServiceManager::unregisterService() {
  YARV_HOTFIX_VOID("ServiceManager.unregisterService", this);
  for (const auto& service : mServiceList) service->UnInitService();
  mServiceList.clear();
}

void ServiceManager::Shutdown() {
  YARV_HOTFIX_VOID("ServiceManager.Shutdown", this);
  unregisterService();
}

}  // namespace yarv::YarvGame
