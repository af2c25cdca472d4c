#pragma once
// The cache of the server's notification dots. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientRedDotData : public Singleton<ClientRedDotData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientRedDotData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
};

}  // namespace yarv
