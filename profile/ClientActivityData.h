#pragma once
// The cache of the activities. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientActivityData : public Singleton<ClientActivityData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientActivityData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
};

}  // namespace yarv
