#pragma once
// The cache of the player's guild. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "core/HotFix.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientGuildData : public Singleton<ClientGuildData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientGuildData";

  void Initialize() override;
  void StopNetwork() override;
  void StartNetwork() override {
    YARV_HOTFIX_VOID("ClientGuildData.StartNetwork", this);
    StartNetWork();
  }
  void StartNetWork();
};

}  // namespace yarv
