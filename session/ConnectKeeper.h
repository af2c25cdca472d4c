#pragma once
// Per-connection keepers: an unfilled frame reachable from scripts. A keeper keeps neither its
// client nor its settings, the manager registers nothing, and nothing in the client creates the
// manager.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {
class ClientBase;
}

namespace yarv::YarvGame {

class ConnectKeeper {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ConnectKeeper";
  enum class EReconnectType : int32_t { AUTO_RECONNECT = 0, ASK_RECONNECT = 1 };
  struct Info {
    static constexpr std::string_view kTypeName = "YarvGame.ConnectKeeper.Info";
    EReconnectType ReconnectType = EReconnectType::AUTO_RECONNECT;
    int32_t MaxReconnectCount = 100;
    int32_t HeartbeatSecond = 0;
    std::string Targetip;
  };

  ConnectKeeper(ClientBase* client, const Info& info);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds);
};

class ConnectKeeperMgr : public Singleton<ConnectKeeperMgr> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ConnectKeeperMgr";
  std::list<std::shared_ptr<ConnectKeeper>> mKeepersList;

  void Initialize() override;
  void RegKeeper(ClientBase* client, const ConnectKeeper::Info& info);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace yarv::YarvGame
