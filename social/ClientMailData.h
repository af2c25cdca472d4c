#pragma once
// The cache of the player's mail. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientMailData : public Singleton<ClientMailData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientMailData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
};

}  // namespace yarv
