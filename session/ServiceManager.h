#pragma once
// The registry of the game services: creating it creates and starts every service once, in a
// fixed order; the module's end stops them all. Services are never restarted at logout or login.
//
// The services live in the folders of their features, above this one; the table of what to
// create (ServiceTable) is filled when the program loads by the folder that knows them all
// (startup/GameServices.cpp).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class ServiceManager : public Singleton<ServiceManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ServiceManager";

  struct ServiceEntry {
    std::string name;  // the service's class name, for logs
    std::function<std::shared_ptr<BaseService>()> make;
  };
  // The services to create, in registration order.
  static std::vector<ServiceEntry>& ServiceTable();

  // The running services in registration order.
  std::vector<std::shared_ptr<BaseService>> mServiceList;

  void Initialize() override;
  // Creates and starts the services of the table, one after the other.
  void RegisterServices();
  // Starts one service (its subscriptions are live at once) and keeps it.
  void regist(std::shared_ptr<BaseService> service);
  // Stops every service in registration order and empties the list.
  void unregisterService();
  void Shutdown() override;
};

}  // namespace yarv::YarvGame
