#pragma once
// The cache of the player's VIP state. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientVipSystemData : public Singleton<ClientVipSystemData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientVipSystemData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
};

}  // namespace yarv
