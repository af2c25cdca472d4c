#pragma once
// The cache of the shops. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "core/HotFix.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientShopData : public Singleton<ClientShopData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientShopData";

  void Initialize() override;
  void StopNetwork() override;
  void StartNetwork() override {
    YARV_HOTFIX_VOID("ClientShopData.StartNetwork", this);
    StartNetWork();
  }
  void StartNetWork();
};

}  // namespace yarv
