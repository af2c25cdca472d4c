#pragma once
// The cache of the player's bag. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientBagData : public Singleton<ClientBagData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientBagData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  void UpdateAllInfo() override;
  void FixedUpdate() override;
  // The bag request after login.
  void UpdateAllItems();
};

}  // namespace yarv
